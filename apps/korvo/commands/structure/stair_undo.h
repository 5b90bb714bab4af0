// What the stairs module's create, delete and change steps share: the
// build of a stair by its kind, its commit, and the undo steps, which take
// the stairs the module lends them, arrays and all.
#pragma once

#include "records/structural.h"
#include "structure/stair_geometry.h"

class CStairCommand;

namespace stair_undo {

// `n` stairs recorded with `mark` (1 added, 2 removed): a new step, or
// added to the last one (`join`). The work buffer's counts are set aside
// meanwhile, so that the step holds the stairs alone.
int Record(STAIR* stairs, int n, int mark, bool join);

// The stair of `param` by its kind ("直線", "折り返し"); false for any
// other kind and for a record the generators refuse.
bool Build(STAIR_HEAD* param, const H_FIG& pen, StairFigures* out);

// `built` stored, recorded as added (`join`: into the last step) and drawn.
// 0 when the list refused it.
int Commit(CStairCommand& module, StairFigures* built, bool join);

}  // namespace stair_undo
