// The geometry, texts and record of radius (503) and diameter (506)
// dimensions: the line from the centre toward the cursor, or across the
// circle, the arrowhead request, the value with "R" or "φ" and its
// tolerance texts, the line under a text placed outside the circle, and the
// two-point diameter built as an aligned dimension. The command drives these
// from its events; the dimension change rebuilds radius dimensions through
// them too. Nothing here draws or touches the drawing.
#pragma once

#include <string>

#include "dimension/dimension_build.h"
#include "records/annotation.h"
#include "records/figures.h"

namespace radius_dim_build {

constexpr int kRadius = 503;
constexpr int kDiameter = 506;
constexpr int kLeader = 504;

// The measured value of a picked circle: its radius, or twice it for 506.
double CircleValue(int kind, double radius);

// The dimension line for the cursor `cursor` (same coordinates as the
// circle): from the centre to the circle in the cursor's direction (503),
// or across the circle through the centre, ending on the cursor's side
// (506). For an arc whose span the direction misses, the line ends at the
// radius in that direction all the same, so the line never jumps to an
// unrelated point. The line's length and direction are filled in.
LINE RadiusLine(int kind, const CIRL& circle, const DPT& cursor);

// The three lines of a two-point diameter: the dimension line parallel to
// p0..p1 at the cursor's distance (ext_len1 with fixed lengths) on the
// cursor's side, and the extension lines from dist1 beyond each point to
// dist2 past the dimension line (all zero when switched off). Each line
// takes the whole header of `pen`. False when the two points coincide:
// they give the dimension no direction.
struct PointLines {
    LINE dimension;
    LINE ext1;
    LINE ext2;
};
bool TwoPointLines(const B_MEASURE& params, const DPT& p0, const DPT& p1, const DPT& cursor, const H_FIG& pen,
                   PointLines* out);

// The arrowhead request of a circle's dimension line (base coordinates of
// the dimension group): for 503 a head only where the line meets the
// circle, for 506 at both ends.
ARROW CircleArrowRequest(int kind, const B_MEASURE& params, const LINE& line, const DPT& centre);
// ... and of a two-point diameter's dimension line: heads at both ends.
ARROW LineArrowRequest(const B_MEASURE& params, const LINE& line);

// The record once the circle's dimension line is fixed: counts and figures
// cleared, the heads `arrow` built (points, lines from 2, circles from 0,
// as many as the record holds), the line as line 0 and its ends and the
// request's as the defining points. Every figure takes the group, layer and
// colour of `pen`.
void FixCircleRecord(const LINE& line, const ARROW& arrow, const H_FIG& pen, MEASURE* record);
// ... of a two-point diameter: the lines in the order of a linear dimension
// (dimension line, the two extension lines, a copy of the dimension line)
// and the heads from line 4; the measured points first.
void FixPointRecord(const PointLines& lines, const DPT& p0, const DPT& p1, const ARROW& arrow, const H_FIG& pen,
                    MEASURE* record);

// The value and tolerance texts: the value with `decimals` decimals (with
// separators when the block's comma is 1) behind "R" (503) or "φ" (506),
// no sign for other kinds; then "±" and the upper text at full size, or the
// signed upper and lower texts at half size. False, `out` untouched, when a
// text would not fit its text item: a cut number reads as another value.
struct Texts {
    int count = 0;
    std::string text[3];
    double height[3] = {};
    double width[3] = {};
};
bool MakeTexts(int kind, double value, int decimals, const B_MEASURE& params, const TOLERANCE& tolerance,
               Texts* out);

// A text placed outside the circle: with the cursor farther from the centre
// than the radius and its foot F on the dimension line (extended) beyond
// the line's near end (the centre counts as the far end for 503), the texts
// move by F minus the line's middle (`shift`) and `under` runs from the
// circle toward F and `reach` past it. False when the texts stay on the
// line.
bool OutsideText(int kind, const LINE& line, const CIRL& circle, const DPT& cursor, double reach, DPT* shift,
                 LINE* under);

// The parameters as committed: the block with kind 500 for a two-point
// diameter.
void CommitHead(const B_MEASURE& params, bool two_points, MEASURE* record);

}  // namespace radius_dim_build
