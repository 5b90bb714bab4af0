#include "shared/element_put_back.h"

#include <vector>

#include "BundleObj/BundleObj.h"
#include "UndoStack/UndoStack.h"
#include "arcset/arcset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "shared/command_shared.h"
#include "wallset/wallset.h"
#include "workset/workset.h"

namespace {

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

}  // namespace

int PutElementBack(int kind, const void* record) {
    if (record == nullptr || CountOf(kind) < 0) return 0;
    std::vector<char> bytes;
    if (!CWorkList::ElementRecordBytes(kind, static_cast<const char*>(record), &bytes)) return 0;
    const long before = CountOf(kind);
    if (CUndoStack().Withdraw() == 1) return 1;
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
