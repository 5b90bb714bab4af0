// The two-side-length command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "drawing/two_side_length_command.h"
#include "drawing/two_side_length_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterTwoSideLengthCommand() {
    return CModuleRegistry::Register("CTwoSideLengthCommand", BindModule<CTwoSideLengthCommand>());
}

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallTwoSideLengthCommand() {
    RegisterTwoSideLengthCommand();
    InstallTwoSideLengthDialog();
}
