// Helpers shared by the geometry sources of geomkit; not exported.
#pragma once

#include <cmath>

#include "records/figures.h"
#include "math/pi.h"

namespace geomkit {

// The program's own constants: results and stored angles depend on these
// exact decimals (a whole circle ends at 6.2831853071796, not at 2π).
using korvo_math::kPi;
constexpr double kTwoPi = 2 * korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;

constexpr double kCoincident = 0.001;  // computed points that are one
constexpr double kOnCircle = 0.05;     // radial distance from a circle
constexpr double kSamePoint = 0.08;    // SamePoint
constexpr double kPointBox = 0.1;      // half side of the box of a point

// An axis-parallel box with closed bounds.
struct Box {
    double xmin, xmax, ymin, ymax;

    bool Contains(double x, double y) const {
        return xmin <= x && x <= xmax && ymin <= y && y <= ymax;
    }
    bool Contains(const DPT& p) const { return Contains(p.x, p.y); }
};

// The rectangle with corners a and b, in either order.
inline Box OrderedBox(const DPT& a, const DPT& b) {
    return {std::fmin(a.x, b.x), std::fmax(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.y, b.y)};
}

// The box of a segment widened by `margin` on every side.
inline Box SegmentBox(const LINE& s, double margin) {
    return {std::fmin(s.x1, s.x2) - margin, std::fmax(s.x1, s.x2) + margin,
            std::fmin(s.y1, s.y2) - margin, std::fmax(s.y1, s.y2) + margin};
}

// Closed ranges [lo1, hi1] and [lo2, hi2] have a value in common.
inline bool RangesOverlap(double lo1, double hi1, double lo2, double hi2) {
    return lo1 <= hi2 && lo2 <= hi1;
}

inline bool BoxesOverlap(const Box& a, const Box& b) {
    return RangesOverlap(a.xmin, a.xmax, b.xmin, b.xmax) &&
           RangesOverlap(a.ymin, a.ymax, b.ymin, b.ymax);
}

inline double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline DPT Start(const LINE& s) { return {s.x1, s.y1}; }
inline DPT End(const LINE& s) { return {s.x2, s.y2}; }

// A bare segment for the crossing tests, whose header is never read.
inline LINE Segment(double x1, double y1, double x2, double y2) {
    LINE s{};
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    return s;
}
inline LINE Segment(const DPT& p, const DPT& q) { return Segment(p.x, p.y, q.x, q.y); }

// The four edges of the rectangle with corners a and b, in the order the
// rect tests walk them (see recttests.h).
inline void RectEdges(const DPT& a, const DPT& b, LINE edges[4]) {
    edges[0] = Segment(a.x, a.y, b.x, a.y);
    edges[1] = Segment(b.x, a.y, b.x, b.y);
    edges[2] = Segment(b.x, b.y, a.x, b.y);
    edges[3] = Segment(a.x, b.y, a.x, a.y);
}

// Angle brought into [0, 2π) with the program's 2π.
inline double NormalisedAngle(double a) { return a - std::floor(a / 2 / kPi) * kTwoPi; }

// Direction stored in chords: atan of the slope, 0 for a chord of length 0
// (whose slope does not exist).
inline double ChordDirection(double dx, double dy) {
    if (dx == 0 && dy == 0) return 0;
    return std::atan(dy / dx);
}

// --- Carrying lines (shared by the crossings and the rect tests) ----------

// The crossing of the carrying lines of two segments, with coordinate
// differences up to 0.002 counting as zero. False for parallel lines apart.
bool CarryingCrossing(const LINE& a, const LINE& b, DPT* out);

// Candidates of a segment with the whole circle of centre (cx, cy) and
// radius r: the segment snapped to vertical or horizontal when within
// 0.001, its box widened by 0.001, and up to two roots (+√D first).
struct LineCircleCandidates {
    LINE snapped;
    Box box;
    int count;        // 0 or 2
    DPT root[2];
    bool InBox(const DPT& p) const;
};
LineCircleCandidates LineCircleRoots(const LINE& segment, double cx, double cy, double r);

// Candidates of a segment with an untilted ellipse of half axes A and B:
// the snapped segment, its box widened by 0.1, and the roots that lie in
// that box (+√D first).
struct LineEllipseCandidates {
    LINE snapped;
    int count;        // accepted roots, 0 to 2
    DPT root[2];
};
LineEllipseCandidates LineEllipseRoots(const LINE& segment, double cx, double cy, double A,
                                       double B);

// The crossing tests of the rect tests: 1 when the figures meet.
bool SegmentsCross(const LINE& a, const LINE& b);
bool SegmentCrossesCircle(const LINE& segment, const CIRL& circle);
bool SegmentCrossesEllipse(const LINE& segment, const DAEN& ellipse);

// Whether an angle (atan2 range) lies on the arc from the start angle to the
// end angle of the same range: the angular test of the crossing tests.
bool AngleOnArc(double start, double end, double angle);

// --- Ellipses --------------------------------------------------------------

// The ellipse point seen from the centre under `angle` measured from the
// ellipse's own x axis, in the ellipse's own axes (tilt not applied), as an
// offset from the centre. A degenerate ellipse gives (0, 0).
DPT EllipseOffsetAtAngle(const DAEN& e, double angle);

// The same point in the drawing, tilt applied.
DPT EllipsePointAtAngle(const DAEN& e, double angle);

// Parameter angle (of the point (A cos t, B sin t)) of the point seen under
// the polar `angle` from the ellipse's own x axis.
double EllipseParameter(const DAEN& e, double angle);

// The parameter angles from the start to the end of an ellipse or arc: the
// end lies after the start, a full turn after it when the start and end
// points coincide within 0.001 (a whole ellipse).
void EllipseParameterRange(const DAEN& e, double* first, double* last);

// Walks the chords of an ellipse or arc at a step of `step_degrees` of its
// parameter, calling visit(const LINE&) for each; stops early when visit
// returns false. Returns the number of chords visited, 0 for bad input.
template <class Visit>
int32_t WalkEllipseChords(double step_degrees, const DAEN& ellipse, Visit visit);

// --- Splines ---------------------------------------------------------------

// Calls visit(const DPT& q, int i) for the points of a spline's curve
// sampled at `samples` values of t (t summed by `t_step` from 0) per span
// (type 0) or piece (type 1), span by span; i counts the samples within the
// span from 0. A visit returning false stops the walk.
// Returns false when the walk was stopped. A spline of another type, or
// without a span or piece, visits nothing.
template <class Visit>
bool WalkSplineSamples(const SPLN& spline, double t_step, int samples, Visit visit);

inline bool SplineHasCurve(const SPLN& s) {
    if (s.points == nullptr) return false;
    if (s.type == 0) return s.count >= 3;
    if (s.type == 1) return s.count >= 4;
    return false;
}

}  // namespace geomkit

#include "internal_walks.h"
