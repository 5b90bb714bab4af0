// The fillet of two lines that meet in a corner: what the fillet of the
// chamfer command makes and what the reinforcing bars round their hooks and
// polyline corners with.
#pragma once

#include "records/figures.h"

// Both lines cut back to the tangent points of a circle of radius
// arc->radius touching them, and the arc between those points on the
// corner's side written to `arc` (the first line's header). False, with
// nothing changed, for a radius not above 0, lines without a corner, or a
// tangent point off a line.
bool MakeFillet(LINE* line1, LINE* line2, CIRL* arc);
