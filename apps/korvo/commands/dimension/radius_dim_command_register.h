// The radius and diameter dimension module's registration.
// RegisterCommandModules (commands/command_modules.cpp) installs it at the
// program's start; tests register the module alone or install it whole.
#pragma once

#include "dimension/radius_dim_command.h"
#include "module_registry.h"

inline int RegisterRadiusDimCommand() {
    return CModuleRegistry::Register("CRadiusDimCommand", BindModule<CRadiusDimCommand>());
}

class CDimensionDlg;
// The module's own dialog 312, made on its first show.
CDimensionDlg& RadiusDimDialog();

// Binds the module's hooks to its own dialog 312 and to menu 164.
void InstallRadiusDimHooks();

inline void InstallRadiusDimCommand() {
    RegisterRadiusDimCommand();
    InstallRadiusDimHooks();
}
