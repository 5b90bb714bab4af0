// What the grid list answers as an element list: emptying, deleting, the
// group and layer of a grid, and the rectangle test.
#include <cstring>

#include "grid_fixture.h"
#include "listcommon/test_drawing.h"

namespace {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

// Checks which slot, figure or rectangle edge an answer depends on. Two of the tests fill the list
// through Make; the other two write figures and counts straight into slot 0 and set No themselves,
// so that a figure kind can be present or absent on its own. The records and No are static and
// shared by all list objects, so the inherited fixture empties the list before and after each
// test.
class FrameTest : public GridTest {};

TEST_F(FrameTest, DeleteMovesTheLastGridIntoTheFreedSlot) {
    // X pitches of 1000, 2000 and 3000 make the three records differ, so the byte comparison below
    // can tell which one landed in slot 0.
    for (int g = 0; g < 3; ++g) Make(GridParams({1000.0 * (g + 1)}, {1000}));
    const STREET third = Grid(2);
    EXPECT_EQ(list.Delete(-1), 0);
    EXPECT_EQ(list.Delete(3), 0);
    EXPECT_EQ(CStreetList::No, 3);

    ASSERT_EQ(list.Delete(0), 1);
    EXPECT_EQ(CStreetList::No, 2);
    EXPECT_EQ(std::memcmp(&Grid(0), &third, sizeof third), 0);

    const STREET second = Grid(1);
    ASSERT_EQ(list.Delete(1), 1) << "the last grid: nothing moves";
    EXPECT_EQ(CStreetList::No, 1);
    EXPECT_EQ(std::memcmp(&Grid(1), &second, sizeof second), 0)
        << "the freed slot is left as it was";

    EXPECT_EQ(list.FreeMemory(), 1);
    EXPECT_EQ(CStreetList::No, 0);
    EXPECT_EQ(list.FreeMemory(), 1);
}

TEST_F(FrameTest, GroupAndLayerComeFromTheFirstFigureInKindOrder) {
    // Each kind gets its own group and layer pair, so the number returned names the figure it was
    // read from.
    PTDT point{};
    point.header.group = 11;
    point.header.layer = 12;
    TEXT text{};
    text.header.group = 41;
    text.header.layer = 42;
    LINE line = MakeLine(21, 0, 0, 1, 1);
    line.header.layer = 22;
    CIRL circle = MakeCircle(31, 0, 0, 1);
    circle.header.layer = 32;

    const struct {
        const char* name;
        int points, lines, circles, texts;
        int group, layer;
    } cases[] = {
        {"all kinds", 1, 1, 1, 1, 11, 12},         {"no points", 0, 1, 1, 1, 21, 22},
        {"circles and texts", 0, 0, 1, 1, 31, 32}, {"texts only", 0, 0, 0, 1, 41, 42},
        {"no figures", 0, 0, 0, 0, -999, -999},
    };
    for (const auto& c : cases) {
        // All four figures are written in every case and only the counts vary: a kind with count 0
        // still has data in its slot, which must be ignored.
        STREET& g = Grid(0);
        g = STREET{};
        g.points[0] = point;
        g.lines[0] = line;
        g.circles[0] = circle;
        g.texts[0] = text;
        g.point_count = c.points;
        g.line_count = c.lines;
        g.circle_count = c.circles;
        g.text_count = c.texts;
        CStreetList::No = 1;
        EXPECT_EQ(list.GetGroup(0), c.group) << c.name;
        EXPECT_EQ(list.GetLayer(0), c.layer) << c.name;
    }
    EXPECT_EQ(list.GetGroup(-1), -999);
    EXPECT_EQ(list.GetLayer(1), -999);
}

TEST_F(FrameTest, RectangleTestTouchesEveryKindJustOutsideTheCorners) {
    STREET& g = Grid(0);
    g = STREET{};
    CStreetList::No = 1;
    const DPT c1{0, 0};
    const DPT c2{10, 10};

    // This line stays counted to the end of the test, and from the 10.01 version on it misses, so
    // each later hit can come only from the kind just added.
    g.line_count = 1;
    g.lines[0] = MakeLine(0, 10.0005, 5, 20, 5);  // its end 0.0005 outside
    EXPECT_EQ(list.IsRectData(0, &c2, &c1), 1) << "corners in any order";
    g.lines[0] = MakeLine(0, 10.01, 5, 20, 5);
    EXPECT_EQ(list.IsRectData(0, &c1, &c2), 0);

    // No corner of this box lies in the rectangle and no edges cross, so only a containment check
    // can report the hit.
    g.text_count = 1;
    g.texts[0].c1 = DPT{-5, 12};
    g.texts[0].c2 = DPT{15, 12};
    g.texts[0].c3 = DPT{15, -2};
    g.texts[0].c4 = DPT{-5, -2};  // covers the rectangle
    EXPECT_EQ(list.IsRectData(0, &c1, &c2), 1);
    g.text_count = 0;

    g.point_count = 1;
    g.points[0].x = -0.0009;
    g.points[0].y = 3;
    EXPECT_EQ(list.IsRectData(0, &c1, &c2), 1);
    g.point_count = 0;

    g.circle_count = 1;
    // The circle's left edge is at 15 - 5.0008 = 9.9992, just across the side at x = 10.
    g.circles[0] = MakeCircle(0, 15, 5, 5.0008);
    EXPECT_EQ(list.IsRectData(0, &c1, &c2), 1);

    EXPECT_EQ(list.IsRectData(1, &c1, &c2), 0) << "index out of range";
    EXPECT_EQ(list.IsRectData(-1, &c1, &c2), 0);
}

TEST_F(FrameTest, ObjectsCopyTheirWorkingMembersAndShareTheStore) {
    Make(GridParams({1000}, {1000}));
    GridList other;
    other = list;
    EXPECT_EQ(CStreetList::No, 1);
    DPT lo{};
    DPT hi{};
    EXPECT_EQ(other.GetOutsideRect(0L, &lo, &hi), 1) << "one store for every object";
}

}  // namespace
