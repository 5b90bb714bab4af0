// The tolerance frame's registration: the module alone (tests) or with
// its dialog, as RegisterCommandModules installs it.
#pragma once

#include "machine/tolerance_command.h"
#include "module_registry.h"

inline int RegisterToleranceCommand() {
    return CModuleRegistry::Register("CToleranceCommand", BindModule<CToleranceCommand>());
}

void InstallToleranceDialog();

inline void InstallToleranceCommand() {
    RegisterToleranceCommand();
    InstallToleranceDialog();
}
