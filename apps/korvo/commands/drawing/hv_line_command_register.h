// The horizontal/vertical line command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "drawing/hv_line_command.h"
#include "drawing/hv_line_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterHvLineCommand() {
    return CModuleRegistry::Register("CHvLineCommand", BindModule<CHvLineCommand>(), kInheritedRedraw);
}

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallHvLineCommand() {
    RegisterHvLineCommand();
    InstallHvLineDialog();
}
