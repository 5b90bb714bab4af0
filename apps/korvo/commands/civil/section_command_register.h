// The section module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "civil/cross_section_dlg.h"
#include "civil/long_section_dlg.h"
#include "civil/section_edit_dlg.h"
#include "civil/section_command.h"
#include "module_registry.h"

inline int RegisterSectionCommand() {
    return CModuleRegistry::Register("CSectionCommand", BindModule<CSectionCommand>());
}

// The module as the program runs it, with its dialogs bound: all eight
// commands live.
inline void InstallSectionCommand() {
    RegisterSectionCommand();
    InstallCrossSectionDialog();
    InstallLongSectionDialog();
    InstallSectionEditDialog();
}
