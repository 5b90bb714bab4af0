/*
 * Checks whether figures touch an axis-parallel rectangle, and whether a line passes near a pixel
 * position. The rectangle tests go through one helper that also swaps the corners, so a rectangle
 * may be given from either end. For circles, ellipses and polygons only the outline counts: a
 * rectangle lying wholly inside one is a miss, while a figure wholly inside the rectangle is a
 * hit. Texts differ, as their whole box counts as filled. Each table row has a label that is
 * printed on failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geomkit/recttests.h"
#include "make_figures.h"

namespace rect_tests_test {

namespace {

// Two opposite corners in no fixed order; neither has to be the lower left one.
struct Rect {
    DPT a, b;
};

// Every rect test must give the same answer with the corners swapped.
template <class Figure>
int32_t BothWays(int32_t (*test)(const DPT*, const DPT*, const Figure*), const Rect& r, const Figure& f) {
    const int32_t forward = test(&r.a, &r.b, &f);
    // Does not stop the test, so the first answer still reaches the caller's own check. The fatal
    // ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(test(&r.b, &r.a, &f), forward) << "corners swapped";
    return forward;
}

// The aperture is a square, with its border included: (5, 5) is 7.07 from the end of the line but
// only 5 in x and in y. On the short line (1, 1) is near both ends and the body, and the end code
// 4 wins.
TEST(IsLine, ApertureOfFivePixels) {
    const LINE line = MakeLine(0, 0, 100, 0);
    const LINE short_line = MakeLine(0, 0, 2, 2);
    const struct {
        int32_t x, y;
        const LINE* line;
        int32_t result;
    } cases[] = {
        {5, 5, &line, 4},     // 5 pixels from an end in x and y
        {50, 5, &line, 1},    // 5 pixels beside the middle
        {50, 6, &line, 0},    // 6 pixels beside it
        {105, -5, &line, 4},
        {1, 1, &short_line, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(IsLine(c.x, c.y, c.line), c.result) << c.x << "," << c.y;
}

// The size of 50 must play no part: with the rectangle ending at x = 9.99 the point's own extent
// would still reach into it, yet the answer is 0.
TEST(IsRectPoint, PositionOnlyEdgesIncluded) {
    PTDT p{};
    p.x = 10;
    p.y = 10;
    p.size = 50;
    EXPECT_EQ(BothWays(IsRectPoint, {{0, 0}, {10, 10}}, p), 1);
    EXPECT_EQ(BothWays(IsRectPoint, {{0, 0}, {9.99, 10}}, p), 0);
}

// The line past the corner keeps x + y = 21 while the corner has 20. Its bounding box overlaps the
// rectangle, so comparing boxes alone would wrongly report a hit. The line across has both ends
// outside, so testing the ends alone would miss it.
TEST(IsRectLine, TouchesTheRectangle) {
    const Rect r{{0, 0}, {10, 10}};
    const struct {
        const char* what;
        LINE line;
        int32_t result;
    } cases[] = {
        {"on an edge", MakeLine(2, 10, 8, 10), 1},
        {"through the corner only", MakeLine(-3, 7, 5, 15), 1},
        {"across, no sample inside", MakeLine(-20, 5, 12, 5), 1},
        {"inside", MakeLine(1, 1, 2, 2), 1},
        {"past the corner", MakeLine(8, 13, 13, 8), 0},
        {"apart", MakeLine(11, 0, 11, 10), 0},
        {"zero length inside", MakeLine(5, 5, 5, 5), 1},
        {"zero length on the corner", MakeLine(10, 10, 10, 10), 1},
        {"zero length outside", MakeLine(10.5, 5, 10.5, 5), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BothWays(IsRectLine, r, c.line), c.result) << c.what;
}

TEST(IsRectCircle, CirclesAndArcs) {
    // The arc from -q to q passes through (5, 0), inside the rectangle. From q to -q it goes the
    // long way round through π and misses it.
    const double q = kTestPi / 4;
    const struct {
        const char* what;
        Rect rect;
        CIRL circle;
        int32_t result;
    } cases[] = {
        {"rectangle inside the circle", {{-1, -1}, {1, 1}}, WholeCircle(0, 0, 10), 0},
        {"circle inside the rectangle", {{-6, -6}, {6, 6}}, WholeCircle(0, 0, 5), 1},
        {"arc inside the rectangle", {{-6, -6}, {6, 6}}, MakeArc(0, 0, 5, 0, 1), 1},
        {"crossing an edge", {{3, -1}, {10, 1}}, WholeCircle(0, 0, 5), 1},
        {"arc crossing an edge", {{3, -1}, {10, 1}}, MakeArc(0, 0, 5, -q, q), 1},
        {"arc missing the rectangle", {{3, -1}, {10, 1}}, MakeArc(0, 0, 5, q, -q), 0},
        {"start point inside", {{4, 2}, {6, 4}}, MakeArc(0, 0, 5, std::atan2(3.0, 4.0), kTestPi), 1},
        {"apart", {{6, 6}, {8, 8}}, WholeCircle(0, 0, 5), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BothWays(IsRectCircle, c.rect, c.circle), c.result) << c.what;
}

// The nearest corner of the rectangle beside the curve is (7.5, 4), where 0.75² + 0.8² = 1.20 is
// above 1, so it lies outside, though within the ellipse's bounding box. A tilt of π/2 puts the
// half axis of 5 along x, which is why the hit moves from x = 10 to x = 5.
TEST(IsRectEllipse, ExactUntiltedAndChordsWhenTilted) {
    const struct {
        const char* what;
        Rect rect;
        DAEN ellipse;
        int32_t result;
    } cases[] = {
        {"touching the left vertex", {{-11, -1}, {-9, 1}}, MakeEllipse(0, 0, 20, 10), 1},
        {"just beside the curve", {{7.5, 4}, {9, 6}}, MakeEllipse(0, 0, 20, 10), 0},
        {"rectangle inside the ellipse", {{-1, -1}, {1, 1}}, MakeEllipse(0, 0, 20, 10), 0},
        {"ellipse inside", {{-11, -6}, {11, 6}}, MakeEllipse(0, 0, 20, 10), 1},
        {"on the missing part", {{-11, -1}, {-9, 1}}, MakeEllipse(0, 0, 20, 10, 0, -1, 1), 0},
        {"tilted: the long axis stands", {{9, -1}, {11, 1}}, MakeEllipse(0, 0, 20, 10, kTestPi / 2), 0},
        {"tilted: touching the short side", {{4, -1}, {6, 1}}, MakeEllipse(0, 0, 20, 10, kTestPi / 2), 1},
        {"tilted slightly", {{-11, -1}, {-9, 1}}, MakeEllipse(0, 0, 20, 10, 0.0001), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(BothWays(IsRectEllipse, c.rect, c.ellipse), c.result) << c.what;
}

// The middle control points at height 10 are not on the curves, so rectangles starting at height 8
// miss. A quadratic needs three points and a Bezier four: the short ones give 0 even though the
// rectangle holds all their points.
TEST(IsRectSpline, ChordsOfTheSampledCurve) {
    std::vector<DPT> q = {{0, 0}, {10, 10}, {20, 0}};  // curve peaks at (10, 7.5)
    std::vector<DPT> b = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};  // peaks at (5, 7.5)
    std::vector<DPT> two = {{0, 0}, {10, 10}};
    std::vector<DPT> three = {{0, 0}, {10, 10}, {20, 0}};
    const struct {
        const char* what;
        Rect rect;
        SPLN spline;
        int32_t result;
    } cases[] = {
        {"quadratic at its peak", {{9, 7}, {11, 8}}, SplineOf(0, q), 1},
        {"quadratic above its peak", {{9, 8}, {11, 9}}, SplineOf(0, q), 0},
        {"quadratic first leg", {{1, 1}, {2, 2}}, SplineOf(0, q), 1},
        {"quadratic last leg", {{18.5, 0.5}, {19.5, 1.5}}, SplineOf(0, q), 1},
        {"Bezier at its peak", {{4, 7}, {6, 8}}, SplineOf(1, b), 1},
        {"Bezier above its peak", {{4, 8}, {6, 9}}, SplineOf(1, b), 0},
        {"quadratic of two points", {{-1, -1}, {11, 11}}, SplineOf(0, two), 0},
        {"Bezier of three points", {{-1, -1}, {21, 11}}, SplineOf(1, three), 0},
        {"unknown type", {{-1, -1}, {21, 11}}, SplineOf(4, q), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BothWays(IsRectSpline, c.rect, c.spline), c.result) << c.what;
}

// A text 10 long and 2 high, inserted at the origin and turned by 45°:
// corner 4 (0, 0), corner 3 (7.07, 7.07), corner 1 (-1.41, 1.41), corner 2
// (5.66, 8.49). The box of corners 1 and 3 leaves out corners 2 and 4.
S_WORD TurnedText() {
    // Sine and cosine of 45° are equal, so one factor serves both coordinates: 10 · c is 7.07 and
    // 2 · c is 1.41.
    const double c = std::sqrt(0.5);
    const DPT c4{0, 0};
    const DPT c3{10 * c, 10 * c};
    const DPT c1{-2 * c, 2 * c};
    // The same step that leads from corner 4 to corner 3, taken from corner 1, which keeps
    // opposite sides parallel.
    const DPT c2{c1.x + 10 * c, c1.y + 10 * c};
    return MakeWord(c1, c2, c3, c4);
}

// The turned text needs its real sides. Its lower side is y = x, and the rectangle from (5, 1) to
// (6, 2) lies wholly below that, though inside the bounding box of the four corners. Corner 2 at
// (5.66, 8.49) must be found although it is outside the box of corners 1 and 3.
TEST(IsRectWord, TheWholeTextBoxAtAnyAngle) {
    const S_WORD upright = MakeWord({0, 5}, {7, 5}, {7, 0}, {0, 0});
    const S_WORD low = MakeWord({0, 0.5}, {7, 0.5}, {7, 0}, {0, 0});
    const S_WORD turned = TurnedText();
    const struct {
        const char* what;
        Rect rect;
        const S_WORD* word;
        int32_t result;
    } cases[] = {
        {"crossing a side", {{-1, 2}, {1, 3}}, &upright, 1},
        {"around the text", {{-1, -1}, {8, 6}}, &upright, 1},
        // Lies between two lines of a sweep one unit apart.
        {"small, inside the text", {{3, 2.2}, {3.5, 2.4}}, &upright, 1},
        {"apart", {{8, 0}, {9, 5}}, &upright, 0},
        {"two units beyond a low text", {{0, -3}, {7, -2}}, &low, 0},
        {"turned: only corner 2", {{5, 8}, {6, 9}}, &turned, 1},
        {"turned: only corner 4", {{-0.5, -0.5}, {0.5, 0.5}}, &turned, 1},
        {"turned: inside", {{2, 3}, {2.5, 3.5}}, &turned, 1},
        {"turned: beside, within the corner box", {{5, 1}, {6, 2}}, &turned, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BothWays(IsRectWord, c.rect, *c.word), c.result) << c.what;
}

// The side from (10, 0) to (0, 10) passes through (5, 5) and gives the hit. The count is 4, but
// the vertex at (100, 100) adds no side.
TEST(IsRectPolygon, SidesOfTheFirstThreeVertices) {
    std::vector<DPT> v = {{0, 0}, {10, 0}, {0, 10}, {100, 100}};
    POLYGON triangle{};
    triangle.count = 4;
    triangle.points = v.data();
    // The copy shares the vertex array, so the lowered count is the only difference.
    POLYGON two = triangle;
    two.count = 2;
    const struct {
        const char* what;
        Rect rect;
        const POLYGON* polygon;
        int32_t result;
    } cases[] = {
        {"across a side", {{4, 4}, {6, 6}}, &triangle, 1},
        {"within the triangle", {{2, 2}, {3, 3}}, &triangle, 0},
        {"at the ignored fourth vertex", {{50, 50}, {150, 150}}, &triangle, 0},
        {"two vertices", {{-1, -1}, {11, 11}}, &two, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BothWays(IsRectPolygon, c.rect, *c.polygon), c.result) << c.what;
}

}  // namespace

}  // namespace rect_tests_test
