// The logs in TEMP through which the shape commands carry what they put
// into the drawing piece by piece (the polyline's segments, the frame
// offset's copies) to their undo step: a 32-bit count at offset 0, then
// fixed-size records.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file.h"

// The path of log `name` in TEMP; empty when the home folder has none.
std::string TempLogPath(const char* name);
// Writes `count` at the start of log `name`, then `size` bytes at `offset`
// (only the count when `bytes` is null). The file is made afresh when
// `fresh`; otherwise it must exist, unless `may_create`. False when it
// could not be opened or written whole.
bool WriteTempLog(const char* name, bool fresh, bool may_create, int32_t count, LONGLONG offset, const void* bytes,
                  UINT size);
// Reads `size` bytes at `offset` of log `name`: false unless all were there.
bool ReadTempLog(const char* name, LONGLONG offset, void* bytes, UINT size);
// Deletes log `name` when it is there.
void DeleteTempLog(const char* name);
