// The road section of the drawing file and the walk that finds where it
// ends. Roads were added to 5.0 drawings by a service pack: the section is
// there only when the file's first 100 bytes carry "+++ServicePack".
#include <algorithm>
#include <cstring>
#include <new>

#include "RouteList/RouteList.h"
#include "clothoidset/clothoidset.h"
#include "listcommon/attached_lists.h"
#include "listcommon/owned_store.h"
#include "listcommon/section_io.h"
#include "listcommon/service_pack.h"
#include "listcommon/staging.h"
#include "listcommon/walked_section.h"
#include "road_arrays.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

#pragma pack(push, 1)

// What follows a road's stations: the centre line's length and counts.
struct RoadLengths {
    double centre_length;
    int32_t polyline_count;
    int32_t arc_count;
};
static_assert(sizeof(RoadLengths) == 16, "RoadLengths is 16 bytes");

// A polyline's head in the file; its vertices follow.
struct PolylineHead {
    H_FIG header;
    int32_t count;
};
static_assert(sizeof(PolylineHead) == 19, "PolylineHead is 19 bytes");

#pragma pack(pop)

namespace {

using listcommon::SectionIn;
using listcommon::SectionOut;

constexpr uint64_t kLeastRoadBytes = sizeof(ROAD_HEAD) + sizeof(RoadLengths);

bool TagHasSection() { return std::strcmp(CZemInfo::version, kTag50) == 0; }

// Only the third service pack's mark brings roads, wherever in the first
// 100 bytes it lies, other marks before it or not.
bool FileHoldsRoadMark(CFile* f) {
    return listcommon::FileServicePackMark(f, listcommon::ServicePack::k3) != listcommon::ServicePack::kNone;
}

bool PathHoldsRoadMark(const char* path) {
    return listcommon::PathServicePackMark(path, listcommon::ServicePack::k3) != listcommon::ServicePack::kNone;
}

// ---------------------------------------------------------------- reading

// The roads a reader has taken apart, their arrays released unless the list
// takes them over.
using StagedRoads = listcommon::StagedOwners<ROAD, route::ReleaseArrays>;

// A new zeroed array of `n` items read from the file, `n` checked against
// the bytes that remain before anything is taken. Null for none; null with
// `read` cleared when the items cannot be had. Whatever it returns belongs
// to the caller.
template <typename Item>
Item* ReadArray(SectionIn& in, int32_t n, bool* read) {
    if (!*read) return nullptr;
    if (!in.CountFits(n, sizeof(Item))) {
        *read = false;
        return nullptr;
    }
    if (n == 0) return nullptr;
    Item* items = new (std::nothrow) Item[static_cast<size_t>(n)]();
    *read = items != nullptr && in.Read(items, sizeof(Item) * static_cast<size_t>(n));
    return items;
}

// The polyline table: every entry's head, then its vertices.
bool ReadPolylines(SectionIn& in, ROAD* road) {
    const int32_t n = road->polyline_count;
    if (!in.CountFits(n, sizeof(PolylineHead))) return false;
    if (n == 0) return true;
    road->polylines = new (std::nothrow) POLY[static_cast<size_t>(n)]();
    if (road->polylines == nullptr) return false;
    for (int32_t i = 0; i < n; ++i) {
        PolylineHead head;
        if (!in.ReadRecord(&head)) return false;
        POLY& poly = road->polylines[i];
        poly.header = head.header;
        poly.count = head.count;
        bool read = true;
        poly.points = ReadArray<DPT>(in, head.count, &read);
        if (!read) return false;
    }
    return true;
}

// One road block into `road`, whose arrays the caller releases whatever
// the answer.
bool ReadRoad(SectionIn& in, ROAD* road) {
    RoadLengths lengths;
    bool read = in.ReadRecord(&road->head);
    road->stations = ReadArray<ROAD_STATION>(in, road->head.station_count, &read);
    if (!read || !in.ReadRecord(&lengths)) return false;
    road->centre_length = lengths.centre_length;
    road->polyline_count = lengths.polyline_count;
    if (!ReadPolylines(in, road)) return false;
    road->arc_count = lengths.arc_count;
    road->arcs = ReadArray<CIRL>(in, lengths.arc_count, &read);
    return read;
}

bool ReadRoads(SectionIn& in, StagedRoads* staged) {
    int32_t n = 0;
    if (!in.ReadInt32(&n) || !in.CountFits(n, kLeastRoadBytes)) return false;
    staged->Reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        if (!ReadRoad(in, staged->Add())) return false;
    }
    return true;
}

// ---------------------------------------------------------------- writing

bool AllWritable(const ROAD* roads, long count) {
    for (long i = 0; i < count; ++i) {
        if (!route::HoldsArrays(roads[i])) return false;
    }
    return true;
}

template <typename Item>
void WriteArray(SectionOut& out, const Item* items, int32_t n) {
    if (n > 0) out.Write(items, sizeof(Item) * static_cast<size_t>(n));
}

void WriteRoad(SectionOut& out, const ROAD& road) {
    out.WriteRecord(road.head);
    WriteArray(out, road.stations, road.head.station_count);
    out.WriteRecord(RoadLengths{road.centre_length, road.polyline_count, road.arc_count});
    for (int32_t i = 0; i < road.polyline_count; ++i) {
        const POLY& poly = road.polylines[i];
        out.WriteRecord(PolylineHead{poly.header, poly.count});
        WriteArray(out, poly.points, poly.count);
    }
    WriteArray(out, road.arcs, road.arc_count);
}

// ---------------------------------------------------------------- walking

template <typename Item>
bool SkipArray(SectionIn& in, int32_t n) {
    return in.CountFits(n, sizeof(Item)) && in.Skip(sizeof(Item) * static_cast<uint64_t>(n));
}

// Follows the road blocks of a section to its end.
bool WalkRoads(SectionIn& in) {
    int32_t n = 0;
    if (!in.ReadInt32(&n) || !in.CountFits(n, kLeastRoadBytes)) return false;
    for (int32_t i = 0; i < n; ++i) {
        ROAD_HEAD head;
        RoadLengths lengths;
        if (!in.ReadRecord(&head) || !SkipArray<ROAD_STATION>(in, head.station_count) ||
            !in.ReadRecord(&lengths) || !in.CountFits(lengths.polyline_count, sizeof(PolylineHead))) {
            return false;
        }
        for (int32_t k = 0; k < lengths.polyline_count; ++k) {
            PolylineHead poly;
            if (!in.ReadRecord(&poly) || !SkipArray<DPT>(in, poly.count)) return false;
        }
        if (!SkipArray<CIRL>(in, lengths.arc_count)) return false;
    }
    return true;
}

}  // namespace

ULONGLONG CRouteList::SeekToTop(const char* path) {
    CClosoidList clothoids;
    return clothoids.SeekToEnd(path);
}

ULONGLONG CRouteList::SeekToEnd(const char* path) {
    if (!TagHasSection()) return 0;
    return SectionEnd(path, SeekToTop(path));
}

ULONGLONG CRouteList::SectionEnd(const char* path, ULONGLONG start) {
    if (start == 0 || path == nullptr || !TagHasSection() || !PathHoldsRoadMark(path)) return 0;
    return listcommon::WalkedSectionEnd(path, start, WalkRoads);
}

int CRouteList::ReadZemformat(CFile* f) {
    if (f == nullptr) return 0;
    return listcommon::ReadRestoringPosition(f, [&] {
        if (!TagHasSection() || !FileHoldsRoadMark(f)) return FreeMemory();
        StagedRoads staged;
        SectionIn in(f);
        if (!ReadRoads(in, &staged)) return 0;
        in.Finish();
        if (!Install(staged.Records(), staged.Size())) return 0;
        staged.HandOver();
        return 1;
    });
}

int CRouteList::WriteZemformat(CFile* f) {
    if (f == nullptr) return 0;
    if (!TagHasSection()) return 1;
    const long count = Count();
    if (No < 0 || !AllWritable(data, count)) return 0;
    try {
        SectionOut out(f);
        out.WriteInt32(static_cast<int32_t>(count));
        for (long i = 0; i < count; ++i) WriteRoad(out, data[i]);
        out.Flush();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}
