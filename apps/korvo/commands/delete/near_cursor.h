// Quick rejections before the hit tests of the hovers, which run on every
// mouse move over every displayed figure: a figure in window pixels whose
// box (a circle's ring) lies farther than `margin` pixels from the cursor
// cannot be hit. Conservative: what passes still goes through the real
// test.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/types.h"
#include "records/figures.h"

namespace near_cursor {

inline bool InSpan(double c, double a, double b, double margin) {
    return std::min(a, b) - margin <= c && c <= std::max(a, b) + margin;
}
inline bool Near(POINT at, const LINE& l, double margin) {
    return InSpan(at.x, l.x1, l.x2, margin) && InSpan(at.y, l.y1, l.y2, margin);
}
inline bool Near(POINT at, const PTDT& p, double margin) {
    const double reach = std::max(margin, std::fabs(static_cast<double>(p.size)) / 2 + 1);
    return std::fabs(at.x - p.x) <= reach && std::fabs(at.y - p.y) <= reach;
}
inline bool Near(POINT at, const CIRL& c, double margin) {
    const double d = std::hypot(at.x - c.x, at.y - c.y);
    return std::fabs(d - std::fabs(static_cast<double>(c.radius))) <= margin;
}
inline bool Near(POINT at, const DAEN& e, double margin) {
    const double reach =
        std::max(std::fabs(static_cast<double>(e.axis_x)), std::fabs(static_cast<double>(e.axis_y))) + margin;
    return std::fabs(at.x - e.x) <= reach && std::fabs(at.y - e.y) <= reach;
}
template <typename Text>
bool NearText(POINT at, const Text& t, double margin) {
    const double xs[4] = {t.c1.x, t.c2.x, t.c3.x, t.c4.x};
    const double ys[4] = {t.c1.y, t.c2.y, t.c3.y, t.c4.y};
    return *std::min_element(xs, xs + 4) - margin <= at.x && at.x <= *std::max_element(xs, xs + 4) + margin &&
           *std::min_element(ys, ys + 4) - margin <= at.y && at.y <= *std::max_element(ys, ys + 4) + margin;
}
inline bool Near(POINT at, const S_WORD& t, double margin) { return NearText(at, t, margin); }

// The margin the hit tests of `zem` reach: its aperture and a little more.
template <typename Zem>
double MarginOf(const Zem& zem) {
    return zem.aperture + 3.0;
}

}  // namespace near_cursor
