// Makes the horizontal/vertical line command module known to the
// dispatcher. Called once at start-up by the program, which has the
// registry on its include path.
#pragma once

#include "hv_line_command.h"
#include "module_registry.h"

inline int RegisterHvLineCommand() {
    return CModuleRegistry::Register("CHvLineCommand", BindModule<CHvLineCommand>());
}
