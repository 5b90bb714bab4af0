// The marks that the 5.0 service packs put into the first 100 bytes of a
// drawing file; the sections they added exist only in files that carry one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/file.h"

namespace sheetframe {

// Whether one of "+ServicePack", "++ServicePack" and "+++ServicePack" lies
// wholly within the `count` bytes.
bool HoldsServicePackMark(const uint8_t* bytes, size_t count);

// The same for the first 100 bytes of an open file, whose position stays.
bool FileHasServicePackMark(CFile* file);
// The same for the file at `path`; false when it cannot be opened.
bool FileHasServicePackMark(const char* path);

}  // namespace sheetframe
