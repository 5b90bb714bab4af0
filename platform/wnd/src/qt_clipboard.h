// The window system's clipboard image, for the Qt backend.
#pragma once

#include "platform/dc.h"

// Puts the image on the clipboard; null empties it.
void QtPutClipboardImage(const PixelImage* image);
// The clipboard's image; false when it holds none. A null image only asks.
bool QtGetClipboardImage(PixelImage* image);
