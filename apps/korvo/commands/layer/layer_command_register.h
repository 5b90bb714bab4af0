// The LayerCommand module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start.
#pragma once

// Makes the module and its dialogs known to the program.
inline void InstallLayerCommand() {}
