// The regular-polygon command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "shape/regular_polygon_command.h"
#include "shape/regular_polygon_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterRegularPolygonCommand() {
    return CModuleRegistry::Register("CRegularPolygonCommand", BindModule<CRegularPolygonCommand>());
}

// The module as the program runs it: registered, with its dialog bound.
inline void InstallRegularPolygonCommand() {
    RegisterRegularPolygonCommand();
    InstallRegularPolygonDialog();
}
