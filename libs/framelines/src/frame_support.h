// What the picking, joining and region parts of the boundary frame share:
// the turn constants, conversions between window points and base points of
// a group, the display copies the painter takes, and the hit tests of
// candidate figures at a pick pixel.
#pragma once

#include <cmath>
#include <initializer_list>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "platform/types.h"
#include "records/figures.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace framelines_internal {

// The turn as the frame's stored angles and tolerances know it.
using korvo_math::kPi;
constexpr double kTwoPi = 2 * korvo_math::kPi;

inline double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline DPT ArcStart(const CIRL& c) {
    DPT p{};
    GetCircleSpt(&c, &p);
    return p;
}
inline DPT ArcEnd(const CIRL& c) {
    DPT p{};
    GetCircleEpt(&c, &p);
    return p;
}
// atan2 of the point about the centre, in (-π, π].
inline double AngleAbout(const CIRL& c, const DPT& p) { return std::atan2(p.y - c.y, p.x - c.x); }

// A window point in base coordinates of the group.
inline DPT ToBase(CZemInfo& zem, POINT pt, int16_t group) {
    PTDT window{};
    window.header.group = group;
    window.x = pt.x;
    window.y = pt.y;
    PTDT base = window;
    zem.DspToBasPoint(&window, &base);
    return DPT{base.x, base.y};
}

// The pick pixel of a base point of the group: its display position rounded
// half away from zero.
inline POINT PickPixel(CZemInfo& zem, const DPT& p, int16_t group) {
    PTDT base{};
    base.header.group = group;
    base.x = p.x;
    base.y = p.y;
    PTDT shown = base;
    zem.BasToDspPoint(&base, &shown);
    return POINT{cutup(shown.x), cutup(shown.y)};
}

// Display copies for the painter and the hit tests; a colour equal to the
// background is shown in the accent colour.
inline LINE Shown(CZemInfo& zem, const LINE& base) {
    LINE shown = base;
    zem.BasToDspLine(&base, &shown);
    if (static_cast<uint32_t>(shown.header.colour) == CDraw::BkColor)
        shown.header.colour = static_cast<int32_t>(CDraw::AgColor);
    return shown;
}
inline CIRL Shown(CZemInfo& zem, const CIRL& base) {
    CIRL shown = base;
    zem.BasToDspCircle(&base, &shown);
    if (static_cast<uint32_t>(shown.header.colour) == CDraw::BkColor)
        shown.header.colour = static_cast<int32_t>(CDraw::AgColor);
    return shown;
}

// Hit tests of a base candidate at a pick pixel. A line is accepted on any
// hit, or with `exact`, only where its body (not an end) is under the pixel.
inline bool HitLine(CZemInfo& zem, POINT pixel, const LINE& candidate, bool exact) {
    const LINE shown = Shown(zem, candidate);
    DPT end{};
    const int hit = zem.IsLine(pixel, &shown, &end);
    return exact ? hit == 1 : hit != 0;
}
inline bool HitCircle(CZemInfo& zem, POINT pixel, const CIRL& candidate) {
    const CIRL shown = Shown(zem, candidate);
    return zem.IsCircle(pixel, &shown) != 0;
}

inline LINE LineThrough(const LINE& from, const DPT& a, const DPT& b) {
    LINE l = from;
    l.x1 = a.x;
    l.y1 = a.y;
    l.x2 = b.x;
    l.y2 = b.y;
    return l;
}
inline CIRL ArcBetween(const CIRL& from, double start, double end) {
    CIRL c = from;
    c.start = start;
    c.end = end;
    return c;
}

// A whole turn within 0.001, as the frame counts full circles.
inline bool IsFull(const CIRL& c) {
    const double span = std::fabs(c.end - c.start);
    return span >= kTwoPi - 0.001 && span <= kTwoPi + 0.001;
}

// Keep by pick: each candidate the hit test accepts replaces the figure, so
// the last accepted one wins; with none the figure stays as it was.
template <typename R, typename Hit>
void KeepByPick(R* figure, std::initializer_list<R> candidates, Hit&& hit) {
    const R* kept = nullptr;
    for (const R& candidate : candidates) {
        if (hit(candidate)) kept = &candidate;
    }
    if (kept != nullptr) *figure = *kept;
}

}  // namespace framelines_internal
