// The main frame's drawing file commands on real child frames: the record
// total each window remembers at open and save.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "compactset/compactlist.h"
#include "dispatcher_services.h"
#include "listcommon/test_drawing.h"
#include "main_frame.h"
#include "module_registry.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "qt_test_app.h"
#include "wallset/wallset.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::testing::MakeLine;

class FileCommandsTest : public zemfile_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        TestApplication();
        layer_ = std::make_unique<CQtWindowLayer>();
        ClearWindowRecords();
        CChildFrame::frame_created = 0;
        CChildFrame::swap_pending = 0;
        CZemInfo::_tbl->head.drawing.window = 0;
        CDrawWnd::ResetInput();
        CDrawWnd::SetHost(&host_);
        ResetChildFrameServices();
        ResetDispatcherServices();
        ChildServices().report = [this](const char* text) { messages_.push_back(text); };
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
            messages_.push_back(text);
            return IDOK;
        });
        ASSERT_TRUE(main_.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
        mainWindow_ = CPeerLink::Pwnd;
        CPeerLink::Pwnd = &main_;
        folder_ = listcommon::testing::TestFolder("filecmds" + std::to_string(++folders_)) + "/";
    }
    void TearDown() override {
        SetMessageBoxHook({});
        CPeerLink::Pwnd = mainWindow_;
        DestroyAllWindows();
        CCompactList store;
        for (int i = CZemInfo::b_mdi.count; i >= 1; --i)
            store.FreeMemory(static_cast<char*>(CZemInfo::b_mdi.wnd[i].compact));
        ClearWindowRecords();
        CModuleRegistry::UnregisterAll();
        CDrawWnd::SetHost(nullptr);
        ResetChildFrameServices();
        layer_.reset();
        file.EmptyDrawing();
        CDisplayList().GetDataFromList();
        CChildFrame::swap_pending = 0;
        CChildFrame::frame_created = 0;
        DrawingTest::TearDown();
    }

    // No open window; the records keep the per-group arrays they own.
    static void ClearWindowRecords() {
        BMDI& mdi = CZemInfo::b_mdi;
        mdi.count = 0;
        for (BMDI_WND& record : mdi.wnd) {
            BMDI_WND cleared{};
            cleared.group_flags = record.group_flags;
            cleared.origin = record.origin;
            cleared.angle = record.angle;
            cleared.x_rate = record.x_rate;
            cleared.y_rate = record.y_rate;
            cleared.scale_x = record.scale_x;
            cleared.scale_y = record.scale_y;
            std::memcpy(&record, &cleared, sizeof record);
        }
    }
    static void Pump() {
        for (int i = 0; i < 5; ++i) CheckMessage();
    }
    static int Lines() { return CSingleList::data.pos.count[kSingleLines]; }
    static HWND Live() { return CZemInfo::b_mdi.wnd[0].window; }
    static CChildFrame* LiveFrame() { return CMainFrame::FrameOfDrawingWindow(Live()); }

    static std::vector<LINE> SomeLines(int n) {
        std::vector<LINE> l;
        for (int i = 0; i < n; ++i) l.push_back(MakeLine(0, 10.0 * i, 10, 10.0 * i + 5, 20));
        return l;
    }
    // A drawing file `name`.zem in the test folder holding `lines` lines;
    // the path without its extension.
    std::string Drawing(const std::string& name, int lines) {
        file.EmptyDrawing();
        if (lines > 0) AddLines(SomeLines(lines));
        const std::string path = folder_ + name;
        EXPECT_EQ(file.WriteFile((path + ".zem").c_str(), CZemInfo::_tbl), 1);
        file.EmptyDrawing();
        return path;
    }

    CMDIFrameWnd main_;
    CWnd* mainWindow_ = nullptr;
    CDispatcherHost host_;
    std::unique_ptr<CQtWindowLayer> layer_;
    std::vector<std::string> messages_;
    std::string folder_;
    static inline int folders_ = 0;
};

TEST_F(FileCommandsTest, RecordTotalCountsSingleFiguresAndElementRecords) {
    file.EmptyDrawing();
    EXPECT_EQ(CMainFrame::RecordTotal(), 0);
    AddLines(SomeLines(2));
    CWallList::No = 3;
    EXPECT_EQ(CMainFrame::RecordTotal(), 5);
    CWallList::No = 0;
}

TEST_F(FileCommandsTest, EachWindowRemembersTheTotalOfItsOpenAndOfItsLastSave) {
    const std::string plan = Drawing("plan", 3);
    ASSERT_EQ(CMainFrame::OpenDrawing(plan.c_str(), ""), 1);
    Pump();
    CChildFrame* planFrame = LiveFrame();
    ASSERT_NE(planFrame, nullptr);
    EXPECT_EQ(planFrame->LastSeenTotal(), 3);

    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    Pump();
    CChildFrame* unnamed = LiveFrame();
    ASSERT_NE(unnamed, nullptr);
    ASSERT_NE(unnamed, planFrame);
    EXPECT_EQ(unnamed->LastSeenTotal(), 0);

    planFrame->MDIActivate();
    Pump();
    ASSERT_EQ(LiveFrame(), planFrame);
    ASSERT_EQ(Lines(), 3);
    AddLines(SomeLines(4));
    EXPECT_EQ(planFrame->LastSeenTotal(), 3) << "a change alone moves nothing";
    ASSERT_EQ(CMainFrame::SaveDrawing(), 1);
    EXPECT_EQ(planFrame->LastSeenTotal(), 4);
    EXPECT_EQ(unnamed->LastSeenTotal(), 0) << "the other window keeps its own";
}

}  // namespace
