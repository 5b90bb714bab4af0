// The cross delete command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "delete/cross_delete_command.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterCrossDeleteCommand() {
    return CModuleRegistry::Register("CCrossDeleteCommand", BindModule<CCrossDeleteCommand>());
}

// The module as the program runs it; it has no dialog.
inline void InstallCrossDeleteCommand() { RegisterCrossDeleteCommand(); }
