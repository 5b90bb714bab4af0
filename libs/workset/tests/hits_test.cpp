// Hits at a window point: the displayed figure under the cursor, and the
// points of block 1 and of its extent.
#include "pick_fixture.h"

namespace {

class HitsTest : public PickFixture {};

constexpr POINT kCursor{100, 100};  // base (-110, 48.5)

TEST_F(HitsTest, DisplayedFigureUnderTheCursor) {
    struct Case {
        const char* what;
        std::vector<PTDT> points;
        std::vector<LINE> lines;
        std::vector<CIRL> circles;
        std::vector<DAEN> ellipses;
        int code;
        int index;  // -1: left as it was
    } cases[] = {
        {"a point on a line: the point first", {Pt(0, 300, 0), Pt(0, 101, 100)},
         {Ln(0, 50, 100, 150, 100)}, {}, {}, 4, 1},
        {"a line at its end", {}, {Ln(0, 0, 0, 10, 0), Ln(0, 102, 101, 200, 101)}, {}, {}, 4, 1},
        {"a line on its body", {}, {Ln(0, 50, 102, 150, 102)}, {}, {}, 1, 0},
        {"a line of a hidden group", {}, {Ln(2, 50, 102, 150, 102)}, {}, {}, 0, -1},
        {"a circle", {}, {}, {Ci(0, 300, 0, 5), Ci(1, 100, 130, 30)}, {}, 2, 1},
        {"an ellipse", {}, {}, {}, {El(0, 100, 130, 60, 60)}, 3, 0},
        {"nothing", {Pt(0, 120, 100)}, {}, {}, {}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pick.Show(c.points);
        pick.Show(c.lines);
        pick.Show(c.circles);
        pick.Show(c.ellipses);
        int index = -1;
        EXPECT_EQ(pick.GetFigNo(kCursor, &index), c.code);
        EXPECT_EQ(index, c.index);
    }
}

TEST_F(HitsTest, PointsOfBlockOne) {
    DPT out{-1, -1};
    EXPECT_EQ(pick.IsSelectedObject(kCursor, &out), 0);  // an empty buffer
    EXPECT_EQ(out.x, -1);

    struct Case {
        const char* what;
        std::vector<LINE> lines;
        std::vector<CIRL> circles;
        std::vector<DAEN> ellipses;
        std::vector<S_WORD> texts;
        int result;
        DPT at;  // base
    } cases[] = {
        {"the corner of a full circle's square, off the circle", {}, {Ci(1, -80, 18.5, 30)}, {},
         {}, 1, {-110, 48.5}},
        {"an arc's start", {}, {Ci(1, -140, 48.5, 30, 0, M_PI / 2)}, {}, {}, 1, {-110, 48.5}},
        {"an arc offers no midpoint or square point", {},
         {Ci(1, -110 - 30 * M_SQRT1_2, 48.5 - 30 * M_SQRT1_2, 30, 0, M_PI / 2)}, {}, {}, 0, {}},
        {"the nearest of a line's ends and midpoint", {Ln(0, -114, 48.5, -109, 48.5)}, {}, {}, {}, 1,
         {-109, 48.5}},
        {"an elliptic arc's end on its ray", {}, {}, {El(0, -110, 18.5, 40, 60, 0, M_PI / 2)}, {},
         1, {-110, 48.5}},
        {"a text's corner", {}, {}, {}, {Tx(0, -111, 40, 1, 8)}, 1, {-110, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        work.ClearBuffer();
        Hold(c.lines);
        Hold(c.circles);
        Hold(c.ellipses);
        Hold(c.texts);
        CZemInfo::ms.state = 1;  // no fall back to the extent
        out = DPT{-1, -1};
        EXPECT_EQ(pick.IsSelectedObject(kCursor, &out), c.result);
        if (c.result == 1) {
            EXPECT_NEAR(out.x, c.at.x, 1e-6);
            EXPECT_NEAR(out.y, c.at.y, 1e-6);
        } else {
            EXPECT_EQ(out.x, -1);
        }
    }
}

TEST_F(HitsTest, ExtentOfBlockOne) {
    // Block 1 spans base (-140, 18.5)-(-80, 78.5): its centre is the cursor.
    Hold(std::vector<PTDT>{Pt(1, -140, 18.5), Pt(1, -80, 78.5)});
    DPT out{-1, -1};
    EXPECT_EQ(pick.IsSelectedRect(kCursor, &out), 1);
    EXPECT_NEAR(out.x, -110, 1e-9);
    EXPECT_NEAR(out.y, 48.5, 1e-9);
    // Neither point is near: the object hit falls back to the extent.
    out = DPT{-1, -1};
    EXPECT_EQ(pick.IsSelectedObject(kCursor, &out), 1);
    EXPECT_NEAR(out.x, -110, 1e-9);

    CZemInfo::ms.state = 1;  // the second click of a command
    out = DPT{-1, -1};
    EXPECT_EQ(pick.IsSelectedRect(kCursor, &out), 0);
    EXPECT_EQ(out.x, -1);
    CZemInfo::ms.state = 0;
    EXPECT_EQ(pick.IsSelectedRect(POINT{40, 100}, &out), 0);  // 30 from an edge
}

}  // namespace
