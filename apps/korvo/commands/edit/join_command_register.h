// The join and unite command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "edit/join_command.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterJoinCommand() { return CModuleRegistry::Register("CJoinCommand", BindModule<CJoinCommand>()); }

// The module as the program runs it: registered, with its menu bound to it.
inline void InstallJoinCommand() {
    RegisterJoinCommand();
    InstallJoinMenu();
}
