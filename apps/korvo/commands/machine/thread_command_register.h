// The thread cut's registration: the module alone (tests) or with its
// dialog, as RegisterCommandModules installs it.
#pragma once

#include "machine/thread_command.h"
#include "module_registry.h"

inline int RegisterThreadCommand() {
    return CModuleRegistry::Register("CThreadCommand", BindModule<CThreadCommand>());
}

void InstallThreadDialog();

inline void InstallThreadCommand() {
    RegisterThreadCommand();
    InstallThreadDialog();
}
