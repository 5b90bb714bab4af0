// The fitting preview painter on the raster surface: a picture centred in its
// cell at its own size or shrunk to 0.8 of the tighter fit, white figures in
// ink, the catalogue's selection frame, the jamb's kinds, and damaged files
// that draw nothing.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <string>

#include "draw/draw.h"
#include "fitting/fitting_preview.h"
#include "listcommon/test_drawing.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "shared/tests/part_drawing_fixture.h"

namespace fitting_preview_test {

namespace {

using fitting_preview::Colours;
using fitting_preview::FileName;
using fitting_preview::Paint;
using fitting_preview::Variant;
using part_drawing_test::Circle;
using part_drawing_test::Ellipse;
using part_drawing_test::Line;
using part_drawing_test::Of;
using part_drawing_test::PartDrawing;
using part_drawing_test::Point;
using part_drawing_test::Write;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
const Colours kColours{kWhite, 0};

std::string Folder() { return listcommon::testing::TestFolder("fitting_preview"); }

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool none() const { return right < 0; }
};
// The box of every pixel that is not white.
Ink InkOf(const CRasterSurface& raster) {
    Ink ink;
    const QImage& image = raster.Image();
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

COLORREF At(const CRasterSurface& raster, int x, int y) { return raster.GetPixel(x, y); }

// The outline of a w x h rectangle from the origin, in lines of `colour`.
PartDrawing Rectangle(double w, double h, int32_t colour = 0) {
    PartDrawing d;
    d.lines = {Line(0, 0, w, 0, colour), Line(w, 0, w, h, colour), Line(w, h, 0, h, colour),
               Line(0, h, 0, 0, colour)};
    return d;
}

int PaintFile(CRasterSurface* raster, Variant variant, const PartDrawing& d, const RECT& cell,
              const RECT* selection = nullptr) {
    const std::string path = Folder() + "/picture.zem";
    Write(path, d);
    CDC dc(raster);
    return Paint(&dc, variant, path, cell, kColours, selection);
}

TEST(FittingPreview, PicturesAreCentredAndFittedToTheirCell) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        PartDrawing drawing;
        RECT cell;
        // Where the ink lies, within a pixel and a half (a line leaves out
        // its last pixel).
        double left, top, right, bottom;
    } cases[] = {
        // 120 x 60 is at least 1.2 times 20 x 10 both ways: its own size.
        {"small, at its own size", Rectangle(20, 10), {10, 10, 130, 70}, 60, 35, 80, 45},
        // 0.8 x min(96 / 100, 60 / 50) = 0.768: 76.8 x 38.4 about (48, 30).
        {"100 x 50 in 96 x 60", Rectangle(100, 50), {0, 0, 96, 60}, 9.6, 10.8, 86.4, 49.2},
        // fy is infinite: 0.8 x 96 / 200 = 0.384, the line 76.8 long.
        {"one horizontal line", Of({}, {Line(-100, 7, 100, 7)}), {0, 0, 96, 60}, 9.6, 30, 86.4, 30},
        {"placed by an arc's extreme", Of({}, {}, {Circle(0, 0, 10, 350 * M_PI / 180, 10 * M_PI / 180)}),
         {0, 0, 120, 120}, 60 - (10 - 10 * std::cos(10 * M_PI / 180)) / 2, 60 - 10 * std::sin(10 * M_PI / 180),
         60 + (10 - 10 * std::cos(10 * M_PI / 180)) / 2, 60 + 10 * std::sin(10 * M_PI / 180)},
        // A figure with a number that is not finite is left out of the box
        // and the drawing; the rest is drawn.
        {"a NaN line among good ones", Of({}, {Line(0, 0, 20, 0), Line(nan, 0, 500, 0), Line(0, 0, 0, 10)}),
         {10, 10, 130, 70}, 60, 35, 80, 45},
    };
    for (const Case& c : cases) {
        CRasterSurface raster(200, 150);
        ASSERT_EQ(PaintFile(&raster, Variant::kCatalogue, c.drawing, c.cell), 1) << c.what;
        const Ink ink = InkOf(raster);
        ASSERT_FALSE(ink.none()) << c.what;
        EXPECT_NEAR(ink.left, c.left, 1.5) << c.what;
        EXPECT_NEAR(ink.top, c.top, 1.5) << c.what;
        EXPECT_NEAR(ink.right, c.right, 1.5) << c.what;
        EXPECT_NEAR(ink.bottom, c.bottom, 1.5) << c.what;
    }
}

TEST(FittingPreview, DrawingYIsMirroredAndWhiteFiguresShowInInk) {
    // An upright L: the foot in white, the stem red. On the window the stem
    // rises from the foot's left end.
    PartDrawing d;
    d.lines = {Line(0, 0, 20, 0, static_cast<int32_t>(kWhite)), Line(0, 0, 0, 10, static_cast<int32_t>(kRed))};
    CRasterSurface raster(200, 150);
    ASSERT_EQ(PaintFile(&raster, Variant::kLeaf, d, {10, 10, 130, 70}), 1);
    EXPECT_EQ(At(raster, 70, 45), RGB(0, 0, 0));  // the foot, in ink
    EXPECT_EQ(At(raster, 60, 38), kRed);          // the stem above it
    EXPECT_EQ(At(raster, 60, 52), kWhite);
    EXPECT_EQ(At(raster, 78, 36), kWhite);
    EXPECT_EQ(CDraw::BkColor, kWhite);

    // The cell's own background decides what counts as invisible; the size
    // dialog's pictures set the drawing background only while they draw.
    const COLORREF grey = RGB(200, 200, 200), green = RGB(0, 128, 0);
    const std::string path = Folder() + "/grey.zem";
    Write(path, Rectangle(20, 10, static_cast<int32_t>(grey)));
    CRasterSurface on_grey(200, 150);
    CDC dc(&on_grey);
    ASSERT_EQ(Paint(&dc, Variant::kFrame, path, {10, 10, 130, 70}, Colours{grey, green}, nullptr), 1);
    EXPECT_EQ(At(on_grey, 70, 45), green);
    EXPECT_EQ(At(on_grey, 60, 40), green);
    EXPECT_EQ(CDraw::BkColor, kWhite);
}

TEST(FittingPreview, ASinglePointIsDrawnAtTheCellsCentre) {
    PartDrawing d;
    d.points = {Point(300, -40, 3)};
    CRasterSurface raster(200, 150);
    ASSERT_EQ(PaintFile(&raster, Variant::kFrame, d, {0, 0, 100, 60}), 1);
    const Ink ink = InkOf(raster);
    ASSERT_FALSE(ink.none());
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 50, 1.01);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 1.01);
}

TEST(FittingPreview, TheCatalogueFramesTheSelectionAndTheJambPassesOverCircles) {
    const RECT cell{0, 0, 100, 60};
    const RECT selected{110, 5, 150, 45};
    CRasterSurface framed(200, 150);
    ASSERT_EQ(PaintFile(&framed, Variant::kCatalogue, Rectangle(20, 10), cell, &selected), 1);
    EXPECT_EQ(At(framed, 110, 20), At(framed, 149, 20));
    EXPECT_NE(At(framed, 110, 20), kWhite);
    EXPECT_EQ(At(framed, 130, 44), At(framed, 110, 20));
    EXPECT_EQ(At(framed, 130, 25), kWhite);
    // An empty selection, or one outside the catalogue, frames nothing.
    const RECT empty{110, 5, 110, 45};
    for (Variant variant : {Variant::kCatalogue, Variant::kLeaf}) {
        CRasterSurface raster(200, 150);
        ASSERT_EQ(PaintFile(&raster, variant, Rectangle(20, 10), cell, variant == Variant::kLeaf ? &selected : &empty),
                  1);
        EXPECT_LT(InkOf(raster).right, 100);
    }

    // The jamb's picture: the circle is neither drawn nor placed by.
    PartDrawing jamb = Rectangle(20, 10);
    jamb.circles = {Circle(200, 200, 30)};
    CRasterSurface raster(200, 150);
    ASSERT_EQ(PaintFile(&raster, Variant::kJamb, jamb, cell), 1);
    const Ink ink = InkOf(raster);
    EXPECT_NEAR(ink.left, 40, 1.01);
    EXPECT_NEAR(ink.right, 60, 1.01);
    EXPECT_NEAR(ink.top, 25, 1.01);
    EXPECT_NEAR(ink.bottom, 35, 1.01);
}

TEST(FittingPreview, DamagedOrEmptyPicturesDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        PartDrawing drawing;
    } cases[] = {
        {"short", [] {
             PartDrawing d = Rectangle(20, 10);
             d.cut = 5;
             return d;
         }()},
        {"counts too large", [] {
             PartDrawing d = Rectangle(20, 10);
             d.damaged_counts = true;
             d.counts[1] = 5;
             return d;
         }()},
        {"a count of the kind passed over too large", [] {
             PartDrawing d = Rectangle(20, 10);
             d.damaged_counts = true;
             d.counts[1] = 4;
             d.counts[4] = 1000;
             return d;
         }()},
        {"negative", [] {
             PartDrawing d = Rectangle(20, 10);
             d.damaged_counts = true;
             d.counts[1] = 4;
             d.counts[0] = -1;
             return d;
         }()},
        {"only NaN figures", Of({Point(nan, 0)}, {Line(0, 0, nan, 1)}, {Circle(0, 0, nan)})},
        // No point, line or circle tells where the ellipse would go.
        {"only an ellipse", Of({}, {}, {}, {Ellipse(0, 0, 10, 5)})},
        {"no figures", PartDrawing{}},
    };
    const RECT selected{110, 5, 150, 45};
    for (const Case& c : cases) {
        for (Variant variant : {Variant::kCatalogue, Variant::kLeaf, Variant::kFrame, Variant::kJamb}) {
            CRasterSurface raster(200, 150);
            EXPECT_EQ(PaintFile(&raster, variant, c.drawing, {0, 0, 100, 60}, &selected), 0) << c.what;
            EXPECT_TRUE(InkOf(raster).none()) << c.what;
        }
    }
    CRasterSurface raster(200, 150);
    CDC dc(&raster);
    EXPECT_EQ(Paint(&dc, Variant::kLeaf, Folder() + "/missing.zem", {0, 0, 100, 60}, kColours, nullptr), 0);
    EXPECT_TRUE(InkOf(raster).none());
}

TEST(FittingPreview, FileNamesByVariantAndKind) {
    const struct {
        Variant variant;
        const char* stem;
        const char* name;
    } cases[] = {
        {Variant::kCatalogue, "window3", "DATA\\window3.zem"}, {Variant::kLeaf, "door1", "DATA\\_door1.zem"},
        {Variant::kFrame, "door1", "DATA\\frame1.zem"},         {Variant::kFrame, "door2", "DATA\\frame1.zem"},
        {Variant::kFrame, "slide0", "DATA\\frame2.zem"},        {Variant::kJamb, "door1", "DATA\\hold.zem"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileName(c.variant, c.stem), c.name) << c.stem;
}

}  // namespace

}  // namespace fitting_preview_test
