// Makes the double line command module known to the dispatcher. Called once
// at start-up by the program, which has the registry on its include path.
#pragma once

#include "double_line_command.h"
#include "module_registry.h"

inline int RegisterDoubleLineCommand() {
    return CModuleRegistry::Register("CDoubleLineCommand", BindModule<CDoubleLineCommand>());
}
