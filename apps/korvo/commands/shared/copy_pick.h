// A point picked on the copy a command holds on the screen (block 2)
// carried back onto the selection it was made from (block 1), so that it
// can become the drag's new reference: a point, line end or middle, the
// centre, edge midpoints and corners of a circle's or ellipse's box, or a
// text's corners near the click, else the click snapped.
#pragma once

#include "drawset/drawdata.h"

namespace copy_pick {

// The order in which the nine points of a circle's or ellipse's box are
// tried: the first within the pick aperture wins.
enum class BoxOrder {
    kCentreFirst,  // the centre, the edge midpoints (right, top, left,
                   // bottom), then the corners
    kTopRowFirst,  // row by row from the top, each from the left
};

// The click at `at` (window pixels) taken back through the copy's turn by
// `angle` (radians) and its scales `sx`, `sy` onto the selection, in base
// coordinates of the selection's group. False, and `out` untouched, when
// the copy holds no line, circle, ellipse or text to carry a point back by.
bool PointOnSelection(CDrawData& module, POINT at, BoxOrder order, double angle, double sx, double sy,
                      DPT* out);

}  // namespace copy_pick
