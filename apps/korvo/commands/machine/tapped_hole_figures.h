// The section of a tapped (threaded blind) hole along +x from its mouth at
// the origin: the thread's outer diameter W1 over L1 in thin lines, the
// chamfer at the mouth, the run-out over L2 from the outer to the inner
// diameter W1 - 2 W2, and in thick lines the thread's end, the inner
// diameter down to the bottom at L1 + L2 + L3 and the drill point L4 long.
// The record gives L1, L2, L3, L4, W1, W2 (values 0-5); values 6-9 are
// carried with the preset.
#pragma once

#include "machine/part_figures.h"

namespace tapped_hole_figures {

// The part's name (the block's) and the stem of its picture and preset.
extern const char kPartName[];
extern const char kStem[];

// The fourteen lines of the hole of `record` into `out`. False when a
// value is not finite (the sink refuses the line).
bool Build(const B_PART& record, part_figures::Figures* out);

}  // namespace tapped_hole_figures
