// The image module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "objects/image_command.h"

// Makes the module known to the dispatcher.
inline int RegisterImageCommand() { return CModuleRegistry::Register("CImageCommand", BindModule<CImageCommand>()); }

// Binds the module's hooks to dialog 262, and the dialog's records to the
// module.
void InstallImageHooks();

// The module as the program runs it: registered, with its dialog bound.
inline void InstallImageCommand() {
    RegisterImageCommand();
    InstallImageHooks();
}
