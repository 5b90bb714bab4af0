// The grid line module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "structure/grid_line_command.h"
#include "structure/grid_line_dlg.h"
#include "structure/grid_pitch_dlg.h"

inline int RegisterGridLineCommand() {
    return CModuleRegistry::Register("CGridLineCommand", BindModule<CGridLineCommand>());
}

// The one grid dialog and pitch dialog of the run, made hidden at the
// first start of a grid command.
CGridLineDlg& GridLineDialog();
CGridPitchDlg& GridPitchDialog();

// Binds the module's hooks to its two dialogs.
void InstallGridLineHooks();

// The module as the program runs it: registered, with its dialogs bound.
inline void InstallGridLineCommand() {
    RegisterGridLineCommand();
    InstallGridLineHooks();
}
