// The line a command picks at the cursor: the first line of the display
// list the cursor hits, in list order, given back in base coordinates.
#pragma once

#include "drawset/drawdata.h"
#include "platform/types.h"
#include "records/figures.h"

class CLineUnderCursor : public CDrawData {
public:
    // The first displayed line hit at window point `at`, walked from the
    // top in windows of 100, into *base in base coordinates; false when
    // none is hit.
    bool Find(POINT at, LINE* base);
};
