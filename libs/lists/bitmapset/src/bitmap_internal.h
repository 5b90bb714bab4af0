// What the sources of the bitmap list share: the sizes an image's header
// gives its palette and pixels, the image memory, the id seed, and the
// record heads of the file layouts, which the section walk, the readers
// and the writers all take their sizes from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/drawing_state.h"
#include "records/figures.h"

namespace bitmapset {

// The palette and pixel memory an image of its header holds.
struct ImageShape {
    int32_t entries;      // palette entries: 2, 16, 255 or 0
    uint64_t rowBytes;    // one pixel row, padded to 4 bytes
    uint64_t pixelBytes;  // every row

    uint64_t PaletteBytes() const { return sizeof(RGBQUAD) * static_cast<uint64_t>(entries); }
};

// The shape of an image of 1, 4, 8 or 24 bits per pixel, at least one
// pixel wide and high, whose pixels fit in 2 GB; false for any other.
bool ShapeOf(const BITMAPINFOHEADER& info, ImageShape* shape);

// Both images have the same width, height and bit depth.
bool SameShape(const BITMAPINFOHEADER& a, const BITMAPINFOHEADER& b);

// The image can be copied: its shape is known and its memory is there.
bool HasImage(const BMPDATA& b);

// New copies of `shape`'s palette and pixel bytes; a null palette for
// none. `pixelsGiven` bytes are copied from `pixels`, the rest zero. False,
// nothing held, when memory cannot be had.
bool CopyImage(const ImageShape& shape, const RGBQUAD* palette, const uint8_t* pixels, uint64_t pixelsGiven,
               BMPDATA* into);

// Releases the memory of a record the list or a reader made.
void ReleaseImage(BMPDATA* b);

// cutup(x + y) of the four corners.
int32_t SeedOf(const BMPDATA& b);

// The length of a 4.0 pixel block, bfSize - 54 - palette bytes; false when
// bfSize is below the headers and the palette.
bool PixelBlock40(const BMPDATA& b, const ImageShape& shape, uint64_t* length);

}  // namespace bitmapset

#pragma pack(push, 1)

// The head of an image in a 5.0 section: the record up to its pointers.
struct BitmapHead50 {
    H_FIG header;
    DPT corners[4];
    BITMAPFILEHEADER file_header;
    BITMAPINFOHEADER info_header;
};
static_assert(sizeof(BitmapHead50) == 133, "BitmapHead50 is 133 bytes");

// The head of an image in a 4.0 section: the 4.0 header, the corners
// relative to the sheet centre.
struct BitmapHead40 {
    H_FIG40 header;
    DPT corners[4];
    BITMAPFILEHEADER file_header;
    BITMAPINFOHEADER info_header;
};
static_assert(sizeof(BitmapHead40) == 132, "BitmapHead40 is 132 bytes");
static_assert(offsetof(BitmapHead40, file_header) == 78 && offsetof(BitmapHead40, info_header) == 92,
              "BitmapHead40 field offsets");

#pragma pack(pop)
