// The line stretch driven through the module's binding on a recording
// surface: an end dragged along its line in one direction and in both, the
// amount typed, a dimension following the moved end, a wall's line changed
// inside its wall, each one undo step that undo takes back; the resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "edit/line_stretch_command.h"
#include "edit/tests/corner_fixture.h"
#include "edit/tests/stretch_scene.h"
#include "measureset/measureset.h"
#include "wallset/wallset.h"

namespace line_stretch_test {

namespace {

constexpr HWND kWindow = 0x5b67;

// A NaN on either side compares false, so a broken coordinate fails the check instead of slipping
// through.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

std::string Describe(const std::vector<Seg>& lines) {
    std::string s;
    for (const Seg& l : lines) {
        s += "(" + std::to_string(l.x1) + "," + std::to_string(l.y1) + ")-(" + std::to_string(l.x2) + "," +
             std::to_string(l.y2) + ") ";
    }
    return s;
}

// A window position in whole pixels, as the mouse gives it; Seg holds the exact ends.
struct Pt {
    int x, y;
};

// Stands in for the amount dialog through its hook: `typed` and `answer_ok` are the user's answer,
// `shown_amount` is what the command offered. A test sets the answer before it calls on_popup,
// because the hook reads it during that call.
class LineStretchTest : public CornerTest {
protected:
    LineStretchTest() : CornerTest(kWindow, "/home/user/line_stretch.zem") {}

    void SetUp() override {
        CornerTest::SetUp();
        ResetLineStretchHooks();
        // The hook captures this fixture, so TearDown has to reset the hooks before the object
        // goes away.
        LineStretchDialogHooks().amount = [this](double* value) {
            shown_amount = *value;
            // A cancelled dialog leaves the offered value untouched and reports false.
            if (!answer_ok) return false;
            *value = typed;
            return true;
        };
        CZemInfo::b_snap.end = 1;
        module = BindModule<CLineStretchCommand>();
        ClearUiRecord();
    }
    void TearDown() override {
        // A case may end half way through a stretch: the command ends here,
        // so that its rubber line is not taken off over the next case's
        // screen.
        module.cancel();
        CornerTest::TearDown();
        ResetLineStretchHooks();
    }

    // The line under `line`, the end at `end`, the cursor moved to `to`.
    void Hold(int command, Pt line, Pt end, Pt to) {
        // A failed ASSERT leaves only Hold, not the test that called it, so the failures that
        // follow in the same case may just be its consequences.
        ASSERT_EQ(module.start(command), 1);
        MoveClick(line.x, line.y);
        ASSERT_EQ(CLineStretchCommand::Step(), CLineStretchCommand::kStepEnd);
        Click(end.x, end.y);
        ASSERT_EQ(CLineStretchCommand::Step(), CLineStretchCommand::kStepHeld);
        Move(to.x, to.y);
    }
    void ExpectLine(const Seg& want, const char* what) {
        const std::vector<Seg> got = WindowLines();
        // Exactly one line must be in the drawing, so a stretch that adds a new line and keeps the
        // old one fails here. The ends are compared in order: the same line stored the other way
        // round does not match.
        ASSERT_EQ(got.size(), 1u) << what << ": " << Describe(got);
        const Seg& g = got[0];
        EXPECT_TRUE(Near(g.x1, want.x1) && Near(g.y1, want.y1) && Near(g.x2, want.x2) && Near(g.y2, want.y2))
            << what << ": " << Describe(got);
    }

    bool answer_ok = true;
    double typed = 0;
    double shown_amount = 0;
};

TEST_F(LineStretchTest, ADraggedEndFollowsTheFootOfTheCursor) {
    struct Case {
        const char* name;
        int command;
        Seg line;
        Pt end, to;
        Seg want;
    };
    // The new end is the cursor's foot on the line. For the slanted line the cursor is (160,-140)
    // from the start; along (1,-1) that is 300 / 2 = 150, giving (250,150). Both ways, the end
    // goes out by 20 to 220 and the start by 20 to 80, so the middle stays at 150. On the short
    // line the click at 101 is nearer the start at 100 than the end at 103, yet the end is the one
    // that moves.
    const Case cases[] = {
        {"one way, drawn out", CLineStretchCommand::kOneWay, {100, 300, 200, 300}, {200, 300}, {230, 320},
         {100, 300, 230, 300}},
        {"one way, shortened", CLineStretchCommand::kOneWay, {100, 300, 200, 300}, {200, 300}, {160, 280},
         {100, 300, 160, 300}},
        {"one way, the start end", CLineStretchCommand::kOneWay, {100, 300, 200, 300}, {100, 300}, {50, 290},
         {50, 300, 200, 300}},
        {"one way, a slanted line", CLineStretchCommand::kOneWay, {100, 300, 200, 200}, {200, 200}, {260, 160},
         {100, 300, 250, 150}},
        {"both ways keep the middle", CLineStretchCommand::kBothWays, {100, 300, 200, 300}, {200, 300},
         {220, 310}, {80, 300, 220, 300}},
        {"a short line: the end is taken", CLineStretchCommand::kOneWay, {100, 300, 103, 300}, {101, 300},
         {120, 300}, {100, 300, 120, 300}},
    };
    for (const Case& c : cases) {
        Draw({c.line});
        ClearUiRecord();
        // Undo steps are compared with the count before the stretch, so those left by earlier
        // cases do not matter.
        const int steps = CUndoStack::UndoSteps();
        // The line is picked at its middle, cut down to whole pixels: 101.5 becomes 101 for the
        // short line.
        Hold(c.command, Pt{static_cast<int>((c.line.x1 + c.line.x2) / 2), static_cast<int>((c.line.y1 + c.line.y2) / 2)},
             c.end, c.to);
        Click(c.to.x, c.to.y);
        ExpectLine(c.want, c.name);
        EXPECT_EQ(CLineStretchCommand::Step(), CLineStretchCommand::kStepLine) << c.name;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.name;
        EXPECT_EQ(Beeps(), 0) << c.name;
        // The second round proves that a redo leaves a step which can itself be undone.
        for (int round = 0; round < 2; ++round) {
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1) << c.name;
            ExpectLine(c.line, c.name);
            ASSERT_EQ(undo.Redo(), 1) << c.name;
            ExpectLine(c.want, c.name);
        }
        // The commit leaves the command running, waiting for another line, so it is ended before
        // the next case starts it.
        ASSERT_EQ(module.cancel(), 1);
    }
}

// A line of 10 from x 100 to 110, its end at 110 held with the cursor
// inward or outward: a positive amount always lengthens, a negative one
// shortens, whichever way the cursor last pointed.
TEST_F(LineStretchTest, ATypedAmountLengthensOrShortens) {
    struct Case {
        const char* name;
        int command;
        int cursor_x;
        double amount;
        Seg want;
    };
    // The amount is added to the length at the held end: 110 - 3 = 107 and 110 + 3 = 113. Both
    // ways, the other end moves by the same amount, 100 - 3 = 97, and the length grows from 10 to
    // 16.
    const Case cases[] = {
        {"-3, cursor inward", CLineStretchCommand::kOneWay, 105, -3, {100, 300, 107, 300}},
        {"-3, cursor outward", CLineStretchCommand::kOneWay, 116, -3, {100, 300, 107, 300}},
        {"+3, cursor inward", CLineStretchCommand::kOneWay, 105, 3, {100, 300, 113, 300}},
        {"+3, cursor outward", CLineStretchCommand::kOneWay, 116, 3, {100, 300, 113, 300}},
        {"+3 both ways", CLineStretchCommand::kBothWays, 116, 3, {97, 300, 113, 300}},
    };
    for (const Case& c : cases) {
        Draw({{100, 300, 110, 300}});
        ClearUiRecord();
        const int steps = CUndoStack::UndoSteps();
        Hold(c.command, Pt{104, 300}, Pt{110, 300}, Pt{c.cursor_x, 300});
        typed = c.amount;
        EXPECT_EQ(module.on_popup(CLineStretchCommand::kNumeric), 1) << c.name;
        // The rubber line's length offered: from the held end (one way),
        // half of the whole line shown (both ways).
        const double offered = c.command == CLineStretchCommand::kBothWays ? std::fabs(c.cursor_x - 105.0)
                                                                           : std::fabs(c.cursor_x - 110.0);
        // With the cursor at 116 the offer is 6 one way, measured from the end at 110, but 11 both
        // ways, measured from the middle at 105.
        EXPECT_NEAR(shown_amount, offered, 1e-9) << c.name;
        ExpectLine(c.want, c.name);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.name;
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1) << c.name;
        ExpectLine({100, 300, 110, 300}, c.name);
        ASSERT_EQ(module.cancel(), 1);
    }
}

TEST_F(LineStretchTest, TheTypedAmountNeedsAHeldEndAndAnOk) {
    Draw({{100, 300, 200, 300}});
    ASSERT_EQ(module.start(CLineStretchCommand::kOneWay), 1);
    MoveClick(150, 300);
    // The menu item answers 1 even when it is refused; only the beep tells the refusal.
    EXPECT_EQ(module.on_popup(CLineStretchCommand::kNumeric), 1);
    EXPECT_EQ(Beeps(), 1) << "no end held yet";
    Click(200, 300);
    Move(230, 300);
    // The 50 must be ignored when the dialog is cancelled, and the end stays held so that the user
    // can go on placing it.
    answer_ok = false;
    typed = 50;
    EXPECT_EQ(module.on_popup(CLineStretchCommand::kNumeric), 1);
    EXPECT_EQ(CLineStretchCommand::Step(), CLineStretchCommand::kStepHeld) << "cancelled: still placing";
    ExpectLine({100, 300, 200, 300}, "cancelled");
    answer_ok = true;
    // An accepted dialog can still bring a NaN, which must not reach the line's coordinates.
    typed = std::nan("");
    EXPECT_EQ(module.on_popup(CLineStretchCommand::kNumeric), 1);
    ExpectLine({100, 300, 200, 300}, "not a number");
    // The first beep was for the missing end and the second is for the NaN; cancelling makes no
    // sound.
    EXPECT_EQ(Beeps(), 2);
}

TEST_F(LineStretchTest, ResetsAndGuidesStepByStep) {
    Draw({{100, 300, 200, 300}});
    ASSERT_EQ(module.start(CLineStretchCommand::kBothWays), 1);
    EXPECT_EQ(Guide(), "線分を選択してください。");
    MoveClick(400, 400);
    EXPECT_EQ(CLineStretchCommand::Step(), CLineStretchCommand::kStepLine) << "empty paper picks nothing";
    MoveClick(150, 300);
    EXPECT_EQ(Guide(), "端点を指定してください。");
    // The middle is 50 pixels from either end, too far to take one, so the command goes on waiting
    // for an end.
    Click(150, 300);
    EXPECT_EQ(CLineStretchCommand::Step(), CLineStretchCommand::kStepEnd) << "beside both ends";
    Click(200, 300);
    EXPECT_EQ(Guide(), "左ボタンで位置決めを行ってください。");
    Move(240, 300);
    // The variant can be switched while an end is held, without starting the command again.
    EXPECT_EQ(module.on_popup(CLineStretchCommand::kOneWayItem), 1);
    EXPECT_EQ(CLineStretchCommand::Variant(), CLineStretchCommand::kOneWay);
    RightClick(240, 300);  // no menu: the reset
    EXPECT_EQ(CLineStretchCommand::Step(), CLineStretchCommand::kStepLine);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    ExpectLine({100, 300, 200, 300}, "reset");
}

// Base coordinates: the line from (-110, -151.5) to (-10, -151.5).
TEST_F(LineStretchTest, ADimensionOfTheMovedEndFollowsIt) {
    Draw({{100, 300, 200, 300}});
    // B turns window positions into base coordinates, in which the dimensions are stored; here x
    // loses 210, so 200 becomes -10.
    const double y = B(0, 300).y;
    // One dimension measures the line itself, the other ends at the line's fixed end at 100.
    // Moving the wrong point, or every dimension that touches the line, would therefore show up
    // below.
    MEASURE moved = stretch_scene::Dimension(B(100, 0).x, B(200, 0).x, y);
    MEASURE fixed = stretch_scene::Dimension(B(50, 0).x, B(100, 0).x, y);
    ASSERT_EQ(CMeasureList().MakeMeasure(&fixed), 1);
    ASSERT_EQ(CMeasureList().MakeMeasure(&moved), 1);
    // Loaded only after both dimensions are made, since the loop below reads their lines from the
    // display list.
    PickWork pick;
    pick.GetDataFromList();
    // The dimensions' lines on the screen, and the line with them.
    std::vector<LINE> shown;
    for (long i = 0; i < CDisplayList::data.count[1]; ++i) {
        LINE l{};
        ASSERT_EQ(CDisplayList().GetLine(i, &l), 1);
        shown.push_back(l);
    }
    shown.push_back(StoredLine(0));
    // The ends are replaced by window positions, which are what Hold clicks on; the other fields
    // stay those of the stored line.
    shown.back().x1 = 100, shown.back().y1 = 300, shown.back().x2 = 200, shown.back().y2 = 300;
    pick.Show(shown);
    const int steps = CUndoStack::UndoSteps();
    Hold(CLineStretchCommand::kOneWay, Pt{150, 300}, Pt{200, 300}, Pt{230, 300});
    Click(230, 300);
    ASSERT_EQ(+CMeasureList::No, 2);
    bool followed = false, kept = false;
    // The dimensions are recognised by their points and not by their index, so the test does not
    // depend on the order in which the list keeps them.
    for (int i = 0; i < CMeasureList::No; ++i) {
        const MEASURE& m = CMeasureList::data[i];
        followed = followed || (Near(m.def_points[0].x, B(100, 0).x) && Near(m.def_points[1].x, B(230, 0).x));
        kept = kept || (Near(m.def_points[0].x, B(50, 0).x) && Near(m.def_points[1].x, B(100, 0).x));
    }
    EXPECT_TRUE(followed) << "the dimension of the moved end measures the new end";
    EXPECT_TRUE(kept) << "the dimension of the fixed end is unchanged";
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 2) << "the dimension's step, then the line's";
    CUndoStack undo;
    // Two undos, because the dimension and the line were recorded as separate steps.
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(undo.Undo(), 1);
    bool back = false;
    for (int i = 0; i < CMeasureList::No; ++i) {
        // Only the moved dimension can match: the second point of the other one lies at 100.
        back = back || Near(CMeasureList::data[i].def_points[1].x, B(200, 0).x);
    }
    EXPECT_TRUE(back) << "undo puts the dimension back";
    // The list is static and would outlast this test, so it is emptied, and the pick data is then
    // loaded again from the empty list.
    CMeasureList().FreeMemory();
    pick.GetDataFromList();
}

// A straight wall from (0, -5) to (100, 5) in base coordinates: its face at
// y = 5 shows from window (210, 143.5) to (310, 143.5). Its end dragged out
// to x = 120, or moved out by 10 typed: the wall's own line changes inside
// the wall, and undo restores it.
TEST_F(LineStretchTest, AWallLineChangesInsideItsWallAndUndoRestoresIt) {
    auto seg = [](double x1, double y1, double x2, double y2) { return Ln(0, x1, y1, x2, y2); };
    // Finds how far right the face at y = 5 reaches in the first wall. With no such face the
    // result stays at -1e9, which fails every comparison with an expected end.
    auto reach = [] {
        double x = -1e9;
        const WALL& w = CWallList::data[0];
        for (int i = 0; i < w.line_count; ++i) {
            const LINE& l = w.lines[i];
            if (Near(l.y1, 5) && Near(l.y2, 5)) x = std::max({x, static_cast<double>(l.x1), static_cast<double>(l.x2)});
        }
        return x;
    };
    struct Case {
        const char* how;
        bool typed;
        double want;
    };
    // Dragged, window x 330 is base 330 - 210 = 120. Typed, the end goes to 100 + 10 = 110
    // although the cursor is still at 330, so the amount wins over the cursor.
    for (const Case& c : {Case{"dragged", false, 120}, Case{"typed", true, 110}}) {
        B_WALL wall{};
        FRAME1 frame{};
        // Every side of the frame gets the same four lines: the long faces at y = -5 and y = 5,
        // and the closing lines at x = 0 and x = 100.
        for (STRAIGHT_SIDE& side : frame.sides) {
            side.lines[0] = seg(0, -5, 100, -5);
            side.lines[1] = seg(0, 5, 100, 5);
            side.lines[2] = seg(0, -5, 0, 5);
            side.lines[3] = seg(100, -5, 100, 5);
        }
        ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
        PickWork pick;
        pick.GetDataFromList();
        ASSERT_NEAR(reach(), 100, 1e-9);
        const int steps = CUndoStack::UndoSteps();
        // The face lies at 143.5, so the clicks at 143 are half a pixel beside it. The cursor ends
        // at 140, off the face, and only its x may count.
        Hold(CLineStretchCommand::kOneWay, Pt{260, 143}, Pt{310, 143}, Pt{330, 140});
        if (c.typed) {
            typed = 10;
            EXPECT_EQ(module.on_popup(CLineStretchCommand::kNumeric), 1);
        } else {
            Click(330, 140);
        }
        ASSERT_EQ(+CWallList::No, 1) << c.how;
        EXPECT_NEAR(reach(), c.want, 1e-6) << c.how << ": the wall's face is drawn out";
        // The stretch must alter the line held by the wall; a copy added to the drawing as a line
        // of its own would be counted here.
        EXPECT_EQ(Lines(), 0) << c.how << ": no plain line is made";
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.how;
        // Twice round: the redo must give back the stretched face, not a wall
        // rebuilt from its frame.
        CUndoStack undo;
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(undo.Undo(), 1) << c.how;
            ASSERT_EQ(+CWallList::No, 1) << c.how;
            EXPECT_NEAR(reach(), 100, 1e-6) << c.how << " round " << round << ": undo restores the wall";
            ASSERT_EQ(undo.Redo(), 1) << c.how;
            ASSERT_EQ(+CWallList::No, 1) << c.how;
            EXPECT_NEAR(reach(), c.want, 1e-6) << c.how << " round " << round << ": redo stretches it again";
        }
        // The rounds end on a redo, so one more undo brings back the unstretched wall before the
        // list is emptied for the next case.
        ASSERT_EQ(undo.Undo(), 1) << c.how;
        ASSERT_EQ(module.cancel(), 1);
        CWallList().FreeMemory();
        pick.GetDataFromList();
    }
}

}  // namespace

namespace {

// The rubber line leaves the screen with the reset and with the commit; a
// repaint already took it off, so the next move draws only the new one.
TEST_F(LineStretchTest, TheRubberLineLeavesTheScreen) {
    // Each pass ends the rubber line in another way, and each must leave nothing of it on the
    // surface.
    for (const char* how : {"reset", "commit", "repaint"}) {
        Draw({{100, 300, 200, 300}});
        Hold(CLineStretchCommand::kOneWay, Pt{150, 300}, Pt{200, 300}, Pt{230, 300});
        Move(240, 300);
        // Drawing the same XOR line twice removes it, so whatever remains in XorLeft is still
        // visible.
        EXPECT_FALSE(surface.XorLeft().empty()) << how;
        const std::string h = how;
        if (h == "reset") {
            module.cancel();
        } else if (h == "commit") {
            Click(240, 300);
        } else {
            // Acts out a repaint: the surface is wiped and the flag says so. Taking off the old
            // line after that would draw it afresh, leaving two lines in place of one.
            surface.Clear();
            CZemInfo::f_dsp.repainted = 1;
            Move(250, 300);
            EXPECT_EQ(surface.XorLeft().size(), 1u) << "only the new rubber line";
            module.cancel();
        }
        EXPECT_TRUE(surface.XorLeft().empty()) << how;
        // Needed after the commit, which keeps the command running; the other two passes have
        // cancelled already.
        module.cancel();
        surface.Clear();
    }
}

}  // namespace

}  // namespace line_stretch_test
