// The fit of a library drawing into the cell window that shows it: the paper
// becomes just large enough for the drawing (its extent and a tenth of it
// on each side, in whole millimetres) and the drawing itself moves, every
// stored coordinate by one offset, so that the middle of its extent lies
// under the middle of the window. What the cell shows, a later save and the
// part handed to the main program all carry the moved coordinates.
#pragma once

#include "records/figures.h"

namespace libmanager {

// The paper for an extent of `width` by `height` millimetres: 1.2 times
// each, rounded to the nearest whole millimetre (halves away from zero).
struct PaperSize {
    int32_t width;
    int32_t height;
};
PaperSize PaperForExtent(double width, double height);

// Fits the live drawing (single-figure store and every element list) into
// the view window of CZemInfo::_tbl, whose client rectangle is
// CZemInfo::WndRect: sets the paper of _tbl, centres it in the window
// (CZemInfo::f_dsp, CZemInfo::Move) and moves the drawing by the offset
// from its extent's middle to the window's middle in base millimetres.
// The offset moved by comes back through `offset` when given. 1; 0 when a
// page of the single-figure store could not be moved (PagingFailed).
int FitDrawing(DPT* offset = nullptr);

// The width and height the drawing in the lists has on the paper: its
// groups' scales applied (a 1:50 group's 7650 mm are 153 mm).
DPT DrawingSizeOnPaper();

// Moves every position of the live drawing by (dx, dy): the single figures
// page by page, every element list, the placement points of the blocks'
// links and nested heads. A pillar's point mark stays where it is. 1; 0
// after a paging failure of the store.
int MoveDrawing(double dx, double dy);

// The shift that puts the middle of the extent low..high under the drawing
// window's middle, in base millimetres, with the view as it stands.
DPT ShiftToWindowMiddle(const DPT& low, const DPT& high);

}  // namespace libmanager
