// The polyline section of the drawing file: an int32 count, then per
// polyline its 19-byte head (figure header, vertex count) and 16 bytes per
// vertex. 4.0 files hold it in the same layout as 5.0 files; older ones have
// none. It follows the spline section.

#include "poly_store.h"
#include "splineset/splineset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

bool TagHasSection() {
    const ZemVersion version = ZemVersionOfTag(CZemInfo::version);
    return version == ZemVersion::k40 || version == ZemVersion::k50;
}

}  // namespace

int CPolyList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return FreeMemory();
    return PolyStore(data, No, block, capacity).ReadSection(file);
}

int CPolyList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return 1;
    return PolyStore(data, No, block, capacity).WriteSection(file);
}

ULONGLONG CPolyList::SeekToTop(const char* path) {
    CSplineList splines;
    return splines.SeekToEnd(path);
}

ULONGLONG CPolyList::SeekToEnd(const char* path) {
    if (!TagHasSection()) return 0;
    return SectionEnd(path, SeekToTop(path));
}

ULONGLONG CPolyList::SectionEnd(const char* path, ULONGLONG start) {
    return listcommon::AttachedSectionEnd<PolyVertices>(path, start);
}
