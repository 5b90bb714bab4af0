// The regular-polygon dialog offscreen: "6" at first, "半径" enabled only
// once "角数" was used, the number of sides checked before it becomes an
// integer (3 to 199, cut towards zero), the letters n and r pressing the
// buttons, and Enter and Esc that leave the command running.
#include <gtest/gtest.h>

#include "shape/regular_polygon_dlg.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

// The dialog object lives as long as the process and keeps the number read
// last; every case starts from the number a new dialog holds.
class RegularPolygonDlgTest
    : public CommandDialogTest<CRegularPolygonCommand, InstallRegularPolygonDialog, ResetRegularPolygonHooks> {
protected:
    void SetUp() override {
        CommandDialogTest::SetUp();
        CRegularPolygonDlg::Instance().value = CRegularPolygonDlg{}.value;
    }
};

TEST_F(RegularPolygonDlgTest, TheNumberOfSidesIsCheckedBeforeItBecomesAnInteger) {
    ModuleBinding module = BindModule<CRegularPolygonCommand>();
    ASSERT_EQ(module.start(136), 1);
    CRegularPolygonDlg& dlg = CRegularPolygonDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(DialogItemText(dlg, CRegularPolygonDlg::kValue), "6");
    EXPECT_FALSE(DialogItemEnabled(dlg, CRegularPolygonDlg::kRadiusButton));

    struct Case {
        const char* text;
        int sides;  // 0: refused with a beep
    } cases[] = {
        {"7.9", 7}, {"3", 3},   {"199.99", 199}, {"12,5", 12}, {"2", 0},    {"200", 0},    {"-3", 0},
        {"1e10", 0}, {"1e40", 0}, {"inf", 0},     {"nan,", 0},   {"abc", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(module.start(136), 1) << c.text;
        beeps = 0;
        ASSERT_TRUE(SetDialogEditText(dlg, CRegularPolygonDlg::kValue, "1")) << c.text;
        ASSERT_TRUE(SetDialogEditText(dlg, CRegularPolygonDlg::kValue, c.text)) << c.text;
        ASSERT_TRUE(PressDialogButton(dlg, CRegularPolygonDlg::kSidesButton)) << c.text;
        EXPECT_EQ(CRegularPolygonCommand::Sides(), c.sides) << c.text;
        EXPECT_EQ(beeps, c.sides == 0 ? 1 : 0) << c.text;
        EXPECT_EQ(DialogItemEnabled(dlg, CRegularPolygonDlg::kRadiusButton), c.sides != 0) << c.text;
        EXPECT_TRUE(dlg.IsWindowVisible()) << c.text;
    }
}

TEST_F(RegularPolygonDlgTest, TheLettersNAndRPressTheButtonsAndLeaveTheEdit) {
    ModuleBinding module = BindModule<CRegularPolygonCommand>();
    ASSERT_EQ(module.start(136), 1);
    CRegularPolygonDlg& dlg = CRegularPolygonDlg::Instance();
    ASSERT_TRUE(SetDialogEditText(dlg, CRegularPolygonDlg::kValue, "8"));
    ASSERT_TRUE(SetDialogEditText(dlg, CRegularPolygonDlg::kValue, "8n"));
    EXPECT_EQ(CRegularPolygonCommand::Sides(), 8);
    EXPECT_EQ(DialogItemText(dlg, CRegularPolygonDlg::kValue), "8");
    EXPECT_TRUE(DialogItemEnabled(dlg, CRegularPolygonDlg::kRadiusButton));
    // A letter alone is no shortcut.
    ASSERT_EQ(module.start(136), 1);
    ASSERT_TRUE(SetDialogEditText(dlg, CRegularPolygonDlg::kValue, "N"));
    EXPECT_EQ(CRegularPolygonCommand::Sides(), 0);
    EXPECT_EQ(DialogItemText(dlg, CRegularPolygonDlg::kValue), "N");
    // "r" hands the radius over; before the centre it is only kept.
    ASSERT_TRUE(SetDialogEditText(dlg, CRegularPolygonDlg::kValue, "5N"));
    ASSERT_TRUE(SetDialogEditText(dlg, CRegularPolygonDlg::kValue, "25R"));
    EXPECT_EQ(DialogItemText(dlg, CRegularPolygonDlg::kValue), "25");
    EXPECT_DOUBLE_EQ(CRegularPolygonCommand::Radius(), 25);
    EXPECT_EQ(CRegularPolygonCommand::Sides(), 5);
    ASSERT_TRUE(SetDialogEditText(dlg, CRegularPolygonDlg::kValue, "12"));
    ASSERT_TRUE(PressDialogButton(dlg, CRegularPolygonDlg::kRadiusButton));
    EXPECT_DOUBLE_EQ(CRegularPolygonCommand::Radius(), 12);
}

TEST_F(RegularPolygonDlgTest, EnterReadsOnlyAndEscapeHidesWithoutEndingTheCommand) {
    ModuleBinding module = BindModule<CRegularPolygonCommand>();
    ASSERT_EQ(module.start(136), 1);
    CRegularPolygonDlg& dlg = CRegularPolygonDlg::Instance();
    ASSERT_TRUE(SetDialogEditText(dlg, CRegularPolygonDlg::kValue, "9"));
    PressDialogKey(dlg, CRegularPolygonDlg::kValue, VK_RETURN);
    EXPECT_EQ(CRegularPolygonCommand::Sides(), 0);
    EXPECT_TRUE(dlg.IsWindowVisible());
    ASSERT_TRUE(PressDialogButton(dlg, CRegularPolygonDlg::kSidesButton));
    EXPECT_TRUE(DialogItemEnabled(dlg, CRegularPolygonDlg::kRadiusButton));
    PressDialogKey(dlg, CRegularPolygonDlg::kValue, VK_ESCAPE);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_FALSE(DialogItemEnabled(dlg, CRegularPolygonDlg::kRadiusButton));
    EXPECT_EQ(+CWorkList::data.mode, 136);
    EXPECT_EQ(CRegularPolygonCommand::Sides(), 9);
    // Another command's start hides it the same way.
    ASSERT_EQ(module.start(136), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    ASSERT_EQ(module.hide_dialog(), 1);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

}  // namespace
