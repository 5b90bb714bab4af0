// The selection filter of the takes and the extent of block 1.
#include <algorithm>
#include <cmath>
#include <limits>

#include "listcommon/civil_list.h"
#include "pick_internal.h"

using namespace workset_pick;

SELECT_INFO CWorkList::f_select;

namespace {

// Whether `value` is among the first `count` entries of a list of
// `capacity` (a count beyond the capacity reads no further than it).
template <typename T, typename V>
bool Listed(const T* list, int count, int capacity, V value) {
    const int n = std::clamp(count, 0, capacity);
    for (int k = 0; k < n; ++k) {
        const T entry = list[k];
        if (entry == static_cast<T>(value)) return true;
    }
    return false;
}

// The answer from the matches and the enabled criteria.
int Verdict(int enabled, int matched) {
    if (enabled == 0) return 1;
    switch (CWorkList::f_select.mode) {
        case 0:
            return matched >= 1 ? 1 : 0;
        case 1:
            return matched == enabled ? 1 : 0;
        default:
            return 0;
    }
}

}  // namespace

int CWorkList::EnabledAttribute(const H_FIG* header) {
    if (header == nullptr) return 0;
    const SELECT_INFO& f = f_select;
    const H_FIG h = *header;
    int enabled = 0, matched = 0;
    auto criterion = [&](uint8_t on, bool match) {
        enabled += on;
        if (on == 1 && match) ++matched;
    };
    criterion(f.colour_on, Listed(f.colours, f.colour_count, 20, static_cast<int32_t>(h.colour)));
    criterion(f.line_kind_on, Listed(f.line_kinds, f.line_kind_count, 20, h.line_kind));
    criterion(f.width_on, Listed(f.widths, f.width_count, 20, h.line_width));
    criterion(f.group_on, Listed(f.groups, f.group_count, 1024, static_cast<int32_t>(h.group)));
    criterion(f.layer_on, Listed(f.layers, f.layer_count, 1024, static_cast<int32_t>(h.layer)));
    criterion(f.kind_on, Listed(f.kinds, f.kind_count, 20, static_cast<int32_t>(h.flag)));
    return Verdict(enabled, matched);
}

int CWorkList::EnabledAttribute(const H_WRD* header) {
    if (header == nullptr) return 0;
    const SELECT_INFO& f = f_select;
    const H_WRD h = *header;
    int enabled = 0, matched = 0;
    auto criterion = [&](uint8_t on, bool match) {
        enabled += on;
        if (on == 1 && match) ++matched;
    };
    criterion(f.colour_on, Listed(f.colours, f.colour_count, 20, static_cast<int32_t>(h.colour)));
    criterion(f.group_on, Listed(f.groups, f.group_count, 1024, static_cast<int32_t>(h.group)));
    criterion(f.layer_on, Listed(f.layers, f.layer_count, 1024, static_cast<int32_t>(h.layer)));
    criterion(f.kind_on, Listed(f.kinds, f.kind_count, 20, static_cast<int32_t>(h.kind)));
    return Verdict(enabled, matched);
}

int CWorkList::EnabledAttribute(int code, const H_FIG* header) {
    if (header == nullptr) return 0;
    H_FIG copy = *header;
    if (copy.flag == 0) copy.flag = static_cast<uint8_t>(code);
    return EnabledAttribute(&copy);
}

int CWorkList::EnabledAttribute(int code, const H_WRD* header) {
    if (header == nullptr) return 0;
    H_WRD copy = *header;
    if (copy.kind == 0) copy.kind = static_cast<uint8_t>(code);
    return EnabledAttribute(&copy);
}

namespace {

using listcommon::FigureBox;

constexpr double kTwoPi = 6.283185307179586;

// Whether the direction `a` lies on the counter-clockwise sweep from `s`
// to `e`; equal ends (within 0.001, also a whole turn apart) sweep all.
bool OnSweep(double a, double s, double e) {
    auto turn = [](double v) { return v - std::floor(v / kTwoPi) * kTwoPi; };
    const double span = turn(e - s);
    if (span < 0.001 || span > kTwoPi - 0.001) return true;
    return turn(a - s) <= span;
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
void AddElements(FigureBox& box, int kind) {
    R* records = static_cast<R*>(CWorkList::obj.blk1[kind]);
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

int CWorkList::GetOutsideRect1(DPT* min, DPT* max) {
    if (min == nullptr || max == nullptr || ExistData() == 0) return 0;
    FigureBox box;
    Pick::WalkBlockOne<PTDT>(*this, [&](const PTDT& p) { box.Take(p); });
    Pick::WalkBlockOne<LINE>(*this, [&](const LINE& l) { box.Take(l); });
    Pick::WalkBlockOne<CIRL>(*this, [&](const CIRL& c) { box.Take(c); });
    Pick::WalkBlockOne<DAEN>(*this, [&](const DAEN& d) { AddEllipse(box, d); });
    Pick::WalkBlockOne<S_WORD>(*this, [&](const S_WORD& w) { box.Take(w); });
    AddElements<CStreetList, STREET>(box, kObjStreet);
    AddElements<CWallList, WALL>(box, kObjWall);
    AddElements<CPillarList, PILLAR>(box, kObjPillar);
    AddElements<CArcObjList, ARCOBJ>(box, kObjArcObj);
    AddElements<COpenwallList, OPEN>(box, kObjOpen);
    AddElements<CSteelList, STEEL>(box, kObjSteel);
    AddElements<CSignList, SIGN>(box, kObjSign);
    AddElements<CHatchingList, HATCH>(box, kObjHatch);
    AddElements<CObjectList, OBJECT>(box, kObjObject);
    AddElements<CMeasureList, MEASURE>(box, kObjMeasure);
    AddElements<CMtextList, MTEXT>(box, kObjMtext);
    AddElements<CStairList, STAIR>(box, kObjStair);
    AddElements<CKutaiList, KUTAI>(box, kObjKutai);
    AddElements<CBitmapList, BMPDATA>(box, kObjBitmap);
    AddElements<CSplineList, SPLN>(box, kObjSpline);
    AddElements<CPolyList, POLY>(box, kObjPoly);
    AddElements<CLabelList, LABEL>(box, kObjLabel);
    AddElements<CBalloonList, BALLOON>(box, kObjBalloon);
    AddElements<CIsoLineList, CONTOUR>(box, kObjContour);
    AddElements<CSurveyPtList, SURVEY>(box, kObjSurvey);
    AddElements<CCrossList, SECTION>(box, kObjSection);
    AddElements<CSheetFrameList, PAPER_FRAME>(box, kObjFrame);
    AddElements<CRebarList, RCBONE>(box, kObjRebar);
    AddElements<CRebarDimList, RCBMSR>(box, kObjRebarDim);
    AddElements<CRebarMarkList, RCBSIGN>(box, kObjRebarMark);
    AddElements<CClosoidList, CLOSOID>(box, kObjClosoid);
    AddElements<CRouteList, ROAD>(box, kObjRoad);
    return box.WriteTo(min, max) ? 1 : 0;
}
