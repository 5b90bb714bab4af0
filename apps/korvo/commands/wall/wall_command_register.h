// The wall module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "wall/wall_command.h"

// Makes the module known to the dispatcher.
inline int RegisterWallCommand() { return CModuleRegistry::Register("CWallCommand", BindModule<CWallCommand>()); }

// Binds the module's hooks to the menus 185, 187 and 103, the interrupt
// tools, the cursor and the amount dialog, and its two dialogs' records to
// the module. The constraint bar is bound by the caller, which owns it.
void InstallWallHooks();

// The module as the program runs it: registered, with its dialogs bound.
inline void InstallWallCommand() {
    RegisterWallCommand();
    InstallWallHooks();
}
