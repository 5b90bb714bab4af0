// The attribute change of one picked figure in place, and the undo step
// that one click of the single-figure mode records.
#pragma once

#include "select/attr_change_command.h"
#include "shared/undo_step.h"

#include <vector>

// The entries of one click, all in one step, written at Finish.
class AttrClickStep {
public:
    // A store figure (`kind` 0 point ... 4 text) with `mark`.
    void Figure(int mark, int kind, void* record);
    // The element record of work-buffer kind `kind` about to change, as it
    // stands. Two figures of one click can lie in one element (a
    // dimension's line and its text): the element is recorded once, as it
    // was before the first and as it is after the last.
    void Changing(CAttrChangeCommand& module, int kind, const char* record);
    // The elements changed, recorded as they now stand; once, after the
    // click's last change.
    void Finish(CAttrChangeCommand& module);
    bool Opened() const { return !step_.Empty(); }

private:
    struct Changed {
        int kind;
        const char* record;
    };
    void Element(int mark, int kind, const char* record);

    CUndoStep step_;
    std::vector<Changed> changed_;
};

// The figure held as record 0 of `kind` (0 point ... 4 text) in block 1,
// found in the drawing by its id (in the store, or in the element its
// owner kind names) and changed there, the change recorded in `step`.
// False, with nothing changed or recorded, when it is found nowhere or its
// store record cannot be written back.
bool ChangeHeldFigure(CAttrChangeCommand& module, int kind, const ATTR_CHANGE& change, AttrClickStep* step);
