// The bar mark: a leader whose segments near level or upright are held so,
// its label laid along the last segment (turned to read from the left when
// the leader points left), ticks on the first segment and the end circle of
// the abbreviated display, one record and one undo step; texts longer than
// their room refused; and dialog 370's decide and its spacing switch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "RebarMarkList/RebarMarkList.h"
#include "UndoStack/UndoStack.h"
#include "rebar/rebar_mark_command.h"
#include "rebar/rebar_mark_command_register.h"
#include "rebar/rebar_mark_dlg.h"
#include "rebar/tests/rebar_dialog_support.h"
#include "shared/feedback.h"
#include "shared/tests/command_surface_fixture.h"

namespace rebar_mark_test {

namespace {

// Takes the bar mark command through a whole input: the parameter record, the leader's points
// closed by the right button, the label's place, then the ticks. The checks read the command's
// live record while the mark is being built and the static mark list once it is committed. Whether
// a spacing was sent decides how the ticks end, by the right button or by themselves at the third
// point. The dialog is tested apart, with its record caught instead of delivered.
constexpr HWND kWindow = 0x5b65;

class RebarMarkTest : public CommandSurfaceTest {
protected:
    RebarMarkTest() : CommandSurfaceTest(kWindow, "/home/user/rebar_mark.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetRebarMarkHooks();
        module = BindModule<CRebarMarkCommand>();
        CRebarMarkList().FreeMemory();
    }
    void TearDown() override {
        module.cancel();
        CRebarMarkList().FreeMemory();
        ResetRebarMarkHooks();
        CommandSurfaceTest::TearDown();
    }
    // The copies are unbounded, so a spacing passed in must fit its field together with the
    // terminating zero.
    static B_RCBSIGN Params(const char* spacing = "") {
        B_RCBSIGN b{};
        std::strcpy(b.name, "S1");
        std::strcpy(b.bar, "D13");
        std::strcpy(b.spacing, spacing);
        b.bar_count = 10;
        b.text_height = 2;
        b.text_width = 2;
        return b;
    }
    // Returns the command's answer so that a test can also send parameters that are refused. A
    // function with a result cannot use ASSERT, hence the EXPECT on the start.
    int Begin(const B_RCBSIGN& b) {
        EXPECT_EQ(module.start(1038), 1);
        return SendRecord(1038, CRebarMarkCommand::kApply, &b, sizeof b);
    }
    const RCBSIGN& R() { return CRebarMarkCommand::Record(); }
};

// Window y grows downward. From (200, 200), the point (300, 186) rises 14 over 100, about 8°;
// (209, 100) is 9 aside over 100, about 85°; (373, 100) rises 100 over 173, about 30°.
TEST_F(RebarMarkTest, ALeaderNearLevelOrUprightIsHeldSo) {
    struct Case {
        const char* what;
        POINT to;
        bool level, upright;
    } const cases[] = {
        {"8° right of level", {300, 186}, true, false},
        {"8° left, below", {100, 214}, true, false},
        {"85° up", {209, 100}, false, true},
        {"30° is left alone", {373, 100}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin(Params());
        MoveClick(200, 200);
        MoveClick(c.to.x, c.to.y);
        const LINE l = R().lines[0];
        // Compared exactly, without a tolerance: a held segment has the very same coordinate at
        // both ends, and one left alone must not.
        EXPECT_EQ(l.y1 == l.y2, c.level);
        EXPECT_EQ(l.x1 == l.x2, c.upright);
        module.cancel();
    }
}

TEST_F(RebarMarkTest, AMarkIsDrawnTickedAndCommittedAsOneStep) {
    ASSERT_EQ(Begin(Params()), 1);
    // The label texts exist as soon as the parameters are applied, before a point is given. Slot 0
    // is the symbol, slot 1 a space, the count, a dash and the bar.
    EXPECT_EQ(std::string(R().texts[1].text), " 10-D13");
    EXPECT_EQ(Guide(), "マウスカーソルを移動し左クリックで基点を指定してください。右クリックで終了します。");
    MoveClick(100, 300);  // the base point
    MoveClick(100, 200);  // up
    Move(250, 200);       // then right
    EXPECT_GT(CRebarMarkCommand::Feedback().Count(CFeedback::kBand), 1) << "the segment and its label";
    Click(250, 200);
    // The right button closes the leader. The segment still following the cursor is not kept, so
    // two lines remain for three points.
    RightClick(250, 200);
    EXPECT_EQ(CRebarMarkCommand::Step(), kMarkLabel);
    EXPECT_EQ(+R().line_count, 2);
    Move(240, 190);
    Click(240, 190);
    EXPECT_EQ(CRebarMarkCommand::Step(), kMarkTicks);
    // The symbol reads from the left along the rightward last segment.
    EXPECT_LT(+R().texts[0].c1.x, +R().texts[0].c2.x);
    // Two ticks on the first (upright) segment, then the right button.
    for (int y : {280, 260}) {
        // One pixel beside the segment at x = 100 is near enough; the tick is still centred on the
        // segment, as checked below.
        Move(101, y);
        Click(101, y);
    }
    Click(400, 400);  // off the segment: nothing
    // Two leader segments and two ticks; the click far off added none.
    EXPECT_EQ(+R().line_count, 4);
    // Without a spacing the number of ticks is open, so it takes the right button to end them and
    // commit the mark.
    RightClick(400, 400);
    EXPECT_TRUE(CRebarMarkCommand::Feedback().Empty());
    ASSERT_EQ(CRebarMarkList::No, 1);
    const RCBSIGN& m = CRebarMarkList::data[0];
    EXPECT_EQ(+m.line_count, 4);
    EXPECT_EQ(+m.text_count, 2);
    EXPECT_EQ(+m.circle_count, 1);
    // A tick is a 45° line through the segment.
    const LINE tick = m.lines[2];
    EXPECT_NEAR(tick.x2 - tick.x1, tick.y2 - tick.y1, 1e-9);
    EXPECT_NEAR((tick.x1 + tick.x2) / 2, B(100, 0).x, 1e-9);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    // After a commit the mark asks for parameters again, unlike the bar dimension, which goes on
    // with the same values.
    EXPECT_EQ(CRebarMarkCommand::Step(), kMarkParameters);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(CRebarMarkList::No, 0);
        ASSERT_EQ(CUndoStack().Redo(), 1);
        ASSERT_EQ(CRebarMarkList::No, 1);
    }
}

TEST_F(RebarMarkTest, ATickSitsWhereADrawnBarCrossesTheLeader) {
    // The drawn line falls 40 pixels over 80, so at x = 100, halfway, it is at 290 - 20 = 270. The
    // click at y = 268 would give a tick at 268 if only its foot on the leader counted.
    const DPT a = B(60, 290), b = B(140, 250);
    pick.Store(std::vector<LINE>{Ln(0, a.x, a.y, b.x, b.y)});
    pick.GetDataFromList();
    Begin(Params());
    MoveClick(100, 300);
    MoveClick(100, 200);
    MoveClick(250, 200);
    RightClick(250, 200);
    MoveClick(240, 190);
    MoveClick(101, 268);  // near the drawn line, two pixels off the crossing
    ASSERT_EQ(+R().line_count, 3);
    const LINE tick = R().lines[2];
    EXPECT_NEAR((tick.y1 + tick.y2) / 2, B(100, 270).y, 1e-6) << "at the crossing, not the cursor's foot";
    EXPECT_NEAR((tick.x1 + tick.x2) / 2, B(100, 270).x, 1e-6);
}

TEST_F(RebarMarkTest, ALeftwardLabelIsTurnedToReadFromTheLeft) {
    Begin(Params());
    MoveClick(300, 200);
    MoveClick(100, 200);
    RightClick(100, 200);
    // A move is enough: the label is laid out, and turned, while it still follows the cursor.
    Move(120, 190);
    EXPECT_LT(+R().texts[0].c1.x, +R().texts[0].c2.x);
    EXPECT_LT(+R().texts[1].c1.x, +R().texts[1].c2.x);
}

TEST_F(RebarMarkTest, TheAbbreviatedDisplayEndsWithItsCircleAtTheThirdPoint) {
    // A spacing selects the abbreviated display and adds a third text, with a leading space like
    // the bar text.
    Begin(Params("@200"));
    EXPECT_EQ(+R().text_count, 3);
    EXPECT_EQ(std::string(R().texts[2].text), " @200");
    MoveClick(100, 300);
    MoveClick(100, 200);
    MoveClick(250, 200);
    RightClick(250, 200);
    MoveClick(240, 190);
    // Two ticks leave the mark open; the third click below ends it without the right button.
    for (int y : {280, 260}) MoveClick(101, y);
    EXPECT_EQ(CRebarMarkList::No, 0);
    MoveClick(101, 240);
    ASSERT_EQ(CRebarMarkList::No, 1) << "committed at once";
    // One circle more than the plain mark has: the end circle at the third point.
    EXPECT_EQ(+CRebarMarkList::data[0].circle_count, 2);
}

TEST_F(RebarMarkTest, ALabelTextLongerThanItsRoomIsRefused) {
    B_RCBSIGN b = Params();
    b.bar_count = 123456789;  // " 123456789-D13": 14 bytes, fits
    EXPECT_EQ(Begin(b), 1);
    EXPECT_EQ(CRebarMarkCommand::Step(), kMarkBase);
    module.cancel();
    // The sum is 1 + 9 + 1 + 9. The name fits its own field; it is the composed label that is too
    // long, and this is found when the parameters are applied, before a base point is asked for.
    std::strcpy(b.bar, "D13xxxxxx");  // " 123456789-D13xxxxxx": 20 bytes
    const int beeps = Beeps();
    Begin(b);
    EXPECT_EQ(Beeps() - beeps, 1);
    EXPECT_EQ(CRebarMarkCommand::Step(), kMarkParameters);
}

// A base point alone makes no leader, so the right button here drops the input instead of going on
// to the label.
TEST_F(RebarMarkTest, ALeaderEndedWithoutASegmentAsksForTheDialogAgain) {
    Begin(Params());
    MoveClick(100, 300);
    RightClick(100, 300);
    EXPECT_EQ(CRebarMarkCommand::Step(), kMarkParameters);
    EXPECT_TRUE(CRebarMarkCommand::Feedback().Empty());
    EXPECT_EQ(CRebarMarkList::No, 0);
}

void ResetMark() {
    ResetRebarMarkHooks();
    CModuleRegistry::Unregister("CRebarMarkCommand");
}
using RebarMarkDlgTest = CommandDialogTest<CRebarMarkCommand, InstallRebarMarkCommand, ResetMark>;

TEST_F(RebarMarkDlgTest, TheDecideSendsTheMarkAndTheSpacingGoesWithItsSwitch) {
    // Recording keeps the record in sent and answers 1 as a delivery would, so no command has to
    // be running.
    rebar_test::Recording<CRebarMarkDlg> dlg;
    ASSERT_EQ(dlg.ShowFor(1038), 1);
    EXPECT_EQ(DialogItemText(dlg, CRebarMarkDlg::kSymbol), "S1");
    EXPECT_FALSE(DialogItemEnabled(dlg, CRebarMarkDlg::kSpacing));
    const int beeps_before = beeps;
    // The refused text must leave the dialog's value alone; shortening it would put a symbol on
    // the drawing that the user never typed.
    ASSERT_TRUE(SetDialogEditText(dlg, CRebarMarkDlg::kSymbol, "ABCDEFGHIJ"));  // 10 bytes
    EXPECT_EQ(beeps - beeps_before, 1);
    EXPECT_EQ(dlg.symbol, "S1") << "refused, not cut";
    ASSERT_TRUE(SetDialogEditText(dlg, CRebarMarkDlg::kSymbol, "S2"));
    // The list is chosen by index, but the dialog keeps the bar's name, and that name is what the
    // record carries.
    rebar_test::Choose(dlg, CRebarMarkDlg::kDiameter, 3);
    EXPECT_EQ(dlg.diameter, "D19");
    ASSERT_TRUE(PressDialogButton(dlg, CRebarMarkDlg::kAbbreviated));
    EXPECT_TRUE(DialogItemEnabled(dlg, CRebarMarkDlg::kSpacing));
    ASSERT_TRUE(SetDialogEditText(dlg, CRebarMarkDlg::kSpacing, "@150"));
    ASSERT_TRUE(SetDialogEditText(dlg, CRebarMarkDlg::kCount, "12"));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    ASSERT_EQ(dlg.sent.size(), 1u);
    // 16 bytes ahead of the payload and 60 for the mark's parameters.
    EXPECT_EQ(dlg.sent[0].length, 16 + 60);
    B_RCBSIGN b{};
    std::memcpy(&b, dlg.sent[0].payload, sizeof b);
    EXPECT_STREQ(b.name, "S2");
    EXPECT_STREQ(b.bar, "D19");
    EXPECT_STREQ(b.spacing, "@150");
    EXPECT_EQ(+b.bar_count, 12);
    // Unticked, the spacing is emptied.
    ASSERT_TRUE(PressDialogButton(dlg, CRebarMarkDlg::kAbbreviated));
    // Both the dialog's value and the field are cleared; a spacing left behind in the value would
    // still be sent with the next decide.
    EXPECT_EQ(dlg.spacing, "");
    EXPECT_EQ(DialogItemText(dlg, CRebarMarkDlg::kSpacing), "");
}

}  // namespace

}  // namespace rebar_mark_test
