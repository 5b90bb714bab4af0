// A line of the drawing written back where it belongs after an edit that
// keeps its id: a plain line is replaced by a new one, a line that an
// element owns (grid, wall, pillar, body, dimension, hatching, paper frame,
// cross-section, bar dimension, bar mark) goes through its element's own
// change, so the element rebuilds what depends on it. Either way the change
// is one undo step. Also the walk for the first line under the cursor that
// the line-picking edit commands hover and pick with.
#pragma once

#include <cstdint>

#include "drawset/drawdata.h"
#include "records/figures.h"

namespace element_line {

// The owner flags whose lines can be changed this way (0 is a plain line).
bool AcceptedFlag(int flag);
// An accepted line on an editable layer.
bool Editable(const H_FIG& header);

}  // namespace element_line

class CElementLine : public CDrawData {
public:
    // `changed` (base millimetres, with the id and header of `original`)
    // replaces `original`. A plain line is taken out and put in anew under
    // a new id, an element's line is changed inside its element and the
    // display list rebuilt; the element as it was and as it became are
    // recorded as one undo step. The work buffer is emptied first. False
    // when nothing changed: no element holds the line any more, or the
    // element refused the change.
    bool Replace(const LINE& original, const LINE& changed);

    // The dimension that measures `moved` (the last one in list order)
    // re-formed so that point goes to `to` and `fixed` to `new_fixed`, as
    // one undo step of its own. False when no dimension measures `moved`.
    bool FollowDimension(const DPT& moved, const DPT& fixed, const DPT& to, const DPT& new_fixed);

    // The first displayed line hit at `at` that `accept` takes, walked from
    // the top of the display list in its 100-record windows (window
    // pixels). False when none is.
    bool FirstLineAt(POINT at, bool (*accept)(const H_FIG& header), LINE* shown);

private:
    bool ReplaceInElement(const LINE& changed);
};
