// The twelve surface finish symbols, lines and arcs of size a (value 0)
// about their base point; the record's kind name is "仕上げ_1" to
// "仕上げ_12".
#pragma once

#include <string>

#include "machine/part_figures.h"

namespace finish_figures {

constexpr int kKinds = 12;
// The kind name of kind number `n` (1-12); empty outside.
std::string KindName(int n);
// The kind number of `name`; 0 for none.
int KindOf(const char* name);
std::string StemOf(const char* name);

// The symbol of `record` into `out`. False for a kind not known or a size
// that is not above 0.
bool Build(const B_PART& record, part_figures::Figures* out);

}  // namespace finish_figures
