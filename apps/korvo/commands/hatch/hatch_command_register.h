// The hatching command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "hatch/hatch_command.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterHatchCommand() { return CModuleRegistry::Register("CHatchCommand", BindModule<CHatchCommand>()); }

// Binds the module's hooks to the pattern chooser, menus 122 and 116, the
// transient notice and the interrupting commands, and the chooser's events
// to the module.
void InstallHatchHooks();

// The module as the program runs it: registered, with its chooser bound.
inline void InstallHatchCommand() {
    RegisterHatchCommand();
    InstallHatchHooks();
}
