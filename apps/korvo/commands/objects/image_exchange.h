// The image exchange file, through which the image dialog hands the chosen
// image to the image command: the 14-byte file header and the 40-byte info
// header as the image has them, the palette (2, 16 or 256 entries for 1-,
// 4- and 8-bit images, the header's colour count for 24 bits) and the
// bottom-up pixel rows, each padded to 4 bytes, with no gaps.
//
// The file is read as untrusted: every size is taken from the bit count and
// the width, computed in 64 bits and checked against the caller's buffer
// and the file's length before anything is allocated. A refused read or
// write says why.
//
// Images of 16 and 32 bits per pixel are turned into 24 bits (the alpha
// dropped) before they are written; other depths are refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"
#include "records/figures.h"

namespace image_exchange {

enum class Refusal {
    kNone = 0,
    kCannotOpen,    // the file cannot be opened
    kShort,         // the file ends before its palette and rows do
    kBitCount,      // a depth other than 1, 4, 8 or 24 (16 and 32 before conversion)
    kCompressed,    // the rows are not plain rows
    kWidth,         // width below 1
    kHeight,        // height below 1 (top-down rows too)
    kTooLarge,      // the width, the height, the rows or the palette beyond the buffers
    kNoImage,       // the record lacks the palette or the pixels it needs
    kCannotWrite,   // the file could not be written whole
};

// The user's message for a refusal (CP932); empty for kNone.
const char* RefusalMessage(Refusal refusal);

// Where one image's palette and rows lie.
struct Layout {
    int bits = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t entries = 0;  // palette entries in the file
    uint64_t rowBytes = 0;
    uint64_t pixelBytes = 0;

    uint64_t PaletteBytes() const { return 4 * static_cast<uint64_t>(entries); }
    uint64_t FileBytes() const { return 54 + PaletteBytes() + pixelBytes; }
};

// The most palette entries an image may carry (the palette buffer's 1024
// bytes).
constexpr uint32_t kMaxPaletteEntries = 256;

// The layout of an image of the header whose rows must fit in
// `maxPixelBytes`: width and height from 1 up to that size, rows in 64 bits.
Refusal LayoutOf(const BITMAPINFOHEADER& info, uint64_t maxPixelBytes, Layout* layout);

// An image read from the file, owning its palette and rows.
struct ExchangeImage {
    BITMAPFILEHEADER fileHeader{};
    BITMAPINFOHEADER infoHeader{};  // its colour count is that of the palette read
    Layout layout;
    std::vector<RGBQUAD> palette;
    std::vector<uint8_t> pixels;
};

// Reads the exchange file (others may read it meanwhile, not write).
// `maxPixelBytes` is the size of the buffer the rows go to. On refusal
// `image` is left as it was.
Refusal ReadExchangeFile(const char* path, uint64_t maxPixelBytes, ExchangeImage* image);

// The same read in two steps, for a caller that has buffers of its own for
// the palette and the rows: Open checks the headers against the buffer and
// the file's length before anything is allocated, so that the caller
// allocates only what the layout says; ReadInto then reads the palette and
// the rows straight into the caller's buffers, without an image between.
class ExchangeReader {
public:
    Refusal Open(const char* path, uint64_t maxPixelBytes);
    // After a kNone Open: the headers (the info header's colour count that
    // of the palette read) and the layout.
    const BITMAPFILEHEADER& FileHeader() const { return fileHeader_; }
    const BITMAPINFOHEADER& InfoHeader() const { return infoHeader_; }
    const Layout& ImageLayout() const { return layout_; }
    // The palette into `palette` (PaletteBytes of the layout; may be null
    // without entries) and the rows into `pixels` (pixelBytes). kShort when
    // the file ends early; the buffers may then hold part of the image.
    Refusal ReadInto(RGBQUAD* palette, uint8_t* pixels);

private:
    CFile file_;
    BITMAPFILEHEADER fileHeader_{};
    BITMAPINFOHEADER infoHeader_{};
    Layout layout_;
};

// Writes the record's image as an exchange file: the headers unchanged,
// then the palette and the rows. The record's buffers hold
// `pixelCapacity` and `paletteCapacity` bytes; nothing beyond them is read.
// The file is replaced whole or not at all.
Refusal WriteExchangeFile(const char* path, const BMPDATA& record, uint64_t pixelCapacity,
                          uint64_t paletteCapacity);

// Turns a 16- or 32-bit image of the record into 24 bits in the record's
// own buffers (headers, palette and rows); plain rows use 5-5-5 and
// blue-green-red-unused, rows with bit fields the three masks that stand in
// the palette buffer's first 12 bytes. Images of 1, 4, 8 and 24 bits are
// left as they are. Refused, the record unchanged, for any other depth and
// when the 24-bit rows would not fit `pixelCapacity`.
Refusal ConvertTo24Bits(BMPDATA* record, uint64_t pixelCapacity, uint64_t paletteCapacity);

// The corners of an image placed with its top-left corner at the origin:
// the size in millimetres from the resolution in pixels per metre, one
// millimetre per pixel where the header gives no resolution.
void PlacedCorners(const BITMAPINFOHEADER& info, DPT corners[4]);

// The exchange file of this process under the home folder's TEMP, private
// to it so that two running programs never read each other's image:
// "TEMP/<stem>.<process id>.bmp".
std::string PrivateTempImagePath(const char* stem);

}  // namespace image_exchange
