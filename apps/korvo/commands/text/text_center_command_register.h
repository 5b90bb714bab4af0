// The text centring command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "shared/command_popup.h"
#include "text/text_center_command.h"

// Makes the module known to the dispatcher.
inline int RegisterTextCenterCommand() {
    return CModuleRegistry::Register("CTextCenterCommand", BindModule<CTextCenterCommand>());
}

// The module as the program runs it: registered, its interrupting
// commands bound.
inline void InstallTextCenterCommand() {
    RegisterTextCenterCommand();
    TextCenterCommandHooks().start_command = [](int id) { StartInterruptCommand(id); };
}
