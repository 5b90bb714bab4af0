// The array module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "array/array_command.h"
#include "array/array_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterArrayCommand() {
    return CModuleRegistry::Register("CArrayCommand", BindModule<CArrayCommand>());
}

// The module as the program runs it: registered, with its dialog and menu
// bound to it.
inline void InstallArrayCommand() {
    RegisterArrayCommand();
    InstallArrayDialog();
}
