// The partial delete's pieces of lines, circles and ellipses, in base
// millimetres.
#include <cmath>

#include "delete/part_delete_command.h"
#include "geomkit/geometry.h"

namespace {

double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

DPT StartOf(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT EndOf(const LINE& l) { return DPT{l.x2, l.y2}; }

// A copy of `line` from a to b, its length and direction renewed.
LINE Segment(const LINE& line, const DPT& a, const DPT& b) {
    // Fields not set below, the header with its id and flag among them, come from the source line;
    // ReplacePlain gives the pieces new ids later.
    LINE piece = line;
    piece.x1 = a.x;
    piece.y1 = a.y;
    piece.x2 = b.x;
    piece.y2 = b.y;
    piece.length = Distance(a, b);
    // A piece between two equal points has no direction of its own, so it keeps the source line's
    // angle.
    if (piece.length > 0) piece.angle = std::atan2(b.y - a.y, b.x - a.x);
    return piece;
}

// What circles and ellipses differ in; an ellipse's angles are seen from
// its centre and measured from its tilt.
struct CircleArcs {
    using R = CIRL;
    // The angle comes from atan2, in radians from -pi to pi, and uses only the point's direction
    // from the centre, not its distance.
    static double Direction(const R& c, const DPT& p) { return std::atan2(p.y - c.y, p.x - c.x); }
    static R Arc(const R& c, double from, double to) {
        R arc = c;
        arc.start = from;
        arc.end = to;
        return arc;
    }
    static bool On(const DPT& p, const R& c) { return PtOnCircle(&p, &c) != 0; }
    static double Length(const R& c) { return GetCircumference(&c); }
    static bool Same(const R& a, const R& b) { return SameCircle(&a, &b) != 0; }
    static DPT Start(const R& c) {
        DPT p{};
        GetCircleSpt(&c, &p);
        return p;
    }
    static DPT End(const R& c) {
        DPT p{};
        GetCircleEpt(&c, &p);
        return p;
    }
};

struct EllipseArcs {
    using R = DAEN;
    // Taking off the tilt can leave the range of atan2: a direction of -3.0 with a tilt of 1.0
    // gives -4.0, and it is not wrapped back here.
    static double Direction(const R& e, const DPT& p) { return std::atan2(p.y - e.y, p.x - e.x) - e.tilt; }
    static R Arc(const R& e, double from, double to) {
        R arc = e;
        arc.start = from;
        arc.end = to;
        return arc;
    }
    static bool On(const DPT& p, const R& e) { return PtOnEllipse(&p, &e) != 0; }
    static double Length(const R& e) { return GetEllipseLength(&e); }
    static bool Same(const R& a, const R& b) { return SameEllipse(&a, &b) != 0; }
    static DPT Start(const R& e) {
        DPT p{};
        GetEllipseSpt(&e, &p);
        return p;
    }
    static DPT End(const R& e) {
        DPT p{};
        GetEllipseEpt(&e, &p);
        return p;
    }
};

// The shorter of two arcs, the second when both are equally long.
template <typename T>
typename T::R Shorter(const typename T::R& a, const typename T::R& b) {
    return T::Length(a) < T::Length(b) ? a : b;
}

// Cuts f at both base points into c0 between them and the outer parts c1 and c2, then marks the
// side that holds x. The result starts empty, so an x on none of the parts returns false with
// nothing marked.
template <typename T>
bool CutArcs(const typename T::R& f, const DPT& p1, const DPT& p2, const DPT& x,
             CPartDeleteCommand::Pieces<typename T::R>* out) {
    using R = typename T::R;
    *out = CPartDeleteCommand::Pieces<R>{};
    const double a1 = T::Direction(f, p1), a2 = T::Direction(f, p2);
    const DPT s = T::Start(f), e = T::End(f);
    R c0 = T::Arc(f, a1, a2);
    R c1{}, c2{};
    // Ends within 0.001 mm of each other mean a closed curve: the base points then divide it into
    // just two arcs, c0 and c1, and c2 stays unused.
    const bool full = Distance(s, e) <= 0.001;
    if (full) {
        c1 = T::Arc(f, a2, a1);
    } else {
        // c0 is the part between the base points inside the arc.
        if (T::On(s, c0) && T::On(e, c0)) c0 = T::Arc(f, a2, a1);
        // The base points come in click order, so the shorter candidate finds the one nearer each
        // end. With angles rising along an arc from 0 to 3, a1 = 2 and a2 = 1, c1 becomes 0 to 1,
        // c2 becomes 2 to 3, and c0 was turned round to 1 to 2.
        c1 = Shorter<T>(T::Arc(f, f.start, a1), T::Arc(f, f.start, a2));
        c2 = Shorter<T>(T::Arc(f, a1, f.end), T::Arc(f, a2, f.end));
        // A base point on an end of the arc leaves one outer part, and no
        // arc is kept twice.
        if (T::Same(c0, c1)) c1 = c2;
        if (T::Same(c0, c1) || T::Same(c0, c2) || T::Same(c1, c2)) c2 = R{};
    }
    if (T::On(x, c0)) {
        out->marked = 1;
        out->marked_piece[0] = c0;
        // The count stays 2 for an open arc even if c2 was cleared; HasLength drops the zeroed
        // record in ReplacePlain.
        out->kept = full ? 1 : 2;
        out->kept_piece[0] = c1;
        out->kept_piece[1] = c2;
    }
    // The outer parts win where the point lies on both.
    if (T::On(x, c1) || (!full && T::On(x, c2))) {
        out->marked = full ? 1 : 2;
        out->marked_piece[0] = c1;
        out->marked_piece[1] = full ? R{} : c2;
        out->kept = 1;
        out->kept_piece[0] = c0;
        out->kept_piece[1] = R{};
    }
    return out->marked > 0;
}

}  // namespace

bool CPartDeleteCommand::CutLine(const LINE& line, const DPT& p1, const DPT& p2, const DPT& at, Pieces<LINE>* out) {
    *out = Pieces<LINE>{};
    LINE perpendicular{};
    GetVerticalLine(&at, &line, &perpendicular);
    // The click need not be on the line: the perpendicular's second end stands for it, and a foot
    // beyond the line's ends refuses the cut.
    const DPT f{perpendicular.x2, perpendicular.y2};
    if (PtOnLine(&f, &line) == 0) return false;
    const DPT a = StartOf(line), b = EndOf(line);
    const LINE m = Segment(line, p1, p2);
    // On a line from 0 to 10 with p1 at 7 and p2 at 3, l runs 0 to 3 and r runs 7 to 10, whatever
    // the click order; m alone follows that order, from 7 to 3.
    const LINE l = Segment(line, a, Distance(a, p1) < Distance(a, p2) ? p1 : p2);
    const LINE r = Segment(line, Distance(b, p1) < Distance(b, p2) ? p1 : p2, b);
    if (PtOnLine(&f, &m) != 0) {
        out->marked = 1;
        out->marked_piece[0] = m;
        out->kept = 2;
        out->kept_piece[0] = l;
        out->kept_piece[1] = r;
    }
    // A foot right on a base point touches m and an outer piece. This later test overwrites the
    // first result, so the outer pieces are the marked ones.
    if (PtOnLine(&f, &l) != 0 || PtOnLine(&f, &r) != 0) {
        out->marked = 2;
        out->marked_piece[0] = l;
        out->marked_piece[1] = r;
        out->kept = 1;
        out->kept_piece[0] = m;
        out->kept_piece[1] = LINE{};
    }
    return out->marked > 0;
}

bool CPartDeleteCommand::CutCircle(const CIRL& circle, const DPT& p1, const DPT& p2, const DPT& at,
                                   Pieces<CIRL>* out) {
    // The click is first moved along its ray from the centre onto the curve; if it lands in the
    // gap of an open arc, the cut is refused with empty pieces.
    DPT x{};
    if (!PointOnCircle(circle, at, &x)) {
        *out = Pieces<CIRL>{};
        return false;
    }
    return CutArcs<CircleArcs>(circle, p1, p2, x, out);
}

bool CPartDeleteCommand::CutEllipse(const DAEN& ellipse, const DPT& p1, const DPT& p2, const DPT& at,
                                    Pieces<DAEN>* out) {
    DPT x{};
    if (!PointOnEllipse(ellipse, at, &x)) {
        *out = Pieces<DAEN>{};
        return false;
    }
    return CutArcs<EllipseArcs>(ellipse, p1, p2, x, out);
}

// Both halves share p exactly, and p is not projected. A p on an end gives a half without length,
// which SplitAtBasePoint checks before it replaces anything.
void CPartDeleteCommand::SplitLine(const LINE& line, const DPT& p, LINE halves[2]) {
    halves[0] = Segment(line, StartOf(line), p);
    halves[1] = Segment(line, p, EndOf(line));
}

void CPartDeleteCommand::SplitCircle(const CIRL& circle, const DPT& p, CIRL halves[2]) {
    const double a = CircleArcs::Direction(circle, p);
    halves[0] = CircleArcs::Arc(circle, circle.start, a);
    halves[1] = CircleArcs::Arc(circle, a, circle.end);
}

void CPartDeleteCommand::SplitEllipse(const DAEN& ellipse, const DPT& p, DAEN halves[2]) {
    const double a = EllipseArcs::Direction(ellipse, p);
    // The stored start and end are measured from the tilt, as a is, so they can be combined
    // directly.
    halves[0] = EllipseArcs::Arc(ellipse, ellipse.start, a);
    halves[1] = EllipseArcs::Arc(ellipse, a, ellipse.end);
}

bool CPartDeleteCommand::PointOnCircle(const CIRL& circle, const DPT& p, DPT* on) {
    const double r = circle.radius;
    // Written as !(r > 0) so that a NaN radius is refused along with zero and negative ones.
    if (!(r > 0) || !std::isfinite(r)) return false;
    const double a = std::atan2(p.y - circle.y, p.x - circle.x);
    *on = DPT{circle.x + r * std::cos(a), circle.y + r * std::sin(a)};
    // The point is written even when the result is false, so callers must check the result before
    // using it.
    return PtOnCircle(on, &circle) != 0;
}

bool CPartDeleteCommand::PointOnEllipse(const DAEN& ellipse, const DPT& p, DPT* on) {
    const double half_x = ellipse.axis_x / 2, half_y = ellipse.axis_y / 2;
    if (!(half_x > 0) || !(half_y > 0) || !std::isfinite(half_x) || !std::isfinite(half_y)) return false;
    const double a = std::atan2(p.y - ellipse.y, p.x - ellipse.x);
    // The radius depends on t, but the point is placed with a, which still includes the tilt. With
    // half axes 4 and 2, t = 0 gives 8 / 2 = 4 and t = pi / 2 gives 8 / 4 = 2.
    const double t = a - ellipse.tilt;
    // The ellipse's radius seen under the angle t from its own axis.
    const double r = half_x * half_y / std::hypot(half_y * std::cos(t), half_x * std::sin(t));
    *on = DPT{ellipse.x + r * std::cos(a), ellipse.y + r * std::sin(a)};
    return PtOnEllipse(on, &ellipse) != 0;
}

// Whether a piece has length: its two ends are not the same point.
bool CPartDeleteCommand::HasLength(const LINE& l) {
    const DPT a = StartOf(l), b = EndOf(l);
    return SamePoint(&a, &b) == 0;
}
// The ends are compared as points, so a closed circle counts as having no length, just like an
// empty arc. The radius test rejects records cleared to zeros.
bool CPartDeleteCommand::HasLength(const CIRL& c) {
    const DPT a = CircleArcs::Start(c), b = CircleArcs::End(c);
    return c.radius > 0 && SamePoint(&a, &b) == 0;
}
bool CPartDeleteCommand::HasLength(const DAEN& e) {
    const DPT a = EllipseArcs::Start(e), b = EllipseArcs::End(e);
    return e.axis_x > 0 && e.axis_y > 0 && SamePoint(&a, &b) == 0;
}
