// The tangent-line command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "drawing/tangent_line_command.h"
#include "module_registry.h"
#include "shared/command_popup.h"

// Makes the module known to the dispatcher.
inline int RegisterTangentLineCommand() {
    return CModuleRegistry::Register("CTangentLineCommand", BindModule<CTangentLineCommand>());
}

// The module as the program runs it: registered, with the pen and layer
// commands its menu items start.
inline void InstallTangentLineCommand() {
    RegisterTangentLineCommand();
    TangentLineCommandHooks().start_command = StartInterruptCommand;
}
