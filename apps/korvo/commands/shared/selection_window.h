// The window a command drags to pick its selection: anchored at the first
// click, followed by a rubber band on every move, and closed at the second
// click, which takes into block 1 of the work buffer what the window
// touches, or with Shift or the middle button what lies wholly inside it.
// The corners are never snapped.
#pragma once

#include "drawset/drawdata.h"
#include "records/figures.h"

namespace selection_window {

// The first corner at window point (x, y): CZemInfo::ms anchored there, no
// band on the screen yet. Its base point in the current pen's group,
// unturned, which the band follows from.
DPT Anchor(int x, int y);
// The band from `anchor` to window point (x, y).
void Follow(CDrawData& module, const DPT& anchor, int x, int y);
// The band taken off and the window closed at (x, y) with the event's
// `flags`; paper frames are left out (a placed copy would be a second
// frame), and with `figures_only` every element. 1 when anything was
// taken.
int Take(CDrawData& module, int x, int y, unsigned flags, bool figures_only = false);
// The band of a window given up taken off.
void TakeBandOff();
// The selection's marks as the removal of parts of it goes on (`removing`:
// its frame taken off while windows drop parts of it) or off (its frame
// shown again).
void ShowRemovalMode(CDrawData& module, bool removing);

}  // namespace selection_window
