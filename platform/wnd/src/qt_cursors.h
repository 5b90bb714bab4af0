// Cursor resources of the registered resource modules as Qt cursors.
#pragma once

#include <QCursor>

#include "platform/types.h"

namespace qtwnd {

// The cursor resource `id` (LoadCursor's kResourceCursorBase + id) with its
// picture and hot spot; a cross when no registered module has it.
QCursor ResourceCursor(UINT id);

}  // namespace qtwnd
