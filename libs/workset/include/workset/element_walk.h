// The walk over every position an element record of the work buffer holds:
// the figures and points that a point transform carries, kind by kind. The
// buffer's own edits use it, and so do command modules that transform the
// buffer's elements point by point.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "workset/workset.h"

// The position fields of an element record: every figure and point that a
// point transform carries, handed to a visitor as its own type. The visitor
// takes DPT, PTDT, LINE, CIRL, DAEN, S_WORD and TEXT; a visitor that also
// takes a composite type (SPLN, LABEL, RCBONE, ...) gets such a record
// whole instead of its parts. Inline arrays are visited up to their count,
// never beyond the room the record gives them.
namespace workset_edit {

template <typename V, typename T>
constexpr bool kWhole = std::is_invocable_v<V&, T&>;

template <typename T>
T& As(char* record) {
    return *reinterpret_cast<T*>(record);
}

inline long Room(long count, long room) { return std::clamp(count, 0L, room); }

template <typename V, typename T>
void Visit(T& r, V& v);

// An array held by pointer (read by value: the field lies unaligned).
template <typename V, typename T>
void Held(T* a, long count, V& v) {
    if (a == nullptr) return;
    for (long i = 0; i < count; ++i) Visit(a[i], v);
}
template <typename V, typename T, size_t N>
void Each(T (&a)[N], long count, V& v) {
    for (long i = 0; i < Room(count, static_cast<long>(N)); ++i) Visit(a[i], v);
}

// A guide frame side of a wall or an opening: four lines, or for an arc
// frame two circles and two lines.
template <typename V>
void Side(GUIDE_SIDE& side, bool arc, V& v) {
    if (!arc) {
        Each(side.straight.lines, 4, v);
        return;
    }
    Each(side.arc.faces, 2, v);
    Each(side.arc.caps, 2, v);
}

// The inline points, lines and circles (and texts) that arrows, bar items,
// dimensions and survey figure blocks hold alike.
template <typename V, typename R>
void Figures(R& r, V& v) {
    Each(r.points, r.point_count, v);
    Each(r.lines, r.line_count, v);
    Each(r.circles, r.circle_count, v);
}
template <typename V, typename R>
void FiguresAndTexts(R& r, V& v) {
    Figures(r, v);
    Each(r.texts, r.text_count, v);
}
// An element's own line and circle arrays, with their counts.
template <typename V, typename R>
void LinesAndCircles(R& r, long lines, long circles, V& v) {
    Each(r.lines, lines, v);
    Each(r.circles, circles, v);
}
template <typename V>
void Parts(MTEXT& r, V& v) {
    for (DPT* c : {&r.head.c1, &r.head.c2, &r.head.c3, &r.head.c4}) v(*c);
}
template <typename V>
void Parts(BMPDATA& r, V& v) {
    Each(r.corners, 4, v);
}
template <typename V>
void Parts(SPLN& r, V& v) { Held(r.points, r.count, v); }
template <typename V>
void Parts(POLY& r, V& v) { Held(r.points, r.count, v); }
template <typename V>
void Parts(ARROW& r, V& v) { Figures(r, v); }
template <typename V>
void Parts(LABEL& r, V& v) {
    Held(r.leader_points, r.leader_count, v);
    v(r.text);
    Visit(r.arrow, v);
}
template <typename V>
void Parts(BALLOON& r, V& v) {
    Held(r.leader_points, r.leader_count, v);
    v(r.circle);
    v(r.text);
    Visit(r.arrow, v);
}
template <typename V>
void Parts(MEASURE& r, V& v) {
    Each(r.def_points, 5, v);
    FiguresAndTexts(r, v);
}
template <typename V>
void Parts(HATCH& r, V& v) {
    Held(r.boundary_lines, r.boundary_line_count, v);
    Held(r.boundary_circles, r.boundary_circle_count, v);
    Held(r.points, r.point_count, v);
    Held(r.lines, r.line_count, v);
    Held(r.circles, r.circle_count, v);
    Held(r.ellipses, r.ellipse_count, v);
}
template <typename V>
void Parts(CONTOUR& r, V& v) {
    if (r.vertices == nullptr) return;
    for (long i = 0; i < r.head.vertex_count; ++i) v(r.vertices[i].point);
}
template <typename V>
void Parts(SRV_FIG& r, V& v) { FiguresAndTexts(r, v); }
// A survey holding its point values in metres (high nibble of the options
// 0) has them carried by the visitor's Survey(point, 0.001), else by
// Survey(point, 1); its figure blocks are plain millimetres.
template <typename V>
void Parts(SURVEY& r, V& v) {
    const double factor = (r.head.options >> 4) == 0 ? 0.001 : 1.0;
    const long n = r.head.point_count;
    if (r.points != nullptr) {
        for (long i = 0; i < n; ++i) {
            v.Survey(r.points[i].anchor, factor);
            v.Survey(r.points[i].position, factor);
        }
    }
    Held(r.figures, n, v);
}
template <typename V>
void Parts(SECTION& r, V& v) {
    Held(r.lines, r.line_count, v);
    Held(r.texts, r.text_count, v);
    Held(r.table_lines, r.table_line_count, v);
    Held(r.table_texts, r.table_text_count, v);
    for (PROFILE_BLOCK& b : r.blocks) {
        if (b.used == 0) continue;
        Held(b.lines, b.line_count, v);
        Held(b.texts, b.text_count, v);
    }
}
template <typename V>
void Parts(PAPER_FRAME& r, V& v) {
    Each(r.lines, r.line_count, v);
    Each(r.texts, r.text_count, v);
}
template <typename V>
void Parts(RCB_ITEM& r, V& v) { Figures(r, v); }
template <typename V>
void Parts(RCBONE& r, V& v) {
    Held(r.lines, r.line_count, v);
    Held(r.circles, r.circle_count, v);
    Held(r.items, r.item_count, v);
}
template <typename V>
void Parts(RCBMSR& r, V& v) { FiguresAndTexts(r, v); }
template <typename V>
void Parts(RCBSIGN& r, V& v) {
    LinesAndCircles(r, r.line_count, r.circle_count, v);
    Each(r.texts, r.text_count, v);
}
template <typename V>
void Parts(CLOSOID& r, V& v) {
    v(r.head.reference);
    Held(r.points, r.head.point_count, v);
}
template <typename V>
void Parts(ROAD_STATION& r, V& v) {
    v(r.point);
    v(r.tick_start);
    v(r.tick_end);
    v(r.label);
}
template <typename V>
void Parts(ROAD& r, V& v) {
    v(r.head.start);
    v(r.head.end);
    Held(r.stations, r.head.station_count, v);
    Held(r.polylines, r.polyline_count, v);
    Held(r.arcs, r.arc_count, v);
}
template <typename V>
void Parts(OBJECT& r, V& v) {
    v(r.head.point);
    const OBJ_COUNT& c = r.counts;
    Held(r.points, c.point_count, v);
    Held(r.lines, c.line_count, v);
    Held(r.circles, c.circle_count, v);
    Held(r.ellipses, c.ellipse_count, v);
    Held(r.texts, c.text_count, v);
    Held(r.splines, c.spline_count, v);
    Held(r.polylines, c.polyline_count, v);
    Held(r.labels, c.label_count, v);
    Held(r.balloons, c.balloon_count, v);
    Held(r.measures, c.measure_count, v);
    Held(r.hatchings, c.hatch_count, v);
}

template <typename V, typename T>
void Visit(T& r, V& v) {
    if constexpr (kWhole<V, T>) {
        v(r);
    } else {
        Parts(r, v);
    }
}

// What a walk visits beyond the block's own rule.
enum PositionsVisit : unsigned {
    kBlockRule = 0,
    // A body's two outline frames in either block: for a command whose
    // block-2 records are whole new elements (the copies of an array),
    // each owning frames of its own.
    kBodyFramesAlways = 1,
};

// Every position of record `record` of element kind `kind` in block
// `block`. A body's outline frames belong to block 1 only: the block-2
// edits leave them where they are, unless `visit` asks for them.
template <typename V>
void Positions(int kind, char* record, int block, V& v, unsigned visit = kBlockRule) {
    switch (kind) {
        case kObjStreet: {
            STREET& r = As<STREET>(record);
            v(r.param.origin);
            FiguresAndTexts(r, v);
            break;
        }
        case kObjWall: {
            WALL& r = As<WALL>(record);
            v(r.param.start);
            v(r.param.end);
            for (GUIDE_SIDE& side : r.frame) Side(side, r.circle_count != 0, v);
            LinesAndCircles(r, r.line_count, r.circle_count, v);
            break;
        }
        case kObjPillar: {
            // A circular pillar's outline side is one circle and zeros.
            PILLAR& r = As<PILLAR>(record);
            v(r.param.position);
            for (PILLAR_SIDE& side : r.outline) {
                if (r.circle_count == 0) {
                    Each(side.lines, 4, v);
                } else {
                    v(side.circle);
                }
            }
            v(r.point);
            LinesAndCircles(r, r.line_count, r.circle_count, v);
            break;
        }
        case kObjArcObj: {
            ARCOBJ& r = As<ARCOBJ>(record);
            Each(r.param.corners, 4, v);
            LinesAndCircles(r, r.counts.line_count, r.counts.circle_count, v);
            break;
        }
        case kObjOpen: {
            OPEN& r = As<OPEN>(record);
            for (GUIDE_SIDE& side : r.frame) Side(side, r.circle_count != 0, v);
            LinesAndCircles(r, r.line_count, r.circle_count, v);
            break;
        }
        case kObjSteel: {
            STEEL& r = As<STEEL>(record);
            v(r.param.position);
            LinesAndCircles(r, r.counts.line_count, r.counts.circle_count, v);
            break;
        }
        case kObjSign: {
            SIGN& r = As<SIGN>(record);
            LinesAndCircles(r, r.counts.line_count, r.counts.circle_count, v);
            Each(r.texts, r.counts.text_count, v);
            break;
        }
        case kObjHatch:
            Visit(As<HATCH>(record), v);
            break;
        case kObjObject:
            Visit(As<OBJECT>(record), v);
            break;
        case kObjMeasure:
            Visit(As<MEASURE>(record), v);
            break;
        case kObjMtext:
            Visit(As<MTEXT>(record), v);
            break;
        case kObjStair: {
            STAIR& r = As<STAIR>(record);
            Each(r.head.corners, 4, v);
            Held(r.lines, r.line_count, v);
            Held(r.circles, r.circle_count, v);
            break;
        }
        case kObjKutai: {
            KUTAI& r = As<KUTAI>(record);
            if (block == 1 || (visit & kBodyFramesAlways) != 0) {
                for (FRM_KTI& f : r.frames) {
                    Held(f.lines, f.line_count, v);
                    Held(f.circles, f.circle_count, v);
                }
            }
            LinesAndCircles(r, r.line_count, r.circle_count, v);
            break;
        }
        case kObjBitmap:
            Visit(As<BMPDATA>(record), v);
            break;
        case kObjSpline:
            Visit(As<SPLN>(record), v);
            break;
        case kObjPoly:
            Visit(As<POLY>(record), v);
            break;
        case kObjLabel:
            Visit(As<LABEL>(record), v);
            break;
        case kObjBalloon:
            Visit(As<BALLOON>(record), v);
            break;
        case kObjContour:
            Visit(As<CONTOUR>(record), v);
            break;
        case kObjSurvey:
            Visit(As<SURVEY>(record), v);
            break;
        case kObjSection:
            Visit(As<SECTION>(record), v);
            break;
        case kObjFrame:
            Visit(As<PAPER_FRAME>(record), v);
            break;
        case kObjRebar:
            Visit(As<RCBONE>(record), v);
            break;
        case kObjRebarDim:
            Visit(As<RCBMSR>(record), v);
            break;
        case kObjRebarMark:
            Visit(As<RCBSIGN>(record), v);
            break;
        case kObjClosoid:
            Visit(As<CLOSOID>(record), v);
            break;
        case kObjRoad:
            Visit(As<ROAD>(record), v);
            break;
        default:
            break;  // the insertion links carry no figures of their own
    }
}

}  // namespace workset_edit
