// The boxes of the display list's 100-record windows, for searches near one
// point of the window.
//
// A search for figures near the cursor (the snap, the crossings, the guide)
// would otherwise read every window of a kind, from spill files once the
// kind outgrows its region. The display list keeps, for points and lines,
// one box per window that holds every record the window has been given
// since the kind was last filled from empty: appends, replacements and the
// removal's move of the last record widen it, a fill from index 0 starts
// the kind's boxes anew. A window whose records came in any other way (a
// view installed from outside, a count raised by hand) has no box and is
// always read. A record with a value that is not a number leaves its window
// without a box too.
//
// WalkNear visits, in index order, every record of a window whose box comes
// within `reach` of (x, y), and skips the others; so a walk whose test
// cannot pass for a record whose box lies farther than `reach` from the
// point finds exactly what the walk of every window finds, in the same
// order. Boxes are compared with a small margin beyond `reach`, so that a
// test written as |q - x| <= reach is never cut off by rounding.
//
// The walk leaves the kind's cursors after the last window it read, like
// any walk; a caller that walks the kind again from its start calls
// TopDisplayList first. Threads: the window thread only.
#pragma once

#include <algorithm>
#include <cstdint>

#include "viewset/viewset.h"

namespace display_boxes {

// Whether window `window` (records window * 100 onwards) of the kind may
// hold a record whose box comes within reach of (x, y). True for kinds
// without boxes.
bool MayMeet(int kind, int32_t window, double x, double y, double reach);

// Brings window `window` of the kind into its window buffer in `data`, the
// cursors left as a walk leaves them there. False (with DisplayFailed set)
// when it could not come in.
bool Load(int kind, int32_t window);

// f(record, index) on the records of the windows that may come within
// reach of (x, y), in index order, until f answers true; true when it did.
// A window that cannot be read is passed over.
template <typename R, typename F>
bool WalkNear(int kind, const R* buffer, double x, double y, double reach, F&& f) {
    const int32_t count = CDisplayList::data.count[kind];
    int32_t window = 0;
    for (int32_t first = 0; first < count; first += kDspWindow, ++window) {
        if (!MayMeet(kind, window, x, y, reach) || !Load(kind, window)) continue;
        const int n = static_cast<int>(std::min<int32_t>(kDspWindow, count - first));
        for (int j = 0; j < n; ++j) {
            if (f(buffer[j], static_cast<long>(first + j))) return true;
        }
    }
    return false;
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
