// The bar mark module's registration, and its dialog and popup bound as
// the program runs them.
#pragma once

#include "module_registry.h"
#include "rebar/rebar_mark_command.h"
#include "shared/feedback.h"

inline int RegisterRebarMarkCommand() {
    return CModuleRegistry::Register("CRebarMarkCommand", BindModule<CRebarMarkCommand>());
}

void InstallRebarMarkHooks();

inline void InstallRebarMarkCommand() {
    RegisterRebarMarkCommand();
    InstallRebarMarkHooks();
}
