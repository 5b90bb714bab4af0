// The rectangle move module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "select/rect_move_command.h"
#include "select/rect_move_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterRectMoveCommand() {
    return CModuleRegistry::Register("CRectMoveCommand", BindModule<CRectMoveCommand>());
}

// The module as the program runs it: registered, with its dialog and menu
// bound to it.
inline void InstallRectMoveCommand() {
    RegisterRectMoveCommand();
    InstallRectMoveDialog();
}
