// The gradient-line dialog offscreen: made hidden by the start with the
// length 1000, a length above 0 handed to the command without the dialog
// hiding itself, every other text refused with a beep, and its cancel
// ending the command.
#include <gtest/gtest.h>

#include <string>

#include "drawing/gradient_line_dlg.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

using GradientLineDlgTest =
    CommandDialogTest<CGradientLineCommand, InstallGradientLineDialog, ResetGradientLineHooks>;

TEST_F(GradientLineDlgTest, TheStartMakesItHiddenWithItsLength) {
    ModuleBinding module = BindModule<CGradientLineCommand>();
    CGradientLineDlg& dlg = CGradientLineDlg::Instance();
    ASSERT_EQ(module.start(CGradientLineCommand::kGradientLine), 1);
    ASSERT_TRUE(dlg.Made());
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.Command(), CGradientLineCommand::kGradientLine);
    // The dialog lives as long as the program and keeps the length last
    // given (1000 at first); its field shows that length.
    EXPECT_DOUBLE_EQ(std::stod(DialogItemText(dlg, CGradientLineDlg::kLengthEdit)), dlg.length);
}

TEST_F(GradientLineDlgTest, DecideHandsALengthAboveZeroAndRefusesAnyOtherText) {
    ModuleBinding module = BindModule<CGradientLineCommand>();
    CGradientLineDlg& dlg = CGradientLineDlg::Instance();
    ASSERT_EQ(module.start(CGradientLineCommand::kGradientLine), 1);
    const struct {
        const char* text;
        double taken;  // 0: refused
    } cases[] = {
        {"12.5", 12.5}, {"12.3456789", static_cast<double>(12.3456789f)},
        {"", 0},        {"0", 0},  {"-5", 0}, {"abc", 0}, {"inf", 0}, {"nan", 0}, {"1e40", 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(dlg.Show(1), 1);
        dlg.length = 0;
        beeps = 0;
        const double before = CGradientLineCommand::LastLength();
        ASSERT_TRUE(SetDialogEditText(dlg, CGradientLineDlg::kLengthEdit, c.text)) << c.text;
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide)) << c.text;
        EXPECT_EQ(beeps, c.taken > 0 ? 0 : 1) << c.text;
        EXPECT_EQ(CGradientLineCommand::LastLength(), c.taken > 0 ? c.taken : before) << c.text;
        EXPECT_TRUE(dlg.IsWindowVisible()) << c.text << ": the command decides what the dialog shows";
    }
    // Enter decides too.
    ASSERT_TRUE(SetDialogEditText(dlg, CGradientLineDlg::kLengthEdit, "7"));
    PressDialogKey(dlg, CGradientLineDlg::kLengthEdit, VK_RETURN);
    EXPECT_EQ(CGradientLineCommand::LastLength(), 7);
}

TEST_F(GradientLineDlgTest, CancelAndEscapeEndTheCommand) {
    ModuleBinding module = BindModule<CGradientLineCommand>();
    CGradientLineDlg& dlg = CGradientLineDlg::Instance();
    for (bool key : {false, true}) {
        ASSERT_EQ(module.start(CGradientLineCommand::kGradientLine), 1);
        ASSERT_EQ(dlg.Show(1), 1);
        if (key) {
            PressDialogKey(dlg, CGradientLineDlg::kLengthEdit, VK_ESCAPE);
        } else {
            ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
        }
        EXPECT_EQ(+CWorkList::data.mode, 0) << key;
        EXPECT_FALSE(dlg.IsWindowVisible()) << key;
    }
}

}  // namespace
