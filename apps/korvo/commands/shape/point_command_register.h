// The point command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "shape/point_command.h"
#include "shape/point_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterPointCommand() {
    // The point command opens no menu of its own.
    return CModuleRegistry::Register("CPointCommand", BindModule<CPointCommand>(), kInheritedRedraw | kOpPopup);
}

// The module as the program runs it: registered, with its dialog bound.
inline void InstallPointCommand() {
    RegisterPointCommand();
    InstallPointDialog();
}
