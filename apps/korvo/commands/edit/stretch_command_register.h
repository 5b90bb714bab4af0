// The stretch command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "edit/stretch_command.h"
#include "edit/stretch_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterStretchCommand() {
    return CModuleRegistry::Register("CStretchCommand", BindModule<CStretchCommand>());
}

// The module as the program runs it: registered, with its menu and its
// displacement dialog bound to it.
inline void InstallStretchCommand() {
    RegisterStretchCommand();
    InstallStretchDialogs();
}
