// The range delete command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "delete/range_delete_command.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterRangeDeleteCommand() {
    return CModuleRegistry::Register("CRangeDeleteCommand", BindModule<CRangeDeleteCommand>(), kInheritedRedraw);
}

// The module as the program runs it (it has no dialog).
inline void InstallRangeDeleteCommand() { RegisterRangeDeleteCommand(); }
