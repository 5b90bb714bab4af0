// The circle stretch driven through the module's binding on a recording
// surface: the radius dragged or typed, an arc's end swung about its centre
// (also onto the other end, and on a whole circle, which stays whole as the
// preview showed it), each one undo step; the refusals and the reset.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "edit/circle_stretch_command.h"
#include "edit/tests/corner_fixture.h"

namespace circle_stretch_test {

namespace {

constexpr HWND kWindow = 0x5b68;
constexpr double kPi = 3.14159265358979;

struct Pt {
    int x, y;
};

// Drives the command the way the program does, through its module binding, with the numeric dialog
// replaced by a hook. A test draws one circle in window pixels, picks it, moves, then places or
// types, and reads the drawing back. Window y grows downward while angles run counter-clockwise,
// so π/2 lies above the centre: (300, 250) for a radius of 50 about (300, 300).
class CircleStretchTest : public CornerTest {
protected:
    CircleStretchTest() : CornerTest(kWindow, "/home/user/circle_stretch.zem") {}

    void SetUp() override {
        CornerTest::SetUp();
        ResetCircleStretchHooks();
        // Stands in for the numeric dialog: keeps the amount the command offered, puts `typed` in
        // its place and accepts. The lambda holds `this`, so TearDown must reset the hooks before
        // the fixture goes away.
        CircleStretchDialogHooks().amount = [this](double* value) {
            shown_amount = *value;
            *value = typed;
            return true;
        };
        CZemInfo::b_snap.end = 1;
        module = BindModule<CCircleStretchCommand>();
        // Comes last so that beeps are counted from 0 in each test.
        ClearUiRecord();
    }
    void TearDown() override {
        CornerTest::TearDown();
        ResetCircleStretchHooks();
    }

    // Demands exactly one circle in the drawing, so a stretch that added a copy instead of
    // changing the circle fails here. Angles are compared as stored, without reduction by 2π: 3π/2
    // does not match -π/2. The ASSERT leaves only this helper; the calling test goes on.
    void ExpectCircle(const Arc& want, const char* what) {
        const std::vector<Arc> got = WindowCircles();
        ASSERT_EQ(got.size(), 1u) << what;
        const Arc& c = got[0];
        EXPECT_NEAR(c.x, want.x, 1e-6) << what;
        EXPECT_NEAR(c.y, want.y, 1e-6) << what;
        EXPECT_NEAR(c.r, want.r, 1e-6) << what;
        EXPECT_NEAR(c.start, want.start, 1e-6) << what;
        EXPECT_NEAR(c.end, want.end, 1e-6) << what;
    }
    int32_t CircleId() {
        // The using-declaration makes GetCircle callable from here through a derived type.
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
        } probe;
        CIRL c{};
        EXPECT_EQ(probe.GetCircle(0, &c), 1);
        return c.header.id;
    }

    // Set it before the kNumeric item is chosen; the hook reads it at that moment.
    double typed = 0;
    double shown_amount = 0;
};

// A circle or arc of radius 50 about window (300, 300); its quarter arc
// from 0 to π/2 starts at (350, 300) and ends at (300, 250).
TEST_F(CircleStretchTest, PlacingChangesTheRadiusOrSwingsAnEnd) {
    struct Case {
        const char* name;
        int command;
        Arc circle;
        Pt pick;
        // The click after the pick, which says which end of the arc is to move.
        Pt end;  // 214 only
        std::vector<Pt> moves;
        Pt place;
        Arc want;
    };
    // Equal start and end angles stand for a whole circle, not for an empty arc.
    const Arc whole{300, 300, 50, 0, 0};
    const Arc quarter{300, 300, 50, 0, kPi / 2};
    // The wanted values follow from the placing point alone. (380, 300) is 80 from the centre,
    // hence radius 80; (300, 350) lies below it, hence 3π/2. The arc is picked at (335, 265), 35
    // across and 35 up, which is 49.5 from the centre and so about half a pixel inside the curve.
    const Case cases[] = {
        {"the radius through the placing point", CCircleStretchCommand::kRadius, whole, {350, 300}, {},
         {{370, 300}, {380, 300}}, {380, 300}, {300, 300, 80, 0, 0}},
        {"an arc keeps its angles", CCircleStretchCommand::kRadius, quarter, {350, 300}, {}, {{300, 320}},
         {300, 330}, {300, 300, 30, 0, kPi / 2}},
        {"placed on the centre: radius 0", CCircleStretchCommand::kRadius, whole, {350, 300}, {}, {{300, 300}},
         {300, 300}, {300, 300, 0, 0, 0}},
        {"a click without a move", CCircleStretchCommand::kRadius, whole, {350, 300}, {}, {}, {340, 300},
         {300, 300, 40, 0, 0}},
        {"the end swung to π", CCircleStretchCommand::kEndPoint, quarter, {335, 265}, {300, 250},
         {{260, 290}, {250, 300}}, {250, 300}, {300, 300, 50, 0, kPi}},
        {"the start swung to 3π/2", CCircleStretchCommand::kEndPoint, quarter, {335, 265}, {350, 300},
         {{300, 350}}, {300, 350}, {300, 300, 50, 3 * kPi / 2, kPi / 2}},
        {"the end onto the start: a whole circle", CCircleStretchCommand::kEndPoint, quarter, {335, 265},
         {300, 250}, {{350, 300}}, {350, 300}, {300, 300, 50, 0, 0}},
        {"a whole circle stays whole, as previewed", CCircleStretchCommand::kEndPoint, whole, {300, 350},
         {350, 300}, {{300, 250}}, {300, 250}, {300, 300, 50, 0, 0}},
    };
    for (const Case& c : cases) {
        Draw({}, {c.circle});
        ClearUiRecord();
        // Read after Draw, so that only the stretch itself can account for the one step more.
        const int steps = CUndoStack::UndoSteps();
        ASSERT_EQ(module.start(c.command), 1) << c.name;
        MoveClick(c.pick.x, c.pick.y);
        if (c.command == CCircleStretchCommand::kEndPoint) {
            ASSERT_EQ(CCircleStretchCommand::Step(), CCircleStretchCommand::kStepEnd) << c.name;
            Click(c.end.x, c.end.y);
        }
        ASSERT_EQ(CCircleStretchCommand::Step(), CCircleStretchCommand::kPlacing) << c.name;
        for (const Pt& m : c.moves) Move(m.x, m.y);
        Click(c.place.x, c.place.y);
        ExpectCircle(c.want, c.name);
        // After the placing the command waits for the next circle without a new start.
        EXPECT_EQ(CCircleStretchCommand::Step(), CCircleStretchCommand::kStepCircle) << c.name;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.name;
        EXPECT_EQ(Beeps(), 0) << c.name;
        // The second round shows that a redo leaves the step undoable again. Each round uses a
        // fresh CUndoStack, so the history must not live in the object.
        for (int round = 0; round < 2; ++round) {
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1) << c.name;
            ExpectCircle(c.circle, c.name);
            ASSERT_EQ(undo.Redo(), 1) << c.name;
            ExpectCircle(c.want, c.name);
        }
        ASSERT_EQ(module.cancel(), 1);
    }
}

// A circle of radius 10: the change typed keeps the circle's id.
TEST_F(CircleStretchTest, ATypedChangeOfRadiusKeepsTheCircle) {
    struct Case {
        double change;
        double radius;
    };
    for (const Case& c : {Case{5, 15}, Case{-5, 5}}) {
        Draw({}, {{300, 300, 10, 0, 0}});
        const int32_t id = CircleId();
        const int steps = CUndoStack::UndoSteps();
        ASSERT_EQ(module.start(CCircleStretchCommand::kRadius), 1);
        MoveClick(310, 300);
        // 318 is 18 from the centre, 8 more than the radius of 10: the amount the dialog must
        // offer. The typed change counts from the stored radius, not from the preview, so 5 gives
        // 15 and not 23.
        Move(318, 300);
        typed = c.change;
        EXPECT_EQ(module.on_popup(CCircleStretchCommand::kNumeric), 1);
        EXPECT_NEAR(shown_amount, 8, 1e-9) << "the change the rubber circle shows";
        ExpectCircle({300, 300, c.radius, 0, 0}, "typed");
        EXPECT_EQ(CircleId(), id);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ExpectCircle({300, 300, 10, 0, 0}, "undone");
        ASSERT_EQ(module.cancel(), 1);
    }
}

TEST_F(CircleStretchTest, RefusalsAndTheReset) {
    Draw({}, {{300, 300, 10, 0, 0}});
    ASSERT_EQ(module.start(CCircleStretchCommand::kRadius), 1);
    // A refused item still returns 1; only the beep tells of the refusal. The beep counts below
    // add up over the whole test.
    EXPECT_EQ(module.on_popup(CCircleStretchCommand::kNumeric), 1);
    EXPECT_EQ(Beeps(), 1) << "no circle picked yet";
    MoveClick(310, 300);
    // 10 - 11 would be -1. The limit lies below 0, as a radius of exactly 0 can be placed.
    typed = -11;
    EXPECT_EQ(module.on_popup(CCircleStretchCommand::kNumeric), 1);
    EXPECT_EQ(Beeps(), 2) << "a radius below 0";
    ExpectCircle({300, 300, 10, 0, 0}, "refused");
    // Switches to the end point with the circle still picked, and the typed amount is then
    // refused.
    EXPECT_EQ(module.on_popup(CCircleStretchCommand::kEndPointItem), 1);
    EXPECT_EQ(module.on_popup(CCircleStretchCommand::kNumeric), 1);
    EXPECT_EQ(Beeps(), 3) << "no typed change of an end";
    EXPECT_EQ(Guide(), "左ボタンで位置決めを行ってください。");
    RightClick(320, 300);  // no menu: the reset
    EXPECT_EQ(CCircleStretchCommand::Step(), CCircleStretchCommand::kStepCircle);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(Guide(), "円を選択してください。");
    ExpectCircle({300, 300, 10, 0, 0}, "reset");
    // A circle that belongs to an element cannot be picked.
    Draw({}, {});
    // Built by hand because Draw sets flags on lines only. The command is still running after the
    // reset, so the click below is a real attempt to pick; success would move the step on.
    CIRL owned = Ci(0, B(300, 300).x, B(300, 300).y, 10);
    owned.header.flag = 8;
    PickWork w;
    w.Show(std::vector<CIRL>{Shown(owned)});
    MoveClick(310, 300);
    EXPECT_EQ(CCircleStretchCommand::Step(), CCircleStretchCommand::kStepCircle);
}

}  // namespace

namespace {

// The rubber circle leaves the screen with the reset and with the commit;
// a repaint already took it off, so the next move draws only the new one.
TEST_F(CircleStretchTest, TheRubberCircleLeavesTheScreen) {
    for (const char* how : {"reset", "commit", "repaint"}) {
        Draw({}, {{300, 300, 50, 0, 0}});
        ASSERT_EQ(module.start(CCircleStretchCommand::kRadius), 1);
        MoveClick(350, 300);
        Move(370, 300);
        Move(380, 300);
        // Drawing in XOR a second time erases, so what is left here is the preview still on the
        // screen.
        EXPECT_FALSE(surface.XorLeft().empty()) << how;
        const std::string h = how;
        if (h == "reset") {
            module.cancel();
        } else if (h == "commit") {
            Click(380, 300);
        } else {
            surface.Clear();
            // Tells the command that its old circle is already gone. If it erased that circle all
            // the same, the XOR would draw it afresh and two would be left instead of one.
            CZemInfo::f_dsp.repainted = 1;
            Move(390, 300);
            EXPECT_EQ(surface.XorLeft().size(), 1u) << "only the new rubber circle";
            module.cancel();
        }
        EXPECT_TRUE(surface.XorLeft().empty()) << how;
        // Needed after the commit, which leaves the command running; the other two cases have
        // cancelled already, so the result is not checked.
        module.cancel();
        surface.Clear();
    }
}

}  // namespace

}  // namespace circle_stretch_test
