// The scale change's dialog offscreen, installed as the program installs
// it: shown afresh at every base point (title, factor 1, step 1), the step
// it keeps for every kind of text, a step not above 0 refused at the spin
// with a beep, Enter committing with the spin back at 0, and its cancel
// ending the command.
#include <gtest/gtest.h>

#include <string>

#include "edit/scale_dlg.h"
#include "platform/controls.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

using ScaleDlgTest = CommandDialogTest<CScaleCommand, InstallScaleDialog, ResetScaleHooks>;

std::string Title(CDialog& dlg) {
    char text[64] = {};
    dlg.GetWindowText(text, sizeof text);
    return text;
}

bool Arrow(CDialog& dlg, int direction) {
    ControlInput input;
    input.kind = ControlInput::Kind::kArrow;
    input.index = direction;
    return ApplyControlInput(dlg.GetDlgItem(CScaleDlg::kSpin)->GetSafeHwnd(), input);
}

TEST_F(ScaleDlgTest, ShownAfreshForEachCommand) {
    CScaleDlg& dlg = CScaleDlg::Instance();
    ASSERT_EQ(dlg.ShowAfresh(304), 1);
    EXPECT_EQ(Title(dlg), "拡大");
    EXPECT_EQ(DialogItemText(dlg, CScaleDlg::kFactorText), "1");
    EXPECT_EQ(DialogItemText(dlg, CScaleDlg::kStep), "1");
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(CScaleDlg::kStep)->GetSafeHwnd());
    for (const char* text : {"3", "nan", "", "inf", "-"}) ASSERT_TRUE(SetDialogEditText(dlg, CScaleDlg::kStep, text));
    dlg.Show(0);
    ASSERT_EQ(dlg.Show(1), 1);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CScaleDlg::kStep)), 3.0) << "the last finite step";

    ASSERT_EQ(dlg.ShowAfresh(305), 1);
    EXPECT_EQ(Title(dlg), "縮小");
    EXPECT_EQ(DialogItemText(dlg, CScaleDlg::kFactorText), "1/1");
    EXPECT_EQ(DialogItemText(dlg, CScaleDlg::kStep), "1") << "a new base point starts at step 1";
}

TEST_F(ScaleDlgTest, AStepNotAboveZeroIsRefusedAtTheSpin) {
    CScaleDlg& dlg = CScaleDlg::Instance();
    ModuleBinding module = BindModule<CScaleCommand>();
    ASSERT_EQ(module.start(304), 1);
    ASSERT_EQ(dlg.ShowAfresh(304), 1);
    for (const char* bad : {"0", "-1"}) {
        ASSERT_TRUE(SetDialogEditText(dlg, CScaleDlg::kStep, bad));
        ASSERT_TRUE(Arrow(dlg, +1)) << bad;
        EXPECT_TRUE(dlg.IsWindowVisible());
    }
    EXPECT_EQ(beeps, 2);
    ASSERT_TRUE(SetDialogEditText(dlg, CScaleDlg::kStep, "2"));
    // With no selection the command only starts over; the dialog stays for more.
    ASSERT_TRUE(Arrow(dlg, +1));
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(beeps, 2);

    PressDialogKey(dlg, CScaleDlg::kStep, VK_RETURN);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dynamic_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(CScaleDlg::kSpin))->GetPos(), 0)
        << "Enter sets the spin back";

    ASSERT_EQ(dlg.ShowAfresh(304), 1);
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0) << "the cancel releases the command";
    ExpectMenuItems(152, {560, 561, 562, 563, 564, 565, 566, 567});
}

}  // namespace
