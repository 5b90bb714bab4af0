// A pen table made the drawing's own: the settings dialogs that hand the
// drawing a new set of pens (a pen group, the drawing standard's pens)
// write it into the drawing table, which the drawing's file keeps and a
// switch of windows reloads the pen settings from, and make it the current
// pen settings.
#pragma once

#include "PenSpec/PenSpec.h"

// false, and nothing changed, for a count outside 0..1000 or a drawing
// table that cannot grow to hold the pens.
bool InstallPenTable(const PEN_TABLE& pens);
