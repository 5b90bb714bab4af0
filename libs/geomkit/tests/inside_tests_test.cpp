#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geomkit/recttests.h"
#include "make_figures.h"

namespace {

struct Rect {
    DPT a, b;
};

template <class Figure>
int32_t BothWays(int32_t (*test)(const DPT*, const DPT*, const Figure*), const Rect& r, const Figure& f) {
    const int32_t forward = test(&r.a, &r.b, &f);
    EXPECT_EQ(test(&r.b, &r.a, &f), forward) << "corners swapped";
    return forward;
}

TEST(IsInsidePoint, TheSymbolBox) {
    PTDT p{};
    p.x = 5;
    p.y = 5;
    p.size = 2;
    EXPECT_EQ(BothWays(IsInsidePoint, {{4, 4}, {6, 6}}, p), 1);
    EXPECT_EQ(BothWays(IsInsidePoint, {{4.1, 4}, {6, 6}}, p), 0);
    EXPECT_EQ(BothWays(IsInsidePoint, {{4, 4}, {6, 5.9}}, p), 0);
}

TEST(IsInsideLineWordPolygon, EveryEndCornerAndVertex) {
    const Rect r{{0, 0}, {10, 10}};
    EXPECT_EQ(BothWays(IsInsideLine, r, MakeLine(0, 0, 10, 10)), 1);
    EXPECT_EQ(BothWays(IsInsideLine, r, MakeLine(1, 1, 10.1, 5)), 0);

    EXPECT_EQ(BothWays(IsInsideWord, r, MakeWord({1, 6}, {8, 6}, {8, 1}, {1, 1})), 1);
    EXPECT_EQ(BothWays(IsInsideWord, r, MakeWord({1, 6}, {8, 6}, {8, 1}, {1, -1})), 0);

    std::vector<DPT> v = {{1, 1}, {9, 1}, {1, 9}, {50, 50}};
    POLYGON triangle{};
    triangle.count = 4;
    triangle.points = v.data();
    EXPECT_EQ(BothWays(IsInsidePolygon, r, triangle), 1);  // the fourth vertex is ignored
    triangle.count = 2;
    EXPECT_EQ(BothWays(IsInsidePolygon, r, triangle), 0);
}

TEST(IsInsideCircle, EveryPointOfTheCurve) {
    const double q = kTestPi / 4;
    const struct {
        const char* what;
        Rect rect;
        CIRL circle;
        int32_t result;
    } cases[] = {
        {"whole circle touching the edges", {{-5, -5}, {5, 5}}, WholeCircle(0, 0, 5), 1},
        {"whole circle cut at the top", {{-5, -5}, {5, 4.9}}, WholeCircle(0, 0, 5), 0},
        {"whole circle by equal angles", {{-5, -5}, {5, 4.9}}, MakeArc(0, 0, 5, 2, 2), 0},
        // The ends lie inside; the upper half bulges out of the rectangle.
        {"upper half, ends inside only", {{-6, -1}, {6, 1}}, MakeArc(0, 0, 5, 0, kTestPi), 0},
        {"upper half inside", {{-6, -1}, {6, 5}}, MakeArc(0, 0, 5, 0, kTestPi), 1},
        {"right side reaching x = 5", {{0, -4}, {4, 4}}, MakeArc(0, 0, 5, -q, q), 0},
        {"right side inside", {{0, -4}, {5, 4}}, MakeArc(0, 0, 5, -q, q), 1},
        {"angles beyond a turn", {{0, -4}, {5, 4}}, MakeArc(0, 0, 5, -q + 2 * kTestPi, q + 4 * kTestPi), 1},
        {"short arc away from the extremes", {{2, 2}, {5, 5}}, MakeArc(0, 0, 5, 0.7, 0.8), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(BothWays(IsInsideCircle, c.rect, c.circle), c.result) << c.what;
}

TEST(IsInsideEllipse, EveryPointOfTheCurve) {
    // Half axes 10 and 5. Turned by 45°, the ellipse reaches
    // sqrt(10² / 2 + 5² / 2) = 7.9057 in x and in y.
    const struct {
        const char* what;
        Rect rect;
        DAEN ellipse;
        int32_t result;
    } cases[] = {
        {"whole, touching the edges", {{-10, -5}, {10, 5}}, MakeEllipse(0, 0, 20, 10), 1},
        {"whole, bottom cut off", {{-10, -4.9}, {10, 5}}, MakeEllipse(0, 0, 20, 10), 0},
        {"whole, turned, inside", {{-7.91, -7.91}, {7.91, 7.91}}, MakeEllipse(0, 0, 20, 10, kTestPi / 4), 1},
        // The axis ends lie within ±7.07; the sides reach 7.9057.
        {"whole, turned, sides out", {{-7.5, -7.5}, {7.5, 7.5}}, MakeEllipse(0, 0, 20, 10, kTestPi / 4), 0},
        {"upper half, ends inside only", {{-10, -1}, {10, 1}}, MakeEllipse(0, 0, 20, 10, 0, 0, kTestPi), 0},
        {"upper half inside", {{-10, -0.001}, {10, 5}}, MakeEllipse(0, 0, 20, 10, 0, 0, kTestPi), 1},
        {"right half through 0", {{-0.001, -5}, {10, 5}}, MakeEllipse(0, 0, 20, 10, 0, -kTestPi / 2, kTestPi / 2), 1},
        {"right half, tip cut off", {{-0.001, -5}, {9.9, 5}}, MakeEllipse(0, 0, 20, 10, 0, -kTestPi / 2, kTestPi / 2), 0},
        {"left half, off centre", {{-8, -0.001}, {2.001, 10}}, MakeEllipse(2, 5, 20, 10, 0, kTestPi / 2, 3 * kTestPi / 2), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(BothWays(IsInsideEllipse, c.rect, c.ellipse), c.result) << c.what;
}

TEST(IsInsideSpline, EverySamplePoint) {
    std::vector<DPT> q = {{0, 0}, {10, 10}, {20, 0}};  // curve peaks at (10, 7.5)
    std::vector<DPT> b = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    std::vector<DPT> two = {{1, 1}, {2, 2}};
    const struct {
        const char* what;
        Rect rect;
        SPLN spline;
        int32_t result;
    } cases[] = {
        {"quadratic inside", {{0, 0}, {20, 8}}, SplineOf(0, q), 1},
        {"quadratic peak cut off", {{0, 0}, {20, 7}}, SplineOf(0, q), 0},
        {"quadratic last point out", {{0, 0}, {19, 8}}, SplineOf(0, q), 0},
        {"Bezier inside", {{-0.001, -0.001}, {10.001, 8}}, SplineOf(1, b), 1},
        {"Bezier cut off", {{-0.001, -0.001}, {10.001, 7}}, SplineOf(1, b), 0},
        {"too short, control points inside", {{0, 0}, {3, 3}}, SplineOf(0, two), 1},
        {"too short, control points outside", {{0, 0}, {1.5, 3}}, SplineOf(0, two), 0},
        {"unknown type", {{-100, -100}, {100, 100}}, SplineOf(3, q), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BothWays(IsInsideSpline, c.rect, c.spline), c.result) << c.what;
}

}  // namespace
