// Where the single-figure store's records of one kind stand, for a reader
// that keeps what CSingleList::ReadRuns gave it and wants to know whether it
// may use that again instead of walking the store.
#pragma once

#include <cstdint>

namespace singleset {

// While two readings compare equal, the runs of every unit are still what
// ReadRuns gave for them, but for the units the area held at either
// reading, which callers may change in place without a change being
// counted: `changes` grows with every write of the kind's records and every
// kept copy let go, not with the paging that brings another unit in. Units
// are `capacity` records; a kind within its capacity is one unit, held.
struct RunsStanding {
    uint64_t changes = 0;
    int32_t count = 0;
    int32_t capacity = 0;
    int32_t held_unit = 0;  // not compared
    const char* area = nullptr;

    bool operator==(const RunsStanding& o) const {
        return changes == o.changes && count == o.count && capacity == o.capacity && area == o.area;
    }
    bool operator!=(const RunsStanding& o) const { return !(*this == o); }
};

// The kind's standing now; all zero for a kind outside the store's five.
RunsStanding StandingOf(int kind);

}  // namespace singleset
