// Join and unite driven through the module's binding on a recording
// surface, the cases as tables against hand-computed results: two lines
// (drawn out, cut, merged on one straight line, refused), a line and an
// arc or a whole circle, two arcs; one undo step per operation; the menu,
// the reset and a third figure never joining a pair.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "edit/join_command.h"
#include "edit/corner_figures.h"
#include "edit/tests/corner_fixture.h"
#include "UndoStack/UndoStack.h"

namespace join_test {

namespace {

// Rounded at the thirteenth decimal, which is off by less than 1e-14 and vanishes in the 1e-4
// tolerance ExpectCircle gives angles.
constexpr double kPi = 3.1415926535898;
constexpr HWND kWindow = 0x5b62;

struct Pt {
    int x, y;
};

// An absolute tolerance in window pixels, loose enough for the rounding of the conversion between
// drawing and window and far below a visible shift.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// The direction of a line does not count: (100,300)-(300,300) equals (300,300)-(100,300). The
// tables therefore need not know which end an operation writes first.
bool SameSeg(const Seg& a, const Seg& b) {
    return (Near(a.x1, b.x1) && Near(a.y1, b.y1) && Near(a.x2, b.x2) && Near(a.y2, b.y2)) ||
           (Near(a.x1, b.x2) && Near(a.y1, b.y2) && Near(a.x2, b.x1) && Near(a.y2, b.y1));
}

// Called only inside failure messages, which gtest evaluates when a check has failed.
std::string Describe(const std::vector<Seg>& lines) {
    std::string s;
    for (const Seg& l : lines) {
        s += "(" + std::to_string(l.x1) + "," + std::to_string(l.y1) + ")-(" + std::to_string(l.x2) + "," +
             std::to_string(l.y2) + ") ";
    }
    return s;
}

class JoinTest : public CornerTest {
protected:
    JoinTest() : CornerTest(kWindow, "/home/user/join.zem") {}

    // The popup hook is set after the reset so that the recording one is in place when the module
    // is bound. The record is cleared last, so a test starts without what the setup itself put
    // there.
    void SetUp() override {
        CornerTest::SetUp();
        ResetJoinHooks();
        // Stands in for the menu: it notes which variant was asked for and returns 1 without
        // showing anything. It captures this, so it must not be called once the fixture object is
        // gone.
        JoinMenuHooks().popup = [this](int, int, int variant) {
            popup_variant = variant;
            return 1;
        };
        module = BindModule<CJoinCommand>();
        ClearUiRecord();
    }
    void TearDown() override {
        CornerTest::TearDown();
        ResetJoinHooks();
    }

    // Compares without regard to order: the counts must agree, then each wanted line is looked up
    // among those found. A failed count leaves only this helper, and the calling test goes on to
    // its next statement.
    void ExpectLines(const std::vector<Seg>& want, const char* what) {
        const std::vector<Seg> got = WindowLines();
        ASSERT_EQ(got.size(), want.size()) << what << ": " << Describe(got);
        for (const Seg& w : want) {
            bool found = false;
            for (const Seg& g : got) found = found || SameSeg(g, w);
            EXPECT_TRUE(found) << what << ": no (" << w.x1 << "," << w.y1 << ")-(" << w.x2 << "," << w.y2
                               << ") in " << Describe(got);
        }
    }
    // Looks for one matching arc and ignores the others, so callers that care about the number
    // check StoredCircles() themselves. Start and end may not be exchanged, since an arc from 0 to
    // 90° and one from 90° to 0 are different pieces. Angles are compared as plain numbers, so 0
    // and 2 pi do not match.
    void ExpectCircle(const Arc& want, const char* what) {
        bool found = false;
        for (const Arc& c : WindowCircles()) {
            found = found || (Near(c.x, want.x) && Near(c.y, want.y) && Near(c.r, want.r) &&
                              std::fabs(c.start - want.start) < 1e-4 && std::fabs(c.end - want.end) < 1e-4);
        }
        EXPECT_TRUE(found) << what << ": no arc at (" << want.x << "," << want.y << ") from " << want.start
                           << " to " << want.end;
    }

    int popup_variant = 0;
};

TEST_F(JoinTest, TwoLinesAsTheTableSays) {
    struct Case {
        const char* name;
        int command;
        std::vector<Seg> lines;
        Pt pick1, pick2;
        std::vector<Seg> want;
        // Also decides what else is expected: 0 means the pair was accepted and left one undo
        // step, 1 means it was refused and left none. An accepted pair may still leave the lines
        // as drawn, as with the touching lines of lengths 100 and 150.
        int beeps;
    };
    // The pick points matter as much as the lines. Where unite cuts the cross at (300,300), the
    // pick at x 150 keeps the left piece, 100 to 300, and the pick at y 450 keeps the lower one,
    // 300 to 500. In the first case the gaps of 20 and 30 pixels to the same corner are filled
    // instead.
    const Case cases[] = {
        {"join draws both lines out to their corner", CJoinCommand::kJoin,
         {{100, 300, 280, 300}, {300, 100, 300, 270}}, {150, 300}, {300, 150},
         {{100, 300, 300, 300}, {300, 100, 300, 300}}, 0},
        {"join draws a line out to the middle of another without cutting it", CJoinCommand::kJoin,
         {{100, 300, 250, 300}, {300, 100, 300, 500}}, {150, 300}, {300, 150},
         {{100, 300, 300, 300}, {300, 100, 300, 500}}, 0},
        {"join merges two lines on one straight line across their gap", CJoinCommand::kJoin,
         {{100, 300, 200, 300}, {250, 300, 400, 300}}, {150, 300}, {300, 300}, {{100, 300, 400, 300}}, 0},
        {"join refuses lines that already cross", CJoinCommand::kJoin,
         {{100, 300, 500, 300}, {300, 100, 300, 500}}, {150, 300}, {300, 150},
         {{100, 300, 500, 300}, {300, 100, 300, 500}}, 1},
        {"join refuses parallel lines", CJoinCommand::kJoin, {{100, 300, 500, 300}, {100, 200, 500, 200}},
         {150, 300}, {150, 200}, {{100, 300, 500, 300}, {100, 200, 500, 200}}, 1},
        {"unite cuts crossing lines keeping the picked pieces", CJoinCommand::kUnite,
         {{100, 300, 500, 300}, {300, 100, 300, 500}}, {150, 300}, {300, 450},
         {{100, 300, 300, 300}, {300, 300, 300, 500}}, 0},
        {"unite draws out the short line and cuts the long one", CJoinCommand::kUnite,
         {{100, 300, 250, 300}, {300, 100, 300, 500}}, {150, 300}, {300, 150},
         {{100, 300, 300, 300}, {300, 100, 300, 300}}, 0},
        {"unite merges two lines of one length that touch end to end", CJoinCommand::kUnite,
         {{100, 300, 200, 300}, {200, 300, 300, 300}}, {150, 300}, {250, 300}, {{100, 300, 300, 300}}, 0},
        {"unite keeps two lines of different lengths that touch end to end", CJoinCommand::kUnite,
         {{100, 300, 200, 300}, {200, 300, 350, 300}}, {150, 300}, {250, 300},
         {{100, 300, 200, 300}, {200, 300, 350, 300}}, 0},
        {"unite refuses parallel lines", CJoinCommand::kUnite, {{100, 300, 500, 300}, {100, 200, 500, 200}},
         {150, 300}, {150, 200}, {{100, 300, 500, 300}, {100, 200, 500, 200}}, 1},
    };
    for (const Case& c : cases) {
        Draw(c.lines);
        ClearUiRecord();
        ASSERT_EQ(module.start(c.command), 1) << c.name;
        // Read after drawing and starting, so the difference checked below belongs to the two
        // picks alone.
        const int steps = CUndoStack::UndoSteps();
        MoveClick(c.pick1.x, c.pick1.y);
        EXPECT_EQ(CJoinCommand::PickedLines(), 1) << c.name;
        // The second pick runs the operation at once; there is no confirming click.
        MoveClick(c.pick2.x, c.pick2.y);
        ExpectLines(c.want, c.name);
        EXPECT_EQ(Beeps(), c.beeps) << c.name;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + (c.beeps == 0 ? 1 : 0)) << c.name;
        EXPECT_EQ(CJoinCommand::PickedLines(), 0) << c.name << ": the picks are dropped";
        // A refused pair has no step of its own to take back, so undo and redo are tried only
        // after an accepted one. Redo must give the same result as the first run.
        if (c.beeps == 0) {
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1) << c.name;
            ExpectLines(c.lines, c.name);
            ASSERT_EQ(undo.Redo(), 1) << c.name;
            ExpectLines(c.want, c.name);
        }
        // Ends the command so that the next case can start its own id, join or unite, from an idle
        // state with no picks.
        ASSERT_EQ(module.release(), 1);
    }
}

TEST_F(JoinTest, ALineAndACircleAsTheTableSays) {
    // The circle's centre is (300, 300) on the window, radius 50; its
    // angles count counter-clockwise as the drawing stores them.
    struct Case {
        const char* name;
        int command;
        // Equal start and end angles, as in 0 and 0, stand for a whole circle.
        Arc circle;
        Seg line;
        Pt pick1, pick2;
        Seg want_line;
        Arc want_circle;
    };
    // The line's row y = 300 meets the circle at x 250 and 350. In the first case the pick at x
    // 450 is nearer 350, so the line grows from 400 to 350 and the arc's start goes back from 90°
    // to 0. The pick (265,265) lies at 135°, about 49.5 from the centre and so half a pixel off
    // the circle.
    const Case cases[] = {
        {"join draws the line and the arc out to the crossing nearer the first pick", CJoinCommand::kJoin,
         {300, 300, 50, 0.5 * kPi, kPi}, {400, 300, 500, 300}, {450, 300}, {265, 265},
         {350, 300, 500, 300}, {300, 300, 50, 0, kPi}},
        {"unite cuts a whole circle at the crossing into the picked half", CJoinCommand::kUnite,
         {300, 300, 50, 0, 0}, {100, 300, 400, 300}, {150, 300}, {300, 250},
         {100, 300, 250, 300}, {300, 300, 50, 0, kPi}},
        {"unite cuts the line and the arc, each keeping its picked piece", CJoinCommand::kUnite,
         {300, 300, 50, 0, kPi}, {100, 300, 400, 300}, {150, 300}, {265, 265},
         {100, 300, 250, 300}, {300, 300, 50, 0, kPi}},
    };
    for (const Case& c : cases) {
        Draw({c.line}, {c.circle});
        ClearUiRecord();
        ASSERT_EQ(module.start(c.command), 1) << c.name;
        const int steps = CUndoStack::UndoSteps();
        MoveClick(c.pick1.x, c.pick1.y);
        MoveClick(c.pick2.x, c.pick2.y);
        ExpectLines({c.want_line}, c.name);
        // ExpectCircle would not notice a second arc left beside the wanted one, so the number is
        // checked first.
        ASSERT_EQ(StoredCircles(), 1) << c.name;
        ExpectCircle(c.want_circle, c.name);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.name;
        EXPECT_EQ(Beeps(), 0) << c.name;
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1) << c.name;
        ExpectLines({c.line}, c.name);
        // For the whole circle this also shows that undo restores the angles 0 and 0, not the half
        // that was kept.
        ExpectCircle(c.circle, c.name);
        ASSERT_EQ(module.release(), 1);
    }
}

TEST_F(JoinTest, JoinOfTwoArcsDrawsOutTheOneShortOfTheCrossing) {
    // Centres 80 apart, radius 50: the circles cross at (340, 270) and
    // (340, 330). The first arc reaches the upper crossing, the second
    // (150° to 180°) stops short of it.
    const double reach = std::atan2(30.0, -40.0);
    // Seen from the second centre the upper crossing lies 40 to the left and 30 up, at about
    // 143.1°, so that arc's start must move back from 150°. Seen from the first centre it lies at
    // about 36.9°, inside 0 to 90°, so the first arc needs no change.
    Draw({}, {{300, 300, 50, 0, 0.5 * kPi}, {380, 300, 50, 150.0 / 180 * kPi, kPi}});
    ASSERT_EQ(module.start(CJoinCommand::kJoin), 1);
    const int steps = CUndoStack::UndoSteps();
    MoveClick(332, 287);  // the second arc first: the upper crossing is nearer
    EXPECT_EQ(CJoinCommand::PickedCircles(), 1);
    // At 45° on the first arc, and about 7 pixels outside the second circle.
    MoveClick(335, 265);
    ASSERT_EQ(StoredCircles(), 2);
    ExpectCircle({300, 300, 50, 0, 0.5 * kPi}, "the first arc stays");
    ExpectCircle({380, 300, 50, reach, kPi}, "the second arc reaches the crossing");
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);

    // Arcs that already meet: nothing changes, without a beep.
    ClearUiRecord();
    // The second arc now starts at 90° and so contains the crossing at 143.1°, as the first arc
    // does at 36.9°. The command was not released after the first pair and takes these picks
    // without a new start.
    Draw({}, {{300, 300, 50, 0, 0.5 * kPi}, {380, 300, 50, 0.5 * kPi, kPi}});
    MoveClick(335, 265);
    MoveClick(345, 265);
    EXPECT_EQ(CJoinCommand::PickedCircles(), 0);
    // Still measured from the count taken before the first pair, so the one step is that pair's
    // and this pair added none.
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(Beeps(), 0);
    ExpectCircle({380, 300, 50, 0.5 * kPi, kPi}, "unchanged");
}

TEST_F(JoinTest, MenuResetAndGuide) {
    // The third line, at y 200, takes no part in the pair below; it is kept for the pick that Esc
    // drops at the end.
    Draw({{100, 300, 280, 300}, {300, 100, 300, 270}, {100, 200, 280, 200}});
    ASSERT_EQ(module.start(CJoinCommand::kUnite), 1);
    EXPECT_EQ(Guide(), "２つの図形を選択してください。");
    RightClick(200, 200);
    EXPECT_EQ(popup_variant, CJoinCommand::kUnite);
    MoveClick(150, 300);
    ASSERT_EQ(module.on_popup(CJoinCommand::kJoinItem), 1);
    EXPECT_EQ(CJoinCommand::Variant(), CJoinCommand::kJoin);
    // The unary plus hands the macro a promoted copy of the value in place of a reference to the
    // field itself.
    EXPECT_EQ(+CWorkList::data.mode, CJoinCommand::kUnite) << "the mode keeps the started id";
    EXPECT_EQ(CJoinCommand::PickedLines(), 1) << "the switch keeps the pick";
    EXPECT_EQ(module.on_popup(CJoinCommand::kIdleItem), 1);
    EXPECT_EQ(module.on_popup(570), 0);
    // Reset drops the pick but leaves the command running: the next click picks again without a
    // start.
    ASSERT_EQ(module.on_popup(CJoinCommand::kReset), 1);
    EXPECT_EQ(CJoinCommand::PickedLines(), 0);

    // A start with the running id changes nothing.
    MoveClick(150, 300);
    // The running id is the mode, still kUnite, although the menu has switched the variant to
    // kJoin. That is why this counts as a repeated start and the pick survives it.
    ASSERT_EQ(module.start(CJoinCommand::kUnite), 1);
    EXPECT_EQ(CJoinCommand::PickedLines(), 1);
    EXPECT_EQ(module.start(201), 0);

    // A line picked twice counts once.
    MoveClick(160, 300);
    EXPECT_EQ(CJoinCommand::PickedLines(), 1);
    // A different line completes the pair. Both lines are drawn out to their corner and neither is
    // merged away, so three lines remain.
    MoveClick(300, 150);
    EXPECT_EQ(CJoinCommand::PickedLines(), 0);
    EXPECT_EQ(Lines(), 3);

    // Esc drops the picks and ends the command.
    MoveClick(150, 200);
    ASSERT_EQ(module.release(), 1);
    EXPECT_EQ(CJoinCommand::PickedLines(), 0);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

TEST_F(JoinTest, AClickNearALineAndACircleTakesBothOnlyWhenNothingIsPicked) {
    // The line runs into the circle's left side.
    Draw({{100, 300, 249, 300}, {100, 200, 200, 200}}, {{300, 300, 50, 0.5 * kPi, 1.5 * kPi}});
    // The second click lands on the line's end at x 249, one pixel from the circle's leftmost
    // point at x 250, so both figures are within reach. The two lines are parallel, a pair unite
    // refuses, so the arc must come out exactly as drawn.
    ASSERT_EQ(module.start(CJoinCommand::kUnite), 1);
    MoveClick(150, 200);  // the other line first
    ASSERT_EQ(CJoinCommand::PickedLines(), 1);
    MoveClick(249, 300);  // near the first line's end and the circle: only the line
    EXPECT_EQ(CJoinCommand::PickedLines() + CJoinCommand::PickedCircles(), 0) << "the pair ran";
    EXPECT_EQ(StoredCircles(), 1);
    ExpectCircle({300, 300, 50, 0.5 * kPi, 1.5 * kPi}, "the circle was not part of the pair");
}

// A replacement holding more figures of a kind than a block of the work
// buffer takes is refused before anything changes.
TEST_F(JoinTest, AReplacementLargerThanABlockChangesNothing) {
    Draw({{100, 100, 200, 100}});
    const LINE original = StoredLine(0);
    const int steps = CUndoStack::UndoSteps();
    corner_figures::CCornerPicks picks;
    // One line more than kWorkHalfPage is refused as a whole: the original is still there and no
    // undo step appears.
    EXPECT_FALSE(picks.Replace({original}, {}, std::vector<LINE>(kWorkHalfPage + 1, original), {}));
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    // Exactly kWorkHalfPage lines still fit, so the limit is inclusive. The original is taken out
    // and the copies put in, which leaves kWorkHalfPage lines and not one more.
    EXPECT_TRUE(picks.Replace({original}, {}, std::vector<LINE>(kWorkHalfPage, original), {}));
    EXPECT_EQ(Lines(), kWorkHalfPage);
}

}  // namespace

}  // namespace join_test
