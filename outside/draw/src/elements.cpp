// The painters of the annotation elements: labels, balloons, dimensions,
// hatchings and the paper frame, and the parts they share.
#include <cstring>

#include "draw/draw.h"
#include "elements.h"

// A text item is the head of a text figure: it is drawn as the S_WORD it
// begins, whose text ends at the item's last byte at the latest.
void CDraw::PaintText(const TEXT& text, COLORREF colour) {
    // Starting from zeros matters: only the item's own bytes are copied in, so any part of
    // word.text behind them stays zero and ends the string.
    S_WORD word{};
    word.header = text.header;
    word.c1 = text.c1;
    word.c2 = text.c2;
    word.c3 = text.c3;
    word.c4 = text.c4;
    word.height = text.height;
    word.width = text.width;
    word.spacing = text.spacing;
    word.angle = text.angle;
    word.slant = text.slant;
    std::memcpy(word.text, text.text, sizeof(text.text));
    PaintWord(word, colour);
}

// The figures the arrowhead builder made; the filled shape is its list's.
void CDraw::PaintArrow(const ARROW& arrow, Look look) {
    // Each figure is coloured from its own header, so one arrowhead may mix colours; `look` then
    // changes them all in the same manner.
    ForEachSlot(arrow.points, arrow.point_count,
                [&](const PTDT& p) { PaintPoint(p, LookColour(p.header.colour, look)); });
    ForEachSlot(arrow.lines, arrow.line_count, [&](const LINE& l) {
        PaintLine(l, LookColour(l.header.colour, look), l.header.line_kind);
    });
    ForEachSlot(arrow.circles, arrow.circle_count,
                [&](const CIRL& c) { PaintCircle(c, LookColour(c.header.colour, look)); });
}

// Draws the label in its own colours. Hover and selection marks reach the same PaintElement with
// another look, so a change to the painter shows in all three.
void CDraw::Label(const LABEL* label) {
    if (label != nullptr) PaintElement(*label, Look::Own);
}

void CDraw::PaintElement(const LABEL& label, Look look) {
    // The leader has no header of its own and borrows the label's for colour, kind and width. POLY
    // only points at the label's vertices, so it must not outlive the record. Fewer than two
    // vertices draw no leader, but the text and arrow still follow.
    const POLY leader{label.header, label.leader_count, label.leader_points};
    PaintPolyline(leader, LookColour(leader.header.colour, look));
    PaintWord(label.text, LookColour(label.text.header.colour, look));
    PaintArrow(label.arrow, look);
}

void CDraw::Balloon(const BALLOON* balloon) {
    if (balloon != nullptr) PaintElement(*balloon, Look::Own);
}

void CDraw::PaintElement(const BALLOON& balloon, Look look) {
    const POLY leader{balloon.header, balloon.leader_count, balloon.leader_points};
    PaintPolyline(leader, LookColour(leader.header.colour, look));
    // Painted after the leader, so where the two meet the circle's outline lies on top; the text
    // and arrow come later still.
    PaintCircle(balloon.circle, LookColour(balloon.circle.header.colour, look));
    PaintWord(balloon.text, LookColour(balloon.text.header.colour, look));
    PaintArrow(balloon.arrow, look);
}

void CDraw::Measure(const MEASURE* measure) {
    if (measure != nullptr) PaintElement(*measure, Look::Own);
}

void CDraw::PaintElement(const MEASURE& measure, Look look) {
    // The figures sit inside the record, so ForEachSlot can cut a damaged count to the array's
    // size.
    ForEachSlot(measure.points, measure.point_count,
                [&](const PTDT& p) { PaintPoint(p, LookColour(p.header.colour, look)); });
    ForEachSlot(measure.lines, measure.line_count, [&](const LINE& l) {
        PaintLine(l, LookColour(l.header.colour, look), l.header.line_kind);
    });
    ForEachSlot(measure.circles, measure.circle_count,
                [&](const CIRL& c) { PaintCircle(c, LookColour(c.header.colour, look)); });
    // These are TEXT items and need PaintText to turn them into words; the paper frame holds
    // S_WORD and goes to PaintWord directly.
    ForEachSlot(measure.texts, measure.text_count,
                [&](const TEXT& t) { PaintText(t, LookColour(t.header.colour, look)); });
}

void CDraw::Hatching(const HATCH* hatching) {
    if (hatching != nullptr) PaintElement(*hatching, Look::Own);
}

void CDraw::PaintElement(const HATCH& hatching, Look look) {
    // Hatching figures are held through pointers, so nothing here knows the arrays' real length: a
    // positive count must match what was allocated. A null pointer or a count of zero or less
    // skips that list alone.
    ForEachHeld(hatching.points, hatching.point_count,
                [&](const PTDT& p) { PaintPoint(p, LookColour(p.header.colour, look)); });
    ForEachHeld(hatching.lines, hatching.line_count, [&](const LINE& l) {
        PaintLine(l, LookColour(l.header.colour, look), l.header.line_kind);
    });
    ForEachHeld(hatching.circles, hatching.circle_count,
                [&](const CIRL& c) { PaintCircle(c, LookColour(c.header.colour, look)); });
    ForEachHeld(hatching.ellipses, hatching.ellipse_count,
                [&](const DAEN& e) { PaintEllipse(e, LookColour(e.header.colour, look)); });
}

void CDraw::Pframe(const PAPER_FRAME* frame) {
    if (frame != nullptr) PaintElement(*frame, Look::Own);
}

void CDraw::PaintElement(const PAPER_FRAME& frame, Look look) {
    // Lines go first, so the frame's texts end up over its ruling.
    ForEachSlot(frame.lines, frame.line_count, [&](const LINE& l) {
        PaintLine(l, LookColour(l.header.colour, look), l.header.line_kind);
    });
    ForEachSlot(frame.texts, frame.text_count,
                [&](const S_WORD& w) { PaintWord(w, LookColour(w.header.colour, look)); });
}
