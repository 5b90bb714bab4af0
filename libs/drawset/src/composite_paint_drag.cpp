// The drag image of block 2's composite objects: outlines only, texts as
// their frames, points as small circles, with no colour handling (under the
// inverting raster operation colours do not show).
#include "composite_paint.h"

#include "bitmapset/bitmapset.h"
#include "buffer_walk.h"

namespace drawset_internal {

// Draws block 2's composite objects as outlines, either the whole block or a range of one kind's
// records. Both entry points go through VisitRecords, which hands each record over as its own type
// so that overload resolution picks the matching Paint. From there a figure in base coordinates
// goes through Shape, which converts it and passes it to Shown, while a record converted whole is
// copied, given its own arrays, converted, and then drawn through Shown or draw_ directly. Shape
// must not get converted figures, nor Shown unconverted ones. A conversion that fails drops just
// the figure or record it was called for.
CompositeDragPainter::CompositeDragPainter(CDC* dc) : draw_(dc) {}

void CompositeDragPainter::PaintAll(void* const arrays[kObjKinds]) {
    EachKind(arrays, [this](int kind, const void* records, int32_t count) {
        // The generic lambda is compiled for every record type in VisitRecords' switch, so a type
        // added there needs a Paint overload here.
        VisitRecords(kind, records, count, [this](const auto& record) { Paint(record); });
    });
}

// Visits all `count` records and paints those whose index lies in the range: with count 5, first 1
// and end 3, records 1 and 2 are painted. An empty range paints nothing.
void CompositeDragPainter::PaintRange(int kind, const void* records, int32_t count, int32_t first, int32_t end) {
    int32_t at = 0;
    // `at` has to be captured by reference: ForEach takes its callable by value, and a copied
    // lambda must still advance this same counter.
    VisitRecords(kind, records, count, [&](const auto& record) {
        if (at >= first && at < end) Paint(record);
        ++at;
    });
}

// ------------------------------------------------------ structural elements

void CompositeDragPainter::Paint(const STREET& grid) {
    // Each count is cut to the slots of its array, so a count that is too large or negative cannot
    // lead outside the record.
    Each(grid.points, InSlots(grid.point_count, kStreetFigures));
    Each(grid.lines, InSlots(grid.line_count, kStreetFigures));
    Each(grid.circles, InSlots(grid.circle_count, kStreetFigures));
    Each(grid.texts, InSlots(grid.text_count, kStreetFigures));
}

void CompositeDragPainter::Paint(const WALL& wall) {
    // A wall shows its guide frame, not its generated lines and circles. A circle count of 0 gives
    // two sides of four lines, 8 in all; a positive one gives two caps and two face arcs per side;
    // a negative one gives nothing.
    GuideFrame(wall.frame, wall.circle_count, [this](const auto* figures, int n) { Each(figures, n); });
}

void CompositeDragPainter::Paint(const OPEN& opening) {
    GuideFrame(opening.frame, opening.circle_count, [this](const auto* figures, int n) { Each(figures, n); });
}

void CompositeDragPainter::Paint(const PILLAR& pillar) {
    // For a round pillar the arcs passed in are a local copy inside PillarOutline, valid only
    // during the call; Each draws them at once and keeps no pointer.
    PillarOutline(pillar, [this](const auto* figures, int n) { Each(figures, n); });
}

// The counts were already cut by GeneratedOf, so they are used here unchecked.
void CompositeDragPainter::Figures(const Generated& figures) {
    Each(figures.lines, figures.lineCount);
    Each(figures.circles, figures.circleCount);
}

void CompositeDragPainter::Paint(const SIGN& sign) {
    Each(sign.lines, InSlots(sign.counts.line_count, kSignLines));
    Each(sign.circles, InSlots(sign.counts.circle_count, kSignCircles));
    Each(sign.texts, InSlots(sign.counts.text_count, kSignTexts));
}

// ------------------------------------------------------------ single figures

void CompositeDragPainter::Shape(const PTDT& base) {
    PTDT shown;
    // `shown` is read only after a successful conversion; on failure this one figure is left out
    // and the caller goes on with the next.
    if (!ToDisplay(zem_, base, &shown)) return;
    Shown(shown);
}

void CompositeDragPainter::Shape(const LINE& base) {
    LINE shown;
    if (!ToDisplay(zem_, base, &shown)) return;
    Shown(shown);
}

void CompositeDragPainter::Shape(const CIRL& base) {
    CIRL shown;
    if (!ToDisplay(zem_, base, &shown)) return;
    Shown(shown);
}

void CompositeDragPainter::Shape(const DAEN& base) {
    DAEN shown;
    if (!ToDisplay(zem_, base, &shown)) return;
    Shown(shown);
}

void CompositeDragPainter::Shape(const S_WORD& base) {
    S_WORD shown;
    if (!ToDisplay(zem_, base, &shown)) return;
    Shown(shown);
}

void CompositeDragPainter::Shape(const TEXT& base) {
    // Starts as a copy of the base text, so fields the conversion does not write still hold the
    // text's own values.
    TEXT shown = base;
    if (zem_.BasToDspWord(&base, &shown) != 1) return;
    Shown(shown);
}

// Keeps the point's own symbol where Shape would draw a circle; the reinforcement dimensions and
// bar items use it for their points.
void CompositeDragPainter::PlainPoint(const PTDT& base) {
    PTDT shown;
    if (!ToDisplay(zem_, base, &shown)) return;
    draw_.Point(&shown);
}

void CompositeDragPainter::Shown(const PTDT& display) {
    const CIRL circle = CircleOfPoint(display);
    draw_.Circle(&circle);
}

void CompositeDragPainter::Shown(const LINE& display) { draw_.Line(&display); }

void CompositeDragPainter::Shown(const CIRL& display) { draw_.Circle(&display); }

void CompositeDragPainter::Shown(const DAEN& display) { draw_.Ellipse(&display); }

// ------------------------------------------------------------------ hatchings

// A hatching's pattern only, a filled one too; never its boundary.
void CompositeDragPainter::Paint(const HATCH& hatching) {
    // Figures are converted one at a time into locals, so no CopyArrays is needed and one failed
    // conversion does not lose the rest of the pattern.
    Each(hatching.points, Held(hatching.point_count, hatching.points));
    Each(hatching.lines, Held(hatching.line_count, hatching.lines));
    Each(hatching.circles, Held(hatching.circle_count, hatching.circles));
    Each(hatching.ellipses, Held(hatching.ellipse_count, hatching.ellipses));
}

// ------------------------------------------------------------ placed blocks

void CompositeDragPainter::Paint(const OBJECT& block) {
    BlockFigures(block, [this](const auto* figures, int n) { Each(figures, n); });
    const OBJ_COUNT n = block.counts;
    // Splines and polylines take the same path as free-standing ones. Labels, balloons, dimensions
    // and hatchings have block versions, which differ in drawing order or in converting the record
    // whole. Held makes each loop empty when its array is missing.
    for (int i = 0; i < Held(n.spline_count, block.splines); ++i) Paint(block.splines[i]);
    for (int i = 0; i < Held(n.polyline_count, block.polylines); ++i) Paint(block.polylines[i]);
    for (int i = 0; i < Held(n.label_count, block.labels); ++i) BlockLabel(block.labels[i]);
    for (int i = 0; i < Held(n.balloon_count, block.balloons); ++i) BlockBalloon(block.balloons[i]);
    for (int i = 0; i < Held(n.measure_count, block.measures); ++i) BlockMeasure(block.measures[i]);
    for (int i = 0; i < Held(n.hatch_count, block.hatchings); ++i) BlockHatching(block.hatchings[i]);
}

// The arrow was converted together with its label or balloon, so its figures go to EachShown; Each
// would convert them a second time.
void CompositeDragPainter::ShownArrow(const ARROW& arrow) {
    EachShown(arrow.points, InSlots(arrow.point_count, kArrowFigures));
    EachShown(arrow.lines, InSlots(arrow.line_count, kArrowFigures));
    EachShown(arrow.circles, InSlots(arrow.circle_count, kArrowFigures));
}

void CompositeDragPainter::BlockLabel(const LABEL& label) {
    CopyArrays arrays;
    LABEL shown = label;
    // Must come before the conversion: until then shown.leader_points is the buffer's own array,
    // and the conversion would write window pixels into it.
    arrays.Attach(&shown);
    if (zem_.BasToDspLabel(&label, &shown) != 1) return;
    Shown(shown.text);
    // The leader borrows shown.leader_points, so `arrays` has to live until the polyline is drawn.
    const POLY leader = LeaderOf(shown);
    draw_.Polyline(&leader);
    ShownArrow(shown.arrow);
}

void CompositeDragPainter::BlockBalloon(const BALLOON& balloon) {
    CopyArrays arrays;
    BALLOON shown = balloon;
    arrays.Attach(&shown);
    if (zem_.BasToDspBalloon(&balloon, &shown) != 1) return;
    Shown(shown.text);
    const POLY leader = LeaderOf(shown);
    draw_.Polyline(&leader);
    Shown(shown.circle);
    ShownArrow(shown.arrow);
}

// Converts the dimension as one record, so a failure drops all of it, unlike a free-standing
// dimension, whose figures are converted singly. Its figures sit in fixed slots, so the copy by
// value needs no attached arrays.
void CompositeDragPainter::BlockMeasure(const MEASURE& measure) {
    MEASURE shown = measure;
    if (zem_.BasToDspMeasure(&measure, &shown) != 1) return;
    EachShown(shown.points, InSlots(shown.point_count, kMeasurePoints));
    EachShown(shown.lines, InSlots(shown.line_count, kMeasureLines));
    EachShown(shown.circles, InSlots(shown.circle_count, kMeasureCircles));
    EachShown(shown.texts, InSlots(shown.text_count, kMeasureTexts));
}

// Converted whole: a filled hatching shows its boundary, any other its
// pattern.
void CompositeDragPainter::BlockHatching(const HATCH& hatching) {
    CopyArrays arrays;
    HATCH shown = hatching;
    arrays.Attach(&shown);
    if (zem_.BasToDspHatching(&hatching, &shown) != 1) return;
    if (shown.head.pattern == kHatchSolidFill) {
        EachShown(shown.boundary_lines, Held(shown.boundary_line_count, shown.boundary_lines));
        EachShown(shown.boundary_circles, Held(shown.boundary_circle_count, shown.boundary_circles));
        // The pattern figures of a filled hatching are skipped, so it shows as its boundary alone.
        return;
    }
    EachShown(shown.points, Held(shown.point_count, shown.points));
    EachShown(shown.lines, Held(shown.line_count, shown.lines));
    EachShown(shown.circles, Held(shown.circle_count, shown.circles));
    EachShown(shown.ellipses, Held(shown.ellipse_count, shown.ellipses));
}

// ------------------------------------------------------ annotation elements

void CompositeDragPainter::Paint(const MEASURE& measure) {
    Each(measure.points, InSlots(measure.point_count, kMeasurePoints));
    Each(measure.lines, InSlots(measure.line_count, kMeasureLines));
    Each(measure.circles, InSlots(measure.circle_count, kMeasureCircles));
    Each(measure.texts, InSlots(measure.text_count, kMeasureTexts));
}

// Only the frame of the text's own corners.
void CompositeDragPainter::Paint(const MTEXT& text) {
    LINE frame[4];
    // The corners are still in base coordinates, so the four sides go through Each to be
    // converted. The colour 0 is a mere filler here.
    MtextFrame(text, 0, frame);
    Each(frame, 4);
}

void CompositeDragPainter::Paint(const BMPDATA& bitmap) {
    CBitmapList list;
    LINE outline[4];
    // Only the four outline lines are needed, so the palette and pixels are neither copied nor
    // converted. Each treats the lines as base coordinates.
    list.GetOutsideLine(&bitmap, outline);
    Each(outline, 4);
}

void CompositeDragPainter::Paint(const SPLN& spline) {
    CopyArrays arrays;
    SPLN shown = spline;
    arrays.Attach(&shown);
    if (zem_.BasToDspSpline(&spline, &shown) != 1) return;
    draw_.Spline(&shown);
}

void CompositeDragPainter::Paint(const POLY& polyline) {
    CopyArrays arrays;
    POLY shown = polyline;
    arrays.Attach(&shown);
    // Reads the buffer's record and writes to the copy, whose points are its own by now; on any
    // result but 1 the polyline is not drawn.
    if (zem_.BasToDspPolyline(&polyline, &shown) != 1) return;
    draw_.Polyline(&shown);
}

void CompositeDragPainter::Paint(const LABEL& label) {
    CopyArrays arrays;
    LABEL shown = label;
    arrays.Attach(&shown);
    // Text, leader and arrow are converted in one call, so they appear together or not at all.
    if (zem_.BasToDspLabel(&label, &shown) != 1) return;
    const POLY leader = LeaderOf(shown);
    draw_.Polyline(&leader);
    Shown(shown.text);
    ShownArrow(shown.arrow);
}

void CompositeDragPainter::Paint(const BALLOON& balloon) {
    CopyArrays arrays;
    BALLOON shown = balloon;
    arrays.Attach(&shown);
    if (zem_.BasToDspBalloon(&balloon, &shown) != 1) return;
    const POLY leader = LeaderOf(shown);
    draw_.Polyline(&leader);
    Shown(shown.circle);
    Shown(shown.text);
    ShownArrow(shown.arrow);
}

// ------------------------------------------------------------ civil elements

void CompositeDragPainter::Paint(const CONTOUR& contour) {
    CopyArrays arrays;
    CONTOUR shown = contour;
    // The vertices need their own array even though the contour is drawn by a single call, since
    // the conversion writes them before draw_ reads them.
    arrays.Attach(&shown);
    if (zem_.BasToDspContour(&contour, &shown) != 1) return;
    draw_.Contour(&shown);
}

void CompositeDragPainter::Paint(const SURVEY& survey) {
    CopyArrays arrays;
    SURVEY shown = survey;
    // Gives both the points and the figures their own arrays, each sized by the survey's point
    // count.
    arrays.Attach(&shown);
    if (zem_.BasToDspSurvey(&survey, &shown) != 1) return;
    draw_.Survey(&shown);
}

// Every line array, then every text array as frames, the data columns
// whether in use or not.
void CompositeDragPainter::Paint(const SECTION& section) {
    CopyArrays arrays;
    SECTION shown = section;
    arrays.Attach(&shown);
    if (zem_.BasToDspSection(&section, &shown) != 1) return;
    EachShown(shown.lines, Held(shown.line_count, shown.lines));
    EachShown(shown.table_lines, Held(shown.table_line_count, shown.table_lines));
    // Each data column brings its own pointer and count, so a column without lines is passed over
    // by Held without stopping the others.
    for (const PROFILE_BLOCK& block : shown.blocks) EachShown(block.lines, Held(block.line_count, block.lines));
    EachShown(shown.texts, Held(shown.text_count, shown.texts));
    EachShown(shown.table_texts, Held(shown.table_text_count, shown.table_texts));
    for (const PROFILE_BLOCK& block : shown.blocks) EachShown(block.texts, Held(block.text_count, block.texts));
}

void CompositeDragPainter::Paint(const PAPER_FRAME& frame) {
    Each(frame.lines, InSlots(frame.line_count, kFrameLines));
    Each(frame.texts, InSlots(frame.text_count, kFrameTexts));
}

void CompositeDragPainter::Paint(const RCBMSR& dimension) {
    // Points are looped over by hand because Each would lead to Shape and turn them into circles.
    for (int i = 0; i < InSlots(dimension.point_count, kBarDimPoints); ++i) PlainPoint(dimension.points[i]);
    Each(dimension.lines, InSlots(dimension.line_count, kBarDimLines));
    Each(dimension.circles, InSlots(dimension.circle_count, kBarDimCircles));
    Each(dimension.texts, InSlots(dimension.text_count, kBarDimTexts));
}

void CompositeDragPainter::Paint(const RCBSIGN& mark) {
    Each(mark.lines, InSlots(mark.line_count, kBarMarkLines));
    Each(mark.circles, InSlots(mark.circle_count, kBarMarkCircles));
    Each(mark.texts, InSlots(mark.text_count, kBarMarkTexts));
}

// The bar items' figures; the bar's own frame is left out.
void CompositeDragPainter::Paint(const RCBONE& bar) {
    // Two limits apply: Held guards the item array reached through a pointer, and InSlots cuts the
    // figure counts inside each item to its slots.
    for (int i = 0; i < Held(bar.item_count, bar.items); ++i) {
        const RCB_ITEM& item = bar.items[i];
        for (int k = 0; k < InSlots(item.point_count, kBarItemFigures); ++k) PlainPoint(item.points[k]);
        Each(item.lines, InSlots(item.line_count, kBarItemFigures));
        Each(item.circles, InSlots(item.circle_count, kBarItemFigures));
    }
}

// The chain through the sampled points, each piece with the clothoid's
// header.
void CompositeDragPainter::Paint(const CLOSOID& clothoid) {
    CopyArrays arrays;
    CLOSOID shown = clothoid;
    arrays.Attach(&shown);
    if (zem_.BasToDspClosoid(&clothoid, &shown) != 1) return;
    const int points = Held(shown.head.point_count, shown.points);
    // Testing i + 1 keeps the end point of each piece inside the array: 4 points give 3 pieces,
    // and 0 or 1 point gives none.
    for (int i = 0; i + 1 < points; ++i) {
        LINE piece{};
        piece.header = shown.head.header;
        piece.x1 = shown.points[i].x;
        piece.y1 = shown.points[i].y;
        piece.x2 = shown.points[i + 1].x;
        piece.y2 = shown.points[i + 1].y;
        draw_.Line(&piece);
    }
}

// Each station's tick with the road's header, then its label's frame; the
// centre line is left out.
void CompositeDragPainter::Paint(const ROAD& road) {
    CopyArrays arrays;
    ROAD shown = road;
    // The conversion covers the whole road, so the arcs and polylines get their own arrays too,
    // although only the stations are drawn.
    arrays.Attach(&shown);
    if (zem_.BasToDspRoad(&road, &shown) != 1) return;
    for (int i = 0; i < Held(shown.head.station_count, shown.stations); ++i) {
        const ROAD_STATION& station = shown.stations[i];
        LINE tick{};
        tick.header = shown.head.header;
        tick.x1 = station.tick_start.x;
        tick.y1 = station.tick_start.y;
        tick.x2 = station.tick_end.x;
        tick.y2 = station.tick_end.y;
        draw_.Line(&tick);
        // The label was converted with the road, so its frame is taken from the converted corners
        // directly.
        Shown(station.label);
    }
}

}  // namespace drawset_internal
