#include "ruler_compute.h"

#include <cmath>
#include <vector>

#include "geomkit/geometry.h"

namespace ruler {
namespace {

// A loop holds at most this many lines and as many arcs.
constexpr int kMaxLoopFigures = 1000;

DPT First(const LINE& s) { return DPT{s.x1, s.y1}; }
DPT Second(const LINE& s) { return DPT{s.x2, s.y2}; }

LINE Segment(const DPT& a, const DPT& b) {
    LINE s{};
    s.x1 = a.x;
    s.y1 = a.y;
    s.x2 = b.x;
    s.y2 = b.y;
    return s;
}

bool Same(const DPT& a, const DPT& b) { return SamePoint(&a, &b) != 0; }

// A line whose ends coincide has no direction to measure against.
bool Degenerate(const LINE& line) {
    const double dx = line.x1 - line.x2;
    const double dy = line.y1 - line.y2;
    return std::fabs(dx) <= kTolerance && std::fabs(dy) <= kTolerance;
}

bool Vertical(const LINE& s) {
    const double dx = s.x1 - s.x2;
    return std::fabs(dx) <= kTolerance;
}

// The perpendicular from `point` into pt1, pt2, dist and angle.
void TakePerpendicular(const DPT& point, const LINE& line, RULER_RESULT* result) {
    LINE perpendicular{};
    GetVerticalLine(&point, &line, &perpendicular);
    result->pt1 = First(perpendicular);
    result->pt2 = Second(perpendicular);
    result->dist = perpendicular.length;
    result->angle = perpendicular.angle;
}

double Direction(const LINE& line) {
    const double dx = line.x1 - line.x2;
    const double dy = line.y1 - line.y2;
    return std::fabs(dx) > kTolerance ? std::atan(dy / dx) : kHalfPi;
}

// --- Above and below a segment's line -------------------------------------

// The mirror image of q about the line of a non-vertical segment s tells on
// which side q lies: a smaller y means q is above, a larger one below.
double MirrorY(const DPT& q, const LINE& s) {
    const DPT axis = First(s);
    const double angle = std::atan2(s.y2 - s.y1, s.x2 - s.x1);
    return PtLineSym(&axis, angle, &q).y;
}
bool Above(const DPT& q, const LINE& s) { return MirrorY(q, s) < q.y; }
bool Below(const DPT& q, const LINE& s) { return MirrorY(q, s) > q.y; }

bool InsideX(const DPT& q, const LINE& s) {
    const double a = s.x1;
    const double b = s.x2;
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    return q.x > lo + kTolerance && q.x < hi - kTolerance;
}

bool IsEnd(const DPT& q, const LINE& s) { return Same(q, First(s)) || Same(q, Second(s)); }

bool SameXRange(const LINE& s, const LINE& t) {
    const double s1 = s.x1, s2 = s.x2, t1 = t.x1, t2 = t.x2;
    const double slo = s1 < s2 ? s1 : s2, shi = s1 < s2 ? s2 : s1;
    const double tlo = t1 < t2 ? t1 : t2, thi = t1 < t2 ? t2 : t1;
    return std::fabs(slo - tlo) <= kTolerance && std::fabs(shi - thi) <= kTolerance;
}

// Whether t lies above s (above = true) or below it, by the three rules:
// an end of t over s's x-range, an end of s under t's x-range, or the same
// x-range with an end of t that is not one of s's.
bool Beside(const LINE& s, const LINE& t, bool above) {
    const DPT te[2] = {First(t), Second(t)};
    const DPT se[2] = {First(s), Second(s)};
    for (const DPT& e : te) {
        if (InsideX(e, s) && !IsEnd(e, s) && (above ? Above(e, s) : Below(e, s))) return true;
    }
    for (const DPT& e : se) {
        if (InsideX(e, t) && !IsEnd(e, t) && (above ? Below(e, t) : Above(e, t))) return true;
    }
    if (SameXRange(s, t)) {
        for (const DPT& e : te) {
            if (!IsEnd(e, s) && (above ? Above(e, s) : Below(e, s))) return true;
        }
    }
    return false;
}

bool Skipped(const LINE& s, const LINE& t) {
    return (Same(First(s), First(t)) && Same(Second(s), Second(t))) || Vertical(t);
}

// The area between a non-vertical segment and the x axis, signed by y.
double Integral(const LINE& s) {
    const double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    if (y1 == y2) return std::fabs(x2 - x1) * y1;
    const double m = (y1 - y2) / (x1 - x2);
    const double b = y1 - m * x1;
    const double xmax = x1 > x2 ? x1 : x2;
    const double xmin = x1 > x2 ? x2 : x1;
    return (m * xmax * xmax / 2 + b * xmax) - m * xmin * xmin / 2 - b * xmin;
}

// The part of the arc's circle between its chord and the shorter arc over
// the chord, with the sign the side of the arc's middle gives it.
double ArcCorrection(const CIRL& arc, const LINE& chord, bool upper) {
    const double r = arc.radius;
    const double c = std::hypot(chord.x2 - chord.x1, chord.y2 - chord.y1);
    const DPT centre{arc.x, arc.y};
    LINE to_chord{};
    GetVerticalLine(&centre, &chord, &to_chord);
    const double h = to_chord.length;
    const double triangle = c * h / 2;
    const double sector = (kHalfPi - std::atan(h / (c / 2))) * (r * r * kPi) / kPi;
    const double segment = sector - triangle;
    DPT middle{};
    GetCircleMpt(&arc, &middle);
    const double foot_y = to_chord.y2;
    const bool bulges_up = middle.y >= foot_y;
    return (upper == bulges_up) ? segment : -segment;
}

}  // namespace

int PointToPoint(const DPT& p1, const DPT& p2, RULER_RESULT* result) {
    result->pt1 = p1;
    result->pt2 = p2;
    result->dist = std::hypot(p1.x - p2.x, p1.y - p2.y);
    result->angle = std::atan2(p2.y - p1.y, p2.x - p1.x);
    return 1;
}

int PointToLine(const DPT& point, const LINE& line, RULER_RESULT* result) {
    if (Degenerate(line)) return 0;
    TakePerpendicular(point, line, result);
    return 1;
}

int CircleToLine(const CIRL& circle, const LINE& line, RULER_RESULT* result) {
    return PointToLine(DPT{circle.x, circle.y}, line, result);
}

bool LinesParallel(const LINE& first, const LINE& second) {
    const double d = std::fabs(Direction(first) - Direction(second));
    // π within the tolerance: two steep lines whose slopes differ in sign.
    return d <= kTolerance || (d >= kPi - kTolerance && d <= kPi + kTolerance);
}

int LineToLine(const LINE& first, const LINE& second, const DPT& click, RULER_RESULT* result) {
    if (Degenerate(first) || Degenerate(second) || !LinesParallel(first, second)) return 0;
    LINE to_second{};
    GetVerticalLine(&click, &second, &to_second);
    TakePerpendicular(Second(to_second), first, result);
    return 1;
}

int SweptAngle(const DPT& centre, const DPT& start, const DPT& end, RULER_RESULT* result) {
    const double r = std::hypot(start.x - centre.x, start.y - centre.y);
    if (!(r > kTolerance)) return 0;
    // Both angles point from the picked point towards the centre; the turn
    // between them equals the one between centre→start and centre→end.
    CIRL arc{};
    arc.x = centre.x;
    arc.y = centre.y;
    arc.radius = r;
    arc.start = std::atan2(centre.y - start.y, centre.x - start.x);
    arc.end = std::atan2(centre.y - end.y, centre.x - end.x);
    result->angle = GetCircumference(&arc) / r;
    return 1;
}

int FigureLine(const LINE& line, RULER_RESULT* result) {
    result->fig_line = line;
    result->fig_line.angle = std::atan2(line.y2 - line.y1, line.x2 - line.x1);
    return 1;
}

double PerimeterLength(const LINE* lines, int n_lines, const CIRL* arcs, int n_arcs) {
    double dist = 0;
    for (int i = 0; lines != nullptr && i < n_lines; ++i) {
        dist += std::hypot(lines[i].x1 - lines[i].x2, lines[i].y1 - lines[i].y2);
    }
    for (int i = 0; arcs != nullptr && i < n_arcs; ++i) {
        dist += arcs[i].radius * kTwoPi * std::fabs(arcs[i].end - arcs[i].start) / kTwoPi;
    }
    return dist;
}

int OrderLoop(const LINE* segments, int n, int* order) {
    if (n <= 0) return 0;
    std::vector<char> chained(static_cast<size_t>(n), 0);
    order[0] = 0;
    chained[0] = 1;
    const LINE s0 = segments[0];
    DPT current = Second(s0);
    if (n > 1 && IsEnd(First(s0), segments[1])) current = First(s0);
    int count = 1;
    while (count < n) {
        int next = -1;
        for (int i = 1; i < n && next < 0; ++i) {
            if (!chained[static_cast<size_t>(i)] && IsEnd(current, segments[i])) next = i;
        }
        if (next < 0) break;  // nothing touches: the loop is broken here
        const LINE t = segments[next];
        current = Same(current, First(t)) ? Second(t) : First(t);
        chained[static_cast<size_t>(next)] = 1;
        order[count++] = next;
    }
    return count;
}

int CountAbove(const LINE* segments, const int* order, int n, int s) {
    const LINE S = segments[s];
    if (Vertical(S)) return 1;
    int count = 0;
    for (int k = 0; k < n; ++k) {
        const LINE T = segments[order[k]];
        if (!Skipped(S, T) && Beside(S, T, true)) ++count;
    }
    if (count % 2 == 0) {
        bool below = false;
        for (int k = 0; k < n && !below; ++k) {
            const LINE T = segments[order[k]];
            below = !Skipped(S, T) && Beside(S, T, false);
        }
        if (!below) count = 1;
    }
    return count;
}

int LoopArea(const LINE* lines, int n_lines, const CIRL* arcs, int n_arcs, double* area) {
    if (n_lines < 0 || n_arcs < 0 || n_lines > kMaxLoopFigures || n_arcs > kMaxLoopFigures) return 0;
    if (n_lines + n_arcs == 0) return 0;
    if ((n_lines > 0 && lines == nullptr) || (n_arcs > 0 && arcs == nullptr)) return 0;
    if (n_lines == 0 && n_arcs == 1) {
        const double r = arcs[0].radius;
        *area = r * r * kPi;
        return 1;
    }

    const int n = n_lines + n_arcs;
    std::vector<LINE> segments(static_cast<size_t>(n));
    for (int i = 0; i < n_lines; ++i) segments[static_cast<size_t>(i)] = Segment(First(lines[i]), Second(lines[i]));
    for (int j = 0; j < n_arcs; ++j) {
        DPT s{}, e{};
        GetCircleSpt(&arcs[j], &s);
        GetCircleEpt(&arcs[j], &e);
        // A chord of length 0 (a whole circle among lines) has no side.
        if (std::hypot(e.x - s.x, e.y - s.y) <= kTolerance) return 0;
        segments[static_cast<size_t>(n_lines + j)] = Segment(s, e);
    }

    std::vector<int> order(static_cast<size_t>(n));
    if (OrderLoop(segments.data(), n, order.data()) < n) return 0;

    double upper = 0, lower = 0;
    std::vector<char> is_upper(static_cast<size_t>(n));
    for (int s = 0; s < n; ++s) {
        is_upper[static_cast<size_t>(s)] = CountAbove(segments.data(), order.data(), n, s) % 2 == 0;
        const LINE S = segments[static_cast<size_t>(s)];
        if (Vertical(S)) continue;
        (is_upper[static_cast<size_t>(s)] ? upper : lower) += Integral(S);
    }
    double result = std::fabs(upper - lower);
    for (int pass = 0; pass < 2; ++pass) {
        const bool want_upper = pass == 0;
        for (int j = 0; j < n_arcs; ++j) {
            const size_t s = static_cast<size_t>(n_lines + j);
            if ((is_upper[s] != 0) == want_upper) result += ArcCorrection(arcs[j], segments[s], want_upper);
        }
    }
    *area = result;
    return 1;
}

}  // namespace ruler
