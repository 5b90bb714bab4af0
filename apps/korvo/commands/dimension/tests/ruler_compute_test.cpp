// The measuring computations as tables: distances, perpendiculars, the
// parallel test, the swept angle, perimeters and loop areas, with the picks
// that give no result.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "dimension/ruler_compute.h"

namespace {

using ruler::kPi;

// The endpoints are the only fields set here. Length and angle stay 0, so a test that needs a
// stored length has to set it itself.
LINE L(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// Start and end are radians, swept counter-clockwise: 0 to pi is the upper half of the circle, pi
// to two pi the lower half.
CIRL C(double x, double y, double r, double s, double e) {
    CIRL c{};
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = s;
    c.end = e;
    return c;
}

double Deg(double d) { return d * kPi / 180; }

// --- Two-point results ----------------------------------------------------

struct TwoPointCase {
    const char* name;
    int tool;  // 956, 957, 959, 962
    // Tool 956 ignores this and takes its two points from the ends of `a`.
    DPT p;     // the point, the centre or the second click
    LINE a;    // the line (the first line for 962)
    LINE b;    // the second line for 962
    double radius;
    int ok;
    // Compared only when `ok` is 1. The angle is in radians, and for the perpendicular tools it
    // counts modulo pi.
    double dist, angle;
    // For a perpendicular, pt1 is the end away from line `a` and pt2 the foot on `a`. For 962, pt1
    // lies on the second line, level with the click: a click at (300, -40) gives (300, 5) and
    // (300, 0).
    DPT pt1, pt2;
};

int Measure(const TwoPointCase& c, RULER_RESULT* r) {
    switch (c.tool) {
    case 956: return ruler::PointToPoint(DPT{c.a.x1, c.a.y1}, DPT{c.a.x2, c.a.y2}, r);
    case 957: return ruler::PointToLine(c.p, c.a, r);
    // The expected distance runs from the centre, so the radius of 10 must not be subtracted from
    // 25.
    case 959: return ruler::CircleToLine(C(c.p.x, c.p.y, c.radius, 0, 0), c.a, r);
    default: return ruler::LineToLine(c.a, c.b, c.p, r);
    }
}

TEST(RulerComputeTest, TwoPointToolsTable) {
    // At height 30 this line really stands at about x = 4.00005, yet the table wants 4 within
    // 1e-6. A nearly vertical line therefore has to be measured as a vertical through its first
    // endpoint.
    const double vx = 100 * std::cos(Deg(89.9999));
    const double vy = 100 * std::sin(Deg(89.9999));
    const TwoPointCase cases[] = {
        {"3-4-5", 956, {}, L(0, 0, 3, 4), {}, 0, 1, 5, std::atan2(4, 3), {0, 0}, {3, 4}},
        {"3-4-5 reversed turns by pi", 956, {}, L(3, 4, 0, 0), {}, 0, 1, 5, std::atan2(4, 3) - kPi, {3, 4}, {0, 0}},
        {"foot on the extension", 957, {20, 7}, L(0, 0, 10, 0), {}, 0, 1, 7, ruler::kHalfPi, {20, 7}, {20, 0}},
        {"foot on a slope", 957, {0, 2}, L(0, 0, 1, 1), {}, 0, 1, std::sqrt(2.0), -Deg(45), {0, 2}, {1, 1}},
        {"zero-length line", 957, {5, 5}, L(1, 1, 1, 1), {}, 0, 0, 0, 0, {}, {}},
        {"centre 25 from the line, not 15", 959, {0, 25}, L(-50, 0, 50, 0), {}, 10, 1, 25, ruler::kHalfPi, {0, 25},
         {0, 0}},
        {"horizontal 5 apart", 962, {300, -40}, L(0, 0, 10, 0), L(0, 5, 10, 5), 0, 1, 5, ruler::kHalfPi, {300, 5},
         {300, 0}},
        {"horizontal and vertical", 962, {0, 0}, L(0, 0, 10, 0), L(0, 0, 0, 10), 0, 0, 0, 0, {}, {}},
        {"+30 and -30", 962, {0, 0}, L(0, 0, 10 * std::cos(Deg(30)), 10 * std::sin(Deg(30))),
         L(0, 5, 10 * std::cos(Deg(30)), 5 - 10 * std::sin(Deg(30))), 0, 0, 0, 0, {}, {}},
        {"vertical and 89.9999", 962, {4, 30}, L(0, 0, 0, 100), L(4, 0, 4 + vx, vy), 0, 1, 4, 0, {4, 30}, {0, 30}},
        {"a line picked twice", 962, {3, 0}, L(0, 0, 10, 0), L(0, 0, 10, 0), 0, 1, 0, ruler::kHalfPi, {3, 0},
         {3, 0}},
        {"second line of length 0", 962, {0, 0}, L(0, 0, 10, 0), L(2, 2, 2, 2), 0, 0, 0, 0, {}, {}},
    };
    for (const TwoPointCase& c : cases) {
        SCOPED_TRACE(c.name);
        RULER_RESULT r{};
        // A wrong return value ends the whole table here, since the checks below depend on it; a
        // wrong number further down lets the remaining cases run.
        ASSERT_EQ(Measure(c, &r), c.ok);
        if (!c.ok) {
            // The record went in zeroed, so comparing all its bytes catches a write to any field,
            // not just to those the table lists.
            const RULER_RESULT zero{};
            EXPECT_EQ(std::memcmp(&r, &zero, sizeof r), 0) << "a refused pick leaves the record alone";
            continue;
        }
        EXPECT_NEAR(r.dist, c.dist, 1e-6);
        EXPECT_NEAR(r.pt1.x, c.pt1.x, 1e-6);
        EXPECT_NEAR(r.pt1.y, c.pt1.y, 1e-6);
        EXPECT_NEAR(r.pt2.x, c.pt2.x, 1e-6);
        EXPECT_NEAR(r.pt2.y, c.pt2.y, 1e-6);
        // A perpendicular's direction is that of a line, either way round.
        if (c.tool == 956) {
            EXPECT_NEAR(r.angle, c.angle, 1e-9);
        } else if (r.dist > 1e-9) {
            // The remainder folds the difference into -pi/2 to pi/2, so directions half a turn
            // apart compare as equal: 135 degrees passes for -45. A line picked twice skips this,
            // because its two points coincide and give no direction.
            EXPECT_NEAR(std::fabs(std::remainder(r.angle - c.angle, kPi)), 0, 1e-4);
        }
        // Also covers distance 0, where the direction must still be a number.
        EXPECT_TRUE(std::isfinite(r.angle));
    }
}

// --- Angle ----------------------------------------------------------------

TEST(RulerComputeTest, SweptAngleTable) {
    // The sweep runs counter-clockwise from the start ray to the end ray, so swapping the picks
    // turns pi/2 into 3 pi/2. Equal directions give a full turn, not 0, and the lengths of the
    // rays do not matter. A start only 0.0005 from the centre is refused.
    struct Case {
        const char* name;
        DPT centre, start, end;
        int ok;
        double angle;
    } const cases[] = {
        {"quarter", {0, 0}, {10, 0}, {0, 10}, 1, kPi / 2},
        {"three quarters", {0, 0}, {0, 10}, {10, 0}, 1, 3 * kPi / 2},
        {"end on the start's direction", {0, 0}, {10, 0}, {30, 0}, 1, ruler::kTwoPi},
        {"off the origin, short end ray", {5, -5}, {5, 5}, {4, -5}, 1, kPi / 2},
        {"start on the centre", {2, 2}, {2, 2}, {10, 0}, 0, 0},
        {"start within the tolerance", {2, 2}, {2.0005, 2}, {10, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RULER_RESULT r{};
        ASSERT_EQ(ruler::SweptAngle(c.centre, c.start, c.end, &r), c.ok);
        // Runs for refused picks too, where the expected 0 is the value the record started with.
        EXPECT_NEAR(r.angle, c.angle, 1e-6);
    }
}

TEST(RulerComputeTest, FigureLineKeepsLengthAndTakesItsDirection) {
    LINE l = L(10, 10, 0, 10);
    // The endpoints are 10 apart, so a result of 7 proves the stored length was used. The
    // direction does come from the endpoints: (10, 10) to (0, 10) points left, which is pi.
    l.length = 7;  // as converted, not recomputed
    RULER_RESULT r{};
    ASSERT_EQ(ruler::FigureLine(l, &r), 1);
    const double length = r.fig_line.length;
    EXPECT_EQ(length, 7);
    EXPECT_NEAR(r.fig_line.angle, kPi, 1e-12);
}

// --- Perimeter and area -----------------------------------------------------

std::vector<LINE> Rect(double x0, double y0, double w, double h) {
    // Bottom, right, top, left: each side starts where the one before ended, so the four chain
    // into a closed loop. Index 2 is the top edge, and the first two sides add up to w + h.
    return {L(x0, y0, x0 + w, y0), L(x0 + w, y0, x0 + w, y0 + h), L(x0 + w, y0 + h, x0, y0 + h),
            L(x0, y0 + h, x0, y0)};
}

TEST(RulerComputeTest, PerimeterSumsLinesAndArcs) {
    const std::vector<LINE> rect = Rect(0, 0, 10, 20);
    EXPECT_NEAR(ruler::PerimeterLength(rect.data(), 4, nullptr, 0), 60, 1e-9);
    // An open chain is accepted: the first two sides give 10 + 20.
    EXPECT_NEAR(ruler::PerimeterLength(rect.data(), 2, nullptr, 0), 30, 1e-9) << "the loop under way";
    const CIRL unit = C(3, 3, 1, 0, ruler::kTwoPi);
    // A null array is fine with a count of 0.
    EXPECT_NEAR(ruler::PerimeterLength(nullptr, 0, &unit, 1), 6.2831853071796, 1e-12);
    const CIRL half = C(0, 0, 5, 0, kPi);
    EXPECT_NEAR(ruler::PerimeterLength(rect.data(), 1, &half, 1), 10 + 5 * kPi, 1e-9);
}

struct AreaCase {
    const char* name;
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    int ok;
    double area;
};

TEST(RulerComputeTest, LoopAreaTable) {
    // A 10 × 10 square whose top edge is a half circle of radius 5.
    const std::vector<LINE> open_top = {L(0, 10, 0, 0), L(0, 0, 10, 0), L(10, 0, 10, 10)};
    // Centred on the middle of the missing edge, it rises to (5, 15) and adds half of 25 pi. It
    // starts at (10, 10), where the last line ends.
    const CIRL outward = C(5, 10, 5, 0, kPi);
    // Dips to (5, 5) and takes 12.5 pi away. It starts at (0, 10), so the loop has to run through
    // it from its end to its start.
    const CIRL inward = C(5, 10, 5, kPi, ruler::kTwoPi);
    // An arc of more than half a circle over the same top edge.
    const double r = std::sqrt(29.0);
    // The centre is 2 above the edge and 5 from either end across, hence a radius of sqrt(25 + 4).
    // The ends lie atan(2/5) below the horizontal, which makes the sweep about 223.6 degrees.
    const CIRL major = C(5, 12, r, -std::atan(0.4), kPi + std::atan(0.4));
    // Sector minus triangle: half the minor angle times r squared is about 34.52, and the triangle
    // on the edge is 10 * 2 / 2 = 10. That leaves 24.52, for an expected area of about 124.52.
    const double minor_segment = (kPi / 2 - std::atan(2.0 / 5)) * 29 - 10;
    std::vector<LINE> broken = Rect(0, 0, 10, 20);
    broken[2] = L(10, 20, 3, 20);  // leaves a gap of 3 before the last line

    const AreaCase cases[] = {
        {"rectangle", Rect(0, 0, 10, 20), {}, 1, 200},
        {"rectangle below the x axis", Rect(-40, -35, 10, 20), {}, 1, 200},
        {"rectangle across both axes, wound the other way",
         {L(-3, -4, -3, 16), L(-3, 16, 7, 16), L(7, 16, 7, -4), L(7, -4, -3, -4)}, {}, 1, 200},
        {"triangle", {L(0, 0, 10, 0), L(10, 0, 0, 10), L(0, 10, 0, 0)}, {}, 1, 50},
        {"L shape", {L(0, 0, 20, 0), L(20, 0, 20, 10), L(20, 10, 10, 10), L(10, 10, 10, 20), L(10, 20, 0, 20),
                     L(0, 20, 0, 0)}, {}, 1, 300},
        {"unit circle", {}, {C(7, -2, 1, 0, ruler::kTwoPi)}, 1, 3.1415926535898},
        {"half circle bulging outwards", open_top, {outward}, 1, 100 + 12.5 * kPi},
        {"half circle bulging inwards", open_top, {inward}, 1, 100 - 12.5 * kPi},
        {"major arc counts its minor segment", open_top, {major}, 1, 100 + minor_segment},
        {"a loop that does not chain", broken, {}, 0, 0},
        {"nothing picked", {}, {}, 0, 0},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No loop has an area of -1, so finding it afterwards shows that a refusal wrote nothing.
        double area = -1;
        ASSERT_EQ(ruler::LoopArea(c.lines.data(), static_cast<int>(c.lines.size()), c.arcs.data(),
                                  static_cast<int>(c.arcs.size()), &area),
                  c.ok);
        if (c.ok) EXPECT_NEAR(area, c.area, 1e-6);
        else EXPECT_EQ(area, -1) << "no result is written";
    }
}

TEST(RulerComputeTest, LoopAreaRefusesCountsBeyondTheLoopLimit) {
    // The vector really holds 1001 lines, so the count passed below matches the memory behind it.
    const std::vector<LINE> lines(1001, L(0, 0, 1, 0));
    double area = -1;
    EXPECT_EQ(ruler::LoopArea(lines.data(), 1001, nullptr, 0, &area), 0);
    EXPECT_EQ(ruler::LoopArea(lines.data(), -1, nullptr, 0, &area), 0);
    EXPECT_EQ(area, -1);
}

}  // namespace
