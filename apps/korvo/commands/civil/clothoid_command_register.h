// The clothoid module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "civil/clothoid_command.h"
#include "civil/clothoid_dlg.h"
#include "module_registry.h"

inline int RegisterClothoidCommand() {
    return CModuleRegistry::Register("CClothoidCommand", BindModule<CClothoidCommand>());
}

// The module as the program runs it, with dialog 442 bound.
inline void InstallClothoidCommand() {
    RegisterClothoidCommand();
    InstallClothoidDialog();
}
