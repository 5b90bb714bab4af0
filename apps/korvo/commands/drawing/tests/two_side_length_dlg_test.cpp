// The two-side-length dialog offscreen: its default lengths, a text that is
// no number keeping the last length, OK handing both lengths to the command
// (which hides the dialog) and "ｷｬﾝｾﾙ" ending the command.
#include <gtest/gtest.h>

#include "shared/tests/command_dialog_fixture.h"
#include "drawing/two_side_length_dlg.h"
#include "workset/workset.h"

namespace {

using TwoSideLengthDlgTest =
    CommandDialogTest<CTwoSideLengthCommand, InstallTwoSideLengthDialog, ResetTwoSideLengthDialog>;

TEST_F(TwoSideLengthDlgTest, OkHandsBothLengthsAndCancelEndsTheCommand) {
    ModuleBinding module = BindModule<CTwoSideLengthCommand>();
    ASSERT_EQ(module.start(CTwoSideLengthCommand::kCommand), 1);
    CTwoSideLengthDlg& dlg = CTwoSideLengthDlg::Instance();
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_DOUBLE_EQ(dlg.side1, 100);
    EXPECT_DOUBLE_EQ(dlg.side2, 200);

    ASSERT_TRUE(SetDialogEditText(dlg, CTwoSideLengthDlg::kSide1Field, "300"));
    ASSERT_TRUE(SetDialogEditText(dlg, CTwoSideLengthDlg::kSide2Field, "400.5"));
    ASSERT_TRUE(SetDialogEditText(dlg, CTwoSideLengthDlg::kSide2Field, "x"));
    EXPECT_DOUBLE_EQ(dlg.side2, 400.5);
    ASSERT_TRUE(PressDialogButton(dlg, CTwoSideLengthCommand::kLengths));
    EXPECT_EQ(CTwoSideLengthCommand::Step(), CTwoSideLengthCommand::kStepBase);
    EXPECT_FALSE(dlg.IsWindowVisible());

    ASSERT_EQ(module.start(CTwoSideLengthCommand::kCommand), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_DOUBLE_EQ(dlg.side1, 300);
    ASSERT_TRUE(PressDialogButton(dlg, CTwoSideLengthCommand::kEscape));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CTwoSideLengthCommand::Step(), CTwoSideLengthCommand::kStepParameters);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

}  // namespace
