// The window pixels a command's change can have painted, and a repaint of
// just those pixels. A commit or a cancel that painted its figures or took
// them off is shown again by a paint afresh of what it touched: a paint of
// the whole window costs tens of milliseconds on a large drawing at every
// click, a paint of a figure's box a fraction of that.
#pragma once

#include "platform/dc.h"
#include "records/figures.h"

namespace painted_area {

// The box from (x0, y0) to (x1, y1) in window pixels with `margin` and a
// few pixels more on every side, right and bottom exclusive. Empty for an
// extent that is not a number or lies far off any window.
RECT Around(double x0, double y0, double x1, double y1, double margin);

// What a displayed record (window pixels) can have painted: its extent
// with the pen's width, a point's mark and a text's glyphs beyond it.
RECT Of(const PTDT& shown);
RECT Of(const LINE& shown);
RECT Of(const CIRL& shown);
RECT Of(const DAEN& shown);
RECT Of(const S_WORD& shown);

// What the records block 1 of the work buffer holds (base coordinates)
// paint in the window, added to `*area`. False when a record could not be
// read: the area is not known then.
bool OfHeld(RECT* area);

bool Empty(const RECT& r);
// `r` grown by `by` pixels on every side; an empty `r` stays empty.
RECT Widened(const RECT& r, LONG by);
// How far a pick mark or a figure's marks reach beyond the figure's pixels.
constexpr LONG kMarkReach = 24;
// `r` added to `*into`; an empty `r` leaves it.
void Join(RECT* into, const RECT& r);

// The area painted afresh as the whole window's paint paints it; the whole
// window when `known` is false, since the change may reach anywhere then.
// An empty known area paints nothing.
void Repaint(const RECT& area, bool known = true);

}  // namespace painted_area
