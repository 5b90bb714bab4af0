// The perpendicular and median-line commands as the program installs them:
// menu 159 holds their items, and "数値指定" asks in "伸縮量設定" with the
// length offered, giving back the one typed or nothing on cancel.
#include <gtest/gtest.h>

#include "drawing/perpendicular_command.h"
#include "shared/stretch_amount_dlg.h"
#include "app_dialog_fixture.h"
#include "platform/menu.h"

namespace {

class FootLineMenuTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        InstallFootLineHooks(&PerpendicularCommandHooks());
    }
    void TearDown() override {
        ResetPerpendicularHooks();
        AppDialogTest::TearDown();
    }
};

TEST_F(FootLineMenuTest, TheMenuHoldsTheItemsAndTheLengthIsAskedInTheStretchAmountDialog) {
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(159));
    CMenu* popup = bar.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    for (UINT id = 560; id <= 567; ++id) EXPECT_NE(popup->GetMenuState(id, MF_BYCOMMAND), kNoMenuItem) << id;
    const FootLineHooks& hooks = PerpendicularCommandHooks();
    ASSERT_TRUE(hooks.ask_length);
    std::string shown;
    AnswerNextDialog(kStretchAmountTemplate, [&](CDialog& d) {
        shown = DialogItemText(d, CStretchAmountDlg::kAmountEdit);
        EXPECT_TRUE(SetDialogEditText(d, CStretchAmountDlg::kAmountEdit, "30"));
        PressDialogButton(d, IDOK);
    });
    double length = 50;
    EXPECT_TRUE(hooks.ask_length(&length));
    EXPECT_EQ(std::stod(shown), 50);
    EXPECT_EQ(length, 30);
    AnswerNextDialog(kStretchAmountTemplate, [](CDialog& d) { PressDialogButton(d, IDCANCEL); });
    EXPECT_FALSE(hooks.ask_length(&length));
    EXPECT_EQ(length, 30);
}

}  // namespace
