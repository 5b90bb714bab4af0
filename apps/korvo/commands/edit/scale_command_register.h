// The scale change module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "edit/scale_command.h"
#include "edit/scale_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterScaleCommand() { return CModuleRegistry::Register("CScaleCommand", BindModule<CScaleCommand>()); }

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallScaleCommand() {
    RegisterScaleCommand();
    InstallScaleDialog();
}
