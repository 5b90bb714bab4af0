// The object delete's window (633): every element of the pen's group that
// the window catches removed at once, with undo and renewal.
#include "delete/object_delete_command.h"

#include "delete/element_renewal.h"
#include "shared/command_shared.h"
#include "UndoStack/UndoStack.h"

int CObjectDeleteCommand::DeleteObjectsInWindow(int group, DPT* corner1, DPT* corner2) {
    const bool inside = (flags_ & (4u | 0x10u)) != 0;
    // Whole elements by the group's window; the selection conditions of
    // the picks do not choose what an object delete removes.
    const SELECT_INFO conditions = CWorkList::f_select;
    CWorkList::f_select = SELECT_INFO{};
    const int taken = inside ? GetZemData2(group, corner1, corner2) : GetZemData(group, corner1, corner2);
    CWorkList::f_select = conditions;
    if (taken == 1) {
        // Single figures stay in the drawing.
        for (int kind = 0; kind < kWorkKinds; ++kind) CWorkList::data.pos.count[kind] = 0;
        if (inside) {
            RemoveInsideRect2(corner1, corner2);
        } else {
            RemoveInsideRect(corner1, corner2);
        }
        element_renewal::RenewAroundRemoved(*this);
        CUndoStack().RecordData1(2);
    }
    FreeObjMemory();
    GetDataFromList();
    return 1;
}
