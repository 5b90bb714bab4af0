// The child frames' fixture: a main window of the window layer on Qt,
// the drawing window's dispatcher host, an empty drawing of A3 paper and
// the frames' services recorded (questions, reports, saves), the window
// records and the compact copies cleared after each case.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "child_frame.h"
#include "compact_store_internal.h"
#include "compactset/compactlist.h"
#include "dispatcher_services.h"
#include "gridset/gridset.h"
#include "listcommon/test_drawing.h"
#include "main_frame.h"
#include "mode_dispatcher.h"
#include "module_registry.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "qt_test_app.h"
#include "window_records.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/zeminfo.h"

class ChildFrameTest : public zemfile_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        TestApplication();
        layer_ = std::make_unique<CQtWindowLayer>();
        ClearWindowRecords();
        CChildFrame::frame_created = 0;
        CChildFrame::swap_pending = 0;
        CZemInfo::_tbl->head.drawing.window = 0;
        CZemInfo::_tbl->head.drawing.paper_width = 420;
        CZemInfo::_tbl->head.drawing.paper_height = 297;
        std::memset(&CWorkList::data, 0, sizeof CWorkList::data);
        // The selection filter's switches change what a click means.
        std::memset(&CWorkList::f_select, 0, sizeof CWorkList::f_select);
        CZemInfo::ms = MS_LST{};
        CDrawWnd::ResetInput();
        CDrawWnd::SetHost(&host_);
        ResetChildFrameServices();
        ResetDispatcherServices();
        ChildFrameServices& s = ChildServices();
        s.ask = [this](const char* text, const char*, UINT) {
            prompts_.push_back(text);
            return answer_;
        };
        s.report = [this](const char* text) { reports_.push_back(text); };
        s.save_drawing = [this] {
            saved_.push_back(Lines());
            return 1;
        };
        ASSERT_TRUE(main_.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    }
    void TearDown() override {
        DestroyAllWindows();
        frames_.clear();
        CCompactList store;
        for (int i = CZemInfo::b_mdi.count; i >= 1; --i)
            store.FreeMemory(static_cast<char*>(CZemInfo::b_mdi.wnd[i].compact));
        ClearWindowRecords();
        compactset_internal::SetBufferAllocator(nullptr);
        CModuleRegistry::UnregisterAll();
        CDrawWnd::SetHost(nullptr);
        ResetChildFrameServices();
        layer_.reset();
        CStreetList::No = 0;
        // No drawing is left in the store or the display list for later cases.
        file.EmptyDrawing();
        CDisplayList().GetDataFromList();
        std::memset(&CWorkList::data, 0, sizeof CWorkList::data);
        CChildFrame::swap_pending = 0;
        CChildFrame::frame_created = 0;
        DrawingTest::TearDown();
    }

    static int Lines() { return CSingleList::data.pos.count[kSingleLines]; }

    // The drawing file command's part: the live drawing out, a frame, then
    // the new drawing of `lines` lines in it. Null when refused.
    CChildFrame* Open(const char* path, int lines) {
        if (CZemInfo::b_mdi.count > 0 && CCompactList().SwapData() != 1) {
            ADD_FAILURE() << "swap-out " << CCompactList::LastSwapError();
            return nullptr;
        }
        auto frame = std::make_unique<CChildFrame>();
        if (!frame->CreateDrawingFrame(path, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, &main_)) {
            ADD_FAILURE() << "frame refused";
            return nullptr;
        }
        const int record = WindowRecordOf(frame->DrawWindow().m_hWnd);
        EXPECT_NE(record, 0);
        for (int r : {0, record}) {
            std::strncpy(CZemInfo::b_mdi.wnd[r].path, path, sizeof CZemInfo::b_mdi.wnd[r].path - 1);
            CZemInfo::b_mdi.wnd[r].groups = CZemInfo::_tbl->head.groups;
        }
        file.EmptyDrawing();
        std::vector<LINE> l;
        for (int i = 0; i < lines; ++i) l.push_back(listcommon::testing::MakeLine(0, 10.0 * i, 10, 10.0 * i + 5, 20));
        AddLines(l);
        Pump();
        frames_.push_back(std::move(frame));
        return frames_.back().get();
    }
    static void Pump() {
        for (int i = 0; i < 5; ++i) CheckMessage();
    }
    static HWND Live() { return CZemInfo::b_mdi.wnd[0].window; }
    static HWND Current() { return CZemInfo::_tbl->head.drawing.window; }

    CMDIFrameWnd main_;
    CDispatcherHost host_;
    std::unique_ptr<CQtWindowLayer> layer_;
    std::vector<std::unique_ptr<CChildFrame>> frames_;
    int answer_ = IDYES;
    std::vector<std::string> prompts_;
    std::vector<std::string> reports_;
    std::vector<int> saved_;
};

