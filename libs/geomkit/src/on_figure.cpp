// Points on figures, middle points of arcs, comparisons of circles and
// ellipses, and the arc through three points.
#include <cmath>

#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "internal.h"

using namespace geomkit;

namespace {

Box PointBox(const DPT& p) {
    return {p.x - kPointBox, p.x + kPointBox, p.y - kPointBox, p.y + kPointBox};
}

double DegreesAbout(const DPT& centre, const DPT& p) {
    const double a = std::atan2(p.y - centre.y, p.x - centre.x) * 180 / kPi;
    return a < 0 ? a + 360 : a;
}

// The middle of the angles s and e of an arc, by the sign rule of the stored
// angles; the caller turns it by π when it falls on the missing part.
double MiddleAngle(double s, double e) {
    // With like signs the mean is taken even when s is greater than e: s = 3 and e = 1 give 2,
    // which is on the part left out, and the caller's half turn moves it to 2 + π.
    if ((s >= 0) == (e >= 0)) return (s + e) / 2;
    if (s < 0) return (e - s) / 2 + s;
    // Here the arc passes through π, where the stored angles jump: s = 3 and e = -3 sweep 2π - 6,
    // and half of that added to s gives π, whereas the plain mean would give 0.
    return (kTwoPi - (s - e)) / 2 + s;
}

CIRL ArcThrough(const DPT& centre, double radius, const DPT& from, const DPT& to) {
    CIRL arc{};
    arc.x = centre.x;
    arc.y = centre.y;
    arc.radius = radius;
    arc.start = std::atan2(from.y - centre.y, from.x - centre.x);
    arc.end = std::atan2(to.y - centre.y, to.x - centre.x);
    return arc;
}

}  // namespace

// Answers 4 near an end point, 1 elsewhere on the segment and 0 off it. The ends come first
// because the rectangle test accepts them too.
int32_t PtOnLine(const DPT* point, const LINE* line) {
    const Box box = PointBox(*point);
    if (box.Contains(line->x1, line->y1) || box.Contains(line->x2, line->y2)) return 4;
    const DPT low{box.xmin, box.ymin};
    const DPT high{box.xmax, box.ymax};
    return IsRectLine(&low, &high, line) == 1 ? 1 : 0;
}

int32_t PtOnCircle(const DPT* point, const CIRL* circle) {
    const DPT centre{circle->x, circle->y};
    if (std::fabs(Distance(*point, centre) - circle->radius) > kOnCircle) return 0;
    DPT s, e;
    GetCircleSpt(circle, &s);
    GetCircleEpt(circle, &e);
    // Coinciding ends mean a whole circle. This comes before the end point test, so a whole circle
    // answers 2 all round and never 4.
    if (SamePoint(&s, &e)) return 2;
    if (SamePoint(point, &s) || SamePoint(point, &e)) return 4;
    const double ap = DegreesAbout(centre, *point);
    const double as = DegreesAbout(centre, s);
    const double ae = DegreesAbout(centre, e);
    if (as < ae) return as <= ap && ap <= ae ? 2 : 0;
    // The arc passes through 0°: from 270° to 90° a point at 10° fails the first range but is
    // accepted by the second.
    return (as <= ap && ap <= 360) || (0 <= ap && ap <= ae) ? 2 : 0;
}

int32_t PtOnEllipse(const DPT* point, const DAEN* ellipse) {
    const Box box = PointBox(*point);
    DPT s, e;
    GetEllipseSpt(ellipse, &s);
    GetEllipseEpt(ellipse, &e);
    // Unlike in PtOnCircle the ends are tested first, so a whole ellipse answers 4 near its start;
    // elsewhere on the curve the answer is 3.
    if (box.Contains(s) || box.Contains(e)) return 4;
    const DPT low{box.xmin, box.ymin};
    const DPT high{box.xmax, box.ymax};
    return IsRectEllipse(&low, &high, ellipse) == 1 ? 3 : 0;
}

int32_t PtOnSpline(const DPT* point, const SPLN* spline) {
    if (!SplineHasCurve(*spline)) return 0;
    // The spline's sampling: for type 0 its first control point, 21 samples
    // of every span and its last control point; for type 1 21 samples of
    // every piece. The point is on the spline when it is on a chord between
    // consecutive samples.
    bool have_previous = false;
    DPT previous{};
    bool on = false;
    // `on` is rewritten for each chord, so a hit returns false to end the walk before the next
    // chord can undo it.
    auto visit = [&](const DPT& q) {
        if (have_previous) {
            const LINE chord = Segment(previous, q);
            on = PtOnLine(point, &chord) != 0;
        }
        previous = q;
        have_previous = true;
        return !on;
    };
    if (spline->type == 0) visit(spline->points[0]);
    WalkSplineSamples(*spline, 0.05, 21, [&](const DPT& q, int) { return visit(q); });
    if (!on && spline->type == 0) visit(spline->points[spline->count - 1]);
    return on ? 1 : 0;
}

int32_t GetCircleMpt(const CIRL* circle, DPT* out) {
    const double m = MiddleAngle(circle->start, circle->end);
    DPT p{circle->x + circle->radius * std::cos(m), circle->y + circle->radius * std::sin(m)};
    if (PtOnCircle(&p, circle) == 0) p = PtRotateAbout(kPi, {circle->x, circle->y}, p);
    *out = p;
    return 1;
}

int32_t GetEllipseMpt(const DAEN* ellipse, DPT* out) {
    DPT p = EllipsePointAtAngle(*ellipse, MiddleAngle(ellipse->start, ellipse->end));
    if (PtOnEllipse(&p, ellipse) == 0) p = PtRotateAbout(kPi, {ellipse->x, ellipse->y}, p);
    *out = p;
    return 1;
}

// Start, middle and end must agree in that order. The middle is needed because two arcs bending
// different ways can share both ends.
int32_t SameCircle(const CIRL* a, const CIRL* b) {
    DPT pa[3], pb[3];
    GetCircleSpt(a, &pa[0]);
    GetCircleMpt(a, &pa[1]);
    GetCircleEpt(a, &pa[2]);
    GetCircleSpt(b, &pb[0]);
    GetCircleMpt(b, &pb[1]);
    GetCircleEpt(b, &pb[2]);
    for (int i = 0; i < 3; ++i)
        if (!SamePoint(&pa[i], &pb[i])) return 0;
    return 1;
}

int32_t SameEllipse(const DAEN* a, const DAEN* b) {
    DPT pa[3], pb[3];
    GetEllipseSpt(a, &pa[0]);
    GetEllipseMpt(a, &pa[1]);
    GetEllipseEpt(a, &pa[2]);
    GetEllipseSpt(b, &pb[0]);
    GetEllipseMpt(b, &pb[1]);
    GetEllipseEpt(b, &pb[2]);
    for (int i = 0; i < 3; ++i)
        if (!SamePoint(&pa[i], &pb[i])) return 0;
    return 1;
}

int32_t MakeCircle(const DPT* points, CIRL* out) {
    const double a0 = points[0].x, b0 = points[0].y;
    const double a1 = points[1].x, b1 = points[1].y;
    const double a2 = points[2].x, b2 = points[2].y;
    // Points on one line (or two of them equal) have no centre: the
    // denominator vanishes.
    const double denominator = 2 * (b0 - b1) * (a1 - a2) - 2 * (b1 - b2) * (a0 - a1);
    if (denominator == 0) return 0;
    // The centre is equally far from all three points, and subtracting the equations pairwise
    // removes the squares of cx and cy. For (1, 0), (0, 1), (-1, 0) the denominator is -4 and both
    // terms of the numerator vanish, giving cy = 0.
    const double cy = ((a2 * a2 - a1 * a1 - b1 * b1 + b2 * b2) * (a0 - a1) -
                       (a1 * a1 - a0 * a0 - b0 * b0 + b1 * b1) * (a1 - a2)) /
                      denominator;
    double cx;
    // Division by a1 - a0 needs differing x values. When they are equal, the nonzero denominator
    // guarantees that a1 and a2 differ.
    if (a0 != a1)
        cx = (a1 * a1 - a0 * a0 + (cy - b1) * (cy - b1) - (cy - b0) * (cy - b0)) / (2 * (a1 - a0));
    else
        cx = (a2 * a2 - a1 * a1 + (cy - b2) * (cy - b2) - (cy - b1) * (cy - b1)) / (2 * (a2 - a1));
    const DPT centre{cx, cy};
    const double radius = Distance(centre, points[1]);
    // Catches NaN input, which passes the comparison with 0, and overflow from points almost on
    // one line.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius)) return 0;

    // Exchanging the ends gives the other part of the same circle. Both parts are tried and one
    // that holds the middle point is kept; `out` is written only on success.
    const CIRL a = ArcThrough(centre, radius, points[0], points[2]);
    const CIRL b = ArcThrough(centre, radius, points[2], points[0]);
    const bool on_a = PtOnCircle(&points[1], &a) != 0;
    const bool on_b = PtOnCircle(&points[1], &b) != 0;
    if (!on_a && !on_b) return 0;
    *out = on_b ? b : a;
    return 1;
}
