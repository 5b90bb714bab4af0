#include "shared/element_put_back.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "UndoStack/UndoStack.h"
#include "arcset/arcset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "shared/command_shared.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "workset/workset.h"

namespace {

long CountOf(int kind) {
    switch (kind) {
        case kObjWall: return CWallList::No;
        case kObjPillar: return CPillarList::No;
        case kObjOpen: return COpenwallList::No;
        case kObjArcObj: return CArcObjList::No;
        case kObjSteel: return CSteelList::No;
        default: return -1;
    }
}

// Element i of the kind's list as raw bytes.
char* Slot(int kind, long i) {
    switch (kind) {
        case kObjWall: return reinterpret_cast<char*>(&CWallList::data[i]);
        case kObjPillar: return reinterpret_cast<char*>(&CPillarList::data[i]);
        case kObjOpen: return reinterpret_cast<char*>(&COpenwallList::data[i]);
        case kObjArcObj: return reinterpret_cast<char*>(&CArcObjList::data[i]);
        case kObjSteel: return reinterpret_cast<char*>(&CSteelList::data[i]);
        default: return nullptr;
    }
}

// Whether the element in `slot` is the one `record` holds, ids and figures
// aside: a wall's or pillar's definition, an opening's or fitting's
// parameters.
bool SameElement(int kind, const char* slot, const char* record, const std::vector<char>& bytes) {
    switch (kind) {
        case kObjWall:
        case kObjPillar: {
            std::vector<char> now;
            return CWorkList::ElementRecordBytes(kind, slot, &now) && CWorkList::SameElementDefinition(kind, now, bytes);
        }
        case kObjOpen: return std::memcmp(slot, record, offsetof(OPEN, frame)) == 0;
        case kObjArcObj: return std::memcmp(slot, record, offsetof(ARCOBJ, counts)) == 0;
        case kObjSteel: return std::memcmp(slot, record, offsetof(STEEL, counts)) == 0;
        default: return false;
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

}  // namespace

int PutElementBack(int kind, const void* record) {
    if (record == nullptr || CountOf(kind) < 0) return 0;
    std::vector<char> bytes;
    if (!CWorkList::ElementRecordBytes(kind, static_cast<const char*>(record), &bytes)) return 0;
    const long before = CountOf(kind);
    if (CUndoStack().Withdraw() == 1) {
        // The history makes the element anew, numbered afresh and cut again
        // from its frame. It takes back the record it left with, ids and
        // figures, so that the steps before the pick find it by its ids (a
        // step that laid it records it before what stands in it is carried
        // along, so its contents no longer tell it). Ids are never handed
        // out twice: no other element holds the old ones.
        char* slot = CountOf(kind) == before + 1 ? Slot(kind, before) : nullptr;
        if (slot != nullptr && SameElement(kind, slot, static_cast<const char*>(record), bytes)) {
            std::memcpy(slot, record, WorkObjRecordSize(kind));
            CDisplayList view;
            view.GetDataFromList();
        }
        return 1;
    }
    // A replay that broke off after the element was back is not repeated.
    if (CountOf(kind) != before) return 1;
    int32_t id = 0;
    CWorkList::AppendElementAsRecorded(kind, bytes, &id);
    if (CountOf(kind) != before + 1) return 0;
    Pack(kind, before);
    CDisplayList view;
    view.GetDataFromList();
    InvalidateRect(command_shared::DrawingWindow(), nullptr, TRUE);
    return 2;
}
