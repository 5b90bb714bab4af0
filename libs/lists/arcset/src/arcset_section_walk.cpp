// The section walk of the architectural objects: where their section lies
// in a drawing file on disk. It follows the steel section and is an int32
// count with that many records of one size per layout; the 3.5 records of
// files older than 3.56 lack 24 bytes of the newer ones.
#include <cstring>

#include "arc_layouts.h"
#include "arcset/arcset.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "steelset/steelset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr uint64_t kRecord356Bytes = sizeof(ARCOBJ356_REC);
constexpr uint64_t kRecord353Bytes = sizeof(ARCOBJ353_REC);  // no reveal sizes and shift
constexpr uint64_t kRecord40Bytes = sizeof(ARCOBJ40_REC);
constexpr uint64_t kRecord50Bytes = sizeof(ARCOBJ);

// The 3.5 record size of the file at `path`, by the tag the file carries
// (not the current one); 0 when the file cannot be read.
uint64_t Record35Bytes(const char* path) {
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return 0;
        char tag[100] = {};
        CZemInfo zem;
        if (!zem.GetVersion(tag, &file)) return 0;
        return std::strcmp(tag, kTag356) == 0 ? kRecord356Bytes : kRecord353Bytes;
    } catch (const CFileException&) {
        return 0;
    }
}

}  // namespace

ULONGLONG CArcObjList::SeekToTop(const char* path) {
    CSteelList steel;
    return steel.SeekToEnd(path);
}

ULONGLONG CArcObjList::SeekToEnd(const char* path) {
    return listcommon::CallForLayout(listcommon::SeekLayout(listcommon::SectionFamily::kFixedRecords), *this,
                                     path, ULONGLONG{0}, &CArcObjList::SeekToEnd_35, &CArcObjList::SeekToEnd_40,
                                     &CArcObjList::SeekToEnd_50);
}

ULONGLONG CArcObjList::SeekToEnd_35(const char* path) {
    const ULONGLONG start = SeekToTop(path);
    if (start == 0) return 0;
    const uint64_t recordBytes = Record35Bytes(path);
    return recordBytes == 0 ? 0 : listcommon::FixedSectionEnd(path, start, recordBytes);
}

ULONGLONG CArcObjList::SeekToEnd_40(const char* path) {
    return listcommon::FixedSectionEnd(path, SeekToTop(path), kRecord40Bytes);
}

ULONGLONG CArcObjList::SeekToEnd_50(const char* path) {
    return listcommon::FixedSectionEnd(path, SeekToTop(path), kRecord50Bytes);
}
