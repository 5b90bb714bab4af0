// The leader dimension's geometry: the point taken on the first line, the
// perpendicular to the second line with its length as the value, the drawn
// out end, the record's lines and the text turned to read upright.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "dimension/leader_dim_build.h"
#include "dimension/tests/dim_test_support.h"

namespace leader_dim_build_test {

namespace {

using leader_dim_build::ArrowRequest;
using leader_dim_build::FirstPoint;
using leader_dim_build::FixRecord;
using leader_dim_build::LineEnd;
using leader_dim_build::Perpendicular;
using leader_dim_build::Upright;

using dim_test::Line;
using dim_test::ExpectLine;

// One click on the first line and the point expected from it. The picked line counts as endless,
// so x and y may lie past its ends.
struct FirstCase {
    const char* what;
    DPT click;
    LINE picked;
    double x, y;
};

TEST(LeaderDimBuild, FirstPointLiesOnTheFirstLine) {
    // A click 0.05 off the line is kept as it is, while one 3 off is moved onto it. On the slanted
    // line of slope 0.5, x = 150 gives y = 75, past the end at 100. The last line leans by 0.0005
    // and is treated as upright: x is the line's own 0, since the exact 0.0002 at y = 40 would
    // fail the 1e-9 check below.
    const FirstCase cases[] = {
        {"on the line", {30, 0.05}, Line(0, 0, 100, 0), 30, 0.05},
        {"off a level line: the click's x", {30, 3}, Line(0, 0, 100, 0), 30, 0},
        {"off a slanted line, beyond its end", {150, 0}, Line(0, 0, 100, 50), 150, 75},
        {"off an upright line: the click's y", {2, 40}, Line(0, 0, 0.0005, 100), 0, 40},
    };
    for (const FirstCase& c : cases) {
        const DPT p = FirstPoint(c.click, c.picked);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.what;
    }
}

// The click is given by x alone because each first line here lies on y = 0.
struct DistanceCase {
    const char* what;
    LINE first;
    double click_x;
    LINE second;
    double value;
};

// Between parallels 20 apart the value is 20 wherever the first click lies;
// to a line that is not parallel it is the distance to the line extended.
TEST(LeaderDimBuild, TheValueIsThePerpendicularDistance) {
    // In the slanted case the second line runs along y = x - 10, so the foot from (0, 0) is (5,
    // -5), before the line's start at (10, 0), and the distance is 10 / √2, about 7.07.
    const DistanceCase cases[] = {
        {"parallels 20 apart, left", Line(0, 0, 100, 0), 10, Line(0, 20, 100, 20), 20},
        {"parallels 20 apart, right", Line(0, 0, 100, 0), 90, Line(0, 20, 100, 20), 20},
        {"parallels, the second shorter", Line(0, 0, 100, 0), 90, Line(0, 20, 10, 20), 20},
        {"slanted second line, extended", Line(0, 0, 100, 0), 0, Line(10, 0, 20, 10), 10 / std::sqrt(2.0)},
    };
    for (const DistanceCase& c : cases) {
        // FirstPoint feeds Perpendicular as in the command's order of picks: the perpendicular
        // must start exactly at this point, and its stored length is the value.
        const DPT p1 = FirstPoint(DPT{c.click_x, 0}, c.first);
        LINE perpendicular{};
        ASSERT_TRUE(Perpendicular(p1, c.second, &perpendicular)) << c.what;
        const double length = perpendicular.length;
        EXPECT_NEAR(length, c.value, 1e-9) << c.what;
        const double x1 = perpendicular.x1, y1 = perpendicular.y1;
        EXPECT_NEAR(x1, p1.x, 1e-12) << c.what;
        EXPECT_NEAR(y1, p1.y, 1e-12) << c.what;
    }
    // Both refusals come from a missing direction: a second line with equal ends gives no
    // perpendicular, and a foot equal to the first point gives no way to draw out the end.
    LINE out{};
    EXPECT_FALSE(Perpendicular(DPT{0, 0}, Line(5, 5, 5, 5), &out)) << "a second line of no length";
    DPT end{};
    EXPECT_FALSE(LineEnd(DPT{1, 1}, DPT{1, 1}, DPT{9, 9}, &end)) << "a distance of 0 has no direction";
}

// The element's line 1 reaches 20 beyond the first line, line 0 to the end
// chosen past the second.
TEST(LeaderDimBuild, RecordBetweenParallels) {
    // The chosen end (55, 37) is projected onto the line through p1 and the foot, so its 15
    // sideways are dropped and (40, 37) remains.
    const DPT p1{40, 0}, foot{40, 20};
    DPT end{};
    ASSERT_TRUE(LineEnd(p1, foot, DPT{55, 37}, &end));
    EXPECT_NEAR(end.x, 40, 1e-12);
    EXPECT_NEAR(end.y, 37, 1e-12);
    B_MEASURE params{};
    params.arrow1 = params.arrow2 = 2;
    params.dir1 = 1;
    params.dir2 = 2;
    params.arrow_size = 3;
    // The heads' tips are the two measured points, not the drawn out end, so head 2 stays on the
    // second line at y = 20 however far the dimension line goes on.
    ARROW arrow = ArrowRequest(params, p1, foot);
    const DPT tip1 = arrow.tip1, tip2 = arrow.tip2;
    EXPECT_EQ(tip1.y, 0);
    EXPECT_EQ(tip2.y, 20);
    EXPECT_EQ(+arrow.dir2, 2);
    // The counts are filled in by hand as if heads had been made. FixRecord adds its own two lines
    // to the four here, which gives the six checked below.
    arrow.line_count = 4;
    arrow.circle_count = 0;
    arrow.point_count = 1;
    H_FIG pen{};
    pen.group = 3;
    pen.layer = 4;
    pen.colour = 0xabc;
    pen.line_width = 3;
    MEASURE record{};
    // The record starts full of 0x77 so that a field FixRecord fails to write shows up. The zero
    // text count and the zero third definition point below can only come from it.
    std::memset(&record, 0x77, sizeof record);
    FixRecord(p1, foot, end, arrow, pen, &record);
    EXPECT_EQ(+record.line_count, 6);
    EXPECT_EQ(+record.point_count, 1);
    EXPECT_EQ(+record.circle_count, 0);
    EXPECT_EQ(+record.text_count, 0);
    ExpectLine(record.lines[0], 40, 0, 40, 37, "dimension line");
    ExpectLine(record.lines[1], 40, -20, 40, 20, "line 1, 20 beyond the first line");
    const double length = record.lines[1].length, angle = record.lines[1].angle;
    EXPECT_NEAR(length, 40, 1e-12);
    EXPECT_NEAR(angle, -M_PI / 2, 1e-12) << "from F toward P1";
    const DPT d0 = record.def_points[0], d1 = record.def_points[1], d2 = record.def_points[2];
    EXPECT_EQ(d0.y, 0);
    EXPECT_EQ(d1.y, 20);
    EXPECT_EQ(d2.x, 0);
    for (int i = 0; i < 6; ++i) {
        const int16_t group = record.lines[i].header.group;
        const int32_t colour = record.lines[i].header.colour;
        const uint8_t width = record.lines[i].header.line_width;
        EXPECT_EQ(group, 3) << i;
        EXPECT_EQ(colour, 0xabc) << i;
        EXPECT_EQ(width, i < 2 ? 3 : 0) << "the pen's whole header on the two lines only, " << i;
    }
}

// The corners c1 to c2 run along the text's base, here from x = 10 back to x = 0. Turning it by
// half a turn swaps c1 with c3 and c2 with c4, so the text keeps its place and c1 becomes (0, 4).
TEST(LeaderDimBuild, TextReadingRightToLeftIsTurned) {
    TEXT text{};
    text.c1 = DPT{10, 0};
    text.c2 = DPT{0, 0};
    text.c3 = DPT{0, 4};
    text.c4 = DPT{10, 4};
    text.angle = M_PI;
    Upright(&text);
    const DPT c1 = text.c1, c2 = text.c2, c3 = text.c3;
    EXPECT_NEAR(c1.x, 0, 1e-12);
    EXPECT_NEAR(c1.y, 4, 1e-12);
    EXPECT_NEAR(c2.x, 10, 1e-12);
    EXPECT_NEAR(c3.y, 0, 1e-12);
    const double angle = text.angle;
    // The cosine is compared because the turned angle may come out as 0 or as a full turn, and
    // both read upright.
    EXPECT_NEAR(std::cos(angle), 1, 1e-12);
    // A second call must change no byte, otherwise a text passed through twice would be turned
    // upside down again.
    const TEXT upright = text;
    Upright(&text);
    EXPECT_EQ(std::memcmp(&upright, &text, sizeof text), 0) << "an upright text stays";
}

}  // namespace

}  // namespace leader_dim_build_test
