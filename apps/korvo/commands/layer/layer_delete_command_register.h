// The layer and group delete module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "layer/layer_delete_command.h"
#include "layer/layer_delete_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterLayerDeleteCommand() {
    return CModuleRegistry::Register("CLayerDeleteCommand", BindModule<CLayerDeleteCommand>(), kInheritedRedraw);
}

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallLayerDeleteCommand() {
    RegisterLayerDeleteCommand();
    InstallLayerDeleteDialog();
}
