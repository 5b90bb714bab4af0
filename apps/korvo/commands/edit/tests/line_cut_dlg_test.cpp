// The line cut-out dialog offscreen: hidden until a line is picked, then
// showing the line's ends, length and angle with the base point at its end;
// "基準点" changing ends; "表示" keeping the dialog, "決定" hiding it, both
// with a 111-byte kind-7 record of the values as typed (a text that is no
// finite number keeps the last value); "ｷｬﾝｾﾙ" ending the command.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "edit/line_cut_command_register.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

using LineCutDlgTest = CommandDialogTest<CLineCutCommand, InstallLineCutDialog, ResetLineCutHooks>;

// Catches each record the dialog sends, so the tests can read it with no command behind the
// dialog. The record is copied, so `sent` stays valid whatever the caller does with its own
// afterwards.
class RecordingLineCutDlg : public CLineCutDlg {
public:
    std::vector<DDE_BUF> sent;

protected:
    int Deliver(DDE_BUF* record) override {
        sent.push_back(*record);
        return 1;
    }
};

// Copies the bytes out instead of casting the pointer, so the payload's alignment does not matter.
CUT_PARAM ParamOf(const DDE_BUF& r) {
    CUT_PARAM p{};
    std::memcpy(&p, r.payload, sizeof p);
    return p;
}

// Length and angle are filled in by hand to agree with the ends; a test that moves an end has to
// set them again itself.
LINE TestLine() {
    LINE l{};
    l.header.id = 42;
    l.x1 = 0, l.y1 = 0, l.x2 = 100, l.y2 = 0;
    l.length = 100;
    l.angle = 0;
    return l;
}

TEST_F(LineCutDlgTest, APickShowsTheLineWithItsBaseAtTheEnd) {
    RecordingLineCutDlg dlg;
    LINE line = TestLine();
    // A 3-4-5 triangle: the length is hypot(30, 40) = 50 and the angle atan2(40, 30) = 0.9273
    // radians, shown as 53.13 degrees.
    line.x2 = 30, line.y2 = 40, line.length = 50, line.angle = 0.9272952180016122;
    dlg.ShowLine(line);
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(DialogItemText(dlg, CLineCutDlg::kFirstLabel), "始点");
    EXPECT_EQ(DialogItemText(dlg, CLineCutDlg::kFirstLabel + 3), "角度");
    EXPECT_NE(DialogItemText(dlg, CLineCutDlg::kFirstValue + 1).find("30"), std::string::npos);
    EXPECT_NE(DialogItemText(dlg, CLineCutDlg::kFirstValue + 1).find("40"), std::string::npos);
    EXPECT_NEAR(std::stod(DialogItemText(dlg, CLineCutDlg::kFirstValue + 2)), 50, 0.5);
    // The angle in degrees, at the dialogs' decimals.
    EXPECT_NEAR(std::stod(DialogItemText(dlg, CLineCutDlg::kFirstValue + 3)), 53.13, 0.5);

    // ShowLine sends this record by itself, before any button is pressed, so the command learns
    // the base point at once.
    ASSERT_EQ(dlg.sent.size(), 1u);
    EXPECT_EQ(+dlg.sent[0].code, CLineCutCommand::kBasePoint);
    CUT_PARAM p = ParamOf(dlg.sent[0]);
    EXPECT_EQ(p.base.x, 30);
    EXPECT_EQ(p.base.y, 40);
    // Each press swaps the base to the other end and sends a record: (30,40), then (0,0), then
    // (30,40) again.
    ASSERT_TRUE(PressDialogButton(dlg, CLineCutDlg::kBaseButton));
    p = ParamOf(dlg.sent.back());
    EXPECT_EQ(p.base.x, 0);
    EXPECT_EQ(p.base.y, 0);
    ASSERT_TRUE(PressDialogButton(dlg, CLineCutDlg::kBaseButton));
    p = ParamOf(dlg.sent.back());
    EXPECT_EQ(p.base.x, 30);
    dlg.DestroyWindow();
}

TEST_F(LineCutDlgTest, PreviewKeepsTheDialogAndDecideHidesItWithTheValuesAsTyped) {
    RecordingLineCutDlg dlg;
    dlg.ShowLine(TestLine());
    ASSERT_TRUE(SetDialogEditText(dlg, CLineCutDlg::kDistance, "30"));
    // Typed once only: the 20 expected in every record below shows that pressing a button leaves
    // this field's value alone.
    ASSERT_TRUE(SetDialogEditText(dlg, CLineCutDlg::kLength, "20"));
    struct Step {
        const char* distance;
        int button;
        double want_distance;
        bool visible;
    };
    // The order matters: "-5" becomes the last good value, and the five texts after it must all
    // fall back to it, 1e400 because it overflows a double. The closing "0" shows that a real zero
    // is taken and not mistaken for a failed reading.
    const Step steps[] = {
        {"30", CLineCutCommand::kPreview, 30, true},
        {"-5", CLineCutCommand::kPreview, -5, true},
        {"abc", CLineCutCommand::kPreview, -5, true},
        {"nan", CLineCutCommand::kPreview, -5, true},
        {"inf", CLineCutCommand::kPreview, -5, true},
        {"1e400", CLineCutCommand::kPreview, -5, true},
        {"", CLineCutCommand::kPreview, -5, true},
        {"0", CLineCutCommand::kApply, 0, false},
    };
    for (const Step& s : steps) {
        if (!dlg.IsWindowVisible()) {
            // A row following a kApply row would find the dialog hidden, and is given it back
            // here.
            ASSERT_EQ(dlg.Show(1), 1);
        }
        ASSERT_TRUE(SetDialogEditText(dlg, CLineCutDlg::kDistance, s.distance)) << s.distance;
        const size_t before = dlg.sent.size();
        ASSERT_TRUE(PressDialogButton(dlg, s.button)) << s.distance;
        ASSERT_EQ(dlg.sent.size(), before + 1) << s.distance;
        const DDE_BUF& r = dlg.sent.back();
        EXPECT_EQ(+r.length, 111);
        EXPECT_EQ(+r.command, CLineCutCommand::kCommand);
        EXPECT_EQ(+r.code, s.button);
        EXPECT_EQ(+r.kind, 7);
        const CUT_PARAM p = ParamOf(r);
        EXPECT_DOUBLE_EQ(p.distance, s.want_distance) << s.distance;
        EXPECT_DOUBLE_EQ(p.length, 20) << s.distance;
        EXPECT_EQ(+p.line.header.id, 42);
        EXPECT_EQ(dlg.IsWindowVisible(), s.visible) << s.distance;
    }
    EXPECT_EQ(beeps, 0) << "the values go as typed";
    dlg.DestroyWindow();
}

TEST_F(LineCutDlgTest, TheCommandShowsItOnlyForAPickAndCancelEndsIt) {
    ModuleBinding module = BindModule<CLineCutCommand>();
    ASSERT_EQ(module.start(CLineCutCommand::kCommand), 1);
    CLineCutDlg& dlg = CLineCutDlg::Instance();
    // Made() is asked first, so the window is not queried when no dialog exists yet.
    EXPECT_FALSE(dlg.Made() && dlg.IsWindowVisible());
    // This is the shared dialog and not the recording one, so its button reaches the running
    // command and sets the work mode back to 0.
    dlg.ShowLine(TestLine());
    ASSERT_TRUE(dlg.IsWindowVisible());
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

}  // namespace
