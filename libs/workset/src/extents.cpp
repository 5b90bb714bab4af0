// The extent and centre of a block of the buffer: its single figures, then
// its elements through their own lists.
//
// The box starts at the block's first single figure's own point (a point's
// position, a line's first end, a circle's or ellipse's centre, a text's
// first corner), taken before that figure is judged, and then only grows.
// A figure with a coordinate beyond 2^32 in magnitude (or not a number) is
// left out whole; a block of elements alone starts at its first point.
#include <cmath>
#include <limits>

#include "geomkit/geometry.h"
#include "pick_internal.h"
#include "math/pi.h"

namespace {

// The turn and its quarters as the stored angles are reckoned; as doubles
// the quarters of a whole turn from 0 fall exactly on them.
constexpr double kTwoPi = 2 * korvo_math::kPi;
using korvo_math::kPi;
constexpr double kQuarter = kTwoPi / 4;
// The largest magnitude a single figure's coordinate may have.
constexpr double kBound = 4294967296.0;

bool InBound(double c) { return -kBound <= c && c <= kBound; }
bool InBound(const DPT& p) { return InBound(p.x) && InBound(p.y); }

double Turn(double v) { return v - std::floor(v / kTwoPi) * kTwoPi; }

// The running box of one measurement.
class Box {
public:
    bool Seeded() const { return seeded_; }
    // The first reference point starts the box; later ones are ignored. A
    // point that is not finite starts nothing: the next one does.
    void Seed(const DPT& p) {
        if (seeded_ || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
        lo_ = hi_ = p;
        seeded_ = true;
    }
    void Widen(const DPT& p) {
        const double x = p.x, y = p.y;
        if (!seeded_) return Seed(p);
        if (x < lo_.x) lo_.x = x;
        if (y < lo_.y) lo_.y = y;
        if (x > hi_.x) hi_.x = x;
        if (y > hi_.y) hi_.y = y;
    }
    bool WriteTo(DPT* min, DPT* max) const {
        if (!seeded_) return false;
        *min = lo_;
        *max = hi_;
        return true;
    }

private:
    bool seeded_ = false;
    DPT lo_{};
    DPT hi_{};
};

// The running angles of a sweep from `s` to `e`: from above -pi, the end
// after the start and at most a whole turn on; ends that count as equal
// give a whole turn from 0.
struct Sweep {
    double from, to;
};
Sweep Unwrap(double s, double e, bool whole) {
    double a = Turn(s), b = Turn(e);
    if (whole) a = b = 0;
    if (a > kPi) a -= kTwoPi;
    if (b > kPi) b -= kTwoPi;
    if (a >= b) b += kTwoPi;
    return Sweep{a, b};
}

// How far a figure reaches to the right, top, left and bottom.
struct Reach {
    double right, top, left, bottom;
};

// Five points of the sweep at equal steps, the ends included; a point
// whose step passed the direction of an extreme takes that extreme's
// coordinate. Every such direction the running angles can reach (-pi/2 up
// to 5pi/2) is looked at, so the five points span the sweep's whole box.
template <typename At>
void FivePoints(const Sweep& sweep, const Reach& reach, At at, DPT out[5]) {
    const double step = std::fabs(sweep.to - sweep.from) / 4;
    double previous = sweep.from;
    for (int k = 0; k < 5; ++k) {
        const double t = sweep.from + k * step;
        DPT p = at(t);
        for (int q = -1; q <= 5; ++q) {
            const double direction = q * kQuarter;
            if (!(previous < direction && direction <= t)) continue;
            switch ((q + 4) % 4) {
                case 0: p.x = reach.right; break;
                case 1: p.y = reach.top; break;
                case 2: p.x = reach.left; break;
                default: p.y = reach.bottom; break;
            }
        }
        out[k] = p;
        previous = t;
    }
}

bool AllInBound(const DPT* points, int n) {
    for (int k = 0; k < n; ++k) {
        if (!InBound(points[k])) return false;
    }
    return true;
}

void AddPoint(Box& box, const PTDT& f) {
    const DPT p{f.x, f.y};
    box.Seed(p);
    if (InBound(p)) box.Widen(p);
}

void AddLine(Box& box, const LINE& f) {
    const DPT a{f.x1, f.y1}, b{f.x2, f.y2};
    box.Seed(a);
    if (!InBound(a) || !InBound(b)) return;
    box.Widen(a);
    box.Widen(b);
}

void AddArc(Box& box, const CIRL& c) {
    const double cx = c.x, cy = c.y, r = c.radius, s = c.start, e = c.end;
    box.Seed(DPT{cx, cy});
    if (!(0 < r && r < kBound)) return;
    const Sweep sweep = Unwrap(s, e, std::fabs(s * 180 / kPi - e * 180 / kPi) <= 0.001);
    DPT points[5];
    FivePoints(sweep, Reach{cx + r, cy + r, cx - r, cy - r},
               [&](double t) { return DPT{cx + r * std::cos(t), cy + r * std::sin(t)}; }, points);
    if (!AllInBound(points, 5)) return;
    for (const DPT& p : points) box.Widen(p);
}

// Whether the direction `a` lies on the counter-clockwise sweep from `s`
// to `e`; ends within 0.001 of each other, also a whole turn apart, sweep
// all.
bool OnSweep(double a, double s, double e) {
    const double span = Turn(e - s);
    if (span < 0.001 || span > kTwoPi - 0.001) return true;
    return Turn(a - s) <= span;
}

// A tilted ellipse's ends and the points where its curve turns in x and in
// y, each where its direction from the centre lies on the arc: the exact
// box, which chords along the curve would fall short of.
void AddTiltedEllipse(Box& box, const DAEN& d) {
    DPT ends[2];
    GetEllipseSpt(&d, &ends[0]);
    GetEllipseEpt(&d, &ends[1]);
    for (const DPT& p : ends) box.Widen(p);
    const double a = d.axis_x / 2, b = d.axis_y / 2, c = std::cos(d.tilt), sn = std::sin(d.tilt);
    const double tx = std::atan2(-b * sn, a * c), ty = std::atan2(b * c, a * sn);
    for (double t : {tx, tx + kPi, ty, ty + kPi}) {
        const double u = a * std::cos(t), v = b * std::sin(t);
        if (OnSweep(std::atan2(v, u), d.start, d.end)) box.Widen(DPT{d.x + u * c - v * sn, d.y + u * sn + v * c});
    }
}

void AddEllipse(Box& box, const DAEN& d) {
    const double cx = d.x, cy = d.y, a1 = d.axis_x, a2 = d.axis_y, s = d.start, e = d.end;
    box.Seed(DPT{cx, cy});
    if (!(0 < a1 && a1 < kBound) || !(0 < a2 && a2 < kBound)) return;
    const Sweep sweep = Unwrap(s, e, std::fabs(s - e) <= 0.001);
    // The point of the untilted curve in direction t from the centre.
    const auto at = [&](double t) {
        const double u = 2 * std::cos(t) / a1, v = 2 * std::sin(t) / a2;
        const double rho = 1 / std::sqrt(u * u + v * v);
        return DPT{cx + rho * std::cos(t), cy + rho * std::sin(t)};
    };
    DPT points[5];
    FivePoints(sweep, Reach{cx + a1 / 2, cy + a2 / 2, cx - a1 / 2, cy - a2 / 2}, at, points);
    if (!AllInBound(points, 5)) return;
    if (std::cos(d.tilt) == 1.0) {
        for (const DPT& p : points) box.Widen(p);
    } else {
        AddTiltedEllipse(box, d);
    }
}

void AddText(Box& box, const S_WORD& t) {
    const DPT corners[4] = {t.c1, t.c2, t.c3, t.c4};
    box.Seed(corners[0]);
    if (!AllInBound(corners, 4)) return;
    for (const DPT& p : corners) box.Widen(p);
}

// A list's own rectangle of one of its records, whether the list keeps
// the operation public or protected.
template <typename List>
struct Extent : List {
    using List::GetOutsideRect;
};

template <typename List, typename R>
void AddElements(Box& box, int kind, int block) {
    R* records = static_cast<R*>(block == 2 ? CWorkList::obj.blk2[kind] : CWorkList::obj.blk1[kind]);
    const int32_t n = CWorkList::obj.num[kind];
    if (records == nullptr || n <= 0) return;
    Extent<List> list;
    constexpr double kFar = std::numeric_limits<double>::infinity();
    for (int32_t i = 0; i < n; ++i) {
        // Some lists write the two corners, others widen the ones they are
        // given: from an empty box both give the record's own. A record
        // without figures leaves them as they were and adds nothing.
        DPT p{kFar, kFar}, q{-kFar, -kFar};
        list.GetOutsideRect(&records[i], &p, &q);
        for (const DPT& corner : {p, q}) {
            if (std::isfinite(corner.x) && std::isfinite(corner.y)) box.Widen(corner);
        }
    }
}

}  // namespace

struct CWorkList::Extents {
    static bool HasSingleFigures() {
        for (int kind = 0; kind < kWorkKinds; ++kind) {
            if (data.pos.count[kind] > 0) return true;
        }
        return false;
    }

    static void SingleFigures(CWorkList& w, bool two, Box& box) {
        Pick::WalkBlock<PTDT>(w, two, [&](const PTDT& p) { AddPoint(box, p); });
        Pick::WalkBlock<LINE>(w, two, [&](const LINE& l) { AddLine(box, l); });
        Pick::WalkBlock<CIRL>(w, two, [&](const CIRL& c) { AddArc(box, c); });
        Pick::WalkBlock<DAEN>(w, two, [&](const DAEN& d) { AddEllipse(box, d); });
        Pick::WalkBlock<S_WORD>(w, two, [&](const S_WORD& t) { AddText(box, t); });
    }

    static void Elements(CWorkList& w, int block, Box& box) {
        if (!HasSingleFigures()) box.Seed(block == 2 ? w.GetFirstPt2() : w.GetFirstPt1());
        AddElements<CStreetList, STREET>(box, kObjStreet, block);
        AddElements<CWallList, WALL>(box, kObjWall, block);
        AddElements<CPillarList, PILLAR>(box, kObjPillar, block);
        AddElements<CArcObjList, ARCOBJ>(box, kObjArcObj, block);
        AddElements<COpenwallList, OPEN>(box, kObjOpen, block);
        AddElements<CSteelList, STEEL>(box, kObjSteel, block);
        AddElements<CSignList, SIGN>(box, kObjSign, block);
        AddElements<CHatchingList, HATCH>(box, kObjHatch, block);
        AddElements<CObjectList, OBJECT>(box, kObjObject, block);
        AddElements<CMeasureList, MEASURE>(box, kObjMeasure, block);
        AddElements<CMtextList, MTEXT>(box, kObjMtext, block);
        AddElements<CStairList, STAIR>(box, kObjStair, block);
        AddElements<CKutaiList, KUTAI>(box, kObjKutai, block);
        AddElements<CBitmapList, BMPDATA>(box, kObjBitmap, block);
        AddElements<CSplineList, SPLN>(box, kObjSpline, block);
        AddElements<CPolyList, POLY>(box, kObjPoly, block);
        AddElements<CLabelList, LABEL>(box, kObjLabel, block);
        AddElements<CBalloonList, BALLOON>(box, kObjBalloon, block);
        AddElements<CIsoLineList, CONTOUR>(box, kObjContour, block);
        AddElements<CSurveyPtList, SURVEY>(box, kObjSurvey, block);
        AddElements<CCrossList, SECTION>(box, kObjSection, block);
        AddElements<CSheetFrameList, PAPER_FRAME>(box, kObjFrame, block);
        AddElements<CRebarList, RCBONE>(box, kObjRebar, block);
        AddElements<CRebarDimList, RCBMSR>(box, kObjRebarDim, block);
        AddElements<CRebarMarkList, RCBSIGN>(box, kObjRebarMark, block);
        AddElements<CClosoidList, CLOSOID>(box, kObjClosoid, block);
        AddElements<CRouteList, ROAD>(box, kObjRoad, block);
    }

    // 0, the corners untouched, for an empty buffer (insertion links alone
    // count as empty) and for one whose figures give no finite point.
    static int Measure(CWorkList& w, int block, DPT* min, DPT* max) {
        if (min == nullptr || max == nullptr || w.ExistData() == 0) return 0;
        Box box;
        SingleFigures(w, block == 2, box);
        Elements(w, block, box);
        return box.WriteTo(min, max) ? 1 : 0;
    }

    static int Centre(CWorkList& w, int block, DPT* centre) {
        DPT lo, hi;
        if (centre == nullptr || Measure(w, block, &lo, &hi) == 0) return 0;
        *centre = DPT{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
        return 1;
    }
};

int CWorkList::GetOutsideRect1(DPT* min, DPT* max) { return Extents::Measure(*this, 1, min, max); }
int CWorkList::GetOutsideRect2(DPT* min, DPT* max) { return Extents::Measure(*this, 2, min, max); }
int CWorkList::GetCenter1(DPT* centre) { return Extents::Centre(*this, 1, centre); }
int CWorkList::GetCenter2(DPT* centre) { return Extents::Centre(*this, 2, centre); }
