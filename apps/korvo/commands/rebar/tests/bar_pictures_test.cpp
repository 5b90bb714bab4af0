// The pictures of the bar dialogs as the new home gets them: every hook,
// joint and assembly-bar picture a part drawing the previews read, each
// kind a picture of its own, painted into its cell on the raster surface.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "shared/library_preview.h"
#include "shared/part_drawing.h"

namespace {

std::string Picture(const std::string& name) { return std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + name + ".zem"; }

TEST(BarPicturesTest, EveryKindHasAPictureOfItsOwn) {
    const struct {
        const char* stem;
        int kinds;
    } groups[] = {{"rcbone", 4}, {"rc_hand", 4}, {"rcbstr", 3}};
    for (const auto& g : groups) {
        std::set<std::string> seen;
        for (int k = 1; k <= g.kinds; ++k) {
            const std::string name = g.stem + std::to_string(k);
            SCOPED_TRACE(name);
            part_drawing::Figures f;
            ASSERT_TRUE(part_drawing::Read(Picture(name), part_drawing::kAllKinds, &f));
            ASSERT_FALSE(f.lines.empty()) << "the previews place a picture by its lines";
            // What the picture holds, as a signature of its figures.
            std::string signature = std::to_string(f.lines.size()) + "/" + std::to_string(f.circles.size()) + "/" +
                                    std::to_string(f.points.size());
            for (const LINE& l : f.lines) signature += "," + std::to_string(static_cast<int>(l.x2 + l.y2));
            EXPECT_TRUE(seen.insert(signature).second) << "the same picture as another kind";
        }
    }
}

TEST(BarPicturesTest, APicturePaintsInsideItsCell) {
    CRasterSurface raster(200, 120);
    CDC dc(&raster);
    const RECT cell{20, 10, 140, 90};
    EXPECT_EQ(library_preview::Paint(&dc, Picture("rcbone3"), cell, RGB(255, 255, 255), RGB(0, 0, 0), 0.8), 1);
    const QImage& image = raster.Image();
    int inked = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
            const bool in = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
            (in ? inked : outside) += 1;
        }
    }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(outside, 0) << "scaled down to fit";
}

}  // namespace
