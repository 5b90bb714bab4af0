// The start dialog: each button closes it and only then runs its File menu
// command on the frame's router; buttons of commands the program cannot
// carry out yet are greyed; Cancel and Esc run nothing.
#include "dialogs/start_dlg.h"

#include <gtest/gtest.h>

#include <vector>

#include "app_dialog_fixture.h"
#include "child_frame.h"
#include "dispatcher_services.h"
#include "korvo_app.h"
#include "main_frame.h"

namespace {

class StartDialogTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBeepHook(nullptr);
        CMainFrame::ResetHooks();
        CMainFrame::Hooks().command = [this](int id, int) {
            ran.push_back(id);
            // The dialog has gone before its command runs.
            dialogGone.push_back(!IsWindow(shown));
            return 1;
        };
    }
    void TearDown() override {
        CMainFrame::ResetHooks();
        AppDialogTest::TearDown();
    }
    // Runs the dialog and answers it with `answer`, which gets the dialog.
    int Run(std::function<void(CDialog&)> answer) {
        AnswerNextDialog(kStartupTemplate, [this, answer](CDialog& dialog) {
            shown = dialog.GetSafeHwnd();
            answer(dialog);
        });
        return RunStartupDialog();
    }

    std::vector<int> ran;
    std::vector<bool> dialogGone;
    HWND shown = kNoWindow;
};

TEST_F(StartDialogTest, EnterStartsANewDrawingOnceTheDialogHasGone) {
    EXPECT_EQ(Run([](CDialog& dialog) {
                  EXPECT_EQ(dialog.GetDefID(), 212);
                  PressDialogKey(dialog, 0, VK_RETURN);
              }),
              360);
    EXPECT_EQ(ran, std::vector<int>{360});
    EXPECT_EQ(dialogGone, std::vector<bool>{true});
}

TEST_F(StartDialogTest, EachEnabledButtonRunsItsMenuCommandAndGreyedOnesAreOff) {
    for (const CStartupDlg::Button& button : CStartupDlg::kButtons) {
        SCOPED_TRACE(button.control);
        ran.clear();
        const bool offered = CMainFrame::CommandEnabled(button.command) != 0;
        const int result = Run([&](CDialog& dialog) {
            CWnd* item = dialog.GetDlgItem(button.control);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->IsWindowEnabled() != FALSE, offered);
            if (offered) {
                PressDialogButton(dialog, button.control);
            } else {
                PressDialogKey(dialog, 0, VK_ESCAPE);
            }
        });
        EXPECT_EQ(result, offered ? button.command : 0);
        EXPECT_EQ(ran, offered ? std::vector<int>{button.command} : std::vector<int>{});
    }
    // The P21 and SFC imports are on offer like the others.
    for (const int command : {372, 374}) EXPECT_EQ(CMainFrame::CommandEnabled(command), 1) << command;
}

TEST_F(StartDialogTest, CancelAndEscRunNothing) {
    EXPECT_EQ(Run([](CDialog& dialog) { PressDialogButton(dialog, IDCANCEL); }), 0);
    EXPECT_EQ(Run([](CDialog& dialog) { PressDialogKey(dialog, 0, VK_ESCAPE); }), 0);
    EXPECT_TRUE(ran.empty());
}

TEST_F(StartDialogTest, TheStartInstallsTheDialogTheBackgroundAndThePickHooks) {
    ResetChildFrameServices();
    ResetDispatcherServices();
    CKorvoApp::StartHooks() = CKorvoApp::Hooks();
    CMainFrame::InstallFrameTools();
    EXPECT_TRUE(static_cast<bool>(CKorvoApp::StartHooks().start_dialog));
    EXPECT_TRUE(static_cast<bool>(Services().left_click_hook));
    EXPECT_TRUE(static_cast<bool>(Services().select_condition));
    // A new window's background reaches the frame's command.
    const int kept = CMainFrame::current_background;
    CMainFrame::current_background = 50;
    ChildServices().set_background(51);
    EXPECT_EQ(CMainFrame::current_background, 51);
    CMainFrame::SetBackgroundColor(kept == 0 ? 50 : kept);
    CMainFrame::current_background = kept;
    ResetChildFrameServices();
    ResetDispatcherServices();
    CKorvoApp::StartHooks() = CKorvoApp::Hooks();
}

}  // namespace
