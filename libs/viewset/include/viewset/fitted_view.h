// The display list of a drawing fitted to a window that does not exist yet,
// and the paint of a list already collected for the view the window has.
//
// The open of a drawing fits the paper to its new window as the window is
// made (ReMagnification(328, false): rates, offset, centring), lays the
// window out and collects and paints the list at its laid-out size
// (RenewList(0, 0)). CollectFittedView makes the same view from two client
// rectangles instead of a window, and the same collection: what a thread
// beside the start can do while the window is not there. It reads the
// stores and the drawing table and writes the view's globals (WndRect,
// Move, f_dsp, the rates, ext1 and ext2), the display list and the tally,
// touching no window and no saved view; the caller keeps every other thread
// off them meanwhile.
#pragma once

#include "platform/types.h"

namespace viewset {

// The view the fit of the paper gives a window whose client is `made`
// (328 without its saved view and scroll bars), then centred in `laid_out`,
// the client once the window is laid out, and the display list collected
// for it as RenewList() does. Returns 1.
int CollectFittedView(const RECT& made, const RECT& laid_out);

// The paint RenewList(0, 0) makes once the list is collected for the view
// the globals hold: the window cleared, the grid, the border, the list and
// the virtual-figure marks, and the view kept in the window's records.
// Returns 1.
int PaintCollectedView();

}  // namespace viewset
