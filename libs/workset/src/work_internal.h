// What the work buffer's sources share: one kind of the paged section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "workset/workset.h"

struct CWorkList::PageKind {
    char* area;     // the kind's N records in this program's areas
    size_t size;    // bytes of one record
    long capacity;  // N
    char* buffer;   // the page buffer in `data`
    int kind;       // its counts and cursors in `data.pos`

    // The spill file of this program; its path is formed when first asked
    // for, as most page moves stay within the areas. Empty when it cannot
    // be formed.
    const std::string& Spill() const;

    // `data.pos` lies unaligned in the packed `data`: its fields are read
    // and written by value, never through pointers.
    int32_t Count() const { return CWorkList::data.pos.count[kind]; }
    void SetCount(int32_t n) const { CWorkList::data.pos.count[kind] = n; }
    int16_t Page() const { return CWorkList::data.pos.page[kind]; }
    void SetPage(int p) const { CWorkList::data.pos.page[kind] = static_cast<int16_t>(p); }
    int16_t FilePage() const { return CWorkList::data.pos.window[kind]; }
    void SetFilePage(int f) const { CWorkList::data.pos.window[kind] = static_cast<int16_t>(f); }

    long Half() const { return capacity / 2; }
    int64_t PageBytes() const { return static_cast<int64_t>(kWorkPageRecords) * size; }
    int64_t HalfBytes() const { return static_cast<int64_t>(kWorkHalfPage) * size; }
    int64_t WindowBytes() const { return static_cast<int64_t>(capacity) * size; }
    // Block-1 record i within a window image or a spill file.
    int64_t Offset(long i) const {
        return (i / kWorkHalfPage) * PageBytes() + (i % kWorkHalfPage) * static_cast<int64_t>(size);
    }

private:
    mutable std::string spill_;
    mutable bool spill_formed_ = false;
};

namespace workset_internal {

// Spill-file suffixes and record sizes in kind order.
extern const char* const kSuffix[kWorkKinds];
extern const size_t kRecordSize[kWorkKinds];

// The page buffer of a single-figure kind in `data`: block 1 at its
// start, block 2 from record 100.
inline char* PageBufferOf(int kind) {
    char* const buffers[kWorkKinds] = {
        reinterpret_cast<char*>(CWorkList::data.ptdt), reinterpret_cast<char*>(CWorkList::data.line),
        reinterpret_cast<char*>(CWorkList::data.cirl), reinterpret_cast<char*>(CWorkList::data.daen),
        reinterpret_cast<char*>(CWorkList::data.word)};
    return buffers[kind];
}

// Deletes a file of the home folder ("TEMP\\obj_master.dat"); a missing one
// is no error.
void DeleteHomeFile(const char* relative);

}  // namespace workset_internal

namespace workset_internal {

// Room in the attached arrays of one element slot, as the sizing and the
// growth give it: each figure the largest count of its list that any record
// the slot must take can have.
struct HatchRoom {
    long pattern_lines = 0;  // the pair at the head (lines, circles)
    long pattern_circles = 0;
    long points = 0;  // the four lists behind it
    long lines = 0;
    long circles = 0;
    long ellipses = 0;
};
struct SlotRoom {
    HatchRoom hatch;            // a hatching
    OBJ_COUNT block{};          // a placed block's eleven arrays
    long block_spline_points = 0;
    long block_poly_points = 0;
    long block_label_points = 0;
    long block_balloon_points = 0;
    HatchRoom block_hatch;      // each hatching of a placed block
    long pairs = 0;             // a link's nested groups, and heads in each
    long heads = 0;
    long lines = 0;             // stair, body sub-blocks, rebar, section
    long circles = 0;
    long points = 0;            // polyline, spline, leaders, contour, survey, clothoid
    long bytes = 0;             // multi-line text; bitmap palette
    long pixel_bytes = 0;       // bitmap
    long rows = 0;              // section
    long texts = 0;
    long table_lines = 0;
    long table_texts = 0;
    long block_lines = 0;       // each of a section's ten blocks
    long block_texts = 0;
    long items = 0;             // rebar items, road stations
    long polylines = 0;         // road
    long poly_points = 0;
    long arcs = 0;
};

// Bytes of a bitmap's pixel rows (each padded to 4 bytes); 0 for a size
// that does not make sense.
long BitmapPixelBytes(const BMPDATA& b);
// Widens `room` so that the slot can take `record` of `kind`.
void Widen(int kind, const char* record, SlotRoom* room);
// Where the attached arrays of a block's slots are cut from: one
// allocation, in turn, never past its end.
class SlotCutter {
public:
    SlotCutter(char* begin, char* end) : next_(begin), end_(end) {}
    // The next `n` records of `size` bytes; null when they do not fit.
    void* Cut(long n, size_t size);

private:
    char* next_;
    char* end_;
};

// Gives the zeroed slot its attached arrays, cut from `from` or each of its
// own without one; false when memory ran out (what was given stays
// attached, for the release).
bool Equip(int kind, char* slot, const SlotRoom& room, SlotCutter* from = nullptr);
// Bytes of the attached arrays Equip cuts for one slot of `kind` with
// `room`; SIZE_MAX when they could never be had.
size_t AttachedBytes(int kind, const SlotRoom& room);
// The one allocation the attached arrays of a block's slots are cut from.
struct AttachedBlock {
    void* base = nullptr;  // null when the slots need none
    size_t bytes = 0;      // as asked for
};
// Equips the `slots` zeroed records of `array` with `room`, their attached
// arrays cut from one allocation, which `*attached` gets; false when it
// cannot be had, the slots left as they were.
bool EquipArray(int kind, char* array, long slots, const SlotRoom& room, AttachedBlock* attached);
// Returns the allocation (none: nothing).
void ReleaseAttached(void* base);
// Frees the slot's attached arrays: those of its counts, or those of its
// room where that is larger (slots equipped but not filled).
void FreeSlot(int kind, char* slot, const SlotRoom* room);
// Copies `from` over `to` field by field, attached arrays by contents into
// those `to` owns; `to` keeps its pointers. The caller gave `to` room.
void CopyContents(int kind, const char* from, char* to);
// Whether CopyContents copies a record of `kind` byte for byte (it owns no
// attached arrays).
bool CopiedByteForByte(int kind);

// The page allocator: `slots` zeroed records of `size` bytes; null for 0
// or when memory cannot be had.
void* AllocateSlots(long slots, size_t size);
// Makes `array` of `slots` records, each equipped with `room`, the block's
// array of `kind` in `obj` and known to the releases, which also return
// `attached`, the allocation its slots' arrays were cut from.
void KeepArray(int kind, int block, void* array, long slots, const SlotRoom& room, const AttachedBlock& attached);
// The allocation the attached arrays of a block's slots were cut from.
AttachedBlock AttachedOf(int kind, int block);
// Frees a block's array of `kind` with its slots' attached arrays (all
// its slots when the buffer made it, else `visit`) and forgets it.
void ReleaseBlock(int kind, int block, long visit);
// Block-2 arrays kept from one command to the next (kept_slots.cpp): those
// of at least kKeptAtLeast bytes, at most kKeptArrays of them and
// kKeptBytes in all, the oldest given back first, all of them when memory
// for a growth cannot otherwise be had.
constexpr size_t kKeptBytes = size_t{256} << 20;
constexpr size_t kKeptAtLeast = size_t{1} << 20;
constexpr size_t kKeptArrays = 4;
// Block 2's grown array of `slots` zeroed records of `size` bytes: a kept
// one when one is large enough, else fresh pages; null when memory cannot
// be had even with the kept arrays given back.
void* GrowthSlots(long slots, size_t size);
// A kept array holding `slots` records of `size` bytes, all zero; null when
// none is kept that large.
void* TakeKeptSlots(long slots, size_t size);
// Keeps `array` of `bytes` (its touched pages zeroed) for a later growth, or
// frees it when it is smaller than kKeptAtLeast or larger than the reserve.
void KeepOrFreeSlots(void* array, size_t bytes);
void GiveBackKeptSlots();
// The bytes of the arrays kept.
size_t KeptSlotBytes();
// Slots of a block's array that the buffer made (0 for one it did not).
long KnownSlots(int kind, int block);
// The room the buffer gave the slots of a block's array (null when it does
// not know the array).
const SlotRoom* RoomOf(int kind, int block);

}  // namespace workset_internal
