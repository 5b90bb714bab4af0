// The sign store: appending with ids and the kind code, deleting with the
// erase on screen, figure edits, group and layer, rectangle tests and
// extents.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "listcommon/window_surface.h"
#include "listcommon/test_drawing.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "sign_fixture.h"

namespace {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;
using signtest::MakeText;
using signtest::SignProbe;
using signtest::SignTest;

// Drives the sign store through its public calls and the operations opened by the probe, and
// checks the static list behind them. MakeArcSign writes the new ids back into the caller's
// arrays, so later calls can name a figure by the copy the test still holds. An id is the tick
// count plus an amount drawn from coordinates, which is why tests that check ids fix the tick
// count first. Signs are addressed by index, and the index of the last one changes when another is
// deleted.
TEST_F(SignTest, AppendGivesEveryKindTheSameIdsAndTheKindCode) {
    ScopedTickCount ticks(1000);
    Figures first = OneOfEach(0, {10.4, 20.3}, {3, 4});
    ASSERT_EQ(MakeSign(&first), 1);
    EXPECT_EQ(+first.lines[0].header.id, 1000);
    EXPECT_EQ(+first.circles[0].header.id, 1000);
    EXPECT_EQ(+first.texts[0].header.id, 1000);
    EXPECT_EQ(+first.lines[0].header.flag, CSignList::kKindCode);
    EXPECT_EQ(+first.circles[0].header.flag, CSignList::kKindCode);
    EXPECT_EQ(+first.texts[0].header.kind, CSignList::kKindCode);
    // Compares all bytes of the line, so the stored copy must carry the same id and kind code that
    // the caller got back.
    EXPECT_EQ(std::memcmp(&CSignList::data[0].lines[0], &first.lines[0], sizeof(LINE)), 0);

    // The stored sign adds cutup(10.4 + 20.3) = 31 and cutup(3 + 4) = 7.
    Figures second = OneOfEach(0, {0, 0}, {0, 0});
    second.lines.push_back(MakeLine(0, 1, 1, 2, 2));
    ASSERT_EQ(MakeSign(&second), 1);
    // 1000 + 31 + 7 = 1038, and the second line takes the next number. The first sign's text adds
    // nothing to the sum. The circle is again 1038, because numbering starts over for each kind.
    EXPECT_EQ(+second.lines[0].header.id, 1038);
    EXPECT_EQ(+second.lines[1].header.id, 1039);
    EXPECT_EQ(+second.circles[0].header.id, 1038);
    EXPECT_EQ(+CSignList::data[1].counts.line_count, 2);
}

TEST_F(SignTest, AppendRefusesCountsBeyondTheSlots) {
    // One element more than the record has slots, so the counts that are one too high still
    // describe real arrays.
    LINE lines[11] = {};
    CIRL circles[6] = {};
    TEXT texts[6] = {};
    B_SIGN param{};
    struct Case {
        const char* name;
        int lineCount, circleCount, textCount;
        bool arrays;
        int expected;
    } const cases[] = {
        {"full record", 10, 5, 5, true, 1},  {"11 lines", 11, 0, 0, true, 0},
        {"6 circles", 0, 6, 0, true, 0},      {"6 texts", 0, 0, 6, true, 0},
        {"negative count", -1, 0, 0, true, 0}, {"no arrays for counts", 1, 1, 1, false, 0},
        {"no figures", 0, 0, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case so that `expected` can serve twice: as the return value and as the
        // number of signs stored. Null arrays are accepted as long as their counts are 0.
        list.FreeMemory();
        EXPECT_EQ(list.MakeArcSign(&param, c.lineCount, c.arrays ? lines : nullptr, c.circleCount,
                                   c.arrays ? circles : nullptr, c.textCount, c.arrays ? texts : nullptr),
                  c.expected);
        EXPECT_EQ(CSignList::No, c.expected);
    }
    EXPECT_EQ(list.MakeArcSign(nullptr, 0, nullptr, 0, nullptr, 0, nullptr), 0);
}

TEST_F(SignTest, StoredSignKeepsOnlyItsCountedFiguresAndEndsItsTexts) {
    Figures sign = OneOfEach(0, {1, 1}, {2, 2});
    // Fills the text to its last byte, leaving no terminator. The store has to end it itself,
    // which leaves 19 of the 20 bytes; strnlen keeps the check within the field if it does not.
    std::memset(sign.texts[0].text, 'x', sizeof sign.texts[0].text);
    ASSERT_EQ(MakeSign(&sign), 1);
    const SIGN& stored = CSignList::data[0];
    EXPECT_EQ(strnlen(stored.texts[0].text, kTextItemBytes), 19u);
    const LINE zero{};
    EXPECT_EQ(std::memcmp(&stored.lines[1], &zero, sizeof zero), 0);
}

TEST_F(SignTest, IdSeedFollowsDeletesEditsAndOutsideChanges) {
    ScopedTickCount ticks(1000);
    Figures a = OneOfEach(0, {100, 0}, {0, 0});
    Figures b = OneOfEach(0, {20, 0}, {0, 0});
    ASSERT_EQ(MakeSign(&a), 1);
    ASSERT_EQ(MakeSign(&b), 1);
    EXPECT_EQ(+b.lines[0].header.id, 1100);
    // Takes the 100 of the first sign out of the sum. The next id is then 5000 + 20 = 5020, where
    // a sum that only ever grew would give 5120.
    ASSERT_EQ(list.Delete(0), 1);  // only the sign at 20 stays

    ScopedTickCount later(5000);
    Figures c = OneOfEach(0, {0, 0}, {0, 0});
    ASSERT_EQ(MakeSign(&c), 1);
    EXPECT_EQ(+c.lines[0].header.id, 5020);

    // No call of the list sees this change. The id must still be the bare tick count 9000, so the
    // sum has to follow the present count and not what was added before.
    CSignList::No = 0;  // the new-drawing command empties the list in place
    ScopedTickCount latest(9000);
    Figures d = OneOfEach(0, {0, 0}, {0, 0});
    ASSERT_EQ(MakeSign(&d), 1);
    EXPECT_EQ(+d.lines[0].header.id, 9000);
}

TEST_F(SignTest, DeleteMovesTheLastSignIntoTheGap) {
    for (int k = 0; k < 3; ++k) {
        Figures s = OneOfEach(0, {double(k), 0}, {0, 0});
        ASSERT_EQ(MakeSign(&s), 1);
    }
    EXPECT_EQ(list.Delete(-1), 0);
    EXPECT_EQ(list.Delete(3), 0);
    // The signs start at x 0, 1 and 2. Deleting the first moves the last into its place and leaves
    // 2, 1. Deleting index 1 then takes the last sign, with nothing to move, and 2 remains.
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(CSignList::No, 2);
    EXPECT_EQ(+CSignList::data[0].lines[0].x1, 2);
    ASSERT_EQ(list.Delete(1), 1);
    ASSERT_EQ(CSignList::No, 1);
    EXPECT_EQ(+CSignList::data[0].lines[0].x1, 2);
}

TEST_F(SignTest, DeleteErasesEveryFigureInTheBackgroundColour) {
    Figures s = OneOfEach(0, {10, 10}, {50, 50});
    ASSERT_EQ(MakeSign(&s), 1);
    // Set up after the sign is stored, so the log holds only what the deletes draw.
    listcommon::testing::ScopedWindowSurface window(4724);
    CRecordingSurface& surface = window.surface;

    EXPECT_EQ(list.Delete(1), 0);
    EXPECT_TRUE(surface.Log().empty()) << "a refused delete erases nothing";
    ASSERT_EQ(list.Delete(0), 1);
    bool sawText = false;
    // Without this the loop below would pass on an empty log.
    ASSERT_FALSE(surface.Log().empty());
    for (const auto& drawn : surface.Log()) {
        EXPECT_EQ(drawn.colour, CDraw::BkColor);
        sawText = sawText || drawn.kind == CRecordingSurface::Kind::Text;
    }
    EXPECT_TRUE(sawText);
}

TEST_F(SignTest, GrowthKeepsEverySign) {
    for (int k = 0; k < 101; ++k) {
        // Every sign gets its own x, so one that was lost, doubled or moved while the store grew
        // would show in the loop below.
        Figures s = OneOfEach(0, {double(k), 0}, {0, 0});
        ASSERT_EQ(MakeSign(&s), 1);
    }
    ASSERT_EQ(CSignList::No, 101);
    for (int k = 0; k < 101; ++k) EXPECT_EQ(+CSignList::data[k].lines[0].x1, k);
}

TEST_F(SignTest, RemoveLooksOnlyAmongFiguresOfItsKind) {
    Figures s = OneOfEach(0, {10, 10}, {50, 50});
    s.lines.push_back(MakeLine(0, 70, 70, 80, 80));
    ASSERT_EQ(MakeSign(&s), 1);
    // The first line, the circle and the text all carry this id, so only the type of the pointer
    // tells Remove which one is meant.
    const int shared = s.texts[0].header.id;

    EXPECT_EQ(list.Remove(1, &s.texts[0]), 0);
    ASSERT_EQ(list.Remove(0, &s.texts[0]), 1);
    const SIGN& stored = CSignList::data[0];
    EXPECT_EQ(+stored.counts.text_count, 0);
    EXPECT_EQ(+stored.counts.line_count, 2);
    EXPECT_EQ(+stored.counts.circle_count, 1);

    LINE unknown = s.lines[0];
    unknown.header.id = shared + 100;
    // An id that is not found still returns 1 and changes nothing; 0 is kept for an index without
    // a sign.
    EXPECT_EQ(list.Remove(0, &unknown), 1);
    EXPECT_EQ(+stored.counts.line_count, 2);

    ASSERT_EQ(list.Remove(0, &s.lines[0]), 1);
    EXPECT_EQ(+stored.counts.line_count, 1);
    EXPECT_EQ(+stored.lines[0].x1, 70) << "the last line takes the freed slot";
}

TEST_F(SignTest, ModifyGivesTheReplacementANewIdFromItsReferencePoint) {
    {
        ScopedTickCount ticks(1000);
        Figures s = OneOfEach(0, {10, 10}, {50, 50});
        ASSERT_EQ(MakeSign(&s), 1);
    }
    const int id = CSignList::data[0].texts[0].header.id;
    TEXT text = MakeText(2, {10.4, 5}, "NEW");
    // The id of a text is drawn from the x of its first corner and the y of its third: 10.4 + 20.3
    // = 30.7, taken up to 31. The other two coordinates, 5 and 12, play no part.
    text.c3 = {12, 20.3};
    LINE line = MakeLine(0, 7.6, 1, 9, 9);
    CIRL circle = MakeCircle(0, 1, 1.5, 4);
    {
        ScopedTickCount ticks(5000);
        ASSERT_EQ(list.Modify(0, id, &text), 1);
    }
    const TEXT& stored = CSignList::data[0].texts[0];
    EXPECT_EQ(+stored.header.id, 5031) << "cutup(10.4 + 20.3)";
    EXPECT_EQ(+stored.header.kind, CSignList::kKindCode);
    EXPECT_EQ(+stored.header.group, 2);
    EXPECT_STREQ(stored.text, "NEW");
    {
        ScopedTickCount ticks(6000);
        // The text now has a new id, but the line still has the old one, so `id` finds it. Its
        // start gives 7.6 + 1 = 8.6, taken up to 9.
        ASSERT_EQ(list.Modify(0, id, &line), 1);
    }
    EXPECT_EQ(+CSignList::data[0].lines[0].header.id, 6009);
    {
        ScopedTickCount ticks(7000);
        // For a circle the centre counts: 1 + 1.5 = 2.5, taken up to 3.
        ASSERT_EQ(list.Modify(0, id, &circle), 1);
    }
    EXPECT_EQ(+CSignList::data[0].circles[0].header.id, 7003);
    EXPECT_EQ(+CSignList::data[0].circles[0].header.flag, CSignList::kKindCode);

    EXPECT_EQ(list.Modify(1, id, &line), 0);
    line.x1 = 99;
    EXPECT_EQ(list.Modify(0, id + 1, &line), 1) << "an id the sign does not hold";
    EXPECT_EQ(+CSignList::data[0].lines[0].x1, 7.6);
}

TEST_F(SignTest, ModifyByFigureFindsTheOwningSign) {
    Figures a = OneOfEach(0, {10, 10}, {50, 50});
    Figures b = OneOfEach(0, {20, 20}, {60, 60});
    ASSERT_EQ(MakeSign(&a), 1);
    // The first sign adds 20 for its line and 100 for its circle to the seed, so the ids of the
    // second differ even within one tick.
    ASSERT_EQ(MakeSign(&b), 1);
    CIRL circle = b.circles[0];
    circle.radius = 9;
    ASSERT_EQ(list.Modify(&circle), 1);
    EXPECT_EQ(+CSignList::data[1].circles[0].radius, 9);
    EXPECT_EQ(+CSignList::data[0].circles[0].radius, 2);
    circle.header.id = -5;
    // With no index given, an unknown id returns 0, unlike the form with an index, which returns
    // 1.
    EXPECT_EQ(list.Modify(&circle), 0);
    TEXT text = a.texts[0];
    std::strcpy(text.text, "A");
    ASSERT_EQ(list.Modify(&text), 1);
    EXPECT_STREQ(CSignList::data[0].texts[0].text, "A");
}

TEST_F(SignTest, GroupAndLayerComeFromTheFirstFigure) {
    Figures all = OneOfEach(1, {0, 0}, {0, 0});
    Figures circlesAndText = OneOfEach(2, {0, 0}, {0, 0});
    circlesAndText.lines.clear();
    Figures textOnly = OneOfEach(3, {0, 0}, {0, 0});
    textOnly.lines.clear();
    textOnly.circles.clear();
    Figures none = OneOfEach(0, {0, 0}, {0, 0});
    none.lines.clear();
    none.circles.clear();
    none.texts.clear();
    // Taking away lines and then circles makes a circle and then a text the first figure. The last
    // sign has no figure at all and, like index 4 behind the end, gives -999.
    for (Figures* s : {&all, &circlesAndText, &textOnly, &none}) ASSERT_EQ(MakeSign(s), 1);
    const int expected[] = {1, 2, 3, -999, -999};
    for (long i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.GetGroup(i), expected[i]);
        EXPECT_EQ(list.GetLayer(i), expected[i] < 0 ? -999 : expected[i] + 10);
    }
    EXPECT_EQ(list.GetGroup(-1), -999);
}

TEST_F(SignTest, RectangleTestTakesLinesCirclesAndTexts) {
    Figures s = OneOfEach(0, {0, 0}, {100, 100});  // line (0,0)-(10,0), circle r 2 at (100,100)
    s.texts[0].c1 = {200, 210};
    s.texts[0].c2 = {220, 210};
    s.texts[0].c3 = {220, 200};
    s.texts[0].c4 = {200, 200};
    ASSERT_EQ(MakeSign(&s), 1);
    struct Case {
        const char* name;
        DPT c1, c2;
        // Lines are met with a small tolerance that lies between 0.0005 and 0.002. A circle counts
        // by its outline only, so a rectangle wholly inside it finds nothing, whereas a text is
        // met anywhere in its box. The corners may come in either order.
        int expected;
    } const cases[] = {
        {"on the line", {4, -1}, {6, 1}, 1},
        {"0.0005 above the line", {4, 0.0005}, {6, 1}, 1},
        {"0.002 above the line", {4, 0.002}, {6, 1}, 0},
        {"crossing the circle, corners swapped", {103, 103}, {101, 99}, 1},
        {"inside the circle", {99.5, 99.5}, {100.5, 100.5}, 0},
        {"over the text", {205, 205}, {206, 206}, 1},
        {"nothing", {300, 300}, {400, 400}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.IsRectData(0, &c.c1, &c.c2), c.expected);
    }
    const DPT lo{-1000, -1000}, hi{1000, 1000};
    EXPECT_EQ(list.IsRectData(1, &lo, &hi), 0);
}

TEST_F(SignTest, ExtentsTakeWholeCirclesAndLeaveTextsOut) {
    DPT lo{-7, -7}, hi{-7, -7};
    // An empty list returns 0 and leaves the caller's corners as they were.
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    EXPECT_EQ(lo.x, -7);
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);

    Figures arcOnly = OneOfEach(0, {0, 0}, {50, 60});
    arcOnly.lines.clear();
    arcOnly.circles[0].start = 0;
    arcOnly.circles[0].end = 0.1;  // a small arc still counts as its whole circle
    // Far outside everything else, so a lower corner of -500 would show that texts were counted.
    arcOnly.texts[0].c1 = {-500, -500};
    Figures lineOnly = OneOfEach(0, {-5, -6}, {0, 0});
    lineOnly.circles.clear();
    ASSERT_EQ(MakeSign(&arcOnly), 1);
    ASSERT_EQ(MakeSign(&lineOnly), 1);

    // The circle alone gives 50 + 2 = 52 and 60 + 2 = 62, although its arc reaches neither the top
    // nor the left of the circle.
    ASSERT_EQ(list.GetOutsideRect(0L, &lo, &hi), 1);
    EXPECT_EQ(lo.x, 0) << "starts at the empty line slot: the origin";
    EXPECT_EQ(lo.y, 0);
    EXPECT_EQ(hi.x, 52);
    EXPECT_EQ(hi.y, 62);

    // Over the whole list the line at (-5, -6) sets the lower corner and the circle of the other
    // sign the upper one.
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(lo.x, -5);
    EXPECT_EQ(lo.y, -6);
    EXPECT_EQ(hi.x, 52);
    EXPECT_EQ(hi.y, 62);
}

}  // namespace
