// The plan views of bolt and screw heads and of the nut: a hexagon bolt, a
// socket bolt, a flat-head bolt, cross-recessed and slotted screws and the
// hexagon nut, lines and whole circles about the head's centre. The record
// gives the kind name, the size S (value 0) and the nut's screw diameter d
// (value 1).
#pragma once

#include <string>

#include "machine/part_figures.h"

namespace bolt_plan_figures {

constexpr int kKinds = 6;
// The kind names in the order of the dialog's list, and their pictures.
extern const char* const kKindNames[kKinds];
extern const char* const kStems[kKinds];
// The kind whose name the record holds; -1 for none.
int KindOf(const B_PART& record);
// The picture's stem of kind name `name`; empty for a name that is none.
std::string StemOf(const char* name);

// The part of `record` into `out`. False for a size that is not above 0
// (and for the nut a screw diameter that is not), or a kind not known.
bool Build(const B_PART& record, part_figures::Figures* out);

}  // namespace bolt_plan_figures
