// The arc through three points: centre, radius and angles of arcs placed
// anywhere (a pair of points nearly above each other included), and the
// points no circle passes through.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "machine/three_point_arc.h"

namespace three_point_arc_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

DPT OnCircle(double cx, double cy, double r, double degrees) {
    const double a = degrees * kPi / 180;
    return DPT{cx + r * std::cos(a), cy + r * std::sin(a)};
}

// The first two points are the arc's start and end. In these cases the third lies on the
// counterclockwise run between them, as 90 does between 0 and 180.
struct ArcCase {
    const char* what;
    double cx, cy, r;
    double a0, a1, a2;  // degrees of the three points on the circle
};

TEST(ThreePointArc, FindsTheCircleAndTheAnglesOfItsEnds) {
    // In the nearly vertical case the first pair differs by about 0.00035 in x over a height of
    // 80, so a method that divides by that difference would lose its accuracy.
    const ArcCase cases[] = {
        {"upper half of the unit circle", 0, 0, 1, 0, 180, 90},
        {"arc away from the origin", 10, -3, 5, -30, 120, 45},
        {"first pair nearly above each other", 2, 7, 40, 89.9995, 270, 180},
        {"first pair exactly above each other", -4, 1, 3, 90, -90, 180},
        {"small head fillet", 0.3, -0.8, 0.25, 200, 330, 270},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.what);
        const DPT p0 = OnCircle(c.cx, c.cy, c.r, c.a0), p1 = OnCircle(c.cx, c.cy, c.r, c.a1),
                  p2 = OnCircle(c.cx, c.cy, c.r, c.a2);
        CIRL arc;
        // The record starts full of junk bytes, so a field that ArcFrom3Points leaves unwritten
        // shows up below.
        std::memset(&arc, 0x5a, sizeof arc);
        ASSERT_EQ(ArcFrom3Points(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, &arc), 1);
        EXPECT_NEAR(arc.x, c.cx, 1e-6);
        EXPECT_NEAR(arc.y, c.cy, 1e-6);
        EXPECT_NEAR(arc.radius, c.r, 1e-6);
        // The angles are expected as atan2 gives them, between -pi and pi: an end placed at 270
        // degrees must come back as -pi / 2.
        EXPECT_NEAR(arc.start, std::atan2(p0.y - c.cy, p0.x - c.cx), 1e-6);
        EXPECT_NEAR(arc.end, std::atan2(p1.y - c.cy, p1.x - c.cx), 1e-6);
        const H_FIG zero{};
        EXPECT_EQ(std::memcmp(&arc.header, &zero, sizeof zero), 0) << "the header is cleared";
    }
}

// Points in line have a cross product of 0: for (0, 0), (2, 1), (4, 2) it is 2 * 2 - 1 * 4. Where
// two points coincide, no single circle is fixed, and that too must return 0.
TEST(ThreePointArc, RefusesPointsNoCirclePassesThrough) {
    struct Case {
        const char* what;
        double x0, y0, x1, y1, x2, y2;
    } const cases[] = {
        {"on a slanted line", 0, 0, 2, 1, 4, 2},
        {"on a vertical line", 3, 0, 3, 5, 3, -2},
        {"on a horizontal line", 0, 1, 4, 1, 9, 1},
        {"first two equal (a flat nut cap)", 1, 1, 1, 1, 5, 0},
        {"all three equal", 2, 2, 2, 2, 2, 2},
        {"on a line of metre coordinates", 1000, 1000, 3000, 2000, 5000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CIRL arc;
        std::memset(&arc, 0x5a, sizeof arc);
        EXPECT_EQ(ArcFrom3Points(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, &arc), 0);
        const CIRL zero{};
        // The comparison covers the whole record, so a refusal has to overwrite the junk and not
        // just return 0.
        EXPECT_EQ(std::memcmp(&arc, &zero, sizeof arc), 0) << "nothing undefined is left in the record";
    }
}

}  // namespace

}  // namespace three_point_arc_test
