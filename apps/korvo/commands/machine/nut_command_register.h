// The nut and washer's registration: the module alone (tests) or with its
// dialog, as RegisterCommandModules installs it.
#pragma once

#include "machine/nut_command.h"
#include "module_registry.h"

inline int RegisterNutCommand() { return CModuleRegistry::Register("CNutCommand", BindModule<CNutCommand>()); }

void InstallNutDialog();

inline void InstallNutCommand() {
    RegisterNutCommand();
    InstallNutDialog();
}
