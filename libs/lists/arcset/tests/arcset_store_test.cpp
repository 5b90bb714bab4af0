// Making, deleting and editing architectural objects, their ids, the erase
// on screen and the questions the list answers about them.
#include <cmath>
#include <vector>

#include "arc_fixture.h"
#include "draw/draw.h"
#include "listcommon/figure_records.h"
#include "listcommon/rect_cases.h"
#include "listcommon/window_surface.h"
#include "platform/dc.h"

namespace {

using listcommon::testing::BoxCase;
using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- construction

struct MakeCase {
    const char* name;
    int lines;
    int circles;
    // When false, null pointers are passed for both figure arrays.
    bool withArrays;
    int result;
};

class ArcMake : public ArcTest, public ::testing::WithParamInterface<MakeCase> {};

// Making an object writes to the caller's arrays as well: the counted figures get their ids and
// flag there, and the stored record is a copy of the result. Slots beyond the counts stay as they
// were in the caller's arrays and are zero in the record.
TEST_P(ArcMake, StoresTheCountedFiguresAndNumbersThemInTheCallersArrays) {
    const MakeCase& c = GetParam();
    B_ARCOBJ param = Fitting(0x0001000C);
    Figures figures;
    // Built the same way as the figures passed in and left alone, as the reference for what the
    // call may not touch.
    const Figures given;
    const int made = list.MakeArcObject(&param, c.lines, c.withArrays ? figures.lines : nullptr, c.circles,
                                        c.withArrays ? figures.circles : nullptr);
    ASSERT_EQ(made, c.result);
    if (c.result == 0) {
        EXPECT_EQ(CArcObjList::No, 0);
        EXPECT_EQ(std::memcmp(&given, &figures, sizeof given), 0) << "a refusal leaves the caller's figures";
        return;
    }
    ASSERT_EQ(CArcObjList::No, 1);
    const ARCOBJ& rec = At(0);
    EXPECT_EQ(std::memcmp(&rec.param, &param, sizeof param), 0);
    EXPECT_EQ(+rec.counts.line_count, c.lines);
    EXPECT_EQ(+rec.counts.circle_count, c.circles);
    for (int k = 0; k < kArcObjFigures; ++k) {
        SCOPED_TRACE(k);
        if (k < c.lines) {
            // The list is empty, so the id base is the tick count alone. Lines and circles both
            // count from it, so line k and circle k share an id.
            EXPECT_EQ(+figures.lines[k].header.id, static_cast<int32_t>(kTicks) + k);
            EXPECT_EQ(+figures.lines[k].header.flag, 32);
            EXPECT_EQ(std::memcmp(&rec.lines[k], &figures.lines[k], sizeof(LINE)), 0);
        } else {
            EXPECT_EQ(std::memcmp(&given.lines[k], &figures.lines[k], sizeof(LINE)), 0);
            EXPECT_EQ(+rec.lines[k].x2, 0);
        }
        if (k < c.circles) {
            EXPECT_EQ(+figures.circles[k].header.id, static_cast<int32_t>(kTicks) + k);
            EXPECT_EQ(+figures.circles[k].header.flag, 32);
            EXPECT_EQ(std::memcmp(&rec.circles[k], &figures.circles[k], sizeof(CIRL)), 0);
        } else {
            EXPECT_EQ(std::memcmp(&given.circles[k], &figures.circles[k], sizeof(CIRL)), 0);
            EXPECT_EQ(+rec.circles[k].radius, 0);
        }
    }
}

// Counts may run from 0 to 100. Null arrays are accepted only when there is nothing to take from
// them, and one bad count refuses the whole object even if the other is valid.
INSTANTIATE_TEST_SUITE_P(
    Counts, ArcMake,
    ::testing::Values(MakeCase{"Door", 5, 2, true, 1}, MakeCase{"NoFigures", 0, 0, false, 1},
                      MakeCase{"CirclesOnly", 0, 3, true, 1}, MakeCase{"Full", 100, 100, true, 1},
                      MakeCase{"TooManyLines", 101, 0, true, 0}, MakeCase{"NegativeCircles", 1, -1, true, 0},
                      MakeCase{"MissingArrays", 2, 1, false, 0}),
    [](const ::testing::TestParamInfo<MakeCase>& info) { return std::string(info.param.name); });

// The field holds 52 bytes; when the caller fills it without a terminating zero, the last
// character gives way and 51 remain.
TEST_F(ArcTest, StoredTextAlwaysEndsWithinItsField) {
    B_ARCOBJ param = Fitting();
    std::memset(param.text, 'T', sizeof param.text);
    Figures figures;
    ASSERT_EQ(list.MakeArcObject(&param, 1, figures.lines, 0, figures.circles), 1);
    EXPECT_EQ(std::string(At(0).param.text), std::string(51, 'T'));
}

// ---------------------------------------------------------------- ids and store

TEST_F(ArcTest, IdBaseIsTheTickCountPlusTheFirstSlotsOfTheStoredObjects) {
    // Line 0 starts at (0, 0) and circle 0 lies at (100, 200): 300 an object.
    ASSERT_EQ(Make(2, 2), 1);
    EXPECT_EQ(+At(0).lines[1].header.id, 1001);
    EXPECT_EQ(+At(0).circles[1].header.id, 1001);
    ASSERT_EQ(Make(2, 2), 1);
    EXPECT_EQ(+At(1).lines[0].header.id, 1300);
    ASSERT_EQ(Make(0, 1), 1);  // its empty line slot 0 adds nothing
    EXPECT_EQ(+At(2).circles[0].header.id, 1600);
    ASSERT_EQ(Make(1, 0), 1);  // its empty circle slot 0 adds nothing either
    EXPECT_EQ(+At(3).lines[0].header.id, 1900);

    ScopedTickCount later(5000);
    // The last object, which has only a line at (0, 0), moves into slot 0. The remaining sum is
    // 600, which gives 5000 + 600 for the new object.
    ASSERT_EQ(list.Delete(0), 1);  // takes its 300 out
    ASSERT_EQ(Make(1, 1), 1);
    EXPECT_EQ(+At(3).lines[0].header.id, 5600);
    // Removing line 0 of object 1 puts its line 1, from (1, 2), in slot 0.
    LINE first = At(1).lines[0];
    ASSERT_EQ(list.Remove(1, &first), 1);
    ScopedTickCount latest(9000);
    ASSERT_EQ(Make(1, 1), 1);
    EXPECT_EQ(+At(4).lines[0].header.id, 9000 + 900 + 3);
}

TEST_F(ArcTest, OtherCodeResettingTheCountStartsTheSeedAfresh) {
    ASSERT_EQ(Make(1, 1), 1);
    ASSERT_EQ(Make(1, 1), 1);
    // The sum of the first slots must not outlive the objects it was built from: two objects had
    // added 600, yet the next id is the bare tick count 7000.
    CArcObjList::No = 0;  // a new drawing, storage kept
    ScopedTickCount later(7000);
    ASSERT_EQ(Make(1, 1, 9), 1);
    ASSERT_EQ(CArcObjList::No, 1);
    EXPECT_EQ(+At(0).lines[0].header.id, 7000);
    EXPECT_EQ(+At(0).param.offset, 9);
}

TEST_F(ArcTest, GrowingKeepsEveryObjectInOrder) {
    for (int i = 0; i < 101; ++i) ASSERT_EQ(Make(1, 1, i), 1);
    ASSERT_EQ(CArcObjList::No, 101);
    for (int i = 0; i < 101; ++i) EXPECT_EQ(+At(i).param.offset, i);
}

// The static members can be pointed at storage the list did not allocate. Questions are still
// answered from it, but making and deleting are refused, and freeing only drops the pointer and
// leaves the array's contents alone.
TEST_F(ArcTest, AnArrayOfOtherCodeIsReadButNeverGrownOrFreed) {
    static ARCOBJ foreign[1];
    std::memset(foreign, 0, sizeof foreign);
    foreign[0].counts = {1, 0};
    foreign[0].lines[0] = MakeLine(0, 0, 0, 10, 0);
    CArcObjList::data = foreign;
    CArcObjList::No = 1;
    // The rectangle (4, -1) - (6, 1) is crossed by the line from (0, 0) to (10, 0) without holding
    // either of its ends.
    const DPT c1{4, -1};
    const DPT c2{6, 1};
    EXPECT_EQ(list.IsRectData(0, &c1, &c2), 1);
    EXPECT_EQ(Make(1, 1), 0);
    EXPECT_EQ(list.Delete(0), 0);
    EXPECT_EQ(CArcObjList::No, 1);
    EXPECT_EQ(list.FreeMemory(), 1);
    EXPECT_EQ(CArcObjList::data, nullptr);
    EXPECT_EQ(+foreign[0].lines[0].x2, 10);
}

struct DeleteCase {
    long index;
    int result;
    std::vector<double> offsetsAfter;  // param.offset of the objects left
};

class ArcDelete : public ArcTest, public ::testing::WithParamInterface<DeleteCase> {};

// Order is not kept: deleting index 0 of {0, 1, 2} leaves {2, 1}. An index kept by a caller may
// therefore mean another object, or none, after a delete.
TEST_P(ArcDelete, MovesTheLastObjectIntoTheFreedSlot) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Make(2, 1, i), 1);
    EXPECT_EQ(list.Delete(GetParam().index), GetParam().result);
    ASSERT_EQ(CArcObjList::No, static_cast<int32_t>(GetParam().offsetsAfter.size()));
    for (size_t i = 0; i < GetParam().offsetsAfter.size(); ++i) {
        EXPECT_EQ(+At(static_cast<long>(i)).param.offset, GetParam().offsetsAfter[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Indices, ArcDelete,
                         ::testing::Values(DeleteCase{0, 1, {2, 1}}, DeleteCase{2, 1, {0, 1}},
                                           DeleteCase{-1, 0, {0, 1, 2}}, DeleteCase{3, 0, {0, 1, 2}}));

// ---------------------------------------------------------------- erase on screen

class ArcScreen : public listcommon::testing::WindowDrawingTest<ArcTest, 4731> {
protected:
    // Erasing means drawing the figure again in the background colour. An empty log passes this
    // check, so the number of drawn figures has to be tested beside it.
    void ExpectAllInBackground() {
        for (const auto& drawn : surface.Log()) EXPECT_EQ(drawn.colour, CDraw::BkColor);
    }
};

TEST_F(ArcScreen, DeleteErasesEveryFigureInTheBackgroundColour) {
    ASSERT_EQ(Make(3, 2), 1);
    EXPECT_EQ(list.Delete(1), 0);
    EXPECT_TRUE(surface.Log().empty()) << "a refused delete erases nothing";
    ASSERT_EQ(list.Delete(0), 1);
    // Three lines and two circles, each drawn once.
    EXPECT_EQ(surface.Log().size(), 5u);
    ExpectAllInBackground();
}

TEST_F(ArcScreen, RemoveErasesOnlyTheFigureItTakesOut) {
    ASSERT_EQ(Make(3, 3), 1);
    LINE line = At(0).lines[1];  // shares its id with circle 1
    ASSERT_EQ(list.Remove(0, &line), 1);
    EXPECT_EQ(surface.Log().size(), 1u);
    ExpectAllInBackground();
    const ARCOBJ& rec = At(0);
    EXPECT_EQ(+rec.counts.line_count, 2);
    EXPECT_EQ(+rec.lines[1].x1, 2) << "the last line took the freed slot";
    EXPECT_EQ(+rec.counts.circle_count, 3) << "the circle of the same id stays";

    CIRL last = rec.circles[2];
    ASSERT_EQ(list.Remove(0, &last), 1);
    EXPECT_EQ(+At(0).counts.circle_count, 2);
    EXPECT_EQ(+At(0).circles[1].x, 101) << "removing the last circle moves nothing";

    CIRL unknown = MakeCircle(1, 0, 0, 1);
    unknown.header.id = 12345;
    // Clears the record of the two erases above, so that the empty log at the end speaks for the
    // calls that follow.
    surface.Clear();
    // An id that is not in the object still gives 1, and only a bad index gives 0. The result does
    // not tell whether a figure was taken out; the count does.
    EXPECT_EQ(list.Remove(0, &unknown), 1);
    EXPECT_EQ(list.Remove(1, &unknown), 0);
    EXPECT_EQ(+At(0).counts.circle_count, 2);
    EXPECT_TRUE(surface.Log().empty());
}

// ---------------------------------------------------------------- questions

TEST_F(ArcTest, GroupAndLayerComeFromTheFirstLineElseTheFirstCircle) {
    ASSERT_EQ(Make(1, 1, 0, 2), 1);
    B_ARCOBJ param = Fitting();
    Figures circlesOnly;
    // Group and layer differ from those of the first object, so the answers for index 1 can only
    // come from the circle.
    circlesOnly.circles[0].header.group = 3;
    circlesOnly.circles[0].header.layer = 7;
    ASSERT_EQ(list.MakeArcObject(&param, 0, circlesOnly.lines, 1, circlesOnly.circles), 1);
    ASSERT_EQ(Make(0, 0), 1);
    struct Case {
        long index;
        int group;
        int layer;
    } const cases[] = {{0, 2, 3}, {1, 3, 7}, {2, -999, -999}, {-1, -999, -999}, {3, -999, -999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(list.GetGroup(c.index), c.group);
        EXPECT_EQ(list.GetLayer(c.index), c.layer);
    }
}

TEST_F(ArcTest, RectangleTestCountsFiguresJustOutsideTheCorners) {
    ASSERT_EQ(Make(3, 0), 1);  // line 2 ends at (5, 8), the farthest right
    ASSERT_EQ(Make(0, 1), 1);  // circle about (100, 200), radius 1
    // The corners are widened by a small margin: a line end 0.0005 outside still counts, one 0.002
    // outside does not. The last case covers everything drawn, so its 0 can only come from the
    // index.
    const listcommon::testing::RectCase cases[] = {
        {"0.0005 beyond the line's end", 0, {5.0005, 7}, {9, 9}, 1},
        {"0.002 beyond it", 0, {5.002, 7}, {9, 9}, 0},
        {"corners in either order", 0, {9, 9}, {5.0005, 7}, 1},
        {"across the circle", 1, {100.9, 199.9}, {102, 201}, 1},
        {"away from the circle", 1, {500, 500}, {600, 600}, 0},
        {"index out of range", 2, {-1e9, -1e9}, {1e9, 1e9}, 0},
    };
    listcommon::testing::ExpectRectCases(list, cases);
}

// ---------------------------------------------------------------- extents

class ArcBox : public ArcTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ArcBox, OfOneRecord) { listcommon::testing::ExpectBoxOfOneRecord<ARCOBJ>(list, GetParam()); }

// Angles 0.0005 degrees apart count as a whole circle, so the box is the centre plus and minus the
// radius. The arc from 315 to 45 degrees passes angle 0, so its right edge is the full radius 1
// and not cos 45 = 0.707. An object with circles only must not pull the origin into its box, while
// one without any figures gives the point (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Records, ArcBox,
    ::testing::Values(
        BoxCase{"AlmostEqualAnglesAreAWholeCircle",
                {},
                {MakeCircle(1, 10, 20, 5, 1.0, 1.0 + 0.0005 * kPi / 180)},
                {5, 15},
                {15, 25}},
        BoxCase{"ArcAcrossZero",
                {},
                {MakeCircle(1, 0, 0, 1, 7 * kPi / 4, kPi / 4)},
                {std::cos(kPi / 4), -std::sin(kPi / 4)},
                {1, std::sin(kPi / 4)}},
        BoxCase{"CirclesWithoutLinesStartAtTheArc", {}, {MakeCircle(1, 100, 200, 5, 0, kPi / 2)}, {100, 200},
                {105, 205}},
        BoxCase{"LinesAndArcs",
                {MakeLine(1, 0, 0, 1, 1)},
                {MakeCircle(1, 10, 0, 1, 0, kPi / 2)},
                {0, 0},
                {11, 1}},
        BoxCase{"NoFiguresIsLineSlotZero", {}, {}, {0, 0}, {0, 0}}),
    listcommon::testing::BoxCaseName);

// The first object has both kinds of figure: its lines set the low corner at (0, 0) and its
// circles the high one, so leaving out either kind changes the box.
TEST_F(ArcTest, ListBoxesCoverTheirObjectsAndRefuseWhatIsNotThere) {
    // Lines (k, 2k) - (k + 3, 2k + 4); circles at x 100..102, circle 2 of
    // radius 3 reaching (105, 203).
    listcommon::testing::ExpectListBoxes(list, [&] { return Make(6, 3); }, [&] { return Make(0, 1, 0); });
}

}  // namespace
