// Placing a master's figures. For every figure: the placement's group and
// layer (when within the drawing's tables) and colour (when not negative)
// on the figure and every figure inside it; its line kind and width (when
// not negative, as their low byte) on the figures that draw lines, never on
// texts; then the offset added to every position, the scaling about the
// placement point and the turn about it. A text's corners are turned one by
// one and, under a mirroring scale, stored crosswise (1 and 2, 3 and 4
// change places) so that the text still reads forwards; its angle follows
// the new corners.
#include <cmath>
#include <cstring>

#include "block_expand.h"
#include "geomkit/geometry.h"
#include "zeminfo/zeminfo.h"
#include "zoom/zoom.h"

namespace objset {

NEST_PARAM PlacementOf(const OBJ_PARAM& head, const OBJECT& master) {
    NEST_PARAM p{};
    p.group = head.group;
    p.layer = head.layer;
    p.line_kind = head.line_kind;
    p.line_width = head.line_width;
    p.colour = head.colour;
    p.offset = {head.point.x - master.head.point.x, head.point.y - master.head.point.y};
    p.x_scale = head.x_scale;
    p.y_scale = head.y_scale;
    p.angle = head.angle;
    return p;
}

namespace {

class Placer {
public:
    Placer(const NEST_PARAM& p, const DPT& base, CZemInfo& zem)
        : p_(p),
          zoom_(p.x_scale, p.y_scale),
          zem_(zem),
          q_{base.x + p.offset.x, base.y + p.offset.y},
          dx_(p.offset.x),
          dy_(p.offset.y),
          angle_(p.angle),
          mirrored_(p.x_scale < 0 || p.y_scale < 0) {
        const TABLE_HEAD& table = CZemInfo::_tbl->head;
        setGroup_ = p.group >= 0 && p.group < table.groups;
        setLayer_ = p.layer >= 0 && p.layer < table.layers;
    }

    void Place(PTDT* f) {
        Lined(&f->header);
        f->x += dx_;
        f->y += dy_;
        zoom_._zmptdt(&q_, f);
        zem_.Rotate(angle_, &q_, f);
    }
    void Place(LINE* f) {
        Lined(&f->header);
        Scale(f);
    }
    void Place(CIRL* f) {
        Lined(&f->header);
        Scale(f);
    }
    void Place(DAEN* f) {
        Lined(&f->header);
        f->x += dx_;
        f->y += dy_;
        zoom_._zmdaen(&q_, f);
        zem_.Rotate(angle_, &q_, f);
    }
    void Place(S_WORD* f) { Text(f); }
    void Place(SPLN* f) {
        Lined(&f->header);
        MovePoints(f->points, f->count);
        zoom_._zmsldt(&q_, f);
        zem_.Rotate(angle_, &q_, f);
    }
    void Place(POLY* f) {
        Lined(&f->header);
        Leader(f);
    }
    void Place(LABEL* f) {
        Lined(&f->header);
        POLY leader{f->header, f->leader_count, f->leader_points};
        Leader(&leader);
        Text(&f->text);
        Arrow(&f->arrow);
    }
    void Place(BALLOON* f) {
        Lined(&f->header);
        POLY leader{f->header, f->leader_count, f->leader_points};
        Leader(&leader);
        Lined(&f->circle.header);
        Scale(&f->circle);
        Text(&f->text);
        Arrow(&f->arrow);
    }
    void Place(MEASURE* f) {
        for (int32_t k = 0; k < Usable(f->point_count, kMeasurePoints); ++k) Place(&f->points[k]);
        for (int32_t k = 0; k < Usable(f->line_count, kMeasureLines); ++k) Place(&f->lines[k]);
        for (int32_t k = 0; k < Usable(f->circle_count, kMeasureCircles); ++k) Place(&f->circles[k]);
        for (int32_t k = 0; k < Usable(f->text_count, kMeasureTexts); ++k) {
            TEXT& t = f->texts[k];
            Coloured(&t.header);
            MoveCorners(&t.c1, &t.c2, &t.c3, &t.c4);
            zoom_._zmword(&q_, &t);
            zem_.Rotate(angle_, &q_, &t);
        }
    }
    void Place(HATCH* f) {
        // The outline takes group, layer and colour; the figures that draw
        // the hatching take the line kind and width too.
        for (int32_t k = 0; k < f->boundary_line_count; ++k) {
            Coloured(&f->boundary_lines[k].header);
            Scale(&f->boundary_lines[k]);
        }
        for (int32_t k = 0; k < f->boundary_circle_count; ++k) {
            Coloured(&f->boundary_circles[k].header);
            Scale(&f->boundary_circles[k]);
        }
        for (int32_t k = 0; k < f->point_count; ++k) Place(&f->points[k]);
        for (int32_t k = 0; k < f->line_count; ++k) Place(&f->lines[k]);
        for (int32_t k = 0; k < f->circle_count; ++k) Place(&f->circles[k]);
        for (int32_t k = 0; k < f->ellipse_count; ++k) Place(&f->ellipses[k]);
    }

private:
    template <typename Header>
    void Coloured(Header* h) {
        if (setGroup_) h->group = p_.group;
        if (setLayer_) h->layer = p_.layer;
        if (p_.colour >= 0) h->colour = p_.colour;
    }
    void Lined(H_FIG* h) {
        Coloured(h);
        if (p_.line_kind >= 0) h->line_kind = static_cast<uint8_t>(p_.line_kind & 0xFF);
        if (p_.line_width >= 0) h->line_width = static_cast<uint8_t>(p_.line_width & 0xFF);
    }

    void MovePoint(DPT* p) const {
        p->x += dx_;
        p->y += dy_;
    }
    void MovePoints(DPT* points, int32_t n) const {
        if (points == nullptr) return;
        for (int32_t k = 0; k < n; ++k) MovePoint(&points[k]);
    }
    void MoveCorners(DPT* c1, DPT* c2, DPT* c3, DPT* c4) const {
        MovePoint(c1);
        MovePoint(c2);
        MovePoint(c3);
        MovePoint(c4);
    }

    void Scale(LINE* f) {
        f->x1 += dx_;
        f->y1 += dy_;
        f->x2 += dx_;
        f->y2 += dy_;
        zoom_._zmline(&q_, f);
        zem_.Rotate(angle_, &q_, f);
    }
    void Scale(CIRL* f) {
        f->x += dx_;
        f->y += dy_;
        zoom_._zmcirl(&q_, f);
        zem_.Rotate(angle_, &q_, f);
    }
    void Leader(POLY* leader) {
        MovePoints(leader->points, leader->count);
        zoom_._zmpoly(&q_, leader);
        zem_.Rotate(angle_, &q_, leader);
    }
    void Text(S_WORD* t) {
        Coloured(&t->header);
        MoveCorners(&t->c1, &t->c2, &t->c3, &t->c4);
        zoom_._zmword(&q_, t);
        const DPT c1 = PtRotate(angle_, &q_, &t->c1);
        const DPT c2 = PtRotate(angle_, &q_, &t->c2);
        const DPT c3 = PtRotate(angle_, &q_, &t->c3);
        const DPT c4 = PtRotate(angle_, &q_, &t->c4);
        t->c1 = mirrored_ ? c2 : c1;
        t->c2 = mirrored_ ? c1 : c2;
        t->c3 = mirrored_ ? c4 : c3;
        t->c4 = mirrored_ ? c3 : c4;
        const DPT a = t->c1;
        const DPT b = t->c2;
        const DPT d = t->c4;
        t->angle = (t->header.flags & kTextVertical) != 0 ? std::atan2(a.y - d.y, a.x - d.x)
                                                          : std::atan2(b.y - a.y, b.x - a.x);
    }
    void Arrow(ARROW* a) {
        for (int32_t k = 0; k < Usable(a->point_count, kArrowFigures); ++k) {
            PTDT& p = a->points[k];
            Coloured(&p.header);
            p.x += dx_;
            p.y += dy_;
            zoom_._zmptdt(&q_, &p);
            zem_.Rotate(angle_, &q_, &p);
        }
        for (int32_t k = 0; k < Usable(a->line_count, kArrowFigures); ++k) {
            Coloured(&a->lines[k].header);
            Scale(&a->lines[k]);
        }
        for (int32_t k = 0; k < Usable(a->circle_count, kArrowFigures); ++k) {
            Coloured(&a->circles[k].header);
            Scale(&a->circles[k]);
        }
    }

    const NEST_PARAM p_;
    const CZoom zoom_;
    CZemInfo& zem_;
    const DPT q_;
    const double dx_;
    const double dy_;
    const double angle_;
    const bool mirrored_;
    bool setGroup_ = false;
    bool setLayer_ = false;
};

}  // namespace

int64_t ExpandedCount(const std::vector<Placement>& placements) {
    int64_t n = 0;
    for (const Placement& p : placements) n += FigureCount(*p.master);
    return n;
}

bool Expand(const std::vector<Placement>& placements, OBJECT* out, int64_t limit) {
    std::memset(static_cast<void*>(&out->counts), 0, sizeof out->counts);
    if (ExpandedCount(placements) > limit) return false;
    CZemInfo zem;
    bool ok = true;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        using Figure = typename Kind::Figure;
        Kind::Set(out, nullptr, 0);
        if (!ok) return;
        int64_t total = 0;
        for (const Placement& p : placements) total += Kind::Count(*p.master);
        if (total > INT32_MAX) {
            ok = false;
            return;
        }
        Figure* figures = nullptr;
        if (!NewArray(static_cast<int32_t>(total), static_cast<const Figure*>(nullptr), &figures)) {
            ok = false;
            return;
        }
        // Set first, so that a failure half-way releases what was made.
        Kind::Set(out, figures, static_cast<int32_t>(total));
        int32_t slot = 0;
        for (const Placement& p : placements) {
            const Figure* from = Kind::Array(*p.master);
            Placer placer(p.param, p.master->head.point, zem);
            for (int32_t k = 0; k < Kind::Count(*p.master); ++k, ++slot) {
                Figure copy = from[k];
                if (!CopyArrays(&copy)) {
                    ok = false;
                    return;
                }
                figures[slot] = copy;
                placer.Place(&figures[slot]);
            }
        }
    });
    if (!ok) ReleaseBlock(out);
    return ok;
}

}  // namespace objset
