// The angle dimension module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "dimension/angle_dim_command.h"
#include "dimension/dimension_dlg.h"
#include "module_registry.h"

inline int RegisterAngleDimCommand() {
    return CModuleRegistry::Register("CAngleDimCommand", BindModule<CAngleDimCommand>());
}

// The dialog 312 of the angle (505) or the arc-length (507) module, each
// its own, made once for the program's life.
CDimensionDlg& DimensionDialogOf(int command);

// Binds a dimension module's hooks to its own dialog 312 (that of
// `command`), menu 164 and the dispatcher's command start.
void BindDimensionModuleHooks(DimModuleHooks& hooks, int command);
void InstallAngleDimHooks();

// The module as the program runs it: registered, with its hooks bound.
inline void InstallAngleDimCommand() {
    RegisterAngleDimCommand();
    InstallAngleDimHooks();
}
