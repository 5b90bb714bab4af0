// The process's bitmaps by handle, shared by the device contexts and the
// clipboard (which owns bitmaps of its own that callers may not delete).
#pragma once

#include <memory>

#include "platform/dc.h"

namespace bitmap_table {

// A new handle for the pixels (0 when the size is refused).
HBITMAP Add(PixelImage image, bool clipboard);
// The pixels of a handle; null for none.
std::shared_ptr<PixelImage> Find(HBITMAP bitmap);
// Removes any handle, the clipboard's too.
void Remove(HBITMAP bitmap);

}  // namespace bitmap_table
