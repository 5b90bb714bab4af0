// Makes the closed-loop mark command module known to the dispatcher.
// Called once at start-up by the program, which has the registry on its
// include path.
#pragma once

#include "loop_mark_command.h"
#include "module_registry.h"

inline int RegisterLoopMarkCommand() {
    return CModuleRegistry::Register("CLoopMarkCommand", BindModule<CLoopMarkCommand>());
}
