// What the measuring tools compute from their picks, and the record in which
// they hand a result to the result dialog. Everything is in base coordinates
// (millimetres) and radians. The functions keep no state; each returns 1 with
// its fields of *result written, or 0 when the picks give no result (the
// caller beeps or shows its message), leaving *result untouched.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/figures.h"
#include "math/pi.h"

#pragma pack(push, 1)
// The record area of the measuring module: filled by the tools, copied whole
// into the result dialog. The module clears it before every pick, so a field
// a tool does not set stays 0.
struct RULER_RESULT {
    int32_t code;  // the tool code of a tool request; 0 in results
    DPT pt1;
    DPT pt2;
    double area;
    // dist and angle follow each other so that a LINE record's length and
    // direction are copied into them in one piece.
    double dist;
    double angle;
    PTDT fig_point;
    LINE fig_line;
    CIRL fig_circle;
    DAEN fig_ellipse;
};
#pragma pack(pop)
static_assert(sizeof(RULER_RESULT) == 296, "RULER_RESULT is 296 bytes");
static_assert(offsetof(RULER_RESULT, dist) + 8 == offsetof(RULER_RESULT, angle), "dist, angle adjacent");

namespace ruler {

// The program's own constants and the tolerance for coordinates and angles
// taken as equal.
using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kTwoPi = 2 * korvo_math::kPi;
constexpr double kTolerance = 0.001;

// Point to point (956): distance and direction from p1 to p2.
int PointToPoint(const DPT& p1, const DPT& p2, RULER_RESULT* result);

// Point to line (957): the perpendicular from `point` to the infinite line
// through `line`. 0 for a line whose ends coincide (it has no direction).
int PointToLine(const DPT& point, const LINE& line, RULER_RESULT* result);

// Circle to line (959): the perpendicular from the circle's centre, so the
// distance is the centre's, not the curve's. 0 as PointToLine.
int CircleToLine(const CIRL& circle, const LINE& line, RULER_RESULT* result);

// 1 when the two lines run parallel within the tolerance (a vertical line
// and a steep one of either slope sign count as parallel).
bool LinesParallel(const LINE& first, const LINE& second);

// Line to line (962): the distance between two parallel lines, measured
// from the foot of `click` on the second line. 0 for lines that are not
// parallel or have coinciding ends.
int LineToLine(const LINE& first, const LINE& second, const DPT& click, RULER_RESULT* result);

// Angle (961): the counter-clockwise turn from centre→start to centre→end,
// in (0, 2π]; 2π when the end lies on the start's direction. 0 when start
// coincides with the centre, since the turn then has no radius to run on.
int SweptAngle(const DPT& centre, const DPT& start, const DPT& end, RULER_RESULT* result);

// Figure information (960) for a line: the line into fig_line with its
// direction recomputed from its ends; its length field is kept.
int FigureLine(const LINE& line, RULER_RESULT* result);

// Perimeter (958): the summed length of the lines and arcs (every arc's end
// angle above its start angle, a whole circle's 2π above).
double PerimeterLength(const LINE* lines, int n_lines, const CIRL* arcs, int n_arcs);

// Chain order of a loop's segments: order[0] is segment 0, each next one the
// unchained segment of lowest index touching the current end. Returns the
// number chained; less than n when no unchained segment touches the current
// end (the loop is broken).
int OrderLoop(const LINE* segments, int n, int* order);

// The number of chain segments lying above segment `s` (1 for a vertical
// one; an even count with nothing below also becomes 1). Even: an upper edge
// of the region, odd: a lower one.
int CountAbove(const LINE* segments, const int* order, int n, int s);

// Area (964) of a closed loop of lines and arcs: 1 with *area written, 0 when
// the loop is empty, too large, has a chord of length 0 or cannot be chained.
int LoopArea(const LINE* lines, int n_lines, const CIRL* arcs, int n_arcs, double* area);

}  // namespace ruler
