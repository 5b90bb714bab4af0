// The assembly-bar module's registration, and its dialog bound as the
// program runs it.
#pragma once

#include "module_registry.h"
#include "rebar/assembly_bar_command.h"
#include "shared/feedback.h"

inline int RegisterAssemblyBarCommand() {
    return CModuleRegistry::Register("CAssemblyBarCommand", BindModule<CAssemblyBarCommand>());
}

void InstallAssemblyBarHooks();

inline void InstallAssemblyBarCommand() {
    RegisterAssemblyBarCommand();
    InstallAssemblyBarHooks();
}
