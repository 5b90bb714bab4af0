// The centre split dialog offscreen: its records (32 bytes, kind 8, the
// offset and the distance) handed to the command by "同一属性", Enter and
// "選択属性" only for a distance above 0, every other distance text refused
// with a beep and the dialog kept; any offset taken; "ｷｬﾝｾﾙ" ending the
// command; the command's menu.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "edit/center_split_command_register.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

using CenterSplitDlgTest = CommandDialogTest<CCenterSplitCommand, InstallCenterSplitDialog, ResetCenterSplitHooks>;

// Copies each record before passing it to the base class, so the command still receives it and a
// test can inspect the bytes afterwards.
class RecordingCenterSplitDlg : public CCenterSplitDlg {
public:
    std::vector<DDE_BUF> sent;

protected:
    int Deliver(DDE_BUF* record) override {
        sent.push_back(*record);
        return CCenterSplitDlg::Deliver(record);
    }
};

TEST_F(CenterSplitDlgTest, OnlyADistanceAboveZeroIsHandedOn) {
    ModuleBinding module = BindModule<CCenterSplitCommand>();
    ASSERT_EQ(module.start(CCenterSplitCommand::kCommand), 1);
    CCenterSplitDlg& dlg = CCenterSplitDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    ASSERT_TRUE(SetDialogEditText(dlg, CCenterSplitDlg::kOffset, "5"));
    // The refused texts are an empty field, zero, a negative value, plain letters, the two
    // non-finite words and 1e400, which lies beyond the largest double (about 1.8e308).
    for (const char* text : {"", "0", "-3", "abc", "inf", "nan", "1e400"}) {
        ASSERT_TRUE(SetDialogEditText(dlg, CCenterSplitDlg::kDistance, text)) << text;
        // Counted anew for each text, so that one text beeping twice cannot make up for another
        // that stays silent.
        const int before = beeps;
        ASSERT_TRUE(PressDialogButton(dlg, CCenterSplitCommand::kSameAttribute)) << text;
        EXPECT_EQ(beeps, before + 1) << text;
        EXPECT_TRUE(dlg.IsWindowVisible()) << text;
        EXPECT_DOUBLE_EQ(CCenterSplitCommand::Distance(), 0) << text;
    }
    // Any finite offset, also 0 and below, goes with the distance.
    for (const char* offset : {"-12.5", "0"}) {
        ASSERT_TRUE(SetDialogEditText(dlg, CCenterSplitDlg::kOffset, offset));
        ASSERT_TRUE(SetDialogEditText(dlg, CCenterSplitDlg::kDistance, "40"));
        ASSERT_TRUE(PressDialogButton(dlg, CCenterSplitCommand::kPenAttribute));
        EXPECT_DOUBLE_EQ(CCenterSplitCommand::Offset(), std::stod(offset)) << offset;
        EXPECT_DOUBLE_EQ(CCenterSplitCommand::Distance(), 40) << offset;
        EXPECT_FALSE(dlg.IsWindowVisible());
        // An accepted press hides the dialog, so it is shown again for the next offset. After the
        // last round this also leaves it open for the cancel press below.
        ASSERT_EQ(dlg.Show(1), 1);
    }
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(CenterSplitDlgTest, TheRecordsCarryBothValuesAndTheAttributeChosen) {
    ModuleBinding module = BindModule<CCenterSplitCommand>();
    ASSERT_EQ(module.start(CCenterSplitCommand::kCommand), 1);
    // A local dialog takes the place of the shared instance here, because its Deliver has to be
    // overridden. It is shown for the command by hand and its window is destroyed at the end.
    RecordingCenterSplitDlg dlg;
    ASSERT_EQ(dlg.ShowFor(CCenterSplitCommand::kCommand), 1);
    ASSERT_TRUE(SetDialogEditText(dlg, CCenterSplitDlg::kOffset, "20"));
    ASSERT_TRUE(SetDialogEditText(dlg, CCenterSplitDlg::kDistance, "50"));
    PressDialogKey(dlg, CCenterSplitDlg::kDistance, VK_RETURN);
    ASSERT_TRUE(dlg.Show(1));
    ASSERT_TRUE(PressDialogButton(dlg, CCenterSplitCommand::kPenAttribute));
    ASSERT_EQ(dlg.sent.size(), 2u);
    // Enter is pressed first and has to give the same code as the same-attribute button; the pen
    // button follows.
    const int codes[2] = {CCenterSplitCommand::kSameAttribute, CCenterSplitCommand::kPenAttribute};
    for (size_t k = 0; k < 2; ++k) {
        const DDE_BUF& r = dlg.sent[k];
        // The two doubles take 16 bytes, and the other 16 belong to the rest of the record.
        EXPECT_EQ(+r.length, 32);
        EXPECT_EQ(+r.command, CCenterSplitCommand::kCommand);
        EXPECT_EQ(+r.code, codes[k]);
        EXPECT_EQ(+r.kind, 8);
        double values[2];
        // Copied out bytewise, so the payload needs no double alignment.
        std::memcpy(values, r.payload, sizeof values);
        EXPECT_DOUBLE_EQ(values[0], 20);
        EXPECT_DOUBLE_EQ(values[1], 50);
    }
    dlg.DestroyWindow();
}

TEST_F(CenterSplitDlgTest, TheMenuHoldsEveryItem) {
    ExpectMenuItems(kCenterSplitMenu, {560, 561, 562, 563, 564, 565, 566, 567, 568});
}

}  // namespace
