/*
 * Deep copying and releasing of a road's arrays, built so that a half-made copy can be released
 * like a whole one. CopyArrays assembles the copy in a local road and hands over its pointers only
 * once every allocation has succeeded.
 */
#include "road_arrays.h"

#include <cstring>
#include <new>

namespace route {

namespace {

bool HasArray(int32_t count, const void* array) { return count >= 0 && (count == 0 || array != nullptr); }

// A new array holding a copy of `n` items; null for none, and null with
// `made` cleared when memory cannot be had. (The pointer fields of the
// packed records cannot be handed on by address.)
template <typename Item>
Item* CopyOf(const Item* from, int32_t n, bool* made) {
    // Once one copy has failed, later calls return null without allocating, so the caller can test
    // `made` once after several calls.
    if (n <= 0 || !*made) return nullptr;
    Item* to = new (std::nothrow) Item[static_cast<size_t>(n)];
    if (to == nullptr) {
        *made = false;
        return nullptr;
    }
    std::memcpy(to, from, sizeof(Item) * static_cast<size_t>(n));
    return to;
}

}  // namespace

bool HoldsArrays(const ROAD& road) {
    if (!HasArray(road.head.station_count, road.stations) || !HasArray(road.polyline_count, road.polylines) ||
        !HasArray(road.arc_count, road.arcs)) {
        return false;
    }
    for (int32_t i = 0; i < road.polyline_count; ++i) {
        if (!HasArray(road.polylines[i].count, road.polylines[i].points)) return false;
    }
    return true;
}

bool CopyArrays(const ROAD& from, ROAD* to) {
    // `to` may start as a plain copy of `from`, as in MakeRoad; clearing its pointers first keeps
    // a failed copy from leaving the caller's arrays there to be released. `from` and `to` must be
    // different objects.
    to->stations = nullptr;
    to->polylines = nullptr;
    to->arcs = nullptr;
    ROAD copy = from;
    copy.polylines = nullptr;
    bool made = true;
    copy.stations = CopyOf(from.stations, from.head.station_count, &made);
    copy.arcs = CopyOf(from.arcs, from.arc_count, &made);
    if (made && from.polyline_count > 0) {
        // The () nulls every `points`: if the second of three polylines fails, ReleaseArrays still
        // walks all three entries and deletes null for the last two.
        copy.polylines = new (std::nothrow) POLY[static_cast<size_t>(from.polyline_count)]();
        made = copy.polylines != nullptr;
        for (int32_t i = 0; made && i < from.polyline_count; ++i) {
            copy.polylines[i].header = from.polylines[i].header;
            copy.polylines[i].count = from.polylines[i].count;
            copy.polylines[i].points = CopyOf(from.polylines[i].points, from.polylines[i].count, &made);
        }
    }
    if (!made) {
        ReleaseArrays(&copy);
        return false;
    }
    to->stations = copy.stations;
    to->polylines = copy.polylines;
    to->arcs = copy.arcs;
    return true;
}

// The vertex arrays go first, because only the table points to them. Counts stay unchanged.
void ReleaseArrays(ROAD* road) {
    if (road->polylines != nullptr) {
        for (int32_t i = 0; i < road->polyline_count; ++i) delete[] road->polylines[i].points;
    }
    delete[] road->polylines;
    delete[] road->stations;
    delete[] road->arcs;
    road->polylines = nullptr;
    road->stations = nullptr;
    road->arcs = nullptr;
}

}  // namespace route
