// Sizing the element arrays for a click at a window point.
#include "drawing_fixture.h"

namespace {

class SizeHitTest : public DrawingFixture {
protected:
    void Click(double x, double y) { buffer.AllocateObjMemory(WindowOf(0, x, y)); }
};

TEST_F(SizeHitTest, WallsHitAtTheCursor) {
    std::vector<WALL> walls{Wall({Line(0, 0, 0, 40, 0), Line(0, 0, 0, 0, 40)}),  // both under (0, 0)
                            Wall({Line(0, 100, 100, 140, 100)}),
                            Wall({Line(1, 20, 0, 20, 30)})};                     // an end at (20, 0)
    Use<CWallList>(walls);
    Click(0, 0);
    EXPECT_EQ(Slots(kObjWall), 1);  // two figures hit, counted once
    Click(20, 0);
    EXPECT_EQ(Slots(kObjWall), 2);  // a line end is a hit
    Click(70, 70);
    for (int k = 0; k < kObjKinds; ++k) EXPECT_EQ(CWorkList::obj.blk1[k], nullptr) << k;
    EXPECT_EQ(buffer.FreeObjMemory(), 0);

    CZemInfo::_tbl->group[1].flags = 0;  // its group no longer active
    Click(20, 0);
    EXPECT_EQ(Slots(kObjWall), 1);
}

TEST_F(SizeHitTest, PolylineVertexIsNoHit) {
    std::vector<DPT> vertices{{0, 0}, {30, 0}, {30, 30}};
    POLY p{};
    p.count = 3;
    p.points = vertices.data();
    std::vector<POLY> polylines{p};
    Use<CPolyList>(polylines);
    OBJECT placed{};
    placed.counts.polyline_count = 1;
    placed.polylines = polylines.data();
    std::vector<OBJECT> blocks{placed};
    std::vector<LINK> links(1);
    UseBlocks(blocks, links);

    Click(30, 0);
    EXPECT_EQ(Slots(kObjPoly), 0);
    EXPECT_EQ(Slots(kObjObject), 0);
    Click(15, 0);
    EXPECT_EQ(Slots(kObjPoly), 1);
    EXPECT_EQ(Slots(kObjObject), 1);
    EXPECT_EQ(Slots(kObjLink), 1);  // one link slot per placed block
    EXPECT_EQ(SizingWork::no_nest, 1);
    LINK& link = static_cast<LINK*>(CWorkList::obj.blk2[kObjLink])[0];
    const NEST_LEVEL* levels = link.levels;
    ASSERT_NE(levels, nullptr);
    const OBJ_PARAM* heads = levels[0].heads;
    EXPECT_NE(heads, nullptr);
}

// A figure on an inactive group ends the scan of its array; a later array
// of the same block may still hit.
TEST_F(SizeHitTest, InactiveFigureEndsItsArrayOnly) {
    CZemInfo::_tbl->group[2].flags = 0;
    std::vector<LINE> lines{Line(0, 100, 100, 110, 100), Line(2, 100, 100, 110, 110), Line(0, 0, 0, 10, 0)};
    std::vector<CIRL> circles{Circle(0, 0, 10, 10)};
    OBJECT placed{};
    placed.counts.line_count = 3;
    placed.lines = lines.data();
    std::vector<OBJECT> blocks{placed};
    std::vector<LINK> links(1);
    UseBlocks(blocks, links);
    Click(5, 0);
    EXPECT_EQ(Slots(kObjObject), 0);  // the third line is never tested
    blocks[0].counts.circle_count = 1;
    blocks[0].circles = circles.data();
    Click(10, 10);  // on the circle
    EXPECT_EQ(Slots(kObjObject), 1);
}

TEST_F(SizeHitTest, SmallHitHatchingGetsTheRoomOfTheLargest) {
    std::vector<LINE> small{Line(0, 0, 0, 10, 0)};
    std::vector<LINE> large(12, Line(0, 200, 200, 210, 200));
    HATCH a{};
    a.line_count = 1;
    a.lines = small.data();
    HATCH b{};
    b.line_count = 12;
    b.lines = large.data();
    std::vector<HATCH> hatchings{a, b};
    Use<CHatchingList>(hatchings);
    Click(5, 0);
    EXPECT_EQ(Slots(kObjHatch), 1);
    EXPECT_EQ(Slots(kObjHatch, 2), 1);
    EXPECT_EQ(Room(kObjHatch, 2).hatch.lines, 12);
    EXPECT_EQ(SizingWork::no_hatch, 1);
}

}  // namespace
