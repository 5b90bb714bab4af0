// The rule by which placed blocks are taken by rectangle: a block is judged
// by its figures, each through the figure filter; and its insert link,
// found by the block's placement number.
#include "geomkit/element_tests.h"
#include "take_internal.h"

using namespace workset_internal;
using namespace workset_take;

namespace {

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
    // Splines, polylines, labels and balloons decide by their own header;
    // dimensions and hatchings only when they pass the filter: a dimension
    // by its first text item, a hatching by the group and layer of its last
    // pattern list (no selection filter).
    ForBlockParts(o, [&](int kind, const auto& part, const auto& header, bool named, auto rect, auto in) {
        if (s.Done()) return;
        using T = std::decay_t<decltype(part)>;
        auto test = [&] {
            return OnTurned(kind, part, GroupAngle(header.group), [&](const T* t) {
                return s.Inside() ? in(s.a(), s.b(), t) : rect(s.a(), s.b(), t);
            });
        };
        if (kind == kObjHatch) {
            s.DecideIfPasses(named && s.InGroup(header), test);
        } else if (kind == kObjMeasure) {
            s.DecideIfPasses(s.Passes(header), test);
        } else {
            s.Decide(s.Passes(header), test);
        }
    });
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
