// What the figure, text and leader exchanges share: the converter's angle
// constants and the angle normalisation of the writers.
#pragma once

#include <cmath>
#include <cstddef>
#include "math/pi.h"

namespace sxfexchange {

// The converter's own values of π, so that angles read and written round
// the same way in every pass.
using korvo_math::kPi;
constexpr double kTwoPi = 2 * korvo_math::kPi;

inline double ToRadians(double degrees) { return degrees / 180.0 * kPi; }
inline double ToDegrees(double radians) { return radians / kPi * 180.0; }

// Degrees of a native angle brought into one turn: 0 <= d < 360 for a
// non-negative angle, 0 < d <= 360 for a negative one (so -2π gives 360).
inline double NormalisedDegrees(double a) {
    const double m = std::fabs(a);
    const double r = m - std::floor(m / 2.0 / kPi) * kTwoPi;
    const double d = r / kPi * 180.0;
    return a >= 0 ? d : 360.0 - d;
}

// True when the bytes at i and i + 1 of `text` (n bytes) form one CP932
// double-byte character.
inline bool DoubleByteAt(const unsigned char* text, size_t n, size_t i) {
    if (i + 1 >= n) return false;
    const unsigned char lead = text[i];
    const unsigned char trail = text[i + 1];
    const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    const bool isTrail = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
    return isLead && isTrail;
}

// The longest prefix of `text` (n bytes) of at most `limit` bytes that ends
// on a whole character.
inline size_t WholeCharacterCut(const unsigned char* text, size_t n, size_t limit) {
    size_t i = 0;
    while (i < n) {
        const size_t step = DoubleByteAt(text, n, i) ? 2 : 1;
        if (i + step > limit) break;
        i += step;
    }
    return i;
}

}  // namespace sxfexchange
