// The section of a V-belt pulley through its axis, along +x from the middle
// of its left face: n grooves (the belt count, value 0, taken whole towards
// zero), each W2 wide at the outer diameter H2 and W3 at the bottom
// diameter H1, with lands (W1 - W2) / 2 wide at both faces and between the
// grooves (values 1-5: W1, W2, W3, H1, H2; values 6-9 carried with the
// preset). 4 + 8 n lines.
#pragma once

#include "machine/part_figures.h"

namespace pulley_figures {

extern const char kPartName[];  // the block's name, the stem of the picture and preset
// The most grooves a pulley has: 4 + 8 * 12 lines fill block 1.
constexpr int kMostBelts = 12;

// The belt count of `record` taken whole; false when it is not finite or
// more than kMostBelts (a count below 0 makes no groove).
bool BeltCount(const B_PART& record, int* belts);

// The pulley of `record` into `out`; false for a belt count BeltCount
// refuses or a value that is not finite.
bool Build(const B_PART& record, part_figures::Figures* out);

}  // namespace pulley_figures
