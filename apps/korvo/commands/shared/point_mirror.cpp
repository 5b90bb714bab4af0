#include "shared/point_mirror.h"

#include <cmath>

DPT MirrorPointAboutLine(const LINE& axis, const DPT& p) {
    const double angle = std::atan2(axis.y2 - axis.y1, axis.x2 - axis.x1);
    const DPT a{axis.x1, axis.y1};
    // A level or upright axis mirrors one coordinate exactly.
    if (std::fabs(std::cos(angle)) == 1.0) return DPT{p.x, a.y + (a.y - p.y)};
    if (std::fabs(std::sin(angle)) == 1.0) return DPT{a.x + (a.x - p.x), p.y};
    // The foot of the perpendicular from p on the axis, then as far again.
    const double m = std::tan(angle);
    const double b1 = a.y - m * a.x;
    const double m2 = -1.0 / m;
    const double b2 = p.y - m2 * p.x;
    const double xf = (b1 - b2) / (m2 - m);
    const double yf = m * xf + b1;
    return DPT{xf + (xf - p.x), yf + (yf - p.y)};
}
