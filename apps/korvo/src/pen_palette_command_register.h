// Makes the pen palette command module known to the dispatcher. Called
// once at start-up by the program, which has the registry on its include
// path.
#pragma once

#include "module_registry.h"
#include "pen_palette_command.h"

inline int RegisterPenPaletteCommand() {
    return CModuleRegistry::Register("CPenPaletteCommand", BindModule<CPenPaletteCommand>());
}
