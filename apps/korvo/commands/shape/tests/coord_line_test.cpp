// The line by coordinates driven through the module's binding on a
// recording surface: lines committed at once in the current pen, a chain
// sharing its joints exactly, one undo step per run of the command undone
// and redone, and the records that give no line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shape/coord_line_command.h"
#include "shared/tests/command_surface_fixture.h"

namespace {

constexpr HWND kWindow = 0x5c31;

class CoordLineTest : public CommandSurfaceTest {
protected:
    CoordLineTest() : CommandSurfaceTest(kWindow, "/home/user/coord_lines.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = 0x00ff00;
        CPenSpec::hfig.line_width = 2;
        ResetCoordLineHooks();
        CoordLineDialogHooks().show = [this](int id) { shown.push_back(id); };
        CoordLineDialogHooks().show_again = [this] { ++shown_again; };
        module = BindModule<CCoordLineCommand>();
        ASSERT_EQ(module.start(106), 1);
    }
    void TearDown() override {
        module.release();
        ResetCoordLineHooks();
        CommandSurfaceTest::TearDown();
    }
    int Send(int code, double x1, double y1, double x2, double y2) {
        LINE l{};
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
        return SendRecord(106, code, &l, sizeof l);
    }
    std::vector<int> shown;
    int shown_again = 0;
};

TEST_F(CoordLineTest, ARunOfTheCommandIsOneUndoStepAndAChainSharesItsJointsExactly) {
    EXPECT_EQ(shown, std::vector<int>{106});
    EXPECT_EQ(+CWorkList::data.mode, 106);
    const int steps = CUndoStack::UndoSteps();
    const double x = 10.123456789;
    ASSERT_EQ(Send(902, 0, 0, x, 0), 1);
    ASSERT_EQ(Send(904, x, 0, x, 5.5), 1);
    ASSERT_EQ(Send(902, x, 0, x, 5.5), 1);  // the same line twice makes two
    ASSERT_EQ(Lines(), 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    const LINE first = StoredLine(0);
    const LINE second = StoredLine(1);
    EXPECT_EQ(double{first.x2}, double{second.x1});
    EXPECT_EQ(double{first.y2}, double{second.y1});
    EXPECT_EQ(+first.header.colour, 0x00ff00);
    EXPECT_EQ(+first.header.line_width, 2);
    EXPECT_NEAR(first.length, x, 1e-9);
    EXPECT_NE(+first.header.id, 0);
    EXPECT_NE(+first.header.id, +second.header.id);
    EXPECT_EQ(+CDisplayList::data.count[1], 3);

    // One undo takes the whole run back, one redo brings it again; twice.
    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1) << round;
        EXPECT_EQ(Lines(), 0) << round;
        ASSERT_EQ(undo.Redo(), 1) << round;
        ASSERT_EQ(Lines(), 3) << round;
    }
    // The next run opens a step of its own.
    ASSERT_EQ(module.start(106), 1);
    ASSERT_EQ(Send(902, 1, 1, 2, 2), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 2);
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 3);
}

TEST_F(CoordLineTest, RecordsThatGiveNoLineAndTheMouse) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int steps = CUndoStack::UndoSteps();
    for (double bad : {inf, -inf, nan}) {
        Send(902, 0, 0, bad, 1);
        Send(904, bad, 0, 1, 1);
    }
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(Beeps(), 6);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(SendRecord(106, 902), 0) << "a record without its line";
    EXPECT_EQ(Send(903, 0, 0, 1, 1), 0);

    // Equal points give a line of length 0, committed like any other.
    ASSERT_EQ(Send(902, 4, 4, 4, 4), 1);
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(double{StoredLine(0).length}, double{0});

    Move(100, 100);
    Click(100, 100);
    EXPECT_EQ(shown_again, 1);
    EXPECT_EQ(module.on_mouse(WM_RBUTTONDOWN, 0, 100, 100), 1);
    EXPECT_EQ(module.on_mouse(WM_LBUTTONUP, 0, 100, 100), 0);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
    EXPECT_EQ(SendRecord(106, 323), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

}  // namespace
