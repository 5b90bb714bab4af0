// What the raster tests share: records with buffers of a known size and a
// patterned image, a snapshot to show a refused read changed nothing, a
// private folder for the files, and ImageMagick's identify as the
// independent judge of written files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RasterPort/RasterPort.h"
#include "platform/home.h"

namespace rastertest {

inline size_t RowBytes(int bits, int32_t width) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

// A record with a 1,024-byte palette buffer and a pixel buffer of
// `capacity` bytes.
struct Record {
    explicit Record(size_t capacity = 1 << 20) : palette(256), pixels(capacity) {
        record.palette = palette.data();
        record.pixels = pixels.data();
    }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // Fills the record with an image of the depth: a palette of every
    // colour the depth indexes and patterned pixels (padding left zero).
    // With `smooth`, a 24-bit image is a gentle gradient (for lossy files).
    void Fill(int bits, int32_t width, int32_t height, int32_t perMetre = 0, bool smooth = false) {
        const uint32_t colours = bits <= 8 ? 1u << bits : 0;
        for (uint32_t k = 0; k < colours; ++k) {
            const auto v = static_cast<uint8_t>(k * (255 / (colours - 1)));
            palette[k] = {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v ^ 0x5A), 0};
        }
        const size_t row = RowBytes(bits, width);
        const size_t used = (static_cast<size_t>(width) * bits + 7) / 8;
        std::fill(pixels.begin(), pixels.end(), 0);
        for (int32_t y = 0; y < height; ++y)
            for (size_t x = 0; x < used; ++x)
                pixels[y * row + x] = static_cast<uint8_t>(smooth ? x / 3 * 4 + y * 3 + x % 3 * 40 : x * 37 + y * 11 + 5);
        if (bits < 8 && width * bits % 8 != 0) {  // bits past the last pixel stay 0
            const unsigned keep = (width * bits) % 8;
            for (int32_t y = 0; y < height; ++y) pixels[y * row + used - 1] &= static_cast<uint8_t>(0xFF << (8 - keep));
        }
        record.file_header = {0x4D42, 0, 0, 0, 0};
        record.info_header = {};
        record.info_header.biSize = 40;
        record.info_header.biWidth = width;
        record.info_header.biHeight = height;
        record.info_header.biPlanes = 1;
        record.info_header.biBitCount = static_cast<WORD>(bits);
        record.info_header.biClrUsed = colours;
        record.info_header.biXPelsPerMeter = perMetre;
        record.info_header.biYPelsPerMeter = perMetre;
    }

    // The colour of the pixel `top` rows from the top, 0x00RRGGBB.
    uint32_t ColourAt(int32_t x, int32_t top) const {
        const BITMAPINFOHEADER& i = record.info_header;
        const uint8_t* row = pixels.data() + RowBytes(i.biBitCount, i.biWidth) * static_cast<size_t>(i.biHeight - 1 - top);
        if (i.biBitCount == 24) return uint32_t{row[3 * x + 2]} << 16 | uint32_t{row[3 * x + 1]} << 8 | row[3 * x];
        const int bits = i.biBitCount;
        const int shift = 8 - bits * (x % (8 / bits) + 1);
        const RGBQUAD c = palette[(row[x / (8 / bits)] >> shift) & ((1 << bits) - 1)];
        return uint32_t{c.rgbRed} << 16 | uint32_t{c.rgbGreen} << 8 | c.rgbBlue;
    }

    size_t PixelBytes() const {
        return RowBytes(record.info_header.biBitCount, record.info_header.biWidth) *
               static_cast<size_t>(record.info_header.biHeight);
    }

    std::vector<RGBQUAD> palette;
    std::vector<uint8_t> pixels;
    BMPDATA record{};
};

// The record's fields and buffers, to compare before and after.
struct Snapshot {
    explicit Snapshot(const Record& r) : record(r.record), palette(r.palette), pixels(r.pixels) {}
    bool Same(const Record& r) const {
        return std::memcmp(&record, &r.record, sizeof record) == 0 &&
               std::memcmp(palette.data(), r.palette.data(), palette.size() * 4) == 0 && pixels == r.pixels;
    }
    BMPDATA record;
    std::vector<RGBQUAD> palette;
    std::vector<uint8_t> pixels;
};

// A folder of the test's own under the test home.
inline std::string Folder() {
    const std::string folder = HomeDir() + "raster/";
    std::filesystem::create_directories(folder);
    return folder;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);  // an empty vector's data may be null
    std::fclose(f);
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return bytes;
}

inline void PutLe(std::vector<uint8_t>* out, size_t at, uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) (*out)[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

// Output of a shell command; `ok` false when it could not run or failed.
inline std::string Run(const std::string& command, bool* ok) {
    std::string out;
    FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
    if (p == nullptr) {
        *ok = false;
        return out;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    *ok = pclose(p) == 0;
    return out;
}

// A picture ImageMagick writes as `path` with `options`: its left half red,
// its right half blue, each `halfWidth` x 4. False when convert failed.
inline bool MakeRedBlueWithImageMagick(const std::string& path, const std::string& options, int halfWidth) {
    bool ok = false;
    const std::string half = std::to_string(halfWidth) + "x4";
    Run("convert -size " + half + " xc:red -size " + half + " xc:blue +append " + options + " '" + path + "'", &ok);
    return ok;
}

inline bool HaveImageMagick() {
    bool ok;
    Run("identify -version", &ok);
    return ok;
}

// identify's view of a file: "format width height depth type".
inline std::string Identify(const std::string& path) {
    bool ok;
    const std::string out = Run("identify -format '%m %w %h %z %[type]' '" + path + "'", &ok);
    return ok ? out : "identify failed";
}

}  // namespace rastertest

#define SKIP_WITHOUT_IMAGEMAGICK()                                          \
    do {                                                                    \
        if (!rastertest::HaveImageMagick()) GTEST_SKIP() << "no ImageMagick"; \
    } while (0)
