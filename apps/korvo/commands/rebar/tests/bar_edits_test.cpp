// Edits of stored bars: the stretch moves the picked end along the bar
// line, its hook following and the other end's hook kept; the part delete
// takes the part under the cursor (a circle before a line); each is the bar
// replaced as one undo step, undone and redone twice; a stretch given up
// leaves the bar and the history alone.
#include <gtest/gtest.h>

#include <cmath>

#include "RebarList/RebarList.h"
#include "UndoStack/UndoStack.h"
#include "framelines/framelines.h"
#include "rebar/rebar_command.h"
#include "shared/feedback.h"
#include "shared/tests/command_surface_fixture.h"

namespace bar_edits_test {

namespace {

constexpr HWND kWindow = 0x5b69;

class BarEditsTest : public CommandSurfaceTest {
protected:
    BarEditsTest() : CommandSurfaceTest(kWindow, "/home/user/bar_edits.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetRebarHooks();
        module = BindModule<CRebarCommand>();
        CFrameLine().Clear();
        CRebarList().FreeMemory();
        // A bar along window y 100 from x 110 to 410 (base -100 to 200 at
        // y 48.5) with right-angle hooks of 20 upward at both ends, the
        // start one bent with R 5.
        RCB_ITEM item{};
        item.line_count = 1;
        item.lines[0].x1 = -100, item.lines[0].y1 = 48.5;
        item.lines[0].x2 = 200, item.lines[0].y2 = 48.5;
        item.start.shape = 1, item.start.radius = 5, item.start.length = 20;
        item.end.shape = 1, item.end.length = 20;
        ASSERT_EQ(CRebarCommand::BuildHooks(260, 20, &item), 1);
        ASSERT_EQ(+item.line_count, 3);
        ASSERT_EQ(+item.circle_count, 1);
        RCBONE bar{};
        bar.head.layout = 1;
        bar.item_count = 1;
        bar.items = &item;
        ASSERT_EQ(CRebarList().MakeRcbone(&bar), 1);
    }
    void TearDown() override {
        module.cancel();
        CRebarList().FreeMemory();
        ResetRebarHooks();
        CommandSurfaceTest::TearDown();
    }
    static RCB_ITEM Item() { return CRebarList::data[0].items[0]; }
};

TEST_F(BarEditsTest, AStretchMovesTheEndAndItsHookAndKeepsTheOther) {
    const RCB_ITEM before = Item();
    ASSERT_EQ(module.start(1031), 1);
    MoveClick(300, 100);  // the bar line
    EXPECT_EQ(Guide(), "左クリックで基準点を選択して下さい。");
    MoveClick(410, 101);  // its end
    EXPECT_EQ(Guide(), "マウスカーソルを任意の位置まで移動し左クリックで位置決めして下さい。");
    Move(500, 130);
    EXPECT_GT(CRebarCommand::Feedback().Count(CFeedback::kBand), 0);
    Click(500, 130);  // the foot at base x 290
    EXPECT_TRUE(CRebarCommand::Feedback().Empty());
    ASSERT_EQ(CRebarList::No, 1);
    const RCB_ITEM after = Item();
    EXPECT_NEAR(+after.lines[0].x2, 290, 1e-9);
    EXPECT_NEAR(+after.lines[0].x1, +before.lines[0].x1, 1e-9) << "the start stays";
    ASSERT_EQ(+after.line_count, 3);
    ASSERT_EQ(+after.circle_count, 1);
    EXPECT_NEAR(+after.end.line.x1, 290, 1e-9) << "the end's hook followed";
    EXPECT_NEAR(+after.end.line.y1, 68.5, 1e-9);
    EXPECT_NEAR(+after.start.circle.x, +before.start.circle.x, 1e-9) << "the start's bend kept";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(CUndoStack().Undo(), 1);
        ASSERT_EQ(CRebarList::No, 1);
        EXPECT_NEAR(+Item().lines[0].x2, 200, 1e-9);
        ASSERT_EQ(CUndoStack().Redo(), 1);
        EXPECT_NEAR(+Item().lines[0].x2, 290, 1e-9);
    }
}

TEST_F(BarEditsTest, AStretchGivenUpLeavesTheBar) {
    ASSERT_EQ(module.start(1031), 1);
    MoveClick(300, 100);
    MoveClick(410, 101);
    Move(500, 130);
    module.release();
    EXPECT_TRUE(CRebarCommand::Feedback().Empty());
    EXPECT_NEAR(+Item().lines[0].x2, 200, 1e-9);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

TEST_F(BarEditsTest, APartDeleteTakesThePartUnderTheCursor) {
    struct Case {
        const char* what;
        POINT at;
        int lines, circles;
    } const cases[] = {
        {"the end's tail", {410, 90}, 2, 1},
        {"the bar line", {300, 100}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(module.start(1039), 1);
        Move(c.at.x, c.at.y);
        EXPECT_EQ(CRebarCommand::Feedback().Count(CFeedback::kKept), 1) << "the part marked";
        Click(c.at.x, c.at.y);
        ASSERT_EQ(CRebarList::No, 1);
        EXPECT_EQ(+Item().line_count, c.lines);
        EXPECT_EQ(+Item().circle_count, c.circles);
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(+Item().line_count, 3);
        module.cancel();
        CUndoStack::FreeMemory(kWindow);
    }
    ASSERT_EQ(module.start(1039), 1);
    MoveClick(600, 500);
    EXPECT_EQ(+Item().line_count, 3) << "nothing under the cursor: nothing deleted";
}

}  // namespace

}  // namespace bar_edits_test
