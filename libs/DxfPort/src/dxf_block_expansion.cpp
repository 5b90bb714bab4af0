// Placing a master's figures into a placed object for the BLOCKS writer.
//
// Every figure is copied first and the copy is placed, so a master is
// never changed. Line kind and width overrides reach only the points,
// lines, circles and ellipses of the master itself: the elements keep the
// look their own figures were drawn with. Turning goes through CZemInfo's
// rotations, so a line's direction and a text's angle follow the turned
// ends and corners and the DXF writer, which reads the angle of a text in
// an exchanged group, writes it where it lies.
#include "dxf_block_expansion.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "geomkit/geometry.h"
#include "zeminfo/zeminfo.h"
#include "zoom/zoom.h"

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

class Placer {
public:
    Placer(const NEST_PARAM& p, const DPT& base, const TABLE_HEAD& table)
        : p_(p), zoom_(p.x_scale, p.y_scale), q_{base.x + p.offset.x, base.y + p.offset.y} {
        const int16_t group = p.group;
        const int16_t layer = p.layer;
        setGroup_ = group >= 0 && group < table.groups;
        setLayer_ = layer >= 0 && layer < table.layers;
    }

    void Lined(PTDT* f) {
        LinedHead(&f->header);
        Point(f);
    }
    void Lined(LINE* f) {
        LinedHead(&f->header);
        Line(f);
    }
    void Lined(CIRL* f) {
        LinedHead(&f->header);
        Circle(f);
    }
    void Lined(DAEN* f) {
        LinedHead(&f->header);
        f->x += p_.offset.x;
        f->y += p_.offset.y;
        zoom_._zmdaen(&q_, f);
        zem_.Rotate(p_.angle, &q_, f);
    }

    void Point(PTDT* f) {
        f->x += p_.offset.x;
        f->y += p_.offset.y;
        zoom_._zmptdt(&q_, f);
        zem_.Rotate(p_.angle, &q_, f);
    }
    void Line(LINE* f) {
        f->x1 += p_.offset.x;
        f->y1 += p_.offset.y;
        f->x2 += p_.offset.x;
        f->y2 += p_.offset.y;
        zoom_._zmline(&q_, f);
        zem_.Rotate(p_.angle, &q_, f);
    }
    void Circle(CIRL* f) {
        f->x += p_.offset.x;
        f->y += p_.offset.y;
        zoom_._zmcirl(&q_, f);
        zem_.Rotate(p_.angle, &q_, f);
    }
    template <typename Text>
    void Word(Text* t) {
        Coloured(&t->header);
        for (DPT* c : {&t->c1, &t->c2, &t->c3, &t->c4}) Move(c);
        zoom_._zmword(&q_, t);
        zem_.Rotate(p_.angle, &q_, t);
    }
    void Spline(SPLN* f) {
        Coloured(&f->header);
        MovePoints(f->points, f->count);
        zoom_._zmsldt(&q_, f);
        zem_.Rotate(p_.angle, &q_, f);
    }
    void Poly(POLY* f) {
        Coloured(&f->header);
        MovePoints(f->points, f->count);
        zoom_._zmpoly(&q_, f);
        zem_.Rotate(p_.angle, &q_, f);
    }
    void Label(LABEL* f) {
        Coloured(&f->header);
        Leader(f->header, f->leader_count, f->leader_points);
        Word(&f->text);
        Arrow(&f->arrow);
        TurnOnly(f);
    }
    void Balloon(BALLOON* f) {
        Coloured(&f->header);
        Leader(f->header, f->leader_count, f->leader_points);
        // Moved and scaled only: the element's rotation turns the circle.
        f->circle.x += p_.offset.x;
        f->circle.y += p_.offset.y;
        zoom_._zmcirl(&q_, &f->circle);
        Word(&f->text);
        Arrow(&f->arrow);
        TurnOnly(f);
    }
    void Measure(MEASURE* f) {
        // The definition points travel with the figures so that the
        // dimension still measures what it shows.
        for (DPT& d : f->def_points) {
            Move(&d);
            d.x = q_.x + (d.x - q_.x) * p_.x_scale;
            d.y = q_.y + (d.y - q_.y) * p_.y_scale;
        }
        for (int32_t k = 0; k < Usable(f->point_count, f->points, kMeasurePoints); ++k) {
            Coloured(&f->points[k].header);
            Point(&f->points[k]);
        }
        for (int32_t k = 0; k < Usable(f->line_count, f->lines, kMeasureLines); ++k) {
            Coloured(&f->lines[k].header);
            Line(&f->lines[k]);
        }
        for (int32_t k = 0; k < Usable(f->circle_count, f->circles, kMeasureCircles); ++k) {
            Coloured(&f->circles[k].header);
            Circle(&f->circles[k]);
        }
        for (int32_t k = 0; k < Usable(f->text_count, f->texts, kMeasureTexts); ++k) Word(&f->texts[k]);
        // The figures are turned one by one above; the rotation of the
        // record would turn them a second time, so only the definition
        // points are turned here.
        for (DPT& d : f->def_points) d = PtRotate(p_.angle, &q_, &d);
    }
    // A hatching's outline is placed with its pattern: a writer that
    // draws the outline finds it around the pattern, not in the master.
    void Hatch(HATCH* f) {
        for (int32_t k = 0; k < f->boundary_line_count; ++k) Line(&f->boundary_lines[k]);
        for (int32_t k = 0; k < f->boundary_circle_count; ++k) Circle(&f->boundary_circles[k]);
        for (int32_t k = 0; k < f->point_count; ++k) {
            Coloured(&f->points[k].header);
            Point(&f->points[k]);
        }
        for (int32_t k = 0; k < f->line_count; ++k) {
            Coloured(&f->lines[k].header);
            Line(&f->lines[k]);
        }
        for (int32_t k = 0; k < f->circle_count; ++k) {
            Coloured(&f->circles[k].header);
            Circle(&f->circles[k]);
        }
        for (int32_t k = 0; k < f->ellipse_count; ++k) {
            Coloured(&f->ellipses[k].header);
            f->ellipses[k].x += p_.offset.x;
            f->ellipses[k].y += p_.offset.y;
            zoom_._zmdaen(&q_, &f->ellipses[k]);
            zem_.Rotate(p_.angle, &q_, &f->ellipses[k]);
        }
    }

private:
    template <typename Header>
    void Coloured(Header* h) {
        if (setGroup_) h->group = p_.group;
        if (setLayer_) h->layer = p_.layer;
        if (p_.colour >= 0) h->colour = p_.colour;
    }
    void LinedHead(H_FIG* h) {
        Coloured(h);
        if (p_.line_kind >= 0) h->line_kind = static_cast<uint8_t>(p_.line_kind & 0xFF);
        if (p_.line_width >= 0) h->line_width = static_cast<uint8_t>(p_.line_width & 0xFF);
    }
    void Move(DPT* d) const {
        d->x += p_.offset.x;
        d->y += p_.offset.y;
    }
    void MovePoints(DPT* points, int32_t n) const {
        for (int32_t k = 0; k < Usable(n, points); ++k) Move(&points[k]);
    }
    // A leader is moved and scaled here and turned with its element.
    void Leader(const H_FIG& header, int32_t n, DPT* points) {
        MovePoints(points, n);
        POLY leader{header, Usable(n, points), points};
        zoom_._zmpoly(&q_, &leader);
    }
    void Arrow(ARROW* a) {
        for (int32_t k = 0; k < Usable(a->point_count, a->points, kArrowFigures); ++k) {
            Coloured(&a->points[k].header);
            a->points[k].x += p_.offset.x;
            a->points[k].y += p_.offset.y;
            zoom_._zmptdt(&q_, &a->points[k]);
        }
        for (int32_t k = 0; k < Usable(a->line_count, a->lines, kArrowFigures); ++k) {
            Coloured(&a->lines[k].header);
            LINE& l = a->lines[k];
            l.x1 += p_.offset.x;
            l.y1 += p_.offset.y;
            l.x2 += p_.offset.x;
            l.y2 += p_.offset.y;
            zoom_._zmline(&q_, &l);
        }
        for (int32_t k = 0; k < Usable(a->circle_count, a->circles, kArrowFigures); ++k) {
            Coloured(&a->circles[k].header);
            a->circles[k].x += p_.offset.x;
            a->circles[k].y += p_.offset.y;
            zoom_._zmcirl(&q_, &a->circles[k]);
        }
    }
    // Labels and balloons: leader, text, circle and arrow figures are
    // moved and scaled above; the element's rotation turns all of them.
    template <typename Element>
    void TurnOnly(Element* f) {
        // The text was turned by Word already; keep it out of the second turn.
        const auto text = f->text;
        zem_.Rotate(p_.angle, &q_, f);
        f->text = text;
    }

    const NEST_PARAM p_;
    const CZoom zoom_;
    CZemInfo zem_;
    const DPT q_;
    bool setGroup_ = false;
    bool setLayer_ = false;
};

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
    Placer placer(p, base, table);

    for (int32_t k = 0; k < Usable(n.point_count, m.points); ++k) {
        points_.push_back(m.points[k]);
        placer.Lined(&points_.back());
    }
    for (int32_t k = 0; k < Usable(n.line_count, m.lines); ++k) {
        lines_.push_back(m.lines[k]);
        placer.Lined(&lines_.back());
    }
    for (int32_t k = 0; k < Usable(n.circle_count, m.circles); ++k) {
        circles_.push_back(m.circles[k]);
        placer.Lined(&circles_.back());
    }
    for (int32_t k = 0; k < Usable(n.ellipse_count, m.ellipses); ++k) {
        ellipses_.push_back(m.ellipses[k]);
        placer.Lined(&ellipses_.back());
    }
    for (int32_t k = 0; k < Usable(n.text_count, m.texts); ++k) {
        texts_.push_back(m.texts[k]);
        placer.Word(&texts_.back());
    }
    // A spline, polyline, label or balloon whose points are missing or
    // counted below zero makes no figure.
    for (int32_t k = 0; k < Usable(n.spline_count, m.splines); ++k) {
        SPLN s = m.splines[k];
        if (s.count <= 0 || s.points == nullptr) continue;
        s.points = KeepPoints(s.points, s.count);
        splines_.push_back(s);
        placer.Spline(&splines_.back());
    }
    for (int32_t k = 0; k < Usable(n.polyline_count, m.polylines); ++k) {
        POLY s = m.polylines[k];
        if (s.count <= 0 || s.points == nullptr) continue;
        s.points = KeepPoints(s.points, s.count);
        polylines_.push_back(s);
        placer.Poly(&polylines_.back());
    }
    for (int32_t k = 0; k < Usable(n.label_count, m.labels); ++k) {
        labels_.push_back(m.labels[k]);
        LABEL& l = labels_.back();
        const int32_t count = l.leader_count;
        if (count < 0 || (count > 0 && l.leader_points == nullptr)) {
            labels_.pop_back();
            continue;
        }
        l.leader_points = KeepPoints(l.leader_points, count);
        placer.Label(&l);
    }
    for (int32_t k = 0; k < Usable(n.balloon_count, m.balloons); ++k) {
        balloons_.push_back(m.balloons[k]);
        BALLOON& b = balloons_.back();
        const int32_t count = b.leader_count;
        if (count < 0 || (count > 0 && b.leader_points == nullptr)) {
            balloons_.pop_back();
            continue;
        }
        b.leader_points = KeepPoints(b.leader_points, count);
        placer.Balloon(&b);
    }
    for (int32_t k = 0; k < Usable(n.measure_count, m.measures); ++k) {
        measures_.push_back(m.measures[k]);
        placer.Measure(&measures_.back());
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
        placer.Hatch(&hatchings_.back());
    }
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
