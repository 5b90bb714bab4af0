// The painters of the civil and reinforcement elements: surveys,
// cross-sections, reinforcing bars with their dimensions and marks, and
// roads.
#include "draw/draw.h"
#include "elements.h"

namespace {

// The high four bits of a bar's `show` byte at 1: its frame is shown with
// the bars.
constexpr uint8_t kShowFrameMask = 0xF0;
constexpr uint8_t kShowFrame = 0x10;

}  // namespace

// A null record is ignored here, which lets PaintElement take a reference and skip the test. The
// other entry points of these elements follow the same pattern.
void CDraw::Survey(const SURVEY* survey) {
    if (survey != nullptr) PaintElement(*survey, Look::Own);
}

void CDraw::PaintElement(const SURVEY& survey, Look look) {
    // The head's count is the number of blocks in `figures`, not of the points within one. Each
    // block then carries its own four counts, which are cut to its embedded arrays.
    ForEachHeld(survey.figures, survey.head.point_count, [&](const SRV_FIG& block) {
        ForEachSlot(block.points, block.point_count,
                    [&](const PTDT& p) { PaintPoint(p, LookColour(p.header.colour, look)); });
        ForEachSlot(block.lines, block.line_count, [&](const LINE& l) {
            PaintLine(l, LookColour(l.header.colour, look), l.header.line_kind);
        });
        ForEachSlot(block.circles, block.circle_count,
                    [&](const CIRL& c) { PaintCircle(c, LookColour(c.header.colour, look)); });
        ForEachSlot(block.texts, block.text_count,
                    [&](const S_WORD& w) { PaintWord(w, LookColour(w.header.colour, look)); });
    });
}

void CDraw::Section(const SECTION* section) {
    if (section != nullptr) PaintElement(*section, Look::Own);
}

void CDraw::PaintElement(const SECTION& section, Look look) {
    // Both lambdas capture only `look`, so one pair serves the section's own lists, its table and
    // its profile blocks alike.
    const auto line = [&](const LINE& l) {
        PaintLine(l, LookColour(l.header.colour, look), l.header.line_kind);
    };
    const auto word = [&](const S_WORD& w) { PaintWord(w, LookColour(w.header.colour, look)); };
    // The drawing order is lines, texts, table, then blocks; later parts cover earlier ones where
    // they overlap.
    ForEachHeld(section.lines, section.line_count, line);
    ForEachHeld(section.texts, section.text_count, word);
    ForEachHeld(section.table_lines, section.table_line_count, line);
    ForEachHeld(section.table_texts, section.table_text_count, word);
    for (const PROFILE_BLOCK& block : section.blocks) {
        // The pointers and counts of a block not in use are never read.
        if (block.used == 0) continue;
        ForEachHeld(block.lines, block.line_count, line);
        ForEachHeld(block.texts, block.text_count, word);
    }
}

void CDraw::Rcbone(const RCBONE* bar) {
    if (bar != nullptr) PaintElement(*bar, Look::Own);
}

void CDraw::PaintElement(const RCBONE& bar, Look look) {
    const auto line = [&](const LINE& l) {
        PaintLine(l, LookColour(l.header.colour, look), l.header.line_kind);
    };
    const auto circle = [&](const CIRL& c) { PaintCircle(c, LookColour(c.header.colour, look)); };
    // Only the high four bits decide: 0x13 gives 0x10 and shows the frame, while 0x23 gives 0x20
    // and leaves it out. The low bits have no effect here, and the bars below are drawn in either
    // case.
    if ((bar.head.show & kShowFrameMask) == kShowFrame) {
        ForEachHeld(bar.lines, bar.line_count, line);
        ForEachHeld(bar.circles, bar.circle_count, circle);
    }
    // Two levels with different guards: the items hang on a pointer and need a true count, while
    // the figures inside an item are embedded and their counts are cut to the slots.
    ForEachHeld(bar.items, bar.item_count, [&](const RCB_ITEM& item) {
        ForEachSlot(item.points, item.point_count,
                    [&](const PTDT& p) { PaintPoint(p, LookColour(p.header.colour, look)); });
        ForEachSlot(item.lines, item.line_count, line);
        ForEachSlot(item.circles, item.circle_count, circle);
    });
}

void CDraw::Rcbmsr(const RCBMSR* dimension) {
    if (dimension != nullptr) PaintElement(*dimension, Look::Own);
}

void CDraw::PaintElement(const RCBMSR& dimension, Look look) {
    // The same four lists in the same order as a plain dimension, with each figure coloured from
    // its own header.
    ForEachSlot(dimension.points, dimension.point_count,
                [&](const PTDT& p) { PaintPoint(p, LookColour(p.header.colour, look)); });
    ForEachSlot(dimension.lines, dimension.line_count, [&](const LINE& l) {
        PaintLine(l, LookColour(l.header.colour, look), l.header.line_kind);
    });
    ForEachSlot(dimension.circles, dimension.circle_count,
                [&](const CIRL& c) { PaintCircle(c, LookColour(c.header.colour, look)); });
    ForEachSlot(dimension.texts, dimension.text_count,
                [&](const TEXT& t) { PaintText(t, LookColour(t.header.colour, look)); });
}

void CDraw::Rcbsign(const RCBSIGN* mark) {
    if (mark != nullptr) PaintElement(*mark, Look::Own);
}

void CDraw::PaintElement(const RCBSIGN& mark, Look look) {
    // A mark has no point list, so it begins with its lines; the texts come last and stay readable
    // over lines and circles.
    ForEachSlot(mark.lines, mark.line_count, [&](const LINE& l) {
        PaintLine(l, LookColour(l.header.colour, look), l.header.line_kind);
    });
    ForEachSlot(mark.circles, mark.circle_count,
                [&](const CIRL& c) { PaintCircle(c, LookColour(c.header.colour, look)); });
    ForEachSlot(mark.texts, mark.text_count,
                [&](const TEXT& t) { PaintText(t, LookColour(t.header.colour, look)); });
}

void CDraw::Road(const ROAD* road) {
    if (road != nullptr) PaintElement(*road, Look::Own);
}

// The centre line keeps the headers of its own pieces; the ticks are the
// road's own figures and take its header.
void CDraw::PaintElement(const ROAD& road, Look look) {
    // The centre line goes first, so that the ticks and station labels lie over it.
    ForEachHeld(road.polylines, road.polyline_count,
                [&](const POLY& p) { PaintPolyline(p, LookColour(p.header.colour, look)); });
    ForEachHeld(road.arcs, road.arc_count,
                [&](const CIRL& c) { PaintCircle(c, LookColour(c.header.colour, look)); });
    const H_FIG header = road.head.header;
    // The tick colour is the same for all stations and is worked out once; a label's colour comes
    // from its own header and has to be found inside the loop.
    const COLORREF tickColour = LookColour(header.colour, look);
    ForEachHeld(road.stations, road.head.station_count, [&](const ROAD_STATION& station) {
        // Zeroed first, so any field not set below holds no stray value.
        LINE tick{};
        tick.header = header;
        tick.x1 = station.tick_start.x;
        tick.y1 = station.tick_start.y;
        tick.x2 = station.tick_end.x;
        tick.y2 = station.tick_end.y;
        // PaintLine draws nothing when both ends coincide, so a station whose tick has no length
        // shows just its label.
        PaintLine(tick, tickColour, header.line_kind);
        PaintText(station.label, LookColour(station.label.header.colour, look));
    });
}
