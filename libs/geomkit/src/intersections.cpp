// Crossing points of segments with segments, circles, ellipses, point
// symbols, splines and text boxes, of two circles, and the rounding of a
// corner between two lines.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "internal.h"

using namespace geomkit;

namespace {

// PtCrsLineLine, telling also whether out[0] was written: a result of 0
// can come with the crossing of the carrying lines in out[0].
int32_t CrossSegments(const LINE& a, const LINE& b, DPT* out, bool* wrote) {
    *wrote = false;
    // Segments that SameLine takes for one have no single crossing, so both ends of a stand for
    // the shared stretch.
    if (SameLine(&a, &b)) {
        out[0] = Start(a);
        out[1] = End(a);
        *wrote = true;
        return 2;
    }
    // End points are tried before any crossing is computed, which also covers collinear segments
    // that overlap: (0,0)-(10,0) and (5,0)-(15,0) give (10,0) and then (5,0).
    const struct {
        DPT end;
        const LINE* other;
    } ends[4] = {{Start(a), &b}, {End(a), &b}, {Start(b), &a}, {End(b), &a}};
    int32_t n = 0;
    for (const auto& candidate : ends) {
        // CheckPoint gets the points accepted so far, because an end shared by both segments turns
        // up twice among the candidates. With four candidates, out needs room for four points.
        if (CheckPoint(&candidate.end, out, n) && PtOnLine(&candidate.end, candidate.other) != 0)
            out[n++] = candidate.end;
    }
    if (n > 0) {
        *wrote = true;
        return n;
    }
    DPT p;
    if (!CarryingCrossing(a, b, &p)) return 0;
    // Written before the box test on purpose of the `wrote` flag: (0,0)-(4,0) and (10,2)-(10,8)
    // return 0 but leave (10,0) here, and GetRCorner takes such a point as its corner.
    out[0] = p;
    *wrote = true;
    // The point already lies on both carrying lines, so being within both boxes is enough to put
    // it on both segments. The margin matters for horizontal and vertical segments, whose boxes
    // would otherwise have no thickness to absorb rounding.
    return SegmentBox(a, kCoincident).Contains(p) && SegmentBox(b, kCoincident).Contains(p) ? 1 : 0;
}

// The distance is inclusive, and an empty list gives false, so a first candidate passes.
bool NearAny(const DPT& p, const DPT* list, int n, double distance) {
    for (int i = 0; i < n; ++i)
        if (Distance(p, list[i]) <= distance) return true;
    return false;
}

// The end point and on-ellipse functions take the whole figure, so the tilt has to be cleared in a
// copy for them to work in the same axes as the computed roots.
DAEN Untilted(const DAEN& e) {
    DAEN flat = e;
    flat.tilt = 0;
    return flat;
}

// PtCrsLineEllipse1 on an ellipse whose tilt is taken as 0; `written` tells
// how many points went to out.
int32_t CrossUntiltedEllipse(const LINE& line, const DAEN& ellipse, DPT* out, int* written) {
    *written = 0;
    // Written as negated comparisons so that an axis that is not a number is refused along with
    // zero and negative ones.
    if (!(ellipse.axis_x > 0) || !(ellipse.axis_y > 0)) return 0;
    const DAEN flat = Untilted(ellipse);
    const LineEllipseCandidates c =
        LineEllipseRoots(line, flat.x, flat.y, flat.axis_x / 2, flat.axis_y / 2);
    if (c.count == 0) return 0;
    DPT s, e;
    GetEllipseSpt(&flat, &s);
    GetEllipseEpt(&flat, &e);
    // Start and end points within 0.001 of each other mean a whole ellipse, for which each root
    // counts without asking whether it lies on the arc.
    const bool closed = Distance(s, e) <= kCoincident;
    DPT counted[2];
    int n = 0;
    for (int i = 0; i < c.count; ++i) {
        if (closed || PtOnEllipse(&c.root[i], &flat) != 0) counted[n++] = c.root[i];
    }
    // With one of two roots on the arc, only that one is handed out. With none, the unaccepted
    // roots are handed out beside a result of 0, so `written` and the result differ.
    const DPT* source = n > 0 ? counted : c.root;
    *written = n > 0 ? n : c.count;
    for (int i = 0; i < *written; ++i) out[i] = source[i];
    return n;
}

// Tests the point as a square of side 0.002, so that a computed point which misses the circle by
// rounding still meets it.
bool SquareMeetsCircle(const DPT& p, const CIRL& circle) {
    const DPT low{p.x - kCoincident, p.y - kCoincident};
    const DPT high{p.x + kCoincident, p.y + kCoincident};
    return IsRectCircle(&low, &high, &circle) == 1;
}

// Points where the common chord of two circles meets them, A first; false
// when the circles do not meet (or share their centre).
bool CommonChordPoints(const CIRL& c1, const CIRL& c2, DPT points[2]) {
    const double x1 = c1.x, y1 = c1.y, r1 = c1.radius;
    const double x2 = c2.x, y2 = c2.y, r2 = c2.radius;
    // Subtracting the two circle equations leaves the line of the common chord. It can be written
    // as y = m * x + k only when the centres differ in y; otherwise the chord is taken as vertical
    // below.
    if (std::fabs(y1 - y2) > kCoincident) {
        const double m = (x1 - x2) / (y2 - y1);
        const double k = (r1 * r1 - r2 * r2 - x1 * x1 + x2 * x2 - y1 * y1 + y2 * y2) / (2 * (y2 - y1));
        // Putting y = m * x + k into the first circle gives a quadratic in x. Radius 5 at (0,0)
        // and at (0,6) gives m = 0, k = 3 and D = 64, hence the points (4,3) and (-4,3).
        const double a = m * m + 1;
        const double b = -2 * x1 + 2 * m * (k - y1);
        const double c = (k - y1) * (k - y1) + x1 * x1 - r1 * r1;
        const double D = b * b - 4 * a * c;
        // A negative D means the chord line misses the first circle; the negated test also stops
        // values that are not numbers.
        if (!(D >= 0)) return false;
        const double xa = (-b + std::sqrt(D)) / (2 * a);
        const double xb = (-b - std::sqrt(D)) / (2 * a);
        points[0] = {xa, m * xa + k};
        points[1] = {xb, m * xb + k};
        return true;
    }
    // Radius 5 at (0,0) and at (6,0) gives x = 36 / 12 = 3, and the quadratic in y below then
    // gives 4 and -4.
    const double x = (r1 * r1 - r2 * r2 - x1 * x1 + x2 * x2) / (-2 * (x1 - x2));
    // Centres with equal x divide by zero here, and the infinite or undefined x ends the search.
    if (!std::isfinite(x)) return false;
    const double b = -2 * y1;
    const double c = y1 * y1 - r1 * r1 + (x - x1) * (x - x1);
    const double D = b * b - 4 * c;
    if (!(D >= 0)) return false;
    points[0] = {x, (-b + std::sqrt(D)) / 2};
    points[1] = {x, (-b - std::sqrt(D)) / 2};
    return true;
}

}  // namespace

int32_t PtCrsLineLine(const LINE* a, const LINE* b, DPT* out) {
    bool wrote;
    return CrossSegments(*a, *b, out, &wrote);
}

int32_t PtCrsLineCircle(const LINE* line, const CIRL* circle, DPT* out) {
    if (!(circle->radius > 0)) return 0;
    const DPT centre{circle->x, circle->y};

    LINE perpendicular{};
    GetVerticalLine(&centre, line, &perpendicular);
    const DPT foot = End(perpendicular);
    // A tangent is settled first through the perpendicular from the centre: when its length equals
    // the radius within 0.001, its foot is the one touching point, and no roots are needed.
    if (std::fabs(perpendicular.length - circle->radius) <= kCoincident && PtOnLine(&foot, line) == 1) {
        out[0] = foot;
        return 1;
    }

    const LineCircleCandidates c = LineCircleRoots(*line, circle->x, circle->y, circle->radius);
    for (int i = 0; i < c.count; ++i) out[i] = c.root[i];

    // Room for the most that can be kept: two roots, two arc ends and two segment ends.
    DPT kept[6];
    int n = 0;
    for (int i = 0; i < c.count; ++i) {
        // Two equal roots of a grazing line are one crossing.
        if (c.InBox(c.root[i]) && PtOnCircle(&c.root[i], circle) != 0 &&
            !NearAny(c.root[i], kept, n, kCoincident))
            kept[n++] = c.root[i];
    }
    DPT arc_ends[2];
    GetCircleSpt(circle, &arc_ends[0]);
    GetCircleEpt(circle, &arc_ends[1]);
    for (const DPT& p : arc_ends) {
        // Roots come first, so they win over ends close to them. An arc end 0.05 away from a kept
        // root is the same crossing and is dropped, as the distance used here is 0.08.
        if (PtOnLine(&p, &c.snapped) != 0 && !NearAny(p, kept, n, kSamePoint)) kept[n++] = p;
    }
    const DPT segment_ends[2] = {Start(c.snapped), End(c.snapped)};
    for (const DPT& p : segment_ends) {
        if (PtOnCircle(&p, circle) != 0 && !NearAny(p, kept, n, kSamePoint)) kept[n++] = p;
    }
    for (int i = 0; i < n; ++i) out[i] = kept[i];
    return n;
}

int32_t PtCrsLineEllipse1(const LINE* line, const DAEN* ellipse, DPT* out) {
    int written;
    return CrossUntiltedEllipse(*line, *ellipse, out, &written);
}

int32_t PtCrsLineEllipse2(const LINE* line, const DAEN* ellipse, DPT* out) {
    if (!(ellipse->axis_x > 0) || !(ellipse->axis_y > 0)) return 0;
    const DPT centre{ellipse->x, ellipse->y};
    // Turning the segment back by the tilt about the centre lets the untilted solution serve a
    // tilted ellipse; the results are turned forward again below.
    const LINE turned = Segment(PtRotateAbout(-ellipse->tilt, centre, Start(*line)),
                                PtRotateAbout(-ellipse->tilt, centre, End(*line)));
    DPT found[2];
    int written;
    const int32_t n = CrossUntiltedEllipse(turned, *ellipse, found, &written);
    // Every point handed back is in the drawing's axes, also the candidates
    // that come with a result of 0.
    for (int i = 0; i < written; ++i) out[i] = PtRotateAbout(ellipse->tilt, centre, found[i]);
    return n;
}

int32_t PtCrsLineEllipse(const LINE* line, const DAEN* ellipse, DPT* out) {
    // The cosine is 1 for a tilt of 0 and also for a full turn, even one off by a rounding step,
    // so neither goes through the rotations.
    if (std::cos(ellipse->tilt) == 1.0) return PtCrsLineEllipse1(line, ellipse, out);
    return PtCrsLineEllipse2(line, ellipse, out);
}

int32_t PtCrsLinePoint(const LINE* line, const PTDT* point) {
    const double s = point->size;
    // The size is half the side of the square: size 2 at (10,10) spans 8 to 12 both ways.
    const DPT low{point->x - s, point->y - s};
    const DPT high{point->x + s, point->y + s};
    return IsRectLine(&low, &high, line);
}

int32_t PtCrsLineSpline(const LINE* line, const SPLN* spline, DPT* out) {
    if (!SplineHasCurve(*spline)) return 1;
    auto crosses = [&](const DPT& from, const DPT& to) {
        const LINE chord = Segment(from, to);
        return PtCrsLineLine(&chord, line, out) != 0;
    };
    DPT previous{}, first{}, last{};
    bool have_first = false;
    bool found = false;
    // Twenty steps of 0.05 reach t = 1, so 21 samples cover a span with both of its ends.
    // Resetting `previous` at sample 0 makes the first chord of a span a single point, and the
    // walk stops at the first chord that meets the line.
    WalkSplineSamples(*spline, 0.05, 21, [&](const DPT& q, int i) {
        if (i == 0) previous = q;
        if (!have_first) {
            first = q;
            have_first = true;
        }
        found = crosses(previous, q);
        previous = last = q;
        return !found;
    });
    if (found || spline->type != 0) return 1;
    // The curve of a quadratic B-spline runs between the middles of its
    // first and last legs; the legs' outer halves join it to the end points.
    if (!crosses(spline->points[0], first)) crosses(last, spline->points[spline->count - 1]);
    return 1;
}

int32_t PtCrsLineWord(const LINE* line, const S_WORD* word, DPT* out) {
    const LINE edges[4] = {Segment(word->c1, word->c2), Segment(word->c2, word->c3),
                           Segment(word->c3, word->c4), Segment(word->c4, word->c1)};
    int32_t total = 0;
    // Each edge appends after the points of the edges before it. Points are not compared across
    // edges, so a crossing at a corner can be counted for both edges that share it.
    for (const LINE& edge : edges) total += PtCrsLineLine(line, &edge, out + total);
    return total;
}

int32_t PtCrsCircleCircle(const CIRL* c1, const CIRL* c2, DPT* out) {
    if (!(c1->radius > 0) || !(c2->radius > 0)) return 0;
    if (SameCircle(c1, c2)) {
        GetCircleSpt(c1, &out[0]);
        GetCircleEpt(c1, &out[1]);
        return 2;
    }

    // Circles touching from inside or outside: the point of the larger one
    // facing the other's centre lies on the other.
    const CIRL& larger = c1->radius > c2->radius ? *c1 : *c2;
    const CIRL& other = c1->radius > c2->radius ? *c2 : *c1;
    // With radius 5 at (0,0) and radius 2 at (7,0) or (3,0), the facing point is (5,0), which is 2
    // from either centre: one formula covers touching from outside and from inside.
    const double towards = std::atan2(other.y - larger.y, other.x - larger.x);
    out[0] = {larger.x + larger.radius * std::cos(towards), larger.y + larger.radius * std::sin(towards)};
    if (PtOnCircle(&out[0], &other) != 0) return 1;

    const double d = std::hypot(c2->x - c1->x, c2->y - c1->y);
    if (std::fabs(c1->radius + c2->radius - d) <= kCoincident) {
        const LINE joint = Segment(c1->x, c1->y, c2->x, c2->y);
        DPT on1[6], on2[6];
        const bool met1 = PtCrsLineCircle(&joint, c1, on1) > 0;
        const bool met2 = PtCrsLineCircle(&joint, c2, on2) > 0;
        if (met1) out[0] = on1[0];
        if (met2) out[1] = on2[0];
        // Both figures may be arcs, so each must actually reach the line between the centres, and
        // at the same place, before this counts as a touch.
        if (met1 && met2 && Distance(on1[0], on2[0]) <= kCoincident) return 1;
    }

    int32_t count = 0;
    DPT chord[2];
    if (CommonChordPoints(*c1, *c2, chord)) {
        out[0] = chord[0];
        out[1] = chord[1];
        const bool a = SquareMeetsCircle(chord[0], *c1) && SquareMeetsCircle(chord[0], *c2);
        const bool b = SquareMeetsCircle(chord[1], *c1) && SquareMeetsCircle(chord[1], *c2);
        if (a && b) {
            count = Distance(chord[0], chord[1]) <= kCoincident ? 1 : 2;
        } else if (a || b) {
            // The surviving point moves to the front, since the first `count` entries are the
            // result and the only ones the arc ends below are compared with.
            out[0] = a ? chord[0] : chord[1];
            count = 1;
        }
    }

    struct {
        const CIRL* arc;
        const CIRL* on;
    } const ends[2] = {{c1, c2}, {c2, c1}};
    // Ends of one arc lying on the other circle are added last. Two chord points and four arc ends
    // make six, the room out may need.
    for (const auto& pair : ends) {
        DPT p[2];
        GetCircleSpt(pair.arc, &p[0]);
        GetCircleEpt(pair.arc, &p[1]);
        for (const DPT& q : p) {
            if (PtOnCircle(&q, pair.on) != 0 && !NearAny(q, out, count, kSamePoint)) out[count++] = q;
        }
    }
    return count;
}

namespace {

// Lines of length 0 have no direction; parallel lines (one line continued
// among them) meet nowhere or everywhere.
bool HaveACorner(const LINE& a, const LINE& b) {
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1;
    const double bx = b.x2 - b.x1, by = b.y2 - b.y1;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (!(la > 0) || !(lb > 0)) return false;
    // The cross product is the sine of the angle between the lines times both lengths, so scaling
    // by the lengths makes the limit depend on the angle alone.
    return std::fabs(ax * by - ay * bx) > 1e-9 * la * lb;
}

}  // namespace

// Extends or trims both lines to their corner, finds the centre at the radius from both, and cuts
// the lines back to the feet of its perpendiculars. All of it runs on copies, so a result of 0
// leaves lines and arc untouched.
int32_t GetRCorner(double radius, LINE* lines, CIRL* arc) {
    LINE l0 = lines[0];
    LINE l1 = lines[1];
    if (!HaveACorner(l0, l1)) return 0;

    // The corner: where the lines meet, or would meet when extended.
    DPT crossing[4];
    bool wrote;
    CrossSegments(l0, l1, crossing, &wrote);
    if (!wrote) return 0;
    const DPT X = crossing[0];

    for (LINE* l : {&l0, &l1}) {
        // The end nearer the corner moves onto it: for (0,0)-(8,0) with the corner at (10,0), the
        // second end becomes (10,0).
        if (Distance(Start(*l), X) < Distance(End(*l), X)) {
            l->x1 = X.x;
            l->y1 = X.y;
        } else {
            l->x2 = X.x;
            l->y2 = X.y;
        }
        if (l->x1 == l->x2 && l->y1 == l->y2) return 0;  // no direction left
    }

    // Offset lines at the radius on either side; the centre is where an
    // offset of one line crosses an offset of the other.
    auto offsets = [radius](const LINE& l, LINE sides[2]) {
        // A vertical line divides by zero and atan then gives a quarter turn; 0 / 0 cannot arise,
        // as lines without length have returned above.
        const double theta = std::atan((l.y2 - l.y1) / (l.x2 - l.x1));
        const double turns[2] = {theta - kHalfPi, theta + kHalfPi};
        for (int i = 0; i < 2; ++i) {
            const double dx = radius * std::cos(turns[i]);
            const double dy = radius * std::sin(turns[i]);
            sides[i] = Segment(l.x1 + dx, l.y1 + dy, l.x2 + dx, l.y2 + dy);
        }
    };
    LINE side0[2], side1[2];
    offsets(l0, side0);
    offsets(l1, side1);
    bool have_centre = false;
    DPT O{};
    // For (0,0)-(10,0) and (0,0)-(0,10) with radius 2, only the offsets y = 2 and x = 2 cross, at
    // (2,2); the other pairs fall outside each other's extent.
    for (const LINE& s0 : side0) {
        for (const LINE& s1 : side1) {
            DPT p[4];
            if (PtCrsLineLine(&s0, &s1, p) != 0) {
                O = p[0];
                have_centre = true;
            }
        }
    }
    if (!have_centre) return 0;

    LINE to0{}, to1{};
    GetVerticalLine(&O, &l0, &to0);
    GetVerticalLine(&O, &l1, &to1);
    const DPT F0 = End(to0);
    const DPT F1 = End(to1);
    // A line too short for the radius does not contain its foot, and there is then nothing to join
    // the arc to.
    if (PtOnLine(&F0, &l0) == 0 || PtOnLine(&F1, &l1) == 0) return 0;

    CIRL A{}, B{};
    A.header = B.header = l0.header;
    A.x = B.x = O.x;
    A.y = B.y = O.y;
    A.radius = B.radius = radius;
    // A and B share the circle and have start and end swapped, so together they are its two parts
    // between the feet.
    A.start = B.end = std::atan2(F1.y - O.y, F1.x - O.x);
    A.end = B.start = std::atan2(F0.y - O.y, F0.x - O.x);

    // The arc is the one of the two that faces the corner.
    const LINE to_corner = Segment(O, X);
    DPT p[6];
    const bool meets_a = PtCrsLineCircle(&to_corner, &A, p) != 0;
    const bool meets_b = PtCrsLineCircle(&to_corner, &B, p) != 0;
    if (!meets_a && !meets_b) return 0;

    for (auto [l, foot] : {std::pair<LINE*, DPT>{&l0, F0}, std::pair<LINE*, DPT>{&l1, F1}}) {
        const DPT first = Start(*l);
        // Only the end at the corner moves to the foot. In the example above the lines become
        // (2,0)-(10,0) and (0,2)-(0,10).
        if (SamePoint(&first, &X)) {
            l->x1 = foot.x;
            l->y1 = foot.y;
        } else {
            l->x2 = foot.x;
            l->y2 = foot.y;
        }
    }
    lines[0] = l0;
    lines[1] = l1;
    *arc = meets_b ? B : A;
    return 1;
}
