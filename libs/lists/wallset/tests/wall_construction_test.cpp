// Making walls from frames, the frame check, the frame edits, the extents
// and the region table.
#include <cmath>
#include <limits>
#include <vector>

#include "wall_fixture.h"

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

namespace {

bool SameEnds(const LINE& a, const LINE& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

struct Pick {
    int side, line;
};

TEST_F(WallTest, StraightWallKeepsTheLinesItsEndShapeCloses) {
    const struct {
        uint8_t shape;
        std::vector<Pick> kept;
    } cases[] = {
        {0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {1, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
        {2, {{0, 0}, {0, 1}, {0, 3}, {1, 0}, {1, 1}, {1, 3}}},
        {3, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {7, {}},
    };
    for (const auto& c : cases) {
        walls.FreeMemory();
        FRAME1 frame = StraightFrame();
        const FRAME1 given = frame;
        B_WALL param = WallParam(c.shape);
        ASSERT_EQ(walls.MakeWall(&param, &frame), 1);
        const WALL& w = CWallList::data[0];
        ASSERT_EQ(int32_t{w.line_count}, static_cast<int32_t>(c.kept.size())) << int{c.shape};
        EXPECT_EQ(int32_t{w.circle_count}, 0);
        for (size_t k = 0; k < c.kept.size(); ++k) {
            EXPECT_TRUE(SameEnds(w.lines[k], given.sides[c.kept[k].side].lines[c.kept[k].line]))
                << "shape " << int{c.shape} << " line " << k;
        }
        EXPECT_TRUE(SameEnds(w.frame[1].straight.lines[2], given.sides[1].lines[2]));
    }
}

TEST_F(WallTest, ConstructionMeasuresTheLinesAlsoInTheCallersFrame) {
    FRAME1 frame = StraightFrame();
    frame.sides[0].lines[3] = MakeLine(0, 4, 4, 4, 4);  // zero length
    B_WALL param = WallParam(0);
    ASSERT_EQ(walls.MakeWall(&param, &frame), 1);
    EXPECT_DOUBLE_EQ(frame.sides[0].lines[0].length, 10);
    EXPECT_NEAR(frame.sides[0].lines[2].angle, -kHalfPi, 1e-12);
    EXPECT_DOUBLE_EQ(frame.sides[1].lines[0].length, 11);
    EXPECT_DOUBLE_EQ(frame.sides[0].lines[3].length, 0);
    EXPECT_DOUBLE_EQ(frame.sides[0].lines[3].angle, 0);
    EXPECT_DOUBLE_EQ(CWallList::data[0].lines[4].length, 11);

    FRAME2 arcs = ArcFrame();
    ASSERT_EQ(walls.MakeWall(&param, &arcs), 1);
    EXPECT_DOUBLE_EQ(arcs.sides[1].caps[1].length, 3);
}

// The caller's frame comes back with the ids the wall's frame got, so two
// walls made from one frame are told apart by them.
TEST_F(WallTest, ConstructionWritesTheFramesIdsBackIntoTheCallersFrame) {
    B_WALL param = WallParam(0);
    FRAME1 frame = StraightFrame();
    ASSERT_EQ(walls.MakeWall(&param, &frame), 1);
    const int32_t first = frame.sides[0].lines[0].header.id;
    EXPECT_NE(first, 0);
    EXPECT_EQ(first, int32_t{CWallList::data[0].frame[0].straight.lines[0].header.id});
    EXPECT_EQ(int32_t{frame.sides[1].lines[3].header.id}, int32_t{CWallList::data[0].frame[1].straight.lines[3].header.id});
    ASSERT_EQ(walls.MakeWall(&param, &frame), 1);
    EXPECT_NE(int32_t{frame.sides[0].lines[0].header.id}, first);
    EXPECT_EQ(int32_t{frame.sides[0].lines[0].header.id}, int32_t{CWallList::data[1].frame[0].straight.lines[0].header.id});

    FRAME2 arcs = ArcFrame();
    ASSERT_EQ(walls.MakeWall(&param, &arcs), 1);
    EXPECT_NE(int32_t{arcs.sides[0].faces[0].header.id}, 0);
    EXPECT_EQ(int32_t{arcs.sides[1].caps[1].header.id}, int32_t{CWallList::data[2].frame[1].arc.caps[1].header.id});
}

TEST_F(WallTest, ArcWallKeepsItsArcsAndTheCapsItsEndShapeCloses) {
    struct Cap {
        int side, cap;
    };
    const struct {
        uint8_t shape;
        std::vector<Cap> kept;
    } cases[] = {
        {0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {1, {{0, 0}, {1, 0}}},
        {2, {{0, 1}, {1, 1}}},
        {3, {}},
        {9, {}},
    };
    for (const auto& c : cases) {
        walls.FreeMemory();
        FRAME2 frame = ArcFrame();
        const FRAME2 given = frame;
        B_WALL param = WallParam(c.shape);
        ASSERT_EQ(walls.MakeWall(&param, &frame), 1);
        const WALL& w = CWallList::data[0];
        ASSERT_EQ(int32_t{w.line_count}, static_cast<int32_t>(c.kept.size())) << int{c.shape};
        ASSERT_EQ(int32_t{w.circle_count}, 4);
        for (size_t k = 0; k < c.kept.size(); ++k)
            EXPECT_TRUE(SameEnds(w.lines[k], given.sides[c.kept[k].side].caps[c.kept[k].cap])) << k;
        EXPECT_DOUBLE_EQ(w.circles[3].radius, 8.5);
        EXPECT_DOUBLE_EQ(w.frame[1].arc.faces[0].radius, 11.5);
        const uint8_t* tail = reinterpret_cast<const uint8_t*>(&w.frame[0]) + sizeof(ARC_SIDE);
        EXPECT_EQ(std::count(tail, tail + 16, 0), 16) << "an arc slot's last 16 bytes stay zero";
    }
}

TEST_F(WallTest, FrameCheckLooksAtTheFirstFigureOnly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        LINE first;
        int result;
    } lines[] = {
        {"both ends at one point", MakeLine(0, 3, 3, 3, 3), 0},
        {"0.002 long", MakeLine(0, 3, 3, 3.002, 3), 1},
        {"0.001 long", MakeLine(0, 0, 0, 0, 0.001), 0},
        {"not a number", MakeLine(0, nan, 0, 1, 1), 0},
    };
    for (const auto& c : lines) {
        FRAME1 f = StraightFrame();
        f.sides[0].lines[0] = c.first;
        EXPECT_EQ(walls.EnabledFrame(&f), c.result) << c.name;
    }
    FRAME1 f = StraightFrame();
    f.sides[1].lines[0] = MakeLine(0, 1, 1, 1, 1);
    EXPECT_EQ(walls.EnabledFrame(reinterpret_cast<FRAME1*>(&f.sides[1])), 0) << "side 1 by its address";

    FRAME2 a = ArcFrame();
    EXPECT_EQ(walls.EnabledFrame(&a), 1);
    a.sides[0].faces[0].radius = 0.0001;
    EXPECT_EQ(walls.EnabledFrame(&a), 0);
}

TEST_F(WallTest, StraightFrameEditRebuildsEveryLineKeepingTheOldHeaders) {
    AddStraight(0, 3);
    const WALL before = CWallList::data[0];
    FRAME1 moved = StraightFrame(2);  // another group: headers must not follow
    for (auto& side : moved.sides)
        for (auto& line : side.lines) line.y1 += 5, line.y2 += 5;
    B_WALL param = WallParam(3);
    param.thickness = 7;
    ASSERT_EQ(walls.Modify(0, &param, &moved), 1);
    const WALL& w = CWallList::data[0];
    ASSERT_EQ(int32_t{w.line_count}, 8);
    EXPECT_EQ(int32_t{w.circle_count}, 0);
    EXPECT_DOUBLE_EQ(w.param.thickness, 7);
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 4; ++k) {
            const LINE& line = w.lines[4 * s + k];
            EXPECT_TRUE(SameEnds(line, moved.sides[s].lines[k])) << s << k;
            EXPECT_EQ(int32_t{line.header.id}, int32_t{before.frame[s].straight.lines[k].header.id});
            EXPECT_EQ(int{line.header.group}, 0);
            EXPECT_TRUE(SameEnds(w.frame[s].straight.lines[k], line));
        }
    }
    EXPECT_DOUBLE_EQ(w.lines[0].length, 10);

    FRAME1 other = StraightFrame();
    ASSERT_EQ(walls.Modify(0, &other), 1);
    EXPECT_DOUBLE_EQ(CWallList::data[0].param.thickness, 7) << "the edit without parameters keeps them";
}

TEST_F(WallTest, ArcFrameEditTakesTheNewArcsWhole) {
    AddArc(3);
    FRAME2 bigger = ArcFrame(1);
    bigger.sides[0].faces[0].radius = 20;
    bigger.sides[1].caps[1] = MakeLine(1, 0, 30, 0, 1);
    ASSERT_EQ(walls.Modify(0, &bigger), 1);
    const WALL& w = CWallList::data[0];
    EXPECT_EQ(int32_t{w.line_count}, 4);
    EXPECT_EQ(int32_t{w.circle_count}, 4);
    EXPECT_DOUBLE_EQ(w.circles[0].radius, 20);
    EXPECT_EQ(int{w.circles[0].header.group}, 1) << "arcs take the given header";
    EXPECT_EQ(int{w.lines[3].header.group}, 0) << "caps keep their own";
    EXPECT_DOUBLE_EQ(w.lines[3].length, 29);
    EXPECT_DOUBLE_EQ(w.frame[0].arc.faces[0].radius, 20);
}

TEST_F(WallTest, FrameEditsRefuseBadIndicesAndTheOtherKindOfFrame) {
    AddStraight();
    AddArc();
    const WALL straight = CWallList::data[0];
    const WALL arc = CWallList::data[1];
    FRAME1 f1 = StraightFrame();
    FRAME2 f2 = ArcFrame();
    B_WALL p = WallParam();
    EXPECT_EQ(walls.Modify(0, &p, &f2), 0) << "arc frame on a straight wall";
    EXPECT_EQ(walls.Modify(1, &p, &f1), 0) << "straight frame on an arc wall";
    EXPECT_EQ(walls.Modify(0, &f2), 0);
    EXPECT_EQ(walls.Modify(1, &f1), 0);
    EXPECT_EQ(walls.Modify(2, &p, &f1), 0) << "i = No";
    EXPECT_EQ(walls.Modify(-1, &f1), 0);
    EXPECT_EQ(std::memcmp(&straight, &CWallList::data[0], sizeof(WALL)), 0);
    EXPECT_EQ(std::memcmp(&arc, &CWallList::data[1], sizeof(WALL)), 0);
}

TEST_F(WallTest, ExtentsOfOneWallAreThoseOfItsBodyOutline) {
    AddStraight();
    AddArc();
    DPT lo{99, 99}, hi{99, 99};
    ASSERT_EQ(walls.GetOutsideRect(0L, &lo, &hi), 1);
    EXPECT_DOUBLE_EQ(lo.x, 0);
    EXPECT_DOUBLE_EQ(lo.y, -1);
    EXPECT_DOUBLE_EQ(hi.x, 10);
    EXPECT_DOUBLE_EQ(hi.y, 1) << "the finish outline does not count";
    ASSERT_EQ(walls.GetOutsideRect(1L, &lo, &hi), 1);
    EXPECT_NEAR(lo.x, 0, 1e-9);
    EXPECT_NEAR(lo.y, 0, 1e-9);
    EXPECT_NEAR(hi.x, 11, 1e-9);
    EXPECT_NEAR(hi.y, 11, 1e-9);
    DPT keptLo{5, 5}, keptHi{6, 6};
    EXPECT_EQ(walls.GetOutsideRect(2L, &keptLo, &keptHi), 0);
    EXPECT_DOUBLE_EQ(keptLo.x, 5);
}

TEST_F(WallTest, ExtentsOfAllWallsAreThoseOfTheirFigures) {
    DPT lo{5, 5}, hi{6, 6};
    EXPECT_EQ(walls.GetOutsideRect(&lo, &hi), 0);
    EXPECT_DOUBLE_EQ(lo.x, 5) << "an empty list leaves the corners";
    EXPECT_DOUBLE_EQ(hi.y, 6);
    AddStraight(-20);
    AddArc();
    ASSERT_EQ(walls.GetOutsideRect(&lo, &hi), 1);
    EXPECT_DOUBLE_EQ(lo.x, -20.5);
    EXPECT_DOUBLE_EQ(lo.y, -1.5);
    EXPECT_NEAR(hi.x, 11.5, 1e-9);
    EXPECT_NEAR(hi.y, 11.5, 1e-9);
}

TEST_F(WallTest, RegionRemovalDropsEveryEntryOfTheWall) {
    AddStraight();
    AddStraight(1);
    EXPECT_EQ(walls.MakeRegion(-1), 0);
    EXPECT_EQ(walls.MakeRegion(0), 1) << "an empty table";
    WLL_REGION entries[4] = {};
    const int32_t owners[4] = {0, 1, 1, 1};
    for (int k = 0; k < 4; ++k) entries[k].wall = owners[k];
    WallProbe::Regions() = entries;
    WallProbe::RegionCount() = 4;
    EXPECT_EQ(walls.MakeRegion(1), 1);
    EXPECT_EQ(WallProbe::RegionCount(), 1);
    EXPECT_EQ(int32_t{entries[0].wall}, 0);
    WallProbe::Regions() = nullptr;
    WallProbe::RegionCount() = 0;
}

}  // namespace
