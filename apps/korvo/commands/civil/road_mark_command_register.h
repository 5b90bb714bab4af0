// The road scale-mark module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "civil/road_mark_command.h"
#include "civil/road_mark_dlg.h"
#include "module_registry.h"

inline int RegisterRoadScaleCommand() {
    return CModuleRegistry::Register("CRoadScaleCommand", BindModule<CRoadScaleCommand>());
}

// The module as the program runs it, with dialog 444 bound.
inline void InstallRoadScaleCommand() {
    RegisterRoadScaleCommand();
    InstallRoadMarkDialog();
}
