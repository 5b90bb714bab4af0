// The dimension store: ids and kind code on append, growth, delete, the
// single-figure edits that blank slots, group and layer, rectangle tests,
// extents and what is drawn on the window.
#include <algorithm>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "draw/draw.h"
#include "geomkit/texts.h"
#include "listcommon/window_surface.h"
#include "measure_fixture.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

// Drives CMeasureList through its public calls and checks the outcome in two places: the static
// array data with its count No, and the caller's own record, into which MakeMeasure writes ids and
// the kind code. Most edits therefore run in a fixed order: append a record, then use the ids
// found in the local copy to name a stored figure for Remove or Modify. Ids grow from the tick
// count, so a test that predicts one holds the clock with ScopedTickCount. The expected counts and
// indices hold only if the shared list is empty when a test starts.
constexpr DWORD kTicks = 50000;

// Every slot filled: 2 points, 11 lines, 5 circles, 3 texts.
MEASURE FullDimension() {
    MEASURE m = HorizontalDimension();
    m.point_count = 2;
    m.line_count = 11;
    m.circle_count = 5;
    m.text_count = 3;
    for (int k = 0; k < 11; ++k) m.lines[k] = MakeLine(0, k, 1, k + 5, 2);
    for (int k = 0; k < 5; ++k) m.circles[k] = MakeCircle(0, 3 * k, 4, 1);
    for (int k = 0; k < 2; ++k) m.points[k].x = k;
    for (int k = 0; k < 3; ++k) m.texts[k] = MakeText(0, 10 * k, 20, "1");
    // 0x10 is 16, a value apart from the kind code 18, so an append that wrote the code into this
    // byte would show.
    m.texts[0].header.flags = 0x10;
    return m;
}

// The drawing window on a recording surface for the span of a test.
class WindowOnSurface : public listcommon::testing::ScopedWindowSurface {
public:
    WindowOnSurface() : ScopedWindowSurface(5817) {}
    // Colours of what was drawn, pen or fill.
    std::vector<COLORREF> Colours() const {
        // One entry for each logged item, in drawing order and with repeats kept, so that callers
        // can count how often a colour was used.
        std::vector<COLORREF> colours;
        for (const auto& p : surface.Log()) colours.push_back(p.colour);
        return colours;
    }
};

using MeasureStoreTest = MeasureTest;

TEST_F(MeasureStoreTest, AppendNumbersEachKindFromOneBase) {
    ScopedTickCount ticks(kTicks);
    MEASURE m = FullDimension();
    ASSERT_EQ(list.MakeMeasure(&m), 1);
    ASSERT_EQ(CMeasureList::No, 1);
    // The caller's record carries the ids and the kind code.
    EXPECT_EQ(+m.points[0].header.id, int32_t(kTicks));
    EXPECT_EQ(+m.lines[0].header.id, int32_t(kTicks));
    EXPECT_EQ(+m.circles[0].header.id, int32_t(kTicks));
    EXPECT_EQ(+m.texts[0].header.id, int32_t(kTicks));
    EXPECT_EQ(+m.lines[10].header.id, int32_t(kTicks + 10));
    EXPECT_EQ(+m.texts[2].header.id, int32_t(kTicks + 2));
    for (const PTDT& p : m.points) EXPECT_EQ(+p.header.flag, 18);
    for (const LINE& l : m.lines) EXPECT_EQ(+l.header.flag, 18);
    for (const CIRL& c : m.circles) EXPECT_EQ(+c.header.flag, 18);
    for (const TEXT& t : m.texts) EXPECT_EQ(+t.header.kind, 18);
    EXPECT_EQ(+m.texts[0].header.flags, 0x10) << "the text's flag byte is not the kind code";
    // A byte comparison of the whole record: the stored copy must already hold the ids and codes
    // that the caller sees, along with every field the append does not touch.
    EXPECT_EQ(std::memcmp(&CMeasureList::data[0], &m, sizeof m), 0);

    // The next base adds line 0's start (0 + 1) and text 0's corner (0 + 23).
    MEASURE second = HorizontalDimension();
    ScopedTickCount later(kTicks + 1000);
    ASSERT_EQ(list.MakeMeasure(&second), 1);
    // 51000 + 1 + 23 = 51024. Circle 0 of the held record is centred on (0, 4) and adds nothing to
    // the base; counting it would give 51028.
    EXPECT_EQ(+second.lines[0].header.id, int32_t(kTicks + 1000 + 1 + 23));
}

// Each case goes one past the capacity of one array (3 points for 2 slots, 12 lines for 11, 6
// circles for 5, 4 texts for 3). The rest of the record is zero, which an append accepts, as the
// "none" case of the group and layer test shows, so the count alone causes the refusal.
TEST_F(MeasureStoreTest, CountsBeyondTheSlotsAreRefused) {
    struct Case {
        const char* name;
        uint8_t points, lines, circles, texts;
    } cases[] = {{"points", 3, 0, 0, 0}, {"lines", 0, 12, 0, 0}, {"circles", 0, 0, 6, 0}, {"texts", 0, 0, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MEASURE m{};
        m.point_count = c.points;
        m.line_count = c.lines;
        m.circle_count = c.circles;
        m.text_count = c.texts;
        EXPECT_EQ(list.MakeMeasure(&m), 0);
        EXPECT_EQ(CMeasureList::No, 0);
    }
    EXPECT_EQ(list.MakeMeasure(nullptr), 0);
}

// Deletion does not keep the order. Records tagged 0, 1, 2 become 2, 1 after Delete(0); Delete(1)
// then drops the last one, with nothing to move, and leaves 2. An index held by a caller may
// therefore name another dimension after a delete.
TEST_F(MeasureStoreTest, DeleteMovesTheLastIntoTheSlot) {
    for (int k = 0; k < 3; ++k) {
        MEASURE m = HorizontalDimension();
        m.spare = k;
        ASSERT_EQ(list.MakeMeasure(&m), 1);
    }
    EXPECT_EQ(list.Delete(-1), 0);
    EXPECT_EQ(list.Delete(3), 0);
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(CMeasureList::No, 2);
    EXPECT_EQ(+CMeasureList::data[0].spare, 2);
    ASSERT_EQ(list.Delete(1), 1);
    ASSERT_EQ(CMeasureList::No, 1);
    EXPECT_EQ(+CMeasureList::data[0].spare, 2);
}

TEST_F(MeasureStoreTest, GrowthKeepsEveryRecord) {
    for (int k = 0; k < 101; ++k) {
        MEASURE m = HorizontalDimension();
        // The tag equals the index, so the loop below notices a record that was lost, repeated or
        // put out of order while the array grew.
        m.spare = k;
        ASSERT_EQ(list.MakeMeasure(&m), 1);
    }
    ASSERT_EQ(CMeasureList::No, 101);
    for (int k = 0; k < 101; ++k) EXPECT_EQ(+CMeasureList::data[k].spare, k);
    // A drawing dropped from outside: appends start again at slot 0.
    CMeasureList::No = 0;
    // Only No was reset and data was left alone, so the append has to take its position from No
    // and not from what the array still holds.
    MEASURE m = HorizontalDimension();
    ASSERT_EQ(list.MakeMeasure(&m), 1);
    EXPECT_EQ(CMeasureList::No, 1);
}

// Remove finds the figure by the id in its header, which is why the caller's m can be used: the
// append wrote the ids into it. An unknown id is answered with 1 and changes nothing, while an
// index out of range gets 0, so the answer does not tell whether a figure was blanked.
TEST_F(MeasureStoreTest, RemoveBlanksTheSlotAndKeepsTheCount) {
    MEASURE m = HorizontalDimension();
    ASSERT_EQ(list.MakeMeasure(&m), 1);
    const MEASURE before = CMeasureList::data[0];

    LINE unknown = m.lines[1];
    unknown.header.id = -5;
    EXPECT_EQ(list.Remove(0, &unknown), 1);
    EXPECT_EQ(std::memcmp(&CMeasureList::data[0], &before, sizeof before), 0) << "no figure has the id";

    EXPECT_EQ(list.Remove(1, &m.lines[1]), 0) << "index out of range";
    ASSERT_EQ(list.Remove(0, &m.lines[1]), 1);
    const MEASURE& after = CMeasureList::data[0];
    EXPECT_EQ(+after.line_count, 10);
    const LINE zero{};
    EXPECT_EQ(std::memcmp(&after.lines[1], &zero, sizeof zero), 0);
    EXPECT_EQ(std::memcmp(&after.lines[2], &before.lines[2], sizeof(LINE) * 8), 0) << "no other line moves";

    ASSERT_EQ(list.Remove(0, &m.texts[0]), 1);
    EXPECT_EQ(+after.text_count, 1);
    EXPECT_EQ(+after.texts[0].text[0], '\0');

    // The blanked line (ends equal) takes no part in the extents.
    MEASURE blanked = CMeasureList::data[0];
    blanked.texts[0] = before.texts[0];
    DPT lo, hi;
    ASSERT_EQ(list.GetOutsideRect(&blanked, &lo, &hi), 1);
    EXPECT_DOUBLE_EQ(+lo.y, 2);
    EXPECT_DOUBLE_EQ(+hi.y, 14);
}

// An edited figure keeps its slot but not its id: Modify gives it a new one, so an id saved before
// the edit no longer finds it. Geometry and group come from the replacement, the kind code from
// the store.
TEST_F(MeasureStoreTest, ModifyGivesTheSlotsIdAndTheKindCode) {
    MEASURE m = HorizontalDimension();
    {
        ScopedTickCount ticks(1000);  // below the ids the edit proposes
        ASSERT_EQ(list.MakeMeasure(&m), 1);
    }
    const MEASURE before = CMeasureList::data[0];

    LINE replacement = MakeLine(2, 1000, 1000, 1010, 1000);
    EXPECT_EQ(list.Modify(0, -5, &replacement), 1);
    EXPECT_EQ(std::memcmp(&CMeasureList::data[0], &before, sizeof before), 0);
    EXPECT_EQ(list.Modify(1, m.lines[3].header.id, &replacement), 0);

    // Tick count plus the rounded midpoint sums of the ten lines as they
    // were, plus slot 3.
    int32_t expected = 900000;
    // The sum is taken over the record before the edit, and each line is rounded by itself, not
    // the total. Slot 3 counts with its old line; the replacement has its midpoint at (1005, 1000)
    // and would add 2005 instead.
    for (int k = 0; k < 10; ++k) {
        const LINE& l = before.lines[k];
        expected += cutup((l.x1 + l.x2) / 2 + (l.y1 + l.y2) / 2);
    }
    expected += 3;
    {
        ScopedTickCount ticks(900000);
        ASSERT_EQ(list.Modify(0, m.lines[3].header.id, &replacement), 1);
    }
    const LINE& stored = CMeasureList::data[0].lines[3];
    EXPECT_EQ(+stored.header.flag, 18);
    EXPECT_EQ(+stored.header.id, expected);
    EXPECT_DOUBLE_EQ(+stored.x1, 1000);
    EXPECT_EQ(+stored.header.group, 2);

    // By the figure alone: the dimension holding its id; 0 when none does.
    TEXT text = MakeText(0, 5, 5, "200");
    text.header.id = m.texts[0].header.id;
    EXPECT_EQ(list.Modify(&text), 1);
    EXPECT_STREQ(CMeasureList::data[0].texts[0].text, "200");
    EXPECT_EQ(+CMeasureList::data[0].texts[0].header.kind, 18);
    // With no index given, an unknown id is answered with 0, unlike the indexed form above, which
    // answers 1.
    text.header.id = -77;
    EXPECT_EQ(list.Modify(&text), 0);
    CIRL circle = MakeCircle(0, 0, 0, 1);
    circle.header.id = 12345;
    EXPECT_EQ(list.Modify(&circle), 0);
}

// The counts decide which figure is asked, in the order point, line, circle, text. All four slots
// carry a group and a layer in every case, so "none" yields -999 although the slots are filled.
TEST_F(MeasureStoreTest, GroupAndLayerOfTheFirstFigure) {
    struct Case {
        const char* name;
        uint8_t points, lines, circles, texts;
        int group;
    } cases[] = {
        {"point", 1, 1, 1, 1, 1}, {"line", 0, 1, 1, 1, 2}, {"circle", 0, 0, 1, 1, 3},
        {"text", 0, 0, 0, 1, 4},  {"none", 0, 0, 0, 0, -999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list so that the record of each case lands at index 0.
        list.FreeMemory();
        MEASURE m{};
        m.points[0].header.group = 1;
        m.points[0].header.layer = 11;
        m.lines[0].header.group = 2;
        m.lines[0].header.layer = 12;
        m.circles[0].header.group = 3;
        m.circles[0].header.layer = 13;
        m.texts[0].header.group = 4;
        m.texts[0].header.layer = 14;
        m.point_count = c.points;
        m.line_count = c.lines;
        m.circle_count = c.circles;
        m.text_count = c.texts;
        ASSERT_EQ(list.MakeMeasure(&m), 1);
        EXPECT_EQ(list.GetGroup(0), c.group);
        EXPECT_EQ(list.GetLayer(0), c.group == -999 ? -999 : c.group + 10);
    }
    EXPECT_EQ(list.GetGroup(1), -999);
    EXPECT_EQ(list.GetLayer(-1), -999);
}

// The figures lie far apart, so each small rectangle can meet only the one its case names.
TEST_F(MeasureStoreTest, RectangleTestsEveryKindOfFigure) {
    MEASURE m{};
    m.kind = 507;
    m.point_count = 1;
    m.points[0].x = 500;
    m.points[0].y = 500;
    m.line_count = 1;
    m.lines[0] = MakeLine(0, 0, 0, 10, 0);
    m.circle_count = 1;
    m.circles[0] = MakeCircle(0, 200, 200, 5);
    m.text_count = 1;
    m.texts[0] = MakeText(0, 300, 300, "7");
    ASSERT_EQ(list.MakeMeasure(&m), 1);
    // The circle's rectangle holds its rightmost point (205, 200) but not its centre, so the
    // outline is what counts. The text's rectangle lies within the text box and need not reach its
    // corners. One case starts 0.0005 past the line's end at x 10 and still hits, which shows the
    // tolerance.
    struct Case {
        const char* name;
        DPT c1, c2;
        int expected;
    } cases[] = {
        {"point", {499, 499}, {501, 501}, 1},
        {"line", {4, -1}, {6, 1}, 1},
        {"line end just outside", {10.0005, 0}, {20, 1}, 1},
        {"circle", {204, 199}, {206, 201}, 1},
        {"text", {301, 301}, {302, 302}, 1},
        {"corners swapped", {6, 1}, {4, -1}, 1},
        {"nothing", {50, 50}, {60, 60}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.IsRectData(0, &c.c1, &c.c2), c.expected);
    }
    // This rectangle holds every figure of record 0, so the 0 can come only from the index.
    const DPT a{0, 0}, b{1000, 1000};
    EXPECT_EQ(list.IsRectData(1, &a, &b), 0);
}

// The half circle around (10, 0) with radius 10 peaks at y 10, above the text, whose box runs from
// y 6 to 9. The high y thus tells the forms apart: 10 when a record is passed, 9 when the stored
// dimensions are asked by index or as a whole list.
TEST_F(MeasureStoreTest, StoredExtentsLeaveArcsOutWhileTheRecordsCountThem) {
    MEASURE m{};
    m.kind = 507;
    m.line_count = 2;
    m.lines[0] = MakeLine(0, 0, 0, 0, 5);
    m.lines[1] = MakeLine(0, 20, 0, 20, 5);
    m.circle_count = 1;
    m.circles[0] = MakeCircle(0, 10, 0, 10, 0, 3.1415926535898);  // reaches y = 10
    m.text_count = 1;
    m.texts[0] = MakeText(0, 8, 6, "31.4");
    // The -1 values are markers: a refused call has to leave them as they are.
    DPT lo{-1, -1}, hi{-1, -1};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0) << "empty list";
    EXPECT_EQ(+lo.x, -1);
    ASSERT_EQ(list.MakeMeasure(&m), 1);

    ASSERT_EQ(list.GetOutsideRect(&m, &lo, &hi), 1);
    EXPECT_NEAR(+hi.y, 10, 1e-9);
    EXPECT_NEAR(+lo.x, 0, 1e-9);
    EXPECT_NEAR(+hi.x, 20, 1e-9);

    // The L suffix selects the index overload. A plain 0 converts equally well to long and to a
    // null record pointer, and the call would be ambiguous.
    ASSERT_EQ(list.GetOutsideRect(0L, &lo, &hi), 1);
    EXPECT_DOUBLE_EQ(+hi.y, 9);  // the text's top
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_DOUBLE_EQ(+hi.y, 9);
    EXPECT_EQ(list.GetOutsideRect(1L, &lo, &hi), 0);
}

TEST_F(MeasureStoreTest, DrawLeavesOutHiddenAngleExtensionsAndDeleteErasesAll) {
    // Each line has a colour of its own, so a log entry can be traced back to its line.
    constexpr int32_t kLine0 = 0x000011, kLine1 = 0x000022;
    MEASURE m{};
    m.kind = 505;
    m.show_ext1 = 0;
    m.show_ext2 = 1;
    m.lines[0] = MakeLine(0, 10, 10, 100, 10);
    m.lines[0].header.colour = kLine0;
    m.lines[1] = MakeLine(0, 10, 10, 10, 100);
    m.lines[1].header.colour = kLine1;
    m.line_count = 3;
    m.lines[2] = MakeLine(0, 10, 10, 50, 50);
    m.lines[2].header.colour = static_cast<int32_t>(CDraw::BkColor);  // shown in AgColor
    m.text_count = 1;
    m.texts[0] = MakeText(0, 50, 50, "45");
    ASSERT_EQ(list.MakeMeasure(&m), 1);

    // The surface comes after the append, so the log starts with what Draw does.
    WindowOnSurface window;
    EXPECT_EQ(list.Draw(1), 0);
    EXPECT_TRUE(window.surface.Log().empty());
    ASSERT_EQ(list.Draw(0), 1);
    const std::vector<COLORREF> drawn = window.Colours();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), COLORREF(kLine0)), 0);
    EXPECT_GE(std::count(drawn.begin(), drawn.end(), COLORREF(kLine1)), 1);
    EXPECT_GE(std::count(drawn.begin(), drawn.end(), CDraw::AgColor), 1);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), CDraw::BkColor), 0);

    // Without this the entries of Draw would mix with those of the erasing, and the check that
    // every colour is BkColor would fail.
    window.surface.Clear();
    ASSERT_EQ(list.Delete(0), 1);
    const std::vector<COLORREF> erased = window.Colours();
    ASSERT_GE(erased.size(), 3u) << "both lines and the text";
    for (COLORREF c : erased) EXPECT_EQ(c, CDraw::BkColor);
}

}  // namespace
