// Whether a window point lies on the picked data: block 1's single figures
// and the drawing's composite elements, never while no selection is shown.
#include "draw/draw.h"
#include "take_rect_fixture.h"

namespace {

class HitPointTest : public TakeRectFixture {
protected:
    void SetUp() override {
        TakeRectFixture::SetUp();
        saved_ = CDraw::PrtSelected;
        CDraw::PrtSelected = 1;
    }
    void TearDown() override {
        CDraw::PrtSelected = saved_;
        TakeRectFixture::TearDown();
    }
    int saved_ = 0;
};

struct HitCase {
    const char* name;
    double x;
    double y;
    int hit;
};

TEST_F(HitPointTest, BlockOneFiguresAndTheDrawingsElements) {
    // 150 lines in block 1: the last one on the second page.
    std::vector<LINE> lines;
    for (int i = 0; i < 150; ++i) lines.push_back(Ln(0, -100, -100 + i * 0.1, -99, -100 + i * 0.1));
    lines.back() = Ln(0, 100, 100, 120, 100);
    Hold(lines);
    Lists d;
    Add(d, kObjWall, Line(0, 0, 50, 20, 50));        // never taken
    Add(d, kObjPoly, Line(0, 0, -50, 20, -50));      // a polyline of its own list
    Add(d, kObjObject, Line(0, 0, 5, 0, 5));         // a block of one line
    d.grids.emplace_back();
    d.grids[0].point_count = 1;
    d.grids[0].points[0] = Point(0, -80, 60);
    Install(d);
    std::vector<DPT> vertices{DPT{60, -50}, DPT{80, -50}};
    POLY part{};
    part.count = 2;
    part.points = vertices.data();
    d.blocks[0].counts.polyline_count = 1;
    d.blocks[0].polylines = &part;

    const HitCase cases[] = {
        {"the 150th line of block 1", 110, 100, 1},
        {"a line's end", 120, 100, 1},
        {"a wall never taken", 10, 50, 1},
        {"a polyline of its own list", 10, -50, 0},
        {"a polyline of a placed block", 70, -50, 1},
        {"a grid's point", -80, 60, 0},
        {"nothing", 60, 60, 0},
    };
    for (const HitCase& c : cases) EXPECT_EQ(take.IsSelectedData(WindowOf(0, c.x, c.y)), c.hit) << c.name;

    for (int off : {0, 2}) {
        CDraw::PrtSelected = off;
        EXPECT_EQ(take.IsSelectedData(WindowOf(0, 110, 100)), 0) << off;
    }
}

}  // namespace
