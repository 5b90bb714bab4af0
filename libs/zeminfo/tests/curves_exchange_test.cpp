// Splines, circles and ellipses as polylines.
#include <cmath>
#include <memory>
#include <vector>

#include "geometry_fixture.h"
#include "geomkit/geometry.h"

namespace {

using CurvesExchange = DrawingState;

// Owns the vertex array that Exchange hands over.
struct Polyline {
    // Zeroed so that the destructor deletes a null pointer, which does nothing, when Exchange
    // refuses and leaves the structure alone. A Polyline must not be copied, as both copies would
    // delete the same array.
    POLY poly{};
    ~Polyline() { delete[] poly.points; }
    const DPT& operator[](int i) const { return poly.points[i]; }
    int count() const { return poly.count; }
};

DPT Mid(DPT a, DPT b) { return Pt((a.x + b.x) / 2, (a.y + b.y) / 2); }

TEST_F(CurvesExchange, SplineVertexCounts) {
    struct Case {
        uint8_t type;
        int points;
        int vertices;
    };
    // Type 0 gives 21 samples for each inner point plus the two ends: 5 points make 3 * 21 + 2 =
    // 65. Type 1 gives 21 for each full piece of three further points after the first: 7 points
    // make 2 * 21 = 42, with no vertex saved at the join. Too few points still succeed, with no
    // vertices.
    const Case cases[] = {
        {0, 3, 23},  // p0, 21 samples, p2
        {0, 5, 65},
        {0, 2, 0},
        {0, 0, 0},
        {1, 4, 21},
        {1, 6, 21},  // the two points beyond the first piece are ignored
        {1, 7, 42},
        {1, 3, 0},
    };
    const std::vector<DPT> all = {Pt(0, 0), Pt(10, 20), Pt(20, 0), Pt(30, 10),
                                  Pt(40, 0), Pt(50, 5),  Pt(60, 0)};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " with " << c.points);
        std::vector<DPT> points(all.begin(), all.begin() + c.points);
        SPLN spline{};
        spline.header.colour = 0x123456;
        spline.type = c.type;
        spline.count = c.points;
        spline.points = points.data();
        Polyline result;
        ASSERT_EQ(info.Exchange(&spline, &result.poly), 1);
        EXPECT_EQ(+result.count(), +c.vertices);
        EXPECT_NE(+result.poly.points, nullptr);
        EXPECT_EQ(+result.poly.header.colour, 0x123456);
    }
}

TEST_F(CurvesExchange, SplinesRunFromTheirFirstToTheirLastPoint) {
    std::vector<DPT> points = {Pt(0, 0), Pt(10, 20), Pt(20, 0), Pt(30, 10)};
    SPLN spline{};
    spline.type = 0;
    spline.count = 3;
    spline.points = points.data();
    Polyline quadratic;
    ASSERT_EQ(info.Exchange(&spline, &quadratic.poly), 1);
    EXPECT_PT_NEAR(points[0], quadratic[0], 0);
    // For (0, 0), (10, 20), (20, 0) the first and last of the 21 samples are (5, 10) and (15, 10).
    // The sampled curve stops at these midpoints, so the end points are added at index 0 and 22.
    EXPECT_PT_NEAR(Mid(points[0], points[1]), quadratic[1], 1e-12);
    EXPECT_PT_NEAR(Mid(points[1], points[2]), quadratic[21], 1e-9);
    EXPECT_PT_NEAR(points[2], quadratic[22], 0);

    // Type 1 begins and ends on its own points, so nothing is added: index i stands for t = i /
    // 20.
    spline.type = 1;
    spline.count = 4;
    Polyline bezier;
    ASSERT_EQ(info.Exchange(&spline, &bezier.poly), 1);
    EXPECT_PT_NEAR(points[0], bezier[0], 0);
    EXPECT_PT_NEAR(Pt(15, 8.75), bezier[10], 1e-9);  // t = 0.5: weights 1/8, 3/8, 3/8, 1/8
    EXPECT_PT_NEAR(points[3], bezier[20], 1e-9);
}

TEST_F(CurvesExchange, UnusableSplinesAreRefused) {
    std::vector<DPT> points(4);
    SPLN spline{};
    spline.type = 2;
    spline.count = 4;
    spline.points = points.data();
    POLY result{};
    // No result can have this count, so finding it again shows that a refusal wrote nothing.
    result.count = -7;
    EXPECT_EQ(info.Exchange(&spline, &result), 0);
    // Type 0 with four points is usable, so the null array alone causes this refusal.
    spline.type = 0;
    spline.points = nullptr;
    EXPECT_EQ(info.Exchange(&spline, &result), 0);
    EXPECT_EQ(+result.count, -7);
    EXPECT_EQ(+result.points, nullptr);
}

TEST_F(CurvesExchange, CircleSampledEveryDegree) {
    struct Case {
        const char* name;
        double start, end;
        int vertices;
    };
    // A vertex falls on each full degree from the start, and the end closes the row unless it
    // already lies on one: 6.27 radians are 359.2 degrees, giving 360 + 1 vertices. That arc is
    // 0.013 short of a whole turn, too much to count as a whole circle.
    const Case cases[] = {
        {"whole circle, equal angles", 0, 0, 361},
        {"whole circle, 2 pi apart", 1, 1 + kTwoPi, 361},
        {"half circle", 0, kPi, 181},
        {"tenth of a radian", 0, 0.1, 7},  // 0..5 degrees, then the end
        {"almost a whole turn", 0, 6.27, 361},
        {"wrapping arc", 3, -3, 18},  // 3 to 2 pi - 3: 16 degrees and a bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CIRL circle = MakeCircle(0, 100, 50, 10, c.start, c.end);
        Polyline result;
        ASSERT_EQ(info.Exchange(&circle, &result.poly), 1);
        ASSERT_EQ(+result.count(), +c.vertices);
        DPT start, end;
        GetCircleSpt(&circle, &start);
        GetCircleEpt(&circle, &end);
        // A whole circle is walked from angle 0 whatever its start angle, so the case from 1 to 1
        // + 2 pi also begins at (110, 50).
        const bool whole = std::fabs(std::fabs(c.end - c.start) - kTwoPi) < 0.001 || c.start == c.end;
        EXPECT_PT_NEAR(whole ? Pt(110, 50) : start, result[0], 1e-9);
        EXPECT_PT_NEAR(whole ? Pt(110, 50) : end, result[c.vertices - 1], 1e-9);
        // Consecutive vertices a degree apart, the last step no longer.
        for (int i = 1; i < result.count(); ++i) {
            ASSERT_LE(Dist(result[i - 1], result[i]), 10 * kPi / 180 + 1e-9) << i;
        }
    }
}

// A flat arc becomes its chord; an arc of almost a whole turn, whose chord
// is just as short, does not.
TEST_F(CurvesExchange, OnlyFlatArcsBecomeTheirChord) {
    const CIRL flat = MakeCircle(0, 0, 0, 10, 0, 0.05);
    Polyline chord;
    ASSERT_EQ(info.Exchange(&flat, &chord.poly), 1);
    ASSERT_EQ(+chord.count(), 2);
    EXPECT_PT_NEAR(Pt(10, 0), chord[0], 1e-12);
    EXPECT_PT_NEAR(Pt(10 * std::cos(0.05), 10 * std::sin(0.05)), chord[1], 1e-12);

    // From 0.05 on to 0 the arc wraps through 2 pi - 0.05, or 357.1 degrees: 0 to 357 make 358
    // vertices, and the end is the 359th.
    const CIRL nearly_whole = MakeCircle(0, 0, 0, 10, 0.05, 0);
    Polyline walked;
    ASSERT_EQ(info.Exchange(&nearly_whole, &walked.poly), 1);
    EXPECT_EQ(+walked.count(), 359);
    EXPECT_LT(+walked[177].x, -9.99);  // passes the far side
}

TEST_F(CurvesExchange, StepsThatAreNotAboveZeroAreRefused) {
    const CIRL circle = MakeCircle(0, 0, 0, 10, 0, 1);
    const DAEN ellipse = MakeEllipse(0, 0, 0, 20, 10, 0, 0, 1);
    // NaN is neither above nor below zero, and 1e-9 is above it but would need about 57 billion
    // vertices for one radian, more than an int count can hold.
    for (const double step : {0.0, -1.0, std::nan(""), 1e-9}) {
        SCOPED_TRACE(step);
        POLY result{};
        result.count = 5;
        EXPECT_EQ(info.Exchange(step, &circle, &result), 0);
        EXPECT_EQ(info.Exchange(step, &ellipse, &result), 0);
        EXPECT_EQ(+result.count, 5);
        EXPECT_EQ(+result.points, nullptr);
    }
    Polyline coarse;
    ASSERT_EQ(info.Exchange(90.0, &circle, &coarse.poly), 1);
    EXPECT_EQ(+coarse.count(), 2);  // 0, then the end at 1 radian
}

TEST_F(CurvesExchange, EllipseSampledThroughItsAuxiliaryCircle) {
    struct Case {
        const char* name;
        double axis_x, axis_y, tilt;
        DPT first, middle, last;
    };
    const Case cases[] = {
        {"wide", 20, 10, 0, Pt(10, 0), Pt(0, 5), Pt(-10, 0)},
        {"tall", 10, 20, 0, Pt(5, 0), Pt(0, 10), Pt(-5, 0)},
        {"wide, tilted a quarter", 20, 10, kPi / 2, Pt(0, 10), Pt(-5, 0), Pt(0, -10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The axes are full lengths, so 20 reaches 10 from the centre, and start and end count
        // from the tilted axis: with a quarter turn, angle 0 lands on (0, 10).
        const DAEN ellipse = MakeEllipse(0, 30, 40, c.axis_x, c.axis_y, c.tilt, 0, kPi);
        Polyline result;
        ASSERT_EQ(info.Exchange(&ellipse, &result.poly), 1);
        ASSERT_EQ(+result.count(), 181);
        EXPECT_PT_NEAR(Pt(30 + c.first.x, 40 + c.first.y), result[0], 1e-6);
        EXPECT_PT_NEAR(Pt(30 + c.middle.x, 40 + c.middle.y), result[90], 1e-6);
        EXPECT_PT_NEAR(Pt(30 + c.last.x, 40 + c.last.y), result[180], 1e-6);
    }

    // An ellipse without size is its centre, not a sampling of 0 / 0.
    const DAEN point_like = MakeEllipse(0, 7, 8, 0, 0, 0, 0, 1);
    Polyline centre;
    ASSERT_EQ(info.Exchange(&point_like, &centre.poly), 1);
    ASSERT_GT(centre.count(), 0);
    for (int i = 0; i < centre.count(); ++i) EXPECT_PT_NEAR(Pt(7, 8), centre[i], 0);

    // A whole ellipse goes round once, back to its start.
    const DAEN whole = MakeEllipse(0, 0, 0, 20, 10, 0, 0, kTwoPi);
    Polyline round;
    // The step is in degrees: 360 / 0.2 = 1800 steps and the start once more. 0.2 has no exact
    // binary form, so a rounding error must not add or lose a vertex.
    ASSERT_EQ(info.Exchange(0.2, &whole, &round.poly), 1);
    EXPECT_EQ(+round.count(), 1801);
    EXPECT_PT_NEAR(round[0], round[1800], 1e-9);
}

}  // namespace
