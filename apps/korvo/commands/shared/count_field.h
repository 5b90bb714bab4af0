// A count typed into a dialog's edit field: read like the number fields
// (the leading number as a single-precision value, so "2.9" counts 2), and
// taken only when that number is finite and its whole part lies within the
// count's range. Whatever else is typed gives no count, so the dialog can
// refuse it with a beep instead of sending a wrapped or overflowed integer.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

// The whole part of the leading number of `text` into *count when it is
// finite and within [lowest, highest]: true. Otherwise false, *count as it
// was.
bool ParseCountText(const char* text, int32_t lowest, int32_t highest, int32_t* count);

// Edit `id` (at most 100 bytes) read as ParseCountText does: true and
// *count set when it gives a count, else false and *count as it was.
bool ReadCountField(const CDialog& dialog, int id, int32_t lowest, int32_t highest, int32_t* count);
