// One walk over the layer fields of a record of every element list, shared
// by the layer edit's operations and its renumbering. Each field is handed
// to a visitor with the set of runs it belongs to; a visitor acts only on
// the fields of its own runs, so each run keeps its own field set:
//  - kDecides: its layer decides whether the delete removes the record;
//  - kWalked: the exchange, the attribute change and the move change it;
//  - kMoved: the move alone changes it besides;
//  - kRenumbered: the renumbering changes it.
//
// A visitor has four members, each given a field and its runs:
//   Figure(H_FIG&, unsigned runs, Form form), Text(H_WRD&, unsigned runs),
//   int16_t Own(int16_t layer, unsigned runs) and
//   int32_t Setting(int32_t layer, unsigned runs), which answer the new value
//   of the layer (the records are packed: their fields are handed over by
//   value, never by reference).
//
// Counts are read as the record holds them and clamped to the slots of a
// fixed array (a negative count is none); an array held apart is walked
// only when its pointer is set. A damaged record never takes a walk past
// its arrays.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"

namespace layer_walk {

enum Run : unsigned {
    kDecides = 1,
    kWalked = 2,
    kMoved = 4,
    kRenumbered = 8,
};

// The common sets of the table.
constexpr unsigned kEvery = kDecides | kWalked | kRenumbered;  // decides, walked and renumbered
constexpr unsigned kOwn = kMoved | kRenumbered;                // an element's own layer

// What the attribute change may set in a figure header besides layer and
// colour: a figure its line kind and width, a point nothing more, a point
// of a placed block its width.
enum class Form { kFigure, kPoint, kBlockPoint };

// How many slots of a fixed array a count reaches.
inline long Room(long count, long capacity) { return count < 0 ? 0 : (count > capacity ? capacity : count); }
// How many elements of an array held apart a count reaches.
template <typename T>
long Held(const T* array, long count) {
    return array == nullptr || count < 0 ? 0 : count;
}

template <typename V>
void Figures(PTDT* p, long n, unsigned runs, V& v, Form form = Form::kPoint) {
    for (long k = 0; k < n; ++k) v.Figure(p[k].header, runs, form);
}
template <typename V, typename R>
void Figures(R* r, long n, unsigned runs, V& v) {
    for (long k = 0; k < n; ++k) v.Figure(r[k].header, runs, Form::kFigure);
}
template <typename V, typename T>
void Texts(T* t, long n, unsigned runs, V& v) {
    for (long k = 0; k < n; ++k) v.Text(t[k].header, runs);
}

// A guide frame's or outline's two sides: four lines a side while the
// element has no circles, else two circles and two lines a side.
template <typename V, typename Side>
void Sides(Side (&sides)[2], bool round, unsigned runs, V& v) {
    for (Side& side : sides) {
        if (round) {
            Figures(side.arc.faces, 2, runs, v);
            Figures(side.arc.caps, 2, runs, v);
        } else {
            Figures(side.straight.lines, 4, runs, v);
        }
    }
}
template <typename V>
void Sides(PILLAR_SIDE (&sides)[2], bool round, unsigned runs, V& v) {
    for (PILLAR_SIDE& side : sides) {
        if (round) {
            Figures(side.round.faces, 2, runs, v);
            Figures(side.round.caps, 2, runs, v);
        } else {
            Figures(side.lines, 4, runs, v);
        }
    }
}

// ---------------------------------------------------------------- records

template <typename V>
void Walk(STREET& r, V& v) {
    r.param.layer = v.Own(r.param.layer, kRenumbered);
    Figures(r.points, Room(r.point_count, kStreetFigures), kEvery, v);
    Figures(r.lines, Room(r.line_count, kStreetFigures), kEvery, v);
    Figures(r.circles, Room(r.circle_count, kStreetFigures), kEvery, v);
    Texts(r.texts, Room(r.text_count, kStreetFigures), kEvery, v);
}

template <typename V>
void Walk(PILLAR& r, V& v) {
    r.param.layer = v.Own(r.param.layer, kOwn);
    Sides(r.outline, r.circle_count != 0, kWalked, v);
    if (r.point_flag != 0) v.Figure(r.point.header, kWalked, Form::kPoint);
    Figures(r.lines, Room(r.line_count, kElementFigures), kEvery, v);
    Figures(r.circles, Room(r.circle_count, kElementFigures), kEvery, v);
}

template <typename V>
void Walk(WALL& r, V& v) {
    r.param.layer = v.Own(r.param.layer, kOwn);
    Sides(r.frame, r.circle_count != 0, kWalked, v);
    Figures(r.lines, Room(r.line_count, kElementFigures), kEvery, v);
    Figures(r.circles, Room(r.circle_count, kElementFigures), kEvery, v);
}

template <typename V>
void Walk(OPEN& r, V& v) {
    Sides(r.frame, r.circle_count != 0, kWalked, v);
    Figures(r.lines, Room(r.line_count, kElementFigures), kEvery, v);
    Figures(r.circles, Room(r.circle_count, kElementFigures), kEvery, v);
}

template <typename V>
void Walk(STEEL& r, V& v) {
    r.param.layer = v.Own(r.param.layer, kOwn);
    Figures(r.lines, Room(r.counts.line_count, kElementFigures), kEvery, v);
    Figures(r.circles, Room(r.counts.circle_count, kElementFigures), kEvery, v);
}

template <typename V>
void Walk(ARCOBJ& r, V& v) {
    Figures(r.lines, Room(r.counts.line_count, kArcObjFigures), kEvery, v);
    Figures(r.circles, Room(r.counts.circle_count, kArcObjFigures), kEvery, v);
}

template <typename V>
void Walk(SIGN& r, V& v) {
    Figures(r.lines, Room(r.counts.line_count, kSignLines), kEvery, v);
    Figures(r.circles, Room(r.counts.circle_count, kSignCircles), kEvery, v);
    Texts(r.texts, Room(r.counts.text_count, kSignTexts), kEvery, v);
}

// A hatching; `frame` are the runs of its frame lines and circles.
template <typename V>
void Walk(HATCH& r, unsigned frame, V& v) {
    Figures(r.boundary_lines, Held(r.boundary_lines, r.boundary_line_count), frame, v);
    Figures(r.boundary_circles, Held(r.boundary_circles, r.boundary_circle_count), frame, v);
    Figures(r.points, Held(r.points, r.point_count), kEvery, v);
    Figures(r.lines, Held(r.lines, r.line_count), kEvery, v);
    Figures(r.circles, Held(r.circles, r.circle_count), kEvery, v);
    Figures(r.ellipses, Held(r.ellipses, r.ellipse_count), kEvery, v);
}
// In the hatching list only the pattern decides and is renumbered.
template <typename V>
void Walk(HATCH& r, V& v) {
    Walk(r, kWalked, v);
}

template <typename V>
void Walk(MEASURE& r, V& v) {
    Figures(r.points, Room(r.point_count, kMeasurePoints), kEvery, v);
    Figures(r.lines, Room(r.line_count, kMeasureLines), kEvery, v);
    Figures(r.circles, Room(r.circle_count, kMeasureCircles), kEvery, v);
    Texts(r.texts, Room(r.text_count, kMeasureTexts), kEvery, v);
}

// The arrow of a label or balloon: it decides and is renumbered; the own
// header, circle and text are only walked.
template <typename V>
void Walk(ARROW& a, V& v) {
    Figures(a.points, Room(a.point_count, kArrowFigures), kEvery, v);
    Figures(a.lines, Room(a.line_count, kArrowFigures), kEvery, v);
    Figures(a.circles, Room(a.circle_count, kArrowFigures), kEvery, v);
}
template <typename V>
void Walk(LABEL& r, V& v) {
    v.Figure(r.header, kWalked, Form::kFigure);
    v.Text(r.text.header, kWalked);
    Walk(r.arrow, v);
}
template <typename V>
void Walk(BALLOON& r, V& v) {
    v.Figure(r.header, kWalked, Form::kFigure);
    v.Figure(r.circle.header, kWalked, Form::kFigure);
    v.Text(r.text.header, kWalked);
    Walk(r.arrow, v);
}

// A placed object; its placement layer is the move's alone.
template <typename V>
void Walk(OBJECT& r, V& v) {
    const OBJ_COUNT& n = r.counts;
    r.head.layer = v.Own(r.head.layer, kMoved);
    Figures(r.points, Held(r.points, n.point_count), kEvery, v, Form::kBlockPoint);
    Figures(r.lines, Held(r.lines, n.line_count), kEvery, v);
    Figures(r.circles, Held(r.circles, n.circle_count), kEvery, v);
    Figures(r.ellipses, Held(r.ellipses, n.ellipse_count), kEvery, v);
    Texts(r.texts, Held(r.texts, n.text_count), kEvery, v);
    Figures(r.splines, Held(r.splines, n.spline_count), kEvery, v);
    Figures(r.polylines, Held(r.polylines, n.polyline_count), kEvery, v);
    for (long k = 0; k < Held(r.labels, n.label_count); ++k) Walk(r.labels[k], v);
    for (long k = 0; k < Held(r.balloons, n.balloon_count); ++k) Walk(r.balloons[k], v);
    for (long k = 0; k < Held(r.measures, n.measure_count); ++k) Walk(r.measures[k], v);
    for (long k = 0; k < Held(r.hatchings, n.hatch_count); ++k) Walk(r.hatchings[k], kEvery, v);
}
// The insert link of a placed object: the placements the move alone
// changes, its own and those of the nested blocks it lists.
template <typename V>
void Walk(LINK& r, V& v) {
    r.head.layer = v.Own(r.head.layer, kMoved);
    for (long l = 0; l < Held(r.levels, r.level_count); ++l) {
        NEST_LEVEL& level = r.levels[l];
        for (long h = 0; h < Held(level.heads, level.head_count); ++h) {
            level.heads[h].layer = v.Own(level.heads[h].layer, kMoved);
        }
    }
}

template <typename V>
void Walk(STAIR& r, V& v) {
    Figures(r.lines, Held(r.lines, r.line_count), kEvery, v);
    Figures(r.circles, Held(r.circles, r.circle_count), kEvery, v);
}

// A body: its sub-blocks are walked only, its head layer renumbered only.
template <typename V>
void Walk(KUTAI& r, V& v) {
    r.head.layer = v.Own(r.head.layer, kRenumbered);
    for (FRM_KTI& frame : r.frames) {
        Figures(frame.lines, Held(frame.lines, frame.line_count), kWalked, v);
        Figures(frame.circles, Held(frame.circles, frame.circle_count), kWalked, v);
    }
    Figures(r.lines, Room(r.line_count, kElementFigures), kEvery, v);
    Figures(r.circles, Room(r.circle_count, kElementFigures), kEvery, v);
}

template <typename V>
void Walk(MTEXT& r, V& v) {
    v.Text(r.head.header, kEvery);
}
template <typename V>
void Walk(BMPDATA& r, V& v) {
    v.Figure(r.header, kEvery, Form::kFigure);
}
template <typename V>
void Walk(SPLN& r, V& v) {
    v.Figure(r.header, kEvery, Form::kFigure);
}
template <typename V>
void Walk(POLY& r, V& v) {
    v.Figure(r.header, kEvery, Form::kFigure);
}
template <typename V>
void Walk(CONTOUR& r, V& v) {
    v.Figure(r.head.header, kEvery, Form::kFigure);
}
template <typename V>
void Walk(CLOSOID& r, V& v) {
    v.Figure(r.head.header, kEvery, Form::kFigure);
}
template <typename V>
void Walk(ROAD& r, V& v) {
    v.Figure(r.head.header, kEvery, Form::kFigure);
}

template <typename V>
void Walk(SURVEY& r, V& v) {
    r.head.text_layer = v.Setting(r.head.text_layer, kOwn);
    r.head.figure_layer = v.Setting(r.head.figure_layer, kOwn);
    for (long k = 0; k < Held(r.figures, r.head.point_count); ++k) {
        SRV_FIG& f = r.figures[k];
        Figures(f.points, Room(f.point_count, kSurveyPoints), kEvery, v);
        Figures(f.lines, Room(f.line_count, kSurveyLines), kEvery, v);
        Figures(f.circles, Room(f.circle_count, kSurveyCircles), kEvery, v);
        Texts(f.texts, Room(f.text_count, kSurveyTexts), kEvery, v);
    }
}

// A cross-section: the move changes the settings of every slot, the
// renumbering those of the slots in use; the figures of a slot not in use
// are not walked.
template <typename V>
void Walk(SECTION& r, V& v) {
    r.head.scale_style.layer = v.Setting(r.head.scale_style.layer, kOwn);
    r.head.table_style.layer = v.Setting(r.head.table_style.layer, kOwn);
    r.head.legend_style.layer = v.Setting(r.head.legend_style.layer, kOwn);
    for (int k = 0; k < kSectionPens; ++k) {
        r.head.pens[k].layer = v.Setting(r.head.pens[k].layer, r.blocks[k].used != 0 ? kOwn : kMoved);
    }
    Figures(r.lines, Held(r.lines, r.line_count), kEvery, v);
    Texts(r.texts, Held(r.texts, r.text_count), kEvery, v);
    Figures(r.table_lines, Held(r.table_lines, r.table_line_count), kEvery, v);
    Texts(r.table_texts, Held(r.table_texts, r.table_text_count), kEvery, v);
    for (PROFILE_BLOCK& block : r.blocks) {
        if (block.used == 0) continue;
        Figures(block.lines, Held(block.lines, block.line_count), kEvery, v);
        Texts(block.texts, Held(block.texts, block.text_count), kEvery, v);
    }
}

// The paper frame's layer setting is walked like its figures.
template <typename V>
void Walk(PAPER_FRAME& r, V& v) {
    r.layer = v.Setting(r.layer, kWalked | kRenumbered);
    Figures(r.lines, Room(r.line_count, kFrameLines), kEvery, v);
    Texts(r.texts, Room(r.text_count, kFrameTexts), kEvery, v);
}

// A bar: the figure headers of an item's hooks are walked only; the bar's
// own frame figures are not touched.
template <typename V>
void Walk(RCBONE& r, V& v) {
    r.head.layer = v.Own(r.head.layer, kOwn);
    for (long k = 0; k < Held(r.items, r.item_count); ++k) {
        RCB_ITEM& item = r.items[k];
        for (RCB_HOOK* hook : {&item.start, &item.end}) {
            v.Figure(hook->line.header, kWalked, Form::kFigure);
            v.Figure(hook->circle.header, kWalked, Form::kFigure);
        }
        Figures(item.points, Room(item.point_count, kBarItemFigures), kEvery, v);
        Figures(item.lines, Room(item.line_count, kBarItemFigures), kEvery, v);
        Figures(item.circles, Room(item.circle_count, kBarItemFigures), kEvery, v);
    }
}

template <typename V>
void Walk(RCBMSR& r, V& v) {
    r.layer = v.Setting(r.layer, kOwn);
    Figures(r.points, Room(r.point_count, kBarDimPoints), kEvery, v);
    Figures(r.lines, Room(r.line_count, kBarDimLines), kEvery, v);
    Figures(r.circles, Room(r.circle_count, kBarDimCircles), kEvery, v);
    Texts(r.texts, Room(r.text_count, kBarDimTexts), kEvery, v);
}

template <typename V>
void Walk(RCBSIGN& r, V& v) {
    r.layer = v.Setting(r.layer, kOwn);
    Figures(r.lines, Room(r.line_count, kBarMarkLines), kEvery, v);
    Figures(r.circles, Room(r.circle_count, kBarMarkCircles), kEvery, v);
    Texts(r.texts, Room(r.text_count, kBarMarkTexts), kEvery, v);
}

// ---------------------------------------------------------------- lists

// The records of an element list as it holds them; a negative count is
// none, the grids at most their fixed slots.
template <typename List>
long RecordsOf() {
    return Held(List::data, List::No);
}
template <>
inline long RecordsOf<CStreetList>() {
    return Room(CStreetList::No, kStreetCapacity);
}

// Every record of one list, in index order. The insert links of placed
// objects are not part of it: only the move reaches them (see Walk(LINK&)).
template <typename List, typename V>
void WalkList(V& v) {
    const long n = RecordsOf<List>();
    for (long i = 0; i < n; ++i) Walk(List::data[i], v);
}

// The element lists (every list but the single figures) in the order of
// the native file's sections.
template <typename V>
void WalkElementLists(V& v) {
    WalkList<CStreetList>(v);
    WalkList<CPillarList>(v);
    WalkList<CWallList>(v);
    WalkList<COpenwallList>(v);
    WalkList<CSteelList>(v);
    WalkList<CArcObjList>(v);
    WalkList<CSignList>(v);
    WalkList<CHatchingList>(v);
    WalkList<CObjectList>(v);
    WalkList<CStairList>(v);
    WalkList<CKutaiList>(v);
    WalkList<CMtextList>(v);
    WalkList<CMeasureList>(v);
    WalkList<CBitmapList>(v);
    WalkList<CSplineList>(v);
    WalkList<CPolyList>(v);
    WalkList<CLabelList>(v);
    WalkList<CBalloonList>(v);
    WalkList<CIsoLineList>(v);
    WalkList<CSurveyPtList>(v);
    WalkList<CCrossList>(v);
    WalkList<CSheetFrameList>(v);
    WalkList<CRebarList>(v);
    WalkList<CRebarDimList>(v);
    WalkList<CRebarMarkList>(v);
    WalkList<CClosoidList>(v);
    WalkList<CRouteList>(v);
}

}  // namespace layer_walk
