// The hover guidance of the commands that show no sign under the cursor:
// the guide's message names the point a click at the cursor would snap to,
// and is taken away where there is none.
#pragma once

void GuideMessageAt(int x, int y);
