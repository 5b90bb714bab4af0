// The distance and on-line text module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "text/distance_text_command.h"

// Makes the module known to the dispatcher.
inline int RegisterDistanceTextCommand() {
    return CModuleRegistry::Register("CDistanceTextCommand", BindModule<CDistanceTextCommand>());
}

// Binds the module's hooks to the dialog 531 and 532 share and to menu 146.
void InstallDistanceTextHooks();

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallDistanceTextCommand() {
    RegisterDistanceTextCommand();
    InstallDistanceTextHooks();
}
