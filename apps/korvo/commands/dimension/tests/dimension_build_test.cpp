// The linear dimension's geometry from a picked chain: stacked parallel
// dimensions at fixed lengths, a chain's total beyond it, extension lines on
// either side, the tolerance texts and the lengths taken into a group.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "dimension/dimension_build.h"
#include "dimension/tests/dim_test_support.h"

namespace dimension_build_test {

using dimension_build::ChainLines;
using dimension_build::CommitHead;
using dimension_build::CursorOffset;
using dimension_build::DimensionLine;
using dimension_build::FixRecord;
using dimension_build::LengthsInGroup;
using dimension_build::MakeToleranceTexts;
using dimension_build::Offset;
using dimension_build::PlacedLength;
using dimension_build::Placement;
using dimension_build::SegmentLines;
using dimension_build::TextBeyondLine;
using dimension_build::ToleranceTexts;
using dimension_build::ValueText;
using dimension_build::kAligned;
using dimension_build::kHorizontal;
using dimension_build::kParallel;
using dimension_build::kVertical;

namespace {

// Checks the geometry functions without a window, on figures small enough to work out by hand. A
// placement runs in a fixed order: CursorOffset turns the cursor into an angle and a length from a
// measuring line, PlacedLength swaps that length for the fixed one where fixed lengths are on, and
// ChainLines makes the dimension and extension lines from it. FixRecord, TextBeyondLine and
// CommitHead are then tried on how the result goes into a record. Segment takes its angle from the
// caller, since a sloped pair of points may be measured along angle 0. Functions that refuse are
// also checked for leaving their output alone.
LINE Segment(DPT a, DPT b, double angle) {
    LINE line{};
    line.x1 = a.x;
    line.y1 = a.y;
    line.x2 = b.x;
    line.y2 = b.y;
    line.length = std::hypot(b.x - a.x, b.y - a.y);
    line.angle = angle;
    return line;
}

// The horizontal measuring line of 501 for P(e) to P(e+1).
LINE HorizontalMeasuring(DPT a, DPT b) { return Segment(DPT{a.x, b.y}, b, 0); }

// These figures give the numbers expected below: an extension line starts 2 from its point and
// ends 1.5 past the dimension line, the first dimension line lies 2 + 8 = 10 from the first
// measuring line, and further ones follow at steps of 7.
B_MEASURE Fixed() {
    B_MEASURE p{};
    p.kind = kHorizontal;
    p.ext1_on = p.ext2_on = 1;
    p.ext_len_on = 1;
    p.dist1 = 2;
    p.dist2 = 1.5;
    p.ext_len1 = 8;
    p.ext_len2 = 7;
    return p;
}

using dim_test::ExpectLine;

// The points lie at unlike heights on purpose: a line wrongly placed from its own end point
// instead of from the first measuring line would come out at another y.
const DPT kChain[] = {{0, 0}, {30, 5}, {50, 12}, {80, 3}};

// Each parallel dimension runs from P0 to its own end point, stacked at
// dist1 + ext_len1 and then ext_len2 further on the cursor's side of P1.
TEST(DimensionBuild, ParallelHorizontalStacksAtFixedLengths) {
    const B_MEASURE p = Fixed();
    const LINE first = HorizontalMeasuring(kChain[0], kChain[1]);
    // The first measuring line lies at y 5, so the cursor at y 100 or -90 is 95 away either way:
    // the side goes into the offset's angle and the length stays positive.
    for (double side : {1.0, -1.0}) {
        const Offset cursor = CursorOffset(first, DPT{40, 5 + side * 95});
        EXPECT_NEAR(cursor.length, 95, 1e-9);
        // Above the line this gives y 15, 22 and 29, below it -5, -12 and -19. The cursor's 95
        // must not show in any of them.
        const double heights[] = {10, 17, 24};
        for (int i = 0; i < 3; ++i) {
            // From the second on, the segment starts at P0 and measures itself.
            const LINE measured = Segment(kChain[0], kChain[i + 1], 0);
            const LINE measuring = i == 0 ? first : measured;
            const Offset placed{cursor.angle, PlacedLength(p, Placement::kParallel, i, cursor.length)};
            SegmentLines lines{};
            ChainLines(p, kHorizontal, true, first, &measured, &measuring, 1, placed, &lines);
            // The height counts from the first measuring line for all three, although the later
            // measuring lines start at P0 and slope. For i = 1 above the line, y is 5 + 17 = 22,
            // and the second extension line runs at x 50 from 12 + 2 = 14 to 22 + 1.5 = 23.5.
            const double y = 5 + side * heights[i];
            const std::string what = "dimension " + std::to_string(i) + (side > 0 ? " above" : " below");
            ExpectLine(lines.dimension, 0, y, kChain[i + 1].x, y, what);
            // Every parallel dimension has both its extension lines, from
            // its own points.
            ExpectLine(lines.ext1, 0, side * 2, 0, y + side * 1.5, what + " ext1");
            ExpectLine(lines.ext2, kChain[i + 1].x, kChain[i + 1].y + side * 2, kChain[i + 1].x, y + side * 1.5,
                       what + " ext2");
        }
    }
}

// Without fixed lengths the lines follow the cursor; a chain lines up on
// the first measuring line, and its total lies ext_len2 beyond when fixed.
TEST(DimensionBuild, ChainAndItsTotal) {
    B_MEASURE p = Fixed();
    LINE measured[3], measuring[3];
    for (int e = 0; e < 3; ++e) {
        measured[e] = Segment(kChain[e], kChain[e + 1], 0);
        measuring[e] = HorizontalMeasuring(kChain[e], kChain[e + 1]);
    }
    // The cursor is 35 above the measuring line at y 5, but the fixed length of 10 wins, which
    // puts the whole chain at y 15.
    const Offset cursor = CursorOffset(measuring[0], DPT{10, 40});
    SegmentLines lines[3]{};
    const Offset chain{cursor.angle, PlacedLength(p, Placement::kChain, 0, cursor.length)};
    ChainLines(p, kHorizontal, false, measuring[0], measured, measuring, 3, chain, lines);
    for (int e = 0; e < 3; ++e) ExpectLine(lines[e].dimension, kChain[e].x, 15, kChain[e + 1].x, 15, "chain");
    // A later segment's first extension line is the previous one's second.
    ExpectLine(lines[1].ext1, 30, 7, 30, 16.5, "shared");

    // The total is measured along the chain's own dimension lines, from (0, 15) to (80, 15), and
    // no longer from the picked points. Its fixed distance is ext_len2 alone, so it lands at 15 +
    // 7 = 22 while the cursor is at 60.
    const LINE total = Segment(DPT{lines[0].dimension.x1, lines[0].dimension.y1},
                               DPT{lines[2].dimension.x2, lines[2].dimension.y2}, 0);
    const Offset at = CursorOffset(total, DPT{10, 60});
    SegmentLines sum{};
    const Offset beyond{at.angle, PlacedLength(p, Placement::kTotal, 0, at.length)};
    ChainLines(p, kHorizontal, false, total, &total, &total, 1, beyond, &sum);
    ExpectLine(sum.dimension, 0, 22, 80, 22, "total");

    // With fixed lengths off the cursor's length passes through unchanged, whatever the index in
    // the stack.
    p.ext_len_on = 0;
    EXPECT_EQ(PlacedLength(p, Placement::kChain, 0, 12.5), 12.5);
    EXPECT_EQ(PlacedLength(p, Placement::kParallel, 2, 12.5), 12.5);
}

TEST(DimensionBuild, SwitchedOffExtensionLinesAreZero) {
    B_MEASURE p = Fixed();
    p.ext2_on = 0;
    LINE measured[3], measuring[3];
    for (int e = 0; e < 3; ++e) {
        measured[e] = Segment(kChain[e], kChain[e + 1], 0);
        measuring[e] = HorizontalMeasuring(kChain[e], kChain[e + 1]);
    }
    SegmentLines lines[3]{};
    ChainLines(p, kHorizontal, false, measuring[0], measured, measuring, 3, Offset{M_PI / 2, 10}, lines);
    const LINE zero{};
    const double first_length = lines[0].ext1.length;
    EXPECT_GT(first_length, 0);
    // A later segment's first extension line is a copy of the one before it, so switching the
    // second lines off empties it too; only segment 0 keeps a first line of its own. The
    // comparison covers all bytes, so a header left behind in an empty line would fail as well.
    for (int e = 0; e < 3; ++e) {
        EXPECT_EQ(std::memcmp(&lines[e].ext2, &zero, sizeof zero), 0) << e;
        if (e > 0) {
            EXPECT_EQ(std::memcmp(&lines[e].ext1, &zero, sizeof zero), 0) << e;
        }
    }
    p.ext2_on = 1;
    p.ext1_on = 0;
    // The array still holds the lines of the call before, among them a first extension line, so
    // ChainLines has to write the zeros itself and cannot count on a cleared output.
    ChainLines(p, kHorizontal, false, measuring[0], measured, measuring, 1, Offset{M_PI / 2, 10}, lines);
    EXPECT_EQ(std::memcmp(&lines[0].ext1, &zero, sizeof zero), 0);
}

// A vertical aligned dimension: measuring angle pi/2, the dimension line
// beside it on the cursor's side, the extension lines horizontal.
TEST(DimensionBuild, VerticalAlignedDimensionHasHorizontalExtensionLines) {
    B_MEASURE p = Fixed();
    // The cursor decides here: 20 to the side, so an extension line runs from 2 to 20 + 1.5 = 21.5
    // on that side.
    p.ext_len_on = 0;
    const LINE measured = Segment(DPT{0, 0}, DPT{0, 40}, M_PI / 2);
    for (double side : {1.0, -1.0}) {
        const Offset cursor = CursorOffset(measured, DPT{side * 20, 10});
        SegmentLines lines{};
        ChainLines(p, kAligned, false, measured, &measured, &measured, 1, cursor, &lines);
        ExpectLine(lines.dimension, side * 20, 0, side * 20, 40, "dimension");
        ExpectLine(lines.ext1, side * 2, 0, side * 21.5, 0, "ext1");
        ExpectLine(lines.ext2, side * 2, 40, side * 21.5, 40, "ext2");
    }
    // 502 puts every dimension line at the first measuring line's x.
    const LINE first = Segment(DPT{5, 0}, DPT{5, 30}, M_PI / 2);
    // The later line stands at x 9, yet the result is 5 + 12 = 17 and not 21; only the y range of
    // 30 to 50 is its own.
    const LINE later = Segment(DPT{9, 30}, DPT{9, 50}, M_PI / 2);
    ExpectLine(DimensionLine(kVertical, later, first, Offset{0, 12}), 17, 30, 17, 50, "502");
}

TEST(DimensionBuild, ToleranceTexts) {
    struct Case {
        uint8_t flag;
        const char* upper;
        const char* lower;
        int count;
        const char* first;
        const char* second;
        bool half;
    } cases[] = {
        {0, "0.01", "0.01", 0, "", "", false},
        {1, "0.01", "0.01", 1, "±0.01", "", false},
        {2, "+0.02", "0.01", 2, "+0.02", "-0.01", true},
        {2, "0.02", "-0.01", 2, "+0.02", "-0.01", true},
        {2, "-0.02", "+0.01", 2, "-0.02", "+0.01", true},
    };
    // Flag 1 joins the text to a "±" at full size, flag 2 gives two texts at half size. An upper
    // text without a sign gets "+", a lower one "-", and a sign already there stays, even "-" on
    // the upper and "+" on the lower.
    for (const Case& c : cases) {
        TOLERANCE tolerance{};
        tolerance.flag = c.flag;
        std::strcpy(tolerance.upper, c.upper);
        std::strcpy(tolerance.lower, c.lower);
        ToleranceTexts texts;
        ASSERT_TRUE(MakeToleranceTexts(tolerance, &texts)) << c.upper;
        EXPECT_EQ(texts.count, c.count) << c.upper;
        EXPECT_EQ(texts.text[0], c.first) << c.upper;
        EXPECT_EQ(texts.text[1], c.second) << c.upper;
        EXPECT_EQ(texts.half_size, c.half) << c.upper;
    }
}

// A sign or "±" in front must still leave the text in its 19 bytes.
TEST(DimensionBuild, ToleranceTextsLongerThanATextItemAreRefused) {
    struct Case {
        uint8_t flag;
        size_t digits;
        bool fits;
    } cases[] = {{1, 17, true}, {1, 18, false}, {2, 18, true}, {2, 19, false}};
    // "±" takes two bytes and a sign one: 17 + 2 and 18 + 1 make 19 and fit, 18 + 2 and 19 + 1
    // make 20 and do not. The count of 9 set beforehand shows whether a refused call wrote to its
    // output.
    for (const Case& c : cases) {
        TOLERANCE tolerance{};
        tolerance.flag = c.flag;
        std::memset(tolerance.upper, '1', c.digits);
        std::strcpy(tolerance.lower, "1");
        ToleranceTexts texts;
        texts.count = 9;
        EXPECT_EQ(MakeToleranceTexts(tolerance, &texts), c.fits) << int{c.flag} << " " << c.digits;
        if (!c.fits) {
            EXPECT_EQ(texts.count, 9);
        }
    }
}

TEST(DimensionBuild, ValueTexts) {
    std::string text = "kept";
    ASSERT_TRUE(ValueText(12345.678, 2, true, &text));
    EXPECT_EQ(text, "12,345.68");
    ASSERT_TRUE(ValueText(12345.678, 2, false, &text));
    EXPECT_EQ(text, "12345.68");
    text = "kept";
    // Written out, 1e30 has 31 digits, a point and two decimals, 34 characters in all. The call
    // refuses it and the string keeps what it held.
    EXPECT_FALSE(ValueText(1e30, 2, false, &text));
    EXPECT_EQ(text, "kept");
}

// A group with unequal or broken scales: lengths divide by the x scale; a
// scale of 0 or not finite, or a quotient that overflows, takes nothing.
TEST(DimensionBuild, LengthsInGroup) {
    B_MEASURE raw = Fixed();
    raw.arrow_size = 3;
    raw.text_height = 3.5;
    raw.text_width = 2.5;
    B_MEASURE out{};
    ASSERT_TRUE(LengthsInGroup(raw, 0.5, &out));
    const double lengths[] = {out.dist1, out.dist2, out.arrow_size, out.ext_len1, out.ext_len2, out.text_height,
                              out.text_width};
    // Each length is the raw one divided by 0.5, so 2 becomes 4 and 3.5 becomes 7. The switch
    // ext_len_on is no length and passes undivided.
    const double expected[] = {4, 3, 6, 16, 14, 7, 5};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(lengths[i], expected[i]) << i;
    EXPECT_EQ(out.ext_len_on, 1);
    // Checking the quotients alone would not do, because a length divided by infinity is a
    // harmless-looking 0. Checking the scale alone would not do either: 1e-320 is finite and not
    // 0, yet 2 / 1e-320 lies past the largest double, about 1.8e308.
    const double refused[] = {0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                              1e-320};
    raw.ext_len1 = 1e10;
    for (double scale : refused) {
        B_MEASURE kept{};
        kept.dist1 = 99;
        EXPECT_FALSE(LengthsInGroup(raw, scale, &kept)) << scale;
        const double dist1 = kept.dist1;
        EXPECT_EQ(dist1, 99) << scale;
    }
}

}  // namespace

namespace {

// The record of a fixed line keeps no more heads than it holds, and every
// figure but a switched-off extension line wears the dimension's pen.
TEST(DimensionRecord, FixedLineFillsTheRecord) {
    SegmentLines lines{};
    lines.dimension = Segment(DPT{0, 10}, DPT{30, 10}, 0);
    lines.ext1 = Segment(DPT{0, 2}, DPT{0, 11.5}, M_PI / 2);
    ARROW arrow{};
    arrow.scale1 = 1.2;
    arrow.scale2 = 0.8;
    arrow.point_count = 3;
    arrow.line_count = kArrowFigures;
    arrow.circle_count = 2;
    for (int i = 0; i < kArrowFigures; ++i) arrow.lines[i] = Segment(DPT{double(i), 0}, DPT{double(i), 1}, 0);
    H_FIG pen{};
    pen.group = 2;
    pen.layer = 5;
    pen.colour = 0x0000FF;
    pen.line_kind = 3;
    MEASURE record{};
    // A count left from earlier use, which FixRecord has to set back to 0: the line is fixed
    // before any text is placed.
    record.text_count = 3;
    FixRecord(lines, DPT{0, 0}, DPT{30, 5}, arrow, pen, &record);
    const int points = record.point_count, line_count = record.line_count, circles = record.circle_count,
              texts = record.text_count;
    EXPECT_EQ(points, kMeasurePoints);
    EXPECT_EQ(line_count, kMeasureLines);
    EXPECT_EQ(circles, 2);
    EXPECT_EQ(texts, 0);
    const double scale1 = record.end_scale1, head_x = record.lines[4].x1, last_x = record.lines[10].x1;
    EXPECT_EQ(scale1, 1.2);
    EXPECT_EQ(head_x, 0);
    EXPECT_EQ(last_x, 6);
    const double end_y = record.def_points[1].y, dim_x = record.def_points[3].x;
    EXPECT_EQ(end_y, 5);
    EXPECT_EQ(dim_x, 30);
    // Slot 0 is the dimension line, 1 the first extension line, 4 and 10 are heads. They take the
    // pen's group, layer and colour but line kind 0 although the pen says 3. Slot 2, the extension
    // line left out, gets no pen at all and stays zero.
    for (int i : {0, 1, 4, 10}) {
        const int group = record.lines[i].header.group, layer = record.lines[i].header.layer,
                  kind = record.lines[i].header.line_kind;
        const int32_t colour = record.lines[i].header.colour;
        EXPECT_EQ(group, 2) << i;
        EXPECT_EQ(layer, 5) << i;
        EXPECT_EQ(colour, 0x0000FF) << i;
        EXPECT_EQ(kind, 0) << i;
    }
    const LINE zero{};
    EXPECT_EQ(std::memcmp(&record.lines[2], &zero, sizeof zero), 0);
    const int circle_group = record.circles[1].header.group;
    EXPECT_EQ(circle_group, 2);
}

TEST(DimensionRecord, TextBeyondTheLineExtendsIt) {
    const LINE dimension = Segment(DPT{0, 10}, DPT{30, 10}, 0);
    DPT shift{};
    LINE extension{};
    // The text's foot on the line's direction is x 40, which is 25 from the middle at 15: that is
    // the shift. The extension starts at the farther end, x 0, and reaches 6 past the foot, to 46.
    ASSERT_TRUE(TextBeyondLine(dimension, DPT{40, 15}, 6, &shift, &extension));
    EXPECT_NEAR(shift.x, 25, 1e-9);
    EXPECT_NEAR(shift.y, 0, 1e-9);
    ExpectLine(extension, 0, 10, 46, 10, "beyond the end");
    // Mirrored: the foot is at -8, so the line starts from the end at 30 and reaches -8 - 6 = -14.
    ASSERT_TRUE(TextBeyondLine(dimension, DPT{-8, 4}, 6, &shift, &extension));
    ExpectLine(extension, 30, 10, -14, 10, "before the start");
    // The foot at x 12 lies between the ends, so there is nothing to extend, however far above the
    // line the text is.
    EXPECT_FALSE(TextBeyondLine(dimension, DPT{12, 40}, 6, &shift, &extension));
}

TEST(DimensionRecord, CommitHeadOfAChainsTotalHasNoGap) {
    B_MEASURE params = Fixed();
    params.kind = kHorizontal;
    MEASURE record{};
    record.texts[0].c1 = DPT{10, 14};
    record.texts[0].c3 = DPT{16, 11};
    const LINE dimension = Segment(DPT{0, 10}, DPT{30, 10}, 0);
    // Both rounds write to the same record, the total last, so its gap of 0 has to overwrite the 2
    // of the round before. The text's centre is the middle of two opposite corners: (10 + 16) / 2
    // = 13 and (14 + 11) / 2 = 12.5.
    for (bool total : {false, true}) {
        CommitHead(params, dimension, total, &record);
        const double gap = record.gap, ext_len2 = record.ext_len2;
        const int kind = record.kind;
        EXPECT_EQ(gap, total ? 0 : 2) << total;
        EXPECT_EQ(ext_len2, 7);
        EXPECT_EQ(kind, kHorizontal);
        const double cx = record.def_points[4].x, cy = record.def_points[4].y, ex = record.def_points[3].x;
        EXPECT_EQ(cx, 13);
        EXPECT_EQ(cy, 12.5);
        EXPECT_EQ(ex, 30);
    }
}

}  // namespace

}  // namespace dimension_build_test
