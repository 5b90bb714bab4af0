// Placing a master's figures into a placed object for the BLOCKS writer.
//
// Every figure is copied first, with only what its counts and arrays agree
// on, and the copy is placed by the block store's own placing, the one that
// rebuilds a placed object when the drawing is opened, so a master is never
// changed and a saved drawing's link is written as the loaded drawing's
// placed object is: a mirrored text (a label's and a balloon's among them)
// read forwards with its angle from its new corners, a balloon's circle
// taking the placement's group, layer and look.
#include "dxf_block_expansion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "objset/block_place.h"

namespace dxfport {

int DxfBlockNo(const OBJECT* masters, int count, long reg_no) {
    if (masters == nullptr) return kDxfNoMaster;
    for (int i = 0; i < count; ++i) {
        const int32_t r = masters[i].head.reg_no;
        if (r == reg_no) return i;
    }
    return kDxfNoMaster;
}

namespace {

// A count from a record, usable for an array that may be missing: a
// negative count or a missing array gives nothing, a fixed array caps it.
template <typename T>
int32_t Usable(int32_t n, const T* array, int32_t cap = std::numeric_limits<int32_t>::max()) {
    if (array == nullptr || n <= 0) return 0;
    return n < cap ? n : cap;
}

bool Finite(double v) { return std::isfinite(v); }

bool UsablePlacement(const NEST_PARAM& p) {
    const DPT offset = p.offset;
    const double xs = p.x_scale;
    const double ys = p.y_scale;
    const double angle = p.angle;
    return Finite(offset.x) && Finite(offset.y) && Finite(xs) && Finite(ys) && Finite(angle) && xs != 0 &&
           ys != 0;
}

}  // namespace

DPT* DxfPlacedObject::KeepPoints(const DPT* from, int32_t n) {
    if (n <= 0 || from == nullptr) return nullptr;
    pointArrays_.emplace_back(from, from + n);
    return pointArrays_.back().data();
}

void DxfPlacedObject::AddMaster(const OBJECT& m, const NEST_PARAM& p, const TABLE_HEAD& table) {
    if (!UsablePlacement(p)) return;
    const OBJ_COUNT n = m.counts;
    const DPT base = m.head.point;
    if (!Finite(base.x) || !Finite(base.y)) return;

    // The copies go behind what earlier masters added; `part` views them.
    OBJECT part{};
    part.head = m.head;
    const OBJ_COUNT before = View().counts;
    for (int32_t k = 0; k < Usable(n.point_count, m.points); ++k) points_.push_back(m.points[k]);
    for (int32_t k = 0; k < Usable(n.line_count, m.lines); ++k) lines_.push_back(m.lines[k]);
    for (int32_t k = 0; k < Usable(n.circle_count, m.circles); ++k) circles_.push_back(m.circles[k]);
    for (int32_t k = 0; k < Usable(n.ellipse_count, m.ellipses); ++k) ellipses_.push_back(m.ellipses[k]);
    for (int32_t k = 0; k < Usable(n.text_count, m.texts); ++k) texts_.push_back(m.texts[k]);
    // A spline, polyline, label or balloon whose points are missing or
    // counted below zero makes no figure.
    for (int32_t k = 0; k < Usable(n.spline_count, m.splines); ++k) {
        SPLN s = m.splines[k];
        if (s.count <= 0 || s.points == nullptr) continue;
        s.points = KeepPoints(s.points, s.count);
        splines_.push_back(s);
    }
    for (int32_t k = 0; k < Usable(n.polyline_count, m.polylines); ++k) {
        POLY s = m.polylines[k];
        if (s.count <= 0 || s.points == nullptr) continue;
        s.points = KeepPoints(s.points, s.count);
        polylines_.push_back(s);
    }
    // An arrowhead counted beyond its slots keeps what its slots hold.
    const auto fit = [](int32_t n, int32_t slots) { return n < 0 ? 0 : (n > slots ? slots : n); };
    const auto fitArrow = [&](ARROW* a) {
        a->point_count = fit(a->point_count, kArrowFigures);
        a->line_count = fit(a->line_count, kArrowFigures);
        a->circle_count = fit(a->circle_count, kArrowFigures);
    };
    for (int32_t k = 0; k < Usable(n.label_count, m.labels); ++k) {
        LABEL l = m.labels[k];
        const int32_t count = l.leader_count;
        if (count < 0 || (count > 0 && l.leader_points == nullptr)) continue;
        l.leader_points = KeepPoints(l.leader_points, count);
        fitArrow(&l.arrow);
        labels_.push_back(l);
    }
    for (int32_t k = 0; k < Usable(n.balloon_count, m.balloons); ++k) {
        BALLOON b = m.balloons[k];
        const int32_t count = b.leader_count;
        if (count < 0 || (count > 0 && b.leader_points == nullptr)) continue;
        b.leader_points = KeepPoints(b.leader_points, count);
        fitArrow(&b.arrow);
        balloons_.push_back(b);
    }
    for (int32_t k = 0; k < Usable(n.measure_count, m.measures); ++k) {
        MEASURE d = m.measures[k];
        d.point_count = static_cast<uint8_t>(fit(d.point_count, kMeasurePoints));
        d.line_count = static_cast<uint8_t>(fit(d.line_count, kMeasureLines));
        d.circle_count = static_cast<uint8_t>(fit(d.circle_count, kMeasureCircles));
        d.text_count = static_cast<uint8_t>(fit(d.text_count, kMeasureTexts));
        measures_.push_back(d);
    }
    for (int32_t k = 0; k < Usable(n.hatch_count, m.hatchings); ++k) {
        HATCH h = m.hatchings[k];
        // Each of the six arrays is copied by its own usable count; a
        // count without its array becomes 0.
        // Counts are read and written by value: the record is packed.
        const auto keep = [](auto& store, auto* from, int32_t count) {
            using T = std::remove_const_t<std::remove_pointer_t<decltype(from)>>;
            const int32_t c = Usable(count, from);
            if (c == 0) return static_cast<T*>(nullptr);
            store.emplace_back(from, from + c);
            return store.back().data();
        };
        h.boundary_lines = keep(lineArrays_, h.boundary_lines, h.boundary_line_count);
        h.boundary_line_count = Usable(h.boundary_line_count, h.boundary_lines);
        h.boundary_circles = keep(cirlArrays_, h.boundary_circles, h.boundary_circle_count);
        h.boundary_circle_count = Usable(h.boundary_circle_count, h.boundary_circles);
        h.points = keep(ptdtArrays_, h.points, h.point_count);
        h.point_count = Usable(h.point_count, h.points);
        h.lines = keep(lineArrays_, h.lines, h.line_count);
        h.line_count = Usable(h.line_count, h.lines);
        h.circles = keep(cirlArrays_, h.circles, h.circle_count);
        h.circle_count = Usable(h.circle_count, h.circles);
        h.ellipses = keep(daenArrays_, h.ellipses, h.ellipse_count);
        h.ellipse_count = Usable(h.ellipse_count, h.ellipses);
        hatchings_.push_back(h);
    }

    // The copies are placed where they lie: each is its own source.
    const OBJECT all = View();
    // Counts are read and written by value: the records are packed.
    const auto from = [](auto* array, int32_t first, int32_t total) { return total > first ? array + first : nullptr; };
    const OBJ_COUNT t = all.counts;
    OBJ_COUNT c{};
    c.point_count = t.point_count - before.point_count;
    c.line_count = t.line_count - before.line_count;
    c.circle_count = t.circle_count - before.circle_count;
    c.ellipse_count = t.ellipse_count - before.ellipse_count;
    c.text_count = t.text_count - before.text_count;
    c.spline_count = t.spline_count - before.spline_count;
    c.polyline_count = t.polyline_count - before.polyline_count;
    c.label_count = t.label_count - before.label_count;
    c.balloon_count = t.balloon_count - before.balloon_count;
    c.measure_count = t.measure_count - before.measure_count;
    c.hatch_count = t.hatch_count - before.hatch_count;
    part.counts = c;
    part.points = from(all.points, before.point_count, t.point_count);
    part.lines = from(all.lines, before.line_count, t.line_count);
    part.circles = from(all.circles, before.circle_count, t.circle_count);
    part.ellipses = from(all.ellipses, before.ellipse_count, t.ellipse_count);
    part.texts = from(all.texts, before.text_count, t.text_count);
    part.splines = from(all.splines, before.spline_count, t.spline_count);
    part.polylines = from(all.polylines, before.polyline_count, t.polyline_count);
    part.labels = from(all.labels, before.label_count, t.label_count);
    part.balloons = from(all.balloons, before.balloon_count, t.balloon_count);
    part.measures = from(all.measures, before.measure_count, t.measure_count);
    part.hatchings = from(all.hatchings, before.hatch_count, t.hatch_count);
    objset::ExpandInto(part, p, objset::SlotsOf(part), objset::PlaceRules::kBlockStore, table);
}

OBJECT DxfPlacedObject::View() const {
    OBJECT o{};
    o.head = head_;
    o.counts.point_count = static_cast<int32_t>(points_.size());
    o.counts.line_count = static_cast<int32_t>(lines_.size());
    o.counts.circle_count = static_cast<int32_t>(circles_.size());
    o.counts.ellipse_count = static_cast<int32_t>(ellipses_.size());
    o.counts.text_count = static_cast<int32_t>(texts_.size());
    o.counts.spline_count = static_cast<int32_t>(splines_.size());
    o.counts.polyline_count = static_cast<int32_t>(polylines_.size());
    o.counts.label_count = static_cast<int32_t>(labels_.size());
    o.counts.balloon_count = static_cast<int32_t>(balloons_.size());
    o.counts.measure_count = static_cast<int32_t>(measures_.size());
    o.counts.hatch_count = static_cast<int32_t>(hatchings_.size());
    // The view hands out pointers for the writer to read; it never writes.
    o.points = const_cast<PTDT*>(points_.data());
    o.lines = const_cast<LINE*>(lines_.data());
    o.circles = const_cast<CIRL*>(circles_.data());
    o.ellipses = const_cast<DAEN*>(ellipses_.data());
    o.texts = const_cast<S_WORD*>(texts_.data());
    o.splines = const_cast<SPLN*>(splines_.data());
    o.polylines = const_cast<POLY*>(polylines_.data());
    o.labels = const_cast<LABEL*>(labels_.data());
    o.balloons = const_cast<BALLOON*>(balloons_.data());
    o.measures = const_cast<MEASURE*>(measures_.data());
    o.hatchings = const_cast<HATCH*>(hatchings_.data());
    return o;
}

int DxfMakeObject(const LINK& link, const OBJECT* masters, int master_count, const TABLE_HEAD& table,
                  DxfPlacedObjects* out) {
    const OBJ_PARAM top = link.head;
    DxfPlacedObject& placed = out->Add(top);
    const auto expand = [&](const OBJ_PARAM& head) {
        const int i = DxfBlockNo(masters, master_count, head.reg_no);
        if (i == kDxfNoMaster) return;
        const OBJECT& m = masters[i];
        NEST_PARAM p{};
        p.group = head.group;
        p.layer = head.layer;
        p.line_kind = head.line_kind;
        p.line_width = head.line_width;
        p.colour = head.colour;
        p.offset = DPT{head.point.x - m.head.point.x, head.point.y - m.head.point.y};
        p.x_scale = head.x_scale;
        p.y_scale = head.y_scale;
        p.angle = head.angle;
        placed.AddMaster(m, p, table);
    };
    expand(top);
    const int32_t levels = Usable(link.level_count, link.levels);
    for (int32_t l = 0; l < levels; ++l) {
        const NEST_LEVEL level = link.levels[l];
        for (int32_t h = 0; h < Usable(level.head_count, level.heads); ++h) {
            const OBJ_PARAM head = level.heads[h];
            expand(head);
        }
    }
    return 1;
}

}  // namespace dxfport
