// The tangent constructions against hand-computed values: the checks when
// the picks are complete, the candidate circles of each pick kind, and the
// tangent lines; degenerate picks give nothing, never a value that is not
// finite.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawing/tangent_geometry.h"

namespace {

using tangent::Circle;
using tangent::Segment;

constexpr double kPi = 3.1415926535898;

void ExpectCircles(const std::vector<Circle>& got, const std::vector<Circle>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].centre.x, want[i].centre.x, 1e-6) << what << " #" << i;
        EXPECT_NEAR(got[i].centre.y, want[i].centre.y, 1e-6) << what << " #" << i;
        EXPECT_NEAR(got[i].radius, want[i].radius, 1e-6) << what << " #" << i;
    }
}

TEST(TangentChecks, ThePicksAreRefusedExactlyWhereNoCircleIsOfferedOrTheyAreDegenerate) {
    const Segment x_axis{{-10, 0}, {10, 0}};
    const Segment dot{{3, 3}, {3, 3}};
    struct Case {
        const char* what;
        bool accepted;
        bool got;
    } cases[] = {
        // A circle and a line: refused when the circle lies more than r beyond.
        {"circle and line: circle 4 beyond, r 5", true, tangent::CircleLineAccepted({0, 7}, 3, x_axis, 5)},
        {"circle and line: circle 6 beyond, r 5", false, tangent::CircleLineAccepted({0, 9}, 3, x_axis, 5)},
        {"circle and line: line of no length", false, tangent::CircleLineAccepted({0, 0}, 3, dot, 5)},
        // A line and a point: on the line, and beyond r (even below 2r), refused.
        {"line and point: point 3 off, r 5", true, tangent::LinePointAccepted(x_axis, {1, 3}, 5)},
        {"line and point: point on the line", false, tangent::LinePointAccepted(x_axis, {4, 0}, 5)},
        {"line and point: point 0.0005 off", false, tangent::LinePointAccepted(x_axis, {4, 0.0005}, 5)},
        {"line and point: point 7 off, r 5", false, tangent::LinePointAccepted(x_axis, {4, 7}, 5)},
        {"line and point: line of no length", false, tangent::LinePointAccepted(dot, {4, 7}, 5)},
        // A circle and a point.
        {"circle and point: point 12 away, 2r + rc = 12", true, tangent::CirclePointAccepted({0, 0}, 2, {12, 0}, 5)},
        {"circle and point: point 12.1 away", false, tangent::CirclePointAccepted({0, 0}, 2, {12.1, 0}, 5)},
        // Two lines as segments.
        {"two lines: crossing", true, tangent::TwoLinesAccepted(x_axis, Segment{{0, -5}, {0, 5}})},
        {"two lines: meeting at an end", true, tangent::TwoLinesAccepted(x_axis, Segment{{10, 0}, {10, 5}})},
        {"two lines: missing", false, tangent::TwoLinesAccepted(x_axis, Segment{{11, -5}, {11, 5}})},
        {"two lines: parallel", false, tangent::TwoLinesAccepted(x_axis, Segment{{-10, 2}, {10, 2}})},
        {"two lines: the same line", false, tangent::TwoLinesAccepted(x_axis, x_axis)},
        {"two lines: a line of no length", false, tangent::TwoLinesAccepted(x_axis, Segment{{0, 0}, {0, 0}})},
        // Two circles.
        {"two circles: apart by both radii and 2r", true, tangent::TwoCirclesAccepted({0, 0}, 3, {20, 0}, 7, 5)},
        {"two circles: a unit too far apart", false, tangent::TwoCirclesAccepted({0, 0}, 3, {21, 0}, 7, 5)},
        {"two circles: concentric", false, tangent::TwoCirclesAccepted({1, 1}, 3, {1, 1}, 7, 5)},
        // Two points.
        {"two points: apart 2r", true, tangent::TwoPointsAccepted({0, 0}, {10, 0}, 5)},
        {"two points: apart beyond 2r", false, tangent::TwoPointsAccepted({0, 0}, {10.01, 0}, 5)},
        {"two points: the same point", false, tangent::TwoPointsAccepted({2, 2}, {2, 2}, 5)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.accepted) << c.what;
}

TEST(TangentCircles, TwoPointsAndTwoCirclesGiveTheCentreOnTheCursorsSide) {
    const double h = std::sqrt(25.0 - 9.0);  // half chord of r 5 over 6
    struct Case {
        const char* what;
        std::vector<Circle> got, want;
    } cases[] = {
        {"two points: points 2r apart: one circle midway", tangent::ThroughTwoPoints({0, 0}, {10, 0}, 5, {5, 9}),
         {{{5, 0}, 5}}},
        {"two points: points on a vertical, cursor right", tangent::ThroughTwoPoints({0, 0}, {0, 6}, 5, {8, 3}),
         {{{4, 3}, 5}}},
        {"two points: points on a vertical, cursor left", tangent::ThroughTwoPoints({0, 0}, {0, 6}, 5, {-8, 3}),
         {{{-4, 3}, 5}}},
        {"two points: horizontal, cursor below", tangent::ThroughTwoPoints({0, 0}, {6, 0}, 5, {3, -1}), {{{3, -h}, 5}}},
        {"two points: too far apart", tangent::ThroughTwoPoints({0, 0}, {11, 0}, 5, {3, -1}), {}},
        // 3 + 2 = 5 about (0,0) and 1 + 2 = 3 about (4,0): the 3-4-5 triangle.
        {"two circles: cursor above", tangent::TouchingTwoCircles({0, 0}, 3, {4, 0}, 1, 2, {0, 10}), {{{4, 3}, 2}}},
        {"two circles: cursor below", tangent::TouchingTwoCircles({0, 0}, 3, {4, 0}, 1, 2, {0, -10}), {{{4, -3}, 2}}},
        {"two circles: circles on a vertical", tangent::TouchingTwoCircles({0, 0}, 3, {0, 4}, 1, 2, {-9, 0}),
         {{{-3, 4}, 2}}},
        {"two circles: one inside the other", tangent::TouchingTwoCircles({0, 0}, 10, {1, 0}, 2, 1, {0, 10}), {}},
        {"two circles: concentric", tangent::TouchingTwoCircles({0, 0}, 10, {0, 0}, 2, 1, {0, 10}), {}},
        {"two circles: touching pair: the double solution", tangent::TouchingTwoCircles({0, 0}, 1, {10, 0}, 3, 3, {5, 5}),
         {{{4, 0}, 3}}},
    };
    for (const Case& c : cases) ExpectCircles(c.got, c.want, c.what);
}

TEST(TangentCircles, ACircleAndAPointGiveTheOutsideThenTheInsideCandidate) {
    // Circle (0,0) r 3, point (8,0), radius 5: outside centres at 8 from O
    // and 5 from P -> x = (64 - 25 + 64) / 16 = 6.4375; inside centres at 2
    // from O and 5 from P do not exist (8 > 2 + 5).
    const double ox = 103.0 / 16;
    const double oy = std::sqrt(64 - ox * ox);
    auto r = tangent::TouchingCircleThroughPoint({0, 0}, 3, {8, 0}, 5, {0, 10});
    EXPECT_TRUE(r.has_outside);
    ExpectCircles(r.circles, {{{ox, oy}, 5}}, "point outside");
    r = tangent::TouchingCircleThroughPoint({0, 0}, 3, {8, 0}, 5, {0, -10});
    ExpectCircles(r.circles, {{{ox, -oy}, 5}}, "point outside, cursor below");

    // Point inside the circle: no outside candidate; the inside one (about O
    // at |5 - 10| = 5, about P (2,0) at 5) at x = 1.
    r = tangent::TouchingCircleThroughPoint({0, 0}, 10, {2, 0}, 5, {0, 10});
    EXPECT_FALSE(r.has_outside);
    ExpectCircles(r.circles, {{{1, std::sqrt(24.0)}, 5}}, "point inside");

    // A point on the vertical through O: both kinds.
    r = tangent::TouchingCircleThroughPoint({0, 0}, 2, {0, 3}, 3, {10, 5});
    EXPECT_TRUE(r.has_outside);
    ASSERT_EQ(r.circles.size(), 2u);
    for (const Circle& c : r.circles) {
        EXPECT_NEAR(std::hypot(c.centre.x, c.centre.y - 3), 3, 1e-9);
        EXPECT_GT(c.centre.x, 0) << "the cursor's side";
    }
    EXPECT_NEAR(std::hypot(r.circles[0].centre.x, r.circles[0].centre.y), 5, 1e-9);
    EXPECT_NEAR(std::hypot(r.circles[1].centre.x, r.circles[1].centre.y), 1, 1e-9);

    // Too far: nothing.
    EXPECT_TRUE(tangent::TouchingCircleThroughPoint({0, 0}, 2, {20, 0}, 3, {0, 0}).circles.empty());
}

TEST(TangentCircles, ALineAndAPointGiveTheCircleOnThePointsSide) {
    // Line y = 0, point (0, 2), r 5: centres on y = 5 at 5 from P: x = ±4.
    // The line y = x and the point (-2, 2), 2√2 from it: the parallel 5
    // from the line lies 5 - 2√2 beyond the point, the centres h along it
    // from the foot (-5/√2, 5/√2).
    const double s2 = std::sqrt(2.0);
    const double h = std::sqrt(25 - (5 - 2 * s2) * (5 - 2 * s2));
    struct Case {
        const char* what;
        std::vector<Circle> got, want;
    } cases[] = {
        {"horizontal, cursor right", tangent::TouchingLineThroughPoint({{-10, 0}, {10, 0}}, {0, 2}, 5, {9, 9}),
         {{{4, 5}, 5}}},
        {"horizontal, cursor left", tangent::TouchingLineThroughPoint({{-10, 0}, {10, 0}}, {0, 2}, 5, {-9, 9}),
         {{{-4, 5}, 5}}},
        {"point below", tangent::TouchingLineThroughPoint({{-10, 0}, {10, 0}}, {0, -2}, 5, {-9, 9}),
         {{{-4, -5}, 5}}},
        {"vertical line", tangent::TouchingLineThroughPoint({{0, -10}, {0, 10}}, {2, 0}, 5, {0, -9}),
         {{{5, -4}, 5}}},
        {"slanted", tangent::TouchingLineThroughPoint({{-10, -10}, {10, 10}}, {-2, 2}, 5, {-9, 0}),
         {{{-(5 + h) / s2, (5 - h) / s2}, 5}}},
        {"point on the line", tangent::TouchingLineThroughPoint({{-10, 0}, {10, 0}}, {3, 0}, 5, {9, 9}), {}},
        {"line of no length", tangent::TouchingLineThroughPoint({{1, 1}, {1, 1}}, {3, 0}, 5, {9, 9}), {}},
    };
    for (const Case& c : cases) ExpectCircles(c.got, c.want, c.what);
}

TEST(TangentCircles, ACircleAndALineGiveBothKindsOnTheCursorsSide) {
    // Circle (0, 4) r 2 above the line y = 0; r 3: centres on y = 3. Outside
    // at 5 from O: x = ±√24; inside at 1 from O: x = 0 (touching: none).
    const Segment level{{-20, 0}, {20, 0}};
    auto r = tangent::TouchingCircleAndLine({0, 4}, 2, level, 3, {9, 1});
    EXPECT_TRUE(r.has_outside);
    ExpectCircles(r.circles, {{{std::sqrt(24.0), 3}, 3}}, "level line, cursor right");
    r = tangent::TouchingCircleAndLine({0, 4}, 2, level, 3, {-9, 1});
    ExpectCircles(r.circles, {{{-std::sqrt(24.0), 3}, 3}}, "level line, cursor left");

    // Circle (0, 2) r 3 crossing the line, r 1: centres on y = 1; outside at
    // 4 from O: x = ±√15; inside at 2: x = ±√3.
    r = tangent::TouchingCircleAndLine({0, 2}, 3, level, 1, {5, 1});
    ExpectCircles(r.circles, {{{std::sqrt(15.0), 1}, 1}, {{std::sqrt(3.0), 1}, 1}}, "both kinds");
    // Cursor below the line: centres on y = -1, 3 from O: outside at 4 -> x =
    // ±√7, inside at 2 -> none.
    r = tangent::TouchingCircleAndLine({0, 2}, 3, level, 1, {-5, -1});
    ExpectCircles(r.circles, {{{-std::sqrt(7.0), -1}, 1}}, "below");

    // A vertical line chooses by y against the centre.
    const Segment upright{{0, -20}, {0, 20}};
    r = tangent::TouchingCircleAndLine({2, 0}, 3, upright, 1, {1, -5});
    ExpectCircles(r.circles, {{{1, -std::sqrt(15.0)}, 1}, {{1, -std::sqrt(3.0)}, 1}}, "upright");

    // The cursor beyond a line the circle does not reach: no outside circle.
    r = tangent::TouchingCircleAndLine({0, 10}, 2, level, 3, {0, -1});
    EXPECT_FALSE(r.has_outside);
    EXPECT_TRUE(r.circles.empty());
}

TEST(TangentCircles, TwoLinesGiveTheCentreInThePickedCorner) {
    // The halves picked: (0,0)-(10,0) and (0,0)-(0,10); r 2: the last pair of
    // parallels that meets gives the centre (2, 2).
    DPT centre{};
    ASSERT_TRUE(tangent::TouchingTwoLines({{0, 0}, {10, 0}}, {{0, 0}, {0, 10}}, 2, &centre));
    EXPECT_NEAR(centre.x, 2, 1e-9);
    EXPECT_NEAR(centre.y, 2, 1e-9);
    ASSERT_TRUE(tangent::TouchingTwoLines({{-10, 0}, {0, 0}}, {{0, -10}, {0, 0}}, 2, &centre));
    EXPECT_NEAR(centre.x, -2, 1e-9);
    EXPECT_NEAR(centre.y, -2, 1e-9);
    // Halves too short for any pair of parallels to meet.
    EXPECT_FALSE(tangent::TouchingTwoLines({{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, 2, &centre));
    // A half of no length (the click at the crossing).
    EXPECT_FALSE(tangent::TouchingTwoLines({{0, 0}, {0, 0}}, {{0, 0}, {0, 10}}, 2, &centre));
    EXPECT_FALSE(tangent::TouchingTwoLines({{0, 0}, {10, 0}}, {{0, 0}, {0, 10}}, 0, &centre));
}

TEST(TangentCircles, OneCircleOffersCirclesTouchingItOnTheDirection) {
    const tangent::OneCircleInput whole{{0, 0}, 2, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<Circle> got, want;
    } cases[] = {
        // Free: the cursor outside gives the near and the far touching circle.
        {"free, outside", tangent::TouchingOneCircle(whole, 0, {5, 0}, false), {{{5, 0}, 3}, {{5, 0}, 7}}},
        {"free, inside", tangent::TouchingOneCircle(whole, 0, {1, 0}, false), {{{1, 0}, 1}}},
        // On the circle the near circle has no radius and the cursor is not outside.
        {"free, on the circle", tangent::TouchingOneCircle(whole, 0, {0, 2}, false), {}},
        {"free, at the centre", tangent::TouchingOneCircle(whole, 0, {0, 0}, false), {}},
        // On the direction: the cursor's foot on it.
        {"free, foot", tangent::TouchingOneCircle(whole, 0, {5, 4}, true), {{{5, 0}, 3}, {{5, 0}, 7}}},
        // Fixed radius 1: T ± u about T = (2, 0); nearer to the foot.
        {"fixed, ahead", tangent::TouchingOneCircle(whole, 1, {6, 1}, true), {{{3, 0}, 1}}},
        {"fixed, inside", tangent::TouchingOneCircle(whole, 1, {1.2, 1}, true), {{{1, 0}, 1}}},
        // Across the centre T moves to the opposite point (-2, 0).
        {"fixed, behind", tangent::TouchingOneCircle(whole, 1, {-6, 1}, true), {{{-3, 0}, 1}}},
        // r 5 > 2 rc: also T ± (r - 2rc) u; of (7,0), (-3,0), (3,0) and (1,0)
        // the foot (0.5, 0) is nearest (1,0).
        {"fixed, large", tangent::TouchingOneCircle(whole, 5, {0.5, 3}, true), {{{1, 0}, 5}}},
    };
    for (const Case& c : cases) ExpectCircles(c.got, c.want, c.what);

    // An arc from 0 to π/2 is touched only towards its own directions.
    const tangent::OneCircleInput arc{{0, 0}, 2, 0, kPi / 2, 0};
    EXPECT_EQ(tangent::TouchingOneCircle(arc, 0, {3, 3}, false).size(), 2u);
    EXPECT_TRUE(tangent::TouchingOneCircle(arc, 0, {-3, -3}, false).empty());
}

TEST(TangentLines, CommonTangentsFollowWhereTheCirclesWerePicked) {
    Segment line{};
    // Equal circles r 1 at (0,0) and (4,0), picked on top: the upper outer
    // tangent y = 1.
    ASSERT_TRUE(tangent::CommonTangent({0, 0}, 1, {4, 0}, 1, {0, 1}, {4, 1}, &line));
    EXPECT_NEAR(line.a.x, 0, 1e-9);
    EXPECT_NEAR(line.a.y, 1, 1e-9);
    EXPECT_NEAR(line.b.x, 4, 1e-9);
    EXPECT_NEAR(line.b.y, 1, 1e-9);
    // Picked on opposite sides: the inner tangent from (0.5, √3/2) to (3.5, -√3/2).
    ASSERT_TRUE(tangent::CommonTangent({0, 0}, 1, {4, 0}, 1, {0, 1}, {4, -1}, &line));
    EXPECT_NEAR(line.a.x, 0.5, 1e-9);
    EXPECT_NEAR(line.a.y, std::sqrt(3.0) / 2, 1e-9);
    EXPECT_NEAR(line.b.x, 3.5, 1e-9);
    EXPECT_NEAR(line.b.y, -std::sqrt(3.0) / 2, 1e-9);
    // Unequal radii 2 and 1, 6 apart, picked below: the lower outer
    // tangent, perpendicular to both radii at its ends.
    ASSERT_TRUE(tangent::CommonTangent({0, 0}, 2, {6, 0}, 1, {0, -2}, {6, -1}, &line));
    const DPT dir{line.b.x - line.a.x, line.b.y - line.a.y};
    EXPECT_NEAR(std::hypot(line.a.x, line.a.y), 2, 1e-9);
    EXPECT_NEAR(std::hypot(line.b.x - 6, line.b.y), 1, 1e-9);
    EXPECT_NEAR(dir.x * line.a.x + dir.y * line.a.y, 0, 1e-9);
    EXPECT_NEAR(dir.x * (line.b.x - 6) + dir.y * line.b.y, 0, 1e-9);
    EXPECT_LT(line.a.y, 0);
    // The smaller circle first: still tangent.
    ASSERT_TRUE(tangent::CommonTangent({6, 0}, 1, {0, 0}, 2, {6, 1}, {0, 2}, &line));
    EXPECT_NEAR(std::hypot(line.a.x - 6, line.a.y), 1, 1e-9);
    EXPECT_NEAR(std::hypot(line.b.x, line.b.y), 2, 1e-9);
    EXPECT_GT(line.b.y, 0);

    // No tangent of the kind asked for: nothing.
    EXPECT_FALSE(tangent::CommonTangent({0, 0}, 2, {3, 0}, 2, {0, 2}, {3, -2}, &line)) << "overlapping, inner";
    EXPECT_FALSE(tangent::CommonTangent({0, 0}, 5, {1, 0}, 1, {0, 5}, {1, 1}, &line)) << "one inside";
    EXPECT_FALSE(tangent::CommonTangent({0, 0}, 2, {0, 0}, 1, {0, 2}, {0, 1}, &line)) << "concentric";
    EXPECT_FALSE(tangent::CommonTangent({0, 0}, 2, {1, 0}, 1, {-2, 0}, {2, 0}, &line)) << "touching inside";
}

TEST(TangentLines, TheTangentFromAPointTouchesOnThePickedSide) {
    Segment line{};
    // From (2, 0) to the unit circle: the touching points (0.5, ±√3/2).
    ASSERT_TRUE(tangent::TangentFromPoint({2, 0}, {0, 0}, 1, {0, 1}, &line));
    EXPECT_NEAR(line.a.x, 2, 1e-12);
    EXPECT_NEAR(line.b.x, 0.5, 1e-9);
    EXPECT_NEAR(line.b.y, std::sqrt(3.0) / 2, 1e-9);
    ASSERT_TRUE(tangent::TangentFromPoint({2, 0}, {0, 0}, 1, {0, -1}, &line));
    EXPECT_NEAR(line.b.y, -std::sqrt(3.0) / 2, 1e-9);
    // Equally far: the point turned back from p.
    ASSERT_TRUE(tangent::TangentFromPoint({2, 0}, {0, 0}, 1, {-1, 0}, &line));
    EXPECT_NEAR(line.b.y, -std::sqrt(3.0) / 2, 1e-9);
    // Inside or on the circle: no line.
    EXPECT_FALSE(tangent::TangentFromPoint({0.5, 0}, {0, 0}, 1, {0, 1}, &line));
    EXPECT_FALSE(tangent::TangentFromPoint({1, 0}, {0, 0}, 1, {0, 1}, &line));
}

}  // namespace
