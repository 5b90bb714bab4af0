// The offset line command driven through the module's binding on a
// recording surface: the distance first, the base line picked, the side
// from the cursor, start and end projected onto the parallel and the line
// committed as one undo step; the reset and Esc leave nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shared/tests/command_surface_fixture.h"
#include "shape/offset_line_command.h"

namespace offset_line_test {

namespace {

constexpr HWND kWindow = 0x5b53;

// The base line runs along base y = 0.5 (window y 148) from base x -100 to
// 100 (window 110 to 310).
class OffsetLineTest : public CommandSurfaceTest {
protected:
    OffsetLineTest() : CommandSurfaceTest(kWindow, "/home/user/offline.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = 0x00ff00;
        ResetOffsetLineHooks();
        OffsetLineDialogHooks().show_dialog = [this] { ++shown; };
        OffsetLineDialogHooks().hide_dialog = [this] { ++hidden; };
        module = BindModule<COffsetLineCommand>();
        ASSERT_EQ(module.start(137), 1);
        ASSERT_EQ(shown, 1);
        shown = 0;
        LINE base = Ln(0, -100, 0.5, 100, 0.5);
        base.header.id = 7;
        base.header.colour = 0x0000ff;
        base.length = 200;
        LINE on_window = base;
        zem.BasToDspLine(&base, &on_window);
        pick.Store(std::vector<LINE>{base});
        pick.Show(std::vector<LINE>{on_window});
        ClearUiRecord();
    }
    void TearDown() override {
        module.release();
        ResetOffsetLineHooks();
        CommandSurfaceTest::TearDown();
    }
    int Distance(double d) { return SendRecord(137, 902, &d, sizeof d); }

    int shown = 0;
    int hidden = 0;
};

struct SideCase {
    const char* name;
    double distance;
    int side_y;      // the cursor's window y at kChooseSide
    double want_y;   // base y of the committed line
};

// Base line along y = 0.5, distance 5: above gives y = 5.5, below -4.5; a
// negative distance gives the same; start and end beyond the base line's
// ends are allowed. The clicks are taken at base x = 3 and x = 8.
TEST_F(OffsetLineTest, TheParallelOnTheCursorsSideBetweenTheProjectedClicks) {
    const SideCase cases[] = {
        {"above", 5, 120, 5.5},
        {"below", 5, 175, -4.5},
        {"negative distance, above", -5, 120, 5.5},
    };
    int32_t lines = 1;
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Distance(c.distance), 1);
        EXPECT_DOUBLE_EQ(COffsetLineCommand::Distance(), 5);
        ASSERT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kPickBase);
        EXPECT_EQ(Guide(), "マウスカーソルを基準線まで移動し左クリックで選択して下さい。");
        MoveClick(200, 148);
        ASSERT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kChooseSide);
        Move(200, c.side_y);
        Click(200, c.side_y);
        ASSERT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kStartPoint);
        Click(213, c.side_y < 148 ? 130 : 165);  // base x = 3
        ASSERT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kEndPoint);
        Move(250, 100);
        MoveClick(218, c.side_y < 148 ? 120 : 170);  // base x = 8
        ASSERT_EQ(Lines(), ++lines);
        const LINE l = StoredLine(lines - 1);
        EXPECT_NEAR(+l.x1, 3, 1e-9);
        EXPECT_NEAR(+l.x2, 8, 1e-9);
        EXPECT_NEAR(+l.y1, c.want_y, 1e-9);
        EXPECT_NEAR(+l.y2, c.want_y, 1e-9);
        EXPECT_EQ(+l.header.colour, 0x00ff00) << "the current pen";
        EXPECT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kPickBase) << "the next base line at once";
        EXPECT_TRUE(surface.XorLeft().empty());
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 3);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Lines(), 4);

    // Beyond the base line's ends, and a side clicked before any move.
    MoveClick(200, 148);
    Click(200, 175);
    MoveClick(40, 165);   // base x = -170
    MoveClick(400, 165);  // base x = 190
    ASSERT_EQ(Lines(), 5);
    const LINE l = StoredLine(4);
    EXPECT_NEAR(std::fabs(l.x2 - l.x1), 360, 1e-9);
    EXPECT_NEAR(+l.y1, -4.5, 1e-9);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(OffsetLineTest, StepsBeforeTheDistanceAndAClickOnNothing) {
    EXPECT_EQ(Guide(), "パラメータを入力し「ＯＫ」ボタンを押してください。");
    Click(200, 148);
    EXPECT_EQ(shown, 1) << "a click asks for the distance";
    EXPECT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kDistance);
    double zero = 0, nan = NAN;
    EXPECT_EQ(SendRecord(137, 902, &zero, sizeof zero), 0);
    EXPECT_EQ(SendRecord(137, 902, &nan, sizeof nan), 0);
    EXPECT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kDistance);
    ASSERT_EQ(Distance(3), 1);
    MoveClick(200, 60);
    EXPECT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kPickBase) << "no line there";

    // An end clicked on the start makes no line of length 0.
    MoveClick(200, 148);
    MoveClick(200, 120);
    MoveClick(213, 130);
    MoveClick(213, 110);  // the same point on the parallel
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kEndPoint) << "the end is asked for again";
    MoveClick(230, 110);
    EXPECT_EQ(Lines(), 2);
}

// The reset from any step and Esc take every mark and band off; after a
// reset the distance must be sent again.
TEST_F(OffsetLineTest, ResetAndEscapeLeaveNothingBehind) {
    for (int steps = 0; steps < 4; ++steps) {
        SCOPED_TRACE(steps);
        ASSERT_EQ(Distance(5), 1);
        Move(200, 148);
        if (steps >= 1) Click(200, 148);
        if (steps >= 2) MoveClick(200, 120);
        if (steps >= 3) {
            MoveClick(213, 130);
            Move(230, 125);
        }
        const int before = shown;
        EXPECT_EQ(module.on_popup(560), 1);
        EXPECT_EQ(shown, before + 1);
        EXPECT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kDistance);
        EXPECT_TRUE(surface.XorLeft().empty());
    }
    ASSERT_EQ(Distance(5), 1);
    MoveClick(200, 148);
    Move(200, 120);
    ASSERT_EQ(SendRecord(137, 323), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_GE(hidden, 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

}  // namespace

}  // namespace offset_line_test
