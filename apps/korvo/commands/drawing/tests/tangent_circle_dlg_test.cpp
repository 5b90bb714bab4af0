// The tangent-circle command's dialogs offscreen: "接円" hands a radius
// above 0 to the command once and hides, refuses every other text with a
// beep and stays, and its cancel ends the command; "半径指定" shows the
// radius it was opened with and gives back the one typed; menu 112 holds
// the command's items.
#include <gtest/gtest.h>

#include <string>

#include "shared/tests/command_dialog_fixture.h"
#include "drawing/tangent_circle_dlg.h"
#include "workset/workset.h"

namespace {

using TangentCircleDlgTest =
    CommandDialogTest<CTangentCircleCommand, InstallTangentCircleDialog, ResetTangentCircleHooks>;

TEST_F(TangentCircleDlgTest, DecideHandsAPositiveRadiusOnceAndRefusesAnyOtherText) {
    ModuleBinding module = BindModule<CTangentCircleCommand>();
    CTangentCircleDlg& dlg = CTangentCircleDlg::Instance();
    struct Case {
        const char* text;
        bool taken;
    } cases[] = {
        {"12.5", true}, {"", false},    {"0", false},     {"-4", false},
        {"abc", false}, {"inf", false}, {"nan", false},   {"1e40", false},
    };
    for (const Case& c : cases) {
        dlg.radius = 0;
        beeps = 0;
        ASSERT_EQ(module.start(CTangentCircleCommand::kTwoCircles), 1) << c.text;
        ASSERT_TRUE(dlg.IsWindowVisible()) << c.text;
        EXPECT_EQ(dlg.Command(), CTangentCircleCommand::kTwoCircles);
        ASSERT_TRUE(SetDialogEditText(dlg, CTangentCircleDlg::kRadiusEdit, c.text)) << c.text;
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide)) << c.text;
        EXPECT_EQ(CTangentCircleCommand::Step(),
                  c.taken ? CTangentCircleCommand::kStepFigures : CTangentCircleCommand::kStepRadius)
            << c.text;
        EXPECT_DOUBLE_EQ(CTangentCircleCommand::Radius(), c.taken ? 12.5 : 0) << c.text;
        EXPECT_EQ(beeps, c.taken ? 0 : 1) << c.text;
        EXPECT_EQ(dlg.IsWindowVisible(), !c.taken) << c.text;
    }
    // Enter decides too; the radius typed is shown at the next start.
    ASSERT_EQ(module.start(CTangentCircleCommand::kTwoPoints), 1);
    ASSERT_TRUE(SetDialogEditText(dlg, CTangentCircleDlg::kRadiusEdit, "7"));
    PressDialogKey(dlg, CTangentCircleDlg::kRadiusEdit, VK_RETURN);
    EXPECT_DOUBLE_EQ(CTangentCircleCommand::Radius(), 7);
    ASSERT_EQ(module.start(CTangentCircleCommand::kTwoPoints), 1);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CTangentCircleDlg::kRadiusEdit)), 7);
    // Another command's start hides it with every module dialog.
    ASSERT_EQ(module.hide_dialog(), 1);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(TangentCircleDlgTest, CancelAndEscapeEndTheCommand) {
    ModuleBinding module = BindModule<CTangentCircleCommand>();
    CTangentCircleDlg& dlg = CTangentCircleDlg::Instance();
    for (bool key : {false, true}) {
        ASSERT_EQ(module.start(CTangentCircleCommand::kCircleLine), 1);
        EXPECT_EQ(+CWorkList::data.mode, CTangentCircleCommand::kCircleLine);
        if (key) {
            PressDialogKey(dlg, CTangentCircleDlg::kRadiusEdit, VK_ESCAPE);
        } else {
            ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
        }
        EXPECT_EQ(+CWorkList::data.mode, 0) << key;
        EXPECT_FALSE(dlg.IsWindowVisible()) << key;
    }
    // A circle touching one circle at a point takes no radius dialog.
    ASSERT_EQ(module.start(CTangentCircleCommand::kOneCircle), 1);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(TangentCircleDlgTest, TheRadiusQuestionShowsTheRadiusAndGivesBackTheOneTyped) {
    struct Case {
        const char* typed;
        bool ok;
        double radius;
    } cases[] = {{"25", true, 25}, {"x", true, 12}, {"30", false, 12}};
    for (const Case& c : cases) {
        double r = 12;
        std::string shown;
        AnswerNextDialog(kRadiusTemplate, [&](CDialog& d) {
            shown = DialogItemText(d, CRadiusDlg::kRadiusEdit);
            EXPECT_TRUE(SetDialogEditText(d, CRadiusDlg::kRadiusEdit, c.typed));
            PressDialogButton(d, c.ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(TangentCircleDialogHooks().ask_radius(&r), c.ok) << c.typed;
        EXPECT_EQ(std::stod(shown), 12) << c.typed;
        EXPECT_DOUBLE_EQ(r, c.radius) << c.typed;
    }
    ExpectMenuItems(kTangentCircleMenu, {560, 561, 562, 563, 564, 565});
}

}  // namespace
