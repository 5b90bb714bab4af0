// Picking figures into the boundary frame: loops joined and closed, the
// picks refused, the limits of the tables, the preview and the redraw.
#include "frame_fixture.h"

using namespace frame_test;

namespace {

// A right triangle (0,0), (100,0), (0,100) of lines that overshoot their
// corners by 10, so that every join trims.
const LINE kBase = Line(-10, 0, 110, 0, 1);
// This line is x + y = 100, so it meets the base at (100, 0) and the upright at (0, 100). Each of
// its ends runs 10 past those corners in both coordinates.
const LINE kSlope = Line(110, -10, -10, 110, 2);
const LINE kUpright = Line(0, 110, 0, -10, 3);

TEST_F(FrameTest, TriangleOfOvershootingLinesClosesTrimmedAtItsCorners) {
    frame.Show({kBase, kSlope, kUpright}, {});
    ASSERT_EQ(Pick(50, 0), 1);
    ASSERT_EQ(Pick(50, 50), 1);
    ASSERT_EQ(Pick(0, 50), 1);
    // Three mutually crossing lines still count as an open loop. It closes only when the first
    // figure is picked again, so until then the lines are counted in No.
    EXPECT_EQ(CFrameLine::f_closed, 0);
    EXPECT_EQ(CFrameLine::No.lines, 3);
    // The first line again, picked where the drawing still shows it whole.
    ASSERT_EQ(Pick(30, 0), 1);
    // Closing moves the loop's figures from the open counts in No to the closed counts in Pt, so
    // three lines leave one and arrive in the other, and the first line picked twice is not
    // counted twice.
    EXPECT_EQ(CFrameLine::f_closed, 1);
    EXPECT_EQ(CFrameLine::Pt.lines, 3);
    EXPECT_EQ(CFrameLine::No.lines, 0);
    EXPECT_EQ(+CFrameLine::p_frm.loop_count, 1);
    EXPECT_EQ(+CFrameLine::p_frm.line_marks[1], 3);
    EXPECT_EQ(+CFrameLine::p_frm.arc_marks[1], 0);
    // The joins cut each line at both corners: the base ran from x = -10 to 110 and keeps 0 to
    // 100. LineIs accepts the ends in either order, so the direction a join leaves behind is not
    // tested.
    EXPECT_TRUE(LineIs(CFrameLine::b_line[0], 0, 0, 100, 0));
    EXPECT_TRUE(LineIs(CFrameLine::b_line[1], 100, 0, 0, 100));
    EXPECT_TRUE(LineIs(CFrameLine::b_line[2], 0, 100, 0, 0));
    // Both pick states are back at 0, so the next pick starts a new loop instead of being joined
    // to the last line of this one.
    EXPECT_EQ(FrameLineProbe::Type0(), 0);
    EXPECT_EQ(FrameLineProbe::Type2(), 0);
    EXPECT_EQ(+CFrameLine::b_line[1].header.id, 2) << "a trimmed line keeps its header";

    // The region the loop bounds.
    DPT inside{20, 20}, outside{70, 70};
    // The slope decides both answers: 20 + 20 = 40 lies under x + y = 100, while 70 + 70 = 140
    // lies beyond it.
    EXPECT_EQ(frame.InsideRegion(&inside), 1);
    EXPECT_EQ(frame.InsideRegion(&outside), 0);
}

TEST_F(FrameTest, TriangleMeetingEndToEndClosesUnchanged) {
    const LINE a = Line(0, 0, 100, 0), b = Line(100, 0, 0, 100), c = Line(0, 100, 0, 0);
    frame.Show({a, b, c}, {});
    // The fourth point, (40, 0), lies on the first line again, away from the spot of the first
    // pick, and it is what closes the loop.
    for (const DPT& p : {DPT{50, 0}, DPT{50, 50}, DPT{0, 50}, DPT{40, 0}}) ASSERT_EQ(Pick(p.x, p.y), 1);
    EXPECT_EQ(CFrameLine::f_closed, 1);
    EXPECT_EQ(CFrameLine::Pt.lines, 3);
    EXPECT_TRUE(LineIs(CFrameLine::b_line[0], 0, 0, 100, 0));
    EXPECT_TRUE(LineIs(CFrameLine::b_line[2], 0, 100, 0, 0));
}

TEST_F(FrameTest, FirstPickOfACircleClosesOnlyWhenItIsWhole) {
    // The second circle is an arc from a quarter turn to three quarters, the left half about (100,
    // 0). Its middle is at (80, 0), where it is picked below.
    frame.Show({}, {Circle(0, 0, 20), Circle(100, 0, 20, kHalfTurn / 2, 3 * kHalfTurn / 2)});
    ASSERT_EQ(Pick(0, 20), 1);
    EXPECT_EQ(CFrameLine::f_closed, 1);
    EXPECT_EQ(CFrameLine::Pt.circles, 1);
    EXPECT_EQ(+CFrameLine::p_frm.loop_count, 1);
    EXPECT_EQ(+CFrameLine::p_frm.arc_marks[1], 1);

    ASSERT_EQ(Pick(80, 0), 1) << "the arc opens the next loop";
    // Opening a new loop clears the closed flag, yet loop_count stays at 1 because only closed
    // loops are counted and the arc is still pending in No.
    EXPECT_EQ(CFrameLine::f_closed, 0);
    EXPECT_EQ(CFrameLine::No.circles, 1);
    EXPECT_EQ(+CFrameLine::p_frm.loop_count, 1);
}

TEST_F(FrameTest, FullCircleBetweenTwoLinesIsCutOnTheSideItWasPickedOn) {
    // Both lines end at the circle's centre, so each crosses it exactly once, at (-20, 0) and (0,
    // -20). Which crossing to cut at is then never in question, only which side of the circle to
    // keep.
    const LINE left = Line(-60, 0, 0, 0);
    const LINE down = Line(0, -60, 0, 0);
    frame.Show({left, down}, {Circle(0, 0, 20)});
    ASSERT_EQ(Pick(-45, 0), 1);
    ASSERT_EQ(Pick(0, 20), 1);
    EXPECT_EQ(+CFrameLine::b_cirl[0].start, 0) << "whole until the figure after it is known";
    EXPECT_EQ(+CFrameLine::b_cirl[0].end, kTurn);
    // The line is trimmed as soon as the circle joins it, even though the circle itself has to
    // wait for its second neighbour.
    EXPECT_TRUE(LineIs(CFrameLine::b_line[0], -60, 0, -20, 0));
    ASSERT_EQ(Pick(0, -45), 1);
    // The three quarters from the bottom crossing round through the top,
    // where it was picked, to the left crossing.
    EXPECT_NEAR(CFrameLine::b_cirl[0].start, -kHalfTurn / 2, 1e-9);
    // The two crossings split the circle into a quarter and three quarters. The pick at the top, a
    // quarter turn, lies between -π/2 and π, so the larger part stays, written with its end above
    // its start.
    EXPECT_NEAR(CFrameLine::b_cirl[0].end, kHalfTurn, 1e-9);
    EXPECT_TRUE(LineIs(CFrameLine::b_line[1], 0, -60, 0, -20));
}

TEST_F(FrameTest, QuarterDiscClosesOnItsFirstLineOrItsFirstArc) {
    // Two axes and an arc of radius 50 about the origin, each overshooting
    // the quarter disc they bound.
    const LINE along_x = Line(-10, 0, 60, 0);
    const LINE along_y = Line(0, -10, 0, 60);
    // The arc runs 0.2 radians past each axis, so it has to be trimmed at (50, 0) and at (0, 50).
    const CIRL arc = Circle(0, 0, 50, -0.2, kHalfTurn / 2 + 0.2);
    const DPT on_x{20, 0}, on_y{0, 20}, on_arc{50 * std::cos(0.8), 50 * std::sin(0.8)};
    const struct {
        const char* what;
        std::vector<DPT> picks;
        int line_x, line_y;  // slots of the two lines
    } cases[] = {
        {"line, line, arc, then the first line", {on_x, on_y, on_arc, DPT{25, 0}}, 0, 1},
        {"arc, line, line, then the first arc", {on_arc, on_x, on_y, DPT{50 * std::cos(1.1), 50 * std::sin(1.1)}}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The frame's tables and counts are static members, so the loop closed by one case would
        // carry over into the next without this.
        frame.Clear();
        frame.Show({along_x, along_y}, {arc});
        for (const DPT& p : c.picks) ASSERT_EQ(Pick(p.x, p.y), 1);
        EXPECT_EQ(CFrameLine::f_closed, 1);
        EXPECT_EQ(CFrameLine::Pt.lines, 2);
        EXPECT_EQ(CFrameLine::Pt.circles, 1);
        EXPECT_EQ(+CFrameLine::p_frm.line_marks[1], 2);
        EXPECT_EQ(+CFrameLine::p_frm.arc_marks[1], 1);
        EXPECT_TRUE(LineIs(CFrameLine::b_line[c.line_x], 0, 0, 50, 0));
        EXPECT_TRUE(LineIs(CFrameLine::b_line[c.line_y], 0, 0, 0, 50));
        EXPECT_NEAR(CFrameLine::b_cirl[0].start, 0, 1e-9);
        EXPECT_NEAR(CFrameLine::b_cirl[0].end, kHalfTurn / 2, 1e-9);
        // (20, 20) is about 28 from the origin and inside. (40, 40) is about 57 away, past the
        // radius of 50, and (20, -5) is within the radius but under the x axis.
        DPT inside{20, 20}, beyond_the_arc{40, 40}, below{20, -5};
        EXPECT_EQ(frame.InsideRegion(&inside), 1);
        EXPECT_EQ(frame.InsideRegion(&beyond_the_arc), 0);
        EXPECT_EQ(frame.InsideRegion(&below), 0);
    }
}

TEST_F(FrameTest, FullCircleAfterAnArcIsCutWhereTheArcWasCut) {
    // An arc of the circle of radius 20 about (-30, 0), its right half,
    // crossing the whole circle of radius 20 about the origin at
    // (-15, ±√175); then a line down from the origin.
    const double y = std::sqrt(175.0);
    frame.Show({Line(0, -40, 0, 0)}, {Circle(-30, 0, 20, -kHalfTurn / 2, kHalfTurn / 2), Circle(0, 0, 20)});
    // The pick at 0.4 radians is nearer the upper crossing, at about 0.72, than the lower one at
    // -0.72. The arc therefore keeps everything from its start up to the upper crossing.
    ASSERT_EQ(Pick(-30 + 20 * std::cos(0.4), 20 * std::sin(0.4)), 1);
    ASSERT_EQ(Pick(0, 20), 1);
    EXPECT_NEAR(CFrameLine::b_cirl[0].end, std::atan2(y, 15), 1e-9) << "the arc cut at the upper crossing";
    EXPECT_EQ(+CFrameLine::b_cirl[1].end, kTurn);
    ASSERT_EQ(Pick(0, -30), 1);
    // From the line's crossing at the bottom round through the top, where the
    // circle was picked, to the arc's end.
    EXPECT_NEAR(CFrameLine::b_cirl[1].start, -kHalfTurn / 2, 1e-9);
    EXPECT_NEAR(CFrameLine::b_cirl[1].end, std::atan2(y, -15), 1e-9);
    EXPECT_TRUE(LineIs(CFrameLine::b_line[0], 0, -40, 0, -20));
}

// The same direction, whatever turn it is written in.
::testing::AssertionResult SameAngle(double got, double want) {
    // std::remainder takes off the nearest whole number of turns and leaves a value in [-π, π].
    // Angles such as 4π/3 and -2π/3 then differ by about 0, and a tiny shortfall below a full turn
    // does not show up as nearly 2π.
    const double d = std::remainder(got - want, kTurn);
    if (std::fabs(d) <= 1e-9) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not " << want << " (mod 2π)";
}

TEST_F(FrameTest, LoopOfThreeArcsIsCutWhereTheLastMeetsTheFirst) {
    // The arcs of a Reuleaux triangle over (0,0), (20,0), (10,√300), each
    // 0.3 longer at both ends.
    const double h = std::sqrt(300.0), sixth = kHalfTurn / 3;
    // Each arc is centred on one corner and joins the other two, spanning a sixth of a turn: this
    // one goes from (20, 0) at angle 0 to (10, √300) at π/3, before the 0.3 is added at both ends.
    const CIRL about_p = Circle(0, 0, 20, -0.3, sixth + 0.3);
    const CIRL about_q = Circle(20, 0, 20, 2 * sixth - 0.3, kHalfTurn + 0.3);
    const CIRL about_r = Circle(10, h, 20, 4 * sixth - 0.3, 5 * sixth + 0.3);
    frame.Show({}, {about_p, about_q, about_r});
    const auto on = [](const CIRL& c, double a) { return DPT{c.x + 20 * std::cos(a), c.y + 20 * std::sin(a)}; };
    // The first three picks are the middles of the arcs. The last, at 0.5 radians, is on the first
    // arc again and closes the loop.
    for (const DPT& p : {on(about_p, sixth / 2), on(about_q, 2.5 * sixth), on(about_r, 4.5 * sixth), on(about_p, 0.5)})
        ASSERT_EQ(Pick(p.x, p.y), 1);
    EXPECT_EQ(CFrameLine::f_closed, 1);
    EXPECT_EQ(CFrameLine::Pt.circles, 3);
    const double want[3][2] = {{0, sixth}, {2 * sixth, kHalfTurn}, {4 * sixth, 5 * sixth}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameAngle(CFrameLine::b_cirl[i].start, want[i][0]));
        EXPECT_TRUE(SameAngle(CFrameLine::b_cirl[i].end, want[i][1]));
    }
    // The lowest arc, about (10, √300), reaches down to y = √300 - 20, about -2.7, so (10, -5) is
    // just outside it. The other point is the centroid of the three corners.
    DPT centre{10, h / 3}, outside{10, -5};
    EXPECT_EQ(frame.InsideRegion(&centre), 1);
    EXPECT_EQ(frame.InsideRegion(&outside), 0);
}

TEST_F(FrameTest, RefusedPicksChangeNothing) {
    // Parallel to the base and 50 above it, this line can be hit by a pick but has no crossing
    // with the base, even when both are extended.
    const LINE far_away = Line(150, 50, 190, 50);
    frame.Show({kBase, kSlope, kUpright, far_away}, {});
    EXPECT_EQ(Pick(-150, -100), 0) << "nothing there";
    ASSERT_EQ(Pick(50, 0), 1);
    const DPT before{CFrameLine::b_line[0].x2, CFrameLine::b_line[0].y2};
    // Picking the first figure again closes a longer loop, but is refused while that figure is the
    // only one in the loop.
    EXPECT_EQ(Pick(60, 0), 0) << "the line just picked";
    EXPECT_EQ(Pick(170, 50), 0) << "neither crossing nor touching the last line";
    EXPECT_EQ(CFrameLine::No.lines, 1);
    EXPECT_EQ(FrameLineProbe::Type2(), 1);
    EXPECT_TRUE(Near(DPT{CFrameLine::b_line[0].x2, CFrameLine::b_line[0].y2}, before.x, before.y));

    // After a loop has closed, a refused pick leaves the flag as it was.
    ASSERT_EQ(Pick(50, 50), 1);
    ASSERT_EQ(Pick(0, 50), 1);
    ASSERT_EQ(Pick(30, 0), 1);
    ASSERT_EQ(CFrameLine::f_closed, 1);
    EXPECT_EQ(Pick(-150, -100), 0);
    EXPECT_EQ(CFrameLine::f_closed, 1);
}

TEST_F(FrameTest, PicksBeyondTheTablesAreRefused) {
    // The line passes through (50, 0) and the upper half circle has its top at (0, 70). These are
    // the two points the cases pick, so a refusal comes from the limits and not from a miss.
    frame.Show({Line(0, 0, 100, 0)}, {Circle(0, 50, 20, 0, kHalfTurn)});
    struct Case {
        const char* what;
        int closed_lines;
        int closed_circles;
        int loops;
        DPT pick;
        int accepted;
    };
    // Lines and circles share one limit: 999 lines leave room for one circle, but 600 lines with
    // 400 circles are full although neither kind is full by itself. Loops have their own limit,
    // met here with only 49 figures.
    const Case cases[] = {
        {"the 1001st line", CFrameLine::kMaxFigures, 0, 1, {50, 0}, 0},
        {"a circle beside 999 lines", CFrameLine::kMaxFigures - 1, 0, 1, {0, 70}, 1},
        {"the 1001st pick of lines and circles together", 600, 400, 1, {0, 70}, 0},
        {"the 1001st circle", 0, CFrameLine::kMaxFigures, 1, {0, 70}, 0},
        {"a new loop after 49 closed ones", 49, 0, CFrameLine::kMaxLoops, {50, 0}, 0},
        {"a new loop after 48 closed ones", 48, 0, CFrameLine::kMaxLoops - 1, {50, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame.Clear();
        // The closed counts are set directly, with no figures behind them, to bring the frame to
        // its limit without a thousand picks. Clear has to come first, as it would wipe them.
        CFrameLine::Pt.lines = c.closed_lines;
        CFrameLine::Pt.circles = c.closed_circles;
        CFrameLine::p_frm.loop_count = static_cast<uint8_t>(c.loops);
        EXPECT_EQ(Pick(c.pick.x, c.pick.y), c.accepted);
        EXPECT_EQ(CFrameLine::No.lines + CFrameLine::No.circles, c.accepted);
        EXPECT_EQ(CFrameLine::Pt.lines, c.closed_lines);
        EXPECT_EQ(CFrameLine::Pt.circles, c.closed_circles);
    }
}

TEST_F(FrameTest, PreviewMarksTheNextFigureAndForgetsItOverNothing) {
    frame.Show({kBase, kSlope, kUpright}, {});
    ASSERT_EQ(Pick(50, 0), 1);
    // The accepted pick may have drawn too, so the log is emptied to make sure that whatever it
    // holds afterwards comes from the preview.
    surface.Clear();
    EXPECT_EQ(frame.ForecastFrameLine(At(50, 50)), 1);
    EXPECT_EQ(FrameLineProbe::Preview().lines, 1);
    EXPECT_FALSE(surface.Log().empty());
    EXPECT_TRUE(LineIs(CFrameLine::b_line[0], -10, 0, 110, 0)) << "the frame itself is not trimmed";
    EXPECT_EQ(CFrameLine::No.lines, 1);

    // The pointer is back over the line already picked. Besides returning 0, the call must drop
    // the slope remembered from the previous preview, which the next check reads as a count of 0.
    EXPECT_EQ(frame.ForecastFrameLine(At(50, 0)), 0) << "a figure already in the frame";
    EXPECT_EQ(FrameLineProbe::Preview().lines, 0);
    EXPECT_EQ(frame.ForecastFrameLine(At(-150, -100)), 0);
}

TEST_F(FrameTest, RedrawShowsEveryFrameFigureAsSelected) {
    frame.Show({Line(-60, 0, 0, 0)}, {Circle(0, 0, 20)});
    ASSERT_EQ(Pick(-45, 0), 1);
    ASSERT_EQ(Pick(0, 20), 1);
    // Drawing done by the two picks is dropped here, so the counts below belong to Redraw alone.
    surface.Clear();
    CClientDC dc(kWindow);
    EXPECT_EQ(frame.Redraw(&dc), 1);
    int lines = 0, curves = 0;
    for (const auto& p : surface.Log()) {
        if (p.kind == CRecordingSurface::Kind::Polyline) ++lines;
        // A whole circle may reach the surface as an ellipse or as an arc, so either counts as the
        // one curve expected.
        if (p.kind == CRecordingSurface::Kind::Arc || p.kind == CRecordingSurface::Kind::Ellipse) ++curves;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(curves, 1);
}

}  // namespace
