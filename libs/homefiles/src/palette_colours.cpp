/*
 * Defines the palette table; ColourNumber returns an entry's index, so moving an entry changes
 * that colour's pen and width slots.
 */
#include "homefiles/palette_colours.h"

const COLORREF kPaletteColours[kPaletteSwatches] = {
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(0, 255, 0),   RGB(0, 255, 255),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(192, 0, 128), RGB(192, 128, 64),
    RGB(255, 128, 0),   RGB(128, 192, 128), RGB(0, 128, 255), RGB(128, 64, 255),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(192, 192, 192), RGB(128, 128, 128),
};
