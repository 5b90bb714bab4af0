// The bolt and screw side view's registration: the module alone (tests) or
// with its dialog, as RegisterCommandModules installs it.
#pragma once

#include "machine/bolt_side_command.h"
#include "module_registry.h"

inline int RegisterBoltSideCommand() {
    return CModuleRegistry::Register("CBoltSideCommand", BindModule<CBoltSideCommand>());
}

void InstallBoltSideDialog();

inline void InstallBoltSideCommand() {
    RegisterBoltSideCommand();
    InstallBoltSideDialog();
}
