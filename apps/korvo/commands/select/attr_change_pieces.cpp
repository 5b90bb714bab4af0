/*
 * Cuts a line, circle or ellipse at two points into copies of the target with new ends, and
 * projects a position onto such a figure. Circles and ellipses share one template for the arc
 * rules and hand it their own ways of making, testing and measuring an arc. No state is kept
 * between calls.
 */
#include "select/attr_change_pieces.h"

#include <cmath>

#include "geomkit/geometry.h"
#include "math/pi.h"

namespace attr_pieces {

namespace {

constexpr double kTurn = 2 * korvo_math::kPi;

double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool Same(const DPT& a, const DPT& b) { return SamePoint(&a, &b) == 1; }

// An angle in [0, 2π): a turn that rounds to a whole one is 0.
double Normal(double a) {
    // fmod keeps the sign, so a negative angle gets one turn added: -π/2 becomes 3π/2. A tiny
    // negative such as -1e-12 would end just below 2π and is taken as 0.
    a = std::fmod(a, kTurn);
    if (a < 0) a += kTurn;
    return kTurn - a < 1e-9 ? 0 : a;
}

double Direction(double cx, double cy, const DPT& p) { return Normal(std::atan2(p.y - cy, p.x - cx)); }

LINE Segment(const LINE& target, const DPT& from, const DPT& to) {
    LINE l = target;
    l.x1 = from.x;
    l.y1 = from.y;
    l.x2 = to.x;
    l.y2 = to.y;
    // Length and angle are stored with the line and must follow the new ends.
    l.length = Distance(from, to);
    l.angle = std::atan2(to.y - from.y, to.x - from.x);
    return l;
}

// The nearer of the two points to `end`, the second on equal distances.
const DPT& Nearer(const DPT& end, const DPT& p1, const DPT& p2) {
    return Distance(end, p1) < Distance(end, p2) ? p1 : p2;
}

// The arc rules shared by circles and ellipses: `Arc` makes the target with
// new start and end angles, `On` tells a point lying on an arc, `Length`
// measures one.
template <typename R, typename Arc, typename On, typename Length>
std::vector<R> ArcPieces(const R& t, const DPT& s, const DPT& e, double a1, double a2, const DPT& p1,
                         const DPT& p2, Arc arc, On on, Length length) {
    std::vector<R> out;
    if (Same(s, e)) {
        out.push_back(arc(a1, a2));
        out.push_back(arc(a2, a1));
        return out;
    }
    // The two arcs complete each other. For an arc from 0° to 180° cut at 135° and 45°, a runs
    // from 135° across the gap to 45° and holds both ends, so b, from 45° to 135°, is taken.
    const R a = arc(a1, a2);
    const R b = arc(a2, a1);
    if (!(on(s, a) && on(e, a))) {
        out.push_back(a);
    } else if (!(on(s, b) && on(e, b))) {
        out.push_back(b);
    }
    // The shorter arc stops at the first point met: from 0° the one to 45°, not the one to 135°,
    // which would overlap the middle piece.
    if (!Same(s, p1) && !Same(s, p2)) {
        const R to1 = arc(t.start, a1);
        const R to2 = arc(t.start, a2);
        out.push_back(length(to1) < length(to2) ? to1 : to2);
    }
    if (!Same(e, p1) && !Same(e, p2)) {
        const R from1 = arc(a1, t.end);
        const R from2 = arc(a2, t.end);
        out.push_back(length(from1) < length(from2) ? from1 : from2);
    }
    return out;
}

}  // namespace

std::vector<LINE> LinePieces(const LINE& t, const DPT& p1, const DPT& p2) {
    const DPT s{t.x1, t.y1};
    const DPT e{t.x2, t.y2};
    // A line from x = 0 to 10 cut at 3 and 7 gives 3 to 7, 0 to 3 and 10 to 7; the last runs
    // against the line.
    std::vector<LINE> out{Segment(t, p1, p2)};
    if (!Same(s, p1) && !Same(s, p2)) out.push_back(Segment(t, s, Nearer(s, p1, p2)));
    if (!Same(e, p1) && !Same(e, p2)) out.push_back(Segment(t, e, Nearer(e, p1, p2)));
    return out;
}

std::vector<CIRL> CirclePieces(const CIRL& t, const DPT& p1, const DPT& p2) {
    DPT s{}, e{};
    GetCircleSpt(&t, &s);
    GetCircleEpt(&t, &e);
    auto arc = [&t](double start, double end) {
        CIRL c = t;
        c.start = start;
        c.end = end;
        return c;
    };
    auto on = [](const DPT& p, const CIRL& c) { return PtOnCircle(&p, &c) != 0; };
    auto length = [](const CIRL& c) { return GetCircumference(&c); };
    return ArcPieces(t, s, e, Direction(t.x, t.y, p1), Direction(t.x, t.y, p2), p1, p2, arc, on, length);
}

std::vector<DAEN> EllipsePieces(const DAEN& t, const DPT& p1, const DPT& p2) {
    DPT s{}, e{};
    GetEllipseSpt(&t, &s);
    GetEllipseEpt(&t, &e);
    auto arc = [&t](double start, double end) {
        DAEN d = t;
        d.start = start;
        d.end = end;
        return d;
    };
    auto on = [](const DPT& p, const DAEN& d) { return PtOnEllipse(&p, &d) != 0; };
    auto length = [](const DAEN& d) { return GetEllipseLength(&d); };
    // Start and end angles are counted from the ellipse's tilted axis. Direction 10° with a tilt
    // of 30° gives -20°, brought back to 340°.
    auto local = [&t](const DPT& p) { return Normal(Direction(t.x, t.y, p) - t.tilt); };
    return ArcPieces(t, s, e, local(p1), local(p2), p1, p2, arc, on, length);
}

bool OnLine(const LINE& t, const DPT& at, DPT* out) {
    LINE foot{};
    // The point is written before the span test, so it is set even when the result is false.
    GetVerticalLine(&at, &t, &foot);
    *out = DPT{foot.x2, foot.y2};
    return PtOnLine(out, &t) != 0;
}

bool OnCircle(const CIRL& t, const DPT& at, DPT* out) {
    const double a = std::atan2(at.y - t.y, at.x - t.x);
    *out = DPT{t.x + t.radius * std::cos(a), t.y + t.radius * std::sin(a)};
    return PtOnCircle(out, &t) != 0;
}

// The ellipse's point seen from its centre in the direction of `at`.
bool OnEllipse(const DAEN& t, const DPT& at, DPT* out) {
    const double a = std::atan2(at.y - t.y, at.x - t.x);
    const double phi = a - t.tilt;
    const double rx = t.axis_x / 2;
    const double ry = t.axis_y / 2;
    // Half axes 10 and 5 give a radius of 10 at phi 0° and 5 at 90°. With both axes 0, q is 0 and
    // the point falls on the centre instead of dividing by zero.
    const double q = std::hypot(ry * std::cos(phi), rx * std::sin(phi));
    const double r = q > 0 ? rx * ry / q : 0;
    *out = DPT{t.x + r * std::cos(a), t.y + r * std::sin(a)};
    return PtOnEllipse(out, &t) != 0;
}

}  // namespace attr_pieces
