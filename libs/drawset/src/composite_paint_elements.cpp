// Drawing the buffer's composite objects that are converted whole: curves,
// labels and balloons, and the civil and reinforcement elements.
#include "composite_paint.h"

namespace drawset_internal {

// Works on a copy, since the buffer's record is const and stays in base coordinates for the next
// paint. The order is copy, attach arrays, convert, colour, draw, and the other painters that use
// CopyArrays keep to it.
void CompositePainter::Paint(const SPLN& spline) {
    CopyArrays arrays;
    SPLN shown = spline;
    // Plain assignment copies any array pointers as they are, so Attach has to run before the
    // conversion writes through the copy.
    arrays.Attach(&shown);
    // Any result but 1 means there is no usable display copy, and the figure is skipped without
    // drawing.
    if (zem_.BasToDspSpline(&spline, &shown) != 1) return;
    // The rule comes after the conversion, which fills the copy from the source and could
    // otherwise put the source's colour back.
    rule_.On(&shown);
    draw_.Spline(&shown);
}

void CompositePainter::Paint(const POLY& polyline) {
    CopyArrays arrays;
    POLY shown = polyline;
    arrays.Attach(&shown);
    if (zem_.BasToDspPolyline(&polyline, &shown) != 1) return;
    rule_.On(&shown);
    draw_.Polyline(&shown);
}

// ------------------------------------------------------ labels and balloons

void CompositePainter::LabelRule(H_FIG* own, S_WORD* text, ARROW* arrow, CIRL* circle) const {
    // Sets one colour on the figure's header, its text and the arrow's points, lines and circles.
    // The three counts go through InSlots with kArrowFigures, so a bad count does not run past the
    // arrow's slots.
    auto all = [&](int32_t colour) {
        own->colour = colour;
        text->header.colour = colour;
        for (int i = 0; i < InSlots(arrow->point_count, kArrowFigures); ++i) arrow->points[i].header.colour = colour;
        for (int i = 0; i < InSlots(arrow->line_count, kArrowFigures); ++i) arrow->lines[i].header.colour = colour;
        for (int i = 0; i < InSlots(arrow->circle_count, kArrowFigures); ++i) arrow->circles[i].header.colour = colour;
        if (circle != nullptr) circle->header.colour = colour;
    };
    // Only the figure's own colour is compared with the background, yet all parts change together;
    // a part that alone has the background colour keeps it.
    if (static_cast<COLORREF>(own->colour) == CDraw::BkColor) all(static_cast<int32_t>(CDraw::AgColor));
    // Runs second, so the rule's argument wins: a figure in the background colour first turns to
    // AgColor, then to the argument. When neither test holds, each part keeps its converted
    // colour.
    if (!rule_.Own()) all(static_cast<int32_t>(rule_.Argument()));
}

void CompositePainter::Paint(const LABEL& label) {
    CopyArrays arrays;
    LABEL shown = label;
    arrays.Attach(&shown);
    if (zem_.BasToDspLabel(&label, &shown) != 1) return;
    // Frames gets the text before LabelRule recolours it, and so sees the colour the conversion
    // left.
    Frames(&shown.text, 1);
    LabelRule(&shown.header, &shown.text, &shown.arrow, nullptr);
    draw_.Label(&shown);
}

void CompositePainter::Paint(const BALLOON& balloon) {
    CopyArrays arrays;
    BALLOON shown = balloon;
    arrays.Attach(&shown);
    if (zem_.BasToDspBalloon(&balloon, &shown) != 1) return;
    Frames(&shown.text, 1);
    // A balloon hands over its circle as well, so that it changes colour with the text and arrow;
    // a label passes null there.
    LabelRule(&shown.header, &shown.text, &shown.arrow, &shown.circle);
    draw_.Balloon(&shown);
}

// ------------------------------------------------------------ civil elements

void CompositePainter::Paint(const CONTOUR& contour) {
    CopyArrays arrays;
    CONTOUR shown = contour;
    arrays.Attach(&shown);
    if (zem_.BasToDspContour(&contour, &shown) != 1) return;
    // Only the head takes the rule here; no colours of single figures are set.
    rule_.On(&shown.head);
    draw_.Contour(&shown);
}

void CompositePainter::Paint(const SURVEY& survey) {
    CopyArrays arrays;
    SURVEY shown = survey;
    arrays.Attach(&shown);
    if (zem_.BasToDspSurvey(&survey, &shown) != 1) return;
    // The count is read from the converted copy and checked against its array once, so both loops
    // below cover the same items.
    const int items = Held(shown.head.point_count, shown.figures);
    for (int i = 0; i < items; ++i) {
        const SRV_FIG& item = shown.figures[i];
        Frames(item.texts, InSlots(item.text_count, kSurveyTexts));
    }
    // A second pass, because the first hands the texts to Frames with their converted colours.
    // Each kind of figure has its own slot limit, so the constants are not interchangeable.
    for (int i = 0; i < items; ++i) {
        SRV_FIG& item = shown.figures[i];
        rule_.OnEach(item.points, InSlots(item.point_count, kSurveyPoints));
        rule_.OnEach(item.lines, InSlots(item.line_count, kSurveyLines));
        rule_.OnEach(item.circles, InSlots(item.circle_count, kSurveyCircles));
        rule_.OnEach(item.texts, InSlots(item.text_count, kSurveyTexts));
    }
    draw_.Survey(&shown);
}

// The first text array of a section gets no frames; the table's texts and
// those of the data columns in use do.
void CompositePainter::Paint(const SECTION& section) {
    CopyArrays arrays;
    SECTION shown = section;
    arrays.Attach(&shown);
    if (zem_.BasToDspSection(&section, &shown) != 1) return;
    Frames(shown.table_texts, Held(shown.table_text_count, shown.table_texts));
    for (const PROFILE_BLOCK& block : shown.blocks) {
        // A block with used at 0 is passed over here and in the colour loop below, so its counts
        // and arrays are not read by either.
        if (block.used != 0) Frames(block.texts, Held(block.text_count, block.texts));
    }
    rule_.OnEach(shown.lines, Held(shown.line_count, shown.lines));
    // These texts had no frames above but still take the colour rule.
    rule_.OnEach(shown.texts, Held(shown.text_count, shown.texts));
    rule_.OnEach(shown.table_lines, Held(shown.table_line_count, shown.table_lines));
    rule_.OnEach(shown.table_texts, Held(shown.table_text_count, shown.table_texts));
    for (PROFILE_BLOCK& block : shown.blocks) {
        if (block.used == 0) continue;
        rule_.OnEach(block.lines, Held(block.line_count, block.lines));
        rule_.OnEach(block.texts, Held(block.text_count, block.texts));
    }
    draw_.Section(&shown);
}

// No CopyArrays is needed: the lines and texts sit in fixed slots of the struct, so the assignment
// already copies them.
void CompositePainter::Paint(const PAPER_FRAME& frame) {
    PAPER_FRAME shown = frame;
    if (zem_.BasToDspPframe(&frame, &shown) != 1) return;
    // Taken once, so that the texts framed and the texts recoloured are the same ones.
    const int texts = InSlots(shown.text_count, kFrameTexts);
    Frames(shown.texts, texts);
    rule_.OnEach(shown.lines, InSlots(shown.line_count, kFrameLines));
    rule_.OnEach(shown.texts, texts);
    draw_.Pframe(&shown);
}

// --------------------------------------------------- reinforcement elements

void CompositePainter::Paint(const RCBONE& bar) {
    CopyArrays arrays;
    RCBONE shown = bar;
    arrays.Attach(&shown);
    if (zem_.BasToDspRcbone(&bar, &shown) != 1) return;
    rule_.OnEach(shown.lines, Held(shown.line_count, shown.lines));
    rule_.OnEach(shown.circles, Held(shown.circle_count, shown.circles));
    // Beside the bar's own lines and circles, each item carries points, lines and circles in slots
    // of its own, all three bounded by kBarItemFigures.
    for (int i = 0; i < Held(shown.item_count, shown.items); ++i) {
        RCB_ITEM& item = shown.items[i];
        rule_.OnEach(item.points, InSlots(item.point_count, kBarItemFigures));
        rule_.OnEach(item.lines, InSlots(item.line_count, kBarItemFigures));
        rule_.OnEach(item.circles, InSlots(item.circle_count, kBarItemFigures));
    }
    draw_.Rcbone(&shown);
}

void CompositePainter::Paint(const RCBMSR& dimension) {
    RCBMSR shown = dimension;
    if (zem_.BasToDspRcbmsr(&dimension, &shown) != 1) return;
    const int texts = InSlots(shown.text_count, kBarDimTexts);
    Frames(shown.texts, texts);
    rule_.OnEach(shown.points, InSlots(shown.point_count, kBarDimPoints));
    rule_.OnEach(shown.lines, InSlots(shown.line_count, kBarDimLines));
    rule_.OnEach(shown.circles, InSlots(shown.circle_count, kBarDimCircles));
    rule_.OnEach(shown.texts, texts);
    draw_.Rcbmsr(&shown);
    // Gets the source record, not the display copy, so it starts from base coordinates and from
    // colours the rule has not touched. It is reached only when the conversion above succeeded.
    Arrowheads(dimension);
}

void CompositePainter::Paint(const RCBSIGN& mark) {
    RCBSIGN shown = mark;
    if (zem_.BasToDspRcbsign(&mark, &shown) != 1) return;
    const int texts = InSlots(shown.text_count, kBarMarkTexts);
    Frames(shown.texts, texts);
    rule_.OnEach(shown.lines, InSlots(shown.line_count, kBarMarkLines));
    rule_.OnEach(shown.circles, InSlots(shown.circle_count, kBarMarkCircles));
    rule_.OnEach(shown.texts, texts);
    draw_.Rcbsign(&shown);
}

// ------------------------------------------------------- clothoids and roads

void CompositePainter::Paint(const CLOSOID& clothoid) {
    CopyArrays arrays;
    CLOSOID shown = clothoid;
    arrays.Attach(&shown);
    if (zem_.BasToDspClosoid(&clothoid, &shown) != 1) return;
    rule_.On(&shown.head);
    draw_.Closoid(&shown);
}

// The road's centre-line polylines and arcs and its station labels carry
// colours of their own; the rule takes each of them with the road's, so
// that painting in the background colour erases the whole road.
void CompositePainter::Paint(const ROAD& road) {
    CopyArrays arrays;
    ROAD shown = road;
    arrays.Attach(&shown);
    if (zem_.BasToDspRoad(&road, &shown) != 1) return;
    // The station count lies in the head, unlike those of the polylines and arcs. With 3 stations
    // held, 3 labels are framed and the same 3 are recoloured below.
    const int stations = Held(shown.head.station_count, shown.stations);
    for (int i = 0; i < stations; ++i) Frames(&shown.stations[i].label, 1);
    rule_.On(&shown.head);
    rule_.OnEach(shown.polylines, Held(shown.polyline_count, shown.polylines));
    rule_.OnEach(shown.arcs, Held(shown.arc_count, shown.arcs));
    // The labels are members of the stations, not an array of their own, so OnEach cannot step
    // through them and they are taken singly.
    for (int i = 0; i < stations; ++i) rule_.On(&shown.stations[i].label);
    draw_.Road(&shown);
}

}  // namespace drawset_internal
