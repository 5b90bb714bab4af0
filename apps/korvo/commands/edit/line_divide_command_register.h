// The line N-division and point-on-line module's registration.
// RegisterCommandModules (commands/command_modules.cpp) installs it at the
// program's start; tests register the module alone or install it whole.
#pragma once

#include "edit/line_divide_command.h"
#include "edit/line_divide_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterLineDivideCommand() {
    return CModuleRegistry::Register("CLineDivideCommand", BindModule<CLineDivideCommand>());
}

// The module as the program runs it: registered, with its two dialogs
// bound to it.
inline void InstallLineDivideCommand() {
    RegisterLineDivideCommand();
    InstallLineDivideDialogs();
}
