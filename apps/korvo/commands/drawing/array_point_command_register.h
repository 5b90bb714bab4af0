// The array point command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "drawing/array_point_command.h"
#include "drawing/array_point_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterArrayPointCommand() {
    return CModuleRegistry::Register("CArrayPointCommand", BindModule<CArrayPointCommand>());
}

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallArrayPointCommand() {
    RegisterArrayPointCommand();
    InstallArrayPointDialog();
}
