// Erasing from the drawing what a take by rectangle copied into block 1:
// the records are found by their ids, so that the erase deletes exactly
// what the buffer holds of them (its undo record) and never a record the
// take left out; an empty buffer deletes nothing.
#include "erase_internal.h"
#include "draw/draw.h"
#include "listcommon/drawing_window.h"
#include "store_sweep.h"

using namespace workset_internal;

namespace workset_erase {

namespace {

template <typename T>
bool FirstOf(const T* figures, long n, int32_t* id) {
    if (figures == nullptr || n <= 0) return false;
    *id = figures[0].header.id;
    return true;
}

}  // namespace

bool ElementId(int kind, const char* r, int32_t* id) {
    bool found = false;
    const bool figured = workset_take::ForFigureArrays(kind, r, [&](const auto* figures, long n) {
        if (!found) found = FirstOf(figures, n, id);
    });
    if (figured) {
        if (found || kind != kObjHatch) return found;
        // A hatching without pattern figures: by its boundary.
        const HATCH& h = *reinterpret_cast<const HATCH*>(r);
        return FirstOf(h.boundary_lines, h.boundary_line_count, id) ||
               FirstOf(h.boundary_circles, h.boundary_circle_count, id);
    }
    switch (kind) {
        case kObjObject:
            *id = reinterpret_cast<const OBJECT*>(r)->head.obj_no;
            return true;
        case kObjLink:
            *id = reinterpret_cast<const LINK*>(r)->head.obj_no;
            return true;
        case kObjMtext:
            *id = reinterpret_cast<const MTEXT*>(r)->head.header.id;
            return true;
        case kObjBitmap:
            *id = reinterpret_cast<const BMPDATA*>(r)->header.id;
            return true;
        case kObjPoly:
            *id = reinterpret_cast<const POLY*>(r)->header.id;
            return true;
        case kObjSpline:
            *id = reinterpret_cast<const SPLN*>(r)->header.id;
            return true;
        case kObjLabel:
            *id = reinterpret_cast<const LABEL*>(r)->header.id;
            return true;
        case kObjBalloon:
            *id = reinterpret_cast<const BALLOON*>(r)->header.id;
            return true;
        case kObjContour:
            *id = reinterpret_cast<const CONTOUR*>(r)->head.header.id;
            return true;
        case kObjSurvey:
            *id = reinterpret_cast<const SURVEY*>(r)->head.id;
            return true;
        case kObjSection:
            *id = reinterpret_cast<const SECTION*>(r)->head.id;
            return true;
        case kObjFrame:
            *id = reinterpret_cast<const PAPER_FRAME*>(r)->id;
            return true;
        case kObjRebar:
            *id = reinterpret_cast<const RCBONE*>(r)->head.id;
            return true;
        case kObjRebarDim:
            *id = reinterpret_cast<const RCBMSR*>(r)->id;
            return true;
        case kObjRebarMark:
            *id = reinterpret_cast<const RCBSIGN*>(r)->id;
            return true;
        case kObjClosoid:
            *id = reinterpret_cast<const CLOSOID*>(r)->head.header.id;
            return true;
        case kObjRoad:
            *id = reinterpret_cast<const ROAD*>(r)->head.header.id;
            return true;
        default:
            return false;
    }
}

void DeleteElement(int kind, long i) {
    switch (kind) {
        case kObjStreet:
            CStreetList().Delete(static_cast<int>(i));
            break;
#define DELETE_FROM(K, cls) \
    case K:                 \
        cls().Delete(i);    \
        break;
            DELETE_FROM(kObjWall, CWallList)
            DELETE_FROM(kObjPillar, CPillarList)
            DELETE_FROM(kObjArcObj, CArcObjList)
            DELETE_FROM(kObjOpen, COpenwallList)
            DELETE_FROM(kObjSteel, CSteelList)
            DELETE_FROM(kObjSign, CSignList)
            DELETE_FROM(kObjHatch, CHatchingList)
            DELETE_FROM(kObjObject, CObjectList)
            DELETE_FROM(kObjStair, CStairList)
            DELETE_FROM(kObjKutai, CKutaiList)
            DELETE_FROM(kObjMtext, CMtextList)
            DELETE_FROM(kObjMeasure, CMeasureList)
            DELETE_FROM(kObjBitmap, CBitmapList)
            DELETE_FROM(kObjPoly, CPolyList)
            DELETE_FROM(kObjSpline, CSplineList)
            DELETE_FROM(kObjLabel, CLabelList)
            DELETE_FROM(kObjBalloon, CBalloonList)
            DELETE_FROM(kObjContour, CIsoLineList)
            DELETE_FROM(kObjSurvey, CSurveyPtList)
            DELETE_FROM(kObjSection, CCrossList)
            DELETE_FROM(kObjFrame, CSheetFrameList)
            DELETE_FROM(kObjRebar, CRebarList)
            DELETE_FROM(kObjRebarDim, CRebarDimList)
            DELETE_FROM(kObjRebarMark, CRebarMarkList)
            DELETE_FROM(kObjClosoid, CClosoidList)
            DELETE_FROM(kObjRoad, CRouteList)
#undef DELETE_FROM
        default:
            break;  // a link goes with its placed block
    }
}

void DeleteByIds(int kind, std::multiset<int32_t>* ids) {
    const size_t size = WorkObjRecordSize(kind);
    long i = 0;
    while (!ids->empty()) {
        const DrawingList list = ListOf(kind);  // afresh: a deletion moves records
        if (i >= list.count) break;
        int32_t id = 0;
        const auto found = ElementId(kind, list.data + static_cast<size_t>(i) * size, &id) ? ids->find(id)
                                                                                            : ids->end();
        if (found == ids->end()) {
            ++i;
            continue;
        }
        ids->erase(found);
        DeleteElement(kind, i);
        if (ListOf(kind).count == list.count) ++i;  // refused: go on past it
    }
}

std::multiset<int32_t> TakenIds(int kind) {
    std::multiset<int32_t> ids;
    const char* block = static_cast<const char*>(CWorkList::obj.blk1[kind]);
    if (block == nullptr) return ids;
    const size_t size = WorkObjRecordSize(kind);
    for (int32_t k = 0; k < CWorkList::obj.num[kind]; ++k) {
        int32_t id = 0;
        if (ElementId(kind, block + static_cast<size_t>(k) * size, &id)) ids.insert(id);
    }
    return ids;
}

}  // namespace workset_erase

using namespace workset_erase;

namespace {

// The erasing of a store figure from the view, by record type.
inline void ToDisplay(CZemInfo& z, const PTDT& r, PTDT* d) { z.BasToDspPoint(&r, d); }
inline void ToDisplay(CZemInfo& z, const LINE& r, LINE* d) { z.BasToDspLine(&r, d); }
inline void ToDisplay(CZemInfo& z, const CIRL& r, CIRL* d) { z.BasToDspCircle(&r, d); }
inline void ToDisplay(CZemInfo& z, const DAEN& r, DAEN* d) { z.BasToDspEllipse(&r, d); }
inline void ToDisplay(CZemInfo& z, const S_WORD& r, S_WORD* d) { z.BasToDspWord(&r, d); }
inline void Paint(CDraw& d, const PTDT& r) { d.Point(&r); }
inline void Paint(CDraw& d, const LINE& r) { d.Line(&r); }
inline void Paint(CDraw& d, const CIRL& r) { d.Circle(&r); }
inline void Paint(CDraw& d, const DAEN& r) { d.Ellipse(&r); }
inline void Paint(CDraw& d, const S_WORD& r) { d.Word(&r); }

// A deleted figure's display copy drawn in the background colour.
template <typename R>
void EraseFromView(CDraw* draw, const R& r) {
    if (draw == nullptr) return;
    CZemInfo zem;
    R shown = r;
    ToDisplay(zem, r, &shown);
    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
    Paint(*draw, shown);
}

}  // namespace

template <typename R>
void CWorkList::Take::EraseStoreKind(CWorkList& w, CDraw* draw) {
    std::multiset<int32_t> ids;
    if (!Pick::WalkBlockOne<R>(w, [&](const R& r) { ids.insert(int32_t{r.header.id}); })) return;
    const int kind = workset_pick::Figure<R>::kind;
    std::vector<R> gone;
    const auto candidate = [&](const R& r) { return ids.count(int32_t{r.header.id}) != 0; };
    const auto claim = [&](const R& r) {
        const auto found = ids.find(int32_t{r.header.id});
        if (found == ids.end()) return false;
        ids.erase(found);
        return true;
    };
    if (Sweep::Run<R>(w, static_cast<int32_t>(ids.size()), candidate, claim, &gone)) {
        for (const R& r : gone) EraseFromView(draw, r);
        return;
    }
    int32_t i = 0;
    while (!ids.empty() && i < CSingleList::data.pos.count[kind]) {
        R r;
        int got = 0;
        if constexpr (std::is_same_v<R, PTDT>) got = w.CSingleList::GetPoint(i, &r);
        if constexpr (std::is_same_v<R, LINE>) got = w.CSingleList::GetLine(i, &r);
        if constexpr (std::is_same_v<R, CIRL>) got = w.CSingleList::GetCircle(i, &r);
        if constexpr (std::is_same_v<R, DAEN>) got = w.CSingleList::GetEllipse(i, &r);
        if constexpr (std::is_same_v<R, S_WORD>) got = w.CSingleList::GetWord(i, &r);
        if (got != 1) break;
        const auto found = ids.find(int32_t{r.header.id});
        if (found == ids.end()) {
            ++i;
            continue;
        }
        ids.erase(found);
        EraseFromView(draw, r);
        const int32_t before = CSingleList::data.pos.count[kind];
        if constexpr (std::is_same_v<R, PTDT>) w.CSingleList::RemovePoint(i);
        if constexpr (std::is_same_v<R, LINE>) w.CSingleList::RemoveLine(i);
        if constexpr (std::is_same_v<R, CIRL>) w.CSingleList::RemoveCircle(i);
        if constexpr (std::is_same_v<R, DAEN>) w.CSingleList::RemoveEllipse(i);
        if constexpr (std::is_same_v<R, S_WORD>) w.CSingleList::RemoveWord(i);
        if (CSingleList::data.pos.count[kind] == before) ++i;
    }
}

void CWorkList::Take::EraseTaken(CWorkList& w, bool figures, bool words) {
    listcommon::DrawingWindow window;
    if (figures) {
        w.CSingleList::TopSingleList();
        EraseStoreKind<PTDT>(w, window.Draw());
        EraseStoreKind<LINE>(w, window.Draw());
        EraseStoreKind<CIRL>(w, window.Draw());
        EraseStoreKind<DAEN>(w, window.Draw());
        for (int kind = 0; kind < kObjKinds; ++kind) {
            if (kind == kObjMtext || kind == kObjLink || CWorkList::obj.num[kind] <= 0) continue;
            std::multiset<int32_t> ids = TakenIds(kind);
            DeleteByIds(kind, &ids);
        }
    }
    if (words) {
        EraseStoreKind<S_WORD>(w, window.Draw());
        if (CWorkList::obj.num[kObjMtext] > 0) {
            std::multiset<int32_t> ids = TakenIds(kObjMtext);
            DeleteByIds(kObjMtext, &ids);
        }
    }
}

int CWorkList::RemoveInsideRect(DPT*, DPT*) {
    Take::EraseTaken(*this, true, true);
    CDisplayList::GetDataFromList();
    return 1;
}

int CWorkList::RemoveInsideRect2(DPT* p1, DPT* p2) { return RemoveInsideRect(p1, p2); }

int CWorkList::RemoveInsideFig(DPT*, DPT*) {
    Take::EraseTaken(*this, true, false);
    CDisplayList::GetDataFromList();
    return 1;
}

int CWorkList::RemoveInsideFig2(DPT* p1, DPT* p2) { return RemoveInsideFig(p1, p2); }

int CWorkList::RemoveInsideWord(DPT*, DPT*) {
    Take::EraseTaken(*this, false, true);
    CDisplayList::GetDataFromList();
    return 1;
}

int CWorkList::RemoveInsideWord2(DPT* p1, DPT* p2) { return RemoveInsideWord(p1, p2); }
