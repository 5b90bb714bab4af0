/*
 * Looks for a service pack mark in a block of bytes, in the first kServicePackArea bytes of an
 * open file, or in those of the file at a path, each built on the one before. Packs below least
 * are not reported.
 */
#include "listcommon/service_pack.h"

#include <cstdint>
#include <cstring>

namespace listcommon {

namespace {

// The mark of each pack, indexed by the pack.
const char* const kMarks[] = {nullptr, "+ServicePack", "++ServicePack", "+++ServicePack"};

bool MarkAt(const uint8_t* bytes, size_t count, size_t at, ServicePack pack) {
    const char* mark = kMarks[static_cast<int>(pack)];
    const size_t length = std::strlen(mark);
    return at + length <= count && std::memcmp(bytes + at, mark, length) == 0;
}

}  // namespace

ServicePack FirstServicePackMark(const void* bytes, size_t count, ServicePack least) {
    if (bytes == nullptr || least == ServicePack::kNone) return ServicePack::kNone;
    const uint8_t* area = static_cast<const uint8_t*>(bytes);
    // The leftmost offset wins. That matters because each longer mark ends with the shorter ones:
    // in "+++ServicePack" offset 0 matches k3 before offset 2 could match the single-plus mark.
    for (size_t at = 0; at < count; ++at) {
        for (int p = static_cast<int>(least); p <= static_cast<int>(ServicePack::k3); ++p) {
            if (MarkAt(area, count, at, static_cast<ServicePack>(p))) return static_cast<ServicePack>(p);
        }
    }
    return ServicePack::kNone;
}

// Puts the file position back after the read, and searches only the bytes read, so a file shorter
// than the area works.
ServicePack FileServicePackMark(CFile* file, ServicePack least) {
    uint8_t area[kServicePackArea] = {};
    const ULONGLONG position = file->GetPosition();
    file->Seek(0, CFile::begin);
    const UINT read = file->Read(area, static_cast<UINT>(sizeof area));
    file->Seek(static_cast<LONGLONG>(position), CFile::begin);
    return FirstServicePackMark(area, read, least);
}

ServicePack PathServicePackMark(const char* path, ServicePack least) {
    CFile file;
    if (path == nullptr || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return ServicePack::kNone;
    try {
        return FileServicePackMark(&file, least);
    } catch (const CFileException&) {
        return ServicePack::kNone;
    }
}

}  // namespace listcommon
