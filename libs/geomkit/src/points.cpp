// Points and perpendiculars, characteristic points and lengths of circles
// and ellipses, and the comparisons of figures.
#include <cmath>
#include <cstring>

#include "geomkit/geometry.h"
#include "internal.h"

using namespace geomkit;

namespace geomkit {

DPT PtRotateAbout(double angle, const DPT& centre, const DPT& point) {
    const double c = std::cos(angle);
    // Returning the point itself keeps it free of rounding when there is no turn; the cosine also
    // rounds to 1 for very small angles.
    if (c == 1.0) return point;
    const double s = std::sin(angle);
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    return {centre.x + c * dx - s * dy, centre.y + s * dx + c * dy};
}

// Offset of the curve from the centre in the direction `angle`, before the tilt. Half axes 2 and 1
// give r = 2 at 0 and r = 2 / 2 = 1 at π/2.
DPT EllipseOffsetAtAngle(const DAEN& e, double angle) {
    const double A = std::fabs(e.axis_x) / 2;
    const double B = std::fabs(e.axis_y) / 2;
    // A zero axis could lead to 0 / 0 below, so a flat ellipse shrinks to its centre.
    if (A == 0 || B == 0) return {0, 0};
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double r = A * B / std::hypot(B * c, A * s);
    return {r * c, r * s};
}

DPT EllipsePointAtAngle(const DAEN& e, double angle) {
    const DPT offset = EllipseOffsetAtAngle(e, angle);
    const DPT centre{e.x, e.y};
    return PtRotateAbout(e.tilt, centre, {e.x + offset.x, e.y + offset.y});
}

// Stored angles are directions seen from the centre, while walking the curve needs its parameter.
// With half axes 2 and 1 the direction π/4 has the parameter 1.107, whose point (2 cos t, sin t)
// is (0.894, 0.894).
double EllipseParameter(const DAEN& e, double angle) {
    // The point seen under `angle`, stretched onto the circle of the larger
    // axis, has the parameter as its angle.
    return std::atan2(e.axis_x / 2 * std::sin(angle), e.axis_y / 2 * std::cos(angle));
}

void EllipseParameterRange(const DAEN& e, double* first, double* last) {
    *first = EllipseParameter(e, e.start);
    *last = EllipseParameter(e, e.end);
    const DPT s = EllipseOffsetAtAngle(e, e.start);
    const DPT t = EllipseOffsetAtAngle(e, e.end);
    // Compared as points, so that ends differing only by rounding count as a whole turn and not as
    // an empty sweep. Otherwise `last` is lifted above `first`: 3 and -3 become 3 and about 3.283.
    if (Distance(s, t) <= kCoincident) {
        *last = *first + kTwoPi;
    } else if (*last <= *first) {
        *last += kTwoPi;
    }
}

}  // namespace geomkit

namespace {

// Foot of the perpendicular from p on the line of slope m through q.
DPT FootOnSlope(double m, const DPT& q, const DPT& p) {
    // Where the line meets the perpendicular through p. For m = 1, q = (0, 0) and p = (2, 0), x =
    // 2 / 2 = 1 and the foot is (1, 1).
    const double x = (m * m * q.x + m * (p.y - q.y) + p.x) / (m * m + 1);
    return {x, m * (x - q.x) + q.y};
}

// Counterclockwise sweep: 3 to -3 gives 2π - 6, about 0.283. Equal angles give 0, so a whole
// circle must be handled before the call.
double SweptAngle(double as, double ae) {
    return ae >= as ? ae - as : kTwoPi - (as - ae);
}

}  // namespace

DPT PtRotate(double angle, const DPT* centre, const DPT* point) {
    return PtRotateAbout(angle, *centre, *point);
}

DPT PtLineSym(const DPT* axis, double angle, const DPT* point) {
    if (std::fabs(std::cos(angle)) == 1.0) return {point->x, 2 * axis->y - point->y};
    if (std::fabs(std::sin(angle)) == 1.0) return {2 * axis->x - point->x, point->y};
    const DPT foot = FootOnSlope(std::tan(angle), *axis, *point);
    return {2 * foot.x - point->x, 2 * foot.y - point->y};
}

// The foot is on the endless line through the segment and may lie beyond its ends. Level and
// upright lines are split off so that no slope is taken over a width within kCoincident.
int32_t GetVerticalLine(const DPT* point, const LINE* line, LINE* out) {
    DPT foot;
    if (std::fabs(line->y1 - line->y2) <= kCoincident) {
        foot = {point->x, line->y1};
    } else if (std::fabs(line->x1 - line->x2) <= kCoincident) {
        foot = {line->x1, point->y};
    } else {
        const double m = (line->y1 - line->y2) / (line->x1 - line->x2);
        foot = FootOnSlope(m, Start(*line), *point);
    }
    out->x1 = point->x;
    out->y1 = point->y;
    out->x2 = foot.x;
    out->y2 = foot.y;
    out->length = Distance(*point, foot);
    out->angle = out->x1 == out->x2 ? kHalfPi : std::atan((out->y1 - out->y2) / (out->x1 - out->x2));
    return 1;
}

// `out` needs room for six lines: four sides, then the diagonal from a to b, then the other one.
// Only the coordinates are written; the other fields stay as they were.
int32_t PointToRectLine(const DPT* a, const DPT* b, LINE* out) {
    LINE sides[6];
    RectEdges(*a, *b, sides);
    sides[4] = Segment(*a, *b);
    sides[5] = Segment(b->x, a->y, a->x, b->y);
    for (int i = 0; i < 6; ++i) {
        out[i].x1 = sides[i].x1;
        out[i].y1 = sides[i].y1;
        out[i].x2 = sides[i].x2;
        out[i].y2 = sides[i].y2;
    }
    return 1;
}

int32_t GetCircleSpt(const CIRL* circle, DPT* out) {
    *out = {circle->x + circle->radius * std::cos(circle->start),
            circle->y + circle->radius * std::sin(circle->start)};
    return 1;
}

int32_t GetCircleEpt(const CIRL* circle, DPT* out) {
    *out = {circle->x + circle->radius * std::cos(circle->end),
            circle->y + circle->radius * std::sin(circle->end)};
    return 1;
}

double GetCircumference(const CIRL* circle) {
    DPT s, e;
    GetCircleSpt(circle, &s);
    GetCircleEpt(circle, &e);
    if (Distance(s, e) <= kCoincident) return circle->radius * kTwoPi;
    double as = std::atan2(s.y - circle->y, s.x - circle->x);
    double ae = std::atan2(e.y - circle->y, e.x - circle->x);
    // Rounding can leave a start at 0 slightly negative, so it is set back to 0. For a start of 1
    // and an end of -1, the end becomes about 5.283 and the sweep 4.283.
    if (as < 0) {
        if (std::cos(as) == 1.0) as = 0;
    } else if (ae < 0) {
        ae += kTwoPi;
    }
    return std::fabs(circle->radius * SweptAngle(as, ae));
}

int32_t GetEllipseSpt(const DAEN* ellipse, DPT* out) {
    *out = EllipsePointAtAngle(*ellipse, ellipse->start);
    return 1;
}

int32_t GetEllipseEpt(const DAEN* ellipse, DPT* out) {
    *out = EllipsePointAtAngle(*ellipse, ellipse->end);
    return 1;
}

double GetEllipseLength(const DAEN* ellipse) {
    // Written as a negated comparison so that a NaN axis is refused too.
    if (!(ellipse->axis_x > 0) || !(ellipse->axis_y > 0)) return 0;
    const double A = ellipse->axis_x / 2;
    const double B = ellipse->axis_y / 2;
    double first, last;
    EllipseParameterRange(*ellipse, &first, &last);
    if (!std::isfinite(first) || !std::isfinite(last)) return 0;
    const double step_degrees = 0.001;
    const double step = kPi / 180000;
    const int64_t room = ChordRoom(step_degrees);
    // The tilt is left out because turning the curve does not change its chord lengths.
    DPT previous{A * std::cos(first), B * std::sin(first)};
    double sum = 0;
    double t = first + step;
    for (int64_t i = 1; i < room; ++i, t += step) {
        // The closing sample is put exactly on `last`, so the final chord may be shorter than the
        // step. The limit `room` ends the loop in any case.
        const bool at_end = t >= last || t - first >= kTwoPi || i == room - 1;
        const double u = at_end ? last : t;
        const DPT p{A * std::cos(u), B * std::sin(u)};
        sum += Distance(previous, p);
        if (at_end) break;
        previous = p;
    }
    return sum;
}

int32_t SamePoint(const DPT* a, const DPT* b) { return Distance(*a, *b) <= kSamePoint ? 1 : 0; }

int32_t SameLine(const LINE* a, const LINE* b) {
    const DPT as = Start(*a), ae = End(*a), bs = Start(*b), be = End(*b);
    // Ends are matched crosswise, so direction does not matter: (0, 0)-(1, 0) and (1, 0)-(0, 0)
    // match by `as` with `be` and `ae` with `bs`.
    const int pairs = SamePoint(&as, &bs) + SamePoint(&as, &be) + SamePoint(&ae, &bs) +
                      SamePoint(&ae, &be);
    return pairs >= 2 ? 1 : 0;
}

namespace {

bool SameThree(const DPT* a, const DPT* b, bool reversed) {
    for (int i = 0; i < 3; ++i) {
        if (!SamePoint(&a[i], &b[reversed ? 2 - i : i])) return false;
    }
    return true;
}

bool HasThree(int32_t count, const DPT* points) { return count >= 3 && points != nullptr; }

}  // namespace

int32_t SameSpline(const SPLN* a, const SPLN* b) {
    if (!HasThree(a->count, a->points) || !HasThree(b->count, b->points)) return 0;
    return SameThree(a->points, b->points, false) || SameThree(a->points, b->points, true) ? 1 : 0;
}

int32_t SamePolygon(const POLYGON* a, const POLYGON* b) {
    if (!HasThree(a->count, a->points) || !HasThree(b->count, b->points)) return 0;
    return SameThree(a->points, b->points, false) ? 1 : 0;
}

int32_t SameWord(const S_WORD* a, const S_WORD* b) {
    const bool corners = SamePoint(&a->c1, &b->c1) && SamePoint(&a->c2, &b->c2) &&
                         SamePoint(&a->c3, &b->c3) && SamePoint(&a->c4, &b->c4);
    // The comparison stops at kTextBytes, so a text filling its field without a terminator is not
    // read past.
    return corners && std::strncmp(a->text, b->text, kTextBytes) == 0 ? 1 : 0;
}

// Answers 1 when no point of the list lies within kCoincident, and so also for an empty list.
int32_t CheckPoint(const DPT* point, const DPT* list, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        if (Distance(*point, list[i]) <= kCoincident) return 0;
    }
    return 1;
}
