// The parts-library module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "objects/library_command.h"

// Makes the module known to the dispatcher.
inline int RegisterLibraryCommand() {
    return CModuleRegistry::Register("CLibraryCommand", BindModule<CLibraryCommand>());
}

class CMenu;

// Menu 128's popup made ready for `state`: the part's items 564-571
// greyed without a part in hand, the command served and the aid on
// checked.
void PrepareLibraryMenu(CMenu& popup, const LibraryPopupState& state);

// Binds the module's hooks to menu 128, the rotation, drag base and offset
// questions and the drawing opener, and keeps 700-702 greyed while no
// "libmanager" lies beside the program.
void InstallLibraryHooks();

// The module as the program runs it.
inline void InstallLibraryCommand() {
    RegisterLibraryCommand();
    InstallLibraryHooks();
}
