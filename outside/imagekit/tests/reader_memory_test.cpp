// Headers that claim far more than their files hold: the readers refuse
// them quickly, without taking more memory than the file and the caller's
// pixel limit justify.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imagekit/imagekit.h"

namespace {

constexpr uint64_t kCallerBuffer = 64 * 1024;

std::string WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
    const std::string path = std::string(std::getenv("KORVO_HOME")) + "/" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The process's peak resident size in KiB.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Starts the peak resident size afresh at the current size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Loads the file through `load` and expects it refused, in well under a
// second and with the peak resident size grown by less than 4 MiB.
void ExpectRefusedCheaply(HGLOBAL (*load)(const char*, uint64_t), const std::string& path) {
    ResetPeak();
    const long before = PeakKiB();
    const auto start = std::chrono::steady_clock::now();
    HGLOBAL image = load(path.c_str(), kCallerBuffer);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const long growthKiB = PeakKiB() - before;
    EXPECT_EQ(image, nullptr);
    IKFreeMemory(image);
    EXPECT_LT(took.count(), 0.5);
    EXPECT_LT(growthKiB, 4 * 1024);
}

void Put16(std::vector<uint8_t>* out, unsigned v) {
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

struct Tag {
    uint16_t tag;
    uint16_t type;  // 3 short, 4 long
    uint32_t value;
};

// A little-endian TIFF of one directory of single-valued tags (sorted),
// followed by `data`; a value of kData is the data's offset.
constexpr uint32_t kData = 0xFFFFFFFF;
std::vector<uint8_t> Tiff(const std::vector<Tag>& tags, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out = {'I', 'I', 42, 0};
    Put32(&out, 8);
    const uint32_t dataOffset = static_cast<uint32_t>(8 + 2 + 12 * tags.size() + 4);
    Put16(&out, static_cast<unsigned>(tags.size()));
    for (const Tag& t : tags) {
        Put16(&out, t.tag);
        Put16(&out, t.type);
        Put32(&out, 1);
        const uint32_t value = t.value == kData ? dataOffset : t.value;
        if (t.type == 3) {
            Put16(&out, value);
            Put16(&out, 0);
        } else {
            Put32(&out, value);
        }
    }
    Put32(&out, 0);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// 6 × 2,308 LZW pixels of 65,281 samples each, in a 244-byte file: libtiff
// would size its strip at almost a gigabyte from the samples alone.
std::vector<uint8_t> ManySamplesTiff(uint16_t samples, uint16_t bits) {
    const std::vector<uint8_t> lzw(122, 0x80);
    return Tiff({{256, 3, 6},
                 {257, 3, 2308},
                 {258, 3, bits},
                 {259, 3, 5},
                 {262, 3, 2},
                 {273, 4, kData},
                 {277, 3, samples},
                 {278, 4, 2308},
                 {279, 4, static_cast<uint32_t>(lzw.size())}},
                lzw);
}

TEST(ReaderMemory, TiffHeadersBeyondTheKitAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        uint16_t samples;
        uint16_t bits;
    };
    const Case cases[] = {
        {"samples65281.tif", 65281, 8},
        {"samples6.tif", 6, 8},
        {"bits32.tif", 3, 32},
        {"bits12.tif", 3, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = ManySamplesTiff(c.samples, c.bits);
        if (c.samples == 65281) {
            ASSERT_EQ(bytes.size(), 244u);
        }
        ExpectRefusedCheaply(IKTiffFileLoad, WriteFile(c.name, bytes));
    }
}

// One RGB pixel in an LZW tile of 2,048 × 2,048: the tile alone would take
// 12 MiB, far beyond what the file and a 64 KiB image justify.
TEST(ReaderMemory, TiffTileFarLargerThanTheImageIsRefused) {
    const std::vector<uint8_t> lzw(16, 0x80);
    const std::string path = WriteFile("bigtile.tif", Tiff({{256, 3, 1},
                                                            {257, 3, 1},
                                                            {258, 3, 8},
                                                            {259, 3, 5},
                                                            {262, 3, 2},
                                                            {277, 3, 3},
                                                            {322, 4, 2048},
                                                            {323, 4, 2048},
                                                            {324, 4, kData},
                                                            {325, 4, static_cast<uint32_t>(lzw.size())}},
                                                           lzw));
    ExpectRefusedCheaply(IKTiffFileLoad, path);
}

// A JPEG header of `width` × `height` with three full-resolution
// components, coded progressively (whose coefficients would be held whole),
// with a first scan of a few bytes.
std::vector<uint8_t> ProgressiveJpeg(uint16_t width, uint16_t height) {
    std::vector<uint8_t> out = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
    out.insert(out.end(), 64, 1);
    const uint8_t frame[] = {0xFF, 0xC2, 0x00, 0x11, 8, static_cast<uint8_t>(height >> 8),
                             static_cast<uint8_t>(height), static_cast<uint8_t>(width >> 8),
                             static_cast<uint8_t>(width), 3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0};
    out.insert(out.end(), std::begin(frame), std::end(frame));
    const uint8_t scan[] = {0xFF, 0xDA, 0x00, 0x0C, 3, 1, 0, 2, 0, 3, 0, 0, 0, 0, 0x00, 0x00, 0xFF, 0xD9};
    out.insert(out.end(), std::begin(scan), std::end(scan));
    return out;
}

TEST(ReaderMemory, JpegClaimingAHugeImageIsRefusedWithoutALargeAllocation) {
    ExpectRefusedCheaply(IKJpegFileLoad, WriteFile("huge.jpg", ProgressiveJpeg(60000, 60000)));
}

}  // namespace
