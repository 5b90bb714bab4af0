// Stairs appended with their own figure arrays and ids, deleted, asked for
// group, layer and rectangle, and boxed. Fields of the packed records go
// into the checks as values (unary plus): the checks take references, which
// a packed field cannot give.
#include <vector>

#include "listcommon/figure_records.h"
#include "stair_fixture.h"

namespace stairtest {
namespace {

// The list is empty here, so the ids start at the bare base of 1000. The append numbers the
// caller's figures in place before it copies them, which is why ids and flags are checked on b and
// the stored figures are then compared with b byte for byte.
TEST_F(StairTest, AppendGivesIdsAndTheKindCodeAlsoInTheCallersArrays) {
    StairBuild b = Flight(0, 0, 5);
    b.circles.push_back(MakeCircle(0, 500, 100, 20));
    STAIR* given = b.Record();
    ASSERT_EQ(list.MakeStair(given), 1);
    ASSERT_EQ(CStairList::No, 1);

    const STAIR& stored = CStairList::data[0];
    EXPECT_EQ(std::memcmp(&stored.head, &given->head, sizeof stored.head), 0);
    ASSERT_EQ(+stored.line_count, 5);
    ASSERT_EQ(+stored.circle_count, 1);
    EXPECT_NE(+stored.lines, b.lines.data());  // a copy of its own
    EXPECT_NE(+stored.circles, b.circles.data());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(+b.lines[i].header.id, 1000 + i);
        EXPECT_EQ(+b.lines[i].header.flag, 19);
        EXPECT_EQ(std::memcmp(&stored.lines[i], &b.lines[i], sizeof(LINE)), 0);
    }
    EXPECT_EQ(+b.circles[0].header.id, 1000);
    EXPECT_EQ(+b.circles[0].header.flag, 19);
    EXPECT_EQ(std::memcmp(&stored.circles[0], &b.circles[0], sizeof(CIRL)), 0);
}

TEST_F(StairTest, IdBaseAddsTheFirstFiguresOfTheStoredStairs) {
    // The sum is what gets rounded up: 10.4 + 20.2 = 30.6 gives 31, while rounding each coordinate
    // by itself would give 11 + 21 = 32.
    ASSERT_EQ(Add(Flight(10.4, 20.2, 2)), 1);  // first line starts at (10.4, 20.2): 31; no circles
    StairBuild second = Flight(0, 0, 1);
    second.circles.push_back(MakeCircle(0, 100.5, 0, 5));  // cutup(100.5) = 101
    ASSERT_EQ(list.MakeStair(second.Record()), 1);
    EXPECT_EQ(+CStairList::data[1].lines[0].header.id, 1000 + 31);

    // The second stair adds 0 for its line at (0, 0) and 101 for its circle, so this one starts at
    // 1000 + 31 + 101 = 1132.
    ASSERT_EQ(Add(Flight(0, 0, 1)), 1);
    EXPECT_EQ(+CStairList::data[2].lines[0].header.id, 1000 + 31 + 0 + 101);

    // At the old tick the next base would be 1000 + 101 = 1101, below the 1132 already given out.
    // The new tick lifts it above every id used so far, so the sum can be checked by itself.
    SetTickCountForTesting(5000);
    ASSERT_EQ(list.Delete(0), 1);  // takes its 31 out of the base
    ASSERT_EQ(Add(Flight(0, 0, 1)), 1);
    EXPECT_EQ(+CStairList::data[2].lines[0].header.id, 5000 + 101);
}

TEST_F(StairTest, AppendRefusesCountsWithoutTheirArrays) {
    // One stair is stored first, so that the count of 1 after each refusal shows that nothing was
    // added or lost.
    ASSERT_EQ(Add(Flight(0, 0, 2)), 1);
    StairBuild negative = Flight(0, 0, 2);
    STAIR* negativeRecord = negative.Record();
    // The count is changed after the record was built: the line array is still there, and only the
    // count is bad.
    negativeRecord->line_count = -1;
    StairBuild missing = Flight(0, 0, 2);
    STAIR* missingRecord = missing.Record();
    missingRecord->circle_count = 3;
    struct Case {
        const char* name;
        STAIR* stair;
    } const cases[] = {{"a negative line count", negativeRecord},
                       {"circles counted but no array", missingRecord},
                       {"no stair", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.MakeStair(c.stair), 0);
        EXPECT_EQ(CStairList::No, 1);
    }
}

// Zero counts are valid, unlike the negative count refused above: the stair takes a slot with null
// arrays, and with no figure to ask its group is -999.
TEST_F(StairTest, StairWithoutFiguresIsKept) {
    StairBuild empty = Flight(0, 0, 0);
    ASSERT_EQ(list.MakeStair(empty.Record()), 1);
    EXPECT_EQ(+CStairList::data[0].lines, nullptr);
    EXPECT_EQ(+CStairList::data[0].circles, nullptr);
    EXPECT_EQ(list.GetGroup(0), -999);
}

TEST_F(StairTest, ExtentsBoxLinesAndWholeCircles) {
    // Each case gives lines, circles, then the low and high corner. In the first, radius 2 around
    // (10, 10) reaches 8 to 12 while the lines stay within 9 to 11; in the second, an arc from 0
    // to 0.1 still counts with its full radius of 5.
    const listcommon::testing::BoxCase cases[] = {
        {"a circle beyond the lines",
         {MakeLine(0, 9, 9, 11, 11), MakeLine(0, 11, 9, 9.5, 10)},
         {MakeCircle(0, 10, 10, 2)},
         {8, 8},
         {12, 12}},
        {"an arc boxed as its whole circle",
         {MakeLine(0, 0, 0, 1, 1)},
         {MakeCircle(0, 0, 0, 5, 0, 0.1)},
         {-5, -5},
         {5, 5}},
        {"lines only", {MakeLine(0, 3, -4, -7, 2)}, {}, {-7, -4}, {3, 2}},
        {"circles only", {}, {MakeCircle(0, 1, 1, 1)}, {0, 0}, {2, 2}},
    };
    for (const listcommon::testing::BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        StairBuild b;
        b.lines = c.lines;
        b.circles = c.circles;
        // Both corners start at zero, so the first case also shows that old values are
        // overwritten: a leftover 0 would stay below the expected 8.
        DPT lo{};
        DPT hi{};
        ASSERT_EQ(list.GetOutsideRect(b.Record(), &lo, &hi), 1);
        EXPECT_DOUBLE_EQ(lo.x, c.lo.x);
        EXPECT_DOUBLE_EQ(lo.y, c.lo.y);
        EXPECT_DOUBLE_EQ(hi.x, c.hi.x);
        EXPECT_DOUBLE_EQ(hi.y, c.hi.y);
    }
}

TEST_F(StairTest, ExtentsRefuseWhatHasNothingToBox) {
    // These values lie outside what a call would write for an empty box at zero, so finding them
    // again at the end shows that no refusal touched the corners.
    DPT lo = {-1, -1};
    DPT hi = {-2, -2};
    StairBuild empty = Flight(0, 0, 0);
    EXPECT_EQ(list.GetOutsideRect(empty.Record(), &lo, &hi), 0);
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);  // empty list
    ASSERT_EQ(list.MakeStair(empty.Record()), 1);
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);  // a list without figures
    // The L suffix selects the overload by index; a plain 0 could also convert to a null record
    // pointer. Index 0 is stored but has no figures, while 1 and -1 are out of range.
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);
    EXPECT_EQ(list.GetOutsideRect(1L, &lo, &hi), 0);
    EXPECT_EQ(list.GetOutsideRect(-1L, &lo, &hi), 0);
    EXPECT_DOUBLE_EQ(lo.x, -1);
    EXPECT_DOUBLE_EQ(hi.y, -2);
}

TEST_F(StairTest, ExtentsOfTheListAreTheUnionOfItsStairs) {
    // The stair without figures comes first on purpose: the box has to start from a later stair.
    ASSERT_EQ(Add(Flight(0, 0, 0)), 1);       // no figures: adds nothing
    ASSERT_EQ(Add(Flight(0, 0, 3)), 1);       // x 0..1000, y 0..500
    ASSERT_EQ(Add(Flight(-200, 900, 2)), 1);  // x -200..800, y 900..1150
    DPT lo{};
    DPT hi{};
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_DOUBLE_EQ(lo.x, -200);
    EXPECT_DOUBLE_EQ(lo.y, 0);
    EXPECT_DOUBLE_EQ(hi.x, 1000);
    EXPECT_DOUBLE_EQ(hi.y, 1150);
    // Asking for one stair replaces the corners of the union: the low y becomes 900 again, not the
    // 0 left by the call before.
    ASSERT_EQ(list.GetOutsideRect(2L, &lo, &hi), 1);
    EXPECT_DOUBLE_EQ(lo.x, -200);
    EXPECT_DOUBLE_EQ(lo.y, 900);
}

TEST_F(StairTest, DeleteMovesTheLastStairWithItsArrays) {
    ASSERT_EQ(Add(Flight(0, 0, 2)), 1);
    ASSERT_EQ(Add(Flight(5, 5, 3)), 1);
    // The address is noted before the delete, to show below that the moved record keeps its own
    // array and gets no fresh copy.
    const LINE* moved = CStairList::data[1].lines;
    EXPECT_EQ(list.Delete(2), 0);
    EXPECT_EQ(list.Delete(-1), 0);

    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(CStairList::No, 1);
    EXPECT_EQ(+CStairList::data[0].lines, moved);
    EXPECT_EQ(+CStairList::data[0].line_count, 3);
    // Three steps rise by 500 in all, so from y = 5 the last line lies at 505.
    EXPECT_DOUBLE_EQ(CStairList::data[0].lines[2].y1, 505);

    ASSERT_EQ(list.Delete(0), 1);  // the last one
    EXPECT_EQ(CStairList::No, 0);
}

TEST_F(StairTest, ManyAppendsKeepEveryStairAndItsArrays) {
    // The line counts cycle through 1, 2 and 3 and x equals k, so a stair that lost its place or
    // its array while the store grew would show.
    for (int k = 0; k < 300; ++k) ASSERT_EQ(Add(Flight(k, 0, 1 + k % 3)), 1);
    ASSERT_EQ(CStairList::No, 300);
    for (int k = 0; k < 300; ++k) {
        ASSERT_EQ(+CStairList::data[k].line_count, 1 + k % 3);
        // With 1 + k % 3 lines, k % 3 is the index of the last one; stair 4 has two lines and is
        // checked at index 1.
        ASSERT_DOUBLE_EQ(CStairList::data[k].lines[k % 3].x1, k);
    }
    EXPECT_EQ(list.FreeMemory(), 1);
    EXPECT_EQ(CStairList::data, nullptr);
    // A second release finds no array and still answers 1.
    EXPECT_EQ(list.FreeMemory(), 1);
}

TEST_F(StairTest, GroupLayerAndRectangleLookAtTheStairsFigures) {
    StairBuild lines = Flight(0, 0, 2, 3);
    // Only the first line gets layer 8, so the answer 8 below shows which figure is asked.
    lines.lines[0].header.layer = 8;
    ASSERT_EQ(list.MakeStair(lines.Record()), 1);
    StairBuild circles;
    circles.circles.push_back(MakeCircle(2, 100, 100, 10));
    circles.circles[0].header.layer = 5;
    ASSERT_EQ(list.MakeStair(circles.Record()), 1);

    EXPECT_EQ(list.GetGroup(0), 3);
    EXPECT_EQ(list.GetLayer(0), 8);
    EXPECT_EQ(list.GetGroup(1), 2);
    EXPECT_EQ(list.GetLayer(1), 5);
    EXPECT_EQ(list.GetGroup(2), -999);

    // The flight ends at x = 1000, and the rectangle starts 0.0005 beyond it: close enough to
    // count as touching.
    const DPT a = {1000.0005, -10};
    const DPT b = {1100, 10};
    EXPECT_EQ(list.IsRectData(0, &a, &b), 1);
    // The circle spans 90 to 110 in x, so a rectangle starting at 111 misses it by 1, well beyond
    // the tolerance.
    const DPT c = {111, 0};
    const DPT d = {200, 200};
    EXPECT_EQ(list.IsRectData(1, &c, &d), 0);
    EXPECT_EQ(list.IsRectData(2, &c, &d), 0);
}

}  // namespace
}  // namespace stairtest
