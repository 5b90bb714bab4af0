// The survey point commands' popup 277: its three items in korvo's
// resources, as the module will show it.
#include <gtest/gtest.h>

#include "app_dialog_fixture.h"
#include "platform/menu.h"

namespace {

using SurveyPopupTest = AppDialogTest;

TEST_F(SurveyPopupTest, ThePopupHoldsResetBackAndFinish) {
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(277));
    CMenu* popup = bar.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    const struct {
        UINT id;
        const char* text;
    } items[] = {{560, "初期状態に戻す"}, {561, "オペレーションバック"}, {562, "実行"}};
    for (const auto& item : items) {
        EXPECT_NE(popup->GetMenuState(item.id, MF_BYCOMMAND), kNoMenuItem) << item.id;
        char text[64] = {};
        popup->GetMenuString(item.id, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, item.text) << item.id;
    }
}

}  // namespace
