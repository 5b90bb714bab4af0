// The multi-line text command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "shared/command_popup.h"
#include "text/mtext_command.h"
#include "text/mtext_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterMtextCommand() { return CModuleRegistry::Register("CMtextCommand", BindModule<CMtextCommand>()); }

// Dialog 160 of command 521 bound to the module's hooks.
inline void InstallMtextDialog() {
    MtextHooks& hooks = MtextDialogHooks();
    hooks.open = [](int id) { OpenTextDialog<CMtextDlg>(id); };
    hooks.show = [](int show) { CMtextDlg::Instance(CMtextDlg::kMtext).ShowDialog(show); };
    hooks.start_command = [](int id) { StartInterruptCommand(id); };
}

// The module as the program runs it: registered, with its dialog bound.
inline void InstallMtextCommand() {
    RegisterMtextCommand();
    InstallMtextDialog();
}
