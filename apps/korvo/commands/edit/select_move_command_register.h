// The selection move and copy module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "edit/select_move_command.h"
#include "edit/select_move_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterSelectMoveCommand() {
    return CModuleRegistry::Register("CSelectMoveCommand", BindModule<CSelectMoveCommand>());
}

// The module as the program runs it: registered, with its dialogs bound to it.
inline void InstallSelectMoveCommand() {
    RegisterSelectMoveCommand();
    InstallSelectMoveDialog();
}
