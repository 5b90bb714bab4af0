// The registration of CWeldSymbolCommand: the module alone (tests) or with its
// dialog, as RegisterCommandModules installs it.
#pragma once

#include "machine/weld_symbol_command.h"
#include "module_registry.h"

inline int RegisterWeldSymbolCommand() { return CModuleRegistry::Register("CWeldSymbolCommand", BindModule<CWeldSymbolCommand>()); }

void InstallWeldSymbolDialog();

inline void InstallWeldSymbolCommand() {
    RegisterWeldSymbolCommand();
    InstallWeldSymbolDialog();
}
