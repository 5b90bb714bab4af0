// The composite-element arrays: two blocks per kind from the page
// allocator, their attached arrays, and their release.
#include <cstring>
#include <limits>
#include <string>

#include "platform/file.h"
#include "platform/home.h"
#include "platform/memory.h"
#include "work_internal.h"

// Holds the two arrays per element kind that make up the composite part of the buffer, and keeps a
// private table of which arrays were allocated here, with how many slots and what attached
// storage. AllocateObjMemory sizes both blocks of a kind and enters them in that table; KeepArray
// enters arrays made elsewhere. A release compares the pointer in obj with the table entry: on a
// match it visits every slot, otherwise just the number the caller passes. Attached arrays go
// first, then the record arrays, then the table entry, because each step reads what the next one
// destroys.
OBJ_LST CWorkList::obj;
// 1 from the start of a sizing until FreeObjMemory; while it is 0, FreeObjMemory leaves the arrays
// alone and returns 0.
int CWorkList::obj_alloc = 0;
// The slot counts of the last sizing for hatchings, objects and links. Their releases put these
// back into obj.num, so that slots above the current count are visited even when the table does
// not know the array.
long CWorkList::no_hatch = 0;
long CWorkList::no_object = 0;
long CWorkList::no_link = 0;
// The number of level pairs per link, applied to every link by ReleaseObjMemory; 0 leaves each
// link's own level_count in force.
long CWorkList::no_nest = 0;

namespace {

// Indexed by the kObj constants, so the order here must follow theirs: record i of a kind lies at
// i * kObjSize[kind], and a wrong entry would make every walk of that kind land inside records. A
// missing last entry would compile as 0, for which AllocateSlots returns null.
constexpr size_t kObjSize[kObjKinds] = {
    sizeof(STREET),  sizeof(WALL),    sizeof(PILLAR),      sizeof(ARCOBJ),  sizeof(OPEN),
    sizeof(STEEL),   sizeof(SIGN),    sizeof(HATCH),       sizeof(OBJECT),  sizeof(LINK),
    sizeof(STAIR),   sizeof(KUTAI),   sizeof(MTEXT),       sizeof(MEASURE), sizeof(BMPDATA),
    sizeof(POLY),    sizeof(SPLN),    sizeof(LABEL),       sizeof(BALLOON), sizeof(CONTOUR),
    sizeof(SURVEY),  sizeof(SECTION), sizeof(PAPER_FRAME), sizeof(RCBONE),  sizeof(RCBMSR),
    sizeof(RCBSIGN), sizeof(CLOSOID), sizeof(ROAD)};

// The block arrays this buffer allocated, and their slots, so that a
// release also returns the attached arrays of slots above the count.
struct Allocated {
    // Compared with the pointer in obj before the rest of the entry is believed; an array put
    // there by other means does not match, and its slot count is then unknown.
    void* array = nullptr;
    long slots = 0;
    bool equipped = false;  // the sizing or the growth gave every slot `room`
    workset_internal::SlotRoom room;
    workset_internal::AttachedBlock attached;  // where the slots' arrays were cut from
};

// Forgets a block's array, returning the allocation its slots' arrays were
// cut from: the slots' own releases leave that to the block (the page
// allocator refuses the address of an array cut from it).
void Forget(Allocated& known) {
    // Must run after the slots have been released: an object's splines or a link's levels may lie
    // in this allocation and are read to find the arrays below them.
    workset_internal::ReleaseAttached(known.attached.base);
    known = Allocated{};
}
// The first index is the block less one, so block 2 of the walls is allocated[1][kObjWall].
Allocated allocated[2][kObjKinds];

// Returns the array to the allocator; the caller stores the null result in
// the (packed, so never referenced) field: `field = Freed(field)`.
template <typename T>
T* Freed(T* p) {
    // MEM_RELEASE takes a size of 0 and the address that VirtualAlloc returned, and frees the
    // whole allocation.
    if (p != nullptr) VirtualFree(const_cast<void*>(static_cast<const void*>(p)), 0, MEM_RELEASE);
    return nullptr;
}

using workset_internal::AllocateSlots;
using workset_internal::SlotRoom;

long Larger(long a, long b) { return a > b ? a : b; }

// Serves hatchings that are elements of their own and those nested in an object. The counts stay
// as they were; the null pointers are what make a second release harmless.
void FreeHatch(HATCH& h) {
    h.boundary_lines = Freed(h.boundary_lines);
    h.boundary_circles = Freed(h.boundary_circles);
    h.points = Freed(h.points);
    h.lines = Freed(h.lines);
    h.circles = Freed(h.circles);
    h.ellipses = Freed(h.ellipses);
}

// The point arrays of `count` records that each own one.
template <typename T>
void FreeEachPoints(T* items, int32_t count) {
    // The count can be above 0 with no array, as in a record released before, whose counts are not
    // reset.
    if (items == nullptr) return;
    for (int32_t i = 0; i < count; ++i) items[i].points = Freed(items[i].points);
}

template <typename T>
void FreeEachLeader(T* items, int32_t count) {
    if (items == nullptr) return;
    for (int32_t i = 0; i < count; ++i) items[i].leader_points = Freed(items[i].leader_points);
}

// Nested arrays are released before the array whose records point to them. With a room, the larger
// of count and room is visited: an object with a hatch_count of 1 in a slot with room for 4 has
// hatchings 0 to 3 released, not just the first. Without one, the record's own counts decide.
void FreeObject(OBJECT& o, const SlotRoom* room) {
    OBJ_COUNT n = o.counts;
    if (room != nullptr) {
        n.spline_count = static_cast<int32_t>(Larger(n.spline_count, room->block.spline_count));
        n.polyline_count = static_cast<int32_t>(Larger(n.polyline_count, room->block.polyline_count));
        n.label_count = static_cast<int32_t>(Larger(n.label_count, room->block.label_count));
        n.balloon_count = static_cast<int32_t>(Larger(n.balloon_count, room->block.balloon_count));
        n.hatch_count = static_cast<int32_t>(Larger(n.hatch_count, room->block.hatch_count));
    }
    o.points = Freed(o.points);
    o.lines = Freed(o.lines);
    o.circles = Freed(o.circles);
    o.ellipses = Freed(o.ellipses);
    o.texts = Freed(o.texts);
    FreeEachPoints(o.splines, n.spline_count);
    o.splines = Freed(o.splines);
    FreeEachPoints(o.polylines, n.polyline_count);
    o.polylines = Freed(o.polylines);
    FreeEachLeader(o.labels, n.label_count);
    o.labels = Freed(o.labels);
    FreeEachLeader(o.balloons, n.balloon_count);
    o.balloons = Freed(o.balloons);
    o.measures = Freed(o.measures);
    if (o.hatchings != nullptr) {
        for (int32_t i = 0; i < n.hatch_count; ++i) FreeHatch(o.hatchings[i]);
    }
    o.hatchings = Freed(o.hatchings);
}

void FreeLink(LINK& link, const SlotRoom* room) {
    // A link in use may have fewer levels than its slot was given; the heads of the spare levels
    // are released too.
    const long pairs = room != nullptr ? Larger(link.level_count, room->pairs) : link.level_count;
    if (link.levels != nullptr) {
        for (long i = 0; i < pairs; ++i)
            link.levels[i].heads = Freed(link.levels[i].heads);
    }
    link.levels = Freed(link.levels);
}

}  // namespace

namespace workset_internal {

// Releases what a record points to, never the record itself, and nulls each pointer, so a slot can
// be visited twice. The record must be zeroed or properly filled, since any pointer that is not
// null is handed to the allocator. A null room is right for a single record outside the buffer,
// such as a decoded one of the undo history.
void FreeSlot(int kind, char* record, const SlotRoom* room) {
    switch (kind) {
        case kObjHatch:
            FreeHatch(*reinterpret_cast<HATCH*>(record));
            break;
        case kObjObject:
            FreeObject(*reinterpret_cast<OBJECT*>(record), room);
            break;
        case kObjLink:
            FreeLink(*reinterpret_cast<LINK*>(record), room);
            break;
        case kObjStair: {
            auto& s = *reinterpret_cast<STAIR*>(record);
            s.lines = Freed(s.lines);
            s.circles = Freed(s.circles);
            break;
        }
        case kObjKutai:
            // Every frame is visited whatever the body's counts say, so unused frames must hold
            // null pointers. The same goes for the blocks of a section below.
            for (FRM_KTI& frame : reinterpret_cast<KUTAI*>(record)->frames) {
                frame.lines = Freed(frame.lines);
                frame.circles = Freed(frame.circles);
            }
            break;
        case kObjMtext:
            reinterpret_cast<MTEXT*>(record)->text = Freed(reinterpret_cast<MTEXT*>(record)->text);
            break;
        case kObjBitmap: {
            auto& b = *reinterpret_cast<BMPDATA*>(record);
            b.palette = Freed(b.palette);
            b.pixels = Freed(b.pixels);
            break;
        }
        case kObjPoly:
            reinterpret_cast<POLY*>(record)->points =
                Freed(reinterpret_cast<POLY*>(record)->points);
            break;
        case kObjSpline:
            reinterpret_cast<SPLN*>(record)->points =
                Freed(reinterpret_cast<SPLN*>(record)->points);
            break;
        case kObjLabel:
            reinterpret_cast<LABEL*>(record)->leader_points =
                Freed(reinterpret_cast<LABEL*>(record)->leader_points);
            break;
        case kObjBalloon:
            reinterpret_cast<BALLOON*>(record)->leader_points =
                Freed(reinterpret_cast<BALLOON*>(record)->leader_points);
            break;
        case kObjContour:
            reinterpret_cast<CONTOUR*>(record)->vertices =
                Freed(reinterpret_cast<CONTOUR*>(record)->vertices);
            break;
        case kObjSurvey: {
            auto& s = *reinterpret_cast<SURVEY*>(record);
            s.points = Freed(s.points);
            s.figures = Freed(s.figures);
            break;
        }
        case kObjSection: {
            auto& s = *reinterpret_cast<SECTION*>(record);
            s.rows = Freed(s.rows);
            s.lines = Freed(s.lines);
            s.texts = Freed(s.texts);
            s.table_lines = Freed(s.table_lines);
            s.table_texts = Freed(s.table_texts);
            for (PROFILE_BLOCK& block : s.blocks) {
                block.lines = Freed(block.lines);
                block.texts = Freed(block.texts);
            }
            break;
        }
        case kObjRebar: {
            auto& r = *reinterpret_cast<RCBONE*>(record);
            r.lines = Freed(r.lines);
            r.circles = Freed(r.circles);
            r.items = Freed(r.items);
            break;
        }
        case kObjClosoid:
            reinterpret_cast<CLOSOID*>(record)->points =
                Freed(reinterpret_cast<CLOSOID*>(record)->points);
            break;
        case kObjRoad: {
            auto& r = *reinterpret_cast<ROAD*>(record);
            r.stations = Freed(r.stations);
            FreeEachPoints(r.polylines,
                           room != nullptr ? Larger(r.polyline_count, room->polylines) : r.polyline_count);
            r.polylines = Freed(r.polylines);
            r.arcs = Freed(r.arcs);
            break;
        }
        default:
            break;  // kinds without attached arrays
    }
}

}  // namespace workset_internal

namespace {

using workset_internal::FreeSlot;

// Releases one kind in both blocks: the attached arrays of `visit` slots,
// or of every slot the buffer allocated when it knows the array, then both
// arrays when `freeArrays`. The arrays' pointers are left as they were
// unless `forget`.
void ReleaseKind(int kind, long visit, bool freeArrays, bool forget) {
    void** blocks[2] = {&CWorkList::obj.blk1[kind], &CWorkList::obj.blk2[kind]};
    for (int b = 0; b < 2; ++b) {
        char* array = static_cast<char*>(*blocks[b]);
        if (array == nullptr) continue;
        const Allocated& known = allocated[b][kind];
        // The record is reached through a reference to the whole struct and its fields are
        // assigned by value, as the packed fields cannot be bound to a reference themselves.
        const long slots = known.array == array ? known.slots : visit;
        const SlotRoom* room = known.array == array && known.equipped ? &known.room : nullptr;
        for (long i = 0; i < slots; ++i) FreeSlot(kind, array + i * kObjSize[kind], room);
    }
    if (freeArrays) {
        for (int b = 0; b < 2; ++b) {
            Allocated& known = allocated[b][kind];
            const bool mine = *blocks[b] != nullptr && known.array == *blocks[b];
            // Block 2 goes to KeepOrFreeSlots with its full size in bytes, which has to be worked
            // out before Forget clears known.slots.
            if (b == 1 && mine) {
                // Kept for the next command: no pointer may name it.
                workset_internal::KeepOrFreeSlots(*blocks[b], static_cast<size_t>(known.slots) * kObjSize[kind]);
                Forget(known);
                *blocks[b] = nullptr;
                continue;
            }
            // Reached by block 1, and by a block 2 array that is not in the table, whose size is
            // therefore not known.
            if (*blocks[b] != nullptr) VirtualFree(*blocks[b], 0, MEM_RELEASE);
            if (known.array == *blocks[b]) Forget(known);
            if (forget) *blocks[b] = nullptr;
        }
    }
}

// The releases of the kinds whose arrays go when a record is in use.
int ReleaseCounted(int kind) {
    // With a count of 0 the arrays stay allocated, and FreeObjMemory picks them up through the
    // table. Clearing the count makes a second call do nothing, which matters because block 1's
    // pointer still holds the released address.
    const int32_t n = CWorkList::obj.num[kind];
    if (n > 0) ReleaseKind(kind, n, true, false);
    CWorkList::obj.num[kind] = 0;
    return 1;
}

using workset_internal::DeleteHomeFile;

}  // namespace

namespace workset_internal {

void* AllocateSlots(long slots, size_t size) {
    if (slots <= 0 || size == 0) return nullptr;
    // Dividing avoids the overflow that the product could have. With a 32-bit size_t and records
    // of 1000 bytes, 4294967 slots pass and one more is refused.
    if (static_cast<unsigned long>(slots) > std::numeric_limits<size_t>::max() / size)
        return nullptr;
    // Pages fresh from VirtualAlloc are zeroed, so every slot starts with null pointers and zero
    // counts and can be released without having been used.
    return VirtualAlloc(nullptr, static_cast<size_t>(slots) * size, MEM_RESERVE | MEM_COMMIT,
                        PAGE_READWRITE);
}

void ReleaseAttached(void* base) {
    if (base != nullptr) VirtualFree(base, 0, MEM_RELEASE);
}

// Puts an array in obj and takes over its attached allocation. The record array it replaces is not
// released here, so the caller has to deal with that one. The old attached allocation goes unless
// the new entry names the same base, as when the slots keep arrays cut from it.
void KeepArray(int kind, int block, void* array, long slots, const SlotRoom& room, const AttachedBlock& attached) {
    (block == 1 ? CWorkList::obj.blk1 : CWorkList::obj.blk2)[kind] = array;
    Allocated& known = allocated[block - 1][kind];
    if (known.attached.base != attached.base) ReleaseAttached(known.attached.base);
    known.array = array;
    known.slots = array != nullptr ? slots : 0;
    known.equipped = true;
    known.room = room;
    known.attached = attached;
}

AttachedBlock AttachedOf(int kind, int block) {
    const Allocated& known = allocated[block - 1][kind];
    void* array = block == 1 ? CWorkList::obj.blk1[kind] : CWorkList::obj.blk2[kind];
    // The null test is needed because an empty table entry and an empty obj field would otherwise
    // count as a match.
    return known.array != nullptr && known.array == array ? known.attached : AttachedBlock{};
}

void ReleaseBlock(int kind, int block, long visit) {
    void*& field = (block == 1 ? CWorkList::obj.blk1 : CWorkList::obj.blk2)[kind];
    char* array = static_cast<char*>(field);
    if (array == nullptr) return;
    Allocated& known = allocated[block - 1][kind];
    const bool mine = known.array == array;
    const long slots = mine ? known.slots : visit;
    const SlotRoom* room = mine && known.equipped ? &known.room : nullptr;
    for (long i = 0; i < slots; ++i) FreeSlot(kind, array + i * kObjSize[kind], room);
    // Same rule as in ReleaseKind, for one block alone; the field is always nulled here, and the
    // other block and the count are left as they are.
    if (block == 2 && mine)
        KeepOrFreeSlots(array, static_cast<size_t>(known.slots) * kObjSize[kind]);
    else
        VirtualFree(array, 0, MEM_RELEASE);
    if (mine) Forget(known);
    field = nullptr;
}

long KnownSlots(int kind, int block) {
    const Allocated& known = allocated[block - 1][kind];
    void* array = block == 1 ? CWorkList::obj.blk1[kind] : CWorkList::obj.blk2[kind];
    return known.array != nullptr && known.array == array ? known.slots : 0;
}

const SlotRoom* RoomOf(int kind, int block) {
    const Allocated& known = allocated[block - 1][kind];
    void* array = block == 1 ? CWorkList::obj.blk1[kind] : CWorkList::obj.blk2[kind];
    return known.array != nullptr && known.array == array && known.equipped ? &known.room : nullptr;
}

}  // namespace workset_internal

size_t WorkObjRecordSize(int kind) { return kind >= 0 && kind < kObjKinds ? kObjSize[kind] : 0; }

// The range check belongs here, as KnownSlots indexes the table unchecked. The result is the
// capacity, not the count: after a sizing for 50 walls it is 50 while obj.num is still 0.
long CWorkList::SlotsOf(int kind, int block) {
    if (kind < 0 || kind >= kObjKinds || block < 1 || block > 2) return 0;
    return workset_internal::KnownSlots(kind, block);
}

int CWorkList::AllocateObjMemory(OBJ_NO* sizes) {
    // The old contents go first, so they are lost even when the sizes turn out to be null or
    // negative.
    FreeObjMemory();
    if (sizes == nullptr) return 0;
    for (int32_t n : sizes->no) {
        if (n < 0) return 0;
    }
    obj_alloc = 1;  // so that a failure below is undone by FreeObjMemory
    for (int k = 0; k < kObjKinds; ++k) {
        const long n = sizes->no[k];
        if (n == 0) continue;
        obj.blk1[k] = AllocateSlots(n, kObjSize[k]);
        obj.blk2[k] = AllocateSlots(n, kObjSize[k]);
        // Entered before the null test: if block 2 could not be had, FreeObjMemory finds block 1
        // through this entry, the counts being 0. No slot has a room yet, so equipped is false.
        allocated[0][k] = Allocated{obj.blk1[k], n, false, {}, {}};
        allocated[1][k] = Allocated{obj.blk2[k], n, false, {}, {}};
        if (obj.blk1[k] == nullptr || obj.blk2[k] == nullptr) {
            FreeObjMemory();
            return 0;
        }
    }
    std::memset(obj.num, 0, sizeof(obj.num));
    no_hatch = sizes->no[kObjHatch];
    no_object = sizes->no[kObjObject];
    no_link = sizes->no[kObjLink];
    no_nest = 0;
    return 1;
}

// Order matters: the releases by kind use the counts and the table, the sweep then compares the
// table with the pointers in obj, and obj is zeroed last. ForgetZeroPast is called even when
// nothing is allocated.
int CWorkList::FreeObjMemory() {
    ForgetZeroPast();
    if (obj_alloc == 0) return 0;
    ReleaseStrMemory();
    ReleaseWllMemory();
    ReleasePllMemory();
    ReleaseArcMemory();
    ReleaseOpnMemory();
    ReleaseStlMemory();
    ReleaseSgnMemory();
    ReleaseHchMemory();
    ReleaseObjMemory();
    ReleaseStaMemory();
    ReleaseKtiMemory();
    ReleaseMtxMemory();
    ReleaseMsrMemory();
    ReleaseBmpMemory();
    ReleaseSplMemory();
    ReleasePlyMemory();
    ReleaseLabMemory();
    ReleaseBlnMemory();
    ReleaseCtrMemory();
    ReleaseSrvMemory();
    ReleaseSecMemory();
    ReleasePfrmMemory();
    ReleaseRcbMemory();
    ReleaseRcbmsrMemory();
    ReleaseRcbsignMemory();
    ReleaseClosoidMemory();
    ReleaseRoadMemory();
    // Arrays of kinds whose count stayed 0 are the buffer's too.
    for (int k = 0; k < kObjKinds; ++k) {
        for (int b = 0; b < 2; ++b) {
            if (allocated[b][k].array != nullptr) {
                void* array = allocated[b][k].array;
                if (array == (b == 0 ? obj.blk1[k] : obj.blk2[k])) {
                    // Frees the attached arrays in both blocks. The visit count of 0 matters on
                    // the second pass: block 1 is then gone and its entry cleared, but obj still
                    // holds its address, and 0 keeps its slots from being read.
                    ReleaseKind(k, 0, false, false);
                    if (b == 1)
                        workset_internal::KeepOrFreeSlots(array, static_cast<size_t>(allocated[b][k].slots) * kObjSize[k]);
                    else
                        VirtualFree(array, 0, MEM_RELEASE);
                }
                Forget(allocated[b][k]);
            }
        }
    }
    std::memset(&obj, 0, sizeof(obj));
    no_hatch = no_object = no_link = no_nest = 0;
    obj_alloc = 0;
    DeleteHomeFile("TEMP\\obj_master.dat");
    DeleteHomeFile("TEMP\\obj_str.zem");
    return 1;
}

int CWorkList::ReleaseHchMemory() {
    // An array sized but never filled is left to the sweep in FreeObjMemory.
    if (obj.num[kObjHatch] <= 0) return 0;
    if (no_hatch > 0) obj.num[kObjHatch] = static_cast<int32_t>(no_hatch);
    ReleaseKind(kObjHatch, obj.num[kObjHatch], true, false);
    no_hatch = 0;
    obj.num[kObjHatch] = 0;
    return 1;
}

int CWorkList::ReleaseObjMemory() {
    // Unlike the counted releases, this one runs at a count of 0 as well and nulls the pointers of
    // both kinds, so a repeated call finds nothing to release.
    if (no_object > 0) obj.num[kObjObject] = static_cast<int32_t>(no_object);
    ReleaseKind(kObjObject, obj.num[kObjObject], true, true);
    if (no_link > 0) obj.num[kObjLink] = static_cast<int32_t>(no_link);
    if (no_nest > 0) {
        // Every link then holds the pairs the sizing gave it.
        for (void* array : {obj.blk1[kObjLink], obj.blk2[kObjLink]}) {
            if (array == nullptr) continue;
            auto* links = static_cast<LINK*>(array);
            const long slots = SlotsOf(kObjLink, array == obj.blk1[kObjLink] ? 1 : 2);
            const long visit = slots > 0 ? slots : obj.num[kObjLink];
            // Raises the level_count that FreeLink goes by, so it has to come before the
            // ReleaseKind of the links. With a no_nest of 3, a link using one level still has the
            // heads of all three released.
            for (long i = 0; i < visit; ++i) links[i].level_count = static_cast<int32_t>(no_nest);
        }
    }
    ReleaseKind(kObjLink, obj.num[kObjLink], true, true);
    no_object = no_link = no_nest = 0;
    obj.num[kObjObject] = 0;
    obj.num[kObjLink] = 0;
    return 1;
}

int CWorkList::ReleaseClosoidMemory() { return ReleaseCounted(kObjClosoid); }
int CWorkList::ReleaseRoadMemory() { return ReleaseCounted(kObjRoad); }

#define WORK_RELEASE(Tag, kind) \
    int CWorkList::Release##Tag##Memory() { return ReleaseCounted(kind); }

WORK_RELEASE(Str, kObjStreet)
WORK_RELEASE(Wll, kObjWall)
WORK_RELEASE(Pll, kObjPillar)
WORK_RELEASE(Arc, kObjArcObj)
WORK_RELEASE(Opn, kObjOpen)
WORK_RELEASE(Stl, kObjSteel)
WORK_RELEASE(Sgn, kObjSign)
WORK_RELEASE(Sta, kObjStair)
WORK_RELEASE(Kti, kObjKutai)
WORK_RELEASE(Mtx, kObjMtext)
WORK_RELEASE(Msr, kObjMeasure)
WORK_RELEASE(Bmp, kObjBitmap)
WORK_RELEASE(Ply, kObjPoly)
WORK_RELEASE(Spl, kObjSpline)
WORK_RELEASE(Lab, kObjLabel)
WORK_RELEASE(Bln, kObjBalloon)
WORK_RELEASE(Ctr, kObjContour)
WORK_RELEASE(Srv, kObjSurvey)
WORK_RELEASE(Sec, kObjSection)
WORK_RELEASE(Pfrm, kObjFrame)
WORK_RELEASE(Rcb, kObjRebar)
WORK_RELEASE(Rcbmsr, kObjRebarDim)
WORK_RELEASE(Rcbsign, kObjRebarMark)

#undef WORK_RELEASE

int CWorkList::ExistData() {
    // 64 bits wide, as two counts of 2000000000 would already overflow an int32_t. Links are left
    // out, so a buffer holding nothing but links counts as empty.
    int64_t sum = 0;
    for (int kind = 0; kind < kWorkKinds; ++kind) sum += data.pos.count[kind];
    for (int k = 0; k < kObjKinds; ++k) {
        if (k != kObjLink) sum += obj.num[k];
    }
    return sum > 0 ? 1 : 0;
}
