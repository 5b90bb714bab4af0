// The object delete module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "delete/object_delete_command.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterObjectDeleteCommand() {
    return CModuleRegistry::Register("CObjectDeleteCommand", BindModule<CObjectDeleteCommand>());
}

// The module as the program runs it (it has no dialogs).
inline void InstallObjectDeleteCommand() { RegisterObjectDeleteCommand(); }
