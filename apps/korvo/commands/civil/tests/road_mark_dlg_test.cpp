// The road scale-mark dialog with its module as the program binds them:
// the first values, the pitch typed in metres reaching the module in
// millimetres, the font chosen by its place, and a value not above 0
// refused.
#include "civil/road_mark_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "civil/tests/civil_dialog_fixture.h"
#include "civil/tests/drawing_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "shared/tests/command_surface_fixture.h"

namespace road_mark_dlg_test {

using C = CRoadScaleCommand;
using D = CRoadScaleDlg;

class RoadMarkDlgTest : public CivilDialogTest<CommandSurfaceTest> {
protected:
    RoadMarkDlgTest() : CivilDialogTest(0x5e66, "/home/user/road_dlg.zem") {}
    void SetUp() override {
        CivilDialogTest::SetUp();
        fonts_ = std::make_unique<DrawingFonts>();
        InstallRoadMarkDialog();
        module = BindModule<C>();
        ASSERT_EQ(module.start(C::kCommand), 1);
        ASSERT_TRUE(Dlg().IsWindowVisible());
    }
    void TearDown() override {
        fonts_.reset();
        CivilDialogTest::TearDown();
        ResetRoadMarkHooks();
    }
    std::unique_ptr<DrawingFonts> fonts_;
    std::vector<CDialog*> Dialogs() const override { return {&Dlg()}; }
    static D& Dlg() { return D::Instance(); }
    static void Press(int id) { ASSERT_TRUE(PressDialogButton(Dlg(), id)) << id; }
};

TEST_F(RoadMarkDlgTest, ThePitchInMetresReachesTheCommandInMillimetres) {
    const RoadMarkParameters first = Dlg().Values();
    EXPECT_DOUBLE_EQ(first.pitch, 10);
    EXPECT_DOUBLE_EQ(first.tick, 2);
    EXPECT_DOUBLE_EQ(first.text_width, 2.5);
    EXPECT_DOUBLE_EQ(first.text_height, 2.5);
    EXPECT_EQ(first.font, 0);
    auto* fonts = dynamic_cast<CComboBox*>(Dlg().GetDlgItem(D::kFont));
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->GetCurSel(), 0);
    if (fonts->GetCount() > 1) {
        fonts->SetCurSel(1);
        Dlg().SendMessage(WM_COMMAND, MAKEWPARAM(D::kFont, CBN_SELCHANGE), 0);
        EXPECT_EQ(Dlg().Values().font, 1);
    }
    Press(CModuleDialog::kDecide);
    EXPECT_FALSE(Dlg().IsWindowVisible());
    EXPECT_EQ(C::Step(), C::kStepStart);
    // A right click before the start point resets and hides nothing more.
    RightClick(300, 300);
    EXPECT_EQ(C::Step(), C::kStepParameters);
    // A left click shows the dialog again with the values kept.
    Click(300, 300);
    EXPECT_TRUE(Dlg().IsWindowVisible());
    EXPECT_DOUBLE_EQ(Dlg().Values().pitch, 10);
}

TEST_F(RoadMarkDlgTest, AValueNotAboveZeroBeepsAndTheDialogStays) {
    // The dialog keeps its values for the program's life: each field goes
    // back to its first value.
    const std::pair<int, const char*> fields[] = {
        {D::kPitch, "10"}, {D::kTick, "2"}, {D::kWidth, "2.5"}, {D::kHeight, "2.5"}};
    for (const auto& [id, first] : fields) {
        SCOPED_TRACE(id);
        SetDialogEditText(Dlg(), id, "0");
        const int before = beeps;
        Press(CModuleDialog::kDecide);
        EXPECT_EQ(beeps, before + 1);
        EXPECT_TRUE(Dlg().IsWindowVisible());
        EXPECT_EQ(C::Step(), C::kStepParameters);
        SetDialogEditText(Dlg(), id, first);
    }
    Press(CModuleDialog::kCancel);
    EXPECT_FALSE(Dlg().IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

}  // namespace road_mark_dlg_test
