// The stretch move and copy and the rectangle stretch driven through the
// module's binding as the dispatcher's routers drive it (a fresh object per
// call), with the drawing window on a recording surface: the window, the
// base point, the dialog's size, angle and offset, the placement with one
// undo step, the copies, the options of the menu, the removal of part of
// the selection, every way a move can be given up after its selection left
// the drawing, and the fit into a drawn rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "select/resize_command.h"
#include "select/tests/selection_scene.h"

namespace resize_command_test {

namespace {

constexpr HWND kWindow = 0x5a61;
constexpr double kHalfPi = 1.5707963267949;

class ResizeTest : public SelectionSceneTest {
protected:
    ResizeTest() : SelectionSceneTest(kWindow, "/home/user/resize.zem") {}

    void SetUp() override {
        SelectionSceneTest::SetUp();
        resize_command::ResetHooks();
        module = BindModule<CResizeCommand>();
        saved_cancel_ = CUndoStack::CancelCommand;
        CUndoStack::CancelCommand = [] { BindModule<CResizeCommand>().cancel(); };
    }
    void TearDown() override {
        module.release();
        resize_command::ResetHooks();
        CUndoStack::CancelCommand = saved_cancel_;
        SelectionSceneTest::TearDown();
    }

    // The dialog's decide: the selection's new size, angle (radians) and offset.
    int Decide(double width, double height, double angle = 0, double ox = 0, double oy = 0, int command = 268) {
        RESIZE_PARAM p{};
        p.width = width;
        p.height = height;
        p.angle = angle;
        p.x_offset = ox;
        p.y_offset = oy;
        DDE_BUF r = DialogRecord(command, 902, &p, sizeof p);
        r.kind = 7;
        return module.on_command(&r);
    }

    // 50 x 40 of lines: a base line, a top line and a slope.
    const std::vector<Segment> three{{100, 100, 150, 100}, {100, 120, 150, 120}, {100, 140, 150, 140}};

private:
    void (*saved_cancel_)() = nullptr;
};

TEST_F(ResizeTest, ContractAnswersAndGuides) {
    EXPECT_EQ(module.start(258), 0);
    ASSERT_EQ(module.start(268), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 268);
    EXPECT_EQ(module.on_mouse(514, 0, 10, 10), 0);
    EXPECT_EQ(module.on_popup(590), 0);
    DDE_BUF other{};
    other.code = 903;
    EXPECT_EQ(module.on_command(&other), 0);
    EXPECT_EQ(Guide(), "範囲指定して下さい。");
    const int beeps = Beeps();
    for (unsigned item : {563u, 565u, 567u, 569u, 570u}) EXPECT_EQ(module.on_popup(item), 1);
    EXPECT_EQ(Beeps(), beeps + 5) << "no removal and no option before a selection is decided";

    AddLines(three);
    Select(300, 300, 350, 350);
    EXPECT_EQ(Guide(), "範囲指定して下さい。") << "an empty window stays in the first step";
    Select(90, 90, 160, 150);
    EXPECT_EQ(Guide(), "基準点を指定して下さい。");
    EXPECT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(Guide(), "除去する部分を範囲指定してください。");
    EXPECT_EQ(module.on_popup(563), 1);
    Click(100, 100);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
    ASSERT_EQ(Decide(50, 40), 1);
    EXPECT_EQ(Guide(), "位置決めを行ってください。");
    EXPECT_EQ(module.on_popup(566), 1);
    EXPECT_EQ(Guide(), "マウスを移動し任意の位置で左ボタンを押してください。");
    EXPECT_EQ(module.release(), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 0);

    ASSERT_EQ(module.start(211), 1);
    Select(90, 90, 160, 150);
    EXPECT_EQ(Guide(), "矩形を指定して下さい。");
}

// The dialog hears of each window taken with the selection's own size, and
// shows at the base point; a window taken with Shift keeps only what lies
// wholly inside.
TEST_F(ResizeTest, TheDialogGetsTheSelectionsSizeAndShowsAtTheBasePoint) {
    AddLines({{100, 100, 150, 100}, {100, 120, 150, 160}});
    int shown = 0;
    double width = 0, height = 0;
    resize_command::DialogHooks().set_selection = [&](int command, double w, double h) {
        EXPECT_EQ(command, 269);
        width = w;
        height = h;
    };
    resize_command::DialogHooks().show_dialog = [&] { ++shown; };
    ASSERT_EQ(module.start(269), 1);
    Select(90, 90, 160, 150, 4);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 1) << "the slope reaches beyond";
    EXPECT_DOUBLE_EQ(width, 50);
    EXPECT_DOUBLE_EQ(height, 0);
    module.cancel();
    Select(90, 90, 160, 150);
    EXPECT_DOUBLE_EQ(height, 60);
    EXPECT_EQ(shown, 0);
    Click(100, 100);
    EXPECT_EQ(shown, 1);
}

// The placement against hand-computed copies of one line from (100, 100)
// to (150, 120), picked at its start: the drag reference is the base point
// less the offset, and the copy is scaled and turned about the point it
// lands on, so the offset is scaled and turned with it.
TEST_F(ResizeTest, PlacementsFollowTheSizeAngleAndOffset) {
    struct Case {
        const char* name;
        double width, height, angle, ox, oy;
        Segment want;  // window coordinates, the click at (300, 200)
    };
    const Case cases[] = {
        {"own size: a plain move", 50, 20, 0, 0, 0, {300, 200, 350, 180}},
        {"twice as wide", 100, 20, 0, 0, 0, {300, 200, 400, 180}},
        {"twice as high, half as wide", 25, 40, 0, 0, 0, {300, 200, 325, 160}},
        {"offset 10 right", 50, 20, 0, 10, 0, {310, 200, 360, 180}},
        {"offset 10 right, twice as wide", 100, 20, 0, 10, 0, {320, 200, 420, 180}},
        {"a quarter turn", 50, 20, kHalfPi, 0, 0, {300, 200, 280, 150}},
    };
    AddLines({{100, 100, 150, 80}});
    ASSERT_EQ(module.start(269), 1);
    Select(90, 70, 160, 110);
    Click(100, 100);
    int placed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (placed > 1) {
            // A new window on the original line only.
            ASSERT_EQ(module.cancel(), 1);
            Select(90, 70, 160, 110, 4);
            Click(100, 100);
        }
        ASSERT_EQ(Decide(c.width, c.height, c.angle, c.ox, c.oy, 269), 1);
        Move(300, 200);
        Click(300, 200);
        ASSERT_EQ(Lines(), ++placed);
        ExpectLines({WindowLines().back()}, {c.want}, c.name);
        EXPECT_TRUE(surface.XorLeft().empty());
    }
}

// A move takes the selection out at the decide and adds the placed figures
// to the same step: one undo brings the sources back, a redo moves them
// again. A copy places at every click, each its own step.
TEST_F(ResizeTest, AMoveIsOneUndoStepAndACopyOneStepPerClick) {
    AddLines(three);
    const auto before = WindowLines();
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(module.start(268), 1);
    Select(90, 90, 160, 150);
    Click(100, 100);
    EXPECT_EQ(Lines(), 3) << "nothing leaves before the decide";
    ASSERT_EQ(Decide(100, 40), 1);
    EXPECT_EQ(Lines(), 0);
    Move(200, 150);
    Click(200, 150);
    const std::vector<Segment> moved{{200, 150, 300, 150}, {200, 170, 300, 170}, {200, 190, 300, 190}};
    ExpectLines(WindowLines(), moved, "moved");
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(Guide(), "範囲指定して下さい。");
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ExpectLines(WindowLines(), before, "undone");
    ASSERT_EQ(undo.Redo(), 1);
    ExpectLines(WindowLines(), moved, "redone");

    ASSERT_EQ(module.on_mouse(516, 0, 0, 0), 1);  // no menu: a reset
    ASSERT_EQ(module.start(269), 1);
    Select(190, 140, 310, 160, 4);
    Click(200, 150);
    ASSERT_EQ(Decide(100, 0.0005 + 1, 0, 0, 0, 269), 1);
    for (int k = 1; k <= 2; ++k) {
        Move(200, 300 + 20 * k);
        Click(200, 300 + 20 * k);
        EXPECT_EQ(Lines(), 3 + k);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1 + k);
    }
    EXPECT_EQ(Guide(), "位置決めを行ってください。");
}

// Different factors give up the circles for polylines before the drag;
// equal factors keep them.
TEST_F(ResizeTest, OnlyUnequalFactorsTurnCirclesIntoPolylines) {
    AddCircle(300, 300, 20);
    ASSERT_EQ(module.start(269), 1);
    Select(270, 270, 330, 330);
    Click(300, 300);
    ASSERT_EQ(Decide(80, 80, 0, 0, 0, 269), 1);
    EXPECT_EQ(+CWorkList::data.pos.count[2], 1);
    EXPECT_DOUBLE_EQ(resize_command::XFactor(), 2);
    EXPECT_DOUBLE_EQ(resize_command::YFactor(), 2);
    ASSERT_EQ(module.cancel(), 1);
    Select(270, 270, 330, 330);
    Click(300, 300);
    ASSERT_EQ(Decide(80, 40, 0, 0, 0, 269), 1);
    EXPECT_EQ(+CWorkList::data.pos.count[2], 0);
    EXPECT_EQ(+CWorkList::obj.num[kObjPoly], 1);
    EXPECT_EQ(Circles(), 1) << "a copy leaves its source";
}

// A line along x has no height: its y factor stays 1 whatever height the
// dialog gives, and is never a division by zero.
TEST_F(ResizeTest, AnAxisWithoutExtentKeepsFactorOne) {
    AddLines({{100, 100, 150, 100}});
    ASSERT_EQ(module.start(269), 1);
    Select(90, 90, 160, 110);
    Click(100, 100);
    ASSERT_EQ(Decide(100, 30, 0, 0, 0, 269), 1);
    EXPECT_DOUBLE_EQ(resize_command::XFactor(), 2);
    EXPECT_DOUBLE_EQ(resize_command::YFactor(), 1);
    Move(200, 200);
    Click(200, 200);
    ExpectLines({WindowLines().back()}, {{200, 200, 300, 200}}, "stretched along its length");
}

// A move given up after its selection left the drawing, in every way the
// user can: the selection is back, no step is left in the history, no drag
// image stays on the screen.
TEST_F(ResizeTest, AMoveGivenUpPutsTheSelectionBackAndLeavesNoStep) {
    struct Way {
        const char* name;
        std::function<void()> give_up;
    };
    const Way ways[] = {
        {"Esc", [this] { module.release(); }},
        {"the menu's reset", [this] { module.on_popup(562); }},
        {"the right button without a menu", [this] { module.on_mouse(516, 0, 230, 140); }},
        {"another command", [this] { module.cancel(); }},
        {"the reset record", [this] { SendRecord(268, resize_command::kReset); }},
        {"undo", [] { ASSERT_EQ(CUndoStack().Undo(), 1); }},
    };
    AddLines(three);
    AddCircle(300, 300, 10);
    const auto before = WindowLines();
    const int steps = CUndoStack::UndoSteps();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_EQ(module.start(268), 1);
        Select(90, 90, 320, 320);
        Click(100, 100);
        ASSERT_EQ(Decide(440, 40), 1);  // unequal: the circle becomes a polyline
        ASSERT_EQ(Lines(), 0);
        ASSERT_EQ(Circles(), 0);
        Move(200, 150);
        way.give_up();
        EXPECT_EQ(CUndoStack::UndoSteps(), steps);
        ExpectLines(WindowLines(), before, "back in place");
        EXPECT_EQ(Circles(), 1) << "the circle itself, not its polyline";
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0);
    }
}

// A selection holding curves that cannot become polylines (a round pillar)
// is refused at the decide when the factors differ: the warning, nothing
// out of the drawing, no step.
TEST_F(ResizeTest, ARefusedSelectionLeavesTheDrawingAndHistory) {
    AddLines({{100, 100, 150, 100}, {100, 120, 150, 120}});
    AddRoundPillar(125, 110);
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(module.start(268), 1);
    Select(90, 90, 160, 130);
    ASSERT_EQ(+CWorkList::obj.num[kObjPillar], 1);
    Click(100, 100);
    ClearUiRecord();
    ASSERT_EQ(Decide(100, 20), 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(+CPillarList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(Guide(), "範囲指定して下さい。");
    EXPECT_EQ(CWorkList::data.pos.count[1] + CWorkList::obj.num[kObjPillar], 0);
    CPillarList().FreeMemory();
    pick.GetDataFromList();
}

// Part of the selection removed: what is left is placed, with the factors
// of the window as first taken.
TEST_F(ResizeTest, RemovalKeepsTheFactorsOfTheFirstWindow) {
    AddLines(three);
    ASSERT_EQ(module.start(269), 1);
    Select(90, 90, 160, 150);
    Click(100, 100);
    ASSERT_EQ(module.on_popup(563), 1);
    Select(90, 130, 160, 150);  // the top line dropped
    EXPECT_EQ(+CWorkList::data.pos.count[1], 2);
    ASSERT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(Guide(), "基準点を指定して下さい。");
    Click(100, 100);
    ASSERT_EQ(Decide(100, 40, 0, 0, 0, 269), 1);
    EXPECT_DOUBLE_EQ(resize_command::XFactor(), 2);
    EXPECT_DOUBLE_EQ(resize_command::YFactor(), 1);
    Move(200, 300);
    Click(200, 300);
    ExpectLines({WindowLines()[3], WindowLines()[4]}, {{200, 300, 300, 300}, {200, 320, 300, 320}}, "two left");
}

// The right button with a window open: the command resets, unless parts
// of the selection are being removed, when only that window closes.
TEST_F(ResizeTest, TheRightButtonOnAnOpenWindow) {
    AddLines(three);
    ASSERT_EQ(module.start(268), 1);
    Click(90, 90);
    Move(160, 150);
    RightClick(160, 150);
    EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0);
    EXPECT_TRUE(surface.XorLeft().empty());
    Select(90, 90, 160, 150);
    ASSERT_EQ(module.on_popup(563), 1);
    Click(90, 130);
    Move(160, 150);
    RightClick(160, 150);
    EXPECT_EQ(Guide(), "除去する部分を範囲指定してください。");
    EXPECT_EQ(+CWorkList::data.pos.count[1], 3);
    EXPECT_TRUE(surface.XorLeft().empty());
}

// The options of the menu: X fixed holds the placement on the vertical
// through the reference and outlives a move for the next selection; the
// nine cells of the drag base; a point picked on the held copy carried
// back onto the selection.
TEST_F(ResizeTest, PlacementOptionsOfTheMenu) {
    AddLines({{100, 100, 150, 100}, {100, 120, 150, 120}});
    ASSERT_EQ(module.start(268), 1);
    Select(90, 90, 160, 130);
    Click(100, 100);
    ASSERT_EQ(Decide(50, 20), 1);
    ASSERT_EQ(module.on_popup(570), 1);
    EXPECT_EQ(Guide(), "基準位置を指定してください。");
    Click(300, 50);  // the reference
    Move(200, 250);
    Click(200, 250);
    ExpectLines(WindowLines(), {{300, 250, 350, 250}, {300, 270, 350, 270}}, "x kept");
    // The fix is still on for the next selection of the command.
    Select(290, 240, 360, 280);
    Click(300, 250);
    ASSERT_EQ(Decide(50, 20), 1);
    Move(500, 400);
    Click(500, 400);
    ExpectLines(WindowLines(), {{300, 400, 350, 400}, {300, 420, 350, 420}}, "x kept again");

    // The drag base at each cell of the selection's extents, placed at (400, 400).
    struct Cell {
        int cell;
        Segment want;  // the lower line, window coordinates
    };
    const Cell cells[] = {{0, {400, 380, 450, 380}}, {4, {375, 390, 425, 390}}, {8, {350, 400, 400, 400}}};
    ASSERT_EQ(module.start(269), 1);
    Select(290, 390, 360, 430);
    Click(300, 400);
    ASSERT_EQ(Decide(50, 20, 0, 0, 0, 269), 1);
    EXPECT_EQ(module.on_popup(567), 1);  // no question without its dialog: a beep
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.cell);
        resize_command::DialogHooks().ask_base = [&c](int* cell) {
            *cell = c.cell;
            return true;
        };
        ASSERT_EQ(module.on_popup(567), 1);
        Move(400, 400);
        Click(400, 400);
        ExpectLines({WindowLines()[Lines() - 2]}, {c.want}, "cell");
    }

    // The held copy's first line's midpoint picked: the selection's first
    // line's midpoint lands under the cursor, whatever the factors.
    ASSERT_EQ(module.cancel(), 1);
    Select(290, 390, 360, 430, 4);
    Click(300, 400);
    ASSERT_EQ(Decide(100, 40, 0, 0, 0, 269), 1);
    Move(300, 300);
    ASSERT_EQ(module.on_popup(568), 1);
    EXPECT_EQ(Guide(), "基準点を指定して下さい。");
    Click(350, 300);  // the copy's first line: 300..400 at y 300
    Move(600, 500);
    Click(600, 500);
    ExpectLines({WindowLines()[Lines() - 2]}, {{550, 500, 650, 500}}, "the midpoint under the cursor");
}

// A point picked on a held copy of elements alone cannot be carried back
// onto the selection: a beep, and the drag goes on with its reference.
TEST_F(ResizeTest, ANewDragBaseOnElementsAloneIsRefused) {
    AddRoundPillar(125, 110);
    ASSERT_EQ(module.start(269), 1);
    Select(110, 95, 140, 125);
    ASSERT_EQ(+CWorkList::obj.num[kObjPillar], 1);
    Click(125, 110);
    ASSERT_EQ(Decide(10, 10, 0, 0, 0, 269), 1);
    Move(300, 300);
    ASSERT_EQ(module.on_popup(568), 1);
    const int beeps = Beeps();
    Click(125, 110);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(Guide(), "位置決めを行ってください。");
    const DPT reference = CZemInfo::ms.pt[0];
    EXPECT_NEAR(reference.x, B(125, 110).x, 1e-6) << "the reference kept";
    EXPECT_NEAR(reference.y, B(125, 110).y, 1e-6);
    Move(400, 300);
    Click(400, 300);
    EXPECT_EQ(+CPillarList::No, 2);
}

// 211: the single figures of a window fitted into a drawn rectangle,
// scaled apart about their centre; drawn either way round the same; the
// selection's own size only moves it and keeps circles; one undo step.
TEST_F(ResizeTest, TheRectangleStretchFitsTheSelection) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;  // the target rectangle, window coordinates
        std::vector<Segment> want;
        int circles;
    };
    // 100 x 50: a bottom and a top line, a circle of radius 10 in the middle.
    const std::vector<Segment> box{{100, 100, 200, 100}, {100, 150, 200, 150}};
    const Case cases[] = {
        {"halved in x", 300, 300, 350, 350, {{300, 300, 350, 300}, {300, 350, 350, 350}}, 0},
        {"drawn the other way", 350, 350, 300, 300, {{300, 300, 350, 300}, {300, 350, 350, 350}}, 0},
        {"own size", 300, 300, 400, 350, {{300, 300, 400, 300}, {300, 350, 400, 350}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddLines(box);
        AddCircle(150, 125, 10);
        const int steps = CUndoStack::UndoSteps();
        ASSERT_EQ(module.start(211), 1);
        Select(90, 90, 210, 160);
        ASSERT_EQ(Guide(), "矩形を指定して下さい。");
        Click(c.x1, c.y1);
        Move(c.x2, c.y2);
        Click(c.x2, c.y2);
        ExpectLines(WindowLines(), c.want, c.name);
        EXPECT_EQ(Circles(), c.circles);
        EXPECT_EQ(+CSingleList::data.pos.count[1] + Circles(), c.circles == 1 ? 3 : 2);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
        EXPECT_EQ(Guide(), "範囲指定して下さい。");
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ExpectLines(WindowLines(), box, "undone");
        EXPECT_EQ(Circles(), 1);
        module.release();
        CUndoStack::FreeMemory(kWindow);
    }
}

// 211 takes no element, and a right click on the open target rectangle
// resets with nothing changed.
TEST_F(ResizeTest, TheRectangleStretchTakesFiguresOnlyAndResetsOnTheRightButton) {
    AddRoundPillar(125, 110);
    ASSERT_EQ(module.start(211), 1);
    Select(90, 90, 160, 130);
    EXPECT_EQ(Guide(), "範囲指定して下さい。");
    CPillarList().FreeMemory();
    AddLines(three);
    Select(90, 90, 160, 150);
    Click(300, 300);
    Move(350, 350);
    RightClick(350, 350);
    EXPECT_EQ(Guide(), "範囲指定して下さい。");
    ExpectLines(WindowLines(), three, "unchanged");
    EXPECT_TRUE(surface.XorLeft().empty());
}

}  // namespace

}  // namespace resize_command_test
