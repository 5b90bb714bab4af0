// The figure headers that an element carries, each told with where it sits,
// for the edits that rewrite headers (group and layer, colour, attributes).
// The edits differ in which of these they reach: a sign's texts, a
// hatching's boundary, the arrowheads of a label or a balloon, a body's
// outline frames and a rebar's own frame are told apart so that each edit
// can pass them over. Fields an element keeps in its own head (int32 groups
// and layers, the colour of a placed block) are each edit's own business.
#pragma once

#include <cstdint>
#include <type_traits>

#include "edit_walk.h"

namespace workset_attr {

using workset_edit::As;

enum class Role : uint8_t {
    kFigure,    // the element's own figures, or the header of a one-figure element
    kGuide,     // a side of the guide frame of a wall, pillar or opening
    kSignText,  // the texts of a sign
    kBoundary,  // the boundary lines and circles of a hatching
    kArrow,     // the arrowhead figures of a label or balloon
    kOutline,   // the outline frames of a structural body
    kBarFrame,  // a rebar's own lines and circles (its frame)
    kCircle,    // the circle of a balloon
};

struct Where {
    int kind;       // the element kind that holds the figure
    Role role;
    bool in_block;  // inside the arrays of a placed block
    bool point;     // the header is a PTDT's
};

namespace detail {

template <typename R, typename V>
void Each(R* figures, long n, V& v, int kind, Role role = Role::kFigure, bool inBlock = false) {
    const Where at{kind, role, inBlock, std::is_same_v<R, PTDT>};
    for (long i = 0; figures != nullptr && i < n; ++i) v(figures[i].header, at);
}

// An array inside the record: never more than its room, whatever the count.
template <typename R, size_t N, typename V>
void Fixed(R (&figures)[N], long n, V& v, int kind, Role role = Role::kFigure, bool inBlock = false) {
    Each(&figures[0], n < static_cast<long>(N) ? n : static_cast<long>(N), v, kind, role, inBlock);
}

// The inline points, lines and circles (and texts) that grids, arrows,
// dimensions, survey figure blocks, bar items and bar dimensions hold alike.
template <typename R, typename V>
void Figures(R& r, V& v, int kind, Role role = Role::kFigure, bool inBlock = false) {
    Fixed(r.points, r.point_count, v, kind, role, inBlock);
    Fixed(r.lines, r.line_count, v, kind, role, inBlock);
    Fixed(r.circles, r.circle_count, v, kind, role, inBlock);
}
template <typename R, typename V>
void FiguresAndTexts(R& r, V& v, int kind, bool inBlock = false) {
    Figures(r, v, kind, Role::kFigure, inBlock);
    Fixed(r.texts, r.text_count, v, kind, Role::kFigure, inBlock);
}
// An element's own line and circle arrays, with their counts.
template <typename R, typename V>
void LinesAndCircles(R& r, long lines, long circles, V& v, int kind) {
    Fixed(r.lines, lines, v, kind);
    Fixed(r.circles, circles, v, kind);
}

// Two sides: four lines each when the element has no circles, else the two
// face arcs and the two caps.
template <typename V>
void Guide(GUIDE_SIDE* sides, int32_t circles, int kind, V& v) {
    for (int k = 0; k < 2; ++k) {
        if (circles == 0) {
            Each(sides[k].straight.lines, 4, v, kind, Role::kGuide);
        } else {
            Each(sides[k].arc.faces, 2, v, kind, Role::kGuide);
            Each(sides[k].arc.caps, 2, v, kind, Role::kGuide);
        }
    }
}

// A pillar's outline: four lines a side, or a circular pillar's one circle.
template <typename V>
void PillarOutline(PILLAR& p, V& v) {
    for (PILLAR_SIDE& s : p.outline) {
        if (p.circle_count == 0) Each(s.lines, 4, v, kObjPillar, Role::kGuide);
        else Each(&s.circle, 1, v, kObjPillar, Role::kGuide);
    }
}

template <typename V>
void Hatch(HATCH& h, V& v, bool inBlock) {
    Each(h.boundary_lines, h.boundary_line_count, v, kObjHatch, Role::kBoundary, inBlock);
    Each(h.boundary_circles, h.boundary_circle_count, v, kObjHatch, Role::kBoundary, inBlock);
    Each(h.points, h.point_count, v, kObjHatch, Role::kFigure, inBlock);
    Each(h.lines, h.line_count, v, kObjHatch, Role::kFigure, inBlock);
    Each(h.circles, h.circle_count, v, kObjHatch, Role::kFigure, inBlock);
    Each(h.ellipses, h.ellipse_count, v, kObjHatch, Role::kFigure, inBlock);
}


// A label or a balloon: the leader, the balloon's circle, the text, then
// the arrowhead figures.
template <typename T, typename V>
void Leader(T& r, int kind, V& v, bool inBlock) {
    v(r.header, Where{kind, Role::kFigure, inBlock, false});
    if constexpr (std::is_same_v<T, BALLOON>) v(r.circle.header, Where{kind, Role::kCircle, inBlock, false});
    v(r.text.header, Where{kind, Role::kFigure, inBlock, false});
    Figures(r.arrow, v, kind, Role::kArrow, inBlock);
}

template <typename V>
void Block(OBJECT& o, V& v) {
    const OBJ_COUNT n = o.counts;
    Each(o.points, n.point_count, v, kObjObject, Role::kFigure, true);
    Each(o.lines, n.line_count, v, kObjObject, Role::kFigure, true);
    Each(o.circles, n.circle_count, v, kObjObject, Role::kFigure, true);
    Each(o.ellipses, n.ellipse_count, v, kObjObject, Role::kFigure, true);
    Each(o.texts, n.text_count, v, kObjObject, Role::kFigure, true);
    Each(o.splines, n.spline_count, v, kObjSpline, Role::kFigure, true);
    Each(o.polylines, n.polyline_count, v, kObjPoly, Role::kFigure, true);
    for (int32_t i = 0; o.labels != nullptr && i < n.label_count; ++i) Leader(o.labels[i], kObjLabel, v, true);
    for (int32_t i = 0; o.balloons != nullptr && i < n.balloon_count; ++i)
        Leader(o.balloons[i], kObjBalloon, v, true);
    for (int32_t i = 0; o.measures != nullptr && i < n.measure_count; ++i)
        FiguresAndTexts(o.measures[i], v, kObjMeasure, true);
    for (int32_t i = 0; o.hatchings != nullptr && i < n.hatch_count; ++i) Hatch(o.hatchings[i], v, true);
}

template <typename V>
void Section(SECTION& s, V& v) {
    Each(s.lines, s.line_count, v, kObjSection);
    Each(s.texts, s.text_count, v, kObjSection);
    Each(s.table_lines, s.table_line_count, v, kObjSection);
    Each(s.table_texts, s.table_text_count, v, kObjSection);
    for (PROFILE_BLOCK& b : s.blocks) {
        if (b.used == 0) continue;
        Each(b.lines, b.line_count, v, kObjSection);
        Each(b.texts, b.text_count, v, kObjSection);
    }
}

}  // namespace detail

// v(H_FIG&, const Where&) and v(H_WRD&, const Where&) on every figure
// header that the element record of `kind` carries.
template <typename V>
void Headers(int kind, char* record, V& v) {
    using namespace detail;
    switch (kind) {
        case kObjStreet:
            FiguresAndTexts(As<STREET>(record), v, kind);
            break;
        case kObjWall: {
            WALL& r = As<WALL>(record);
            Guide(r.frame, r.circle_count, kind, v);
            LinesAndCircles(r, r.line_count, r.circle_count, v, kind);
            break;
        }
        case kObjPillar: {
            PILLAR& r = As<PILLAR>(record);
            PillarOutline(r, v);
            LinesAndCircles(r, r.line_count, r.circle_count, v, kind);
            break;
        }
        case kObjArcObj: {
            ARCOBJ& r = As<ARCOBJ>(record);
            LinesAndCircles(r, r.counts.line_count, r.counts.circle_count, v, kind);
            break;
        }
        case kObjOpen: {
            OPEN& r = As<OPEN>(record);
            Guide(r.frame, r.circle_count, kind, v);
            LinesAndCircles(r, r.line_count, r.circle_count, v, kind);
            break;
        }
        case kObjSteel: {
            STEEL& r = As<STEEL>(record);
            LinesAndCircles(r, r.counts.line_count, r.counts.circle_count, v, kind);
            break;
        }
        case kObjSign: {
            SIGN& r = As<SIGN>(record);
            LinesAndCircles(r, r.counts.line_count, r.counts.circle_count, v, kind);
            Fixed(r.texts, r.counts.text_count, v, kind, Role::kSignText);
            break;
        }
        case kObjHatch:
            Hatch(As<HATCH>(record), v, false);
            break;
        case kObjObject:
            Block(As<OBJECT>(record), v);
            break;
        case kObjMeasure:
            FiguresAndTexts(As<MEASURE>(record), v, kind);
            break;
        case kObjMtext:
            v(As<MTEXT>(record).head.header, Where{kind, Role::kFigure, false, false});
            break;
        case kObjStair: {
            STAIR& r = As<STAIR>(record);
            Each(r.lines, r.line_count, v, kind);
            Each(r.circles, r.circle_count, v, kind);
            break;
        }
        case kObjKutai: {
            KUTAI& r = As<KUTAI>(record);
            for (FRM_KTI& f : r.frames) {
                Each(f.lines, f.line_count, v, kind, Role::kOutline);
                Each(f.circles, f.circle_count, v, kind, Role::kOutline);
            }
            LinesAndCircles(r, r.line_count, r.circle_count, v, kind);
            break;
        }
        case kObjBitmap:
            v(As<BMPDATA>(record).header, Where{kind, Role::kFigure, false, false});
            break;
        case kObjSpline:
            v(As<SPLN>(record).header, Where{kind, Role::kFigure, false, false});
            break;
        case kObjPoly:
            v(As<POLY>(record).header, Where{kind, Role::kFigure, false, false});
            break;
        case kObjLabel:
            Leader(As<LABEL>(record), kind, v, false);
            break;
        case kObjBalloon:
            Leader(As<BALLOON>(record), kind, v, false);
            break;
        case kObjContour:
            v(As<CONTOUR>(record).head.header, Where{kind, Role::kFigure, false, false});
            break;
        case kObjSurvey: {
            SURVEY& r = As<SURVEY>(record);
            for (int32_t i = 0; r.figures != nullptr && i < r.head.point_count; ++i)
                FiguresAndTexts(r.figures[i], v, kind);
            break;
        }
        case kObjSection:
            Section(As<SECTION>(record), v);
            break;
        case kObjFrame: {
            PAPER_FRAME& r = As<PAPER_FRAME>(record);
            Fixed(r.lines, r.line_count, v, kind);
            Fixed(r.texts, r.text_count, v, kind);
            break;
        }
        case kObjRebar: {
            RCBONE& r = As<RCBONE>(record);
            Each(r.lines, r.line_count, v, kind, Role::kBarFrame);
            Each(r.circles, r.circle_count, v, kind, Role::kBarFrame);
            for (int32_t i = 0; r.items != nullptr && i < r.item_count; ++i) Figures(r.items[i], v, kind);
            break;
        }
        case kObjRebarDim:
            FiguresAndTexts(As<RCBMSR>(record), v, kind);
            break;
        case kObjRebarMark: {
            RCBSIGN& r = As<RCBSIGN>(record);
            LinesAndCircles(r, r.line_count, r.circle_count, v, kind);
            Fixed(r.texts, r.text_count, v, kind);
            break;
        }
        case kObjClosoid:
            v(As<CLOSOID>(record).head.header, Where{kind, Role::kFigure, false, false});
            break;
        case kObjRoad:
            v(As<ROAD>(record).head.header, Where{kind, Role::kFigure, false, false});
            break;
        default:
            break;  // insertion links carry no figure headers
    }
}

}  // namespace workset_attr
