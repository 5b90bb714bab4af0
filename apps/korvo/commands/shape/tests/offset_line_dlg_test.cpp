// The offset line dialog offscreen: shown by the command's start, "OK"
// handing any distance but 0 (a 24-byte record of kind 6) and hiding, 0
// passed over without a beep, unreadable texts keeping the last distance;
// "ｷｬﾝｾﾙ" ending the command; the command's menu.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shape/offset_line_command_register.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

using OffsetLineDlgTest = CommandDialogTest<COffsetLineCommand, InstallOffsetLineDialog, ResetOffsetLineHooks>;

// Keeps the records the dialog hands over, so a test can tell a press that sent nothing from one
// that sent a record.
class RecordingOffsetLineDlg : public COffsetLineDlg {
public:
    std::vector<DDE_BUF> sent;

protected:
    int Deliver(DDE_BUF* record) override {
        // The copy is taken before the base class gets the pointer, so it holds what the dialog
        // built. The base call still has to follow, since the step and distance checked later come
        // from the command receiving the record.
        sent.push_back(*record);
        return COffsetLineDlg::Deliver(record);
    }
};

TEST_F(OffsetLineDlgTest, OkHandsAnyDistanceButZero) {
    ModuleBinding module = BindModule<COffsetLineCommand>();
    ASSERT_EQ(module.start(COffsetLineCommand::kCommand), 1);
    // A separate object from the shared instance, so it needs its own ShowFor before its fields
    // can be filled.
    RecordingOffsetLineDlg dlg;
    ASSERT_EQ(dlg.ShowFor(COffsetLineCommand::kCommand), 1);
    ASSERT_TRUE(SetDialogEditText(dlg, COffsetLineDlg::kDistance, "0"));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    EXPECT_TRUE(dlg.sent.empty());
    EXPECT_EQ(beeps, 0) << "0 is passed over silently";
    EXPECT_TRUE(dlg.IsWindowVisible());
    // These presses send nothing only because "0" was read just before; 1e400 is beyond even
    // double precision.
    for (const char* text : {"abc", "inf", "nan", "1e400", ""}) {
        ASSERT_TRUE(SetDialogEditText(dlg, COffsetLineDlg::kDistance, text));
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
        EXPECT_TRUE(dlg.sent.empty()) << text << ": the distance stays 0";
    }
    ASSERT_TRUE(SetDialogEditText(dlg, COffsetLineDlg::kDistance, "-7.5"));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    ASSERT_EQ(dlg.sent.size(), 1u);
    // Refers into the vector, so another press that sends could leave it dangling.
    const DDE_BUF& r = dlg.sent[0];
    EXPECT_EQ(+r.length, 24);
    EXPECT_EQ(+r.command, 137);
    EXPECT_EQ(+r.code, 902);
    EXPECT_EQ(+r.kind, 6);
    double d = 0;
    std::memcpy(&d, r.payload, sizeof d);
    EXPECT_DOUBLE_EQ(d, -7.5);
    // The sign travels in the record but the command keeps the magnitude: -7.5 is sent, 7.5 is
    // held.
    EXPECT_DOUBLE_EQ(COffsetLineCommand::Distance(), 7.5);
    EXPECT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kPickBase);
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
}

TEST_F(OffsetLineDlgTest, TheStartShowsItAndCancelEndsTheCommand) {
    ModuleBinding module = BindModule<COffsetLineCommand>();
    ASSERT_EQ(module.start(COffsetLineCommand::kCommand), 1);
    // The command's start shows the shared instance, so no recording dialog is needed here.
    COffsetLineDlg& dlg = COffsetLineDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(OffsetLineDlgTest, TheMenuHoldsItsItems) { ExpectMenuItems(kOffsetLineMenu, {560, 561, 568, 569, 570, 571}); }

}  // namespace
