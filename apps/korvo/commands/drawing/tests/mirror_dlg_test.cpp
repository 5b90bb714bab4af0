// The mirror command's parameter dialog offscreen: shown with the base point
// the command took, its number fields keeping their last number, the record
// it hands the command (the axis point moved by the offsets, y downwards; the
// inclination in radians), OK with nothing selected hiding it and "ｷｬﾝｾﾙ"
// ending the command.
#include <gtest/gtest.h>

#include <cstring>

#include "app_dialog_fixture.h"
#include "drawing/mirror_dlg.h"
#include "workset/workset.h"

namespace {

constexpr double kPi = 3.1415926535898;

class MirrorDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        InstallMirrorDialog();
    }
    void TearDown() override {
        BindModule<CMirrorCommand>().release();
        ResetMirrorHooks();
        AppDialogTest::TearDown();
    }
};

TEST_F(MirrorDlgTest, TheRecordCarriesTheAxisAndTheInclinationInRadians) {
    ModuleBinding module = BindModule<CMirrorCommand>();
    ASSERT_EQ(module.start(251), 1);
    MirrorDialogHooks().show_dialog(251, DPT{10, 20});
    CMirrorDlg& dlg = CMirrorDlg::Instance();
    EXPECT_TRUE(dlg.IsWindowVisible());

    ASSERT_TRUE(SetDialogEditText(dlg, CMirrorDlg::kOffsetX, "5"));
    ASSERT_TRUE(SetDialogEditText(dlg, CMirrorDlg::kOffsetY, "-3"));
    ASSERT_TRUE(SetDialogEditText(dlg, CMirrorDlg::kInclination, "90"));
    ASSERT_TRUE(SetDialogEditText(dlg, CMirrorDlg::kInclination, "steep"));

    const DDE_BUF r = dlg.ParameterRecord(CMirrorCommand::kPenAttributes);
    EXPECT_EQ(r.length, 72);
    EXPECT_EQ(r.command, 251);
    EXPECT_EQ(r.code, CMirrorCommand::kPenAttributes);
    EXPECT_EQ(r.kind, 7);
    double v[7];
    std::memcpy(v, r.payload, sizeof v);
    const double want[7] = {10, 20, 5, -3, 15, 23, kPi / 2};
    for (int k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(v[k], want[k]) << k;
    EXPECT_DOUBLE_EQ(dlg.param[6], 90);  // the dialog keeps degrees

    // OK with nothing selected: the command only starts over.
    ASSERT_TRUE(PressDialogButton(dlg, CMirrorCommand::kSameAttributes));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 251);

    MirrorDialogHooks().show_dialog(251, DPT{0, 0});
    ASSERT_TRUE(PressDialogButton(dlg, CMirrorCommand::kEnd));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

}  // namespace
