// The geometry and record of a leader dimension (504): the distance from a
// point on a first line to a second line, measured along the perpendicular,
// whose dimension line is drawn out past the second line to a chosen end.
// The command drives these from its events; nothing here draws or touches
// the drawing.
#pragma once

#include "dimension/dimension_build.h"
#include "records/annotation.h"
#include "records/figures.h"
#include "records/text_item.h"

namespace leader_dim_build {

// The point a click takes on the picked line: the click itself when it lies
// on the line, else the point of the line, extended, with the click's x, or
// with its y when the line is upright.
DPT FirstPoint(const DPT& click, const LINE& picked);

// The perpendicular from `p1` to the second line, extended: from p1 to its
// foot, its length the measured distance. False when the second line has
// no length (it gives no direction) or the result is not finite.
bool Perpendicular(const DPT& p1, const LINE& second, LINE* out);

// The end of the dimension line for the cursor: the cursor's foot on the
// line through p1 and the foot F. False when p1 and F coincide: a distance
// of 0 gives the line no direction.
bool LineEnd(const DPT& p1, const DPT& foot, const DPT& cursor, DPT* end);

// Line 1 of the record: from p1 moved away from F by their distance, to F.
LINE ExtendedPerpendicular(const DPT& p1, const DPT& foot);

// The heads' request: at p1 and at F.
ARROW ArrowRequest(const B_MEASURE& params, const DPT& p1, const DPT& foot);

// The record once the dimension line is fixed: counts and figures cleared,
// line 0 the dimension line p1..end, line 1 the extended perpendicular, the
// heads from line 2 (as many as the record holds), p1 and F as the defining
// points; the two lines take the whole header of `pen`, the heads its group,
// layer and colour.
void FixRecord(const DPT& p1, const DPT& foot, const DPT& end, const ARROW& arrow, const H_FIG& pen,
               MEASURE* record);

// A text whose first corner lies right of its second reads upside down:
// it is turned by π about the middle of its first and third corners.
void Upright(TEXT* text);

}  // namespace leader_dim_build
