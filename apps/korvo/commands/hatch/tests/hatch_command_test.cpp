// The hatching command driven through the module's binding as the routers
// drive it, on a recording surface: its start, guide texts and menus, the
// pattern taken from the chooser, the boundary given by points with the
// tables' limits, a strip's opposite edge, the hatching found under the
// cursor for a change of pattern, the refused changes, and the pen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hatch/hatch_command.h"
#include "hatch/hatch_generators.h"
#include "hatchset/hatchset.h"
#include "shared/tests/command_surface_fixture.h"

namespace {

constexpr HWND kWindow = 0x5c31;

// The window point of base point (x, y) at rate 1, with the view scrolled
// by half a pixel so that whole base units fall on whole pixels.
POINT W(double x, double y) { return POINT{static_cast<int>(std::lround(x + 210)), static_cast<int>(std::lround(149 - y))}; }

// Builds the record as the chooser would send it: angle1 is in degrees, and with size_mode 1 these
// kinds take len3 as a full size while 0 marks a paper size still to be divided by the group's
// scale. Fields not named here stay zero, so a test of a kind that needs count, len4 or angle2
// must set them itself.
B_HATCH Block(int kind, int size_mode = 1, double len3 = 5, double angle1 = 45) {
    B_HATCH b{};
    b.kind = kind;
    b.size_mode = size_mode;
    b.len3 = len3;
    b.angle1 = angle1;
    return b;
}

// Shared ground of the command's tests. The command, the frame, the hatching list and the view
// keep their state in statics, so SetUp and TearDown must put it back, or one test would start in
// the state another left. What the user would see is recorded in dialog, popups and notices
// instead of being shown.
class HatchCommandTest : public CommandSurfaceTest {
protected:
    HatchCommandTest() : CommandSurfaceTest(kWindow, "/home/user/hatch.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CZemInfo::Move.y = -0.5;
        // Reset first, so that a hook this fixture does not set, such as pause, starts from its
        // reset value; the lambdas below are then put over it.
        ResetHatchHooks();
        HatchCommandHooks& hooks = HatchHooks();
        hooks.open_dialog = [this] { dialog.push_back("open"); };
        hooks.show_dialog = [this](int mode) { dialog.push_back(mode == 1 ? "show" : "hide"); };
        // Records the state the menu was offered with and chooses nothing. Tests run an item by
        // calling module.on_popup themselves, which keeps what the menu shows apart from what an
        // item does.
        hooks.popup = [this](int, int, const HatchPopupState& state) {
            popups.push_back(state);
            return 1;
        };
        // Text and duration are joined into one string, so a notice shown for 150 ms is compared
        // as "text/150".
        hooks.notice = [this](const char* text, int ms) { notices.push_back(std::string(text) + "/" + std::to_string(ms)); };
        module = BindModule<CHatchCommand>();
    }
    void TearDown() override {
        // The release comes before the hooks are reset because it may still hide the chooser
        // through them. The hooks must then go before the fixture does, since their lambdas hold a
        // pointer to it.
        module.release();
        ResetHatchHooks();
        CHatchingList().FreeMemory();
        CFrameLine().Clear();
        CZemInfo::Move.y = 0;
        CommandSurfaceTest::TearDown();
    }

    // Clears the chooser's log and the interface record after the start, so that later checks
    // count just what the test itself causes; a Beeps() of 1 inside a loop of cases relies on
    // that. The ASSERT leaves this helper alone and not the calling test, which runs on after a
    // failure.
    void Start(int id) {
        ASSERT_EQ(module.start(id), 1);
        dialog.clear();
        ClearUiRecord();
    }
    // The chooser's record is addressed to 119 even while 120 is running: the tests that change a
    // pattern send through here as well. Code 902 hands over a pattern, where 323 is the chooser's
    // cancel.
    int Send(const B_HATCH& b, int code = 902) { return SendRecord(119, code, &b, sizeof b); }
    // 119 with a pattern taken and the point method chosen.
    void StartByPoints(const B_HATCH& b) {
        // The order matters: a click before a pattern is taken is refused, and the start sets the
        // picking method back to 956, so the point method has to be chosen after it. Notices and
        // popups are not cleared here.
        Start(119);
        ASSERT_EQ(Send(b), 1);
        ASSERT_EQ(module.on_popup(CHatchCommand::kItemByPoints), 1);
        dialog.clear();
    }
    // Moves to the point before pressing, as a real mouse does, so whatever the command works out
    // on a move is up to date when the click arrives.
    void ClickAt(double x, double y) {
        const POINT p = W(x, y);
        MoveClick(p.x, p.y);
    }
    void MoveTo(double x, double y) {
        const POINT p = W(x, y);
        Move(p.x, p.y);
    }
    // A hatching of `kind` whose pattern is the given lines, in a 100 x 100
    // boundary from (x0, y0).
    void AddHatching(int kind, const std::vector<LINE>& lines, double x0 = 0, double y0 = 0) {
        // The HATCH built here just points into these two vectors, which end with the call. Tests
        // read the stored hatching's lines afterwards, so they depend on the list holding lines of
        // its own.
        std::vector<LINE> boundary = {Ln(0, x0, y0, x0 + 100, y0), Ln(0, x0 + 100, y0, x0 + 100, y0 + 100),
                                      Ln(0, x0 + 100, y0 + 100, x0, y0 + 100), Ln(0, x0, y0 + 100, x0, y0)};
        std::vector<LINE> pattern = lines;
        HATCH h{};
        h.head.pattern = kind;
        h.loops.loop_count = 1;
        // Marks are running totals with the first loop at index 1: a single loop of four lines has
        // mark 4, and a second loop of three lines after it would have mark 7.
        h.loops.line_marks[1] = 4;
        h.boundary_line_count = 4;
        h.boundary_lines = boundary.data();
        h.line_count = static_cast<int32_t>(pattern.size());
        h.lines = pattern.data();
        ASSERT_EQ(CHatchingList().MakeHatching(&h), 1);
    }
    static LINE Boundary(int k) { return CFrameLine::b_line[k]; }

    std::vector<std::string> dialog;
    std::vector<HatchPopupState> popups;
    std::vector<std::string> notices;
};

// ---- Start, guide, menus ----

TEST_F(HatchCommandTest, StartTakesOnlyItsTwoIdsAndSetsEveryStatic) {
    // Seeded with values that a start does not leave behind, so a refused id that reset even one
    // of the three statics would be noticed in the loop below.
    CHatchCommand::cmd = 120;
    CHatchCommand::step = CHatchCommand::kChangePattern;
    CHatchCommand::pick_mode = 957;
    for (int id : {0, 118, 121, 500}) {
        EXPECT_EQ(module.start(id), 0) << id;
        EXPECT_EQ(CHatchCommand::cmd, 120);
        EXPECT_EQ(CHatchCommand::step, CHatchCommand::kChangePattern);
        EXPECT_EQ(CHatchCommand::pick_mode, 957);
    }
    EXPECT_TRUE(dialog.empty());

    // A kind other than the expected 140, so that the check further down proves the start wrote
    // it.
    CHatchCommand::pattern.kind = 100;
    ASSERT_EQ(module.start(119), 1);
    EXPECT_EQ(CWorkList::data.mode, 119);
    EXPECT_EQ(CHatchCommand::step, CHatchCommand::kMakePattern);
    EXPECT_EQ(CHatchCommand::pick_mode, 956);
    EXPECT_EQ(CHatchCommand::line_wait, 0);
    EXPECT_EQ(CHatchCommand::hatch_no, CHatchCommand::kNone);
    EXPECT_EQ(CHatchCommand::pattern.kind, 140);
    EXPECT_EQ((std::vector<std::string>{"open", "show"}), dialog);
    EXPECT_EQ(Guide(), "パラメータを入力してください。");

    dialog.clear();
    // Started over the running 119 with no release between, so a start must be able to replace the
    // command that is current.
    ASSERT_EQ(module.start(120), 1);
    EXPECT_EQ((std::vector<std::string>{"open"}), dialog) << "120 shows the chooser once a hatching is picked";
    EXPECT_EQ(Guide(), "ハッチングパターンを選択してください。");
}

// Choosing the command already running is still answered with 1, meaning handled, but changes
// nothing except the beep count. The count goes 1, 1, 2, 2 over the four items, so a real switch
// is silent in both directions. An id past the known items is answered with 0.
TEST_F(HatchCommandTest, SwitchingToTheRunningCommandOnlyBeeps) {
    Start(119);
    EXPECT_EQ(module.on_popup(CHatchCommand::kItemMake), 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CHatchCommand::cmd, 119);
    EXPECT_EQ(module.on_popup(CHatchCommand::kItemChange), 1);
    EXPECT_EQ(CHatchCommand::cmd, 120);
    EXPECT_EQ(CWorkList::data.mode, 120);
    EXPECT_EQ(module.on_popup(CHatchCommand::kItemChange), 1);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(module.on_popup(CHatchCommand::kItemMake), 1);
    EXPECT_EQ(CHatchCommand::cmd, 119);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(module.on_popup(CHatchCommand::kItemGenerate + 10), 0);
}

// The menu follows the state: the method checked, the step back only with
// a band, the execution only with a closed boundary and no loop open.
TEST_F(HatchCommandTest, TheMenuShowsTheMethodAndGreysWhatCannotRun) {
    StartByPoints(Block(100));
    RightClick(10, 10);
    ClickAt(0, 0);
    MoveTo(50, 0);
    RightClick(10, 10);
    ClickAt(50, 0);
    ClickAt(50, 50);
    // Closes the triangle without hitting the first point exactly: lround takes halves away from
    // zero, so W(0.5, 0.5) is (211, 149), one pixel from the first point's (210, 149). The closed
    // loop has no band left to step back along, which is why the two flags swap in the third
    // popup.
    ClickAt(0.5, 0.5);
    RightClick(10, 10);
    ASSERT_EQ(popups.size(), 3u);
    EXPECT_EQ(popups[0].menu, 122u);
    EXPECT_TRUE(popups[0].by_points);
    EXPECT_FALSE(popups[0].by_figures);
    EXPECT_FALSE(popups[0].can_step_back);
    EXPECT_FALSE(popups[0].can_generate) << "no boundary";
    EXPECT_TRUE(popups[1].can_step_back);
    EXPECT_FALSE(popups[1].can_generate) << "a band is on screen";
    EXPECT_FALSE(popups[2].can_step_back);
    EXPECT_TRUE(popups[2].can_generate);

    module.on_popup(CHatchCommand::kItemChange);
    popups.clear();
    RightClick(10, 10);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].menu, 116u);
}

// ---- Taking a pattern ----

struct TakeCase {
    const char* name;
    B_HATCH block;
    double scale;  // x scale of the pen's group
    double len3, angle1;
};

// A paper size is divided by the group's scale: 5 at 0.01 becomes 500, and 5 at 2 becomes 2.5. A
// full size passes unchanged whatever the scale. The taken pattern has size_mode 0 in each case,
// so in taken form 0 no longer means paper size, and converting a taken pattern a second time
// would spoil it.
TEST_F(HatchCommandTest, APatternIsTakenInRadiansAndBaseLengths) {
    const TakeCase cases[] = {
        {"full size", Block(100, 1, 5, 45), 1, 5, hatch::kPi / 4},
        {"paper size at 1:100", Block(100, 0, 5, 90), 0.01, 500, hatch::kHalfPi},
        {"paper size at 2:1", Block(110, 0, 5, -30), 2, 2.5, -hatch::kPi / 6},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CZemInfo::_tbl->group[0].scale_x = c.scale;
        Start(119);
        ASSERT_EQ(Send(c.block), 1);
        EXPECT_EQ(CHatchCommand::step, CHatchCommand::kMakeFrames);
        EXPECT_NEAR(CHatchCommand::pattern.len3, c.len3, 1e-9);
        EXPECT_NEAR(CHatchCommand::pattern.angle1, c.angle1, 1e-9);
        EXPECT_EQ(CHatchCommand::pattern.size_mode, 0);
        EXPECT_EQ(Guide(), "ハッチング枠を選択してください。");
    }
    // The scale sits in a static table that this fixture's own TearDown does not restore, so it is
    // put back by hand.
    CZemInfo::_tbl->group[0].scale_x = 1;
}

TEST_F(HatchCommandTest, TheFourLinePatternConvertsOnlyItsSetsInUse) {
    CZemInfo::_tbl->group[0].scale_x = 0.5;
    Start(119);
    B_HATCH_4LINE four{};
    four.kind = 271;
    four.size_mode = 1;  // paper size for this kind
    four.n_set = 2;
    // All sets are filled alike although n_set is 2, so a conversion that ran over the whole array
    // would show in the third set.
    for (LINE_SET& s : four.sets) {
        s.pitch = 2;
        s.angle = 90;
    }
    // The four-line record travels in the common B_HATCH form and is read back through AsFourLine.
    // With a scale of 0.5 the pitch of 2 becomes 2 / 0.5 = 4.
    ASSERT_EQ(Send(FromFourLine(four)), 1);
    const B_HATCH_4LINE taken = AsFourLine(CHatchCommand::pattern);
    EXPECT_NEAR(+taken.sets[0].pitch, 4, 1e-6);
    EXPECT_NEAR(+taken.sets[1].angle, hatch::kHalfPi, 1e-6);
    // The unary plus hands gtest a temporary value. Its comparison macros take references, and
    // this keeps them from binding to a field inside the record.
    EXPECT_EQ(+taken.sets[2].pitch, 2.0f) << "a set beyond n_set stays as sent";
    EXPECT_EQ(+taken.sets[2].angle, 90.0f);
    CZemInfo::_tbl->group[0].scale_x = 1;
}

TEST_F(HatchCommandTest, APaperSizeInAGroupWithoutScaleIsRefused) {
    // Each scale would spoil the division in its own way: 5 / 0 is infinite, NaN spreads, and 5 /
    // infinity gives a length of 0, which is finite and would get past a check of the result
    // alone. The braces around INFINITY make it a double, as the list needs one element type.
    for (double scale : {0.0, std::nan(""), double{INFINITY}}) {
        CZemInfo::_tbl->group[0].scale_x = scale;
        Start(119);
        EXPECT_EQ(Send(Block(100, 0, 5, 45)), 0);
        EXPECT_EQ(Beeps(), 1);
        EXPECT_EQ(CHatchCommand::step, CHatchCommand::kMakePattern);
        // The chooser is shown again so that the user can correct the entry, and the step stays at
        // kMakePattern: a refused pattern must not let boundary picks begin.
        EXPECT_EQ((std::vector<std::string>{"show"}), dialog);
        EXPECT_TRUE(std::isfinite(CHatchCommand::pattern.len3));
    }
    CZemInfo::_tbl->group[0].scale_x = 1;
}

TEST_F(HatchCommandTest, AClickBeforeAPatternBeepsAndShowsTheChooserAgain) {
    Start(119);
    ClickAt(0, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ((std::vector<std::string>{"show"}), dialog);
    // State 0 means no first point was taken, so the refused click leaves nothing that a later
    // click could join to.
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(SendRecord(119, 323), 1);
    EXPECT_EQ(CWorkList::data.mode, 0) << "the chooser's cancel releases the command";
}

// ---- The boundary by points ----

TEST_F(HatchCommandTest, PointsMakeLoopsWithTheirEntriesInTheLoopTable) {
    // Two loops are given one after the other to show how the counters work together: No counts
    // the lines of the loop still open, Pt those of the closed loops, and closing moves the first
    // into the second.
    StartByPoints(Block(100));
    for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {100, 0}, {100, 50}, {0, 50}}) {
        ClickAt(x, y);
        // A move after each click draws the band from the new point, so the empty surface checked
        // at the end also covers bands that were drawn and replaced on the way.
        MoveTo(x + 7, y + 3);
    }
    EXPECT_EQ(CFrameLine::No.lines, 3);
    ClickAt(2, 1);  // within the pick radius of the first point
    ASSERT_EQ(CFrameLine::Pt.lines, 4);
    EXPECT_EQ(CFrameLine::No.lines, 0);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(CFrameLine::f_closed, 1);
    EXPECT_DOUBLE_EQ(+Boundary(3).x2, 0) << "the closing line ends on the first point";
    EXPECT_DOUBLE_EQ(+Boundary(3).y2, 0);
    EXPECT_EQ(notices, std::vector<std::string>{"閉ループが選択されました。/150"});
    EXPECT_EQ(Guide(), "ハッチング枠を選択してください。  枠の選択が終了したら右ボタンメニューで「ハッチングを実行」を選んでください。");

    // Three corners and the first again make three lines, added after the four already held: 4 + 3
    // = 7. The arc marks are kept for each loop too and stay 0, since points give no arcs.
    for (auto [x, y] : std::vector<std::pair<double, double>>{{20, 10}, {40, 10}, {30, 30}, {20, 10}}) ClickAt(x, y);
    EXPECT_EQ(CFrameLine::Pt.lines, 7);
    EXPECT_EQ(+CFrameLine::p_frm.loop_count, 2);
    EXPECT_EQ(+CFrameLine::p_frm.line_marks[1], 4);
    EXPECT_EQ(+CFrameLine::p_frm.line_marks[2], 7);
    EXPECT_EQ(+CFrameLine::p_frm.arc_marks[1], 0);
    EXPECT_EQ(+CFrameLine::p_frm.arc_marks[2], 0);
    EXPECT_EQ(Beeps(), 0);

    module.on_popup(CHatchCommand::kItemReset);
    EXPECT_EQ(CFrameLine::Pt.lines, 0);
    EXPECT_TRUE(surface.XorLeft().empty()) << "no band stays behind";
}

// The closing test compares on screen: the same base distance closes at
// rate 1 and no longer at rate 10.
TEST_F(HatchCommandTest, ASecondPointNearTheFirstClosesALoopOfOneZeroLengthLine) {
    StartByPoints(Block(100));
    ClickAt(0, 0);
    // Three pixels from the first point at rate 1, so the click counts as a return to it. The
    // line's end is set on the first point and not on the cursor, which is what makes its length
    // 0.
    ClickAt(3, 0);
    ASSERT_EQ(CFrameLine::Pt.lines, 1);
    EXPECT_EQ(+CFrameLine::p_frm.loop_count, 1);
    EXPECT_DOUBLE_EQ(+Boundary(0).x2, 0);
    EXPECT_DOUBLE_EQ(+Boundary(0).length, 0);

    module.on_popup(CHatchCommand::kItemReset);
    CZemInfo::xRate[0] = 10;
    // W holds for rate 1, so here it merely supplies some pixel to start from. What matters is the
    // distance to the second click, 30 pixels, which lies outside the pick radius although it is
    // the same 3 base units.
    const POINT first = W(0, 0);
    MoveClick(first.x, first.y);
    MoveClick(first.x + 30, first.y);  // 3 base units at rate 10
    EXPECT_EQ(CFrameLine::Pt.lines, 0);
    EXPECT_EQ(CFrameLine::No.lines, 1);
    CZemInfo::xRate[0] = 1;
}

TEST_F(HatchCommandTest, APointBeyondTheTablesIsRefusedWithABeep) {
    StartByPoints(Block(100));
    // A 50th loop cannot be recorded.
    CFrameLine::p_frm.loop_count = CFrameLine::kMaxLoops;
    ClickAt(0, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CZemInfo::ms.state, 0);

    // The 1,001st boundary line.
    CFrameLine::p_frm.loop_count = 10;
    CFrameLine::Pt.lines = CFrameLine::kMaxFigures - 1;
    ClickAt(0, 0);
    ASSERT_EQ(CZemInfo::ms.state, 1) << "the first point needs no line";
    ClickAt(50, 0);
    EXPECT_EQ(CFrameLine::No.lines, 1);
    ClickAt(50, 50);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(CFrameLine::No.lines, 1);
    EXPECT_EQ(CFrameLine::Pt.lines, CFrameLine::kMaxFigures - 1);
}

// Each step undoes one click. From three points the open lines go 2, 1, 0 while state stays 1,
// because the first point is still held; the third step drops that point too. A fourth finds
// nothing and returns 0.
TEST_F(HatchCommandTest, StepBackTakesThePointsBackOneByOne) {
    StartByPoints(Block(100));
    ClickAt(0, 0);
    ClickAt(50, 0);
    ClickAt(50, 50);
    MoveTo(20, 60);
    ASSERT_EQ(CFrameLine::No.lines, 2);
    EXPECT_EQ(module.on_popup(CHatchCommand::kItemStepBack), 1);
    EXPECT_EQ(CFrameLine::No.lines, 1);
    // The band must start again from the point that is now last, (50, 0). Left at (50, 50), the
    // next line would begin at a point no longer in the loop.
    EXPECT_DOUBLE_EQ(+CHatchCommand::RubberBand().x1, 50);
    EXPECT_DOUBLE_EQ(+CHatchCommand::RubberBand().y1, 0);
    MoveTo(30, 30);
    EXPECT_EQ(module.on_popup(CHatchCommand::kItemStepBack), 1);
    EXPECT_EQ(CFrameLine::No.lines, 0);
    EXPECT_EQ(CZemInfo::ms.state, 1);
    EXPECT_EQ(module.on_popup(CHatchCommand::kItemStepBack), 1);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(module.on_popup(CHatchCommand::kItemStepBack), 0);
    EXPECT_TRUE(surface.XorLeft().empty());

    module.on_popup(CHatchCommand::kItemByFigures);
    EXPECT_EQ(module.on_popup(CHatchCommand::kItemStepBack), 0) << "only the point method steps back";
}

TEST_F(HatchCommandTest, TheMethodChangesOnlyBetweenLoops) {
    StartByPoints(Block(100));
    for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {50, 0}, {50, 50}, {0, 0}}) ClickAt(x, y);
    ASSERT_EQ(CFrameLine::Pt.lines, 3);
    ClickAt(60, 60);
    EXPECT_EQ(module.on_popup(CHatchCommand::kItemByFigures), 0) << "a first point is taken";
    ClickAt(80, 60);
    EXPECT_EQ(module.on_popup(CHatchCommand::kItemByFigures), 0) << "a loop is half picked";
    EXPECT_EQ(CHatchCommand::pick_mode, 957);
    // The open loop has two points, so two steps back are needed before the method may change. The
    // closed triangle does not stand in the way of the change, but its three lines are given up by
    // it.
    module.on_popup(CHatchCommand::kItemStepBack);
    module.on_popup(CHatchCommand::kItemStepBack);
    EXPECT_EQ(module.on_popup(CHatchCommand::kItemByFigures), 1);
    EXPECT_EQ(CHatchCommand::pick_mode, 956);
    EXPECT_EQ(CFrameLine::Pt.lines, 0) << "an idle boundary is emptied";
}

// A repaint takes the band away: the next move draws it without taking
// anything off, and Esc takes off exactly what is shown.
TEST_F(HatchCommandTest, TheBandSurvivesARepaintWithoutLeavingAnything) {
    StartByPoints(Block(100));
    ClickAt(0, 0);
    MoveTo(30, 10);
    MoveTo(40, 20);
    // The band is drawn by XOR, so drawing it a second time takes it off. After a repaint the
    // screen no longer shows it, and taking it off would in fact draw it. The surface is emptied
    // and the flag set to stand for such a repaint; a wrong erase would leave two bands after the
    // next move instead of one.
    surface.Clear();
    CZemInfo::f_dsp.repainted = 1;
    CHatchCommand().Redraw(nullptr);
    MoveTo(50, 20);
    EXPECT_EQ(surface.XorLeft().size(), 1u) << "one band, drawn once";
    MoveTo(60, 25);
    EXPECT_EQ(surface.XorLeft().size(), 1u);
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CWorkList::data.mode, 0);
    EXPECT_EQ(CZemInfo::ms.state, 0);
}

// The navigation sign of the point under the cursor leaves with the
// command, as the band does.
TEST_F(HatchCommandTest, TheNavigationSignLeavesWithTheCommand) {
    // The line is stored in base units and shown in display units, as picking needs both. Its near
    // end at (50, 50) lies one pixel from the cursor's (51, 50).
    LINE stored = Ln(0, 50, 50, 90, 50);
    LINE shown = stored;
    zem.BasToDspLine(&stored, &shown);
    pick.Store(std::vector<LINE>{stored});
    pick.Show(std::vector<LINE>{shown});
    CZemInfo::b_snap.end = 1;
    StartByPoints(Block(100));
    ClickAt(0, 0);
    MoveTo(51, 50);
    // The sign's number of strokes is not fixed here, so the test compares counts: the band alone
    // leaves one figure, and the sign must add at least one more.
    const size_t with_sign = surface.XorLeft().size();
    EXPECT_GE(with_sign, 2u) << "the band and the end point's sign";
    MoveTo(20, 10);
    EXPECT_LT(surface.XorLeft().size(), with_sign) << "the sign moves off with the cursor";
    MoveTo(51, 50);
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty());
}

// ---- Strips ----

struct OffsetCase {
    const char* name;
    double ax, ay, bx, by;  // the edge
    double px, py;          // the cursor
    double x1, y1, x2, y2;  // the opposite edge
};

// The whole edge is shifted along its normal until it passes through the cursor. For the slanted
// edge from (0, 0) to (100, 100) and the cursor at (0, 100), the shift is (-50, 50), giving (-50,
// 50) to (50, 150). The ends keep the order of the given edge, so an edge given backwards has an
// opposite edge that runs backwards as well.
TEST_F(HatchCommandTest, TheOppositeEdgeFollowsTheCursorParallelToTheEdge) {
    const OffsetCase cases[] = {
        {"above a level edge", 0, 0, 100, 0, 50, 20, 0, 20, 100, 20},
        {"below a level edge", 0, 0, 100, 0, 50, -20, 0, -20, 100, -20},
        {"right of an upright edge", 0, 0, 0, 100, 30, 50, 30, 0, 30, 100},
        {"left of an upright edge", 0, 0, 0, 100, -30, 50, -30, 0, -30, 100},
        {"on an upright edge", 0, 0, 0, 100, 0, 50, 0, 0, 0, 100},
        {"above a slanted edge", 0, 0, 100, 100, 0, 100, -50, 50, 50, 150},
        {"edge given backwards", 100, 0, 0, 0, 50, 20, 100, 20, 0, 20},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartByPoints(Block(250, 1, 5, 45));
        ClickAt(c.ax, c.ay);
        ClickAt(c.bx, c.by);
        // Two clicks complete the edge of a strip. From here line_wait, and not the mouse state,
        // tells that the command waits for the click that places the other side.
        ASSERT_EQ(CHatchCommand::line_wait, 1);
        EXPECT_EQ(CZemInfo::ms.state, 0);
        EXPECT_EQ(Guide(), "任意の位置で左ボタンを押してください。");
        // Two moves, so that the second preview has to be worked out from the given edge and not
        // from the first preview, and has to take the first one off the surface.
        MoveTo(c.px + 3, c.py + 9);
        MoveTo(c.px, c.py);
        const LINE b = Boundary(1);
        EXPECT_NEAR(+b.x1, c.x1, 0.01);
        EXPECT_NEAR(+b.y1, c.y1, 0.01);
        EXPECT_NEAR(+b.x2, c.x2, 0.01);
        EXPECT_NEAR(+b.y2, c.y2, 0.01);
        EXPECT_EQ(CFrameLine::Pt.lines, 0) << "a preview leaves the strip's lines uncounted";
        module.release();
        EXPECT_TRUE(surface.XorLeft().empty()) << "the preview leaves with the command";
        EXPECT_EQ(CHatchCommand::line_wait, 0);
    }
}

TEST_F(HatchCommandTest, TheInsulationStripsHaveEndConnectors) {
    StartByPoints(Block(230, 1, 5, 0));
    HatchHooks().pause = [this](int ms) { notices.push_back("pause/" + std::to_string(ms)); };
    ClickAt(0, 0);
    ClickAt(100, 0);
    ASSERT_EQ(CHatchCommand::line_wait, 1);
    EXPECT_TRUE(notices.empty()) << "only 220 waits";
    MoveTo(50, 20);
    EXPECT_NEAR(+Boundary(2).x2, 0, 1e-9);
    EXPECT_NEAR(+Boundary(2).y2, 20, 1e-9);
    EXPECT_NEAR(+Boundary(3).x1, 100, 1e-9);
    EXPECT_NEAR(+Boundary(3).y2, 20, 1e-9);
    module.release();

    StartByPoints(Block(220, 1, 5, 0));
    // The wait goes through a hook, so the test records its 500 ms without spending them.
    HatchHooks().pause = [this](int ms) { notices.push_back("pause/" + std::to_string(ms)); };
    ClickAt(0, 0);
    ClickAt(100, 0);
    EXPECT_EQ(notices, std::vector<std::string>{"pause/500"});
}

// ---- 120: the hatching under the cursor ----

TEST_F(HatchCommandTest, TheHatchingUnderTheCursorIsMarkedAndPicked) {
    // The cursor positions are chosen against these lines: y = 10 and y = 30 hit the first
    // hatching, y = 20 is ten pixels from both, and y = 40 meets the hidden one alone.
    AddHatching(100, {Ln(0, 0, 10, 100, 10), Ln(0, 0, 30, 100, 30)});
    AddHatching(100, {Ln(2, 0, 40, 100, 40)}, 0, 0);  // in a hidden group
    Start(120);
    MoveTo(50, 10);
    EXPECT_EQ(CHatchCommand::hatch_no, 0);
    MoveTo(50, 20);
    EXPECT_EQ(CHatchCommand::hatch_no, CHatchCommand::kNone) << "off the figures the mark goes";
    MoveTo(50, 40);
    EXPECT_EQ(CHatchCommand::hatch_no, CHatchCommand::kNone) << "a hidden group is never hit";
    Click(W(50, 40).x, W(50, 40).y);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CHatchCommand::step, CHatchCommand::kPickHatching);

    MoveTo(30, 30);
    ASSERT_EQ(CHatchCommand::hatch_no, 0);
    Click(W(30, 30).x, W(30, 30).y);
    EXPECT_EQ(CHatchCommand::step, CHatchCommand::kChangePattern);
    EXPECT_EQ((std::vector<std::string>{"show"}), dialog);
    EXPECT_EQ(Guide(), "パラメータを入力してください。");
    MoveTo(70, 70);
    EXPECT_EQ(CHatchCommand::hatch_no, 0) << "the picked hatching stays picked";
    module.release();
    EXPECT_EQ(CHatchCommand::hatch_no, CHatchCommand::kNone);
}

// A change that cannot be made leaves the hatching untouched: another
// family, the solid fill, an earth and stone mark, or a pattern that makes
// nothing.
TEST_F(HatchCommandTest, ARefusedChangeLeavesTheHatchingAsItWas) {
    struct Case {
        const char* name;
        int old_kind;
        B_HATCH block;
        bool beeps_at_once;
    };
    const Case cases[] = {
        {"area to strip", 100, Block(250), true},
        {"strip to area", 250, Block(100), true},
        {"area to solid", 100, Block(125), true},
        {"earth and stone to area", 272, Block(100), true},
        {"area to earth and stone", 100, Block(272), true},
        {"a pitch of 0", 100, Block(100, 1, 0, 45), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case, so the new hatching has index 0, which the checks below read.
        CHatchingList().FreeMemory();
        AddHatching(c.old_kind, {Ln(0, 0, 10, 100, 10)});
        const int32_t id = CHatchingList::data[0].lines[0].header.id;
        Start(120);
        MoveTo(50, 10);
        Click(W(50, 10).x, W(50, 10).y);
        ASSERT_EQ(CHatchCommand::step, CHatchCommand::kChangePattern);
        dialog.clear();
        EXPECT_EQ(Send(c.block), 0);
        if (c.beeps_at_once) {
            EXPECT_EQ(Beeps(), 1);
            EXPECT_EQ(CHatchCommand::step, CHatchCommand::kChangePattern) << "the user may choose again";
            EXPECT_EQ(dialog.back(), "show");
        }
        ASSERT_EQ(CHatchingList::No, 1);
        EXPECT_EQ(+CHatchingList::data[0].head.pattern, c.old_kind);
        EXPECT_EQ(+CHatchingList::data[0].line_count, 1);
        const int32_t now = CHatchingList::data[0].lines[0].header.id;
        // The id tells whether the figures were taken out and entered again. A pitch of 0 is not
        // turned down by its kind but fails when the lines are made, so for that case the id is
        // left unchecked and the contents alone must match.
        if (c.beeps_at_once) {
            EXPECT_EQ(now, id) << "never taken out";
        }
        EXPECT_EQ(CUndoStack::UndoSteps(), 0);
        module.release();
    }
}

// ---- The pen ----

TEST_F(HatchCommandTest, TheUsersPenComesBackOnlyWhileTheCommandRuns) {
    // The start keeps the pen current at that moment, and the release brings it back. Changing the
    // colour in between stands for what the command's own drawing does to the pen.
    CPenSpec::hfig.colour = 0x123456;
    Start(119);
    CPenSpec::hfig.colour = 0x00ff00;  // what the hatching pen would have made current
    ASSERT_EQ(module.release(), 1);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x123456);

    Start(120);
    CPenSpec::hfig.colour = 0x00ff00;
    // With another command current, the pen in use belongs to that command. Hiding the chooser
    // still works but must leave the colour alone, or it would overwrite the other command's pen.
    CWorkList::data.mode = 500;  // another command is current
    ASSERT_EQ(module.hide_dialog(), 1);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x00ff00);
    EXPECT_EQ(dialog.back(), "hide");
    // Makes 120 current again, so the release in TearDown meets the command it expects.
    CWorkList::data.mode = 120;
}

}  // namespace

// ---- Commits through the module ----

namespace {

class HatchCommitFlowTest : public HatchCommandTest {
protected:
    // The fifth click repeats the first corner and so closes the loop, leaving four lines. For a
    // solid fill that same click already makes the hatching.
    void Rectangle(double x0, double y0, double x1, double y1) {
        for (auto [x, y] : std::vector<std::pair<double, double>>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}) {
            ClickAt(x, y);
        }
    }
    // Testing the end points is enough: a rectangle is convex, so a line with both ends inside
    // lies inside. A hatching without lines passes as well, so this check alone does not show that
    // anything was made.
    static bool AllInside(const HATCH& h, double x0, double y0, double x1, double y1) {
        for (int32_t k = 0; k < h.line_count; ++k) {
            const LINE l = h.lines[k];
            for (double x : {+l.x1, +l.x2}) {
                if (x < x0 - 1e-6 || x > x1 + 1e-6) return false;
            }
            for (double y : {+l.y1, +l.y2}) {
                if (y < y0 - 1e-6 || y > y1 + 1e-6) return false;
            }
        }
        return true;
    }
};

// "ハッチングを実行" over a rectangle given by points: one hatching inside
// it, one undo step, the boundary emptied, the pattern kept for the next.
TEST_F(HatchCommitFlowTest, ExecutionMakesOneHatchingAndKeepsThePattern) {
    StartByPoints(Block(100, 1, 5, 45));
    module.on_popup(CHatchCommand::kItemGenerate);
    EXPECT_EQ(Beeps(), 1) << "an empty boundary";
    EXPECT_EQ(CHatchingList::No, 0);
    Rectangle(0, 0, 100, 50);
    ASSERT_EQ(CFrameLine::Pt.lines, 4);
    dialog.clear();
    ASSERT_EQ(module.on_popup(CHatchCommand::kItemGenerate), 1);
    ASSERT_EQ(CHatchingList::No, 1);
    // A reference into the list's own storage, read just up to the undo below, which takes the
    // hatching out.
    const HATCH& h = CHatchingList::data[0];
    EXPECT_EQ(+h.head.pattern, 100);
    // At 45 degrees the rectangle measures (100 + 50) / sqrt(2), about 106, across the lines; at a
    // pitch of 5 that is about 21 lines. The bound of 10 leaves room for how lines at the corners
    // are counted.
    EXPECT_GT(+h.line_count, 10);
    EXPECT_EQ(+h.boundary_line_count, 4);
    EXPECT_TRUE(AllInside(h, 0, 0, 100, 50));
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CFrameLine::Pt.lines, 0);
    EXPECT_EQ(CHatchCommand::step, CHatchCommand::kMakeFrames);
    EXPECT_EQ(CHatchCommand::pattern.kind, 100);
    EXPECT_EQ(dialog.back(), "hide");
    EXPECT_TRUE(surface.XorLeft().empty());

    CUndoStack undo;
    // The second round shows that a redo leaves a state which can itself be undone.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CHatchingList::No, 0);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(CHatchingList::No, 1);
    }
}

TEST_F(HatchCommitFlowTest, ASolidFillIsMadeAsSoonAsItsLoopCloses) {
    StartByPoints(Block(125));
    // No item is run from the menu here: the closing click alone makes the fill, stores one undo
    // step and empties the frame for the next loop.
    Rectangle(0, 0, 40, 30);
    ASSERT_EQ(CHatchingList::No, 1);
    EXPECT_EQ(+CHatchingList::data[0].head.pattern, 125);
    EXPECT_EQ(+CHatchingList::data[0].point_count, 4);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CFrameLine::Pt.lines, 0);
}

TEST_F(HatchCommitFlowTest, AStripIsMadeByTheClickThatPlacesItsOppositeEdge) {
    B_HATCH ground = Block(250, 1, 5, 45);
    ground.count = 10;
    StartByPoints(ground);
    ClickAt(0, 0);
    ClickAt(100, 0);
    MoveTo(40, 15);
    MoveTo(50, 20);
    ClickAt(50, 20);
    ASSERT_EQ(CHatchingList::No, 1);
    EXPECT_EQ(+CHatchingList::data[0].boundary_line_count, 2);
    const LINE opposite = CHatchingList::data[0].boundary_lines[1];
    EXPECT_NEAR(+opposite.y1, 20, 1e-9);
    EXPECT_EQ(CHatchCommand::line_wait, 0);
    EXPECT_EQ(CHatchCommand::step, CHatchCommand::kMakeFrames) << "the next strip can follow";
    EXPECT_TRUE(surface.XorLeft().empty());
}

// A boundary of the drawing's own lines, picked edge by edge: the loop
// closes when its first edge is picked again, not before, so that
// "ハッチングを実行" is offered only then; each edge must meet the one
// before it, so an edge across the box or a chain left open never closes.
// Lines that run past the corners are cut at them.
struct FramePickCase {
    const char* name;
    std::vector<LINE> lines;
    std::vector<std::pair<double, double>> picks;  // base points on the edges, in order
    int closing;  // index of the pick that closes the loop, -1 for none
    int accepted;  // picks the frame took
};

TEST_F(HatchCommitFlowTest, ABoundaryOfPickedLinesClosesWhenItsFirstEdgeIsPickedAgain) {
    const std::vector<LINE> box = {Ln(0, 0, 0, 100, 0), Ln(0, 100, 0, 100, 60), Ln(0, 100, 60, 0, 60),
                                   Ln(0, 0, 60, 0, 0)};
    const std::vector<LINE> past = {Ln(0, -10, 0, 110, 0), Ln(0, 100, -10, 100, 70), Ln(0, 110, 60, -10, 60),
                                    Ln(0, 0, 70, 0, -10)};
    const std::vector<LINE> pentagon = {Ln(0, 0, 0, 100, 0), Ln(0, 100, 0, 100, 40), Ln(0, 100, 40, 50, 60),
                                        Ln(0, 50, 60, 0, 40), Ln(0, 0, 40, 0, 0)};
    const FramePickCase cases[] = {
        {"a box anticlockwise from its bottom", box, {{50, 0}, {100, 30}, {50, 60}, {0, 30}, {50, 0}}, 4, 5},
        {"a box clockwise from its top", box, {{50, 60}, {100, 30}, {50, 0}, {0, 30}, {50, 60}}, 4, 5},
        {"a box from its left side, picked near the corners", box,
         {{0, 52}, {92, 60}, {100, 8}, {8, 0}, {0, 45}}, 4, 5},
        {"a pentagon", pentagon, {{50, 0}, {100, 20}, {75, 50}, {25, 50}, {0, 20}, {50, 0}}, 5, 6},
        {"lines running past the corners", past, {{50, 0}, {100, 30}, {50, 60}, {0, 30}, {50, 0}}, 4, 5},
        {"the opposite edge after the first", box, {{50, 0}, {50, 60}, {100, 30}}, -1, 2},
        {"three sides and the first again", box, {{50, 0}, {100, 30}, {50, 60}, {50, 0}}, -1, 3},
    };
    for (const FramePickCase& c : cases) {
        SCOPED_TRACE(c.name);
        pick.Store(c.lines);
        pick.GetDataFromList();
        // The start sets the method to 956, picking by figures, so no menu item is needed to
        // choose it.
        Start(119);
        ASSERT_EQ(Send(Block(100, 1, 5, 45)), 1);
        notices.clear();
        int accepted = 0;
        for (size_t k = 0; k < c.picks.size(); ++k) {
            const int open_before = CFrameLine::No.lines;
            ClickAt(c.picks[k].first, c.picks[k].second);
            // An accepted edge adds an open line. The pick that closes the loop moves the open
            // lines to the closed ones instead, so the count falls, and f_closed has to stand in
            // for it. A refused pick does neither: in the case of the opposite edge, the second
            // pick is refused and the third taken, which gives 2.
            accepted += CFrameLine::No.lines > open_before || CFrameLine::f_closed == 1 ? 1 : 0;
            popups.clear();
            RightClick(10, 10);
            ASSERT_EQ(popups.size(), 1u);
            const bool closed = c.closing >= 0 && static_cast<int>(k) >= c.closing;
            EXPECT_EQ(popups[0].can_generate, closed) << "after pick " << k;
            EXPECT_EQ(CFrameLine::f_closed == 1, c.closing == static_cast<int>(k)) << "after pick " << k;
        }
        EXPECT_EQ(accepted, c.accepted);
        if (c.closing < 0) {
            EXPECT_EQ(CFrameLine::Pt.lines, 0);
            EXPECT_TRUE(notices.empty());
            // The open edges are dropped here, since the continue skips the release at the end of
            // the loop and the next case must begin with an empty frame.
            module.release();
            continue;
        }
        EXPECT_EQ(notices, std::vector<std::string>{"閉ループが選択されました。/100"});
        const int sides = static_cast<int>(c.lines.size());
        ASSERT_EQ(CFrameLine::Pt.lines, sides);
        // The loop runs end to end: each side ends where the next begins.
        for (int k = 0; k < sides; ++k) {
            const LINE a = Boundary(k), b = Boundary((k + 1) % sides);
            // Sides may run in either direction, depending on how the lines were drawn and picked,
            // so the nearest of the four pairs of ends is taken. Lines left uncut would fail:
            // (110, 0) and (100, -10) are about 14 apart, far above 0.1.
            const double gap = std::min({std::hypot(a.x2 - b.x1, a.y2 - b.y1), std::hypot(a.x2 - b.x2, a.y2 - b.y2),
                                         std::hypot(a.x1 - b.x1, a.y1 - b.y1), std::hypot(a.x1 - b.x2, a.y1 - b.y2)});
            EXPECT_LT(gap, 0.1) << "sides " << k << " and " << (k + 1) % sides;
        }
        ASSERT_EQ(module.on_popup(CHatchCommand::kItemGenerate), 1);
        ASSERT_EQ(CHatchingList::No, 1);
        const HATCH& h = CHatchingList::data[0];
        EXPECT_EQ(+h.boundary_line_count, sides);
        EXPECT_GT(+h.line_count, 10);
        // For the pentagon this checks its enclosing box, not its slanted sides.
        EXPECT_TRUE(AllInside(h, 0, 0, 100, 60));
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        module.release();
        CHatchingList().FreeMemory();
        // The undo store is emptied with the list, so that each case can expect exactly one step.
        CUndoStack::FreeMemory(kWindow);
    }
}

// The earth and stone command's entry: its block, already in taken form,
// hatches the boundary the frame holds.
TEST_F(HatchCommitFlowTest, HatchWithPatternHatchesTheHeldBoundary) {
    // Fills the frame's statics directly, as another command would leave them: four lines, no
    // arcs, and one loop whose mark is 4. The count, the loop number and the mark must agree, as
    // together they tell which lines belong to the loop.
    Start(119);
    CFrameLine frame;
    frame.Clear();
    const LINE sides[] = {Ln(0, 0, 0, 60, 0), Ln(0, 60, 0, 60, 40), Ln(0, 60, 40, 0, 40), Ln(0, 0, 40, 0, 0)};
    for (int k = 0; k < 4; ++k) CFrameLine::b_line[k] = sides[k];
    CFrameLine::Pt = B_PTR{4, 0};
    CFrameLine::p_frm.loop_count = 1;
    CFrameLine::p_frm.line_marks[1] = 4;
    // In taken form size_mode is 0, the length is a base length and the angle is in radians, hence
    // the assignment below. HatchWithPattern gets the block without the conversion that a pattern
    // from the chooser goes through.
    B_HATCH taken = Block(100, 0, 4, 0);
    taken.angle1 = hatch::kPi / 4;
    // A separate object can serve here because the frame, the list and the undo count it works on
    // are static.
    CHatchCommand service;
    EXPECT_EQ(service.HatchWithPattern(&taken), 1);
    ASSERT_EQ(CHatchingList::No, 1);
    EXPECT_TRUE(AllInside(CHatchingList::data[0], 0, 0, 60, 40));
    EXPECT_EQ(CFrameLine::Pt.lines, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

// 120: a single hatch becomes a cross in one undo step, over the old
// boundary; undo brings the single hatch back.
TEST_F(HatchCommitFlowTest, AChangeOfPatternIsOneUndoStep) {
    StartByPoints(Block(100, 1, 5, 45));
    Rectangle(0, 0, 100, 50);
    module.on_popup(CHatchCommand::kItemGenerate);
    ASSERT_EQ(CHatchingList::No, 1);
    // Copied as a number, because the change replaces the hatching and the count is needed again
    // after the undo.
    const int32_t single_lines = +CHatchingList::data[0].line_count;

    module.on_popup(CHatchCommand::kItemChange);
    ASSERT_EQ(CHatchCommand::cmd, 120);
    MoveTo(0, 25);  // on the boundary's side, where no pattern line lies
    const HATCH& before = CHatchingList::data[0];
    const LINE first = before.lines[0];
    // The middle of a pattern line, rounded to a whole pixel, lies close enough to the line to be
    // hit, wherever the generator placed its first line.
    const POINT on = W((first.x1 + first.x2) / 2, (first.y1 + first.y2) / 2);
    MoveClick(on.x, on.y);
    ASSERT_EQ(CHatchCommand::step, CHatchCommand::kChangePattern);
    B_HATCH cross = Block(110, 1, 5, 45);
    cross.len4 = 10;
    cross.angle2 = -45;
    // With a hatching picked, the pattern itself carries out the change; no execution item
    // follows. The command then returns to picking, ready for the next hatching.
    ASSERT_EQ(Send(cross), 1);
    ASSERT_EQ(CHatchingList::No, 1);
    EXPECT_EQ(+CHatchingList::data[0].head.pattern, 110);
    EXPECT_GT(+CHatchingList::data[0].line_count, single_lines);
    EXPECT_EQ(+CHatchingList::data[0].boundary_line_count, 4);
    // One step for making the hatching and one for the change. Taking out the old and adding the
    // new must share a step, or a single undo would leave the drawing with neither or both.
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    EXPECT_EQ(CHatchCommand::step, CHatchCommand::kPickHatching);

    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(CHatchingList::No, 1);
    EXPECT_EQ(+CHatchingList::data[0].head.pattern, 100);
    EXPECT_EQ(+CHatchingList::data[0].line_count, single_lines);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(+CHatchingList::data[0].head.pattern, 110);
}

// A solid fill takes an area pattern over its own boundary; a strip takes
// another strip kind over its two edges.
TEST_F(HatchCommitFlowTest, ASolidBecomesAnAreaPatternAndAStripAnotherStrip) {
    StartByPoints(Block(125));
    Rectangle(0, 0, 40, 30);
    ASSERT_EQ(CHatchingList::No, 1);
    module.on_popup(CHatchCommand::kItemChange);
    MoveTo(40, 30);  // on a vertex of the fill
    ASSERT_EQ(CHatchCommand::hatch_no, 0);
    ClickAt(40, 30);
    // Allowed in this direction, from solid to area, while the reverse is among the refused
    // changes tested above.
    ASSERT_EQ(Send(Block(100, 1, 4, 45)), 1);
    ASSERT_EQ(CHatchingList::No, 1);
    EXPECT_EQ(+CHatchingList::data[0].head.pattern, 100);
    EXPECT_GT(+CHatchingList::data[0].line_count, 5);
    EXPECT_TRUE(AllInside(CHatchingList::data[0], 0, 0, 40, 30));
    module.release();

    CHatchingList().FreeMemory();
    B_HATCH ground = Block(250, 1, 5, 45);
    ground.count = 10;
    StartByPoints(ground);
    ClickAt(0, 0);
    ClickAt(100, 0);
    // No separate move is needed first: ClickAt moves the cursor before pressing, and that places
    // the opposite edge.
    ClickAt(50, 20);
    ASSERT_EQ(CHatchingList::No, 1);
    // The first half of the test has already left steps behind, so the change is measured as a
    // difference of one.
    const int steps = CUndoStack::UndoSteps();
    module.on_popup(CHatchCommand::kItemChange);
    // Copied by value before the change, since the hatching that owns the line is replaced. It
    // serves to show that the new strip lies over the same edge.
    const LINE edge = CHatchingList::data[0].boundary_lines[1];
    const HATCH& strip = CHatchingList::data[0];
    ASSERT_GT(+strip.line_count, 0);
    const LINE first = strip.lines[0];
    const POINT on = W((first.x1 + first.x2) / 2, (first.y1 + first.y2) / 2);
    MoveClick(on.x, on.y);
    ASSERT_EQ(CHatchCommand::step, CHatchCommand::kChangePattern);
    B_HATCH zigzag = Block(270, 1, 5, 45);
    zigzag.count = 8;
    ASSERT_EQ(Send(zigzag), 1);
    ASSERT_EQ(CHatchingList::No, 1);
    EXPECT_EQ(+CHatchingList::data[0].head.pattern, 270);
    ASSERT_EQ(+CHatchingList::data[0].boundary_line_count, 2);
    EXPECT_NEAR(+CHatchingList::data[0].boundary_lines[1].y1, +edge.y1, 1e-9) << "over the old edges";
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
}

}  // namespace
