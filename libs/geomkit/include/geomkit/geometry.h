// Geometry of single figures: points, perpendiculars, characteristic points
// and lengths of curves, comparisons, chords, points on figures and
// crossings.
//
// Everything works on the figure records as they are, in whatever unit the
// caller uses (millimetres in base form); the tolerances below are absolute
// lengths in that unit:
//   0.001  points that coincide after computation, nearly vertical or
//          horizontal segments, closed arcs, tangency
//   0.002  a coordinate difference that counts as zero when carrying lines
//          are cut
//   0.05   distance of a point from a circle
//   0.08   two end points being the same (SamePoint)
//   0.1    the box around a point on a figure
// Angles are radians, counter-clockwise. Arcs run counter-clockwise from the
// start to the end angle; equal angles, or angles 2π apart, make a whole
// circle (ellipse). Ellipse axis lengths are whole diameters.
//
// The functions keep no state and do not change their arguments except the
// out records named. Results that are points come back by value.
#pragma once

#include "records/figures.h"

extern "C" {

// --- Points and perpendiculars ---------------------------------------------

// The point turned counter-clockwise by `angle` about `centre`.
DPT PtRotate(double angle, const DPT* centre, const DPT* point);

// The point mirrored in the line through `axis` at `angle`.
DPT PtLineSym(const DPT* axis, double angle, const DPT* point);

// The perpendicular from `point` to the carrying line of `line`: out gets the
// point as its first end, the foot as its second, their distance as length
// and atan of the slope as direction (π/2 for a vertical perpendicular). The
// out header is left as it was. Returns 1.
int32_t GetVerticalLine(const DPT* point, const LINE* line, LINE* out);

// The coordinates of six lines (headers and trailing fields untouched): the
// four edges of the rectangle with corners a and b, then its two diagonals.
int32_t PointToRectLine(const DPT* a, const DPT* b, LINE* out);

// --- Characteristic points and lengths -------------------------------------

int32_t GetCircleSpt(const CIRL* circle, DPT* out);
int32_t GetCircleEpt(const CIRL* circle, DPT* out);
// The point halfway along the arc (for a whole circle, the point halfway
// between its two angles).
int32_t GetCircleMpt(const CIRL* circle, DPT* out);
double GetCircumference(const CIRL* circle);

// Points of the ellipse seen from the centre under the start (end, middle)
// angle measured from the ellipse's own x axis. An ellipse with an axis
// length of 0 gives its centre.
int32_t GetEllipseSpt(const DAEN* ellipse, DPT* out);
int32_t GetEllipseEpt(const DAEN* ellipse, DPT* out);
int32_t GetEllipseMpt(const DAEN* ellipse, DPT* out);
// Length of the ellipse or arc as a sum of chords at 0.001-degree steps of
// its parameter; 0 for an axis length of 0 or less.
double GetEllipseLength(const DAEN* ellipse);

// --- Comparisons -----------------------------------------------------------

// 1 when the points lie within 0.08 of each other.
int32_t SamePoint(const DPT* a, const DPT* b);
// 1 when at least two of the four end pairs are the same point.
int32_t SameLine(const LINE* a, const LINE* b);
// 1 when start, middle and end points are the same, in that order.
int32_t SameCircle(const CIRL* a, const CIRL* b);
int32_t SameEllipse(const DAEN* a, const DAEN* b);
// 1 when the first three points are the same in the same or the reverse
// order; 0 when either spline has fewer than three points.
int32_t SameSpline(const SPLN* a, const SPLN* b);
// 1 when the four corners are the same and the texts equal.
int32_t SameWord(const S_WORD* a, const S_WORD* b);
// 1 when the first three vertices are the same in the same order; 0 when
// either polygon has fewer than three.
int32_t SamePolygon(const POLYGON* a, const POLYGON* b);

// 1 when `point` lies farther than 0.001 from each of the first n points of
// `list` (also for n <= 0), else 0.
int32_t CheckPoint(const DPT* point, const DPT* list, int32_t n);

// --- Chords for curves -----------------------------------------------------

// Copies header, centre and angles of a circle into an ellipse record and
// puts the radius into both axis lengths. Axis lengths are diameters, so the
// ellipse drawn from the result has half the circle's size. The tilt is not
// written. Returns 1.
int32_t ExchangeCircleToEllipse(const CIRL* circle, DAEN* out);

// The circle or arc as a chain of chords every `step_degrees` degrees. The
// first line has length 0 (it starts and ends at the start point); a whole
// circle at a step of d degrees gives ceil(360 / d) + 1 lines, one more when
// the summed steps fall short of the full turn by rounding, so `out` needs
// room for ceil(360 / d) + 2 lines. A short arc whose chord stays within
// 0.1 % of the radius of the circle becomes one line. Returns the number of
// lines, 0 for a step outside (0, 360) or a radius of 0 or less.
int32_t ExchangeCircleToLine(double step_degrees, const CIRL* circle, LINE* out);

// The ellipse or arc as a chain of chords every `step_degrees` degrees of its
// parameter, with the same counts and room as ExchangeCircleToLine. Length
// and direction of each chord are those before the tilt is applied. Returns
// the number of lines, 0 for a step outside (0, 360) or an axis length of 0
// or less.
int32_t ExchangeEllipseToLine(double step_degrees, const DAEN* ellipse, LINE* out);

// --- Points on figures -----------------------------------------------------
// The point's box is the point ±0.1 in x and y.

// 4 when an end point lies in the point's box, 1 when the segment touches
// the box, else 0.
int32_t PtOnLine(const DPT* point, const LINE* line);
// 4 at the start or end point of an arc, 2 on the circle or arc (within 0.05
// of the circle), else 0.
int32_t PtOnCircle(const DPT* point, const CIRL* circle);
// 4 when the start or end point lies in the point's box, 3 when the ellipse
// touches the box, else 0.
int32_t PtOnEllipse(const DPT* point, const DAEN* ellipse);
// 1 when the point lies on a chord of the spline's sampling, else 0.
int32_t PtOnSpline(const DPT* point, const SPLN* spline);

// The arc from the first to the third point that passes the second. Returns
// 0 and leaves out untouched when the points lie on one line (no finite
// centre); else 1, with all header bytes of out 0.
int32_t MakeCircle(const DPT* points, CIRL* out);

// --- Crossings -------------------------------------------------------------
// `out` receives the crossing points; room needed: 4 for PtCrsLineLine and
// PtCrsLineSpline, 6 for PtCrsLineCircle and PtCrsCircleCircle, 2 for the
// ellipse crossings, 16 for PtCrsLineWord.

// Crossings of two segments (0-4). Ends lying on the other segment are the
// crossings when there are any; two equal segments give the first one's
// ends. Otherwise the crossing of the carrying lines is written to out[0]
// (also when it lies outside the segments; then the result is 0). Parallel
// segments give 0 and leave out untouched.
int32_t PtCrsLineLine(const LINE* a, const LINE* b, DPT* out);
// Crossings of a segment with a circle or arc (0-6), arc and segment ends
// on the other figure included.
int32_t PtCrsLineCircle(const LINE* line, const CIRL* circle, DPT* out);
// Crossings of a segment with an ellipse or elliptic arc (0-2).
int32_t PtCrsLineEllipse(const LINE* line, const DAEN* ellipse, DPT* out);
// As PtCrsLineEllipse with the tilt taken as 0.
int32_t PtCrsLineEllipse1(const LINE* line, const DAEN* ellipse, DPT* out);
// As PtCrsLineEllipse, for any tilt.
int32_t PtCrsLineEllipse2(const LINE* line, const DAEN* ellipse, DPT* out);
// 1 when the segment meets the square of half side `size` around the point.
int32_t PtCrsLinePoint(const LINE* line, const PTDT* point);
// The crossings with the first chord of the spline that the segment meets
// (left in out); always 1.
int32_t PtCrsLineSpline(const LINE* line, const SPLN* spline, DPT* out);
// Crossings with the four edges of the text box, in edge order; the total.
int32_t PtCrsLineWord(const LINE* line, const S_WORD* word, DPT* out);
// Crossings of two circles or arcs (0-6), arc ends on the other circle
// included; two equal arcs give the first one's start and end.
int32_t PtCrsCircleCircle(const CIRL* a, const CIRL* b, DPT* out);

// Rounds the corner where lines[0] and lines[1] meet (or would meet when
// extended) by an arc of `radius`: both lines are cut back (or extended) to
// the arc's ends and the arc is written to `arc` with the header of
// lines[0]. Returns 1 when done; 0, with every record unchanged, when the
// arc would not end on both lines or the lines have no corner (parallel, or
// of length 0).
int32_t GetRCorner(double radius, LINE* lines, CIRL* arc);

}  // extern "C"
