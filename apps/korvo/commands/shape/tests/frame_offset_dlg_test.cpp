// The frame offset dialog offscreen: shown by the command's start with its
// defaults, its records (28 bytes, kind 7, the count as an int32 and the
// pitch as a double) handed on by both attribute buttons only for a whole
// count in range and a pitch above 0, every other text refused with a
// beep; "ｷｬﾝｾﾙ" ending the command; the command's menu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shape/frame_offset_command_register.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

using FrameOffsetDlgTest = CommandDialogTest<CFrameOffsetCommand, InstallFrameOffsetDialog, ResetFrameOffsetHooks>;

class RecordingFrameOffsetDlg : public CFrameOffsetDlg {
public:
    std::vector<DDE_BUF> sent;

protected:
    int Deliver(DDE_BUF* record) override {
        sent.push_back(*record);
        return CFrameOffsetDlg::Deliver(record);
    }
};

TEST_F(FrameOffsetDlgTest, BothButtonsHandOnlyValuesInRange) {
    ModuleBinding module = BindModule<CFrameOffsetCommand>();
    ASSERT_EQ(module.start(CFrameOffsetCommand::kCommand), 1);
    CFrameOffsetDlg& dlg = CFrameOffsetDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    {
        // A new dialog starts from count 1 and pitch 100.
        CFrameOffsetDlg fresh;
        ASSERT_EQ(fresh.ShowFor(CFrameOffsetCommand::kCommand), 1);
        EXPECT_EQ(DialogItemText(fresh, CFrameOffsetDlg::kCount), "1") << "a count shows as a whole number";
        EXPECT_EQ(std::stod(DialogItemText(fresh, CFrameOffsetDlg::kPitch)), 100);
        fresh.DestroyWindow();
    }

    struct Case {
        const char* count;
        const char* pitch;
    } refused[] = {{"0", "5"},   {"-3", "5"},  {"1001", "5"}, {"1e12", "5"},
                   {"111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111111", "5"}, {"3", "0"},
                   {"3", "-1"},  {"3", "abc"}, {"3", "inf"},  {"3", "nan"},  {"3", "1e400"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.count) + " / " + c.pitch);
        // The number fields keep the last finite number: start each case
        // from a pitch of 0 so that an unreadable text leaves it refused.
        ASSERT_TRUE(SetDialogEditText(dlg, CFrameOffsetDlg::kPitch, "0"));
        ASSERT_TRUE(SetDialogEditText(dlg, CFrameOffsetDlg::kCount, c.count));
        ASSERT_TRUE(SetDialogEditText(dlg, CFrameOffsetDlg::kPitch, c.pitch));
        for (int button : {CFrameOffsetCommand::kSameAttribute, CFrameOffsetCommand::kPenAttribute}) {
            const int before = beeps;
            ASSERT_TRUE(PressDialogButton(dlg, button));
            EXPECT_EQ(beeps, before + 1) << button;
            EXPECT_TRUE(dlg.IsWindowVisible());
            EXPECT_EQ(CFrameOffsetCommand::Parameters().count, 0);
        }
    }
    ASSERT_TRUE(SetDialogEditText(dlg, CFrameOffsetDlg::kCount, "3.7"));
    ASSERT_TRUE(SetDialogEditText(dlg, CFrameOffsetDlg::kPitch, "5"));
    ASSERT_TRUE(PressDialogButton(dlg, CFrameOffsetCommand::kSameAttribute));
    EXPECT_EQ(CFrameOffsetCommand::Parameters().count, 3) << "the whole part, as typed counts are read";
    EXPECT_DOUBLE_EQ(CFrameOffsetCommand::Parameters().pitch, 5);
    EXPECT_EQ(CFrameOffsetCommand::AttributeCode(), CFrameOffsetCommand::kSameAttribute);
    EXPECT_FALSE(dlg.IsWindowVisible());

    // The next start asks again but shows the values typed last; cancel
    // ends the command.
    ASSERT_EQ(module.start(CFrameOffsetCommand::kCommand), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(CFrameOffsetCommand::Parameters().count, 0);
    EXPECT_DOUBLE_EQ(std::stod(DialogItemText(dlg, CFrameOffsetDlg::kPitch)), 5);
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(FrameOffsetDlgTest, TheRecordsCarryCountAndPitch) {
    ModuleBinding module = BindModule<CFrameOffsetCommand>();
    ASSERT_EQ(module.start(CFrameOffsetCommand::kCommand), 1);
    RecordingFrameOffsetDlg dlg;
    ASSERT_EQ(dlg.ShowFor(CFrameOffsetCommand::kCommand), 1);
    ASSERT_TRUE(SetDialogEditText(dlg, CFrameOffsetDlg::kCount, "4"));
    ASSERT_TRUE(SetDialogEditText(dlg, CFrameOffsetDlg::kPitch, "2.5"));
    ASSERT_TRUE(PressDialogButton(dlg, CFrameOffsetCommand::kPenAttribute));
    ASSERT_TRUE(dlg.ShowFor(CFrameOffsetCommand::kCommand));
    ASSERT_TRUE(SetDialogEditText(dlg, CFrameOffsetDlg::kPitch, "2.5"));
    ASSERT_TRUE(PressDialogButton(dlg, CFrameOffsetCommand::kSameAttribute));
    ASSERT_EQ(dlg.sent.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        const DDE_BUF& r = dlg.sent[k];
        EXPECT_EQ(+r.length, 28);
        EXPECT_EQ(+r.command, CFrameOffsetCommand::kCommand);
        EXPECT_EQ(+r.code, k == 0 ? 902 : 901);
        EXPECT_EQ(+r.kind, 7);
        FRAME_OFFSET_PARAM p{};
        std::memcpy(&p, r.payload, sizeof p);
        EXPECT_EQ(p.count, 4);
        EXPECT_DOUBLE_EQ(p.pitch, 2.5);
    }
    dlg.DestroyWindow();
}

TEST_F(FrameOffsetDlgTest, TheMenuHoldsItsItems) {
    ExpectMenuItems(kFrameOffsetMenu, {560, 561, 562, 566, 567, 568, 569});
}

}  // namespace
