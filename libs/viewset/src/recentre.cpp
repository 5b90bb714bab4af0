// Recentring: every figure and element of the drawing moves by one vector so
// that the centre of the drawing's extent comes to the origin of the stored
// coordinates; ids, counts, slots and order stay.
#include <algorithm>
#include <cstring>

#include "viewset/viewset.h"

#include "ZemFile/ZemFile.h"

#include "platform/window.h"
#include "zeminfo/zeminfo.h"

namespace {

// Adds one shift to the positions of records, in the coordinates each record
// stores them. Counts come from records that may be damaged: a count is cut
// to the slots of a fixed array, a negative one moves nothing, and an array
// held through a null pointer moves nothing.
class Shift {
public:
    Shift(double dx, double dy) : dx_(dx), dy_(dy) {}

    // The same shift scaled, for positions kept in another unit.
    Shift Scaled(double factor) const { return Shift(dx_ * factor, dy_ * factor); }

    void Point(DPT* p) const {
        p->x = p->x + dx_;
        p->y = p->y + dy_;
    }
    void Points(DPT* points, long count) const {
        if (points == nullptr) return;
        for (long i = 0; i < count; ++i) Point(&points[i]);
    }
    void Figure(PTDT* p) const {
        p->x = p->x + dx_;
        p->y = p->y + dy_;
    }
    void Figure(LINE* l) const {
        l->x1 = l->x1 + dx_;
        l->y1 = l->y1 + dy_;
        l->x2 = l->x2 + dx_;
        l->y2 = l->y2 + dy_;
    }
    void Figure(CIRL* c) const {
        c->x = c->x + dx_;
        c->y = c->y + dy_;
    }
    void Figure(DAEN* e) const {
        e->x = e->x + dx_;
        e->y = e->y + dy_;
    }
    template <typename Text>
    void Corners(Text* t) const {
        Point(&t->c1);
        Point(&t->c2);
        Point(&t->c3);
        Point(&t->c4);
    }
    void Figure(S_WORD* t) const { Corners(t); }
    void Figure(TEXT* t) const { Corners(t); }
    void Figure(SPLN* s) const { Points(s->points, s->count); }
    void Figure(POLY* p) const { Points(p->points, p->count); }

    // `count` records of an array held through a pointer.
    template <typename Record>
    void All(Record* records, long count) const {
        if (records == nullptr) return;
        for (long i = 0; i < count; ++i) Figure(&records[i]);
    }
    // The records in use of an array embedded in its element.
    template <typename Record, size_t Slots>
    void Used(Record (&records)[Slots], long count) const {
        All(records, count < static_cast<long>(Slots) ? count : static_cast<long>(Slots));
    }

    // Elements.
    void Element(STREET* s) const {
        Point(&s->param.origin);
        Used(s->points, s->point_count);
        Used(s->lines, s->line_count);
        Used(s->circles, s->circle_count);
        Used(s->texts, s->text_count);
    }
    void Element(HATCH* h) const {
        All(h->boundary_lines, h->boundary_line_count);
        All(h->boundary_circles, h->boundary_circle_count);
        All(h->points, h->point_count);
        All(h->lines, h->line_count);
        All(h->circles, h->circle_count);
        All(h->ellipses, h->ellipse_count);
    }
    // A guide frame side of a wall or an opening: four lines for a straight
    // element, two arcs and two caps for one with arcs.
    void Frame(GUIDE_SIDE (&sides)[2], int32_t circleCount) const {
        for (GUIDE_SIDE& side : sides) {
            if (circleCount == 0) {
                Used(side.straight.lines, 4);
            } else {
                Used(side.arc.faces, 2);
                Used(side.arc.caps, 2);
            }
        }
    }
    void Element(WALL* w) const {
        Point(&w->param.start);
        Point(&w->param.end);
        Frame(w->frame, w->circle_count);
        Used(w->lines, w->line_count);
        Used(w->circles, w->circle_count);
    }
    void Element(PILLAR* p) const {
        Point(&p->param.position);
        for (PILLAR_SIDE& half : p->outline) {
            if (p->circle_count == 0) {
                Used(half.lines, 4);
            } else {
                Figure(&half.circle);
            }
        }
        // The centre mark is drawn where it is stored, so it goes with the
        // pillar.
        Figure(&p->point);
        Used(p->lines, p->line_count);
        Used(p->circles, p->circle_count);
    }
    void Element(ARCOBJ* a) const {
        for (DPT& corner : a->param.corners) Point(&corner);
        Used(a->lines, a->counts.line_count);
        Used(a->circles, a->counts.circle_count);
    }
    void Element(OPEN* o) const {
        Frame(o->frame, o->circle_count);
        Used(o->lines, o->line_count);
        Used(o->circles, o->circle_count);
    }
    void Element(STEEL* s) const {
        Point(&s->param.position);
        Used(s->lines, s->counts.line_count);
        Used(s->circles, s->counts.circle_count);
    }
    void Element(SIGN* s) const {
        Used(s->lines, s->counts.line_count);
        Used(s->circles, s->counts.circle_count);
        Used(s->texts, s->counts.text_count);
    }
    void Element(MEASURE* m) const {
        for (DPT& p : m->def_points) Point(&p);
        Used(m->points, m->point_count);
        Used(m->lines, m->line_count);
        Used(m->circles, m->circle_count);
        Used(m->texts, m->text_count);
    }
    void Element(MTEXT* t) const { Corners(&t->head); }
    void Element(STAIR* s) const {
        All(s->lines, s->line_count);
        All(s->circles, s->circle_count);
    }
    // The two outlines a body was made from go with it: the body list counts
    // them in its extent and edits start from them.
    void Element(KUTAI* k) const {
        for (FRM_KTI& frame : k->frames) {
            All(frame.lines, frame.line_count);
            All(frame.circles, frame.circle_count);
        }
        Used(k->lines, k->line_count);
        Used(k->circles, k->circle_count);
    }
    void Element(BMPDATA* b) const {
        for (DPT& corner : b->corners) Point(&corner);
    }
    void Element(SPLN* s) const { Figure(s); }
    void Element(POLY* p) const { Figure(p); }
    void Arrow(ARROW* a) const {
        Used(a->points, a->point_count);
        Used(a->lines, a->line_count);
        Used(a->circles, a->circle_count);
    }
    void Element(LABEL* l) const {
        Points(l->leader_points, l->leader_count);
        Corners(&l->text);
        Arrow(&l->arrow);
    }
    void Element(BALLOON* b) const {
        Figure(&b->circle);
        Points(b->leader_points, b->leader_count);
        Corners(&b->text);
        Arrow(&b->arrow);
    }
    void Element(CONTOUR* c) const {
        if (c->vertices == nullptr) return;
        for (long i = 0; i < c->head.vertex_count; ++i) Point(&c->vertices[i].point);
    }
    // A survey keeps its surveyed points in metres unless the high nibble of
    // its options says drawing units; its figures are in drawing units.
    void Element(SURVEY* s) const {
        const long count = s->head.point_count;
        if (s->points != nullptr) {
            const Shift inUnit = (s->head.options & 0xF0) == 0 ? Scaled(0.001) : *this;
            for (long i = 0; i < count; ++i) {
                inUnit.Point(&s->points[i].anchor);
                inUnit.Point(&s->points[i].position);
            }
        }
        if (s->figures != nullptr) {
            for (long i = 0; i < count; ++i) {
                SRV_FIG& f = s->figures[i];
                Point(&f.position);
                Used(f.points, f.point_count);
                Used(f.lines, f.line_count);
                Used(f.circles, f.circle_count);
                Used(f.texts, f.text_count);
            }
        }
    }
    void Element(SECTION* s) const {
        All(s->lines, s->line_count);
        All(s->texts, s->text_count);
        All(s->table_lines, s->table_line_count);
        All(s->table_texts, s->table_text_count);
        for (PROFILE_BLOCK& block : s->blocks) {
            if (block.used == 0) continue;
            All(block.lines, block.line_count);
            All(block.texts, block.text_count);
        }
    }
    void Element(PAPER_FRAME* f) const {
        Used(f->lines, f->line_count);
        Used(f->texts, f->text_count);
    }
    void Element(RCBONE* r) const {
        All(r->lines, r->line_count);
        All(r->circles, r->circle_count);
        if (r->items == nullptr) return;
        for (long i = 0; i < r->item_count; ++i) {
            RCB_ITEM& item = r->items[i];
            Used(item.points, item.point_count);
            Used(item.lines, item.line_count);
            Used(item.circles, item.circle_count);
        }
    }
    void Element(RCBMSR* m) const {
        Used(m->points, m->point_count);
        Used(m->lines, m->line_count);
        Used(m->circles, m->circle_count);
        Used(m->texts, m->text_count);
    }
    void Element(RCBSIGN* m) const {
        Used(m->lines, m->line_count);
        Used(m->circles, m->circle_count);
        Used(m->texts, m->text_count);
    }
    void Element(CLOSOID* c) const {
        Point(&c->head.reference);
        Points(c->points, c->head.point_count);
    }
    void Element(ROAD* r) const {
        Point(&r->head.start);
        Point(&r->head.end);
        if (r->stations != nullptr) {
            for (long i = 0; i < r->head.station_count; ++i) {
                ROAD_STATION& s = r->stations[i];
                Point(&s.point);
                Point(&s.tick_start);
                Point(&s.tick_end);
                Corners(&s.label);
            }
        }
        All(r->polylines, r->polyline_count);
        All(r->arcs, r->arc_count);
    }
    // A placed block: its link's placement points and its expanded figures.
    // Masters keep their own coordinates.
    void Block(LINK* link, OBJECT* o) const {
        Point(&link->head.point);
        if (link->levels != nullptr) {
            for (long l = 0; l < link->level_count; ++l) {
                NEST_LEVEL& level = link->levels[l];
                if (level.heads == nullptr) continue;
                for (long h = 0; h < level.head_count; ++h) Point(&level.heads[h].point);
            }
        }
        Point(&o->head.point);
        All(o->points, o->counts.point_count);
        All(o->lines, o->counts.line_count);
        All(o->circles, o->counts.circle_count);
        All(o->ellipses, o->counts.ellipse_count);
        All(o->texts, o->counts.text_count);
        All(o->splines, o->counts.spline_count);
        All(o->polylines, o->counts.polyline_count);
        Each(o->labels, o->counts.label_count);
        Each(o->balloons, o->counts.balloon_count);
        Each(o->measures, o->counts.measure_count);
        Each(o->hatchings, o->counts.hatch_count);
    }

    // Every element of a list's record array.
    template <typename Record>
    void Each(Record* records, long count) const {
        if (records == nullptr) return;
        for (long i = 0; i < count; ++i) Element(&records[i]);
    }

private:
    double dx_;
    double dy_;
};

}  // namespace


int CDisplayList::AjustCenter() {
    DPT low{0.0, 0.0};
    DPT high{0.0, 0.0};
    {
        CZemFile drawing;
        drawing.GetOutsideRect(&low, &high);
    }
    const Shift shift(0.0 - (low.x + high.x) / 2.0, 0.0 - (low.y + high.y) / 2.0);

    // The single-figure store, in place through its page buffers: every
    // full page goes back as the walk leaves it, the last one through an
    // append at the page it came from. A paging failure ends the kind's walk
    // (no record is moved twice) and stays reported by PagingFailed().
    SNG_LST& store = CSingleList::data;
    ClearPagingFailed();
    TopSingleList();
    int32_t counts[kSingleKinds];
    std::memcpy(counts, store.pos.count, sizeof counts);
    SetZeroPointer(&store.pos);
    auto rewrite = [&](int kind, auto* page, auto readWrite, auto save, auto eof) {
        const int32_t count = counts[kind];
        int i = 0;
        for (int32_t j = 0; j < count; ++j) {
            if (i == kPageRecords) {
                i = readWrite();
                if (PagingFailed()) break;
            }
            shift.Figure(&page[i]);
            ++i;
        }
        if (i > 0 && !PagingFailed()) {
            store.pos.count[kind] = 0;
            save(i);
        }
        store.pos.count[kind] = count;
        eof();
    };
    rewrite(kSinglePoints, store.points, [this] { return ReadWritePoint(); },
            [&](int n) { return CSingleList::SavePoint(n, store.points); },
            [this] { return CSingleList::EofPoint(); });
    rewrite(kSingleLines, store.lines, [this] { return ReadWriteLine(); },
            [&](int n) { return CSingleList::SaveLine(n, store.lines); },
            [this] { return CSingleList::EofLine(); });
    rewrite(kSingleCircles, store.circles, [this] { return ReadWriteCircle(); },
            [&](int n) { return CSingleList::SaveCircle(n, store.circles); },
            [this] { return CSingleList::EofCircle(); });
    rewrite(kSingleEllipses, store.ellipses, [this] { return ReadWriteEllipse(); },
            [&](int n) { return CSingleList::SaveEllipse(n, store.ellipses); },
            [this] { return CSingleList::EofEllipse(); });
    rewrite(kSingleTexts, store.words, [this] { return ReadWriteWord(); },
            [&](int n) { return CSingleList::SaveWord(n, store.words); },
            [this] { return CSingleList::EofWord(); });

    // The element lists hold independent records: the order has no effect.
    shift.Each(CStreetList::data, std::min<long>(CStreetList::No, kStreetCapacity));
    if (CObjectList::insert != nullptr && CObjectList::data != nullptr) {
        for (long i = 0; i < CObjectList::No; ++i) {
            shift.Block(&CObjectList::insert[i], &CObjectList::data[i]);
        }
    }
    shift.Each(CHatchingList::data, CHatchingList::No);
    shift.Each(CWallList::data, CWallList::No);
    shift.Each(CPillarList::data, CPillarList::No);
    shift.Each(CArcObjList::data, CArcObjList::No);
    shift.Each(COpenwallList::data, COpenwallList::No);
    shift.Each(CSteelList::data, CSteelList::No);
    shift.Each(CSignList::data, CSignList::No);
    shift.Each(CMeasureList::data, CMeasureList::No);
    shift.Each(CMtextList::data, CMtextList::No);
    shift.Each(CStairList::data, CStairList::No);
    shift.Each(CKutaiList::data, CKutaiList::No);
    shift.Each(CBitmapList::data, CBitmapList::No);
    shift.Each(CSplineList::data, CSplineList::No);
    shift.Each(CPolyList::data, CPolyList::No);
    shift.Each(CLabelList::data, CLabelList::No);
    shift.Each(CBalloonList::data, CBalloonList::No);
    shift.Each(CIsoLineList::data, CIsoLineList::No);
    shift.Each(CSurveyPtList::data, CSurveyPtList::No);
    shift.Each(CCrossList::data, CCrossList::No);
    shift.Each(CSheetFrameList::data, CSheetFrameList::No);
    shift.Each(CRebarList::data, CRebarList::No);
    shift.Each(CRebarDimList::data, CRebarDimList::No);
    shift.Each(CRebarMarkList::data, CRebarMarkList::No);
    shift.Each(CClosoidList::data, CClosoidList::No);
    shift.Each(CRouteList::data, CRouteList::No);

    GetDataFromList();
    RECT window = CZemInfo::WndRect;
    InvalidateRect(CZemInfo::_tbl->head.drawing.window, &window, TRUE);
    return 1;
}
