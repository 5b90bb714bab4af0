// The line command and the one-figure commits, driven through the module's
// binding as the dispatcher's routers drive it (a fresh object per call),
// with the drawing window on a recording surface: the rubber band inverted
// and taken off again, the committed line in the store, the display list
// and the undo history, the chain, the bar's constraints and the edge
// cases of clicks, lengths, angles, midpoints and the base-point offset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "shared/tests/command_surface_fixture.h"
#include "drawing/figure_command.h"
#include "listcommon/window_surface.h"
#include "draw/draw.h"
#include "platform/clock.h"
#include "platform/ids.h"
#include "platform/raster_surface.h"
#include "platform/ui.h"
#include "polyset/polyset.h"
#include "splineset/splineset.h"
#include "golden_image.h"
#include "platform/wnd.h"

namespace figure_command_test {

namespace {

constexpr double kPi = 3.1415926535898;
constexpr double kHalfPi = 1.5707963267949;
constexpr HWND kWindow = 0x5a17;

class FigureProbe : public CFigureCommand {
public:
    using CSingleList::GetLine;
    using CSingleList::GetCircle;
    using CSingleList::GetEllipse;
};

using Kind = CRecordingSurface::Kind;

class FigureCommandTest : public CommandSurfaceTest {
protected:
    FigureCommandTest() : CommandSurfaceTest(kWindow, "/home/user/lines.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CZemInfo::b_mode.poly_angle_relative = 0;
        CPenSpec::hfig.colour = 0x0000ff;
        ResetFigureBars();
        module = BindModule<CFigureCommand>();
        ASSERT_EQ(module.start(108), 1);
    }
    void TearDown() override {
        module.release();
        ResetFigureBars();
        CommandSurfaceTest::TearDown();
    }

    int Bar(int code, double v1 = 0, double v2 = 0, int kind = 6) {
        DDE_BUF r{};
        r.length = 32;
        r.command = 108;
        r.code = code;
        r.kind = kind;
        std::memcpy(r.payload, &v1, sizeof v1);
        std::memcpy(r.payload + 8, &v2, sizeof v2);
        return module.on_command(&r);
    }

    // The inverted lines still on the screen between the two window points
    // (the navigation signs aside).
    int XorLinesBetween(int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (const auto& p : surface.XorLeft()) {
            if (p.kind == Kind::Polyline && p.points.size() == 2 && p.points[0].x == x1 && p.points[0].y == y1 &&
                p.points[1].x == x2 && p.points[1].y == y2) {
                ++n;
            }
        }
        return n;
    }
    // Inverted lines longer than the signs' strokes.
    int XorBands() const {
        int n = 0;
        for (const auto& p : surface.XorLeft()) {
            if (p.kind == Kind::Polyline && p.points.size() == 2 &&
                std::hypot(p.points[1].x - p.points[0].x, p.points[1].y - p.points[0].y) > 20) {
                ++n;
            }
        }
        return n;
    }

    FigureProbe probe;
};

void ExpectPoint(const DPT& want, double x, double y, const char* what) {
    EXPECT_NEAR(x, want.x, 1e-9) << what;
    EXPECT_NEAR(y, want.y, 1e-9) << what;
}

TEST_F(FigureCommandTest, RubberBandFollowsTheCursorAndClicksCommitAChainOfLines) {
    Click(100, 100);
    EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 1);
    Move(150, 130);
    Move(200, 100);
    // Each move took the previous band off before drawing the next.
    EXPECT_EQ(XorBands(), 1);
    EXPECT_EQ(XorLinesBetween(100, 100, 200, 100), 1);

    const int steps = CUndoStack::UndoSteps();
    Click(200, 100);
    ASSERT_EQ(Lines(), 1);
    const LINE first = StoredLine(0);
    ExpectPoint(B(100, 100), first.x1, first.y1, "start");
    ExpectPoint(B(200, 100), first.x2, first.y2, "end");
    EXPECT_EQ(static_cast<int>(first.header.colour), 0x0000ff);
    EXPECT_NE(static_cast<int>(first.header.id), 0);
    EXPECT_NEAR(first.length, 100, 1e-9);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    // The display list holds it in window coordinates under the same id.
    ASSERT_EQ(CDisplayList::data.count[1], 1);
    LINE shown{};
    ASSERT_EQ(probe.CDisplayList::GetLine(0, &shown), 1);
    EXPECT_EQ(static_cast<int>(shown.header.id), static_cast<int>(first.header.id));
    ExpectPoint(DPT{200, 100}, shown.x2, shown.y2, "shown end");
    // Drawn as committed, in its own colour, the band taken off by inverting
    // it again: painting it over in the background's colour would cut the
    // figures it crossed.
    const auto& log = surface.Log();
    const long erased = listcommon::testing::IndexOf(log, [](const CRecordingSurface::Primitive& p) {
        return p.rop2 == R2_COPYPEN && p.colour == CDraw::BkColor && p.points.size() == 2 && p.points[1].x == 200;
    });
    const long drawn = listcommon::testing::IndexOf(log, [](const CRecordingSurface::Primitive& p) {
        return p.rop2 == R2_COPYPEN && p.colour == 0x0000ff;
    });
    EXPECT_LT(erased, 0);
    EXPECT_EQ(XorBands(), 0);
    EXPECT_GE(drawn, 0);

    // The next line starts at the end of this one.
    Move(200, 160);
    EXPECT_EQ(XorLinesBetween(200, 100, 200, 160), 1);
    Click(200, 160);
    ASSERT_EQ(Lines(), 2);
    const LINE second = StoredLine(1);
    ExpectPoint(B(200, 100), second.x1, second.y1, "chain start");
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 2);

    // Each line is one undo step.
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 1);
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 0);
}

TEST_F(FigureCommandTest, MovesBeforeTheFirstPointLeaveOnlyTheLastMarks) {
    Move(100, 100);
    const size_t marks = surface.XorLeft().size();
    ASSERT_GT(marks, 0u);
    Move(150, 150);
    Move(200, 210);
    EXPECT_EQ(surface.XorLeft().size(), marks);
    Click(300, 300);
    EXPECT_EQ(surface.XorLeft().size(), 0u);
    Move(400, 300);
    EXPECT_EQ(XorBands(), 1);
}

TEST_F(FigureCommandTest, RightButtonEndsTheChainWithoutCommitting) {
    Click(100, 100);
    Move(200, 120);
    module.on_mouse(WM_RBUTTONDOWN, 0, 200, 120);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0);
    EXPECT_EQ(XorBands(), 0);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 108);  // still the line command
    Click(300, 200);
    Move(350, 200);
    Click(350, 200);
    ASSERT_EQ(Lines(), 1);
    ExpectPoint(B(300, 200), StoredLine(0).x1, StoredLine(0).y1, "new start");
}

TEST_F(FigureCommandTest, ClicksWithinFivePixelsOfTheStartAlign) {
    struct Row {
        int dx;
        bool vertical;
    };
    for (const Row& row : {Row{5, true}, Row{-5, true}, Row{6, false}, Row{0, true}}) {
        module.start(108);
        CSingleList::data.pos.count[1] = 0;
        CDisplayList::data.count[1] = 0;
        Click(100, 100);
        Click(100 + row.dx, 250);
        ASSERT_EQ(Lines(), 1) << row.dx;
        const LINE l = StoredLine(0);
        EXPECT_EQ(l.x1 == l.x2, row.vertical) << row.dx;
    }
    // With the bar's setting off nothing aligns.
    FigureBars().align = [] { return false; };
    module.start(108);
    CSingleList::data.pos.count[1] = 0;
    CDisplayList::data.count[1] = 0;
    Click(100, 100);
    Click(103, 250);
    ASSERT_EQ(Lines(), 1);
    const LINE free_line = StoredLine(0);
    EXPECT_NE(double{free_line.x1}, double{free_line.x2});
}

TEST_F(FigureCommandTest, TypedAnglesAndLengths) {
    // Angle, then length: committed at once from the start, the chain ends.
    Click(100, 300);
    ASSERT_EQ(Bar(CFigureCommand::kAngle, 0.5), 1);
    ASSERT_EQ(Bar(CFigureCommand::kLength, 40), 1);
    ASSERT_EQ(Lines(), 1);
    LINE l = StoredLine(0);
    ExpectPoint(B(100, 300), l.x1, l.y1, "start");
    ExpectPoint(DPT{l.x1 + 40 * std::cos(0.5), l.y1 + 40 * std::sin(0.5)}, l.x2, l.y2, "angle then length");
    EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0);

    // Length, then a click: exactly that length towards the click.
    Click(100, 300);
    ASSERT_EQ(Bar(CFigureCommand::kLength, 50), 1);
    Click(400, 200);
    ASSERT_EQ(Lines(), 2);
    l = StoredLine(1);
    EXPECT_NEAR(std::hypot(l.x2 - l.x1, l.y2 - l.y1), 50, 1e-9);
    const DPT towards = B(400, 200);
    EXPECT_NEAR(std::atan2(l.y2 - l.y1, l.x2 - l.x1), std::atan2(towards.y - l.y1, towards.x - l.x1), 1e-12);

    // Angle fixed, click behind the start: the line runs the other way.
    module.on_mouse(WM_RBUTTONDOWN, 0, 0, 0);
    Click(400, 300);
    ASSERT_EQ(Bar(CFigureCommand::kAngle, 0.0), 1);
    Click(300, 260);
    ASSERT_EQ(Lines(), 3);
    l = StoredLine(2);
    EXPECT_NEAR(l.y2, l.y1, 1e-9);
    EXPECT_NEAR(l.x2 - l.x1, -100, 1e-9);

    // Angle, a band behind the start, then length: the line runs the way
    // the band shows.
    module.on_mouse(WM_RBUTTONDOWN, 0, 0, 0);
    Click(400, 300);
    ASSERT_EQ(Bar(CFigureCommand::kAngle, 0.0), 1);
    Move(350, 320);
    ASSERT_EQ(Bar(CFigureCommand::kLength, 30), 1);
    ASSERT_EQ(Lines(), 4);
    l = StoredLine(3);
    EXPECT_NEAR(l.x2 - l.x1, -30, 1e-9);
    EXPECT_NEAR(l.y2 - l.y1, 0, 1e-9);

    // A length of 0 or less changes nothing.
    EXPECT_EQ(Bar(CFigureCommand::kLength, 0), 0);
    EXPECT_EQ(Bar(CFigureCommand::kLength, -3), 0);
    EXPECT_EQ(Bar(4242), 0);
    // Values that are not finite numbers are refused and store nothing.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Click(100, 100);
    EXPECT_EQ(Bar(CFigureCommand::kLength, inf), 0);
    EXPECT_EQ(Bar(CFigureCommand::kAngle, nan), 0);
    EXPECT_EQ(Bar(CFigureCommand::kAngle, 0.5, inf), 0);
    EXPECT_EQ(Bar(CFigureCommand::kOffset, nan), 0);
    Click(200, 50);
    ASSERT_EQ(Lines(), 5);
    l = StoredLine(4);
    EXPECT_TRUE(std::isfinite(l.x2) && std::isfinite(l.y2) && std::isfinite(l.angle));
    ExpectPoint(B(200, 50), l.x2, l.y2, "plain click after refused values");
}

TEST_F(FigureCommandTest, CancelAfterARepaintDrawsNoBand) {
    Click(100, 100);
    Move(300, 200);
    // A repaint wiped the band and marked the window free of it.
    surface.Clear();
    CZemInfo::f_dsp.repainted = 1;
    module.on_mouse(WM_RBUTTONDOWN, 0, 300, 200);
    EXPECT_EQ(XorBands(), 0);
    EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0);
}

TEST_F(FigureCommandTest, RelativeAngleIsMeasuredAgainstThePreviousLineReversed) {
    CZemInfo::b_mode.poly_angle_relative = 1;
    Click(100, 300);
    Click(200, 250);  // direction atan2(50, 100) in base coordinates
    CZemInfo::_tbl->group[0].angle = 0.25;
    const double previous = std::atan2(50.0, 100.0);
    ASSERT_EQ(Bar(CFigureCommand::kAngle, 90.0 / 180.0 * kPi), 1);
    ASSERT_EQ(Bar(CFigureCommand::kLength, 10), 1);
    ASSERT_EQ(Lines(), 2);
    const LINE l = StoredLine(1);
    const double want = previous + kPi + 90.0 / 180.0 * kPi - 0.25;
    EXPECT_NEAR(l.x2 - l.x1, 10 * std::cos(want), 1e-9);
    EXPECT_NEAR(l.y2 - l.y1, 10 * std::sin(want), 1e-9);
    CZemInfo::_tbl->group[0].angle = 0;
}

TEST_F(FigureCommandTest, BasePointOffsetStretchesThePreviousLineAsOneUndoStep) {
    Click(100, 100);
    Click(200, 100);
    ASSERT_EQ(Lines(), 1);
    const LINE before = StoredLine(0);
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(Bar(CFigureCommand::kOffset, 20), 1);
    char guide[200];
    ASSERT_EQ(module.get_guide(guide), 1);
    ASSERT_EQ(Bar(CFigureCommand::kAngle, 0.0), 1);  // to the right of the base point
    ASSERT_EQ(Lines(), 1);
    const LINE after = StoredLine(0);
    ExpectPoint(DPT{before.x2 + 20, before.y2}, after.x2, after.y2, "stretched end");
    EXPECT_NEAR(after.length, 120, 1e-9);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);

    // The next line starts at the offset point with the pen's attributes.
    Click(500, 300);
    ASSERT_EQ(Lines(), 2);
    ExpectPoint(DPT{after.x2, after.y2}, StoredLine(1).x1, StoredLine(1).y1, "start at the offset");
    EXPECT_EQ(static_cast<int>(StoredLine(1).header.colour), 0x0000ff);

    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);  // the new line
    ASSERT_EQ(undo.Undo(), 1);  // the stretch
    ASSERT_EQ(Lines(), 1);
    ExpectPoint(DPT{before.x2, before.y2}, StoredLine(0).x2, StoredLine(0).y2, "stretch undone");
}

TEST_F(FigureCommandTest, MidpointOfTwoClicksEndsTheLine) {
    Click(100, 100);
    ASSERT_EQ(Bar(CFigureCommand::kMidEnd), 1);
    Click(300, 300);
    EXPECT_EQ(Lines(), 0);
    Click(300, 400);
    ASSERT_EQ(Lines(), 1);
    ExpectPoint(B(300, 350), StoredLine(0).x2, StoredLine(0).y2, "midpoint end");

    // 中点(始点): the start moves to the midpoint, nothing is committed.
    ASSERT_EQ(Bar(CFigureCommand::kMidStart), 1);
    Click(300, 200);  // start (300, 350) -> (300, 275)
    EXPECT_EQ(Lines(), 1);
    Click(500, 275);
    ASSERT_EQ(Lines(), 2);
    ExpectPoint(B(300, 275), StoredLine(1).x1, StoredLine(1).y1, "midpoint start");
}

TEST_F(FigureCommandTest, EscapeTakesTheBandOffAndReturnsToSelection) {
    Click(100, 100);
    Move(300, 200);
    ASSERT_EQ(XorLinesBetween(100, 100, 300, 200), 1);
    ASSERT_EQ(Bar(CFigureCommand::kEscape), 1);
    EXPECT_EQ(XorLinesBetween(100, 100, 300, 200), 0);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 0);
    EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0);
    EXPECT_EQ(static_cast<int>(CZemInfo::f_dsp.repainted), 1);
    EXPECT_EQ(Lines(), 0);
}

TEST_F(FigureCommandTest, PenAndLayerPopupsBeepWhileALineIsInProgress) {
    std::vector<int> started;
    FigureBars().start_command = [&](int id) { started.push_back(id); };
    EXPECT_EQ(module.on_popup(562), 1);
    Click(100, 100);
    ClearUiRecord();
    EXPECT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(started, std::vector<int>{310});
    int beeps = 0;
    for (const UiRecordEntry& e : UiRecord()) beeps += e.kind == UiRecordEntry::Kind::kBeep ? 1 : 0;
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(module.on_popup(599), 0);
}

TEST_F(FigureCommandTest, DragLineLentToOtherModulesSlidesAlongTheStoredDirection) {
    // Another module's line in progress, its direction fixed at 45 degrees.
    CWorkList::data.mode = 777;
    LINE& w = CWorkList::data.line[0];
    w = LINE{};
    w.header = CPenSpec::hfig;
    w.x1 = w.x2 = 0;
    w.y1 = w.y2 = 0;
    w.angle = kPi / 4;
    CZemInfo::ms.state = 1;
    CFigureCommand borrowed;
    ASSERT_EQ(borrowed.DragLine(CFigureCommand::kAngleFixed, 250, 128), 1);  // base (40, 20.5)
    EXPECT_NEAR(double{w.x2}, 30.25, 1e-9);
    EXPECT_NEAR(double{w.y2}, 30.25, 1e-9);
    EXPECT_NEAR(double{w.length}, std::hypot(30.25, 30.25), 1e-9);
    EXPECT_EQ(XorBands(), 1);
    // A free end follows the cursor; the band before it is taken off.
    ASSERT_EQ(borrowed.DragLine(CFigureCommand::kFree, 300, 100), 1);
    EXPECT_EQ(XorBands(), 1);
    EXPECT_NEAR(double{w.x2}, 90, 1e-9);
    EXPECT_NEAR(double{w.y2}, 48.5, 1e-9);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 777);  // the mode stays the caller's
    EXPECT_EQ(Lines(), 0);
    CZemInfo::ms.state = 0;
}

// ---- The one-figure commits ----

LINE WindowLine(double x1, double y1, double x2, double y2, int32_t id = 0) {
    LINE l{};
    l.header.id = id;
    l.header.colour = 0x00ff00;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

TEST_F(FigureCommandTest, CommittedLineDirectionOnTheScreen) {
    struct Row {
        double x1, y1, x2, y2, angle;
    };
    const Row rows[] = {
        {300, 100, 100, 100, kPi},        // horizontal, right to left
        {100, 100, 300, 100, 0},          // left to right
        {100, 300, 100, 100, kHalfPi},    // vertical, upwards on the screen
        {100, 100, 100, 300, -kHalfPi},   // downwards
        {100, 100, 100, 100, kHalfPi},    // no length
        {100, 100, 101, 300, std::atan2(-200.0, 1.0)},
    };
    CFigureCommand commit;
    for (const Row& r : rows) {
        LINE l = WindowLine(r.x1, r.y1, r.x2, r.y2);
        ASSERT_NE(commit.AddLineToDrawing(&l), 0);
        EXPECT_EQ(static_cast<double>(l.angle), r.angle) << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2;
        EXPECT_EQ(static_cast<double>(StoredLine(Lines() - 1).angle), r.angle);
        EXPECT_NEAR(l.length, std::hypot(r.x2 - r.x1, r.y2 - r.y1), 1e-12);
    }
}

TEST_F(FigureCommandTest, UndoSwitchGroupsCommitsIntoOneStep) {
    CFigureCommand commit;
    CUndoStack undo;
    const int steps = CUndoStack::UndoSteps();
    LINE a = WindowLine(10, 10, 50, 10);
    const int r1 = commit.AddLineToDrawing(&a);
    LINE b = WindowLine(10, 20, 50, 20, r1);
    const int r2 = commit.AddLineToDrawing(&b);
    LINE c = WindowLine(10, 30, 50, 30, r2);
    commit.AddLineToDrawing(&c);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 0);

    for (int i = 0; i < 3; ++i) {
        LINE l = WindowLine(10, 40 + i, 50, 40 + i);
        commit.AddLineToDrawing(&l);
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 3);
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 2);

    CIRL circle{};
    circle.x = 200;
    circle.y = 100;
    circle.radius = 30;
    circle.end = 6.2831853071796;
    const int id = commit.AddCircleToDrawing(&circle);
    EXPECT_EQ(static_cast<int>(circle.header.id), id);
    ASSERT_EQ(CSingleList::data.pos.count[2], 1);
    ASSERT_EQ(CDisplayList::data.count[2], 1);
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(CSingleList::data.pos.count[2], 0);
}

TEST_F(FigureCommandTest, IdsWithinOneTickDifferAndPagesAndSpillFillInOrder) {
    ResetIdsForTesting();
    ScopedTickCount tick(5000);
    CFigureCommand commit;
    std::vector<int> ids;
    // The store holds 200 lines in memory (PickFixture): line 100 is on the
    // second page, line 200 in the spill window.
    for (int i = 0; i < 201; ++i) {
        LINE l = WindowLine(10, i, 60, i, ids.empty() ? 0 : ids.back());
        ids.push_back(commit.AddLineToDrawing(&l));
    }
    EXPECT_EQ(ids[0], 5000);
    EXPECT_EQ(ids[1], 5001);
    ASSERT_EQ(Lines(), 201);
    for (int i : {0, 99, 100, 199, 200}) {
        const LINE l = StoredLine(i);
        EXPECT_EQ(static_cast<int>(l.header.id), ids[i]) << i;
        EXPECT_NEAR(l.y1, 148.5 - i, 1e-9) << i;
    }
    EXPECT_EQ(CDisplayList::data.count[1], 201);
}

// A few lines drawn by clicks, with bands shown and taken off on the way
// and one line typed by angle and length, on the raster surface: only the
// committed lines stay, against the golden image (tests/golden/README.md
// tells how to make it anew).
TEST_F(FigureCommandTest, LinesByClicksMatchTheirGoldenImage) {
    CRasterSurface raster(420, 300);
    SetWindowSurface(kWindow, &raster);
    Move(30, 30);
    Move(45, 50);
    Click(60, 60);
    Move(200, 90);
    Move(300, 60);
    Click(300, 60);
    Move(250, 200);
    Move(302, 240);  // aligns with the chain's start
    Click(302, 240);
    CPenSpec::hfig.colour = 0x008000;
    Move(100, 250);
    Click(80, 240);
    module.on_mouse(WM_RBUTTONDOWN, 0, 80, 240);
    Click(120, 120);
    Move(200, 200);
    ASSERT_EQ(Bar(CFigureCommand::kAngle, 0.3), 1);
    ASSERT_EQ(Bar(CFigureCommand::kLength, 90), 1);
    ASSERT_EQ(Lines(), 4);
    // The typed direction, not the band's before it was typed.
    const LINE typed = StoredLine(3);
    EXPECT_NEAR(typed.y2 - typed.y1, 90 * std::sin(0.3), 1e-9);
    SetWindowSurface(kWindow, &surface);

    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(raster.Image(), QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/figure_lines.png")));
}

}  // namespace

// ---- Circles, arcs and the ellipse ----

class CircleCommandTest : public FigureCommandTest {
protected:
    void Begin(int id) {
        module.release();
        ASSERT_EQ(module.start(id), 1);
        ClearUiRecord();
    }
    int32_t Circles() const { return CSingleList::data.pos.count[2]; }
    CIRL StoredCircle(int32_t i) {
        CIRL c{};
        EXPECT_EQ(probe.GetCircle(i, &c), 1);
        return c;
    }
    // Inverted circles, arcs or ellipses still on the screen.
    int CurvesLeft() const {
        int n = 0;
        for (const auto& p : surface.XorLeft()) n += p.kind == Kind::Ellipse || p.kind == Kind::Arc ? 1 : 0;
        return n;
    }
};

TEST_F(CircleCommandTest, CircleByCentreRadiusFollowsTheCursorAndCommits) {
    Begin(109);
    Click(100, 100);
    Move(120, 100);
    Move(130, 100);
    const int steps = CUndoStack::UndoSteps();
    Click(130, 100);
    ASSERT_EQ(Circles(), 1);
    const CIRL c = StoredCircle(0);
    ExpectPoint(B(100, 100), c.x, c.y, "centre");
    EXPECT_NEAR(c.radius, 30, 1e-9);
    EXPECT_NEAR(c.end, 6.2831853071796, 1e-9);
    EXPECT_NE(static_cast<int>(c.header.id), 0);
    EXPECT_EQ(static_cast<int>(c.header.colour), 0x0000ff);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0);
    // Only the guide marks of the last move may stay inverted: no band.
    EXPECT_EQ(CurvesLeft(), 0);
    EXPECT_EQ(XorBands(), 0);

    // A typed radius commits at once; typed angles hold until released.
    Bar(CFigureCommand::kAngle, kPi / 6, 2 * kPi / 3);
    Click(300, 300);
    Move(340, 300);
    Click(340, 300);
    Click(400, 300);
    Bar(CFigureCommand::kLength, 25);
    ASSERT_EQ(Circles(), 3);
    for (int i : {1, 2}) {
        const CIRL arc = StoredCircle(i);
        EXPECT_NEAR(arc.start, kPi / 6, 1e-9) << i;
        EXPECT_NEAR(arc.end, 2 * kPi / 3, 1e-9) << i;
    }
    EXPECT_NEAR(StoredCircle(2).radius, 25, 1e-9);
    // A negative start angle is stored a turn further on.
    Bar(CFigureCommand::kAngle, -kPi / 2, kPi / 2);
    Click(100, 300);
    Click(150, 300);
    EXPECT_NEAR(StoredCircle(3).start, 1.5 * kPi, 1e-9);
    Bar(CFigureCommand::kRelease, 0, 0, 16);
    Click(100, 400);
    Click(110, 400);
    EXPECT_NEAR(StoredCircle(4).start, 0, 1e-12);
    EXPECT_NEAR(StoredCircle(4).end, 6.2831853071796, 1e-9);
    // A radius of 0 or less, or one typed before a centre, commits nothing.
    Bar(CFigureCommand::kLength, 30);
    Click(500, 400);
    Bar(CFigureCommand::kLength, -3);
    EXPECT_EQ(Circles(), 5);
}

TEST_F(CircleCommandTest, ThreeAndTwoPointCircles) {
    Begin(111);
    EXPECT_EQ(Guide(), "基準点１を選択してください。");
    Click(100, 100);
    Click(200, 100);
    EXPECT_EQ(Guide(), "基準点３を選択してください。");
    Move(160, 60);
    Click(150, 50);
    ASSERT_EQ(Circles(), 1);
    CIRL c = StoredCircle(0);
    ExpectPoint(B(150, 100), c.x, c.y, "centre");
    EXPECT_NEAR(c.radius, 50, 1e-9);
    EXPECT_EQ(Guide(), "基準点１を選択してください。");
    EXPECT_EQ(CurvesLeft(), 0);

    // A typed radius: the centre on the side of the chord the cursor is on.
    Click(100, 100);
    Click(200, 100);
    Bar(CFigureCommand::kLength, 100);
    Move(150, 200);
    const double h = std::sqrt(100.0 * 100 - 50 * 50);
    ExpectPoint(B(150, 100 + h), CWorkList::data.cirl[0].x, CWorkList::data.cirl[0].y, "below");
    Move(150, 0);
    Click(150, 0);
    ASSERT_EQ(Circles(), 2);
    c = StoredCircle(1);
    ExpectPoint(B(150, 100 - h), c.x, c.y, "above");
    EXPECT_NEAR(c.radius, 100, 1e-9);

    Begin(112);
    Click(100, 100);
    Move(180, 160);
    Click(200, 100);
    ASSERT_EQ(Circles(), 3);
    c = StoredCircle(2);
    ExpectPoint(B(150, 100), c.x, c.y, "diameter");
    EXPECT_NEAR(c.radius, 50, 1e-9);
}

TEST_F(CircleCommandTest, PointsWithoutACircleBeepAndStoreNothing) {
    struct Case {
        int command;
        std::vector<POINT> clicks;
    };
    const Case cases[] = {
        {111, {{100, 100}, {200, 100}, {300, 100}}},  // on one line
        {111, {{100, 100}, {100, 100}, {150, 50}}},   // two equal points
        {111, {{100, 100}, {150, 50}, {100, 100}}},
        {111, {{100, 100}, {200, 100}, {150, 50}}},  // a radius too short before any circle
        {112, {{100, 100}, {100, 100}}},
        {141, {{300, 300}, {400, 300}, {350, 250}, {300, 300}}},  // tilt on the centre
    };
    for (const Case& k : cases) {
        Begin(k.command);
        for (size_t i = 0; i < k.clicks.size(); ++i) {
            const POINT& p = k.clicks[i];
            if (&k == &cases[3] && i == 2) Bar(CFigureCommand::kLength, 10);
            if (&k != &cases[3]) Move(p.x, p.y);
            Click(p.x, p.y);
        }
        EXPECT_EQ(Beeps(), 1) << k.command;
        EXPECT_EQ(Circles(), 0) << k.command;
        EXPECT_EQ(CSingleList::data.pos.count[3], 0) << k.command;
        module.on_mouse(WM_RBUTTONDOWN, 0, 0, 0);
    }
}

TEST_F(CircleCommandTest, ArcByCentreRadiusStartAndEnd) {
    Begin(113);
    Click(100, 100);
    Move(150, 100);
    Click(150, 100);
    EXPECT_EQ(Guide(), "始点を選択してください。");
    // From 350 degrees round to 10 degrees (y grows downwards on the window).
    Move(149, 108);
    Click(149, 109);
    Move(149, 91);
    Click(149, 91);
    ASSERT_EQ(Circles(), 1);
    const CIRL arc = StoredCircle(0);
    ExpectPoint(B(100, 100), arc.x, arc.y, "centre");
    EXPECT_NEAR(arc.radius, 50, 1e-9);
    EXPECT_NEAR(arc.start, std::atan2(-9.0, 49.0), 1e-9);
    EXPECT_NEAR(arc.end, std::atan2(9.0, 49.0), 1e-9);
    EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0);
    EXPECT_EQ(CurvesLeft(), 0);
    // A typed radius takes the place of the second click.
    Click(300, 300);
    Bar(CFigureCommand::kLength, 40);
    Click(340, 290);
    Click(340, 310);
    ASSERT_EQ(Circles(), 2);
    EXPECT_NEAR(StoredCircle(1).radius, 40, 1e-9);
}

TEST_F(CircleCommandTest, EllipseSnapsItsAxesAndIsOneUndoStep) {
    Begin(141);
    const int steps = CUndoStack::UndoSteps();
    Click(300, 300);
    Move(200, 293);
    Click(200, 293);  // 4 degrees off the horizontal, left of the centre
    Move(350, 260);
    Click(350, 250);
    Move(400, 296);
    Click(400, 297);
    ASSERT_EQ(CSingleList::data.pos.count[3], 1);
    DAEN e{};
    ASSERT_EQ(probe.GetEllipse(0, &e), 1);
    ExpectPoint(B(300, 300), e.x, e.y, "centre");
    EXPECT_NEAR(e.axis_x, 200, 1e-9);
    EXPECT_NEAR(e.axis_y, 100, 1e-9);
    EXPECT_NEAR(e.tilt, 0, 1e-12);
    EXPECT_NE(static_cast<int>(e.header.id), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(CurvesLeft(), 0);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(CSingleList::data.pos.count[3], 0);

    // The same on the right of the centre; a steep fourth point tilts it.
    Click(300, 300);
    Click(400, 307);
    Click(350, 340);
    Click(310, 200);
    ASSERT_EQ(CSingleList::data.pos.count[3], 1);
    ASSERT_EQ(probe.GetEllipse(0, &e), 1);
    EXPECT_NEAR(e.axis_x, 200, 1e-9);
    EXPECT_NEAR(e.axis_y, 80, 1e-9);
    EXPECT_NEAR(e.tilt, std::atan(100.0 / 10.0), 1e-9);
}

TEST_F(CircleCommandTest, RightButtonTakesEveryBandOff) {
    const std::vector<std::pair<int, std::vector<POINT>>> cases = {
        {109, {{100, 100}}}, {111, {{100, 100}, {200, 100}}}, {112, {{100, 100}}},
        {113, {{100, 100}, {150, 100}}}, {113, {{100, 100}, {150, 100}, {150, 120}}},
        {141, {{300, 300}}}, {141, {{300, 300}, {400, 300}}}, {141, {{300, 300}, {400, 300}, {350, 250}}},
    };
    for (const auto& [command, clicks] : cases) {
        Begin(command);
        for (const POINT& p : clicks) Click(p.x, p.y);
        Move(260, 230);
        Move(250, 240);
        module.on_mouse(WM_RBUTTONDOWN, 0, 250, 240);
        EXPECT_TRUE(surface.XorLeft().empty()) << command << " after " << clicks.size();
        EXPECT_EQ(Circles(), 0);
        EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0);
        EXPECT_EQ(static_cast<int>(CWorkList::data.mode), command);
    }
}

TEST_F(CircleCommandTest, DragCircleLentToOtherModulesFollowsTheCursor) {
    CIRL& work = CWorkList::data.cirl[0];
    work = CIRL{};
    work.x = B(100, 100).x;
    work.y = B(100, 100).y;
    CFigureCommand lent;
    EXPECT_EQ(lent.DragCircle(0, 140, 100), 1);
    EXPECT_NEAR(work.radius, 40, 1e-9);
    EXPECT_EQ(lent.DragCircle(0, 100, 150), 1);
    EXPECT_NEAR(work.radius, 50, 1e-9);
    // The previous circle was taken off: one stays on the screen.
    EXPECT_EQ(CurvesLeft(), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 108);
}

TEST_F(CircleCommandTest, CentreCircleRadiusIsTakenInPixelsAtTheZoomRate) {
    const double x_rate = CZemInfo::xRate[0], y_rate = CZemInfo::yRate[0];
    CZemInfo::xRate[0] = CZemInfo::yRate[0] = 2;
    Begin(109);
    Click(100, 100);
    Move(130, 100);
    Click(130, 100);
    CZemInfo::xRate[0] = x_rate;
    CZemInfo::yRate[0] = y_rate;
    ASSERT_EQ(Circles(), 1);
    EXPECT_NEAR(StoredCircle(0).radius, 15, 1e-9);
}

// ---- The rectangle and the curves ----

namespace {

class ShapeCommandTest : public CircleCommandTest {
protected:
    void SetUp() override {
        CircleCommandTest::SetUp();
        FigureBars().show_size = [this](int show) { size_bar.push_back(show); };
    }
    void TearDown() override {
        CircleCommandTest::TearDown();
        CPolyList().FreeMemory();
        CSplineList().FreeMemory();
    }
    int Size(int code, double v, int kind = 6) {
        DDE_BUF r{};
        r.length = code == CFigureCommand::kRelease ? 16 : 24;
        r.command = 116;
        r.code = code;
        r.kind = kind;
        std::memcpy(r.payload, &v, sizeof v);
        return module.on_command(&r);
    }
    // Inverted figures of more than two points (rectangles, curves) still
    // on the screen, larger than the navigation signs.
    std::vector<CRecordingSurface::Primitive> XorShapeList() const {
        std::vector<CRecordingSurface::Primitive> shapes;
        for (const auto& p : surface.XorLeft()) {
            if (p.kind != Kind::Polyline || p.points.size() <= 2) continue;
            LONG lo = p.points[0].x, hi = lo;
            for (const POINT& q : p.points) {
                lo = std::min(lo, q.x);
                hi = std::max(hi, q.x);
            }
            if (hi - lo > 20) shapes.push_back(p);
        }
        return shapes;
    }
    int XorShapes() const { return static_cast<int>(XorShapeList().size()); }
    static void ExpectCorners(const POLY& p, const std::vector<DPT>& want, const char* what) {
        ASSERT_EQ(int32_t{p.count}, static_cast<int32_t>(want.size())) << what;
        for (size_t i = 0; i < want.size(); ++i) ExpectPoint(want[i], p.points[i].x, p.points[i].y, what);
    }

    std::vector<int> size_bar;
};

TEST_F(ShapeCommandTest, RectangleCornersByClicksAndTypedSizes) {
    // Window points of the first corner and the second click; a = B(100, 200).
    const DPT a = B(100, 200);
    struct Row {
        const char* what;
        std::vector<std::pair<int, double>> typed;  // size bar events after the first click
        bool second_click;                         // at window (60, 150), left of and above a
        std::vector<DPT> corners;
    };
    const DPT b = B(60, 150);
    const Row rows[] = {
        {"two clicks", {}, true, {a, {b.x, a.y}, b, {a.x, b.y}, a}},
        // The typed width holds although the click lies to the left.
        {"width 50", {{CFigureCommand::kSizeX, 50}}, true, {a, {a.x + 50, a.y}, {a.x + 50, b.y}, {a.x, b.y}, a}},
        {"height 30", {{CFigureCommand::kSizeY, 30}}, true, {a, {b.x, a.y}, {b.x, a.y + 30}, {a.x, a.y + 30}, a}},
        // A width after a height (or the other way) commits at once.
        {"X 50 then Y 30", {{CFigureCommand::kSizeX, 50}, {CFigureCommand::kSizeY, 30}}, false,
         {a, {a.x + 50, a.y}, {a.x + 50, a.y + 30}, {a.x, a.y + 30}, a}},
        {"Y 30 then X -50", {{CFigureCommand::kSizeY, 30}, {CFigureCommand::kSizeX, -50}}, false,
         {a, {a.x - 50, a.y}, {a.x - 50, a.y + 30}, {a.x, a.y + 30}, a}},
        // Released: the click decides both sides again.
        {"width released", {{CFigureCommand::kSizeX, 50}, {CFigureCommand::kRelease, 0}}, true,
         {a, {b.x, a.y}, b, {a.x, b.y}, a}},
    };
    CPenSpec::hfig.layer = 3;
    CPenSpec::hfig.line_kind = 2;
    CPenSpec::hfig.line_width = 4;
    for (const Row& row : rows) {
        Begin(116);
        size_bar.clear();
        const int32_t before = CPolyList::No;
        const int steps = CUndoStack::UndoSteps();
        Click(100, 200);
        EXPECT_EQ(size_bar, std::vector<int>{1}) << row.what;
        Move(150, 250);
        for (const auto& [code, v] : row.typed) {
            EXPECT_EQ(Size(code, v, code == CFigureCommand::kRelease ? 16 : 6), 1) << row.what;
            Move(70, 140);
        }
        if (row.second_click) Click(60, 150);
        ASSERT_EQ(CPolyList::No, before + 1) << row.what;
        const POLY& p = CPolyList::data[CPolyList::No - 1];
        ExpectCorners(p, row.corners, row.what);
        EXPECT_EQ(static_cast<int>(p.header.colour), 0x0000ff) << row.what;
        EXPECT_EQ(static_cast<int>(p.header.layer), 3) << row.what;
        EXPECT_EQ(static_cast<int>(p.header.line_kind), 2) << row.what;
        EXPECT_NE(static_cast<int>(p.header.id), 0) << row.what;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << row.what;
        EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0) << row.what;
        EXPECT_EQ(size_bar.back(), 0) << row.what;
        EXPECT_EQ(XorShapes(), 0) << row.what;
    }
    // The rectangle is one undo step, made again with its corners.
    CUndoStack undo;
    const int32_t n = CPolyList::No;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(CPolyList::No, n - 1);
    ASSERT_EQ(undo.Redo(), 1);
    ASSERT_EQ(CPolyList::No, n);
    ExpectCorners(CPolyList::data[n - 1], rows[std::size(rows) - 1].corners, "made again");
}

TEST_F(ShapeCommandTest, RectangleBandAndRefusedSizes) {
    Begin(116);
    EXPECT_EQ(Guide(), "基準点１を指定してください。");
    // A size before the first corner has nothing to measure from.
    EXPECT_EQ(Size(CFigureCommand::kSizeX, 50), 0);
    Click(100, 200);
    EXPECT_EQ(Guide(), "基準点２を指定してください。");
    Move(150, 250);
    Move(180, 240);
    ASSERT_EQ(XorShapes(), 1);
    // A width fixes the band's far side whatever the cursor does.
    ASSERT_EQ(Size(CFigureCommand::kSizeX, 40), 1);
    Move(300, 260);
    ASSERT_EQ(XorShapes(), 1);
    int far_x = 0;
    for (const auto& p : XorShapeList()) {
        for (const POINT& q : p.points) far_x = std::max(far_x, static_cast<int>(q.x));
    }
    EXPECT_EQ(far_x, 140);
    // Sizes of 0 and values that are no number change nothing.
    EXPECT_EQ(Size(CFigureCommand::kSizeY, 0), 0);
    EXPECT_EQ(Size(CFigureCommand::kSizeY, std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(CPolyList::No, 0);
    // Esc takes the band off and stores nothing.
    ASSERT_EQ(Bar(CFigureCommand::kEscape), 1);
    EXPECT_EQ(XorShapes(), 0);
    EXPECT_EQ(CPolyList::No, 0);
    EXPECT_EQ(size_bar.back(), 0);
}

TEST_F(ShapeCommandTest, CurvesAreStoredOnlyWithEnoughPoints) {
    struct Row {
        int command;
        int clicks;
        bool stored;
    };
    const Row rows[] = {{117, 2, false}, {117, 3, true}, {118, 3, false}, {118, 4, true}, {118, 7, true}};
    CPenSpec::hfig.layer = 5;
    CPenSpec::hfig.line_kind = 3;
    CPenSpec::hfig.line_width = 2;
    CPenSpec::hfig.colour = 0x00ff00;
    for (const Row& row : rows) {
        Begin(row.command);
        const int32_t before = CSplineList::No;
        const int steps = CUndoStack::UndoSteps();
        std::vector<DPT> clicked;
        for (int i = 0; i < row.clicks; ++i) {
            const int x = 100 + 40 * i, y = 200 - 30 * (i % 2);
            Move(x - 10, y + 5);
            Click(x, y);
            clicked.push_back(B(x, y));
        }
        Move(400, 300);
        RightClick(400, 300);
        const std::string what = std::to_string(row.command) + " x" + std::to_string(row.clicks);
        EXPECT_EQ(XorShapes(), 0) << what;
        EXPECT_EQ(XorBands(), 0) << what;
        EXPECT_EQ(static_cast<int>(CZemInfo::ms.state), 0) << what;
        EXPECT_EQ(static_cast<int>(CWorkList::data.mode), row.command) << what;  // the command stays
        if (!row.stored) {
            EXPECT_EQ(CSplineList::No, before) << what;
            EXPECT_EQ(CUndoStack::UndoSteps(), steps) << what;
            continue;
        }
        ASSERT_EQ(CSplineList::No, before + 1) << what;
        const SPLN& s = CSplineList::data[CSplineList::No - 1];
        EXPECT_EQ(static_cast<int>(s.type), row.command == 118 ? 1 : 0) << what;
        ASSERT_EQ(int32_t{s.count}, row.clicks) << what;
        for (int i = 0; i < row.clicks; ++i) ExpectPoint(clicked[i], s.points[i].x, s.points[i].y, what.c_str());
        EXPECT_EQ(static_cast<int>(s.header.colour), 0x00ff00) << what;
        EXPECT_EQ(static_cast<int>(s.header.layer), 5) << what;
        EXPECT_EQ(static_cast<int>(s.header.line_kind), 3) << what;
        EXPECT_EQ(static_cast<int>(s.header.line_width), 2) << what;
        EXPECT_NE(static_cast<int>(s.header.id), 0) << what;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << what;
        // The committed image, in the pen's colour, stays on the screen.
        const auto& log = surface.Log();
        EXPECT_GE(listcommon::testing::IndexOf(log, [](const CRecordingSurface::Primitive& p) {
                      return p.rop2 == R2_COPYPEN && p.colour == 0x00ff00 && p.points.size() > 2;
                  }),
                  0)
            << what;
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1) << what;
        EXPECT_EQ(CSplineList::No, before) << what;
        // Made again with every point.
        ASSERT_EQ(undo.Redo(), 1) << what;
        ASSERT_EQ(CSplineList::No, before + 1) << what;
        const SPLN& again = CSplineList::data[CSplineList::No - 1];
        ASSERT_EQ(int32_t{again.count}, row.clicks) << what;
        for (int i = 0; i < row.clicks; ++i) ExpectPoint(clicked[i], again.points[i].x, again.points[i].y, what.c_str());
        surface.Clear();
    }
}

TEST_F(ShapeCommandTest, BezierHandleRunsFromTheLastAnchor) {
    Begin(118);
    EXPECT_EQ(module.get_guide(nullptr), 0);
    char text[200] = {};
    EXPECT_EQ(module.get_guide(text), 0);
    const POINT clicks[] = {{100, 200}, {150, 120}, {220, 120}, {260, 200}, {300, 260}};
    for (const POINT& c : clicks) Click(c.x, c.y);
    Move(330, 230);
    // Five points: the last anchor is point 3.
    int handles = 0;
    for (const auto& p : surface.XorLeft()) {
        handles += p.kind == Kind::Polyline && p.points.size() == 2 && p.points[0].x == 260 && p.points[0].y == 200 &&
                   p.points[1].x == 330 && p.points[1].y == 230;
    }
    EXPECT_EQ(handles, 1);
    // Esc takes band and handle off and forgets the points.
    ASSERT_EQ(Bar(CFigureCommand::kEscape), 1);
    EXPECT_EQ(XorBands(), 0);
    EXPECT_EQ(XorShapes(), 0);
    EXPECT_EQ(CSplineList::No, 0);

    Begin(117);
    EXPECT_EQ(Guide(), "左ボタンで基準点を指定してください。");
}

// A rectangle by clicks, one by a typed width and height, a spline and a
// Bezier curve, with their bands shown and taken off on the way, on the
// raster surface: only the committed figures stay.
TEST_F(ShapeCommandTest, ShapesByClicksMatchTheirGoldenImage) {
    CRasterSurface raster(420, 300);
    SetWindowSurface(kWindow, &raster);
    Begin(116);
    Click(30, 30);
    Move(90, 80);
    Move(140, 100);
    Click(140, 100);
    Click(200, 40);
    Move(260, 90);
    ASSERT_EQ(Size(CFigureCommand::kSizeX, 150), 1);
    Move(300, 120);
    ASSERT_EQ(Size(CFigureCommand::kSizeY, -30), 1);
    CPenSpec::hfig.colour = 0x008000;
    Begin(117);
    for (const POINT& p : {POINT{30, 250}, POINT{90, 150}, POINT{150, 260}, POINT{210, 170}}) {
        Move(p.x + 20, p.y - 10);
        Click(p.x, p.y);
    }
    Move(260, 200);
    RightClick(260, 200);
    CPenSpec::hfig.colour = 0xff0000;
    Begin(118);
    for (const POINT& p : {POINT{240, 280}, POINT{260, 140}, POINT{400, 140}, POINT{400, 280}}) {
        Move(p.x - 15, p.y + 5);
        Click(p.x, p.y);
    }
    Move(380, 200);
    RightClick(380, 200);
    ASSERT_EQ(CPolyList::No, 2);
    ASSERT_EQ(CSplineList::No, 2);
    SetWindowSurface(kWindow, &surface);

    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(raster.Image(), QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/figure_shapes.png")));
}

TEST_F(ShapeCommandTest, CurveOfManyClicksKeepsEveryPoint) {
    // Far more points than the first buffer holds.
    Begin(117);
    constexpr int kClicks = 250;
    for (int i = 0; i < kClicks; ++i) {
        Click(20 + (i * 3) % 700, 50 + (i * 7) % 500);
        if (i % 50 == 0) Move(400, 300);
    }
    RightClick(0, 0);
    ASSERT_EQ(CSplineList::No, 1);
    const SPLN& s = CSplineList::data[0];
    ASSERT_EQ(int32_t{s.count}, kClicks);
    for (int i = 0; i < kClicks; i += 37) {
        ExpectPoint(B(20 + (i * 3) % 700, 50 + (i * 7) % 500), s.points[i].x, s.points[i].y, "point");
    }
    ExpectPoint(B(20 + ((kClicks - 1) * 3) % 700, 50 + ((kClicks - 1) * 7) % 500), s.points[kClicks - 1].x,
                s.points[kClicks - 1].y, "last point");
}

}  // namespace

}  // namespace figure_command_test
