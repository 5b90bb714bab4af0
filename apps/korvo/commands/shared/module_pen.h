// The pen of a command module that draws with a pen of its own: named in
// the drawing's pen table by the command it is assigned to, made current
// while the command runs, and the user's pen given back when it ends.
// The pen bar calls every module's hook after each change of the pen, so
// the module's figures follow what the user picks while it runs.
#pragma once

#include "records/figures.h"

struct ModulePen {
    H_FIG attributes{};  // what the module's new figures take
    H_FIG saved{};       // the user's pen, given back at the end
};

// The hook for `code`:
// - every code but -1 first keeps the current pen as the one to give back;
// - -1: while the module runs (`running`), the kept pen becomes current
//   again and the pen bar shows it; otherwise nothing;
// - 0: the pen assigned to `name` is made current;
// - 0 and 1: the attributes become the current pen, then the layer, line
//   kind, width and colour of the first pen of the table assigned to `name`
//   (when there is one). With `current_after_select` code 0 takes the
//   current pen alone, as the selection left it;
// - 2 to 6: the group, layer, line kind, width or colour of the current pen.
// 1.
int SyncModulePen(ModulePen& pen, int code, const char* name, bool running, bool current_after_select = false);
