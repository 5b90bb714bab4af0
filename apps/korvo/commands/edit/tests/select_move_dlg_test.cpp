// The selection move's parameter dialog offscreen, installed as the program
// installs it: what each kind of text leaves in its fields, the record it
// hands the command (kind 7, the 46-byte parameters with the angle in
// radians), the refusal of a scale that is not above 0, and its cancel
// ending the command.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "edit/select_move_dlg.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

constexpr double kPi = 3.1415926535898;

using SelectMoveDlgTest = CommandDialogTest<CSelectMoveCommand, InstallSelectMoveDialog, ResetSelectMoveHooks>;

TEST_F(SelectMoveDlgTest, FieldsKeepTheirLastNumberAndTheRecordCarriesRadians) {
    // A new dialog's scale is 1; the one the program keeps shows what its
    // last use left, whichever case ran before, and starts here with no
    // group or layer chosen.
    EXPECT_EQ(+CSelectMoveDlg().Record().x_scale, 1.0);
    CSelectMoveDlg& dlg = CSelectMoveDlg::Instance();
    dlg.param = MOVE_PARAM{};
    const MOVE_PARAM kept = dlg.Record();
    ASSERT_EQ(dlg.ShowFor(258), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(std::stod(DialogItemText(dlg, CSelectMoveDlg::kXScale)), +kept.x_scale);
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(CSelectMoveDlg::kAngle)->GetSafeHwnd());

    struct Row {
        int field;
        const char* text;
    };
    // Every text typed in turn; those that give no finite number keep the last one.
    const Row rows[] = {
        {CSelectMoveDlg::kAngle, "90"},    {CSelectMoveDlg::kAngle, "nan"},   {CSelectMoveDlg::kAngle, ""},
        {CSelectMoveDlg::kXScale, "2"},    {CSelectMoveDlg::kXScale, "inf"},  {CSelectMoveDlg::kXScale, "1e99"},
        {CSelectMoveDlg::kYScale, "3"},  {CSelectMoveDlg::kYScale, "wide"}, {CSelectMoveDlg::kXOffset, "-3"},
        {CSelectMoveDlg::kYOffset, "4.25"},
    };
    for (const Row& r : rows) ASSERT_TRUE(SetDialogEditText(dlg, r.field, r.text)) << r.text;

    // The parameters as the decide button sends them.
    const MOVE_PARAM p = dlg.Record();
    EXPECT_NEAR(p.angle, kPi / 2, 1e-6);
    EXPECT_DOUBLE_EQ(p.x_scale, 2);
    EXPECT_DOUBLE_EQ(p.y_scale, 3);
    EXPECT_DOUBLE_EQ(p.x_offset, -3);
    EXPECT_DOUBLE_EQ(p.y_offset, 4.25);
    EXPECT_EQ(+p.group_flag, 0);

    // Decide hides the dialog; the command had no base point, so it only starts over.
    ModuleBinding module = BindModule<CSelectMoveCommand>();
    ASSERT_EQ(module.start(258), 1);
    ASSERT_TRUE(PressDialogButton(dlg, CSelectMoveDlg::kDecide));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(beeps, 0);

    // Shown again: the fields show the last values.
    ASSERT_EQ(dlg.ShowFor(259), 1);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CSelectMoveDlg::kAngle)), 90.0);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CSelectMoveDlg::kYScale)), 3.0);
}

TEST_F(SelectMoveDlgTest, AScaleNotAboveZeroBeepsAndCancelEndsTheCommand) {
    CSelectMoveDlg& dlg = CSelectMoveDlg::Instance();
    ModuleBinding module = BindModule<CSelectMoveCommand>();
    ASSERT_EQ(module.start(259), 1);
    ASSERT_EQ(dlg.ShowFor(259), 1);
    for (const char* bad : {"0", "-2"}) {
        ASSERT_TRUE(SetDialogEditText(dlg, CSelectMoveDlg::kYScale, bad));
        ASSERT_TRUE(PressDialogButton(dlg, CSelectMoveDlg::kDecide));
        EXPECT_TRUE(dlg.IsWindowVisible()) << bad;
    }
    EXPECT_EQ(beeps, 2);
    ASSERT_TRUE(SetDialogEditText(dlg, CSelectMoveDlg::kYScale, "1"));

    // The group and layer check boxes set their flags.
    ASSERT_TRUE(PressDialogButton(dlg, CSelectMoveDlg::kGroupCheck));
    EXPECT_EQ(+dlg.param.group_flag, 1);

    ASSERT_TRUE(PressDialogButton(dlg, CSelectMoveDlg::kCancel));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0) << "the cancel releases the command";
    ExpectMenuItems(120, {560, 561, 562, 563, 564, 566, 567, 568, 569, 570, 571, 572, 573, 574, 575, 576, 577});
}

}  // namespace
