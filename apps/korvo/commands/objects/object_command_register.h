// The object module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "objects/object_command.h"

// Makes the module known to the dispatcher.
inline int RegisterObjectCommand() { return CModuleRegistry::Register("CObjectCommand", BindModule<CObjectCommand>()); }

// The module as the program runs it: registered, with the symbol commands
// 703-705 kept greyed while no parts-library manager lies beside the
// program (they would wait for a window that never comes).
void InstallObjectCommand();
