// The survey store: appends and their ids, points added to a survey,
// deleting, figure edits, drawing, the rectangle test and extents.
#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "draw/draw.h"
#include "geomkit/texts.h"
#include "listcommon/window_surface.h"
#include "platform/dc.h"
#include "survey_fixture.h"

namespace {

using surveytest::CallerSurvey;

// The store is static in CSurveyPtList, so `list`, `At()` and `CSurveyPtList::data` reach the same
// surveys, and the base fixture empties it before and after each test. The tick count is held at
// 70000, which lets the tests state exact ids.
class SurveyStore : public surveytest::SurveyListTest {
protected:
    // A survey in drawing units, names hidden, of style-8 points (two point
    // figures each) at (x, 0), (x + 1, 0), ...
    static CallerSurvey Points(double x, int n) {
        CallerSurvey s;
        // Bit 0x10 means positions are already in drawing units, bit 0x01 shows the names. With
        // 0x10 alone x is not scaled by 1000 and no name text joins the figures, so each entry
        // takes exactly two ids.
        s.record.head.options = 0x10;
        for (int k = 0; k < n; ++k) s.Add("P", x + k, 0, 8);
        // When the return is not elided, CallerSurvey's copy constructor runs and points the
        // record at the new object's vectors; a memberwise copy would leave it pointing into the
        // destroyed local.
        return s;
    }
};

TEST_F(SurveyStore, AppendNumbersTheCopyAndHandsItsIdsToTheCallersSurvey) {
    CallerSurvey s = Points(2, 3);
    // A caller's own id must not survive: the store is empty, so the append gives 70000 plus
    // nothing.
    s.record.head.id = 555;
    Append(s);
    ASSERT_EQ(CSurveyPtList::No, 1);
    const SURVEY& stored = At(0);
    // Unary plus passes a value, so the gtest macro binds its reference parameters to a temporary
    // instead of to the record's own field.
    EXPECT_EQ(+stored.head.id, static_cast<int32_t>(kTicks));
    // Entry by entry: six point figures, the seed to the seed + 5.
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 2; ++j) {
            // Ids run on across the entries: entry 2, figure 1 gets 70000 + 2 * 2 + 1 = 70005.
            EXPECT_EQ(+stored.figures[k].points[j].header.id, stored.head.id + 2 * k + j);
            EXPECT_EQ(+stored.figures[k].points[j].header.flag, CSurveyPtList::kKindCode);
        }
    }
    EXPECT_EQ(+s.record.head.id, +stored.head.id);
    EXPECT_EQ(+s.figures[2].points[1].header.id, +stored.figures[2].points[1].header.id);
    EXPECT_EQ(+s.figures[2].points[1].header.flag, CSurveyPtList::kKindCode);
    EXPECT_NE(+stored.points, +s.record.points) << "the store holds arrays of its own";
    // Changing the caller's entry after the append shows that the entries were copied too; the
    // stored x stays 2.
    s.points[0].position.x = 99;
    EXPECT_EQ(+stored.points[0].position.x, 2);
    // Every kind of figure: the caller's blocks end as the stored ones.
    CallerSurvey every;
    every.Add("A", 1, 1, 14, 2);  // a line and a marking circle
    every.Add("B", 2, 2, 12);     // two point figures
    Append(every);
    // The reference is fetched anew because an append may move the store's array; `stored` must
    // not be used after the second Append.
    const SURVEY& second = At(1);
    // Guards the comparison below: entry A has to yield a line, a circle and its name text, or the
    // memcmp would not cover those kinds.
    ASSERT_GT(second.figures[0].line_count + second.figures[0].circle_count + second.figures[0].text_count, 2);
    EXPECT_EQ(std::memcmp(every.figures.data(), second.figures, sizeof(SRV_FIG) * every.figures.size()), 0);
}

// An append's id is the tick count plus one seed for each entry already stored, taken from x + y
// as the entry holds them. The new survey's own entries do not count, so the third gets 70000 + 4
// + 10 + 11 = 70025.
TEST_F(SurveyStore, AnAppendsIdAddsTheEntriesOfTheStoredSurveysAsStored) {
    CallerSurvey metres = Points(0, 0);
    metres.record.head.options = 0x00;
    metres.Add("M", 1.4, 2.4);  // seed cutup(3.8) = 4, without the unit factor
    Append(metres);
    CallerSurvey second = Points(10, 2);  // seeds 10 and 11
    Append(second);
    CallerSurvey third = Points(0, 1);
    Append(third);
    EXPECT_EQ(+At(2).head.id, static_cast<int32_t>(kTicks) + 4 + 10 + 11);
}

TEST_F(SurveyStore, UnsoundSurveysAreNotAppended) {
    CallerSurvey s = Points(0, 2);
    EXPECT_EQ(list.MakeSurvey(nullptr), 0);
    s.record.head.point_count = -1;
    EXPECT_EQ(list.MakeSurvey(&s.record), 0);
    // The valid count is put back first, so that the next refusal can come only from the missing
    // figure array.
    s.record.head.point_count = 2;
    s.record.figures = nullptr;
    EXPECT_EQ(list.MakeSurvey(&s.record), 0);
    EXPECT_EQ(CSurveyPtList::No, 0);
}

// A survey built in arrays of the store's kind and taken as it is: stored
// in those arrays, its blocks and numbering as a copy of the same survey
// gets them; small and of many megabytes (arrays asked for in huge pages).
TEST_F(SurveyStore, ATakenSurveyKeepsItsArraysAndIsNumberedAsACopyIs) {
    for (const int n : {3, 3000}) {
        SCOPED_TRACE(n);
        // Starts each size from an empty store, so the copied survey sits in slot 0 with id 70000
        // and the taken one in slot 1.
        list.FreeMemory();
        CallerSurvey copied = Points(2, n);
        Append(copied);
        SURVEY taken{};
        // The head brings the point count n along, which Extend and TakeSurvey work from. It also
        // brings the id Append handed back, so that is cleared to let the later check see a newly
        // given one.
        taken.head = copied.record.head;
        taken.head.id = 0;
        ASSERT_TRUE(CSurveyPtList::NewArrays(n, &taken));
        // The entries must be in place before Extend, which builds the figure blocks from them.
        std::memcpy(static_cast<void*>(taken.points), copied.points.data(), sizeof(PT_SRV) * copied.points.size());
        ASSERT_EQ(list.Extend(&taken), 1);
        // The addresses are kept for comparison with the stored record. Once TakeSurvey answers 1
        // the arrays belong to the store, so the test does not release them; FreeMemory does.
        PT_SRV* const points = taken.points;
        SRV_FIG* const figures = taken.figures;
        ASSERT_EQ(list.TakeSurvey(&taken), 1);
        ASSERT_EQ(CSurveyPtList::No, 2);
        const SURVEY& a = At(0);
        const SURVEY& b = At(1);
        EXPECT_EQ(+b.points, points);
        EXPECT_EQ(+b.figures, figures);
        EXPECT_EQ(+taken.head.id, +b.head.id);
        EXPECT_NE(+b.head.id, 0);
        EXPECT_EQ(std::memcmp(b.points, a.points, sizeof(PT_SRV) * static_cast<size_t>(n)), 0);
        for (int k = 0; k < n; ++k) {
            SRV_FIG expected = a.figures[k];
            // The two surveys differ in their ids by the seeds of the first one's entries. For n =
            // 3 the entries lie at x = 2, 3 and 4, so the shift is 9.
            const int32_t shift = b.head.id - a.head.id;
            for (int j = 0; j < expected.point_count; ++j) expected.points[j].header.id += shift;
            for (int j = 0; j < expected.line_count; ++j) expected.lines[j].header.id += shift;
            for (int j = 0; j < expected.circle_count; ++j) expected.circles[j].header.id += shift;
            for (int j = 0; j < expected.text_count; ++j) expected.texts[j].header.id += shift;
            // Comparing whole blocks includes the slots beyond the figure counts, so unused slots
            // have to match as well.
            ASSERT_EQ(std::memcmp(&expected, &b.figures[k], sizeof expected), 0) << "block " << k;
        }
    }
}

TEST_F(SurveyStore, ASurveyThatCannotBeTakenStaysTheCallers) {
    CallerSurvey stored = Points(0, 1);
    Append(stored);
    SURVEY s{};
    ASSERT_TRUE(CSurveyPtList::NewArrays(2, &s));
    s.head.point_count = 2;
    ASSERT_EQ(list.Extend(&s), 1);
    EXPECT_EQ(list.TakeSurvey(nullptr), 0);
    // Storing the same arrays under two records would have them released twice.
    EXPECT_EQ(list.TakeSurvey(&At(0)), 0) << "a stored survey is not stored twice";
    s.head.point_count = -1;
    EXPECT_EQ(list.TakeSurvey(&s), 0);
    EXPECT_EQ(CSurveyPtList::No, 1);
    // Still the caller's to release (twice released or leaked, the sanitizer
    // build fails).
    CSurveyPtList::ReleaseArrays(&s);
    // The count is still -1 when the arrays are released, so the release is also tried with a head
    // that does not describe them.
    EXPECT_EQ(+s.points, nullptr);
    EXPECT_EQ(+s.figures, nullptr);
}

// Arrays for a survey to be taken come zeroed also where memory was written
// and given back before, small and large.
TEST_F(SurveyStore, NewArraysComeZeroed) {
    for (const int n : {5, 4000}) {
        SCOPED_TRACE(n);
        // Each round fills the arrays with 0xA5 before giving them back, so a later round that is
        // handed the same memory would show any byte left uncleared.
        for (int round = 0; round < 3; ++round) {
            SURVEY s{};
            ASSERT_TRUE(CSurveyPtList::NewArrays(n, &s));
            const auto* f = reinterpret_cast<const unsigned char*>(s.figures);
            const auto* p = reinterpret_cast<const unsigned char*>(s.points);
            const size_t fb = sizeof(SRV_FIG) * static_cast<size_t>(n), pb = sizeof(PT_SRV) * static_cast<size_t>(n);
            EXPECT_EQ(std::count(f, f + fb, 0), static_cast<long>(fb));
            EXPECT_EQ(std::count(p, p + pb, 0), static_cast<long>(pb));
            std::memset(static_cast<void*>(s.figures), 0xA5, fb);
            std::memset(static_cast<void*>(s.points), 0xA5, pb);
            CSurveyPtList::ReleaseArrays(&s);
        }
    }
    SURVEY none{};
    // Zero entries count as success, with no entry array at all; callers cannot take a null
    // pointer as a sign of failure.
    EXPECT_TRUE(CSurveyPtList::NewArrays(0, &none));
    EXPECT_EQ(+none.points, nullptr);
}

TEST_F(SurveyStore, ManyAppendsMoveTheStoreOnlyAFewTimes) {
    CallerSurvey s = Points(0, 1);
    std::set<const SURVEY*> places;
    for (int k = 0; k < 2000; ++k) {
        // Extend is skipped: an empty figure block is enough for MakeSurvey, and the test is about
        // the store's growth alone.
        ASSERT_EQ(list.MakeSurvey(&s.record), 1);
        places.insert(CSurveyPtList::data);
    }
    EXPECT_EQ(CSurveyPtList::No, 2000);
    // Doubling from a single record would use capacities 1, 2, 4 up to 2048, which is 12 arrays
    // for 2000 surveys. The set counts distinct addresses, so a growth in place adds none.
    EXPECT_LE(places.size(), 12u) << "the store grows geometrically, not by one survey at a time";
}

TEST_F(SurveyStore, AddSrvPointMakesTheFirstSurveyFromTheSettings) {
    CallerSurvey s;
    s.record.head.id = 99;
    s.record.head.options = 0x01;  // metres, names shown
    s.Add("A", 1, 2, 14);
    s.Add("B", 3, 4, 1, 1);
    // Had this count been used, the block made for A would not hold the single point figure
    // checked below.
    s.figures[0].point_count = 2;  // the caller's blocks are not used
    ASSERT_EQ(list.AddSrvPoint(0, &s.record), 1);
    ASSERT_EQ(CSurveyPtList::No, 1);
    const SURVEY& made = At(0);
    EXPECT_EQ(+made.head.id, 0);
    EXPECT_EQ(+made.head.options, 0x01);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&made.head) + kSurveySettingsOffset,
                          reinterpret_cast<const uint8_t*>(&s.record.head) + kSurveySettingsOffset,
                          kSurveySettingsBytes),
              0);
    ASSERT_EQ(+made.head.point_count, 2);
    EXPECT_STREQ(made.points[1].name, "B");
    const SRV_FIG& a = made.figures[0];
    EXPECT_EQ(+a.point_count, 1);
    EXPECT_EQ(+a.line_count, 1);
    // x = 1 metre becomes 1000 units, and the symbol size 2 puts the line's start half of that, 1
    // unit, to the left: 999.
    EXPECT_EQ(+a.lines[0].x1, 1000 - 1) << "built in drawing units";
    EXPECT_EQ(+a.texts[0].header.id, 0) << "added points are not numbered";
    EXPECT_EQ(made.figures[1].point_count + made.figures[1].text_count, 0) << "point B is hidden";
}

TEST_F(SurveyStore, AddSrvPointAddsToAStoredSurveyAndKeepsItsHead) {
    CallerSurvey first = Points(0, 2);
    Append(first);
    // A copy, not a reference, because AddSrvPoint changes the point count in the stored head.
    const SURVEY_HEAD head = At(0).head;
    CallerSurvey more;
    // Units, name display and symbol size all differ from the stored head, so the new figures tell
    // which head built them: x stays 5 instead of 5000, the size is 2 instead of 7, and there is
    // no name text.
    more.record.head.options = 0x01;
    more.record.head.symbol_size = 7;
    more.Add("C", 5, 6, 1);
    ASSERT_EQ(list.AddSrvPoint(0, &more.record), 1);
    const SURVEY& s = At(0);
    ASSERT_EQ(+s.head.point_count, 3);
    // Only the point count may differ; with it set back, the rest of the head can be compared byte
    // by byte.
    SURVEY_HEAD now = s.head;
    now.point_count = head.point_count;
    EXPECT_EQ(std::memcmp(&now, &head, sizeof head), 0);
    EXPECT_EQ(+s.points[0].position.x, 0);
    EXPECT_EQ(+s.figures[1].points[0].header.id, head.id + 2) << "stored figures keep their ids";
    EXPECT_EQ(+s.figures[2].points[0].x, 5) << "built with the stored survey's head";
    EXPECT_EQ(+s.figures[2].points[0].size, 2);
    EXPECT_EQ(+s.figures[2].text_count, 0);

    // The added entry counts for the next append's id: 0 + 1 + 11.
    CallerSurvey next = Points(0, 1);
    Append(next);
    EXPECT_EQ(+At(1).head.id, static_cast<int32_t>(kTicks) + 0 + 1 + 11);
}

TEST_F(SurveyStore, AddSrvPointRefusesASurveyThatDoesNotExist) {
    CallerSurvey s = Points(0, 1);
    // An empty store accepts index 0 alone, which creates the first survey.
    EXPECT_EQ(list.AddSrvPoint(1, &s.record), 0);
    EXPECT_EQ(CSurveyPtList::No, 0);
    Append(s);
    Append(s);
    // Index 2 equals the number of surveys and is refused too: once a survey exists, AddSrvPoint
    // does not append another.
    for (const int a : {-1, 2, 3}) {
        EXPECT_EQ(list.AddSrvPoint(a, &s.record), 0) << a;
    }
    EXPECT_EQ(list.AddSrvPoint(0, nullptr), 0);
    EXPECT_EQ(CSurveyPtList::No, 2);
    EXPECT_EQ(+At(0).head.point_count, 1);
    EXPECT_EQ(+At(1).head.point_count, 1);
}

TEST_F(SurveyStore, DeleteErasesAndMovesTheLastSurveyIntoItsSlot) {
    for (int k = 0; k < 3; ++k) {
        CallerSurvey s = Points(100.0 * k, 1);
        Append(s);
    }
    listcommon::testing::ScopedWindowSurface window(5201);
    EXPECT_EQ(list.Delete(-1), 0);
    EXPECT_EQ(list.Delete(3), 0);
    EXPECT_TRUE(window.surface.Log().empty()) << "a refused delete erases nothing";
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_FALSE(window.surface.Log().empty());
    for (const auto& drawn : window.surface.Log()) EXPECT_EQ(drawn.colour, CDraw::BkColor);
    ASSERT_EQ(CSurveyPtList::No, 2);
    // The surveys lay at x = 0, 100 and 200. Deleting slot 0 moves 200 there, so the order is now
    // 200, 100 and an index held from before may name another survey.
    EXPECT_EQ(+At(0).points[0].position.x, 200);
    ASSERT_EQ(list.Delete(1), 1);
    ASSERT_EQ(CSurveyPtList::No, 1);
    EXPECT_EQ(+At(0).points[0].position.x, 200);
}

TEST_F(SurveyStore, DrawShowsBackgroundColouredFiguresAndEraseTakesThemAway) {
    CallerSurvey s = Points(10, 2);
    s.record.head.options = 0x11;
    ASSERT_EQ(list.Extend(&s.record), 1);
    // Set after Extend, which builds the figures and their colours. Drawn as it is, this figure
    // would be invisible, so Draw has to show it in AgColor.
    s.figures[0].points[0].header.colour = static_cast<int32_t>(CDraw::BkColor);
    EXPECT_EQ(list.Draw(&s.record), 1) << "no window: nothing to draw on";
    listcommon::testing::ScopedWindowSurface window(5202);
    ASSERT_EQ(list.Draw(&s.record), 1);
    const auto drawn = window.surface.Log();
    ASSERT_FALSE(drawn.empty());
    bool other = false;
    for (const auto& p : drawn) {
        EXPECT_NE(p.colour, CDraw::BkColor);
        other = other || p.colour == CDraw::AgColor;
    }
    EXPECT_TRUE(other);
    window.surface.Clear();
    ASSERT_EQ(list.Erase(&s.record), 1);
    const auto erased = window.surface.Log();
    // Erasing must go over the same shapes as drawing, or traces would stay on the window; hence
    // equal entries with equal point counts.
    ASSERT_EQ(erased.size(), drawn.size());
    for (size_t k = 0; k < erased.size(); ++k) {
        EXPECT_EQ(erased[k].colour, CDraw::BkColor);
        EXPECT_EQ(erased[k].points.size(), drawn[k].points.size());
    }
    EXPECT_EQ(+s.figures[0].points[0].header.colour, static_cast<int32_t>(CDraw::BkColor)) << "the record stays";
    s.record.figures = nullptr;
    EXPECT_EQ(list.Draw(&s.record), 0);
}

TEST_F(SurveyStore, ModifyReplacesAFigureByItsIdWithANewId) {
    // This survey's only entry has seed 0, so the next one gets the same head id, 70000. Ids are
    // therefore not unique across surveys; the edits below work because this one has neither texts
    // nor lines.
    CallerSurvey a = Points(0, 1);
    Append(a);
    CallerSurvey b = Points(0, 0);
    b.record.head.options = 0x11;
    b.Add("N", 20, 30, 14);
    Append(b);
    const SURVEY& s = At(1);
    S_WORD text = s.figures[0].texts[0];
    text.c1 = DPT{40.4, 0};
    text.c3 = DPT{0, 50.3};
    std::strcpy(text.text, "NEW");
    ASSERT_EQ(list.Modify(&text), 1);
    const S_WORD& replaced = s.figures[0].texts[0];
    EXPECT_STREQ(replaced.text, "NEW");
    // 40.4 + 50.3 = 90.7 becomes 91, so the id is 70091. An id kept from before the edit no longer
    // finds the figure.
    EXPECT_EQ(+replaced.header.id, static_cast<int32_t>(kTicks) + cutup(40.4 + 50.3));
    EXPECT_EQ(+replaced.header.kind, CSurveyPtList::kKindCode);

    text.header.id = 12345;
    EXPECT_EQ(list.Modify(&text), 0) << "no survey holds that id";
    LINE line = s.figures[0].lines[0];
    line.x1 = 100;
    line.y2 = 2;
    // An index in range answers 1 even when nothing matches, so 1 does not prove a change; an
    // index out of range, as with 2 below, answers 0.
    EXPECT_EQ(list.Modify(0, line.header.id, &line), 1) << "survey 0 has no such line";
    EXPECT_NE(+s.figures[0].lines[0].x1, 100);
    EXPECT_EQ(list.Modify(1, line.header.id, &line), 1);
    EXPECT_EQ(+s.figures[0].lines[0].x1, 100);
    // The new id comes from x1 + y2 = 100 + 2; the untouched x2 and y1 do not enter.
    EXPECT_EQ(+s.figures[0].lines[0].header.id, static_cast<int32_t>(kTicks) + 102);
    EXPECT_EQ(list.Modify(2, line.header.id, &line), 0);
    CIRL circle{};
    EXPECT_EQ(list.Modify(&circle), 0);
}

TEST_F(SurveyStore, ARectangleCatchesFiguresWithinATolerance) {
    CallerSurvey s = Points(10, 1);
    Append(s);
    const DPT lo{10.0005, -5};
    const DPT hi{20, 5};
    const DPT far{11, 1};
    // The corners are also passed in reverse, so their order must not matter.
    EXPECT_EQ(list.IsRectData(0, &hi, &lo), 1) << "(10, 0) lies 0.0005 outside in x";
    // This rectangle begins at (11, 1), a full unit from the point in x and y, far beyond the
    // tolerance.
    EXPECT_EQ(list.IsRectData(0, &far, &hi), 0);
    EXPECT_EQ(list.IsRectData(1, &lo, &hi), 0);
    EXPECT_EQ(list.IsRectData(-1, &lo, &hi), 0);
}

TEST_F(SurveyStore, ExtentsTakePointsLineEndsAndCircleCentres) {
    CallerSurvey s;
    s.Add("P", 10, 20, 14, 2);  // size 2: the line from (9, 20) to (11, 20), a circle of radius 2
    ASSERT_EQ(list.Extend(&s.record), 1);
    DPT lo{}, hi{};
    ASSERT_EQ(list.GetOutsideRect(&s.record, &lo, &hi), 1);
    EXPECT_EQ(+lo.x, 9);
    EXPECT_EQ(+lo.y, 20);
    EXPECT_EQ(+hi.x, 11);
    EXPECT_EQ(+hi.y, 20) << "neither the circle's radius nor the name text count";

    // The box starts at entry 0 in drawing units, also when it is hidden.
    CallerSurvey metres;
    metres.record.head.options = 0x00;
    metres.Add("H", 1, 2, 1, 1);
    metres.Add("V", 3, 1, 1);
    // Entry H gives (1000, 2000) and V gives (3000, 1000), which makes the box (1000, 1000) to
    // (3000, 2000). Without the hidden H it would shrink to V's point.
    ASSERT_EQ(list.Extend(&metres.record), 1);
    ASSERT_EQ(list.GetOutsideRect(&metres.record, &lo, &hi), 1);
    EXPECT_EQ(+lo.x, 1000);
    EXPECT_EQ(+lo.y, 1000);
    EXPECT_EQ(+hi.x, 3000);
    EXPECT_EQ(+hi.y, 2000);
}

TEST_F(SurveyStore, ExtentsOfTheListAndWhatHasNone) {
    DPT lo{7, 7}, hi{8, 8};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    CallerSurvey empty;
    // A survey without entries may be stored, though it has no arrays; it has no extent, so a list
    // of such surveys answers 0 as an empty one does.
    ASSERT_EQ(list.MakeSurvey(&empty.record), 1);
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    // The suffix matters: 0L is a long, whereas a plain 0 would convert just as well to the record
    // pointer of the other overload.
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);
    EXPECT_EQ(list.GetOutsideRect(1L, &lo, &hi), 0);
    // Refused calls leave the caller's corners as they were.
    EXPECT_EQ(+lo.x, 7);
    EXPECT_EQ(+hi.y, 8);
    CallerSurvey a = Points(-5, 1);
    Append(a);
    CallerSurvey b = Points(30, 2);
    // Moved before Append, because the figures the box is taken from are built there. The points
    // (30, 0) and (31, 40) with (-5, 0) give the box (-5, 0) to (31, 40).
    b.points[1].position.y = 40;
    Append(b);
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(+lo.x, -5);
    EXPECT_EQ(+lo.y, 0);
    EXPECT_EQ(+hi.x, 31);
    EXPECT_EQ(+hi.y, 40);
}

}  // namespace
