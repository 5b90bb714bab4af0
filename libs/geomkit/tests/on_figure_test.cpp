/*
 * Checks the functions that tell where a point meets a figure, and those that halve, compare and
 * build arcs. The hit tests run through tables and share one code: 0 is a miss, 4 an end point,
 * and 1, 2 and 3 the body of a line or spline, a circle and an ellipse. End points have to be
 * decided before the body, since they lie on it too. Arcs run counter-clockwise from start to end,
 * so swapping the two angles gives the other part of the circle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "geomkit/geometry.h"
#include "make_figures.h"

namespace {

// The point (0.1, 0.1) is 0.14 away from the start and still counts as the end, while (5, 0.2) and
// (10.2, 0) miss. The last one lies on the carrying line, so the segment's extent matters too.
TEST(PtOnLine, EndsBeforeTheSegment) {
    const LINE line = MakeLine(0, 0, 10, 0);
    const struct {
        DPT point;
        int32_t result;
    } cases[] = {
        {{0.1, 0.1}, 4}, {{9.95, -0.05}, 4}, {{5, 0.1}, 1}, {{5, -0.1}, 1}, {{5, 0.2}, 0}, {{10.2, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(PtOnLine(&c.point, &line), c.result) << c.point;
}

// A whole circle has no end points: (5.05, 0) lies beside its start angle and gives 2, where the
// quarter arc gives 4 at (5, 0).
TEST(PtOnCircle, WholeCirclesAndArcs) {
    const CIRL whole = WholeCircle(0, 0, 5);
    const CIRL quarter = MakeArc(0, 0, 5, 0, 1.5707963267949);
    // The start is above the end, so the arc runs from 270° through 0 to 45°. It therefore holds
    // (5, 0) but not (0, 5).
    const CIRL across_zero = MakeArc(0, 0, 5, 3 * kTestPi / 2, kTestPi / 4);
    const struct {
        const CIRL* circle;
        DPT point;
        int32_t result;
    } cases[] = {
        {&whole, {5.05, 0}, 2},
        {&whole, {5.06, 0}, 0},
        {&whole, {0, -5}, 2},
        {&quarter, {0, -5}, 0},
        {&quarter, {3.5355, 3.5355}, 2},
        {&quarter, {5, 0}, 4},
        {&quarter, {0.05, 5}, 4},
        {&across_zero, {5, 0}, 2},
        {&across_zero, {0, 5}, 0},
        {&across_zero, {3.5355, -3.5355}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(PtOnCircle(&c.point, c.circle), c.result) << c.point;
}

TEST(PtOnEllipse, EndPointsThenTheCurve) {
    // Half axes 10 and 5; the arc runs from 0 to π/2.
    const DAEN arc = MakeEllipse(0, 0, 20, 10, 0, 0, kTestPi / 2);
    // A quarter turn sends (x, y) to (-y, x): the start (10, 0) moves to (0, 10), and the point
    // (c45, s45) to (-s45, c45).
    const DAEN tilted = MakeEllipse(0, 0, 20, 10, kTestPi / 2, 0, kTestPi / 2);
    const double c45 = 10 * std::cos(kTestPi / 4), s45 = 5 * std::sin(kTestPi / 4);
    const struct {
        const DAEN* ellipse;
        DPT point;
        int32_t result;
    } cases[] = {
        {&arc, {10, 0}, 4},
        {&arc, {0, 5.05}, 4},
        {&arc, {c45, s45}, 3},
        {&arc, {-c45, s45}, 0},  // on the missing part
        {&arc, {5, 5}, 0},
        {&tilted, {0, 10}, 4},
        {&tilted, {-s45, c45}, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(PtOnEllipse(&c.point, c.ellipse), c.result) << c.point;
}

TEST(PtOnSpline, OnTheChordsOfItsSampling) {
    // A quadratic B-spline over (0,0), (10,10), (20,0): its curve runs from
    // (5,5) over (10,7.5) to (15,5), joined to (0,0) and (20,0).
    std::vector<DPT> p = {{0, 0}, {10, 10}, {20, 0}};
    const SPLN quadratic = SplineOf(0, p);
    // A cubic Bézier piece over (0,0), (0,10), (10,10), (10,0): its middle
    // is (5, 7.5).
    std::vector<DPT> q = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const SPLN cubic = SplineOf(1, q);
    std::vector<DPT> two = {{0, 0}, {10, 10}};
    // The probe (5, 5) lies right between these two points, yet the result is 0, because a
    // quadratic needs three.
    const SPLN too_short = SplineOf(0, two);
    // Same points and same probe as the cubic; only the type differs, and that alone turns the hit
    // into a miss.
    const SPLN other_kind = SplineOf(2, q);
    const struct {
        const SPLN* spline;
        DPT point;
        int32_t result;
    } cases[] = {
        {&quadratic, {10, 7.5}, 1},
        {&quadratic, {2, 2}, 1},   // on the leg from the first point
        {&quadratic, {19, 1}, 1},  // on the leg to the last point
        {&quadratic, {10, 9}, 0},
        {&cubic, {5, 7.5}, 1},
        {&cubic, {5, 5}, 0},
        {&too_short, {5, 5}, 0},
        {&other_kind, {5, 7.5}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(PtOnSpline(&c.point, c.spline), c.result) << c.point;
}

// When the start is above the end, a full turn must be added before halving. From 1.5 to -1.5 the
// sweep is 2π - 3, and half of it added to 1.5 gives π, so the middle is (-2, 0). The plain mean
// of the angles would be 0, on the opposite side.
TEST(GetCircleMpt, HalfwayAlongTheArc) {
    const struct {
        CIRL arc;
        DPT middle;
    } cases[] = {
        {MakeArc(0, 0, 2, 1.5, -1.5), {-2, 0}},
        {MakeArc(0, 0, 2, 0, kTestPi), {0, 2}},
        {MakeArc(0, 0, 2, -kTestPi / 2, 0), {std::sqrt(2.0), -std::sqrt(2.0)}},
        {MakeArc(0, 0, 1, 3, 1), {std::cos(2 + kTestPi), std::sin(2 + kTestPi)}},  // across 0
    };
    for (const auto& c : cases) {
        DPT m;
        EXPECT_EQ(GetCircleMpt(&c.arc, &m), 1);
        EXPECT_NEAR(m.x, c.middle.x, 1e-9);
        EXPECT_NEAR(m.y, c.middle.y, 1e-9);
    }
}

TEST(SameCircleAndEllipse, StartMiddleAndEnd) {
    const CIRL a = MakeArc(0, 0, 5, 0, kTestPi);
    const CIRL near = MakeArc(0.05, 0, 5, 0, kTestPi);
    // Has the same two end points as the first arc, swapped, but its middle is (0, -5) instead of
    // (0, 5).
    const CIRL other_half = MakeArc(0, 0, 5, kTestPi, 0);
    EXPECT_EQ(SameCircle(&a, &near), 1);
    EXPECT_EQ(SameCircle(&a, &other_half), 0);

    const DAEN e = MakeEllipse(0, 0, 20, 10, 0, 0, kTestPi);
    const DAEN e_other = MakeEllipse(0, 0, 20, 10, 0, kTestPi, 0);
    EXPECT_EQ(SameEllipse(&e, &e), 1);
    EXPECT_EQ(SameEllipse(&e, &e_other), 0);
}

TEST(MakeCircle, ArcFromTheFirstToTheThirdPointThroughTheSecond) {
    const struct {
        DPT points[3];
        DPT centre;
        double radius, start, end;
    } cases[] = {
        {{{1, 0}, {0, 1}, {-1, 0}}, {0, 0}, 1, 0, M_PI},
        {{{-1, 0}, {0, 1}, {1, 0}}, {0, 0}, 1, 0, M_PI},  // same arc, counter-clockwise of its own
        {{{4, 2}, {2, 4}, {0, 2}}, {2, 2}, 2, 0, M_PI},
        {{{0, -1}, {1, 0}, {0, 1}}, {0, 0}, 1, -M_PI / 2, M_PI / 2},
    };
    for (const auto& c : cases) {
        CIRL out;
        // Filled with a non-zero pattern so that the header comparison below passes only if
        // MakeCircle itself clears those bytes.
        std::memset(&out, 0xAB, sizeof out);
        ASSERT_EQ(MakeCircle(c.points, &out), 1);
        EXPECT_NEAR(out.x, c.centre.x, 1e-12);
        EXPECT_NEAR(out.y, c.centre.y, 1e-12);
        EXPECT_NEAR(out.radius, c.radius, 1e-12);
        EXPECT_NEAR(out.start, c.start, 1e-12);
        EXPECT_NEAR(out.end, c.end, 1e-12);
        const H_FIG zero{};
        EXPECT_EQ(std::memcmp(&out.header, &zero, sizeof zero), 0);
    }
}

TEST(MakeCircle, PointsOnOneLineHaveNoCircle) {
    const DPT cases[][3] = {
        {{0, 0}, {1, 1}, {2, 2}},
        {{0, 0}, {0, 1}, {0, 5}},  // one x throughout
        {{3, 3}, {3, 3}, {5, 1}},  // two points equal
    };
    for (const auto& points : cases) {
        // A known preset tells a record left alone from one partly filled before the failure was
        // noticed.
        CIRL out = WholeCircle(7, 7, 7);
        EXPECT_EQ(MakeCircle(points, &out), 0);
        EXPECT_EQ(+out.x, 7);  // untouched, no infinities stored
        EXPECT_EQ(+out.radius, 7);
    }
}

}  // namespace
