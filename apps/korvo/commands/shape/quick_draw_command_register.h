// The quick drawing command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "shape/quick_draw_command.h"
#include "shape/quick_draw_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterQuickDrawCommand() {
    return CModuleRegistry::Register("CQuickDrawCommand", BindModule<CQuickDrawCommand>());
}

// The module as the program runs it: registered, with its dialogs, popups
// and the modal dialogs of the drag bound to it.
inline void InstallQuickDrawCommand() {
    RegisterQuickDrawCommand();
    InstallQuickDrawDialogs();
}
