// The selection mode's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register it alone or install it whole.
#pragma once

#include "module_registry.h"
#include "select/selection_mode.h"

// Makes the mode known to the dispatcher, which hands it the mouse, the
// right-button menu's items and the repaints while no command runs.
inline int RegisterSelectionMode() { return CModuleRegistry::Register("CSelectionMode", BindModule<CSelectionMode>()); }

// The mode as the program runs it: its menu is the resource menu, shown
// through the drawing window.
inline void InstallSelectionMode() {
    RegisterSelectionMode();
    ResetSelectionModePopup();
}
