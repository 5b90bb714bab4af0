// The copy-with-pitch dialog offscreen, installed as the program installs
// it: what each kind of text leaves in its fields, the count checked
// before it becomes an integer (a beep and the dialog stays for a count
// that is no whole number of copies within the limit, or a pitch of 0),
// the 12-byte record, Enter standing for "同一属性 (&1)", and its cancel.
#include <gtest/gtest.h>

#include <string>

#include "edit/copy_dlg.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

using CopyDlgTest = CommandDialogTest<CCopyCommand, InstallCopyDialog, ResetCopyHooks>;

TEST_F(CopyDlgTest, TheStartShowsItAndUnsoundCountsAreRefused) {
    // A new dialog holds a pitch of 0 and one copy; the one the program
    // keeps shows what its last use left, whichever case ran before.
    EXPECT_EQ(+CCopyPitchDlg().Record().pitch, 0.0);
    EXPECT_EQ(+CCopyPitchDlg().Record().count, 1);
    CCopyPitchDlg& dlg = CCopyPitchDlg::Instance();
    const COPY_PITCH kept = dlg.Record();
    ModuleBinding module = BindModule<CCopyCommand>();
    ASSERT_EQ(module.start(262), 1);
    ASSERT_TRUE(dlg.IsWindowVisible()) << "the start shows the dialog";
    EXPECT_EQ(std::stod(DialogItemText(dlg, CCopyPitchDlg::kPitch)), +kept.pitch);
    EXPECT_EQ(std::stoi(DialogItemText(dlg, CCopyPitchDlg::kCount)), +kept.count);

    ASSERT_TRUE(SetDialogEditText(dlg, CCopyPitchDlg::kPitch, "0"));
    ASSERT_TRUE(SetDialogEditText(dlg, CCopyPitchDlg::kCount, "1"));
    ASSERT_TRUE(PressDialogButton(dlg, CCopyPitchDlg::kSameAttributes));
    EXPECT_EQ(beeps, 1) << "pitch 0";
    EXPECT_TRUE(dlg.IsWindowVisible());
    ASSERT_TRUE(SetDialogEditText(dlg, CCopyPitchDlg::kPitch, "-7"));

    struct Row {
        const char* count;
        bool sent;
        int32_t record;  // the count the record carries
    };
    const Row rows[] = {
        {"0", false, 0},     {"-2", false, 0},       {"0.5", false, 0}, {"1e10", false, 0},
        {"10001", false, 0}, {"2", true, 2},         {"nan", true, 2},  {"inf", true, 2},
        {"", true, 2},       {"10000", true, 10000}, {"2.7", true, 2},
    };
    for (const Row& row : rows) {
        ASSERT_EQ(dlg.ShowFor(262), 1);
        const int before = beeps;
        ASSERT_TRUE(SetDialogEditText(dlg, CCopyPitchDlg::kCount, row.count));
        ASSERT_TRUE(PressDialogButton(dlg, CCopyPitchDlg::kPenAttributes));
        EXPECT_EQ(dlg.IsWindowVisible(), !row.sent) << row.count;
        EXPECT_EQ(beeps, before + (row.sent ? 0 : 1)) << row.count;
        if (row.sent) {
            EXPECT_EQ(+dlg.Record().count, row.record) << row.count;
            EXPECT_EQ(+dlg.Record().pitch, -7.0);
        }
    }
    char guide[200] = {};
    ASSERT_EQ(module.get_guide(guide), 1);
    EXPECT_EQ(std::string(guide), "基準図形を選択してください。") << "the command took the last record";
}

TEST_F(CopyDlgTest, EnterSendsAndCancelEndsTheCommand) {
    CCopyPitchDlg& dlg = CCopyPitchDlg::Instance();
    ModuleBinding module = BindModule<CCopyCommand>();
    ASSERT_EQ(module.start(262), 1);
    ASSERT_TRUE(SetDialogEditText(dlg, CCopyPitchDlg::kPitch, "3"));
    ASSERT_TRUE(SetDialogEditText(dlg, CCopyPitchDlg::kCount, "4"));
    PressDialogKey(dlg, CCopyPitchDlg::kCount, VK_RETURN);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(beeps, 0);
    ASSERT_EQ(module.on_popup(561), 1);
    EXPECT_TRUE(dlg.IsWindowVisible()) << "パラメータを変更";
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0) << "the cancel releases the command";
    ExpectMenuItems(124, {560, 561, 562, 566, 567, 568, 569});
}

}  // namespace
