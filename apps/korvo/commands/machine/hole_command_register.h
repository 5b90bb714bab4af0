// The hole's registration: the module alone (tests) or with its dialog, as
// RegisterCommandModules installs it.
#pragma once

#include "machine/hole_command.h"
#include "module_registry.h"

inline int RegisterHoleCommand() { return CModuleRegistry::Register("CHoleCommand", BindModule<CHoleCommand>()); }

void InstallHoleDialog();

inline void InstallHoleCommand() {
    RegisterHoleCommand();
    InstallHoleDialog();
}
