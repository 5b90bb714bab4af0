// The marks that the 5.0 service packs put into the first 100 bytes of a
// drawing file: "+ServicePack", "++ServicePack" and "+++ServicePack". The
// sections a service pack added exist only in files that carry its mark or
// a later one; which marks a section asks for is its list's own rule.
#pragma once

#include <cstddef>

#include "platform/file.h"

namespace listcommon {

// The service packs, in the order they came out; kNone for no mark.
enum class ServicePack { kNone = 0, k1 = 1, k2 = 2, k3 = 3 };

// Bytes at the start of a file that may hold a mark.
constexpr size_t kServicePackArea = 100;

// The first mark, offset by offset, among those of `least` and later packs
// that lies wholly within the `count` bytes; kNone when there is none.
ServicePack FirstServicePackMark(const void* bytes, size_t count, ServicePack least = ServicePack::k1);

// The same for the first 100 bytes (fewer in a shorter file) of an open
// file, which is left where it was. File errors throw CFileException.
ServicePack FileServicePackMark(CFile* file, ServicePack least = ServicePack::k1);

// The same for the file at `path`; kNone when it cannot be opened or read.
ServicePack PathServicePackMark(const char* path, ServicePack least = ServicePack::k1);

}  // namespace listcommon
