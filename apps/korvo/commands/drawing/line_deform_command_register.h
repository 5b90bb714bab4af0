// The line-deformation command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "drawing/line_deform_command.h"
#include "module_registry.h"
#include "shared/command_popup.h"

// Makes the module known to the dispatcher.
inline int RegisterLineDeformCommand() {
    return CModuleRegistry::Register("CLineDeformCommand", BindModule<CLineDeformCommand>());
}

// The module as the program runs it: registered, with the pen and layer
// commands its popup items start.
inline void InstallLineDeformCommand() {
    RegisterLineDeformCommand();
    LineDeformCommandHooks().start_command = StartInterruptCommand;
}
