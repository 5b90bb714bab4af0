// The leader dimension module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "dimension/leader_dim_command.h"
#include "module_registry.h"

inline int RegisterLeaderDimCommand() {
    return CModuleRegistry::Register("CLeaderDimCommand", BindModule<CLeaderDimCommand>());
}

class CDimensionDlg;
// The module's own dialog 312, made on its first show.
CDimensionDlg& LeaderDimDialog();

// Binds the module's hooks to its own dialog 312 and to menu 164.
void InstallLeaderDimHooks();

inline void InstallLeaderDimCommand() {
    RegisterLeaderDimCommand();
    InstallLeaderDimHooks();
}
