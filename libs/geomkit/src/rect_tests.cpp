// Whether a figure touches a rectangle.
#include <cmath>

#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "internal.h"

using namespace geomkit;

namespace {

constexpr double kAperture = 5;  // half side of the pick box of IsLine

DPT Lerp(const DPT& p, const DPT& q, double t) { return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)}; }

bool TouchesSegment(const DPT& a, const DPT& b, const DPT& p, const DPT& q) {
    const LINE segment = Segment(p, q);
    return IsRectLine(&a, &b, &segment) != 0;
}

// Edge check of the circle and ellipse tests: an edge is cut only when the
// figure's range spans the edge's coordinate.
template <class Crosses>
bool EdgeCrossed(const DPT& a, const DPT& b, const Box& figure, Crosses crosses) {
    LINE edges[4];
    RectEdges(a, b, edges);
    for (int i = 0; i < 4; ++i) {
        // Edges at even indices are horizontal, so their y is compared; the odd ones are vertical
        // and are compared by x.
        const bool horizontal = i % 2 == 0;
        const bool spans = horizontal ? figure.ymin <= edges[i].y1 && edges[i].y1 <= figure.ymax
                                      : figure.xmin <= edges[i].x1 && edges[i].x1 <= figure.xmax;
        if (spans && crosses(edges[i])) return true;
    }
    return false;
}

// Two opposite corners are enough since both boxes are parallel to the axes.
bool BoxInside(const Box& inner, const Box& outer) {
    return outer.Contains(inner.xmin, inner.ymin) && outer.Contains(inner.xmax, inner.ymax);
}

// Whether p lies in the convex quadrilateral k[0..3] (either orientation),
// its sides included.
bool InsideQuadrilateral(const DPT k[4], const DPT& p) {
    // The sign of the cross product tells on which side of an edge p lies. Within the unit square
    // all four are positive; p = (2, 0.5) gives -1 at the right side and 2 at the left one, so it
    // is outside. Zero sets neither flag, which takes in the border.
    bool positive = false, negative = false;
    for (int i = 0; i < 4; ++i) {
        const DPT& from = k[i];
        const DPT& to = k[(i + 1) % 4];
        const double cross = (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
        if (cross > 0) positive = true;
        if (cross < 0) negative = true;
    }
    return !(positive && negative);
}

// Chords between consecutive samples, restarting at each span or piece.
bool SplineChordTouches(const DPT& a, const DPT& b, const SPLN& spline) {
    const bool quadratic = spline.type == 0;
    // Six samples 0.2 apart and 21 samples 0.05 apart both run from 0 to 1.
    const double step = quadratic ? 0.2 : 0.05;
    const int samples = quadratic ? 6 : 21;
    DPT previous{}, first{}, last{};
    bool have_first = false;
    bool touched = false;
    WalkSplineSamples(spline, step, samples, [&](const DPT& q, int i) {
        // Index 0 starts a new span, so no chord is drawn from the end of the one before; the
        // segment tested then has length 0.
        if (i == 0) previous = q;
        if (!have_first) {
            // Kept for the outer half leg at the first control point, which is tested after the
            // walk.
            first = q;
            have_first = true;
        }
        touched = TouchesSegment(a, b, previous, q);
        previous = last = q;
        return !touched;
    });
    if (touched) return true;
    if (!quadratic) return false;
    // The quadratic curve starts and ends at the middles of the first and
    // last legs; the outer halves of those legs belong to the spline too.
    return TouchesSegment(a, b, spline.points[0], first) ||
           TouchesSegment(a, b, last, spline.points[spline.count - 1]);
}

}  // namespace

// Answers 4 when an end point is within the pick box, 1 when only the line passes through it, else
// 0. For (10, 10) the box runs from 5 to 15 in x and y.
int32_t IsLine(int32_t x, int32_t y, const LINE* line) {
    const DPT low{x - kAperture, y - kAperture};
    const DPT high{x + kAperture, y + kAperture};
    const Box box = OrderedBox(low, high);
    if (box.Contains(line->x1, line->y1) || box.Contains(line->x2, line->y2)) return 4;
    return IsRectLine(&low, &high, line) == 1 ? 1 : 0;
}

int32_t IsRectPoint(const DPT* a, const DPT* b, const PTDT* point) {
    return OrderedBox(*a, *b).Contains(point->x, point->y) ? 1 : 0;
}

int32_t IsRectLine(const DPT* a, const DPT* b, const LINE* line) {
    const Box rect = OrderedBox(*a, *b);
    const Box span = SegmentBox(*line, 0);
    if (!BoxesOverlap(rect, span)) return 0;
    const DPT p = Start(*line);
    const DPT q = End(*line);
    // Start, middle and end are tried first. Without the ends, a segment lying wholly within the
    // rectangle would be missed, as it crosses no edge.
    for (int i = 0; i < 3; ++i) {
        if (rect.Contains(Lerp(p, q, i / 2.0))) return 1;
    }
    LINE edges[4];
    RectEdges(*a, *b, edges);
    for (int i = 0; i < 4; ++i) {
        const bool horizontal = i % 2 == 0;
        const bool spans = horizontal ? span.ymin <= edges[i].y1 && edges[i].y1 <= span.ymax
                                      : span.xmin <= edges[i].x1 && edges[i].x1 <= span.xmax;
        if (spans && SegmentsCross(*line, edges[i])) return 1;
    }
    return 0;
}

int32_t IsRectCircle(const DPT* a, const DPT* b, const CIRL* circle) {
    const Box rect = OrderedBox(*a, *b);
    const double r = circle->radius;
    const Box full{circle->x - r, circle->x + r, circle->y - r, circle->y + r};
    if (!BoxesOverlap(rect, full)) return 0;
    // The box is that of the whole circle even for an arc, so when it lies inside the rectangle
    // any arc of that circle does too.
    if (BoxInside(full, rect)) return 1;
    DPT s, e;
    GetCircleSpt(circle, &s);
    GetCircleEpt(circle, &e);
    // An arc that lies wholly inside the rectangle cuts no edge; its end points show it.
    if (rect.Contains(s) || rect.Contains(e)) return 1;
    return EdgeCrossed(*a, *b, full, [circle](const LINE& edge) { return SegmentCrossesCircle(edge, *circle); })
               ? 1
               : 0;
}

int32_t IsRectEllipse(const DPT* a, const DPT* b, const DAEN* ellipse) {
    const Box rect = OrderedBox(*a, *b);
    DPT s, e;
    GetEllipseSpt(ellipse, &s);
    GetEllipseEpt(ellipse, &e);
    if (rect.Contains(s) || rect.Contains(e)) return 1;
    // An untilted ellipse is tested against the edges directly, any other through its chords. The
    // end points are tested before this because IsRectEllipse1 does not look at them.
    if (std::cos(ellipse->tilt) == 1.0) return IsRectEllipse1(a, b, ellipse);
    return IsRectEllipse2(a, b, ellipse);
}

int32_t IsRectEllipse1(const DPT* a, const DPT* b, const DAEN* ellipse) {
    // A tilt whose cosine rounds to 1 need not be 0; clearing it makes the edge test agree with
    // the upright box `full`.
    DAEN flat = *ellipse;
    flat.tilt = 0;
    const Box rect = OrderedBox(*a, *b);
    const double ha = flat.axis_x / 2;
    const double hb = flat.axis_y / 2;
    const Box full{flat.x - ha, flat.x + ha, flat.y - hb, flat.y + hb};
    if (!BoxesOverlap(rect, full)) return 0;
    if (BoxInside(full, rect)) return 1;
    return EdgeCrossed(*a, *b, full, [&flat](const LINE& edge) { return SegmentCrossesEllipse(edge, flat); })
               ? 1
               : 0;
}

int32_t IsRectEllipse2(const DPT* a, const DPT* b, const DAEN* ellipse) {
    bool touched = false;
    // `touched` is overwritten for each chord, so the callback returns false on a hit to end the
    // walk and keep the answer.
    WalkEllipseChords(0.2, *ellipse, [&](const LINE& chord) {
        touched = IsRectLine(a, b, &chord) != 0;
        return !touched;
    });
    return touched ? 1 : 0;
}

int32_t IsRectSpline(const DPT* a, const DPT* b, const SPLN* spline) {
    if (!SplineHasCurve(*spline)) return 0;
    return SplineChordTouches(*a, *b, *spline) ? 1 : 0;
}

int32_t IsRectWord(const DPT* a, const DPT* b, const S_WORD* word) {
    const DPT k[4] = {word->c1, word->c2, word->c3, word->c4};
    Box box{k[0].x, k[0].x, k[0].y, k[0].y};
    // The text may be turned, so the upright box around its corners is only a first filter.
    for (const DPT& p : k) {
        box.xmin = std::fmin(box.xmin, p.x);
        box.xmax = std::fmax(box.xmax, p.x);
        box.ymin = std::fmin(box.ymin, p.y);
        box.ymax = std::fmax(box.ymax, p.y);
    }
    if (!BoxesOverlap(OrderedBox(*a, *b), box)) return 0;
    // Testing the sides also finds a text lying wholly within the rectangle, since IsRectLine
    // accepts end points inside it.
    for (int i = 0; i < 4; ++i) {
        if (TouchesSegment(*a, *b, k[i], k[(i + 1) % 4])) return 1;
    }
    // No side touches: the rectangle either lies wholly within the text box
    // or apart from it.
    return InsideQuadrilateral(k, *a) ? 1 : 0;
}

int32_t IsRectPolygon(const DPT* a, const DPT* b, const POLYGON* polygon) {
    // Three points are read below, so fewer of them or a null array answer 0.
    if (polygon->count < 3 || polygon->points == nullptr) return 0;
    const DPT* v = polygon->points;
    const Box triangle{std::fmin(v[0].x, std::fmin(v[1].x, v[2].x)), std::fmax(v[0].x, std::fmax(v[1].x, v[2].x)),
                       std::fmin(v[0].y, std::fmin(v[1].y, v[2].y)), std::fmax(v[0].y, std::fmax(v[1].y, v[2].y))};
    if (!BoxesOverlap(OrderedBox(*a, *b), triangle)) return 0;
    // The index wraps with % 3 so that the third side closes from v[2] to v[0].
    for (int i = 0; i < 3; ++i) {
        if (TouchesSegment(*a, *b, v[i], v[(i + 1) % 3])) return 1;
    }
    return 0;
}
