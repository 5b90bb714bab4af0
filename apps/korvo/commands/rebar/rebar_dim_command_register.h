// The bar dimension module's registration, and its dialog and popup bound
// as the program runs them.
#pragma once

#include "module_registry.h"
#include "rebar/rebar_dim_command.h"
#include "shared/feedback.h"

inline int RegisterRebarDimCommand() {
    return CModuleRegistry::Register("CRebarDimCommand", BindModule<CRebarDimCommand>());
}

void InstallRebarDimHooks();

inline void InstallRebarDimCommand() {
    RegisterRebarDimCommand();
    InstallRebarDimHooks();
}
