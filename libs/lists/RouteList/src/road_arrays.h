// The arrays a road owns: checking that its counts match them, copying and
// releasing them, and a road that owns its arrays for the span of a call.
#pragma once

#include <cstdint>

#include "records/civil.h"

namespace route {

// Every count is 0 or more and every positive count has its array: the
// stations, the polyline table, each polyline's vertices and the arcs.
bool HoldsArrays(const ROAD& road);

// Points `to`'s array fields at new copies of `from`'s arrays (counts as in
// `from`; a polyline entry keeps its header and count). False, with `to`'s
// array fields null and nothing held, when memory cannot be had. `from`
// must hold its arrays.
bool CopyArrays(const ROAD& from, ROAD* to);

// Releases the arrays of a road whose arrays this library made, and clears
// its pointer fields.
void ReleaseArrays(ROAD* road);

// A road whose arrays belong to it until Release.
class OwnedRoad {
public:
    OwnedRoad() = default;
    ~OwnedRoad() { ReleaseArrays(&road); }
    OwnedRoad(const OwnedRoad&) = delete;
    OwnedRoad& operator=(const OwnedRoad&) = delete;

    // Hands the road over with its arrays; the holder is then empty.
    ROAD Release() {
        const ROAD held = road;
        road = ROAD{};
        return held;
    }

    ROAD road{};
};

}  // namespace route
