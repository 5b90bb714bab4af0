// The fitting module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "fitting/fitting_command.h"
#include "fitting/fitting_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterFittingCommand() {
    return CModuleRegistry::Register("CFittingCommand", BindModule<CFittingCommand>());
}

// The one catalogue of the run, made hidden at the first start of a
// fitting command.
CFittingDlg& FittingCatalogue();

// Binds the module's hooks to the catalogue, menu 105, the interrupting
// commands and the cursor, and the catalogue's records to the module.
void InstallFittingHooks();

// Lends the placement of one fitting to the selection move and copy
// (shared/fitting_place_entry.h).
void InstallFittingPlaceEntry();

// The module as the program runs it: registered, with its catalogue bound.
inline void InstallFittingCommand() {
    RegisterFittingCommand();
    InstallFittingHooks();
    InstallFittingPlaceEntry();
}
