// The reinforcing-bar list: appending and numbering, deleting, figure
// removal, painting, the rectangle test, extents and the file section.
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "draw/draw.h"
#include "listcommon/rect_cases.h"
#include "listcommon/store.h"
#include "listcommon/window_surface.h"
#include "platform/clock.h"
#include "rebartest/rebar_fixture.h"

namespace {

using namespace rebartest;
using sectionchain::Section;

// Using-declarations bring in whole overload sets, so each form of GetOutsideRect (whole list,
// index, record) is callable on the probe.
struct BarProbe : CRebarList {
    using CRebarList::GetOutsideRect;
    using CRebarList::IsRectData;
    using CRebarList::ReadZemformat;
    using CRebarList::WriteZemformat;
};

// Builds an item from figure lists. Counts are not checked here, so a caller must pass no more
// figures than the item has slots of that kind; tests that need a count beyond the slots overwrite
// the count field afterwards.
RCB_ITEM Item(const std::vector<LINE>& lines, const std::vector<CIRL>& circles = {},
              const std::vector<PTDT>& points = {}) {
    RCB_ITEM item;
    // An item is filed whole, unused slots and hooks included, so they have to be zero for the
    // byte-for-byte comparison to hold.
    std::memset(&item, 0, sizeof item);
    item.line_count = static_cast<uint8_t>(lines.size());
    item.circle_count = static_cast<uint8_t>(circles.size());
    item.point_count = static_cast<uint8_t>(points.size());
    for (size_t k = 0; k < lines.size(); ++k) item.lines[k] = lines[k];
    for (size_t k = 0; k < circles.size(); ++k) item.circles[k] = circles[k];
    for (size_t k = 0; k < points.size(); ++k) item.points[k] = points[k];
    return item;
}

// A caller's bar element: its arrays live in vectors the record points into.
struct CallerBar {
    // The vectors are filled before the body runs, so Point() can take their addresses. A plain
    // copy of a CallerBar would leave its record pointing into the source's vectors until Point()
    // is called on the copy.
    CallerBar(std::vector<RCB_ITEM> items_, std::vector<LINE> frame = {}, std::vector<CIRL> arcs = {})
        : lines(std::move(frame)), circles(std::move(arcs)), items(std::move(items_)) {
        std::memset(&record, 0, sizeof record);
        record.head.layout = 1;
        record.head.group = 1;
        record.head.pitch = 200;
        // A marker in a reserved byte: the append and read tests look for it to show that the head
        // is carried over whole.
        record.head.reserved[3] = 0x5A;
        Point();
    }
    // Sets the record's counts and pointers from the vectors. Call it again after adding to a
    // vector, since push_back changes the size and may move the storage; changing an element in
    // place needs no new call.
    void Point() {
        record.line_count = static_cast<int32_t>(lines.size());
        record.circle_count = static_cast<int32_t>(circles.size());
        record.item_count = static_cast<int32_t>(items.size());
        // data() of an empty vector may or may not be null, so an absent array is made null
        // explicitly.
        record.lines = lines.empty() ? nullptr : lines.data();
        record.circles = circles.empty() ? nullptr : circles.data();
        record.items = items.empty() ? nullptr : items.data();
    }
    RCBONE record;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<RCB_ITEM> items;
};

// Two items of one line each, in a frame of four lines and an arc.
CallerBar FramedBar(double x = 0) {
    // A square 200 wide centred on (x, 0), far outside the item figures, so a result that wrongly
    // took in the frame would show at once.
    std::vector<LINE> frame = {Line(x - 100, -100, x + 100, -100), Line(x + 100, -100, x + 100, 100),
                               Line(x + 100, 100, x - 100, 100), Line(x - 100, 100, x - 100, -100)};
    // An id and a kind byte that numbering would overwrite; finding them again shows that the
    // frame was left out of it.
    frame[0].header.id = 901;
    frame[0].header.flag = 7;
    // The second item's arc reaches x + 14 and y = 7, which sets the far corner of the bar's box.
    return CallerBar({Item({Line(x, 0, x + 10, 0)}), Item({Line(x, 5, x + 10, 5)}, {Circle(x + 12, 5, 2)})},
                     frame, {Circle(x, 0, 150)});
}

// The index is not checked; i must lie below CRebarList::No.
const RCBONE& At(long i) { return CRebarList::data[i]; }

class RebarListTest : public ListTest<BarProbe> {
protected:
    // Two elements with ids far below the tick counts the tests fix.
    void FillTwo() {
        // With the tick fixed, the ids are known: the first bar gets 100 and its three item
        // figures 100 to 102; the second gets 100 + 5 = 105, the 5 being the first bar's seed.
        ScopedTickCount ticks(100);
        for (int k = 0; k < 2; ++k) {
            CallerBar bar = FramedBar(20.0 * k);
            // A failed ASSERT leaves this helper but not the test that called it.
            ASSERT_EQ(list.MakeRcbone(&bar.record), 1);
        }
    }
    ReadResult ReadAt(const char* mark, const std::vector<uint8_t>& bytes, size_t cut = 0) {
        return ReadInChain(Section::kRebar, mark, bytes, [&](CFile* f) { return list.ReadZemformat(f); }, cut);
    }
    std::vector<uint8_t> Written(int* result) {
        return sectionchain::WrittenBytes("bars-out", [&](CFile* f) { return list.WriteZemformat(f); }, result);
    }
};

TEST_F(RebarListTest, AppendNumbersOnlyTheItemFiguresAndCopiesTheArrays) {
    CallerBar bar = FramedBar();
    // A 3-4-5 triangle: the measured length must be 5 and the angle atan2(4, 3). The vector keeps
    // its size, so the record's pointer still holds.
    bar.lines[1] = Line(0, 0, 3, 4);
    // Gives the item a start hook, so that numbering or marking it by mistake would be seen below.
    bar.items[0].start.shape = 1;
    bar.items[0].start.line = Line(7, 7, 8, 8);
    const DWORD t = 6000;
    {
        ScopedTickCount ticks(t);
        ASSERT_EQ(list.MakeRcbone(&bar.record), 1);
    }
    ASSERT_EQ(CRebarList::No, 1);
    const RCBONE& r = At(0);
    // The unary plus makes a copy of the value: the records are packed, and the macros' reference
    // parameters cannot bind to a packed field. It also turns byte fields into int, so they print
    // as numbers.
    EXPECT_EQ(+r.head.id, static_cast<int32_t>(t));
    EXPECT_EQ(+bar.record.head.id, static_cast<int32_t>(t));
    EXPECT_EQ(+r.head.reserved[3], 0x5A);
    // The first item figure shares the element's id, and the ids then run on from item to item: t,
    // t + 1, t + 2.
    EXPECT_EQ(+r.items[0].lines[0].header.id, static_cast<int32_t>(t));
    EXPECT_EQ(+r.items[1].lines[0].header.id, static_cast<int32_t>(t) + 1);
    EXPECT_EQ(+r.items[1].circles[0].header.id, static_cast<int32_t>(t) + 2);
    EXPECT_EQ(+r.items[0].lines[0].header.flag, CRebarList::kKindCode);
    EXPECT_EQ(+r.items[1].circles[0].header.flag, CRebarList::kKindCode);
    EXPECT_EQ(+r.items[0].lines[0].length, 10);
    // The frame keeps its ids and kind bytes but gets its measures.
    EXPECT_EQ(+r.lines[0].header.id, 901);
    EXPECT_EQ(+r.lines[0].header.flag, 7);
    EXPECT_EQ(+r.lines[1].length, 5);
    EXPECT_DOUBLE_EQ(+r.lines[1].angle, std::atan2(4, 3));
    EXPECT_EQ(+r.items[0].start.line.x2, 8) << "hooks are carried as given";
    EXPECT_EQ(+r.items[0].start.line.header.flag, 0);
    // The store's arrays are its own.
    EXPECT_NE(+r.lines, +bar.record.lines);
    EXPECT_NE(+r.items, +bar.record.items);
    // Numbering is done on the store's copy; of the caller's element, the head id is written back
    // but the item figures stay at 0.
    EXPECT_EQ(+bar.items[0].lines[0].header.id, 0);

    // The next element's seed: cutup(x1 + y1) of both item lines (0 and 5).
    CallerBar next = FramedBar(3.6);
    ScopedTickCount ticks(50000);
    ASSERT_EQ(list.MakeRcbone(&next.record), 1);
    // The 5 comes from the bar already stored at x = 0, whose lines start at (0, 0) and (0, 5).
    // The bar being appended starts at x = 3.6 and would have given a larger sum.
    EXPECT_EQ(+At(1).head.id, 50000 + 0 + 5);
}

TEST_F(RebarListTest, AppendRefusesUnsoundElements) {
    // Two sound elements come first, so that a refusal can be seen to leave the count at 2.
    FillTwo();
    struct Case {
        const char* name;
        void (*damage)(CallerBar*);
    } cases[] = {
        {"negative frame line count", [](CallerBar* b) { b->record.line_count = -1; }},
        {"frame arcs without their array", [](CallerBar* b) { b->record.circles = nullptr; }},
        {"items without their array", [](CallerBar* b) { b->record.items = nullptr; }},
        {"an item of 11 lines", [](CallerBar* b) { b->items[1].line_count = kBarItemFigures + 1; }},
    };
    // Each case damages a fresh bar after its constructor has run Point(), so the bad count or
    // null pointer is not set right again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallerBar bar = FramedBar();
        c.damage(&bar);
        EXPECT_EQ(list.MakeRcbone(&bar.record), 0);
        EXPECT_EQ(CRebarList::No, 2);
    }
}

TEST_F(RebarListTest, DeleteReleasesTheElementAndMovesTheLastIntoItsSlot) {
    FillTwo();
    CallerBar third = FramedBar(40);
    ASSERT_EQ(list.MakeRcbone(&third.record), 1);
    // Kept for comparing addresses: it shows that the arrays changed slot without being copied.
    const RCB_ITEM* lastItems = +At(2).items;
    listcommon::testing::ScopedWindowSurface window(4721);
    // With three elements the valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(list.Delete(3), 0);
    EXPECT_EQ(list.Delete(-1), 0);
    EXPECT_TRUE(window.surface.Log().empty());
    // The order is not kept: elements 0, 1, 2 become 2, 1.
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(CRebarList::No, 2);
    EXPECT_EQ(+At(0).items, lastItems) << "the last element's arrays move with it";
    ASSERT_FALSE(window.surface.Log().empty());
    for (const auto& drawn : window.surface.Log()) EXPECT_EQ(drawn.colour, CDraw::BkColor);
    // Here the last element itself goes, so nothing moves and slot 0 must be untouched.
    ASSERT_EQ(list.Delete(1), 1);
    EXPECT_EQ(CRebarList::No, 1);
    EXPECT_EQ(+At(0).items, lastItems);
}

TEST_F(RebarListTest, RemoveTakesTheFigureOutOfEveryItemThatHoldsIt) {
    CallerBar bar({Item({Line(0, 0, 1, 0), Line(1, 0, 2, 0)}), Item({Line(0, 1, 1, 1)}),
                   Item({Line(0, 2, 1, 2), Line(5, 5, 6, 6)}, {}, {Point(3, 3)})},
                  {Line(-9, -9, 9, -9)});
    ASSERT_EQ(list.MakeRcbone(&bar.record), 1);
    RCBONE& r = CRebarList::data[0];
    // Give item 2's first line the id of item 0's first line (the frame too).
    const int32_t shared = r.items[0].lines[0].header.id;
    // This has to follow the append, which gives the item figures ids of their own and would undo
    // a shared one.
    r.items[2].lines[0].header.id = shared;
    r.lines[0].header.id = shared;
    const int32_t keptId = r.items[2].lines[1].header.id;
    listcommon::testing::ScopedWindowSurface window(4722);
    LINE line{};
    line.header.id = shared;
    EXPECT_EQ(list.Remove(1, &line), 0);
    ASSERT_EQ(list.Remove(0, &line), 1);
    EXPECT_EQ(+r.items[0].line_count, 1);
    EXPECT_EQ(+r.items[1].line_count, 1);
    EXPECT_EQ(+r.items[2].line_count, 1);
    // The line behind the removed one closes up into slot 0.
    EXPECT_EQ(+r.items[2].lines[0].header.id, keptId);
    EXPECT_EQ(+r.line_count, 1) << "the frame is not searched";
    // One erasure for each of the two items that held the line.
    EXPECT_EQ(window.surface.Log().size(), 2u);
    for (const auto& drawn : window.surface.Log()) EXPECT_EQ(drawn.colour, CDraw::BkColor);

    PTDT point{};
    point.header.id = 424242;
    // An id that no point has is still answered with 1, and the items stay as they are.
    EXPECT_EQ(list.Remove(0, &point), 1);
    EXPECT_EQ(+r.items[2].point_count, 1);
    point.header.id = r.items[2].points[0].header.id;
    EXPECT_EQ(list.Remove(0, &point), 1);
    EXPECT_EQ(+r.items[2].point_count, 0);
}

TEST_F(RebarListTest, DrawShowsTheFrameOnlyWhenAskedAndErasesInTheBackground) {
    CallerBar bar({Item({Line(0, 0, 10, 0, static_cast<int32_t>(CDraw::BkColor))}, {}, {Point(1, 1)})},
                  {Line(-5, -5, 5, -5, 0x0000FF)});
    listcommon::testing::ScopedWindowSurface window(4723);
    ASSERT_EQ(list.Draw(&bar.record), 1);
    const size_t withoutFrame = window.surface.Log().size();
    ASSERT_GE(withoutFrame, 2u);
    // The item line was given the background colour, yet drawing must not use it, or the line
    // would be invisible.
    for (const auto& drawn : window.surface.Log()) EXPECT_NE(drawn.colour, CDraw::BkColor);
    EXPECT_EQ(window.surface.Log().back().colour, CDraw::AgColor);
    window.surface.Clear();
    // This value of show switches the frame on; its single line adds one entry to the log, ahead
    // of the item's figures.
    bar.record.head.show = 0x10;
    ASSERT_EQ(list.Draw(&bar.record), 1);
    EXPECT_EQ(window.surface.Log().size(), withoutFrame + 1);
    EXPECT_EQ(window.surface.Log().front().colour, 0x0000FFu);
    window.surface.Clear();
    // show is still set, so erasing covers the frame line too and logs as many figures as the
    // drawing did.
    ASSERT_EQ(list.Erase(&bar.record), 1);
    EXPECT_EQ(window.surface.Log().size(), withoutFrame + 1);
    for (const auto& drawn : window.surface.Log()) EXPECT_EQ(drawn.colour, CDraw::BkColor);
}

TEST_F(RebarListTest, ExtentsAndRectangleTestsCountOnlyTheBarItems) {
    // Recognisable starting corners, so that a call which leaves them alone can be told from one
    // that sets them.
    DPT lo{7, 7}, hi{8, 8};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    CallerBar bare({}, {Line(0, 0, 1, 1)});
    EXPECT_EQ(list.GetOutsideRect(&bare.record, &lo, &hi), 1);
    EXPECT_EQ(+lo.x, 7) << "an element without items has no box";

    // A frame far larger than the bars does not widen the box.
    CallerBar bar = FramedBar();
    ASSERT_EQ(list.MakeRcbone(&bar.record), 1);
    // The suffix selects the index overload; a plain 0 could also be taken as a null record
    // pointer.
    ASSERT_EQ(list.GetOutsideRect(0L, &lo, &hi), 1);
    EXPECT_EQ(+lo.x, 0);
    EXPECT_EQ(+lo.y, 0);
    // The lines end at x = 10, but the arc around (12, 5) with radius 2 reaches 14, and 7 in y.
    EXPECT_EQ(+hi.x, 14);
    EXPECT_EQ(+hi.y, 7);
    EXPECT_EQ(list.GetOutsideRect(1L, &lo, &hi), 0);
    // An item with a single point extends the list's box to exactly that point; the point's size
    // is not added.
    CallerBar right({Item({}, {}, {Point(50, -2)})});
    ASSERT_EQ(list.MakeRcbone(&right.record), 1);
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(+lo.y, -2);
    EXPECT_EQ(+hi.x, 50);

    // Each row holds a name, an element index, two corners and the expected answer. The first
    // rectangle contains neither end of the line, so crossing is enough. The arc's rightmost point
    // (14, 5) lies in the second. The point at x = 50 still counts for a rectangle starting at
    // 50.0005, which shows a tolerance.
    const listcommon::testing::RectCase cases[] = {
        {"item line", 0, {4, -1}, {6, 1}, 1},
        {"item arc", 0, {13.9, 4}, {15, 6}, 1},
        {"frame line only", 0, {-101, -101}, {-99, -99}, 0},
        {"point 0.0005 outside", 1, {50.0005, -3}, {51, -1}, 1},
        {"past the end", 2, {-1000, -1000}, {1000, 1000}, 0},
    };
    listcommon::testing::ExpectRectCases(list, cases);
}

// ---------------------------------------------------------------- section

// The section of one element: 4 frame lines, 1 frame arc, 3 items.
std::vector<uint8_t> SectionOfOne(int32_t lines = 4, int32_t arcs = 1, int32_t items = 3) {
    std::vector<uint8_t> bytes;
    const auto put = [&](const void* p, size_t n) {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    const auto putInt = [&](int32_t v) { put(&v, sizeof v); };
    CallerBar bar = FramedBar();
    // Point() is not needed after this: the bytes below come from the vectors, and of the record
    // just the head is used.
    bar.items.push_back(Item({Line(0, 9, 4, 9)}, {}, {Point(2, 2)}));
    bar.record.head.id = 4321;
    // Measured as a store measures them, so that a written copy matches.
    for (LINE& l : bar.lines) listcommon::MeasureLine(&l);
    for (RCB_ITEM& item : bar.items) {
        // Runs over the whole slot array and not just line_count entries, as the item is filed
        // with its unused slots.
        for (LINE& l : item.lines) listcommon::MeasureLine(&l);
    }
    putInt(1);
    put(&bar.record.head, sizeof bar.record.head);
    // Both frame counts come before the frame's figures, while the item count follows them, in the
    // order WriteBars uses.
    putInt(lines);
    putInt(arcs);
    put(bar.lines.data(), sizeof(LINE) * 4);
    put(bar.circles.data(), sizeof(CIRL));
    putInt(items);
    put(bar.items.data(), sizeof(RCB_ITEM) * 3);
    return bytes;
}

TEST_F(RebarListTest, ASectionIsReadWithFreshIdsAndWrittenBackByteForByte) {
    const std::vector<uint8_t> bytes = SectionOfOne();
    // 4 for the bar count, 256 head, 8 for two counts, 4 * 63 lines, 55 arc and 4 item count make
    // 579; three items of 1939 bytes add 5817.
    ASSERT_EQ(bytes.size(), 6396u);
    const ReadResult read = ReadAt(kMark3, bytes);
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.position, bytes.size());
    ASSERT_EQ(CRebarList::No, 1);
    const RCBONE& r = At(0);
    EXPECT_NE(+r.head.id, 4321);
    EXPECT_EQ(+r.head.reserved[3], 0x5A);
    ASSERT_EQ(+r.line_count, 4);
    ASSERT_EQ(+r.item_count, 3);
    EXPECT_EQ(+r.items[0].lines[0].header.id, r.head.id);
    // Within an item the points are numbered before the lines, and the lines before the arcs: item
    // 2's point gets + 3 and its line + 4.
    EXPECT_EQ(+r.items[2].points[0].header.id, r.head.id + 3);
    EXPECT_EQ(+r.items[2].lines[0].header.id, r.head.id + 4);
    EXPECT_EQ(+r.items[2].points[0].header.flag, CRebarList::kKindCode);

    int result = 0;
    const std::vector<uint8_t> written = Written(&result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(written.size(), bytes.size());
    // The written bytes are the read ones but for the fresh ids.
    std::vector<uint8_t> expected = bytes;
    const int32_t id = r.head.id;
    // The head's id is its first field, directly behind the 4-byte bar count.
    sectionchain::Put<int32_t>(&expected, 4, id);
    // Offset of the first item: 579 bytes of count, head and frame come before it.
    const size_t items = 4 + 256 + 8 + 4 * 63 + 55 + 4;
    const size_t lines = offsetof(RCB_ITEM, lines);
    const size_t points = offsetof(RCB_ITEM, points);
    const size_t circles = offsetof(RCB_ITEM, circles);
    const std::pair<size_t, int32_t> numbered[] = {
        {items + lines, id},
        {items + sizeof(RCB_ITEM) + lines, id + 1},
        {items + sizeof(RCB_ITEM) + circles, id + 2},
        {items + 2 * sizeof(RCB_ITEM) + points, id + 3},
        {items + 2 * sizeof(RCB_ITEM) + lines, id + 4},
    };
    // A figure begins with its id, followed at byte 4 by its kind byte. The frame's figures are
    // not in the table, so they must come back exactly as filed.
    for (const auto& [at, figureId] : numbered) {
        sectionchain::Put<int32_t>(&expected, at, figureId);
        sectionchain::Put<uint8_t>(&expected, at + 4, CRebarList::kKindCode);
    }
    EXPECT_EQ(written, expected);
}

TEST_F(RebarListTest, TheWalkEndsWhereTheWrittenSectionEnds) {
    CallerBar bar = FramedBar();
    bar.items.push_back(Item({Line(0, 9, 4, 9)}));
    // Needed after push_back: the record still says two items and may point at storage that has
    // been given up.
    bar.Point();
    ASSERT_EQ(list.MakeRcbone(&bar.record), 1);
    int result = 0;
    const std::vector<uint8_t> section = Written(&result);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(section.size(), 6396u);
    sectionchain::ChainFile file(kTag50);
    file.EmptyBefore(Section::kRebar);
    const uint64_t start = file.Size();
    // More data follows the section, so the walk has to stop by its counts and not at the end of
    // the file.
    file.Bytes(section.data(), section.size()).EmptySection(Section::kRebarDim);
    const std::string path = file.Save("bars-walk");
    EXPECT_EQ(list.SeekToTop(path.c_str()), start);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), start + 6396);
    // The next list's section starts where this one ends, so a wrong end here would misplace the
    // bar dimensions too.
    EXPECT_EQ(CRebarDimList().SeekToTop(path.c_str()), start + 6396);
}

TEST_F(RebarListTest, OnlyTheRebarServicePackMarksBringTheSection) {
    const std::vector<uint8_t> bytes = SectionOfOne();
    // The section has one record and the list starts with two, so 1 means read, 0 emptied and 2
    // untouched.
    ExpectOnlyRebarMarksBringTheSection<CRebarList>(
        bytes, 1, [&] { FillTwo(); },
        [&](const char* mark, const std::vector<uint8_t>& section) { return ReadAt(mark, section); });
    ExpectNoSectionUnder40<CRebarList>(
        bytes, [&] { FillTwo(); },
        [&](const char* mark, const std::vector<uint8_t>& section) { return ReadAt(mark, section); },
        [&](int* result) { return Written(result); });
}

TEST_F(RebarListTest, ADamagedSectionIsRefusedKeepingTheListAndThePosition) {
    const std::vector<uint8_t> good = SectionOfOne();
    constexpr size_t kCounts = 4 + 256;
    // The counts start at 260 and the item count lies at 260 + 8 + 252 + 55 = 575, with the first
    // item at 579.
    constexpr size_t kItemCount = kCounts + 8 + 4 * 63 + 55;
    constexpr size_t kFirstItem = kItemCount + 4;
    std::vector<uint8_t> manyLines = good;
    // The sizes still add up, so the file reads through; it is the soundness check at the end of
    // ReadBar that refuses it.
    manyLines[kFirstItem + sizeof(RCB_ITEM) + offsetof(RCB_ITEM, line_count)] = kBarItemFigures + 1;
    // The cases fail at different steps. A bar count of 2 passes the size estimate, 2 * 268 bytes,
    // and fails when the second bar's head cannot be read. Four items need 7756 bytes where about
    // 5800 are left, so they are refused before memory is taken.
    const std::vector<Damaged> cases = {
        {"negative count", sectionchain::WithValue<int32_t>(good, 0, -1), 0},
        {"count beyond the bars", sectionchain::WithValue<int32_t>(good, 0, 2), 0},
        {"negative frame line count", sectionchain::WithValue<int32_t>(good, kCounts, -4), 0},
        {"frame arcs past the end", sectionchain::WithValue<int32_t>(good, kCounts + 4, 0x01000000), 0},
        {"negative item count", sectionchain::WithValue<int32_t>(good, kItemCount, -1), 0},
        {"items past the end", sectionchain::WithValue<int32_t>(good, kItemCount, 4), 0},
        {"an item of 11 lines", manyLines, 0},
        {"cut one byte short", good, 1},
    };
    int32_t firstId = 0;
    ExpectEveryDamagedReadRefused<CRebarList>(
        cases,
        [&] {
            FillTwo();
            // Taken anew after each fill, for comparison once the read has been refused.
            firstId = At(0).head.id;
        },
        [&](const char* mark, const std::vector<uint8_t>& bytes, size_t cut) { return ReadAt(mark, bytes, cut); },
        [&] {
            EXPECT_EQ(+At(0).head.id, firstId);
            // The second bar stands at x = 20, so its arc's centre is at 20 + 12 = 32; reading it
            // shows that the old arrays are still in place.
            EXPECT_EQ(+At(1).items[1].circles[0].x, 32);
        });
}

TEST_F(RebarListTest, AnUnsoundListIsNotWritten) {
    FillTwo();
    CRebarList::data[1].items[0].circle_count = kBarItemFigures + 1;
    int result = 1;
    // Soundness is checked over the whole list before the first byte goes out, so a bad second
    // element leaves no partial section behind.
    EXPECT_TRUE(Written(&result).empty());
    EXPECT_EQ(result, 0);
    CRebarList::data[1].items[0].circle_count = 0;
    // The true count is put back at the end, because the list's data is static and the fixture
    // still has to release it.
    const int32_t held = CRebarList::data[1].line_count;
    CRebarList::data[1].line_count = -1;
    EXPECT_TRUE(Written(&result).empty());
    EXPECT_EQ(result, 0);
    CRebarList::data[1].line_count = held;
}

}  // namespace
