// The contour-line section of the drawing file: an int32 count, then per
// contour line its 283-byte head (the vertex count last) and 17 bytes per
// vertex. 4.0 files hold it in the same layout as 5.0 files; older ones have
// none.

#include "balloonset/balloonset.h"
#include "contour_store.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

bool TagHasSection() {
    const ZemVersion version = ZemVersionOfTag(CZemInfo::version);
    return version == ZemVersion::k40 || version == ZemVersion::k50;
}

}  // namespace

int CIsoLineList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return FreeMemory();
    return ContourStore(data, No, block, capacity).ReadSection(file);
}

int CIsoLineList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return 1;
    return ContourStore(data, No, block, capacity).WriteSection(file);
}

// The contour-line section follows the balloon section.
ULONGLONG CIsoLineList::SeekToTop(const char* path) {
    CBalloonList balloons;
    return balloons.SeekToEnd(path);
}

ULONGLONG CIsoLineList::SeekToEnd(const char* path) {
    if (!TagHasSection()) return 0;
    return SectionEnd(path, SeekToTop(path));
}

ULONGLONG CIsoLineList::SectionEnd(const char* path, ULONGLONG start) {
    return listcommon::AttachedSectionEnd<ContourVertices>(path, start);
}
