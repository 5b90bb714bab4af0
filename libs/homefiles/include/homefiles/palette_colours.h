// The sixteen colours of the settings palette, by position: the colour
// numbers the dialogs and the plotter's per-colour pens use.
#pragma once

#include "platform/types.h"

constexpr int kPaletteSwatches = 16;

// Red, yellow, green, cyan, blue, magenta, peony, brown, orange, light
// green, light blue, blue violet, white, black, light grey, dark grey.
extern const COLORREF kPaletteColours[kPaletteSwatches];
