// The partial delete command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "delete/part_delete_command.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterPartDeleteCommand() {
    return CModuleRegistry::Register("CPartDeleteCommand", BindModule<CPartDeleteCommand>());
}

// The module as the program runs it: registered, with its line procedure
// offered to the line cut-out's two-point cut.
inline void InstallPartDeleteCommand() {
    RegisterPartDeleteCommand();
    CPartDeleteCommand::OfferLineProcedure();
}
