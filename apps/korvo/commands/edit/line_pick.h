// The displayed line a click picks, as the work buffer's hit test reports
// it: a line hit along its length or at one of its ends. A point figure
// under the cursor comes first in that test and picks no line.
#pragma once

#include "drawset/drawdata.h"
#include "records/figures.h"

namespace line_pick {

// The line under window point `at` (active group, editable layer) as the
// display list holds it: true with it in *shown.
bool PickedLine(CWorkList& module, POINT at, LINE* shown);

}  // namespace line_pick
