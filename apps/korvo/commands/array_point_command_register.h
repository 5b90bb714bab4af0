// Makes the array point command module known to the dispatcher. Called
// once at start-up by the program, which has the registry on its include
// path.
#pragma once

#include "array_point_command.h"
#include "module_registry.h"

inline int RegisterArrayPointCommand() {
    return CModuleRegistry::Register("CArrayPointCommand", BindModule<CArrayPointCommand>());
}
