// What the element commands share when they record a step of their own
// records: the records lent to the work buffer's element lists for the
// call alone, and the buffer's counts set aside meanwhile, so that the step
// holds those records alone and the buffer keeps what it shows.
#pragma once

#include <cstdint>

#include "shared/undo_step.h"
#include "workset/workset.h"

namespace lent_records {

// The `n` records of element kind `kind` (kObjPillar, kObjSteel, ...)
// recorded with `mark` (1 made, 2 removed): as a new undo step, or joined
// to the last one (`join`). What the undo stack answers.
inline int Record(int kind, const void* records, int32_t n, int mark, bool join) {
    if (records == nullptr || n < 1) return 0;
    CUndoStep step = join ? CUndoStep::Continuing() : CUndoStep();
    step.Add(mark == 1 ? CUndoStep::kMakes : CUndoStep::kReplaces, kind, records, n);
    return step.Commit() ? 1 : 0;
}

}  // namespace lent_records
