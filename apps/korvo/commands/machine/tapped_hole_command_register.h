// The registration of CTappedHoleCommand: the module alone (tests) or with its
// dialog, as RegisterCommandModules installs it.
#pragma once

#include "machine/tapped_hole_command.h"
#include "module_registry.h"

inline int RegisterTappedHoleCommand() { return CModuleRegistry::Register("CTappedHoleCommand", BindModule<CTappedHoleCommand>()); }

void InstallTappedHoleDialog();

inline void InstallTappedHoleCommand() {
    RegisterTappedHoleCommand();
    InstallTappedHoleDialog();
}
