// A selection a command took out of the drawing to move or turn it, with
// the undo step of its removal still open, put back as it was when the
// edit is given up (right button, Esc, reset, another command): the step
// is withdrawn from the history, which holds the records as they left;
// when the history cannot replay it, block 1 is committed again. Unless
// the caller repaints it itself (`redraw` false), block 1 is drawn again in
// its own colours. Nothing is lost by a cancel.
#pragma once

#include "drawset/drawdata.h"

// 1 when the selection is back through the history, 2 when it was
// committed again from block 1, 0 when neither worked.
int PutSelectionBack(bool redraw = true);
