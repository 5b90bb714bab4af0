// The equal division driven through the module's binding as the
// dispatcher's routers drive it, with the drawing window on a recording
// surface: the pieces of lines, arcs and closed circles, the number's
// range, the preview that follows the cursor and leaves nothing behind,
// the figures it refuses, and the division as one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "delete/equal_divide_command.h"
#include "shared/tests/command_surface_fixture.h"

namespace equal_divide_test {

namespace {

constexpr HWND kWindow = 0x5e3e;
constexpr double kPi = 3.1415926535898;

// The pieces as tables against hand-computed ends and angles.
TEST(EqualDividePieces, LinesArcsAndClosedCirclesAreCutEvenly) {
    LINE l{};
    l.header.id = 7;
    l.header.colour = 0xff;
    l.x1 = 0;
    l.y1 = 0;
    l.x2 = 30;
    l.y2 = 40;
    const std::vector<LINE> two = CEqualDivideCommand::LinePieces(l, 2);
    ASSERT_EQ(two.size(), 2u);
    const double want_lines[2][4] = {{0, 0, 15, 20}, {15, 20, 30, 40}};
    for (int k = 0; k < 2; ++k) {
        EXPECT_DOUBLE_EQ(+two[k].x1, want_lines[k][0]);
        EXPECT_DOUBLE_EQ(+two[k].y1, want_lines[k][1]);
        EXPECT_DOUBLE_EQ(+two[k].x2, want_lines[k][2]);
        EXPECT_DOUBLE_EQ(+two[k].y2, want_lines[k][3]);
        EXPECT_DOUBLE_EQ(+two[k].length, 25);
        EXPECT_EQ(+two[k].header.colour, 0xff) << "the divided line's attributes";
    }

    struct Case {
        double start, end;
        int n;
        std::vector<std::pair<double, double>> arcs;
        const char* what;
    };
    const Case cases[] = {
        {0.5, 0.5, 4, {{0.5, 0.5 + kPi / 2}, {0.5 + kPi / 2, 0.5 + kPi}, {0.5 + kPi, 0.5 + 1.5 * kPi},
                       {0.5 + 1.5 * kPi, 0.5 + 2 * kPi}}, "a closed circle: quarters from its start"},
        {0, 1.5 * kPi, 3, {{0, kPi / 2}, {kPi / 2, kPi}, {kPi, 1.5 * kPi}}, "an arc: its span exactly"},
        {0, kPi, 1, {}, "one piece is no division"},
        {0, kPi, 101, {}, "more than a block holds"},
    };
    for (const Case& c : cases) {
        CIRL circle{};
        circle.x = 5;
        circle.y = 6;
        circle.radius = 10;
        circle.start = c.start;
        circle.end = c.end;
        const std::vector<CIRL> arcs = CEqualDivideCommand::ArcPieces(circle, c.n);
        ASSERT_EQ(arcs.size(), c.arcs.size()) << c.what;
        for (size_t k = 0; k < arcs.size(); ++k) {
            EXPECT_NEAR(arcs[k].start, c.arcs[k].first, 1e-9) << c.what << " " << k;
            EXPECT_NEAR(arcs[k].end, c.arcs[k].second, 1e-9) << c.what << " " << k;
            EXPECT_DOUBLE_EQ(+arcs[k].radius, 10) << c.what;
        }
    }
    EXPECT_TRUE(CEqualDivideCommand::LinePieces(l, 101).empty());
    EXPECT_EQ(CEqualDivideCommand::LinePieces(l, 100).size(), 100u);
}

class EqualDivideTest : public CommandSurfaceTest {
protected:
    EqualDivideTest() : CommandSurfaceTest(kWindow, "/home/user/divide.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetEqualDivideHooks();
        EqualDivideDialogHooks().show_dialog = [this](int) { ++dialogs; };
        module = BindModule<CEqualDivideCommand>();
        CUndoStack::FreeMemory(kWindow);
    }
    void TearDown() override {
        module.release();
        ResetEqualDivideHooks();
        CommandSurfaceTest::TearDown();
        ClearUiRecord();
    }
    // A horizontal line (100, 100)-(150, 100) and a circle about (200, 200)
    // of radius 40 (window coordinates); `element` owns the line by a wall.
    void Scene(bool element = false) {
        const DPT a = B(100, 100), b = B(150, 100);
        LINE l = Ln(0, a.x, a.y, b.x, b.y);
        l.header.id = 101;
        l.header.colour = 0x00ff00;
        if (element) l.header.flag = 8;
        pick.Store(std::vector<LINE>{l});
        const DPT c = B(200, 200);
        CIRL circle = Ci(0, c.x, c.y, 40);
        circle.header.id = 102;
        pick.Store(std::vector<CIRL>{circle});
        pick.GetDataFromList();
    }
    int Number(int32_t n) {
        DDE_BUF r = DialogRecord(431, CEqualDivideCommand::kDecide, &n, sizeof n);
        return module.on_command(&r);
    }
    int32_t Circles() const { return CSingleList::data.pos.count[2]; }
    CIRL StoredCircle(int32_t i) {
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
        } probe;
        CIRL c{};
        EXPECT_EQ(probe.GetCircle(i, &c), 1);
        return c;
    }
    static int Undo() {
        CUndoStack undo;
        return undo.Undo();
    }
    static int Redo() {
        CUndoStack undo;
        return undo.Redo();
    }

    int dialogs = 0;
};

// 431 with 4 on a circle: the preview follows the cursor and goes when the
// cursor leaves the figure; the click makes four arcs as one undo step.
TEST_F(EqualDivideTest, ACircleBecomesFourArcsAsOneStep) {
    Scene();
    ASSERT_EQ(module.start(431), 1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Guide(), "パラメータを入力し、「ＯＫ」ボタンを押して下さい。");
    ASSERT_EQ(Number(4), 1);
    EXPECT_EQ(CEqualDivideCommand::Step(), 2);
    EXPECT_EQ(Guide(), "任意の図形マウスカーソルを移動し左クリックで選択してください。");
    // On the circle (24, 32, 40), away from its quadrant points.
    const int on_x = 224;
    const int on_y = 168;
    Move(on_x, on_y);
    EXPECT_EQ(surface.XorLeft().size(), 3u) << "three division points";
    Move(400, 400);
    EXPECT_TRUE(surface.XorLeft().empty()) << "off every figure, no preview";
    Move(on_x, on_y);
    Click(on_x, on_y);
    EXPECT_TRUE(surface.XorLeft().empty());
    ASSERT_EQ(Circles(), 4);
    EXPECT_EQ(Lines(), 1);
    for (int32_t k = 0; k < 4; ++k) {
        const CIRL arc = StoredCircle(k);
        EXPECT_NEAR(arc.end - arc.start, kPi / 2, 1e-9) << k;
        EXPECT_DOUBLE_EQ(+arc.radius, 40);
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(Undo(), 1);
        ASSERT_EQ(Circles(), 1);
        const CIRL back = StoredCircle(0);
        EXPECT_EQ(+back.start, +back.end) << "the closed circle is back";
        ASSERT_EQ(Redo(), 1);
        EXPECT_EQ(Circles(), 4);
    }
    EXPECT_EQ(CEqualDivideCommand::Step(), 2) << "ready for the next figure";
}

// What a click divides: a single line (before a circle under the same
// cursor), not an element's line, nothing at a snap point; 432 divides
// without a preview.
TEST_F(EqualDivideTest, TheClickDividesOnlyASingleFigureAwayFromSnapPoints) {
    struct Case {
        int command;
        bool element;
        int x, y;
        int lines, circles;
        const char* what;
    };
    const Case cases[] = {
        {431, false, 110, 100, 2, 1, "a line into two"},
        {432, false, 110, 100, 2, 1, "432: the same without a preview"},
        {431, true, 110, 100, 1, 1, "an element's line stays"},
        {431, false, 125, 100, 1, 1, "the line's midpoint is a snap point"},
        {431, false, 150, 100, 1, 1, "so is its end"},
        {431, false, 300, 300, 1, 1, "nothing under the cursor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene(c.element);
        CUndoStack::FreeMemory(kWindow);
        surface.Clear();
        ASSERT_EQ(module.start(c.command), 1);
        DDE_BUF r = DialogRecord(c.command, CEqualDivideCommand::kDecide, nullptr, 0);
        int32_t n = 2;
        std::memcpy(r.payload, &n, sizeof n);
        r.length = 20;
        ASSERT_EQ(module.on_command(&r), 1);
        Move(c.x, c.y);
        if (c.command == 432) {
            EXPECT_TRUE(surface.XorLeft().empty());
        }
        Click(c.x, c.y);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(Circles(), c.circles);
        EXPECT_EQ(CUndoStack::UndoSteps(), c.lines == 2 ? 1 : 0);
        if (c.lines == 2) {
            const LINE a = StoredLine(0), b = StoredLine(1);
            EXPECT_EQ(+a.header.colour, 0x00ff00);
            EXPECT_NEAR(std::fabs(a.x2 - a.x1), 25, 1e-9);
            EXPECT_NEAR(std::fabs(b.x2 - b.x1), 25, 1e-9);
        }
        EXPECT_TRUE(surface.XorLeft().empty());
        module.release();
    }
}

// The number must lie from 2 to 100: more pieces than block 2 holds, or
// fewer than two, beep and ask again; the right button goes back to the
// number, the dialog's cancel ends the command, neither leaves a preview.
TEST_F(EqualDivideTest, TheNumberIsCheckedAndCancelsLeaveNothing) {
    Scene();
    ASSERT_EQ(module.start(431), 1);
    for (const int32_t n : {101, 1, 0, -5}) {
        const int beeps = Beeps();
        const int shown = dialogs;
        ASSERT_EQ(Number(n), 1);
        EXPECT_EQ(Beeps(), beeps + 1) << n;
        EXPECT_EQ(dialogs, shown + 1) << n;
        EXPECT_EQ(CEqualDivideCommand::Step(), 1) << n;
    }
    ASSERT_EQ(Number(100), 1);
    EXPECT_EQ(CEqualDivideCommand::Pieces(), 100);
    Move(110, 100);
    EXPECT_FALSE(surface.XorLeft().empty()) << "the division points";
    module.on_mouse(516, 0, 110, 100);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CEqualDivideCommand::Step(), 1);
    Click(110, 100);
    EXPECT_EQ(Lines(), 1) << "step 1: the click asks for the number";
    ASSERT_EQ(Number(3), 1);
    Move(110, 100);
    // A repaint takes the preview away: nothing is inverted back on.
    surface.Clear();
    CZemInfo::f_dsp.repainted = 1;
    Move(400, 400);
    EXPECT_TRUE(surface.XorLeft().empty());
    Move(110, 100);
    DDE_BUF cancel = DialogRecord(431, CEqualDivideCommand::kEnd);
    ASSERT_EQ(module.on_command(&cancel), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

}  // namespace

}  // namespace equal_divide_test
