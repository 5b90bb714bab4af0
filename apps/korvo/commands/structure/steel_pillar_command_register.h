// The steel pillar module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "structure/steel_pillar_command.h"

// Makes the module known to the dispatcher.
inline int RegisterSteelPillarCommand() {
    return CModuleRegistry::Register("CSteelPillarCommand", BindModule<CSteelPillarCommand>());
}

// Binds the module's hooks to dialog 326 and the cursor.
void InstallSteelPillarHooks();

// The module as the program runs it: registered, with its dialog bound.
inline void InstallSteelPillarCommand() {
    RegisterSteelPillarCommand();
    InstallSteelPillarHooks();
}
