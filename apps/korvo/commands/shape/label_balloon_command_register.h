// The label balloon command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "shape/label_balloon_command.h"
#include "shape/label_balloon_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterLabelBalloonCommand() {
    return CModuleRegistry::Register("CLabelBalloonCommand", BindModule<CLabelBalloonCommand>());
}

// The module as the program runs it: registered, with its dialog bound to
// it.
inline void InstallLabelBalloonCommand() {
    RegisterLabelBalloonCommand();
    InstallLabelBalloonDialog();
}
