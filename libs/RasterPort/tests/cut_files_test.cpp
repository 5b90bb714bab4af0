// Image files cut short at every length: each cut file is refused with its
// reason and the record as it was, or read; never a read past its end.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "raster_fixture.h"

using rastertest::Record;
using rastertest::Snapshot;

namespace {

struct Sound {
    std::string name;  // its ending chooses the reader
    std::vector<uint8_t> bytes;
};

// Files of every format and depth our writers make, and, with ImageMagick,
// the layouts only another writer makes: LZW and palette TIFF, grey and
// progressive JPEG.
std::vector<Sound> SoundFiles() {
    const std::string folder = rastertest::Folder();
    std::vector<Sound> files;
    const struct {
        const char* ending;
        int bits;
        int32_t width;
        int32_t height;
    } written[] = {
        {".bmp", 1, 33, 5}, {".bmp", 4, 9, 4},  {".bmp", 8, 17, 6},  {".bmp", 24, 3, 4}, {".tif", 1, 33, 5},
        {".tif", 4, 9, 4},  {".tif", 8, 17, 6}, {".tif", 24, 7, 5},  {".psd", 24, 31, 7}, {".pcx", 24, 7, 5},
        {".pcx", 8, 70, 3}, {".jpg", 24, 32, 16},
    };
    for (const auto& w : written) {
        Record r;
        r.Fill(w.bits, w.width, w.height, 0, w.bits == 24);
        const std::string name = "sound" + std::to_string(w.bits) + w.ending;
        EXPECT_EQ(CRasterPort(&r.record, r.pixels.size()).WriteFile((folder + name).c_str()), 1) << name;
        files.push_back({name, rastertest::ReadBytes(folder + name)});
    }
    if (!rastertest::HaveImageMagick()) return files;
    const struct {
        const char* name;
        const char* options;
    } foreign[] = {
        {"lzw.tif", "-type TrueColor -compress lzw"},
        {"palette.tif", "-type Palette"},
        {"grey.jpg", "-type Grayscale"},
        {"progressive.jpg", "-interlace JPEG"},
    };
    for (const auto& f : foreign) {
        const bool ok = rastertest::MakeRedBlueWithImageMagick(folder + f.name, f.options, 9);
        EXPECT_TRUE(ok) << f.name;
        if (ok) files.push_back({f.name, rastertest::ReadBytes(folder + f.name)});
    }
    return files;
}

TEST(RasterCutFiles, EveryCutIsRefusedWithItsReasonOrRead) {
    const std::string folder = rastertest::Folder();
    // The pixel buffer of a caller that expects small images.
    constexpr size_t kCapacity = 4 * 1024;
    for (const Sound& sound : SoundFiles()) {
        SCOPED_TRACE(sound.name);
        const std::string path = folder + "cut-" + sound.name;
        Record r(kCapacity);
        rastertest::WriteBytes(path, sound.bytes);
        ASSERT_EQ(CRasterPort(&r.record, kCapacity).ReadFile(path.c_str()), 1);
        const size_t step = sound.bytes.size() > 16 * 1024 ? 64 : 1;
        for (size_t length = 0; length < sound.bytes.size(); length += step) {
            SCOPED_TRACE(length);
            // A new file each time: rewriting one in place costs a flush.
            std::remove(path.c_str());
            rastertest::WriteBytes(path, std::vector<uint8_t>(sound.bytes.begin(), sound.bytes.begin() + length));
            r.Fill(8, 3, 3);
            const Snapshot before(r);
            CRasterPort port(&r.record, kCapacity);
            if (port.ReadFile(path.c_str()) == 1) continue;
            ASSERT_NE(port.LastError(), CRasterPort::kNone);
            ASSERT_TRUE(before.Same(r));
        }
        std::remove(path.c_str());
    }
}

}  // namespace
