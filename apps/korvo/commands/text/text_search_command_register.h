// The text search and replace module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "text/text_search_command.h"
#include "text/text_search_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterTextSearchCommand() {
    return CModuleRegistry::Register("CTextSearchCommand", BindModule<CTextSearchCommand>());
}

// The module as the program runs it: registered, with its dialogs bound to it.
inline void InstallTextSearchCommand() {
    RegisterTextSearchCommand();
    InstallTextSearchDialogs();
}
