// The right-button menu's items that switch a module to another of its own
// commands, as the pillar, steel pillar, symbol and fitting modules do.
#pragma once

#include "shared/command_shared.h"

namespace command_switch {

// Command `id` of `module` started in place of the running one, `running`:
// a beep for the running one itself. The running one is cancelled and the
// user's pen given back first, so that the next command keeps it for the
// end rather than the pen this one chose.
template <class Module>
int SwitchTo(Module& module, int running, int id) {
    if (id == running) {
        command_shared::RefuseBeep();
        return 1;
    }
    module.Cancel();
    module.SyncPen(-1);
    module.Start(id);
    return 1;
}

}  // namespace command_switch
