// The polyline section of the drawing file: an int32 count, then per
// polyline its 19-byte head (figure header, vertex count) and 16 bytes per
// vertex. 4.0 files hold it in the same layout as 5.0 files; older ones have
// none.

#include <cstring>
#include <new>
#include <vector>

#include "listcommon/section_io.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/ids.h"
#include "polyset/polyset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

#pragma pack(push, 1)
struct POLY_HEAD {
    H_FIG header;
    int32_t count;
};
#pragma pack(pop)
static_assert(sizeof(POLY_HEAD) == 19, "POLY_HEAD is 19 bytes");

constexpr uint64_t kHeadBytes = sizeof(POLY_HEAD);

bool TagHasSection() {
    const ZemVersion version = ZemVersionOfTag(CZemInfo::version);
    return version == ZemVersion::k40 || version == ZemVersion::k50;
}

void ReleasePolylines(std::vector<POLY>& polylines) {
    for (POLY& polyline : polylines) delete[] polyline.points;
    polylines.clear();
}

bool ReadPolyline(listcommon::SectionIn& in, POLY* polyline) {
    POLY_HEAD head;
    if (!in.ReadRecord(&head)) return false;
    polyline->header = head.header;
    polyline->count = head.count;
    if (!in.CountFits(head.count, sizeof(DPT))) return false;
    if (head.count == 0) return true;
    polyline->points = new (std::nothrow) DPT[static_cast<size_t>(head.count)];
    if (polyline->points == nullptr) return false;
    return in.Read(polyline->points, sizeof(DPT) * static_cast<size_t>(head.count));
}

bool ReadPolylines(listcommon::SectionIn& in, std::vector<POLY>* polylines) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, kHeadBytes)) return false;
    polylines->reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        polylines->push_back(POLY{});
        if (!ReadPolyline(in, &polylines->back())) return false;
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

bool CPolyList::Install(POLY* polylines, long count) {
    POLY* fresh = nullptr;
    long freshCapacity = 0;
    if (count > 0 && !listcommon::ReserveStore(fresh, 0, freshCapacity, count)) return false;
    FreeMemory();
    if (count > 0) std::memcpy(fresh, polylines, sizeof(POLY) * static_cast<size_t>(count));
    block = fresh;
    capacity = freshCapacity;
    data = fresh;
    const int32_t first = ReserveIds(static_cast<int32_t>(GetTickCount()), static_cast<int32_t>(count));
    for (long i = 0; i < count; ++i) data[i].header.id = listcommon::WrapAdd(first, static_cast<int32_t>(i));
    No = static_cast<int32_t>(count);
    return true;
}

int CPolyList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return FreeMemory();
    std::vector<POLY> polylines;
    ULONGLONG start = 0;
    bool read = false;
    try {
        start = file->GetPosition();
        listcommon::SectionIn in(file);
        read = ReadPolylines(in, &polylines);
        if (read) in.Finish();
    } catch (const CFileException&) {
        read = false;
    }
    if (!read || !Install(polylines.data(), static_cast<long>(polylines.size()))) {
        ReleasePolylines(polylines);
        ReturnTo(file, start);
        return 0;
    }
    return 1;
}

int CPolyList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return 1;
    const long count = Count();
    for (long i = 0; i < count; ++i) {
        const int32_t vertices = data[i].count;
        if (vertices < 0 || (vertices > 0 && data[i].points == nullptr)) return 0;
    }
    try {
        listcommon::SectionOut out(file);
        out.WriteInt32(static_cast<int32_t>(count));
        for (long i = 0; i < count; ++i) {
            const POLY_HEAD head{data[i].header, data[i].count};
            out.WriteRecord(head);
            out.Write(data[i].points, sizeof(DPT) * static_cast<size_t>(head.count));
        }
        out.Flush();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

ULONGLONG CPolyList::SeekToTop(const char* path) {
    // The spline section comes first; until the spline list can tell where
    // it ends, the polyline section cannot be found.
    (void)path;
    return 0;
}

ULONGLONG CPolyList::SeekToEnd(const char* path) {
    if (!TagHasSection()) return 0;
    return SectionEnd(path, SeekToTop(path));
}

ULONGLONG CPolyList::SectionEnd(const char* path, ULONGLONG start) {
    if (start == 0 || path == nullptr) return 0;
    try {
        listcommon::SectionWalk walk(path);
        if (!walk.StartAt(start)) return 0;
        listcommon::SectionIn& in = walk.In();
        int32_t count = 0;
        if (!in.ReadInt32(&count) || !in.CountFits(count, kHeadBytes)) return 0;
        uint64_t end = start + sizeof count;
        for (int32_t i = 0; i < count; ++i) {
            POLY_HEAD head;
            if (!in.ReadRecord(&head) || !in.CountFits(head.count, sizeof(DPT))) return 0;
            const uint64_t vertexBytes = sizeof(DPT) * static_cast<uint64_t>(head.count);
            if (!in.Skip(vertexBytes)) return 0;
            end += kHeadBytes + vertexBytes;
        }
        return end;
    } catch (const CFileException&) {
        return 0;
    }
}
