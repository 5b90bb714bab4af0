// The snap switches of "DATA\snap_mode.dat": exactly one B_SNAP (five
// bytes, crossings, midpoints, centres, end points, points on a figure,
// 1 = on). The main frame reads it at start; the Options sheet writes it.
//
// The file is untrusted: one whose length is not the record's is damaged
// and nothing is taken from it, so the switches stay as they were. A write
// goes to a temporary file renamed into place, so a failure never leaves a
// cut file behind and is reported to the caller.
#pragma once

#include <string>

#include "records/drawing_state.h"

enum class SnapFileRead { kRead, kMissing, kDamaged };

namespace snap_mode {

constexpr const char* kFile = "DATA\\snap_mode.dat";

// The switches of the file at `path` into `snap` when the file is sound;
// otherwise `snap` is untouched.
SnapFileRead Read(const std::string& path, B_SNAP* snap);

// The switches into the file at `path`; false when it cannot be written
// (the file is then as it was).
bool Write(const std::string& path, const B_SNAP& snap);

}  // namespace snap_mode
