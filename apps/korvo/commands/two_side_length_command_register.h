// Makes the two-side-length command module known to the dispatcher. Called
// once at start-up by the program, which has the registry on its include
// path.
#pragma once

#include "module_registry.h"
#include "two_side_length_command.h"

inline int RegisterTwoSideLengthCommand() {
    return CModuleRegistry::Register("CTwoSideLengthCommand", BindModule<CTwoSideLengthCommand>());
}
