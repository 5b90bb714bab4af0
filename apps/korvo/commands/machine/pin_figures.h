// The side views of pins: a parallel pin and a headed pin with their split
// pin holes, pins with E or C rings in two grooves, and a shaft with C
// rings, along the x axis from the pin's left end (the headed pin's base
// point is where its head meets its shank). The record gives the kind name,
// a name suffix (the second text) and L1, L2, L3, R, W1, W2, W3, W4, L4 and
// a tenth value carried with the preset (values 0-9).
#pragma once

#include <string>

#include "machine/part_figures.h"

namespace pin_figures {

constexpr int kKinds = 5;
extern const char* const kKindNames[kKinds];
std::string StemOf(const char* name);
std::string BlockName(const B_PART& record);
// Which of the nine values (L1, L2, L3, R, W1, W2, W3, W4, L4) the kind of
// `record` uses; false for every value of a kind not known.
bool Uses(const B_PART& record, int value);

// The pin of `record` into `out`, about its base point. False for a kind
// not known or a value it uses that is not above 0.
bool Build(const B_PART& record, part_figures::Figures* out);

}  // namespace pin_figures
