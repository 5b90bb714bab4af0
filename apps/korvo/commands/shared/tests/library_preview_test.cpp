// The dialogs' part-drawing preview on the raster surface: the scale (one
// unit to the pixel when the cell is roomy, else the caller's reduction of
// the tighter fit, never infinite), the centring by points, lines and arcs
// alone, the caller's colours, the drawing background restored, and damaged
// or missing part drawings that leave the cell plain.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app_dialog_fixture.h"
#include "draw/draw.h"
#include "listcommon/test_drawing.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/raster_surface.h"
#include "shared/library_preview.h"
#include "shared/tests/part_drawing_fixture.h"

namespace library_preview_test {

namespace {

using library_preview::Caller;
using library_preview::CellRect;
using library_preview::Paint;
using library_preview::PaintCell;
using library_preview::PartDrawingPath;
using library_preview::Scale;
using library_preview::kSteelParam;
using library_preview::kSteelPillar;
using part_drawing_test::Circle;
using part_drawing_test::Ellipse;
using part_drawing_test::Line;
using part_drawing_test::Of;
using part_drawing_test::PartDrawing;
using part_drawing_test::Point;
using part_drawing_test::Text;
using part_drawing_test::Write;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

std::string Folder() { return listcommon::testing::TestFolder("library_preview"); }

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool none() const { return right < 0; }
};
// The box of every pixel that is not white inside `within`.
Ink InkOf(const CRasterSurface& raster, const RECT& within = {0, 0, 1 << 20, 1 << 20}) {
    Ink ink;
    const QImage& image = raster.Image();
    for (int y = std::max(0, static_cast<int>(within.top)); y < std::min(image.height(), static_cast<int>(within.bottom));
         ++y) {
        for (int x = std::max(0, static_cast<int>(within.left));
             x < std::min(image.width(), static_cast<int>(within.right)); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// The outline of a w x h rectangle from the origin, in lines of `colour`.
PartDrawing Rectangle(double w, double h, int32_t colour = 0) {
    PartDrawing d;
    d.lines = {Line(0, 0, w, 0, colour), Line(w, 0, w, h, colour), Line(w, h, 0, h, colour),
               Line(0, h, 0, 0, colour)};
    return d;
}

int PaintFile(CRasterSurface* raster, const PartDrawing& d, const RECT& cell, double reduction = 0.8,
              std::optional<COLORREF> substitute = kBlack, COLORREF background = kWhite) {
    const std::string path = Folder() + "/part.zem";
    Write(path, d);
    CDC dc(raster);
    return Paint(&dc, path, cell, background, substitute, reduction);
}

part_drawing::Box BoxOf(double left, double top, double right, double bottom) {
    return part_drawing::Box{left, top, right, bottom, false};
}

TEST(LibraryPreview, ScaleIsOneWhenRoomyElseTheReductionOfTheTighterFit) {
    const struct {
        const char* what;
        double width, height;
        part_drawing::Box box;
        double reduction, scale;
    } cases[] = {
        {"roomy: never enlarged", 120, 60, BoxOf(0, 0, 20, 10), 0.8, 1.0},
        {"exactly 1.2 both ways", 120, 60, BoxOf(0, 0, 100, 50), 0.8, 1.0},
        {"1.19 one way", 119, 200, BoxOf(0, 0, 100, 100), 0.8, 0.952},
        {"larger than the cell", 100, 100, BoxOf(-50, 0, 150, 100), 0.8, 0.4},
        {"larger, reduced to half", 100, 100, BoxOf(-50, 0, 150, 100), 0.5, 0.25},
        {"one vertical line: the height alone", 100, 100, BoxOf(3, -100, 3, 100), 0.8, 0.4},
        {"one short horizontal line: roomy", 100, 100, BoxOf(0, 7, 50, 7), 0.8, 1.0},
        {"a single point", 100, 60, BoxOf(300, 40, 300, 40), 0.8, 1.0},
        {"an empty box", 100, 60, part_drawing::Box{0, 0, 0, 0, true}, 0.8, 1.0},
    };
    for (const auto& c : cases) {
        const double s = Scale(c.width, c.height, c.box, c.reduction);
        EXPECT_TRUE(std::isfinite(s)) << c.what;
        EXPECT_DOUBLE_EQ(s, c.scale) << c.what;
    }
}

TEST(LibraryPreview, PicturesAreCentredAndScaledInTheirCell) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        PartDrawing drawing;
        RECT cell;
        double reduction;
        // Where the ink lies, within a pixel and a half (a line leaves out
        // its last pixel, a dot has a size).
        double left, top, right, bottom;
    } cases[] = {
        {"roomy, at its own size", Rectangle(20, 10), {10, 10, 130, 70}, 0.8, 60, 35, 80, 45},
        {"exactly 1.2, at its own size", Rectangle(100, 50), {0, 0, 120, 60}, 0.8, 10, 5, 110, 55},
        // 0.8 x min(96 / 100, 60 / 50) = 0.768: 76.8 x 38.4 about (48, 30).
        {"larger, at 0.8 of the fit", Rectangle(100, 50), {0, 0, 96, 60}, 0.8, 9.6, 10.8, 86.4, 49.2},
        // 0.5 x 0.96: 48 x 24 about (48, 30).
        {"larger, at half the fit", Rectangle(100, 50), {0, 0, 96, 60}, 0.5, 24, 18, 72, 42},
        // fx is unbounded: 0.8 x 96 / 200 = 0.384, the line 76.8 long.
        {"one vertical line", Of({}, {Line(5, -100, 5, 100)}), {0, 0, 60, 96}, 0.8, 30, 9.6, 30, 86.4},
        {"a single point", Of({Point(300, -40, 3)}), {0, 0, 100, 60}, 0.8, 48.5, 28.5, 51.5, 31.5},
        {"a full circle spans its four extremes", Of({}, {}, {Circle(7, 7, 40, 1.0, 1.0 + 1e-6)}),
         {0, 0, 120, 120}, 0.8, 20, 20, 100, 100},
        // From 0.5π round through π, 1.5π and 2π to 2.25π: 315° of the
        // circle, which reaches all four extremes, the one at 2π included.
        {"an arc that wraps past a full turn", Of({}, {}, {Circle(0, 0, 40, 0.5 * M_PI, 0.25 * M_PI)}), {0, 0, 120, 120},
         0.8, 20, 20, 100, 100},
        {"a NaN line among good ones", Of({}, {Line(0, 0, 20, 0), Line(nan, 0, 500, 0), Line(0, 0, 0, 10)}),
         {10, 10, 130, 70}, 0.8, 60, 35, 80, 45},
    };
    for (const Case& c : cases) {
        CRasterSurface raster(200, 150);
        ASSERT_EQ(PaintFile(&raster, c.drawing, c.cell, c.reduction), 1) << c.what;
        const Ink ink = InkOf(raster);
        ASSERT_FALSE(ink.none()) << c.what;
        EXPECT_NEAR(ink.left, c.left, 1.5) << c.what;
        EXPECT_NEAR(ink.top, c.top, 1.5) << c.what;
        EXPECT_NEAR(ink.right, c.right, 1.5) << c.what;
        EXPECT_NEAR(ink.bottom, c.bottom, 1.5) << c.what;
    }
}

TEST(LibraryPreview, EllipsesAndTextsNeitherPlaceNorClipThePicture) {
    // The rectangle alone places the picture; the ellipse and the text lie
    // beyond it and are drawn outside the cell, as they fall.
    PartDrawing d = Rectangle(20, 10);
    d.ellipses = {Ellipse(100, 5, 8, 4)};
    d.texts = {Text(-60, 0, 30, 8, "HB")};
    const RECT cell{10, 10, 130, 70};
    CRasterSurface raster(200, 150);
    ASSERT_EQ(PaintFile(&raster, d, cell), 1);
    const Ink inside = InkOf(raster, {50, 10, 90, 70});
    EXPECT_NEAR(inside.left, 60, 1.01);
    EXPECT_NEAR(inside.right, 80, 1.01);
    EXPECT_NEAR(inside.top, 35, 1.01);
    EXPECT_NEAR(inside.bottom, 45, 1.01);
    // The ellipse's centre falls at (160, 40), the text at x 0 to 30.
    const Ink ellipse = InkOf(raster, {140, 0, 200, 150});
    ASSERT_FALSE(ellipse.none());
    EXPECT_NEAR((ellipse.left + ellipse.right) / 2.0, 160, 1.5);
    EXPECT_GE(ellipse.left, cell.right);
    const Ink text = InkOf(raster, {0, 0, 45, 150});
    ASSERT_FALSE(text.none());
    EXPECT_LT(text.left, cell.left);
}

TEST(LibraryPreview, FiguresInTheBackgroundColourTakeTheCallersSubstitute) {
    // An upright L: the foot in white, the stem red; on the window the stem
    // rises from the foot's left end.
    PartDrawing d;
    d.lines = {Line(0, 0, 20, 0, static_cast<int32_t>(kWhite)), Line(0, 0, 0, 10, static_cast<int32_t>(kRed))};
    const RECT cell{10, 10, 130, 70};
    const COLORREF grey = RGB(200, 200, 200), green = RGB(0, 128, 0);
    const struct {
        const char* what;
        std::optional<COLORREF> substitute;
        COLORREF background, foot;
    } cases[] = {
        {"substituted in black", kBlack, kWhite, kBlack},
        {"no substitute: white stays white", std::nullopt, kWhite, kWhite},
        // Only the caller's background counts as invisible.
        {"a grey cell: white stays", green, grey, kWhite},
    };
    for (const auto& c : cases) {
        CDraw::BkColor = grey == c.background ? kWhite : grey;
        const COLORREF before = CDraw::BkColor;
        CRasterSurface raster(200, 150);
        ASSERT_EQ(PaintFile(&raster, d, cell, 0.8, c.substitute, c.background), 1) << c.what;
        EXPECT_EQ(raster.GetPixel(70, 45), c.foot) << c.what;
        EXPECT_EQ(raster.GetPixel(60, 38), kRed) << c.what;
        EXPECT_EQ(raster.GetPixel(60, 52), kWhite) << c.what;
        EXPECT_EQ(CDraw::BkColor, before) << c.what << ": the drawing background is put back";
    }
    // A figure in the grey of a grey cell takes the substitute.
    CRasterSurface raster(200, 150);
    ASSERT_EQ(PaintFile(&raster, Rectangle(20, 10, static_cast<int32_t>(grey)), cell, 0.8, green, grey), 1);
    EXPECT_EQ(raster.GetPixel(70, 45), green);
    EXPECT_EQ(raster.GetPixel(60, 40), green);
    CDraw::BkColor = kWhite;
}

TEST(LibraryPreview, DamagedMissingOrUnplaceableDrawingsDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        PartDrawing drawing;
    } cases[] = {
        {"short", [] {
             PartDrawing d = Rectangle(20, 10);
             d.cut = 5;
             return d;
         }()},
        {"a count too large", [] {
             PartDrawing d = Rectangle(20, 10);
             d.damaged_counts = true;
             d.counts[1] = 5;
             return d;
         }()},
        {"the texts' count too large", [] {
             PartDrawing d = Rectangle(20, 10);
             d.damaged_counts = true;
             d.counts[1] = 4;
             d.counts[4] = 1000;
             return d;
         }()},
        {"a negative count", [] {
             PartDrawing d = Rectangle(20, 10);
             d.damaged_counts = true;
             d.counts[1] = 4;
             d.counts[0] = -1;
             return d;
         }()},
        {"a huge count", [] {
             PartDrawing d = Rectangle(20, 10);
             d.damaged_counts = true;
             d.counts[1] = 0x7FFFFFFF;
             return d;
         }()},
        {"only figures that are not finite", Of({Point(nan, 0)}, {Line(0, 0, inf, 1)}, {Circle(0, 0, nan)})},
        {"only an ellipse", Of({}, {}, {}, {Ellipse(0, 0, 10, 5)})},
        {"only a text", [] {
             PartDrawing d;
             d.texts = {Text(0, 0, 30, 8, "HB")};
             return d;
         }()},
        {"no figures", PartDrawing{}},
    };
    for (const Case& c : cases) {
        CRasterSurface raster(200, 150);
        EXPECT_EQ(PaintFile(&raster, c.drawing, {0, 0, 100, 60}), 0) << c.what;
        EXPECT_TRUE(InkOf(raster).none()) << c.what;
    }
    CRasterSurface raster(200, 150);
    CDC dc(&raster);
    EXPECT_EQ(Paint(&dc, Folder() + "/missing.zem", {0, 0, 100, 60}, kWhite, kBlack, 0.8), 0);
    EXPECT_TRUE(InkOf(raster).none());
}

class LibraryPreviewDialogTest : public AppDialogTest {
protected:
    // The cell of `host`'s template `id`, the dialog shown.
    RECT Open(CDialog* host, int id, int cell) {
        EXPECT_TRUE(host->Create(id, nullptr));
        host->ShowWindow(SW_SHOW);
        Pump();
        RECT r{};
        EXPECT_TRUE(CellRect(*host, cell, &r));
        return r;
    }
};

TEST_F(LibraryPreviewDialogTest, TheSteelDialogsPaintTheirCellWithTheirOwnColours) {
    // A white rectangle: black in the steel pillar dialog, invisible in the
    // section list dialog, both on their white cell.
    const std::string path = Folder() + "/white.zem";
    Write(path, Rectangle(20, 10, static_cast<int32_t>(kWhite)));
    const struct {
        const Caller* caller;
        COLORREF edge;
    } cases[] = {{&kSteelPillar, kBlack}, {&kSteelParam, kWhite}};
    for (const auto& c : cases) {
        CDialog host(c.caller->dialog, nullptr);
        const RECT cell = Open(&host, c.caller->dialog, c.caller->cell);
        ASSERT_GT(cell.right - cell.left, 30) << c.caller->dialog;
        ASSERT_GT(cell.bottom - cell.top, 20) << c.caller->dialog;
        {
            CClientDC dc(host.GetSafeHwnd());
            // Something left from before: the paint fills the cell first.
            const RECT stale{cell.left + 2, cell.top + 2, cell.left + 6, cell.top + 6};
            dc.FillSolidRect(&stale, kRed);
            EXPECT_EQ(PaintCell(host, &dc, path, *c.caller), 1) << c.caller->dialog;
        }
        // The rectangle about the cell's centre, at its own size, in the
        // dialog's colour for it.
        CClientDC dc(host.GetSafeHwnd());
        const double cx = (cell.left + cell.right) / 2.0, cy = (cell.top + cell.bottom) / 2.0;
        Ink ink;
        for (int y = cell.top; y < cell.bottom; ++y) {
            for (int x = cell.left; x < cell.right; ++x) {
                const COLORREF at = dc.GetPixel(x, y);
                if (at == kWhite) continue;
                EXPECT_EQ(at, kBlack) << c.caller->dialog << " at " << x << ", " << y;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
        if (c.edge == kWhite) {
            EXPECT_TRUE(ink.none()) << c.caller->dialog;
        } else {
            EXPECT_NEAR(ink.left, cx - 10, 1.01) << c.caller->dialog;
            EXPECT_NEAR(ink.right, cx + 10, 1.01) << c.caller->dialog;
            EXPECT_NEAR(ink.top, cy - 5, 1.01) << c.caller->dialog;
            EXPECT_NEAR(ink.bottom, cy + 5, 1.01) << c.caller->dialog;
        }
        host.DestroyWindow();
    }
}

TEST_F(LibraryPreviewDialogTest, AMissingPartDrawingLeavesTheCellPlain) {
    CDialog host(kSteelPillar.dialog, nullptr);
    const RECT cell = Open(&host, kSteelPillar.dialog, kSteelPillar.cell);
    CClientDC dc(host.GetSafeHwnd());
    const RECT stale{cell.left + 2, cell.top + 2, cell.left + 6, cell.top + 6};
    dc.FillSolidRect(&stale, kRed);
    // A kind without a part drawing names a file the DATA folder does not
    // hold.
    const std::string path = PartDrawingPath("NO_STEEL.zem");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.substr(path.size() - std::string("/DATA/NO_STEEL.zem").size()), "/DATA/NO_STEEL.zem");
    EXPECT_EQ(PaintCell(host, &dc, path, kSteelPillar), 0);
    EXPECT_EQ(dc.GetPixel(cell.left + 3, cell.top + 3), kWhite);
    EXPECT_EQ(dc.GetPixel((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2), kWhite);
    // A control the dialog does not have: nothing to paint into.
    EXPECT_EQ(DrawLibraryPreview(host, &dc, Folder() + "/no_such.zem", 12345, kWhite, kBlack, 0.8), 0);
    host.DestroyWindow();
}

}  // namespace

}  // namespace library_preview_test
