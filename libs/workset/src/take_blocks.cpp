// The rule by which placed blocks are taken by rectangle: a block is judged
// by its figures, each through the figure filter; and its insert link,
// found by the block's placement number.
#include "geomkit/element_tests.h"
#include "take_internal.h"

using namespace workset_internal;
using namespace workset_take;

namespace {

// A spline, polyline, label or balloon of a block, judged by its own header
// and tested whole on a turned copy.
template <typename T, typename Rect, typename In>
void Part(FigureScan& s, int kind, const T* parts, long n, Rect rect, In in) {
    if (parts == nullptr) return;
    for (long i = 0; i < n && !s.Done(); ++i) {
        const T& p = parts[i];
        s.Decide(s.Passes(p.header), [&] {
            return OnTurned(kind, p, GroupAngle(p.header.group), [&](const T* t) {
                return s.Inside() ? in(s.a(), s.b(), t) : rect(s.a(), s.b(), t);
            });
        });
    }
}

// Examines a placed block; true when it is to be taken.
bool BlockDecided(FigureScan& s, const OBJECT& o) {
    const OBJ_COUNT n = o.counts;
    // Inside: a block with nothing but hatchings is never taken.
    if (s.Inside() && n.point_count <= 0 && n.line_count <= 0 && n.circle_count <= 0 && n.ellipse_count <= 0 &&
        n.text_count <= 0 && n.spline_count <= 0 && n.polyline_count <= 0 && n.label_count <= 0 &&
        n.balloon_count <= 0 && n.measure_count <= 0) {
        return false;
    }
    if (o.points) s.Array(o.points, n.point_count);
    if (o.lines) s.Array(o.lines, n.line_count);
    if (o.circles) s.Array(o.circles, n.circle_count);
    if (o.ellipses) s.Array(o.ellipses, n.ellipse_count);
    if (o.texts) s.Array(o.texts, n.text_count);
    Part(s, kObjSpline, o.splines, n.spline_count, IsRectSpline, IsInsideSpline);
    Part(s, kObjPoly, o.polylines, n.polyline_count, IsRectPolyline, IsInsidePolyline);
    Part(s, kObjLabel, o.labels, n.label_count, IsRectLabel, IsInsideLabel);
    Part(s, kObjBalloon, o.balloons, n.balloon_count, IsRectBalloon, IsInsideBalloon);
    // Dimensions and hatchings are tested whole and decide only when they
    // pass the filter: a dimension by its first text item, a hatching by
    // the group and layer of its last pattern list (no selection filter).
    for (int32_t i = 0; o.measures && i < n.measure_count && !s.Done(); ++i) {
        const MEASURE& m = o.measures[i];
        const H_WRD text = m.texts[0].header;
        s.DecideIfPasses(s.Passes(text), [&] {
            return OnTurned(kObjMeasure, m, GroupAngle(text.group), [&](const MEASURE* t) {
                return s.Inside() ? IsInsideMeasure(s.a(), s.b(), t) : IsRectMeasure(s.a(), s.b(), t);
            });
        });
    }
    for (int32_t i = 0; o.hatchings && i < n.hatch_count && !s.Done(); ++i) {
        const HATCH& h = o.hatchings[i];
        const H_FIG* by = HatchHeader(h);
        const bool passes = by != nullptr && s.InGroup(*by);
        s.DecideIfPasses(passes, [&] {
            return OnTurned(kObjHatch, h, GroupAngle(by->group), [&](const HATCH* t) {
                return s.Inside() ? IsInsideHatching(s.a(), s.b(), t) : IsRectHatching(s.a(), s.b(), t);
            });
        });
    }
    return s.Taken();
}

}  // namespace

namespace workset_take {

bool BlockSelects(const Filter& f, const OBJECT& o, int g, const DPT* p1, const DPT* p2, bool inside) {
    FigureScan scan(f, g, p1, p2, inside);
    return BlockDecided(scan, o);
}

const LINK* LinkOf(const OBJECT& o) {
    const DrawingList links = ListOf(kObjLink);
    for (long i = 0; i < links.count; ++i) {
        const LINK& l = RecordOf<LINK>(links, i);
        if (l.head.obj_no == o.head.obj_no) return &l;
    }
    return nullptr;
}

}  // namespace workset_take
