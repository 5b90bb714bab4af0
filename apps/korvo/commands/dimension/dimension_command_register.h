// The linear dimension module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "dimension/dimension_command.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterDimensionCommand() {
    return CModuleRegistry::Register("CDimensionCommand", BindModule<CDimensionCommand>());
}

class CDimensionDlg;
// The module's own dialog 312, made on first use.
CDimensionDlg& DimensionDialog();

// Binds the module's hooks to its dialog 312, menu 164, the interrupting
// commands and the other dimension modules.
void InstallDimensionHooks();

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallDimensionCommand() {
    RegisterDimensionCommand();
    InstallDimensionHooks();
}
