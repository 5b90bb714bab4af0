// Guards of the live drawing: steps that an edit holding state beside the
// lists (the layer edit's working table) registers, so that it can end
// before the drawing leaves the store, is written whole, or is changed by
// someone else.
//
// The framework runs the guards before a drawing is swapped out (another
// window activated, a new or opened drawing, a save of another window),
// written (save, save as, save all, auto-save, print, mail, export, FTP),
// closed, and before the program ends; the undo store runs them before it
// records a change or replays a step (CUndoStack::BeforeChange).
#pragma once

#include <functional>

#include "platform/types.h"

// A guard gets the drawing window whose drawing is concerned (0: every
// drawing, the program ends).
using DrawingGuard = std::function<void(HWND window)>;

// Adds a guard; the first also makes the undo store run them, for the live
// drawing, before a change is recorded or replayed.
void AddDrawingGuard(DrawingGuard guard);
// Runs every guard for `window`, in the order they were added.
void GuardDrawing(HWND window);
// The live drawing's window, for the callers that act on it; the current
// pen is kept as that drawing's own first.
void GuardLiveDrawing();
// Forgets every guard (tests).
void ClearDrawingGuards();
