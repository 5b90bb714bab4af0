// The line-by-coordinates command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "shape/coord_line_command.h"
#include "shape/coord_line_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterCoordLineCommand() {
    return CModuleRegistry::Register("CCoordLineCommand", BindModule<CCoordLineCommand>(), kInheritedRedraw);
}

// The module as the program runs it: registered, with its dialog bound.
inline void InstallCoordLineCommand() {
    RegisterCoordLineCommand();
    InstallCoordLineDialog();
}
