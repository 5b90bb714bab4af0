// The closed-loop mark command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "drawing/loop_mark_command.h"
#include "drawing/loop_mark_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterLoopMarkCommand() {
    return CModuleRegistry::Register("CLoopMarkCommand", BindModule<CLoopMarkCommand>());
}

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallLoopMarkCommand() {
    RegisterLoopMarkCommand();
    InstallLoopMarkDialog();
}
