// Drawing the work buffer's composite objects: block 1 or block 2 in the
// elements' own colours or in one colour, and the drag image of block 2.
#include "composite_paint.h"

#include <algorithm>

#include "RebarDimList/RebarDimList.h"
#include "bitmapset/bitmapset.h"
#include "buffer_walk.h"
#include "drawset/drawdata.h"
#include "listcommon/drawing_window.h"
#include "listcommon/figures.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"

using namespace drawset_internal;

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

int CDrawData::PrtObjList2Runs(CDC* dc, long colour, const std::vector<char>& runs) {
    CompositePainter(dc, colour, true).PaintAll(obj.blk2, &runs);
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
    : dc_(dc), draw_(dc), rule_(colour), block2_(block2) {}

void CompositePainter::PaintAll(void* const arrays[kObjKinds], const std::vector<char>* runs) {
    const auto paint = [this](int kind, const void* records, int32_t count) {
        if (kind == kObjHatch) {
            Hatchings(static_cast<const HATCH*>(records), count);
        } else {
            VisitRecords(kind, records, count, [this](const auto& record) { Paint(record); });
        }
    };
    EachKind(arrays, [&](int kind, const void* records, int32_t count) {
        const int32_t n = runs == nullptr || runs->empty() ? 0 : static_cast<int32_t>(runs->size());
        if (n == 0 || count % n != 0) return paint(kind, records, count);
        const int32_t each = count / n;
        const size_t bytes = WorkObjRecordSize(kind) * static_cast<size_t>(each);
        for (int32_t r = 0; r < n; ++r) {
            if ((*runs)[static_cast<size_t>(r)] != 0) paint(kind, static_cast<const char*>(records) + bytes * r, each);
        }
    });
}

// ------------------------------------------------------------ single figures

void CompositePainter::One(const PTDT& base) {
    PTDT shown;
    if (!ToDisplay(zem_, base, &shown)) return;
    rule_.On(&shown);
    draw_.Point(&shown);
}

void CompositePainter::One(const LINE& base) {
    LINE shown;
    if (!ToDisplay(zem_, base, &shown)) return;
    rule_.On(&shown);
    draw_.Line(&shown);
}

void CompositePainter::One(const CIRL& base) {
    CIRL shown;
    if (!ToDisplay(zem_, base, &shown) || !WorthPainting(shown)) return;
    rule_.On(&shown);
    draw_.Circle(&shown);
}

void CompositePainter::One(const DAEN& base) {
    DAEN shown;
    if (!ToDisplay(zem_, base, &shown) || !WorthPainting(shown)) return;
    rule_.On(&shown);
    draw_.Ellipse(&shown);
}

void CompositePainter::One(const S_WORD& base) {
    S_WORD shown;
    if (!ToDisplay(zem_, base, &shown)) return;
    Frames(&shown, 1);
    rule_.On(&shown);
    draw_.Word(&shown);
}

void CompositePainter::One(const TEXT& base) { One(listcommon::WordOf(base)); }

// ------------------------------------------------------ structural elements

void CompositePainter::Figures(const Generated& figures) {
    Each(figures.lines, figures.lineCount);
    Each(figures.circles, figures.circleCount);
}

void CompositePainter::Paint(const STREET& grid) {
    Each(grid.points, InSlots(grid.point_count, kStreetFigures));
    Each(grid.lines, InSlots(grid.line_count, kStreetFigures));
    Each(grid.circles, InSlots(grid.circle_count, kStreetFigures));
    Each(grid.texts, InSlots(grid.text_count, kStreetFigures));
}

void CompositePainter::Paint(const WALL& wall) {
    if (block2_) {
        GuideFrame(wall.frame, wall.circle_count, [this](const auto* figures, int n) { Each(figures, n); });
        return;
    }
    Figures(GeneratedOf(wall));
}

void CompositePainter::Paint(const OPEN& opening) {
    if (block2_) {
        GuideFrame(opening.frame, opening.circle_count, [this](const auto* figures, int n) { Each(figures, n); });
        return;
    }
    Figures(GeneratedOf(opening));
}

void CompositePainter::Paint(const PILLAR& pillar) {
    if (!block2_) {
        Figures(GeneratedOf(pillar));
        return;
    }
    PillarOutline(pillar, [this](const auto* figures, int n) { Each(figures, n); });
}

// A fitting's lines on a negative layer are the hidden parts of its
// outline: they stay in the background colour whatever colour is asked.
void CompositePainter::Paint(const ARCOBJ& object) {
    const Generated figures = GeneratedOf(object);
    for (int i = 0; i < figures.lineCount; ++i) {
        const LINE& base = figures.lines[i];
        LINE shown = base;
        if (zem_.BasToDspLine(&base, &shown) != 1) continue;
        rule_.On(&shown);
        if (shown.header.layer < 0) shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw_.Line(&shown);
    }
    Each(figures.circles, figures.circleCount);
}

void CompositePainter::Paint(const SIGN& sign) {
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
            Paint(h);
        }
    }
}

void CompositePainter::Paint(const HATCH& hatching) {
    Each(hatching.points, Held(hatching.point_count, hatching.points));
    Each(hatching.lines, Held(hatching.line_count, hatching.lines));
    Each(hatching.circles, Held(hatching.circle_count, hatching.circles));
    Each(hatching.ellipses, Held(hatching.ellipse_count, hatching.ellipses));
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

void CompositePainter::Paint(const OBJECT& block) {
    BlockFigures(block, [this](const auto* figures, int n) { Each(figures, n); });
    const OBJ_COUNT n = block.counts;
    for (int i = 0; i < Held(n.spline_count, block.splines); ++i) Paint(block.splines[i]);
    for (int i = 0; i < Held(n.polyline_count, block.polylines); ++i) Paint(block.polylines[i]);
    for (int i = 0; i < Held(n.label_count, block.labels); ++i) Paint(block.labels[i]);
    for (int i = 0; i < Held(n.balloon_count, block.balloons); ++i) Paint(block.balloons[i]);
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
        Arrowheads(measure);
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
    Arrowheads(measure);
}

// The figures above paint an arrowhead's outline only; its fill is the
// list's, as in a repaint. Painted in the dimensions' own colours, the copy
// shows what a repaint will; painted in the background colour (an erase),
// no fill stays behind the erased outline. One other colour (a selection
// shown so) keeps the outlines alone. A bar dimension's heads go the same
// way: filled, blanked (the background colour covering its lines under the
// head) or, erased, taken away.
namespace {

// The lists' fills in one colour, which they keep to their own painting.
struct ArrowFill : CMeasureList {
    using CMeasureList::PrtFilledArrow;
};
struct BarArrowFill : CRebarDimList {
    using CRebarDimList::PrtFilledArrow;
};

// The heads of `record` on `dc` by `List` in their own colours, or erased
// by `Fill` when the painter's colour is the background's.
template <typename List, typename Fill, typename Record>
void ListArrowheads(CDC* dc, const ColourRule& rule, const Record& record) {
    const bool erase = rule.Argument() == static_cast<long>(CDraw::BkColor);
    if (dc == nullptr || (!rule.Own() && !erase)) return;
    listcommon::DrawingRedirect onto(dc);
    if (erase) {
        Fill().PrtFilledArrow(CDraw::BkColor, &record);
    } else {
        List().PrtFilledArrow(&record);
    }
}

}  // namespace

void CompositePainter::Arrowheads(const MEASURE& measure) {
    ListArrowheads<CMeasureList, ArrowFill>(dc_, rule_, measure);
}

void CompositePainter::Arrowheads(const RCBMSR& dimension) {
    ListArrowheads<CRebarDimList, BarArrowFill>(dc_, rule_, dimension);
}

// ------------------------------------------------------ multi-line texts

// Line by line as the list lays them out; in block 2 after the frame of the
// text's own corners.
void CompositePainter::Paint(const MTEXT& text) {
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
void CompositePainter::Paint(const BMPDATA& bitmap) {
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
