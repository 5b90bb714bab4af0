// The text alignment command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "platform/menu.h"
#include "shared/command_popup.h"
#include "text/text_align_command.h"

// Makes the module known to the dispatcher.
inline int RegisterTextAlignCommand() {
    return CModuleRegistry::Register("CTextAlignCommand", BindModule<CTextAlignCommand>());
}

// Menu 171 and the interrupting commands bound to the module's hooks.
inline void InstallTextAlignMenu() {
    TextAlignHooks& hooks = TextAlignMenuHooks();
    hooks.popup = [](int x, int y, unsigned checked) {
        return TrackCommandPopup(CTextAlignCommand::kMenu, x, y, [checked](CMenu& popup) {
            popup.CheckMenuItem(checked, MF_BYCOMMAND | MF_CHECKED);
        });
    };
    hooks.start_command = [](int id) { StartInterruptCommand(id); };
}

// The module as the program runs it: registered, with its menu bound.
inline void InstallTextAlignCommand() {
    RegisterTextAlignCommand();
    InstallTextAlignMenu();
}
