#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "geomkit/geometry.h"
#include "make_figures.h"

namespace {

constexpr double kEps = 1e-9;

void ExpectPoints(const DPT* out, const std::vector<DPT>& expected, double eps = kEps) {
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(out[i].x, expected[i].x, eps) << "point " << i;
        EXPECT_NEAR(out[i].y, expected[i].y, eps) << "point " << i;
    }
}

DPT Untouched() { return {-777, -777}; }

struct SegmentCase {
    const char* what;
    LINE a, b;
    int32_t result;
    std::vector<DPT> points;  // out[0..] afterwards, also beyond the result
};

TEST(PtCrsLineLine, EndPointsThenTheCarryingLines) {
    const SegmentCase cases[] = {
        {"equal", MakeLine(0, 0, 10, 0), MakeLine(0, 0, 10, 0), 2, {{0, 0}, {10, 0}}},
        {"reversed", MakeLine(0, 0, 10, 0), MakeLine(10, 0, 0, 0), 2, {{0, 0}, {10, 0}}},
        {"overlapping", MakeLine(0, 0, 10, 0), MakeLine(5, 0, 15, 0), 2, {{10, 0}, {5, 0}}},
        {"end on the other", MakeLine(0, 0, 10, 0), MakeLine(5, 0.05, 5, 5), 1, {{5, 0.05}}},
        {"shared end", MakeLine(0, 0, 10, 0), MakeLine(10, 0, 10, 5), 1, {{10, 0}}},
        {"crossing", MakeLine(0, 0, 10, 10), MakeLine(0, 10, 10, 0), 1, {{5, 5}}},
        {"apart", MakeLine(0, 0, 1, 0), MakeLine(5, -1, 5, 1), 0, {{5, 0}}},
        {"oblique apart", MakeLine(0, 0, 1, 1), MakeLine(10, 0, 9, 1), 0, {{5, 5}}},
        {"nearly vertical", MakeLine(0, 0, 10, 0), MakeLine(4.9995, -3, 5.0005, 3), 1, {{4.9995, 0}}},
        {"parallel", MakeLine(0, 0, 10, 0), MakeLine(0, 5, 10, 5), 0, {Untouched()}},
        {"parallel oblique", MakeLine(0, 0, 10, 10), MakeLine(0, 5, 10, 15), 0, {Untouched()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DPT out[4] = {Untouched(), Untouched(), Untouched(), Untouched()};
        EXPECT_EQ(PtCrsLineLine(&c.a, &c.b, out), c.result);
        ExpectPoints(out, c.points);
    }
}

TEST(PtCrsLineCircle, TangentsRootsAndEnds) {
    const CIRL circle = WholeCircle(0, 0, 5);
    const CIRL upper = MakeArc(0, 0, 5, 0, kTestPi);
    const struct {
        const char* what;
        LINE line;
        CIRL circle;
        int32_t result;
        std::vector<DPT> points;
    } cases[] = {
        {"tangent", MakeLine(-10, 5, 10, 5), circle, 1, {{0, 5}}},
        {"through the centre", MakeLine(-10, 0, 10, 0), circle, 2, {{5, 0}, {-5, 0}}},
        {"oblique", MakeLine(-10, -10, 10, 10), circle, 2, {{5 / std::sqrt(2.0), 5 / std::sqrt(2.0)}, {-5 / std::sqrt(2.0), -5 / std::sqrt(2.0)}}},
        {"from inside", MakeLine(0, 0, 0, 10), circle, 1, {{0, 5}}},
        {"end on the circle", MakeLine(3, 4, 10, 4), circle, 1, {{3, 4}}},
        {"arc keeps its half", MakeLine(0, -10, 0, 10), upper, 1, {{0, 5}}},
        {"arc ends on the segment", MakeLine(-10, 0, 10, 0), upper, 2, {{5, 0}, {-5, 0}}},
        {"apart", MakeLine(-10, 6, 10, 6), circle, 0, {}},
        {"radius 0", MakeLine(-10, 0, 10, 0), WholeCircle(0, 0, 0), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DPT out[6];
        EXPECT_EQ(PtCrsLineCircle(&c.line, &c.circle, out), c.result);
        ExpectPoints(out, c.points, 1e-6);
    }
}

TEST(PtCrsCircleCircle, CountsOfTwoCircles) {
    const struct {
        const char* what;
        CIRL a, b;
        int32_t result;
        std::vector<DPT> points;
    } cases[] = {
        {"8 apart", WholeCircle(0, 0, 5), WholeCircle(8, 0, 5), 2, {{4, 3}, {4, -3}}},
        {"8 apart vertically", WholeCircle(0, 0, 5), WholeCircle(0, 8, 5), 2, {{3, 4}, {-3, 4}}},
        {"touching", WholeCircle(0, 0, 5), WholeCircle(10, 0, 5), 1, {{5, 0}}},
        {"touching inside", WholeCircle(0, 0, 5), WholeCircle(3, 0, 2), 1, {{5, 0}}},
        {"apart", WholeCircle(0, 0, 5), WholeCircle(20, 0, 5), 0, {}},
        {"concentric", WholeCircle(0, 0, 5), WholeCircle(0, 0, 3), 0, {}},
        {"identical arcs", MakeArc(0, 0, 5, 0, 1), MakeArc(0, 0, 5, 0, 1), 2, {{5, 0}, {5 * std::cos(1.0), 5 * std::sin(1.0)}}},
        {"arc misses the crossing", MakeArc(0, 0, 5, kTestPi / 2, 3 * kTestPi / 2), WholeCircle(8, 0, 5), 0, {}},
        {"arc end is a crossing", MakeArc(0, 0, 5, 0, kTestPi), WholeCircle(5, 5, 5), 2, {{5, 0}, {0, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DPT out[6];
        EXPECT_EQ(PtCrsCircleCircle(&c.a, &c.b, out), c.result);
        ExpectPoints(out, c.points, 1e-6);
    }
}

TEST(PtCrsLineEllipse, UntiltedAndTilted) {
    const struct {
        const char* what;
        LINE line;
        DAEN ellipse;
        int32_t result;
        std::vector<DPT> points;
    } cases[] = {
        {"along the long axis", MakeLine(-20, 0, 20, 0), MakeEllipse(0, 0, 20, 10), 2, {{10, 0}, {-10, 0}}},
        {"vertical", MakeLine(0, -20, 0, 20), MakeEllipse(0, 0, 20, 10), 2, {{0, 5}, {0, -5}}},
        {"tilted a quarter turn", MakeLine(-20, 0, 20, 0), MakeEllipse(0, 0, 20, 10, kTestPi / 2), 2, {{-5, 0}, {5, 0}}},
        {"arc keeps its half", MakeLine(-20, 0, 20, 0), MakeEllipse(0, 0, 20, 10, 0, -kTestPi / 2, kTestPi / 2), 1, {{10, 0}}},
        {"segment ends short", MakeLine(0, 0, 5, 0), MakeEllipse(0, 0, 20, 10), 0, {}},
        {"axis 0", MakeLine(-20, 0, 20, 0), MakeEllipse(0, 0, 0, 10), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DPT out[2];
        EXPECT_EQ(PtCrsLineEllipse(&c.line, &c.ellipse, out), c.result);
        ExpectPoints(out, c.points, 1e-6);
    }
}

TEST(PtCrsLineEllipse, LeavesTheEllipseAsItWas) {
    const DAEN ellipse = MakeEllipse(1, 2, 20, 10, 0.7, 0.1, 2.0);
    DAEN copy = ellipse;
    const LINE line = MakeLine(-20, 2, 20, 2);
    DPT out[2];
    PtCrsLineEllipse2(&line, &copy, out);
    EXPECT_EQ(std::memcmp(&copy, &ellipse, sizeof ellipse), 0);
}

TEST(PtCrsLinePoint, SquareOfTheSymbolSize) {
    PTDT point{};
    point.x = 5;
    point.y = 5;
    point.size = 1;
    const LINE through = MakeLine(0, 5.9, 10, 5.9);
    const LINE beside = MakeLine(0, 6.1, 10, 6.1);
    EXPECT_EQ(PtCrsLinePoint(&through, &point), 1);
    EXPECT_EQ(PtCrsLinePoint(&beside, &point), 0);
}

TEST(PtCrsLineSpline, StopsAtTheFirstChordCrossed) {
    // The quadratic spline over (0,0), (10,10), (20,0) peaks at (10, 7.5).
    std::vector<DPT> p = {{0, 0}, {10, 10}, {20, 0}};
    const SPLN spline = SplineOf(0, p);
    const LINE vertical = MakeLine(10, -1, 10, 20);
    DPT out[4];
    EXPECT_EQ(PtCrsLineSpline(&vertical, &spline, out), 1);
    EXPECT_NEAR(out[0].x, 10, kEps);
    EXPECT_NEAR(out[0].y, 7.5, kEps);

    // The leg from the first control point to the curve counts too.
    const LINE low = MakeLine(-5, 2, 3, 2);
    EXPECT_EQ(PtCrsLineSpline(&low, &spline, out), 1);
    EXPECT_NEAR(out[0].x, 2, kEps);
    EXPECT_NEAR(out[0].y, 2, kEps);
}

TEST(PtCrsLineWord, AllFourEdgesOfTheTextBox) {
    const S_WORD word = MakeWord({0, 5}, {7, 5}, {7, 0}, {0, 0});
    const LINE across = MakeLine(-1, 2, 8, 2);
    DPT out[16];
    EXPECT_EQ(PtCrsLineWord(&across, &word, out), 2);
    ExpectPoints(out, {{7, 2}, {0, 2}});
    const LINE outside = MakeLine(-1, 8, 8, 8);
    EXPECT_EQ(PtCrsLineWord(&outside, &word, out), 0);
}

TEST(GetRCorner, RoundsARightAngle) {
    LINE lines[2] = {MakeLine(0, 0, 10, 0), MakeLine(0, 0, 0, 10)};
    lines[0].header.colour = 0x0000FF;
    CIRL arc{};
    ASSERT_EQ(GetRCorner(2, lines, &arc), 1);
    ExpectPoints(reinterpret_cast<const DPT*>(&lines[0].x1), {{2, 0}, {10, 0}});
    ExpectPoints(reinterpret_cast<const DPT*>(&lines[1].x1), {{0, 2}, {0, 10}});
    EXPECT_NEAR(arc.x, 2, kEps);
    EXPECT_NEAR(arc.y, 2, kEps);
    EXPECT_EQ(+arc.radius, 2);
    EXPECT_NEAR(arc.start, 3.1415926535898, 1e-9);
    EXPECT_NEAR(arc.end, -1.5707963267949, 1e-9);
    EXPECT_EQ(+arc.header.colour, 0x0000FFu);
}

TEST(GetRCorner, ExtendsLinesThatStopShortOfTheCorner) {
    LINE lines[2] = {MakeLine(3, 0, 10, 0), MakeLine(0, 10, 0, 3)};
    CIRL arc{};
    ASSERT_EQ(GetRCorner(1, lines, &arc), 1);
    ExpectPoints(reinterpret_cast<const DPT*>(&lines[0].x1), {{1, 0}, {10, 0}});
    ExpectPoints(reinterpret_cast<const DPT*>(&lines[1].x1), {{0, 10}, {0, 1}});
    EXPECT_NEAR(arc.x, 1, kEps);
    EXPECT_NEAR(arc.y, 1, kEps);
}

TEST(GetRCorner, RefusesWhereThereIsNoCorner) {
    const struct {
        const char* what;
        LINE a, b;
        double radius;
    } cases[] = {
        {"parallel", MakeLine(0, 0, 10, 0), MakeLine(0, 5, 10, 5), 2},
        {"one line continued", MakeLine(0, 0, 10, 0), MakeLine(10, 0, 20, 0), 2},
        {"radius too large for the lines", MakeLine(0, 0, 1, 0), MakeLine(0, 0, 0, 1), 5},
        {"zero-length line", MakeLine(0, 0, 0, 0), MakeLine(0, 0, 0, 10), 1},
        {"radius 0", MakeLine(0, 0, 10, 0), MakeLine(0, 0, 0, 10), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LINE lines[2] = {c.a, c.b};
        CIRL arc = WholeCircle(9, 9, 9);
        const CIRL arc_before = arc;
        EXPECT_EQ(GetRCorner(c.radius, lines, &arc), 0);
        EXPECT_EQ(std::memcmp(&lines[0], &c.a, sizeof(LINE)), 0);
        EXPECT_EQ(std::memcmp(&lines[1], &c.b, sizeof(LINE)), 0);
        EXPECT_EQ(std::memcmp(&arc, &arc_before, sizeof(CIRL)), 0);
    }
}

}  // namespace
