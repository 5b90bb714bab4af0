// The attribute change module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "select/attr_change_command.h"
#include "select/attr_change_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterAttrChangeCommand() {
    return CModuleRegistry::Register("CAttrChangeCommand", BindModule<CAttrChangeCommand>());
}

// The module as the program runs it: registered, with its dialogs bound to it.
inline void InstallAttrChangeCommand() {
    RegisterAttrChangeCommand();
    InstallAttrChangeDialog();
}
