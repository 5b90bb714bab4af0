// What the takes by rectangle share: keeping a taken element in the next
// block-1 slot of its kind, and the figure-by-figure decision of an element.
#pragma once

#include <cmath>
#include <vector>

#include "geomkit/element_tests.h"
#include "pick_internal.h"
#include "sizing.h"

class CDraw;
namespace workset_erase {
class ViewEraser;
}

// The rule by which the takes by rectangle choose, shared by the erases
// that delete what a take copied, so that the two never disagree.
struct CWorkList::Take {
    // The selection filter of the takes, on a figure's or a text's header.
    struct Filter {
        CWorkList& w;
        bool operator()(const H_FIG& h) const { return w.EnabledAttribute(&h) != 0; }
        bool operator()(const H_WRD& h) const { return w.EnabledAttribute(&h) != 0; }
    };
    // Whether the take chooses `record` of `kind` (not a link) for group g
    // and the rectangle: touching it, or (inside) lying wholly inside it.
    static bool Selects(CWorkList& w, int kind, const char* record, int g, const DPT* p1, const DPT* p2,
                        bool inside);
    // Every element kind taken into block 1, each count restarted.
    static void Elements(CWorkList& w, int g, const DPT* p1, const DPT* p2, bool inside);

    // Deletes from the drawing the records block 1 holds, found by id:
    // the store's points, lines, circles, ellipses and the elements
    // (`figures`), the store's texts and the multi-line texts (`words`).
    // The store's records are drawn over in the background colour unless
    // the caller paints the whole window anew afterwards (`drawn` false).
    static void EraseTaken(CWorkList& w, bool figures, bool words, bool drawn = true);
    template <typename R>
    static void EraseStoreKind(CWorkList& w, workset_erase::ViewEraser& eraser);

    // The cut-out's takes: the store's figures that may be edited and do
    // not lie wholly inside the rectangle (`outside`), or that touch it;
    // the elements nothing of which lies wholly inside and every figure of
    // which may be edited, into arrays sized by that same rule.
    static int StoreFigures(CWorkList& w, const DPT* p1, const DPT* p2, bool outside);
    template <typename R>
    static int StoreOutside(CWorkList& w, const DPT* p1, const DPT* p2, bool outside);
    static void OutsideElements(CWorkList& w, const DPT* p1, const DPT* p2);

    // The drop by window: what the window of CZemInfo::ms catches, taken
    // out of both blocks.
    static void DropFigures(CWorkList& w, bool inside);
    template <typename R>
    static void DropStoreKind(CWorkList& w, const DPT* a, const DPT* b, bool inside, CDraw* draw);
    static void DropElements(CWorkList& w, bool inside);
};

namespace workset_take {

using Filter = CWorkList::Take::Filter;

// The rules of the kinds judged whole (splines to roads) and of placed
// blocks.
bool WholeSelects(const Filter& f, int kind, const char* record, int g, const DPT* p1, const DPT* p2, bool inside);
bool BlockSelects(const Filter& f, const OBJECT& o, int g, const DPT* p1, const DPT* p2, bool inside);
// The insert link of a placed block: the first whose placement number is
// the block's; null when there is none.
const LINK* LinkOf(const OBJECT& o);

// Elements that a take found but could not keep for want of room.
extern long shortfall;

// Whether a slot of `room` can take `record` of `kind` by contents.
bool Fits(int kind, const char* record, const workset_internal::SlotRoom& room);
// Whether the next block-1 slot of `kind` exists and can take `record`.
bool HasRoom(int kind, const char* record);
// Copies `record` by contents into the next block-1 slot of its kind and
// raises the kind's count; false (and counted as left out) when the slot
// is missing or too small.
bool Keep(int kind, const char* record);

inline long Clamp(long n, long room) { return n < 0 ? 0 : (n > room ? room : n); }

// The group a placed block's hatching is judged by: that of the first
// figure of its last non-empty pattern list (ellipses, circles, lines,
// points); null without pattern figures.
const H_FIG* HatchHeader(const HATCH& h);

// Each figure array of an element of the kinds judged figure by figure
// (grid to body, placed blocks aside), in the order the rules visit them:
// visit(figures, count) with a PTDT, LINE, CIRL, DAEN or TEXT pointer (null
// for an array not held). A grid gives its points, lines, circles and text
// items; a hatching its four pattern arrays; a dimension its point
// figures, lines, circles and text items. False for another kind.
template <typename Visit>
bool ForFigureArrays(int kind, const char* r, Visit&& visit) {
    switch (kind) {
        case kObjStreet: {
            const STREET& e = *reinterpret_cast<const STREET*>(r);
            visit(e.points, Clamp(e.point_count, kStreetFigures));
            visit(e.lines, Clamp(e.line_count, kStreetFigures));
            visit(e.circles, Clamp(e.circle_count, kStreetFigures));
            visit(e.texts, Clamp(e.text_count, kStreetFigures));
            return true;
        }
        case kObjSign: {
            const SIGN& e = *reinterpret_cast<const SIGN*>(r);
            visit(e.lines, Clamp(e.counts.line_count, kSignLines));
            visit(e.circles, Clamp(e.counts.circle_count, kSignCircles));
            visit(e.texts, Clamp(e.counts.text_count, kSignTexts));
            return true;
        }
        case kObjHatch: {
            const HATCH& e = *reinterpret_cast<const HATCH*>(r);
            visit(e.points, e.point_count);
            visit(e.lines, e.line_count);
            visit(e.circles, e.circle_count);
            visit(e.ellipses, e.ellipse_count);
            return true;
        }
        case kObjMeasure: {
            const MEASURE& e = *reinterpret_cast<const MEASURE*>(r);
            visit(e.points, Clamp(e.point_count, kMeasurePoints));
            visit(e.lines, Clamp(e.line_count, kMeasureLines));
            visit(e.circles, Clamp(e.circle_count, kMeasureCircles));
            visit(e.texts, Clamp(e.text_count, kMeasureTexts));
            return true;
        }
        case kObjStair: {
            const STAIR& e = *reinterpret_cast<const STAIR*>(r);
            visit(e.lines, static_cast<long>(e.line_count));
            visit(e.circles, static_cast<long>(e.circle_count));
            return true;
        }
#define WORKSET_LINES_CIRCLES(K, T, nl, nc, room)            \
    case K: {                                                \
        const T& e = *reinterpret_cast<const T*>(r);         \
        visit(e.lines, Clamp(e.nl, room));                   \
        visit(e.circles, Clamp(e.nc, room));                 \
        return true;                                         \
    }
            WORKSET_LINES_CIRCLES(kObjWall, WALL, line_count, circle_count, kElementFigures)
            WORKSET_LINES_CIRCLES(kObjPillar, PILLAR, line_count, circle_count, kElementFigures)
            WORKSET_LINES_CIRCLES(kObjArcObj, ARCOBJ, counts.line_count, counts.circle_count, kArcObjFigures)
            WORKSET_LINES_CIRCLES(kObjOpen, OPEN, line_count, circle_count, kElementFigures)
            WORKSET_LINES_CIRCLES(kObjSteel, STEEL, counts.line_count, counts.circle_count, kElementFigures)
            WORKSET_LINES_CIRCLES(kObjKutai, KUTAI, line_count, circle_count, kElementFigures)
#undef WORKSET_LINES_CIRCLES
        default:
            return false;
    }
}

// Each record of a placed block that is tested whole, in order: splines,
// polylines, labels and balloons answering by their own header, dimensions
// by their first text item's header, hatchings by the header of
// HatchHeader (`named` false, and the header empty, for a hatching without
// pattern figures). visit(kind, record, header, named, touching test,
// inside test).
template <typename Visit>
void ForBlockParts(const OBJECT& o, Visit&& visit) {
    const OBJ_COUNT n = o.counts;
    for (int32_t i = 0; o.splines && i < n.spline_count; ++i)
        visit(kObjSpline, o.splines[i], H_FIG{o.splines[i].header}, true, IsRectSpline, IsInsideSpline);
    for (int32_t i = 0; o.polylines && i < n.polyline_count; ++i)
        visit(kObjPoly, o.polylines[i], H_FIG{o.polylines[i].header}, true, IsRectPolyline, IsInsidePolyline);
    for (int32_t i = 0; o.labels && i < n.label_count; ++i)
        visit(kObjLabel, o.labels[i], H_FIG{o.labels[i].header}, true, IsRectLabel, IsInsideLabel);
    for (int32_t i = 0; o.balloons && i < n.balloon_count; ++i)
        visit(kObjBalloon, o.balloons[i], H_FIG{o.balloons[i].header}, true, IsRectBalloon, IsInsideBalloon);
    for (int32_t i = 0; o.measures && i < n.measure_count; ++i)
        visit(kObjMeasure, o.measures[i], H_WRD{o.measures[i].texts[0].header}, true, IsRectMeasure,
              IsInsideMeasure);
    for (int32_t i = 0; o.hatchings && i < n.hatch_count; ++i) {
        const H_FIG* by = HatchHeader(o.hatchings[i]);
        visit(kObjHatch, o.hatchings[i], by != nullptr ? *by : H_FIG{}, by != nullptr, IsRectHatching,
              IsInsideHatching);
    }
}

// The edges of a solid-fill hatching's polygon, each vertex to the next and
// the last back to the first; an edge's header is zero but for the group of
// its first vertex.
std::vector<LINE> SolidEdges(const HATCH& h);

// `test` on `record` turned about (0, 0) by `angle`: on a copy with copies
// of its attached arrays, or on the record itself when the angle turns
// nothing. The drawing's record is never changed. 0 when the copy cannot be
// made.
template <typename T, typename Test>
int OnTurned(int kind, const T& record, double angle, Test test) {
    if (std::cos(angle) == 1.0) return test(&record);
    workset_internal::ScratchCopy copy;
    if (!copy.Make(kind, reinterpret_cast<const char*>(&record))) return 0;
    CZemInfo zem;
    const DPT origin{0.0, 0.0};
    zem.Rotate(angle, &origin, copy.As<T>());
    return test(copy.As<T>());
}

// The decision on one element examined figure by figure. Touching: the
// first figure that passes the filter and touches the rectangle takes the
// element. Inside: every figure examined must pass the filter and lie
// wholly inside; the first that does not ends the examination.
class FigureScan {
public:
    FigureScan(const Filter& filter, int group, const DPT* a, const DPT* b, bool inside)
        : filter_(filter), group_(group), a_(a), b_(b), inside_(inside) {}

    bool Done() const { return done_; }
    bool Taken() const { return state_ == kPassed; }
    bool Inside() const { return inside_; }

    // The figure filter: active group, editable layer, the requested group,
    // the selection filter on the header.
    template <typename H>
    bool Passes(const H& header) const {
        return InGroup(header) && filter_(header);
    }
    // The same without the selection filter.
    template <typename H>
    bool InGroup(const H& header) const {
        return workset_pick::Editable(header.group, header.layer) && header.group == group_;
    }
    // A figure that decides: `test()` gives 1 when it touches (lies inside).
    template <typename Test>
    void Decide(bool passes, Test test) {
        if (done_) return;
        if (inside_) state_ = kFailed;
        if (passes && test() == 1) {
            state_ = kPassed;
            if (!inside_) done_ = true;
            return;
        }
        if (inside_) done_ = true;
    }
    // A record that decides only when it passes the filter.
    template <typename Test>
    void DecideIfPasses(bool passes, Test test) {
        if (passes) Decide(true, test);
    }
    // A figure judged by `header`, its working copy turned by its group.
    template <typename H, typename R>
    void Figure(const H& header, const R& figure) {
        Decide(Passes(header), [&] {
            const R turned = workset_pick::Turned(zem_, figure);
            return workset_pick::RectTest(a_, b_, &turned, inside_);
        });
    }
    template <typename R>
    void Array(const R* figures, long n) {
        for (long i = 0; figures != nullptr && i < n && !done_; ++i) Figure(figures[i].header, figures[i]);
    }
    void Array(const TEXT* items, long n) {
        for (long i = 0; i < n && !done_; ++i) {
            S_WORD word;
            workset_internal::TextAsWord(items[i], &word);
            Figure(word.header, word);
        }
    }

    const DPT* a() const { return a_; }
    const DPT* b() const { return b_; }

private:
    enum State { kUndecided, kPassed, kFailed };
    const Filter& filter_;
    int group_;
    const DPT* a_;
    const DPT* b_;
    bool inside_;
    bool done_ = false;
    State state_ = kUndecided;
    CZemInfo zem_;
};

}  // namespace workset_take
