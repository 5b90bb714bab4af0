// The mirror command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "drawing/mirror_command.h"
#include "drawing/mirror_dlg.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterMirrorCommand() {
    return CModuleRegistry::Register("CMirrorCommand", BindModule<CMirrorCommand>());
}

// The module as the program runs it: registered, with its dialog bound to it.
inline void InstallMirrorCommand() {
    RegisterMirrorCommand();
    InstallMirrorDialog();
}
