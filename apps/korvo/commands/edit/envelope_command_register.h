// The envelope command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "edit/envelope_command.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterEnvelopeCommand() {
    return CModuleRegistry::Register("CEnvelopeCommand", BindModule<CEnvelopeCommand>(), kInheritedRedraw);
}

// The module as the program runs it: it has no dialog and no menu of its
// own, so this is its registration.
inline void InstallEnvelopeCommand() { RegisterEnvelopeCommand(); }
