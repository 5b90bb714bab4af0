// What the sources of the architectural-object list share: the figure
// counts a record can hold, the numbering of an object's figures and its
// id seed.
#pragma once

#include <cstdint>

#include "records/annotation.h"

namespace arcset {

// Both figure counts lie within the record's 100 slots.
bool CountsUsable(const ARC_NO& counts);

// Writes ids and the kind code into the counted figures of an appended
// object: one block of ids from the process-wide source proposed at
// `proposedBase`, line k and circle k taking its k-th id. The counts must
// be usable.
void NumberFigures(const ARC_NO& counts, LINE* lines, CIRL* circles, int32_t proposedBase);

// The id seed of one record: its first line and circle slots.
int32_t SeedOf(const ARCOBJ& rec);

// Zeroes the slots beyond a record's (usable) counts, as an append leaves
// them.
void ClearUnusedSlots(ARCOBJ* rec);

}  // namespace arcset
