// Sampling a clothoid (Euler spiral).
//
// The curve starts at the base point with curvature 0 and its curvature
// grows evenly with the arc length s: κ(s) = s / A², so that at s = L it is
// 1 / R with A² = R L. Its tangent has turned by τ(s) = s² / (2 A²). In the
// frame of the base point, x along the direction and y to its left, the
// point at arc length s is given by the Fresnel series
//
//   x(s) = s Σ_{m even} (-1)^(m/2)     τ^m / (m! (2m + 1))
//        = s - s⁵ / (40 A⁴) + s⁹ / (3456 A⁸) - ...
//   y(s) = s Σ_{m odd}  (-1)^((m-1)/2) τ^m / (m! (2m + 1))
//        = s³ / (6 A²) - s⁷ / (336 A⁶) + s¹¹ / (42240 A¹⁰) - ...
//
// summed until the terms, past their largest, no longer change the result.
// The terms grow to about e^τ / √(2πτ) before they fall, so the precision
// of a double limits τ: at kMaxTurn the rounding error stays within about
// a ten-millionth of the curve's length.
//
// R, A and L are metres, as the user gives every length of a road or a
// survey; the points are drawing millimetres, the units of every figure,
// so the curve is built in metres and placed a thousand times as large.

#include <algorithm>
#include <cmath>

#include "clothoidset/clothoidset.h"

namespace {

constexpr int kMaxTerms = 400;

bool IsPositive(double value) { return std::isfinite(value) && value > 0; }

// (x(s) / s, y(s) / s) for the turn τ(s).
DPT UnitSeries(double turn) {
    double x = 0;
    double y = 0;
    double power = 1;  // τ^m / m!
    for (int m = 0; m < kMaxTerms; ++m) {
        const double term = power / (2 * m + 1);
        const bool negative = (m / 2) % 2 == 1;
        if (m % 2 == 0) {
            x += negative ? -term : term;
        } else {
            y += negative ? -term : term;
        }
        if (m > turn && term < 1e-18) break;
        power *= turn / (m + 1);
    }
    return DPT{x, y};
}

}  // namespace

int CClosoidList::MakeClosoid(const LINE* /*direction*/, CLOSOID* clothoid) {
    if (clothoid == nullptr || clothoid->points == nullptr) return 0;
    CLOSOID_HEAD& head = clothoid->head;
    const double a = head.curve.parameter;
    const double length = head.curve.length;
    const int32_t accuracy = head.curve.accuracy;
    const double angle = head.direction;
    const DPT base = head.reference;
    if (!IsPositive(a) || !IsPositive(length) || accuracy < 2) return 0;
    if (!std::isfinite(angle) || !std::isfinite(base.x) || !std::isfinite(base.y)) return 0;
    const double twoASquared = 2 * a * a;
    if (!IsPositive(twoASquared) || length * length / twoASquared > kMaxTurn) return 0;

    const int32_t n = std::min(accuracy, kMaxPoints);
    const DPT along{std::cos(angle), std::sin(angle)};
    const DPT left{-along.y, along.x};
    DPT* points = clothoid->points;
    for (int32_t k = 0; k < n; ++k) {
        const double s = length * k / (n - 1);
        const DPT unit = UnitSeries(s * s / twoASquared);
        const double x = s * unit.x * kMillimetresPerMetre;
        const double y = s * unit.y * kMillimetresPerMetre;
        points[k] = DPT{base.x + x * along.x + y * left.x, base.y + x * along.y + y * left.y};
    }
    head.point_count = n;
    return 1;
}
