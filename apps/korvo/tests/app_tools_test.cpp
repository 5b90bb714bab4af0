// The tool commands on the program's own main frame: a choice in the pen
// bar reaches the frame's message map, and the background switch of a
// drawing window's menus reaches the frame's router.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "app_frame_fixture.h"
#include "child_frame.h"
#include "main_frame.h"
#include "module_registry.h"
#include "platform/controls.h"
#include "platform/wnd_backend.h"

namespace {

std::vector<int> g_kinds;

struct WallPen : public CDrawData {
    int SyncPen(int kind) {
        g_kinds.push_back(kind);
        return 1;
    }
};

class AppTools : public AppFrameTest {
protected:
    void TearDown() override {
        CModuleRegistry::UnregisterAll();
        AppFrameTest::TearDown();
    }
};

TEST_F(AppTools, PenBarChoiceAndBackgroundSwitchReachTheFrame) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    CModuleRegistry::Register("CWallCommand", BindModule<WallPen>());
    CWnd* bar = CPenSpec::InfoBar();
    ASSERT_NE(bar, nullptr);
    CComboBox* kinds = nullptr;
    for (HWND child : GetChildWindows(bar->m_hWnd)) {
        CWnd* w = CWnd::FromHandle(child);
        if (w != nullptr && w->GetDlgCtrlID() == static_cast<int>(CPenSpec::kLkindList)) {
            kinds = static_cast<CComboBox*>(w);
        }
    }
    ASSERT_NE(kinds, nullptr);
    const int chosen = CPenSpec::hfig.line_kind == 3 ? 4 : 3;
    kinds->SetCurSel(chosen);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(CPenSpec::kLkindList, CBN_SELCHANGE),
                       static_cast<LPARAM>(kinds->m_hWnd));
    EXPECT_EQ(+CPenSpec::hfig.line_kind, chosen);
    EXPECT_EQ(g_kinds, std::vector<int>{4});

    // The menu's background switch reaches the active drawing window's
    // frame, which hands it to the router.
    auto child = std::make_unique<CChildFrame>();
    ASSERT_TRUE(child->CreateDrawingFrame("図面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, frame));
    frame->MDIActivate(child.get());
    Pump();
    const HWND view = child->DrawWindow().m_hWnd;
    const int other = CMainFrame::current_background == 51 ? 50 : 51;
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(other, 0), 0);
    EXPECT_EQ(CMainFrame::current_background, other);
    const COLORREF brush = other == 50 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    EXPECT_EQ(FindWindowInfo(view)->windowClass.background, brush);
    EXPECT_EQ(+CZemInfo::_tbl->head.drawing.background, other == 50 ? 1 : 0);
    child->DestroyWindow();
}

}  // namespace
