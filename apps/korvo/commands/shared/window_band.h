// The rubber rectangle of the window a command drags to pick by, from its
// first corner (CZemInfo::ms.pt[0], window pixels) to the cursor, shown
// through a feedback set that the modules using it name as their
// Feedback(): their bindings take it off at Esc, a cancel, another command
// or a window switch, and a repaint forgets it. Taken off by drawing it
// once more inverted, never by painting it over in the background's
// colour, which would cut the figures it crossed.
#pragma once

#include "platform/types.h"
#include "shared/feedback.h"

namespace window_band {

CFeedback& Shown();
// The band from the first corner to `at` (CZemInfo::ms.pt[1] set to it),
// the last one taken off first.
void Follow(POINT at);
// The band taken off the screen.
void TakeOff();

}  // namespace window_band
