// The stretch module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "select/resize_command.h"
#include "select/resize_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterResizeCommand() {
    return CModuleRegistry::Register("CResizeCommand", BindModule<CResizeCommand>());
}

// The module as the program runs it: registered, with its dialog and menu
// bound to it.
inline void InstallResizeCommand() {
    RegisterResizeCommand();
    InstallResizeDialog();
}
