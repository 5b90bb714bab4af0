// Acquisition through SANE's test backend: each case points SANE at a
// configuration folder of its own (so it runs in a process of its own).
#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "imagekit/imagekit.h"
#include "raster_fixture.h"

using rastertest::Record;
using rastertest::Snapshot;

namespace {

class RasterScan : public ::testing::Test {
protected:
    // SANE reads dll.conf from SANE_CONFIG_DIR; "test" names its test
    // backend, nothing names no backend at all.
    void UseBackends(const char* dllConf) {
        const std::string folder = rastertest::Folder() + "sane";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/dll.conf") << dllConf;
        setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
        unsetenv("SANE_DEFAULT_DEVICE");
    }
    void TearDown() override { IKScanSetChooser(nullptr); }

    // SANE unloads its backends when it ends, and the leak checker cannot
    // name the frames of a library no longer loaded: kept loaded, a buffer
    // the test backend leaves behind now and then is told apart from ours.
    static void SetUpTestSuite() {
        dlopen("/usr/lib/x86_64-linux-gnu/sane/libsane-test.so.1", RTLD_NOW | RTLD_NODELETE);
    }
};

TEST_F(RasterScan, ScannerAndCameraFillTheRecordAndTwainBmp) {
    UseBackends("test\n");
    for (int device : {0, 1}) {  // no camera here: the camera call takes the test scanner
        Record r(8 << 20);
        CRasterPort port(&r.record, r.pixels.size());
        ASSERT_EQ(port.GetImage(device), 1) << port.LastError();
        std::string twain;
        ASSERT_TRUE(HomePath("TEMP\\twain.bmp", &twain));
        EXPECT_EQ(std::string(port.AcquiredPath()), twain);
        const BITMAPINFOHEADER info = r.record.info_header;
        EXPECT_EQ(+info.biBitCount, 24);
        EXPECT_GT(+info.biWidth, 0);
        EXPECT_GT(+info.biHeight, 0);
        // Placed in pixels.
        EXPECT_EQ(+r.record.corners[2].x, +info.biWidth);
        EXPECT_EQ(+r.record.corners[2].y, -static_cast<double>(info.biHeight));
        // The file holds the same image.
        Record file(8 << 20);
        ASSERT_EQ(CRasterPort(&file.record, file.pixels.size()).ReadFile(twain.c_str()), 1);
        EXPECT_EQ(+file.record.info_header.biWidth, +info.biWidth);
        EXPECT_TRUE(std::equal(r.pixels.begin(), r.pixels.begin() + r.PixelBytes(), file.pixels.begin()));
        if (rastertest::HaveImageMagick()) {
            const std::string size = std::to_string(info.biWidth) + " " + std::to_string(info.biHeight);
            EXPECT_EQ(rastertest::Identify(twain).rfind("BMP3 " + size, 0), 0u) << rastertest::Identify(twain);
        }
    }
}

TEST_F(RasterScan, NoDeviceCancelOrNoRoomLeaveRecordAndPath) {
    struct Case {
        const char* what;
        const char* dllConf;
        bool cancel;
        size_t capacity;
        CRasterPort::Error error;
    } cases[] = {
        {"no device", "", false, 8 << 20, CRasterPort::kScanFailed},
        {"chooser cancels", "test\n", true, 8 << 20, CRasterPort::kScanFailed},
        {"image beyond the buffer", "test\n", false, 1000, CRasterPort::kTooLarge},
    };
    for (const Case& c : cases) {
        UseBackends(c.dllConf);
        IKScanSetChooser(c.cancel ? IKScanChooser([](HWND, const std::vector<IKScanDevice>& devices) {
            EXPECT_FALSE(devices.empty());
            return -1;
        })
                                  : IKScanChooser());
        Record r;
        r.Fill(8, 3, 3);
        const Snapshot before(r);
        CRasterPort port(&r.record, c.capacity);
        EXPECT_EQ(port.GetImage(0), 0) << c.what;
        EXPECT_EQ(port.LastError(), c.error) << c.what;
        EXPECT_STREQ(port.AcquiredPath(), "") << c.what;
        EXPECT_TRUE(before.Same(r)) << c.what;
    }
}

}  // namespace
