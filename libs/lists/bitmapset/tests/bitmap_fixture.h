// What the bitmap tests share: the list with its protected operations
// opened, an emptied list and plain drawing around each test, and images of
// a given depth and size with their own palette and pixels.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "bitmapset/bitmapset.h"
#include "listcommon/test_drawing.h"

namespace bitmaptest {

class BitmapProbe : public CBitmapList {
public:
    using CBitmapList::GetOutsideRect;
    using CBitmapList::ReadZemformat;
    using CBitmapList::SectionEnd;
    using CBitmapList::WriteZemformat;
};

// Bytes of one padded pixel row.
inline size_t RowBytes(int bits, LONG width) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

// An image of the caller: a palette of every colour its depth can index
// (256 for 8 bits), patterned pixels, BMP headers whose bfSize counts the
// palette the list keeps, corners 10 x 10 from (0, 10), in group 0.
struct Image {
    Image(int bits, LONG width, LONG height) {
        const size_t colours = bits <= 8 ? (size_t{1} << bits) : 0;
        for (size_t k = 0; k < colours; ++k) {
            const uint8_t v = static_cast<uint8_t>(k);
            palette.push_back({v, static_cast<uint8_t>(v ^ 0x55), static_cast<uint8_t>(255 - v), 0});
        }
        pixels.resize(RowBytes(bits, width) * static_cast<size_t>(height));
        for (size_t k = 0; k < pixels.size(); ++k) pixels[k] = static_cast<uint8_t>(k * 7 + 1);
        const DWORD kept = bits == 8 ? 255 : static_cast<DWORD>(colours);
        record.header.layer = 2;
        record.header.colour = 0x00010203;
        record.file_header.bfType = 0x4D42;
        record.file_header.bfSize = static_cast<DWORD>(54 + 4 * kept + pixels.size());
        record.file_header.bfOffBits = static_cast<DWORD>(54 + 4 * kept);
        record.info_header.biSize = 40;
        record.info_header.biWidth = width;
        record.info_header.biHeight = height;
        record.info_header.biPlanes = 1;
        record.info_header.biBitCount = static_cast<WORD>(bits);
        record.info_header.biClrUsed = static_cast<DWORD>(colours);
        record.palette = palette.empty() ? nullptr : palette.data();
        record.pixels = pixels.data();
        Place({0, 10}, 10, 10);
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Corners from the top-left one, `width` right and `height` down.
    void Place(DPT topLeft, double width, double height) {
        record.corners[0] = topLeft;
        record.corners[1] = {topLeft.x + width, topLeft.y};
        record.corners[2] = {topLeft.x + width, topLeft.y - height};
        record.corners[3] = {topLeft.x, topLeft.y - height};
    }

    std::vector<RGBQUAD> palette;
    std::vector<uint8_t> pixels;
    BMPDATA record{};
};

}  // namespace bitmaptest

class BitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    bitmaptest::BitmapProbe list;
};
