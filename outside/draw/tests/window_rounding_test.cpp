// Window coordinates round as std::lround rounds (halves away from zero)
// and stop at the far coordinate: every point a painter draws takes this
// rounding, so a single value off by one moves a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../src/painting.h"

namespace {

TEST(WindowRounding, RoundsAsLroundAndStopsAtTheFarCoordinate) {
    const double far = kFarCoordinate;
    const double below = std::nextafter(0.5, 0.0), above = std::nextafter(0.5, 1.0);
    const double values[] = {0.0, -0.0, 0.49, 0.5, below, above, 1.5, 2.5, -0.5, -1.5, -2.5, -below, -above,
                             3.7, -3.7, 1e-300, -1e-300, 123456.5, -123456.5, far - 0.5, -(far - 0.5),
                             std::nextafter(far, 0.0), -std::nextafter(far, 0.0), far, -far};
    for (const double v : values) {
        EXPECT_EQ(ToWindowCoordinate(v), static_cast<LONG>(std::lround(v))) << v;
    }
    const struct {
        double v;
        LONG expected;
    } clamped[] = {
        {far + 0.6, static_cast<LONG>(far)},
        {-far - 0.6, static_cast<LONG>(-far)},
        {1e300, static_cast<LONG>(far)},
        {std::numeric_limits<double>::infinity(), static_cast<LONG>(far)},
        {-std::numeric_limits<double>::infinity(), static_cast<LONG>(-far)},
        {std::numeric_limits<double>::quiet_NaN(), static_cast<LONG>(-far)},
    };
    for (const auto& c : clamped) EXPECT_EQ(ToWindowCoordinate(c.v), c.expected) << c.v;
}

}  // namespace
