// Erasing from the drawing what a take by rectangle copied into block 1:
// the records are found by their ids, so that the erase deletes exactly
// what the buffer holds of them (its undo record) and never a record the
// take left out; an empty buffer deletes nothing.
#include "erase_internal.h"
#include "store_sweep.h"
#include "view_erase.h"

using namespace workset_internal;
using workset_erase::IdCounts;
using workset_erase::ViewEraser;

namespace workset_erase {

namespace {

// Reports the id of an array's first figure. With a null array or a count of zero or less it
// returns false and leaves *id as it was, so the caller can try the next array.
template <typename T>
bool FirstOf(const T* figures, long n, int32_t* id) {
    if (figures == nullptr || n <= 0) return false;
    *id = figures[0].header.id;
    return true;
}

}  // namespace

// Names an element by one id. Where the record has figure arrays, it is the first figure of the
// first filled array; otherwise it is the number in the record's own header. TakenIds asks this of
// the buffer's copy and DeleteByIds of the drawing's record, so both must get the same answer for
// the same element: changing the order of the arrays here changes which elements match.
bool ElementId(int kind, const char* r, int32_t* id) {
    bool found = false;
    const bool figured = workset_take::ForFigureArrays(kind, r, [&](const auto* figures, long n) {
        // The lambda may be called again for further arrays after a hit; the flag keeps a later
        // array from replacing the id already found.
        if (!found) found = FirstOf(figures, n, id);
    });
    if (figured) {
        // Any other kind with figure arrays that are all empty ends here with false, and its
        // record then counts as having no id.
        if (found || kind != kObjHatch) return found;
        // A hatching without pattern figures: by its boundary.
        const HATCH& h = *reinterpret_cast<const HATCH*>(r);
        // The boundary lines come before the boundary circles, and the circles are looked at only
        // when there are no lines.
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
        // Without an id a record is neither put among the taken ids nor matched against them, so
        // it stays in the drawing.
        default:
            return false;
    }
}

// Deletes the element at index i of its kind's list. The index holds only until the next deletion,
// so a caller must work it out again each time, as DeleteByIds does.
void DeleteElement(int kind, long i) {
    switch (kind) {
        case kObjStreet:
            CStreetList().Delete(static_cast<int>(i));
            break;
// The list object is a temporary, so what is deleted lives outside it, in state shared by the
// class. The macro uses the parameter i by name.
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

// Runs through the drawing's list once, front to back, and lets each match use up one copy of its
// id. With ids {5, 5, 9} and a list of 5, 7, 5, 5 it deletes the first two fives, passes the 7 and
// keeps the last 5, since no 5 is left to match; the 9 stays in the set unmatched.
void DeleteByIds(int kind, std::multiset<int32_t>* ids) {
    const size_t size = WorkObjRecordSize(kind);
    long i = 0;
    while (!ids->empty()) {
        const DrawingList list = ListOf(kind);  // afresh: a deletion moves records
        if (i >= list.count) break;
        int32_t id = 0;
        // A record without an id gets ids->end() and is passed over just like one whose id was not
        // taken.
        const auto found = ElementId(kind, list.data + static_cast<size_t>(i) * size, &id) ? ids->find(id)
                                                                                            : ids->end();
        if (found == ids->end()) {
            ++i;
            continue;
        }
        // The id is spent before the deletion is tried, so each turn either shortens the set or
        // moves i on, and the loop must end even when a list refuses.
        ids->erase(found);
        DeleteElement(kind, i);
        // After a deletion i stays put, because the next record now stands at this index; moving
        // on would skip it.
        if (ListOf(kind).count == list.count) ++i;  // refused: go on past it
    }
}

// Collects the ids of block 1 for one kind, with repeats kept, so that DeleteByIds can delete as
// many elements as were copied and no more. A missing block gives an empty set, which deletes
// nothing.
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

// Erases the single figures of one type from the store by the ids held in block 1. A sweep over
// the store is tried first; only when it returns false does the loop below remove the records one
// at a time through the store's own calls.
template <typename R>
void CWorkList::Take::EraseStoreKind(CWorkList& w, ViewEraser& eraser) {
    std::vector<int32_t> taken;
    // When the walk over block 1 reports failure, nothing is removed, even if some ids were
    // already gathered.
    if (!Pick::WalkBlockOne<R>(w, [&](const R& r) { taken.push_back(int32_t{r.header.id}); })) return;
    if (taken.empty()) return;
    const int kind = workset_pick::Figure<R>::kind;
    IdCounts ids(taken);
    const auto candidate = [&](const R& r) { return ids.Holds(int32_t{r.header.id}); };
    const auto claim = [&](const R& r) { return ids.Take(int32_t{r.header.id}); };
    const auto gone = [&](const std::vector<const R*>& records) { eraser.Erase(records.data(), records.size()); };
    // The loop below starts again with the full number and the same ids, so it relies on a sweep
    // that returns false having claimed none of them.
    if (Sweep::Run<R>(w, static_cast<int32_t>(taken.size()), candidate, claim, gone, true)) return;
    int32_t left = static_cast<int32_t>(taken.size());
    int32_t i = 0;
    // The count is read afresh on each turn because every removal lowers it. The loop also ends as
    // soon as all taken records are found, without reading the rest of the store.
    while (left > 0 && i < CSingleList::data.pos.count[kind]) {
        R r;
        int got = 0;
        // Only the call that fits R is compiled; the others would not accept a pointer to this
        // record type.
        if constexpr (std::is_same_v<R, PTDT>) got = w.CSingleList::GetPoint(i, &r);
        if constexpr (std::is_same_v<R, LINE>) got = w.CSingleList::GetLine(i, &r);
        if constexpr (std::is_same_v<R, CIRL>) got = w.CSingleList::GetCircle(i, &r);
        if constexpr (std::is_same_v<R, DAEN>) got = w.CSingleList::GetEllipse(i, &r);
        if constexpr (std::is_same_v<R, S_WORD>) got = w.CSingleList::GetWord(i, &r);
        // A record that can't be read ends the loop, and the taken records not reached by then
        // stay in the store.
        if (got != 1) break;
        if (!ids.Take(int32_t{r.header.id})) {
            ++i;
            continue;
        }
        --left;
        // The view is handed the local copy r, read before the removal changes what stands at
        // index i.
        eraser.Erase(r);
        const int32_t before = CSingleList::data.pos.count[kind];
        if constexpr (std::is_same_v<R, PTDT>) w.CSingleList::RemovePoint(i);
        if constexpr (std::is_same_v<R, LINE>) w.CSingleList::RemoveLine(i);
        if constexpr (std::is_same_v<R, CIRL>) w.CSingleList::RemoveCircle(i);
        if constexpr (std::is_same_v<R, DAEN>) w.CSingleList::RemoveEllipse(i);
        if constexpr (std::is_same_v<R, S_WORD>) w.CSingleList::RemoveWord(i);
        // An unchanged count means the record is still there, so it must be stepped over;
        // otherwise index i already holds the next one.
        if (CSingleList::data.pos.count[kind] == before) ++i;
    }
}

// Erases what block 1 holds, in two independent parts: figures with the element kinds, and words
// with kObjMtext. The drawn flag goes to the one ViewEraser that all store kinds share.
void CWorkList::Take::EraseTaken(CWorkList& w, bool figures, bool words, bool drawn) {
    ViewEraser eraser(drawn);
    if (figures) {
        w.CSingleList::TopSingleList();
        EraseStoreKind<PTDT>(w, eraser);
        EraseStoreKind<LINE>(w, eraser);
        EraseStoreKind<CIRL>(w, eraser);
        EraseStoreKind<DAEN>(w, eraser);
        for (int kind = 0; kind < kObjKinds; ++kind) {
            // kObjMtext belongs to the words part below, and a link is deleted along with its
            // placed block, so neither is handled here.
            if (kind == kObjMtext || kind == kObjLink || CWorkList::obj.num[kind] <= 0) continue;
            std::multiset<int32_t> ids = TakenIds(kind);
            DeleteByIds(kind, &ids);
        }
    }
    if (words) {
        EraseStoreKind<S_WORD>(w, eraser);
        if (CWorkList::obj.num[kObjMtext] > 0) {
            std::multiset<int32_t> ids = TakenIds(kObjMtext);
            DeleteByIds(kObjMtext, &ids);
        }
    }
}

int CWorkList::RemoveInsideRectNoRebuild(DPT*, DPT*) {
    // The caller paints the whole window anew after its rebuild: drawing
    // over each removed store record first would show nothing more.
    Take::EraseTaken(*this, true, true, false);
    return 1;
}

// The two points are not used: block 1, filled by the take, decides what goes. Calling this with
// an old or different buffer would erase that buffer's records instead.
int CWorkList::RemoveInsideRect(DPT*, DPT*) {
    Take::EraseTaken(*this, true, true);
    // The display list is fetched only after all deletions, so that it is not filled with records
    // about to go.
    CDisplayList::GetDataFromList();
    return 1;
}

int CWorkList::RemoveInsideRect2(DPT* p1, DPT* p2) { return RemoveInsideRect(p1, p2); }

// Leaves the single words and the kObjMtext elements in the drawing, even when block 1 holds some.
int CWorkList::RemoveInsideFig(DPT*, DPT*) {
    Take::EraseTaken(*this, true, false);
    CDisplayList::GetDataFromList();
    return 1;
}

int CWorkList::RemoveInsideFig2(DPT* p1, DPT* p2) { return RemoveInsideFig(p1, p2); }

// The counterpart of RemoveInsideFig: only single words and kObjMtext elements are deleted.
int CWorkList::RemoveInsideWord(DPT*, DPT*) {
    Take::EraseTaken(*this, false, true);
    CDisplayList::GetDataFromList();
    return 1;
}

int CWorkList::RemoveInsideWord2(DPT* p1, DPT* p2) { return RemoveInsideWord(p1, p2); }
