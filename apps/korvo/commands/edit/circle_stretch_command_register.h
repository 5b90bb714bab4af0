// The circle stretch command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "edit/circle_stretch_command.h"
#include "edit/circle_stretch_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterCircleStretchCommand() { return CModuleRegistry::Register("CCircleStretchCommand", BindModule<CCircleStretchCommand>()); }

// The module as the program runs it: registered, with its menu and its
// amount dialog bound to it.
inline void InstallCircleStretchCommand() {
    RegisterCircleStretchCommand();
    InstallCircleStretchDialogs();
}
