// The chamfer dialog offscreen: shown by the command's start, its decide
// record (48 bytes, kind 7, the size in the fourth double) handed to the
// command only for a size above 0, every other text refused with a beep,
// and "ｷｬﾝｾﾙ" ending the command; the command's menu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "edit/chamfer_command_register.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

using ChamferDlgTest = CommandDialogTest<CChamferCommand, InstallChamferDialog, ResetChamferHooks>;

// The dialog with the records it hands on kept.
class RecordingChamferDlg : public CChamferDlg {
public:
    std::vector<DDE_BUF> sent;

protected:
    int Deliver(DDE_BUF* record) override {
        sent.push_back(*record);
        return CChamferDlg::Deliver(record);
    }
};

TEST_F(ChamferDlgTest, DecideHandsAPositiveSizeAndRefusesEveryOtherText) {
    ModuleBinding module = BindModule<CChamferCommand>();
    ASSERT_EQ(module.start(CChamferCommand::kChamfer), 1);
    CChamferDlg& dlg = CChamferDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.Command(), CChamferCommand::kChamfer);

    for (const char* text : {"", "0", "-3", "abc", "inf", "nan", "1e400"}) {
        ASSERT_TRUE(SetDialogEditText(dlg, CChamferDlg::kSize, text)) << text;
        const int before = beeps;
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide)) << text;
        EXPECT_EQ(beeps, before + 1) << text;
        EXPECT_TRUE(dlg.IsWindowVisible()) << text;
        EXPECT_DOUBLE_EQ(CChamferCommand::Size(), 0) << text;
    }
    ASSERT_TRUE(SetDialogEditText(dlg, CChamferDlg::kSize, "12"));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    EXPECT_DOUBLE_EQ(CChamferCommand::Size(), 12);
    EXPECT_FALSE(dlg.IsWindowVisible());

    // The next start shows the size typed last; cancel ends the command.
    ASSERT_EQ(module.start(CChamferCommand::kFillet), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.Command(), CChamferCommand::kFillet);
    EXPECT_DOUBLE_EQ(std::stod(DialogItemText(dlg, CChamferDlg::kSize)), 12);
    EXPECT_DOUBLE_EQ(CChamferCommand::Size(), 0) << "a start asks for the size again";
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(ChamferDlgTest, TheDecideRecordCarriesTheSizeInItsFourthDouble) {
    ModuleBinding module = BindModule<CChamferCommand>();
    ASSERT_EQ(module.start(CChamferCommand::kFillet), 1);
    RecordingChamferDlg dlg;
    ASSERT_EQ(dlg.ShowFor(CChamferCommand::kFillet), 1);
    ASSERT_TRUE(SetDialogEditText(dlg, CChamferDlg::kSize, "7"));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    ASSERT_EQ(dlg.sent.size(), 1u);
    const DDE_BUF& r = dlg.sent[0];
    EXPECT_EQ(+r.length, 48);
    EXPECT_EQ(+r.command, CChamferCommand::kFillet);
    EXPECT_EQ(+r.code, CModuleDialog::kDecide);
    EXPECT_EQ(+r.kind, 7);
    double values[4];
    std::memcpy(values, r.payload, sizeof values);
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 0);
    EXPECT_DOUBLE_EQ(values[3], 7);
    EXPECT_DOUBLE_EQ(CChamferCommand::Size(), 7);
    dlg.DestroyWindow();
}

TEST_F(ChamferDlgTest, TheMenusHoldTheirItems) {
    ExpectMenuItems(kChamferMenu, {560, 561, 562, 563, 564, 565, 566, 567});
    ExpectMenuItems(162, {560, 561, 562, 563, 564, 565, 566});
}

}  // namespace
