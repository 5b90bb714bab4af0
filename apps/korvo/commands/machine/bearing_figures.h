// The half sections of rolling bearings of eleven kinds, centred on the
// origin (x across the width L1, y across the height L2): the section
// outline with corner arcs R1, and the balls, rollers, raceways and
// flanges of the kind. The record gives L1, L2, L3, R1, W1, W2, W3, W4, R2,
// L4 (values 0-9, as the dialog's fields run; no kind reads W4).
#pragma once

#include <string>

#include "machine/part_figures.h"

namespace bearing_figures {

constexpr int kKinds = 11;
extern const char* const kKindNames[kKinds];
// The stem of the kind named `name` ("zikuuke1" ... "zikuuke11"); empty for
// any other name.
std::string StemOf(const char* name);
// Whether the kind named in `record` reads value `value` (0-9); false for
// every value of a kind not known.
bool Uses(const B_PART& record, int value);

// The bearing of `record` into `out`. Corner arcs and balls of a radius
// not above 0 are left out. False for a kind not known, a value that is
// not finite, and where the three points of a raceway arc lie on one line
// (kinds 8 and 9 with W3, W2 or L1 of 0): that arc has no centre.
bool Build(const B_PART& record, part_figures::Figures* out);

}  // namespace bearing_figures
