// The registration of CBearingCommand: the module alone (tests) or with its
// dialog, as RegisterCommandModules installs it.
#pragma once

#include "machine/bearing_command.h"
#include "module_registry.h"

inline int RegisterBearingCommand() { return CModuleRegistry::Register("CBearingCommand", BindModule<CBearingCommand>()); }

void InstallBearingDialog();

inline void InstallBearingCommand() {
    RegisterBearingCommand();
    InstallBearingDialog();
}
