// The contour-line section of the drawing file: an int32 count, then per
// contour line its 283-byte head (the vertex count last) and 17 bytes per
// vertex. 4.0 files hold it in the same layout as 5.0 files; older ones have
// none.

#include <cstring>
#include <new>
#include <vector>

#include "IsoLineList/IsoLineList.h"
#include "contour_name.h"
#include "listcommon/section_io.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/ids.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr uint64_t kHeadBytes = sizeof(CONTOUR_HEAD);

bool TagHasSection() {
    const ZemVersion version = ZemVersionOfTag(CZemInfo::version);
    return version == ZemVersion::k40 || version == ZemVersion::k50;
}

void ReleaseContours(std::vector<CONTOUR>& contours) {
    for (CONTOUR& contour : contours) delete[] contour.vertices;
    contours.clear();
}

bool ReadContour(listcommon::SectionIn& in, CONTOUR* contour) {
    if (!in.ReadRecord(&contour->head)) return false;
    isoline::EndContourName(&contour->head);
    const int32_t n = contour->head.vertex_count;
    if (!in.CountFits(n, sizeof(CONTOUR_VERTEX))) return false;
    if (n == 0) return true;
    contour->vertices = new (std::nothrow) CONTOUR_VERTEX[static_cast<size_t>(n)];
    if (contour->vertices == nullptr) return false;
    return in.Read(contour->vertices, sizeof(CONTOUR_VERTEX) * static_cast<size_t>(n));
}

bool ReadContours(listcommon::SectionIn& in, std::vector<CONTOUR>* contours) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, kHeadBytes)) return false;
    contours->reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        contours->push_back(CONTOUR{});
        if (!ReadContour(in, &contours->back())) return false;
    }
    return true;
}

void ReturnTo(CFile* file, ULONGLONG position) {
    try {
        file->Seek(static_cast<LONGLONG>(position), CFile::begin);
    } catch (const CFileException&) {
        // The file is failing already; the refusal says so.
    }
}

}  // namespace

bool CIsoLineList::Install(CONTOUR* contours, long count) {
    CONTOUR* fresh = nullptr;
    long freshCapacity = 0;
    if (count > 0 && !listcommon::ReserveStore(fresh, 0, freshCapacity, count)) return false;
    FreeMemory();
    if (count > 0) std::memcpy(fresh, contours, sizeof(CONTOUR) * static_cast<size_t>(count));
    block = fresh;
    capacity = freshCapacity;
    data = fresh;
    const int32_t first = ReserveIds(static_cast<int32_t>(GetTickCount()), static_cast<int32_t>(count));
    for (long i = 0; i < count; ++i) {
        data[i].head.header.id = listcommon::WrapAdd(first, static_cast<int32_t>(i));
    }
    No = static_cast<int32_t>(count);
    return true;
}

int CIsoLineList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return FreeMemory();
    std::vector<CONTOUR> contours;
    ULONGLONG start = 0;
    bool read = false;
    try {
        start = file->GetPosition();
        listcommon::SectionIn in(file);
        read = ReadContours(in, &contours);
        if (read) in.Finish();
    } catch (const CFileException&) {
        read = false;
    }
    if (!read || !Install(contours.data(), static_cast<long>(contours.size()))) {
        ReleaseContours(contours);
        ReturnTo(file, start);
        return 0;
    }
    return 1;
}

int CIsoLineList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return 1;
    const long count = Count();
    for (long i = 0; i < count; ++i) {
        const int32_t n = data[i].head.vertex_count;
        if (n < 0 || (n > 0 && data[i].vertices == nullptr)) return 0;
    }
    try {
        listcommon::SectionOut out(file);
        out.WriteInt32(static_cast<int32_t>(count));
        for (long i = 0; i < count; ++i) {
            out.WriteRecord(data[i].head);
            out.Write(data[i].vertices, sizeof(CONTOUR_VERTEX) * static_cast<size_t>(data[i].head.vertex_count));
        }
        out.Flush();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

ULONGLONG CIsoLineList::SeekToTop(const char* path) {
    // The balloon section comes first; until the balloon list can tell where
    // it ends, the contour-line section cannot be found.
    (void)path;
    return 0;
}

ULONGLONG CIsoLineList::SeekToEnd(const char* path) {
    if (!TagHasSection()) return 0;
    return SectionEnd(path, SeekToTop(path));
}

ULONGLONG CIsoLineList::SectionEnd(const char* path, ULONGLONG start) {
    if (start == 0 || path == nullptr) return 0;
    try {
        listcommon::SectionWalk walk(path);
        if (!walk.StartAt(start)) return 0;
        listcommon::SectionIn& in = walk.In();
        int32_t count = 0;
        if (!in.ReadInt32(&count) || !in.CountFits(count, kHeadBytes)) return 0;
        uint64_t end = start + sizeof count;
        for (int32_t i = 0; i < count; ++i) {
            CONTOUR_HEAD head;
            if (!in.ReadRecord(&head) || !in.CountFits(head.vertex_count, sizeof(CONTOUR_VERTEX))) return 0;
            const uint64_t vertexBytes = sizeof(CONTOUR_VERTEX) * static_cast<uint64_t>(head.vertex_count);
            if (!in.Skip(vertexBytes)) return 0;
            end += kHeadBytes + vertexBytes;
        }
        return end;
    } catch (const CFileException&) {
        return 0;
    }
}
