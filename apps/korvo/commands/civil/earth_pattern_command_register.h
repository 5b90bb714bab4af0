// The earth and stone module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "civil/earth_pattern_command.h"
#include "civil/earth_pattern_dlg.h"
#include "module_registry.h"

inline int RegisterSoilPatternCommand() {
    return CModuleRegistry::Register("CSoilPatternCommand", BindModule<CSoilPatternCommand>());
}

// The module as the program runs it, with dialog 451 bound. The fill
// itself is the hatching family's, bound where the program puts its
// modules together.
inline void InstallSoilPatternCommand() {
    RegisterSoilPatternCommand();
    InstallSoilPatternDialog();
}
