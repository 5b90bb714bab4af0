// The contour module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "civil/contour_command.h"
#include "civil/contour_dlg.h"
#include "module_registry.h"

inline int RegisterContourCommand() {
    return CModuleRegistry::Register("CContourCommand", BindModule<CContourCommand>());
}

// The module as the program runs it, with dialog 246 bound.
inline void InstallContourCommand() {
    RegisterContourCommand();
    InstallContourDialog();
}
