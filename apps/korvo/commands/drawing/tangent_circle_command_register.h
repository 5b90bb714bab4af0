// The tangent-circle command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "drawing/tangent_circle_command.h"
#include "drawing/tangent_circle_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterTangentCircleCommand() {
    return CModuleRegistry::Register("CTangentCircleCommand", BindModule<CTangentCircleCommand>());
}

// The module as the program runs it: registered, with its dialogs and menu
// bound to it.
inline void InstallTangentCircleCommand() {
    RegisterTangentCircleCommand();
    InstallTangentCircleDialog();
}
