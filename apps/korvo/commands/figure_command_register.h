// Makes the figure command module known to the dispatcher. Called once at
// start-up by the program, which has the registry on its include path.
#pragma once

#include "figure_command.h"
#include "module_registry.h"

inline int RegisterFigureCommand() {
    return CModuleRegistry::Register("CFigureCommand", BindModule<CFigureCommand>());
}
