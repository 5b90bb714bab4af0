// Bars by start and end point through the module's binding: a bar without
// pitch committed at the end click as one record and one undo step (undone
// and redone twice), the rubber band of the end taken off, the copies at
// the pitch on the cursor's side and as many as fit its distance, the
// typed length and angle laying the bar at once, and the refusals: a bar
// of no length, and a row given up that leaves drawing and history alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "RebarList/RebarList.h"
#include "UndoStack/UndoStack.h"
#include "framelines/framelines.h"
#include "rebar/rebar_command.h"
#include "shared/feedback.h"
#include "shared/tests/command_surface_fixture.h"
#include "workset/workset.h"

namespace bars_by_points_test {

namespace {

constexpr HWND kWindow = 0x5b61;
constexpr double kPi = 3.14159265358979323846;

// The fixture gives each case an empty bar list and a freshly bound module. Lengths and offsets
// are in base units, which equal window pixels here, but base y grows upward while window y grows
// downward.
class BarsByPointsTest : public CommandSurfaceTest {
protected:
    BarsByPointsTest() : CommandSurfaceTest(kWindow, "/home/user/bars.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetRebarHooks();
        module = BindModule<CRebarCommand>();
        CFrameLine().Clear();
        CRebarList().FreeMemory();
    }
    void TearDown() override {
        // A case can end with a row still open after a failed assertion, so the command is
        // cancelled before the bars it works on are freed.
        module.cancel();
        CRebarList().FreeMemory();
        ResetRebarHooks();
        CommandSurfaceTest::TearDown();
    }
    // 1030 decided with `pitch` and no hooks.
    void Begin(double pitch) {
        ASSERT_EQ(module.start(1030), 1);
        B_RCBDECIDE v{};
        v.bar.layout = 1;
        v.bar.pitch = pitch;
        ASSERT_EQ(SendRecord(1030, CRebarCommand::kDecide, &v, sizeof v), 1);
    }
    // Item 0 is the bar as clicked, the later items its copies. Nothing checks the indexes, so a
    // case asserts the number of bars and items first.
    static LINE BarLine(int bar, int item) { return CRebarList::data[bar].items[item].lines[0]; }
    // The direction counts: a line with its ends swapped fails, so the start has to be the first
    // point clicked.
    static void ExpectLine(const LINE& l, DPT a, DPT b) {
        EXPECT_NEAR(l.x1, a.x, 1e-9);
        EXPECT_NEAR(l.y1, a.y, 1e-9);
        EXPECT_NEAR(l.x2, b.x, 1e-9);
        EXPECT_NEAR(l.y2, b.y, 1e-9);
    }
};

TEST_F(BarsByPointsTest, ABarWithoutPitchIsCommittedAtTheEndClick) {
    Begin(0);
    MoveClick(100, 100);
    EXPECT_EQ(CRebarCommand::State().step, kSecondPick);
    EXPECT_EQ(Guide(), "左クリックで終点を選択して下さい。");
    Move(250, 150);
    // The cursor is off the bar's final line here, so the band has to be taken off and not just
    // covered by the bar.
    EXPECT_EQ(CRebarCommand::Feedback().Count(CFeedback::kBand), 1) << "the rubber band of the end";
    MoveClick(300, 100);
    EXPECT_TRUE(CRebarCommand::Feedback().Empty());
    ASSERT_EQ(CRebarList::No, 1);
    const RCBONE& bar = CRebarList::data[0];
    EXPECT_EQ(+bar.head.layout, 1);
    EXPECT_EQ(bar.line_count, 0);
    ASSERT_EQ(bar.item_count, 1);
    EXPECT_EQ(+bar.items[0].line_count, 1);
    EXPECT_EQ(+bar.items[0].start.shape, 0);
    ExpectLine(BarLine(0, 0), B(100, 100), B(300, 100));
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CRebarCommand::State().step, kParameters) << "the next bar begins with the dialog's OK";
    // The second round undoes a bar that a redo made, which shows that the redo left a step that
    // can be taken back.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(CRebarList::No, 0);
        ASSERT_EQ(CUndoStack().Redo(), 1);
        ASSERT_EQ(CRebarList::No, 1);
        ExpectLine(BarLine(0, 0), B(100, 100), B(300, 100));
    }
}

// The number of copies is the cursor's distance divided by the pitch, rounded down: 95 / 30 gives
// 3, and with the bar itself 4 items, the last one 90 away. A distance of exactly one pitch still
// counts as one copy. A cursor below the bar gives a negative shift, because base y falls there.
TEST_F(BarsByPointsTest, CopiesAtThePitchFillTheCursorsDistanceOnItsSide) {
    struct Case {
        const char* what;
        int cursor_y;   // the bar runs along window y 300
        int items;
        double shift;   // in base y of the last copy, from the bar
    } const cases[] = {
        {"three copies below fit 95 at 30", 395, 4, -90},
        {"three copies above", 205, 4, 90},
        {"a cursor on the bar places it alone", 300, 1, 0},
        {"exactly one pitch away", 330, 2, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the bars are emptied between the cases; the undo history goes on, which is why the
        // count after the loop is four.
        CRebarList().FreeMemory();
        Begin(30);
        MoveClick(100, 300);
        MoveClick(200, 300);
        EXPECT_EQ(CRebarCommand::State().step, kDragCopies);
        EXPECT_EQ(Guide(), "マウスカーソルを移動し残りの鉄筋をドラッキングし、左クリックで決定。");
        Move(150, c.cursor_y);
        // One band for each copy and none for the bar itself, so a cursor on the bar shows no band
        // at all.
        EXPECT_EQ(CRebarCommand::Feedback().Count(CFeedback::kBand), c.items - 1);
        Click(150, c.cursor_y);
        ASSERT_EQ(CRebarList::No, 1);
        ASSERT_EQ(CRebarList::data[0].item_count, c.items);
        const LINE last = BarLine(0, c.items - 1);
        const DPT a = B(100, 300), b = B(200, 300);
        // The last copy is compared, so a wrong pitch would show multiplied by the number of
        // copies.
        ExpectLine(last, DPT{a.x, a.y + c.shift}, DPT{b.x, b.y + c.shift});
        EXPECT_TRUE(CRebarCommand::Feedback().Empty());
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), 4) << "one step per row";
}

// A length and an angle together settle the end, so no end click is needed. The angle is in
// radians: 80 at a quarter turn puts the end 80 straight above the start.
TEST_F(BarsByPointsTest, ATypedLengthAndAngleLayTheBarAtOnce) {
    Begin(0);
    MoveClick(100, 100);
    double length = 80, angle = kPi / 2;
    ASSERT_EQ(SendRecord(1030, CRebarCommand::kFixLength, &length, sizeof length), 1);
    EXPECT_EQ(CRebarList::No, 0) << "a length alone waits for the end click";
    ASSERT_EQ(SendRecord(1030, CRebarCommand::kFixAngle, &angle, sizeof angle), 1);
    ASSERT_EQ(CRebarList::No, 1);
    const DPT a = B(100, 100);
    ExpectLine(BarLine(0, 0), a, DPT{a.x, a.y + 80});
}

// The click then gives only the direction. It is 300 to the right of the start, yet the bar ends
// 50 to the right.
TEST_F(BarsByPointsTest, AFixedLengthHoldsTheEndOnItsCircle) {
    Begin(0);
    MoveClick(100, 100);
    double length = 50;
    ASSERT_EQ(SendRecord(1030, CRebarCommand::kFixLength, &length, sizeof length), 1);
    MoveClick(400, 100);
    ASSERT_EQ(CRebarList::No, 1);
    const DPT a = B(100, 100);
    ExpectLine(BarLine(0, 0), a, DPT{a.x + 50, a.y});
}

TEST_F(BarsByPointsTest, ABarOfNoLengthIsRefused) {
    Begin(0);
    MoveClick(100, 100);
    // Read after the start click, so that only the refusal of the end is counted.
    const int beeps = Beeps();
    MoveClick(100, 100);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(CRebarList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(CRebarCommand::State().step, kSecondPick) << "the end can be picked again";
}

// Both ways out are tried in one case, the second beginning where the first left the command, so a
// step or band left behind by the right button would disturb the round with Esc.
TEST_F(BarsByPointsTest, ARowGivenUpLeavesDrawingAndHistoryAlone) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "right button");
        Begin(30);
        MoveClick(100, 300);
        MoveClick(200, 300);
        Move(150, 395);
        // Copies must be showing before the row is given up; otherwise the check that the bands
        // are gone would prove nothing.
        ASSERT_FALSE(CRebarCommand::Feedback().Empty());
        if (escape) {
            module.release();
        } else {
            RightClick(150, 395);
        }
        EXPECT_TRUE(CRebarCommand::Feedback().Empty());
        EXPECT_EQ(CRebarList::No, 0);
        EXPECT_EQ(CUndoStack::UndoSteps(), 0);
        EXPECT_EQ(CRebarCommand::State().step, kParameters);
    }
}

// The offset has a fixed distance and takes only its direction from the click or the angle: the
// click is 200 to the right, but the start moves by 20.
TEST_F(BarsByPointsTest, TheStartIsOffsetTowardAClickOrAlongATypedAngle) {
    struct Case {
        const char* what;
        bool by_angle;
        DPT moved;  // from the start, base units
    } const cases[] = {
        {"toward a click to the right", false, DPT{20, 0}},
        {"along a typed angle straight up", true, DPT{0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRebarList().FreeMemory();
        Begin(0);
        MoveClick(100, 100);
        double offset = 20;
        ASSERT_EQ(SendRecord(1030, CRebarCommand::kOffset, &offset, sizeof offset), 1);
        EXPECT_EQ(Guide(), "基点のオフセット移動: マウスカーソルの移動で方向を決め、左クリックで決定して下さい。");
        Move(300, 100);
        EXPECT_EQ(CRebarCommand::Feedback().Count(CFeedback::kBand), 2) << "the offset point and its line";
        // Pressed again: the first preview comes off before the next.
        ASSERT_EQ(SendRecord(1030, CRebarCommand::kOffset, &offset, sizeof offset), 1);
        Move(300, 100);
        // Still two bands; four would mean that the first preview stayed under the second.
        EXPECT_EQ(CRebarCommand::Feedback().Count(CFeedback::kBand), 2);
        if (c.by_angle) {
            double angle = kPi / 2;
            // While the offset is open a typed angle turns the offset and closes it, and does not
            // fix the direction of the bar.
            ASSERT_EQ(SendRecord(1030, CRebarCommand::kFixAngle, &angle, sizeof angle), 1);
        } else {
            Click(300, 100);
        }
        EXPECT_EQ(CRebarCommand::State().offset_flag, 0);
        EXPECT_EQ(Guide(), "左クリックで終点を選択して下さい。");
        EXPECT_EQ(CRebarList::No, 0) << "the offset moves the start only";
        // The end lands exactly on this click in both cases. An angle kept from the offset would
        // hold the second bar upright and move its end off the point.
        MoveClick(300, 300);
        ASSERT_EQ(CRebarList::No, 1);
        const DPT a = B(100, 100);
        ExpectLine(BarLine(0, 0), DPT{a.x + c.moved.x, a.y + c.moved.y}, B(300, 300));
    }
}

}  // namespace

}  // namespace bars_by_points_test
