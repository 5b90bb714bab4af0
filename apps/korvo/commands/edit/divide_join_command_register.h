// The N-division join module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "edit/divide_join_command.h"
#include "edit/division_count_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterDivideJoinCommand() {
    return CModuleRegistry::Register("CDivideJoinCommand", BindModule<CDivideJoinCommand>());
}

// The module as the program runs it: registered, with its count dialog and
// menu bound to it.
inline void InstallDivideJoinCommand() {
    RegisterDivideJoinCommand();
    InstallDivisionCountDialog(CDivideJoinCommand::kCommand, DivideJoinHooks());
}
