// The places an array move or copy carries its selection to, and the
// offset each adds to a position: one place for the move, count x places
// along the array's x direction, count y along its y direction, or the
// grid of both without the selection's own place. The figure and element
// transforms both walk these, so that every copy of one place gets the
// same offset.
#pragma once

#include <cmath>
#include <cstdint>

#include "records/figures.h"
#include "math/pi.h"

#pragma pack(push, 1)
// The parameters of one apply, as the dialog's decide records carry them
// (named apart from the array points' parameters of the drawing family):
// the angle in radians (degrees in the dialog), the counts the numbers of
// copies along each direction (not read by a move).
struct ARRAY_COPY_PARAM {
    double pitch_x;
    double pitch_y;
    double angle;
    int32_t count_x;
    int32_t count_y;
};
#pragma pack(pop)
static_assert(sizeof(ARRAY_COPY_PARAM) == 32, "ARRAY_COPY_PARAM is 32 bytes");

namespace array_positions {

// The program's own decimals for half a turn and a quarter turn: the
// degrees a user types become the same radians in every array command.
constexpr double kPi = korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;

enum Variant { kMove, kCopyX, kCopyY, kCopyXY, kNothing };

// Which copy the counts ask for (a pitch of 0 already has the count 0).
inline Variant CopyVariant(const ARRAY_COPY_PARAM& p) {
    if (p.count_x > 0 && p.count_y > 0) return kCopyXY;
    if (p.count_x > 0) return kCopyX;
    if (p.count_y > 0) return kCopyY;
    return kNothing;
}

// The number of places of `variant`, in 64 bits: the counts of a copy
// multiply.
inline int64_t Places(Variant variant, const ARRAY_COPY_PARAM& p) {
    switch (variant) {
        case kMove: return 1;
        case kCopyX: return p.count_x;
        case kCopyY: return p.count_y;
        case kCopyXY: return (static_cast<int64_t>(p.count_x) + 1) * (static_cast<int64_t>(p.count_y) + 1) - 1;
        default: return 0;
    }
}

// One place: the two terms each axis gets, added to a field one after the
// other (the first term is 0 where the angle's exact zero leaves it out).
// The move's terms are summed first and added as one.
struct Offset {
    double x_first = 0;
    double x_second = 0;
    double y_first = 0;
    double y_second = 0;
    bool whole = false;  // the move: x_first + x_second added at once

    void Add(double* x, double* y) const {
        if (whole) {
            *x += x_first + x_second;
            *y += y_first + y_second;
            return;
        }
        *x += x_first;
        *x += x_second;
        *y += y_first;
        *y += y_second;
    }
    DPT Total() const { return DPT{x_first + x_second, y_first + y_second}; }
};

inline Offset MoveOffset(const ARRAY_COPY_PARAM& p) {
    const double a = p.angle;
    Offset o;
    o.whole = true;
    o.x_first = std::cos(a + kHalfPi) * p.pitch_y;
    o.x_second = std::cos(a) * p.pitch_x;
    o.y_first = std::sin(a + kHalfPi) * p.pitch_y;
    o.y_second = std::sin(a) * p.pitch_x;
    return o;
}

// The place at (i, j) of a copy: i along x, j along y. The angle's exact
// zero keeps the tiny cosine of the quarter turn out of the x fields of a
// copy along y, and the sine of 0 out of the y fields of a copy along x.
inline Offset CopyOffset(const ARRAY_COPY_PARAM& p, int64_t i, int64_t j) {
    const double a = p.angle;
    const bool turned = a != 0.0;
    const double along_x = static_cast<double>(i) * p.pitch_x;
    const double along_y = static_cast<double>(j) * p.pitch_y;
    Offset o;
    if (j != 0 && turned) o.x_first = std::cos(a + kHalfPi) * along_y;
    if (i != 0) o.x_second = std::cos(a) * along_x;
    if (i != 0 && turned) o.y_first = std::sin(a) * along_x;
    if (j != 0) o.y_second = std::sin(a + kHalfPi) * along_y;
    return o;
}

// The places of `variant` in their order, each handed to `place` with its
// offset; the move's one place, the copies from the first copy on.
template <typename Place>
void EachPlace(Variant variant, const ARRAY_COPY_PARAM& p, Place place) {
    switch (variant) {
        case kMove: place(MoveOffset(p)); break;
        case kCopyX:
            for (int64_t i = 1; i <= p.count_x; ++i) place(CopyOffset(p, i, 0));
            break;
        case kCopyY:
            for (int64_t j = 1; j <= p.count_y; ++j) place(CopyOffset(p, 0, j));
            break;
        case kCopyXY:
            for (int64_t j = 0; j <= p.count_y; ++j) {
                for (int64_t i = 0; i <= p.count_x; ++i) {
                    if (i != 0 || j != 0) place(CopyOffset(p, i, j));
                }
            }
            break;
        default: break;
    }
}

// The offset of the farthest place is finite: no place lies beyond the
// range of a double.
inline bool OffsetsFinite(Variant variant, const ARRAY_COPY_PARAM& p) {
    Offset far;
    switch (variant) {
        case kMove: far = MoveOffset(p); break;
        case kCopyX: far = CopyOffset(p, p.count_x, 0); break;
        case kCopyY: far = CopyOffset(p, 0, p.count_y); break;
        case kCopyXY: far = CopyOffset(p, p.count_x, p.count_y); break;
        default: return true;
    }
    const DPT t = far.Total();
    return std::isfinite(far.x_first) && std::isfinite(far.x_second) && std::isfinite(far.y_first) &&
           std::isfinite(far.y_second) && std::isfinite(t.x) && std::isfinite(t.y);
}

}  // namespace array_positions
