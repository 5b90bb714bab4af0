// The registration of CShaftCommand: the module alone (tests) or with its
// dialog, as RegisterCommandModules installs it.
#pragma once

#include "machine/shaft_command.h"
#include "module_registry.h"

inline int RegisterShaftCommand() { return CModuleRegistry::Register("CShaftCommand", BindModule<CShaftCommand>()); }

void InstallShaftDialog();

inline void InstallShaftCommand() {
    RegisterShaftCommand();
    InstallShaftDialog();
}
