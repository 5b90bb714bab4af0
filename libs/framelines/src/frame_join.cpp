// Whether two frame figures meet, and the trimming that makes consecutive
// figures of a loop meet end to end.
#include <algorithm>
#include <cmath>

#include "frame_support.h"
#include "framelines/framelines.h"

using namespace framelines_internal;

namespace {

constexpr double kEndReach = 0.1;   // ends this near meet
constexpr double kSamePlace = 0.001;

DPT End1(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT End2(const LINE& l) { return DPT{l.x2, l.y2}; }
bool Near(const DPT& a, const DPT& b, double reach) { return Distance(a, b) <= reach; }

// Of two crossings, the one nearer to p (the first only when strictly nearer).
DPT NearerTo(const DPT& p, const DPT* x, int n) {
    if (n == 1) return x[0];
    return Distance(x[0], p) < Distance(x[1], p) ? x[0] : x[1];
}

// The crossing of a line and a circle that lies on both: the second when it
// does, else the first; false when neither does.
bool CrossingOnBoth(const LINE* l, const CIRL* f, DPT* out) {
    DPT x[6]{};
    const int n = PtCrsLineCircle(l, f, x);
    for (int k = std::min(n, 2) - 1; k >= 0; --k) {
        if (PtOnLine(&x[k], l) != 0 && PtOnCircle(&x[k], f) != 0) {
            *out = x[k];
            return true;
        }
    }
    return false;
}

// The answer of a meeting test: the n crossings found, or else 1 when one
// of `ends` lies within reach of one of `others`, that end (the second when
// both do) written to out; 0 when nothing meets.
int Meeting(const DPT* found, int n, std::initializer_list<DPT> ends,
            std::initializer_list<DPT> others, DPT* out) {
    if (n != 0) {
        std::copy(found, found + n, out);
        return n;
    }
    int met = 0;
    for (const DPT& end : ends) {
        for (const DPT& other : others) {
            if (Near(end, other, kEndReach)) {
                out[0] = end;
                met = 1;
            }
        }
    }
    return met;
}

// An angle brought into [0, 2π).
double Turned(double angle) { return angle < 0 ? angle + kTwoPi : angle; }

void SetLength(LINE* l) { l->length = Distance(End1(*l), End2(*l)); }

// Keeps the arcs of a circle the user picked at p.
void KeepArc(CZemInfo& zem, const DPT* p, CIRL* f, std::initializer_list<CIRL> candidates) {
    const POINT pixel = PickPixel(zem, *p, f->header.group);
    KeepByPick(f, candidates, [&](const CIRL& c) { return HitCircle(zem, pixel, c); });
}

// A line in display form cut or stretched to the crossing X: stretched (or
// shortened) at its nearer end when X is off its body, else cut to the side
// the pick pixel lies on.
void TrimShownLine(CZemInfo& zem, LINE* shown, const DPT& x, POINT pixel) {
    DPT cross = x;
    if (PtOnLine(&cross, shown) != 1) {
        const double d1 = Distance(x, End1(*shown));
        const double d2 = Distance(x, End2(*shown));
        if (d1 < d2) {
            shown->x1 = x.x;
            shown->y1 = x.y;
        } else if (d2 < d1) {
            shown->x2 = x.x;
            shown->y2 = x.y;
        }
        return;
    }
    const LINE whole = *shown;
    KeepByPick(shown, {LineThrough(whole, x, End1(whole)), LineThrough(whole, x, End2(whole))},
               [&](const LINE& c) {
                   DPT end{};
                   return zem.IsLine(pixel, &c, &end) == 1;
               });
}

// The full circle f cut between K1, where it meets the figure before it, and
// its crossings with the circle after it, keeping the arc picked at p. An
// arc kept that no longer meets the figure before is stretched back to K1.
template <typename StillMeets>
void CutBeforeCircle(CZemInfo& zem, const DPT* p, const DPT& k1, CIRL* f, CIRL* after,
                     StillMeets&& still_meets) {
    DPT x[6]{};
    const int m = PtCrsCircleCircle(f, after, x);
    if (m == 1) {
        const double a1 = AngleAbout(*f, k1);
        const double b1 = AngleAbout(*f, x[0]);
        KeepArc(zem, p, f, {ArcBetween(*f, a1, b1), ArcBetween(*f, b1, a1)});
        return;
    }
    if (m != 2) return;
    const double angles[3] = {Turned(AngleAbout(*f, k1)), Turned(AngleAbout(*f, x[0])),
                              Turned(AngleAbout(*f, x[1]))};
    const double lo = *std::min_element(angles, angles + 3);
    const double hi = *std::max_element(angles, angles + 3);
    bool has_mid = false;
    double mid = 0;
    for (double a : angles) {
        if (a != lo && a != hi) {
            mid = a;
            has_mid = true;
        }
    }
    if (!has_mid) return;  // two crossings at one place: no arc between them
    KeepArc(zem, p, f, {ArcBetween(*f, lo, mid), ArcBetween(*f, mid, hi), ArcBetween(*f, hi, lo)});
    if (!still_meets(f)) {
        if (Distance(*p, ArcStart(*f)) < Distance(*p, ArcEnd(*f))) {
            f->end = angles[0];
        } else {
            f->start = angles[0];
        }
    }
}

}  // namespace

int CFrameLine::PtCrsLineLine(LINE* a, LINE* b) {
    DPT out[6]{};
    return PtCrsLineLine(a, b, out);
}

int CFrameLine::PtCrsLineLine(LINE* a, LINE* b, DPT* out) {
    DPT x[6]{};
    const int n = ::PtCrsLineLine(a, b, x);
    return Meeting(x, n, {End1(*a), End2(*a)}, {End1(*b), End2(*b)}, out);
}

int CFrameLine::PtCrsCircleCircle(CIRL* c1, CIRL* c2) {
    DPT out[6]{};
    return PtCrsCircleCircle(c1, c2, out);
}

int CFrameLine::PtCrsCircleCircle(CIRL* c1, CIRL* c2, DPT* out) {
    DPT x[6]{};
    const int n = ::PtCrsCircleCircle(c1, c2, x);
    return Meeting(x, n, {ArcStart(*c1), ArcEnd(*c1)}, {ArcStart(*c2), ArcEnd(*c2)}, out);
}

int CFrameLine::PtCrsLineCircle(LINE* a, CIRL* c) {
    DPT out[6]{};
    return PtCrsLineCircle(a, c, out);
}

int CFrameLine::PtCrsLineCircle(LINE* a, CIRL* c, DPT* out) {
    DPT x[6]{};
    const int n = ::PtCrsLineCircle(a, c, x);
    return Meeting(x, n, {ArcStart(*c), ArcEnd(*c)}, {End1(*a), End2(*a)}, out);
}

int CFrameLine::Unite(DPT* p1, DPT* p2, LINE* a, LINE* b) {
    for (const DPT& ea : {End1(*a), End2(*a)}) {
        if (Near(ea, End1(*b), kEndReach) || Near(ea, End2(*b), kEndReach)) return 1;
    }
    // Worked in display form, where the pick pixels are.
    CZemInfo zem;
    LINE a_shown = *a, b_shown = *b;
    if (zem.BasToDspLine(a, &a_shown) == 0 || zem.BasToDspLine(b, &b_shown) == 0) return 1;
    const POINT pixel1 = PickPixel(zem, *p1, a->header.group);
    const POINT pixel2 = PickPixel(zem, *p2, b->header.group);
    DPT x[6];
    x[0] = DPT{NAN, NAN};
    ::PtCrsLineLine(&a_shown, &b_shown, x);
    if (!std::isfinite(x[0].x) || !std::isfinite(x[0].y)) return 1;  // parallel: no crossing
    const DPT cross = x[0];
    TrimShownLine(zem, &a_shown, cross, pixel1);
    TrimShownLine(zem, &b_shown, cross, pixel2);
    for (auto [shown, base] : {std::pair<LINE*, LINE*>{&a_shown, a}, {&b_shown, b}}) {
        shown->header = base->header;
        SetLength(shown);
        shown->angle = std::atan2(shown->y2 - shown->y1, shown->x2 - shown->x1);
        LINE back = *base;
        if (zem.DspToBasLine(shown, &back) != 0) *base = back;
    }
    return 1;
}

int CFrameLine::Unite(DPT* p1, DPT* p2, LINE* a, CIRL* c) {
    const DPT s = ArcStart(*c), e = ArcEnd(*c);
    for (const DPT& end : {End1(*a), End2(*a)}) {
        if (Near(end, s, kEndReach) || Near(end, e, kEndReach)) return 1;
    }
    DPT x[6]{};
    const int n = ::PtCrsLineCircle(a, c, x);
    if (n == 0) return 1;
    const DPT q = NearerTo(*p1, x, n);
    CZemInfo zem;
    const POINT pixel1 = PickPixel(zem, *p1, a->header.group);
    const LINE whole = *a;
    KeepByPick(a, {LineThrough(whole, End1(whole), q), LineThrough(whole, q, End2(whole))},
               [&](const LINE& cand) { return HitLine(zem, pixel1, cand, false); });
    SetLength(a);
    if (IsFull(*c)) return 1;
    const double angle = AngleAbout(*c, q);
    KeepArc(zem, p2, c, {ArcBetween(*c, c->start, angle), ArcBetween(*c, angle, c->end)});
    return 1;
}

int CFrameLine::Unite(DPT* p1, DPT* p2, CIRL* c1, CIRL* c2) {
    DPT x[6]{};
    const int n = ::PtCrsCircleCircle(c1, c2, x);
    if (n == 0) return 1;
    const DPT q = NearerTo(*p1, x, n);
    CZemInfo zem;
    for (auto [c, p] : {std::pair<CIRL*, DPT*>{c1, p1}, {c2, p2}}) {
        if (IsFull(*c) || Near(q, ArcStart(*c), kSamePlace) || Near(q, ArcEnd(*c), kSamePlace))
            continue;
        const double angle = AngleAbout(*c, q);
        KeepArc(zem, p, c, {ArcBetween(*c, c->start, angle), ArcBetween(*c, angle, c->end)});
    }
    return 1;
}

int CFrameLine::Unite(DPT* p, CIRL* before, CIRL* f, LINE* after) {
    DPT k2{};
    if (!CrossingOnBoth(after, f, &k2)) return 1;
    // K1: where the circle before was cut.
    DPT x[6]{};
    const int n = ::PtCrsCircleCircle(before, f, x);
    bool has_k1 = false;
    DPT k1{};
    if (n == 1) {
        k1 = x[0];
        has_k1 = true;
    } else if (n >= 2) {
        for (const DPT& end : {ArcStart(*before), ArcEnd(*before)}) {
            for (int k = 0; k < 2; ++k) {
                if (Near(end, x[k], kSamePlace)) {
                    k1 = x[k];
                    has_k1 = true;
                }
            }
        }
    }
    if (!has_k1) return 1;
    CZemInfo zem;
    const double a1 = AngleAbout(*f, k1), a2 = AngleAbout(*f, k2);
    KeepArc(zem, p, f, {ArcBetween(*f, a2, a1), ArcBetween(*f, a1, a2)});
    return 1;
}

int CFrameLine::Unite(DPT* p, LINE* before, CIRL* f, CIRL* after) {
    DPT k1{};
    if (!CrossingOnBoth(before, f, &k1)) return 1;
    CZemInfo zem;
    CutBeforeCircle(zem, p, k1, f, after, [before](const CIRL* kept) {
        DPT x[6]{};
        return ::PtCrsLineCircle(before, kept, x) != 0;
    });
    return 1;
}

int CFrameLine::Unite(DPT* p, CIRL* before, CIRL* f, CIRL* after) {
    DPT x[6]{};
    const int n = ::PtCrsCircleCircle(before, f, x);
    const DPT s = ArcStart(*before), e = ArcEnd(*before);
    bool has_k1 = false;
    DPT k1{};
    for (int k = 0; k < std::min(n, 2); ++k) {
        if (Near(x[k], s, kSamePlace) || Near(x[k], e, kSamePlace)) {
            k1 = x[k];
            has_k1 = true;
        }
    }
    if (!has_k1) return 1;
    CZemInfo zem;
    CutBeforeCircle(zem, p, k1, f, after, [before](const CIRL* kept) {
        DPT y[6]{};
        return ::PtCrsCircleCircle(before, kept, y) != 0;
    });
    return 1;
}

int CFrameLine::Unite(DPT* p1, DPT* p2, LINE* q, CIRL* f, LINE* r) {
    // Kq: where the line before meets the circle.
    DPT x[6]{};
    const int nq = ::PtCrsLineCircle(q, f, x);
    bool has_kq = false;
    DPT kq{};
    for (int k = std::min(nq, 2) - 1; k >= 0 && !has_kq; --k) {
        if (PtOnLine(&x[k], q) != 0) {
            kq = x[k];
            has_kq = true;
        }
    }
    DPT y[6]{};
    const int nr = ::PtCrsLineCircle(r, f, y);
    if (!has_kq || nr == 0) return 1;
    const DPT kr = NearerTo(*p2, y, nr);
    CZemInfo zem;
    const POINT pixel2 = PickPixel(zem, *p2, r->header.group);
    const LINE whole = *r;
    KeepByPick(r, {LineThrough(whole, End1(whole), kr), LineThrough(whole, kr, End2(whole))},
               [&](const LINE& cand) { return HitLine(zem, pixel2, cand, false); });
    SetLength(r);
    const double aq = AngleAbout(*f, kq), ar = AngleAbout(*f, kr);
    const double lo = std::min(aq, ar), hi = std::max(aq, ar);
    if (IsFull(*f)) {
        KeepArc(zem, p1, f, {ArcBetween(*f, lo, hi), ArcBetween(*f, hi, lo)});
    } else {
        KeepArc(zem, p1, f,
                {ArcBetween(*f, f->start, lo), ArcBetween(*f, lo, hi), ArcBetween(*f, hi, f->end)});
    }
    return 1;
}
