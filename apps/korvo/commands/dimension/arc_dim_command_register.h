// The arc-length dimension module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "dimension/angle_dim_command_register.h"
#include "dimension/arc_dim_command.h"
#include "module_registry.h"

inline int RegisterArcDimCommand() {
    return CModuleRegistry::Register("CArcDimCommand", BindModule<CArcDimCommand>());
}

// The module as the program runs it: registered, with its hooks bound to
// its own dialog.
inline void InstallArcDimCommand() {
    RegisterArcDimCommand();
    BindDimensionModuleHooks(ArcDimHooks(), CArcDimCommand::kArc);
}
