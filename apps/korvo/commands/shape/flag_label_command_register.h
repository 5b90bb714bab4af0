// The flag label command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "shape/flag_label_command.h"
#include "shape/flag_label_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterFlagLabelCommand() {
    return CModuleRegistry::Register("CFlagLabelCommand", BindModule<CFlagLabelCommand>());
}

// The module as the program runs it: registered, with its dialog bound to
// it.
inline void InstallFlagLabelCommand() {
    RegisterFlagLabelCommand();
    InstallFlagLabelDialog();
}
