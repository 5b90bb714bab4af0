// Small helpers the painters share: colour mixing and the rounding of window
// coordinates into device-context points.
#pragma once

#include <cmath>
#include <cstddef>

#include "platform/types.h"
#include "records/figures.h"

// Most vertices or samples one shape may have; a larger count is a damaged
// record and draws nothing.
constexpr size_t kMaxVertices = size_t{1} << 20;

// Window coordinates beyond this are kept at it: far enough off every screen
// and printer page, near enough for the surfaces' own fixed-point arithmetic.
constexpr double kFarCoordinate = 16777216.0;

inline COLORREF MixColours(COLORREF a, COLORREF b) {
    const COLORREF r = (GetRValue(a) + GetRValue(b)) / 2;
    const COLORREF g = (GetGValue(a) + GetGValue(b)) / 2;
    const COLORREF bl = (GetBValue(a) + GetBValue(b)) / 2;
    return r | (g << 8) | (bl << 16);
}

inline bool IsFinite(const DPT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

class CDC;

// A line in the plain pen of a paint by tiles (CTiledPaint::TakesThin) on a
// context that maps without scaling, kept straight as the painter's whole
// way would keep it: nothing for ends in one pixel, the pair of neighbouring
// pixels as it is, and a longer line whose ends lie in the guard box (of a
// pattern of `period`) as its rounded ends. False when the line takes the
// whole way (draw.cpp).
bool KeptPlainLine(CDC& dc, const DPT& from, const DPT& to, long period);

// Rounded to the nearest pixel, halves away from zero, as std::lround
// rounds; every point a painter draws passes here, and the library call
// cost more than the rest of the rounding. Within the far coordinate the
// whole part and the fraction are exact, so the result is lround's.
inline LONG ToWindowCoordinate(double v) {
    if (!(v > -kFarCoordinate)) v = -kFarCoordinate;  // also NaN
    if (v > kFarCoordinate) v = kFarCoordinate;
    const auto whole = static_cast<LONG>(v);
    const double fraction = v - static_cast<double>(whole);
    return whole + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
}

inline POINT ToWindowPoint(const DPT& p) {
    return {ToWindowCoordinate(p.x), ToWindowCoordinate(p.y)};
}

// The box of an ellipse with the given half axes whose centre is the centre
// of a pixel: boxes are right and bottom exclusive, so the box spans one
// pixel more than twice the rounded half axis.
inline RECT BoxAround(const DPT& centre, double halfX, double halfY) {
    const LONG cx = ToWindowCoordinate(centre.x);
    const LONG cy = ToWindowCoordinate(centre.y);
    const LONG rx = ToWindowCoordinate(halfX);
    const LONG ry = ToWindowCoordinate(halfY);
    return {cx - rx, cy - ry, cx + rx + 1, cy + ry + 1};
}
