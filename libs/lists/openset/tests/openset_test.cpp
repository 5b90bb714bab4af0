// Openings made from straight and arc guide frames, their ids, parameter
// edits, extents, deletion and rectangle test. Fields of the packed
// records go into the checks as values (unary plus): the checks take
// references, which a packed field cannot give.
#include <cmath>
#include <cstring>
#include <vector>

#include "opening_fixture.h"

namespace openingtest {
namespace {

// Recomputes both measures from the line's own ends, so it holds for a line of whatever origin.
// The angle is that of the direction from end 1 to end 2, in (-π, π]: a line from (0, 0) to (0,
// 300) has length 300 and angle π/2, and swapping its ends would give -π/2. EXPECT_DOUBLE_EQ takes
// its values by copy, so these packed fields need no unary plus.
void ExpectMeasured(const LINE& line) {
    EXPECT_DOUBLE_EQ(line.length, std::hypot(line.x2 - line.x1, line.y2 - line.y1));
    EXPECT_DOUBLE_EQ(line.angle, std::atan2(line.y2 - line.y1, line.x2 - line.x1));
}

// Exact equality is right here: coordinates are handed over as given, and only length and angle
// are calculated.
void ExpectSameEnds(const LINE& a, const LINE& b) {
    EXPECT_EQ(+a.x1, +b.x1);
    EXPECT_EQ(+a.y1, +b.y1);
    EXPECT_EQ(+a.x2, +b.x2);
    EXPECT_EQ(+a.y2, +b.y2);
}

TEST_F(OpeningTest, StraightFrameGivesItsEightLinesWithTheFramesIds) {
    const B_OPEN param = Param(1800);
    FRAME1 frame = StraightFrame(0, 0);
    ASSERT_EQ(list.MakeOpenwall(&param, &frame), 1);
    ASSERT_EQ(COpenwallList::No, 1);

    const OPEN& rec = COpenwallList::data[0];
    EXPECT_EQ(std::memcmp(&rec.param, &param, sizeof param), 0);
    EXPECT_EQ(+rec.line_count, 8);
    EXPECT_EQ(+rec.circle_count, 0);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const LINE& given = frame.sides[k / 4].lines[k % 4];
        const LINE& framed = rec.frame[k / 4].straight.lines[k % 4];
        ExpectSameEnds(rec.lines[k], given);
        ExpectMeasured(rec.lines[k]);
        ExpectMeasured(given);  // the caller's frame gets the measures too
        EXPECT_EQ(+rec.lines[k].header.id, 1000 + k);
        EXPECT_EQ(+framed.header.id, 1000 + k);
        EXPECT_EQ(+given.header.id, 1000 + k);  // and the frame's ids
        EXPECT_EQ(+rec.lines[k].header.flag, 64);
        EXPECT_EQ(+framed.header.flag, 64);
    }
    EXPECT_DOUBLE_EQ(frame.sides[0].lines[0].length, 1800);
    EXPECT_DOUBLE_EQ(frame.sides[0].lines[2].angle, kPi / 2);
}

// Arcs and caps are numbered in step, k = 2 * s + e, so arc k and cap k of a record carry the same
// id. Four ids, 1000 to 1003, thus cover eight figures, and an id alone does not tell an arc from
// its cap.
TEST_F(OpeningTest, ArcFrameGivesEachSideTwoArcsAndTwoCapsSharingIds) {
    const B_OPEN param = Param(900);
    FRAME2 frame = ArcFrame(50, 60);
    ASSERT_EQ(list.MakeOpenwall(&param, &frame), 1);

    const OPEN& rec = COpenwallList::data[0];
    EXPECT_EQ(+rec.line_count, 4);
    EXPECT_EQ(+rec.circle_count, 4);
    for (int s = 0; s < 2; ++s) {
        for (int e = 0; e < 2; ++e) {
            SCOPED_TRACE(2 * s + e);
            const int k = 2 * s + e;
            ExpectSameEnds(rec.lines[k], frame.sides[s].caps[e]);
            ExpectMeasured(rec.lines[k]);
            ExpectMeasured(frame.sides[s].caps[e]);
            EXPECT_EQ(+rec.circles[k].radius, +frame.sides[s].faces[e].radius);
            EXPECT_EQ(+rec.lines[k].header.id, 1000 + k);
            EXPECT_EQ(+rec.circles[k].header.id, 1000 + k);
            EXPECT_EQ(+rec.circles[k].header.flag, 64);
            EXPECT_EQ(+rec.frame[s].arc.faces[e].header.id, 1000 + k);
            EXPECT_EQ(+rec.frame[s].arc.caps[e].header.id, 1000 + k);
            EXPECT_EQ(+rec.frame[s].arc.caps[e].header.flag, 64);
            EXPECT_EQ(+frame.sides[s].faces[e].header.id, 1000 + k);  // written back
            EXPECT_EQ(+frame.sides[s].caps[e].header.id, 1000 + k);
        }
        // A frame slot is as large as GUIDE_SIDE, and an arc side fills only its front. The 16
        // bytes behind it must be zero, so that a record's bytes depend on nothing but its
        // contents.
        const uint8_t* slot = reinterpret_cast<const uint8_t*>(&rec.frame[s]);
        EXPECT_EQ(std::vector<uint8_t>(slot + sizeof(ARC_SIDE), slot + sizeof(GUIDE_SIDE)),
                  std::vector<uint8_t>(16, 0));
    }
}

TEST_F(OpeningTest, IdBaseAddsTheStoredOpeningsFirstSlots) {
    ASSERT_EQ(AddStraight(100.6, 0), 1);  // ids 1000..1007; its first line starts at (100.6, 0)
    ASSERT_EQ(AddStraight(0, 0), 1);
    EXPECT_EQ(+COpenwallList::data[1].lines[0].header.id, 1000 + 101);

    // This one's first slots add nothing, so the next opening proposes the
    // same base again and still gets ids of its own.
    ASSERT_EQ(AddStraight(0, 0), 1);
    // The base is 1101 again, but the second opening holds 1101 to 1108, so numbering goes on at
    // 1109.
    EXPECT_EQ(+COpenwallList::data[2].lines[0].header.id, 1109);
}

// The base is worked out afresh from the openings stored at the time, not kept as a running total.
// Each jump of the tick count moves the new ids well away from those in use, so the id read back
// is the base itself.
TEST_F(OpeningTest, IdBaseFollowsDeletesAndEdits) {
    ASSERT_EQ(AddStraight(100.6, 0), 1);  // adds 101 to the base
    ASSERT_EQ(AddStraight(0, 0), 1);
    SetTickCountForTesting(5000);
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(AddStraight(0, 0), 1);
    // The opening that added 101 is gone and the one left starts at (0, 0), so the base is the
    // bare tick count.
    EXPECT_EQ(+COpenwallList::data[1].lines[0].header.id, 5000);

    const B_OPEN param = Param(10);
    const LINE outline[4] = {MakeLine(0, 30.2, 0, 40, 0)};  // the first line now adds 30
    ASSERT_EQ(list.Modify(0, &param, outline), 1);
    SetTickCountForTesting(6000);
    ASSERT_EQ(AddStraight(0, 0), 1);
    // 30.2 rounds to 30, giving 6000 + 30. The opening added at 5000 starts at (0, 0) and adds
    // nothing.
    EXPECT_EQ(+COpenwallList::data[2].lines[0].header.id, 6030);
}

TEST_F(OpeningTest, ModifyGivesFourNewOutlineLinesKeepingTheirHeaders) {
    ASSERT_EQ(AddStraight(0, 0), 1);
    // A copy, not a reference: Modify changes the record in place, and the old headers are needed
    // afterwards.
    const OPEN before = COpenwallList::data[0];
    const B_OPEN param = Param(2400, 0);
    LINE outline[4] = {MakeLine(3, 0, 0, 2400, 0), MakeLine(3, 0, 150, 2400, 150), MakeLine(3, 0, 0, 0, 150),
                       MakeLine(3, 2400, 0, 2400, 150)};
    // A wrong id and a wrong length go in on purpose: the stored header must win over the
    // caller's, and the length must be calculated again from the ends.
    outline[0].header.id = 999;
    outline[0].length = -1;

    ASSERT_EQ(list.Modify(0, &param, outline), 1);
    const OPEN& rec = COpenwallList::data[0];
    EXPECT_EQ(+rec.param.width, 2400);
    EXPECT_EQ(+rec.param.sill, 0);
    EXPECT_EQ(+rec.line_count, 4);
    EXPECT_EQ(+rec.circle_count, 0);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ExpectSameEnds(rec.lines[k], outline[k]);
        ExpectMeasured(rec.lines[k]);
        EXPECT_EQ(std::memcmp(&rec.lines[k].header, &before.lines[k].header, sizeof(H_FIG)), 0);
        EXPECT_EQ(std::memcmp(&rec.frame[0].straight.lines[k], &rec.lines[k], sizeof(LINE)), 0);
    }
    // The four lines replace those of side 0 only. Side 1 keeps its old bytes, though the record
    // now counts four lines instead of eight.
    EXPECT_EQ(std::memcmp(&rec.frame[1], &before.frame[1], sizeof(GUIDE_SIDE)), 0);
}

TEST_F(OpeningTest, ModifyRefusesWhatItCannotEdit) {
    ASSERT_EQ(AddStraight(0, 0), 1);
    ASSERT_EQ(AddArc(0, 0), 1);
    // Both records are saved byte for byte, so a refusal that had already written part of its edit
    // would show.
    const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(COpenwallList::data),
                                      reinterpret_cast<uint8_t*>(COpenwallList::data + 2));
    const B_OPEN param = Param(10);
    const LINE outline[4] = {};
    struct Case {
        const char* name;
        long index;
    } const cases[] = {
        {"index below the list", -1},
        {"index past the list", 2},
        {"an opening made from an arc frame", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.Modify(c.index, &param, outline), 0);
    }
    EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(COpenwallList::data),
                                   reinterpret_cast<uint8_t*>(COpenwallList::data + 2)),
              before);
}

TEST_F(OpeningTest, ExtentsOfOneRecordStartAtItsFirstLineSlot) {
    struct Case {
        const char* name;
        // The box starts from slot 0 whatever line_count says. Left at zero, that slot would pull
        // the box of the circle around (10, 10) with radius 2 down to (0, 0) instead of (8, 8), so
        // the circle cases put it at the centre.
        std::vector<LINE> lines;  // slot 0 given even when not counted
        int32_t lineCount;
        // Equal start and end angles mean a full circle, not an empty arc. The quarter arc runs
        // from (12, 10) to (10, 12), so its box is only the upper right quarter of the circle's.
        std::vector<CIRL> arcs;
        DPT lo;
        DPT hi;
    } const cases[] = {
        {"lines", {MakeLine(0, 5, 7, -3, 2), MakeLine(0, 4, 9, 1, 1)}, 2, {}, {-3, 1}, {5, 9}},
        {"a circle with equal angles",
         {MakeLine(0, 10, 10, 10, 10)},
         0,
         {MakeCircle(0, 10, 10, 2, 1, 1)},
         {8, 8},
         {12, 12}},
        {"a circle from 0 to 2π",
         {MakeLine(0, 10, 10, 10, 10)},
         0,
         {MakeCircle(0, 10, 10, 2, 0, 6.2831853071796)},
         {8, 8},
         {12, 12}},
        {"a quarter arc",
         {MakeLine(0, 10, 10, 10, 10)},
         0,
         {MakeCircle(0, 10, 10, 2, 0, kPi / 2)},
         {10, 10},
         {12, 12}},
        {"an uncounted first slot still starts the box",
         {MakeLine(0, -50, 0, 0, 0)},
         0,
         {MakeCircle(0, 10, 10, 2, 1, 1)},
         {-50, 0},
         {12, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OPEN rec{};
        for (size_t k = 0; k < c.lines.size(); ++k) rec.lines[k] = c.lines[k];
        for (size_t k = 0; k < c.arcs.size(); ++k) rec.circles[k] = c.arcs[k];
        rec.line_count = c.lineCount;
        rec.circle_count = static_cast<int32_t>(c.arcs.size());
        DPT lo{};
        DPT hi{};
        ASSERT_EQ(list.GetOutsideRect(&rec, &lo, &hi), 1);
        // The ends of an arc come from sines and cosines, which are not exact at π/2, hence the
        // tolerance.
        EXPECT_NEAR(lo.x, c.lo.x, 1e-9);
        EXPECT_NEAR(lo.y, c.lo.y, 1e-9);
        EXPECT_NEAR(hi.x, c.hi.x, 1e-9);
        EXPECT_NEAR(hi.y, c.hi.y, 1e-9);
    }
}

TEST_F(OpeningTest, ExtentsOfStoredOpenings) {
    // Start values no real box would have, with lo above hi, show that a failed call leaves the
    // caller's points alone.
    DPT lo = {-1, -1};
    DPT hi = {-2, -2};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);  // empty list
    // The L matters: a plain 0 would convert equally well to the index and to a null record
    // pointer, and the call would be ambiguous.
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);
    EXPECT_EQ(+lo.x, -1);
    EXPECT_EQ(+hi.y, -2);

    ASSERT_EQ(AddStraight(0, 0), 1);        // x 0..1800, y 0..300
    ASSERT_EQ(AddStraight(-500, 1000), 1);  // x -500..1300, y 1000..1300
    EXPECT_EQ(list.GetOutsideRect(2L, &lo, &hi), 0);
    EXPECT_EQ(list.GetOutsideRect(-1L, &lo, &hi), 0);
    EXPECT_EQ(+lo.x, -1);

    ASSERT_EQ(list.GetOutsideRect(1L, &lo, &hi), 1);
    EXPECT_EQ(+lo.x, -500);
    EXPECT_EQ(+hi.y, 1300);
    // Without an index the boxes of all openings are joined: the left and top edges come from the
    // second opening, the right and bottom ones from the first.
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(+lo.x, -500);
    EXPECT_EQ(+lo.y, 0);
    EXPECT_EQ(+hi.x, 1800);
    EXPECT_EQ(+hi.y, 1300);
}

// Deleting does not keep the order: widths 1, 2, 3 become 3, 2 once slot 0 is freed. An index held
// for the last opening is stale after that.
TEST_F(OpeningTest, DeleteMovesTheLastOpeningIntoTheFreedSlot) {
    for (double width : {1.0, 2.0, 3.0}) ASSERT_EQ(AddStraight(0, 0, width), 1);
    EXPECT_EQ(list.Delete(-1), 0);
    EXPECT_EQ(list.Delete(3), 0);
    EXPECT_EQ(COpenwallList::No, 3);

    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(COpenwallList::No, 2);
    EXPECT_EQ(+COpenwallList::data[0].param.width, 3);
    EXPECT_EQ(+COpenwallList::data[1].param.width, 2);

    ASSERT_EQ(list.Delete(1), 1);  // the last: nothing moves
    ASSERT_EQ(COpenwallList::No, 1);
    EXPECT_EQ(+COpenwallList::data[0].param.width, 3);
}

TEST_F(OpeningTest, GrowingTheStoreKeepsEveryOpeningInOrder) {
    // Width and position both carry k, so a record that was lost, doubled or moved while the store
    // grew gives itself away.
    for (int k = 0; k < 250; ++k) ASSERT_EQ(AddStraight(k, 0, k), 1);
    ASSERT_EQ(COpenwallList::No, 250);
    for (int k = 0; k < 250; ++k) {
        ASSERT_EQ(+COpenwallList::data[k].param.width, k);
        ASSERT_EQ(+COpenwallList::data[k].lines[0].x1, k);
    }
    EXPECT_EQ(list.FreeMemory(), 1);
    EXPECT_EQ(COpenwallList::No, 0);
    EXPECT_EQ(COpenwallList::data, nullptr);
    // Freeing an already empty store succeeds as well.
    EXPECT_EQ(list.FreeMemory(), 1);
}

TEST_F(OpeningTest, GroupAndLayerAreThoseOfTheFirstFigure) {
    const B_OPEN param = Param(10);
    FRAME1 frame = StraightFrame(0, 0, 2);
    // Only the first line gets layer 7, so the answer must come from that line.
    frame.sides[0].lines[0].header.layer = 7;
    ASSERT_EQ(list.MakeOpenwall(&param, &frame), 1);
    EXPECT_EQ(list.GetGroup(0), 2);
    EXPECT_EQ(list.GetLayer(0), 7);
    EXPECT_EQ(list.GetGroup(1), -999);
    EXPECT_EQ(list.GetLayer(-1), -999);
}

// The rectangle's left edge lies 0.0005 beyond the caps at first, which is within 0.001, and then
// 0.01 beyond, which is not. The long lines run back to x = 0, so an opening counts without lying
// wholly inside.
TEST_F(OpeningTest, RectangleTestCountsFiguresWithinAThousandthOfTheEdge) {
    ASSERT_EQ(AddStraight(0, 0), 1);  // the end caps lie at x = 1800
    const DPT far1 = {1800.0005, -10};
    const DPT far2 = {1900, 500};
    EXPECT_EQ(list.IsRectData(0, &far1, &far2), 1);
    const DPT farther = {1800.01, -10};
    EXPECT_EQ(list.IsRectData(0, &farther, &far2), 0);
    EXPECT_EQ(list.IsRectData(1, &far1, &far2), 0);
}

}  // namespace
}  // namespace openingtest
