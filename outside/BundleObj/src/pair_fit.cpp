// One side of two straight walls fitted to each other: the axes are cut or
// extended to their crossing (join and merge only), each side is rebuilt as
// a rectangle along its axis, and the faces are made to meet at common
// corners so that the end lines at the junction become one diagonal.
#include "BundleObj/pair_fit.h"

#include <cmath>

#include "BundleObj/BundleObj.h"
#include "geomkit/geometry.h"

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
    const DPT f = Sub(w->guide_mid, Mid(p1, p2));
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
    if (!SideFinite(a->side) || !SideFinite(b->side) || !Finite(a->guide_mid) || !Finite(b->guide_mid) ||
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
