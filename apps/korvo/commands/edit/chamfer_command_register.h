// The chamfer and fillet command module's registration.
// RegisterCommandModules (commands/command_modules.cpp) installs it at the
// program's start; tests register the module alone or install it whole.
#pragma once

#include "edit/chamfer_command.h"
#include "edit/chamfer_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterChamferCommand() {
    return CModuleRegistry::Register("CChamferCommand", BindModule<CChamferCommand>());
}

// The module as the program runs it: registered, with its dialog and menu
// bound to it.
inline void InstallChamferCommand() {
    RegisterChamferCommand();
    InstallChamferDialog();
}
