// The arc-length dimension apart from its events: three points on a circle
// in series and in series total, the dimension arc and its extension lines,
// the length texts and the records a segment commits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "dimension/arc_dim_build.h"
#include "dimension/tests/dim_test_support.h"
#include "geomkit/geometry.h"

namespace arc_dim_build_test {

namespace {

using arc_dim_build::Acceptable;
using arc_dim_build::Figures;
using arc_dim_build::FillRecord;
using arc_dim_build::LengthValue;
using arc_dim_build::SegmentArc;
using arc_dim_build::SegmentFigures;
using arc_dim_build::TextBaseLine;
using arc_dim_build::TextPoint;

constexpr double kDeg = M_PI / 180;

using dim_test::Circle;

DPT On(const CIRL& c, double angle) {
    const double x = c.x, y = c.y, r = c.radius;
    return DPT{x + r * std::cos(angle), y + r * std::sin(angle)};
}

// Three points at 0°, 90° and 210° on a circle of radius 100: the two
// segments of 直列 measure their own pieces, 直列合計's one more from the
// first to the last point the whole run; picked clockwise, each piece runs
// the long way round.
TEST(ArcDimBuild, SegmentsOfThreePointsOnACircle) {
    const CIRL base = Circle(50, -20, 100);
    const double r = 100;
    const DPT p0 = On(base, 0), p1 = On(base, 90 * kDeg), p2 = On(base, 210 * kDeg);
    struct Case {
        const char* what;
        DPT from, to;
        double length;
    } cases[] = {
        {"first of the series", p0, p1, r * M_PI / 2},
        {"second of the series", p1, p2, r * 120 * kDeg},
        {"the total", p0, p2, r * 210 * kDeg},
        {"picked clockwise", p1, p0, r * 270 * kDeg},
    };
    for (const Case& c : cases) {
        const CIRL segment = SegmentArc(base, c.from, c.to);
        EXPECT_NEAR(GetCircumference(&segment), c.length, 1e-6) << c.what;
        std::string value;
        ASSERT_TRUE(LengthValue(segment, 2, false, &value)) << c.what;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.2f", c.length);
        EXPECT_EQ(value, expected) << c.what;
    }
}

TEST(ArcDimBuild, CommaGroupsLongLengths) {
    const CIRL base = Circle(0, 0, 1000);
    const CIRL segment = SegmentArc(base, On(base, 0), On(base, 90 * kDeg));
    std::string plain, grouped;
    ASSERT_TRUE(LengthValue(segment, 1, false, &plain));
    ASSERT_TRUE(LengthValue(segment, 1, true, &grouped));
    EXPECT_EQ(plain, "1570.8");
    EXPECT_EQ(grouped, "1,570.8");
}

TEST(ArcDimBuild, PointsMustLieOnTheBaseAndBeNew) {
    const CIRL arc = Circle(0, 0, 10, 0, M_PI / 2);
    const DPT picked[] = {On(arc, 0)};
    struct Case {
        const char* what;
        DPT p;
        bool accepted;
    } cases[] = {
        {"inside the span", On(arc, 45 * kDeg), true},
        {"within 0.05 of the circle", DPT{10.03, 0.2}, true},
        {"at the arc's end", On(arc, M_PI / 2), true},
        {"off the circle", DPT{10.2, 0.5}, false},
        {"outside the span", On(arc, M_PI), false},
        {"the point already picked", picked[0], false},
    };
    for (const Case& c : cases) EXPECT_EQ(Acceptable(arc, c.p, picked, 1), c.accepted) << c.what;
}

TEST(ArcDimBuild, DimensionArcAndExtensionLines) {
    const CIRL base = Circle(0, 0, 100);
    const CIRL segment = SegmentArc(base, On(base, 0), On(base, 90 * kDeg));
    B_MEASURE params{};
    params.dist1 = 2;
    params.dist2 = 3;
    params.ext1_on = 1;
    params.ext2_on = 1;
    H_FIG pen{};
    pen.group = 2;
    pen.layer = 4;
    pen.colour = 255;
    pen.line_kind = 3;
    pen.line_width = 5;
    SegmentFigures f = Figures(params, base, segment, 120, pen);
    const double radius = f.arc.radius, x1 = f.ext1.x1, x2 = f.ext1.x2, y1 = f.ext2.y1, y2 = f.ext2.y2;
    EXPECT_EQ(radius, 120);
    EXPECT_NEAR(x1, 102, 1e-9);
    EXPECT_NEAR(x2, 123, 1e-9);
    EXPECT_NEAR(y1, 102, 1e-9);
    EXPECT_NEAR(y2, 123, 1e-9);
    EXPECT_EQ(f.ext1.header.line_kind, 0);
    EXPECT_EQ(f.arc.header.line_width, 1);
    const int16_t group = f.ext2.header.group;
    EXPECT_EQ(group, 2);

    // The texts stand at the middle of the dimension arc, at the cursor's
    // distance out from the centre.
    const LINE text_base = TextBaseLine(f.arc);
    EXPECT_NEAR((text_base.x1 + text_base.x2) / 2, 120 * std::cos(45 * kDeg), 1e-9);
    const DPT at = TextPoint(f.arc, 130);
    EXPECT_NEAR(at.x, 130 * std::cos(45 * kDeg), 1e-9);
    EXPECT_NEAR(at.y, 130 * std::sin(45 * kDeg), 1e-9);

    // A switched-off extension line is stored as zeros, yet counted.
    params.ext1_on = 0;
    f = Figures(params, base, segment, 120, pen);
    const LINE zero{};
    EXPECT_EQ(std::memcmp(&f.ext1, &zero, sizeof zero), 0);
    ARROW arrow{};
    arrow.line_count = 2;
    arrow.circle_count = 1;
    arrow.point_count = 1;
    arrow.lines[0].x1 = 7;
    arrow.circles[0].radius = 0.5;
    MEASURE record;
    ASSERT_TRUE(FillRecord(f, arrow, pen, On(base, 0), On(base, 90 * kDeg), &record));
    EXPECT_EQ(record.line_count, 4);
    EXPECT_EQ(record.circle_count, 2);
    EXPECT_EQ(record.point_count, 1);
    const double head = record.lines[0].x1, ext1 = record.lines[2].x2, ext2 = record.lines[3].x2;
    const double arc_radius = record.circles[1].radius;
    EXPECT_EQ(head, 7);
    EXPECT_EQ(ext1, 0) << "switched off";
    EXPECT_NEAR(ext2, 0, 1e-9);
    EXPECT_EQ(arc_radius, 120);
    const int16_t off_group = record.lines[2].header.group;
    EXPECT_EQ(off_group, 2) << "the switched-off line takes the header like the others";
    const DPT p0 = record.def_points[0], p1 = record.def_points[1];
    EXPECT_NEAR(p0.x, 100, 1e-9);
    EXPECT_NEAR(p1.y, 100, 1e-9);

    // Heads that leave no room for the dimension's own figures are refused.
    arrow.line_count = 10;
    EXPECT_FALSE(FillRecord(f, arrow, pen, On(base, 0), On(base, 90 * kDeg), &record));
}

}  // namespace

}  // namespace arc_dim_build_test
