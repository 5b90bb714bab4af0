// The rebuilding of a hatching's pattern inside its own boundary, for the
// commands of other families that move a hatching's boundary (the
// stretch). The hatching family sets it when the program installs its
// modules; while it is empty such a command has no way to rebuild a
// pattern and leaves hatchings out of what it reshapes.
#pragma once

#include <functional>

#include "records/annotation.h"

namespace command_shared {

// Rebuilds the record's pattern figures in place from its boundary and
// pattern block; the record's arrays are the work buffer's (page
// allocator). True when rebuilt, or when the record's kind has nothing to
// rebuild; false when the rebuild failed and the record is as it was.
using HatchRegenerator = std::function<bool(HATCH* record)>;

HatchRegenerator& HatchRegeneration();

}  // namespace command_shared
