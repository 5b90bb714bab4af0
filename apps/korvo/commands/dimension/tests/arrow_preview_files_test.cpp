// The new home's arrow previews: every kind of the dimension dialog's arrow
// list has its drawing, which the preview reads whole, and which shows a
// dimension line with heads, drawn larger than the preview frame so that it
// is scaled to fill it.
#include <gtest/gtest.h>

#include <string>

#include "dimension/arrow_preview.h"
#include "dimension/dimension_params.h"

namespace {

TEST(ArrowPreviewFiles, EveryKindsDrawingReadsAsALineWithItsHeads) {
    for (int kind = 1; kind <= dimension_params::kArrowKinds; ++kind) {
        SCOPED_TRACE(kind);
        const char* name = dimension_params::PreviewFile(kind);
        ASSERT_NE(name, nullptr);
        arrow_preview::Figures figures;
        ASSERT_TRUE(arrow_preview::Read(std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + name, &figures));
        // The dimension line and its two extension lines, then the heads.
        ASSERT_GE(figures.lines.size(), 3u);
        EXPECT_GT(figures.points.size() + figures.lines.size() + figures.circles.size(), 3u);
        const arrow_preview::Box box = arrow_preview::BoundingBox(figures);
        EXPECT_FALSE(box.empty);
        EXPECT_NEAR(box.right - box.left, 260, 40) << "the line and heads about the line's length";
        // Larger than the frame, so the preview scales it down to fill most
        // of it rather than showing it at its own size.
        const double scale = arrow_preview::FitScale(100, 50, box);
        EXPECT_LT(scale, 1);
        EXPECT_GT(scale * (box.right - box.left), 50);
        EXPECT_LE(scale * (box.right - box.left), 100);
    }
}

}  // namespace
