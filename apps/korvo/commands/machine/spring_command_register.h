// The coil spring's registration: the module alone (tests) or with its
// dialog, as RegisterCommandModules installs it.
#pragma once

#include "machine/spring_command.h"
#include "module_registry.h"

inline int RegisterSpringCommand() { return CModuleRegistry::Register("CSpringCommand", BindModule<CSpringCommand>()); }

void InstallSpringDialog();

inline void InstallSpringCommand() {
    RegisterSpringCommand();
    InstallSpringDialog();
}
