// The signs of the twenty weld kinds, about the point the user places, on
// and about the base line (the x axis through it): lines and arcs only, in
// multiples of the size s (value 0, already divided by the x scale of the
// pen's group). Every record has line width 2.
#pragma once

#include <string>

#include "machine/part_figures.h"

namespace weld_figures {

constexpr int kKinds = 20;
extern const char* const kKindNames[kKinds];
// The stem of the kind named `name` ("weld1" ... "weld20"); empty for any
// other name.
std::string StemOf(const char* name);

// The sign of the kind named in `record` at size s = value 0 into `out`.
// False for a kind not known, or s not above 0 or not finite.
bool Build(const B_PART& record, part_figures::Figures* out);

}  // namespace weld_figures
