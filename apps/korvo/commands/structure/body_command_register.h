// The body module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "structure/body_command.h"

// Makes the module known to the dispatcher.
inline int RegisterBodyCommand() { return CModuleRegistry::Register("CBodyCommand", BindModule<CBodyCommand>()); }

// The module as the program runs it: registered (its dialog reaches it on
// a module object of its own; the constraint bar is bound by the caller,
// which owns it).
inline void InstallBodyCommand() { RegisterBodyCommand(); }
