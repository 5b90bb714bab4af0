// Arc walls by centre, radius and angles (618) and by three points (619),
// and walls along a picked line or circle (620), through the module's
// binding on the recording surface: the side choice, the centred build, the
// ring, the refused radii and point sets, the undo step and cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "wall/tests/wall_fixture.h"

namespace {

// Coordinates, radii and angles in radians are held to this. A few checks on computed angles and
// points use a wider 1e-6 instead.
constexpr double kEps = 1e-9;
constexpr double kQuarterTurn = 1.5707963267949;
constexpr double kWholeTurn = 2 * 3.1415926535898;

using Primitive = CRecordingSurface::Primitive;

// Colour and raster operation are left out, so a figure matches its own erasure even when that was
// painted in another colour. Coordinates are compared exactly: a band figure drawn again just
// beside its old place does not count as taken off.
bool SameShape(const Primitive& a, const Primitive& b) {
    if (a.kind != b.kind || a.points.size() != b.points.size()) return false;
    for (size_t k = 0; k < a.points.size(); ++k) {
        if (a.points[k].x != b.points[k].x || a.points[k].y != b.points[k].y) return false;
    }
    return a.box.left == b.box.left && a.box.top == b.box.top && a.box.right == b.box.right &&
           a.box.bottom == b.box.bottom;
}

class WallArcsTest : public WallModuleTest {
protected:
    // The module at step 2 of `id` with these parameters.
    void Ready(int id, const B_WALL& params, int auto_side = 0) {
        // The surface and the beep record are cleared last, so what a test counts afterwards comes
        // from its own clicks and not from the parameter step. A failed ASSERT in here leaves this
        // helper alone; the calling test runs on.
        Start(id);
        ASSERT_EQ(Decide(params, 0, auto_side), 1);
        ASSERT_EQ(Shared().wall_step, 2);
        surface.Clear();
        ClearUiRecord();
    }

    // Band figures still on the screen: inverted ones not inverted again
    // and not painted over in the background colour since.
    size_t BandLeft() const {
        // Replays the log in order, since inverting is its own undoing: the same line inverted
        // twice leaves 0 here, three times leaves 1. Two different band figures of equal shape
        // would cancel in the same way, so a test that expects a band to be showing needs figures
        // that do not coincide.
        std::vector<Primitive> shown;
        for (const Primitive& p : surface.Log()) {
            if (p.rop2 == R2_NOT) {
                bool again = false;
                for (size_t k = 0; k < shown.size(); ++k) {
                    if (SameShape(shown[k], p)) {
                        shown.erase(shown.begin() + static_cast<long>(k));
                        again = true;
                        break;
                    }
                }
                if (!again) shown.push_back(p);
            } else if (p.colour == CDraw::BkColor) {
                // Walks backwards because an erase shifts the entries behind it, and those have
                // been looked at already. Painting in the background colour removes a shape but
                // never adds one.
                for (size_t k = shown.size(); k-- > 0;) {
                    if (SameShape(shown[k], p)) shown.erase(shown.begin() + static_cast<long>(k));
                }
            }
        }
        return shown.size();
    }

    // 618 from the centre to the end angle: centre c, radius r0 (from the
    // radius point east of c), start angle 0, end angle 90 degrees.
    void Arc4ToEndAngle(const DPT& c, double r0, double end_angle = kQuarterTurn) {
        // The clicks give the centre, the radius, the start angle and the end angle in that order.
        // The radius click and the start angle click share one point east of the centre, which is
        // what makes the start angle 0; the moves between them let the band be drawn and taken off
        // on the way.
        ClickAt(c.x, c.y);
        MoveTo(c.x + r0 / 2, c.y);
        ClickAt(c.x + r0, c.y);
        MoveTo(c.x + r0, c.y + 1);
        ClickAt(c.x + r0, c.y);
        MoveTo(c.x + r0 * std::cos(end_angle / 2), c.y + r0 * std::sin(end_angle / 2));
        ClickAt(c.x + r0 * std::cos(end_angle), c.y + r0 * std::sin(end_angle));
    }

    // Needs at least one wall in the list, for with No at 0 the index would be -1. Callers assert
    // the count first.
    const WALL& Last() const { return CWallList::data[CWallList::No - 1]; }
};

// The radii and angles of an arc wall's frame: body inner, outer, finish
// inner, outer, and the angles of the body and of the finish.
struct ArcWant {
    double r[4];
    double body_start, body_end;
    // One value for each finish radius, where the body needs a single pair: a run-on of fixed
    // length covers a larger angle on a smaller radius. A run-on of 10 is 10/77, about 0.130, on
    // the inner finish and 10/125, which is 0.08, on the outer.
    double finish_start[2], finish_end[2];
};

void ExpectArcWall(const WALL& w, const ArcWant& want, const std::string& label) {
    // Stops here for a straight wall, which counts no circles and whose frame is read through its
    // straight sides, not its arcs. The unary plus makes a plain value of the field, since the
    // comparing macros take their arguments by reference and a packed field cannot be bound so;
    // EXPECT_NEAR takes doubles by value and needs no plus.
    ASSERT_GT(+w.circle_count, 0) << label;
    for (int k = 0; k < 4; ++k) {
        // k / 2 picks the body or the finish and k % 2 the inner or outer face, the order of
        // ArcWant::r. With k = 3 this is frame[1], faces[1]: the outer finish.
        const CIRL& c = w.frame[k / 2].arc.faces[k % 2];
        EXPECT_NEAR(c.radius, want.r[k], kEps) << label << " radius " << k;
        if (k < 2) {
            EXPECT_NEAR(c.start, want.body_start, kEps) << label << " body start " << k;
            EXPECT_NEAR(c.end, want.body_end, kEps) << label << " body end " << k;
        } else {
            EXPECT_NEAR(c.start, want.finish_start[k - 2], kEps) << label << " finish start " << k;
            EXPECT_NEAR(c.end, want.finish_end[k - 2], kEps) << label << " finish end " << k;
        }
    }
    // The caps join the arcs' ends.
    for (int s = 0; s < 2; ++s) {
        // The ends are worked out from the wall's own faces, not from the wanted values, so a cap
        // that no longer fits its arcs fails even where the radii are right. A cap runs from the
        // inner face to the outer: x1 is compared with the inner arc's end and y2 with the
        // outer's.
        const ARC_SIDE& side = w.frame[s].arc;
        DPT a{}, b{};
        GetCircleSpt(&side.faces[0], &a);
        GetCircleSpt(&side.faces[1], &b);
        EXPECT_NEAR(side.caps[0].x1, a.x, kEps) << label;
        EXPECT_NEAR(side.caps[0].y2, b.y, kEps) << label;
        GetCircleEpt(&side.faces[0], &a);
        GetCircleEpt(&side.faces[1], &b);
        EXPECT_NEAR(side.caps[1].x1, a.x, kEps) << label;
        EXPECT_NEAR(side.caps[1].y2, b.y, kEps) << label;
    }
}

// t 40, finish 5 outside, 3 inside, run-on 10, guide radius 100: the
// centred radii are 80 and 120, the finish 77 and 125; the finish reaches
// past the body by 10 along the centred finish radii whatever the side.
TEST_F(WallArcsTest, CentreRadiusAnglesLayTheWallOnTheCursorsSideOrCentred) {
    // Runs the same four clicks with different shifts, so that what changes between the rows is
    // where the body lies about the guide of radius 100.
    const DPT c{100, -100};
    struct Row {
        const char* name;
        double shift;
        int auto_side;
        double side_distance;  // of the side click from the centre; 0: no side step
        double inner, outer;
    };
    // The side click counts by its distance from the guide, measured against the thickness of 40.
    // At 30 from the centre it is 70 inside and at 165 it is 65 outside, so both choose a side; at
    // 125 it is 25 away and the wall is centred, 100 - 20 to 100 + 20. With a shift of 10 the
    // inside body starts at 100 - 10 and ends 40 further out, at 130.
    const Row rows[] = {
        {"automatic side: built at the end angle", 20, 1, 0, 80, 120},
        {"shift of half the thickness: built at the end angle", 20, 0, 0, 80, 120},
        {"shift 0, cursor well inside: inner face on the guide", 0, 0, 30, 100, 140},
        {"shift 0, cursor well outside: outer face on the guide", 0, 0, 165, 60, 100},
        {"cursor within a thickness of the guide: centred", 0, 0, 125, 80, 120},
        {"shift 10 inside: the inner face 10 inside the guide", 10, 0, 30, 90, 130},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Ready(CWallCommand::kArc4, Params(40, r.shift, 5, 3, 10), r.auto_side);
        // Taken anew for each row because the loop empties the wall list but leaves the undo
        // stack, so the steps of earlier rows are still counted.
        const int steps_before = CUndoStack::UndoSteps();
        Arc4ToEndAngle(c, 100);
        if (r.side_distance > 0) {
            EXPECT_EQ(CWallList::No, 0) << "waits for the side";
            EXPECT_EQ(Shared().wall_step, 6);
            EXPECT_EQ(Guide(), "マウスカーソルを移動して任意の位置で左ボタンを押して下さい。");
            // Puts the click on the 45 degree diagonal, in the middle of the arc, at exactly
            // side_distance from the centre. The move before it goes 3 further east, so the band
            // has been shown for another place than the one clicked.
            const double d = r.side_distance / std::sqrt(2.0);
            MoveTo(c.x + d + 3, c.y + d);
            ClickAt(c.x + d, c.y + d);
        }
        ASSERT_EQ(CWallList::No, 1);
        // The finish radii follow the chosen side while the finish angles do not. In the row 100
        // to 140 the inner finish has radius 97, yet it starts at -10/77, about -0.130, and not at
        // -10/97, about -0.103.
        ExpectArcWall(Last(), ArcWant{{r.inner, r.outer, r.inner - 3, r.outer + 5},
                                      0,
                                      kQuarterTurn,
                                      {-10.0 / 77, -10.0 / 125},
                                      {kQuarterTurn + 10.0 / 77, kQuarterTurn + 10.0 / 125}},
                      r.name);
        EXPECT_NEAR(Last().param.start.x, 200, kEps) << "the guide runs from the start angle";
        EXPECT_NEAR(Last().param.start.y, -100, kEps);
        EXPECT_NEAR(Last().param.end.x, 100, kEps);
        EXPECT_NEAR(Last().param.end.y, 0, kEps);
        // Two caps on the body and two on the finish.
        EXPECT_EQ(+Last().line_count, 4);
        EXPECT_EQ(Shared().wall_step, 2) << "the next wall starts at its centre";
        EXPECT_EQ(CUndoStack::UndoSteps(), steps_before + 1);
        EXPECT_EQ(BandLeft(), 0u) << "nothing of the band stays";
        EXPECT_EQ(Beeps(), 0);
        module.release();
        CWallList().FreeMemory();
    }
}

TEST_F(WallArcsTest, CentreRadiusAnglesShowWholeCirclesThenTheArcWhileTheMouseMoves) {
    const DPT c{100, -100};
    Ready(CWallCommand::kArc4, Params(40, 0, 5, 3, 10));
    ClickAt(c.x, c.y);
    EXPECT_EQ(Guide(), "マウスカーソルを移動して半径を指定して下さい。");
    MoveTo(c.x + 60, c.y);
    // Points into the work list, so the checks after a later move read what that move wrote. Entry
    // 0 is the guide, 1 and 2 are the body's inner and outer face, 3 and 4 those of the finish.
    const CIRL* arcs = CWorkList::data.cirl;
    EXPECT_NEAR(arcs[0].radius, 60, kEps);
    // The band is centred while the radius is being chosen, although the shift is 0: 60 - 20 gives
    // 40 here, and the outer finish is 60 + 20 + 5. The side is settled only after the end angle.
    EXPECT_NEAR(arcs[1].radius, 40, kEps);
    EXPECT_NEAR(arcs[4].radius, 85, kEps);
    // Equal start and end angles stand for a full circle, wherever on it they lie. While the start
    // angle is being chosen, both follow the cursor.
    EXPECT_EQ(+arcs[1].start, +arcs[1].end) << "a whole circle";
    EXPECT_GT(BandLeft(), 0u);
    MoveTo(c.x + 100, c.y);
    EXPECT_NEAR(arcs[2].radius, 120, kEps) << "the band follows the cursor";
    ClickAt(c.x + 100, c.y);
    MoveTo(c.x, c.y + 100);
    EXPECT_NEAR(arcs[1].start, kQuarterTurn, kEps) << "whole circles at the cursor's angle";
    EXPECT_NEAR(arcs[1].end, kQuarterTurn, kEps);
    // The start angle is fixed at 0, not at the quarter turn the cursor last showed. From here the
    // arcs have two different ends and the finish gets its run-on.
    ClickAt(c.x + 100, c.y);
    MoveTo(c.x - 100, c.y);
    EXPECT_NEAR(arcs[1].start, 0, kEps);
    EXPECT_NEAR(arcs[1].end, kQuarterTurn * 2, 1e-6);
    EXPECT_NEAR(arcs[3].end, kQuarterTurn * 2 + 10.0 / 77, 1e-6) << "the finish runs on past the end";

    // Cancel takes the band off and goes back to the centre.
    module.cancel();
    EXPECT_EQ(BandLeft(), 0u);
    EXPECT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(CWallList::No, 0);
}

TEST_F(WallArcsTest, CancelAtTheSideStepLeavesTheScreenAsItWas) {
    const DPT c{100, -100};
    Ready(CWallCommand::kArc4, Params(40, 0, 5, 3, 10));
    Arc4ToEndAngle(c, 100);
    // Two moves, so that the second has to take off the first one's band before drawing its own.
    // The cancel then has one band to remove, and a leftover of either would be counted.
    MoveTo(c.x + 20, c.y + 20);
    MoveTo(c.x + 25, c.y + 20);
    ASSERT_EQ(Shared().wall_step, 6);
    module.cancel();
    EXPECT_EQ(BandLeft(), 0u);
    EXPECT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(CWallList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// A ring has no ends: its finish arcs are whole circles, not arcs run on
// round from the start.
TEST_F(WallArcsTest, AnEndAngleOnTheStartAngleMakesARingWithWholeFinishCircles) {
    const DPT c{100, -100};
    Ready(CWallCommand::kArc4, Params(40, 20, 5, 3, 10));
    // With an end angle of 0 the last click falls on the point of the radius and start angle
    // clicks. Had the run-on been applied, the inner finish would go from -10/77 to 10/77, a short
    // arc about the start and no circle.
    Arc4ToEndAngle(c, 100, 0);
    ASSERT_EQ(CWallList::No, 1);
    ExpectArcWall(Last(), ArcWant{{80, 120, 77, 125}, 0, 0, {0, 0}, {0, 0}}, "ring");
}

TEST_F(WallArcsTest, RadiiThatPutAFaceAtOrInsideTheCentreAreRefused) {
    const DPT c{100, -100};
    struct Row {
        const char* name;
        double radius;
        double finish_inside;
    };
    // The radius is tested for the centred wall, half the thickness being 20. A radius of 15 puts
    // the inner face at -5 and 20 puts it at 0, which is refused as well. At 22 the face itself is
    // good, at 2, but a finish of 3 inside it reaches -1.
    const Row rows[] = {
        {"radius click on the centre", 0, 0},
        {"inner face inside the centre", 15, 0},
        {"inner face on the centre", 20, 0},
        {"inner finish inside the centre", 22, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Ready(CWallCommand::kArc4, Params(40, 20, 5, r.finish_inside, 10));
        ClickAt(c.x, c.y);
        MoveTo(c.x + r.radius, c.y);
        ClickAt(c.x + r.radius, c.y);
        EXPECT_EQ(Beeps(), 1);
        EXPECT_EQ(Shared().wall_step, 3) << "the radius is asked again";
        ClickAt(c.x + 100, c.y);
        EXPECT_EQ(Shared().wall_step, 4) << "a sound radius is taken";
        module.release();
    }
    EXPECT_EQ(CWallList::No, 0);
}

TEST_F(WallArcsTest, ASideThatPutsAFaceInsideTheCentreBeepsAndWaitsForAnotherSide) {
    const DPT c{100, -100};
    Ready(CWallCommand::kArc4, Params(40, 0, 0, 0, 0));
    // The radius step accepts 30, since centred the inner face lies at 10. The side can therefore
    // still turn out impossible at the last step, and that has to be caught there.
    Arc4ToEndAngle(c, 30);
    ASSERT_EQ(Shared().wall_step, 6);
    // Outside: the inner face would lie at 30 - 40.
    MoveTo(c.x + 100, c.y + 100);
    ClickAt(c.x + 100, c.y + 100);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CWallList::No, 0);
    EXPECT_EQ(Shared().wall_step, 6);
    // Near the guide (here anywhere within 70 of the centre) the wall is
    // centred, which leaves its inner face at 10.
    MoveTo(c.x + 1, c.y);
    ClickAt(c.x + 1, c.y);
    ASSERT_EQ(CWallList::No, 1);
    // Without finish thickness or run-on the finish coincides with the body, in radii and in
    // angles.
    ExpectArcWall(Last(), ArcWant{{10, 50, 10, 50}, 0, kQuarterTurn, {0, 0}, {kQuarterTurn, kQuarterTurn}}, "centred");
    EXPECT_EQ(BandLeft(), 0u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(std::isfinite(Last().circles[k].radius));
        EXPECT_TRUE(std::isfinite(Last().circles[k].start));
    }
}

// Reference points 1 and 2 and a third point on the circle of radius 100
// about (100, -100): (200, -100), (100, 0) and (160, -20) or (40, -180).
TEST_F(WallArcsTest, ThreePointsLayTheArcThroughTheThirdPoint) {
    struct Row {
        const char* name;
        DPT third;
        int auto_side;
        double side_distance;  // 0: built at the third point
        double inner, outer;
        double start, end;
    };
    // Arcs run counter-clockwise from start to end. Seen from the centre, (160, -20) lies at about
    // 53 degrees, between reference point 1 at 0 and point 2 at 90, so the arc goes from 0 to 90.
    // (40, -180) lies at about 233 degrees, outside that range, so the arc starts at point 2 and
    // goes the long way round to point 1.
    const Row rows[] = {
        {"centred, third point on the short arc", {160, -20}, 1, 0, 80, 120, 0, kQuarterTurn},
        {"centred, third point on the long way round", {40, -180}, 1, 0, 80, 120, kQuarterTurn, 0},
        {"shift 0, side inside", {160, -20}, 0, 30, 100, 140, 0, kQuarterTurn},
        {"shift 0, side outside", {160, -20}, 0, 170, 60, 100, 0, kQuarterTurn},
    };
    const DPT c{100, -100};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Ready(CWallCommand::kArc3, Params(40, r.auto_side ? 20 : 0, 5, 3, 10), r.auto_side);
        const int steps_before = CUndoStack::UndoSteps();
        ClickAt(200, -100);
        EXPECT_EQ(Guide(), "基準点２を選択してください。");
        ClickAt(100, 0);
        EXPECT_EQ(Shared().wall_step, 4);
        // One unit off the third point the cursor defines a slightly different circle, so this
        // band does not coincide with the wall that is stored.
        MoveTo(r.third.x + 1, r.third.y);
        EXPECT_GT(BandLeft(), 0u) << "the arc through the cursor";
        ClickAt(r.third.x, r.third.y);
        if (r.side_distance > 0) {
            EXPECT_EQ(Shared().wall_step, 5);
            EXPECT_EQ(CWallList::No, 0);
            const double d = r.side_distance / std::sqrt(2.0);
            MoveTo(c.x + d + 2, c.y + d);
            ClickAt(c.x + d, c.y + d);
        }
        ASSERT_EQ(CWallList::No, 1);
        // The angles are compared as they stand, without bringing them into one turn: a finish
        // starting before angle 0 is wanted as -10/77, and 2 pi - 10/77 would fail.
        ExpectArcWall(Last(), ArcWant{{r.inner, r.outer, r.inner - 3, r.outer + 5},
                                      r.start,
                                      r.end,
                                      {r.start - 10.0 / 77, r.start - 10.0 / 125},
                                      {r.end + 10.0 / 77, r.end + 10.0 / 125}},
                      r.name);
        // The guide starts where the arc starts, which is not always the first point clicked: in
        // the long way round it is reference point 2, at (100, 0).
        EXPECT_NEAR(Last().param.start.x, c.x + 100 * std::cos(r.start), 1e-6);
        EXPECT_NEAR(Last().param.start.y, c.y + 100 * std::sin(r.start), 1e-6);
        EXPECT_EQ(Shared().wall_step, 2);
        EXPECT_EQ(Shared().click_pts[0].x, 0) << "the points are forgotten";
        EXPECT_EQ(CUndoStack::UndoSteps(), steps_before + 1);
        EXPECT_EQ(BandLeft(), 0u);
        module.release();
        CWallList().FreeMemory();
    }
}

TEST_F(WallArcsTest, ThreePointsOnOneLineOrTwoEqualPointsBeepAndStoreNothing) {
    struct Row {
        const char* name;
        DPT p1, p2, p3;
    };
    // The first two rows lie on the line x + y = 100, one between the reference points and one
    // beyond them, where no circle of finite radius passes through all three. In the last two rows
    // two points coincide and fix no single circle.
    const Row rows[] = {
        {"three points on one line", {200, -100}, {100, 0}, {150, -50}},
        {"third point beyond the line's end", {200, -100}, {100, 0}, {0, 100}},
        {"reference points equal", {200, -100}, {200, -100}, {160, -20}},
        {"third point on reference point 1", {200, -100}, {100, 0}, {200, -100}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Ready(CWallCommand::kArc3, Params(40, 20, 5, 3, 10), 1);
        ClickAt(r.p1.x, r.p1.y);
        ClickAt(r.p2.x, r.p2.y);
        MoveTo(r.p3.x, r.p3.y);
        ClickAt(r.p3.x, r.p3.y);
        // One beep in all: moving over the bad point is silent, and the click alone is refused.
        EXPECT_EQ(Beeps(), 1);
        EXPECT_EQ(CWallList::No, 0);
        EXPECT_EQ(Shared().wall_step, 4) << "the third point is asked again";
        // The move over the bad point has already been through the band's computation. A zero
        // divisor there would leave infinities or NaN in the work list, and this looks for them.
        for (int k = 1; k <= 4; ++k) {
            EXPECT_TRUE(std::isfinite(CWorkList::data.cirl[k].radius));
            EXPECT_TRUE(std::isfinite(CWorkList::data.cirl[k].x));
        }
        // A sound third point still makes the wall.
        if (r.p1.x != r.p2.x || r.p1.y != r.p2.y) {
            ClickAt(160, -20);
            EXPECT_EQ(CWallList::No, 1);
        }
        module.cancel();
        EXPECT_EQ(BandLeft(), 0u);
        module.release();
        CWallList().FreeMemory();
    }
}

// The reference points stay marked from their clicks to the third point;
// a cancel at any step leaves no mark and no band behind.
TEST_F(WallArcsTest, CancelAtEveryStepOfThreePointsLeavesNoMarkOrBand) {
    const DPT points[3] = {{200, -100}, {100, 0}, {160, -20}};
    for (int clicks = 0; clicks <= 3; ++clicks) {
        SCOPED_TRACE(clicks);
        // The shift of 0 matters: the third click then leads to the side step, 5, which is 2 + 3
        // clicks. With the automatic side it would store the wall, and there would be nothing to
        // cancel.
        Ready(CWallCommand::kArc3, Params(40, 0, 5, 3, 10));
        for (int k = 0; k < clicks; ++k) ClickAt(points[k].x, points[k].y);
        MoveTo(30, -120);
        MoveTo(31, -120);
        ASSERT_EQ(Shared().wall_step, 2 + clicks);
        if (clicks > 0) {
            EXPECT_GT(BandLeft(), 0u);
        }
        module.cancel();
        EXPECT_EQ(BandLeft(), 0u);
        EXPECT_EQ(Shared().wall_step, 2);
        EXPECT_EQ(CWallList::No, 0);
        module.release();
    }
}

// Each wall is one undo step: undone it leaves the list, redone it comes
// back as it was made, twice over.
TEST_F(WallArcsTest, EachArcWallIsOneUndoStepUndoneAndRedoneTwice) {
    Ready(CWallCommand::kArc3, Params(40, 20, 5, 3, 10), 1);
    ClickAt(200, -100);
    ClickAt(100, 0);
    ClickAt(160, -20);
    ASSERT_EQ(CWallList::No, 1);
    // A copy, because Last() refers into the list and the undo below takes that wall out of it.
    const WALL made = Last();
    const FRAME2 frame{{made.frame[0].arc, made.frame[1].arc}};
    // The second round shows that a redone wall can be undone again and that the redo rebuilds it
    // the same way, with no drift from the first time.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(CWallList::No, 0);
        ASSERT_EQ(CUndoStack().Redo(), 1);
        ASSERT_EQ(CWallList::No, 1);
        const FRAME2 again{{Last().frame[0].arc, Last().frame[1].arc}};
        for (int k = 0; k < 4; ++k) {
            const CIRL& a = frame.sides[k / 2].faces[k % 2];
            const CIRL& b = again.sides[k / 2].faces[k % 2];
            EXPECT_NEAR(a.radius, b.radius, kEps);
            EXPECT_NEAR(a.start, b.start, kEps);
            EXPECT_NEAR(a.end, b.end, kEps);
        }
    }
}

class RefFigureTest : public WallArcsTest {
protected:
    // Base figures shown in the display list.
    void Show(const std::vector<LINE>& lines, const std::vector<CIRL>& circles) {
        std::vector<LINE> shown_lines;
        for (const LINE& l : lines) {
            // Starts as a copy of the base line, so whatever the conversion does not set keeps the
            // line's own value.
            LINE s = l;
            EXPECT_EQ(zem.BasToDspLine(&l, &s), 1);
            shown_lines.push_back(s);
        }
        std::vector<CIRL> shown_circles;
        for (const CIRL& c : circles) shown_circles.push_back(Shown(c));
        pick.Show(shown_lines);
        pick.Show(shown_circles);
    }
};

TEST_F(RefFigureTest, APickedLineBecomesTheGuideOfAStraightWall) {
    // The line from (-100, -100) to (200, -100); t 40, finishes 5 left and
    // 3 right, run-on 10.
    Show({Ln(0, -100, -100, 200, -100)}, {});
    Ready(CWallCommand::kRefFigure, Params(40, 20, 5, 3, 10), 1);
    EXPECT_EQ(Guide(), "") << "620 has no guide text";
    MoveTo(50, -100);
    EXPECT_EQ(+CWorkList::data.line[0].x2, 200) << "the line under the cursor is held";
    ClickAt(50, -100);
    ASSERT_EQ(CWallList::No, 1);
    const WALL& w = Last();
    EXPECT_EQ(+w.circle_count, 0);
    const STRAIGHT_SIDE& body = w.frame[0].straight;
    const STRAIGHT_SIDE& finish = w.frame[1].straight;
    // The stored line runs east, so its left is towards larger y. The body is centred, -100 + 20
    // and -100 - 20, with finish 1 on top at -80 + 5 and finish 2 below at -120 - 3.
    EXPECT_NEAR(body.lines[0].y1, -80, kEps) << "face a on the left of the stored direction";
    EXPECT_NEAR(body.lines[1].y1, -120, kEps);
    EXPECT_NEAR(body.lines[0].x1, -100, kEps);
    EXPECT_NEAR(body.lines[0].x2, 200, kEps);
    EXPECT_NEAR(finish.lines[0].y1, -75, kEps) << "finish 1 on the left";
    EXPECT_NEAR(finish.lines[1].y1, -123, kEps);
    EXPECT_NEAR(finish.lines[0].x1, -110, kEps) << "the finish runs on past both ends";
    EXPECT_NEAR(finish.lines[0].x2, 210, kEps);
    // The guide keeps the ends of the picked line; the run-on of 10 lengthens the finish alone.
    EXPECT_NEAR(w.param.start.x, -100, kEps);
    EXPECT_NEAR(w.param.end.x, 200, kEps);
    EXPECT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

TEST_F(RefFigureTest, AWallBesideAPickedLineTakesTheSideOfTheCursor) {
    Show({Ln(0, -100, -100, 200, -100)}, {});
    Ready(CWallCommand::kRefFigure, Params(40, 0, 0, 0, 0));
    MoveTo(50, -100);
    ClickAt(50, -100);
    ASSERT_EQ(Shared().wall_step, 3);
    EXPECT_EQ(CWallList::No, 0);
    // At 80 above the guide the cursor is further off than the thickness of 40, so a side is
    // chosen and the wall is not centred.
    MoveTo(50, -20);
    MoveTo(51, -20);
    ClickAt(50, -20);
    ASSERT_EQ(CWallList::No, 1);
    const STRAIGHT_SIDE& body = Last().frame[0].straight;
    const double a = body.lines[0].y1, b = body.lines[1].y1;
    // Sorted first, so the check is on the band the body covers, from -100 to -60, and does not
    // depend on which of the two faces is stored first.
    const double lo = std::min(a, b), hi = std::max(a, b);
    EXPECT_NEAR(lo, -100, kEps) << "the far face on the guide";
    EXPECT_NEAR(hi, -60, kEps) << "the body on the cursor's side";
    EXPECT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(BandLeft(), 0u);
}

TEST_F(RefFigureTest, APickedArcOrCircleBecomesTheGuideOfAnArcWall) {
    struct Row {
        const char* name;
        CIRL figure;
        int auto_side;
        double side_x;  // window side click east of the centre by this; 0: none
        ArcWant want;
    };
    // The whole circle keeps its angles of 0 and a full turn on the body, unlike the ring drawn
    // with 618, where both are 0. Its finish still has to come out as whole circles, with equal
    // angles and no run-on. In the middle row the side click is 20 from the centre, 80 inside the
    // guide.
    const Row rows[] = {
        {"quarter arc, centred",
         Ci(0, 100, -100, 100, 0, kQuarterTurn),
         1,
         0,
         {{80, 120, 77, 125}, 0, kQuarterTurn, {-10.0 / 77, -10.0 / 125}, {kQuarterTurn + 10.0 / 77, kQuarterTurn + 10.0 / 125}}},
        {"quarter arc, shift 0, side inside",
         Ci(0, 100, -100, 100, 0, kQuarterTurn),
         0,
         20,
         {{100, 140, 97, 145}, 0, kQuarterTurn, {-10.0 / 77, -10.0 / 125}, {kQuarterTurn + 10.0 / 77, kQuarterTurn + 10.0 / 125}}},
        {"whole circle: a ring with whole finish circles",
         Ci(0, 100, -100, 100, 0, kWholeTurn),
         1,
         0,
         {{80, 120, 77, 125}, 0, kWholeTurn, {0, 0}, {0, 0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Show({}, {r.figure});
        Ready(CWallCommand::kRefFigure, Params(40, r.auto_side ? 20 : 0, 5, 3, 10), r.auto_side);
        // On the arc at 45 degrees.
        const double d = 100 / std::sqrt(2.0);
        MoveTo(100 + d, -100 + d);
        ClickAt(100 + d, -100 + d);
        if (r.side_x > 0) {
            ASSERT_EQ(Shared().wall_step, 3);
            MoveTo(100 + r.side_x + 1, -100);
            ClickAt(100 + r.side_x, -100);
        }
        ASSERT_EQ(CWallList::No, 1);
        ExpectArcWall(Last(), r.want, r.name);
        EXPECT_EQ(Shared().wall_step, 2);
        EXPECT_EQ(BandLeft(), 0u);
        module.release();
        CWallList().FreeMemory();
    }
}

TEST_F(RefFigureTest, LinesComeBeforeCirclesAndShortOrMissingFiguresMakeNothing) {
    // A circle through the long line's middle, and a line too short to
    // give a direction.
    Show({Ln(0, -100, -100, 200, -100), Ln(0, 300, -200, 300.05, -200)}, {Ci(0, 50, -200, 100)});
    Ready(CWallCommand::kRefFigure, Params(40, 20), 1);

    // The short guide beeps and the step stays.
    ClickAt(300, -200);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CWallList::No, 0);
    EXPECT_EQ(Shared().wall_step, 2);

    // Empty space: nothing, without a beep.
    ClickAt(400, -400);
    // The count is still the one from the short line. Beeps add up over this test, and the later
    // check for 1 relies on that too.
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CWallList::No, 0);
    EXPECT_EQ(Shared().wall_step, 2);

    // On the line and the circle: both are marked, the line wins, and
    // the circle's mark goes too.
    surface.Clear();
    MoveTo(50, -100);
    ClickAt(50, -100);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_EQ(+Last().circle_count, 0) << "a straight wall";
    EXPECT_EQ(Beeps(), 1);
    std::vector<COLORREF> circle_colours;
    for (const Primitive& p : surface.Log()) {
        // Both kinds are gathered, so the check holds whichever of them the circle is drawn with.
        if (p.kind == CRecordingSurface::Kind::Ellipse || p.kind == CRecordingSurface::Kind::Arc) {
            circle_colours.push_back(p.colour);
        }
    }
    // An ASSERT, because front() and back() below must not be called on an empty vector.
    ASSERT_GE(circle_colours.size(), 2u) << "marked, then drawn as itself again";
    EXPECT_NE(circle_colours.front(), 0u) << "the mark";
    EXPECT_EQ(circle_colours.back(), 0u) << "its own colour";
}

TEST_F(RefFigureTest, CancelTakesTheSideBandOffAndAsksForTheParametersAgain) {
    Show({Ln(0, -100, -100, 200, -100)}, {Ci(0, 100, -300, 100, 0, kQuarterTurn)});
    for (int arc = 0; arc < 2; ++arc) {
        SCOPED_TRACE(arc ? "arc" : "line");
        // Finishes apart from the body, so that no two band figures coincide.
        Ready(CWallCommand::kRefFigure, Params(40, 0, 5, 3, 10));
        const double d = 100 / std::sqrt(2.0);
        // For the arc this is its point at 45 degrees, for the line its middle. The moves below
        // end 60 above it, more than the thickness away from either guide, so the band shown is
        // that of a wall to one side.
        const DPT on = arc ? DPT{100 + d, -300 + d} : DPT{50, -100};
        MoveTo(on.x, on.y);
        ClickAt(on.x, on.y);
        ASSERT_EQ(Shared().wall_step, 3);
        MoveTo(on.x + 5, on.y + 60);
        MoveTo(on.x + 6, on.y + 60);
        EXPECT_GT(BandLeft(), 0u);
        module.cancel();
        EXPECT_EQ(BandLeft(), 0u);
        // Back to step 1, where a cancelled 618 or 619 returns to step 2 and keeps its parameters.
        EXPECT_EQ(Shared().wall_step, 1);
        EXPECT_EQ(CWallList::No, 0);
        module.release();
    }
}

}  // namespace
