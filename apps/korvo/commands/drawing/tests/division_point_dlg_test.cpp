// The division-point dialog offscreen: made hidden at the start, shown with
// the count, the count checked before it becomes an integer (below 1,
// beyond an int, or no finite number beeps and stays), and the cancel
// ending the command.
#include <gtest/gtest.h>

#include "drawing/division_point_dlg.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

using DivisionPointDlgTest =
    CommandDialogTest<CDivisionPointCommand, InstallDivisionPointDialog, ResetDivisionPointHooks>;

TEST_F(DivisionPointDlgTest, DecideHandsAWholeCountOverAndRefusesEveryOtherText) {
    ModuleBinding module = BindModule<CDivisionPointCommand>();
    ASSERT_EQ(module.start(312), 1);
    CDivisionPointDlg& dlg = CDivisionPointDlg::Instance();
    EXPECT_TRUE(dlg.Made());
    EXPECT_FALSE(dlg.IsWindowVisible());
    ASSERT_EQ(dlg.Show(1), 1);
    EXPECT_EQ(DialogItemText(dlg, CDivisionPointDlg::kCount), "2");

    struct Case {
        const char* text;
        int count;  // 0: refused with a beep
    } cases[] = {
        {"4", 4},    {"2.9", 2},  {"2147483647", 0}, {"0", 0},   {"-1", 0}, {"0.5", 0},
        {"", 0},     {"x", 0},    {"inf", 0},        {"nan", 0}, {"1e10", 0}, {"1e40", 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(dlg.Show(1), 1) << c.text;
        beeps = 0;
        const int before = CDivisionPointCommand::LastCount();
        ASSERT_TRUE(SetDialogEditText(dlg, CDivisionPointDlg::kCount, c.text)) << c.text;
        ASSERT_TRUE(PressDialogButton(dlg, 902)) << c.text;
        EXPECT_EQ(CDivisionPointCommand::LastCount(), c.count != 0 ? c.count : before) << c.text;
        EXPECT_EQ(beeps, c.count != 0 ? 0 : 1) << c.text;
        EXPECT_EQ(dlg.IsWindowVisible(), c.count == 0) << c.text;
    }
    // Enter decides too.
    ASSERT_EQ(dlg.Show(1), 1);
    ASSERT_TRUE(SetDialogEditText(dlg, CDivisionPointDlg::kCount, "6"));
    PressDialogKey(dlg, CDivisionPointDlg::kCount, VK_RETURN);
    EXPECT_EQ(CDivisionPointCommand::LastCount(), 6);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(DivisionPointDlgTest, CancelEndsTheCommand) {
    ModuleBinding module = BindModule<CDivisionPointCommand>();
    ASSERT_EQ(module.start(312), 1);
    CDivisionPointDlg& dlg = CDivisionPointDlg::Instance();
    ASSERT_EQ(dlg.Show(1), 1);
    ASSERT_TRUE(PressDialogButton(dlg, 323));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

}  // namespace
