// The extent and centre of a block of the buffer: its single figures, then
// its elements through their own lists.
#include <cmath>
#include <limits>

#include "listcommon/civil_list.h"
#include "pick_internal.h"

using listcommon::FigureBox;

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kQuarter = kTwoPi / 4;

double Turn(double v) { return v - std::floor(v / kTwoPi) * kTwoPi; }

// Whether the direction `a` lies on the counter-clockwise sweep from `s`
// to `e`; equal ends (within 0.001, also a whole turn apart) sweep all.
bool OnSweep(double a, double s, double e) {
    const double span = Turn(e - s);
    if (span < 0.001 || span > kTwoPi - 0.001) return true;
    return Turn(a - s) <= span;
}

// The arc's ends and sample points, and the circle's rightmost, topmost,
// leftmost and lowest points wherever the sweep passes them, however far
// its angles lie from 0: the box never misses a part of the arc.
void AddArc(FigureBox& box, const CIRL& c) {
    box.Take(c);
    const double pi = kTwoPi / 2, r = c.radius;
    double a = Turn(c.start), b = Turn(c.end);
    if (std::fabs(c.start * 180 / pi - c.end * 180 / pi) <= 0.001) a = b = 0;
    if (a > pi) a -= kTwoPi;
    if (b > pi) b -= kTwoPi;
    if (a >= b) b += kTwoPi;
    // Every quadrant angle the unwrapped sweep can reach, -pi/2 to 5pi/2.
    const DPT extremes[4] = {{c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}, {c.x, c.y - r}};
    for (int k = -1; k <= 5; ++k) {
        const double q = k * kQuarter;
        if (a <= q && q <= b) box.Take(extremes[(k + 4) % 4]);
    }
}

// The ellipse's extremes in x and y (parameters where the tilted curve
// turns), each kept when its direction from the centre lies on the arc.
void AddEllipse(FigureBox& box, const DAEN& d) {
    DPT s, e;
    GetEllipseSpt(&d, &s);
    GetEllipseEpt(&d, &e);
    box.Take(s);
    box.Take(e);
    const double a = d.axis_x / 2, b = d.axis_y / 2, c = std::cos(d.tilt), sn = std::sin(d.tilt);
    const double tx = std::atan2(-b * sn, a * c), ty = std::atan2(b * c, a * sn);
    for (double t : {tx, tx + kTwoPi / 2, ty, ty + kTwoPi / 2}) {
        const double u = a * std::cos(t), v = b * std::sin(t);
        if (OnSweep(std::atan2(v, u), d.start, d.end)) {
            box.Take(DPT{d.x + u * c - v * sn, d.y + u * sn + v * c});
        }
    }
}

// A list's own rectangle of one of its records, whether the list keeps
// the operation public or protected.
template <typename List>
struct Extent : List {
    using List::GetOutsideRect;
};

template <typename List, typename R>
void AddElements(FigureBox& box, int kind, int block) {
    R* records = static_cast<R*>(block == 2 ? CWorkList::obj.blk2[kind] : CWorkList::obj.blk1[kind]);
    const int32_t n = CWorkList::obj.num[kind];
    if (records == nullptr || n <= 0) return;
    Extent<List> list;
    constexpr double kFar = std::numeric_limits<double>::infinity();
    for (int32_t i = 0; i < n; ++i) {
        // Some lists write the two corners, others widen the ones they are
        // given: from an empty box both give the record's own.
        DPT p{kFar, kFar}, q{-kFar, -kFar};
        if (list.GetOutsideRect(&records[i], &p, &q) == 0) continue;
        for (const DPT& corner : {p, q}) {
            if (std::isfinite(corner.x) && std::isfinite(corner.y)) box.Take(corner);
        }
    }
}

}  // namespace

struct CWorkList::Extents {
    static int Measure(CWorkList& w, int block, DPT* min, DPT* max) {
        if (min == nullptr || max == nullptr || w.ExistData() == 0) return 0;
        const bool two = block == 2;
        FigureBox box;
        Pick::WalkBlock<PTDT>(w, two, [&](const PTDT& p) { box.Take(p); });
        Pick::WalkBlock<LINE>(w, two, [&](const LINE& l) { box.Take(l); });
        Pick::WalkBlock<CIRL>(w, two, [&](const CIRL& c) { AddArc(box, c); });
        Pick::WalkBlock<DAEN>(w, two, [&](const DAEN& d) { AddEllipse(box, d); });
        Pick::WalkBlock<S_WORD>(w, two, [&](const S_WORD& t) { box.Take(t); });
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
