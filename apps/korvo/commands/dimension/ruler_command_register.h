// The measuring command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "dimension/ruler_command.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterRulerCommand() {
    return CModuleRegistry::Register("CRulerCommand", BindModule<CRulerCommand>());
}

// The module as the program runs it.
inline void InstallRulerCommand() { RegisterRulerCommand(); }
