// The logs in TEMP through which the shape commands carry what they put
// into the drawing piece by piece (the polyline's segments, the frame
// offset's copies) to their undo step: a 32-bit count at offset 0, then
// fixed-size records.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "drawset/drawdata.h"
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

// The records of a log carried into block 1 of the work buffer.
class CTempLogPages : public CDrawData {
public:
    // Entries 0 .. count - 1 of log `name` (after the count, `entry_bytes`
    // apart, each beginning with a record of the kind) into block 1 of the
    // work buffer's lines (kind 1) or circles (kind 2), a page of 100 at a
    // time, each page written as it fills, the last one too. An entry that
    // cannot be read is taken from `fallback` when it gives one, else the
    // reading stops there. The number of records placed in block 1.
    int32_t ToBlock1(int kind, const char* name, UINT entry_bytes, int32_t count,
                     const std::function<bool(int32_t k, void* record)>& fallback = nullptr);
};
