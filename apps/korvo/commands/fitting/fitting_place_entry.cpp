// The fitting placement lent to the selection move and copy through the
// shared entry, and the move's removal of the fitting it placed anew.
#include <cstddef>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "arcset/arcset.h"
#include "fitting/fitting_command_register.h"
#include "shared/fitting_place_entry.h"
#include "shared/undo_step.h"
#include "wallset/wallset.h"

namespace {

bool WallHolds(int32_t i, const DPT& p) {
    const WALL& w = CWallList::data[i];
    const char* frame = reinterpret_cast<const char*>(&w) + offsetof(WALL, frame);
    DPT at = p;
    CBundleObject bundle;
    if (w.circle_count == 0) {
        FRAME1 f{};
        std::memcpy(&f, frame, sizeof f);
        return bundle.PtInsideFrame(&at, &f) == 1;
    }
    FRAME2 f{};
    for (int side = 0; side < 2; ++side) std::memcpy(&f.sides[side], frame + side * sizeof(GUIDE_SIDE), sizeof f.sides[side]);
    return bundle.PtInsideFrame(&at, &f) == 1;
}

int TakeOutJoined(long index) {
    if (CArcObjList::data == nullptr || index < 0 || index >= CArcObjList::No) return 0;
    ARCOBJ removed = CArcObjList::data[index];
    const DPT c0 = removed.param.corners[0], c2 = removed.param.corners[2];
    const DPT centre{(c0.x + c2.x) / 2, (c0.y + c2.y) / 2};
    CArcObjList().Delete(index);
    // The opening it left in its walls closes.
    for (int32_t i = 0; CWallList::data != nullptr && i < CWallList::No; ++i) {
        if (WallHolds(i, centre)) CBundleObject().RenewWall(i);
    }
    // The fitting's removal joins the step the placing opened.
    CUndoStep step = CUndoStep::Continuing();
    step.Add(CUndoStep::kReplaces, kObjArcObj, &removed);
    step.Commit();
    CDisplayList().GetDataFromList();
    return 1;
}

}  // namespace

void InstallFittingPlaceEntry() {
    FittingPlaceEntry& entry = TheFittingPlaceEntry();
    entry.begin = [](const B_ARCOBJ* record) { return CFittingCommand().BeginPlace(record); };
    entry.drag = [](int x, int y) { return CFittingCommand().PlaceDrag(x, y); };
    entry.click = [](int x, int y) { return CFittingCommand().PlaceClick(x, y); };
    entry.cancel = [] { return CFittingCommand().Cancel(); };
    entry.take_out_joined = TakeOutJoined;
}
