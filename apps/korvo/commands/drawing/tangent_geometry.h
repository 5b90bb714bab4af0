// The constructions of the tangent commands, in base coordinates of one
// coordinate group: circles of a given radius touching picked circles,
// lines and points, and lines touching one or two circles.
//
// Every function is plain geometry on its arguments. A construction that
// has no real solution gives no candidate; degenerate picks (a line of no
// length, coinciding points, concentric circles, parallel lines) give none
// either, so nothing infinite or undefined comes out.
#pragma once

#include <vector>

#include "records/figures.h"

namespace tangent {

// Lengths below this count as zero: coinciding points, a point on a line,
// nearly vertical or horizontal lines.
constexpr double kTolerance = 0.001;

// A candidate circle: its centre and radius.
struct Circle {
    DPT centre;
    double radius;
};

// A picked line by its two ends.
struct Segment {
    DPT a;
    DPT b;
};

// ---- The checks when the picks are complete ----

// Each answers true when the picks are accepted for radius `r`.
// A circle (O, rc) and a line: refused when the line has no length or the
// circle lies more than r beyond it.
bool CircleLineAccepted(const DPT& o, double rc, const Segment& line, double r);
// A line and a point: refused when the line has no length, the point lies
// on it or farther than r from it.
bool LinePointAccepted(const Segment& line, const DPT& p, double r);
// A circle and a point: refused when the point lies farther than 2r + rc
// from the centre.
bool CirclePointAccepted(const DPT& o, double rc, const DPT& p, double r);
// Two lines: accepted when both have a length and they meet as segments.
bool TwoLinesAccepted(const Segment& first, const Segment& second);
// Two circles: refused when they are concentric or farther apart than
// rc + rc2 + 2r.
bool TwoCirclesAccepted(const DPT& o, double rc, const DPT& o2, double rc2, double r);
// Two points: refused when they coincide or lie farther than 2r apart.
bool TwoPointsAccepted(const DPT& p, const DPT& p2, double r);

// ---- The candidates ----

// Through two points, the centre nearer to the cursor c: at most one.
std::vector<Circle> ThroughTwoPoints(const DPT& p, const DPT& p2, double r, const DPT& c);
// Touching two circles from outside, the centre nearer to c: at most one.
std::vector<Circle> TouchingTwoCircles(const DPT& o, double rc, const DPT& o2, double rc2, double r,
                                       const DPT& c);
// Touching a circle and through a point: the outside candidate first, then
// the inside one, each the centre nearer to c; each only where it exists.
// `outside` tells which of the (at most two) results is the outside one.
struct CirclePointResult {
    std::vector<Circle> circles;
    bool has_outside = false;
};
CirclePointResult TouchingCircleThroughPoint(const DPT& o, double rc, const DPT& p, double r, const DPT& c);
// Touching a line and through a point on the point's side: at most one.
std::vector<Circle> TouchingLineThroughPoint(const Segment& line, const DPT& p, double r, const DPT& c);
// Touching a circle and a line, on the cursor's side of the line: the
// outside candidate, then the inside one, each where it exists.
CirclePointResult TouchingCircleAndLine(const DPT& o, double rc, const Segment& line, double r, const DPT& c);
// The centre of the circle of radius r touching two lines, each already cut
// to the half that was picked: true and the centre, false when no pair of
// parallels meets (or a half has no length).
bool TouchingTwoLines(const Segment& first, const Segment& second, double r, DPT* centre);
// The point where two segments meet, within kTolerance of both; false for
// parallel segments, segments of no length and segments that miss.
bool SegmentsMeet(const Segment& first, const Segment& second, DPT* at);

// One circle of centre o, radius rc (an arc from `start` to `end` unless
// the two make a whole circle), a direction from o at angle `phi`, the cursor c. With
// `on_direction` the cursor is first taken to its foot on the direction.
// With r > 0 (fixed radius): the one circle of radius r touching the
// picked one on the direction nearest to the cursor. Otherwise the circle
// about the cursor touching at the near point and, when the cursor is
// outside, the one touching at the far point. No candidate where the
// direction from o misses the arc or the cursor sits on o.
struct OneCircleInput {
    DPT o;
    double rc;
    double start;
    double end;
    double phi;
};
std::vector<Circle> TouchingOneCircle(const OneCircleInput& in, double r, const DPT& c, bool on_direction);
// The cursor's foot on the direction through o at angle phi.
DPT FootOnDirection(const DPT& o, double phi, const DPT& c);

// ---- Tangent lines ----

// The common tangent of circles (o0, r0) and (o1, r1) picked at pick0 and
// pick1: inner when the segment between the picks crosses the segment
// between the centres, else outer; its first end on the candidate nearest
// pick0, its second nearest pick1. False when that kind of tangent does not
// exist or the line would have no length.
bool CommonTangent(const DPT& o0, double r0, const DPT& o1, double r1, const DPT& pick0, const DPT& pick1,
                   Segment* line);
// The tangent from p to the circle (o, rc), touching on the side nearer
// `reference` (the position the circle was picked at): false when p lies
// inside or on the circle.
bool TangentFromPoint(const DPT& p, const DPT& o, double rc, const DPT& reference, Segment* line);

}  // namespace tangent
