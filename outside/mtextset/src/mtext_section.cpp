// The multi-line text section of the drawing file: an int32 count, then per
// text its 116-byte head (the text length last) and that many bytes of text.
// 4.0 files hold it in the same layout as 5.0 files; older ones have none.

#include "bodyset/bodyset.h"
#include "mtext_store.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

bool TagHasSection() {
    const ZemVersion version = ZemVersionOfTag(CZemInfo::version);
    return version == ZemVersion::k40 || version == ZemVersion::k50;
}

}  // namespace

int CMtextList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return FreeMemory();
    return MtextStore(data, No, block, capacity).ReadSection(file);
}

int CMtextList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return 1;
    return MtextStore(data, No, block, capacity).WriteSection(file);
}

ULONGLONG CMtextList::SeekToTop(const char* path) {
    CKutaiList bodies;
    return bodies.SeekToEnd(path);
}

ULONGLONG CMtextList::SeekToEnd(const char* path) {
    if (!TagHasSection()) return 0;
    return SectionEnd(path, SeekToTop(path));
}

ULONGLONG CMtextList::SectionEnd(const char* path, ULONGLONG start) {
    return listcommon::AttachedSectionEnd<MtextBytes>(path, start);
}
