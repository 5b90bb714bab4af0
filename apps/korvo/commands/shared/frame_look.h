// The selected look of the boundary the CFrameLine statics hold (its closed
// loops and the open loop being picked): shown (mode 1) or taken off
// (mode 2) on `dc`, each figure in its own group.
#pragma once

#include "platform/dc.h"

namespace command_shared {

void FrameLook(CDC* dc, int mode);

}  // namespace command_shared
