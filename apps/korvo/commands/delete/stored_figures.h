// The store's own records of single figures the display list shows. A
// displayed figure is its stored record turned into window pixels, and
// turned back it comes a hair off the stored numbers: what a delete records
// for its undo and takes out of the drawing is the stored record, so that
// an undo gives the user's own numbers back.
#pragma once

#include <vector>

#include "records/figures.h"

namespace stored_figures {

// `figure` (a displayed figure, its id as the display list holds it)
// replaced by the first stored record of its kind with that id: true; false,
// `figure` as it was, when the store holds none (or could not be read).
bool Take(PTDT* figure);
bool Take(LINE* figure);
bool Take(CIRL* figure);
bool Take(DAEN* figure);
bool Take(S_WORD* figure);

// Each of `figures` the same, in one walk of the kind's store: true when
// every one was found (those not found stay as they were).
bool Take(std::vector<PTDT>* figures);
bool Take(std::vector<LINE>* figures);
bool Take(std::vector<CIRL>* figures);
bool Take(std::vector<DAEN>* figures);
bool Take(std::vector<S_WORD>* figures);

}  // namespace stored_figures
