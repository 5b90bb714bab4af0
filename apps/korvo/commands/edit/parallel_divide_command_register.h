// The parallel N-division module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "edit/division_count_dlg.h"
#include "edit/parallel_divide_command.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterParallelDivideCommand() {
    return CModuleRegistry::Register("CParallelDivideCommand", BindModule<CParallelDivideCommand>());
}

// The module as the program runs it: registered, with its count dialog and
// menu bound to it.
inline void InstallParallelDivideCommand() {
    RegisterParallelDivideCommand();
    InstallDivisionCountDialog(CParallelDivideCommand::kCommand, ParallelDivideHooks());
}
