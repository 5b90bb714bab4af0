/*
 * Finds circle centres by moving the problem to the places a centre may lie: a circle about each
 * picked point or circle, a parallel beside each picked line. CircleCrossings, ParallelCrossings
 * and SegmentsMeet intersect those, and One or a similar choice keeps the result that suits the
 * cursor. The tangent lines at the end come from contact angles instead. The functions share no
 * state, angles are in radians, and the constructions repeat their own guards rather than rely on
 * the Accepted checks having run.
 */
#include "drawing/tangent_geometry.h"
#include "math/pi.h"

#include <algorithm>
#include <cmath>

namespace tangent {

namespace {

using korvo_math::kPi;
constexpr double kTwoPi = 2 * korvo_math::kPi;

DPT Add(const DPT& a, const DPT& b) { return DPT{a.x + b.x, a.y + b.y}; }
DPT Sub(const DPT& a, const DPT& b) { return DPT{a.x - b.x, a.y - b.y}; }
DPT Scale(const DPT& a, double k) { return DPT{a.x * k, a.y * k}; }
double Dot(const DPT& a, const DPT& b) { return a.x * b.x + a.y * b.y; }
// Positive when b points counter-clockwise of a, zero when the two are parallel.
double Cross(const DPT& a, const DPT& b) { return a.x * b.y - a.y * b.x; }
double Length(const DPT& a) { return std::hypot(a.x, a.y); }
double Distance(const DPT& a, const DPT& b) { return Length(Sub(a, b)); }
DPT Polar(const DPT& from, double radius, double angle) {
    return DPT{from.x + radius * std::cos(angle), from.y + radius * std::sin(angle)};
}
bool Finite(const DPT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The index of the point nearest to c; the earlier one on equal distances.
size_t Nearest(const std::vector<DPT>& points, const DPT& c) {
    // An empty list also gives 0, so a caller must know that the list has points before it uses
    // the index.
    size_t best = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        if (Distance(points[i], c) < Distance(points[best], c)) best = i;
    }
    return best;
}

// The crossings of the circles (a, ra) and (b, rb): none for concentric
// circles or circles that miss; where they touch, the one point when
// `touching_counts`, else none.
std::vector<DPT> CircleCrossings(const DPT& a, double ra, const DPT& b, double rb, bool touching_counts) {
    const DPT ab = Sub(b, a);
    const double d = Length(ab);
    // The comparisons are written negated so that a NaN distance or radius fails them too and ends
    // here.
    if (!(d >= kTolerance) || !(ra > 0) || !(rb > 0) || !std::isfinite(d)) return {};
    const DPT u = Scale(ab, 1 / d);
    // The distance from a along ab to the foot of the common chord; h is half that chord. With ra
    // = rb = 5 and centres (0,0) and (6,0), along is 3, h2 is 25 - 9 = 16, and the crossings are
    // (3,4) and (3,-4).
    const double along = (ra * ra - rb * rb + d * d) / (2 * d);
    const double h2 = ra * ra - along * along;
    // Rounding leaves a touching pair a hair apart either way.
    const double touch = 1e-9 * std::max(1.0, ra * ra);
    // h2 is a squared length, so the slack grows with ra squared: 1e-9 up to radius 1, 1e-5 at
    // radius 100.
    if (h2 < -touch) return {};
    const DPT foot = Add(a, Scale(u, along));
    if (h2 <= touch) {
        if (!touching_counts) return {};
        return {foot};
    }
    const double h = std::sqrt(h2);
    const DPT n{-u.y, u.x};
    return {Add(foot, Scale(n, h)), Sub(foot, Scale(n, h))};
}

// The line's unit direction and its left normal; false for no length.
bool Frame(const Segment& line, DPT* t, DPT* n) {
    const DPT d = Sub(line.b, line.a);
    const double length = Length(d);
    if (!(length >= kTolerance) || !std::isfinite(length)) return false;
    *t = Scale(d, 1 / length);
    *n = DPT{-t->y, t->x};
    return true;
}

// The points on the line at distance `shift` along the normal n from the
// line through a with direction t, at distance `radius` from o.
std::vector<DPT> ParallelCrossings(const DPT& a, const DPT& t, const DPT& n, double shift, const DPT& o,
                                   double radius, bool touching_counts) {
    if (!(radius > 0)) return {};
    // The signed distance of o from the shifted line. For a line on the x axis with n = (0,1),
    // shift 2, o = (0,5) and radius 5, e is 3, the foot is (0,2) and the results are (4,2) and
    // (-4,2).
    const double e = Dot(Sub(o, a), n) - shift;
    const double h2 = radius * radius - e * e;
    const double touch = 1e-9 * std::max(1.0, radius * radius);
    if (h2 < -touch) return {};
    const DPT foot = Sub(o, Scale(n, e));
    if (h2 <= touch) {
        if (!touching_counts) return {};
        return {foot};
    }
    const double h = std::sqrt(h2);
    return {Add(foot, Scale(t, h)), Sub(foot, Scale(t, h))};
}

bool WholeCircle(double start, double end) {
    // Equal start and end angles mean a full circle here, not an arc of no length.
    const double sweep = std::fabs(end - start);
    return sweep <= kTolerance || std::fabs(sweep - kTwoPi) <= kTolerance;
}

// Whether the direction `angle` from the centre falls on the arc running
// counter-clockwise from start to end.
bool OnArc(double angle, double start, double end) {
    // fmod keeps the sign of its first argument, so a negative remainder needs one more turn to
    // land in 0 to 2π.
    const auto wrap = [](double a) {
        a = std::fmod(a, kTwoPi);
        return a < 0 ? a + kTwoPi : a;
    };
    // Measuring from start makes arcs across angle 0 work: from 350° to 10° the sweep is 20°, so
    // 5° lies 15° in and is on the arc, while 30° lies 40° in and is not.
    const double sweep = wrap(end - start);
    return wrap(angle - start) <= sweep + 1e-12;
}

// Reduces the crossings to a list of one circle or none, so that no caller has to index an empty
// list.
std::vector<Circle> One(const std::vector<DPT>& centres, double r, const DPT& c) {
    if (centres.empty()) return {};
    return {Circle{centres[Nearest(centres, c)], r}};
}

}  // namespace

// ---- Checks ----

bool CircleLineAccepted(const DPT& o, double rc, const Segment& line, double r) {
    DPT t{}, n{};
    if (!Frame(line, &t, &n)) return false;
    // The line counts as endless here: only the distance across it is measured, not whether o lies
    // beside the stretch between its ends.
    const double d = std::fabs(Dot(Sub(o, line.a), n));
    return !(d - rc > r);
}

bool LinePointAccepted(const Segment& line, const DPT& p, double r) {
    DPT t{}, n{};
    if (!Frame(line, &t, &n)) return false;
    const double d = std::fabs(Dot(Sub(p, line.a), n));
    return d > kTolerance && !(d > r);
}

bool CirclePointAccepted(const DPT& o, double rc, const DPT& p, double r) {
    // The farthest a circle of radius r can reach from the picked one is its own diameter: with rc
    // = 3 and r = 2, a point up to 7 from the centre passes. Points inside the picked circle pass
    // as well.
    return !(Distance(o, p) > 2 * r + rc);
}

bool TwoLinesAccepted(const Segment& first, const Segment& second) {
    DPT at{};
    return SegmentsMeet(first, second, &at);
}

bool TwoCirclesAccepted(const DPT& o, double rc, const DPT& o2, double rc2, double r) {
    const double d = Distance(o, o2);
    return d >= kTolerance && !(d > rc + rc2 + 2 * r);
}

bool TwoPointsAccepted(const DPT& p, const DPT& p2, double r) {
    const double d = Distance(p, p2);
    return d >= kTolerance && !(d > 2 * r);
}

// ---- Candidates ----

std::vector<Circle> ThroughTwoPoints(const DPT& p, const DPT& p2, double r, const DPT& c) {
    // A centre lies r from both points. Points exactly 2r apart still count: (0,0) and (10,0) with
    // r = 5 give the centre (5,0).
    return One(CircleCrossings(p, r, p2, r, true), r, c);
}

std::vector<Circle> TouchingTwoCircles(const DPT& o, double rc, const DPT& o2, double rc2, double r,
                                       const DPT& c) {
    if (!(r > 0)) return {};
    // A circle touching another from outside has its centre at the sum of the radii, so the
    // centres sought are where the two enlarged circles cross.
    return One(CircleCrossings(o, rc + r, o2, rc2 + r, true), r, c);
}

CirclePointResult TouchingCircleThroughPoint(const DPT& o, double rc, const DPT& p, double r, const DPT& c) {
    CirclePointResult result;
    if (!(r > 0)) return result;
    const std::vector<Circle> outside = One(CircleCrossings(o, rc + r, p, r, false), r, c);
    // Inside contact puts the centres |r - rc| apart, whichever circle holds the other. For r
    // equal to rc that distance is 0, which CircleCrossings refuses, so the picked circle itself
    // is never offered.
    const std::vector<Circle> inside = One(CircleCrossings(o, std::fabs(r - rc), p, r, false), r, c);
    // Tells the caller how to read the list: when it is false, the first entry, if there is one,
    // is the inside circle.
    result.has_outside = !outside.empty();
    result.circles = outside;
    result.circles.insert(result.circles.end(), inside.begin(), inside.end());
    return result;
}

std::vector<Circle> TouchingLineThroughPoint(const Segment& line, const DPT& p, double r, const DPT& c) {
    DPT t{}, n{};
    if (!Frame(line, &t, &n) || !(r > 0)) return {};
    const double s = Dot(Sub(p, line.a), n);
    if (std::fabs(s) <= kTolerance) return {};
    // The centre lies r from the line on the point's side. For a line on the x axis, p = (0,2) and
    // r = 5, the parallel is y = 5 and the centres are (4,5) and (-4,5).
    const double side = s > 0 ? 1 : -1;
    return One(ParallelCrossings(line.a, t, n, side * r, p, r, false), r, c);
}

CirclePointResult TouchingCircleAndLine(const DPT& o, double rc, const Segment& line, double r, const DPT& c) {
    CirclePointResult result;
    DPT t{}, n{};
    if (!Frame(line, &t, &n) || !(r > 0)) return result;
    // A cursor exactly on the line counts as being on the left of a to b.
    const double side = Dot(Sub(c, line.a), n) >= 0 ? 1 : -1;
    const std::vector<DPT> outside = ParallelCrossings(line.a, t, n, side * r, o, rc + r, true);
    const std::vector<DPT> inside = ParallelCrossings(line.a, t, n, side * r, o, std::fabs(r - rc), false);

    // Which of the two points of each kind: for an upright line the one
    // beyond the centre on the cursor's side in y, for a level line in x;
    // otherwise the pair on the side in x whose outside point is nearer.
    const bool upright = std::fabs(line.a.x - line.b.x) <= kTolerance;
    const bool level = std::fabs(line.a.y - line.b.y) <= kTolerance;
    // Returns the point with the greatest or least coordinate. It indexes the list without a
    // check, so it may be called only on a list that is not empty.
    const auto by = [](const std::vector<DPT>& points, bool greater, bool use_y) {
        size_t k = 0;
        for (size_t i = 1; i < points.size(); ++i) {
            const double vi = use_y ? points[i].y : points[i].x;
            const double vk = use_y ? points[k].y : points[k].x;
            if (greater ? vi > vk : vi < vk) k = i;
        }
        return points[k];
    };
    bool greater = false;
    bool use_y = false;
    // On an upright line both centres of a pair share their x, so only y can tell them apart; on
    // other lines x differs. The choice is made once and used for both kinds, so that the outside
    // and inside circles stay on the same side.
    if (upright) {
        use_y = true;
        greater = c.y > o.y;
    } else if (level) {
        greater = c.x > o.x;
    } else if (!outside.empty()) {
        const DPT right = by(outside, true, false);
        const DPT left = by(outside, false, false);
        greater = Distance(right, c) < Distance(left, c);
    } else if (!inside.empty()) {
        // Reached only when no outside circle exists; the inside pair then decides the side by
        // itself.
        greater = Distance(by(inside, true, false), c) < Distance(by(inside, false, false), c);
    }
    if (!outside.empty()) result.circles.push_back(Circle{by(outside, greater, use_y), r});
    result.has_outside = !outside.empty();
    if (!inside.empty()) result.circles.push_back(Circle{by(inside, greater, use_y), r});
    return result;
}

bool SegmentsMeet(const Segment& first, const Segment& second, DPT* at) {
    const DPT d1 = Sub(first.b, first.a);
    const DPT d2 = Sub(second.b, second.a);
    const double l1 = Length(d1);
    const double l2 = Length(d2);
    if (!(l1 >= kTolerance) || !(l2 >= kTolerance) || !std::isfinite(l1) || !std::isfinite(l2)) return false;
    // This equals l1 * l2 times the sine of the angle between the segments, so scaling the limit
    // by the lengths makes the parallel test depend on the angle alone.
    const double den = Cross(d1, d2);
    // Parallel (or overlapping) segments have no one meeting point.
    if (std::fabs(den) <= 1e-12 * l1 * l2) return false;
    const DPT w = Sub(second.a, first.a);
    // t and u are the fractions along each segment at which the endless lines cross. For
    // (0,0)-(10,0) and (5,-5)-(5,5), den is 100, t and u are both 0.5, and the point is (5,0).
    const double t = Cross(w, d2) / den;
    const double u = Cross(w, d1) / den;
    // kTolerance is a length, so it is divided by the segment's length to become a fraction: a
    // segment 10 long accepts t from -0.0001 to 1.0001.
    if (t < -kTolerance / l1 || t > 1 + kTolerance / l1) return false;
    if (u < -kTolerance / l2 || u > 1 + kTolerance / l2) return false;
    const DPT p = Add(first.a, Scale(d1, t));
    if (!Finite(p)) return false;
    *at = p;
    return true;
}

bool TouchingTwoLines(const Segment& first, const Segment& second, double r, DPT* centre) {
    if (!(r > 0)) return false;
    // Shifts a segment by r to each side, keeping its extent, so the parallels meet only beside
    // the picked halves. For (0,0)-(10,0) and (0,0)-(0,10) with r = 2, only y = 2 and x = 2 meet,
    // which gives (2,2).
    const auto parallels = [r](const Segment& s, Segment out[2]) {
        const double dx = s.b.x - s.a.x;
        const double dy = s.b.y - s.a.y;
        if (!(std::hypot(dx, dy) >= kTolerance)) return false;
        // The slope's angle (a vertical line at π/2), as the sides are named.
        const double theta = std::fabs(dx) > 0 ? std::atan(dy / dx) : kPi / 2;
        for (int k = 0; k < 2; ++k) {
            // The first parallel is the one below the line, or to the right of a vertical one,
            // whichever end of the segment comes first. The order matters because a later meeting
            // pair overwrites an earlier one.
            const double a = k == 0 ? theta - kPi / 2 : theta + kPi / 2;
            const DPT shift{r * std::cos(a), r * std::sin(a)};
            out[k] = Segment{Add(s.a, shift), Add(s.b, shift)};
        }
        return true;
    };
    Segment p1[2], p2[2];
    if (!parallels(first, p1) || !parallels(second, p2)) return false;
    bool found = false;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            DPT at{};
            // The last pair that meets gives the centre.
            if (SegmentsMeet(p1[i], p2[j], &at)) {
                *centre = at;
                found = true;
            }
        }
    }
    return found;
}

DPT FootOnDirection(const DPT& o, double phi, const DPT& c) {
    const DPT u{std::cos(phi), std::sin(phi)};
    // The dot product may be negative, so the foot can fall behind o: the direction acts as a
    // whole line through o.
    return Add(o, Scale(u, Dot(Sub(c, o), u)));
}

std::vector<Circle> TouchingOneCircle(const OneCircleInput& in, double r, const DPT& c, bool on_direction) {
    if (!(in.rc > 0) || !Finite(c) || !std::isfinite(in.phi)) return {};
    const DPT cp = on_direction ? FootOnDirection(in.o, in.phi, c) : c;
    const DPT v = Sub(cp, in.o);
    const double dist = Length(v);
    // A cursor on the centre gives no direction to touch in, and the division by dist below needs
    // this guard.
    if (!(dist >= kTolerance)) return {};
    // An arc is touched only where the direction towards the cursor meets it.
    if (!WholeCircle(in.start, in.end) && !OnArc(std::atan2(v.y, v.x), in.start, in.end)) return {};
    // The point of the picked circle on the ray from its centre towards cp, which is the near
    // contact point.
    const DPT t = Add(in.o, Scale(v, in.rc / dist));
    if (on_direction && r > 0) {
        const DPT u{std::cos(in.phi), std::sin(in.phi)};
        // Both centres lie r from t along the direction, so either circle touches at t. With o =
        // (0,0), rc = 3, phi = 0, r = 2 and the cursor at x = 10, t is (3,0), the centres are
        // (5,0) and (1,0), and the first is nearer.
        std::vector<DPT> centres = {Add(t, Scale(u, r)), Sub(t, Scale(u, r))};
        if (r > 2 * in.rc) {
            centres.push_back(Add(t, Scale(u, r - 2 * in.rc)));
            centres.push_back(Sub(t, Scale(u, r - 2 * in.rc)));
        }
        return {Circle{centres[Nearest(centres, cp)], r}};
    }
    // Without on_direction this branch runs whatever r is, and r is not used: the radii follow
    // from the cursor alone.
    std::vector<Circle> circles;
    // With rc = 3 and the cursor 10 from the centre, near is 7, so the circles about the cursor
    // have radii 7 and 13, reaching the near and the far side.
    const double near = Distance(cp, t);
    if (near >= kTolerance) circles.push_back(Circle{cp, near});
    if (dist > in.rc) circles.push_back(Circle{cp, near + 2 * in.rc});
    return circles;
}

// ---- Tangent lines ----

bool CommonTangent(const DPT& o0, double r0, const DPT& o1, double r1, const DPT& pick0, const DPT& pick1,
                   Segment* line) {
    const double d = Distance(o0, o1);
    if (!(d >= kTolerance) || !(r0 > 0) || !(r1 > 0)) return false;
    DPT crossing{};
    const bool inner = SegmentsMeet(Segment{pick0, pick1}, Segment{o0, o1}, &crossing);
    std::vector<DPT> candidates;
    if (inner) {
        // Overlapping circles have no inner tangent.
        if (d < r0 + r1) return false;
        // The angle at each centre between the line of centres and the radius to the contact
        // point. Two circles of radius 3 with centres 12 apart give acos(0.5), or 60°.
        const double gamma = std::acos(std::min(1.0, (r0 + r1) / d));
        const double psi = std::atan2(o0.y - o1.y, o0.x - o1.x);
        // The radii to the two ends of an inner tangent point in opposite directions, hence the
        // half turn between the angles used on o1 and on o0.
        candidates = {Polar(o1, r1, psi + gamma), Polar(o1, r1, psi - gamma), Polar(o0, r0, kPi - gamma + psi),
                      Polar(o0, r0, gamma - kPi + psi)};
    } else {
        if (d < std::fabs(r0 - r1)) return false;
        // An outer tangent meets both circles at the same angle, whose cosine is (r0 - r1) / d.
        // With radii 5 and 2 and d = 6 it is 60°; with the radii swapped, the step below turns it
        // into 120°.
        double beta = std::acos(std::min(1.0, std::fabs(r0 - r1) / d));
        if (r0 < r1) beta = kPi - beta;
        const double turn = std::atan2(o1.y - o0.y, o1.x - o0.x);
        candidates = {Polar(o0, r0, turn + beta), Polar(o1, r1, turn + beta), Polar(o0, r0, turn - beta),
                      Polar(o1, r1, turn - beta)};
    }
    const Segment made{candidates[Nearest(candidates, pick0)], candidates[Nearest(candidates, pick1)]};
    // Both picks may be nearest to the same contact point, which would leave a line of no length.
    if (!Finite(made.a) || !Finite(made.b) || !(Distance(made.a, made.b) >= kTolerance)) return false;
    *line = made;
    return true;
}

bool TangentFromPoint(const DPT& p, const DPT& o, double rc, const DPT& reference, Segment* line) {
    const double d = Distance(p, o);
    // On the circle the two tangent points meet at p: no line.
    if (!(rc > 0) || !(d > rc + kTolerance) || !std::isfinite(d)) return false;
    // The radius meets the tangent at a right angle, so rc / d is the cosine of the angle at o:
    // with rc = 3 and d = 6, the contacts lie 60° to either side of the direction to p.
    const double alpha = std::acos(rc / d);
    double theta = std::atan2(p.y - o.y, p.x - o.x);
    if (theta < 0) theta += kTwoPi;
    const DPT t1 = Polar(o, rc, theta + alpha);
    const DPT t2 = Polar(o, rc, theta - alpha);
    *line = Segment{p, Distance(t1, reference) < Distance(t2, reference) ? t1 : t2};
    return true;
}

}  // namespace tangent
