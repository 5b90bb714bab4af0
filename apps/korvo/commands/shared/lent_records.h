// What the element commands share when they record a step of their own
// records: the records lent to the work buffer's element lists for the
// call alone, and the buffer's counts set aside meanwhile, so that the step
// holds those records alone and the buffer keeps what it shows.
#pragma once

#include <cstdint>

#include "UndoStack/UndoStack.h"
#include "workset/workset.h"

namespace lent_records {

// The `n` records of element kind `kind` (kObjPillar, kObjSteel, ...)
// recorded with `mark` (1 made, 2 removed): as a new undo step, or joined
// to the last one (`join`). What the undo stack answers.
inline int Record(int kind, const void* records, int32_t n, int mark, bool join) {
    const POS counts = CWorkList::data.pos;
    CWorkList::data.pos = POS{};
    const OBJ_LST held = CWorkList::obj;
    OBJ_LST lent{};
    lent.num[kind] = n;
    lent.blk1[kind] = const_cast<void*>(records);
    CWorkList::obj = lent;
    CUndoStack undo;
    const int done = join ? undo.AddData1(mark) : undo.RecordData1(mark);
    CWorkList::obj = held;
    CWorkList::data.pos = counts;
    return done;
}

}  // namespace lent_records
