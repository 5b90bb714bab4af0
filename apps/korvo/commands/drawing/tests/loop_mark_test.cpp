// Closed-loop marks driven through the module's binding as the routers
// drive it, on a recording surface: vertices dropped by pitch, the three
// closings (cloud arcs bulging outwards, closed polyline, polyline with one
// point per vertex) placed as one unnamed block with one undo step, the
// refusals and the reset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "shared/tests/command_surface_fixture.h"
#include "golden_image.h"
#include "drawing/loop_mark_command.h"
#include "objset/objset.h"
#include "platform/wnd.h"

namespace loop_mark_test {

namespace {

constexpr HWND kWindow = 0x5a31;

class LoopMarkCommandTest : public CommandSurfaceTest {
protected:
    LoopMarkCommandTest() : CommandSurfaceTest(kWindow, "/home/user/loops.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = 0x00ff00;
        CPenSpec::hfig.layer = 1;
        CPenSpec::hfig.line_width = 3;
        ResetLoopMarkHooks();
        LoopMarkDialogHooks().prepare = [this](int id) { prepared.push_back(id); };
        LoopMarkDialogHooks().popup = [this](int, int) { return ++popups; };
        module = BindModule<CLoopMarkCommand>();
        blocks_before_ = CObjectList::No;
    }
    void TearDown() override {
        module.release();
        ResetLoopMarkHooks();
        CObjectList().FreeMemory();
        CommandSurfaceTest::TearDown();
    }

    int Ok(int id, double pitch, double size = 1, uint8_t shape = 3) {
        LOOPMARK_PARAM p{pitch, size, shape};
        return SendRecord(id, 902, &p, sizeof p);
    }
    // A loop through the window points: a click on the first, a move to each.
    void Draw(int id, const std::vector<POINT>& corners, double pitch = 10) {
        ASSERT_EQ(module.start(id), 1);
        ASSERT_EQ(Ok(id, pitch), 1);
        Click(corners[0].x, corners[0].y);
        for (size_t i = 1; i < corners.size(); ++i) Move(corners[i].x, corners[i].y);
    }
    // The block placed by the case.
    const OBJECT& Placed() const { return CObjectList::data[CObjectList::No - 1]; }
    int BlocksPlaced() const { return CObjectList::No - blocks_before_; }
    std::vector<int> prepared;
    int popups = 0;

private:
    int32_t blocks_before_ = 0;
};

TEST_F(LoopMarkCommandTest, AVertexIsDroppedOnlyWhereTheCursorIsAPitchFromTheLast) {
    ASSERT_EQ(module.start(139), 1);
    EXPECT_EQ(prepared, std::vector<int>{139});
    EXPECT_EQ(CLoopMarkCommand::Step(), CLoopMarkCommand::kStepParameters);
    Click(100, 100);  // kStepParameters: the dialog again, no vertex
    EXPECT_EQ(prepared.size(), 2u);
    EXPECT_EQ(CLoopMarkCommand::Vertices(), 0);
    ASSERT_EQ(Ok(139, 10), 1);
    char guide[200] = "";
    module.get_guide(guide);
    EXPECT_STREQ(guide, "左クリックで始点を指定して下さい。");
    Click(100, 100);
    EXPECT_EQ(CLoopMarkCommand::Vertices(), 1);
    Move(105, 100);
    Move(109, 100);
    EXPECT_EQ(CLoopMarkCommand::Vertices(), 1);
    Move(135, 100);  // one jump of 35: a single vertex, at the cursor
    ASSERT_EQ(CLoopMarkCommand::Vertices(), 2);
    const PTDT v = CWorkList::data.ptdt[1];
    EXPECT_NEAR(v.x, B(135, 100).x, 1e-9);
    EXPECT_NEAR(v.y, B(135, 100).y, 1e-9);
    Click(300, 300);  // later clicks do nothing
    EXPECT_EQ(CLoopMarkCommand::Vertices(), 2);
    module.get_guide(guide);
    EXPECT_STREQ(guide,
                 "マウスカーソルの移動で閉ループを描いてください、右ボタンメニューの「ループを閉じる」を選んで下さい。");

    // A repaint took the inverted edges off: the repaint draws the fixed
    // edge again, inverted as it was; the floating edge waits for the next
    // move.
    Move(141, 100);
    surface.Clear();
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    ASSERT_EQ(surface.Log().size(), 1u);
    EXPECT_EQ(surface.Log()[0].rop2, R2_NOT);
    ASSERT_EQ(surface.Log()[0].points.size(), 2u);
    EXPECT_EQ(surface.Log()[0].points[0].x, 100);
    EXPECT_EQ(surface.Log()[0].points[1].x, 135);

    // Two vertices do not close; the right button shows the menu.
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(BlocksPlaced(), 0);
    EXPECT_EQ(CLoopMarkCommand::Step(), CLoopMarkCommand::kStepVertex);
    module.on_mouse(WM_RBUTTONDOWN, 0, 135, 100);
    EXPECT_EQ(popups, 1);

    // The reset takes the edges off.
    EXPECT_EQ(module.on_popup(560), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CLoopMarkCommand::Step(), CLoopMarkCommand::kStepParameters);
    EXPECT_EQ(CLoopMarkCommand::Vertices(), 0);
    EXPECT_EQ(+CWorkList::data.mode, 139);
}

TEST_F(LoopMarkCommandTest, EachCommandPlacesItsFiguresAsOneUnnamedBlockWithOneUndoStep) {
    const std::vector<POINT> pentagon = {{100, 100}, {200, 100}, {250, 180}, {150, 250}, {50, 180}};
    struct Case {
        int id;
        int points, lines, circles;
    } cases[] = {{140, 5, 5, 0}, {139, 0, 5, 0}, {138, 0, 0, 5}};
    for (const Case& c : cases) {
        Draw(c.id, pentagon);
        ASSERT_EQ(CLoopMarkCommand::Vertices(), 5) << c.id;
        const int steps = CUndoStack::UndoSteps();
        const int blocks = BlocksPlaced();
        EXPECT_EQ(module.on_popup(561), 1);
        ASSERT_EQ(BlocksPlaced(), blocks + 1) << c.id;
        const OBJECT& o = Placed();
        EXPECT_EQ(+o.counts.point_count, c.points) << c.id;
        EXPECT_EQ(+o.counts.line_count, c.lines) << c.id;
        EXPECT_EQ(+o.counts.circle_count, c.circles) << c.id;
        EXPECT_STREQ(o.head.name, "") << c.id;
        EXPECT_EQ(+o.head.colour, -1) << c.id;
        EXPECT_EQ(+o.head.layer, -1) << c.id;
        // The head point at the centre of the loop's extent (the cloud's
        // arcs reach beyond the vertices).
        if (c.id != 138) {
            EXPECT_NEAR(o.head.point.x, B(150, 0).x, 1e-9) << c.id;
            EXPECT_NEAR(o.head.point.y, B(0, 175).y, 1e-9) << c.id;
        }
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.id;
        EXPECT_EQ(CLoopMarkCommand::Step(), CLoopMarkCommand::kStepParameters) << c.id;
        EXPECT_EQ(CLoopMarkCommand::Vertices(), 0) << c.id;
        if (c.points > 0) {
            // One point of the shape at every vertex, none more at the first.
            for (int i = 0; i < c.points; ++i) {
                EXPECT_EQ(+o.points[i].header.line_kind, 3) << i;
                EXPECT_NEAR(o.points[i].x, B(pentagon[static_cast<size_t>(i)].x, 0).x, 1e-9) << i;
            }
        }
        if (c.lines > 0) {
            const LINE last = o.lines[c.lines - 1];
            EXPECT_NEAR(last.x2, B(100, 100).x, 1e-9) << "the loop closes on its first vertex";
            EXPECT_NEAR(last.y2, B(100, 100).y, 1e-9);
            EXPECT_EQ(+last.header.colour, 0x00ff00);
            EXPECT_EQ(+last.header.line_width, 3);
            EXPECT_EQ(+last.header.line_kind, 0);
        }
    }
}

TEST_F(LoopMarkCommandTest, CloudArcsOfASquareBulgeOutwardsInEitherDirection) {
    const std::vector<POINT> clockwise = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    const std::vector<POINT> counter = {{100, 100}, {100, 200}, {200, 200}, {200, 100}};
    const DPT centre = B(150, 150);
    for (const auto& square : {clockwise, counter}) {
        Draw(138, square);
        ASSERT_EQ(module.on_popup(561), 1);
        const OBJECT& o = Placed();
        ASSERT_EQ(+o.counts.circle_count, 4);
        for (int i = 0; i < 4; ++i) {
            const CIRL& arc = o.circles[i];
            // A chord of 100 with a sagitta of 20: radius 72.5, its centre
            // 52.5 from the chord towards the square's centre.
            EXPECT_NEAR(arc.radius, 72.5, 1e-9) << i;
            EXPECT_NEAR(std::hypot(arc.x - centre.x, arc.y - centre.y), 2.5, 1e-9) << i;
            // The arc's middle lies outside the square, 70 from its centre.
            double sweep = arc.end - arc.start;
            if (sweep < 0) sweep += 2 * 3.1415926535898;
            const double mid = arc.start + sweep / 2;
            const DPT top{arc.x + arc.radius * std::cos(mid), arc.y + arc.radius * std::sin(mid)};
            EXPECT_NEAR(std::hypot(top.x - centre.x, top.y - centre.y), 70, 1e-6) << i;
        }
    }
}

TEST_F(LoopMarkCommandTest, TheLoopClosesItselfAtAHundredVertices) {
    ASSERT_EQ(module.start(139), 1);
    ASSERT_EQ(Ok(139, 2), 1);
    Click(100, 300);
    for (int i = 1; i < 99; ++i) Move(100 + 3 * i, 300 + (i % 2) * 3);
    EXPECT_EQ(CLoopMarkCommand::Vertices(), 99);
    EXPECT_EQ(BlocksPlaced(), 0);
    Move(100 + 3 * 99, 350);
    ASSERT_EQ(BlocksPlaced(), 1);
    EXPECT_EQ(+Placed().counts.line_count, 100);
    EXPECT_EQ(CLoopMarkCommand::Step(), CLoopMarkCommand::kStepParameters);
}

TEST_F(LoopMarkCommandTest, ParametersAreTakenInDrawingUnitsAndRefusedWhenUnusable) {
    _TABLE* t = CZemInfo::_tbl;
    const double sx = t->group[0].scale_x;
    const double sy = t->group[0].scale_y;
    t->group[0].scale_x = 1;
    t->group[0].scale_y = 3;
    ASSERT_EQ(module.start(140), 1);
    EXPECT_EQ(Ok(140, 10, 4, 5), 1);
    EXPECT_DOUBLE_EQ(+CLoopMarkCommand::Parameters().pitch, 5);
    EXPECT_DOUBLE_EQ(+CLoopMarkCommand::Parameters().size, 2);
    EXPECT_EQ(+CLoopMarkCommand::Parameters().shape, 5);
    t->group[0].scale_x = sx;
    t->group[0].scale_y = sy;

    ASSERT_EQ(module.start(140), 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Ok(140, 0), 0);
    EXPECT_EQ(Ok(140, -1), 0);
    EXPECT_EQ(Ok(140, nan), 0);
    EXPECT_EQ(Ok(140, 10, 0), 0);
    EXPECT_EQ(Ok(140, 10, 1, 9), 0);
    EXPECT_EQ(CLoopMarkCommand::Step(), CLoopMarkCommand::kStepParameters);
    ASSERT_EQ(module.start(138), 1);
    EXPECT_EQ(Ok(138, 10, 0, 0), 1);  // the size and shape serve 140 only

    // Without a menu the right button resets; the dialog's cancel releases.
    LoopMarkDialogHooks().popup = nullptr;
    Click(100, 100);
    Move(150, 100);
    module.on_mouse(WM_RBUTTONDOWN, 0, 150, 100);
    EXPECT_EQ(CLoopMarkCommand::Step(), CLoopMarkCommand::kStepParameters);
    EXPECT_EQ(SendRecord(138, 323), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(module.start(141), 0);
}

// The floating edge a repaint wiped is not drawn back by the next move:
// only the new one is inverted on the window, and Esc takes it off.
TEST_F(LoopMarkCommandTest, ARepaintWipesTheFloatingEdgeForGood) {
    ASSERT_EQ(module.start(139), 1);
    ASSERT_EQ(Ok(139, 10), 1);
    Click(100, 100);
    Move(105, 100);
    ASSERT_EQ(surface.XorLeft().size(), 1u) << "the floating edge";
    surface.Clear();
    CDC repaint(&surface);
    ASSERT_EQ(module.redraw(&repaint), 1);
    Move(108, 100);
    EXPECT_EQ(surface.XorLeft().size(), 1u) << "the new floating edge alone";
    ASSERT_EQ(module.release(), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
}

// A cloud round a square and a closed polyline with its points, drawn by
// moves with the floating edge shown and taken off on the way, on the
// raster surface: only the placed marks stay. The golden image lies in
// tests/golden (its README tells how to make it anew).
TEST_F(LoopMarkCommandTest, MarksMatchTheirGoldenImage) {
    CRasterSurface raster(420, 300);
    SetWindowSurface(kWindow, &raster);
    Draw(138, {{40, 60}, {100, 55}, {160, 60}, {165, 120}, {160, 180}, {100, 185}, {40, 180}, {35, 120}}, 20);
    Move(40, 110);  // nearer than the pitch: a floating edge only, taken off at the close
    ASSERT_EQ(module.on_popup(561), 1);
    CPenSpec::hfig.colour = 0x0000c0;
    ASSERT_EQ(module.start(140), 1);
    ASSERT_EQ(Ok(140, 20, 4, 5), 1);
    Click(250, 60);
    for (const POINT p : {POINT{330, 80}, POINT{380, 170}, POINT{300, 250}, POINT{230, 170}}) Move(p.x, p.y);
    ASSERT_EQ(module.on_popup(561), 1);
    ASSERT_EQ(BlocksPlaced(), 2);
    SetWindowSurface(kWindow, &surface);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(raster.Image(), QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/loop_marks.png")));
}

}  // namespace

}  // namespace loop_mark_test
