// The double line command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "drawing/double_line_command.h"
#include "drawing/double_line_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterDoubleLineCommand() {
    return CModuleRegistry::Register("CDoubleLineCommand", BindModule<CDoubleLineCommand>());
}

// The module as the program runs it: registered, with its dialog and bar bound to it.
inline void InstallDoubleLineCommand() {
    RegisterDoubleLineCommand();
    InstallDoubleLineDialog();
}
