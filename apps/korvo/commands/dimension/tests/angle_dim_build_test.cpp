// The angle dimension apart from its events: the vertex of two lines, the
// arc and its value for either order of the picks, where the texts stand,
// the record of a fixed arc and the parameters taken from the dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "dimension/angle_dim_build.h"
#include "geomkit/geometry.h"

namespace angle_dim_build_test {

namespace {

using angle_dim_build::AngleValue;
using angle_dim_build::ArcBetween;
using angle_dim_build::DimensionTexts;
using angle_dim_build::FillRecord;
using angle_dim_build::ScaleInto;
using angle_dim_build::SweepDegrees;
using angle_dim_build::TakeRecord;
using angle_dim_build::Taken;
using angle_dim_build::TextBaseLine;
using angle_dim_build::Vertex;
using angle_dim_build::kKind;

// Angles inside LINE and CIRL are in radians, while the case tables below are in degrees;
// multiplying by this converts a table value.
constexpr double kDeg = M_PI / 180;

// Derives length and angle from the end points so that the three always agree. Two equal points
// give length 0 and angle atan2(0, 0) = 0, a line without a usable direction, which the refusal
// cases rely on.
LINE Segment(DPT a, DPT b) {
    LINE line{};
    line.x1 = a.x;
    line.y1 = a.y;
    line.x2 = b.x;
    line.y2 = b.y;
    line.length = std::hypot(b.x - a.x, b.y - a.y);
    line.angle = std::atan2(b.y - a.y, b.x - a.x);
    return line;
}

// Polar to Cartesian around `from`, counterclockwise with y upwards: At(M_PI, 20, {10, 5}) is
// (-10, 5).
DPT At(double angle, double r, DPT from = {0, 0}) {
    return DPT{from.x + r * std::cos(angle), from.y + r * std::sin(angle)};
}

// Lines A (along 0°) and B (along 30°) crossing at (10, 5); the clicks lie
// on the rays away from the vertex. Picking A then B sweeps 30°, B then A
// the other 330°, and the texts then stand on the far side of the vertex.
TEST(AngleDimBuild, OrderOfThePicksChoosesTheSweep) {
    // The vertex is off the origin, so a centre left out of any later sum shows up as an error of
    // 10 or 5.
    const DPT v{10, 5};
    const LINE a = Segment(At(M_PI, 20, v), At(0, 40, v));
    const LINE b = Segment(At(210 * kDeg, 20, v), At(30 * kDeg, 40, v));
    // The feet stand 25 from the vertex but the radius set later is 12: a foot supplies only the
    // direction of its ray, not the size of the arc.
    const DPT foot_a = At(0, 25, v), foot_b = At(30 * kDeg, 25, v);
    struct Case {
        const char* what;
        LINE first, second;
        DPT foot1, foot2;
        double degrees;
        // The sweep runs counterclockwise from foot1's ray to foot2's, and the middle is the start
        // plus half of it. From A's far ray at 180° to B at 30° (390°) is 210°, so the middle lies
        // at 180 + 105 = 285°.
        double mid_angle;  // degrees: the middle of the dimensioned arc
    } cases[] = {
        {"A then B", a, b, foot_a, foot_b, 30, 15},
        {"B then A", b, a, foot_b, foot_a, 330, 195},
        // Clicking the other ray of A picks the supplementary angle.
        {"A's far ray then B", a, b, At(M_PI, 15, v), foot_b, 210, 285},
    };
    for (const Case& c : cases) {
        DPT vertex{};
        ASSERT_TRUE(Vertex(c.first, c.second, &vertex)) << c.what;
        EXPECT_NEAR(vertex.x, v.x, 1e-9) << c.what;
        EXPECT_NEAR(vertex.y, v.y, 1e-9) << c.what;
        CIRL arc{};
        ASSERT_TRUE(ArcBetween(vertex, c.foot1, c.foot2, &arc)) << c.what;
        // Checked before and after the radius is set, because the sweep must depend on the arc's
        // two angles alone.
        EXPECT_NEAR(SweepDegrees(arc), c.degrees, 1e-9) << c.what << " before the radius";
        arc.radius = 12;
        EXPECT_NEAR(SweepDegrees(arc), c.degrees, 1e-9) << c.what;
        // The base line runs through the middle of the dimensioned arc,
        // across its bisector: for B then A on the far side of the vertex.
        const LINE base = TextBaseLine(arc);
        // Comparing the middle of the base line leaves its length open; only its place on the arc
        // is fixed here.
        const DPT mid{(base.x1 + base.x2) / 2, (base.y1 + base.y2) / 2};
        const DPT arc_mid = At(c.mid_angle * kDeg, 12, v);
        EXPECT_NEAR(mid.x, arc_mid.x, 1e-9) << c.what;
        EXPECT_NEAR(mid.y, arc_mid.y, 1e-9) << c.what;
        // The cosine is 0 at both +90° and -90° from the bisector, so the base line may run in
        // either direction across it.
        const double across = std::cos(base.angle - c.mid_angle * kDeg);
        EXPECT_NEAR(across, 0, 1e-9) << c.what;
        std::string value;
        ASSERT_TRUE(AngleValue(SweepDegrees(arc), 2, &value)) << c.what;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.2f°", c.degrees);
        EXPECT_EQ(value, expected) << c.what;
    }
}

// The crossing (20, 0) lies 10 beyond the end of a and 5 below the start of b, so a test limited
// to the segments themselves would miss it.
TEST(AngleDimBuild, VertexOfLinesMeetingOnlyWhenExtended) {
    const LINE a = Segment(DPT{0, 0}, DPT{10, 0});
    const LINE b = Segment(DPT{20, 5}, DPT{20, 15});
    DPT vertex{};
    ASSERT_TRUE(Vertex(a, b, &vertex));
    EXPECT_NEAR(vertex.x, 20, 1e-9);
    EXPECT_NEAR(vertex.y, 0, 1e-9);
}

// No vertex, no direction: nothing is made, nothing undefined comes out.
TEST(AngleDimBuild, ParallelLinesAndLinesOfNoLengthHaveNoVertex) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        LINE a, b;
    } cases[] = {
        {"parallel", Segment({0, 0}, {10, 0}), Segment({0, 20}, {10, 20})},
        {"opposite", Segment({0, 0}, {10, 10}), Segment({30, 0}, {20, -10})},
        {"on one line", Segment({0, 0}, {10, 0}), Segment({20, 0}, {30, 0})},
        {"first of no length", Segment({5, 5}, {5, 5}), Segment({0, 0}, {0, 10})},
        {"second of no length", Segment({0, 0}, {0, 10}), Segment({5, 5}, {5, 5})},
        {"not finite", Segment({0, 0}, {inf, 10}), Segment({0, 0}, {10, -3})},
    };
    // The opposite pair runs along (10, 10) and (-10, -10): the angles differ by half a turn, yet
    // the lines are parallel. Lines on one line share endless points and so have no single vertex
    // either.
    for (const Case& c : cases) {
        // The 7 is a marker: a refusal must leave the caller's point as it was.
        DPT vertex{7, 7};
        EXPECT_FALSE(Vertex(c.a, c.b, &vertex)) << c.what;
        EXPECT_EQ(vertex.x, 7) << c.what;
    }
    CIRL arc{};
    // A foot on the vertex gives no direction for its ray; each of the two feet is tried in turn.
    EXPECT_FALSE(ArcBetween(DPT{1, 1}, DPT{1, 1}, DPT{5, 1}, &arc));
    EXPECT_FALSE(ArcBetween(DPT{1, 1}, DPT{5, 1}, DPT{1, 1}, &arc));
}

// Half a turn puts the chord's middle on the vertex; the texts still go to
// the arc's middle.
TEST(AngleDimBuild, HalfATurnPutsTheTextsAtTheArcsMiddle) {
    CIRL arc{};
    arc.radius = 10;
    arc.start = 0;
    arc.end = M_PI;
    const LINE base = TextBaseLine(arc);
    // The arc's ends are (10, 0) and (-10, 0), whose middle is the centre itself and gives no
    // direction. Half the sweep does: 90° at radius 10 is (0, 10).
    EXPECT_NEAR((base.y1 + base.y2) / 2, 10, 1e-9);
    EXPECT_NEAR((base.x1 + base.x2) / 2, 0, 1e-9);
}

TEST(AngleDimBuild, ValueAndToleranceTexts) {
    TOLERANCE none{}, equal{}, apart{};
    equal.flag = 1;
    std::strcpy(equal.upper, "0.5");
    apart.flag = 2;
    std::strcpy(apart.upper, "+0.5");
    std::strcpy(apart.lower, "0.2");
    struct Case {
        const char* what;
        const TOLERANCE& tolerance;
        int count;
        const char* texts[3];
        double heights[3];
    } cases[] = {
        {"none", none, 1, {"30.00°"}, {4}},
        {"equal", equal, 2, {"30.00°", "±0.5"}, {4, 4}},
        {"apart, one sign already typed", apart, 3, {"30.00°", "+0.5", "-0.2"}, {4, 2, 2}},
    };
    for (const Case& c : cases) {
        std::string value;
        ASSERT_TRUE(AngleValue(30, 2, &value));
        // Three words are the value and two tolerances. They start uninitialised, so only the
        // first `count` may be read.
        S_WORD words[3];
        int count = 0;
        ASSERT_TRUE(DimensionTexts(value, c.tolerance, 4, 3, words, &count)) << c.what;
        ASSERT_EQ(count, c.count) << c.what;
        for (int i = 0; i < count; ++i) {
            EXPECT_STREQ(words[i].text, c.texts[i]) << c.what << " " << i;
            const double height = words[i].height, width = words[i].width;
            EXPECT_EQ(height, c.heights[i]) << c.what << " " << i;
            // The width keeps the 3 to 4 proportion of the sizes passed in: separate tolerances of
            // half height 2 are 1.5 wide, while the ± text keeps the full 4 by 3.
            EXPECT_EQ(width, c.heights[i] * 3 / 4) << c.what << " " << i;
        }
    }
    std::string value;
    EXPECT_FALSE(AngleValue(std::numeric_limits<double>::quiet_NaN(), 2, &value));
    // With two decimals this value takes 19 characters before the degree sign.
    EXPECT_FALSE(AngleValue(1e15, 2, &value)) << "longer than a text item";
}

TEST(AngleDimBuild, RecordOfAFixedArc) {
    CIRL arc{};
    arc.x = 10;
    arc.y = 5;
    arc.radius = 20;
    arc.start = 0;
    arc.end = 30 * kDeg;
    ARROW arrow{};
    arrow.scale1 = arrow.scale2 = 1.25;
    arrow.line_count = 4;
    arrow.circle_count = 0;
    arrow.point_count = 0;
    // Each arrow line stands at its own x, equal to its index, so its slot in the record can be
    // told from its coordinates.
    for (int i = 0; i < 4; ++i) arrow.lines[i] = Segment(DPT{double(i), 0}, DPT{double(i), 1});
    H_FIG pen{};
    pen.group = 3;
    pen.layer = 7;
    pen.colour = 0x00FF00;
    MEASURE record;
    // The garbage fill shows that FillRecord sets the counts and the unused definition point
    // itself instead of relying on a zeroed record.
    std::memset(&record, 0xAB, sizeof record);
    FillRecord(arc, arrow, pen, &record);
    // Two extension lines plus the four arrow lines; the one circle is the dimension arc, as the
    // arrow brings none.
    EXPECT_EQ(record.line_count, 6);
    EXPECT_EQ(record.circle_count, 1);
    EXPECT_EQ(record.point_count, 0);
    EXPECT_EQ(record.text_count, 0);
    // The extension lines start at a fifth of the radius, 20 / 5 = 4 from the centre, hence (14,
    // 5) for the first. Points 2 and 3 are the arc's ends, (30, 5) and a point at y = 5 + 20 · sin
    // 30° = 15.
    const DPT inner1 = record.def_points[0], inner2 = record.def_points[1];
    EXPECT_NEAR(inner1.x, 14, 1e-9);
    EXPECT_NEAR(inner1.y, 5, 1e-9);
    EXPECT_NEAR(inner2.x, 10 + 4 * std::cos(30 * kDeg), 1e-9);
    const DPT s = record.def_points[2], e = record.def_points[3], none = record.def_points[4];
    EXPECT_NEAR(s.x, 30, 1e-9);
    EXPECT_NEAR(e.y, 5 + 10, 1e-9);
    EXPECT_EQ(none.x, 0);
    const double l0x1 = record.lines[0].x1, l0x2 = record.lines[0].x2, l1y2 = record.lines[1].y2;
    EXPECT_NEAR(l0x1, 14, 1e-9);
    EXPECT_NEAR(l0x2, 30, 1e-9);
    EXPECT_NEAR(l1y2, 15, 1e-9);
    const double head = record.lines[4].x1, radius = record.circles[0].radius;
    EXPECT_EQ(head, 2);
    EXPECT_EQ(radius, 20);
    // The arrow lines came in with zeroed headers, so group, layer and colour must be written from
    // the pen for them too.
    for (int i = 0; i < record.line_count; ++i) {
        const int16_t group = record.lines[i].header.group, layer = record.lines[i].header.layer;
        const int32_t colour = record.lines[i].header.colour;
        EXPECT_EQ(group, 3);
        EXPECT_EQ(layer, 7);
        EXPECT_EQ(colour, 0x00FF00);
    }
    const int16_t arc_group = record.circles[0].header.group;
    EXPECT_EQ(arc_group, 3);
}

// Lays out the dialog's record: the parameter block, the tolerance and the font name follow one
// another in the payload without gaps, and the length counts the head and all three.
DDE_BUF Decision(uint8_t flag, const char* upper, const char* lower) {
    DDE_BUF record{};
    B_MEASURE block{};
    // Neither 505 nor 507, so the kind found after TakeRecord can only come from its argument.
    block.kind = 500;
    block.ext1_on = block.ext2_on = 1;
    block.dist1 = 2;
    block.arrow_size = 3;
    block.text_height = 4;
    block.text_width = 3;
    block.ext_len1 = 8;
    TOLERANCE tolerance{};
    tolerance.flag = flag;
    std::strcpy(tolerance.upper, upper);
    std::strcpy(tolerance.lower, lower);
    std::memcpy(record.payload, &block, sizeof block);
    std::memcpy(record.payload + sizeof block, &tolerance, sizeof tolerance);
    std::strcpy(record.payload + sizeof block + sizeof tolerance, "ＭＳ 明朝");
    record.length = kDdeHeadSize + 75 + 41 + 256;
    record.code = 902;
    return record;
}

TEST(AngleDimBuild, ParametersTakenFromTheDialog) {
    Taken taken;
    ASSERT_TRUE(TakeRecord(Decision(1, "0.1", "0.2"), kKind, &taken));
    int16_t kind = taken.params.kind;
    EXPECT_EQ(kind, 505);
    EXPECT_EQ(taken.params.valid, 1);
    EXPECT_EQ(taken.params.ext1_on, 0) << "an angle dimension stores its extension lines unshown";
    EXPECT_EQ(taken.tolerance.flag, 2) << "different texts are two tolerances";
    EXPECT_STREQ(taken.font, "ＭＳ 明朝");
    // The same Taken is filled again, so values of the first take must be overwritten: the
    // extension switch goes from 0 back to 1 and the tolerance flag from 2 to 1.
    ASSERT_TRUE(TakeRecord(Decision(1, "0.1", "0.1"), 507, &taken));
    kind = taken.params.kind;
    EXPECT_EQ(kind, 507);
    EXPECT_EQ(taken.params.ext1_on, 1) << "the arc-length dimension keeps the dialog's switches";
    EXPECT_EQ(taken.tolerance.flag, 1);
    DDE_BUF shortened = Decision(0, "", "");
    // The tolerance and font bytes are still in the payload; only the length says they are absent,
    // so the refusal has to rest on the length.
    shortened.length = kDdeHeadSize + 75;
    EXPECT_FALSE(TakeRecord(shortened, kKind, &taken));

    // The five sizes follow the group's scale; the extension lengths and a
    // scale that divides into nothing finite do not.
    B_MEASURE scaled{};
    // The sizes are divided by the scale: 2 / 0.01 = 200 and 4 / 0.01 = 400. The refused take just
    // before must not have cleared taken.raw.
    ASSERT_TRUE(ScaleInto(taken.raw, 0.01, &scaled));
    const double dist1 = scaled.dist1, height = scaled.text_height, ext = scaled.ext_len1;
    EXPECT_NEAR(dist1, 200, 1e-9);
    EXPECT_NEAR(height, 400, 1e-9);
    EXPECT_EQ(ext, 8);
    // Dividing by infinity gives 0, which is finite, so checking the quotient alone would let that
    // scale through. 1e-320 is above zero, but 2 / 1e-320 exceeds the range of a double.
    for (double bad : {0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                       1e-320}) {
        B_MEASURE kept{};
        kept.dist1 = 42;
        EXPECT_FALSE(ScaleInto(taken.raw, bad, &kept)) << bad;
        const double d = kept.dist1;
        EXPECT_EQ(d, 42);
    }
}

}  // namespace

}  // namespace angle_dim_build_test
