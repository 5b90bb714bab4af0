// The divisions' geometry against hand-computed values: the joins of
// division points, the parallel lines and concentric circles between two
// figures, the lines at a segment's division points and the line from a
// point on a segment, with the pairs that give nothing to divide.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "edit/division_figures.h"

namespace division_geometry_test {

namespace {

using division_figures::ConcentricCircles;
using division_figures::DivisionLines;
using division_figures::JoinLines;
using division_figures::LineFromPointOn;
using division_figures::ParallelLines;
using division_figures::ReferenceSegment;

// Written to 13 decimals, so it is off by less than 1e-14. On lengths of about 10 that stays far
// inside the 1e-9 tolerances below.
constexpr double kPi = 3.1415926535898;

// A line given by its two ends only, used for inputs and for expected results. The order of the
// ends counts, because results are compared start with start and end with end.
struct Seg {
    double x1, y1, x2, y2;
};

// Builds an input line whose length and angle agree with its ends. The angle keeps the drawing
// direction over the full circle: (0, 0) to (-10, 10) gives 3π/4 here, where ReferenceSegment is
// expected to give -π/4.
LINE L(const Seg& s) {
    LINE l{};
    l.x1 = s.x1, l.y1 = s.y1, l.x2 = s.x2, l.y2 = s.y2;
    l.length = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    l.angle = std::atan2(s.y2 - s.y1, s.x2 - s.x1);
    return l;
}

::testing::AssertionResult Lines(const std::vector<LINE>& got, const std::vector<Seg>& want) {
    // Checked first because the loop indexes want by the positions of got.
    if (got.size() != want.size()) {
        return ::testing::AssertionFailure() << got.size() << " lines, not " << want.size();
    }
    for (size_t i = 0; i < got.size(); ++i) {
        const LINE& l = got[i];
        const double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
        const Seg& w = want[i];
        // The lines must come in the expected order and run the expected way; a line with its ends
        // exchanged fails.
        if (std::fabs(x1 - w.x1) > 1e-9 || std::fabs(y1 - w.y1) > 1e-9 || std::fabs(x2 - w.x2) > 1e-9 ||
            std::fabs(y2 - w.y2) > 1e-9) {
            return ::testing::AssertionFailure() << "line " << i << " is (" << x1 << ", " << y1 << ")-(" << x2
                                                 << ", " << y2 << "), not (" << w.x1 << ", " << w.y1 << ")-("
                                                 << w.x2 << ", " << w.y2 << ")";
        }
        // The length is recomputed from the line's own ends, which catches a result whose ends
        // were moved while the length was kept. The angle field is not compared here.
        if (std::fabs(l.length - std::hypot(x2 - x1, y2 - y1)) > 1e-9) {
            return ::testing::AssertionFailure() << "line " << i << " has a stale length";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(DivisionGeometry, JoinLinesLinkTheDivisionPointsOfEqualRank) {
    struct Case {
        const char* name;
        DPT p1, p2, p3, p4;
        int32_t n;
        std::vector<Seg> want;
    };
    // Rank k lies k/n of the way from p1 to p2 and from p3 to p4, for k from 1 to n - 1. In the
    // crossing case p3 is (100, 30), so rank 1 joins (0, 10) to (100, 20): the order of the points
    // decides the pairing, not which ends are nearer.
    const Case cases[] = {
        {"two parallel segments in thirds", {0, 0}, {0, 30}, {100, 0}, {100, 30}, 3,
         {{0, 10, 100, 10}, {0, 20, 100, 20}}},
        {"segments running opposite ways cross", {0, 0}, {0, 30}, {100, 30}, {100, 0}, 3,
         {{0, 10, 100, 20}, {0, 20, 100, 10}}},
        {"halves of slanted segments", {0, 0}, {10, 20}, {50, 0}, {70, -40}, 2, {{5, 10, 60, -20}}},
        {"quarters", {0, 0}, {40, 0}, {0, 10}, {0, 50}, 4, {{10, 0, 0, 20}, {20, 0, 0, 30}, {30, 0, 0, 40}}},
        {"one part has no division point", {0, 0}, {0, 30}, {100, 0}, {100, 30}, 1, {}},
        {"no count", {0, 0}, {0, 30}, {100, 0}, {100, 30}, 0, {}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Lines(JoinLines(c.p1, c.p2, c.p3, c.p4, c.n), c.want)) << c.name;
}

// The expected lines are the first line moved by k/n of the way from its start to the foot of the
// perpendicular on the second line, the second taken as endless. With the second at y = -30 the
// foot is (0, -30), so thirds move the line by -10 and -20 whatever the second's own ends are.
TEST(DivisionGeometry, ParallelLinesStepFromTheFirstLineTowardsTheSecond) {
    struct Case {
        const char* name;
        Seg first, second;
        int32_t n;
        std::vector<Seg> want;
    };
    const Case cases[] = {
        {"30 apart in thirds", {0, 0, 100, 0}, {0, 30, 100, 30}, 3, {{0, 10, 100, 10}, {0, 20, 100, 20}}},
        {"the second drawn the other way", {0, 0, 100, 0}, {100, 30, 0, 30}, 3, {{0, 10, 100, 10}, {0, 20, 100, 20}}},
        {"the second below", {0, 0, 100, 0}, {-50, -30, 20, -30}, 3, {{0, -10, 100, -10}, {0, -20, 100, -20}}},
        // The foot from (0, 0) on x + y = 40 is (20, 20): half of it per step.
        {"a slanted second line: still parallel to the first and as long", {0, 0, 100, 0}, {0, 40, 40, 0}, 2,
         {{10, 10, 110, 10}}},
        {"a short second line counts as extended", {0, 0, 100, 0}, {300, 30, 310, 30}, 2, {{0, 15, 100, 15}}},
        {"one part", {0, 0, 100, 0}, {0, 30, 100, 30}, 1, {}},
        {"the second through the first's start: nothing to divide", {0, 0, 100, 0}, {0, 0, 50, 50}, 3, {}},
        {"a second line of no length", {0, 0, 100, 0}, {20, 20, 20, 20}, 3, {}},
    };
    for (const Case& c : cases) {
        LINE first = L(c.first);
        // Only the first line gets a colour; the second's header stays zero. A header taken from
        // the second line, or left blank, would show.
        first.header.colour = 0x4455;
        const std::vector<LINE> got = ParallelLines(first, L(c.second), c.n);
        EXPECT_TRUE(Lines(got, c.want)) << c.name;
        // The unary plus hands EXPECT_EQ a temporary value instead of a reference to the header's
        // field.
        for (const LINE& l : got) EXPECT_EQ(+l.header.colour, 0x4455) << c.name << ": the first line's header";
    }
}

TEST(DivisionGeometry, ConcentricCirclesStepFromTheSmallerRadius) {
    CIRL small{}, large{};
    // The two circles differ in centre and angles as well as radius, so a result shows which of
    // them it was copied from.
    small.x = 5, small.y = 5, small.radius = 10, small.start = 0, small.end = kPi / 2;
    large.x = 50, large.y = 50, large.radius = 40, large.start = 1, large.end = 2;
    struct Case {
        const char* name;
        CIRL first, second;
        int32_t n;
        std::vector<double> radii;
        DPT centre;
        double start, end;
    };
    // The step is (40 - 10) / 3 = 10, giving 20 and 30 in rising order whichever circle comes
    // first; centre and angles follow the first argument. In the cases without radii the zeros
    // given for centre and angles are never compared.
    const Case cases[] = {
        {"radius 10 first", small, large, 3, {20, 30}, {5, 5}, 0, kPi / 2},
        {"radius 40 first", large, small, 3, {20, 30}, {50, 50}, 1, 2},
        {"one part", small, large, 1, {}, {}, 0, 0},
        {"equal radii", small, small, 3, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<CIRL> got = ConcentricCircles(c.first, c.second, c.n);
        // An assertion, not an expectation: the loop below indexes radii by the result's
        // positions, so a wrong count must end the test.
        ASSERT_EQ(got.size(), c.radii.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].radius, c.radii[i]) << c.name;
            EXPECT_DOUBLE_EQ(got[i].x, c.centre.x) << c.name << ": the first circle's centre";
            EXPECT_DOUBLE_EQ(got[i].y, c.centre.y) << c.name;
            EXPECT_DOUBLE_EQ(got[i].start, c.start) << c.name << ": the first circle's angles";
            EXPECT_DOUBLE_EQ(got[i].end, c.end) << c.name;
        }
    }
}

TEST(DivisionGeometry, DivisionLinesStartAtTheSegmentsDivisionPoints) {
    // The offset of a line of length 10 at -1 radian. The sine is negative, so the line runs
    // downwards from its division point.
    const double c1 = 10 * std::cos(-1.0), s1 = 10 * std::sin(-1.0);
    struct Case {
        const char* name;
        Seg segment;
        int32_t n;
        double length, angle;
        std::vector<Seg> want;
    };
    // Angles are radians, counterclockwise from the x axis and not from the segment: in the fifths
    // case angle 0 runs level from (6, 8) to (11, 8) although the segment slants.
    const Case cases[] = {
        {"thirds, upright", {0, 0, 90, 0}, 3, 10, kPi / 2, {{30, 0, 30, 10}, {60, 0, 60, 10}}},
        {"at -1 radian", {0, 0, 90, 0}, 3, 10, -1, {{30, 0, 30 + c1, s1}, {60, 0, 60 + c1, s1}}},
        {"fifths of a slanted segment", {0, 0, 30, 40}, 5, 5, 0,
         {{6, 8, 11, 8}, {12, 16, 17, 16}, {18, 24, 23, 24}, {24, 32, 29, 32}}},
        {"a negative length points the other way", {0, 0, 90, 0}, 2, -10, kPi / 2, {{45, 0, 45, -10}}},
        {"one part", {0, 0, 90, 0}, 1, 10, 0, {}},
    };
    for (const Case& c : cases) {
        const std::vector<LINE> got = DivisionLines(L(c.segment), c.n, c.length, c.angle);
        ASSERT_EQ(got.size(), c.want.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            const LINE& l = got[i];
            const Seg& w = c.want[i];
            EXPECT_NEAR(l.x1, w.x1, 1e-9) << c.name;
            EXPECT_NEAR(l.y1, w.y1, 1e-9) << c.name;
            EXPECT_NEAR(l.x2, w.x2, 1e-9) << c.name;
            EXPECT_NEAR(l.y2, w.y2, 1e-9) << c.name;
            // The length field keeps its sign: -10 stays -10 while the ends lie 10 apart. Lines()
            // would reject that case, since it compares the field with the distance between the
            // ends, so the fields are checked one by one here.
            EXPECT_DOUBLE_EQ(l.length, c.length) << c.name << ": the length field is the length asked for";
            EXPECT_DOUBLE_EQ(l.angle, c.angle) << c.name;
        }
    }
}

// Unlike the angle of DivisionLines, the slope here is in degrees and counts clockwise, so 90
// points down and -90 up.
TEST(DivisionGeometry, LineFromAPointOnTheSegmentTowardsItsOtherEnd) {
    struct Case {
        const char* name;
        DPT a, b;  // the segment as clicked
        // The end the distance is counted from; in the cases below it equals a or b.
        DPT base;
        double distance, length, slope;
        Seg want;
    };
    // On the segment from (0, 0) to (30, 40), 50 long, a distance of 25 gives (15, 20) from either
    // end. The falling segment reaches the same point from (0, 40), which needs the direction
    // towards the other end and not just the slope. A distance of 100 on a length of 90 is not cut
    // off at the end.
    const Case cases[] = {
        {"from the start, slope 90 is downwards", {0, 0}, {90, 0}, {0, 0}, 20, 10, 90, {20, 0, 20, -10}},
        {"from the end", {0, 0}, {90, 0}, {90, 0}, 20, 10, 90, {70, 0, 70, -10}},
        {"a negative distance counts as positive", {0, 0}, {90, 0}, {0, 0}, -20, 10, 90, {20, 0, 20, -10}},
        {"slanted, from the start", {0, 0}, {30, 40}, {0, 0}, 25, 10, 0, {15, 20, 25, 20}},
        {"slanted, from the end", {0, 0}, {30, 40}, {30, 40}, 25, 10, 0, {15, 20, 25, 20}},
        {"falling segment from its upper start", {0, 40}, {30, 0}, {0, 40}, 25, 10, 0, {15, 20, 25, 20}},
        {"upright segment", {10, 0}, {10, 50}, {10, 0}, 20, 5, 0, {10, 20, 15, 20}},
        {"beyond the other end", {0, 0}, {90, 0}, {0, 0}, 100, 10, -90, {100, 0, 100, 10}},
    };
    for (const Case& c : cases) {
        const LINE l = LineFromPointOn(ReferenceSegment(c.a, c.b), c.base, c.distance, c.length, c.slope);
        EXPECT_NEAR(l.x1, c.want.x1, 1e-9) << c.name;
        EXPECT_NEAR(l.y1, c.want.y1, 1e-9) << c.name;
        EXPECT_NEAR(l.x2, c.want.x2, 1e-9) << c.name;
        EXPECT_NEAR(l.y2, c.want.y2, 1e-9) << c.name;
    }
}

// The angle is that of the endless line through both points, so exchanging the points leaves it
// unchanged, while the ends keep the order they were given in.
TEST(DivisionGeometry, ReferenceSegmentKeepsTheSlopeOfItsCarryingLine) {
    struct Case {
        DPT a, b;
        double length, angle;
    };
    // From (0, 0) to (-10, 10) the direction is 3π/4, and half a turn less gives -π/4. An upright
    // segment gives π/2 both upwards and downwards, never -π/2.
    const Case cases[] = {
        {{0, 0}, {90, 0}, 90, 0},
        {{90, 0}, {0, 0}, 90, 0},
        {{0, 0}, {0, 10}, 10, kPi / 2},
        {{0, 10}, {0, 0}, 10, kPi / 2},
        {{0, 0}, {-10, 10}, std::sqrt(200.0), -kPi / 4},
        {{0, 0}, {30, 40}, 50, std::atan(4.0 / 3)},
    };
    for (const Case& c : cases) {
        const LINE l = ReferenceSegment(c.a, c.b);
        EXPECT_NEAR(l.length, c.length, 1e-9);
        EXPECT_NEAR(l.angle, c.angle, 1e-9) << c.b.x << ", " << c.b.y;
        // One coordinate of each end is enough to show an exchange of the ends in the cases where
        // that coordinate differs, such as (90, 0) to (0, 0).
        EXPECT_DOUBLE_EQ(l.x1, c.a.x);
        EXPECT_DOUBLE_EQ(l.y2, c.b.y);
    }
}

}  // namespace

}  // namespace division_geometry_test
