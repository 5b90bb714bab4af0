// The array point dialog offscreen: its labels per command, its number
// fields (a text that is no number keeps the field's previous value), OK
// handing the values to the command and "ｷｬﾝｾﾙ" ending it.
#include <gtest/gtest.h>

#include "shared/tests/command_dialog_fixture.h"
#include "drawing/array_point_dlg.h"
#include "workset/workset.h"

namespace {

using ArrayPointDlgTest = CommandDialogTest<CArrayPointCommand, InstallArrayPointDialog, ResetArrayPointDialog>;

TEST_F(ArrayPointDlgTest, FieldsKeepTheirLastNumberAndOkStartsThePlacement) {
    ModuleBinding module = BindModule<CArrayPointCommand>();
    ASSERT_EQ(module.start(142), 1);
    CArrayPointDlg& dlg = CArrayPointDlg::Instance();
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(DialogItemText(dlg, CArrayPointDlg::kLabel), "点を配列する間隔");

    ASSERT_TRUE(SetDialogEditText(dlg, CArrayPointDlg::kAmount, "12.5"));
    ASSERT_TRUE(SetDialogEditText(dlg, CArrayPointDlg::kAmount, "abc"));
    EXPECT_DOUBLE_EQ(dlg.param.pitch, 12.5);
    ASSERT_TRUE(SetDialogEditText(dlg, CArrayPointDlg::kSize, "2"));
    ASSERT_TRUE(SetDialogEditText(dlg, CArrayPointDlg::kSize, ""));
    EXPECT_DOUBLE_EQ(dlg.param.size, 2);

    ASSERT_TRUE(PressDialogButton(dlg, 902));
    EXPECT_EQ(CArrayPointCommand::Step(), CArrayPointCommand::kStepFirst);
    EXPECT_DOUBLE_EQ(CArrayPointCommand::Parameters().pitch, 12.5);
    EXPECT_FALSE(dlg.IsWindowVisible());

    // The division count, and the values kept for the next start.
    ASSERT_EQ(module.start(143), 1);
    EXPECT_EQ(DialogItemText(dlg, CArrayPointDlg::kLabel), "２点間の分割り数");
    ASSERT_TRUE(SetDialogEditText(dlg, CArrayPointDlg::kAmount, "6"));
    ASSERT_TRUE(SetDialogEditText(dlg, CArrayPointDlg::kAmount, "six"));
    EXPECT_EQ(dlg.param.count, 6);
    EXPECT_DOUBLE_EQ(dlg.param.size, 2);

    ASSERT_TRUE(PressDialogButton(dlg, 323));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CArrayPointCommand::Step(), CArrayPointCommand::kStepParameters);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

// The window goes with the main window it belongs to; the object stays and
// makes it again at the command's next start.
TEST_F(ArrayPointDlgTest, AWindowTakenAwayIsMadeAgainAtTheNextStart) {
    ModuleBinding module = BindModule<CArrayPointCommand>();
    ASSERT_EQ(module.start(142), 1);
    CArrayPointDlg& dlg = CArrayPointDlg::Instance();
    ASSERT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(module.hide_dialog(), 0);

    ASSERT_EQ(module.start(143), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(DialogItemText(dlg, CArrayPointDlg::kLabel), "２点間の分割り数");
    ASSERT_TRUE(PressDialogButton(dlg, 323));
    EXPECT_EQ(CArrayPointCommand::Step(), CArrayPointCommand::kStepParameters);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

}  // namespace
