// The copy-with-pitch module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "edit/copy_command.h"
#include "edit/copy_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterCopyCommand() { return CModuleRegistry::Register("CCopyCommand", BindModule<CCopyCommand>()); }

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallCopyCommand() {
    RegisterCopyCommand();
    InstallCopyDialog();
}
