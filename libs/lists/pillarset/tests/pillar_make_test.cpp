// Making, appending, deleting and editing pillars, their ids, and the
// questions the list answers about them.
#include <cmath>
#include <vector>

#include "pillar_fixture.h"

namespace {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

// Compared with EXPECT_EQ, so it has to be the very double the list stores, not just a value close
// to 2 pi.
constexpr double kFullTurn = 6.2831853071796;

// ---------------------------------------------------------------- construction

struct MaterialCase {
    const char* material;
    // Must equal the length of storedFrom, which the test indexes up to this count.
    int32_t lineCount;
    std::vector<int> storedFrom;  // given line behind each stored line
    int finishFrom;               // given line behind the finish outline's first line
    int32_t pointFlag;
};

class PillarMaterial : public PillarTest, public ::testing::WithParamInterface<MaterialCase> {};

// Each given line has its own ends, so comparing ends shows which given line landed in which slot,
// and the ids show that stored lines and outline lines share one range.
TEST_P(PillarMaterial, StoresTheLinesOfItsMaterial) {
    const MaterialCase& c = GetParam();
    const GivenLines given;
    ASSERT_EQ(MakeRectangular(c.material, given), 1);
    ASSERT_EQ(CPillarList::No, 1);
    const PILLAR& rec = CPillarList::data[0];

    // The unary plus hands the macro a value; without it the macro would bind a reference to the
    // record's member.
    EXPECT_EQ(+rec.line_count, c.lineCount);
    EXPECT_EQ(+rec.circle_count, 0);
    EXPECT_EQ(+rec.point_flag, c.pointFlag);
    // Taken from the outline and not from the lines, because one material stores no lines yet
    // still has a numbered outline.
    const int32_t first = rec.outline[0].lines[0].header.id;
    for (int32_t i = 0; i < c.lineCount; ++i) {
        const LINE& line = rec.lines[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameEnds(line, given.lines[c.storedFrom[i]]));
        EXPECT_DOUBLE_EQ(line.length, std::hypot(line.x2 - line.x1, line.y2 - line.y1));
        EXPECT_DOUBLE_EQ(line.angle, std::atan2(line.y2 - line.y1, line.x2 - line.x1));
        EXPECT_EQ(+line.header.id, first + i);
        EXPECT_EQ(+line.header.flag, i >= 4 && i < 8 ? 48 : 16);
    }
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const LINE& outline = rec.outline[0].lines[k];
        const LINE& finish = rec.outline[1].lines[k];
        EXPECT_TRUE(SameEnds(outline, given.lines[k]));
        // With finishFrom 4 the finish has its own given lines; with 0 it repeats the outline.
        EXPECT_TRUE(SameEnds(finish, given.lines[c.finishFrom + k]));
        EXPECT_DOUBLE_EQ(outline.length, std::hypot(outline.x2 - outline.x1, outline.y2 - outline.y1));
        EXPECT_EQ(+outline.header.id, first + k);
        EXPECT_EQ(+finish.header.id, first + 4 + k);
        EXPECT_EQ(+outline.header.flag, 16);
        EXPECT_EQ(+finish.header.flag, 48);
    }
    EXPECT_STREQ(rec.param.material, c.material);
    EXPECT_EQ(+rec.param.finish, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Materials, PillarMaterial,
    ::testing::Values(MaterialCase{"SRC", 8, {0, 1, 2, 3, 4, 5, 6, 7}, 4, 0},
                      MaterialCase{"その他", 8, {0, 1, 2, 3, 4, 5, 6, 7}, 4, 0},
                      MaterialCase{"木造構造材", 10, {0, 1, 2, 3, 0, 1, 2, 3, 4, 5}, 0, 0},
                      MaterialCase{"木造補助構造材", 9, {0, 1, 2, 3, 0, 1, 2, 3, 4}, 0, 0},
                      MaterialCase{"木造化粧材", 8, {0, 1, 2, 3, 0, 1, 2, 3}, 0, 1},
                      MaterialCase{"鉄骨", 0, {}, 0, 0}));

TEST_F(PillarTest, MeasuresEachLineFromItsEnds) {
    GivenLines given;
    // The three lines cover a 3-4-5 triangle, a line pointing along negative x whose angle is pi,
    // and a line of no length, for which both measures must be exactly 0.
    given.lines[0] = MakeLine(1, 0, 0, 3, 4);
    given.lines[1] = MakeLine(1, 0, 0, -1, 0);
    given.lines[2] = MakeLine(1, 5, 5, 5, 5);
    ASSERT_EQ(MakeRectangular("SRC", given), 1);
    const PILLAR& rec = CPillarList::data[0];
    EXPECT_DOUBLE_EQ(rec.lines[0].length, 5);
    EXPECT_DOUBLE_EQ(rec.lines[0].angle, std::atan2(4.0, 3.0));
    EXPECT_DOUBLE_EQ(rec.lines[1].angle, std::atan2(0.0, -1.0));
    EXPECT_EQ(+rec.lines[2].length, 0);
    EXPECT_EQ(+rec.lines[2].angle, 0);
    // The outline's copy of the line has to carry the same measures as the stored line.
    EXPECT_DOUBLE_EQ(rec.outline[0].lines[0].length, 5);
}

TEST_F(PillarTest, FacingTimberGetsACentreMarkInTheMiddleOfItsOutline) {
    GivenLines given;
    // Values the fixture does not use, so finding them in the mark shows that its header comes
    // from the first given line.
    given.lines[0].header.layer = 9;
    given.lines[0].header.colour = 0x00123456;
    ASSERT_EQ(MakeRectangular("木造化粧材", given), 1);
    const PILLAR& rec = CPillarList::data[0];
    EXPECT_EQ(+rec.point_flag, 1);
    // The middle of the outline from (0, 0) to (400, 300).
    EXPECT_DOUBLE_EQ(rec.point.x, 200);
    EXPECT_DOUBLE_EQ(rec.point.y, 150);
    EXPECT_DOUBLE_EQ(rec.point.size, 240);
    EXPECT_EQ(+rec.point.header.line_kind, 3);
    EXPECT_EQ(+rec.point.header.group, 1);
    EXPECT_EQ(+rec.point.header.layer, 9);
    EXPECT_EQ(+rec.point.header.colour, 0x00123456);
    // The mark has no id of its own: it shares the third one of the pillar's range.
    EXPECT_EQ(+rec.point.header.id, rec.lines[0].header.id + 2);
    EXPECT_EQ(+rec.point.header.flag, 16);
}

// The caller's lines learn the ids and owner flags of the figures they
// became (the outline, then the diagonals); nothing else of them changes.
TEST_F(PillarTest, LeavesTheCallersLinesAsTheyWereButForTheirIds) {
    GivenLines given;
    GivenLines copy;
    // Copied byte by byte, so any padding is equal too and the memcmp at the end can compare the
    // whole array.
    std::memcpy(&copy, &given, sizeof copy);
    const B_PILLAR param = PillarParams("木造構造材");
    ASSERT_EQ(list.MakePillar(&param, given.lines), 1);
    const PILLAR& rec = CPillarList::data[0];
    const LINE* became[6] = {&rec.outline[0].lines[0], &rec.outline[0].lines[1], &rec.outline[0].lines[2],
                             &rec.outline[0].lines[3], &rec.lines[8],           &rec.lines[9]};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(+given.lines[k].header.id, +became[k]->header.id);
        EXPECT_EQ(+given.lines[k].header.flag, +became[k]->header.flag);
        given.lines[k].header.id = copy.lines[k].header.id;
        given.lines[k].header.flag = copy.lines[k].header.flag;
    }
    EXPECT_EQ(std::memcmp(&copy, &given, sizeof copy), 0);
}

struct CircularCase {
    const char* material;
    // The fixture gives circles of radius 5 and 7. A material with its own finish keeps 7 here;
    // any other repeats the outline's 5.
    double finishRadius;  // of the second outline side
};

class CircularPillar : public PillarTest, public ::testing::WithParamInterface<CircularCase> {};

TEST_P(CircularPillar, StoresTwoFullCircles) {
    ASSERT_EQ(MakeCircular(GetParam().material, 10, 20, 5), 1);
    const PILLAR& rec = CPillarList::data[0];
    EXPECT_EQ(+rec.line_count, 0);
    EXPECT_EQ(+rec.circle_count, 2);
    const int32_t first = rec.outline[0].circle.header.id;
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // The fixture's circles run from 1 to 2, so a range from 0 to a full turn shows that
        // making a pillar replaces the angles it is given.
        EXPECT_EQ(+rec.circles[k].start, 0);
        EXPECT_EQ(+rec.circles[k].end, kFullTurn);
        EXPECT_EQ(+rec.circles[k].header.id, first + k);
        EXPECT_EQ(+rec.circles[k].header.flag, k == 0 ? 16 : 48);
    }
    // The second stored circle keeps its radius of 7 for both materials, even where the second
    // outline side is a copy with radius 5.
    EXPECT_EQ(+rec.circles[1].radius, 7);
    EXPECT_EQ(+rec.outline[0].circle.radius, 5);
    EXPECT_EQ(+rec.outline[0].circle.end, kFullTurn);
    EXPECT_EQ(+rec.outline[1].circle.radius, GetParam().finishRadius);
    EXPECT_EQ(+rec.outline[1].circle.header.id, first + 1);
    EXPECT_EQ(+rec.outline[1].circle.header.flag, 48);
}

INSTANTIATE_TEST_SUITE_P(Materials, CircularPillar,
                         ::testing::Values(CircularCase{"SRC", 7}, CircularCase{"木造構造材", 5}));

// ---------------------------------------------------------------- ids and store

TEST_F(PillarTest, IdBaseIsTheTickCountPlusTheSeedsOfTheStoredPillars) {
    GivenLines at;
    // The later pillars start at (0, 0) and add a seed of 0, so 150 is the whole sum until this
    // one is deleted.
    RectangleLines(at.lines, 100, 50, 500, 350);  // first line starts at (100, 50): seed 150
    ASSERT_EQ(MakeRectangular("SRC", at), 1);
    EXPECT_EQ(+CPillarList::data[0].lines[0].header.id, 1000);

    ASSERT_EQ(MakeRectangular("SRC"), 1);  // proposes 1000 + 150
    EXPECT_EQ(+CPillarList::data[1].lines[0].header.id, 1150);

    // The second pillar took the eight ids 1150 to 1157, so 1158 is the next one free.
    ASSERT_EQ(MakeRectangular("SRC"), 1);  // proposes 1150 again: below the last id handed out
    EXPECT_EQ(+CPillarList::data[2].lines[0].header.id, 1158);

    // Pillar 2 moves into slot 0, which leaves two pillars and puts the next one at index 2. With
    // the seed gone the base is 2000 + 0; had it stayed, the id would be 2150.
    ASSERT_EQ(list.Delete(0), 1);  // its seed goes with it
    ScopedTickCount later(2000);
    ASSERT_EQ(MakeRectangular("SRC"), 1);
    EXPECT_EQ(+CPillarList::data[2].lines[0].header.id, 2000);
}

TEST_F(PillarTest, GrowingKeepsEveryRecordInOrder) {
    for (int i = 0; i < 101; ++i) {
        B_PILLAR param = PillarParams("SRC");
        // The position numbers the records, so one that was lost, doubled or moved while the store
        // grew would show.
        param.position = {static_cast<double>(i), 0};
        GivenLines given;
        ASSERT_EQ(list.MakePillar(&param, given.lines), 1);
    }
    ASSERT_EQ(CPillarList::No, 101);
    for (int i = 0; i < 101; ++i) EXPECT_EQ(+CPillarList::data[i].param.position.x, i);
}

TEST_F(PillarTest, FreeMemoryEmptiesTheList) {
    // Freeing a list that is already empty succeeds as well.
    EXPECT_EQ(list.FreeMemory(), 1);
    ASSERT_EQ(MakeRectangular("SRC"), 1);
    ASSERT_EQ(list.Delete(0), 1);
    // Deleting the last pillar keeps the array allocated; FreeMemory gives it up.
    EXPECT_NE(CPillarList::data, nullptr);
    EXPECT_EQ(list.FreeMemory(), 1);
    EXPECT_EQ(CPillarList::No, 0);
    EXPECT_EQ(CPillarList::data, nullptr);
}

struct DeleteCase {
    long index;
    int result;
    // Its length is also the expected No.
    std::vector<double> positionsAfter;  // param.position.x of the records left
};

class PillarDelete : public PillarTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(PillarDelete, MovesTheLastPillarIntoTheFreedSlot) {
    for (int i = 0; i < 3; ++i) {
        B_PILLAR param = PillarParams("SRC");
        param.position = {static_cast<double>(i), 0};
        GivenLines given;
        ASSERT_EQ(list.MakePillar(&param, given.lines), 1);
    }
    EXPECT_EQ(list.Delete(GetParam().index), GetParam().result);
    ASSERT_EQ(CPillarList::No, static_cast<int32_t>(GetParam().positionsAfter.size()));
    for (size_t i = 0; i < GetParam().positionsAfter.size(); ++i) {
        EXPECT_EQ(+CPillarList::data[i].param.position.x, GetParam().positionsAfter[i]);
    }
}

// Deleting index 0 of pillars 0, 1, 2 puts pillar 2 in front, giving 2, 1. Index 2 is the last
// pillar itself, so the others stay put. Indices -1 and 3 lie just outside and change nothing.
INSTANTIATE_TEST_SUITE_P(Indices, PillarDelete,
                         ::testing::Values(DeleteCase{0, 1, {2, 1}}, DeleteCase{2, 1, {0, 1}},
                                           DeleteCase{-1, 0, {0, 1, 2}}, DeleteCase{3, 0, {0, 1, 2}}));

// ---------------------------------------------------------------- questions

TEST_F(PillarTest, GroupAndLayerComeFromTheFirstLineElseTheFirstCircle) {
    GivenLines given;
    // The fixture's parameters say group 1 and layer 3, so answers of 2 and 6 can only come from
    // the line's header.
    given.lines[0].header.group = 2;
    given.lines[0].header.layer = 6;
    ASSERT_EQ(MakeRectangular("SRC", given), 1);
    ASSERT_EQ(MakeCircular("SRC"), 1);
    ASSERT_EQ(MakeRectangular("鉄骨"), 1);  // no figure counts

    EXPECT_EQ(list.GetGroup(0), 2);
    EXPECT_EQ(list.GetLayer(0), 6);
    EXPECT_EQ(list.GetGroup(1), 1);
    // Again not the 3 of the parameters but the layer of the first circle.
    EXPECT_EQ(list.GetLayer(1), 0);
    // A pillar without figures answers like an index out of range.
    EXPECT_EQ(list.GetGroup(2), -999);
    EXPECT_EQ(list.GetLayer(2), -999);
    EXPECT_EQ(list.GetGroup(-1), -999);
    EXPECT_EQ(list.GetLayer(3), -999);
}

TEST_F(PillarTest, RectangleTestUsesLinesAndCirclesButNotTheCentreMark) {
    ASSERT_EQ(MakeRectangular("木造化粧材"), 1);  // outline (0, 0) - (400, 300), mark at (200, 150)
    ASSERT_EQ(MakeCircular("SRC", 1000, 1000, 5), 1);
    // The rectangle starts 0.0005 beyond the corner (400, 300), so a hit shows that the probe
    // allows a small tolerance.
    const DPT nearEnd1{400.0005, 300.0005};
    const DPT nearEnd2{450, 350};
    // This rectangle surrounds the mark at (200, 150) but touches no line; this material stores no
    // diagonals that would cross it.
    const DPT middle1{190, 140};
    const DPT middle2{210, 160};
    EXPECT_EQ(list.IsRectData(0, &nearEnd1, &nearEnd2), 1);
    EXPECT_EQ(list.IsRectData(0, &middle1, &middle2), 0);
    const DPT round1{990, 990};
    const DPT round2{1010, 1010};
    EXPECT_EQ(list.IsRectData(1, &round1, &round2), 1);
    // Two pillars are stored, so index 2 is the first one past the end.
    EXPECT_EQ(list.IsRectData(2, &round1, &round2), 0);
    EXPECT_EQ(list.IsRectData(-1, &round1, &round2), 0);
}

// ---------------------------------------------------------------- parameter edits

TEST_F(PillarTest, ModifyWithLinesGivesTheOutlineNewEndsAndKeepsItsHeaders) {
    ASSERT_EQ(MakeRectangular("木造構造材"), 1);
    const PILLAR before = CPillarList::data[0];
    B_PILLAR param = PillarParams("木造構造材");
    param.size_x = 800;
    LINE moved[8];
    // Group 3 and id 77 differ from what the pillar holds; the header checks below fail if either
    // is taken over.
    RectangleLines(&moved[0], 0, 0, 800, 600, 3);
    RectangleLines(&moved[4], 0, 0, 800, 600, 3);
    moved[0].header.id = 77;

    ASSERT_EQ(list.Modify(0, &param, moved), 1);
    const PILLAR& rec = CPillarList::data[0];
    EXPECT_EQ(+rec.param.size_x, 800);
    // The pillar was made with ten lines. The edit leaves eight, without the diagonals.
    EXPECT_EQ(+rec.line_count, 8);
    EXPECT_EQ(+rec.circle_count, 0);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const LINE& line = rec.lines[k];
        EXPECT_TRUE(SameEnds(line, moved[k]));
        EXPECT_DOUBLE_EQ(line.length, std::hypot(line.x2 - line.x1, line.y2 - line.y1));
        const LINE& replaced = before.outline[k / 4].lines[k % 4];
        EXPECT_EQ(std::memcmp(&line.header, &replaced.header, sizeof line.header), 0);
        EXPECT_EQ(std::memcmp(&line, &rec.outline[k / 4].lines[k % 4], sizeof line), 0);
    }
}

TEST_F(PillarTest, ModifyWithCirclesTakesTheGeometryAsGivenAndLeavesTheOutline) {
    ASSERT_EQ(MakeCircular("SRC", 10, 20, 5), 1);
    const int32_t id = CPillarList::data[0].circles[0].header.id;
    const B_PILLAR param = PillarParams("SRC");
    // Angles from 1 to 2 stay as given here, unlike when a pillar is made, where they become a
    // full turn.
    const CIRL circles[2] = {MakeCircle(2, 50, 60, 8, 1, 2), MakeCircle(2, 50, 60, 9, 1, 2)};

    ASSERT_EQ(list.Modify(0, &param, circles), 1);
    const PILLAR& rec = CPillarList::data[0];
    EXPECT_EQ(+rec.line_count, 0);
    EXPECT_EQ(+rec.circle_count, 2);
    EXPECT_EQ(+rec.circles[0].x, 50);
    EXPECT_EQ(+rec.circles[1].radius, 9);
    EXPECT_EQ(+rec.circles[0].start, 1);
    EXPECT_EQ(+rec.circles[0].end, 2);
    EXPECT_EQ(+rec.circles[0].header.id, id);
    // The group given was 2; the header keeps the 1 it had.
    EXPECT_EQ(+rec.circles[0].header.group, 1);
    DPT lo{}, hi{};
    // The box of one record follows its outline, which still holds the old circle: 10 - 5 = 5 and
    // 20 + 5 = 25, not values round (50, 60).
    ASSERT_EQ(list.GetOutsideRect(&rec, &lo, &hi), 1);
    EXPECT_EQ(+lo.x, 5);
    EXPECT_EQ(+hi.y, 25);
}

struct ModifyRefusal {
    bool circular;   // the pillar edited
    bool withLines;  // the edit
    long index;
};

class PillarModifyRefused : public PillarTest, public ::testing::WithParamInterface<ModifyRefusal> {};

TEST_P(PillarModifyRefused, ChangesNothing) {
    const ModifyRefusal& c = GetParam();
    ASSERT_EQ(c.circular ? MakeCircular("SRC") : MakeRectangular("SRC"), 1);
    const PILLAR before = CPillarList::data[0];
    // Another material than the stored one, so a refusal that came after the parameters were
    // written would show in the memcmp.
    const B_PILLAR param = PillarParams("その他");
    const GivenLines given;
    const CIRL circles[2] = {MakeCircle(1, 0, 0, 1), MakeCircle(1, 0, 0, 2)};
    const int result = c.withLines ? list.Modify(c.index, &param, given.lines)
                                   : list.Modify(c.index, &param, circles);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::memcmp(&before, &CPillarList::data[0], sizeof before), 0);
}

// Only index 0 exists, so -1 and 1 lie on either side of it. The last two cases use a valid index
// with figures of the wrong kind.
INSTANTIATE_TEST_SUITE_P(Cases, PillarModifyRefused,
                         ::testing::Values(ModifyRefusal{false, true, -1}, ModifyRefusal{false, true, 1},
                                           ModifyRefusal{true, false, 1},
                                           ModifyRefusal{true, true, 0},     // lines on a circular pillar
                                           ModifyRefusal{false, false, 0}));  // circles on a rectangular one

// ---------------------------------------------------------------- extents

TEST_F(PillarTest, OneRecordBoxCoversItsOutlineButTheAllPillarsBoxAlsoItsFinish) {
    ASSERT_EQ(MakeRectangular("SRC"), 1);  // outline 0..400 x 0..300, finish -20..420 x -20..320
    DPT lo{}, hi{};
    // The L makes the argument a long. A plain 0 would convert equally well to the record pointer
    // of the other overload, and the call would be ambiguous.
    ASSERT_EQ(list.GetOutsideRect(0L, &lo, &hi), 1);
    EXPECT_EQ(+lo.x, 0);
    EXPECT_EQ(+lo.y, 0);
    EXPECT_EQ(+hi.x, 400);
    EXPECT_EQ(+hi.y, 300);
    // Without an index the finish counts too, which moves each side out by 20.
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(+lo.x, -20);
    EXPECT_EQ(+lo.y, -20);
    EXPECT_EQ(+hi.x, 420);
    EXPECT_EQ(+hi.y, 320);
}

TEST_F(PillarTest, CircularPillarBoxIsItsWholeCircle) {
    ASSERT_EQ(MakeCircular("木造構造材", 10, 20, 5), 1);
    DPT lo{}, hi{};
    ASSERT_EQ(list.GetOutsideRect(&CPillarList::data[0], &lo, &hi), 1);
    // Centre (10, 20) and outline radius 5 give 5 to 15 across and 15 to 25 up.
    EXPECT_EQ(+lo.x, 5);
    EXPECT_EQ(+lo.y, 15);
    EXPECT_EQ(+hi.x, 15);
    EXPECT_EQ(+hi.y, 25);
    // This material's second outline side has radius 5, so the 7 comes from the stored circles: 10
    // - 7 = 3 and 20 + 7 = 27.
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);  // the finish circle, radius 7
    EXPECT_NEAR(lo.x, 3, 1e-9);
    EXPECT_NEAR(hi.y, 27, 1e-9);
}

TEST_F(PillarTest, ArcsWidenTheAllPillarsBoxByTheirExtentPoints) {
    ASSERT_EQ(MakeCircular("SRC", 0, 0, 1), 1);
    const double pi = 3.14159265358979323846;
    const B_PILLAR param = PillarParams("SRC");
    const CIRL arcs[2] = {MakeCircle(1, 0, 0, 1, pi / 2, pi / 4), MakeCircle(1, 0, 0, 1, pi / 2, pi / 4)};
    // The arcs go in through Modify because MakePillar would turn them into full circles.
    ASSERT_EQ(list.Modify(0, &param, arcs), 1);
    DPT lo{}, hi{};
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_NEAR(lo.x, -1, 1e-9);
    EXPECT_NEAR(lo.y, -1, 1e-9);
    // From pi/2 round to pi/4 the arc sweeps 7 pi/4. Three quarters of that is 21 pi/16, and pi/2
    // + 21 pi/16 = 29 pi/16, whose cosine is about 0.831.
    EXPECT_NEAR(hi.x, std::cos(29 * pi / 16), 1e-9);
    EXPECT_NEAR(hi.y, 1, 1e-9);
}

TEST_F(PillarTest, ExtentsRefuseAnEmptyListAndIndicesOutOfRange) {
    // Start values that no box here would produce, so the checks at the end show that a refused
    // call leaves the caller's points alone.
    DPT lo{7, 7}, hi{8, 8};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    ASSERT_EQ(MakeRectangular("SRC"), 1);
    EXPECT_EQ(list.GetOutsideRect(-1L, &lo, &hi), 0);
    EXPECT_EQ(list.GetOutsideRect(1L, &lo, &hi), 0);
    EXPECT_EQ(+lo.x, 7);
    EXPECT_EQ(+hi.y, 8);
}

}  // namespace
