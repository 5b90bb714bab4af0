// One point of the first composite element a block holds, in a fixed order
// of kinds: where the extent of a buffer without single figures starts.
#include "geomkit/geometry.h"
#include "work_internal.h"

namespace {

DPT Start(const LINE& l) {
    return DPT{l.x1, l.y1};
}
DPT Centre(const CIRL& c) {
    return DPT{c.x, c.y};
}

// The point of a placed block's first figure, in its kinds' order; false
// when it holds none that gives one.
bool BlockPoint(const OBJECT& o, DPT* out) {
    const OBJ_COUNT& n = o.counts;
    if (n.point_count > 0) return *out = DPT{o.points[0].x, o.points[0].y}, true;
    if (n.line_count > 0) return *out = Start(o.lines[0]), true;
    if (n.circle_count > 0) return *out = Centre(o.circles[0]), true;
    if (n.ellipse_count > 0) return *out = DPT{o.ellipses[0].x, o.ellipses[0].y}, true;
    if (n.text_count > 0) return *out = o.texts[0].c1, true;
    if (n.spline_count > 0 && o.splines[0].count > 0) return *out = o.splines[0].points[0], true;
    if (n.polyline_count > 0 && o.polylines[0].count > 0) return *out = o.polylines[0].points[0], true;
    if (n.label_count > 0 && o.labels[0].leader_count > 0) return *out = o.labels[0].leader_points[0], true;
    if (n.balloon_count > 0 && o.balloons[0].leader_count > 0) return *out = o.balloons[0].leader_points[0], true;
    if (n.measure_count > 0) return *out = o.measures[0].texts[0].c1, true;
    if (n.hatch_count > 0) {
        const HATCH& h = o.hatchings[0];
        if (h.boundary_line_count > 0) return *out = Start(h.boundary_lines[0]), true;
        if (h.boundary_circle_count > 0) return GetCircleSpt(&h.boundary_circles[0], out), true;
    }
    return false;
}

// The first record of a block's array of `kind`.
template <typename T>
const T& First(void* const* blocks, int kind) {
    return static_cast<const T*>(blocks[kind])[0];
}

DPT FirstPoint(void* const* blocks) {
    const auto held = [&](int kind) { return CWorkList::obj.num[kind] > 0 && blocks[kind] != nullptr; };
    if (held(kObjStreet)) return Start(First<STREET>(blocks, kObjStreet).lines[0]);
    if (held(kObjPillar)) {
        const PILLAR& p = First<PILLAR>(blocks, kObjPillar);
        if (p.line_count > 0) return Start(p.lines[0]);
        if (p.circle_count > 0) return Centre(p.circles[0]);
    }
    if (held(kObjWall)) {
        const WALL& w = First<WALL>(blocks, kObjWall);
        if (w.line_count > 0) return Start(w.lines[0]);
    }
    if (held(kObjOpen)) {
        const OPEN& o = First<OPEN>(blocks, kObjOpen);
        if (o.line_count > 0) return Start(o.lines[0]);
    }
    if (held(kObjSteel)) return Start(First<STEEL>(blocks, kObjSteel).lines[0]);
    if (held(kObjArcObj)) return Start(First<ARCOBJ>(blocks, kObjArcObj).lines[0]);
    if (held(kObjSign)) return Start(First<SIGN>(blocks, kObjSign).lines[0]);
    if (held(kObjHatch)) {
        const HATCH& h = First<HATCH>(blocks, kObjHatch);
        if (h.point_count > 0) return DPT{h.points[0].x, h.points[0].y};
        if (h.line_count > 0) return Start(h.lines[0]);
        if (h.circle_count > 0) return Centre(h.circles[0]);
        if (h.ellipse_count > 0) return DPT{h.ellipses[0].x, h.ellipses[0].y};
    }
    DPT p{};
    if (held(kObjObject) && BlockPoint(First<OBJECT>(blocks, kObjObject), &p)) return p;
    if (held(kObjMeasure)) {
        const MEASURE& m = First<MEASURE>(blocks, kObjMeasure);
        if (m.text_count > 0) return m.texts[0].c1;
    }
    if (held(kObjStair)) {
        const STAIR& s = First<STAIR>(blocks, kObjStair);
        if (s.line_count > 0 && s.lines != nullptr) return Start(s.lines[0]);
    }
    if (held(kObjKutai)) {
        const KUTAI& k = First<KUTAI>(blocks, kObjKutai);
        if (k.line_count > 0) return Start(k.lines[0]);
        if (k.circle_count > 0) return Centre(k.circles[0]);
    }
    if (held(kObjMtext)) return First<MTEXT>(blocks, kObjMtext).head.c1;
    if (held(kObjBitmap)) return First<BMPDATA>(blocks, kObjBitmap).corners[0];
    if (held(kObjSpline)) {
        const SPLN& s = First<SPLN>(blocks, kObjSpline);
        if (s.count > 0 && s.points != nullptr) return s.points[0];
    }
    if (held(kObjPoly)) {
        const POLY& s = First<POLY>(blocks, kObjPoly);
        if (s.count > 0 && s.points != nullptr) return s.points[0];
    }
    if (held(kObjLabel)) {
        const LABEL& s = First<LABEL>(blocks, kObjLabel);
        if (s.leader_count > 0 && s.leader_points != nullptr) return s.leader_points[0];
    }
    if (held(kObjBalloon)) {
        const BALLOON& s = First<BALLOON>(blocks, kObjBalloon);
        if (s.leader_count > 0 && s.leader_points != nullptr) return s.leader_points[0];
    }
    if (held(kObjContour)) {
        const CONTOUR& c = First<CONTOUR>(blocks, kObjContour);
        if (c.head.vertex_count > 0 && c.vertices != nullptr) return c.vertices[0].point;
    }
    if (held(kObjSurvey)) {
        // A survey point ends the search; one whose first item holds no
        // figure gives its own position.
        const SURVEY& s = First<SURVEY>(blocks, kObjSurvey);
        if (s.head.point_count <= 0 || s.figures == nullptr) return DPT{};
        const SRV_FIG& f = s.figures[0];
        if (f.text_count > 0) return f.texts[0].c1;
        if (f.circle_count > 0) return Centre(f.circles[0]);
        if (f.line_count > 0) return Start(f.lines[0]);
        if (f.point_count > 0) return DPT{f.points[0].x, f.points[0].y};
        return f.position;
    }
    if (held(kObjSection)) {
        const SECTION& s = First<SECTION>(blocks, kObjSection);
        for (const PROFILE_BLOCK& b : s.blocks) {
            if (b.used == 1) {
                if (b.line_count > 0 && b.lines != nullptr) return Start(b.lines[0]);
                break;
            }
        }
    }
    if (held(kObjRebar)) {
        const RCBONE& r = First<RCBONE>(blocks, kObjRebar);
        if (r.item_count > 0 && r.items != nullptr) {
            const RCB_ITEM& item = r.items[0];
            if (item.point_count > 0) return DPT{item.points[0].x, item.points[0].y};
            if (item.line_count > 0) return Start(item.lines[0]);
            if (item.circle_count > 0) return Centre(item.circles[0]);
        }
    }
    if (held(kObjRebarDim)) return First<RCBMSR>(blocks, kObjRebarDim).texts[0].c1;
    if (held(kObjRebarMark)) return First<RCBSIGN>(blocks, kObjRebarMark).texts[0].c1;
    if (held(kObjClosoid)) {
        const CLOSOID& c = First<CLOSOID>(blocks, kObjClosoid);
        if (c.head.point_count > 0 && c.points != nullptr) return c.points[0];
    }
    if (held(kObjRoad)) return First<ROAD>(blocks, kObjRoad).head.start;
    return DPT{0, 0};
}

}  // namespace

DPT CWorkList::GetFirstPt1() {
    return FirstPoint(obj.blk1);
}
DPT CWorkList::GetFirstPt2() {
    return FirstPoint(obj.blk2);
}
