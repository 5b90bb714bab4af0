// The single-line text module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "text/single_text_command.h"

// Makes the module known to the dispatcher.
inline int RegisterSingleTextCommand() {
    return CModuleRegistry::Register("CSingleTextCommand", BindModule<CSingleTextCommand>());
}

// Binds the module's hooks to its dialog, menu 167 and the shared questions.
void InstallSingleTextHooks();

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallSingleTextCommand() {
    RegisterSingleTextCommand();
    InstallSingleTextHooks();
}
