// A command preparing its modeless dialog or bar brings the main program
// window to the front (and so the keyboard to the program), also when the
// dialog was made before; a bar shown for typing takes the keyboard itself.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "app_dialog_fixture.h"
#include "drawing/array_point_command.h"
#include "drawing/array_point_dlg.h"
#include "drawing/figure_bars.h"
#include "platform/frame.h"
#include "platform/wnd.h"

namespace {

class MainWindowFrontTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        ASSERT_TRUE(main_.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
        ASSERT_TRUE(other_.Create(nullptr, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
        saved_ = CPeerLink::Fwnd;
        CPeerLink::Fwnd = &main_;
    }
    void TearDown() override {
        CPeerLink::Fwnd = saved_;
        other_.DestroyWindow();
        main_.DestroyWindow();
        AppDialogTest::TearDown();
    }
    CFrameWnd main_;
    CFrameWnd other_;

private:
    CWnd* saved_ = nullptr;
};

TEST_F(MainWindowFrontTest, PreparingADialogOrBarBringsTheMainWindowForward) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    CConstraintBar constraint;
    CRectSizeBar size;
    const std::vector<Case> cases = {
        {"array points by pitch", [] { CArrayPointDlg::Instance().Prepare(CArrayPointCommand::kByPitch); }},
        {"array points, made before", [] { CArrayPointDlg::Instance().Prepare(CArrayPointCommand::kByPitch); }},
        {"constraint bar", [&] { constraint.Setup(108); }},
        {"constraint bar, made before", [&] { constraint.Setup(109); }},
        {"rectangle size bar", [&] { size.Setup(116); }},
    };
    for (const Case& c : cases) {
        SetForegroundWindow(other_.GetSafeHwnd());
        ASSERT_EQ(GetFocus(), other_.GetSafeHwnd()) << c.what;
        c.prepare();
        EXPECT_EQ(GetFocus(), main_.GetSafeHwnd()) << c.what;
    }

    // Shown for typing, the bar takes the keyboard into its value field.
    ASSERT_EQ(constraint.ShowBar(1), 1);
    EXPECT_EQ(GetParent(GetFocus()), constraint.GetSafeHwnd());
    constraint.ShowBar(0);
    CArrayPointDlg::Instance().ShowWindow(SW_HIDE);
}

}  // namespace
