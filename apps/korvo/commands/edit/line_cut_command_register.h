// The line cut-out command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "edit/line_cut_command.h"
#include "edit/line_cut_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterLineCutCommand() {
    return CModuleRegistry::Register("CLineCutCommand", BindModule<CLineCutCommand>());
}

// The module as the program runs it: registered, with its dialog bound to
// it.
inline void InstallLineCutCommand() {
    RegisterLineCutCommand();
    InstallLineCutDialog();
}
