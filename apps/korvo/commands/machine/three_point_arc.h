// The arc through three points that the side-view generators of bolts,
// screws, nuts and bearings draw their rounded edges with.
#pragma once

#include "records/figures.h"

// Fills the whole of `arc` (header zeroed) with the circle through
// (x0, y0), (x1, y1) and (x2, y2): its centre, the radius to the third
// point, the start angle at the first point and the end angle at the
// second, so that the arc runs counter-clockwise from the first point to
// the second. 1; 0 with `arc` zeroed when the points are collinear or two
// of them coincide (no circle passes through them).
int ArcFrom3Points(double x0, double y0, double x1, double y1, double x2, double y2, CIRL* arc);
