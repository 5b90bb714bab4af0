// The offset line command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "shape/offset_line_command.h"
#include "shape/offset_line_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterOffsetLineCommand() {
    return CModuleRegistry::Register("COffsetLineCommand", BindModule<COffsetLineCommand>());
}

// The module as the program runs it: registered, with its dialog and menu
// bound to it.
inline void InstallOffsetLineCommand() {
    RegisterOffsetLineCommand();
    InstallOffsetLineDialog();
}
