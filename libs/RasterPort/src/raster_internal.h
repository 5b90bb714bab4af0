// What the sources of CRasterPort share: an image staged for the record,
// the record's image as writers take it, and the BMP file writer.
#pragma once

#include <cstdint>
#include <vector>

#include "RasterPort/RasterPort.h"
#include "imagekit/imagekit.h"

namespace rasterport {

// An image read in full before the record is touched.
struct Staged {
    // Takes the header (made uncompressed, 40 bytes) and makes zeroed room
    // for its palette and pixels, after checking that the image has a shape
    // and fits the record's buffers.
    CRasterPort::Error Prepare(const BITMAPINFOHEADER& header, const BMPDATA& record, uint64_t pixelCapacity,
                               uint64_t paletteCapacity);
    // Copies the palette and pixels of a packed image of the same shape.
    void Take(const IKPackedView& view);
    // Copies the image into the record with consistent BMP headers (the
    // full palette of its depth, no image size) and places it with its
    // top-left corner at the origin, in pixels or, with
    // `scaleByResolution`, in millimetres where the resolution is known.
    void CommitTo(BMPDATA* record, bool scaleByResolution) const;

    BITMAPINFOHEADER info{};
    IKImageShape shape;
    std::vector<RGBQUAD> palette;
    std::vector<uint8_t> pixels;
};

// The record's image as a writer takes it, checked against its buffers.
struct RecordImage {
    CRasterPort::Error From(const BMPDATA& record, uint64_t pixelCapacity, uint64_t paletteCapacity);

    BITMAPINFOHEADER info{};
    IKImageShape shape;
    uint32_t entries = 0;          // palette entries the record holds
    std::vector<RGBQUAD> palette;  // the full palette of the depth
    const uint8_t* pixels = nullptr;
};

// Writes a BMP file of the image atomically, with `entries` palette
// entries; false when it could not be written whole.
bool SaveBmp(const char* path, const BITMAPINFOHEADER& info, const IKImageShape& shape, const RGBQUAD* palette,
             uint32_t entries, const uint8_t* pixels);

}  // namespace rasterport
