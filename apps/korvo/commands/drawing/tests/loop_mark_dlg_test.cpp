// The closed-loop mark dialog offscreen: its values for the run (pitch 10,
// size 1, dot), the size and shape offered for 140 only, OK refused while
// the pitch (or for 140 the size) is not above 0, OK starting the loop and
// "ｷｬﾝｾﾙ" ending the command; and the command's right-button menu.
#include <gtest/gtest.h>

#include "shared/tests/command_dialog_fixture.h"
#include "drawing/loop_mark_dlg.h"
#include "platform/menu.h"
#include "workset/workset.h"

namespace {

using LoopMarkDlgTest = CommandDialogTest<CLoopMarkCommand, InstallLoopMarkDialog, ResetLoopMarkHooks>;

TEST_F(LoopMarkDlgTest, OkTakesUsableValuesAndCancelEndsTheCommand) {
    ModuleBinding module = BindModule<CLoopMarkCommand>();
    ASSERT_EQ(module.start(139), 1);
    CLoopMarkDlg& dlg = CLoopMarkDlg::Instance();
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_DOUBLE_EQ(dlg.param.pitch, 10);
    EXPECT_DOUBLE_EQ(dlg.param.size, 1);
    EXPECT_EQ(+dlg.param.shape, 3);
    EXPECT_FALSE(dlg.GetDlgItem(CLoopMarkDlg::kSize)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(CLoopMarkDlg::kShape)->IsWindowEnabled());

    ASSERT_TRUE(SetDialogEditText(dlg, CLoopMarkDlg::kPitch, "0"));
    ASSERT_TRUE(PressDialogButton(dlg, 902));
    EXPECT_EQ(CLoopMarkCommand::Step(), CLoopMarkCommand::kStepParameters);
    EXPECT_TRUE(dlg.IsWindowVisible());
    ASSERT_TRUE(SetDialogEditText(dlg, CLoopMarkDlg::kPitch, "7.5"));
    ASSERT_TRUE(SetDialogEditText(dlg, CLoopMarkDlg::kPitch, "x"));
    EXPECT_DOUBLE_EQ(dlg.param.pitch, 7.5);
    ASSERT_TRUE(PressDialogButton(dlg, 902));
    EXPECT_EQ(CLoopMarkCommand::Step(), CLoopMarkCommand::kStepVertex);
    EXPECT_FALSE(dlg.IsWindowVisible());

    // 140 offers the size and shape, and needs a size above 0.
    ASSERT_EQ(module.start(140), 1);
    EXPECT_TRUE(dlg.GetDlgItem(CLoopMarkDlg::kSize)->IsWindowEnabled());
    ASSERT_TRUE(SetDialogEditText(dlg, CLoopMarkDlg::kSize, "0"));
    ASSERT_TRUE(PressDialogButton(dlg, 902));
    EXPECT_EQ(CLoopMarkCommand::Step(), CLoopMarkCommand::kStepParameters);
    ASSERT_TRUE(SetDialogEditText(dlg, CLoopMarkDlg::kSize, "2"));
    ASSERT_TRUE(PressDialogButton(dlg, 902));
    EXPECT_EQ(CLoopMarkCommand::Step(), CLoopMarkCommand::kStepVertex);
    EXPECT_DOUBLE_EQ(dlg.param.pitch, 7.5);  // kept for the run

    ASSERT_EQ(module.start(138), 1);
    ASSERT_TRUE(PressDialogButton(dlg, 2));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(LoopMarkDlgTest, TheRightButtonMenuOffersTheCommandsItems) {
    ExpectMenuItems(kLoopMarkMenu, {560u, 561u, 568u, 569u, 570u, 571u});
    EXPECT_EQ(LoopMarkDialogHooks().popup(10, 10), 0);  // no drawing window
}

}  // namespace
