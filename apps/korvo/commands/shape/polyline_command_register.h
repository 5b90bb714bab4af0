// The polyline command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "shape/polyline_command.h"
#include "shape/polyline_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterPolylineCommand() {
    return CModuleRegistry::Register("CPolylineCommand", BindModule<CPolylineCommand>());
}

// The module as the program runs it: registered, with its dialog and
// right-button menu bound to it.
inline void InstallPolylineCommand() {
    RegisterPolylineCommand();
    InstallPolylineDialog();
}
