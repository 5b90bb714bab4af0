/*
 * Checks three things: that each converter owns its record table, that only one conversion runs at
 * a time, and that the progress window pumps messages and notices a stop. Converters get a table
 * of their own from their constructor, while the native-file reader is a static pointer common to
 * them. The conversion guard is likewise process-wide, so a refusal reaches converters that did
 * not start the running conversion. The progress tests set the tick count by hand, and their
 * fixture puts back the clock, the frame window pointer and the recorded windows between tests.
 */
#include "DxfPort/DxfPort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "../src/dxf_progress.h"
#include "PeerLink/PeerLink.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "platform/wnd.h"

namespace {

// Fills every record of every table of `table` with `mark`.
void Fill(_TABLE* table, char mark) {
    // The head announces full tables, so the bytes set below are exactly the records it counts;
    // Holds later checks the group count together with the bytes.
    table->head.groups = CDxfPort::kTableCapacity;
    table->head.layers = CDxfPort::kTableCapacity;
    table->head.fonts = CDxfPort::kTableCapacity;
    table->head.pens = CDxfPort::kTableCapacity;
    std::memset(table->group, mark, sizeof(GROUP_REC) * CDxfPort::kTableCapacity);
    std::memset(table->layer, mark, sizeof(LAYER_REC) * CDxfPort::kTableCapacity);
    std::memset(table->font, mark, sizeof(FONT_REC) * CDxfPort::kTableCapacity);
    std::memset(table->pen, mark, sizeof(SXFPEN_REC) * CDxfPort::kTableCapacity);
}

// True when every record of `table` still holds `mark`.
bool Holds(const _TABLE* table, char mark) {
    // Comparing byte by byte also covers padding inside the records, which works because Fill set
    // those bytes with memset too.
    auto all = [mark](const void* records, size_t bytes) {
        const char* p = static_cast<const char*>(records);
        for (size_t i = 0; i < bytes; ++i)
            if (p[i] != mark) return false;
        return true;
    };
    const size_t n = CDxfPort::kTableCapacity;
    const int groups = table->head.groups;
    return groups == CDxfPort::kTableCapacity && all(table->group, sizeof(GROUP_REC) * n) &&
           all(table->layer, sizeof(LAYER_REC) * n) && all(table->font, sizeof(FONT_REC) * n) &&
           all(table->pen, sizeof(SXFPEN_REC) * n);
}

TEST(DxfPortTest, EachConverterKeepsItsOwnTableWhicheverGoesFirst) {
    // Both orders of destruction are run, since a table shared by two converters could go
    // unnoticed when only one order is tried.
    for (const bool laterGoesFirst : {true, false}) {
        auto earlier = std::make_unique<CDxfPort>();
        CZemFile* const shared = CDxfPort::zem;
        ASSERT_NE(shared, nullptr);
        // Marked before the second converter is made, so a constructor that wrote into the first
        // one's table would show up in the Holds check below.
        Fill(earlier->b_tbl, 'a');
        auto later = std::make_unique<CDxfPort>();
        EXPECT_EQ(CDxfPort::zem, shared) << "a second converter makes no second native-file reader";
        ASSERT_NE(later->b_tbl, nullptr);
        EXPECT_NE(later->b_tbl, earlier->b_tbl);
        // The table is packed: its pointers are copied out, never bound.
        const GROUP_REC* laterGroups = later->b_tbl->group;
        const GROUP_REC* earlierGroups = earlier->b_tbl->group;
        EXPECT_NE(laterGroups, earlierGroups);
        Fill(later->b_tbl, 'b');
        EXPECT_TRUE(Holds(earlier->b_tbl, 'a')) << "the later converter's table is a copy of its own";

        // References to the two owners, so reset() destroys the chosen converter itself. With
        // laterGoesFirst true the earlier one survives and must still hold 'a'; otherwise the
        // later one must hold 'b'.
        std::unique_ptr<CDxfPort>& gone = laterGoesFirst ? later : earlier;
        std::unique_ptr<CDxfPort>& kept = laterGoesFirst ? earlier : later;
        const char keptMark = laterGoesFirst ? 'a' : 'b';
        gone.reset();
        // Under ASan a freed table would be caught here.
        EXPECT_TRUE(Holds(kept->b_tbl, keptMark)) << laterGoesFirst;
        Fill(kept->b_tbl, 'c');
        EXPECT_TRUE(Holds(kept->b_tbl, 'c'));
        kept.reset();
        EXPECT_EQ(CDxfPort::zem, shared) << "the native-file reader lives on with the process";
    }
}

TEST(DxfPortTest, OneConversionRunsAtATime) {
    EXPECT_FALSE(CDxfPort::Converting());
    {
        // The guard holds the conversion until the end of this block; the check after the block
        // relies on its destructor giving it up.
        CDxfPort::Conversion first;
        EXPECT_TRUE(first.Held());
        EXPECT_TRUE(CDxfPort::Converting());
        {
            // A drop or a companion's request arriving through the pump.
            CDxfPort::Conversion second;
            EXPECT_FALSE(second.Held());
        }
        EXPECT_TRUE(CDxfPort::Converting()) << "a refused request does not end the running conversion";
        // Every file operation of any converter is refused meanwhile and
        // leaves the running conversion in place.
        CDxfPort other;
        EXPECT_EQ(other.ReadFile("/nonexistent/a.dxf", "/nonexistent/a.zem"), 0);
        EXPECT_EQ(other.WriteFile("/nonexistent/a.dxf"), 0);
        EXPECT_EQ(other.WriteFile("/nonexistent/a.zem", "/nonexistent/a.dxf"), 0);
        EXPECT_TRUE(CDxfPort::Converting());
    }
    EXPECT_FALSE(CDxfPort::Converting());
    CDxfPort::Conversion next;
    EXPECT_TRUE(next.Held());
}

class DxfProgressTest : public ::testing::Test {
protected:
    void SetUp() override { ClearUiRecord(); }
    // Fwnd must be cleared here because a test may have pointed it at a frame on its own stack,
    // which is gone by now.
    void TearDown() override {
        SetTickCountForTesting(std::nullopt);
        CPeerLink::Fwnd = nullptr;
        ClearUiRecord();
        DestroyAllWindows();
    }
};

TEST_F(DxfProgressTest, PumpPassesAtMostOnceEvery30Milliseconds) {
    // The rows share one pump, so each is measured from the last row that passed: 1029 is 29 ms
    // after 1000 and is refused, 1030 passes and becomes the new start, 1031 is then only 1 ms
    // later. Across the wrap, 0x0D minus 0xFFFFFFF0 is 29 in unsigned 32-bit arithmetic.
    struct Step {
        DWORD ticks;
        bool pumps;
    } steps[] = {
        {1000, true},         // the first call pumps at once
        {1000, false},        {1029, false}, {1030, true}, {1031, false}, {1100, true},
        {0xFFFFFFF0u, true},  // a long gap
        {0x0000000Du, false}, // 29 ms later, across the wrap of the tick count
        {0x0000000Eu, true},
    };
    int pumped = 0;
    // The callback returns 1, 2, 3 and so on, yet Pump is expected to return 1 for each pass, so
    // its result is not the callback's number.
    CDxfMessagePump pump([&pumped] { return ++pumped; });
    int expected = 0;
    for (const Step& step : steps) {
        SetTickCountForTesting(step.ticks);
        EXPECT_EQ(pump.Pump(), step.pumps ? 1 : 0) << step.ticks;
        expected += step.pumps ? 1 : 0;
        EXPECT_EQ(pumped, expected) << step.ticks;
    }
}

TEST_F(DxfProgressTest, WithoutAFrameWindowOpensCentredOnTheScreen) {
    ASSERT_EQ(CPeerLink::Fwnd, nullptr);
    // Declared outside the block so the handle can still be asked about after the dialog object is
    // destroyed.
    HWND hwnd = kNoWindow;
    {
        CDxfProgressDlg progress;
        EXPECT_EQ(progress.goOn, 1);
        ASSERT_TRUE(progress.IsOpen());
        hwnd = progress.GetSafeHwnd();
        CWnd* dialog = CWnd::FromHandle(hwnd);
        ASSERT_NE(dialog, nullptr);
        char caption[64] = {};
        dialog->GetWindowText(caption, sizeof caption);
        EXPECT_STREQ(caption, "DXF変換");
        RECT r;
        dialog->GetWindowRect(&r);
        // The halves are taken separately, which can differ by one from half the difference: 4 / 2
        // - 3 / 2 is 1, while (4 - 3) / 2 is 0.
        EXPECT_EQ(r.left, kHeadlessScreenWidth / 2 - (r.right - r.left) / 2);
        EXPECT_EQ(r.top, kHeadlessScreenHeight / 2 - (r.bottom - r.top) / 2);

        progress.SetFileName("plan.dxf");
        progress.SetMessage("ENTITIESを読み込み中 ");
        progress.SetRange(70000);  // travels as 16 bits
        progress.SetPos(100);
        EXPECT_EQ(progress.Model().fileName, "plan.dxf");
        EXPECT_EQ(progress.Model().message, "ENTITIESを読み込み中 ");
        // 70000 - 65536 = 4464 is what remains in the low 16 bits.
        EXPECT_EQ(progress.Model().range, 4464);
        EXPECT_EQ(progress.Model().pos, 100);
    }
    EXPECT_FALSE(IsWindow(hwnd)) << "the window goes with the dialog object";
}

TEST_F(DxfProgressTest, CentresOnTheFrameWindowsSizeNotItsPlace) {
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, RECT{300, 200, 1100, 800}, nullptr, 0));
    // Set before the dialog is made, because the window already opens in the constructor. If the
    // frame's place counted, left would come out 300 larger and top 200 larger.
    CPeerLink::Fwnd = &frame;
    CDxfProgressDlg progress;
    RECT r;
    CWnd::FromHandle(progress.GetSafeHwnd())->GetWindowRect(&r);
    RECT client;
    frame.GetClientRect(&client);
    EXPECT_EQ(r.left, client.right / 2 - (r.right - r.left) / 2);
    EXPECT_EQ(r.top, client.bottom / 2 - (r.bottom - r.top) / 2);
}

TEST_F(DxfProgressTest, StopIsSeenAtTheFirstPumpThatPasses) {
    SetTickCountForTesting(5000);
    CDxfProgressDlg progress;
    // This first call passes at 5000 and starts the 30 ms interval; 5010 falls inside it, and 5030
    // is the first tick at which the cancel can be seen.
    EXPECT_EQ(progress.CheckMessage(), 1);
    progress.PressCancel();
    SetTickCountForTesting(5010);
    EXPECT_EQ(progress.CheckMessage(), 1) << "within 30 ms the pump is passed over";
    EXPECT_TRUE(progress.IsOpen());
    SetTickCountForTesting(5030);
    EXPECT_EQ(progress.CheckMessage(), 0);
    EXPECT_EQ(progress.goOn, 0);
    EXPECT_FALSE(progress.IsOpen());
    // Changes after the stop go nowhere and do not fail.
    progress.SetPos(3);
    // The tick count is still 5030, so no new pump is due. At 5010 a call passed over returned 1;
    // the 0 here shows that the stop is remembered.
    EXPECT_EQ(progress.CheckMessage(), 0);
}

}  // namespace
