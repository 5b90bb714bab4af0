// The list frame on the wall: appending with ids, growth, delete with its
// erase, group, layer and the rectangle test.
#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "draw/draw.h"
#include "listcommon/window_surface.h"
#include "listcommon/store.h"
#include "platform/dc.h"
#include "wall_fixture.h"

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

namespace {

// A wall record with the given counts of figures (lines from (k, k)).
WALL WallWith(int32_t lines, int32_t circles) {
    WALL w{};
    w.line_count = lines;
    w.circle_count = circles;
    for (int32_t k = 0; k < std::min(lines, 100); ++k) w.lines[k] = MakeLine(1, k, k, k + 1, k);
    for (int32_t k = 0; k < std::min(circles, 100); ++k) w.circles[k] = MakeCircle(1, k, 0, 1);
    return w;
}

TEST_F(WallTest, AppendNumbersFrameAndFiguresAndFlagsTheFinishOutline) {
    const struct {
        const char* name;
        int32_t lines, circles;
        // frame figures: id offset and flag of side 0 figure 0 and side 1 figure 0
        int side1First;
        std::vector<int> finishLines, finishCircles;
    } cases[] = {
        {"straight", 8, 0, 4, {4, 5, 6, 7}, {}},
        {"arc", 4, 4, 2, {2, 3}, {2, 3}},
    };
    for (const auto& c : cases) {
        walls.FreeMemory();
        ResetIdsForTesting();
        ScopedTickCount tick(1000);
        WALL w = WallWith(c.lines, c.circles);
        ASSERT_EQ(walls.MakeWall(&w), 1) << c.name;
        const WALL& stored = CWallList::data[0];
        for (int32_t i = 0; i < c.lines; ++i) {
            const bool finish = std::count(c.finishLines.begin(), c.finishLines.end(), i) > 0;
            EXPECT_EQ(int32_t{stored.lines[i].header.id}, 1000 + i) << c.name << i;
            EXPECT_EQ(stored.lines[i].header.flag, finish ? 40 : 8) << c.name << i;
        }
        for (int32_t i = 0; i < c.circles; ++i) {
            const bool finish = std::count(c.finishCircles.begin(), c.finishCircles.end(), i) > 0;
            EXPECT_EQ(int32_t{stored.circles[i].header.id}, 1000 + i) << c.name << i;
            EXPECT_EQ(stored.circles[i].header.flag, finish ? 40 : 8) << c.name << i;
        }
        if (c.circles > 0) {
            EXPECT_EQ(int32_t{stored.frame[0].arc.faces[1].header.id}, 1001) << c.name;
            EXPECT_EQ(int32_t{stored.frame[0].arc.caps[1].header.id}, 1001) << c.name;
            EXPECT_EQ(int32_t{stored.frame[1].arc.faces[0].header.id}, 1000 + c.side1First);
            EXPECT_EQ(stored.frame[1].arc.caps[1].header.flag, 40);
            EXPECT_EQ(stored.frame[0].arc.caps[0].header.flag, 8);
        } else {
            EXPECT_EQ(int32_t{stored.frame[0].straight.lines[3].header.id}, 1003) << c.name;
            EXPECT_EQ(int32_t{stored.frame[1].straight.lines[0].header.id}, 1000 + c.side1First);
            EXPECT_EQ(stored.frame[1].straight.lines[3].header.flag, 40);
            EXPECT_EQ(stored.frame[0].straight.lines[0].header.flag, 8);
        }
        EXPECT_EQ(std::memcmp(&w, &stored, sizeof w), 0) << "the caller's record carries the same ids";
    }
}

TEST_F(WallTest, IdBaseAddsTheFirstSlotsOfEveryHeldWall) {
    ResetIdsForTesting();
    {
        ScopedTickCount tick(1000);
        WALL first = WallWith(0, 0);
        first.line_count = 1;
        first.lines[0] = MakeLine(0, 10.4, 2.2, 0, 0);   // cutup(12.6) = 13
        first.circles[5] = MakeCircle(0, 1, 1, 1);        // not a first slot: no seed
        first.circles[0] = MakeCircle(0, -3.5, 1, 1);     // beyond the count, still a seed: -3
        ASSERT_EQ(walls.MakeWall(&first), 1);
    }
    ScopedTickCount tick(5000);
    WALL second = WallWith(2, 0);
    ASSERT_EQ(walls.MakeWall(&second), 1);
    EXPECT_EQ(int32_t{CWallList::data[1].lines[0].header.id}, 5000 + 13 - 3);
}

TEST_F(WallTest, AppendsInOneTickNeverRepeatAnId) {
    ResetIdsForTesting();
    ScopedTickCount tick(1000);
    std::set<int32_t> ids;
    for (int n = 0; n < 3; ++n) {
        WALL w = WallWith(8, 0);
        w.lines[0] = MakeLine(0, 0, 0, 1, 1);  // no seed: every append proposes 1000
        ASSERT_EQ(walls.MakeWall(&w), 1);
        for (int k = 0; k < 8; ++k) {
            const int32_t id = CWallList::data[n].lines[k].header.id;
            EXPECT_TRUE(ids.insert(id).second) << "id " << id << " again";
        }
    }
}

TEST_F(WallTest, RecordsOutsideTheirCapacityAreRefused) {
    AddStraight();
    for (auto counts : {std::pair{101, 0}, std::pair{0, 101}, std::pair{-1, 4}, std::pair{4, -1}}) {
        WALL w = WallWith(counts.first, counts.second);
        EXPECT_EQ(walls.MakeWall(&w), 0) << counts.first << "/" << counts.second;
    }
    EXPECT_EQ(CWallList::No, 1);
}

TEST_F(WallTest, StoreGrowsOnTheHundredAndFirstWallKeepingOrder) {
    for (int n = 0; n < 100; ++n) AddStraight(n);
    const WALL* before = CWallList::data;
    AddStraight(100);
    EXPECT_NE(CWallList::data, before) << "the 101st wall needs a larger array";
    ASSERT_EQ(CWallList::No, 101);
    for (int n = 0; n <= 100; ++n) ASSERT_DOUBLE_EQ(CWallList::data[n].lines[0].x1, n);
    const WALL* grown = CWallList::data;
    AddStraight(101);
    EXPECT_EQ(CWallList::data, grown);
}

// Room made for a whole block: the held walls stay in order and the
// appends that follow never move the array; no room asked, no change.
TEST_F(WallTest, ReserveGrowsOnceForTheAppendsThatFollow) {
    for (int n = 0; n < 3; ++n) AddStraight(n);
    const WALL* held = CWallList::data;
    EXPECT_EQ(walls.Reserve(0), 1);
    EXPECT_EQ(walls.Reserve(-5), 1);
    EXPECT_EQ(CWallList::data, held);
    ASSERT_EQ(walls.Reserve(450), 1);
    const WALL* reserved = CWallList::data;
    for (int n = 3; n < 453; ++n) AddStraight(n);
    EXPECT_EQ(CWallList::data, reserved);
    ASSERT_EQ(CWallList::No, 453);
    for (int n = 0; n < 453; ++n) ASSERT_DOUBLE_EQ(CWallList::data[n].lines[0].x1, n) << n;
}

// An append into a slot nothing has written yet writes only the used
// figures and leaves the allocator's zeros; a slot written before (a
// deleted wall's, one a read emptied) still ends up holding the new wall
// alone, with no figure of the wall before it past the new counts.
TEST_F(WallTest, AnAppendedWallHoldsNothingPastItsCountsWhateverSlotItTakes) {
    const auto fill = [this](int walls_before) {
        for (int n = 0; n < walls_before; ++n) {
            WALL big = WallWith(40, 0);
            for (int k = 0; k < 30; ++k) big.circles[k] = MakeCircle(1, k, 2, 3);  // past the count: kept as given
            ASSERT_EQ(walls.MakeWall(&big), 1);
        }
    };
    const struct {
        const char* name;
        std::function<void()> before;
    } cases[] = {
        {"a fresh array", [] {}},
        {"a reserved array", [&] { fill(2), walls.Reserve(300); }},
        {"the slot a delete left", [&] { fill(3), walls.Delete(0); }},
        {"an array emptied for a read", [&] { fill(2), walls.EmptyForRead(); }},
    };
    for (const auto& c : cases) {
        for (const bool from_frame : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (from_frame ? ", from a frame" : ", a record"));
            walls.FreeMemory();
            c.before();
            WALL given = WallWith(8, 0);
            if (from_frame) {
                FRAME1 f = StraightFrame();
                B_WALL p = WallParam();
                ASSERT_EQ(walls.MakeWall(&p, &f), 1);
            } else {
                ASSERT_EQ(walls.MakeWall(&given), 1);
            }
            const WALL& stored = CWallList::data[CWallList::No - 1];
            if (!from_frame) {
                EXPECT_EQ(std::memcmp(&given, &stored, sizeof given), 0);
            }
            const auto* past_lines = reinterpret_cast<const unsigned char*>(&stored.lines[stored.line_count]);
            const auto* past_circles = reinterpret_cast<const unsigned char*>(&stored.circles[stored.circle_count]);
            EXPECT_TRUE(std::all_of(past_lines, past_lines + (kElementFigures - stored.line_count) * sizeof(LINE),
                                    [](unsigned char b) { return b == 0; }));
            EXPECT_TRUE(std::all_of(past_circles,
                                    past_circles + (kElementFigures - stored.circle_count) * sizeof(CIRL),
                                    [](unsigned char b) { return b == 0; }));
        }
    }
}

TEST_F(WallTest, DeleteMovesTheLastWallIntoTheSlot) {
    const struct {
        const char* name;
        long index;
        int result;
        std::vector<double> left;  // x1 of line 0 of each remaining wall
    } cases[] = {
        {"first of three", 0, 1, {2, 1}},
        {"last of three", 2, 1, {0, 1}},
        {"middle", 1, 1, {0, 2}},
        {"below range", -1, 0, {0, 1, 2}},
        {"at No", 3, 0, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        walls.FreeMemory();
        for (int n = 0; n < 3; ++n) AddStraight(n);
        EXPECT_EQ(walls.Delete(c.index), c.result) << c.name;
        ASSERT_EQ(CWallList::No, static_cast<int32_t>(c.left.size())) << c.name;
        for (size_t r = 0; r < c.left.size(); ++r) EXPECT_DOUBLE_EQ(CWallList::data[r].lines[0].x1, c.left[r]);
    }
}

TEST_F(WallTest, DeleteErasesTheWallsFiguresInTheBackgroundColour) {
    listcommon::testing::ScopedWindowSurface window(4711);
    CRecordingSurface& surface = window.surface;
    AddStraight(0, 1);  // six lines
    AddArc();           // four lines, four arcs
    surface.Clear();
    ASSERT_EQ(walls.Delete(1), 1);
    const auto& drawn = surface.Log();
    EXPECT_EQ(drawn.size(), 8u);
    for (const auto& p : drawn) EXPECT_EQ(p.colour, CDraw::BkColor);
}

TEST_F(WallTest, FreeMemoryEmptiesAndReleases) {
    EXPECT_EQ(walls.FreeMemory(), 1);
    EXPECT_EQ(CWallList::No, 0);
    AddStraight();
    ASSERT_EQ(walls.Delete(0), 1);
    EXPECT_NE(CWallList::data, nullptr);
    EXPECT_EQ(walls.FreeMemory(), 1);
    EXPECT_EQ(CWallList::data, nullptr);
}

TEST_F(WallTest, GroupAndLayerComeFromTheFirstFigure) {
    WALL lines = WallWith(2, 0);
    lines.lines[0].header.group = 2;
    lines.lines[0].header.layer = 9;
    WALL circles = WallWith(0, 1);
    circles.circles[0].header.group = 3;
    circles.circles[0].header.layer = 8;
    WALL none = WallWith(0, 0);
    ASSERT_EQ(walls.MakeWall(&lines), 1);
    ASSERT_EQ(walls.MakeWall(&circles), 1);
    ASSERT_EQ(walls.MakeWall(&none), 1);
    const struct {
        long index;
        int group, layer;
    } cases[] = {{0, 2, 9}, {1, 3, 8}, {2, -999, -999}, {-1, -999, -999}, {3, -999, -999}};
    for (const auto& c : cases) {
        EXPECT_EQ(walls.GetGroup(c.index), c.group) << c.index;
        EXPECT_EQ(walls.GetLayer(c.index), c.layer) << c.index;
    }
}

TEST_F(WallTest, RectangleTestLooksAtTheWallsFigures) {
    AddStraight(0, 3);  // faces only: y = ±1 and ±1.5, x from -0.5 to 10.5
    const struct {
        const char* name;
        long index;
        DPT a, b;
        int result;
    } cases[] = {
        {"face end 0.0005 outside", 0, {10.5005, 1.4}, {12, 1.6}, 1},
        {"corners swapped", 0, {12, 1.6}, {10.5005, 1.4}, 1},
        {"clear of every line", 0, {11, -5}, {12, 5}, 0},
        {"inside between the faces", 0, {2, -0.5}, {3, 0.5}, 0},
        {"bad index", 1, {0, 0}, {10, 10}, 0},
    };
    for (auto c : cases) EXPECT_EQ(walls.IsRectData(c.index, &c.a, &c.b), c.result) << c.name;
}

}  // namespace

namespace {

// The base of the next append, as a walk over the held walls gives it.
int32_t WalkedBase(int32_t tick) {
    int32_t sum = tick;
    for (int32_t r = 0; r < CWallList::No; ++r)
        sum = listcommon::WrapAdd(sum, listcommon::SeedOfFirstSlots(CWallList::data[r].lines[0],
                                                                     CWallList::data[r].circles[0]));
    return sum;
}

TEST_F(WallTest, IdBaseFollowsTheHeldWallsThroughEveryChange) {
    for (int n = 0; n < 4; ++n) AddStraight(7.3 * n);
    AddArc();
    ASSERT_EQ(walls.Delete(1), 1);
    FRAME1 moved = StraightFrame();
    moved.sides[0].lines[0] = MakeLine(0, 55.5, 1, 60, 1);
    ASSERT_EQ(walls.Modify(0, &moved), 1);
    LINE first = CWallList::data[2].lines[0];
    ASSERT_EQ(walls.Remove(2, &first), 1);
    LINE replacement = MakeLine(0, 31.7, 2, 0, 0);
    ASSERT_EQ(walls.Modify(1, int32_t{CWallList::data[1].lines[0].header.id}, &replacement, 1), 1);

    ResetIdsForTesting();
    ScopedTickCount tick(100000);
    const int32_t expected = WalkedBase(100000);
    WALL w = WallWith(1, 0);
    ASSERT_EQ(walls.MakeWall(&w), 1);
    EXPECT_EQ(int32_t{w.lines[0].header.id}, expected);
}

}  // namespace
