// One side of two walls fitted to each other: the axes are cut or extended
// to their crossing (join and merge only), each side is rebuilt along its
// axis, and the faces (or arcs) are made to meet at common corners so that
// the end lines at the junction become one diagonal.
#include "BundleObj/pair_fit.h"

#include <cmath>

#include "BundleObj/BundleObj.h"
#include "geomkit/geometry.h"
#include "math/pi.h"

namespace {

enum { kFaceA = 0, kFaceB = 1, kCapS = 2, kCapE = 3 };

DPT P1(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT P2(const LINE& l) { return DPT{l.x2, l.y2}; }
DPT Mid(const DPT& a, const DPT& b) { return DPT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }
DPT Mid(const LINE& l) { return Mid(P1(l), P2(l)); }
DPT Add(const DPT& a, const DPT& b) { return DPT{a.x + b.x, a.y + b.y}; }
DPT Sub(const DPT& a, const DPT& b) { return DPT{a.x - b.x, a.y - b.y}; }
double Dist(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool Finite(const DPT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Length and direction follow the ends, so the record stays consistent.
void SetP1(LINE* l, const DPT& p) {
    l->x1 = p.x, l->y1 = p.y;
    l->length = std::hypot(l->x2 - l->x1, l->y2 - l->y1);
    l->angle = std::atan2(l->y2 - l->y1, l->x2 - l->x1);
}
void SetP2(LINE* l, const DPT& p) {
    l->x2 = p.x, l->y2 = p.y;
    l->length = std::hypot(l->x2 - l->x1, l->y2 - l->y1);
    l->angle = std::atan2(l->y2 - l->y1, l->x2 - l->x1);
}
void SetNearerEnd(LINE* l, const LINE& measured_on, const DPT& c) {
    if (Dist(c, P1(measured_on)) < Dist(c, P2(measured_on)))
        SetP1(l, c);
    else
        SetP2(l, c);
}

LINE Segment(const DPT& a, const DPT& b) {
    LINE l{};
    SetP1(&l, a);
    SetP2(&l, b);
    return l;
}

void CloseSide(STRAIGHT_SIDE* s) {
    const LINE& a = s->lines[kFaceA];
    const LINE& b = s->lines[kFaceB];
    const DPT a1 = P1(a), a2 = P2(a), b1 = P1(b), b2 = P2(b);
    SetP1(&s->lines[kCapS], a1);
    SetP2(&s->lines[kCapS], b1);
    SetP1(&s->lines[kCapE], a2);
    SetP2(&s->lines[kCapE], b2);
}

bool SideFinite(const STRAIGHT_SIDE& s) {
    for (const LINE& l : s.lines)
        if (!Finite(P1(l)) || !Finite(P2(l))) return false;
    return true;
}

// The crossing of the carrying lines; false for parallel lines.
bool CarryingCrossing(const LINE& a, const LINE& b, DPT* out) {
    const DPT d = Sub(P2(a), P1(a)), e = Sub(P2(b), P1(b));
    const double den = d.x * e.y - d.y * e.x;
    const double scale = std::hypot(d.x, d.y) * std::hypot(e.x, e.y);
    if (!(std::fabs(den) > 1e-12 * scale)) return false;
    const DPT w = Sub(P1(b), P1(a));
    const double t = (w.x * e.y - w.y * e.x) / den;
    *out = DPT{a.x1 + d.x * t, a.y1 + d.y * t};
    return true;
}

DPT Foot(const DPT& p, const LINE& l) {
    LINE v{};
    GetVerticalLine(&p, &l, &v);
    return P2(v);
}

// The crossing of the two axes as the fit needs it: the shared or crossing
// point when the segments meet, else the crossing of the extended lines, and
// for two axes on one line with a gap the middle of the whole span. False
// for parallel axes on different lines.
bool AxisCrossing(const LINE& a, const LINE& b, int* n, DPT* x) {
    DPT out[4];
    *n = PtCrsLineLine(&a, &b, out);
    if (*n > 0) {
        *x = out[0];
        return true;
    }
    if (CarryingCrossing(a, b, x)) return true;
    const DPT b1 = P1(b), b2 = P2(b);
    if (Dist(b1, Foot(b1, a)) > 0.001 || Dist(b2, Foot(b2, a)) > 0.001) return false;
    // On one line: project the four ends onto a's direction.
    const DPT o = P1(a), d = Sub(P2(a), P1(a));
    const double len2 = d.x * d.x + d.y * d.y;
    double lo = 0, hi = 1;
    for (const DPT& p : {b1, b2}) {
        const double t = ((p.x - o.x) * d.x + (p.y - o.y) * d.y) / len2;
        lo = std::fmin(lo, t), hi = std::fmax(hi, t);
    }
    const double t = (lo + hi) / 2;
    *x = DPT{o.x + d.x * t, o.y + d.y * t};
    return true;
}

int InsideSide(const DPT& p, const STRAIGHT_SIDE& side) {
    FRAME1 f{};
    f.sides[0] = side;
    CBundleObject bundle;
    return bundle.PtInsideFrame(&p, &f);
}

// The axis moved to the crossing (or the span's middle) and shifted onto
// the wall's reference line; the new ends come back in c0 and c1.
void MoveAxis(PairFitMode mode, const LINE& axis, const DPT& x, const DPT& m, const DPT& fa, const DPT& fb,
              StraightPairWall* w, DPT* c0, DPT* c1) {
    DPT p1 = P1(axis), p2 = P2(axis);
    const int k = SamePoint(&m, &x) ? -1 : PtOnLine(&x, &axis);
    if (!(mode == PairFitMode::Merge || (mode == PairFitMode::Join && k != 1))) {
        *c0 = p1, *c1 = p2;
        return;
    }
    const DPT f = Sub(Mid(w->guide_start, w->guide_end), Mid(p1, p2));
    if (k == -1) {
        if (SamePoint(&p1, &fa) || SamePoint(&p1, &fb))
            p2 = m;
        else
            p1 = m;
    } else if (k == 0) {
        if (Dist(p1, x) < Dist(p2, x))
            p1 = x;
        else
            p2 = x;
    } else if (k == 1) {
        // Cut at the crossing; the part the user picked stays.
        w->hint = Foot(w->hint, axis);
        const LINE towards_p1 = Segment(x, p1);
        if (PtOnLine(&w->hint, &towards_p1) != 0)
            p2 = x;
        else
            p1 = x;
    }
    *c0 = Add(p1, f), *c1 = Add(p2, f);
}

// The side as a rectangle along the new axis: only the end at the junction
// moves, each face keeping its distance from the axis.
STRAIGHT_SIDE Rebuild(const STRAIGHT_SIDE& stored, const DPT& c0, const DPT& c1, const DPT& x) {
    STRAIGHT_SIDE r = stored;
    const bool start_end = Dist(c0, x) < Dist(c1, x);
    for (int i : {kFaceA, kFaceB}) {
        const DPT off = Sub(Foot(c0, r.lines[i]), c0);
        if (start_end)
            SetP1(&r.lines[i], Add(c0, off));
        else
            SetP2(&r.lines[i], Add(c1, off));
    }
    CloseSide(&r);
    return r;
}

void ResolveCorners(const STRAIGHT_SIDE& ra, const STRAIGHT_SIDE& rb, STRAIGHT_SIDE* wa, STRAIGHT_SIDE* wb) {
    for (int i : {kFaceA, kFaceB}) {
        const LINE& face = ra.lines[i];
        DPT y0[4], y1[4];
        DPT unset{NAN, NAN};
        y0[0] = unset, y1[0] = unset;
        const int na = PtCrsLineLine(&face, &rb.lines[kFaceA], y0);
        const int nb = PtCrsLineLine(&face, &rb.lines[kFaceB], y1);
        int partner;
        DPT c;
        if (na == 0 && nb == 0) {
            // Neither partner reached: both faces are extended to the corner.
            if (Finite(y0[0]) && PtOnLine(&y0[0], &face) == 0)
                partner = kFaceA, c = y0[0];
            else
                partner = kFaceB, c = y1[0];
            if (!Finite(c)) continue;  // parallel to that face: no corner on it
            SetNearerEnd(&wa->lines[i], face, c);
            SetNearerEnd(&wb->lines[partner], rb.lines[partner], c);
        } else {
            // The faces cross: what runs into the other wall is cut off.
            partner = na != 0 ? kFaceA : kFaceB;
            c = na != 0 ? y0[0] : y1[0];
            if (InsideSide(P1(face), rb))
                SetP1(&wa->lines[i], c);
            else
                SetP2(&wa->lines[i], c);
            const LINE& other = rb.lines[partner];
            if (InsideSide(P1(other), ra))
                SetP1(&wb->lines[partner], c);
            else
                SetP2(&wb->lines[partner], c);
        }
    }
}

}  // namespace

PairFitResult FitStraightPair(PairFitMode mode, StraightPairWall* a, StraightPairWall* b) {
    if (a == nullptr || b == nullptr) return PairFitResult::Refused;
    if (!SideFinite(a->side) || !SideFinite(b->side) || !Finite(a->guide_start) || !Finite(a->guide_end) ||
        !Finite(b->guide_start) || !Finite(b->guide_end) ||
        !Finite(a->hint) || !Finite(b->hint))
        return PairFitResult::Refused;
    const LINE axis_a = Segment(Mid(a->side.lines[kCapS]), Mid(a->side.lines[kCapE]));
    const LINE axis_b = Segment(Mid(b->side.lines[kCapS]), Mid(b->side.lines[kCapE]));
    // An axis without length has no direction to extend or cut along.
    const DPT a1 = P1(axis_a), a2 = P2(axis_a), b1 = P1(axis_b), b2 = P2(axis_b);
    if (SamePoint(&a1, &a2) || SamePoint(&b1, &b2)) return PairFitResult::Refused;

    int n = 0;
    DPT x{};
    if (!AxisCrossing(axis_a, axis_b, &n, &x)) return PairFitResult::Refused;
    if (mode == PairFitMode::Join && n != 0) return PairFitResult::Refused;  // already meeting

    const DPT fa = Dist(a1, x) > Dist(a2, x) ? a1 : a2;
    const DPT fb = Dist(b1, x) > Dist(b2, x) ? b1 : b2;
    const DPT m = Mid(fa, fb);
    DPT ca0, ca1, cb0, cb1;
    MoveAxis(mode, axis_a, x, m, fa, fb, a, &ca0, &ca1);
    MoveAxis(mode, axis_b, x, m, fa, fb, b, &cb0, &cb1);
    const STRAIGHT_SIDE ra = Rebuild(a->side, ca0, ca1, x);
    const STRAIGHT_SIDE rb = Rebuild(b->side, cb0, cb1, x);
    if (!SideFinite(ra) || !SideFinite(rb)) return PairFitResult::Refused;

    // Under join a crossing within either wall leaves the ends square.
    const bool corners = !(mode == PairFitMode::Join && (InsideSide(x, a->side) || InsideSide(x, b->side)));

    int crossing_faces = 0;
    for (int i : {kFaceA, kFaceB}) {
        for (int j : {kFaceA, kFaceB}) {
            DPT out[4];
            if (PtCrsLineLine(&ra.lines[i], &rb.lines[j], out) == 1) ++crossing_faces;
        }
    }
    if (crossing_faces == 0) return PairFitResult::NoCornerFaces;

    STRAIGHT_SIDE wa = ra, wb = rb;
    if (corners) ResolveCorners(ra, rb, &wa, &wb);
    CloseSide(&wa);
    CloseSide(&wb);
    a->outline = ra, b->outline = rb;
    a->side = wa, b->side = wb;
    return PairFitResult::Fitted;
}

// ---------------------------------------------------------------- arc pairs
// A straight wall and an arc wall, or two arc walls: the axes meet where a
// line or circle meets a circle; arcs are trimmed by their angles.

namespace {

bool Finite(const CIRL& c) {
    return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.radius) && std::isfinite(c.start) &&
           std::isfinite(c.end);
}

bool SideFinite(const ARC_SIDE& s) {
    for (const CIRL& c : s.faces)
        if (!Finite(c)) return false;
    for (const LINE& l : s.caps)
        if (!Finite(P1(l)) || !Finite(P2(l))) return false;
    return true;
}

DPT At(const CIRL& c, double angle) {
    return DPT{c.x + c.radius * std::cos(angle), c.y + c.radius * std::sin(angle)};
}
DPT Start(const CIRL& c) { return At(c, c.start); }
DPT End(const CIRL& c) { return At(c, c.end); }
double AngleOf(const CIRL& c, const DPT& p) { return std::atan2(p.y - c.y, p.x - c.x); }

// The axis ends where the caps have their middles. Once a junction has
// been mitred the two faces end at different angles, and an axis taken
// from the first face's angles would square the end past the corner: a
// second fit of the same pair would then cross its corners over.
CIRL AxisOf(const ARC_SIDE& s) {
    CIRL axis = s.faces[0];
    axis.radius = (s.faces[0].radius + s.faces[1].radius) / 2;
    const DPT ends[2] = {Mid(s.caps[0]), Mid(s.caps[1])};
    if (Finite(ends[0]) && Dist(ends[0], DPT{axis.x, axis.y}) > 0.05) axis.start = AngleOf(axis, ends[0]);
    if (Finite(ends[1]) && Dist(ends[1], DPT{axis.x, axis.y}) > 0.05) axis.end = AngleOf(axis, ends[1]);
    return axis;
}

CIRL Whole(const CIRL& c) {
    CIRL w = c;
    w.start = 0, w.end = 2 * korvo_math::kPiExact;
    return w;
}

// Where the line through the segment meets the whole circle, in the order
// along the segment; false when it misses.
bool LineMeetsCircle(const LINE& l, const CIRL& c, DPT out[2]) {
    const DPT o = P1(l), d = Sub(P2(l), P1(l));
    const double a = d.x * d.x + d.y * d.y;
    if (!(a > 0) || !(c.radius > 0)) return false;
    const DPT w = Sub(o, DPT{c.x, c.y});
    const double b = 2 * (w.x * d.x + w.y * d.y);
    const double k = w.x * w.x + w.y * w.y - c.radius * c.radius;
    double disc = b * b - 4 * a * k;
    if (disc < 0) {
        // A line grazing the circle within the circle tolerance touches it.
        const DPT foot = Foot(DPT{c.x, c.y}, l);
        if (std::fabs(Dist(foot, DPT{c.x, c.y}) - c.radius) > 0.001) return false;
        disc = 0;
    }
    const double r = std::sqrt(disc);
    const double t0 = (-b - r) / (2 * a), t1 = (-b + r) / (2 * a);
    out[0] = DPT{o.x + d.x * t0, o.y + d.y * t0};
    out[1] = DPT{o.x + d.x * t1, o.y + d.y * t1};
    return true;
}

// Where the two whole circles meet; false when they miss or share a centre.
bool CirclesMeet(const CIRL& p, const CIRL& q, DPT out[2]) {
    const DPT d{q.x - p.x, q.y - p.y};
    const double dist = std::hypot(d.x, d.y);
    if (!(p.radius > 0) || !(q.radius > 0) || !(dist > 0.001)) return false;
    const double along = (dist * dist + p.radius * p.radius - q.radius * q.radius) / (2 * dist);
    double h2 = p.radius * p.radius - along * along;
    if (h2 < 0) {
        if (std::fabs(dist - (p.radius + q.radius)) > 0.001 && std::fabs(dist - std::fabs(p.radius - q.radius)) > 0.001)
            return false;
        h2 = 0;  // touching
    }
    const double h = std::sqrt(h2);
    const DPT base{p.x + d.x * along / dist, p.y + d.y * along / dist};
    out[0] = DPT{base.x - d.y * h / dist, base.y + d.x * h / dist};
    out[1] = DPT{base.x + d.y * h / dist, base.y - d.x * h / dist};
    return true;
}

// The end of the arc nearer p (its start when strictly nearer) takes the
// angle of p.
void CutArc(CIRL* c, const DPT& p) {
    if (Dist(Start(*c), p) < Dist(End(*c), p))
        c->start = AngleOf(*c, p);
    else
        c->end = AngleOf(*c, p);
}

void CloseSide(ARC_SIDE* s) {
    const DPT a0 = Start(s->faces[0]), b0 = Start(s->faces[1]);
    const DPT a1 = End(s->faces[0]), b1 = End(s->faces[1]);
    SetP1(&s->caps[0], a0);
    SetP2(&s->caps[0], b0);
    SetP1(&s->caps[1], a1);
    SetP2(&s->caps[1], b1);
}

// Inside the ring sector of the side, its edge included. Worked out on the
// circles themselves: the chords of the outline polygon would leave points
// on the outer arc outside it.
int InsideSide(const DPT& p, const ARC_SIDE& side) {
    const CIRL& a = side.faces[0];
    const CIRL& b = side.faces[1];
    const double r = std::hypot(p.x - a.x, p.y - a.y);
    const double lo = std::fmin(a.radius, b.radius) - 0.05, hi = std::fmax(a.radius, b.radius) + 0.05;
    if (r < lo || r > hi) return 0;
    if (!(r > 0.05)) return 1;  // the centre of a side reaching it
    constexpr double kTurn = 2 * korvo_math::kPiExact;
    double sweep = std::fmod(a.end - a.start, kTurn);
    if (sweep < 0) sweep += kTurn;
    if (sweep < 0.001 || kTurn - sweep < 0.001) return 1;  // a whole ring
    double at = std::fmod(std::atan2(p.y - a.y, p.x - a.x) - a.start, kTurn);
    if (at < 0) at += kTurn;
    const double tolerance = 0.05 / r;
    return at <= sweep + tolerance || at >= kTurn - tolerance ? 1 : 0;
}

// The arc axis moved to K (extended, or cut keeping the picked part), and
// the side's arcs made to end with it at the junction.
ARC_SIDE MoveAndRebuild(PairFitMode mode, const DPT& k, ArcPairWall* w) {
    CIRL axis = AxisOf(w->side);
    const int on = PtOnCircle(&k, &axis);
    if (mode == PairFitMode::Merge || (mode == PairFitMode::Join && on == 0)) {
        const DPT s = Start(axis), e = End(axis);
        if (on == 0) {
            if (Dist(s, w->hint) < Dist(e, w->hint))
                axis.start = AngleOf(axis, k);
            else
                axis.end = AngleOf(axis, k);
        } else if (!SamePoint(&k, &s) && !SamePoint(&k, &e)) {
            const double a = AngleOf(axis, w->hint);
            w->hint = At(axis, a);
            CIRL first = axis;
            first.end = AngleOf(axis, k);
            if (PtOnCircle(&w->hint, &first) != 0)
                axis.end = first.end;
            else
                axis.start = first.end;
        }
    }
    ARC_SIDE r = w->side;
    const bool at_start = Dist(Start(axis), k) < Dist(End(axis), k);
    for (CIRL& f : r.faces) {
        if (at_start)
            f.start = axis.start;
        else
            f.end = axis.end;
    }
    CloseSide(&r);
    return r;
}

int FirstCrossing(const STRAIGHT_SIDE& s, int i, const CIRL& c, DPT* out) {
    DPT p[6];
    const int n = PtCrsLineCircle(&s.lines[i], &c, p);
    if (n > 0) *out = p[0];
    return n;
}
int FirstCrossing(const ARC_SIDE& s, int i, const CIRL& c, DPT* out) {
    DPT p[6];
    const int n = PtCrsCircleCircle(&s.faces[i], &c, p);
    if (n > 0) *out = p[0];
    return n;
}
bool Meets(const STRAIGHT_SIDE& s, int i, const CIRL& c, DPT out[2]) { return LineMeetsCircle(s.lines[i], c, out); }
bool Meets(const ARC_SIDE& s, int i, const CIRL& c, DPT out[2]) { return CirclesMeet(s.faces[i], c, out); }
void Cut(STRAIGHT_SIDE* s, int i, const DPT& c) { SetNearerEnd(&s->lines[i], s->lines[i], c); }
void Cut(ARC_SIDE* s, int i, const DPT& c) { CutArc(&s->faces[i], c); }

// The four corner blocks: each face (or arc) of the first side against each
// arc of the second; a side found to hold a crossing under join is left
// uncut from then on.
template <typename Side1>
void ResolveArcCorners(PairFitMode mode, const Side1& r1, const ARC_SIDE& r2, Side1* w1, ARC_SIDE* w2) {
    bool cut1 = true, cut2 = true;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            DPT c{};
            if (FirstCrossing(r1, i, r2.faces[j], &c) == 0) continue;
            if (mode == PairFitMode::Join) {
                if (InsideSide(c, r1)) cut1 = false;
                if (InsideSide(c, r2)) cut2 = false;
            }
            if (cut1) Cut(w1, i, c);
            if (cut2) Cut(w2, j, c);
            DPT p[2];
            if (!Meets(*w1, 1 - i, w2->faces[1 - j], p)) continue;
            const DPT c2 = Dist(p[0], c) < Dist(p[1], c) ? p[0] : p[1];
            if (cut1) Cut(w1, 1 - i, c2);
            if (cut2) Cut(w2, 1 - j, c2);
        }
    }
}

}  // namespace

PairFitResult FitMixedPair(PairFitMode mode, StraightPairWall* s, ArcPairWall* r) {
    if (s == nullptr || r == nullptr) return PairFitResult::Refused;
    if (!SideFinite(s->side) || !SideFinite(r->side) || !Finite(s->guide_start) || !Finite(s->guide_end) ||
        !Finite(s->hint) || !Finite(r->hint))
        return PairFitResult::Refused;
    LINE axis = Segment(Mid(s->side.lines[kCapS]), Mid(s->side.lines[kCapE]));
    const CIRL arc_axis = AxisOf(r->side);
    DPT p1 = P1(axis), p2 = P2(axis);
    if (SamePoint(&p1, &p2) || !(arc_axis.radius > 0)) return PairFitResult::Refused;

    DPT crossings[6];
    const int n = PtCrsLineCircle(&axis, &arc_axis, crossings);
    DPT x[2];
    if (!LineMeetsCircle(axis, arc_axis, x)) return PairFitResult::Refused;
    if (mode == PairFitMode::Join && n != 0) return PairFitResult::Refused;  // already meeting
    const DPT k = Dist(x[0], s->hint) < Dist(x[1], s->hint) ? x[0] : x[1];

    // The straight axis to K, then onto the wall's reference line.
    DPT g0 = s->guide_start, g1 = s->guide_end;
    if (mode == PairFitMode::Merge || (mode == PairFitMode::Join && PtOnLine(&k, &axis) == 0)) {
        const DPT f = Sub(Mid(s->guide_start, s->guide_end), Mid(p1, p2));
        if (PtOnLine(&k, &axis) == 0) {
            if (Dist(p1, k) < Dist(p2, k))
                p1 = k;
            else
                p2 = k;
        } else {
            s->hint = Foot(s->hint, axis);
            const LINE towards_p1 = Segment(k, p1);
            if (PtOnLine(&s->hint, &towards_p1) != 0)
                p2 = k;
            else
                p1 = k;
        }
        g0 = Add(p1, f), g1 = Add(p2, f);
    }
    STRAIGHT_SIDE r1 = s->side;
    const bool start_end = Dist(g0, k) < Dist(g1, k);
    for (int i : {kFaceA, kFaceB}) {
        const DPT off = Sub(Foot(g0, r1.lines[i]), g0);
        if (start_end)
            SetP1(&r1.lines[i], Add(g0, off));
        else
            SetP2(&r1.lines[i], Add(g1, off));
    }
    CloseSide(&r1);
    const ARC_SIDE r2 = MoveAndRebuild(mode, k, r);

    STRAIGHT_SIDE w1 = r1;
    ARC_SIDE w2 = r2;
    ResolveArcCorners(mode, r1, r2, &w1, &w2);
    CloseSide(&w1);
    CloseSide(&w2);
    if (!SideFinite(w1) || !SideFinite(w2)) return PairFitResult::Refused;
    s->side = w1, s->outline = w1;
    r->side = w2;
    return PairFitResult::Fitted;
}

PairFitResult FitArcPair(PairFitMode mode, ArcPairWall* a, ArcPairWall* b) {
    if (a == nullptr || b == nullptr) return PairFitResult::Refused;
    if (!SideFinite(a->side) || !SideFinite(b->side) || !Finite(a->hint) || !Finite(b->hint))
        return PairFitResult::Refused;
    const CIRL axis_a = AxisOf(a->side), axis_b = AxisOf(b->side);
    if (!(axis_a.radius > 0) || !(axis_b.radius > 0)) return PairFitResult::Refused;
    DPT crossings[6];
    const int n = PtCrsCircleCircle(&axis_a, &axis_b, crossings);
    DPT x[2];
    if (!CirclesMeet(Whole(axis_a), Whole(axis_b), x)) return PairFitResult::Refused;
    if (mode == PairFitMode::Join && n != 0) return PairFitResult::Refused;  // already meeting
    const DPT k = Dist(x[0], b->hint) < Dist(x[1], b->hint) ? x[0] : x[1];

    const ARC_SIDE r1 = MoveAndRebuild(mode, k, a);
    const ARC_SIDE r2 = MoveAndRebuild(mode, k, b);
    ARC_SIDE w1 = r1, w2 = r2;
    ResolveArcCorners(mode, r1, r2, &w1, &w2);
    CloseSide(&w1);
    CloseSide(&w2);
    if (!SideFinite(w1) || !SideFinite(w2)) return PairFitResult::Refused;
    a->side = w1, b->side = w2;
    return PairFitResult::Fitted;
}
