// The current pen follows the drawing being worked on: each drawing window
// keeps the pen it was left with, and a drawing that becomes live takes
// its own back, its group and layer ones the drawing has.
#pragma once

#include <string>

#include "platform/types.h"

// Keeps the current pen as the live drawing's own (before it leaves the
// store).
void KeepLivePen();

// The live drawing's own pen made current, or for a drawing that has none
// yet (new or just opened) the current one, its group and layer made ones
// the drawing has: a group or layer beyond its tables becomes the first,
// and a drawing new to the pen does not start on a hidden layer while it
// has a shown one. The pen bar shows it.
void TakeLivePen();

// Forgets the pen kept for `window` (a new drawing in it).
void ForgetLivePen(HWND window);

// What the status line says before a command's prompt while the current
// pen's layer is hidden, so figures drawn are not shown; empty otherwise.
std::string HiddenPenLayerNote();
