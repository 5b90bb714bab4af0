// Pictures of the registered resource modules on Qt: cursors, and the
// picture of any image resource (toolbar buttons, icons, bitmaps).
#pragma once

#include <QCursor>
#include <QImage>

#include "platform/resource.h"

namespace qtwnd {

// The resource's pixels (0xAARRGGBB words, Qt's ARGB32) as an image of its
// own; a null image when it has none.
QImage ResourceImage(const ResImage& image);

// The cursor resource `id` (LoadCursor's kResourceCursorBase + id) with its
// picture and hot spot; a cross when no registered module has it.
QCursor ResourceCursor(UINT id);

}  // namespace qtwnd
