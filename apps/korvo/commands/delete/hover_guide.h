// The navigation guide of the delete commands' hovers when nothing is
// under the cursor: the kind of snap point at the cursor named beside it,
// or the message taken away.
#pragma once

namespace hover_guide {

// Nothing while a first point or corner is held; else the navigation
// message at window point (x, y), or none.
void ShowAt(int x, int y);

}  // namespace hover_guide
