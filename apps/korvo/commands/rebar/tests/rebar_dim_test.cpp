// The bar dimension: its steps from the dialog's parameters to the commit
// (base points, the dimension line with its extension lines and arrow
// heads against hand-computed figures, the value text), one record and one
// undo step; the value texts of 19 bytes taken and of 20 refused; a group
// of scale 0 refused; and dialog 372's decide, its count and the end size
// that follows the arrow kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "RebarDimList/RebarDimList.h"
#include "UndoStack/UndoStack.h"
#include "rebar/rebar_dim_command.h"
#include "rebar/rebar_dim_command_register.h"
#include "rebar/rebar_dim_dlg.h"
#include "rebar/tests/rebar_dialog_support.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/tests/command_surface_fixture.h"
#include "zeminfo/zeminfo.h"

namespace rebar_dim_test {

namespace {

// Drives the bar dimension command with synthetic mouse input and sent records, then reads the
// outcome from the command's own record, its feedback and the static dimension list. A parameter
// record opens an input; the two base points, the line and the text follow in that order, and an
// accepted click takes the command one step on. A second fixture works on the dialog alone and
// checks the record its decide would deliver. The list and the hooks outlive a test object, so
// set-up and teardown both clear them.
constexpr HWND kWindow = 0x5b64;

class RebarDimTest : public CommandSurfaceTest {
protected:
    RebarDimTest() : CommandSurfaceTest(kWindow, "/home/user/rebar_dim.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetRebarDimHooks();
        // The hook holds this fixture's address. It is set after the reset, which would drop it,
        // and teardown resets the hooks again before the fixture is gone.
        RebarDimCommandHooks().show_dialog = [this](int how) { shown.push_back(how); };
        module = BindModule<CRebarDimCommand>();
        CRebarDimList().FreeMemory();
        const GROUP_REC* g = command_shared::GroupRecord(0);
        // Sizes such as the gap are divided by this scale to get base coordinates; without a group
        // record, 1 leaves them unchanged.
        scale = g != nullptr ? g->scale_x : 1;
    }
    void TearDown() override {
        // The command is cancelled while its list and hooks are still in place; the base class,
        // set up first, is torn down last.
        module.cancel();
        CRebarDimList().FreeMemory();
        ResetRebarDimHooks();
        CommandSurfaceTest::TearDown();
    }
    // The expected figures rest on these values: 32 bars at 150 give the total 4800, and gap 2
    // with overshoot 3 fix the ends of the extension lines. A test alters fields in its own copy.
    static B_RCBMSR Params() {
        B_RCBMSR b{};
        b.arrow_kind1 = 6;  // filled arrow
        b.arrow_dir1 = 1;
        b.show_ext1 = 1;
        b.show_ext2 = 1;
        b.gap = 2;
        b.overshoot = 3;
        b.arrow_size = 2.5;
        b.ext_len = 10;
        b.pitch = 150;
        b.bar_count = 32;
        b.text_height = 3.5;
        b.text_width = 3;
        return b;
    }
    // Returns void because the ASSERT macros need it; a start or a record not answered with 1 is a
    // failure here, so a test of refused parameters sends its record itself.
    void Begin(const B_RCBMSR& b) {
        ASSERT_EQ(module.start(1041), 1);
        ASSERT_EQ(SendRecord(1041, CRebarDimCommand::kApply, &b, sizeof b), 1);
    }
    // Base points at window (100, 200) and (300, 200), the dimension line
    // placed 40 pixels above.
    void PlaceLine() {
        MoveClick(100, 200);
        Move(200, 220);
        MoveClick(300, 200);
        // Stops short of the click that fixes the line, so a test can compare the beeps and the
        // step on both sides of that click.
        Move(200, 160);
    }

    std::vector<int> shown;
    double scale = 1;
};

TEST_F(RebarDimTest, ADimensionIsPlacedStepByStepAndCommittedAsOneStep) {
    Begin(Params());
    EXPECT_EQ(CRebarDimCommand::Step(), kDimBase1);
    EXPECT_EQ(Guide(), "左クリックで基準点１を選択して下さい。");
    MoveClick(100, 200);
    Move(200, 220);
    EXPECT_EQ(CRebarDimCommand::Feedback().Count(CFeedback::kBand), 1) << "the rubber band";
    MoveClick(300, 200);
    EXPECT_EQ(CRebarDimCommand::Step(), kDimLine);
    Move(200, 160);
    // A reference to the command's live record, not a snapshot: the text read through it further
    // down appears after a later click.
    const RCBMSR& r = CRebarDimCommand::Record();
    const DPT b1 = B(100, 200), b2 = B(300, 200);
    // Window y grows downward and base y upward, so a cursor 40 pixels above the base points gives
    // a positive offset.
    const double up = B(200, 160).y - b1.y;  // 40 / the rate of the view
    const LINE dim = r.lines[0];
    // The unary plus passes a copied value, so that gtest's reference parameters do not bind to a
    // field inside the record.
    EXPECT_NEAR(+dim.x1, b1.x, 1e-9);
    EXPECT_NEAR(+dim.y1, b1.y + up, 1e-9);
    EXPECT_NEAR(+dim.x2, b2.x, 1e-9);
    // Extension lines: from the gap off the base point to past the line.
    const double gap = 2 / scale, over = 3 / scale;
    // Slot 0 is the dimension line, slots 1 and 2 its extension lines. At scale 1 an extension
    // line would start 2 above its base point and end 3 beyond the dimension line.
    const LINE ext1 = r.lines[1], ext2 = r.lines[2];
    EXPECT_NEAR(+ext1.x1, b1.x, 1e-9);
    EXPECT_NEAR(+ext1.y1, b1.y + gap, 1e-9);
    EXPECT_NEAR(+ext1.y2, b1.y + up + over, 1e-9);
    EXPECT_NEAR(+ext2.x1, b2.x, 1e-9);
    EXPECT_NEAR(+ext2.y2, b2.y + up + over, 1e-9);
    // The three kinds are summed because a head may be made of lines, circles or points; the first
    // 3 are the dimension line and its extension lines.
    EXPECT_GT(r.line_count + r.circle_count + r.point_count, 3) << "arrow heads";
    EXPECT_LE(+r.line_count, kBarDimLines);
    EXPECT_GT(CRebarDimCommand::Feedback().Count(CFeedback::kBand), 3);
    Click(200, 160);
    EXPECT_EQ(CRebarDimCommand::Step(), kDimText);
    EXPECT_EQ(std::string(r.texts[0].text), std::string("32×150(=4800)"));
    Move(200, 150);
    EXPECT_EQ(CRebarDimCommand::Feedback().Count(CFeedback::kBand), 4) << "the text's outline";
    Click(200, 150);
    EXPECT_TRUE(CRebarDimCommand::Feedback().Empty());
    ASSERT_EQ(CRebarDimList::No, 1);
    EXPECT_EQ(std::string(CRebarDimList::data[0].texts[0].text), std::string("32×150(=4800)"));
    EXPECT_EQ(+CRebarDimList::data[0].bar_count, 32);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CRebarDimCommand::Step(), kDimBase1) << "the next dimension with the same values";
    // The second round shows that a redone dimension can be undone again, not just the one first
    // committed.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(CRebarDimList::No, 0);
        ASSERT_EQ(CUndoStack().Redo(), 1);
        ASSERT_EQ(CRebarDimList::No, 1);
    }
}

TEST_F(RebarDimTest, AFixedExtensionKeepsItsDistanceOnEitherSide) {
    B_RCBMSR b = Params();
    b.ext_len_flag = 1;
    b.show_ext1 = b.show_ext2 = 0;
    Begin(b);
    MoveClick(100, 200);
    MoveClick(300, 200);
    // With the flag set, the line lies gap plus extension length from the base points: 2 + 10 = 12
    // at scale 1.
    const double fixed = (2 + 10) / scale;
    // The cursor is 50 pixels above the base points, then 60 below. Its distance has no effect; it
    // only chooses the side.
    for (int y : {150, 260}) {
        SCOPED_TRACE(y);
        Move(200, y);
        const RCBMSR& r = CRebarDimCommand::Record();
        const double side = y < 200 ? 1 : -1;
        EXPECT_NEAR(+r.lines[0].y1, B(100, 200).y + side * fixed, 1e-9);
        const LINE ext1 = r.lines[1];
        EXPECT_EQ(ext1.x1 == 0 && ext1.y1 == 0 && ext1.x2 == 0 && ext1.y2 == 0, true)
            << "an extension line turned off stays an empty record";
        // Lines turned off still count, so the arrow heads do not move into slots 1 and 2.
        EXPECT_GE(+r.line_count, 3);
    }
}

TEST_F(RebarDimTest, AValueTextLongerThanItsRoomIsRefused) {
    // The limit is in bytes and the × takes two of them: 99×99999(=9899901) is 2+2+5+2+7+1 = 19,
    // and a count of 100 adds the one digit that makes 20.
    struct Case {
        int32_t count;
        double pitch;
        const char* text;  // empty: refused
    } const cases[] = {
        {32, 150, "32×150(=4800)"},
        {0, 150, "0×150(=0)"},
        {99, 99999, "99×99999(=9899901)"},  // 19 bytes
        {100, 99999, ""},                     // 20 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CRebarDimList().FreeMemory();
        B_RCBMSR b = Params();
        b.bar_count = c.count;
        b.pitch = c.pitch;
        Begin(b);
        PlaceLine();
        const int beeps = Beeps();
        Click(200, 160);
        if (*c.text == 0) {
            EXPECT_EQ(Beeps() - beeps, 1);
            EXPECT_EQ(CRebarDimCommand::Step(), kDimLine) << "the line stays to be placed";
            EXPECT_EQ(+CRebarDimCommand::Record().text_count, 0);
        } else {
            EXPECT_EQ(CRebarDimCommand::Step(), kDimText);
            EXPECT_EQ(std::string(CRebarDimCommand::Record().texts[0].text), std::string(c.text));
        }
        // A refused case still waits for its line and an accepted one for its text, so the input
        // is ended before the next start.
        module.cancel();
    }
}

TEST_F(RebarDimTest, AGroupOfScaleZeroMakesNoDimension) {
    // The command reads the scale from the shared group record, so the test has to write to that
    // record itself.
    GROUP_REC* g = const_cast<GROUP_REC*>(command_shared::GroupRecord(0));
    ASSERT_NE(g, nullptr);
    const double kept = g->scale_x;
    g->scale_x = 0;
    ASSERT_EQ(module.start(1041), 1);
    const B_RCBMSR b = Params();
    const int beeps = Beeps();
    // Sent without Begin, which would demand the answer 1; the refusal is read from the beep and
    // the step instead.
    SendRecord(1041, CRebarDimCommand::kApply, &b, sizeof b);
    // Put back before the checks, so the cancel in teardown runs with the group's usual scale.
    g->scale_x = kept;
    EXPECT_EQ(Beeps() - beeps, 1);
    EXPECT_EQ(CRebarDimCommand::Step(), kDimParameters);
}

TEST_F(RebarDimTest, ADimensionGivenUpLeavesNothing) {
    Begin(Params());
    PlaceLine();
    Click(200, 160);
    Move(200, 150);
    ASSERT_FALSE(CRebarDimCommand::Feedback().Empty());
    RightClick(200, 150);  // no popup to show: the input is given up
    EXPECT_TRUE(CRebarDimCommand::Feedback().Empty());
    // Giving up leads back to the parameters, while a commit goes on to the next first base point
    // with the same values.
    EXPECT_EQ(CRebarDimCommand::Step(), kDimParameters);
    EXPECT_EQ(Guide(), "パラメータを入力し「ＯＫ］ボタンを押してください。");
    EXPECT_EQ(CRebarDimList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// Dialog 372 offscreen.
void ResetDim() {
    // Passed to the dialog fixture as a template argument; it undoes the registration by name as
    // well as the hooks.
    ResetRebarDimHooks();
    CModuleRegistry::Unregister("CRebarDimCommand");
}
using RebarDimDlgTest = CommandDialogTest<CRebarDimCommand, InstallRebarDimCommand, ResetDim>;

TEST_F(RebarDimDlgTest, TheDecideSendsTheParametersAndADotTakesTheDotSize) {
    rebar_test::Recording<CRebarDimDlg> dlg;
    ASSERT_EQ(dlg.ShowFor(1041), 1);
    // Compared as a number, so the check does not depend on how many decimals the field shows.
    EXPECT_EQ(std::stod(DialogItemText(dlg, CRebarDimDlg::kPitch)), 150);
    EXPECT_EQ(DialogItemText(dlg, CRebarDimDlg::kCount), "32");
    // A count that is no whole number of bars keeps the last one.
    for (const char* bad : {"abc", "nan", "inf", "-1", "1e12"}) {
        // "nan" and "inf" are accepted by common number parsers and 1e12 is a valid number beyond
        // 32 bits, so a successful parse alone is not enough to take a count.
        ASSERT_TRUE(SetDialogEditText(dlg, CRebarDimDlg::kCount, bad));
        EXPECT_EQ(+dlg.count, 32) << bad;
    }
    ASSERT_TRUE(SetDialogEditText(dlg, CRebarDimDlg::kCount, "10"));
    ASSERT_TRUE(SetDialogEditText(dlg, CRebarDimDlg::kPitch, "200"));
    const double arrow = CZemInfo::b_mode.dim_size[1], dot = CZemInfo::b_mode.dim_size[2];
    // A typed size of 7 gives the next choice something to replace; choosing a kind overwrites
    // what the user typed.
    ASSERT_TRUE(SetDialogEditText(dlg, CRebarDimDlg::kEndSize, "7"));
    rebar_test::Choose(dlg, CRebarDimDlg::kArrowKind, 6);  // filled dot
    // The kind is the list index plus one: item 6 is kind 7, and item 5 below is kind 6.
    EXPECT_EQ(+dlg.arrow_kind, 7);
    EXPECT_DOUBLE_EQ(+dlg.end_size, dot);
    rebar_test::Choose(dlg, CRebarDimDlg::kArrowKind, 5);  // filled arrow
    EXPECT_DOUBLE_EQ(+dlg.end_size, arrow);
    rebar_test::Choose(dlg, CRebarDimDlg::kArrowDir, 0);
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    ASSERT_EQ(dlg.sent.size(), 1u);
    const DDE_BUF& r = dlg.sent[0];
    // The length covers 16 bytes ahead of the payload and the 77 bytes of the parameter record, so
    // a change to that record's layout shows up here.
    EXPECT_EQ(+r.length, 16 + 77);
    EXPECT_EQ(+r.code, 902);
    EXPECT_EQ(+r.command, 1041);
    B_RCBMSR b{};
    std::memcpy(&b, r.payload, sizeof b);
    EXPECT_EQ(+b.arrow_kind1, 6);
    // The direction does not follow the index plus one rule of the kinds: item 0 is sent as 2.
    EXPECT_EQ(+b.arrow_dir1, 2) << "outward";
    EXPECT_EQ(+b.bar_count, 10);
    EXPECT_EQ(+b.pitch, 200);
    EXPECT_EQ(+b.show_ext1, 1);
    EXPECT_EQ(+b.ext_len_flag, 1);
}

}  // namespace

}  // namespace rebar_dim_test
