// Making, appending and deleting steel members, their ids, and the
// questions the list answers about them.
#include <cmath>
#include <vector>

#include "listcommon/figure_records.h"
#include "steel_fixture.h"

namespace {

using listcommon::testing::BoxCase;
using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

// Builds, deletes and measures steel members through the list's own methods and reads the outcome
// straight from its static store, data and No. That store outlives any one list object, so the
// fixture frees it before and after each test. Members are made from an Outline: MakePillar takes
// as many leading lines and circles as the kind calls for, then writes ids, flags and line
// measures into the caller's arrays as well as into the record. Ids grow from the tick count,
// fixed at 1000 by the fixture, which makes them predictable here.
constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- construction

struct KindCase {
    uint8_t kind;
    // Number of leading entries a member of this kind takes from the caller's arrays; what follows
    // them must stay unused.
    int32_t lines;
    int32_t circles;
};

class SteelKind : public SteelTest, public ::testing::WithParamInterface<KindCase> {};

// Compares against an untouched second Outline, so a write past the kind's counts shows up. The
// unary plus passes the macro a promoted copy of the field: a uint8_t then prints as a number, and
// no reference is bound into the record.
TEST_P(SteelKind, TakesTheFiguresOfItsKindAndNumbersThemInTheCallersArrays) {
    const KindCase& c = GetParam();
    B_STEEL param = SteelParams(c.kind);
    Outline outline;
    const Outline given;
    ASSERT_EQ(list.MakePillar(&param, outline.lines, outline.circles), 1);
    ASSERT_EQ(CSteelList::No, 1);
    const STEEL& rec = CSteelList::data[0];
    EXPECT_EQ(+rec.counts.line_count, c.lines);
    EXPECT_EQ(+rec.counts.circle_count, c.circles);
    EXPECT_EQ(+rec.param.kind, c.kind);
    EXPECT_EQ(+rec.param.sizes[9], 100);

    // Kind 2 has no lines, so its numbering can only be read from circle 0.
    const int32_t first = c.lines > 0 ? rec.lines[0].header.id : rec.circles[0].header.id;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        if (i < c.lines) {
            EXPECT_DOUBLE_EQ(outline.lines[i].length, 5);
            EXPECT_DOUBLE_EQ(outline.lines[i].angle, std::atan2(4.0, 3.0));
            EXPECT_EQ(+outline.lines[i].header.id, first + i);
            EXPECT_EQ(+outline.lines[i].header.flag, 128);
            EXPECT_EQ(std::memcmp(&rec.lines[i], &outline.lines[i], sizeof(LINE)), 0);
        } else {
            EXPECT_EQ(std::memcmp(&given.lines[i], &outline.lines[i], sizeof(LINE)), 0);
            // The caller's line i ends at x = i + 3, never 0, so a zero here proves that the
            // surplus line was not copied.
            EXPECT_EQ(+rec.lines[i].x2, 0);
        }
    }
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        if (i < c.circles) {
            EXPECT_EQ(+outline.circles[i].header.id, first + i);
            EXPECT_EQ(+outline.circles[i].header.flag, 128);
            EXPECT_EQ(std::memcmp(&rec.circles[i], &outline.circles[i], sizeof(CIRL)), 0);
        } else {
            EXPECT_EQ(std::memcmp(&given.circles[i], &outline.circles[i], sizeof(CIRL)), 0);
            EXPECT_EQ(+rec.circles[i].radius, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SteelKind,
                         ::testing::Values(KindCase{0, 12, 4}, KindCase{1, 8, 8}, KindCase{2, 0, 2},
                                           KindCase{3, 8, 4}, KindCase{4, 12, 8}, KindCase{5, 6, 3}));

TEST_F(SteelTest, UnknownKindsAreRefusedAndTouchNothing) {
    // 6 is the first value after the known kinds 0 to 5, and 255 is the largest a uint8_t holds.
    for (uint8_t kind : {6, 255}) {
        SCOPED_TRACE(kind);
        B_STEEL param = SteelParams(kind);
        Outline outline;
        const Outline given;
        EXPECT_EQ(list.MakePillar(&param, outline.lines, outline.circles), 0);
        EXPECT_EQ(CSteelList::No, 0);
        EXPECT_EQ(std::memcmp(&given, &outline, sizeof given), 0);
    }
}

TEST_F(SteelTest, LineMeasuresAreLengthAndDirection) {
    B_STEEL param = SteelParams(5);
    Outline outline;
    outline.lines[0] = MakeLine(1, 0, 0, 3, 4);
    // Points along negative x, so the angle must be pi; dividing dy by dx would lose the quadrant
    // and give 0.
    outline.lines[1] = MakeLine(1, 0, 0, -1, 0);
    ASSERT_EQ(list.MakePillar(&param, outline.lines, outline.circles), 1);
    EXPECT_DOUBLE_EQ(CSteelList::data[0].lines[0].length, 5);
    EXPECT_DOUBLE_EQ(CSteelList::data[0].lines[0].angle, std::atan2(4.0, 3.0));
    EXPECT_DOUBLE_EQ(CSteelList::data[0].lines[1].angle, std::atan2(0.0, -1.0));
}

// ---------------------------------------------------------------- ids and store

TEST_F(SteelTest, IdBaseIsTheTickCountPlusTheSeedsOfTheStoredMembers) {
    // Every member's first line starts at (0, 0) and its first circle lies
    // at (100, 200): a seed of 300, but for the pipe without lines.
    ASSERT_EQ(MakeMember(0), 1);
    EXPECT_EQ(+CSteelList::data[0].lines[0].header.id, 1000);
    ASSERT_EQ(MakeMember(0), 1);
    EXPECT_EQ(+CSteelList::data[1].lines[0].header.id, 1300);
    ASSERT_EQ(MakeMember(2), 1);
    EXPECT_EQ(+CSteelList::data[2].circles[0].header.id, 1600);
    // The kind 2 member stored before this one also added 300, from its circle at (100, 200) and
    // its empty line slot: 1000 + 3 * 300 = 1900.
    ASSERT_EQ(MakeMember(2), 1);  // proposes 1900
    EXPECT_EQ(+CSteelList::data[3].circles[0].header.id, 1900);

    ASSERT_EQ(list.Delete(0), 1);
    // Deleting took 300 off the sum again, leaving 900 for the three members that stay, so the
    // next id is 5000 + 900. The new member lands in slot 3, behind them.
    ScopedTickCount later(5000);
    ASSERT_EQ(MakeMember(0), 1);
    EXPECT_EQ(+CSteelList::data[3].lines[0].header.id, 5900);
}

TEST_F(SteelTest, AFreedSlotKeepsNoFiguresOfTheMemberThatLeft) {
    ASSERT_EQ(MakeMember(4), 1);
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(MakeMember(2), 1);
    const STEEL& rec = CSteelList::data[0];
    EXPECT_EQ(+rec.lines[0].x2, 0);
    EXPECT_EQ(+rec.lines[11].header.id, 0);
    EXPECT_EQ(+rec.circles[7].radius, 0);
}

TEST_F(SteelTest, GrowingKeepsEveryRecordInOrder) {
    // Each member carries its index as its x position, so a record lost or swapped while the store
    // grows is noticed.
    for (int i = 0; i < 101; ++i) ASSERT_EQ(MakeMember(3, {static_cast<double>(i), 0}), 1);
    ASSERT_EQ(CSteelList::No, 101);
    for (int i = 0; i < 101; ++i) EXPECT_EQ(+CSteelList::data[i].param.position.x, i);
}

TEST_F(SteelTest, FreeMemoryEmptiesTheList) {
    EXPECT_EQ(list.FreeMemory(), 1);
    ASSERT_EQ(MakeMember(1), 1);
    ASSERT_EQ(list.Delete(0), 1);
    // Deleting the last member keeps the storage allocated; it is FreeMemory that releases it and
    // sets data to null. FreeMemory also succeeds on a list that is already empty, as the first
    // call shows.
    EXPECT_NE(CSteelList::data, nullptr);
    EXPECT_EQ(list.FreeMemory(), 1);
    EXPECT_EQ(CSteelList::No, 0);
    EXPECT_EQ(CSteelList::data, nullptr);
}

struct DeleteCase {
    long index;
    int result;
    std::vector<double> positionsAfter;  // param.position.x of the members left
};

class SteelDelete : public SteelTest, public ::testing::WithParamInterface<DeleteCase> {};

// Order is not kept on deletion: from 0, 1, 2, deleting index 0 leaves 2, 1. Deleting the last
// index moves nothing, and an index of -1 or No returns 0 and changes nothing.
TEST_P(SteelDelete, MovesTheLastMemberIntoTheFreedSlot) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(MakeMember(0, {static_cast<double>(i), 0}), 1);
    EXPECT_EQ(list.Delete(GetParam().index), GetParam().result);
    ASSERT_EQ(CSteelList::No, static_cast<int32_t>(GetParam().positionsAfter.size()));
    for (size_t i = 0; i < GetParam().positionsAfter.size(); ++i) {
        EXPECT_EQ(+CSteelList::data[i].param.position.x, GetParam().positionsAfter[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Indices, SteelDelete,
                         ::testing::Values(DeleteCase{0, 1, {2, 1}}, DeleteCase{2, 1, {0, 1}},
                                           DeleteCase{-1, 0, {0, 1, 2}}, DeleteCase{3, 0, {0, 1, 2}}));

// ---------------------------------------------------------------- questions

TEST_F(SteelTest, GroupAndLayerComeFromTheFirstLineElseTheFirstCircle) {
    B_STEEL param = SteelParams(0);
    Outline outline;
    outline.lines[0].header.group = 2;
    // Differs from the layer -2 in the parameters, so the answer 6 can only come from the line
    // itself.
    outline.lines[0].header.layer = 6;
    ASSERT_EQ(list.MakePillar(&param, outline.lines, outline.circles), 1);
    ASSERT_EQ(MakeMember(2), 1);
    EXPECT_EQ(list.GetGroup(0), 2);
    EXPECT_EQ(list.GetLayer(0), 6);
    EXPECT_EQ(list.GetGroup(1), 1);
    EXPECT_EQ(list.GetLayer(1), 0);
    EXPECT_EQ(list.GetGroup(-1), -999);
    EXPECT_EQ(list.GetLayer(2), -999);
}

TEST_F(SteelTest, RectangleTestFindsFiguresJustOutsideTheCorners) {
    ASSERT_EQ(MakeMember(0), 1);  // line 11, the farthest, ends at (14, 26)
    ASSERT_EQ(MakeMember(2), 1);  // circles about (100, 200) and (101, 200)
    const DPT nearEnd1{14.0005, 26.0005};
    const DPT nearEnd2{15, 27};
    EXPECT_EQ(list.IsRectData(0, &nearEnd1, &nearEnd2), 1);
    const DPT round1{98, 198};
    const DPT round2{102, 202};
    EXPECT_EQ(list.IsRectData(1, &round1, &round2), 1);
    const DPT away1{500, 500};
    const DPT away2{600, 600};
    EXPECT_EQ(list.IsRectData(1, &away1, &away2), 0);
    // Index 2 equals No, so the answer is 0 although the same rectangle finds member 1.
    EXPECT_EQ(list.IsRectData(2, &round1, &round2), 0);
}

// ---------------------------------------------------------------- extents

class SteelBox : public SteelTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(SteelBox, OfOneRecord) { listcommon::testing::ExpectBoxOfOneRecord<STEEL>(list, GetParam()); }

// Each case ends with the expected lower and upper corners. Equal start and end angles mean a
// whole circle, and an end below the start runs on through two pi. In the last case the line gives
// (0, 0) to (1, 1) and the arc (10, 0) to (11, 1), together (0, 0) to (11, 1).
INSTANTIATE_TEST_SUITE_P(
    Records, SteelBox,
    ::testing::Values(
        BoxCase{"WholeCircle", {}, {MakeCircle(1, 10, 20, 5, 0, 0)}, {5, 15}, {15, 25}},
        BoxCase{"CircleToTwoPi", {}, {MakeCircle(1, 10, 20, 5, 0, 6.2831853071796)}, {5, 15}, {15, 25}},
        BoxCase{"QuarterArc", {}, {MakeCircle(1, 0, 0, 1, 0, kPi / 2)}, {0, 0}, {1, 1}},
        BoxCase{"ArcPastTwoPi", {}, {MakeCircle(1, 0, 0, 1, kPi / 2, kPi / 4)}, {-1, -1},
                {std::cos(29 * kPi / 16), 1}},
        BoxCase{"LineSeedsTheBox", {MakeLine(1, 0, 0, 1, 1)}, {MakeCircle(1, 10, 0, 1, 0, kPi / 2)}, {0, 0},
                {11, 1}}),
    listcommon::testing::BoxCaseName);

// The kind 5 member alone spans (0, 0) to (105, 203). The kind 2 circles reach only from (99, 198)
// to (103, 202), so they lie inside it and do not widen the common box.
TEST_F(SteelTest, ListBoxesCoverTheirMembersAndRefuseWhatIsNotThere) {
    // Lines (i, 2i) - (i + 3, 2i + 4), i < 6; circles at x 100..102,
    // circle 2 of radius 3 reaching (105, 203).
    listcommon::testing::ExpectListBoxes(list, [&] { return MakeMember(5, {0, 0}); }, [&] { return MakeMember(2); });
}

}  // namespace
