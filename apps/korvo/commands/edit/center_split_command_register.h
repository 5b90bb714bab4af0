// The centre split command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "edit/center_split_command.h"
#include "edit/center_split_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterCenterSplitCommand() {
    return CModuleRegistry::Register("CCenterSplitCommand", BindModule<CCenterSplitCommand>());
}

// The module as the program runs it: registered, with its dialog and menu
// bound to it.
inline void InstallCenterSplitCommand() {
    RegisterCenterSplitCommand();
    InstallCenterSplitDialog();
}
