// The doors and windows pictures a new home ships, painted as the dialogs
// paint them: every one is found under the name the painter asks for, fills
// its cell without leaving it, the sixteen kinds look different, and the
// size dialog's pictures name the sizes its labels name.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fitting/fitting_preview.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "shared/part_drawing.h"

namespace fitting_pictures_test {

namespace {

using fitting_preview::Colours;
using fitting_preview::FileName;
using fitting_preview::Paint;
using fitting_preview::Variant;

const char* const kStems[] = {"door1",  "door2",  "swing",  "rotate", "orito1",  "orito2",  "gateway", "slide0",
                              "slide1", "slide2", "slide3", "slide4", "window0", "window1", "window2", "window3"};

// The generated file the painter would open for `variant` and `stem`.
std::string Generated(Variant variant, const std::string& stem) {
    std::string name = FileName(variant, stem);
    const std::string data = "DATA\\";
    if (name.compare(0, data.size(), data) == 0) name.erase(0, data.size());
    return std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + name;
}

// The cells as the dialogs lay them out at 1.5 pixels per dialog unit: the
// catalogue's 96 x 60, the size dialog's 99 x 82.
constexpr RECT kCatalogueCell = {10, 10, 154, 100};
constexpr RECT kSizeCell = {10, 10, 158, 133};

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool none() const { return right < 0; }
};
Ink InkOf(const QImage& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

struct Picture {
    Variant variant;
    std::string stem;
};

std::vector<Picture> AllPictures() {
    std::vector<Picture> all;
    for (const char* stem : kStems) {
        all.push_back({Variant::kCatalogue, stem});
        all.push_back({Variant::kLeaf, stem});
    }
    all.push_back({Variant::kFrame, "door1"});
    all.push_back({Variant::kFrame, "swing"});
    all.push_back({Variant::kJamb, "door1"});
    return all;
}

QImage Painted(const Picture& p, CRasterSurface* raster) {
    const RECT& cell = p.variant == Variant::kCatalogue ? kCatalogueCell : kSizeCell;
    CDC dc(raster);
    const int drawn = Paint(&dc, p.variant, Generated(p.variant, p.stem), cell, Colours{RGB(255, 255, 255), 0}, nullptr);
    EXPECT_EQ(drawn, 1) << Generated(p.variant, p.stem);
    return raster->Image();
}

TEST(FittingPictures, EveryPictureFillsItsCellWithoutLeavingIt) {
    for (const Picture& p : AllPictures()) {
        const std::string what = Generated(p.variant, p.stem);
        const RECT& cell = p.variant == Variant::kCatalogue ? kCatalogueCell : kSizeCell;
        CRasterSurface raster(200, 160);
        const QImage image = Painted(p, &raster);
        const Ink ink = InkOf(image);
        ASSERT_FALSE(ink.none()) << what;
        EXPECT_GE(ink.left, cell.left) << what;
        EXPECT_GE(ink.top, cell.top) << what;
        EXPECT_LE(ink.right, cell.right) << what;
        EXPECT_LE(ink.bottom, cell.bottom) << what;
        // Shrunk to fit, not left a speck: most of the cell one way or the
        // other.
        const double wide = static_cast<double>(ink.right - ink.left) / (cell.right - cell.left);
        const double high = static_cast<double>(ink.bottom - ink.top) / (cell.bottom - cell.top);
        EXPECT_GE(std::max(wide, high), 0.6) << what;
    }
}

TEST(FittingPictures, TheSixteenKindsLookDifferent) {
    std::set<std::vector<uint32_t>> catalogue, leaves;
    for (const char* stem : kStems) {
        for (Variant variant : {Variant::kCatalogue, Variant::kLeaf}) {
            CRasterSurface raster(200, 160);
            const QImage image = Painted({variant, stem}, &raster);
            std::vector<uint32_t> pixels;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y));
            }
            auto& seen = variant == Variant::kCatalogue ? catalogue : leaves;
            EXPECT_TRUE(seen.insert(pixels).second) << stem << " looks like another kind";
        }
    }
}

TEST(FittingPictures, SizePicturesNameTheDialogsLabels) {
    struct Case {
        Variant variant;
        const char* stem;
        std::multiset<std::string> names;
    } cases[] = {
        {Variant::kLeaf, "door1", {"W"}},
        {Variant::kLeaf, "door2", {"W1", "W2"}},
        {Variant::kLeaf, "slide0", {"W"}},
        {Variant::kLeaf, "window3", {"W"}},
        {Variant::kFrame, "door2", {"W1", "W2", "h1", "h2", "h3"}},
        {Variant::kFrame, "window1", {"W", "h"}},
        {Variant::kJamb, "swing", {"h", "W"}},
    };
    for (const Case& c : cases) {
        part_drawing::Figures figures;
        const std::string path = Generated(c.variant, c.stem);
        ASSERT_TRUE(part_drawing::Read(path, part_drawing::kAllKinds, &figures)) << path;
        std::multiset<std::string> names;
        for (const S_WORD& w : figures.texts) names.insert(w.text);
        EXPECT_EQ(names, c.names) << path;
    }
    // The catalogue shows the outline alone.
    part_drawing::Figures figures;
    ASSERT_TRUE(part_drawing::Read(Generated(Variant::kCatalogue, "door1"), part_drawing::kAllKinds, &figures));
    EXPECT_TRUE(figures.texts.empty());
    EXPECT_EQ(figures.circles.size(), 1u);  // the leaf's swing
}

}  // namespace

}  // namespace fitting_pictures_test
