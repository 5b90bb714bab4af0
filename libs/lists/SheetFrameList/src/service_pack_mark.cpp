#include "service_pack_mark.h"

#include <cstring>

namespace sheetframe {

namespace {

constexpr size_t kMarkArea = 100;  // bytes at the file's start that may hold a mark
const char* const kMarks[] = {"+ServicePack", "++ServicePack", "+++ServicePack"};

// The first bytes of the file, read from its start; the position stays.
size_t ReadMarkArea(CFile* file, uint8_t area[kMarkArea]) {
    const ULONGLONG position = file->GetPosition();
    file->Seek(0, CFile::begin);
    const size_t read = file->Read(area, static_cast<UINT>(kMarkArea));
    file->Seek(static_cast<LONGLONG>(position), CFile::begin);
    return read;
}

}  // namespace

bool HoldsServicePackMark(const uint8_t* bytes, size_t count) {
    for (size_t at = 0; at < count; ++at) {
        for (const char* mark : kMarks) {
            const size_t length = std::strlen(mark);
            if (at + length <= count && std::memcmp(bytes + at, mark, length) == 0) return true;
        }
    }
    return false;
}

bool FileHasServicePackMark(CFile* file) {
    uint8_t area[kMarkArea];
    const size_t read = ReadMarkArea(file, area);
    return HoldsServicePackMark(area, read);
}

bool FileHasServicePackMark(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
    try {
        return FileHasServicePackMark(&file);
    } catch (const CFileException&) {
        return false;
    }
}

}  // namespace sheetframe
