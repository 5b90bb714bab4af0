// The device context's printer side: metric map modes, regions, stretch
// mode, palettes, device capabilities and document calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dc.h"

namespace {

using Kind = CRecordingSurface::Kind;

// A printer page of `dpi` dots an inch whose document calls are written down.
class PrinterPage : public CRecordingSurface {
public:
    explicit PrinterPage(int dpi) : CRecordingSurface(8000, 8000), dpi_(dpi) {}
    int DeviceCaps(int index) const override {
        if (index == LOGPIXELSX || index == LOGPIXELSY) return dpi_;
        if (index == TECHNOLOGY) return DT_RASPRINTER;
        return -1;
    }
    int StartDocument(const std::string& name) override { return Call("doc " + name); }
    int StartPage() override { return Call("page"); }
    int EndPage() override { return Call("end page"); }
    int EndDocument() override { return Call("end doc"); }
    std::vector<std::string> calls;

private:
    int Call(const std::string& what) {
        calls.push_back(what);
        return 1;
    }
    int dpi_;
};

TEST(DcMetric, EachModeMapsItsUnitOnTheDevicesResolutionWithYUp) {
    struct Case {
        int mode;
        POINT logical;  // an inch right and an inch up
    };
    const Case cases[] = {
        {MM_LOMETRIC, {254, 254}},
        {MM_HIMETRIC, {2540, 2540}},
        {MM_LOENGLISH, {100, 100}},
        {MM_HIENGLISH, {1000, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PrinterPage page(600);
        CDC dc(&page);
        EXPECT_EQ(dc.SetMapMode(c.mode), MM_TEXT);
        // The extents are the mode's: setting them changes nothing.
        dc.SetWindowExt(1, 1);
        dc.SetViewportExt(7, 7);
        POINT p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(p.x, 600);
        EXPECT_EQ(p.y, -600);
        dc.DPtoLP(&p);
        EXPECT_EQ(p.x, c.logical.x);
        EXPECT_EQ(p.y, c.logical.y);
    }
    // Without a printer the screen's 96 dots an inch.
    CDC screen;
    screen.SetMapMode(MM_LOENGLISH);
    POINT p{100, -200};
    screen.LPtoDP(&p);
    EXPECT_EQ(p.x, 96);
    EXPECT_EQ(p.y, 192);
}

TEST(DcMetric, PenWidthsAndFontSizesAreLogicalUnits) {
    PrinterPage page(600);
    CDC dc(&page);
    dc.SetMapMode(MM_LOMETRIC);
    struct Case {
        int width, pixels;
    };
    // 600 / 254 pixels a unit; width 0 stays the thinnest line.
    for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{10, 24}, Case{254, 600}}) {
        CPen pen(PS_SOLID, c.width, RGB(255, 0, 0));
        dc.SelectObject(&pen);
        dc.MoveTo(0, 0);
        dc.LineTo(100, 0);
        EXPECT_EQ(page.Log().back().penWidth, c.pixels) << c.width;
    }
    // A 5 mm character (50 units) 2.5 mm wide.
    LOGFONTA lf{};
    lf.lfHeight = -50;
    lf.lfWidth = 25;
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.TextOut(0, 0, "A");
    EXPECT_EQ(page.Log().back().font.lfHeight, -118);
    EXPECT_EQ(page.Log().back().font.lfWidth, 59);
    // What the device context keeps is the logical font.
    EXPECT_EQ(dc.State().font.lf.lfHeight, -50);

    // Back in MM_TEXT the widths are pixels again.
    dc.SetMapMode(MM_TEXT);
    CPen pen(PS_SOLID, 10, RGB(255, 0, 0));
    dc.SelectObject(&pen);
    dc.LineTo(5, 5);
    EXPECT_EQ(page.Log().back().penWidth, 10);
}

TEST(DcRegion, APolygonRegionFillsWithTheBrushAloneThroughTheMapping) {
    PrinterPage page(508);
    CDC dc(&page);
    dc.SetMapMode(MM_LOMETRIC);
    const POINT square[4] = {{0, 0}, {100, 0}, {100, -100}, {0, -100}};
    CRgn region;
    ASSERT_TRUE(region.CreatePolygonRgn(square, 4, ALTERNATE));
    CBrush blue(RGB(0, 0, 255));
    ASSERT_TRUE(dc.FillRgn(&region, &blue));
    ASSERT_EQ(page.Log().size(), 1u);
    const auto& fill = page.Log()[0];
    EXPECT_EQ(fill.kind, Kind::Polygon);
    EXPECT_EQ(fill.penStyle, PS_NULL);
    EXPECT_EQ(fill.fill, RGB(0, 0, 255));
    ASSERT_EQ(fill.points.size(), 4u);
    EXPECT_EQ(fill.points[2].x, 200);
    EXPECT_EQ(fill.points[2].y, 200);
    // The selected brush is not changed by the fill.
    EXPECT_EQ(dc.State().brush.colour, RGB(255, 255, 255));

    CRgn unmade, line;
    CBrush hollow;
    hollow.CreateNullBrush();
    const POINT two[2] = {{0, 0}, {5, 5}};
    EXPECT_FALSE(line.CreatePolygonRgn(two, 2, ALTERNATE));
    EXPECT_FALSE(unmade.CreatePolygonRgn(square, 4, 2));  // the winding rule is not drawn
    EXPECT_FALSE(dc.FillRgn(&unmade, &blue));
    EXPECT_FALSE(dc.FillRgn(&region, &hollow));
    EXPECT_FALSE(dc.FillRgn(nullptr, &blue));
    EXPECT_EQ(page.Log().size(), 1u);
}

TEST(DcPrinter, TheSurfaceAnswersItsCapabilitiesAndTakesTheDocument) {
    PrinterPage page(600);
    CDC dc(&page);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(dc.GetDeviceCaps(PLANES), 1);  // the surface leaves it to the default
    DOCINFOA info;
    info.lpszDocName = "job";
    EXPECT_GT(dc.StartDoc(&info), 0);
    EXPECT_GT(dc.StartPage(), 0);
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);
    EXPECT_EQ(page.calls, (std::vector<std::string>{"doc job", "page", "end page", "end doc"}));
    EXPECT_TRUE(dc.DeleteDC());
    EXPECT_EQ(dc.GetSurface(), nullptr);
    EXPECT_FALSE(dc.LineTo(10, 10));
    EXPECT_EQ(dc.StartPage(), SP_ERROR);

    // A surface that is no printer refuses the document.
    CRecordingSurface window;
    CDC screen(&window);
    EXPECT_EQ(screen.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(screen.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(screen.StartDoc(&info), SP_ERROR);
    EXPECT_EQ(screen.StartPage(), SP_ERROR);
    EXPECT_EQ(screen.EndDoc(), SP_ERROR);
}

TEST(DcPrinter, StretchModeAndPalettesAreKeptButChangeNoPixel) {
    CDC dc;
    EXPECT_EQ(dc.SetStretchBltMode(COLORONCOLOR), BLACKONWHITE);
    EXPECT_EQ(dc.SetStretchBltMode(9), 0);
    EXPECT_EQ(dc.GetStretchBltMode(), COLORONCOLOR);
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } two{{0x300, 2, {{255, 0, 0, 0}}}, {{0, 0, 255, 0}}};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&two.head));
    ASSERT_EQ(palette.entries.size(), 2u);
    EXPECT_EQ(palette.entries[1].peBlue, 255);
    EXPECT_EQ(dc.SelectPalette(&palette, FALSE), nullptr);
    EXPECT_EQ(dc.RealizePalette(), 0u);
    EXPECT_EQ(dc.SelectPalette(nullptr, FALSE), &palette);
}

}  // namespace
