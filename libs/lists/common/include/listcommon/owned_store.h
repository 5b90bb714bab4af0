// The store of a list whose records carry arrays of their own and that
// other code may point elsewhere: `data` is either the list's own array
// `block` (`capacity` records, the first `no` of them in use) or an array
// set from outside, which the list only reads and never frees or grows.
// The static members of such a list are handed in by reference.
//
// A reader stages the records it takes apart, arrays and all, and hands
// them to the list only when the whole section was good; what it staged is
// released otherwise.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "listcommon/store.h"

namespace listcommon {

// Whether appends and deletes may touch `data`: it is the list's own array,
// or none.
template <typename Record>
bool OwnsRecords(const Record* data, const Record* block) {
    return data == nullptr || data == block;
}

// Records to walk: those of `data`, within the list's own capacity when
// `data` is the list's array.
template <typename Record>
long RecordsToWalk(const Record* data, int32_t no, const Record* block, long capacity) {
    if (data == nullptr) return 0;
    if (data == block) return std::clamp<long>(no, 0, capacity);
    return std::max<long>(no, 0);
}

// Makes the list's own array current with room for one more record. False,
// store unchanged, when `data` is another's array or no room can be had.
template <typename Record>
bool GrowOwnedStore(Record*& data, int32_t no, Record*& block, long& capacity) {
    if (!OwnsRecords(data, block)) return false;
    if (GrowStore(block, RecordsToWalk(data, no, block, capacity), capacity) < 0) return false;
    data = block;
    return true;
}

// Releases the arrays of the records in use with `releaseArrays(Record*)`
// (only when they are the list's own) and the list's array: the list is
// then empty.
template <typename Record, typename ReleaseArrays>
void ReleaseOwnedStore(Record*& data, int32_t& no, Record*& block, long& capacity, ReleaseArrays releaseArrays) {
    if (data != nullptr && data == block) {
        const long used = RecordsToWalk(data, no, block, capacity);
        for (long i = 0; i < used; ++i) releaseArrays(&data[i]);
    }
    ReleaseStore(block, capacity);
    data = nullptr;
    no = 0;
}

// Takes record `index` of the `used` out of the list, its arrays already
// released: the last record takes its slot, whose bytes are cleared.
template <typename Record>
void RemoveOwnedRecord(Record* data, long index, long used, int32_t& no) {
    MoveLastInto(data, index, used);
    std::memset(static_cast<void*>(&data[used - 1]), 0, sizeof(Record));
    no = static_cast<int32_t>(used - 1);
}

// Empties the list with `freeList()` and makes a new array of room for
// `count` records its own, with none in use yet. False, list unchanged,
// when the room cannot be had.
template <typename Record, typename FreeList>
bool RenewOwnedStore(Record*& data, Record*& block, long& capacity, long count, FreeList freeList) {
    Record* fresh = nullptr;
    long room = 0;
    if (count > 0 && !ReserveStore(fresh, 0, room, count)) return false;
    freeList();
    block = fresh;
    capacity = room;
    data = fresh;
    return true;
}

// The records a reader has taken apart, each released with `Release`
// unless the list takes them over.
template <typename Record, void (*Release)(Record*)>
class StagedOwners {
public:
    StagedOwners() = default;
    StagedOwners(const StagedOwners&) = delete;
    StagedOwners& operator=(const StagedOwners&) = delete;
    ~StagedOwners() {
        for (Record& r : records_) Release(&r);
    }

    void Reserve(size_t n) { records_.reserve(n); }
    // Keeps `record`, whose arrays the holder then releases with the others.
    void Keep(const Record& record) { records_.push_back(record); }
    // A new zeroed record, which the holder releases with the others.
    Record* Add() {
        records_.push_back(Record{});
        return &records_.back();
    }
    Record* Records() { return records_.data(); }
    long Size() const { return static_cast<long>(records_.size()); }
    // The arrays now belong to the list.
    void HandOver() { records_.clear(); }

private:
    std::vector<Record> records_;
};

}  // namespace listcommon
