#include "shared/fillet.h"

#include <cmath>

#include "geomkit/geometry.h"
#include "math/pi.h"

namespace {

constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kTwoPi = 2 * korvo_math::kPiExact;

DPT StartOf(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT EndOf(const LINE& l) { return DPT{l.x2, l.y2}; }

void Renew(LINE* line) {
    line->length = std::hypot(line->x2 - line->x1, line->y2 - line->y1);
    line->angle = std::atan2(line->y2 - line->y1, line->x2 - line->x1);
}

// The crossing of the carrying lines of a and b, also outside the
// segments; false for parallel lines and lines of no length.
bool CarryingCrossing(const LINE& a, const LINE& b, DPT* out) {
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1;
    const double bx = b.x2 - b.x1, by = b.y2 - b.y1;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (!(la > 0) || !(lb > 0)) return false;
    const double cross = ax * by - ay * bx;
    // Parallel within a millionth of a radian.
    if (std::fabs(cross) <= 1e-6 * la * lb) return false;
    const double t = ((b.x1 - a.x1) * by - (b.y1 - a.y1) * bx) / cross;
    *out = DPT{a.x1 + t * ax, a.y1 + t * ay};
    return std::isfinite(out->x) && std::isfinite(out->y);
}

// An angle in [0, 2π).
double NormalAngle(double a) {
    if (!std::isfinite(a)) return 0;
    a = std::fmod(a, kTwoPi);
    if (a < 0) a += kTwoPi;
    if (a >= kTwoPi) a = 0;
    return a;
}

}  // namespace

bool MakeFillet(LINE* line1, LINE* line2, CIRL* arc) {
    const double r = arc->radius;
    if (!(r > 0) || !std::isfinite(r)) return false;
    LINE lines[2] = {*line1, *line2};
    // Each line moved by r to either side.
    LINE offsets[2][2];
    for (int i = 0; i < 2; ++i) {
        const double theta = std::atan2(lines[i].y2 - lines[i].y1, lines[i].x2 - lines[i].x1);
        for (int side = 0; side < 2; ++side) {
            const double a = side == 0 ? theta - kHalfPi : theta + kHalfPi;
            LINE o = lines[i];
            o.x1 += r * std::cos(a), o.y1 += r * std::sin(a);
            o.x2 += r * std::cos(a), o.y2 += r * std::sin(a);
            offsets[i][side] = o;
        }
    }
    // The centre: where the offsets of the corner's side cross (the last
    // pair that does).
    bool centred = false;
    DPT centre{};
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            DPT out[4];
            if (PtCrsLineLine(&offsets[0][a], &offsets[1][b], out) >= 1) {
                centre = out[0];
                centred = true;
            }
        }
    }
    if (!centred) return false;
    DPT feet[2];
    for (int i = 0; i < 2; ++i) {
        LINE perpendicular{};
        GetVerticalLine(&centre, &lines[i], &perpendicular);
        feet[i] = EndOf(perpendicular);
        if (PtOnLine(&feet[i], &lines[i]) == 0) return false;
    }
    DPT x{};
    if (!CarryingCrossing(lines[0], lines[1], &x)) return false;
    for (int i = 0; i < 2; ++i) {
        const DPT s = StartOf(lines[i]);
        if (SamePoint(&s, &x)) {
            lines[i].x1 = feet[i].x, lines[i].y1 = feet[i].y;
        } else {
            lines[i].x2 = feet[i].x, lines[i].y2 = feet[i].y;
        }
        Renew(&lines[i]);
    }
    const double a1 = NormalAngle(std::atan2(feet[0].y - centre.y, feet[0].x - centre.x));
    const double a2 = NormalAngle(std::atan2(feet[1].y - centre.y, feet[1].x - centre.x));
    CIRL candidate{};
    candidate.header = line1->header;
    candidate.header.id = 0;
    candidate.x = centre.x;
    candidate.y = centre.y;
    candidate.radius = r;
    CIRL from1 = candidate, from2 = candidate;
    from1.start = a1, from1.end = a2;  // counter-clockwise from the first tangent point
    from2.start = a2, from2.end = a1;
    LINE to_corner{};
    to_corner.x1 = centre.x, to_corner.y1 = centre.y;
    to_corner.x2 = x.x, to_corner.y2 = x.y;
    DPT out[6];
    const bool meets1 = PtCrsLineCircle(&to_corner, &from1, out) != 0;
    const bool meets2 = PtCrsLineCircle(&to_corner, &from2, out) != 0;
    CIRL chosen = from2;
    if (meets1 && !meets2) {
        chosen = from1;
    } else if (!meets1 && !meets2) {
        // Neither met (the corner within the tolerances of the circle): the
        // arc that holds the corner's direction.
        const double towards = NormalAngle(std::atan2(x.y - centre.y, x.x - centre.x));
        if (NormalAngle(towards - a1) <= NormalAngle(a2 - a1)) chosen = from1;
    }
    *line1 = lines[0];
    *line2 = lines[1];
    *arc = chosen;
    return true;
}
