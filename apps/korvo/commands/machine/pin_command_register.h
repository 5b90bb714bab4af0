// The registration of CPinCommand: the module alone (tests) or with its
// dialog, as RegisterCommandModules installs it.
#pragma once

#include "machine/pin_command.h"
#include "module_registry.h"

inline int RegisterPinCommand() { return CModuleRegistry::Register("CPinCommand", BindModule<CPinCommand>()); }

void InstallPinDialog();

inline void InstallPinCommand() {
    RegisterPinCommand();
    InstallPinDialog();
}
