// Four displayed lines that close an outline with a line of the buffer.
#include "pick_fixture.h"

namespace {

class QuadrilateralTest : public PickFixture {
protected:
    LINE Edge(int32_t id, double x1, double y1, double x2, double y2, int layer = 0) {
        LINE l = Ln(0, x1, y1, x2, y2, layer);
        l.header.id = id;
        return l;
    }
    std::vector<LINE> Shown(const std::vector<LINE>& base) {
        std::vector<LINE> out;
        for (const LINE& l : base) {
            LINE w = l;
            EXPECT_EQ(zem.BasToDspLine(&l, &w), 1);
            out.push_back(w);
        }
        return out;
    }
};

TEST_F(QuadrilateralTest, ChainsBackwardsAlongTheOutline) {
    // A rectangle drawn head to tail, counter-clockwise.
    const LINE a = Edge(1, 0, 0, 10, 0), b = Edge(2, 10, 0, 10, 5), c = Edge(3, 10, 5, 0, 5),
               d = Edge(4, 0, 5, 0, 0);
    const LINE locked = Edge(3, 10, 5, 0, 5, 2);       // c on a layer that is not editable
    const LINE reversed = Edge(4, 0, 0, 0, 5);          // d drawn against its neighbours
    const LINE short_b = Edge(2, 10, 1, 10, 5);         // b stopping short of a's end
    const LINE decoy = Edge(9, 10, 5, 0, 5);            // the same edge as c, listed first
    struct Case {
        const char* what;
        std::vector<LINE> held, shown;
        int result;
        std::vector<int32_t> ids;  // the outline found, the held line first
    } cases[] = {
        {"a rectangle", {a, b, c, d}, {a, b, c, d}, 1, {1, 4, 3, 2}},
        {"started from another corner", {c, d, a, b}, {a, b, c, d}, 1, {3, 2, 1, 4}},
        {"the first of two touching lines", {a, b, c, d}, {a, b, decoy, c, d}, 1, {1, 4, 9, 2}},
        {"two held lines never chain four", {a, b}, {a, b, c, d}, 0, {}},
        {"an edge missing from the display", {a, b, c, d}, {a, b, d}, 0, {}},
        {"an edge on a locked layer", {a, b, c, d}, {a, b, locked, d}, 0, {}},
        {"an edge drawn the other way", {a, b, c, d}, {a, b, c, reversed}, 0, {}},
        {"four lines that do not close", {a, b, c, d}, {a, short_b, c, d}, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        work.ClearBuffer();
        Hold(k.held);
        pick.Show(Shown(k.shown));
        LINE found[4] = {};
        ASSERT_EQ(pick.GetClosed4Line(found), k.result);
        if (k.result == 0) continue;
        for (int i = 0; i < 4; ++i) {
            const int32_t id = k.ids[static_cast<size_t>(i)];
            const int32_t got = found[i].header.id;  // packed: read by value
            EXPECT_EQ(got, id);
            const LINE& want = id == 1 ? a : id == 2 ? b : id == 3 ? c : id == 4 ? d : decoy;
            EXPECT_NEAR(found[i].x1, want.x1, 1e-6);
            EXPECT_NEAR(found[i].y1, want.y1, 1e-6);
            EXPECT_NEAR(found[i].x2, want.x2, 1e-6);
            EXPECT_NEAR(found[i].y2, want.y2, 1e-6);
        }
    }
}

}  // namespace
