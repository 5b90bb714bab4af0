// The perpendicular command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "drawing/perpendicular_command.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterPerpendicularCommand() {
    return CModuleRegistry::Register("CPerpendicularCommand", BindModule<CPerpendicularCommand>());
}

// The module as the program runs it: registered, with its menu, the
// typed-length dialog and the pen and layer commands bound to it.
inline void InstallPerpendicularCommand() {
    RegisterPerpendicularCommand();
    InstallFootLineHooks(&PerpendicularCommandHooks());
}
