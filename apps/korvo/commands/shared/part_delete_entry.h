// The partial delete of a line as other families drive it: the line
// cut-out's two-point cut runs the delete family's line procedure one
// click at a time through this entry, since a family never includes
// another family's headers. The delete family fills the entry when its
// partial delete is installed; without it the calls answer -1 and the
// caller refuses the click.
#pragma once

#include "platform/dc.h"

struct PartDeleteEntry {
    // One left click of the line procedure at `step` (1 pick the line, 2
    // and 3 base points, 4 the part under the cursor deleted) with the
    // cursor at (x, y) in window pixels: the next step, or 0 when the click
    // was refused.
    int (*click)(int step, int x, int y) = nullptr;
    // The pick dropped: its selection and base-point marks taken off the
    // window and the work buffer emptied.
    void (*drop)() = nullptr;
    // The pick's selection and base-point marks drawn again on `dc` after a
    // repaint at `step`.
    void (*redraw)(CDC* dc, int step) = nullptr;
};

PartDeleteEntry& ThePartDeleteEntry();

// The entry's calls; -1 (click) or nothing when the entry is empty.
int PartDeleteLineClick(int step, int x, int y);
void PartDeleteLineDrop();
void PartDeleteLineRedraw(CDC* dc, int step);
