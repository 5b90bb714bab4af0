// The outlines of shafts and flat keys, x along the axis from the part's
// left end: a plain shaft, shafts of one, two and three steps, a two-step
// shaft whose first section lies L4 off the axis, and keys with one and two
// rounded ends. The record gives L1, L2, L3, L4, W1, W2, W3, W4 and the
// chamfer C (values 0-8; value 9 carried with the preset). Each kind drags
// by a point of its own (the figures' reference): the left end or the first
// step on the axis, a key's left end or the centre of its left round.
#pragma once

#include <string>

#include "machine/part_figures.h"

namespace shaft_figures {

constexpr int kKinds = 7;
extern const char* const kKindNames[kKinds];
// The stem of the kind named `name` ("ziku1" ... "ziku7"); empty for any
// other name.
std::string StemOf(const char* name);
// Whether the kind named in `record` reads value `value` (0-9); false for
// every value of a kind not known.
bool Uses(const B_PART& record, int value);

// The part of `record` into `out`. False for a kind not known or a value
// that is not finite; a key whose rounds have no radius (W1 not above 0)
// makes no arc, and is refused.
bool Build(const B_PART& record, part_figures::Figures* out);

}  // namespace shaft_figures
