// The clothoid dialog with the clothoid module as the program binds them:
// the first values and the length they give, a changed radius and
// accuracy handed over, and the values it refuses.
#include "civil/clothoid_dlg.h"

#include <gtest/gtest.h>

#include <vector>

#include "civil/tests/civil_dialog_fixture.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "shared/tests/command_surface_fixture.h"

namespace clothoid_dlg_test {

using C = CClothoidCommand;
using D = CClothoidDlg;

class ClothoidDlgTest : public CivilDialogTest<CommandSurfaceTest> {
protected:
    ClothoidDlgTest() : CivilDialogTest(0x5e64, "/home/user/clothoid_dlg.zem") {}
    void SetUp() override {
        CivilDialogTest::SetUp();
        // The dialog is put behind the module's hooks before the command starts, because it is the
        // start that has to show it. With the two in the other order, the visibility check below
        // would find no dialog.
        InstallClothoidDialog();
        module = BindModule<C>();
        ASSERT_EQ(module.start(C::kCommand), 1);
        ASSERT_TRUE(Dlg().IsWindowVisible());
    }
    void TearDown() override {
        CivilDialogTest::TearDown();
        ResetClothoidHooks();
    }
    std::vector<CDialog*> Dialogs() const override { return {&Dlg()}; }
    static D& Dlg() { return D::Instance(); }
    // The assertion ends only this helper. After a failed press the calling test runs on, so the
    // checks that follow it may fail as well.
    static void Press(int id) { ASSERT_TRUE(PressDialogButton(Dlg(), id)) << id; }
};

TEST_F(ClothoidDlgTest, TheValuesTypedReachTheCommandWithTheirLength) {
    const CLOSOID_CURVE first = Dlg().Values();
    EXPECT_DOUBLE_EQ(first.radius, 50);
    EXPECT_DOUBLE_EQ(first.parameter, 80);
    // The length is not typed anywhere; it follows from the other two values as A * A / R, here 80
    // * 80 / 50 = 128.
    EXPECT_DOUBLE_EQ(first.length, 128);
    EXPECT_EQ(first.accuracy, 50);
    auto* accuracy = dynamic_cast<CComboBox*>(Dlg().GetDlgItem(D::kAccuracy));
    ASSERT_NE(accuracy, nullptr);
    EXPECT_EQ(accuracy->GetCount(), 5);
    EXPECT_EQ(accuracy->GetCurSel(), 0);

    SetDialogEditText(Dlg(), D::kRadius, "40");
    accuracy->SetCurSel(4);
    // The selection was set by code, so the notification that a user's choice would bring is sent
    // by hand.
    Dlg().SendMessage(WM_COMMAND, MAKEWPARAM(D::kAccuracy, CBN_SELCHANGE), 0);
    Press(CModuleDialog::kDecide);
    EXPECT_FALSE(Dlg().IsWindowVisible());
    ASSERT_EQ(C::Step(), C::kStepBase);
    EXPECT_DOUBLE_EQ(+C::Record().head.curve.radius, 40);
    // The length follows the changed radius while the parameter keeps its first value: 80 * 80 /
    // 40 = 160.
    EXPECT_DOUBLE_EQ(+C::Record().head.curve.length, 160);
    EXPECT_EQ(+C::Record().head.curve.accuracy, 250);
    // Shown again after the commit, with the values typed last.
    ASSERT_EQ(module.start(C::kCommand), 1);
    EXPECT_DOUBLE_EQ(Dlg().Values().radius, 40);
    EXPECT_EQ(accuracy->GetCurSel(), 4);
}

TEST_F(ClothoidDlgTest, AnEmptyFieldOrAValueNotAboveZeroBeepsAndTheDialogStays) {
    const struct {
        const char *radius, *parameter;
    } refused[] = {{"", "80"}, {"50", ""}, {"0", "80"}, {"50", "-3"}};
    int expected = 0;
    for (const auto& r : refused) {
        SCOPED_TRACE(r.radius);
        // Both fields get good values first, because a text that does not scan keeps the value
        // before it. Without this, a 0 left over from one case could decide the next.
        SetDialogEditText(Dlg(), D::kRadius, "50");
        SetDialogEditText(Dlg(), D::kParameter, "80");
        SetDialogEditText(Dlg(), D::kRadius, r.radius);
        SetDialogEditText(Dlg(), D::kParameter, r.parameter);
        Press(CModuleDialog::kDecide);
        EXPECT_EQ(beeps, ++expected);
        EXPECT_TRUE(Dlg().IsWindowVisible());
        EXPECT_EQ(C::Step(), C::kStepParameters);
    }
    // "nan" or letters keep the last value, which is sent.
    SetDialogEditText(Dlg(), D::kRadius, "50");
    SetDialogEditText(Dlg(), D::kParameter, "80");
    SetDialogEditText(Dlg(), D::kRadius, "nan");
    EXPECT_DOUBLE_EQ(Dlg().Values().radius, 50);
    // The cancel button ends the command.
    Press(CModuleDialog::kCancel);
    EXPECT_FALSE(Dlg().IsWindowVisible());
    // Mode 0 means that no command is current, the same state module.release() leaves. A right
    // click in the drawing differs: it hides the dialog but keeps the command.
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

}  // namespace clothoid_dlg_test
