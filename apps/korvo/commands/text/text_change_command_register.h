// The text change module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "shared/command_popup.h"
#include "text/mtext_dlg.h"
#include "text/single_text_dlg.h"
#include "text/text_change_command.h"

// Makes the module known to the dispatcher.
inline int RegisterTextChangeCommand() {
    return CModuleRegistry::Register("CTextChangeCommand", BindModule<CTextChangeCommand>());
}

// The module as the program runs it: registered, with its own single-text
// and multi-line text dialogs bound to it.
inline void InstallTextChangeCommand() {
    RegisterTextChangeCommand();
    text_change_command::Hooks& hooks = text_change_command::DialogHooks();
    hooks.prepare = [] {
        CSingleTextDlg::Instance(CSingleTextDlg::kTextChange).CreateOnce();
        CMtextDlg::Instance(CMtextDlg::kTextChange).CreateOnce();
    };
    hooks.open = [](const B_WORD& record) {
        CSingleTextDlg::Instance(CSingleTextDlg::kTextChange).OpenWith(&record);
    };
    hooks.open_mtext = [](const B_MTEXT& record) { CMtextDlg::Instance(CMtextDlg::kTextChange).OpenWith(&record); };
    hooks.hide = [] {
        CSingleTextDlg::Instance(CSingleTextDlg::kTextChange).ShowDialog(0);
        CMtextDlg::Instance(CMtextDlg::kTextChange).ShowDialog(0);
    };
    hooks.start_command = [](int id) { StartInterruptCommand(id); };
}
