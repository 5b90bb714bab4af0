// The registration of CFinishSymbolCommand: the module alone (tests) or with its
// dialog, as RegisterCommandModules installs it.
#pragma once

#include "machine/finish_symbol_command.h"
#include "module_registry.h"

inline int RegisterFinishSymbolCommand() { return CModuleRegistry::Register("CFinishSymbolCommand", BindModule<CFinishSymbolCommand>()); }

void InstallFinishSymbolDialog();

inline void InstallFinishSymbolCommand() {
    RegisterFinishSymbolCommand();
    InstallFinishSymbolDialog();
}
