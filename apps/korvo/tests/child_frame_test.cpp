// The child frame of a drawing on the Qt window layer: window records and
// compact buffers, the swap of drawings on activation and the repaint of
// inactive windows from their compact copies, the close prompt, and the
// drawing window's mouse protocol reaching the dispatcher through real Qt
// events.
#include "child_frame.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "compact_store_internal.h"
#include "compactset/compactlist.h"
#include "dispatcher_services.h"
#include "child_frame_fixture.h"
#include "main_frame.h"
#include "PeerLink/PeerLink.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "gridset/gridset.h"
#include "listcommon/test_drawing.h"
#include "mode_dispatcher.h"
#include "module_registry.h"
#include "platform/file.h"
#include "platform/qt_window_layer.h"
#include "qt_test_app.h"
#include "window_records.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::testing::MakeLine;

std::vector<std::string> g_log;

// A line command module that records what reaches it.
struct RecordingFigures : public CDrawData {
    int Start(int id) {
        CWorkList::data.mode = id;
        g_log.push_back("start " + std::to_string(id));
        return 1;
    }
    int OnMouse(int message, unsigned flags, int x, int y) {
        g_log.push_back("mouse " + std::to_string(message) + " " + std::to_string(flags) + " " +
                        std::to_string(x) + "," + std::to_string(y));
        return 1;
    }
};

TEST_F(ChildFrameTest, AWindowWhoseCompactBufferCannotBeHadIsRefused) {
    CChildFrame* first = Open("C:\\a\\first", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(+CZemInfo::b_mdi.count, 1);
    EXPECT_TRUE(CZemInfo::b_mdi.wnd[1].compact != nullptr);
    compactset_internal::SetBufferAllocator([](size_t) -> void* { return nullptr; });
    auto refused = std::make_unique<CChildFrame>();
    EXPECT_FALSE(refused->CreateDrawingFrame("C:\\a\\second", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, &main_));
    EXPECT_EQ(+CZemInfo::b_mdi.count, 1) << "no record is left for the refused window";
    EXPECT_TRUE(CZemInfo::b_mdi.wnd[1].window == first->DrawWindow().m_hWnd);
    EXPECT_EQ(Current(), first->DrawWindow().m_hWnd);
}

TEST_F(ChildFrameTest, ActivationSwapsAtTheNextPaintAndInactiveWindowsPaintTheirCompactCopy) {
    CChildFrame* a = Open("C:\\a\\drawing", 1);
    CChildFrame* b = Open("C:\\b\\drawing", 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const HWND wa = a->DrawWindow().m_hWnd;
    const HWND wb = b->DrawWindow().m_hWnd;
    EXPECT_EQ(CChildFrame::swap_pending, 0) << "a new frame's own activation swaps nothing";
    EXPECT_EQ(Live(), wb);
    EXPECT_EQ(Lines(), 2);

    // Activating the older frame: pending until its paint.
    a->MDIActivate();
    EXPECT_EQ(CChildFrame::swap_pending, 1);
    EXPECT_EQ(Current(), wa);
    EXPECT_TRUE(CWorkList::data.wnd == wa);
    EXPECT_EQ(Live(), wb) << "the live data is still the other drawing";
    Pump();
    EXPECT_EQ(CChildFrame::swap_pending, 0);
    EXPECT_EQ(Live(), wa);
    EXPECT_EQ(Lines(), 1);

    // The inactive window paints its two lines from its compact copy.
    const int record = WindowRecordOf(wb);
    CMP_LST counts{};
    std::memcpy(&counts, CZemInfo::b_mdi.wnd[record].compact_header, sizeof CZemInfo::b_mdi.wnd[record].compact_header);
    EXPECT_EQ(counts.n_ln, 2);
    ::InvalidateRect(wb, nullptr, FALSE);
    Pump();
    EXPECT_EQ(Live(), wa) << "an inactive window's paint reads no drawing";
    EXPECT_EQ(Lines(), 1);

    // And back.
    b->MDIActivate();
    Pump();
    EXPECT_EQ(Live(), wb);
    EXPECT_EQ(Lines(), 2);
}

TEST_F(ChildFrameTest, ClosePrompt) {
    struct Case {
        const char* name;
        int answer;
        bool elementsOnly;   // the drawing holds one grid and no figure
        bool closeInactive;  // close the older frame while the other is live
        bool pending;        // a swap to the closing frame is still pending
        bool closed;
        std::vector<int> saved;  // line counts of the drawings saved
    };
    const std::vector<Case> cases = {
        {"yes saves the live drawing", IDYES, false, false, false, true, {2}},
        {"yes saves a drawing of elements only", IDYES, true, false, false, true, {0}},
        {"yes saves an inactive window's own drawing", IDYES, false, true, false, true, {1}},
        {"yes saves a window whose swap is pending", IDYES, false, false, true, true, {1}},
        {"no discards", IDNO, false, false, false, true, {}},
        {"cancel keeps the window", IDCANCEL, false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChildFrame* a = Open("C:\\a\\drawing", 1);
        CChildFrame* b = Open("C:\\b\\drawing", c.elementsOnly ? 0 : 2);
        ASSERT_NE(b, nullptr);
        if (c.elementsOnly) CStreetList::No = 1;
        const HWND wa = a->DrawWindow().m_hWnd;
        const HWND wb = b->DrawWindow().m_hWnd;
        CChildFrame* closing = b;
        if (c.closeInactive) closing = a;
        if (c.pending) {
            a->MDIActivate();  // no paint yet
            ASSERT_EQ(CChildFrame::swap_pending, 1);
            closing = a;
        }
        const HWND own = closing->DrawWindow().m_hWnd;
        // Its undo history exists until the close.
        const std::string undo = CUndoStack::FileOf(own);
        if (!undo.empty()) {
            CFile f;
            ASSERT_TRUE(f.Open(undo.c_str(), CFile::modeCreate | CFile::modeWrite));
        }
        answer_ = c.answer;
        saved_.clear();
        prompts_.clear();
        closing->SendMessage(WM_CLOSE);
        Pump();
        EXPECT_EQ(prompts_, std::vector<std::string>{CChildFrame::kClosePrompt});
        EXPECT_EQ(saved_, c.saved);
        EXPECT_EQ(::IsWindow(own) != FALSE, !c.closed);
        EXPECT_EQ(+CZemInfo::b_mdi.count, c.closed ? 1 : 2);
        if (c.closed) {
            const HWND other = own == wa ? wb : wa;
            EXPECT_TRUE(CZemInfo::b_mdi.wnd[1].window == other);
            EXPECT_EQ(WindowRecordOf(own), 0);
            if (!undo.empty()) {
                EXPECT_FALSE(FileExists(undo.c_str())) << "the window's undo file goes with it";
            }
            // The remaining window shows its own drawing again.
            EXPECT_EQ(Current(), other);
            EXPECT_EQ(Live(), other);
            EXPECT_EQ(Lines(), other == wa ? 1 : (c.elementsOnly ? 0 : 2));
        }
        CStreetList::No = 0;
        for (auto& frame : frames_)
            if (::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
        frames_.clear();
        CCompactList store;
        for (int i = CZemInfo::b_mdi.count; i >= 1; --i)
            store.FreeMemory(static_cast<char*>(CZemInfo::b_mdi.wnd[i].compact));
        ClearWindowRecords();
        CChildFrame::swap_pending = 0;
        CChildFrame::frame_created = 0;
        CZemInfo::_tbl->head.drawing.window = 0;
    }
}

TEST_F(ChildFrameTest, TheMouseProtocolReachesTheDispatcherThroughQtEvents) {
    ASSERT_EQ(CModuleRegistry::Register("CFigureCommand", BindModule<RecordingFigures>()), 1);
    CChildFrame* a = Open("C:\\a\\drawing", 1);
    ASSERT_NE(a, nullptr);
    { CModeDispatcher d; d.StartCommand(108); }
    g_log.clear();
    QWidget* widget = CQtWindowLayer::Widget(a->DrawWindow().m_hWnd);
    ASSERT_NE(widget, nullptr);
    // A click counts at its release, at the point of its press.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(70, 50));
    Pump();
    // A right click.
    QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, QPoint(12, 7));
    Pump();
    EXPECT_EQ(g_log, (std::vector<std::string>{"mouse 513 0 40,30", "mouse 516 0 12,7"}));
    // A command of the drawing window's table goes to the router.
    std::vector<UINT> routed;
    ChildServices().route_command = [&routed](UINT id) { routed.push_back(id); };
    a->SendMessage(WM_COMMAND, 1052);
    a->SendMessage(WM_COMMAND, 108);
    EXPECT_EQ(routed, (std::vector<UINT>{1052, 108}));
}

// A drawing file handed to the program opens in a new window; the same
// drawing never opens twice, and one the reader refuses leaves no window
// and the previous drawing live, with the reader's reason shown.
TEST_F(ChildFrameTest, HandedDrawingOpensInANewWindowOrLeavesThePreviousLive) {
    std::vector<std::string> boxes;
    // The program's window and the box hook point into this case: given
    // back however it ends, so that no later case meets them.
    struct Restore {
        CWnd* const mainWindow = CPeerLink::Pwnd;
        ~Restore() {
            SetMessageBoxHook({});
            CPeerLink::Pwnd = mainWindow;
        }
    } restore;
    CPeerLink::Pwnd = &main_;
    SetMessageBoxHook([&boxes](HWND, const char* text, const char*, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    // In this process's own folder: the machine's other test runs open
    // their own handed drawing at the same time.
    const std::string stem = std::string(std::getenv("KORVO_HOME")) + "/handed_plan";
    AddLines({MakeLine(0, 0, 10, 0, 20), MakeLine(0, 5, 10, 5, 20), MakeLine(0, 9, 10, 9, 20)});
    ASSERT_EQ(file.WriteFile((stem + ".zem").c_str(), CZemInfo::_tbl), 1);
    {  // The same file cut short inside its last sections.
        std::FILE* whole = std::fopen((stem + ".zem").c_str(), "rb");
        ASSERT_NE(whole, nullptr);
        std::vector<char> bytes(1 << 20);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), whole));
        std::fclose(whole);
        std::FILE* cut = std::fopen((stem + "_cut.zem").c_str(), "wb");
        ASSERT_NE(cut, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size() - 80 - 9, cut);
        std::fclose(cut);
    }
    CChildFrame* first = Open("C:\\a\\first", 1);
    ASSERT_NE(first, nullptr);

    EXPECT_EQ(CMainFrame::OpenFile((stem + ".ZEM").c_str()), 1);
    Pump();
    ASSERT_EQ(+CZemInfo::b_mdi.count, 2);
    EXPECT_STREQ(CZemInfo::b_mdi.wnd[2].path, stem.c_str());
    EXPECT_STREQ(CZemInfo::b_mdi.wnd[0].path, stem.c_str());
    EXPECT_EQ(Lines(), 3);
    const HWND opened = CZemInfo::b_mdi.wnd[2].window;
    EXPECT_EQ(Live(), opened);

    EXPECT_EQ(CMainFrame::OpenDrawing(stem.c_str(), ""), 0) << "open already";
    EXPECT_EQ(+CZemInfo::b_mdi.count, 2);

    EXPECT_EQ(CMainFrame::OpenFile((stem + "_cut.zem").c_str()), 0);
    Pump();
    EXPECT_EQ(+CZemInfo::b_mdi.count, 2) << "no window for the refused drawing";
    EXPECT_EQ(Live(), opened);
    EXPECT_EQ(Lines(), 3) << "the previous drawing is live again, whole";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].empty());

    std::remove((stem + ".zem").c_str());
    std::remove((stem + "_cut.zem").c_str());
}

}  // namespace
