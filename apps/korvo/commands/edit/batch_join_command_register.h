// The batch line join's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "edit/batch_join_command.h"
#include "module_registry.h"
#include "shared/command_popup.h"

// Makes the module known to the dispatcher.
inline int RegisterBatchJoinCommand() {
    return CModuleRegistry::Register("CBatchJoinCommand", BindModule<CBatchJoinCommand>());
}

// The module as the program runs it: registered, with the pen and layer
// commands its menu items start.
inline void InstallBatchJoinCommand() {
    RegisterBatchJoinCommand();
    BatchJoinMenuHooks().start_command = StartInterruptCommand;
}
