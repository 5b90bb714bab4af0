// A line in window form committed to the drawing as the drawing commands
// commit theirs: its length and direction computed, its base form stored
// with a fresh id in the single-figure store and its window form, with the
// same id, in the display list, and the line recorded for undo, either as
// a new undo step or added to the step the command opened before.
#pragma once

#include <cstdint>

#include "records/figures.h"

// The id the stored line got; 0 when the store refused it (nothing was
// added and nothing recorded).
int32_t CommitShownLine(LINE* shown, bool join_step);
