// The figures of the architectural symbols, worked out apart from the
// screen and the lists: the fitting and opening marks (a circle parted by
// one diameter or two chords, with two or three texts in its bands), the
// through-pillar ring, the brace triangle and its fit against a wooden
// wall, the break line, the outline arrow and the compass; and the points
// with which a mark lines up on an opening or a fitting, and a two-click
// symbol's direction is caught to the axes.
//
// Everything is in base coordinates. The unit needs only the records and
// <cmath>, so that the generator of the symbols' part drawings draws them
// with the very builders the command uses.
#pragma once

#include <cstdint>

#include "records/annotation.h"
#include "records/figures.h"

namespace arch_symbol_figures {

constexpr int kMaxLines = 10;
constexpr int kMaxCircles = 5;
constexpr int kMaxTexts = 3;

// The record kinds of command 639.
constexpr int kFittingMark = 0;
constexpr int kOpeningMark = 1;

struct SymbolFigures {
    int line_count = 0;
    int circle_count = 0;
    int text_count = 0;
    LINE lines[kMaxLines]{};
    CIRL circles[kMaxCircles]{};
    S_WORD texts[kMaxTexts]{};
};

// ---- Points and lines ----

DPT Rotated(const DPT& p, double angle, const DPT& about);
// Both ends turned about `about`; the angle added to the line's angle field.
LINE TurnLine(const LINE& l, double angle, const DPT& about);
LINE MoveLine(const LINE& l, double dx, double dy);
// A line of `pen` from a to b, its length and angle fields 0.
LINE MakeLine(const H_FIG& pen, const DPT& a, const DPT& b);
// The foot of the perpendicular from p on the carrying line of l (l's
// start when l has no length).
DPT FootOn(const LINE& l, const DPT& p);

// ---- Fitting and opening marks ----

// The text height of a mark of radius r whose longest text is n bytes: the
// widest band's outer corner lies on the circle.
double MarkTextHeight(int kind, double r, int n);

// The mark of `kind` (fitting or opening) of radius r, turned by `angle`
// (radians) about the origin, with the texts of `record` (two for a fitting
// mark, three for an opening mark). Lines and the circle carry `pen`; the
// texts its group, layer and colour (a locked layer holds the whole mark),
// with font index `font`. False for any other kind (nothing built).
bool BuildMark(int kind, const B_SIGN& record, double r, double angle, const H_FIG& pen, int16_t font,
               SymbolFigures* out);

// The guide frame of a fitting from its four corners: P0→P1, P3→P2, P0→P3,
// P1→P2.
void FittingFrame(const DPT corners[4], LINE out[4]);
// The centre line of a frame whose faces are l0 and l1: from the middle of
// their starts to the middle of their ends.
LINE CentreLine(const LINE& l0, const LINE& l1);
// The point on the frame's cross axis (through the middle of l0's start and
// l1's end, at right angles to l0) nearest to b: where a mark lines up.
DPT CrossAxisFoot(const LINE& l0, const LINE& l1, const DPT& b);

// ---- The other symbols ----

// The through-pillar ring: radius a about `centre`.
CIRL ThroughPillarRing(const H_FIG& pen, const DPT& centre, double a);

// The brace triangle about b, apex up at distance a: lines T→P1, P1→P2,
// P2→T.
void BraceTriangle(const H_FIG& pen, const DPT& b, double a, LINE out[3]);
// The triangle built about b set against the wall of faces w0 and w1: laid
// on the nearer face, turned along the wall, and moved so that its apex
// touches a face pushed out by the sheet gap g.
void FitBraceToWall(const DPT& b, double a, double g, const LINE& w0, const LINE& w1, LINE lines[3]);

// The break line of total length a, zigzag width b and height c, centred on
// p: five lines.
void BreakLine(const H_FIG& pen, const DPT& p, double a, double b, double c, LINE out[5]);
// The outline arrow whose head's base is centred on p: head length a,
// shaft length b, head width c, shaft width d; seven lines with their
// length and angle fields set.
void Arrow(const H_FIG& pen, const DPT& p, double a, double b, double c, double d, LINE out[7]);
// The compass of diameter a about p: the circle and the inscribed triangle
// pointing up (lines apex→I1, apex→I2, I1→I2).
void Compass(const H_FIG& pen, const DPT& p, double a, LINE lines[3], CIRL* circle);

// q caught to the horizontal and vertical through `first` when within
// `reach` of them (the horizontal first).
DPT CatchToAxes(const DPT& first, DPT q, double reach = 20);

}  // namespace arch_symbol_figures
