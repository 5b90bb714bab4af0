#include "objects/element_hit_test.h"

#include <cstring>
#include <type_traits>
#include <vector>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "balloonset/balloonset.h"
#include "clothoidset/clothoidset.h"
#include "labelset/labelset.h"
#include "mtextset/mtextset.h"
#include "objects/element_owner.h"
#include "objects/window_form.h"
#include "objset/objset.h"
#include "polyset/polyset.h"
#include "shared/element_arrays.h"
#include "splineset/splineset.h"
#include "zeminfo/zeminfo.h"

namespace element_hit_test {

namespace {

using element_figures::ElementKind;
using element_figures::Figures;
using K = ElementKind;
using element_owner::Held;
using element_owner::Of;
using element_owner::Owner;
using element_owner::OwnerOf;
using element_owner::PatternOwner;
using window_form::ToWindow;

// The hit test of each record type.
bool Hit(CZemInfo& z, POINT c, const PTDT* r) { return z.IsPoint(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const LINE* r) {
    DPT end{};
    return z.IsLine(c, r, &end) != 0;
}
bool Hit(CZemInfo& z, POINT c, const CIRL* r) { return z.IsCircle(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const DAEN* r) { return z.IsEllipse(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const S_WORD* r) { return z.IsWord(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const SPLN* r) { return z.IsSpline(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const POLY* r) { return z.IsPolyline(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const LABEL* r) { return z.IsLabel(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const BALLOON* r) { return z.IsBalloon(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const MEASURE* r) { return z.IsMeasure(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const HATCH* r) { return z.IsHatching(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const CONTOUR* r) { return z.IsContour(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const SURVEY* r) { return z.IsSurvey(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const SECTION* r) { return z.IsSection(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const PAPER_FRAME* r) { return z.IsPframe(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const RCBONE* r) { return z.IsRcbone(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const RCBMSR* r) { return z.IsRcbmsr(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const RCBSIGN* r) { return z.IsRcbsign(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const CLOSOID* r) { return z.IsClosoid(c, r) != 0; }
bool Hit(CZemInfo& z, POINT c, const ROAD* r) { return z.IsRoad(c, r) != 0; }

// A copy of the record in window form (with arrays of its own) under the
// click. A record that cannot be converted is not hit.
// A record without arrays of its own is copied on the stack: a click walks
// every figure of every element, and a copy on the heap for each of them
// cost more than its test.
template <typename R>
bool HitWhole(CZemInfo& zem, POINT click, const R& base) {
    if constexpr (std::is_same_v<R, PTDT> || std::is_same_v<R, LINE> || std::is_same_v<R, CIRL> ||
                  std::is_same_v<R, DAEN> || std::is_same_v<R, S_WORD>) {
        R shown;
        std::memcpy(&shown, &base, sizeof(R));
        return ToWindow(zem, &base, &shown) && Hit(zem, click, &shown);
    } else {
        ElementArrays arrays;
        R* shown = arrays.Of(base);
        return ToWindow(zem, &base, shown) && Hit(zem, click, shown);
    }
}

bool PickableOwner(const Owner& o) { return Pickable(o.group, o.layer); }

// One figure list of an element: hit when a figure is, ending at the first
// figure that is not pickable.
template <typename R>
bool ListHit(CZemInfo& zem, POINT click, const R* figures, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const R& f = figures[i];
        const int g = f.header.group;
        const int l = f.header.layer;
        if (!Pickable(g, l)) return false;
        if (HitWhole(zem, click, f)) return true;
    }
    return false;
}

template <typename R>
bool ListHit(CZemInfo& zem, POINT click, const std::vector<R>& figures) {
    return ListHit(zem, click, figures.data(), static_cast<int32_t>(figures.size()));
}

// A placed block: its figures and its elements list by list, each list
// ending at its first element that is not pickable.
bool BlockHit(CZemInfo& zem, POINT click, const OBJECT& block) {
    const OBJ_COUNT c = block.counts;
    if (ListHit(zem, click, block.points, Held(c.point_count, block.points))) return true;
    if (ListHit(zem, click, block.lines, Held(c.line_count, block.lines))) return true;
    if (ListHit(zem, click, block.circles, Held(c.circle_count, block.circles))) return true;
    if (ListHit(zem, click, block.ellipses, Held(c.ellipse_count, block.ellipses))) return true;
    if (ListHit(zem, click, block.texts, Held(c.text_count, block.texts))) return true;
    // A spline without points draws nothing and so is passed over.
    for (int32_t i = 0; i < Held(c.spline_count, block.splines); ++i) {
        const SPLN& s = block.splines[i];
        if (!PickableOwner(OwnerOf(s))) break;
        const int32_t points = s.count;
        if (points > 0 && HitWhole(zem, click, s)) return true;
    }
    if (ListHit(zem, click, block.polylines, Held(c.polyline_count, block.polylines))) return true;
    if (ListHit(zem, click, block.labels, Held(c.label_count, block.labels))) return true;
    if (ListHit(zem, click, block.balloons, Held(c.balloon_count, block.balloons))) return true;
    // A dimension is shown with the group and layer of its first text.
    for (int32_t i = 0; i < Held(c.measure_count, block.measures); ++i) {
        const MEASURE& m = block.measures[i];
        if (!PickableOwner(Of(m.texts[0].header))) break;
        if (HitWhole(zem, click, m)) return true;
    }
    // A hatching is shown with the group and layer of its pattern. One whose
    // pattern is empty draws nothing: it is never touched and does not end
    // the scan of the block's other hatchings.
    for (int32_t i = 0; i < Held(c.hatch_count, block.hatchings); ++i) {
        const HATCH& h = block.hatchings[i];
        Owner owner{};
        if (!PatternOwner(h, &owner)) continue;
        if (!PickableOwner(owner)) break;
        if (HitWhole(zem, click, h)) return true;
    }
    return false;
}

// The figures of element `index` of a figure-list kind, list by list, in
// `f` (emptied first: one scratch serves a whole list's walk, so that its
// arrays are not made again for every element).
bool FiguresHit(CZemInfo& zem, POINT click, ElementKind kind, long index, Figures& f) {
    f.points.clear();
    f.lines.clear();
    f.circles.clear();
    f.ellipses.clear();
    f.texts.clear();
    if (!element_figures::AppendListed(zem, kind, index, element_figures::Release::kTouched, &f)) return false;
    // A grid's points are not among the figures it is picked by.
    if (kind != K::kGrid && ListHit(zem, click, f.points)) return true;
    return ListHit(zem, click, f.lines) || ListHit(zem, click, f.circles) ||
           ListHit(zem, click, f.ellipses) || ListHit(zem, click, f.texts);
}

bool MultiTextHit(CZemInfo& zem, POINT click, long index) {
    const MTEXT& text = CMtextList::data[index];
    if (!PickableOwner(Of(text.head.header))) return false;
    Figures f;
    const CMtextList texts;
    element_figures::Append(texts, text, &f);
    for (const S_WORD& line : f.texts) {
        if (HitWhole(zem, click, line)) return true;
    }
    return false;
}

template <typename List>
long FirstWholeHit(CZemInfo& zem, POINT click, long count) {
    for (long i = 0; i < count; ++i) {
        const auto& element = List::data[i];
        if (!PickableOwner(OwnerOf(element))) continue;
        if constexpr (std::is_same_v<std::decay_t<decltype(element)>, SPLN>) {
            const int32_t points = element.count;
            if (points < 1) continue;
        }
        if (HitWhole(zem, click, element)) return i;
    }
    return -1;
}

long FirstHit(CZemInfo& zem, POINT click, ElementKind kind) {
    const long count = element_figures::CountOf(kind);
    switch (kind) {
        case K::kBlock:
            for (long i = 0; i < count; ++i) {
                if (BlockHit(zem, click, CObjectList::data[i])) return i;
            }
            return -1;
        case K::kMultiText:
            for (long i = 0; i < count; ++i) {
                if (MultiTextHit(zem, click, i)) return i;
            }
            return -1;
        case K::kSpline: return FirstWholeHit<CSplineList>(zem, click, count);
        case K::kPolyline: return FirstWholeHit<CPolyList>(zem, click, count);
        case K::kLabel: return FirstWholeHit<CLabelList>(zem, click, count);
        case K::kBalloon: return FirstWholeHit<CBalloonList>(zem, click, count);
        case K::kContour: return FirstWholeHit<CIsoLineList>(zem, click, count);
        case K::kSurvey: return FirstWholeHit<CSurveyPtList>(zem, click, count);
        case K::kSection: return FirstWholeHit<CCrossList>(zem, click, count);
        case K::kPaperFrame: return FirstWholeHit<CSheetFrameList>(zem, click, count);
        case K::kRebar: return FirstWholeHit<CRebarList>(zem, click, count);
        case K::kRebarDim: return FirstWholeHit<CRebarDimList>(zem, click, count);
        case K::kRebarMark: return FirstWholeHit<CRebarMarkList>(zem, click, count);
        case K::kClothoid: return FirstWholeHit<CClosoidList>(zem, click, count);
        case K::kRoad: return FirstWholeHit<CRouteList>(zem, click, count);
        default: {
            Figures scratch;
            for (long i = 0; i < count; ++i) {
                if (FiguresHit(zem, click, kind, i, scratch)) return i;
            }
            return -1;
        }
    }
}

}  // namespace

bool Pickable(int group, int layer) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || t->layer == nullptr) return false;
    if (group < 0 || group >= t->head.groups || layer < 0 || layer >= t->head.layers) return false;
    return (t->group[group].flags & 0x0F) == 1 && t->layer[layer].state == 1;
}

int HitTestElements(CZemInfo& zem, POINT click, Touched* out) {
    int touched = 0;
    for (const element_figures::ReleaseRow& row : element_figures::kTouchedOrder) {
        const int k = static_cast<int>(row.kind);
        out->index[k] = static_cast<int32_t>(FirstHit(zem, click, row.kind));
        if (out->index[k] >= 0) touched = 1;
    }
    return touched;
}

}  // namespace element_hit_test
