// The single delete and trim module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "delete/delete_command.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterDeleteCommand() {
    return CModuleRegistry::Register("CDeleteCommand", BindModule<CDeleteCommand>(), kInheritedRedraw);
}

// The module as the program runs it (it has no dialogs).
inline void InstallDeleteCommand() { RegisterDeleteCommand(); }
