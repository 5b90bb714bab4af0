// Makes the mirror command module known to the dispatcher. Called once at
// start-up by the program, which has the registry on its include path.
#pragma once

#include "mirror_command.h"
#include "module_registry.h"

inline int RegisterMirrorCommand() {
    return CModuleRegistry::Register("CMirrorCommand", BindModule<CMirrorCommand>());
}
