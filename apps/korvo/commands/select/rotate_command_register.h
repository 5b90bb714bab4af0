// The rotate move and copy module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "select/rotate_command.h"
#include "select/rotate_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterRotateCommand() { return CModuleRegistry::Register("CRotateCommand", BindModule<CRotateCommand>()); }

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallRotateCommand() {
    RegisterRotateCommand();
    InstallRotateDialog();
}
