// The block store's arrays: their growth, appends, removals and the
// replacement of the whole store, and the numbers an addition takes.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "block_records.h"

namespace objset {

// Records to walk: the placed objects (and links) and the masters, within
// the store's own capacity when the arrays are the store's.
long PlacedCount();
long LinkCount();
long MasterCount();

// Whether data and insert are the store's own arrays (or none).
bool OwnsPlaced();

// Room for one more placed object with its link, or one more master. False,
// nothing changed, when an array is not the store's own (other code pointed
// it elsewhere) or memory cannot be had.
bool ReservePlaced();
bool ReserveMaster();
// Appends after a successful reserve; the store takes the records' arrays.
void AppendPlaced(const OBJECT& placed, const LINK& link);
void AppendMaster(const OBJECT& m);

// Removes placed object i with its arrays: the last one takes its slot,
// and No falls by one. Remove its link first.
void RemovePlaced(long i);
// Removes link k with its levels (No stays); with `keepOrder` the links
// behind it close the gap, else the last link takes its slot.
void RemoveLink(long k, bool keepOrder);
// Replaces the placed objects by the one given, whose arrays the store
// takes; links and masters stay. False, nothing changed, when memory
// cannot be had or the array is not the store's own.
bool ReplacePlaced(const OBJECT& placed);
// Releases the arrays of placed objects and links once none is left.
void ReleaseEmptyPlaced();

// Replaces the whole store by the staged masters, links and placed objects,
// taking their arrays over. False, nothing changed, when memory cannot be
// had.
bool Install(StagedBlocks* staged);
// Empties the store.
void Empty();
// Replaces the masters by the staged ones, taking their arrays over;
// placed objects and links stay. False, nothing changed, when memory
// cannot be had.
bool ReplaceMasters(StagedBlocks* staged);

// A registration number no master, link or placed object uses yet.
int32_t NewRegisterNo();
// Whether a master, link or placed object uses the number.
bool NumberInUse(int32_t n);

// The first of `count` masters whose regNo is `regNo`; -999 for none.
int FindMaster(const OBJECT* masters, long count, int32_t regNo);

// The same, for many look-ups among masters that do not change meanwhile.
class MasterIndex {
public:
    MasterIndex(const OBJECT* masters, long count);
    int Find(int32_t regNo) const;

private:
    std::unordered_map<int32_t, int> first_;
};

// The group of the first master with that objNo that holds a figure (its
// first figure's); 0 when none does.
class GroupIndex {
public:
    GroupIndex(const OBJECT* masters, long count);
    int Find(int32_t objNo) const;

private:
    std::unordered_map<int32_t, int> group_;
};

}  // namespace objset
