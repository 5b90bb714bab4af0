// What the kit's sources share: packed images under construction, rows of
// any depth seen as 24-bit pixels, and whole-file saves.
#pragma once

#include <cstdint>
#include <vector>

#include "imagekit/imagekit.h"

namespace imagekit {

// A packed image being filled by a loader, locked while it lives; freed
// unless handed over with Release.
class NewImage {
public:
    NewImage() = default;
    ~NewImage();
    NewImage(const NewImage&) = delete;
    NewImage& operator=(const NewImage&) = delete;

    // Makes a zero-filled image of `bits` (1, 4, 8 or 24) and the size;
    // false when the header is not one the kit handles, the pixels exceed
    // `maxPixelBytes` or memory cannot be had. The resolutions are in
    // pixels per metre, 0 when not known.
    bool Make(int bits, int64_t width, int64_t height, uint64_t maxPixelBytes, int32_t xPerMetre = 0,
              int32_t yPerMetre = 0);
    // The row shown `top` rows from the top of the picture.
    uint8_t* RowFromTop(int64_t top) const;
    // Unlocks the image and hands it over.
    HGLOBAL Release();

    IKImageShape shape;
    RGBQUAD* palette = nullptr;
    uint8_t* pixels = nullptr;

private:
    HGLOBAL block_ = nullptr;
};

// Pixels per metre from a resolution in a unit of `perMetre` units a metre
// (39.3701 for inches); 0 for none, negative or absurd values.
int32_t PerMetre(double resolution, double unitsPerMetre);

// The row shown `top` rows from the top of a locked image as blue, green,
// red bytes (3 × width), paletted pixels through their palette.
void RowAsBgr(const IKPackedView& image, int64_t top, uint8_t* bgr);

// The most memory a reader lets its decoder take for the open file `fd`:
// a small multiple of the larger of the file and the caller's pixel limit,
// never less than a small image needs, never more than the kit's limit.
uint64_t ReaderMemoryLimit(int fd, uint64_t maxPixelBytes);

// Writes the bytes as the whole file, atomically.
bool SaveFile(const char* path, const std::vector<uint8_t>& bytes);

}  // namespace imagekit
