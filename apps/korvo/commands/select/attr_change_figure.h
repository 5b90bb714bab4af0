// The attribute change of one picked figure in place, and the undo step
// that one click of the single-figure mode records.
#pragma once

#include "select/attr_change_command.h"

// The entries of one click, all in one step: the first opens it.
class AttrClickStep {
public:
    // A store figure (`kind` 0 point ... 4 text) with `mark`.
    void Figure(int mark, int kind, void* record);
    // An element record of work-buffer kind `kind` with `mark`.
    void Element(CAttrChangeCommand& module, int mark, int kind, const char* record);
    bool Opened() const { return opened_; }

private:
    bool opened_ = false;
};

// The figure held as record 0 of `kind` (0 point ... 4 text) in block 1,
// found in the drawing by its id (in the store, or in the element its
// owner kind names) and changed there, the change recorded in `step`.
// False, with nothing changed or recorded, when it is found nowhere or its
// store record cannot be written back.
bool ChangeHeldFigure(CAttrChangeCommand& module, int kind, const ATTR_CHANGE& change, AttrClickStep* step);
