// Radius and diameter dimensions' geometry and texts: the line toward the
// cursor on circles and arcs, the two-point diameter's lines on the
// cursor's side, the heads asked for, the record's slots, the signed value
// and tolerance texts and the text placed outside the circle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "dimension/radius_dim_build.h"
#include "dimension/tests/dim_test_support.h"

namespace radius_dim_build_test {

namespace {

using radius_dim_build::CircleArrowRequest;
using radius_dim_build::CircleValue;
using radius_dim_build::CommitHead;
using radius_dim_build::FixCircleRecord;
using radius_dim_build::FixPointRecord;
using radius_dim_build::LineArrowRequest;
using radius_dim_build::MakeTexts;
using radius_dim_build::OutsideText;
using radius_dim_build::PointLines;
using radius_dim_build::RadiusLine;
using radius_dim_build::Texts;
using radius_dim_build::TwoPointLines;
using radius_dim_build::kDiameter;
using radius_dim_build::kLeader;
using radius_dim_build::kRadius;

using dim_test::ExpectLine;
using dim_test::Circle;

// Settings shared by the cases, with both heads and both extension lines on. The fixed length
// ext_len1 has no effect until a case sets ext_len_on, and the text size 4 by 3 is the base for
// the halved tolerance texts.
B_MEASURE Params() {
    B_MEASURE p{};
    p.arrow1 = p.arrow2 = 1;
    p.dir1 = p.dir2 = 1;
    p.ext1_on = p.ext2_on = 1;
    p.valid = 1;
    p.dist1 = 2;
    p.dist2 = 1.5;
    p.arrow_size = 3;
    p.ext_len1 = 8;
    p.text_height = 4;
    p.text_width = 3;
    return p;
}

// The expected ends are in order: a radius runs from the centre to the circle, a diameter from the
// far side to the side the cursor is on.
struct LineCase {
    const char* what;
    int kind;
    CIRL circle;
    DPT cursor;
    double x1, y1, x2, y2;
};

// The cursor's distance from the centre never changes the line; an arc's
// span missed by the direction still gives the point at the radius.
TEST(RadiusDimBuild, LineFollowsTheCursorsDirection) {
    // The share of a radius of 10 along each axis at 45 degrees, about 7.07.
    const double r2 = 10 / std::sqrt(2.0);
    // The cursor gives only a direction: (5.5, 5.5) is less than 1 from the centre (5, 5), yet the
    // line still reaches the full radius. With the cursor below the centre, the diameter starts at
    // the top, (0, 10), and ends at (0, -10). The last arc covers only the first quarter, so (-1,
    // -1) points away from it, and the end is still placed 10 from the centre.
    const LineCase cases[] = {
        {"radius, right", kRadius, Circle(5, 5, 10), {100, 5}, 5, 5, 15, 5},
        {"radius, near the centre", kRadius, Circle(5, 5, 10), {5.5, 5.5}, 5, 5, 5 + r2, 5 + r2},
        {"radius, straight up: x snapped to the centre's", kRadius, Circle(0, 0, 10), {1e-6, 50}, 0, 0, 0, 10},
        {"diameter across the centre", kDiameter, Circle(0, 0, 10), {0, -3}, 0, 10, 0, -10},
        {"arc within its span", kRadius, Circle(0, 0, 10, 0, M_PI / 2), {1, 1}, 0, 0, r2, r2},
        {"arc missed: at the radius", kRadius, Circle(0, 0, 10, 0, M_PI / 2), {-1, -1}, 0, 0, -r2, -r2},
    };
    for (const LineCase& c : cases) {
        const LINE line = RadiusLine(c.kind, c.circle, c.cursor);
        ExpectLine(line, c.x1, c.y1, c.x2, c.y2, c.what);
        const double length = line.length;
        EXPECT_NEAR(length, c.kind == kDiameter ? 20 : 10, 1e-9) << c.what;
    }
    // The value follows the kind: the radius as it is, or twice that for a diameter.
    EXPECT_EQ(CircleValue(kRadius, 7.5), 7.5);
    EXPECT_EQ(CircleValue(kDiameter, 7.5), 15);
}

struct PointCase {
    const char* what;
    DPT p0, p1, cursor;
    bool fixed;
    double dx, dy;  // the dimension line's offset from the points
};

// The dimension line stays parallel to the two points at the cursor's
// distance on its side, even with the cursor beyond either point; the
// extension lines run from dist1 off each point to dist2 past it.
TEST(RadiusDimBuild, TwoPointLinesOnTheCursorsSide) {
    // The offset is the cursor's distance square to the line through the points. In the slanted
    // case the cursor (0, 10) has its foot at (5, 5), so the offset is (-5, 5). In the fixed case
    // the cursor only chooses the side: it is 30 below, but the line is placed at ext_len1, 8
    // below.
    const PointCase cases[] = {
        {"above", {0, 0}, {20, 0}, {10, 7}, false, 0, 7},
        {"below, beyond the second point", {0, 0}, {20, 0}, {35, -4}, false, 0, -4},
        {"left of an upright pair, beyond the first", {0, 0}, {0, 20}, {-6, -10}, false, -6, 0},
        {"slanted", {0, 0}, {10, 10}, {0, 10}, false, -5, 5},
        {"fixed length on the cursor's side", {0, 0}, {20, 0}, {10, -30}, true, 0, -8},
    };
    H_FIG pen{};
    pen.group = 2;
    pen.layer = 3;
    pen.colour = 0x123456;
    pen.line_kind = 4;
    for (const PointCase& c : cases) {
        B_MEASURE p = Params();
        p.ext_len_on = c.fixed ? 1 : 0;
        PointLines lines;
        ASSERT_TRUE(TwoPointLines(p, c.p0, c.p1, c.cursor, pen, &lines)) << c.what;
        ExpectLine(lines.dimension, c.p0.x + c.dx, c.p0.y + c.dy, c.p1.x + c.dx, c.p1.y + c.dy, c.what);
        // The unit vector from the points toward the dimension line. For the first case it is (0,
        // 1), so the first extension line runs from (0, 2), dist1 off the point, to (0, 8.5),
        // dist2 past the line at 7.
        const double d = std::hypot(c.dx, c.dy), ux = c.dx / d, uy = c.dy / d;
        ExpectLine(lines.ext1, c.p0.x + 2 * ux, c.p0.y + 2 * uy, c.p0.x + c.dx + 1.5 * ux, c.p0.y + c.dy + 1.5 * uy,
                   c.what);
        ExpectLine(lines.ext2, c.p1.x + 2 * ux, c.p1.y + 2 * uy, c.p1.x + c.dx + 1.5 * ux, c.p1.y + c.dy + 1.5 * uy,
                   c.what);
        EXPECT_EQ(std::memcmp(&lines.dimension.header, &pen, sizeof pen), 0) << c.what;
        EXPECT_EQ(std::memcmp(&lines.ext2.header, &pen, sizeof pen), 0) << c.what;
    }
    // Switching off one extension line is no failure: the call succeeds and that line is left all
    // zero.
    B_MEASURE off = Params();
    off.ext2_on = 0;
    PointLines lines;
    ASSERT_TRUE(TwoPointLines(off, DPT{0, 0}, DPT{20, 0}, DPT{5, 5}, pen, &lines));
    const LINE zero{};
    EXPECT_EQ(std::memcmp(&lines.ext2, &zero, sizeof zero), 0);
    // Two equal points have no direction to be parallel to, so the call refuses them.
    EXPECT_FALSE(TwoPointLines(Params(), DPT{3, 3}, DPT{3, 3}, DPT{5, 5}, pen, &lines)) << "no direction";
}

// 503 asks for one head where the line meets the circle, 506 for both.
TEST(RadiusDimBuild, HeadsAskedForAndTheRecordsSlots) {
    const B_MEASURE p = Params();
    const LINE radius = RadiusLine(kRadius, Circle(0, 0, 10), DPT{0, 20});
    // The settings ask for two heads, but a radius clears the second kind. Its tip 1 is the line's
    // second end, on the circle at y = 10, while a diameter's tip 1 is the line's first end, here
    // y = -10 since the cursor is above.
    const ARROW r = CircleArrowRequest(kRadius, p, radius, DPT{0, 0});
    EXPECT_EQ(+r.kind2, 0);
    const DPT r1 = r.tip1, r2 = r.tip2;
    EXPECT_NEAR(r1.y, 10, 1e-9);
    EXPECT_NEAR(r2.y, 0, 1e-9);
    const LINE diameter = RadiusLine(kDiameter, Circle(0, 0, 10), DPT{0, 20});
    const ARROW d = CircleArrowRequest(kDiameter, p, diameter, DPT{0, 0});
    EXPECT_EQ(+d.kind2, 1);
    const DPT d1 = d.tip1, d2 = d.tip2;
    EXPECT_NEAR(d1.y, -10, 1e-9);
    EXPECT_NEAR(d2.y, 10, 1e-9);

    // Heads as the list would make them: three lines, one circle.
    ARROW made = r;
    made.line_count = 3;
    made.circle_count = 1;
    made.point_count = 0;
    // Each head line gets its own x2, 1 to 3, so that its slot in the record can be recognised.
    for (int i = 0; i < 3; ++i) made.lines[i].x2 = i + 1;
    H_FIG pen{};
    pen.group = 1;
    pen.layer = 2;
    pen.colour = 0xff;
    pen.line_kind = 7;
    MEASURE record{};
    // Filled with 0x5a so that the zero slot and the zero counts below must have been written by
    // FixCircleRecord.
    std::memset(&record, 0x5a, sizeof record);
    FixCircleRecord(radius, made, pen, &record);
    EXPECT_EQ(+record.line_count, 5);
    EXPECT_EQ(+record.circle_count, 1);
    EXPECT_EQ(+record.text_count, 0);
    ExpectLine(record.lines[0], 0, 0, 0, 10, "line 0");
    const LINE zero{};
    EXPECT_EQ(std::memcmp(&record.lines[1], &zero, sizeof zero), 0);
    const double head = record.lines[4].x2;
    EXPECT_EQ(head, 3);
    // Read from a main line, a head line and a head circle in turn, to show that the pen's group,
    // layer and colour reach each sort of element.
    const int16_t group = record.lines[0].header.group, layer = record.lines[3].header.layer;
    const int32_t colour = record.circles[0].header.colour;
    const uint8_t lkind = record.lines[0].header.line_kind;
    EXPECT_EQ(group, 1);
    EXPECT_EQ(layer, 2);
    EXPECT_EQ(colour, 0xff);
    EXPECT_EQ(lkind, 0) << "only group, layer and colour";
    const DPT def2 = record.def_points[2], def3 = record.def_points[3];
    EXPECT_NEAR(def2.y, 0, 1e-9) << "the centre";
    EXPECT_NEAR(def3.y, 10, 1e-9) << "the point on the circle";

    // A two-point diameter keeps a linear dimension's order.
    PointLines lines;
    ASSERT_TRUE(TwoPointLines(p, DPT{0, 0}, DPT{20, 0}, DPT{10, 5}, pen, &lines));
    ARROW two = LineArrowRequest(p, lines.dimension);
    two.line_count = 2;
    // The same record is used again without clearing, so what FixCircleRecord left must be
    // overwritten. The two head lines come on top of four of the record's own, and slot 3 repeats
    // the dimension line of slot 0.
    FixPointRecord(lines, DPT{0, 0}, DPT{20, 0}, two, pen, &record);
    EXPECT_EQ(+record.line_count, 6);
    EXPECT_EQ(std::memcmp(&record.lines[3], &record.lines[0], sizeof(LINE)), 0);
    ExpectLine(record.lines[0], 0, 5, 20, 5, "dimension line");
    const uint8_t whole = record.lines[1].header.line_kind;
    EXPECT_EQ(whole, 7) << "the whole pen header";
    // A diameter taken from two points is stored under the linear kind 500, not 506, so later code
    // can tell it from a linear dimension only by its φ text.
    CommitHead(p, true, &record);
    EXPECT_EQ(record.kind, 500);
}

// One value with its tolerance and the texts expected in order, the value first. With half set,
// the texts after the first are half size.
struct TextCase {
    const char* what;
    int kind;
    double value;
    uint8_t flag;
    const char* upper;
    const char* lower;
    std::initializer_list<const char*> texts;
    bool half;
};

TEST(RadiusDimBuild, SignedValueAndToleranceTexts) {
    // Flag 1 makes a single ± text at full size. Flag 2 makes two texts at half size, and puts +
    // before the upper and - before the lower only if they bring no sign of their own, so an upper
    // of -0.1 stays -0.1.
    const TextCase cases[] = {
        {"radius", kRadius, 12.5, 0, "", "", {"R12.50"}, false},
        {"diameter", kDiameter, 25, 0, "", "", {"φ25.00"}, false},
        {"leader, no sign", kLeader, 20, 0, "", "", {"20.00"}, false},
        {"equal tolerance", kRadius, 5, 1, "0.1", "0.1", {"R5.00", "±0.1"}, false},
        {"different tolerance", kDiameter, 5, 2, "0.2", "0.1", {"φ5.00", "+0.2", "-0.1"}, true},
        {"signs kept", kDiameter, 5, 2, "-0.1", "+0.3", {"φ5.00", "-0.1", "+0.3"}, true},
    };
    for (const TextCase& c : cases) {
        B_MEASURE p = Params();
        TOLERANCE t{};
        t.flag = c.flag;
        std::strcpy(t.upper, c.upper);
        std::strcpy(t.lower, c.lower);
        Texts texts;
        ASSERT_TRUE(MakeTexts(c.kind, c.value, 2, p, t, &texts)) << c.what;
        // Checked before the loop, because the loop indexes the made texts by the number expected.
        ASSERT_EQ(texts.count, static_cast<int>(c.texts.size())) << c.what;
        int i = 0;
        for (const char* expected : c.texts) {
            EXPECT_EQ(texts.text[i], expected) << c.what;
            const bool half = i > 0 && c.half;
            EXPECT_EQ(texts.height[i], half ? 2 : 4) << c.what;
            EXPECT_EQ(texts.width[i], half ? 1.5 : 3) << c.what;
            ++i;
        }
    }
}

// A text that would overflow its 19 bytes is refused, not cut: the sign
// takes bytes of the value's room.
TEST(RadiusDimBuild, TextsBeyondTheirItemAreRefused) {
    // With two decimals 123456789012345.5 becomes 15 digits, a point and 2 more, 18 bytes. R
    // brings it to 19, which just fits, and φ in UTF-8 to 20. Separators lengthen the value
    // itself, so even R no longer fits.
    B_MEASURE p = Params();
    TOLERANCE none{};
    Texts texts;
    EXPECT_TRUE(MakeTexts(kRadius, 123456789012345.5, 2, p, none, &texts));  // "R" + 18 bytes
    EXPECT_FALSE(MakeTexts(kDiameter, 123456789012345.5, 2, p, none, &texts)) << "φ takes two bytes";
    EXPECT_FALSE(MakeTexts(kRadius, 1234567890123456.5, 2, p, none, &texts)) << "a value of 19 bytes";
    p.comma = 1;
    EXPECT_FALSE(MakeTexts(kRadius, 123456789012345.5, 2, p, none, &texts)) << "separators";
    // The value text R1.00 would fit here, but 19 digits after the two bytes of ± do not. One text
    // too long refuses the whole set.
    TOLERANCE long_tol{};
    long_tol.flag = 1;
    std::memset(long_tol.upper, '9', 19);
    EXPECT_FALSE(MakeTexts(kRadius, 1, 2, Params(), long_tol, &texts)) << "±";
    // The text from the first, accepted call is still there after four refusals, so a caller can
    // keep its last good texts when MakeTexts fails.
    EXPECT_EQ(texts.text[0], "R123456789012345.50") << "untouched by a refusal";
}

// The shift is how far the texts move from the middle of the dimension line to the cursor's foot
// on it.
struct OutsideCase {
    const char* what;
    int kind;
    DPT cursor;
    bool outside;
    double shift_x, shift_y;
};

// The texts leave the line only with the cursor outside the circle and its
// foot past the line's near end; the line under them starts on the circle.
TEST(RadiusDimBuild, TextOutsideTheCircle) {
    const CIRL circle = Circle(0, 0, 10);
    // The radius line runs from 0 to 10 with its middle at 5, so a foot at 25 gives a shift of 20.
    // The diameter's middle is 0, so the shift is the foot itself. At (5, 12) the cursor is 13
    // from the centre, outside, but its foot at 5 is still on the line. A radius meets the circle
    // at one end only, so a foot behind the centre does not count.
    const OutsideCase cases[] = {
        {"inside the circle", kRadius, {5, 1}, false, 0, 0},
        {"outside, beyond the radius's end", kRadius, {25, 3}, true, 20, 0},
        {"outside, behind the centre", kRadius, {-25, 0.5}, false, 0, 0},
        {"outside, level with the line", kRadius, {5, 12}, false, 0, 0},
        {"diameter, beyond the near end", kDiameter, {30, 1}, true, 30, 0},
        {"diameter, beyond the far end", kDiameter, {-30, 1}, true, -30, 0},
    };
    for (const OutsideCase& c : cases) {
        const LINE line = c.kind == kRadius ? RadiusLine(kRadius, circle, DPT{1, 0})
                                            : RadiusLine(kDiameter, circle, DPT{1, 0});
        DPT shift{};
        LINE under{};
        ASSERT_EQ(OutsideText(c.kind, line, circle, c.cursor, 4, &shift, &under), c.outside) << c.what;
        // On a refusal only the return value is checked, not the shift or the line.
        if (!c.outside) continue;
        EXPECT_NEAR(shift.x, c.shift_x, 1e-9) << c.what;
        EXPECT_NEAR(shift.y, c.shift_y, 1e-9) << c.what;
        // The dimension line lies on the x axis, so the cursor's x is its foot, and its sign tells
        // which side of the circle the line under the texts starts from.
        const double foot = c.cursor.x, sign = foot > 0 ? 1 : -1;
        // That line goes on past the foot by the 4 passed in: from 10 to 29 for a foot at 25, and
        // from -10 to -34 for a foot at -30.
        ExpectLine(under, sign * 10, 0, foot + sign * 4, 0, c.what);
    }
}

}  // namespace

}  // namespace radius_dim_build_test
