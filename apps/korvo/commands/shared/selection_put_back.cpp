#include "shared/selection_put_back.h"

#include "UndoStack/UndoStack.h"

namespace {

// The work buffer's commit, reached from outside a module.
struct Recommit : CDrawData {
    int Run() {
        Copy1blkTo2blk();
        return SaveDataToList() == 1 ? 2 : 0;
    }
};

}  // namespace

int PutSelectionBack(bool redraw) {
    CUndoStack undo;
    int result = 1;
    if (undo.Withdraw() != 1) result = Recommit().Run();
    if (redraw) CDrawData().PrtWrkList1(static_cast<unsigned long>(-1));
    return result;
}
