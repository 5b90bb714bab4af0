// The record store of the element lists and the ids of appended elements.
//
// Store: the pillar, wall, opening and steel lists keep their records in one
// array from the page allocator (zero-filled), `capacity` records long, of
// which the first `used` are elements. It grows in whole blocks of 100
// records: the first growth to 100, then the array doubles (rounded up to a
// block), so that n appends copy fewer than n records overall.
// The stair and body lists may use the same growth for their record arrays.
//
// Ids: an appended element's figures are numbered from a base B, the tick
// count plus a seed of every element already in the list (all sums wrap as
// 32-bit integers). The base is only a proposal: the ids are taken from the
// process-wide id source (platform/ids.h) as one consecutive block, so they
// never repeat even when two appends in the same millisecond propose the
// same base. A reader that appends many elements keeps one IdSeedSum and
// adds each appended element to it, which gives every append the base it
// would get from the whole list without walking the list again.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/memory.h"
#include "records/figures.h"

namespace listcommon {

constexpr long kStoreBlock = 100;  // records per allocation block

// An index of a list of `count` elements.
inline bool IsIndexIn(long index, long count) { return index >= 0 && index < count; }

// `count` limited to 0 .. `capacity`.
inline int32_t UsableCount(int32_t count, int32_t capacity) {
    return count < 0 ? 0 : (count > capacity ? capacity : count);
}

// A figure count that fits `capacity` slots.
inline bool CountFits(int32_t count, int32_t capacity) { return count >= 0 && count <= capacity; }

// The capacity a store of `capacity` records grows to; 0 when no larger
// capacity can be held (the byte size of `recordBytes` records would
// overflow).
long NextCapacity(long capacity, size_t recordBytes);

// Moves `used` records of `size` bytes into a new zero-filled block of
// `capacity` records and releases the old one. False, changing nothing, when
// the allocator refuses.
bool MoveToNewBlock(void** data, long used, long capacity, size_t size);

// Makes room for one more record. 1 when the array grew, 0 when there was
// room, -1 when it could not grow (the store is then unchanged).
template <typename Record>
int GrowStore(Record*& data, long used, long& capacity) {
    if (used < capacity) return 0;
    const long next = NextCapacity(capacity, sizeof(Record));
    void* block = data;
    if (next == 0 || !MoveToNewBlock(&block, used, next, sizeof(Record))) return -1;
    data = static_cast<Record*>(block);
    capacity = next;
    return 1;
}

// Makes room for `wanted` records at once (a reader that knows its count).
// True when there is room; false, store unchanged, when it cannot be had.
// `moved`, when given, is set when the records went to a new block.
template <typename Record>
bool ReserveStore(Record*& data, long used, long& capacity, long wanted, bool* moved = nullptr) {
    if (moved != nullptr) *moved = false;
    if (wanted <= capacity) return true;
    long next = capacity;
    while (next < wanted) {
        next = NextCapacity(next, sizeof(Record));
        if (next == 0) return false;
    }
    void* block = data;
    if (!MoveToNewBlock(&block, used, next, sizeof(Record))) return false;
    data = static_cast<Record*>(block);
    capacity = next;
    if (moved != nullptr) *moved = true;
    return true;
}

// Releases the array; the store is then empty with no capacity.
template <typename Record>
void ReleaseStore(Record*& data, long& capacity) {
    if (data != nullptr) VirtualFree(data, 0, MEM_RELEASE);
    data = nullptr;
    capacity = 0;
}

// Removes record `index` of `used` by moving the last record into its slot.
template <typename Record>
void MoveLastInto(Record* data, long index, long used) {
    if (index != used - 1) std::memcpy(&data[index], &data[used - 1], sizeof(Record));
}

// 32-bit sums that wrap instead of overflowing.
inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t WrapSubtract(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// The part of the id base that the existing elements give. A list that
// keeps this sum up as its elements come, go and change (subtracting an
// element's seed before a change and adding it after) proposes every
// append's base without walking its records.
class IdSeedSum {
public:
    // cutup(x1 + y1) of a line.
    void AddLine(const LINE& line);
    // cutup(centre x + centre y) of a circle.
    void AddCircle(const CIRL& circle);
    // The first line slot and the first circle slot of an element, read
    // whatever its counts are (what the fixed-record lists add).
    void AddFirstSlots(const LINE& line, const CIRL& circle) {
        AddLine(line);
        AddCircle(circle);
    }
    // Takes an element's seed back out (before it changes or goes).
    void Remove(int32_t seed) { sum_ = WrapSubtract(sum_, seed); }
    void Add(int32_t seed) { sum_ = WrapAdd(sum_, seed); }
    int32_t Sum() const { return sum_; }
    void Clear() { sum_ = 0; }
    // The tick count plus the sum: the base an append proposes.
    int32_t ProposedBase() const;

private:
    int32_t sum_ = 0;
};

// The seed of a fixed-record element: cutup(x1 + y1) of its first line slot
// plus cutup(centre x + centre y) of its first circle slot, whatever its
// counts.
int32_t SeedOfFirstSlots(const LINE& line, const CIRL& circle);
// Its first line slot's part, cutup(x1 + y1): what a change of the lines
// alone changes in the seed.
int32_t SeedOfFirstLine(const LINE& line);

// Takes `count` consecutive ids for the figures of one append, proposing
// `base` for the first, and returns the first; the k-th figure gets
// first + k. At least one id is taken.
int32_t TakeIds(int32_t base, int32_t count);

// Writes the length and direction angle of a line from its ends.
void MeasureLine(LINE* line);

}  // namespace listcommon
