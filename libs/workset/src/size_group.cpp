// Sizing the element arrays for everything of one coordinate group or one
// layer: an element counts when a part of it lies on the group or on the
// layer. Only headers are read.
#include "sizing.h"

using namespace workset_internal;

namespace {

struct OnGroupOrLayer {
    long g;
    long l;

    bool operator()(long group, long layer) const { return group == g || layer == l; }
    template <typename Header>
    bool Head(const Header& h) const {
        return (*this)(h.group, h.layer);
    }
    template <typename T>
    bool Any(const T* figures, long n) const {
        if (figures == nullptr) return false;
        for (long i = 0; i < n; ++i)
            if (Head(figures[i].header)) return true;
        return false;
    }
    template <typename T>
    bool LinesCircles(const T& e, long lines, long circles, long room) const {
        return Any(e.lines, Clamp(lines, room)) || Any(e.circles, Clamp(circles, room));
    }
    static long Clamp(long n, long room) { return n < 0 ? 0 : (n > room ? room : n); }

    bool Hatch(const HATCH& h) const {
        return Any(h.points, h.point_count) || Any(h.lines, h.line_count) || Any(h.circles, h.circle_count) ||
               Any(h.ellipses, h.ellipse_count);
    }

    bool Block(const OBJECT& o) const {
        const OBJ_COUNT n = o.counts;
        if (Any(o.points, n.point_count) || Any(o.lines, n.line_count) || Any(o.circles, n.circle_count) ||
            Any(o.ellipses, n.ellipse_count) || Any(o.texts, n.text_count) || Any(o.splines, n.spline_count) ||
            Any(o.polylines, n.polyline_count) || Any(o.labels, n.label_count) ||
            Any(o.balloons, n.balloon_count))
            return true;
        for (int32_t i = 0; o.measures && i < n.measure_count; ++i)
            if (Head(o.measures[i].texts[0].header)) return true;
        // A hatching by the first record of each boundary list it has.
        for (int32_t i = 0; o.hatchings && i < n.hatch_count; ++i) {
            const HATCH& h = o.hatchings[i];
            if (Any(h.points, h.point_count > 0 ? 1 : 0) || Any(h.lines, h.line_count > 0 ? 1 : 0) ||
                Any(h.circles, h.circle_count > 0 ? 1 : 0) || Any(h.ellipses, h.ellipse_count > 0 ? 1 : 0))
                return true;
        }
        return false;
    }
};

bool Counted(const OnGroupOrLayer& on, int kind, const DrawingList& list, long i) {
    switch (kind) {
        case kObjStreet: {
            // Points too: the delete command selects a grid by its first
            // figure, which is a point when the grid has points.
            const STREET& s = RecordOf<STREET>(list, i);
            const long room = kStreetFigures;
            return on.Any(s.points, on.Clamp(s.point_count, room)) || on.LinesCircles(s, s.line_count, s.circle_count, room) ||
                   on.Any(s.texts, on.Clamp(s.text_count, room));
        }
        case kObjWall: {
            const WALL& e = RecordOf<WALL>(list, i);
            return on.LinesCircles(e, e.line_count, e.circle_count, kElementFigures);
        }
        case kObjPillar: {
            const PILLAR& e = RecordOf<PILLAR>(list, i);
            return on.LinesCircles(e, e.line_count, e.circle_count, kElementFigures);
        }
        case kObjArcObj: {
            const ARCOBJ& e = RecordOf<ARCOBJ>(list, i);
            return on.LinesCircles(e, e.counts.line_count, e.counts.circle_count, kArcObjFigures);
        }
        case kObjOpen: {
            const OPEN& e = RecordOf<OPEN>(list, i);
            return on.LinesCircles(e, e.line_count, e.circle_count, kElementFigures);
        }
        case kObjSteel: {
            const STEEL& e = RecordOf<STEEL>(list, i);
            return on.LinesCircles(e, e.counts.line_count, e.counts.circle_count, kElementFigures);
        }
        case kObjSign: {
            const SIGN& e = RecordOf<SIGN>(list, i);
            return on.Any(e.lines, on.Clamp(e.counts.line_count, kSignLines)) ||
                   on.Any(e.circles, on.Clamp(e.counts.circle_count, kSignCircles)) ||
                   on.Any(e.texts, on.Clamp(e.counts.text_count, kSignTexts));
        }
        case kObjHatch:
            return on.Hatch(RecordOf<HATCH>(list, i));
        case kObjObject:
            return on.Block(RecordOf<OBJECT>(list, i));
        case kObjStair: {
            const STAIR& e = RecordOf<STAIR>(list, i);
            return on.Any(e.lines, e.line_count) || on.Any(e.circles, e.circle_count);
        }
        case kObjKutai: {
            const KUTAI& e = RecordOf<KUTAI>(list, i);
            return on.LinesCircles(e, e.line_count, e.circle_count, kElementFigures);
        }
        case kObjMeasure: {
            const MEASURE& m = RecordOf<MEASURE>(list, i);
            return on.Any(m.points, on.Clamp(m.point_count, kMeasurePoints)) ||
                   on.Any(m.lines, on.Clamp(m.line_count, kMeasureLines)) ||
                   on.Any(m.circles, on.Clamp(m.circle_count, kMeasureCircles)) ||
                   on.Any(m.texts, on.Clamp(m.text_count, kMeasureTexts));
        }
        case kObjSection: {
            // By the table's attributes, as the layer and group delete
            // judges a section: its slots hold every section it takes.
            const SECTION_TEXT_STYLE& t = RecordOf<SECTION>(list, i).head.table_style;
            return on(t.group, t.layer);
        }
        default: {
            // The records looked at whole, by their own group and layer;
            // insertion links follow the placed blocks.
            long g = 0;
            long l = 0;
            const size_t size = WorkObjRecordSize(kind);
            return OwnGroupLayer(kind, list.data + i * size, &g, &l) && on(g, l);
        }
    }
}

}  // namespace

int CWorkList::AllocateObjMemory(int g, int l) {
    FreeObjMemory();
    obj_failed = 0;
    const OnGroupOrLayer on{g, l};
    int32_t counts[kObjKinds] = {};
    for (int k = 0; k < kObjKinds; ++k) {
        const DrawingList list = ListOf(k);
        for (long i = 0; i < list.count; ++i)
            if (Counted(on, k, list, i)) ++counts[k];
    }
    return SizeElements(counts);
}
