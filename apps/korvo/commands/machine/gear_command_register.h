// The gear's registration: the module alone (tests) or with its dialog, as
// RegisterCommandModules installs it.
#pragma once

#include "machine/gear_command.h"
#include "module_registry.h"

inline int RegisterGearCommand() { return CModuleRegistry::Register("CGearCommand", BindModule<CGearCommand>()); }

void InstallGearDialog();

inline void InstallGearCommand() {
    RegisterGearCommand();
    InstallGearDialog();
}
