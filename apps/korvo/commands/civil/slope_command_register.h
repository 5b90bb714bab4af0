// The slope module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "civil/slope_command.h"
#include "civil/slope_dlg.h"
#include "module_registry.h"

inline int RegisterSlopeCommand() {
    return CModuleRegistry::Register("CSlopeCommand", BindModule<CSlopeCommand>());
}

// The module as the program runs it, with dialogs 437 and 438 bound.
inline void InstallSlopeCommand() {
    RegisterSlopeCommand();
    InstallSlopeDialogs();
}
