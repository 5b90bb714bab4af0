// The figure command module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "drawing/figure_command.h"
#include "drawing/figure_bars.h"
#include "module_registry.h"

// Makes the module known to the dispatcher.
inline int RegisterFigureCommand() {
    return CModuleRegistry::Register("CFigureCommand", BindModule<CFigureCommand>());
}

// The module as the program runs it: registered, with its constraint and
// rectangle bars bound to it.
inline void InstallFigureCommand() {
    RegisterFigureCommand();
    InstallFigureBars();
}
