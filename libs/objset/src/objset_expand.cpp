// Placing a master's figures. For every figure: the placement's group and
// layer (when within the drawing's tables) and colour (when not negative)
// on the figure and every figure inside it; its line kind and width (when
// not negative, as their low byte) on the figures that draw lines, never on
// texts; then the offset added to every position, the scaling about the
// placement point and the turn about it. A text's corners are turned one by
// one and, under a mirroring scale, stored crosswise (1 and 2, 3 and 4
// change places) so that the text still reads forwards; its angle follows
// the new corners.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "block_expand.h"
#include "objset/block_place.h"
#include "geomkit/geometry.h"
#include "objset/objset.h"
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
    Placer(const NEST_PARAM& p, const DPT& base, CZemInfo& zem, PlaceRules rules, const TABLE_HEAD& table)
        : work_(rules == PlaceRules::kWorkBuffer),
          export_(rules == PlaceRules::kExport),
          p_(p),
          zoom_(p.x_scale, p.y_scale),
          zem_(zem),
          q_{base.x + p.offset.x, base.y + p.offset.y},
          dx_(p.offset.x),
          dy_(p.offset.y),
          angle_(p.angle),
          mirrored_(p.x_scale < 0 || p.y_scale < 0) {
        setGroup_ = p.group >= 0 && p.group < table.groups;
        setLayer_ = p.layer >= 0 && p.layer < table.layers;
    }

    void Place(PTDT* f) {
        Lined(&f->header);
        Scale(f);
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
        Scale(f);
    }
    void Place(S_WORD* f) { Text(f); }
    void Place(SPLN* f) {
        Nested(&f->header);
        MovePoints(f->points, f->count);
        zoom_._zmsldt(&q_, f);
        zem_.Rotate(angle_, &q_, f);
    }
    void Place(POLY* f) {
        Nested(&f->header);
        Leader(f);
    }
    void Place(LABEL* f) {
        Nested(&f->header);
        POLY leader{f->header, f->leader_count, f->leader_points};
        Leader(&leader);
        Text(&f->text);
        Arrow(&f->arrow);
    }
    void Place(BALLOON* f) {
        Nested(&f->header);
        POLY leader{f->header, f->leader_count, f->leader_points};
        Leader(&leader);
        // An export keeps the circle's own look.
        if (!export_) Lined(&f->circle.header);
        Scale(&f->circle);
        Text(&f->text);
        Arrow(&f->arrow);
    }
    void Place(MEASURE* f) {
        // An export moves the definition points with the figures, so that
        // the dimension still measures what it shows.
        if (export_) {
            for (DPT& d : f->def_points) {
                MovePoint(&d);
                d.x = q_.x + (d.x - q_.x) * p_.x_scale;
                d.y = q_.y + (d.y - q_.y) * p_.y_scale;
                d = PtRotate(angle_, &q_, &d);
            }
        }
        for (int32_t k = 0; k < Usable(f->point_count, kMeasurePoints); ++k) Part(&f->points[k]);
        for (int32_t k = 0; k < Usable(f->line_count, kMeasureLines); ++k) Part(&f->lines[k]);
        for (int32_t k = 0; k < Usable(f->circle_count, kMeasureCircles); ++k) Part(&f->circles[k]);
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
        // In the work buffer all six arrays take every override; an export
        // leaves the outline's look alone.
        for (int32_t k = 0; k < f->boundary_line_count; ++k) {
            if (!export_) Overridden(&f->boundary_lines[k].header);
            Scale(&f->boundary_lines[k]);
        }
        for (int32_t k = 0; k < f->boundary_circle_count; ++k) {
            if (!export_) Overridden(&f->boundary_circles[k].header);
            Scale(&f->boundary_circles[k]);
        }
        for (int32_t k = 0; k < f->point_count; ++k) Part(&f->points[k]);
        for (int32_t k = 0; k < f->line_count; ++k) Part(&f->lines[k]);
        for (int32_t k = 0; k < f->circle_count; ++k) Part(&f->circles[k]);
        for (int32_t k = 0; k < f->ellipse_count; ++k) Part(&f->ellipses[k]);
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
    // The figures inside an element, and the elements drawn with lines: an
    // export gives the line look only to the master's own points, lines,
    // circles and ellipses, so that an element keeps the look its figures
    // were drawn with.
    void Nested(H_FIG* h) {
        if (export_) {
            Coloured(h);
        } else {
            Lined(h);
        }
    }
    template <typename Figure>
    void Part(Figure* f) {
        Nested(&f->header);
        Scale(f);
    }
    void Scale(PTDT* f) {
        f->x += dx_;
        f->y += dy_;
        zoom_._zmptdt(&q_, f);
        zem_.Rotate(angle_, &q_, f);
    }
    void Scale(DAEN* f) {
        f->x += dx_;
        f->y += dy_;
        zoom_._zmdaen(&q_, f);
        zem_.Rotate(angle_, &q_, f);
    }
    // The figures that only take group, layer and colour in the block store
    // (hatching outlines, arrowheads) take the line overrides too in the
    // work buffer.
    void Overridden(H_FIG* h) {
        if (work_) {
            Lined(h);
        } else {
            Coloured(h);
        }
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
        if (!work_) {
            zem_.Rotate(angle_, &q_, f);
            return;
        }
        // The work buffer takes both angles anew from the turned ends of
        // the arc, whatever the angle: they come out in (-pi, pi].
        DPT s{};
        DPT e{};
        GetCircleSpt(f, &s);
        GetCircleEpt(f, &e);
        const DPT centre{f->x, f->y};
        const DPT c = PtRotate(angle_, &q_, &centre);
        const DPT ts = PtRotate(angle_, &q_, &s);
        const DPT te = PtRotate(angle_, &q_, &e);
        f->x = c.x;
        f->y = c.y;
        f->start = std::atan2(ts.y - c.y, ts.x - c.x);
        f->end = std::atan2(te.y - c.y, te.x - c.x);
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
        // The block store keeps a mirrored text reading forwards; the work
        // buffer keeps the corners where the mirror put them.
        // An export, too, keeps them where the mirror put them.
        const bool crosswise = mirrored_ && !work_ && !export_;
        t->c1 = crosswise ? c2 : c1;
        t->c2 = crosswise ? c1 : c2;
        t->c3 = crosswise ? c4 : c3;
        t->c4 = crosswise ? c3 : c4;
        const DPT a = t->c1;
        const DPT b = t->c2;
        const DPT d = t->c4;
        t->angle = (t->header.flags & kTextVertical) != 0 ? std::atan2(a.y - d.y, a.x - d.x)
                                                          : std::atan2(b.y - a.y, b.x - a.x);
    }
    void Arrow(ARROW* a) {
        for (int32_t k = 0; k < Usable(a->point_count, kArrowFigures); ++k) {
            PTDT& p = a->points[k];
            Overridden(&p.header);
            p.x += dx_;
            p.y += dy_;
            zoom_._zmptdt(&q_, &p);
            zem_.Rotate(angle_, &q_, &p);
        }
        for (int32_t k = 0; k < Usable(a->line_count, kArrowFigures); ++k) {
            Overridden(&a->lines[k].header);
            Scale(&a->lines[k]);
        }
        for (int32_t k = 0; k < Usable(a->circle_count, kArrowFigures); ++k) {
            Overridden(&a->circles[k].header);
            Scale(&a->circles[k]);
        }
    }

    const bool work_;
    const bool export_;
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

// ---------------------------------------------------------------- slots

PTDT*& SlotsFor(DAT_BLK& b, PointKind) { return b.ptdt; }
LINE*& SlotsFor(DAT_BLK& b, LineKind) { return b.line; }
CIRL*& SlotsFor(DAT_BLK& b, CircleKind) { return b.cirl; }
DAEN*& SlotsFor(DAT_BLK& b, EllipseKind) { return b.daen; }
S_WORD*& SlotsFor(DAT_BLK& b, TextKind) { return b.word; }
SPLN*& SlotsFor(DAT_BLK& b, SplineKind) { return b.spln; }
POLY*& SlotsFor(DAT_BLK& b, PolylineKind) { return b.poly; }
LABEL*& SlotsFor(DAT_BLK& b, LabelKind) { return b.lab; }
BALLOON*& SlotsFor(DAT_BLK& b, BalloonKind) { return b.bln; }
MEASURE*& SlotsFor(DAT_BLK& b, MeasureKind) { return b.msr; }
HATCH*& SlotsFor(DAT_BLK& b, HatchKind) { return b.hch; }

// Whether a slot owns the arrays that figure `from` fills.
template <typename Figure>
bool CanHold(const Figure&, const Figure&) {
    return true;
}
template <typename Figure>
bool CanHoldPoints(const Figure& from, const Figure& slot) {
    return PointCount(from) <= 0 || PointsOf(slot) != nullptr;
}
bool CanHold(const SPLN& from, const SPLN& slot) { return CanHoldPoints(from, slot); }
bool CanHold(const POLY& from, const POLY& slot) { return CanHoldPoints(from, slot); }
bool CanHold(const LABEL& from, const LABEL& slot) { return CanHoldPoints(from, slot); }
bool CanHold(const BALLOON& from, const BALLOON& slot) { return CanHoldPoints(from, slot); }
bool CanHold(const HATCH& from, const HATCH& slot) {
    const auto held = [](int32_t n, const void* array) { return n <= 0 || array != nullptr; };
    return held(from.boundary_line_count, slot.boundary_lines) &&
           held(from.boundary_circle_count, slot.boundary_circles) && held(from.point_count, slot.points) &&
           held(from.line_count, slot.lines) && held(from.circle_count, slot.circles) &&
           held(from.ellipse_count, slot.ellipses);
}

template <typename T>
void CopyContents(const T* from, int32_t n, T* to) {
    if (n > 0) std::copy_n(from, n, to);
}

// The figure copied whole into the slot, which keeps its arrays.
template <typename Figure>
void CopyInto(const Figure& from, Figure* slot) {
    *slot = from;
}
template <typename Figure>
void CopyPointsInto(const Figure& from, Figure* slot) {
    DPT* kept = const_cast<DPT*>(PointsOf(*slot));
    *slot = from;
    SetPoints(slot, kept);
    CopyContents(PointsOf(from), PointCount(from), kept);
}
void CopyInto(const SPLN& from, SPLN* slot) { CopyPointsInto(from, slot); }
void CopyInto(const POLY& from, POLY* slot) { CopyPointsInto(from, slot); }
void CopyInto(const LABEL& from, LABEL* slot) { CopyPointsInto(from, slot); }
void CopyInto(const BALLOON& from, BALLOON* slot) { CopyPointsInto(from, slot); }
void CopyInto(const HATCH& from, HATCH* slot) {
    HATCH kept = *slot;
    *slot = from;
    slot->boundary_lines = kept.boundary_lines;
    slot->boundary_circles = kept.boundary_circles;
    slot->points = kept.points;
    slot->lines = kept.lines;
    slot->circles = kept.circles;
    slot->ellipses = kept.ellipses;
    CopyContents(from.boundary_lines, from.boundary_line_count, kept.boundary_lines);
    CopyContents(from.boundary_circles, from.boundary_circle_count, kept.boundary_circles);
    CopyContents(from.points, from.point_count, kept.points);
    CopyContents(from.lines, from.line_count, kept.lines);
    CopyContents(from.circles, from.circle_count, kept.circles);
    CopyContents(from.ellipses, from.ellipse_count, kept.ellipses);
}

bool SlotsHold(const OBJECT& master, DAT_BLK to) {
    bool fits = true;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        const auto* from = Kind::Array(master);
        const auto* slots = SlotsFor(to, kind);
        const int32_t n = Kind::Count(master);
        if (n > 0 && slots == nullptr) fits = false;
        for (int32_t k = 0; fits && k < n; ++k) fits = CanHold(from[k], slots[k]);
    });
    return fits;
}

// Expands into slots that are known to hold the master's figures.
void Fill(const OBJECT& master, const NEST_PARAM& p, DAT_BLK to, CZemInfo& zem,
          PlaceRules rules = PlaceRules::kBlockStore, const TABLE_HEAD& table = CZemInfo::_tbl->head) {
    Placer placer(p, master.head.point, zem, rules, table);
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        const auto* from = Kind::Array(master);
        auto* slots = SlotsFor(to, kind);
        for (int32_t k = 0; k < Kind::Count(master); ++k) {
            CopyInto(from[k], &slots[k]);
            placer.Place(&slots[k]);
        }
    });
}

}  // namespace

DAT_BLK SlotsOf(const OBJECT& o) {
    DAT_BLK at{};
    ForEachKind([&](auto kind) { SlotsFor(at, kind) = decltype(kind)::Array(o); });
    return at;
}

void Advance(DAT_BLK* at, const OBJECT& master) {
    ForEachKind([&](auto kind) {
        auto*& slots = SlotsFor(*at, kind);
        if (slots != nullptr) slots += decltype(kind)::Count(master);
    });
}

bool ExpandInto(const OBJECT& master, const NEST_PARAM& p, const DAT_BLK& to) {
    return ExpandInto(master, p, to, PlaceRules::kBlockStore);
}

bool ExpandInto(const OBJECT& master, const NEST_PARAM& p, const DAT_BLK& to, PlaceRules rules) {
    return ExpandInto(master, p, to, rules, CZemInfo::_tbl->head);
}

bool ExpandInto(const OBJECT& master, const NEST_PARAM& p, const DAT_BLK& to, PlaceRules rules,
                const TABLE_HEAD& table) {
    if (!IsSound(master) || !SlotsHold(master, to)) return false;
    CZemInfo zem;
    Fill(master, p, to, zem, rules, table);
    return true;
}

int64_t ExpandedCount(const std::vector<Placement>& placements) {
    int64_t n = 0;
    for (const Placement& p : placements) n += FigureCount(*p.master);
    return n;
}

bool Expand(const std::vector<Placement>& placements, OBJECT* out, int64_t limit) {
    std::memset(static_cast<void*>(&out->counts), 0, sizeof out->counts);
    if (ExpandedCount(placements) > limit) return false;
    bool ok = true;
    // Room first: every kind's array, and in every slot arrays of its own
    // the size of its master figure's.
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
            for (int32_t k = 0; k < Kind::Count(*p.master); ++k, ++slot) {
                figures[slot] = from[k];
                if (!CopyArrays(&figures[slot])) {
                    ok = false;
                    return;
                }
            }
        }
    });
    if (ok) {
        CZemInfo zem;
        DAT_BLK at = SlotsOf(*out);
        for (const Placement& p : placements) {
            Fill(*p.master, p.param, at, zem);
            Advance(&at, *p.master);
        }
    }
    if (!ok) ReleaseBlock(out);
    return ok;
}

}  // namespace objset

int CObjectList::GetNestBlock(const OBJECT* m, const NEST_PARAM* p, const DAT_BLK* to) {
    if (m == nullptr || p == nullptr || to == nullptr) return 0;
    return objset::ExpandInto(*m, *p, *to) ? 1 : 0;
}
