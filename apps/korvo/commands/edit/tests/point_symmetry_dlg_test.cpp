// The point-symmetry dialog offscreen, installed as the program installs
// it: the shifts it keeps for every kind of text, the shifted point it
// sends (the y shift subtracted), "対称点表示" leaving it open, Enter
// standing for "同一属性 (&1)", and its cancel ending the command.
#include <gtest/gtest.h>

#include <string>

#include "edit/point_symmetry_dlg.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

using PointSymmetryDlgTest =
    CommandDialogTest<CPointSymmetryCommand, InstallPointSymmetryDialog, ResetPointSymmetryHooks>;

TEST_F(PointSymmetryDlgTest, ShiftsKeepTheirLastNumberAndGiveTheShiftedPoint) {
    CPointSymmetryDlg& dlg = CPointSymmetryDlg::Instance();
    ASSERT_EQ(dlg.ShowAt(252, DPT{10, 10.5}), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(CPointSymmetryDlg::kXShift)->GetSafeHwnd());
    struct Row {
        int field;
        const char* text;
    };
    // Typed in turn; those that give no finite number keep the last one.
    const Row rows[] = {
        {CPointSymmetryDlg::kXShift, "5"},  {CPointSymmetryDlg::kXShift, "nan"}, {CPointSymmetryDlg::kXShift, ""},
        {CPointSymmetryDlg::kXShift, "1e99"}, {CPointSymmetryDlg::kYShift, "-2"}, {CPointSymmetryDlg::kYShift, "inf"},
        {CPointSymmetryDlg::kYShift, "east"},
    };
    for (const Row& r : rows) ASSERT_TRUE(SetDialogEditText(dlg, r.field, r.text)) << r.text;
    const SYMMETRY_PARAM p = dlg.Record();
    EXPECT_DOUBLE_EQ(+p.x, 10);
    EXPECT_DOUBLE_EQ(+p.y, 10.5);
    EXPECT_DOUBLE_EQ(+p.x_shift, 5);
    EXPECT_DOUBLE_EQ(+p.y_shift, -2);
    EXPECT_DOUBLE_EQ(+p.shifted_x, 15);
    EXPECT_DOUBLE_EQ(+p.shifted_y, 12.5);

    // Shown for another point: the shifts stay.
    ASSERT_EQ(dlg.ShowAt(253, DPT{0, 0}), 1);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CPointSymmetryDlg::kXShift)), 5.0);
    EXPECT_DOUBLE_EQ(+dlg.Record().shifted_y, 2);
}

TEST_F(PointSymmetryDlgTest, ShowPointStaysEnterCommitsAndCancelEndsTheCommand) {
    CPointSymmetryDlg& dlg = CPointSymmetryDlg::Instance();
    ModuleBinding module = BindModule<CPointSymmetryCommand>();
    ASSERT_EQ(module.start(252), 1);
    ASSERT_EQ(dlg.ShowAt(252, DPT{1, 2}), 1);
    // The command holds no point: it refuses each record with a beep.
    ASSERT_TRUE(PressDialogButton(dlg, CPointSymmetryDlg::kShowPoint));
    EXPECT_TRUE(dlg.IsWindowVisible()) << "the shifted point is shown, the dialog stays";
    PressDialogKey(dlg, CPointSymmetryDlg::kXShift, VK_RETURN);
    EXPECT_FALSE(dlg.IsWindowVisible()) << "Enter commits";
    ASSERT_EQ(dlg.ShowAt(252, DPT{1, 2}), 1);
    ASSERT_TRUE(PressDialogButton(dlg, CPointSymmetryDlg::kPenAttributes));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(beeps, 3);

    ASSERT_EQ(dlg.ShowAt(252, DPT{1, 2}), 1);
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0) << "the cancel releases the command";
    ExpectMenuItems(130, {560, 561, 562, 563, 564, 565, 566, 567, 568});
}

}  // namespace
