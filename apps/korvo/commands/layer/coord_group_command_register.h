// The coordinate-group setting module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "layer/coord_group_command.h"
#include "layer/coord_group_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterCoordGroupCommand() {
    return CModuleRegistry::Register("CCoordGroupCommand", BindModule<CCoordGroupCommand>());
}

// The module as the program runs it: registered, with its dialog bound.
inline void InstallCoordGroupCommand() {
    RegisterCoordGroupCommand();
    InstallCoordGroupDialog();
}
