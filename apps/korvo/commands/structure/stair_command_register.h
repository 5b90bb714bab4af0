// The stairs module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "structure/stair_command.h"

// Makes the module known to the dispatcher.
inline int RegisterStairCommand() { return CModuleRegistry::Register("CStairCommand", BindModule<CStairCommand>()); }

// Binds the module's hooks to dialog 150.
void InstallStairHooks();

// The module as the program runs it: registered, with its dialog bound.
inline void InstallStairCommand() {
    RegisterStairCommand();
    InstallStairHooks();
}
