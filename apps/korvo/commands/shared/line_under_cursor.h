// The line a command picks at the cursor: the first line of the display
// list the cursor hits, in list order, given back in base coordinates, and
// the marks it shows while it hovers over it and once it is picked.
#pragma once

#include "drawset/drawdata.h"
#include "shared/feedback.h"
#include "platform/types.h"
#include "records/figures.h"

class CLineUnderCursor : public CDrawData {
public:
    // The first displayed line hit at window point `at`, walked from the
    // top in windows of 100, into *base in base coordinates; false when
    // none is hit.
    bool Find(POINT at, LINE* base);
};

// `base` (base coordinates) marked through `shown` as the line under the
// cursor (CDraw::MarkLine, `hover`) or as the line picked
// (CDraw::SelectedLine), kept through repaints under `tag`; taken off, it
// shows as the drawing draws it.
void MarkLineIn(CFeedback& shown, const LINE& base, bool hover, int tag);
