/*
 * Keeps the one regenerator that all callers share; it is empty until assigned.
 */
#include "shared/hatch_regeneration.h"

namespace command_shared {

HatchRegenerator& HatchRegeneration() {
    static HatchRegenerator regenerate;
    return regenerate;
}

}  // namespace command_shared
