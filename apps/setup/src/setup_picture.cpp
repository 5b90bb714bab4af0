// Bitmap 133, the picture behind the installer's dialogs: 1280 x 1024 (too
// large for the resource compiler's pictures), drawn here once at start.
//
// PLACEHOLDER: the product's owner supplies the real picture. This one is a
// navy band along the top, a light field with a faint grid, a set square
// with a drawn line and an orange rule above the foot.
#include <vector>

#include "setup_resources.h"

namespace {

using setup_ids::kPictureHeight;
using setup_ids::kPictureWidth;

constexpr uint32_t kNavy = 0xFF1F3A7A;
constexpr uint32_t kField = 0xFFE8ECF4;
constexpr uint32_t kGrid = 0xFFD0D8E8;
constexpr uint32_t kOrange = 0xFFE07010;

const std::vector<uint32_t>& Pixels() {
    static const std::vector<uint32_t> pixels = [] {
        std::vector<uint32_t> p(static_cast<size_t>(kPictureWidth) * kPictureHeight, kField);
        auto set = [&p](int x, int y, uint32_t c) {
            if (x >= 0 && y >= 0 && x < kPictureWidth && y < kPictureHeight) p[static_cast<size_t>(y) * kPictureWidth + x] = c;
        };
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int x = 0; x < kPictureWidth; ++x) {
                if (y < 96) {
                    set(x, y, kNavy);
                } else if (y >= 960 && y < 968) {
                    set(x, y, kOrange);
                } else if (y >= 968) {
                    set(x, y, kNavy);
                } else if (x % 64 == 0 || y % 64 == 0) {
                    set(x, y, kGrid);
                }
            }
        }
        // The set square: its right angle at (160, 880), legs of 480 px.
        for (int t = 0; t < 12; ++t) {
            for (int i = 0; i <= 480; ++i) {
                set(160 + t, 880 - i, kNavy);          // upright leg
                set(160 + i, 880 - t, kNavy);          // foot
                set(160 + i, 400 + i - t, kNavy);      // slope
            }
        }
        for (int t = 0; t < 4; ++t) {
            for (int x = 240; x < 1120; ++x) set(x, 300 + (x - 240) / 4 + t, kOrange);
        }
        return p;
    }();
    return pixels;
}

}  // namespace

void RegisterSetupResources() {
    static const ResImage bitmaps[] = {{setup_ids::kPicture, kPictureWidth, kPictureHeight, 0, 0, Pixels().data()}};
    static const ResourceModule picture = {"setup picture", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                           nullptr, 0, nullptr, 0, bitmaps, 1, nullptr, 0};
    RegisterResourceModule(&setup_resources);
    RegisterResourceModule(&picture);
}
