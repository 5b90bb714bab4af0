// Whether a figure lies wholly inside a rectangle.
//
// Circles and ellipses are decided exactly: a curve lies inside an
// axis-parallel rectangle when its end points and every point where it
// reaches furthest in x or y (the extremes that lie on the arc) do.
#include <cmath>
#include <initializer_list>

#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "internal.h"

using namespace geomkit;

namespace {

// Whether the angle lies on the counter-clockwise sweep from `from` of
// `sweep` radians.
bool OnSweep(double angle, double from, double sweep) {
    return NormalisedAngle(angle - from) <= sweep;
}

}  // namespace

int32_t IsInsidePoint(const DPT* a, const DPT* b, const PTDT* point) {
    const Box rect = OrderedBox(*a, *b);
    const double h = point->size / 2;
    return point->x - h >= rect.xmin && point->x + h <= rect.xmax && point->y - h >= rect.ymin &&
                   point->y + h <= rect.ymax
               ? 1
               : 0;
}

int32_t IsInsideLine(const DPT* a, const DPT* b, const LINE* line) {
    const Box rect = OrderedBox(*a, *b);
    return rect.Contains(line->x1, line->y1) && rect.Contains(line->x2, line->y2) ? 1 : 0;
}

int32_t IsInsideCircle(const DPT* a, const DPT* b, const CIRL* circle) {
    const Box rect = OrderedBox(*a, *b);
    const double s = NormalisedAngle(circle->start);
    const double e = NormalisedAngle(circle->end);
    const double apart = std::fabs(s - e);
    const bool whole = apart <= kCoincident || std::fabs(apart - kTwoPi) <= kCoincident;
    const double sweep = e >= s ? e - s : e - s + kTwoPi;
    const double cx = circle->x, cy = circle->y, r = circle->radius;

    const struct {
        double angle;
        DPT point;
    } extremes[4] = {{0, {cx + r, cy}}, {kHalfPi, {cx, cy + r}}, {kPi, {cx - r, cy}}, {3 * kHalfPi, {cx, cy - r}}};
    for (const auto& extreme : extremes) {
        if ((whole || OnSweep(extreme.angle, s, sweep)) && !rect.Contains(extreme.point)) return 0;
    }
    if (whole) return 1;
    const DPT start{cx + r * std::cos(s), cy + r * std::sin(s)};
    const DPT end{cx + r * std::cos(e), cy + r * std::sin(e)};
    return rect.Contains(start) && rect.Contains(end) ? 1 : 0;
}

int32_t IsInsideEllipse(const DPT* a, const DPT* b, const DAEN* ellipse) {
    const Box rect = OrderedBox(*a, *b);
    const double s = ellipse->start;
    const double e = ellipse->end;
    const bool whole = std::fabs(std::fabs(s - e) - kTwoPi) <= kCoincident ||
                       std::fabs(s * 180 / kPi - e * 180 / kPi) <= kCoincident;
    // Work in the ellipse's parameter t, the point being
    // centre + turn(tilt) (A cos t, B sin t).
    const double A = ellipse->axis_x / 2;
    const double B = ellipse->axis_y / 2;
    const double ct = std::cos(ellipse->tilt);
    const double st = std::sin(ellipse->tilt);
    auto point = [&](double t) {
        const double u = A * std::cos(t);
        const double v = B * std::sin(t);
        return DPT{ellipse->x + ct * u - st * v, ellipse->y + st * u + ct * v};
    };
    const double from = EllipseParameter(*ellipse, s);
    double sweep = NormalisedAngle(EllipseParameter(*ellipse, e) - from);
    if (whole || sweep == 0) sweep = kTwoPi;

    // Where x and where y reach their extremes along the curve.
    const double tx = std::atan2(-B * st, A * ct);
    const double ty = std::atan2(B * ct, A * st);
    for (double t : {tx, tx + kPi, ty, ty + kPi}) {
        if (OnSweep(t, from, sweep) && !rect.Contains(point(t))) return 0;
    }
    return rect.Contains(point(from)) && rect.Contains(point(from + sweep)) ? 1 : 0;
}

int32_t IsInsideSpline(const DPT* a, const DPT* b, const SPLN* spline) {
    const Box rect = OrderedBox(*a, *b);
    if (spline->type != 0 && spline->type != 1) return 0;
    if (!SplineHasCurve(*spline)) {
        // Nothing is drawn of such a spline; it is inside when its control
        // points are, so that a window can still take it away.
        if (spline->count > 0 && spline->points == nullptr) return 0;
        for (int32_t i = 0; i < spline->count; ++i)
            if (!rect.Contains(spline->points[i])) return 0;
        return 1;
    }
    const bool quadratic = spline->type == 0;
    if (quadratic && (!rect.Contains(spline->points[0]) || !rect.Contains(spline->points[spline->count - 1])))
        return 0;
    const bool all_inside = WalkSplineSamples(*spline, quadratic ? 0.2 : 0.05, quadratic ? 6 : 21,
                                              [&rect](const DPT& q, int) { return rect.Contains(q); });
    return all_inside ? 1 : 0;
}

int32_t IsInsideWord(const DPT* a, const DPT* b, const S_WORD* word) {
    const Box rect = OrderedBox(*a, *b);
    return rect.Contains(word->c1) && rect.Contains(word->c2) && rect.Contains(word->c3) &&
                   rect.Contains(word->c4)
               ? 1
               : 0;
}

int32_t IsInsidePolygon(const DPT* a, const DPT* b, const POLYGON* polygon) {
    if (polygon->count < 3 || polygon->points == nullptr) return 0;
    const Box rect = OrderedBox(*a, *b);
    const DPT* v = polygon->points;
    return rect.Contains(v[0]) && rect.Contains(v[1]) && rect.Contains(v[2]) ? 1 : 0;
}
