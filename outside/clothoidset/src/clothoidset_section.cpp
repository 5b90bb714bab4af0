// The clothoid section of the drawing file: an int32 count, then per
// clothoid its 75-byte head (the point count last) and 16 bytes per sampled
// point. Every 5.0 file holds it; older ones have none.

#include <cstring>
#include <new>
#include <vector>

#include "clothoidset/clothoidset.h"
#include "listcommon/section_io.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/ids.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr uint64_t kHeadBytes = sizeof(CLOSOID_HEAD);

bool TagHasSection() { return ZemVersionOfTag(CZemInfo::version) == ZemVersion::k50; }

// A point count the file may give: within a clothoid's room and the bytes
// that remain.
bool PointsFit(const listcommon::SectionIn& in, int32_t count) {
    return count <= CClosoidList::kMaxPoints && in.CountFits(count, sizeof(DPT));
}

void ReleaseClothoids(std::vector<CLOSOID>& clothoids) {
    for (CLOSOID& clothoid : clothoids) delete[] clothoid.points;
    clothoids.clear();
}

bool ReadClothoid(listcommon::SectionIn& in, CLOSOID* clothoid) {
    if (!in.ReadRecord(&clothoid->head)) return false;
    const int32_t n = clothoid->head.point_count;
    if (!PointsFit(in, n)) return false;
    if (n == 0) return true;
    clothoid->points = new (std::nothrow) DPT[static_cast<size_t>(n)];
    if (clothoid->points == nullptr) return false;
    return in.Read(clothoid->points, sizeof(DPT) * static_cast<size_t>(n));
}

bool ReadClothoids(listcommon::SectionIn& in, std::vector<CLOSOID>* clothoids) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, kHeadBytes)) return false;
    clothoids->reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        clothoids->push_back(CLOSOID{});
        if (!ReadClothoid(in, &clothoids->back())) return false;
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

bool CClosoidList::Install(CLOSOID* clothoids, long count) {
    CLOSOID* fresh = nullptr;
    long freshCapacity = 0;
    if (count > 0 && !listcommon::ReserveStore(fresh, 0, freshCapacity, count)) return false;
    FreeMemory();
    if (count > 0) std::memcpy(fresh, clothoids, sizeof(CLOSOID) * static_cast<size_t>(count));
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

int CClosoidList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return FreeMemory();
    std::vector<CLOSOID> clothoids;
    ULONGLONG start = 0;
    bool read = false;
    try {
        start = file->GetPosition();
        listcommon::SectionIn in(file);
        read = ReadClothoids(in, &clothoids);
        if (read) in.Finish();
    } catch (const CFileException&) {
        read = false;
    }
    if (!read || !Install(clothoids.data(), static_cast<long>(clothoids.size()))) {
        ReleaseClothoids(clothoids);
        ReturnTo(file, start);
        return 0;
    }
    return 1;
}

int CClosoidList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    if (!TagHasSection()) return 1;
    const long count = Count();
    for (long i = 0; i < count; ++i) {
        const int32_t n = data[i].head.point_count;
        if (n < 0 || n > kMaxPoints || (n > 0 && data[i].points == nullptr)) return 0;
    }
    try {
        listcommon::SectionOut out(file);
        out.WriteInt32(static_cast<int32_t>(count));
        for (long i = 0; i < count; ++i) {
            out.WriteRecord(data[i].head);
            out.Write(data[i].points, sizeof(DPT) * static_cast<size_t>(data[i].head.point_count));
        }
        out.Flush();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

ULONGLONG CClosoidList::SeekToTop(const char* path) {
    // The rebar-mark section comes first; until the rebar-mark list can tell
    // where it ends, the clothoid section cannot be found.
    (void)path;
    return 0;
}

ULONGLONG CClosoidList::SeekToEnd(const char* path) {
    if (!TagHasSection()) return 0;
    return SectionEnd(path, SeekToTop(path));
}

ULONGLONG CClosoidList::SectionEnd(const char* path, ULONGLONG start) {
    if (start == 0 || path == nullptr) return 0;
    try {
        listcommon::SectionWalk walk(path);
        if (!walk.StartAt(start)) return 0;
        listcommon::SectionIn& in = walk.In();
        int32_t count = 0;
        if (!in.ReadInt32(&count) || !in.CountFits(count, kHeadBytes)) return 0;
        uint64_t end = start + sizeof count;
        for (int32_t i = 0; i < count; ++i) {
            CLOSOID_HEAD head;
            if (!in.ReadRecord(&head) || !PointsFit(in, head.point_count)) return 0;
            const uint64_t pointBytes = sizeof(DPT) * static_cast<uint64_t>(head.point_count);
            if (!in.Skip(pointBytes)) return 0;
            end += kHeadBytes + pointBytes;
        }
        return end;
    } catch (const CFileException&) {
        return 0;
    }
}
