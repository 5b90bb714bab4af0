// The frame offset command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "module_registry.h"
#include "shape/frame_offset_command.h"
#include "shape/frame_offset_dlg.h"

// Makes the module known to the dispatcher.
inline int RegisterFrameOffsetCommand() {
    return CModuleRegistry::Register("CFrameOffsetCommand", BindModule<CFrameOffsetCommand>());
}

// The module as the program runs it: registered, with its dialog, menu and
// notices bound to it.
inline void InstallFrameOffsetCommand() {
    RegisterFrameOffsetCommand();
    InstallFrameOffsetDialog();
}
