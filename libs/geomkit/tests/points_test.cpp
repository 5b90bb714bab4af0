/*
 * Checks the geometry helpers on points and lines, the end points and lengths of arcs and
 * ellipses, and the comparisons that decide whether two figures are the same. Most tests walk a
 * table of inputs with hand-worked results. Output records are filled with marker values first
 * where a function must leave some fields alone. Computed coordinates are compared within a
 * tolerance, while copied values and yes or no answers must match exactly. The comparisons have
 * their own closeness limits, which the tables probe from both sides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "geomkit/geometry.h"
#include "make_figures.h"

namespace {

// Leaves room for rounding in the trigonometry and for angles written with 13 decimals.
constexpr double kEps = 1e-9;

// The local copy evaluates the first argument once, though both coordinates are read. The do-while
// wrapper makes the macro a single statement, so it can be the body of a for loop without braces.
#define EXPECT_POINT(actual, ex, ey)            \
    do {                                        \
        const DPT p_ = (actual);                \
        EXPECT_NEAR(p_.x, (ex), kEps) << "x";   \
        EXPECT_NEAR(p_.y, (ey), kEps) << "y";   \
    } while (0)

// In the last row the point is (0, 2) away from its centre. A turn by -90° makes that offset (2,
// 0), which gives (4, 3).
TEST(PtRotate, TurnsCounterClockwiseAboutTheCentre) {
    const struct {
        double angle;
        DPT centre, point, expected;
    } cases[] = {
        {1.5707963267949, {0, 0}, {1, 0}, {0, 1}},
        {kTestPi, {1, 1}, {2, 1}, {0, 1}},
        {-1.5707963267949, {2, 3}, {2, 5}, {4, 3}},
    };
    for (const auto& c : cases) EXPECT_POINT(PtRotate(c.angle, &c.centre, &c.point), c.expected.x, c.expected.y);
}

// Angle zero must bypass the arithmetic. Going through the centre would compute 1e-300 - 5 + 5,
// which is 0, and would disturb the last bits of 0.1 as well.
TEST(PtRotate, AngleZeroGivesThePointBitForBit) {
    const DPT centre{5, 5};
    const DPT point{0.1, 1e-300};
    const DPT r = PtRotate(0, &centre, &point);
    EXPECT_EQ(std::memcmp(&r, &point, sizeof r), 0);
}

// The axis is a point plus a direction, so angles 0 and π describe the same line. In the last row
// the offset (0, 1) is mirrored at 45° into (1, 0), which gives (3, 0).
TEST(PtLineSym, MirrorsInTheLineThroughTheAxisPoint) {
    const struct {
        DPT axis;
        double angle;
        DPT point, expected;
    } cases[] = {
        {{0, 0}, 0, {3, 4}, {3, -4}},
        {{0, 0}, 1.5707963267949, {3, 4}, {-3, 4}},
        {{0, 0}, 0.7853981633974, {3, 4}, {4, 3}},
        {{1, 1}, kTestPi, {3, 4}, {3, -2}},
        {{2, 0}, 0.7853981633974, {2, 1}, {3, 0}},
    };
    for (const auto& c : cases) {
        const DPT r = PtLineSym(&c.axis, c.angle, &c.point);
        EXPECT_NEAR(r.x, c.expected.x, 1e-9) << c.angle;
        EXPECT_NEAR(r.y, c.expected.y, 1e-9) << c.angle;
    }
}

// The result runs from the point to the foot, but its angle is that of an undirected line: from
// (5, 5) down to (5, 0) it is +π/2, not -π/2. In the last row the exact foot would be near x =
// 3.0002; the expected 3 shows that the line is taken as vertical at its first end.
TEST(GetVerticalLine, PerpendicularToTheCarryingLine) {
    const struct {
        DPT point;
        LINE line;
        DPT foot;
        double length, angle;
    } cases[] = {
        {{5, 5}, MakeLine(0, 0, 10, 0), {5, 0}, 5, 1.5707963267949},
        {{5, 5}, MakeLine(20, 0, 30, 0), {5, 0}, 5, 1.5707963267949},  // foot beyond the segment
        {{0, 2}, MakeLine(0, 0, 2, 2), {1, 1}, std::sqrt(2.0), -kTestPi / 4},
        {{0, 4}, MakeLine(3, 0, 3, 10), {3, 4}, 3, 0},
        {{0, 4}, MakeLine(3, 0, 3.0005, 10), {3, 4}, 3, 0},  // nearly vertical is vertical
    };
    for (const auto& c : cases) {
        LINE out = MakeLine(-1, -1, -1, -1);
        // A marker: the function fills in coordinates, length and angle but must keep the caller's
        // header.
        out.header.id = 77;
        EXPECT_EQ(GetVerticalLine(&c.point, &c.line, &out), 1);
        // EXPECT_EQ takes its arguments by reference. The unary plus hands it a temporary copy
        // instead of the field itself, which matters if the record is packed. EXPECT_NEAR takes
        // doubles by value and needs no plus.
        EXPECT_EQ(+out.x1, +c.point.x);
        EXPECT_EQ(+out.y1, +c.point.y);
        EXPECT_NEAR(out.x2, c.foot.x, 1e-9);
        EXPECT_NEAR(out.y2, c.foot.y, 1e-9);
        EXPECT_NEAR(out.length, c.length, 1e-9);
        EXPECT_NEAR(out.angle, c.angle, 1e-12);
        EXPECT_EQ(+out.header.id, 77);
    }
}

// The two points are opposite corners. Each edge starts where the one before it ended, going round
// from the first corner, and the diagonals follow. Only the coordinates are written: length stays
// 42 although the first edge is 2 long, so callers cannot read a length or an angle from these
// lines.
TEST(PointToRectLine, FourEdgesThenTheDiagonals) {
    const DPT a{0, 0}, b{2, 1};
    LINE out[6];
    for (LINE& l : out) {
        l = MakeLine(9, 9, 9, 9);
        l.header.colour = 0x123456;
        l.length = 42;
        l.angle = 7;
    }
    EXPECT_EQ(PointToRectLine(&a, &b, out), 1);
    const double expected[6][4] = {{0, 0, 2, 0}, {2, 0, 2, 1}, {2, 1, 0, 1},
                                   {0, 1, 0, 0}, {0, 0, 2, 1}, {2, 0, 0, 1}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(+out[i].x1, expected[i][0]) << i;
        EXPECT_EQ(+out[i].y1, expected[i][1]) << i;
        EXPECT_EQ(+out[i].x2, expected[i][2]) << i;
        EXPECT_EQ(+out[i].y2, expected[i][3]) << i;
        EXPECT_EQ(+out[i].header.colour, 0x123456u);
        EXPECT_EQ(+out[i].length, 42);
        EXPECT_EQ(+out[i].angle, 7);
    }
}

// A sweep that comes out negative gets a full turn added: from 3 to -3 it is 2π - 6, about 0.283,
// and times the radius 2 the length is about 0.566.
TEST(GetCircumference, WholeCirclesAndArcs) {
    const struct {
        CIRL circle;
        double length;
    } cases[] = {
        {WholeCircle(0, 0, 1), 6.2831853071796},
        {MakeArc(3, 4, 1, 1.0, 1.0), 6.2831853071796},  // equal angles: whole
        {MakeArc(0, 0, 2, 0, kTestPi), 2 * kTestPi},
        {MakeArc(0, 0, 1, kTestPi / 2, 0), 1.5 * kTestPi},  // through π
        {MakeArc(0, 0, 1, -kTestPi / 2, kTestPi / 2), kTestPi},
        {MakeArc(0, 0, 2, 3, -3), 2 * (2 * kTestPi - 6)},  // short arc across π
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GetCircumference(&c.circle), c.length, 1e-9) << c.circle.start << " " << c.circle.end;
}

TEST(CircleEndPoints, AtTheStartAndEndAngles) {
    const CIRL arc = MakeArc(1, 2, 2, 0, kTestPi / 2);
    DPT s, e;
    EXPECT_EQ(GetCircleSpt(&arc, &s), 1);
    EXPECT_EQ(GetCircleEpt(&arc, &e), 1);
    EXPECT_POINT(s, 3, 2);
    EXPECT_POINT(e, 1, 4);
}

TEST(EllipsePoints, SeenFromTheCentreUnderTheAngle) {
    // Axis lengths are diameters: 20 by 10 gives half axes 10 and 5. At 45°
    // in its own axes the ellipse point is r (cos, sin) with
    // r = 10·5 / sqrt(5² cos² + 10² sin²) = 50 / sqrt(62.5).
    const double r45 = 50 / std::sqrt(62.5);
    // At 45° the distance r45 is about 6.32, so both offsets are 4.47. Taking the angle as the
    // ellipse parameter would give 7.07 and 3.54 instead.
    const struct {
        DAEN ellipse;
        DPT start, end;
    } cases[] = {
        {MakeEllipse(0, 0, 20, 10, 0, 0, kTestPi / 2), {10, 0}, {0, 5}},
        {MakeEllipse(3, 4, 20, 10, 0, kTestPi / 4, kTestPi), {3 + r45 / std::sqrt(2.0), 4 + r45 / std::sqrt(2.0)}, {-7, 4}},
        {MakeEllipse(0, 0, 20, 10, kTestPi / 2, 0, kTestPi / 2), {0, 10}, {-5, 0}},
    };
    for (const auto& c : cases) {
        DPT s, e;
        EXPECT_EQ(GetEllipseSpt(&c.ellipse, &s), 1);
        EXPECT_EQ(GetEllipseEpt(&c.ellipse, &e), 1);
        EXPECT_POINT(s, c.start.x, c.start.y);
        EXPECT_POINT(e, c.end.x, c.end.y);
    }
}

// An axis that is zero or negative gives 0, even for 0 by 10, which would flatten to a stroke run
// twice, 20 long. Chords fall slightly short of the curve, so the tolerance of 1e-6 also limits
// how coarse the steps may be.
TEST(GetEllipseLength, SumsChordsAlongTheCurve) {
    // Perimeter of the ellipse with half axes 10 and 5: 48.4422411 (by a
    // fine numerical integration); a quarter of it between 0 and π/2.
    const struct {
        DAEN ellipse;
        double length;
    } cases[] = {
        {MakeEllipse(0, 0, 20, 10), 48.4422411},
        {MakeEllipse(5, 5, 10, 20, 0.3), 48.4422411},  // either axis may be the longer; tilt is ignored
        {MakeEllipse(0, 0, 20, 10, 0, 0, kTestPi / 2), 12.1105603},
        {MakeEllipse(0, 0, 20, 10, 0, kTestPi / 2, 0), 3 * 12.1105603},
        {MakeEllipse(0, 0, 2, 2), 2 * kTestPi},
        {MakeEllipse(0, 0, 0, 10), 0},
        {MakeEllipse(0, 0, 20, -1), 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(GetEllipseLength(&c.ellipse), c.length, 1e-6);
}

// The limit is inclusive and applies to the straight distance: (0.06, 0.06) is within 0.08 in both
// coordinates but 0.085 away.
TEST(SamePoint, ClosedAtEightHundredths) {
    const DPT origin{0, 0};
    const struct {
        DPT other;
        int32_t same;
    } cases[] = {{{0.08, 0}, 1}, {{0, -0.08}, 1}, {{0.0801, 0}, 0}, {{0.06, 0.06}, 0}};
    for (const auto& c : cases) EXPECT_EQ(SamePoint(&origin, &c.other), c.same) << c.other;
}

TEST(SameLine, TwoEndPairsMustMatch) {
    const LINE base = MakeLine(0, 0, 10, 0);
    const struct {
        LINE other;
        int32_t same;
    } cases[] = {
        {MakeLine(0, 0, 10, 0), 1},
        {MakeLine(10, 0.05, 0, -0.05), 1},  // reversed, within 0.08
        {MakeLine(0, 0, 10, 1), 0},
        {MakeLine(0, 0, 5, 0), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SameLine(&base, &c.other), c.same);
}

TEST(SameWord, CornersAndTextBytes) {
    const S_WORD a = MakeWord({0, 5}, {7, 5}, {7, 0}, {0, 0}, "AB");
    S_WORD same = MakeWord({0.05, 5}, {7, 5}, {7, 0.05}, {0, 0}, "AB");
    same.text[10] = 'z';  // behind the zero byte
    const S_WORD other_text = MakeWord({0, 5}, {7, 5}, {7, 0}, {0, 0}, "AC");
    const S_WORD moved = MakeWord({0, 5}, {7, 5}, {7, 0}, {0, 0.2}, "AB");
    EXPECT_EQ(SameWord(&a, &same), 1);
    EXPECT_EQ(SameWord(&a, &other_text), 0);
    EXPECT_EQ(SameWord(&a, &moved), 0);
}

// The first two splines match although one has four points and the other three, and their order is
// reversed. With fewer than three points the answer is 0, even for a spline compared with itself.
TEST(SameSplineAndPolygon, FirstThreePoints) {
    std::vector<DPT> p = {{0, 0}, {1, 1}, {2, 0}, {9, 9}};
    std::vector<DPT> reversed = {{2, 0}, {1, 1}, {0, 0}};
    std::vector<DPT> other = {{0, 0}, {1, 2}, {2, 0}};
    std::vector<DPT> two = {{0, 0}, {1, 1}};
    const SPLN s = SplineOf(0, p), sr = SplineOf(0, reversed), so = SplineOf(0, other), s2 = SplineOf(0, two);
    EXPECT_EQ(SameSpline(&s, &sr), 1);
    EXPECT_EQ(SameSpline(&s, &so), 0);
    EXPECT_EQ(SameSpline(&s2, &s2), 0);

    POLYGON a{}, b{};
    a.count = 4;
    a.points = p.data();
    b.count = 3;
    b.points = reversed.data();
    EXPECT_EQ(SamePolygon(&a, &a), 1);
    EXPECT_EQ(SamePolygon(&a, &b), 0);  // polygons compare in order only
    // The array still holds three points; the lowered count alone makes the polygon unequal to
    // itself.
    b.count = 2;
    EXPECT_EQ(SamePolygon(&b, &b), 0);
}

// An empty list makes the point new. The limit lies between the two middle rows: 0.0009 away is
// known, 0.0011 away is new.
TEST(CheckPoint, NewWhenFartherThanAThousandth) {
    const DPT list[2] = {{0, 0}, {5, 5}};
    const struct {
        DPT point;
        int32_t n;
        int32_t fresh;
    } cases[] = {
        {{0, 0}, 0, 1},
        {{5, 5.0009}, 2, 0},
        {{5, 5.0011}, 2, 1},
        {{5, 5}, 1, 1},  // only the first n points count
    };
    for (const auto& c : cases) EXPECT_EQ(CheckPoint(&c.point, list, c.n), c.fresh) << c.point;
}

}  // namespace
