// The drag that places a selection's copy: the click snapped, the fixes
// that keep the copy on an x, a y or a line, the reference line of that
// fix, the freehand rotation's rubber line and the drag image taken off.
#pragma once

#include "drawset/drawdata.h"

namespace placement_drag {

// The fixes of the placement: the copy's reference keeps the x or the y
// of a picked point, or runs along a picked line.
constexpr int kFixX = 100;
constexpr int kFixY = 200;
constexpr int kFixLine = 300;

// The click snapped (window coordinates); the click itself when nothing is
// there to snap to.
DPT SnappedClick(CWorkList& module, int x, int y);

// `window` with the fix applied: the x or y of `fixed` (base coordinates of
// `group`), or the foot of `window` on `reference` (base coordinates of the
// line's own group); `window` itself with no fix.
DPT FixedTarget(DPT window, int fix, const DPT& fixed, const LINE& reference, int group);

// `fix` switched to `mode`, or off when it already was `mode`. True when
// the fix is now on: its point or line is still to be picked.
bool ToggleFix(int* fix, int mode);

// The fix's line (base coordinates) in the selection colour: mode 1 draws,
// mode 2 takes it off; on `dc`, or on the drawing window.
void ReferenceLine(CDC* dc, const LINE& reference, int mode);
void ReferenceLine(const LINE& reference, int mode);

// The freehand rotation's angle (radians) from its centre (base
// coordinates of `group`) to the cursor.
double FreehandAngle(const DPT& centre, int group, int x, int y);

// The freehand rotation's rubber line from its centre to the cursor,
// inverted: the last one (`rubber`, window coordinates) taken off unless the
// screen was repainted, and unless `erase_only` the new one drawn in line
// kind `line_kind` and kept in `rubber`.
void RotationLine(LINE* rubber, const DPT& centre, int group, int x, int y, int line_kind, bool erase_only);

// The drag image taken off by inverting it once more, unless the screen
// was repainted since it was drawn; the screen counts as fresh after.
void TakeDragImageOff(CDrawData& module);

}  // namespace placement_drag
