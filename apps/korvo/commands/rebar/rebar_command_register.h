// The reinforcing-bar drawing module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it once it lays bars; tests
// register the module alone.
#pragma once

#include "module_registry.h"
#include "rebar/rebar_command.h"
#include "rebar/rebar_dialogs.h"
#include "rebar/rebar_work_bar.h"
#include "shared/feedback.h"

// Makes the module known to the dispatcher.
inline int RegisterRebarCommand() {
    return CModuleRegistry::Register("CRebarCommand", BindModule<CRebarCommand>());
}

// The module as the program runs it.
inline void InstallRebarCommand() {
    RegisterRebarCommand();
    InstallRebarDialogs();
    InstallTakenBarGuard();
}
