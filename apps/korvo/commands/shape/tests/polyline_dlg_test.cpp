// The polyline dialog offscreen: made hidden at the command's start, its
// tabs and buttons per segment family, the typed angle and length through
// the two modal inputs (numbers, degrees/minutes/seconds, texts that are no
// number), the data view's texts, a family switch refused before the first
// point, Esc ending the command; and the command's right-button menu.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/tests/command_dialog_fixture.h"
#include "shape/polyline_command_register.h"
#include "platform/menu.h"
#include "platform/tabctrl.h"
#include "workset/workset.h"

namespace {

constexpr double kPi = 3.1415926535898;

using PolylineDlgTest = CommandDialogTest<CPolylineCommand, InstallPolylineDialog, ResetPolylineHooks>;

void Answer(UINT templateId, int field, const char* text) {
    AnswerNextDialog(templateId, [field, text](CDialog& dialog) {
        ASSERT_TRUE(SetDialogEditText(dialog, field, text));
        ASSERT_TRUE(PressDialogButton(dialog, IDOK));
    });
}

TEST_F(PolylineDlgTest, ButtonsPerFamilyAndTheTypedValuesReachTheCommand) {
    ModuleBinding module = BindModule<CPolylineCommand>();
    ASSERT_EQ(module.start(114), 1);
    CPolylineDlg& dlg = CPolylineDlg::Instance();
    ASSERT_TRUE(dlg.Made());
    EXPECT_FALSE(dlg.IsWindowVisible()) << "shown by the first click only";
    PolylineDialogHooks().show(CPolylineCommand::Param());
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(DialogItemText(dlg, CPolylineDlg::kFirst), "角度 (&A)");
    EXPECT_FALSE(DialogItemVisible(dlg, CPolylineDlg::kTangent));
    EXPECT_FALSE(DialogItemVisible(dlg, CPolylineDlg::kCentre));
    EXPECT_EQ(DialogItemText(dlg, CPolylineDlg::kFirstLabel), "始点");

    // 角度: degrees/minutes/seconds, sent in radians; the line is bound to it.
    Answer(kAngleInputTemplate, CAngleInputDlg::kField, "30/15/36");
    ASSERT_TRUE(PressDialogButton(dlg, CPolylineDlg::kFirst));
    EXPECT_EQ(+CPolylineCommand::Param().kind, 20);
    EXPECT_NEAR(CPolylineCommand::Param().angle * 180 / kPi, 30.26, 1e-5);
    // 距離: a text that is no number keeps the last one; no chain yet, so
    // the length is kept but binds nothing.
    AnswerNextDialog(kSizeInputTemplate, [](CDialog& input) {
        ASSERT_TRUE(SetDialogEditText(input, CSizeInputDlg::kField, "12.5"));
        ASSERT_TRUE(SetDialogEditText(input, CSizeInputDlg::kField, "inf"));
        ASSERT_TRUE(PressDialogButton(input, IDOK));
    });
    ASSERT_TRUE(PressDialogButton(dlg, CPolylineDlg::kSecond));
    EXPECT_DOUBLE_EQ(+CPolylineCommand::Param().length, 12.5);
    EXPECT_EQ(beeps, 0);
    // A cancelled input sends nothing.
    AnswerNextDialog(kAngleInputTemplate, [](CDialog& input) { ASSERT_TRUE(PressDialogButton(input, IDCANCEL)); });
    ASSERT_TRUE(PressDialogButton(dlg, CPolylineDlg::kFirst));
    EXPECT_NEAR(CPolylineCommand::Param().angle * 180 / kPi, 30.26, 1e-5);

    // The arc tab before the first point: refused, the tab goes back.
    auto* tabs = dynamic_cast<CTabCtrl*>(dlg.GetDlgItem(CPolylineDlg::kTabs));
    ASSERT_NE(tabs, nullptr);
    tabs->ChooseByUser(1);
    DispatchPendingMessages();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(tabs->GetCurSel(), 0);

    // The arc family's buttons, shown from the record's kind.
    POLYLINE_PARAM arcs = CPolylineCommand::Param();
    arcs.kind = CPolylineCommand::kTangentArc;
    dlg.View(arcs);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_EQ(DialogItemText(dlg, CPolylineDlg::kFirst), "反転 (&A)");
    EXPECT_EQ(DialogItemText(dlg, CPolylineDlg::kSecond), "半径 (&D)");
    EXPECT_TRUE(DialogItemVisible(dlg, CPolylineDlg::kTangent));
    EXPECT_TRUE(DialogItemVisible(dlg, CPolylineDlg::kCentre));
    EXPECT_EQ(DialogItemText(dlg, CPolylineDlg::kFirstLabel), "中心点");

    // Esc ends the command and hides the dialog.
    PressDialogKey(dlg, 0, VK_ESCAPE);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(PolylineDlgTest, AngleTextsAndTheDataViewsDirections) {
    struct {
        const char* text;
        bool read;
        float degrees;
    } const angles[] = {
        {"45", true, 45}, {"-12.5", true, -12.5f}, {"30/30", true, 30.5f}, {"10/0/36", true, 10.01f},
        {"1/2/3/4", false, 0}, {"abc", false, 0}, {"inf", false, 0}, {"nan", false, 0}, {"", false, 0},
    };
    for (const auto& a : angles) {
        float degrees = 0;
        EXPECT_EQ(CAngleInputDlg::ParseAngleText(a.text, &degrees), a.read) << a.text;
        if (a.read) {
            EXPECT_NEAR(degrees, a.degrees, 1e-4) << a.text;
        }
    }
    EXPECT_EQ(CPolylineDlg::DirectionText(3, -30 / 180.0 * kPi, false), "330.000");
    EXPECT_EQ(CPolylineDlg::DirectionText(3, 359.9999 / 180.0 * kPi, true), "360.000 (360°0'0\")");
    EXPECT_EQ(CPolylineDlg::DirectionText(3, 10.5 / 180.0 * kPi, true), "10.500 (10°30'0\")");
    EXPECT_EQ(CPolylineDlg::PointText(3, 1.25, -2), "(1.250 , -2.000)");
}

TEST_F(PolylineDlgTest, TheRightButtonMenuOffersTheCommandsItems) {
    ExpectMenuItems(kPolylineMenu, {560u, 561u, 562u, 563u, 564u, 565u});
    // Without a drawing window the menu is not shown, and the chain ends.
    EXPECT_EQ(PolylineDialogHooks().popup(10, 10, true), 0);
}

}  // namespace
