// The section walk of the signs: where their section lies in a drawing file
// on disk. It follows the architectural objects' section and is an int32
// count with that many records of one size per layout; the 3.5 records of
// 3.53 and 3.54 files have shorter text slots than later ones.
#include <cstring>

#include "arcset/arcset.h"
#include "listcommon/section_io.h"
#include "sign_internal.h"
#include "signset/signset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr uint64_t kRecord353Bytes = sizeof(SIGN353_REC);  // 3.53 and 3.54: 201-byte texts
constexpr uint64_t kRecord355Bytes = sizeof(SIGN355_REC);  // 3.55 and 3.56: 301-byte texts
constexpr uint64_t kRecord40Bytes = sizeof(SIGN40_REC);
constexpr uint64_t kRecord50Bytes = sizeof(SIGN);

// The 3.5 record size of the file at `path`, by the tag the file carries
// (not the current one); 0 when the file cannot be read.
uint64_t Record35Bytes(const char* path) {
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return 0;
        char tag[100] = {};
        CZemInfo zem;
        if (!zem.GetVersion(tag, &file)) return 0;
        const bool shortTexts = std::strcmp(tag, kTag353) == 0 || std::strcmp(tag, kTag354) == 0;
        return shortTexts ? kRecord353Bytes : kRecord355Bytes;
    } catch (const CFileException&) {
        return 0;
    }
}

}  // namespace

ULONGLONG CSignList::SeekToTop(const char* path) {
    CArcObjList objects;
    return objects.SeekToEnd(path);
}

ULONGLONG CSignList::SeekToEnd(const char* path) {
    switch (listcommon::SeekLayout(listcommon::SectionFamily::kFixedRecords)) {
        case listcommon::SectionLayout::k35:
            return SeekToEnd_35(path);
        case listcommon::SectionLayout::k40:
            return SeekToEnd_40(path);
        case listcommon::SectionLayout::k50:
            return SeekToEnd_50(path);
        default:
            return 0;
    }
}

ULONGLONG CSignList::SeekToEnd_35(const char* path) {
    const ULONGLONG start = SeekToTop(path);
    if (start == 0) return 0;
    const uint64_t recordBytes = Record35Bytes(path);
    return recordBytes == 0 ? 0 : listcommon::FixedSectionEnd(path, start, recordBytes);
}

ULONGLONG CSignList::SeekToEnd_40(const char* path) {
    return listcommon::FixedSectionEnd(path, SeekToTop(path), kRecord40Bytes);
}

ULONGLONG CSignList::SeekToEnd_50(const char* path) {
    return listcommon::FixedSectionEnd(path, SeekToTop(path), kRecord50Bytes);
}
