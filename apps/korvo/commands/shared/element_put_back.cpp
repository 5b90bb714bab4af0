#include "shared/element_put_back.h"

#include <cstring>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "UndoStack/UndoStack.h"
#include "arcset/arcset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "wallset/wallset.h"
#include "workset/workset.h"

namespace {

struct ObjectRoom : CWorkList {
    using CWorkList::AllocateObjMemory;
};

// The last record of the kind's list and its count; null when it is empty.
const void* LastRecord(int kind, long* last) {
    switch (kind) {
        case kObjWall: *last = CWallList::No - 1; return *last >= 0 ? &CWallList::data[*last] : nullptr;
        case kObjPillar: *last = CPillarList::No - 1; return *last >= 0 ? &CPillarList::data[*last] : nullptr;
        case kObjOpen: *last = COpenwallList::No - 1; return *last >= 0 ? &COpenwallList::data[*last] : nullptr;
        case kObjArcObj: *last = CArcObjList::No - 1; return *last >= 0 ? &CArcObjList::data[*last] : nullptr;
        default: return nullptr;
    }
}

long CountOf(int kind) {
    switch (kind) {
        case kObjWall: return CWallList::No;
        case kObjPillar: return CPillarList::No;
        case kObjOpen: return COpenwallList::No;
        case kObjArcObj: return CArcObjList::No;
        default: return -1;
    }
}

void Pack(int kind, long i) {
    CBundleObject bundle;
    switch (kind) {
        case kObjWall: bundle.PackByWall(i); break;
        case kObjPillar: bundle.PackByPillar(i); break;
        case kObjOpen: bundle.PackByOpenwall(i); break;
        case kObjArcObj: bundle.PackByArcobj(i); break;
        default: break;
    }
}

// The element back in the drawing joins the last undo step as added; the
// single figures the buffer holds stay out of the step.
void AddToPickStep(int kind, const void* record) {
    int32_t counts[kWorkKinds];
    std::memcpy(counts, CWorkList::data.pos.count, sizeof counts);
    std::memset(CWorkList::data.pos.count, 0, sizeof counts);
    ObjectRoom room;
    OBJ_NO one{};
    one.no[kind] = 1;
    if (room.AllocateObjMemory(&one) == 1 && CWorkList::obj.blk1[kind] != nullptr) {
        const size_t size = WorkObjRecordSize(kind);
        // Lent to the one slot for the history to write it, its arrays
        // staying the list's, then taken back before the release.
        std::memcpy(CWorkList::obj.blk1[kind], record, size);
        CWorkList::obj.num[kind] = 1;
        CUndoStack undo;
        undo.AddData1(1);
        std::memset(CWorkList::obj.blk1[kind], 0, size);
        CWorkList::obj.num[kind] = 0;
    }
    room.FreeObjMemory();
    std::memcpy(CWorkList::data.pos.count, counts, sizeof counts);
}

}  // namespace

int PutElementBack(int kind, const void* record) {
    if (record == nullptr || CountOf(kind) < 0) return 0;
    std::vector<char> bytes;
    if (!CWorkList::ElementRecordBytes(kind, static_cast<const char*>(record), &bytes)) return 0;
    const long before = CountOf(kind);
    int32_t id = 0;
    CWorkList::AppendElementAsRecorded(kind, bytes, &id);
    if (CountOf(kind) != before + 1) return 0;
    long last = -1;
    LastRecord(kind, &last);
    Pack(kind, last);
    CDisplayList view;
    view.GetDataFromList();
    AddToPickStep(kind, LastRecord(kind, &last));
    return 1;
}
