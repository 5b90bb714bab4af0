// What the overwrite saves know of each drawing window's own file: the
// drawing as it stood when it was read from that file or last written into
// it, so that a save of an unchanged drawing writes nothing, and the
// version a save keeps or asks about.
#pragma once

#include <string>

#include "platform/types.h"

// Remembers the live drawing as it stands as the contents of the file of
// its window's path.
void NoteLiveDrawingSaved();

// Forgets what was remembered of `window`'s drawing (a new drawing in it).
void ForgetSavedDrawing(HWND window);
// The live drawing is one to write whatever the undo history and the
// tables say: for an edit that changes the lists without an undo step.
void NoteLiveDrawingChanged();

// False only when the live drawing is known to stand as it was read from
// or written into the file of its window's path, and that file still
// exists; true for a drawing nothing is known of.
bool LiveDrawingChanged();

// The version tag of the drawing file at `path` (with its extension);
// empty when it cannot be read or is no drawing file.
std::string FileVersionTag(const char* path);

// The version tag an overwrite save of a file of version `fileTag` keeps:
// its own where that version can be written ("Korvo-2D-Vr3.53" to 3.56 are
// written as 3.56); empty where it cannot be written.
std::string KeptVersionTag(const std::string& fileTag);
