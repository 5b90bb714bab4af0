// The LayerCommand module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "layer/layer_command.h"
#include "layer/layer_edit_dlg.h"
#include "layer/layer_set_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher: commands 307 and 308, and the
// "レイア設定" items of the commands' right-button menus, are no longer
// greyed.
inline int RegisterLayerCommand() {
    return CModuleRegistry::Register("CLayerCommand", BindModule<CLayerCommand>(), kInheritedRedraw);
}

// The module as the program runs it: registered, with its dialogs made.
inline void InstallLayerCommand() {
    RegisterLayerCommand();
    InstallLayerSetDialog();
    InstallLayerEditDialog();
}
