// Small helpers shared by the zoom tests: the ends of arcs and where a point
// must land.
#pragma once

#include <cmath>

#include "records/figures.h"

namespace zoom_test {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-9;

inline DPT Expected(DPT p, DPT centre, double fx, double fy) {
    return DPT{centre.x + (p.x - centre.x) * fx, centre.y + (p.y - centre.y) * fy};
}

inline DPT CirclePoint(const CIRL& c, double angle) {
    return DPT{c.x + c.radius * std::cos(angle), c.y + c.radius * std::sin(angle)};
}

// The point of an ellipse on the ray at `angle` from its own x axis.
inline DPT EllipsePoint(const DAEN& e, double angle) {
    const double a = e.axis_x / 2.0;
    const double b = e.axis_y / 2.0;
    const double r =
        1.0 / std::sqrt(std::pow(std::cos(angle) / a, 2) + std::pow(std::sin(angle) / b, 2));
    const double g = e.tilt + angle;
    return DPT{e.x + r * std::cos(g), e.y + r * std::sin(g)};
}

// Packed fields bind to no reference: assertions take them by value.
template <typename T>
T ValueOf(T value) {
    return value;
}

inline double MidAngle(double start, double end) { return start + (end - start) / 2.0; }

}  // namespace zoom_test

#define EXPECT_POINT_NEAR(actual, expected)                         \
    do {                                                            \
        const DPT a_ = (actual);                                    \
        const DPT e_ = (expected);                                  \
        EXPECT_NEAR(a_.x, e_.x, zoom_test::kTol) << #actual " x";   \
        EXPECT_NEAR(a_.y, e_.y, zoom_test::kTol) << #actual " y";   \
    } while (0)
