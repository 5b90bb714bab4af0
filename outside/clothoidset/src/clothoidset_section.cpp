// The clothoid section of the drawing file: an int32 count, then per
// clothoid its 75-byte head (the point count last) and 16 bytes per sampled
// point. Every 5.0 file holds it; older ones have none.

#include "RebarMarkList/RebarMarkList.h"
#include "clothoid_store.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

bool TagHasSection() { return ZemVersionOfTag(CZemInfo::version) == ZemVersion::k50; }

}  // namespace

int CClosoidList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return FreeMemory();
    return ClothoidStore(data, No, block, capacity).ReadSection(file);
}

int CClosoidList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return 1;
    return ClothoidStore(data, No, block, capacity).WriteSection(file);
}

// The rebar-mark section comes just before this one.
ULONGLONG CClosoidList::SeekToTop(const char* path) {
    CRebarMarkList marks;
    return marks.SeekToEnd(path);
}

ULONGLONG CClosoidList::SeekToEnd(const char* path) {
    if (!TagHasSection()) return 0;
    return SectionEnd(path, SeekToTop(path));
}

ULONGLONG CClosoidList::SectionEnd(const char* path, ULONGLONG start) {
    return listcommon::AttachedSectionEnd<ClothoidPoints>(path, start);
}
