// The equal division module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "delete/equal_divide_command.h"
#include "delete/equal_divide_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterEqualDivideCommand() {
    // Its dialog hands its records to the module itself: a record of another
    // program would set its step while it is not running.
    return CModuleRegistry::Register("CEqualDivideCommand", BindModule<CEqualDivideCommand>(),
                                     kOpCommand | kInheritedRedraw);
}

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallEqualDivideCommand() {
    RegisterEqualDivideCommand();
    InstallEqualDivideDialog();
}
