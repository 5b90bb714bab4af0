// Bar joints: the four kinds placed on a picked bar line against
// hand-computed figures, each a record carrying the joint's parameters and
// an undo step; a series at the pitch up to the cursor's foot and no farther
// than the bar's end, its joints one undo step; a series of more than a
// hundred figures refused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RebarList/RebarList.h"
#include "UndoStack/UndoStack.h"
#include "framelines/framelines.h"
#include "rebar/rebar_command.h"
#include "shared/feedback.h"
#include "shared/tests/command_surface_fixture.h"

namespace joints_test {

namespace {

// Drives the joint command through its decide record and mouse clicks, then reads the result back
// from the global bar list and undo stack. The tests that place a joint share one path: a single
// bar is stored, the record is sent, the bar line is clicked, and a second click to one side sets
// the joint. That leaves the bar as list entry 0, the first joint as entry 1 and a series from
// entry 2 on. A window point maps to base x = window x - 210 and y = 148.5 - window y, and the
// expected figures rest on this mapping.
constexpr HWND kWindow = 0x5b68;

class JointsTest : public CommandSurfaceTest {
protected:
    JointsTest() : CommandSurfaceTest(kWindow, "/home/user/joints.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetRebarHooks();
        module = BindModule<CRebarCommand>();
        CFrameLine().Clear();
        StoreTheBar();
    }
    // A bar along window y 100 from x 110 to 710: base y 48.5, x -100 to
    // 500, alone in the list.
    static void StoreTheBar() {
        // Emptying the list first makes the new bar entry 0 whatever an earlier case left behind,
        // so the checks for a count of 2 after one joint hold in each pass of a loop.
        CRebarList().FreeMemory();
        RCB_ITEM item{};
        item.line_count = 1;
        item.lines[0].x1 = -100, item.lines[0].y1 = 48.5;
        item.lines[0].x2 = 500, item.lines[0].y2 = 48.5;
        RCBONE bar{};
        bar.head.layout = 1;
        bar.item_count = 1;
        bar.items = &item;
        ASSERT_EQ(CRebarList().MakeRcbone(&bar), 1);
    }
    void TearDown() override {
        // The command is cancelled while the bar it may have picked is still in the list, and the
        // list is emptied after that.
        module.cancel();
        CRebarList().FreeMemory();
        ResetRebarHooks();
        CommandSurfaceTest::TearDown();
    }
    // Brings the command to the point where the next click places a joint: start, decide, then a
    // click on the bar line. It returns void because gtest's fatal ASSERT macros can be used only
    // in such a function.
    void Begin(int kind, bool series, double pitch, double a = 100, double b = 100, double c = 40) {
        ASSERT_EQ(module.start(1036), 1);
        B_RCBJOINT j{};
        j.kind = static_cast<uint8_t>(kind);
        j.series = series ? 1 : 0;
        j.a = a, j.b = b, j.c = c, j.pitch = pitch;
        B_RCBDECIDE v{};
        // The decide record begins with the bar's parameters, and for id 1036 the module reads
        // those same bytes as a joint record, so the joint is copied over them.
        std::memcpy(&v.bar, &j, sizeof j);
        ASSERT_EQ(SendRecord(1036, CRebarCommand::kDecide, &v, sizeof v), 1);
        Move(300, 100);
        Click(300, 100);
        ASSERT_EQ(CRebarCommand::State().step, kSecondPick) << "the bar line picked";
    }
};

TEST_F(JointsTest, EachKindIsBuiltOnTheBarAtTheCursorsFoot) {
    struct Seg {
        double x1, y1, x2, y2;
    };
    // The cursor at window (300, 50): base (90, 98.5), 50 above the bar.
    struct Case {
        const char* what;
        int kind;
        std::vector<Seg> lines;
        int points;
    } const cases[] = {
        {"lap: A long, B off the bar on the cursor's side", 0, {{40, 148.5, 140, 148.5}}, 0},
        {"tension: a box A by B with a cross line C",
         1,
         {{40, 98.5, 140, 98.5}, {40, -1.5, 140, -1.5}, {40, -1.5, 40, 98.5}, {140, -1.5, 140, 98.5}, {90, 68.5, 90, 28.5}},
         0},
        {"compression: two cross lines C apart, A long at B/4",
         2,
         {{70, -1.5, 70, 98.5}, {110, -1.5, 110, 98.5}, {40, 73.5, 140, 73.5}},
         0},
        {"gas pressure: a point", 3, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreTheBar();
        Begin(c.kind, false, 0);
        Move(300, 50);
        // The move alone must already draw the joint as a band, before a click stores anything.
        EXPECT_GT(CRebarCommand::Feedback().Count(CFeedback::kBand), 0);
        Click(300, 50);
        ASSERT_EQ(CRebarList::No, 2);
        const RCBONE& r = CRebarList::data[1];
        // The unary plus makes a temporary value of the field: gtest can bind its reference
        // parameters to it, and a byte prints as a number instead of a character.
        EXPECT_EQ(+r.head.polyline, 0) << "the head carries the joint: its series flag";
        ASSERT_EQ(r.item_count, 1);
        const RCB_ITEM& item = r.items[0];
        ASSERT_EQ(+item.line_count, static_cast<int>(c.lines.size()));
        // Lines are compared index by index, so the order in which a kind stores its lines is
        // checked along with their ends. Changing that order in the command means changing the
        // table above.
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const LINE l = item.lines[i];
            EXPECT_NEAR(+l.x1, c.lines[i].x1, 1e-9) << i;
            EXPECT_NEAR(+l.y1, c.lines[i].y1, 1e-9) << i;
            EXPECT_NEAR(+l.x2, c.lines[i].x2, 1e-9) << i;
            EXPECT_NEAR(+l.y2, c.lines[i].y2, 1e-9) << i;
        }
        ASSERT_EQ(+item.point_count, c.points);
        if (c.points == 1) {
            EXPECT_NEAR(+item.points[0].x, 90, 1e-9);
            EXPECT_NEAR(+item.points[0].y, 48.5, 1e-9);
            // The point carries A as its size and sits on the foot itself, not at the cursor.
            EXPECT_NEAR(+item.points[0].size, 100, 1e-9);
        }
        EXPECT_EQ(CRebarCommand::State().step, kSecondPick) << "the next joint on the same bar";
        // After a joint the command still holds the bar, so it is cancelled here and the undo
        // steps are dropped before the next case stores a fresh bar.
        module.cancel();
        CUndoStack::FreeMemory(kWindow);
    }
}

// The first joint is centred on base 0, and the series counts on from it at 50. A cursor at window
// 330 has its foot at 120, which leaves room for 50 and 100 but not 150. A cursor at 800 would be
// at 590 but is held to the bar's end, so the joints run from 50 to 500, the one exactly on the
// end included, which makes 10.
TEST_F(JointsTest, ASeriesRunsAtThePitchToTheCursorAndStopsAtTheBarsEnd) {
    struct Case {
        const char* what;
        int cursor_x;  // window; the first joint at window 210 (base 0)
        int joints;    // in the series
    } const cases[] = {
        {"the foot 120 on: joints at 50 and 100", 330, 2},
        {"beyond the end at 500: up to it", 800, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreTheBar();
        CUndoStack::FreeMemory(kWindow);
        Begin(0, true, 50);
        MoveClick(210, 50);
        // With the series flag on, the first joint leads to a placing step of its own instead of
        // waiting for another joint on the same bar.
        ASSERT_EQ(CRebarCommand::State().step, kPlace);
        ASSERT_EQ(CRebarList::No, 2);
        Move(c.cursor_x, 50);
        Click(c.cursor_x, 50);
        ASSERT_EQ(CRebarList::No, 2 + c.joints);
        for (int k = 0; k < c.joints; ++k) {
            const LINE l = CRebarList::data[2 + k].items[0].lines[0];
            // A lap line is centred on its joint, so the mean of its two ends gives the joint's
            // place along the bar: 50 for k = 0, 100 for k = 1.
            EXPECT_NEAR((l.x1 + l.x2) / 2, 50.0 * (k + 1), 1e-6) << k;
            EXPECT_NEAR(+l.y1, 148.5, 1e-9) << "the side of the first joint";
        }
        EXPECT_EQ(CUndoStack::UndoSteps(), 1 + c.joints) << "the first joint, then one step a joint of the series";
        // One undo takes back a single joint, so a series of 10 needs ten undos to return to the
        // bar and its first joint, and ten redos to come back.
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(CRebarList::No, 2 + c.joints - 1) << "the last joint of the series goes first";
        for (int k = 1; k < c.joints; ++k) ASSERT_EQ(CUndoStack().Undo(), 1) << k;
        EXPECT_EQ(CRebarList::No, 2);
        for (int k = 0; k < c.joints; ++k) ASSERT_EQ(CUndoStack().Redo(), 1) << k;
        EXPECT_EQ(CRebarList::No, 2 + c.joints);
        EXPECT_EQ(CRebarCommand::State().step, kParameters);
        module.cancel();
    }
}

// At pitch 10 the bar's length from base 0 to 500 takes 50 joints. The whole series is turned
// down: nothing is stored, not even the part that would fit.
TEST_F(JointsTest, ASeriesOfMoreThanAHundredFiguresIsRefused) {
    Begin(1, true, 10);  // five lines a joint
    MoveClick(210, 50);
    ASSERT_EQ(CRebarList::No, 2);
    const int beeps = Beeps();
    MoveClick(800, 50);  // 50 joints, 250 lines
    EXPECT_EQ(Beeps() - beeps, 1);
    EXPECT_EQ(CRebarList::No, 2);
    EXPECT_EQ(CRebarCommand::State().step, kPlace) << "the series can be placed again";
    // The one step is the first joint's, so the refused series has left no trace on the undo
    // stack.
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

TEST_F(JointsTest, AClickOffEveryBarPicksNothing) {
    ASSERT_EQ(module.start(1036), 1);
    B_RCBDECIDE v{};
    ASSERT_EQ(SendRecord(1036, CRebarCommand::kDecide, &v, sizeof v), 1);
    // Window y 400 is base y -251.5, 300 below the bar, so the click finds no line and the command
    // keeps waiting for its first pick.
    MoveClick(300, 400);
    EXPECT_EQ(CRebarCommand::State().step, kFirstPick);
}

}  // namespace

}  // namespace joints_test
