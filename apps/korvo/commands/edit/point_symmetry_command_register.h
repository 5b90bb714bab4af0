// The point-symmetry move and copy module's registration.
// RegisterCommandModules (commands/command_modules.cpp) installs it at the
// program's start; tests register the module alone or install it whole.
#pragma once

#include "edit/point_symmetry_command.h"
#include "edit/point_symmetry_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterPointSymmetryCommand() {
    return CModuleRegistry::Register("CPointSymmetryCommand", BindModule<CPointSymmetryCommand>());
}

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallPointSymmetryCommand() {
    RegisterPointSymmetryCommand();
    InstallPointSymmetryDialog();
}
