// The boxes of the display list's 100-record windows, for searches near one
// point of the window.
//
// A search for figures near the cursor (the snap, the crossings, the guide)
// would otherwise read every window of a kind, from spill files once the
// kind outgrows its region. The display list keeps, for points, lines,
// circles and ellipses, one box per window that holds every record the
// window has been given
// since the kind was last filled from empty: appends, replacements and the
// removal's move of the last record widen it, a fill from index 0 starts
// the kind's boxes anew. A window whose records came in any other way (a
// view installed from outside, a count raised by hand) has no box and is
// always read. A record with a value that is not a number leaves its window
// without a box too.
//
// A line's box is its extent, a point's its position; a circle or ellipse
// counts by its centre and its radius (an ellipse's larger half axis), the
// radius weighed by a scale the search gives: a curve's points in the
// window come from the figure converted to its group's base form and back,
// so they lie up to RateSpread() radii from the centre along an axis.
//
// WalkNear visits, in index order, every record of a window whose box comes
// within `reach` (plus radius times scale) of (x, y), and skips the others;
// so a walk whose test cannot pass for a record farther off finds exactly
// what the walk of every window finds, in the same order. Boxes are
// compared with a small margin beyond, so that a test written as
// |q - x| <= reach is never cut off by rounding.
//
// The walk leaves the kind's cursors after the last window it read, like
// any walk; a caller that walks the kind again from its start calls
// TopDisplayList first. Threads: the window thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "viewset/viewset.h"

namespace display_boxes {

// Whether window `window` (records window * 100 onwards) of the kind may
// hold a record whose box comes within reach + radius * radius_scale of
// (x, y). True for kinds without boxes.
bool MayMeet(int kind, int32_t window, double x, double y, double reach, double radius_scale = 0);

// The largest ratio between a group's display rates in x and y over the
// drawing's groups (1 when all are even); infinity when the table cannot
// tell, so that every window is read.
double RateSpread();

// Brings window `window` of the kind into its window buffer in `data`, the
// cursors left as a walk leaves them there. False (with DisplayFailed set)
// when it could not come in.
bool Load(int kind, int32_t window);

// f(record, index) on the records of the windows that may come within
// reach of (x, y), in index order, until f answers true; true when it did.
// A window that cannot be read is passed over.
template <typename R, typename F>
bool WalkNear(int kind, const R* buffer, double x, double y, double reach, double radius_scale, F&& f) {
    const int32_t count = CDisplayList::data.count[kind];
    int32_t window = 0;
    for (int32_t first = 0; first < count; first += kDspWindow, ++window) {
        if (!MayMeet(kind, window, x, y, reach, radius_scale) || !Load(kind, window)) continue;
        const int n = static_cast<int>(std::min<int32_t>(kDspWindow, count - first));
        for (int j = 0; j < n; ++j) {
            if (f(buffer[j], static_cast<long>(first + j))) return true;
        }
    }
    return false;
}
template <typename R, typename F>
bool WalkNear(int kind, const R* buffer, double x, double y, double reach, F&& f) {
    return WalkNear(kind, buffer, x, y, reach, 0.0, std::forward<F>(f));
}

// ---- Upkeep, called by the display list's own paging steps ----

// n records written from index `first` on.
void NoteWritten(int kind, int64_t first, int n, const void* records);
// Record `index` replaced by `record`.
void NoteStored(int kind, int64_t index, const void* record);
// The last of `count` records moved onto `index`.
void NoteRemoved(int kind, int64_t index, int32_t count);
// Every kind without boxes: a section mapped, installed or emptied.
void Forget();

}  // namespace display_boxes
