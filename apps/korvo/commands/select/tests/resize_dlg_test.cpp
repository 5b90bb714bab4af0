// The parameter dialogs of the stretch move and copy and of the rectangle
// move and copy offscreen, installed as the program installs them: the
// record each hands its command (the angle in radians, the dialog still
// showing degrees), the refusal of a size or scale that is not above 0, the
// switches and choices kept from one use to the next, the cancel ending the
// command, and the items of their right-button menus.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/controls.h"
#include "select/rect_move_dlg.h"
#include "select/resize_dlg.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

constexpr double kPi = 3.1415926535898;

using ResizeDlgTest = CommandDialogTest<CResizeCommand, InstallResizeDialog, resize_command::ResetHooks>;
using RectMoveDlgTest = CommandDialogTest<CRectMoveCommand, InstallRectMoveDialog, rect_move_command::ResetHooks>;

TEST_F(ResizeDlgTest, TheRecordCarriesRadiansAndTheSelectionsSize) {
    CResizeDlg& dlg = CResizeDlg::Instance();
    dlg.SetSelection(268, 50, 20);
    ASSERT_EQ(dlg.ShowFor(268), 1);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CResizeDlg::kWidth)), 50.0);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CResizeDlg::kHeight)), 20.0);
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(CResizeDlg::kAngle)->GetSafeHwnd());
    ASSERT_TRUE(SetDialogEditText(dlg, CResizeDlg::kAngle, "90"));
    ASSERT_TRUE(SetDialogEditText(dlg, CResizeDlg::kWidth, "100"));
    ASSERT_TRUE(SetDialogEditText(dlg, CResizeDlg::kXOffset, "-3"));
    ASSERT_TRUE(PressDialogButton(dlg, CResizeDlg::kGroupCheck));
    const RESIZE_PARAM p = dlg.Record();
    EXPECT_DOUBLE_EQ(p.angle, 90 / 180.0 * kPi);
    EXPECT_DOUBLE_EQ(p.width, 100);
    EXPECT_DOUBLE_EQ(p.height, 20);
    EXPECT_DOUBLE_EQ(p.x_offset, -3);
    EXPECT_EQ(+p.group_flag, 1);

    ModuleBinding module = BindModule<CResizeCommand>();
    ASSERT_EQ(module.start(268), 1);
    ASSERT_TRUE(PressDialogButton(dlg, CResizeDlg::kDecide));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(beeps, 0);

    // The next use: the angle still in degrees, the switch still on, the
    // size that of the new window.
    dlg.SetSelection(269, 30, 40);
    ASSERT_EQ(dlg.ShowFor(269), 1);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CResizeDlg::kAngle)), 90.0);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CResizeDlg::kWidth)), 30.0);
    EXPECT_EQ(dlg.IsDlgButtonChecked(CResizeDlg::kGroupCheck), BST_CHECKED);
}

TEST_F(ResizeDlgTest, ASizeNotAboveZeroBeepsAndCancelEndsTheCommand) {
    CResizeDlg& dlg = CResizeDlg::Instance();
    ModuleBinding module = BindModule<CResizeCommand>();
    ASSERT_EQ(module.start(269), 1);
    dlg.SetSelection(269, 10, 10);
    ASSERT_EQ(dlg.ShowFor(269), 1);
    for (const char* bad : {"0", "-2", ""}) {
        ASSERT_TRUE(SetDialogEditText(dlg, CResizeDlg::kHeight, "0"));
        ASSERT_TRUE(SetDialogEditText(dlg, CResizeDlg::kHeight, bad));
        ASSERT_TRUE(PressDialogButton(dlg, CResizeDlg::kDecide));
        EXPECT_TRUE(dlg.IsWindowVisible()) << bad;
    }
    EXPECT_EQ(beeps, 3);
    ASSERT_TRUE(PressDialogButton(dlg, CResizeDlg::kCancel));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0) << "the cancel releases the command";
    ExpectMenuItems(132, {560, 561, 562, 563, 565, 566, 567, 568, 569, 570, 571, 572, 573, 574, 575, 576});
}

TEST_F(RectMoveDlgTest, TheRecordCarriesTheDirectionAndRadians) {
    CRectMoveDlg& dlg = CRectMoveDlg::Instance();
    ASSERT_EQ(dlg.ShowFor(266), 1);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CRectMoveDlg::kXScale)), 1.0);
    EXPECT_STREQ(dlg.Record().direction, "ｘｙ方向");
    auto* directions = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CRectMoveDlg::kDirectionList));
    ASSERT_NE(directions, nullptr);
    EXPECT_EQ(directions->GetCount(), 3);
    EXPECT_EQ(directions->GetCurSel(), 2);
    ControlInput choose;
    choose.kind = ControlInput::Kind::kSelect;
    choose.index = 0;
    ASSERT_TRUE(ApplyControlInput(directions->GetSafeHwnd(), choose));
    ASSERT_TRUE(SetDialogEditText(dlg, CRectMoveDlg::kAngle, "45"));
    ASSERT_TRUE(SetDialogEditText(dlg, CRectMoveDlg::kYScale, "2"));
    const RECTMOVE_PARAM p = dlg.Record();
    EXPECT_STREQ(p.direction, "ｘ方向");
    EXPECT_DOUBLE_EQ(p.angle, 45 / 180.0 * kPi);
    EXPECT_DOUBLE_EQ(p.x_scale, 1);
    EXPECT_DOUBLE_EQ(p.y_scale, 2);

    ModuleBinding module = BindModule<CRectMoveCommand>();
    ASSERT_EQ(module.start(266), 1);
    for (const char* bad : {"0", "-1"}) {
        ASSERT_TRUE(SetDialogEditText(dlg, CRectMoveDlg::kXScale, bad));
        ASSERT_TRUE(PressDialogButton(dlg, CRectMoveDlg::kDecide));
        EXPECT_TRUE(dlg.IsWindowVisible()) << bad;
    }
    EXPECT_EQ(beeps, 2);
    ASSERT_TRUE(SetDialogEditText(dlg, CRectMoveDlg::kXScale, "1"));
    ASSERT_TRUE(PressDialogButton(dlg, CRectMoveDlg::kDecide));
    EXPECT_FALSE(dlg.IsWindowVisible());
    ASSERT_EQ(dlg.ShowFor(266), 1);
    EXPECT_EQ(directions->GetCurSel(), 0) << "the direction is kept";
    ASSERT_TRUE(PressDialogButton(dlg, CRectMoveDlg::kCancel));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    ExpectMenuItems(144, {560, 561, 562, 563, 564, 565, 566, 567});
}

}  // namespace
