// The end of every sizing of the element arrays: both blocks of each kind
// with their slots' attached arrays, sized for the largest element of the
// kind in the whole drawing, each block's arrays cut from one allocation
// (a mapping of its own for each would cost a page and a mapping for a
// head of 114 bytes, and the mappings a process may hold run out).
#include <cstring>

#include "sizing.h"

// Static, so one mark serves all work lists. SizeElements returns 1 on failure too, which leaves
// this as the sign that memory ran out.
int CWorkList::obj_failed = 0;

int CWorkList::ObjMemoryFailed() { return obj_failed; }

namespace workset_internal {

// Gives a view of the list, not a copy: it holds only while the drawing's list is neither moved
// nor resized.
DrawingList ListOf(int kind) {
    switch (kind) {
        case kObjStreet: {
            // The street count is held between 0 and the list's capacity, while the lists below
            // are checked for a null array and a count below 1.
            const long n = CStreetList::No < 0 ? 0 : CStreetList::No;
            return {reinterpret_cast<const char*>(CStreetList::data), n > kStreetCapacity ? kStreetCapacity : n};
        }
#define WORK_LIST(k, cls) \
    case k:               \
        return {reinterpret_cast<const char*>(cls::data), cls::data != nullptr && cls::No > 0 ? cls::No : 0};
        WORK_LIST(kObjWall, CWallList)
        WORK_LIST(kObjPillar, CPillarList)
        WORK_LIST(kObjArcObj, CArcObjList)
        WORK_LIST(kObjOpen, COpenwallList)
        WORK_LIST(kObjSteel, CSteelList)
        WORK_LIST(kObjSign, CSignList)
        WORK_LIST(kObjHatch, CHatchingList)
        WORK_LIST(kObjObject, CObjectList)
        WORK_LIST(kObjStair, CStairList)
        WORK_LIST(kObjKutai, CKutaiList)
        WORK_LIST(kObjMtext, CMtextList)
        WORK_LIST(kObjMeasure, CMeasureList)
        WORK_LIST(kObjBitmap, CBitmapList)
        WORK_LIST(kObjPoly, CPolyList)
        WORK_LIST(kObjSpline, CSplineList)
        WORK_LIST(kObjLabel, CLabelList)
        WORK_LIST(kObjBalloon, CBalloonList)
        WORK_LIST(kObjContour, CIsoLineList)
        WORK_LIST(kObjSurvey, CSurveyPtList)
        WORK_LIST(kObjSection, CCrossList)
        WORK_LIST(kObjFrame, CSheetFrameList)
        WORK_LIST(kObjRebar, CRebarList)
        WORK_LIST(kObjRebarDim, CRebarDimList)
        WORK_LIST(kObjRebarMark, CRebarMarkList)
        WORK_LIST(kObjClosoid, CClosoidList)
        WORK_LIST(kObjRoad, CRouteList)
#undef WORK_LIST
        case kObjLink:
            // Links have no count of their own here: they share that of the placed blocks, so both
            // lists have the same length.
            return {reinterpret_cast<const char*>(CObjectList::insert),
                    CObjectList::insert != nullptr && CObjectList::No > 0 ? CObjectList::No : 0};
        default:
            return {nullptr, 0};
    }
}

// A group of the drawing's table: below its group count and its capacity.
const GROUP_REC* GroupOf(long g) {
    // Both limits are needed: the table's stored count could exceed the capacity it was given.
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || g < 0 || g >= t->head.groups || g >= CZemInfo::TableCapacity(0))
        return nullptr;
    return &t->group[g];
}

double GroupAngle(long g) {
    // The fallback of 0 means no turn, so a figure with an unknown group is tested where it lies.
    const GROUP_REC* group = GroupOf(g);
    return group != nullptr ? group->angle : 0.0;
}

bool Enabled(long g, long l) {
    const GROUP_REC* group = GroupOf(g);
    const _TABLE* t = CZemInfo::_tbl;
    // Only the low four bits of the flags matter: 0x21 passes, 0x03 does not. A group that was
    // found also proves the table pointer is not null, which the next line relies on.
    if (group == nullptr || (group->flags & 0x0F) != 1) return false;
    return t->layer != nullptr && l >= 0 && l < t->head.layers && l < CZemInfo::TableCapacity(1) &&
           t->layer[l].state == 1;
}

namespace {
// Works for any type with group and layer members, so a record that carries them itself can be
// passed directly. Returning true lets each case above the default end in one statement.
template <typename Header>
bool Put(const Header& h, long* g, long* l) {
    *g = h.group;
    *l = h.layer;
    return true;
}
}  // namespace

// For a kind without a case, g and l are left untouched, so callers must preset them or check the
// result.
bool OwnGroupLayer(int kind, const char* r, long* g, long* l) {
    switch (kind) {
        case kObjMtext:
            return Put(reinterpret_cast<const MTEXT*>(r)->head.header, g, l);
        case kObjBitmap:
            return Put(reinterpret_cast<const BMPDATA*>(r)->header, g, l);
        case kObjPoly:
            return Put(reinterpret_cast<const POLY*>(r)->header, g, l);
        case kObjSpline:
            return Put(reinterpret_cast<const SPLN*>(r)->header, g, l);
        case kObjLabel:
            return Put(reinterpret_cast<const LABEL*>(r)->header, g, l);
        case kObjBalloon:
            return Put(reinterpret_cast<const BALLOON*>(r)->header, g, l);
        case kObjContour:
            return Put(reinterpret_cast<const CONTOUR*>(r)->head.header, g, l);
        case kObjSurvey: {
            const SURVEY_HEAD& h = reinterpret_cast<const SURVEY*>(r)->head;
            *g = h.figure_group;
            *l = h.figure_layer;
            return true;
        }
        case kObjSection:
            // A section has no single header here; its first pen stands for the whole record.
            return Put(reinterpret_cast<const SECTION*>(r)->head.pens[0], g, l);
        case kObjFrame:
            return Put(*reinterpret_cast<const PAPER_FRAME*>(r), g, l);
        case kObjRebar:
            return Put(reinterpret_cast<const RCBONE*>(r)->head, g, l);
        case kObjRebarDim:
            return Put(*reinterpret_cast<const RCBMSR*>(r), g, l);
        case kObjRebarMark:
            return Put(*reinterpret_cast<const RCBSIGN*>(r), g, l);
        case kObjClosoid:
            return Put(reinterpret_cast<const CLOSOID*>(r)->head.header, g, l);
        case kObjRoad:
            return Put(reinterpret_cast<const ROAD*>(r)->head.header, g, l);
        default:
            return false;
    }
}

void TextAsWord(const TEXT& item, S_WORD* word) {
    // The item is laid over the start of the word, so TEXT must match the beginning of S_WORD and
    // be no larger. The rest of the word stays zero.
    std::memset(word, 0, sizeof(*word));
    std::memcpy(word, &item, sizeof(item));
}

bool ScratchCopy::Make(int kind, const char* record) {
    // Must come before kind_ and room_ change, since the old slot is freed with the values it was
    // made with.
    Release();
    kind_ = kind;
    room_ = SlotRoom{};
    Widen(kind, record, &room_);
    bytes_.assign(WorkObjRecordSize(kind), 0);
    // The arrays must be in place before CopyContents fills them. After a failure, Release frees
    // whatever part was already attached.
    if (!Equip(kind, bytes_.data(), room_)) {
        Release();
        return false;
    }
    CopyContents(kind, record, bytes_.data());
    return true;
}

void ScratchCopy::Release() {
    // Non-empty bytes mark a held slot, so a second Release does nothing.
    if (!bytes_.empty()) FreeSlot(kind_, bytes_.data(), &room_);
    bytes_.clear();
}

}  // namespace workset_internal

using namespace workset_internal;

// Turns the counts per kind into two blocks of slots for each kind with a count above 0. Room is
// gathered over every record, not just the counted ones, so any record of a kind fits any of its
// slots.
int CWorkList::SizeElements(const int32_t counts[kObjKinds]) {
    SlotRoom room[kObjKinds];
    for (int k = 0; k < kObjKinds; ++k) {
        const DrawingList list = ListOf(k);
        const size_t size = WorkObjRecordSize(k);
        for (long i = 0; i < list.count; ++i) Widen(k, list.data + i * size, &room[k]);
    }
    // Keeps room for at least one pair and one head per link slot, even when the drawing has no
    // links.
    if (room[kObjLink].pairs < 1) room[kObjLink].pairs = 1;
    if (room[kObjLink].heads < 1) room[kObjLink].heads = 1;

    int32_t slots[kObjKinds];
    int64_t sum = 0;
    for (int k = 0; k < kObjKinds; ++k) {
        slots[k] = counts[k] > 0 ? counts[k] : 0;
        sum += slots[k];
    }
    // Each placed block needs a link slot. This has to follow the loop, which would otherwise
    // overwrite it with the link count.
    slots[kObjLink] = slots[kObjObject];

    obj_alloc = 1;  // so that a failure below is undone by FreeObjMemory
    bool ok = true;
    for (int k = 0; k < kObjKinds && ok; ++k) {
        if (slots[k] == 0) continue;
        const size_t size = WorkObjRecordSize(k);
        for (int b = 1; b <= 2 && ok; ++b) {
            char* array = static_cast<char*>(AllocateSlots(slots[k], size));
            AttachedBlock attached;
            ok = array != nullptr && EquipArray(k, array, slots[k], room[k], &attached);
            // Called even when the step before failed, so that FreeObjMemory finds the unfinished
            // block as well.
            KeepArray(k, b, array, slots[k], room[k], attached);
        }
    }
    if (!ok) {
        FreeObjMemory();
        obj_failed = 1;
        return 1;
    }
    std::memset(obj.num, 0, sizeof(obj.num));
    no_hatch = slots[kObjHatch];
    no_object = no_link = slots[kObjObject];
    no_nest = room[kObjLink].pairs;
    // With nothing counted no block was made, so the mark set above is taken back.
    obj_alloc = sum > 0 ? 1 : 0;
    return 1;
}
