// Removing the buffer's sources from the drawing before a transformed copy
// is committed: every figure and element that lies at a rectangle and is,
// by its id, one that block 1 holds a copy of. Ids are unique in a drawing,
// so a record is never taken for another that merely looks the same.
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "draw/draw.h"
#include "geomkit/element_tests.h"
#include "listcommon/drawing_window.h"
#include "remove_internal.h"
#include "store_sweep.h"
#include "take_internal.h"
#include "view_erase.h"

using namespace workset_internal;
using namespace workset_remove;
using workset_erase::ViewEraser;

namespace {

using workset_pick::RectTest;
using workset_pick::Turned;

// Touching (every figure wholly inside, for `inside`) the rectangle, each
// figure or element turned by its own group.
class Placement {
public:
    // The corners are kept as pointers, not copied, so both points must outlive the Placement.
    Placement(const DPT* a, const DPT* b, bool inside) : a_(a), b_(b), inside_(inside) {}

    // Folds one test result in; false once the answer is known.
    bool Fold(int32_t result) {
        // For inside the results are joined by "and", for touching by "or", and either way the
        // first result that settles the matter ends it. Results 1, 0, 1 settle inside as false at
        // the second figure, and touching as true at the first. The comma expressions set both
        // flags and then return false.
        if (inside_) {
            if (result != 1) return decided_ = true, meets_ = false, false;
            meets_ = true;
            return true;
        }
        if (result == 1) return decided_ = true, meets_ = true, false;
        return true;
    }
    // Turns a copy of the figure by its group and tests the copy, so the record itself stays as it
    // is.
    template <typename R>
    bool Figure(const R& figure) {
        // Once the answer is known further calls do nothing, so a caller that cannot break off its
        // walk, such as one going through EachFigure, may ignore the return value.
        if (decided_) return false;
        const R turned = Turned(zem_, figure);
        return Fold(RectTest(a_, b_, &turned, inside_));
    }
    // For kinds that come with their own pair of tests: `rect` answers touching, `in` answers
    // inside, and `inside_` picks between them for the turned record.
    template <typename T, typename Rect, typename In>
    bool Whole(int kind, const T& record, int group, Rect rect, In in) {
        if (decided_) return false;
        return Fold(workset_take::OnTurned(kind, record, workset_pick::GroupAngle(group),
                                           [&](const T* t) { return inside_ ? in(a_, b_, t) : rect(a_, b_, t); }));
    }
    // An element with nothing tested lies inside every rectangle and
    // touches none.
    bool Meets() const { return decided_ ? meets_ : inside_; }

    const DPT* a_;
    const DPT* b_;
    bool inside_;

private:
    // While this is false Meets() answers with `inside_`: no figure has failed yet for inside, and
    // none has hit yet for touching.
    bool decided_ = false;
    bool meets_ = false;
    CZemInfo zem_;
};

// A block is judged by its parts, with each part turned by its own group. All arrays feed the same
// Placement, so one part outside is enough to fail inside, and one part hit is enough for
// touching.
bool BlockMeets(const OBJECT& o, Placement& p) {
    const OBJ_COUNT& n = o.counts;
    // A null array counts as empty. The return leaves just this array; the calls for the later
    // arrays still run, but their first test returns false at once when the answer is known.
    const auto each = [&](const auto* a, int32_t count, auto test) {
        for (long i = 0; a != nullptr && i < count; ++i)
            if (!test(a[i])) return;
    };
    const auto figure = [&](const auto& f) { return p.Figure(f); };
    each(o.points, n.point_count, figure);
    each(o.lines, n.line_count, figure);
    each(o.circles, n.circle_count, figure);
    each(o.ellipses, n.ellipse_count, figure);
    each(o.texts, n.text_count, figure);
    each(o.splines, n.spline_count,
         [&](const SPLN& s) { return p.Whole(kObjSpline, s, s.header.group, IsRectSpline, IsInsideSpline); });
    each(o.polylines, n.polyline_count,
         [&](const POLY& s) { return p.Whole(kObjPoly, s, s.header.group, IsRectPolyline, IsInsidePolyline); });
    each(o.labels, n.label_count,
         [&](const LABEL& s) { return p.Whole(kObjLabel, s, s.header.group, IsRectLabel, IsInsideLabel); });
    each(o.balloons, n.balloon_count,
         [&](const BALLOON& s) { return p.Whole(kObjBalloon, s, s.header.group, IsRectBalloon, IsInsideBalloon); });
    each(o.measures, n.measure_count, [&](const MEASURE& m) {
        // The group of a measure is read from its first text item.
        return p.Whole(kObjMeasure, m, m.texts[0].header.group, IsRectMeasure, IsInsideMeasure);
    });
    each(o.hatchings, n.hatch_count, [&](const HATCH& h) {
        // A hatching without a header to read is tested with group 0.
        const H_FIG* header = workset_take::HatchHeader(h);
        return p.Whole(kObjHatch, h, header != nullptr ? header->group : 0, IsRectHatching, IsInsideHatching);
    });
    return p.Meets();
}

// Whether one drawing element, given as the raw bytes of a record of `kind`, meets the rectangle.
// The kind must match the record, since it decides the type the bytes are read as.
bool Meets(int kind, const char* r, const DPT* a, const DPT* b, bool inside) {
    Placement p(a, b, inside);
    if (FigureKind(kind)) {
        EachFigure(kind, r, [&](Tag tag, const auto& figure) {
            // A hatching is judged by its pattern figures, not by its boundary. One that has just
            // a boundary therefore counts as inside any rectangle and as touching none. A hatching
            // within a block goes through Whole instead.
            if (tag != kBoundaryLines && tag != kBoundaryCircles) p.Figure(figure);
        });
        return p.Meets();
    }
    switch (kind) {
        case kObjObject: return BlockMeets(*reinterpret_cast<const OBJECT*>(r), p);
        case kObjMtext: {
            const MTEXT& m = *reinterpret_cast<const MTEXT*>(r);
            CMtextList texts;
            const int n = texts.GetLineno(&m);
            for (int t = 0; t < n; ++t) {
                S_WORD line{};
                // A line that yields no text record is passed over and has no say in the result.
                // If that holds for all the lines, the text is inside and does not touch.
                if (texts.GetStext(&m, t, &line) != 1) continue;
                if (!p.Figure(line)) break;
            }
            return p.Meets();
        }
        case kObjBitmap: {
            const BMPDATA& bm = *reinterpret_cast<const BMPDATA*>(r);
            CBitmapList bitmaps;
            // A bitmap does not go through the Placement. Touching is left to the bitmap list,
            // while inside asks that all four sides of the outline lie within.
            if (!inside) return bitmaps.Selected(a, b, &bm) == 1;
            LINE outline[4];
            bitmaps.GetOutsideLine(&bm, outline);
            for (const LINE& l : outline)
                if (IsInsideLine(a, b, &l) == 0) return false;
            return true;
        }
        case kObjSpline: {
            const SPLN& s = *reinterpret_cast<const SPLN*>(r);
            p.Whole(kind, s, s.header.group, IsRectSpline, IsInsideSpline);
            return p.Meets();
        }
        case kObjPoly: {
            const POLY& s = *reinterpret_cast<const POLY*>(r);
            p.Whole(kind, s, s.header.group, IsRectPolyline, IsInsidePolyline);
            return p.Meets();
        }
        case kObjLabel: {
            const LABEL& s = *reinterpret_cast<const LABEL*>(r);
            p.Whole(kind, s, s.header.group, IsRectLabel, IsInsideLabel);
            return p.Meets();
        }
        case kObjBalloon: {
            const BALLOON& s = *reinterpret_cast<const BALLOON*>(r);
            p.Whole(kind, s, s.header.group, IsRectBalloon, IsInsideBalloon);
            return p.Meets();
        }
        default: {
            long g = 0;
            long l = 0;
            // The remaining kinds get their group through OwnGroupLayer; when it finds none, group
            // 0 is used. The layer is fetched along with it but not needed here.
            if (!OwnGroupLayer(kind, r, &g, &l)) g = 0;
            const int group = static_cast<int>(g);
            switch (kind) {
                case kObjContour:
                    p.Whole(kind, *reinterpret_cast<const CONTOUR*>(r), group, IsRectContour, IsInsideContour);
                    break;
                case kObjSurvey:
                    p.Whole(kind, *reinterpret_cast<const SURVEY*>(r), group, IsRectSurvey, IsInsideSurvey);
                    break;
                case kObjSection:
                    p.Whole(kind, *reinterpret_cast<const SECTION*>(r), group, IsRectSection, IsInsideSection);
                    break;
                case kObjFrame:
                    p.Whole(kind, *reinterpret_cast<const PAPER_FRAME*>(r), group, IsRectPframe, IsInsidePframe);
                    break;
                case kObjRebar:
                    p.Whole(kind, *reinterpret_cast<const RCBONE*>(r), group, IsRectRcbone, IsInsideRcbone);
                    break;
                case kObjRebarDim:
                    p.Whole(kind, *reinterpret_cast<const RCBMSR*>(r), group, IsRectRcbmsr, IsInsideRcbmsr);
                    break;
                case kObjRebarMark:
                    p.Whole(kind, *reinterpret_cast<const RCBSIGN*>(r), group, IsRectRcbsign, IsInsideRcbsign);
                    break;
                case kObjClosoid:
                    p.Whole(kind, *reinterpret_cast<const CLOSOID*>(r), group, IsRectClosoid, IsInsideClosoid);
                    break;
                case kObjRoad: p.Whole(kind, *reinterpret_cast<const ROAD*>(r), group, IsRectRoad, IsInsideRoad); break;
                // A kind without a test here meets no rectangle, so RemoveElements would leave its
                // elements in the drawing.
                default: return false;
            }
            return p.Meets();
        }
    }
}

// The order in which the lists are walked.
constexpr int kRemovalOrder[] = {
    kObjStreet,  kObjWall,   kObjPillar,  kObjArcObj, kObjOpen,   kObjSteel,    kObjSign,      kObjHatch,   kObjObject,
    kObjMeasure, kObjMtext,  kObjStair,   kObjKutai,  kObjBitmap, kObjSpline,   kObjPoly,      kObjLabel,   kObjBalloon,
    kObjContour, kObjSurvey, kObjSection, kObjFrame,  kObjRebar,  kObjRebarDim, kObjRebarMark, kObjClosoid, kObjRoad};

}  // namespace

namespace workset_internal {

// The index holds just until the next deletion in the same list, so a caller with several to
// delete must go from the highest down, as RemoveElements and RemoveMatched do. A kind without a
// case is left alone.
void DeleteElement(int kind, long i) {
    switch (kind) {
        case kObjStreet: CStreetList().Delete(static_cast<int>(i)); break;
        case kObjWall: CWallList().Delete(i); break;
        case kObjPillar: CPillarList().Delete(i); break;
        case kObjArcObj: CArcObjList().Delete(i); break;
        case kObjOpen: COpenwallList().Delete(i); break;
        case kObjSteel: CSteelList().Delete(i); break;
        case kObjSign: CSignList().Delete(i); break;
        case kObjHatch: CHatchingList().Delete(i); break;
        case kObjObject: CObjectList().Delete(i); break;
        case kObjStair: CStairList().Delete(i); break;
        case kObjKutai: CKutaiList().Delete(i); break;
        case kObjMtext: CMtextList().Delete(i); break;
        case kObjMeasure: CMeasureList().Delete(i); break;
        case kObjBitmap: CBitmapList().Delete(i); break;
        case kObjSpline: CSplineList().Delete(i); break;
        case kObjPoly: CPolyList().Delete(i); break;
        case kObjLabel: CLabelList().Delete(i); break;
        case kObjBalloon: CBalloonList().Delete(i); break;
        case kObjContour: CIsoLineList().Delete(i); break;
        case kObjSurvey: CSurveyPtList().Delete(i); break;
        case kObjSection: CCrossList().Delete(i); break;
        case kObjFrame: CSheetFrameList().Delete(i); break;
        case kObjRebar: CRebarList().Delete(i); break;
        case kObjRebarDim: CRebarDimList().Delete(i); break;
        case kObjRebarMark: CRebarMarkList().Delete(i); break;
        case kObjClosoid: CClosoidList().Delete(i); break;
        case kObjRoad: CRouteList().Delete(i); break;
        default: break;
    }
}

}  // namespace workset_internal

// Removes the single figures, one record type at a time: collects the ids that block 1 holds,
// tries one sweep over the store, and falls back to removing record by record when the sweep
// returns false.
struct CWorkList::Removal {
    // One kind of the store: its figures at the rectangle whose ids block 1
    // holds, at most as many as block 1 holds.
    template <typename R>
    static void Figures(CWorkList& w, const DPT* a, const DPT* b, bool inside, ViewEraser& eraser) {
        constexpr int kind = workset_pick::Figure<R>::kind;
        // CWorkList::data counts the buffer's records, while CSingleList::data, used in the loop
        // below, counts the drawing's.
        const int32_t held = CWorkList::data.pos.count[kind];
        if (held == 0) return;
        std::unordered_set<int32_t> ids;
        ids.reserve(static_cast<size_t>(held));
        // Without a complete set of ids nothing of this type is removed; the other types still get
        // their turn.
        if (!Pick::WalkBlockOne<R>(w, [&](const R& r) { ids.insert(int32_t{r.header.id}); })) return;
        CZemInfo zem;
        // Both conditions are needed: the rectangle alone would take neighbours that were not
        // copied, and the id alone would take sources lying elsewhere.
        const auto candidate = [&](const R& r) {
            const R turned = Turned(zem, r);
            return RectTest(a, b, &turned, inside) == 1 && ids.count(int32_t{r.header.id}) != 0;
        };
        const auto gone = [&](const std::vector<const R*>& records) { eraser.Erase(records.data(), records.size()); };
        if (Sweep::Run<R>(w, held, candidate, [](const R&) { return true; }, gone)) return;
        // The count starts at 0, so the limit `held` is right just when a sweep that returned
        // false has removed nothing.
        int32_t deleted = 0;
        // The store's count is read again on each pass because removals change it. With unique ids
        // no more than `held` records can match, so the walk may stop there.
        for (int32_t i = 0; i < CSingleList::data.pos.count[kind] && deleted != held; ++i) {
            R r;
            if (Get(w, i, &r) != 1) break;
            const R turned = Turned(zem, r);
            if (RectTest(a, b, &turned, inside) != 1 || ids.count(int32_t{r.header.id}) == 0) continue;
            if (Remove<R>(w, i) != 1) break;
            // The eraser gets the record as stored, not the turned copy. `r` is a local copy, so
            // it is still valid after the removal.
            eraser.Erase(r);
            // Another record may now stand at the freed index, so the same index is looked at
            // again: after removing record 3, `i` drops to 2 and the loop brings it back to 3.
            --i;
            ++deleted;
        }
    }
    // The calls are qualified with CSingleList so that they read the drawing's store and not a
    // function of the same name in CWorkList. The overloads let Figures fetch a record by its type
    // alone.
    static int Get(CWorkList& w, int32_t i, PTDT* r) { return w.CSingleList::GetPoint(i, r); }
    static int Get(CWorkList& w, int32_t i, LINE* r) { return w.CSingleList::GetLine(i, r); }
    static int Get(CWorkList& w, int32_t i, CIRL* r) { return w.CSingleList::GetCircle(i, r); }
    static int Get(CWorkList& w, int32_t i, DAEN* r) { return w.CSingleList::GetEllipse(i, r); }
    static int Get(CWorkList& w, int32_t i, S_WORD* r) { return w.CSingleList::GetWord(i, r); }
    template <typename R>
    static int Remove(CWorkList& w, int32_t i) {
        // The record type does not appear among the parameters, so callers must name it, as in
        // Remove<R>. One branch remains for each of the five types.
        if constexpr (std::is_same_v<R, PTDT>) return w.CSingleList::RemovePoint(i);
        if constexpr (std::is_same_v<R, LINE>) return w.CSingleList::RemoveLine(i);
        if constexpr (std::is_same_v<R, CIRL>) return w.CSingleList::RemoveCircle(i);
        if constexpr (std::is_same_v<R, DAEN>) return w.CSingleList::RemoveEllipse(i);
        if constexpr (std::is_same_v<R, S_WORD>) return w.CSingleList::RemoveWord(i);
    }
};

// Returns 1 whether or not a figure was removed. One eraser serves all five types and lives until
// the end of the function.
int CWorkList::RemoveSngFigures(DPT* p1, DPT* p2, bool inside) {
    ViewEraser eraser;
    TopSingleList();
    Removal::Figures<PTDT>(*this, p1, p2, inside, eraser);
    Removal::Figures<LINE>(*this, p1, p2, inside, eraser);
    Removal::Figures<CIRL>(*this, p1, p2, inside, eraser);
    Removal::Figures<DAEN>(*this, p1, p2, inside, eraser);
    Removal::Figures<S_WORD>(*this, p1, p2, inside, eraser);
    return 1;
}

int CWorkList::RemoveSngData(DPT* p1, DPT* p2) {
    return RemoveSngFigures(p1, p2, false);
}
int CWorkList::RemoveSngData2(DPT* p1, DPT* p2) {
    return RemoveSngFigures(p1, p2, true);
}

// Works kind by kind in three steps: index the drawing's elements, find the source of each held
// record, then delete. Deletion has to wait until all sources are found, because the index and
// `list` describe the list as it was before.
int CWorkList::RemoveElements(DPT* p1, DPT* p2, bool inside) {
    for (int kind : kRemovalOrder) {
        const int32_t held = obj.num[kind];
        const char* one = static_cast<const char*>(obj.blk1[kind]);
        if (held <= 0 || one == nullptr) continue;
        const size_t size = WorkObjRecordSize(kind);
        // Each held record takes out its own source: an element that only
        // shares a key with one (a hatching of the same circle as a held
        // one) stays.
        const DrawingList list = ListOf(kind);
        SourceIndex sources(kind, list.data, list.count, size);
        // Passed to Take as its filter, so an element away from the rectangle cannot be chosen,
        // even if it shares the most keys with the record.
        const auto meets = [&](long i) { return Meets(kind, list.data + static_cast<size_t>(i) * size, p1, p2, inside); };
        std::vector<long> doomed;
        for (int32_t k = 0; k < held; ++k) {
            // Take does not give out an element twice, so `doomed` holds no duplicates and at most
            // `held` entries.
            const long i = sources.Take(one + k * size, meets);
            if (i >= 0) doomed.push_back(i);
        }
        // From the highest index down: a deletion moves the last element
        // into the slot, never one still to go.
        std::sort(doomed.begin(), doomed.end());
        // With five elements and 1 and 4 doomed, 4 goes first and then 3 moves into slot 1.
        // Deleting 1 first would move 4 into its slot, and index 4 would name nothing.
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) DeleteElement(kind, *it);
    }
    return 1;
}

int CWorkList::RemoveObjData(DPT* p1, DPT* p2) {
    return RemoveElements(p1, p2, false);
}
int CWorkList::RemoveObjData2(DPT* p1, DPT* p2) {
    return RemoveElements(p1, p2, true);
}

// Removes what touches the rectangle, and returns 0 with nothing done when the buffer is empty.
// The display list is loaded after both removals, so that it no longer shows what they took out.
int CWorkList::RemoveDataFromList(DPT* p1, DPT* p2) {
    if (ExistData() == 0) return 0;
    RemoveSngData(p1, p2);
    RemoveObjData(p1, p2);
    CDisplayList::GetDataFromList();
    return 1;
}

// Derives the rectangle from the buffer's own extent. Without an extent there is nothing to
// remove, and the result is still 1.
int CWorkList::RemoveDataFromList() {
    DPT lo{};
    DPT hi{};
    if (GetOutsideRect1(&lo, &hi) == 0) return 1;
    const double a = workset_pick::GroupAngle(GetSelectedGroup());
    // The turn is skipped for angle 0 and full turns, and also for angles so small that the cosine
    // rounds to 1, such as 1e-9 radians.
    if (std::cos(a) != 1.0) {
        LINE sides[6];
        PointToRectLine(&lo, &hi, sides);
        CZemInfo zem;
        const DPT origin{0.0, 0.0};
        for (int k = 0; k < 4; ++k) zem.Rotate(a, &origin, &sides[k]);
        // The search starts from a real corner; starting from zero would pull the origin into the
        // box.
        lo = hi = DPT{sides[0].x1, sides[0].y1};
        // Three sides of a rectangle already hold all four corners. A box from (0, 0) to (4, 2)
        // turned by 180 degrees gives (-4, -2) to (0, 0), up to rounding.
        for (int k = 0; k < 3; ++k) {
            for (const DPT& p : {DPT{sides[k].x1, sides[k].y1}, DPT{sides[k].x2, sides[k].y2}}) {
                lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
                hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
            }
        }
    }
    // The margin keeps figures on the very edge from being missed through rounding, and gives a
    // flat box some area: one of no height at y = 5 runs from 4.999 to 5.001.
    lo.x -= 0.001, lo.y -= 0.001;
    hi.x += 0.001, hi.y += 0.001;
    RemoveDataFromList(&lo, &hi);
    return 1;
}
