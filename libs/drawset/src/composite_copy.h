// What the transformed copies of the work buffer share: the shift of a
// figure or point by the drag offsets, the walk over every position of a
// composite record, and the test of a group or layer argument.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geomkit/geometry.h"

#include "records/annotation.h"
#include "records/blocks.h"
#include "records/civil.h"
#include "records/figure_shift.h"
#include "records/figures.h"
#include "records/outside_lists.h"
#include "records/structural.h"
#include "records/text_item.h"
#include "workset/workset.h"
#include "zoom/zoom.h"

namespace drawset_copy {

// 1 when `index` names an entry of a table of `count` entries.
inline bool ValidIndex(int index, int count) { return index >= 0 && index < count; }

// Inline room: a count taken within the slots of its array.
inline int32_t Room(int32_t count, int32_t slots) { return std::clamp(count, 0, slots); }

using Shift = FigureShift;

// The group and layer a transformed copy gives, -1 where the argument was
// not a valid table index and the copied value stays.
struct Attributes {
    int group;
    int layer;

    // A header or record head with int16 group and layer fields.
    template <typename H>
    void Header(H& h) const {
        if (group >= 0) h.group = static_cast<int16_t>(group);
        if (layer >= 0) h.layer = static_cast<int16_t>(layer);
    }
    // A figure, through its header.
    template <typename Figure>
    void operator()(Figure& f) const {
        Header(f.header);
    }
    // An int32 field of a record head: the argument, or the field kept.
    int32_t Group(int32_t field) const { return group >= 0 ? group : field; }
    int32_t Layer(int32_t field) const { return layer >= 0 ? layer : field; }
};

// The steps after the move that every figure of a transformed copy takes:
// its group and layer, the scaling about the base point, and the turn about
// it when cos(angle) differs from 1. A line keeps the direction the scaler
// gave it; an arc takes its angles from its turned end points; an
// ellipse's tilt and a text's angle get the angle added.
struct Step {
    const CZoom& zoom;
    DPT base;
    Attributes attributes;
    double angle;
    bool turn;

    DPT Turned(DPT p) const { return PtRotate(angle, &base, &p); }
    void TurnPoint(DPT& p) const { p = Turned(p); }
    void TurnArc(CIRL& r) const {
        DPT s;
        DPT e;
        GetCircleSpt(&r, &s);
        GetCircleEpt(&r, &e);
        const DPT c = Turned(DPT{r.x, r.y});
        s = Turned(s);
        e = Turned(e);
        r.x = c.x;
        r.y = c.y;
        r.start = std::atan2(s.y - c.y, s.x - c.x);
        r.end = std::atan2(e.y - c.y, e.x - c.x);
    }
    void TurnCentre(CIRL& r) const {
        const DPT c = Turned(DPT{r.x, r.y});
        r.x = c.x;
        r.y = c.y;
    }

    void operator()(PTDT& r) const {
        attributes(r);
        zoom._zmptdt(&base, &r);
        if (!turn) return;
        const DPT p = Turned(DPT{r.x, r.y});
        r.x = p.x;
        r.y = p.y;
    }
    void operator()(LINE& r) const {
        attributes(r);
        zoom._zmline(&base, &r);
        if (!turn) return;
        const DPT a = Turned(DPT{r.x1, r.y1});
        const DPT b = Turned(DPT{r.x2, r.y2});
        r.x1 = a.x;
        r.y1 = a.y;
        r.x2 = b.x;
        r.y2 = b.y;
    }
    void operator()(CIRL& r) const {
        attributes(r);
        zoom._zmcirl(&base, &r);
        if (turn) TurnArc(r);
    }
    void operator()(DAEN& r) const {
        attributes(r);
        zoom._zmdaen(&base, &r);
        if (!turn) return;
        const DPT c = Turned(DPT{r.x, r.y});
        r.x = c.x;
        r.y = c.y;
        r.tilt = r.tilt + angle;
    }
    template <typename T>
    void Text(T& r) const {
        attributes(r);
        zoom._zmword(&base, &r);
        if (!turn) return;
        r.angle = r.angle + angle;
        for (DPT* c : {&r.c1, &r.c2, &r.c3, &r.c4}) TurnPoint(*c);
    }
    void operator()(TEXT& r) const { Text(r); }
    void operator()(S_WORD& r) const { Text(r); }
    // A bare point of a record head, scaled as a point figure of `group`.
    void Loose(DPT& p, int16_t group) const {
        PTDT t{};
        t.header.group = group;
        t.x = p.x;
        t.y = p.y;
        zoom._zmptdt(&base, &t);
        p = DPT{t.x, t.y};
        if (turn) TurnPoint(p);
    }
};

// Every element of an inline array, up to its count within its room.
template <typename T, int N, typename Op>
void Each(T (&items)[N], int32_t count, Op&& op) {
    for (int32_t i = 0; i < Room(count, N); ++i) op(items[i]);
}
// Every element of an attached array.
template <typename T, typename Op>
void Held(T* items, int32_t count, Op&& op) {
    if (items == nullptr) return;
    for (int32_t i = 0; i < count; ++i) op(items[i]);
}

// The kinds in the order the copies rebuild them.
inline constexpr int kRebuildOrder[] = {
    kObjStreet,  kObjWall,    kObjPillar,  kObjArcObj,  kObjOpen,    kObjSteel,   kObjSign,
    kObjHatch,   kObjObject,  kObjLink,    kObjMeasure, kObjMtext,   kObjStair,   kObjKutai,
    kObjBitmap,  kObjSpline,  kObjPoly,    kObjLabel,   kObjBalloon, kObjContour, kObjSurvey,
    kObjSection, kObjFrame,   kObjRebar,   kObjRebarDim, kObjRebarMark, kObjClosoid, kObjRoad};
static_assert(sizeof(kRebuildOrder) / sizeof(kRebuildOrder[0]) == kObjKinds, "every kind once");

// Block 2 of every kind rebuilt from block 1 record by record, in that
// order: `copy` puts block-1 record i over its twin around the twin's
// pointers, then `change(kind, twin)`. Kinds without arrays are left alone.
template <typename Change>
void RebuildBlockTwo(void (*copy)(int, const void*, void*), Change&& change) {
    for (const int k : kRebuildOrder) {
        const char* one = static_cast<const char*>(CWorkList::obj.blk1[k]);
        char* two = static_cast<char*>(CWorkList::obj.blk2[k]);
        if (one == nullptr || two == nullptr) continue;
        const size_t size = WorkObjRecordSize(k);
        for (int32_t i = 0; i < CWorkList::obj.num[k]; ++i) {
            char* twin = two + static_cast<size_t>(i) * size;
            copy(k, one + static_cast<size_t>(i) * size, twin);
            change(k, twin);
        }
    }
}

// The figures that several composite records hold alike, each handed to
// `v`: the generated points, lines and circles of an arrowhead or a bar
// item, and with the texts those of a dimension, a bar dimension or a
// survey item; the boundary and pattern of a hatching; the lines and
// circles of a stair; the outline frames and own figures of a body.
template <typename R, typename V>
void PointsLinesCircles(R& r, V&& v) {
    Each(r.points, r.point_count, v);
    Each(r.lines, r.line_count, v);
    Each(r.circles, r.circle_count, v);
}
template <typename R, typename V>
void FiguresAndTexts(R& r, V&& v) {
    PointsLinesCircles(r, v);
    Each(r.texts, r.text_count, v);
}
template <typename V>
void HatchFigures(HATCH& r, V&& v) {
    Held(r.boundary_lines, r.boundary_line_count, v);
    Held(r.boundary_circles, r.boundary_circle_count, v);
    Held(r.points, r.point_count, v);
    Held(r.lines, r.line_count, v);
    Held(r.circles, r.circle_count, v);
    Held(r.ellipses, r.ellipse_count, v);
}
template <typename V>
void StairFigures(STAIR& r, V&& v) {
    Held(r.lines, r.line_count, v);
    Held(r.circles, r.circle_count, v);
}
template <typename V>
void BodyFigures(KUTAI& r, V&& v) {
    Each(r.lines, r.line_count, v);
    Each(r.circles, r.circle_count, v);
    for (FRM_KTI& f : r.frames) {
        Held(f.lines, f.line_count, v);
        Held(f.circles, f.circle_count, v);
    }
}

// Block 2's record of `kind` moved by (dx, dy): every position it holds
// and reaches through its arrays, as the plain drag moves it.
void MoveRecord(int kind, char* record, const Shift& shift);

}  // namespace drawset_copy
