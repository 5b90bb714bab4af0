// The architectural symbol module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "structure/arch_symbol_command.h"

// Makes the module known to the dispatcher.
inline int RegisterArchSymbolCommand() {
    return CModuleRegistry::Register("CArchSymbolCommand", BindModule<CArchSymbolCommand>());
}

// Binds the module's hooks to dialogs 328 and 244.
void InstallArchSymbolHooks();

// The module as the program runs it: registered, with its dialogs bound.
inline void InstallArchSymbolCommand() {
    RegisterArchSymbolCommand();
    InstallArchSymbolHooks();
}
