// The tangent-circle command driven through its binding as the routers
// drive it, on a recording surface over a drawing of circles and lines: the
// radius from the dialog's record, picks, the candidate following the
// cursor, the commit with one undo step, the refused picks and the reset.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "draw/draw.h"
#include "drawing/tangent_circle_command.h"
#include "navigate/navigate.h"
#include "platform/raster_surface.h"
#include "shared/tests/command_surface_fixture.h"
#include "shared/tests/dispatched_window.h"

namespace tangent_circle_test {

namespace {

constexpr HWND kWindow = 0x5a41;
constexpr double kFullTurn = 6.2831853071796;

// Figures given in window coordinates (rate 1).
CIRL WindowCircle(int id, double x, double y, double r, uint32_t colour = 0x0000ff) {
    CIRL c = Ci(0, x, y, r);
    c.header.id = id;
    c.header.colour = static_cast<int32_t>(colour);
    return c;
}
LINE WindowLine(int id, double x1, double y1, double x2, double y2) {
    LINE l = Ln(0, x1, y1, x2, y2);
    l.header.id = id;
    l.length = std::hypot(x2 - x1, y2 - y1);
    return l;
}

class TangentCircleTest : public CommandSurfaceTest {
protected:
    TangentCircleTest() : CommandSurfaceTest(kWindow, "/home/user/tangents.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = 0x00ff00;
        CPenSpec::hfig.layer = 1;
        ResetTangentCircleHooks();
        TangentCircleDialogHooks().show_dialog = [this](int id) { dialogs.push_back(id); };
        TangentCircleDialogHooks().show_again = [this] { dialogs.push_back(0); };
        module = BindModule<CTangentCircleCommand>();
    }
    void TearDown() override {
        module.release();
        ResetTangentCircleHooks();
        CommandSurfaceTest::TearDown();
    }

    // The drawing: the figures stored in base coordinates and shown.
    void Draw(const std::vector<CIRL>& circles, const std::vector<LINE>& lines = {}) {
        CZemInfo zem;
        std::vector<CIRL> stored;
        for (const CIRL& c : circles) {
            CIRL b = c;
            zem.DspToBasCircle(&c, &b);
            stored.push_back(b);
        }
        std::vector<LINE> stored_lines;
        for (const LINE& l : lines) {
            LINE b = l;
            const DPT s = B(l.x1, l.y1);
            const DPT e = B(l.x2, l.y2);
            b.x1 = s.x, b.y1 = s.y, b.x2 = e.x, b.y2 = e.y;
            stored_lines.push_back(b);
        }
        pick.Store(stored);
        pick.Store(stored_lines);
        pick.Show(circles);
        pick.Show(lines);
        circles_before = Circles();
    }
    int Radius(int id, double r) { return SendRecord(id, 902, &r, sizeof r); }
    void Begin(int id, double r) {
        ASSERT_EQ(module.start(id), 1);
        ASSERT_EQ(Radius(id, r), 1);
        ASSERT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepFigures);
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
    int32_t Added() const { return Circles() - circles_before; }

    std::vector<int> dialogs;
    int32_t circles_before = 0;
};

TEST_F(TangentCircleTest, TwoCirclesTheCandidateFollowsTheCursorAndAClickCommitsIt) {
    Draw({WindowCircle(11, 200, 200, 30), WindowCircle(12, 300, 200, 30)});
    ASSERT_EQ(module.start(127), 1);
    EXPECT_EQ(dialogs, std::vector<int>{127});
    EXPECT_EQ(Guide(), "接円の半径を入力して下さい。");
    // No radius yet: a click shows the dialog again and beeps.
    Click(200, 170);
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepRadius);

    ASSERT_EQ(Radius(127, 30), 1);
    EXPECT_EQ(Guide(), "２円を指定して下さい。");
    MoveClick(200, 170);
    EXPECT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepFigures);
    MoveClick(300, 170);
    ASSERT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepConstruct);
    EXPECT_EQ(Guide(), "マウスカーソルを移動で接円の位置決めを行い左クリックで確定して下さい。");

    // Centres 60 from both centres: (250, 200 ∓ √1100) on the window.
    const double h = std::sqrt(3600.0 - 2500.0);
    Move(250, 100);
    ASSERT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepCandidates);
    ASSERT_EQ(+CWorkList::data.pos.count[2], 1);
    EXPECT_NEAR(CWorkList::data.cirl[100].x, B(250, 0).x, 1e-9);
    EXPECT_NEAR(CWorkList::data.cirl[100].y, B(0, 200 - h).y, 1e-9);
    // Across the line of the centres the other solution is shown.
    Move(250, 320);
    EXPECT_NEAR(CWorkList::data.cirl[100].y, B(0, 200 + h).y, 1e-9);
    const int steps = CUndoStack::UndoSteps();
    Click(250, 320);
    ASSERT_EQ(Added(), 1);
    const CIRL made = StoredCircle(Circles() - 1);
    EXPECT_NEAR(made.x, B(250, 0).x, 1e-9);
    EXPECT_NEAR(made.y, B(0, 200 + h).y, 1e-9);
    EXPECT_NEAR(made.radius, 30, 1e-9);
    EXPECT_EQ(+made.header.colour, 0x00ff00) << "the current pen";
    EXPECT_EQ(+made.header.layer, 1);
    EXPECT_NE(+made.header.id, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    // The radius stays for the next pair.
    EXPECT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepFigures);
    EXPECT_DOUBLE_EQ(CTangentCircleCommand::Radius(), 30);
    EXPECT_EQ(+CWorkList::data.pos.count[2], 0);
    EXPECT_TRUE(surface.XorLeft().empty());

    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Added(), 0);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Added(), 1);
}

TEST_F(TangentCircleTest, APickOfAnotherGroupIsTakenWhereItLiesOnThePaper) {
    // Group 1's origin lies 50 to the right: the same window point is
    // another base point there.
    CZemInfo::_tbl->group[1].origin_x = 50;
    CIRL second = WindowCircle(12, 300, 200, 30);
    second.header.group = 1;
    Draw({WindowCircle(11, 200, 200, 30), second});
    Begin(127, 30);
    MoveClick(200, 170);
    MoveClick(300, 170);
    ASSERT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepConstruct);
    Move(250, 320);
    Click(250, 320);
    ASSERT_EQ(Added(), 1);
    // The circle touches both on the paper: centred between them in the
    // pen's group.
    const CIRL made = StoredCircle(Circles() - 1);
    EXPECT_EQ(+made.header.group, 0);
    EXPECT_NEAR(made.x, B(250, 0).x, 1e-9);
    EXPECT_NEAR(made.y, B(0, 200 + std::sqrt(1100.0)).y, 1e-9);
}

TEST_F(TangentCircleTest, DegeneratePicksBeepMakeNothingAndKeepTheRadius) {
    Draw({WindowCircle(11, 200, 200, 30), WindowCircle(12, 200, 200, 60), WindowCircle(13, 400, 200, 20)},
         {WindowLine(21, 100, 400, 500, 400), WindowLine(22, 100, 450, 500, 450)});
    struct Case {
        const char* what;
        int id;
        std::vector<POINT> clicks;
    } cases[] = {
        {"two circles: the same circle twice", 127, {{400, 180}, {400, 180}}},
        {"two circles: concentric circles", 127, {{200, 170}, {200, 140}}},
        {"two circles: too far apart for the radius", 127, {{200, 170}, {400, 180}}},
        {"two lines: the same line twice", 126, {{150, 400}, {160, 400}}},
        {"two lines: parallel lines", 126, {{150, 400}, {150, 450}}},
        {"two points: the same point twice", 128, {{120, 100}, {120, 100}}},
        {"two points: farther apart than 2r", 128, {{120, 100}, {300, 100}}},
        {"line and point: a point on the line", 124, {{150, 400}, {300, 400}}},
        {"line and point: a point farther than r", 124, {{170, 450}, {400, 200}}},
    };
    // Points snap to ends, middles and centres.
    CZemInfo::b_snap = B_SNAP{1, 1, 1, 1, 1};
    for (const Case& c : cases) {
        Begin(c.id, 5);
        const int beeps = Beeps();
        const int steps = CUndoStack::UndoSteps();
        for (const POINT& p : c.clicks) MoveClick(p.x, p.y);
        EXPECT_EQ(Beeps(), beeps + 1) << c.what;
        EXPECT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepFigures) << c.what;
        EXPECT_DOUBLE_EQ(CTangentCircleCommand::Radius(), 5) << c.what;
        EXPECT_EQ(Added(), 0) << c.what;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps) << c.what;
        EXPECT_EQ(+CWorkList::data.pos.count[0] + CWorkList::data.pos.count[1] + CWorkList::data.pos.count[2], 0)
            << c.what;
        // Nothing the picks showed is left: a repaint draws no mark.
        surface.Clear();
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 0) << c.what;
        EXPECT_TRUE(surface.Log().empty()) << c.what;
        module.release();
    }
}

TEST_F(TangentCircleTest, TwoLinesPlaceTheCircleInThePickedCornerAtTheSecondPick) {
    Draw({}, {WindowLine(21, 100, 300, 400, 300), WindowLine(22, 250, 150, 250, 450)});
    Begin(126, 20);
    EXPECT_EQ(Guide(), "２線分を指定して下さい。");
    const int steps = CUndoStack::UndoSteps();
    const int beeps = Beeps();
    MoveClick(350, 300);  // the right half of the level line
    EXPECT_EQ(Added(), 0);
    MoveClick(250, 200);  // the upper half of the upright one
    ASSERT_EQ(Added(), 1);
    const CIRL made = StoredCircle(Circles() - 1);
    EXPECT_NEAR(made.x, B(270, 0).x, 1e-9);
    EXPECT_NEAR(made.y, B(0, 280).y, 1e-9);
    EXPECT_NEAR(made.radius, 20, 1e-9);
    EXPECT_EQ(double{made.start}, 0.0);
    EXPECT_EQ(double{made.end}, 0.0) << "a whole circle";
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepFigures);
    EXPECT_EQ(Beeps(), beeps);
}

TEST_F(TangentCircleTest, ACircleAndAPointCommitBothCandidates) {
    // Circle about (200, 200) r 20, the point 30 above its centre (the
    // centre of a small circle, where the click snaps), radius 30: outside
    // centres 50 from O, inside 10 from O, both 30 from the point.
    Draw({WindowCircle(11, 200, 200, 20), WindowCircle(12, 200, 170, 5)});
    CZemInfo::b_snap = B_SNAP{0, 0, 1, 0, 0};
    Begin(125, 30);
    MoveClick(220, 200);  // the circle
    EXPECT_EQ(Guide(), "点を指定して下さい。");
    MoveClick(200, 170);  // the point
    ASSERT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepConstruct);
    Move(300, 180);
    ASSERT_EQ(+CWorkList::data.pos.count[2], 2);
    Click(300, 180);
    ASSERT_EQ(Added(), 2);
    const DPT o = B(200, 200);
    const DPT p = B(200, 170);
    const CIRL outside = StoredCircle(Circles() - 2);
    const CIRL inside = StoredCircle(Circles() - 1);
    EXPECT_NEAR(std::hypot(outside.x - o.x, outside.y - o.y), 50, 1e-9);
    EXPECT_NEAR(std::hypot(inside.x - o.x, inside.y - o.y), 10, 1e-9);
    for (const CIRL& c : {outside, inside}) {
        EXPECT_NEAR(std::hypot(c.x - p.x, c.y - p.y), 30, 1e-9);
        EXPECT_GT(double{c.x}, o.x) << "the cursor's side";
    }
}

TEST_F(TangentCircleTest, OneCircleGivesTheNearAndFarTouchingCirclesOnTheDirection) {
    Draw({WindowCircle(11, 200, 200, 40, 0x123456)});
    ASSERT_EQ(module.start(122), 1);
    EXPECT_TRUE(dialogs.empty()) << "a circle touching one circle at a point takes no radius dialog";
    EXPECT_EQ(Guide(), "基準円を指定してください。");
    Click(100, 100);  // nothing there
    EXPECT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepBaseCircle);
    MoveClick(240, 200);
    ASSERT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepDirection);
    EXPECT_EQ(Guide(), "方向指定を行ってください。");
    CZemInfo::b_snap = B_SNAP{0, 0, 0, 0, 0};
    Move(300, 200);
    EXPECT_FALSE(surface.XorLeft().empty()) << "the preview is inverted";
    Click(300, 200);
    ASSERT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepCentre);
    EXPECT_EQ(Guide(), "中心点の位置指定を行ってください。");
    Move(320, 230);  // its foot on the direction: (320, 200)
    ASSERT_EQ(+CWorkList::data.pos.count[2], 2);
    EXPECT_NEAR(CWorkList::data.cirl[100].radius, 80, 1e-9);
    EXPECT_NEAR(CWorkList::data.cirl[101].radius, 160, 1e-9);
    const int steps = CUndoStack::UndoSteps();
    Click(320, 230);
    ASSERT_EQ(Added(), 2);
    for (int32_t i = Circles() - 2; i < Circles(); ++i) {
        const CIRL c = StoredCircle(i);
        EXPECT_NEAR(c.x, B(320, 0).x, 1e-9);
        EXPECT_NEAR(c.y, B(0, 200).y, 1e-9);
        EXPECT_EQ(+c.header.colour, 0x123456) << "the picked circle's attributes";
        EXPECT_DOUBLE_EQ(c.end, kFullTurn);
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepBaseCircle);
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(TangentCircleTest, OneCircleTakesAFixedRadiusFromItsMenuAndItsCancelEndsTheCommand) {
    Draw({WindowCircle(11, 200, 200, 40)});
    std::vector<double> asked;
    double answer = 10;
    bool ok = true;
    TangentCircleDialogHooks().ask_radius = [&](double* r) {
        asked.push_back(*r);
        *r = answer;
        return ok;
    };
    std::vector<bool> menus;
    TangentCircleDialogHooks().popup = [&](int, int, bool radius_item) {
        menus.push_back(radius_item);
        return 1;
    };
    ASSERT_EQ(module.start(122), 1);
    RightClick(10, 10);
    EXPECT_EQ(menus, std::vector<bool>{false}) << "561 greyed at the base circle";
    MoveClick(240, 200);
    CZemInfo::b_snap = B_SNAP{0, 0, 0, 0, 0};
    MoveClick(300, 200);
    Move(320, 200);
    ASSERT_EQ(module.on_popup(CTangentCircleCommand::kRadius), 1);
    ASSERT_EQ(asked, std::vector<double>{80}) << "opened with the shown circle's radius";
    EXPECT_DOUBLE_EQ(CTangentCircleCommand::Radius(), 10);
    EXPECT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepDirection) << "the direction is given again";
    MoveClick(300, 200);
    Move(320, 200);  // T = (240, 200): centres (250, 200) and (230, 200)
    ASSERT_EQ(+CWorkList::data.pos.count[2], 1);
    EXPECT_NEAR(CWorkList::data.cirl[100].x, B(250, 0).x, 1e-9);
    EXPECT_NEAR(CWorkList::data.cirl[100].radius, 10, 1e-9);
    Click(320, 200);
    EXPECT_EQ(Added(), 1);

    // A cancelled radius question ends the command.
    MoveClick(240, 200);
    MoveClick(300, 200);
    ok = false;
    ASSERT_EQ(module.on_popup(CTangentCircleCommand::kRadius), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(TangentCircleTest, EscapeLeavesNothingOnTheScreenAndARepaintShowsOnlyThePicks) {
    Draw({WindowCircle(11, 200, 200, 30), WindowCircle(12, 300, 200, 30)});
    Begin(127, 30);
    MoveClick(200, 170);
    // A repaint shows the picked circle selected, in show mode.
    surface.Clear();
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    EXPECT_FALSE(surface.Log().empty());
    for (const auto& p : surface.Log()) EXPECT_EQ(p.rop2, R2_COPYPEN);
    MoveClick(300, 170);
    Move(250, 100);
    ASSERT_EQ(module.release(), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(+CWorkList::data.pos.count[2], 0);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CZemInfo::f_dsp.repainted, 1);
    // The shown candidate was wiped in the background's colour.
    EXPECT_EQ(surface.Log().back().colour, CDraw::BkColor);
}

TEST_F(TangentCircleTest, ARadiusRecordThatIsNoPositiveNumberIsRefused) {
    ASSERT_EQ(module.start(128), 1);
    for (double r : {0.0, -3.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(Radius(128, r), 0) << r;
        EXPECT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepRadius) << r;
    }
    EXPECT_EQ(SendRecord(128, 902), 0) << "no payload";
    EXPECT_EQ(Radius(128, 4), 1);
    EXPECT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepFigures);
    EXPECT_EQ(SendRecord(128, 323), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

// The picked point's mark lies over the candidates, which pass through
// it and which each move wipes and paints again: the mark stays shown
// once, and the reset leaves the pixels of its square as the drawing alone
// paints them.
TEST_F(TangentCircleTest, ThePointsMarkOutlivesTheCandidatesPaintedThroughIt) {
    CRasterSurface raster(800, 600);
    SetWindowSurface(kWindow, &raster);
    struct Back {
        CRecordingSurface* surface;
        ~Back() { SetWindowSurface(kWindow, surface); }
    } back{&surface};
    // The pixels of the mark's square about the point (200, 170).
    const auto square = [&raster] {
        std::vector<QRgb> pixels;
        const QImage image = raster.Image();
        for (int y = 166; y <= 174; ++y) {
            for (int x = 196; x <= 204; ++x) {
                if (x == 196 || x == 204 || y == 166 || y == 174) pixels.push_back(image.pixel(x, y));
            }
        }
        return pixels;
    };
    // The point is the centre of a dot of a circle, which the click snaps to.
    Draw({WindowCircle(11, 200, 240, 20), WindowCircle(12, 200, 170, 1)});
    CZemInfo::b_snap = B_SNAP{0, 0, 1, 0, 0};
    dispatched_window::PaintDrawing(&raster);
    const std::vector<QRgb> fresh = square();
    Begin(125, 30);
    MoveClick(220, 240);  // the circle
    Click(200, 170);  // the point (no move there: no guide sign over it)
    ASSERT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepConstruct);
    ASSERT_FALSE(square() == fresh) << "the point marked";
    // The second move wipes the first's candidates and paints its own.
    Move(300, 180);
    Move(260, 190);
    ASSERT_EQ(module.on_popup(CTangentCircleCommand::kReset), 1);
    EXPECT_TRUE(square() == fresh);
}

// The guide's square of a move over a point is the guide's to take off:
// the click that picks the point takes it off though the screen counts as
// fresh, and after a repaint, which wiped it, nothing inverts it back. The
// reset then leaves the window as the drawing alone paints it.
TEST_F(TangentCircleTest, AMovesGuideSignNeitherStaysNorComesBack) {
    CRasterSurface raster(800, 600);
    SetWindowSurface(kWindow, &raster);
    const HWND drawing_window = CZemInfo::_tbl->head.drawing.window;
    CZemInfo::_tbl->head.drawing.window = kWindow;
    struct Back {
        CRecordingSurface* surface;
        HWND window;
        ~Back() {
            SetWindowSurface(kWindow, surface);
            CZemInfo::_tbl->head.drawing.window = window;
        }
    } back{&surface, drawing_window};
    struct Case {
        const char* what;
        bool repaint;  // the window painted afresh between the move and the click
    };
    const Case cases[] = {{"the screen counted fresh", false}, {"a repaint between", true}};
    Draw({WindowCircle(11, 200, 240, 20), WindowCircle(12, 200, 170, 1)});
    CZemInfo::b_snap = B_SNAP{0, 0, 1, 0, 0};
    CDrawData().DspRedraw();
    const QImage fresh = raster.Image();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin(125, 30);
        MoveClick(220, 240);  // the circle
        Move(200, 170);       // the guide's square on the dot's centre
        ASSERT_TRUE(CNavigate::SquareShown());
        if (c.repaint) {
            CDrawData().DspRedraw();
            CClientDC dc(kWindow);
            module.redraw(&dc);
        }
        // As after a module's own wipe, which counts the screen fresh.
        CZemInfo::f_dsp.repainted = 1;
        Click(200, 170);
        EXPECT_FALSE(CNavigate::SquareShown());
        ASSERT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepConstruct);
        ASSERT_EQ(module.on_popup(CTangentCircleCommand::kReset), 1);
        EXPECT_TRUE(raster.Image() == fresh);
        module.release();
    }
}

}  // namespace

}  // namespace tangent_circle_test
