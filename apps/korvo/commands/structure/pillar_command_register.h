// The pillar module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "shared/pillar_command.h"
#include "structure/pillar_dlg.h"

inline int RegisterPillarCommand() {
    return CModuleRegistry::Register("CPillarCommand", BindModule<CPillarCommand>());
}

// The module as the program runs it: registered; its dialog reaches it on a
// module object of its own.
inline void InstallPillarCommand() { RegisterPillarCommand(); }
