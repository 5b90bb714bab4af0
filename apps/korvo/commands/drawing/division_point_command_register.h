// The division-point command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "drawing/division_point_command.h"
#include "drawing/division_point_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterDivisionPointCommand() {
    return CModuleRegistry::Register("CDivisionPointCommand", BindModule<CDivisionPointCommand>());
}

// The module as the program runs it: registered, with its dialog bound.
inline void InstallDivisionPointCommand() {
    RegisterDivisionPointCommand();
    InstallDivisionPointDialog();
}
