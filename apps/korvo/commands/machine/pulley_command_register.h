// The registration of CPulleyCommand: the module alone (tests) or with its
// dialog, as RegisterCommandModules installs it.
#pragma once

#include "machine/pulley_command.h"
#include "module_registry.h"

inline int RegisterPulleyCommand() { return CModuleRegistry::Register("CPulleyCommand", BindModule<CPulleyCommand>()); }

void InstallPulleyDialog();

inline void InstallPulleyCommand() {
    RegisterPulleyCommand();
    InstallPulleyDialog();
}
