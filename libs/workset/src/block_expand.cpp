// Placed blocks in the buffer: an insertion expanded, with the masters of
// its nested insertions, into one placed-block record, by the block
// store's placing under the work buffer's rules.
#include <cstring>
#include <vector>

#include "objset/block_place.h"
#include "objset/objset.h"
#include "platform/memory.h"
#include "work_internal.h"

using namespace workset_internal;

namespace {

constexpr int kNoMaster = -999;

int FindMaster(const OBJECT* masters, long n, long regNo) {
    if (masters == nullptr) return kNoMaster;
    for (long i = 0; i < n; ++i)
        if (masters[i].head.reg_no == regNo) return static_cast<int>(i);
    return kNoMaster;
}

struct Placed {
    const OBJECT* master;
    NEST_PARAM param;
};

// The insertion's own master, then every nested head's, each by its head.
std::vector<Placed> PlacementsOf(const LINK& link, const OBJECT* masters, long n) {
    std::vector<Placed> out;
    auto add = [&](const OBJ_PARAM& head) {
        const int m = FindMaster(masters, n, head.reg_no);
        if (m >= 0) out.push_back({&masters[m], objset::PlacementOf(head, masters[m])});
    };
    add(link.head);
    if (link.levels != nullptr) {
        for (int32_t i = 0; i < link.level_count; ++i) {
            const NEST_LEVEL level = link.levels[i];
            if (level.heads == nullptr) continue;
            for (int32_t j = 0; j < level.head_count; ++j) add(level.heads[j]);
        }
    }
    return out;
}

constexpr int kBlockKinds = 11;  // the counts of a block, in OBJ_COUNT order

void CountsOf(const OBJ_COUNT& c, int32_t out[kBlockKinds]) { std::memcpy(out, &c, sizeof(OBJ_COUNT)); }
OBJ_COUNT CountsFrom(const int32_t in[kBlockKinds]) {
    OBJ_COUNT c;
    std::memcpy(&c, in, sizeof(OBJ_COUNT));
    return c;
}

template <typename T>
void Widest(T* a, T b) {
    if (b > *a) *a = b;
}

// The room of a placed block's arrays, the larger of each.
SlotRoom BlockRoom(SlotRoom a, const SlotRoom& b) {
    int32_t x[kBlockKinds];
    int32_t y[kBlockKinds];
    CountsOf(a.block, x);
    CountsOf(b.block, y);
    for (int k = 0; k < kBlockKinds; ++k) Widest(&x[k], y[k]);
    a.block = CountsFrom(x);
    Widest(&a.block_spline_points, b.block_spline_points);
    Widest(&a.block_poly_points, b.block_poly_points);
    Widest(&a.block_label_points, b.block_label_points);
    Widest(&a.block_balloon_points, b.block_balloon_points);
    HatchRoom& h = a.block_hatch;
    const HatchRoom& k = b.block_hatch;
    Widest(&h.pattern_lines, k.pattern_lines);
    Widest(&h.pattern_circles, k.pattern_circles);
    Widest(&h.points, k.points);
    Widest(&h.lines, k.lines);
    Widest(&h.circles, k.circles);
    Widest(&h.ellipses, k.ellipses);
    return a;
}

// The record of the insertion, its arrays from the page allocator with at
// least `base` room; false, `out` zero, when a master is damaged, the
// figures pass what a record counts or memory runs out. `room` gets the
// room the record was given.
bool Build(const LINK& link, const OBJECT* masters, long n, const SlotRoom& base, OBJECT* out, SlotRoom* room) {
    std::memset(static_cast<void*>(out), 0, sizeof(*out));
    const std::vector<Placed> placements = PlacementsOf(link, masters, n);
    int64_t sums[kBlockKinds] = {};
    SlotRoom need;
    for (const Placed& p : placements) {
        int32_t each[kBlockKinds];
        CountsOf(p.master->counts, each);
        for (int k = 0; k < kBlockKinds; ++k) {
            if (each[k] < 0) return false;
            sums[k] += each[k];
            if (sums[k] > INT32_MAX) return false;
        }
        Widen(kObjObject, reinterpret_cast<const char*>(p.master), &need);
    }
    int32_t summed[kBlockKinds];
    for (int k = 0; k < kBlockKinds; ++k) summed[k] = static_cast<int32_t>(sums[k]);
    const OBJ_COUNT total = CountsFrom(summed);
    need.block = total;
    *room = BlockRoom(need, base);
    char* record = reinterpret_cast<char*>(out);
    bool ok = Equip(kObjObject, record, *room);
    if (ok) {
        out->head = link.head;
        out->counts = total;
        DAT_BLK at = objset::SlotsOf(*out);
        for (const Placed& p : placements) {
            if (!objset::ExpandInto(*p.master, p.param, at, objset::PlaceRules::kWorkBuffer)) {
                ok = false;
                break;
            }
            objset::Advance(&at, *p.master);
        }
    }
    if (!ok) {
        FreeSlot(kObjObject, record, room);
        std::memset(static_cast<void*>(out), 0, sizeof(*out));
    }
    return ok;
}

// Puts `entries` (built already) at index `count` of the listed blocks'
// placed-block arrays, each grown by one and keeping its earlier entries.
// False, nothing changed, when memory runs out.
bool Append(const int* blocks, int nblocks, const OBJECT* entries, long count) {
    OBJECT* grown[2] = {nullptr, nullptr};
    for (int i = 0; i < nblocks; ++i) {
        grown[i] = static_cast<OBJECT*>(AllocateSlots(count + 1, sizeof(OBJECT)));
        if (grown[i] == nullptr) {
            for (int j = 0; j < i; ++j) VirtualFree(grown[j], 0, MEM_RELEASE);
            return false;
        }
    }
    for (int i = 0; i < nblocks; ++i) {
        const int b = blocks[i];
        OBJECT* old = static_cast<OBJECT*>(b == 1 ? CWorkList::obj.blk1[kObjObject] : CWorkList::obj.blk2[kObjObject]);
        const SlotRoom* known = RoomOf(kObjObject, b);
        const SlotRoom room = known != nullptr ? *known : SlotRoom{};
        const long slots = KnownSlots(kObjObject, b);
        // The entries moved keep arrays cut from the old array's allocation.
        const AttachedBlock attached = AttachedOf(kObjObject, b);
        if (old != nullptr) {
            // The entries in use move over with what they own; the slots
            // the array had beyond them go with their arrays.
            std::memcpy(static_cast<void*>(grown[i]), old, static_cast<size_t>(count) * sizeof(OBJECT));
            for (long s = count; s < slots; ++s) FreeSlot(kObjObject, reinterpret_cast<char*>(&old[s]), known);
            VirtualFree(old, 0, MEM_RELEASE);
        }
        grown[i][count] = entries[i];
        KeepArray(kObjObject, b, grown[i], count + 1, room, attached);
    }
    return true;
}

const SlotRoom& BaseRoom(int block) {
    static const SlotRoom none;
    const SlotRoom* known = RoomOf(kObjObject, block);
    return known != nullptr ? *known : none;
}

// The record of the insertion appended to one block.
bool AppendFromTable(const LINK* link, const OBJECT* masters, long n, int block) {
    if (link == nullptr) return false;
    const long count = CWorkList::obj.num[kObjObject] > 0 ? CWorkList::obj.num[kObjObject] : 0;
    OBJECT entry;
    SlotRoom room;
    if (!Build(*link, masters, n, BaseRoom(block), &entry, &room)) return false;
    if (!Append(&block, 1, &entry, count)) {
        FreeSlot(kObjObject, reinterpret_cast<char*>(&entry), &room);
        return false;
    }
    return true;
}

}  // namespace

int CWorkList::GetBlockNo(long regNo) { return FindMaster(mstr, no_mstr, regNo); }

int CWorkList::GetNestBlock(const OBJECT* m, const NEST_PARAM* p, const DAT_BLK* to) {
    if (m == nullptr || p == nullptr || to == nullptr) return 0;
    return objset::ExpandInto(*m, *p, *to, objset::PlaceRules::kWorkBuffer) ? 1 : 0;
}

int CWorkList::MakeObject(LINK* link) {
    if (link == nullptr) return 0;
    const long count = obj.num[kObjObject] > 0 ? obj.num[kObjObject] : 0;
    OBJECT entries[2];
    SlotRoom room;
    if (!Build(*link, CObjectList::master, CObjectList::no_mstr, BlockRoom(BaseRoom(1), BaseRoom(2)), &entries[0],
               &room))
        return 0;
    // Block 2's twin holds the same, in arrays of its own.
    std::memset(static_cast<void*>(&entries[1]), 0, sizeof(OBJECT));
    const bool twin = Equip(kObjObject, reinterpret_cast<char*>(&entries[1]), room);
    if (twin) CopyContents(kObjObject, reinterpret_cast<const char*>(&entries[0]), reinterpret_cast<char*>(&entries[1]));
    const int blocks[2] = {1, 2};
    if (!twin || !Append(blocks, 2, entries, count)) {
        for (OBJECT& e : entries) FreeSlot(kObjObject, reinterpret_cast<char*>(&e), &room);
        return 0;
    }
    obj_alloc = 1;
    return 1;
}

int CWorkList::MakeObject1(LINK* link) {
    if (!AppendFromTable(link, mstr, no_mstr, 1)) return 0;
    obj_alloc = 1;
    return 1;
}

int CWorkList::MakeObject2(LINK* link) {
    if (!AppendFromTable(link, mstr, no_mstr, 2)) return 0;
    obj_alloc = 1;
    return 1;
}
