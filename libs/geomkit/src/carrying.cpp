// Carrying lines of segments: their crossing, their roots with circles and
// ellipses, and the crossing tests that the rect tests are built on.
#include <cmath>

#include "geomkit/geometry.h"
#include "internal.h"

namespace geomkit {

namespace {

// A coordinate difference counts as non-zero only beyond 0.002: nearly
// vertical or horizontal segments are cut as if they were exactly so.
bool Counts(double difference) { return std::fabs(std::fabs(difference) - 0.001) > 0.001; }

// The carrying line of a segment, sorted by direction. Both flags can be set at once, when a
// segment is too short for either difference to count, so the order in which CarryingCrossing asks
// for them matters.
struct Carrier {
    bool vertical;    // dx does not count
    bool horizontal;  // dy does not count
    double slope;     // oblique only
    double intercept;
    bool Oblique() const { return !vertical && !horizontal; }
};

// Since dx counts wherever it divides, the slope stays finite for ordinary coordinates. From (0,
// 1) to (4, 3) the slope is -2 / -4 = 0.5 and the intercept 1 - 0.5 * 0 = 1. For the other
// directions both stay 0 and must not be read.
Carrier CarrierOf(const LINE& s) {
    Carrier c{};
    const double dx = s.x1 - s.x2;
    const double dy = s.y1 - s.y2;
    c.vertical = !Counts(dx);
    c.horizontal = !Counts(dy);
    if (c.Oblique()) {
        c.slope = dy / dx;
        c.intercept = s.y1 - c.slope * s.x1;
    }
    return c;
}

// The middle of the whole span of the four values, not their mean: 0, 4, 2 and 10 give (0 + 10) /
// 2 = 5.
double MiddleOfFour(double a, double b, double c, double d) {
    return (std::fmin(std::fmin(a, b), std::fmin(c, d)) + std::fmax(std::fmax(a, b), std::fmax(c, d))) /
           2;
}

// Roots of a·u² + b·u + c = 0, +√D first; false when D is negative (or not
// a number) or the equation is not quadratic.
bool SolveQuadratic(double a, double b, double c, double roots[2]) {
    if (a == 0) return false;
    const double D = b * b - 4 * a * c;
    if (!(D >= 0)) return false;
    const double root = std::sqrt(D);
    // When D is 0 the line only touches the curve and both roots are the same, so callers still
    // get two entries.
    roots[0] = (-b + root) / (2 * a);
    roots[1] = (-b - root) / (2 * a);
    return true;
}

// The second end is moved onto the first, so that the callers can tell vertical and horizontal
// segments by exact comparison and never divide by a tiny difference.
LINE Snapped(const LINE& s) {
    LINE copy = s;
    if (std::fabs(copy.x1 - copy.x2) <= kCoincident) copy.x2 = copy.x1;
    if (std::fabs(copy.y1 - copy.y2) <= kCoincident) copy.y2 = copy.y1;
    return copy;
}

}  // namespace

// Treats both segments as endless lines; whether the crossing lies on the segments is left to the
// caller. *out is written only when the result is true.
bool CarryingCrossing(const LINE& a, const LINE& b, DPT* out) {
    const Carrier ca = CarrierOf(a);
    const Carrier cb = CarrierOf(b);
    DPT p{};
    const bool same_slope = ca.Oblique() && cb.Oblique() && std::fabs(ca.slope - cb.slope) <= 0.001;
    if (same_slope && std::fabs(ca.intercept - cb.intercept) <= 0.001) {
        // Lines that coincide have no single crossing, so the middle of the extent of both
        // segments stands for it.
        p.x = MiddleOfFour(a.x1, a.x2, b.x1, b.x2);
        p.y = MiddleOfFour(a.y1, a.y2, b.y1, b.y2);
    } else if (same_slope) {
        return false;  // parallel and apart
    } else if (ca.Oblique() && cb.Oblique()) {
        // Both lines have the same y here, and the slopes differ by more than 0.001, so the
        // divisor is not 0. For y = x and y = -x + 4, x is (4 - 0) / (1 + 1) = 2 and y is 2.
        p.x = (cb.intercept - ca.intercept) / (ca.slope - cb.slope);
        p.y = ca.slope * p.x + ca.intercept;
    } else if (ca.vertical && cb.Oblique()) {
        p.x = a.x1;
        p.y = cb.slope * p.x + cb.intercept;
    } else if (ca.horizontal && cb.Oblique()) {
        p.y = a.y1;
        // An oblique line has a dy that counts, so its slope is not 0 and can divide.
        p.x = (p.y - cb.intercept) / cb.slope;
    } else if (cb.vertical && ca.Oblique()) {
        p.x = b.x1;
        p.y = ca.slope * p.x + ca.intercept;
    } else if (cb.horizontal && ca.Oblique()) {
        p.y = b.y1;
        p.x = (p.y - ca.intercept) / ca.slope;
    } else if (ca.vertical && cb.horizontal) {
        p = {a.x1, b.y1};
    } else if (ca.horizontal && cb.vertical) {
        p = {b.x1, a.y1};
    } else if (ca.vertical && !Counts(b.x1 - a.x1) && !Counts(b.x2 - a.x1)) {
        // Here both lines are vertical. They count as one line only when both ends of b are within
        // 0.002 of a.x1 in x.
        p.x = a.x1;
        p.y = MiddleOfFour(a.y1, a.y2, b.y1, b.y2);
    } else if (ca.horizontal && !Counts(b.y1 - a.y1) && !Counts(b.y2 - a.y1)) {
        p.y = a.y1;
        p.x = MiddleOfFour(a.x1, a.x2, b.x1, b.x2);
    } else {
        return false;
    }
    *out = p;
    return true;
}

bool LineCircleCandidates::InBox(const DPT& p) const { return box.Contains(p); }

// Gives the roots on the endless line, either none or two; they are not cut to the segment. The
// caller does that with InBox, which uses the box kept beside them.
LineCircleCandidates LineCircleRoots(const LINE& segment, double cx, double cy, double r) {
    LineCircleCandidates c{};
    c.snapped = Snapped(segment);
    c.box = SegmentBox(c.snapped, kCoincident);
    const LINE& s = c.snapped;
    double roots[2];
    if (s.x1 != s.x2 && s.y1 != s.y2) {
        const double m = (s.y1 - s.y2) / (s.x1 - s.x2);
        const double k = s.y1 - m * s.x1;
        // Puts y = m * x + k into the circle's equation and solves for x. With centre (0, 0), r =
        // 5, m = 0.75 and k = 0 this is 1.5625x² - 25 = 0, giving (4, 3) and (-4, -3).
        if (SolveQuadratic(m * m + 1, 2 * m * (k - cy) - 2 * cx, cx * cx - r * r + (k - cy) * (k - cy),
                           roots)) {
            c.count = 2;
            for (int i = 0; i < 2; ++i) c.root[i] = {roots[i], m * roots[i] + k};
        }
        return c;
    }
    // A segment of length 0 goes through both cases; the horizontal roots,
    // when there are any, are the ones kept.
    if (s.x1 == s.x2) {
        const double x = s.x1;
        if (SolveQuadratic(1, -2 * cy, cy * cy + (x - cx) * (x - cx) - r * r, roots)) {
            c.count = 2;
            for (int i = 0; i < 2; ++i) c.root[i] = {x, roots[i]};
        }
    }
    if (s.y1 == s.y2) {
        const double y = s.y1;
        if (SolveQuadratic(1, -2 * cx, cx * cx + (y - cy) * (y - cy) - r * r, roots)) {
            c.count = 2;
            for (int i = 0; i < 2; ++i) c.root[i] = {roots[i], y};
        }
    }
    return c;
}

// A and B are half axes, and the ellipse must lie parallel to the coordinate axes. Unlike the
// circle version, this keeps only roots inside the segment's box, so the count can be 0, 1 or 2.
LineEllipseCandidates LineEllipseRoots(const LINE& segment, double cx, double cy, double A, double B) {
    LineEllipseCandidates c{};
    c.snapped = Snapped(segment);
    const LINE& s = c.snapped;
    const Box box = SegmentBox(s, kPointBox);
    const bool dx_counts = std::fabs(s.x1 - s.x2) > kCoincident;
    const bool dy_counts = std::fabs(s.y1 - s.y2) > kCoincident;
    const double A2 = A * A;
    const double B2 = B * B;
    double roots[2];
    DPT found[2];
    if (dx_counts && dy_counts) {
        const double m = (s.y1 - s.y2) / (s.x1 - s.x2);
        const double k = s.y1 - m * s.x1;
        // The ellipse equation is multiplied by A2 * B2, so nothing is divided by an axis.
        if (!SolveQuadratic(B2 + A2 * m * m, 2 * (A2 * m * (k - cy) - B2 * cx),
                            B2 * cx * cx + A2 * (k - cy) * (k - cy) - A2 * B2, roots))
            return c;
        for (int i = 0; i < 2; ++i) found[i] = {roots[i], m * roots[i] + k};
    } else if (dx_counts) {
        const double y = s.y1;
        if (!SolveQuadratic(B2, -2 * B2 * cx, B2 * cx * cx + A2 * (y - cy) * (y - cy) - A2 * B2, roots))
            return c;
        for (int i = 0; i < 2; ++i) found[i] = {roots[i], y};
    } else if (dy_counts) {
        const double x = s.x1;
        if (!SolveQuadratic(A2, -2 * A2 * cy, A2 * cy * cy + B2 * (x - cx) * (x - cx) - A2 * B2, roots))
            return c;
        for (int i = 0; i < 2; ++i) found[i] = {x, roots[i]};
    } else {
        // Both differences vanished, so the segment is a point and gets no roots.
        return c;
    }
    for (const DPT& p : found)
        if (box.Contains(p)) c.root[c.count++] = p;
    return c;
}

// All three angles must come from the same range, as atan2 gives them. When start is greater than
// end the arc passes through π: from 3 to -3, the angle 3.1 is on it and 0 is not. Equal ends give
// false, so callers settle whole curves beforehand.
bool AngleOnArc(double start, double end, double angle) {
    if (start < end) return start <= angle && angle <= end;
    if (start > end) return angle < end || angle > start;
    return false;
}

bool SegmentsCross(const LINE& a, const LINE& b) {
    if (SameLine(&a, &b)) return false;
    DPT p;
    if (!CarryingCrossing(a, b, &p)) return false;
    // The crossing belongs to the endless lines, so it must also fall in the box of each segment.
    return SegmentBox(a, kCoincident).Contains(p) && SegmentBox(b, kCoincident).Contains(p);
}

bool SegmentCrossesCircle(const LINE& segment, const CIRL& circle) {
    if (!(circle.radius > 0)) return false;
    const LineCircleCandidates c = LineCircleRoots(segment, circle.x, circle.y, circle.radius);
    DPT inside[2];
    int n = 0;
    for (int i = 0; i < c.count; ++i)
        if (c.InBox(c.root[i])) inside[n++] = c.root[i];
    if (n == 0) return false;
    DPT s, e;
    GetCircleSpt(&circle, &s);
    GetCircleEpt(&circle, &e);
    // End points that coincide mean a whole circle, where any root on the segment is enough. This
    // must come before the angle test, which could not tell such a circle from an empty arc.
    if (Distance(s, e) <= kCoincident) return true;
    const double as = std::atan2(s.y - circle.y, s.x - circle.x);
    const double ae = std::atan2(e.y - circle.y, e.x - circle.x);
    for (int i = 0; i < n; ++i) {
        if (AngleOnArc(as, ae, std::atan2(inside[i].y - circle.y, inside[i].x - circle.x))) return true;
    }
    return false;
}

bool SegmentCrossesEllipse(const LINE& segment, const DAEN& ellipse) {
    LINE s = segment;
    // Instead of tilting the ellipse, the segment is turned back by the tilt about the centre,
    // because LineEllipseRoots knows only axis-parallel ellipses. A tilt whose cosine is exactly 1
    // needs no turning.
    if (std::cos(ellipse.tilt) != 1.0) {
        const DPT centre{ellipse.x, ellipse.y};
        const DPT p = PtRotateAbout(-ellipse.tilt, centre, Start(segment));
        const DPT q = PtRotateAbout(-ellipse.tilt, centre, End(segment));
        s = Segment(p, q);
    }
    if (!(ellipse.axis_x > 0) || !(ellipse.axis_y > 0)) return false;
    const LineEllipseCandidates c =
        LineEllipseRoots(s, ellipse.x, ellipse.y, ellipse.axis_x / 2, ellipse.axis_y / 2);
    if (c.count == 0) return false;
    const DPT so = EllipseOffsetAtAngle(ellipse, ellipse.start);
    const DPT eo = EllipseOffsetAtAngle(ellipse, ellipse.end);
    if (Distance(so, eo) <= kCoincident) return true;
    const double as = std::atan2(so.y, so.x);
    const double ae = std::atan2(eo.y, eo.x);
    for (int i = 0; i < c.count; ++i) {
        // The roots are absolute points, so the centre is taken off first; the offsets of the
        // arc's ends are already relative to it.
        if (AngleOnArc(as, ae, std::atan2(c.root[i].y - ellipse.y, c.root[i].x - ellipse.x)))
            return true;
    }
    return false;
}

}  // namespace geomkit
