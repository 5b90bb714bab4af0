// Drawing the work buffer's composite objects: block 1 or block 2 in the
// elements' own colours or in one colour, and the drag image of block 2.
#include "composite_paint.h"

#include <algorithm>

#include "bitmapset/bitmapset.h"
#include "drawset/drawdata.h"
#include "listcommon/figures.h"
#include "mtextset/mtextset.h"

using namespace drawset_internal;

namespace {

// A client device context on the view window that the drawing table names.
HWND ViewWindow() { return CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.window : 0; }

}  // namespace

int CDrawData::PrtObjList1(CDC* dc, long colour) {
    CompositePainter(dc, colour, false).PaintAll(obj.blk1);
    return 1;
}

int CDrawData::PrtObjList1(long colour) {
    CClientDC dc(ViewWindow());
    return PrtObjList1(&dc, colour);
}

int CDrawData::PrtObjList2(CDC* dc, long colour) {
    CompositePainter(dc, colour, true).PaintAll(obj.blk2);
    return 1;
}

int CDrawData::PrtObjList2(long colour) {
    CClientDC dc(ViewWindow());
    return PrtObjList2(&dc, colour);
}

int CDrawData::DragObjList(CDC* dc) {
    CompositeDragPainter(dc).PaintAll(obj.blk2);
    return 1;
}

namespace drawset_internal {

CompositePainter::CompositePainter(CDC* dc, long colour, bool block2)
    : draw_(dc), rule_(colour), block2_(block2) {}

void CompositePainter::PaintAll(void* const arrays[kObjKinds]) {
    EachKind(arrays, [this](int kind, const void* records, int32_t count) { PaintKind(kind, records, count); });
}

void CompositePainter::PaintKind(int kind, const void* records, int32_t count) {
    switch (kind) {
        case kObjStreet:
            ForEach<STREET>(records, count, [this](const STREET& r) { Grid(r); });
            break;
        case kObjWall:
            ForEach<WALL>(records, count, [this](const WALL& r) { Wall(r); });
            break;
        case kObjPillar:
            ForEach<PILLAR>(records, count, [this](const PILLAR& r) { Pillar(r); });
            break;
        case kObjArcObj:
            ForEach<ARCOBJ>(records, count, [this](const ARCOBJ& r) { ArcObject(r); });
            break;
        case kObjOpen:
            ForEach<OPEN>(records, count, [this](const OPEN& r) { Opening(r); });
            break;
        case kObjSteel:
            ForEach<STEEL>(records, count, [this](const STEEL& r) {
                Each(r.lines, InSlots(r.counts.line_count, kElementFigures));
                Each(r.circles, InSlots(r.counts.circle_count, kElementFigures));
            });
            break;
        case kObjSign:
            ForEach<SIGN>(records, count, [this](const SIGN& r) { Sign(r); });
            break;
        case kObjHatch:
            Hatchings(static_cast<const HATCH*>(records), count);
            break;
        case kObjObject:
            ForEach<OBJECT>(records, count, [this](const OBJECT& r) { Block(r); });
            break;
        case kObjMeasure:
            ForEach<MEASURE>(records, count, [this](const MEASURE& r) { Measure(r, false); });
            break;
        case kObjMtext:
            ForEach<MTEXT>(records, count, [this](const MTEXT& r) { Mtext(r); });
            break;
        case kObjStair:
            ForEach<STAIR>(records, count, [this](const STAIR& r) {
                Each(r.lines, Held(r.line_count, r.lines));
                Each(r.circles, Held(r.circle_count, r.circles));
            });
            break;
        case kObjKutai:
            ForEach<KUTAI>(records, count, [this](const KUTAI& r) {
                Each(r.lines, InSlots(r.line_count, kElementFigures));
                Each(r.circles, InSlots(r.circle_count, kElementFigures));
            });
            break;
        case kObjBitmap:
            ForEach<BMPDATA>(records, count, [this](const BMPDATA& r) { Bitmap(r); });
            break;
        case kObjSpline:
            ForEach<SPLN>(records, count, [this](const SPLN& r) { Spline(r); });
            break;
        case kObjPoly:
            ForEach<POLY>(records, count, [this](const POLY& r) { Polyline(r); });
            break;
        case kObjLabel:
            ForEach<LABEL>(records, count, [this](const LABEL& r) { Label(r); });
            break;
        case kObjBalloon:
            ForEach<BALLOON>(records, count, [this](const BALLOON& r) { Balloon(r); });
            break;
        case kObjContour:
            ForEach<CONTOUR>(records, count, [this](const CONTOUR& r) { Contour(r); });
            break;
        case kObjSurvey:
            ForEach<SURVEY>(records, count, [this](const SURVEY& r) { Survey(r); });
            break;
        case kObjSection:
            ForEach<SECTION>(records, count, [this](const SECTION& r) { Section(r); });
            break;
        case kObjFrame:
            ForEach<PAPER_FRAME>(records, count, [this](const PAPER_FRAME& r) { PaperFrame(r); });
            break;
        case kObjRebar:
            ForEach<RCBONE>(records, count, [this](const RCBONE& r) { Rebar(r); });
            break;
        case kObjRebarDim:
            ForEach<RCBMSR>(records, count, [this](const RCBMSR& r) { RebarDim(r); });
            break;
        case kObjRebarMark:
            ForEach<RCBSIGN>(records, count, [this](const RCBSIGN& r) { RebarMark(r); });
            break;
        case kObjClosoid:
            ForEach<CLOSOID>(records, count, [this](const CLOSOID& r) { Clothoid(r); });
            break;
        case kObjRoad:
            ForEach<ROAD>(records, count, [this](const ROAD& r) { Road(r); });
            break;
        default:
            break;
    }
}

// ------------------------------------------------------------ single figures

void CompositePainter::One(const PTDT& base) {
    PTDT shown = base;
    if (zem_.BasToDspPoint(&base, &shown) != 1) return;
    rule_.On(&shown);
    draw_.Point(&shown);
}

void CompositePainter::One(const LINE& base) {
    LINE shown = base;
    if (zem_.BasToDspLine(&base, &shown) != 1) return;
    rule_.On(&shown);
    draw_.Line(&shown);
}

void CompositePainter::One(const CIRL& base) {
    CIRL shown = base;
    if (zem_.BasToDspCircle(&base, &shown) != 1) return;
    rule_.On(&shown);
    draw_.Circle(&shown);
}

void CompositePainter::One(const DAEN& base) {
    DAEN shown = base;
    if (zem_.BasToDspEllipse(&base, &shown) != 1) return;
    rule_.On(&shown);
    draw_.Ellipse(&shown);
}

void CompositePainter::One(const S_WORD& base) {
    S_WORD shown = base;
    if (zem_.BasToDspWord(&base, &shown) != 1) return;
    Frames(&shown, 1);
    rule_.On(&shown);
    draw_.Word(&shown);
}

void CompositePainter::One(const TEXT& base) { One(listcommon::WordOf(base)); }

void CompositePainter::ShownFrame(const S_WORD& display) {
    LINE frame[4];
    FrameOfText(display, static_cast<int32_t>(CDraw::BkColor), frame);
    for (const LINE& side : frame) draw_.Line(&side);
}

void CompositePainter::ShownFrame(const TEXT& display) {
    LINE frame[4];
    FrameOfText(display, static_cast<int32_t>(CDraw::BkColor), frame);
    for (const LINE& side : frame) draw_.Line(&side);
}

// ------------------------------------------------------ structural elements

void CompositePainter::Grid(const STREET& grid) {
    Each(grid.points, InSlots(grid.point_count, kStreetFigures));
    Each(grid.lines, InSlots(grid.line_count, kStreetFigures));
    Each(grid.circles, InSlots(grid.circle_count, kStreetFigures));
    Each(grid.texts, InSlots(grid.text_count, kStreetFigures));
}

// One side of a wall's or opening's guide frame: four lines when the
// element is straight, two caps and two face arcs when it is an arc.
void CompositePainter::GuideSide(const GUIDE_SIDE& side, int32_t circles) {
    if (circles == 0) {
        Each(side.straight.lines, 4);
    } else if (circles > 0) {
        Each(side.arc.caps, 2);
        Each(side.arc.faces, 2);
    }
}

void CompositePainter::Wall(const WALL& wall) {
    if (block2_) {
        for (const GUIDE_SIDE& side : wall.frame) GuideSide(side, wall.circle_count);
        return;
    }
    Each(wall.lines, InSlots(wall.line_count, kElementFigures));
    Each(wall.circles, InSlots(wall.circle_count, kElementFigures));
}

void CompositePainter::Opening(const OPEN& opening) {
    if (block2_) {
        for (const GUIDE_SIDE& side : opening.frame) GuideSide(side, opening.circle_count);
        return;
    }
    Each(opening.lines, InSlots(opening.line_count, kElementFigures));
    Each(opening.circles, InSlots(opening.circle_count, kElementFigures));
}

void CompositePainter::Pillar(const PILLAR& pillar) {
    if (!block2_) {
        Each(pillar.lines, InSlots(pillar.line_count, kElementFigures));
        Each(pillar.circles, InSlots(pillar.circle_count, kElementFigures));
        return;
    }
    // The two outline slots: four lines of a square pillar, the two arcs
    // that begin each slot of a round one.
    for (const PILLAR_SIDE& slot : pillar.outline) {
        if (pillar.circle_count == 0) {
            Each(slot.lines, 4);
        } else if (pillar.circle_count > 0) {
            ARC_SIDE arcs;
            std::memcpy(&arcs, &slot, sizeof arcs);
            Each(arcs.faces, 2);
        }
    }
}

// A fitting's lines on a negative layer are the hidden parts of its
// outline: they stay in the background colour whatever colour is asked.
void CompositePainter::ArcObject(const ARCOBJ& object) {
    for (int i = 0; i < InSlots(object.counts.line_count, kArcObjFigures); ++i) {
        const LINE& base = object.lines[i];
        LINE shown = base;
        if (zem_.BasToDspLine(&base, &shown) != 1) continue;
        rule_.On(&shown);
        if (shown.header.layer < 0) shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw_.Line(&shown);
    }
    Each(object.circles, InSlots(object.counts.circle_count, kArcObjFigures));
}

void CompositePainter::Sign(const SIGN& sign) {
    Each(sign.lines, InSlots(sign.counts.line_count, kSignLines));
    Each(sign.circles, InSlots(sign.counts.circle_count, kSignCircles));
    Each(sign.texts, InSlots(sign.counts.text_count, kSignTexts));
}

// ------------------------------------------------------------------ hatchings

// The hatching pass: filled hatchings as polygons, the others as their
// pattern; the boundary is never painted. One vertex array serves every
// filled hatching of the pass.
void CompositePainter::Hatchings(const HATCH* hatchings, int32_t count) {
    int most = 0;
    for (int32_t i = 0; i < count; ++i) {
        const HATCH& h = hatchings[i];
        if (h.head.pattern == kHatchSolidFill) most = std::max(most, Held(h.point_count, h.points));
    }
    std::vector<DPT> vertices(static_cast<size_t>(most));
    for (int32_t i = 0; i < count; ++i) {
        const HATCH& h = hatchings[i];
        if (h.head.pattern == kHatchSolidFill) {
            FilledHatching(h, vertices.data());
        } else {
            Each(h.points, Held(h.point_count, h.points));
            Each(h.lines, Held(h.line_count, h.lines));
            Each(h.circles, Held(h.circle_count, h.circles));
            Each(h.ellipses, Held(h.ellipse_count, h.ellipses));
        }
    }
}

// A filled hatching's pattern points are its polygon's vertices; the
// polygon takes the first point's header and keeps its colour, without the
// accent, unless a colour is asked.
void CompositePainter::FilledHatching(const HATCH& hatching, DPT* vertices) {
    POLYGON polygon{};
    polygon.count = Held(hatching.point_count, hatching.points);
    if (polygon.count > 0) polygon.header = hatching.points[0].header;
    for (int k = 0; k < polygon.count; ++k) {
        const PTDT& base = hatching.points[k];
        PTDT shown = base;
        if (zem_.BasToDspPoint(&base, &shown) != 1) return;
        vertices[k] = DPT{shown.x, shown.y};
    }
    polygon.points = vertices;
    if (!rule_.Own()) polygon.header.colour = static_cast<int32_t>(rule_.Argument());
    draw_.Polygon(&polygon);
}

// ------------------------------------------------------------ placed blocks

void CompositePainter::Block(const OBJECT& block) {
    const OBJ_COUNT n = block.counts;
    Each(block.points, Held(n.point_count, block.points));
    Each(block.lines, Held(n.line_count, block.lines));
    Each(block.circles, Held(n.circle_count, block.circles));
    Each(block.ellipses, Held(n.ellipse_count, block.ellipses));
    Each(block.texts, Held(n.text_count, block.texts));
    for (int i = 0; i < Held(n.spline_count, block.splines); ++i) Spline(block.splines[i]);
    for (int i = 0; i < Held(n.polyline_count, block.polylines); ++i) Polyline(block.polylines[i]);
    for (int i = 0; i < Held(n.label_count, block.labels); ++i) Label(block.labels[i]);
    for (int i = 0; i < Held(n.balloon_count, block.balloons); ++i) Balloon(block.balloons[i]);
    for (int i = 0; i < Held(n.measure_count, block.measures); ++i) Measure(block.measures[i], true);
    for (int i = 0; i < Held(n.hatch_count, block.hatchings); ++i) BlockHatching(block.hatchings[i]);
}

// A hatching inside a block is painted whole by the hatching painter; a
// filled one gets no polygon of its own here, and the boundary keeps its
// colours.
void CompositePainter::BlockHatching(const HATCH& hatching) {
    CopyArrays arrays;
    HATCH shown = hatching;
    arrays.Attach(&shown);
    if (zem_.BasToDspHatching(&hatching, &shown) != 1) return;
    rule_.OnEach(shown.points, Held(shown.point_count, shown.points));
    rule_.OnEach(shown.lines, Held(shown.line_count, shown.lines));
    rule_.OnEach(shown.circles, Held(shown.circle_count, shown.circles));
    rule_.OnEach(shown.ellipses, Held(shown.ellipse_count, shown.ellipses));
    draw_.Hatching(&shown);
}

// ------------------------------------------------------------ dimensions

// Dimensions are painted whole, except those of block 2 at top level:
// figure by figure, texts first, so that each text shows its frame.
void CompositePainter::Measure(const MEASURE& measure, bool inBlock) {
    if (block2_ && !inBlock) {
        Each(measure.texts, InSlots(measure.text_count, kMeasureTexts));
        Each(measure.points, InSlots(measure.point_count, kMeasurePoints));
        Each(measure.lines, InSlots(measure.line_count, kMeasureLines));
        Each(measure.circles, InSlots(measure.circle_count, kMeasureCircles));
        return;
    }
    MEASURE shown = measure;
    if (zem_.BasToDspMeasure(&measure, &shown) != 1) return;
    Frames(shown.texts, InSlots(shown.text_count, kMeasureTexts));
    rule_.OnEach(shown.points, InSlots(shown.point_count, kMeasurePoints));
    rule_.OnEach(shown.lines, InSlots(shown.line_count, kMeasureLines));
    rule_.OnEach(shown.circles, InSlots(shown.circle_count, kMeasureCircles));
    rule_.OnEach(shown.texts, InSlots(shown.text_count, kMeasureTexts));
    draw_.Measure(&shown);
}

// ------------------------------------------------------ multi-line texts

// Line by line as the list lays them out; in block 2 after the frame of the
// text's own corners.
void CompositePainter::Mtext(const MTEXT& text) {
    if (block2_) {
        LINE frame[4];
        MtextFrame(text, static_cast<int32_t>(CDraw::BkColor), frame);
        for (const LINE& side : frame) {
            LINE shown = side;
            if (zem_.BasToDspLine(&side, &shown) != 1) continue;
            draw_.Line(&shown);
        }
    }
    const CMtextList list;
    const int lines = list.GetLineno(&text);
    for (int k = 0; k < lines; ++k) {
        S_WORD base{};
        list.GetStext(&text, k, &base);
        S_WORD shown = base;
        if (zem_.BasToDspWord(&base, &shown) != 1) continue;
        rule_.On(&shown);
        draw_.Word(&shown);
    }
}

// ------------------------------------------------------------------ bitmaps

// The outline in the background colour, then either the area filled in the
// background colour (an erase) or the image as it is.
void CompositePainter::Bitmap(const BMPDATA& bitmap) {
    CBitmapList list;
    LINE outline[4];
    list.GetOutsideLine(&bitmap, outline);
    for (const LINE& side : outline) {
        LINE shown = side;
        if (zem_.BasToDspLine(&side, &shown) != 1) continue;
        shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw_.Line(&shown);
    }
    if (rule_.Argument() == static_cast<long>(CDraw::BkColor)) {
        DPT corners[4];
        for (int k = 0; k < 4; ++k) {
            PTDT base{};
            base.header.group = bitmap.header.group;
            base.x = bitmap.corners[k].x;
            base.y = bitmap.corners[k].y;
            PTDT shown = base;
            if (zem_.BasToDspPoint(&base, &shown) != 1) return;
            corners[k] = DPT{shown.x, shown.y};
        }
        POLYGON area{};
        area.header.colour = static_cast<int32_t>(CDraw::BkColor);
        area.count = 4;
        area.points = corners;
        draw_.Polygon(&area);
        return;
    }
    CopyArrays arrays;
    BMPDATA shown = bitmap;
    if (arrays.Attach(&shown) && zem_.BasToDspBitmap(&bitmap, &shown) == 1) draw_.Bitmap(&shown);
}

}  // namespace drawset_internal
