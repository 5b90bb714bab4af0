// The horizontal/vertical line dialog offscreen: made hidden at the
// command's start with the distance 1000, a text that is no number keeping
// the last distance, "決定" refusing a distance of 0 or less with a beep,
// "ｷｬﾝｾﾙ" ending the command; and the command's right-button menu.
#include <gtest/gtest.h>

#include "shared/tests/command_dialog_fixture.h"
#include "drawing/hv_line_dlg.h"
#include "platform/menu.h"
#include "workset/workset.h"

namespace {

using HvLineDlgTest = CommandDialogTest<CHvLineCommand, InstallHvLineDialog, ResetHvLineHooks>;

TEST_F(HvLineDlgTest, TheDistanceKeepsItsLastNumberAndCancelEndsTheCommand) {
    ModuleBinding module = BindModule<CHvLineCommand>();
    ASSERT_EQ(module.start(110), 1);
    CHvLineDlg& dlg = CHvLineDlg::Instance();
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_DOUBLE_EQ(dlg.distance, 1000);
    EXPECT_EQ(DialogItemText(dlg, CHvLineDlg::kDistanceField).rfind("1000", 0), 0u);

    ASSERT_TRUE(SetDialogEditText(dlg, CHvLineDlg::kDistanceField, "25.5"));
    ASSERT_TRUE(SetDialogEditText(dlg, CHvLineDlg::kDistanceField, "abc"));
    EXPECT_DOUBLE_EQ(dlg.distance, 25.5);
    ASSERT_TRUE(PressDialogButton(dlg, 902));  // no base point: the command takes nothing
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(dlg.IsWindowVisible());
    ASSERT_TRUE(SetDialogEditText(dlg, CHvLineDlg::kDistanceField, "0"));
    ASSERT_TRUE(PressDialogButton(dlg, 902));
    EXPECT_EQ(beeps, 1);

    ASSERT_TRUE(PressDialogButton(dlg, 323));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(HvLineDlgTest, TheRightButtonMenuOffersTheCommandsItems) {
    ExpectMenuItems(kHvLineMenu, {560u, 561u, 562u, 563u, 564u, 565u, 566u});
    // Without a drawing window the menu is not shown, and the command resets.
    EXPECT_EQ(HvLineDialogHooks().popup(10, 10, HvLinePopupState{true, false}), 0);
}

}  // namespace
