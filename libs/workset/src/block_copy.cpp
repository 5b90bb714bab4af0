// Block copies: one block of the buffer made equal to the other, and the
// growth of block 2 for the array copies.
#include <algorithm>
#include <cstring>

#include "platform/memory.h"
#include "work_internal.h"
#include "workset/element_walk.h"

using namespace workset_internal;

namespace {

// The id must stay the first field of every single record, since the copies begin this many bytes
// in.
constexpr size_t kIdBytes = sizeof(int32_t);  // a figure's id, kept by the target

// The end of the furthest position the walk hands over inside the record.
struct PositionsEnd {
    const char* record;
    size_t size;
    size_t end = 0;

    // Positions outside the record, such as those in arrays of their own, are ignored. Inside it
    // the furthest end wins: a 16-byte position at offset 40 gives 56.
    template <typename T>
    void operator()(T& position) {
        const char* at = reinterpret_cast<const char*>(&position);
        if (at >= record && at + sizeof(T) <= record + size)
            end = std::max(end, static_cast<size_t>(at - record) + sizeof(T));
    }
    void Survey(DPT& p, double) { (*this)(p); }
};

// What a copy told of the block-2 slots it wrote into, per kind.
struct ZeroTails {
    // The slot address and the count identify the block the bounds were told for. The defaults,
    // null and -1, match no block.
    const void* slots = nullptr;
    int32_t count = -1;
    std::vector<int32_t> bounds;
};
ZeroTails g_zero_tails[kObjKinds];

}  // namespace

// Each page buffer holds block 1 in its lower half and block 2 in its upper half, so a copy stays
// within one page. Ids are left alone, so the target's figures keep their own. A paging failure
// ends only the kind it struck; the others are still copied and the result reports it.
int CWorkList::CopySngData(int from) {
    int result = 1;
    if (TopWorkList() == kPagingFailed) result = kPagingFailed;
    RewindCursors();
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        const size_t size = kRecordSize[kind];
        char* page = PageBufferOf(kind);
        const long count = data.pos.count[kind];
        // Whole half pages are copied, so the last one includes slots past the count. If a half
        // page were 100 records, a count of 250 would take three turns.
        for (long n = 0; n < count; n += kWorkHalfPage) {
            char* source = page + (from == 1 ? 0 : kWorkHalfPage * size);
            char* target = page + (from == 1 ? kWorkHalfPage * size : 0);
            for (int i = 0; i < kWorkHalfPage; ++i) {
                std::memcpy(target + i * size + kIdBytes, source + i * size + kIdBytes, size - kIdBytes);
            }
            if (ReadWrite(kind) != 0) {
                result = kPagingFailed;
                break;
            }
        }
        if (Eof(kind) == kPagingFailed) result = kPagingFailed;
    }
    return result;
}

int CWorkList::CopySngData1() { return CopySngData(1); }
int CWorkList::CopySngData2() { return CopySngData(2); }

// Copies the records into slots that must already exist; a kind lacking either block is skipped.
// The kept zero bounds are dropped first because the copy may write into the very slots they
// describe.
int CWorkList::CopyObjData(int from) {
    ForgetZeroPast();
    for (int k = 0; k < kObjKinds; ++k) {
        if (k == kObjLink) continue;  // written by whoever places blocks
        const char* source = static_cast<const char*>(from == 1 ? obj.blk1[k] : obj.blk2[k]);
        char* target = static_cast<char*>(from == 1 ? obj.blk2[k] : obj.blk1[k]);
        if (source == nullptr || target == nullptr) continue;
        const size_t size = WorkObjRecordSize(k);
        for (long i = 0; i < obj.num[k]; ++i) CopyContents(k, source + i * size, target + i * size);
    }
    return 1;
}

int CWorkList::CopyObjData1() { return CopyObjData(1); }
int CWorkList::CopyObjData2() { return CopyObjData(2); }

void CWorkList::CopyObjRecord(int kind, const void* from, void* to) {
    CopyContents(kind, static_cast<const char*>(from), static_cast<char*>(to));
}

// Gives the length of the record up to its last nonzero byte, or -1 for a kind that can't be
// copied as bytes. For a 200-byte record whose last nonzero byte is at offset 70, the line steps
// bring n to 136 and 72, the eight-byte step stops at once, and the byte step ends at 71.
long CWorkList::PlainObjRecordBytes(int kind, const void* record) {
    if (kind < 0 || kind >= kObjKinds || record == nullptr || !CopiedByteForByte(kind)) return -1;
    const char* bytes = static_cast<const char*>(record);
    size_t n = WorkObjRecordSize(kind);
    // A cache line, then eight bytes at a time over the zero tail of the
    // unused figure slots.
    constexpr size_t kLine = 64;
    while (n >= kLine) {
        uint64_t words[kLine / sizeof(uint64_t)];
        std::memcpy(words, bytes + n - kLine, kLine);
        uint64_t any = 0;
        for (uint64_t w : words) any |= w;
        if (any != 0) break;
        n -= kLine;
    }
    while (n >= sizeof(uint64_t)) {
        uint64_t tail;
        std::memcpy(&tail, bytes + n - sizeof tail, sizeof tail);
        if (tail != 0) break;
        n -= sizeof tail;
    }
    while (n > 0 && bytes[n - 1] == 0) --n;
    return static_cast<long>(n);
}

// The same measure for a caller who already knows a bound. Bytes at or past it are not looked at,
// so a nonzero byte there would go unnoticed.
long CWorkList::PlainObjRecordBytes(int kind, const void* record, long within) {
    if (kind < 0 || kind >= kObjKinds || record == nullptr || !CopiedByteForByte(kind)) return -1;
    const char* bytes = static_cast<const char*>(record);
    long n = std::clamp<long>(within, 0, static_cast<long>(WorkObjRecordSize(kind)));
    while (n > 0 && bytes[n - 1] == 0) --n;
    return n;
}

// Tells how many bytes a copy needs when its positions and id are to be changed afterwards. The
// nonzero length alone is too short, since a position at 0,0 may lie beyond it: with 71 nonzero
// bytes and a last position ending at 96, the answer is 96.
long CWorkList::PlainObjCopyBytes(int kind, const void* record) {
    const long plain = PlainObjRecordBytes(kind, record);
    if (plain < 0) return -1;
    const size_t size = WorkObjRecordSize(kind);
    // The walk only measures here.
    PositionsEnd walk{static_cast<const char*>(record), size};
    workset_edit::Positions(kind, const_cast<char*>(static_cast<const char*>(record)), 2, walk,
                            workset_edit::kBodyFramesAlways);
    // An element's own id lies in its first eight bytes.
    const size_t head = std::min<size_t>(2 * kIdBytes, size);
    return static_cast<long>(std::max({static_cast<size_t>(plain), walk.end, head}));
}

void CWorkList::KeepZeroPast(int kind, std::vector<int32_t> bounds) {
    if (kind < 0 || kind >= kObjKinds) return;
    ZeroTails& kept = g_zero_tails[kind];
    kept.slots = obj.blk2[kind];
    kept.count = obj.num[kind];
    kept.bounds = std::move(bounds);
}

// Answers with a bound only while block 2 still has the address and count it was kept for,
// otherwise -1. New contents in the same slots are not noticed, so code that rewrites them must
// call ForgetZeroPast, as CopyObjData and ExtendObjMemory do.
long CWorkList::ZeroPast(int kind, long slot) {
    if (kind < 0 || kind >= kObjKinds) return -1;
    const ZeroTails& kept = g_zero_tails[kind];
    if (kept.slots == nullptr || kept.slots != obj.blk2[kind] || kept.count != obj.num[kind] || slot < 0 ||
        static_cast<size_t>(slot) >= kept.bounds.size() || slot >= kept.count)
        return -1;
    return kept.bounds[static_cast<size_t>(slot)];
}

void CWorkList::ForgetZeroPast() {
    for (ZeroTails& kept : g_zero_tails) kept = ZeroTails{};
}

bool CWorkList::PlainObjKind(int kind) { return kind >= 0 && kind < kObjKinds && CopiedByteForByte(kind); }

// Only the single figures' result is returned; nothing is lost by that, as CopyObjData returns 1
// in every case.
int CWorkList::Copy1blkTo2blk() {
    const int single = CopySngData1();
    CopyObjData1();
    return single;
}

int CWorkList::Copy2blkTo1blk() {
    const int single = CopySngData2();
    CopyObjData2();
    return single;
}

// Gives block 2 at least the wanted number of slots per kind and carries its used records over;
// the counts in obj.num do not change. It returns 1 even when memory runs out, so a caller must
// look at obj_failed.
int CWorkList::ExtendObjMemory(OBJ_NO* want) {
    obj_failed = 0;
    ForgetZeroPast();
    if (want == nullptr) return 1;
    for (int k = 0; k < kObjKinds; ++k) {
        const long n = want->no[k];
        const long used = obj.num[k] > 0 ? obj.num[k] : 0;
        if (n <= used) continue;
        const size_t size = WorkObjRecordSize(k);
        // Room for every record held in either block, so that block 1 and
        // the carried block-2 records both fit.
        SlotRoom room;
        for (const void* block : {obj.blk1[k], obj.blk2[k]}) {
            if (block == nullptr) continue;
            for (long i = 0; i < used; ++i) Widen(k, static_cast<const char*>(block) + i * size, &room);
        }
        if (k == kObjLink && room.pairs < no_nest) room.pairs = no_nest;

        char* grown = static_cast<char*>(GrowthSlots(n, size));
        AttachedBlock attached;
        if (grown == nullptr || !EquipArray(k, grown, n, room, &attached)) {
            if (grown != nullptr) KeepOrFreeSlots(grown, static_cast<size_t>(n) * size);
            obj_failed = 1;  // block 2 of this kind stays as it was
            continue;
        }
        const char* old = static_cast<const char*>(obj.blk2[k]);
        if (old != nullptr)
            for (long i = 0; i < used; ++i) CopyContents(k, old + i * size, grown + i * size);
        // The old array may be released only now, after its records have been copied out of it.
        ReleaseBlock(k, 2, used);
        KeepArray(k, 2, grown, n, room, attached);
        obj_alloc = 1;
    }
    return 1;
}
