// The attribute change: the bar under the cursor picked and its dialog
// shown by how it was laid, then laid again with the new values, the old
// bar replaced in the same undo step (a bar by points through its copies, a
// frame bar across its own frame); a frame bar without its frame refused
// before anything changes.
#include <gtest/gtest.h>

#include <vector>

#include "RebarList/RebarList.h"
#include "UndoStack/UndoStack.h"
#include "framelines/framelines.h"
#include "rebar/rebar_command.h"
#include "shared/feedback.h"
#include "shared/tests/command_surface_fixture.h"

namespace bar_change_test {

namespace {

constexpr HWND kWindow = 0x5b6a;

// The fixture drives the command through its module binding, records the dialogs shown, and begins
// each case with no stored bars and no frame lines. Cases work in window pixels; the view here
// puts one base unit on one pixel, so a pitch of 30 is 30 pixels on the window.
class BarChangeTest : public CommandSurfaceTest {
protected:
    BarChangeTest() : CommandSurfaceTest(kWindow, "/home/user/bar_change.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetRebarHooks();
        // Set after the reset, which would drop it. The lambda holds this fixture, so TearDown
        // resets the hooks again before the fixture goes.
        RebarHooks().show_dialog = [this](int dialog) { shown.push_back(dialog); };
        module = BindModule<CRebarCommand>();
        CFrameLine().Clear();
        CRebarList().FreeMemory();
    }
    void TearDown() override {
        // The command is ended before the bars are freed, since a case stopped by a failed
        // assertion can leave it halfway through a change.
        module.cancel();
        CRebarList().FreeMemory();
        CFrameLine().Clear();
        ResetRebarHooks();
        CommandSurfaceTest::TearDown();
    }
    // `layout` is 0 for a frame bar and 1 for a bar by points; the values not set stay zero, so no
    // hooks and angle 0. The cases judge the outcome by the stored bars and the step, not by the
    // returned value.
    int Decide(int id, int layout, double pitch) {
        B_RCBDECIDE v{};
        v.bar.layout = static_cast<uint8_t>(layout);
        v.bar.pitch = pitch;
        return SendRecord(id, CRebarCommand::kDecide, &v, sizeof v);
    }
    // 1034 started and the bar under window (x, y) picked.
    void Pick(int x, int y) {
        ASSERT_EQ(module.start(1034), 1);
        // Whatever the start showed is dropped, so that `shown` holds only the dialog the pick
        // brings up.
        shown.clear();
        Move(x, y);
        EXPECT_EQ(CRebarCommand::Feedback().Count(CFeedback::kKept), 1) << "the bar under the cursor marked";
        Click(x, y);
        // The click chooses the bar but leaves the step alone: the change waits for the dialog's
        // values.
        ASSERT_EQ(CRebarCommand::State().step, kFirstPick);
    }
    std::vector<int> shown;
};

TEST_F(BarChangeTest, ABarByPointsIsLaidAgainThroughItsCopies) {
    ASSERT_EQ(module.start(1030), 1);
    Decide(1030, 1, 0);
    MoveClick(100, 100);
    MoveClick(300, 100);
    ASSERT_EQ(CRebarList::No, 1);
    Pick(200, 100);
    EXPECT_EQ(shown, std::vector<int>{kPlanBarDialog});
    // With a pitch the dialog's values do not finish the change; the cursor still has to give the
    // side and number of the copies. At 60 from the bar, 60 / 30 = 2 copies, which with the bar
    // itself make three items.
    Decide(1034, 1, 30);
    EXPECT_EQ(CRebarCommand::State().step, kDragCopies);
    MoveClick(200, 160);  // two copies below
    ASSERT_EQ(CRebarList::No, 1) << "replaced, not added";
    EXPECT_EQ(CRebarList::data[0].item_count, 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    // The second round shows that a redone replacement can be taken back again, with one bar in
    // the list at each turn.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(CUndoStack().Undo(), 1);
        ASSERT_EQ(CRebarList::No, 1);
        EXPECT_EQ(CRebarList::data[0].item_count, 1) << "the bar as it was";
        ASSERT_EQ(CUndoStack().Redo(), 1);
        EXPECT_EQ(CRebarList::data[0].item_count, 3);
    }
}

TEST_F(BarChangeTest, ABarByPointsWithoutPitchOrHooksIsReplacedAtOnceInItsPlace) {
    ASSERT_EQ(module.start(1030), 1);
    Decide(1030, 1, 0);
    MoveClick(100, 100);
    MoveClick(300, 100);
    Decide(1030, 1, 0);
    MoveClick(100, 160);
    MoveClick(300, 160);
    ASSERT_EQ(CRebarList::No, 2);
    // The id identifies the bar that is not picked, so the check below can tell that it was
    // neither replaced nor moved in the list.
    const int32_t other = CRebarList::data[1].head.id;
    Pick(200, 100);
    B_RCBDECIDE v{};
    v.bar.layout = 1;
    v.bar.angle = 90;  // another value, so that the new bar tells itself apart
    ASSERT_EQ(SendRecord(1034, CRebarCommand::kDecide, &v, sizeof v), 1);
    EXPECT_EQ(CRebarCommand::State().step, kParameters) << "nothing left to choose";
    ASSERT_EQ(CRebarList::No, 2);
    // The dialog's angle is in degrees, the stored one in radians.
    EXPECT_NEAR(+CRebarList::data[0].head.angle, 3.14159265358979 / 2, 1e-9) << "the new bar in the old one's place";
    EXPECT_EQ(CRebarList::data[1].head.id, other);
    // Two steps for the bars laid and one for the change, although the change both removes and
    // adds a bar.
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CRebarList::No, 2);
    // Both bars are checked alike, so the case does not depend on the place the old bar comes back
    // to.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(+CRebarList::data[i].head.angle, 0.0) << i;
}

TEST_F(BarChangeTest, AFrameBarIsLaidAgainAcrossItsOwnFrame) {
    ASSERT_EQ(module.start(1029), 1);
    ASSERT_EQ(module.on_popup(CRebarCommand::kByPointsItem), 1);
    // Bars lie at multiples of the pitch below the frame's top edge at window y 100: 170, 240, 310
    // and 380. The next, 450, is past the bottom edge at 400, so there are four.
    Decide(1029, 0, 70);
    // The first corner is given again at the end to close the frame.
    for (POINT p : {POINT{100, 100}, POINT{400, 100}, POINT{400, 400}, POINT{100, 400}, POINT{100, 100}}) {
        MoveClick(p.x, p.y);
    }
    ASSERT_EQ(module.on_popup(CRebarCommand::kExecuteItem), 1);
    ASSERT_EQ(CRebarList::No, 1);
    ASSERT_EQ(CRebarList::data[0].item_count, 4);
    Pick(250, 170);  // the first bar, at window y 170
    EXPECT_EQ(shown, std::vector<int>{kBulkPlanBarDialog});
    // The frame is not picked again; it comes from the stored bar. At 140 only window y 240 and
    // 380 fall inside it, hence two items.
    Decide(1034, 0, 140);
    ASSERT_EQ(CRebarList::No, 1);
    EXPECT_EQ(CRebarList::data[0].item_count, 2);
    EXPECT_EQ(CRebarList::data[0].line_count, 4) << "the frame kept";
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(CRebarList::data[0].item_count, 4);
}

TEST_F(BarChangeTest, AFrameBarWithoutItsFrameIsRefusedBeforeAnythingChanges) {
    // Stored straight into the list, so the history stays empty. Layout 0 with a zero `line_count`
    // of its own makes it a frame bar that carries no frame. Its line runs along window y 100 from
    // x 110 to 310, under the pick at (250, 100).
    RCB_ITEM item{};
    item.line_count = 1;
    item.lines[0].x1 = -100, item.lines[0].y1 = 48.5;
    item.lines[0].x2 = 100, item.lines[0].y2 = 48.5;
    RCBONE bar{};
    bar.head.layout = 0;
    bar.item_count = 1;
    bar.items = &item;
    ASSERT_EQ(CRebarList().MakeRcbone(&bar), 1);
    Pick(250, 100);
    // Read after the pick, so that the difference counts the refusal alone.
    const int beeps = Beeps();
    Decide(1034, 0, 50);
    EXPECT_EQ(Beeps() - beeps, 1);
    ASSERT_EQ(CRebarList::No, 1);
    EXPECT_EQ(CRebarList::data[0].item_count, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(CRebarCommand::State().step, kFirstPick) << "the dialog's values can be sent again";
}

}  // namespace

}  // namespace bar_change_test
