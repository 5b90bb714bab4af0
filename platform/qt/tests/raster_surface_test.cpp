#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "golden_image.h"
#include "platform/raster_surface.h"
#include "platform/thread_pool.h"

namespace raster_surface_test {

namespace {

constexpr int kSize = 64;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kPen = RGB(200, 0, 0);
constexpr COLORREF kBrush = RGB(0, 0, 180);

using Pixels = std::set<std::pair<int, int>>;

// A background where neighbouring pixels differ, so a pixel inverted twice
// or drawn in the wrong place cannot go unnoticed.
void PaintPattern(CRasterSurface& s) {
    CDC dc(&s);
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            dc.SetPixel(x, y, RGB((x * 37 + y * 11) & 0xFF, (x * 5 + y * 53) & 0xFF, (x * y) & 0xFF));
}

Pixels Differing(const CRasterSurface& a, const CRasterSurface& b) {
    Pixels out;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) out.emplace(x, y);
    return out;
}

std::set<COLORREF> Colours(const CRasterSurface& s) {
    std::set<COLORREF> out;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) out.insert(s.GetPixel(x, y));
    return out;
}

void SelectPen(CDC& dc, CPen& pen) { dc.SelectObject(&pen); }

struct DibOf8Bits {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[4];
    } info{};
    std::vector<BYTE> bits;
    // 3 x 2 pixels, bottom row first in the buffer, rows padded to 4 bytes.
    DibOf8Bits() {
        info.header = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 8, BI_RGB, 0, 0, 0, 3, 0};
        info.colours[0] = {0, 0, 255, 0};    // red
        info.colours[1] = {0, 255, 0, 0};    // green
        info.colours[2] = {255, 0, 0, 0};    // blue
        info.colours[3] = {255, 255, 255, 0};  // past biClrUsed: never used
        bits = {3, 0, 1, 0xEE,   // bottom row: past the palette, red, green
                2, 2, 0, 0xEE};  // top row: blue, blue, red
    }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&info); }
};

// One drawing of each kind, as a test draws it through a CDC.
struct DrawCase {
    const char* name;
    std::function<void(CDC&)> draw;
};

std::vector<DrawCase> DrawCases() {
    static const DibOf8Bits dib;
    return {
        {"line width 1", [](CDC& dc) { dc.MoveTo(3, 5); dc.LineTo(50, 31); }},
        {"line width 3", [](CDC& dc) {
             CPen pen(PS_SOLID, 3, kPen);
             SelectPen(dc, pen);
             dc.MoveTo(3, 5);
             dc.LineTo(50, 31);
         }},
        {"line width 2", [](CDC& dc) {
             CPen pen(PS_SOLID, 2, kPen);
             SelectPen(dc, pen);
             dc.MoveTo(60, 2);
             dc.LineTo(10, 40);
         }},
        {"dashed line", [](CDC& dc) {
             CPen pen(PS_DASH, 1, kPen);
             SelectPen(dc, pen);
             dc.MoveTo(1, 60);
             dc.LineTo(62, 3);
         }},
        {"wide dashed polyline", [](CDC& dc) {
             CPen pen;
             pen.CreateUserPen(3, kPen, {7, 2, 1, 2});
             SelectPen(dc, pen);
             const POINT pts[] = {{4, 4}, {58, 10}, {8, 30}, {40, 60}};
             dc.Polyline(pts, 4);
         }},
        {"chained line-to's", [](CDC& dc) {
             dc.MoveTo(5, 5);
             dc.LineTo(40, 5);
             dc.LineTo(40, 40);
             dc.LineTo(5, 20);
             dc.LineTo(5, 5);
         }},
        {"polyline with a sharp turn", [](CDC& dc) {
             const POINT pts[] = {{2, 10}, {60, 12}, {3, 14}, {60, 30}};
             dc.Polyline(pts, 4);
         }},
        {"wide polyline with a sharp turn", [](CDC& dc) {
             CPen pen(PS_SOLID, 3, kPen);
             SelectPen(dc, pen);
             const POINT pts[] = {{2, 10}, {60, 12}, {3, 14}};
             dc.Polyline(pts, 3);
         }},
        {"polyline with repeated points", [](CDC& dc) {
             const POINT pts[] = {{5, 5}, {5, 5}, {30, 20}, {30, 20}, {30, 20}, {5, 40}, {5, 40}};
             dc.Polyline(pts, 7);
         }},
        {"polygon crossing itself", [](CDC& dc) {
             CBrush brush(kBrush);
             dc.SelectObject(&brush);
             const POINT star[] = {{32, 2}, {50, 60}, {2, 22}, {62, 22}, {14, 60}};
             dc.Polygon(star, 5);
         }},
        {"polygon with a wide pen", [](CDC& dc) {
             CBrush brush(kBrush);
             CPen pen(PS_SOLID, 5, kPen);
             dc.SelectObject(&brush);
             SelectPen(dc, pen);
             const POINT pts[] = {{10, 10}, {50, 15}, {30, 55}};
             dc.Polygon(pts, 3);
         }},
        {"rectangle", [](CDC& dc) { dc.Rectangle(5, 6, 40, 30); }},
        {"ellipse", [](CDC& dc) {
             CBrush brush(kBrush);
             dc.SelectObject(&brush);
             dc.Ellipse(4, 8, 55, 41);
         }},
        {"ellipse with a wide dotted pen", [](CDC& dc) {
             CPen pen;
             pen.CreateUserPen(4, kPen, {3, 3});
             SelectPen(dc, pen);
             dc.Ellipse(-10, 8, 55, 70);
         }},
        {"arc", [](CDC& dc) { dc.Arc(4, 4, 60, 50, 60, 4, 4, 50); }},
        {"wide arc", [](CDC& dc) {
             CPen pen(PS_SOLID, 3, kPen);
             SelectPen(dc, pen);
             dc.Arc(4, 4, 60, 50, 4, 50, 60, 4);
         }},
        {"filled rectangle", [](CDC& dc) {
             CBrush brush(kBrush);
             const RECT r{-5, 10, 30, 80};
             dc.FillRect(&r, &brush);
         }},
        {"frame", [](CDC& dc) {
             CBrush brush(kBrush);
             const RECT r{10, 10, 30, 12};
             dc.FrameRect(&r, &brush);
         }},
        {"pixel", [](CDC& dc) { dc.SetPixel(17, 23, kPen); }},
        {"text", [](CDC& dc) {
             dc.SetBkMode(TRANSPARENT);
             dc.SetTextColor(kPen);
             dc.TextOut(2, 2, "Ag\x82\xA0");
         }},
        {"rotated text on its cell", [](CDC& dc) {
             LOGFONTA lf{};
             lf.lfHeight = -18;
             lf.lfEscapement = 300;
             lf.lfWeight = FW_BOLD;
             CFont font;
             font.CreateFontIndirect(&lf);
             dc.SelectObject(&font);
             dc.SetBkColor(kBrush);
             dc.SetTextColor(kPen);
             dc.TextOut(6, 50, "Wx\x88\xEA");
         }},
        {"bitmap", [](CDC& dc) {
             dc.StretchDIBits(7, 9, 30, 20, 0, 0, 3, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS,
                              SRCCOPY);
         }},
    };
}

// Drawing in R2_NOT inverts exactly the pixels the same drawing covers in
// copy mode, each once, and drawing it again restores every pixel.
TEST(RasterSurface, XorDrawnTwiceRestoresEveryPixel) {
    for (const DrawCase& c : DrawCases()) {
        SCOPED_TRACE(c.name);
        CRasterSurface plain(kSize, kSize, RGB(1, 2, 3));
        {
            CDC dc(&plain);
            c.draw(dc);
        }
        const Pixels covered = Differing(plain, CRasterSurface(kSize, kSize, RGB(1, 2, 3)));
        ASSERT_FALSE(covered.empty());

        CRasterSurface original(kSize, kSize);
        PaintPattern(original);
        CRasterSurface s(kSize, kSize);
        PaintPattern(s);
        CDC dc(&s);
        dc.SetROP2(R2_NOT);
        c.draw(dc);
        EXPECT_EQ(Differing(s, original), covered);
        int notInverted = 0;
        for (const auto& [x, y] : covered) {
            if (s.GetPixel(x, y) != (original.GetPixel(x, y) ^ 0xFFFFFFu)) ++notInverted;
        }
        EXPECT_EQ(notInverted, 0);
        dc.SetROP2(R2_NOT);
        c.draw(dc);
        EXPECT_TRUE(Differing(s, original).empty());
    }
}

// A surface's pixels get the colour it was made with at its first drawing
// or read, not when it is made (a window's are megabytes, often never drawn
// on): every kind of first drawing, in copy mode and inverted, gives the
// pixels it gives on a surface whose pixels were there from the start, and
// only a clear in the surface's own colour in copy mode leaves it blank.
TEST(RasterSurface, AFirstDrawingFindsTheColourTheSurfaceWasMadeWith) {
    constexpr COLORREF kMade = RGB(90, 140, 30);
    std::vector<DrawCase> cases = DrawCases();
    const auto clear = [](RECT r) {
        return [r](CDC& dc) {
            CBrush brush(kMade);
            dc.FillRect(&r, &brush);
        };
    };
    cases.push_back({"clear in its own colour", clear(RECT{0, 0, kSize, kSize})});
    cases.push_back({"part cleared in its own colour", clear(RECT{10, 12, 30, 40})});
    for (const int rop2 : {R2_COPYPEN, R2_NOT}) {
        for (const DrawCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (rop2 == R2_NOT ? ", inverted" : ""));
            CRasterSurface made(kSize, kSize, kMade);
            (void)made.Image();
            ASSERT_FALSE(made.Blank(nullptr));
            CRasterSurface fresh(kSize, kSize, kMade);
            COLORREF blank = 0;
            ASSERT_TRUE(fresh.Blank(&blank));
            EXPECT_EQ(blank, kMade);
            for (CRasterSurface* s : {&made, &fresh}) {
                CDC dc(s);
                dc.SetROP2(rop2);
                c.draw(dc);
            }
            const bool ownClear = rop2 == R2_COPYPEN && std::strstr(c.name, "own colour") != nullptr;
            EXPECT_EQ(fresh.Blank(nullptr), ownClear);
            EXPECT_TRUE(Differing(fresh, made).empty());
            EXPECT_TRUE(fresh.Image() == made.Image());
            EXPECT_FALSE(fresh.Blank(nullptr));
        }
    }
}

// Hands every primitive on with a clip in its state, as a child window's
// view does when the child draws in its parent's pixels.
class ClippingSurface : public CSurface {
public:
    ClippingSurface(CSurface& target, RECT clip) : target_(target), clip_(clip) {}
    int Width() const override { return target_.Width(); }
    int Height() const override { return target_.Height(); }
    void Polyline(const POINT* p, int n, const GdiState& s) override { target_.Polyline(p, n, Clip(s)); }
    void Polygon(const POINT* p, int n, const GdiState& s) override { target_.Polygon(p, n, Clip(s)); }
    void Ellipse(const RECT& b, const GdiState& s) override { target_.Ellipse(b, Clip(s)); }
    void Arc(const RECT& b, POINT a, POINT e, const GdiState& s) override { target_.Arc(b, a, e, Clip(s)); }
    void FillRect(const RECT& r, COLORREF c, const GdiState& s) override { target_.FillRect(r, c, Clip(s)); }
    void SetPixel(int x, int y, COLORREF c, const GdiState& s) override { target_.SetPixel(x, y, c, Clip(s)); }
    COLORREF GetPixel(int x, int y) const override { return target_.GetPixel(x, y); }
    void TextOut(int x, int y, const std::string& t, const GdiState& s) override {
        target_.TextOut(x, y, t, Clip(s));
    }
    SIZE GetTextExtent(const std::string& t, const GdiState& s) const override {
        return target_.GetTextExtent(t, s);
    }
    void StretchDIBits(const RECT& d, const BITMAPINFOHEADER& h, const RGBQUAD* p, int n, const BYTE* b,
                       const GdiState& s) override {
        target_.StretchDIBits(d, h, p, n, b, Clip(s));
    }
    void WritePixels(const RECT& r, const COLORREF* in, const GdiState& s) override {
        target_.WritePixels(r, in, Clip(s));
    }

private:
    GdiState Clip(const GdiState& s) const {
        GdiState c = s;
        c.clipped = true;
        c.clip = clip_;
        return c;
    }
    CSurface& target_;
    RECT clip_;
};

// A clip keeps every primitive inside it: what is drawn there is what the
// same drawing leaves there unclipped, in copy mode and inverted, and
// nothing outside changes.
TEST(RasterSurface, ClipKeepsEveryPrimitiveInside) {
    const RECT clip{12, 9, 41, 37};
    const auto inside = [&](int x, int y) { return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom; };
    for (const DrawCase& c : DrawCases()) {
        SCOPED_TRACE(c.name);
        for (const int rop2 : {R2_COPYPEN, R2_NOT}) {
            CRasterSurface whole(kSize, kSize);
            PaintPattern(whole);
            CRasterSurface clipped(kSize, kSize);
            PaintPattern(clipped);
            const CRasterSurface original = clipped;
            {
                CDC dc(&whole);
                dc.SetROP2(rop2);
                c.draw(dc);
            }
            ClippingSurface view(clipped, clip);
            CDC dc(&view);
            dc.SetROP2(rop2);
            c.draw(dc);
            int wrong = 0;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    const COLORREF want = inside(x, y) ? whole.GetPixel(x, y) : original.GetPixel(x, y);
                    if (clipped.GetPixel(x, y) != want) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << (rop2 == R2_NOT ? "inverted" : "copy");
        }
    }
}

// Window pixels to a memory DC's bitmap and back: only the overlap of both
// surfaces moves, and the clip of the destination holds.
TEST(RasterSurface, BitBltBetweenAWindowSurfaceAndAMemoryDc) {
    CRasterSurface screen(kSize, kSize);
    PaintPattern(screen);
    const CRasterSurface original = screen;
    struct Case {
        const char* name;
        int left, top, width, height;  // the screen rectangle captured
    };
    const Case cases[] = {
        {"inside", 5, 7, 20, 11},
        {"over the right and bottom edges", 50, 40, 30, 30},
        {"over the left and top edges", -6, -9, 20, 20},
        {"wholly outside", 70, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDC screenDc(&screen);
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(&screenDc));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screenDc, c.width, c.height));
        memory.SelectObject(&bitmap);
        EXPECT_TRUE(memory.BitBlt(0, 0, c.width, c.height, &screenDc, c.left, c.top, SRCCOPY));
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const COLORREF there = original.GetPixel(c.left + x, c.top + y);
                ASSERT_EQ(memory.GetPixel(x, y), there == CLR_INVALID ? RGB(0, 0, 0) : there) << x << "," << y;
            }
        }
        // Back onto a blank surface, through a clip.
        CRasterSurface blank(kSize, kSize, kWhite);
        ClippingSurface clipped(blank, RECT{0, 0, 30, 30});
        CDC blankDc(&clipped);
        EXPECT_TRUE(blankDc.BitBlt(c.left, c.top, c.width, c.height, &memory, 0, 0, SRCCOPY));
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const bool copied = x < 30 && y < 30 && x >= c.left && y >= c.top && x < c.left + c.width &&
                                    y < c.top + c.height;
                ASSERT_EQ(blank.GetPixel(x, y), copied ? original.GetPixel(x, y) : kWhite) << x << "," << y;
            }
        }
    }
}

TEST(RasterSurface, CopyModePaintsPenAndBrushColoursWithoutSmoothing) {
    const DrawCase cases[] = {
        {"diagonal line", [](CDC& dc) { dc.MoveTo(1, 2); dc.LineTo(60, 41); }},
        {"wide line", [](CDC& dc) {
             CPen pen(PS_SOLID, 5, kPen);
             SelectPen(dc, pen);
             dc.MoveTo(1, 2);
             dc.LineTo(60, 41);
         }},
        {"ellipse outline", [](CDC& dc) {
             dc.SelectStockObject(NULL_BRUSH);
             dc.Ellipse(3, 3, 50, 61);
         }},
        {"wide arc", [](CDC& dc) {
             CPen pen(PS_SOLID, 4, kPen);
             SelectPen(dc, pen);
             dc.Arc(3, 3, 50, 61, 50, 30, 3, 30);
         }},
        {"rotated text", [](CDC& dc) {
             LOGFONTA lf{};
             lf.lfHeight = 24;
             lf.lfEscapement = 450;
             CFont font;
             font.CreateFontIndirect(&lf);
             dc.SelectObject(&font);
             dc.SetBkMode(TRANSPARENT);
             dc.SetTextColor(kPen);
             dc.TextOut(5, 40, "R\x8A\xBF");
         }},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRasterSurface s(kSize, kSize, kWhite);
        CDC dc(&s);
        CPen pen(PS_SOLID, 1, kPen);
        SelectPen(dc, pen);
        c.draw(dc);
        EXPECT_EQ(Colours(s), (std::set<COLORREF>{kWhite, kPen}));
    }
}

TEST(RasterSurface, LineAndShapeGeometry) {
    CRasterSurface s(kSize, kSize, kWhite);
    CDC dc(&s);
    // A one-pixel line leaves out its last point.
    dc.MoveTo(2, 5);
    dc.LineTo(8, 5);
    EXPECT_EQ(s.GetPixel(2, 5), RGB(0, 0, 0));
    EXPECT_EQ(s.GetPixel(7, 5), RGB(0, 0, 0));
    EXPECT_EQ(s.GetPixel(8, 5), kWhite);

    // A pen of width 3 covers the row above and below.
    CPen wide(PS_SOLID, 3, kPen);
    CPen* old = dc.SelectObject(&wide);
    dc.MoveTo(20, 20);
    dc.LineTo(40, 20);
    for (int y = 17; y <= 23; ++y) EXPECT_EQ(s.GetPixel(30, y), (y >= 19 && y <= 21) ? kPen : kWhite) << y;
    dc.SelectObject(old);

    // The outline of a rectangle and of an ellipse lies inside the box and
    // reaches each of its sides.
    CRasterSurface box(kSize, kSize, kWhite);
    CDC boxDc(&box);
    boxDc.SelectStockObject(NULL_BRUSH);
    boxDc.Ellipse(10, 12, 41, 30);
    const Pixels ellipse = Differing(box, CRasterSurface(kSize, kSize, kWhite));
    int left = kSize, right = -1, top = kSize, bottom = -1;
    for (const auto& [x, y] : ellipse) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_EQ(left, 10);
    EXPECT_EQ(right, 40);
    EXPECT_EQ(top, 12);
    EXPECT_EQ(bottom, 29);
    EXPECT_EQ(box.GetPixel(25, 20), kWhite);  // not filled

    CRasterSurface rect(kSize, kSize, kWhite);
    CDC rectDc(&rect);
    CBrush fill(kBrush);
    rectDc.SelectObject(&fill);
    rectDc.Rectangle(10, 10, 20, 15);
    EXPECT_EQ(rect.GetPixel(19, 14), RGB(0, 0, 0));
    EXPECT_EQ(rect.GetPixel(20, 14), kWhite);
    EXPECT_EQ(rect.GetPixel(15, 12), kBrush);
}

// Thin outlines as a drag draws them: lines in every direction, leaving the
// image and the clip, polylines that cross and turn back, rectangles and
// circles down to a pixel, in copy mode, inverted, and both in turn on the
// same pixels. Every tile must match the golden image pixel for pixel, so
// a faster way of drawing them cannot move a single pixel.
TEST(RasterSurface, ThinOutlinesMatchTheirGoldenImage) {
    constexpr int kTile = 40;
    const std::vector<std::function<void(CDC&)>> shapes = {
        [](CDC& dc) {
            // The sixteen directions from the middle, to the edges and past them.
            const POINT ends[] = {{60, 20}, {60, 35}, {60, 60}, {35, 60}, {20, 60}, {5, 60}, {-20, 60},
                                  {-20, 35}, {-20, 20}, {-20, 5}, {-20, -20}, {5, -20}, {20, -20},
                                  {35, -20}, {60, -20}, {60, 5}};
            for (const POINT& e : ends) {
                dc.MoveTo(20, 20);
                dc.LineTo(e.x, e.y);
            }
        },
        [](CDC& dc) {
            // Short lines: a dot, single steps, along the edges of the image.
            dc.MoveTo(3, 3);
            dc.LineTo(3, 3);
            dc.MoveTo(5, 5);
            dc.LineTo(6, 5);
            dc.MoveTo(8, 8);
            dc.LineTo(9, 10);
            dc.MoveTo(0, 0);
            dc.LineTo(39, 0);
            dc.MoveTo(39, 1);
            dc.LineTo(39, 39);
            dc.MoveTo(39, 39);
            dc.LineTo(0, 39);
            dc.MoveTo(-1, 20);
            dc.LineTo(-1, 30);
            dc.MoveTo(-5, 12);
            dc.LineTo(45, 14);
            dc.MoveTo(-2000000000, 15);
            dc.LineTo(2000000000, 31);
        },
        [](CDC& dc) {
            // Polylines that cross themselves, turn back and repeat points.
            const POINT cross[] = {{2, 2}, {37, 30}, {37, 2}, {2, 30}, {20, 36}, {20, 1}};
            dc.Polyline(cross, 6);
            const POINT back[] = {{5, 34}, {30, 34}, {10, 34}, {10, 34}, {33, 37}};
            dc.Polyline(back, 5);
        },
        [](CDC& dc) {
            // Rectangles: empty inside, one pixel, lines, past the edges.
            dc.SelectStockObject(NULL_BRUSH);
            const RECT boxes[] = {{2, 2, 20, 14},   {22, 2, 23, 3},   {25, 2, 26, 12}, {28, 2, 38, 4},
                                  {-5, 16, 12, 45}, {14, 16, 14, 30}, {30, 30, 20, 20}};
            for (const RECT& r : boxes) dc.Rectangle(r.left, r.top, r.right, r.bottom);
            CBrush brush(kBrush);
            dc.SelectObject(&brush);
            dc.Rectangle(16, 32, 45, 38);
        },
        [](CDC& dc) {
            // Circles and ellipses from a pixel up, cut by the edges.
            dc.SelectStockObject(NULL_BRUSH);
            const RECT boxes[] = {{2, 2, 3, 3},     {5, 2, 7, 4},     {9, 2, 12, 5}, {14, 2, 24, 12},
                                  {26, 2, 37, 13}, {-10, 15, 15, 40}, {18, 16, 50, 30}};
            for (const RECT& r : boxes) dc.Ellipse(r.left, r.top, r.right, r.bottom);
            CBrush brush(kBrush);
            dc.SelectObject(&brush);
            dc.Ellipse(20, 28, 34, 42);
        },
        [](CDC& dc) {
            // Dashed and wide pens beside thin ones.
            CPen dash(PS_DASH, 1, kPen);
            CPen* old = dc.SelectObject(&dash);
            dc.MoveTo(1, 3);
            dc.LineTo(38, 20);
            CPen wide(PS_SOLID, 2, kPen);
            dc.SelectObject(&wide);
            dc.MoveTo(1, 10);
            dc.LineTo(38, 30);
            dc.SelectObject(old);
            dc.MoveTo(1, 36);
            dc.LineTo(38, 6);
            dc.Arc(4, 4, 36, 36, 36, 4, 4, 36);
        },
    };
    const RECT clips[] = {{0, 0, kTile, kTile}, {7, 5, 31, 26}};
    const int kRops = 3;  // copy, inverted, inverted over copy
    QImage mosaic(kTile * static_cast<int>(shapes.size()), kTile * kRops * 2, QImage::Format_RGB32);
    for (size_t i = 0; i < shapes.size(); ++i) {
        for (int rop = 0; rop < kRops; ++rop) {
            for (int clip = 0; clip < 2; ++clip) {
                CRasterSurface target(kTile, kTile);
                PaintPattern(target);
                ClippingSurface view(target, clips[clip]);
                CDC dc(&view);
                CPen pen(PS_SOLID, 1, kPen);
                dc.SelectObject(&pen);
                if (rop == 2) shapes[(i + 1) % shapes.size()](dc);
                dc.SetROP2(rop == 0 ? R2_COPYPEN : R2_NOT);
                shapes[i](dc);
                // Inverted again in part: the last pixels left must not be
                // those of a half-done drawing.
                if (rop != 0) {
                    dc.MoveTo(0, 19);
                    dc.LineTo(40, 21);
                }
                const QImage tile = target.Image();
                for (int y = 0; y < kTile; ++y) {
                    for (int x = 0; x < kTile; ++x) {
                        mosaic.setPixel(static_cast<int>(i) * kTile + x, (rop * 2 + clip) * kTile + y,
                                        tile.pixel(x, y));
                    }
                }
            }
        }
    }
    const QString golden = QStringLiteral(KORVO_PLATFORM_QT_GOLDEN_DIR "/thin_outlines.png");
    EXPECT_TRUE(korvo_testing::MatchesGolden(mosaic, golden, [&](const QImage& got, const QImage& want) {
        std::string wrong;
        int differing = 0;
        for (int y = 0; y < want.height() && differing < 10; ++y) {
            for (int x = 0; x < want.width() && differing < 10; ++x) {
                if (want.pixel(x, y) == got.pixel(x, y)) continue;
                wrong += "tile " + std::to_string(x / kTile) + "," + std::to_string(y / kTile) + " pixel " +
                         std::to_string(x % kTile) + "," + std::to_string(y % kTile) + "; ";
                ++differing;
            }
        }
        return wrong;
    }));
}

// ---- One-pixel solid figures straight onto the pixels ----------------------

// A figure drawn straight on a surface with the given state.
using Figure = std::function<void(CSurface&, const GdiState&)>;

// The ways a one-pixel solid figure reaches the pixels: collected as runs
// first (inverted outside a paint by tiles), or straight onto them (in copy
// mode, and inverted while tiles are drawn).
enum class Way { kInvertedCollected, kCopy, kCopyInTiles, kInvertedInTiles };

const char* NameOf(Way way) {
    switch (way) {
    case Way::kInvertedCollected: return "inverted, collected";
    case Way::kCopy: return "copy";
    case Way::kCopyInTiles: return "copy, in tiles";
    case Way::kInvertedInTiles: return "inverted, in tiles";
    }
    return "";
}

// What a figure leaves in black on white (a black pen and brush, or white
// inverted), drawn once per clip of `clips` as a paint by tiles replays a
// primitive in each tile it reaches, or unclipped when there are none.
QImage Drawn(const Figure& figure, Way way, const std::vector<RECT>& clips) {
    CRasterSurface s(kSize, kSize, kWhite);
    GdiState state;
    state.rop2 = way == Way::kInvertedCollected || way == Way::kInvertedInTiles ? R2_NOT : R2_COPYPEN;
    const bool tiles = way == Way::kCopyInTiles || way == Way::kInvertedInTiles;
    CSurface::TileTarget on;
    if (tiles) {
        EXPECT_TRUE(s.BeginTiles(&on));
    }
    if (clips.empty()) figure(s, state);
    for (const RECT& clip : clips) {
        GdiState clipped = state;
        clipped.clipped = true;
        clipped.clip = clip;
        figure(s, clipped);
    }
    if (tiles) s.EndTiles();
    return s.Image().copy();
}

// The image cut into squares of `side` pixels (the last ones shorter).
std::vector<RECT> Squares(int side) {
    std::vector<RECT> out;
    for (int y = 0; y < kSize; y += side) {
        for (int x = 0; x < kSize; x += side) out.push_back(RECT{x, y, std::min(x + side, kSize), std::min(y + side, kSize)});
    }
    return out;
}

// The pixels of `image` inside `clip`, white elsewhere.
QImage Within(QImage image, const RECT& clip) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) image.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    return image;
}

std::string FirstDifferences(const QImage& got, const QImage& want) {
    std::string out;
    int found = 0;
    for (int y = 0; y < want.height() && found < 8; ++y) {
        for (int x = 0; x < want.width() && found < 8; ++x) {
            if (got.pixel(x, y) == want.pixel(x, y)) continue;
            out += std::to_string(x) + "," + std::to_string(y) + (qRed(want.pixel(x, y)) == 0 ? " missing; " : " extra; ");
            ++found;
        }
    }
    return out;
}

// Every way, unclipped, tile by tile (tiles of 16 and of 13 pixels, whose
// edges fall anywhere on a figure) and under one clip, gives `want`.
void ExpectEveryWayGives(const Figure& figure, const QImage& want) {
    const RECT clip{5, 3, 29, 40};
    const std::vector<std::pair<const char*, std::vector<RECT>>> clippings = {
        {"unclipped", {}}, {"tiles of 16", Squares(16)}, {"tiles of 13", Squares(13)}, {"one clip", {clip}}};
    for (const Way way : {Way::kInvertedCollected, Way::kCopy, Way::kCopyInTiles, Way::kInvertedInTiles}) {
        for (const auto& [name, clips] : clippings) {
            const QImage expected = clips.size() == 1 ? Within(want, clip) : want;
            const QImage got = Drawn(figure, way, clips);
            EXPECT_TRUE(got == expected) << NameOf(way) << ", " << name << ": " << FirstDifferences(got, expected);
        }
    }
}

// One-pixel lines and chains go straight onto the pixels in copy mode and
// inverted in tiles: their pixels must be those collected as runs, in every
// direction and length, cut by every edge of the image and of a clip, far
// off the image and with coordinates near the ends of their range, solid
// and with dashes going on from segment to segment.
TEST(RasterSurface, ThinLinesStraightOntoThePixelsAreTheCollectedOnes) {
    constexpr LONG kFar = 2000000000;
    constexpr LONG kEnd = 2147483647;
    const std::vector<std::pair<const char*, std::vector<POINT>>> lines = {
        {"a dot", {{10, 10}, {10, 10}}},
        {"one pixel, flat", {{10, 10}, {11, 10}}},
        {"one pixel, up", {{10, 10}, {10, 9}}},
        {"one pixel, diagonal", {{10, 10}, {9, 11}}},
        {"two pixels, flat", {{10, 10}, {12, 10}}},
        {"two pixels, a knight's move", {{10, 10}, {12, 11}}},
        {"two pixels, steep knight's move back", {{10, 10}, {9, 8}}},
        {"two pixels, diagonal", {{10, 10}, {8, 8}}},
        {"two pixels on the last column", {{63, 10}, {63, 12}}},
        {"two pixels leaving the image", {{63, 10}, {65, 11}}},
        {"two pixels coming onto the image", {{-1, 0}, {1, 1}}},
        {"shallow", {{3, 5}, {60, 17}}},
        {"shallow, backwards", {{60, 17}, {3, 5}}},
        {"steep", {{5, 3}, {17, 60}}},
        {"steep, backwards", {{17, 60}, {5, 3}}},
        {"half a step of the minor axis at a time", {{2, 30}, {62, 33}}},
        {"diagonal", {{2, 2}, {61, 61}}},
        {"anti-diagonal", {{61, 2}, {2, 61}}},
        {"diagonal, backwards", {{61, 61}, {2, 2}}},
        {"flat across the image", {{-5, 30}, {70, 30}}},
        {"upright across the image", {{30, 70}, {30, -5}}},
        {"past the left edge", {{-10, 20}, {20, 27}}},
        {"past the right edge", {{50, 20}, {80, 31}}},
        {"past the top edge", {{20, -10}, {27, 20}}},
        {"past the bottom edge", {{20, 50}, {31, 80}}},
        {"corner to corner past both", {{-5, -3}, {70, 68}}},
        {"steep past the top and bottom", {{30, -20}, {34, 90}}},
        {"shallow past the left and right", {{-20, 31}, {90, 27}}},
        {"off the image, above", {{-10, -10}, {50, -3}}},
        {"off the image, right", {{70, 5}, {90, 60}}},
        {"past a corner, outside", {{-5, 3}, {3, -5}}},
        {"past a corner, just touching", {{-4, 4}, {4, -4}}},
        {"far off, shallow", {{-kFar, 15}, {kFar, 31}}},
        {"far off, steep", {{15, -kFar}, {31, kFar}}},
        {"far off, diagonal", {{-kFar, -kFar}, {kFar, kFar}}},
        {"far off, a hair from diagonal", {{-kFar, -kFar + 1}, {kFar, kFar}}},
        {"the ends of the range", {{-kEnd, 0}, {kEnd, 63}}},
        {"from the end of the range", {{kEnd, kEnd}, {20, 20}}},
        {"a chain turning back", {{5, 5}, {40, 5}, {40, 5}, {10, 30}, {50, 60}, {5, 5}}},
        {"a chain crossing itself and the edges", {{2, 2}, {37, 30}, {37, -9}, {-6, 30}, {20, 70}, {20, 1}}},
        {"a chain of short steps", {{20, 20}, {21, 20}, {22, 22}, {22, 22}, {20, 21}, {19, 19}, {23, 18}}},
    };
    const auto userPen = [](std::vector<DWORD> dashes) {
        CPen pen;
        pen.CreateUserPen(1, RGB(0, 0, 0), dashes);
        return pen;
    };
    const std::vector<std::pair<const char*, CPen>> pens = {
        {"solid", CPen(PS_SOLID, 1, RGB(0, 0, 0))},
        {"dashed", CPen(PS_DASH, 1, RGB(0, 0, 0))},
        {"dotted", CPen(PS_DOT, 1, RGB(0, 0, 0))},
        {"dash-dot-dot", CPen(PS_DASHDOTDOT, 1, RGB(0, 0, 0))},
        {"an odd count of lengths", userPen({3, 1, 1})},
        {"lengths of nothing", userPen({0, 2, 1, 0})},
        {"seventeen lengths", userPen({1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2})},
    };
    for (const auto& [name, points] : lines) {
        for (const auto& [penName, pen] : pens) {
            SCOPED_TRACE(::testing::Message() << name << ", " << penName);
            const Figure line = [&points = points, &pen = pen](CSurface& s, const GdiState& state) {
                GdiState g = state;
                g.pen = pen;
                s.Polyline(points.data(), static_cast<int>(points.size()), g);
            };
            ExpectEveryWayGives(line, Drawn(line, Way::kInvertedCollected, {}));
        }
    }
}

// The same for ellipses, outlined and filled, from a pixel up, cut by the
// edges and far larger than the image.
TEST(RasterSurface, ThinEllipsesStraightOntoThePixelsAreTheCollectedOnes) {
    const RECT boxes[] = {{10, 10, 11, 11}, {10, 10, 12, 12}, {10, 10, 13, 12}, {9, 2, 12, 5},
                          {14, 2, 24, 12},  {20, 20, 45, 46}, {-10, 15, 15, 40}, {18, 16, 80, 30},
                          {30, 1, 31, 60},  {-3, -3, 67, 67}, {-2000000000, -2000000000, 2000000000, 2000000000}};
    for (const RECT& box : boxes) {
        for (const bool filled : {false, true}) {
            SCOPED_TRACE(::testing::Message() << box.left << "," << box.top << "," << box.right << "," << box.bottom
                                              << (filled ? " filled" : " outlined"));
            const Figure ellipse = [box, filled](CSurface& s, const GdiState& state) {
                GdiState g = state;
                if (filled) g.brush.CreateSolidBrush(RGB(0, 0, 0));
                s.Ellipse(box, g);
            };
            ExpectEveryWayGives(ellipse, Drawn(ellipse, Way::kInvertedCollected, {}));
        }
    }
}

// A one-pixel arc is the edge of its whole ellipse where the centre of the
// pixel, seen from the ellipse's centre, lies within the sweep from the
// start ray counter-clockwise to the end ray. Arcs of every octant, rays
// along the axes and diagonals (through pixel centres, where the rounding
// of an angle decides), half and whole turns, rays from the centre itself,
// tiny and clipped ellipses, in every way.
TEST(RasterSurface, ThinArcsAreTheirEllipsesEdgeWithinTheSweep) {
    constexpr double kTurn = 6.283185307179586476925286766559;
    const RECT boxes[] = {{8, 8, 57, 57}, {8, 8, 56, 56}, {4, 10, 60, 41}, {30, 30, 31, 31},
                          {30, 30, 32, 32}, {29, 29, 34, 34}, {-30, -30, 61, 61}};
    // Sixteen directions, up the screen positive; the first eight are the
    // axes, the diagonals and the rays between, the rest their opposites.
    const POINT directions[] = {{1, 0},  {2, 1},   {1, 1},   {1, 2},  {0, 1},  {-1, 2}, {-1, 1}, {-2, 1},
                                {-1, 0}, {-2, -1}, {-1, -1}, {-1, -2}, {0, -1}, {1, -2}, {1, -1}, {2, -1}};
    for (const RECT& box : boxes) {
        const double cx = (static_cast<double>(box.left) + box.right) / 2;
        const double cy = (static_cast<double>(box.top) + box.bottom) / 2;
        const auto angleOf = [&](double x, double y) {
            const double t = std::atan2(cy - (y + 0.5), (x + 0.5) - cx);
            return t < 0 ? t + kTurn : t;
        };
        const Figure whole = [box](CSurface& s, const GdiState& state) { s.Ellipse(box, state); };
        const QImage edge = Drawn(whole, Way::kInvertedCollected, {});
        // The pixel of the centre (or up-left of it) and those 17 pixels
        // out in each direction.
        const auto toward = [&](int d, int far) {
            return POINT{static_cast<LONG>(std::floor(cx)) + directions[d].x * far,
                         static_cast<LONG>(std::floor(cy)) - directions[d].y * far};
        };
        for (int from = 0; from < 16; ++from) {
            for (const int turn : {0, 1, 4, 7, 8, 9, 15}) {
                for (const bool fromCentre : {false, true}) {
                    if (fromCentre && turn != 4) continue;
                    const POINT start = fromCentre ? toward(from, 0) : toward(from, 17);
                    const POINT end = toward((from + turn) % 16, 23);
                    SCOPED_TRACE(::testing::Message() << "box " << box.left << "," << box.top << "," << box.right << ","
                                                      << box.bottom << " from " << start.x << "," << start.y
                                                      << " to " << end.x << "," << end.y);
                    const double a = angleOf(start.x, start.y);
                    double sweep = std::fmod(angleOf(end.x, end.y) - a + 2 * kTurn, kTurn);
                    if (sweep < 1e-12) sweep = kTurn;
                    QImage want = edge;
                    for (int y = 0; y < kSize; ++y) {
                        for (int x = 0; x < kSize; ++x) {
                            if (std::fmod(angleOf(x, y) - a + 2 * kTurn, kTurn) > sweep) want.setPixel(x, y, qRgb(255, 255, 255));
                        }
                    }
                    const Figure arc = [box, start, end](CSurface& s, const GdiState& state) {
                        s.Arc(box, start, end, state);
                    };
                    ExpectEveryWayGives(arc, want);
                }
            }
        }
    }
}

// Inverted drawings may be applied late, but every way of reaching the
// pixels sees them: reads, copies of the surface, PNG output, and drawing
// in copy mode on top, which must land over the inverted pixels.
TEST(RasterSurface, InvertedDrawingsShowToEveryReader) {
    constexpr int kSide = 48;
    CRasterSurface reference(kSide, kSide);
    PaintPattern(reference);
    CRasterSurface s = reference;
    const auto manyLines = [](CDC& dc) {
        for (int k = 0; k < 3 * kSide; ++k) {
            dc.MoveTo(k % kSide, 0);
            dc.LineTo(kSide - 1 - (k * 7) % kSide, kSide - 1);
        }
    };
    CDC dc(&s);
    dc.SetROP2(R2_NOT);
    manyLines(dc);
    // What the same drawing gives applied at once, primitive by primitive.
    CRasterSurface stepwise = reference;
    {
        CDC step(&stepwise);
        step.SetROP2(R2_NOT);
        for (int k = 0; k < 3 * kSide; ++k) {
            step.MoveTo(k % kSide, 0);
            step.LineTo(kSide - 1 - (k * 7) % kSide, kSide - 1);
            (void)stepwise.GetPixel(0, 0);
        }
    }
    const CRasterSurface copy = s;
    EXPECT_TRUE(Differing(copy, stepwise).empty());
    std::vector<COLORREF> read(kSide * kSide);
    s.ReadPixels(RECT{0, 0, kSide, kSide}, read.data());
    int wrong = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) wrong += read[y * kSide + x] != stepwise.GetPixel(x, y) ? 1 : 0;
    EXPECT_EQ(wrong, 0);

    // Copy mode over waiting inversions (those taking the lines away
    // again), then the lines inverted once more.
    manyLines(dc);
    dc.SetROP2(R2_COPYPEN);
    dc.MoveTo(0, 20);
    dc.LineTo(kSide, 20);
    dc.SetROP2(R2_NOT);
    manyLines(dc);
    CRasterSurface expected = reference;
    {
        CDC e(&expected);
        e.MoveTo(0, 20);
        e.LineTo(kSide, 20);
        (void)expected.GetPixel(0, 0);
        e.SetROP2(R2_NOT);
        manyLines(e);
    }
    EXPECT_TRUE(Differing(s, expected).empty());
}

// A fill as large as a window's clear is filled in bands of rows on the
// pool: the pixels are those of the same rectangle filled a row at a time
// (each row too small for the bands), with any number of threads, over
// inversions still waiting, under a clip and cut by the image's edges.
TEST(RasterSurface, ALargeFillIsTheFillOfItsRows) {
    constexpr int kW = 600;
    constexpr int kH = 450;
    struct Case {
        const char* name;
        RECT rect;
        bool clipped;
        int rop2;
    };
    const RECT clip{37, 21, 590, 449};
    const Case cases[] = {
        {"the whole image", {0, 0, kW, kH}, false, R2_COPYPEN},
        {"past every edge", {-30, -20, kW + 50, kH + 7}, false, R2_COPYPEN},
        {"just large enough", {0, 5, kW, 5 + 437}, false, R2_COPYPEN},
        {"one row short of it", {0, 5, kW, 5 + 436}, false, R2_COPYPEN},
        {"under a clip", {-30, -20, kW + 50, kH + 7}, true, R2_COPYPEN},
        {"outside the clip", {0, 0, 30, kH}, true, R2_COPYPEN},
        {"inverted", {1, 2, kW - 1, kH - 3}, false, R2_NOT},
        {"empty", {200, 100, 200, 400}, false, R2_COPYPEN},
    };
    CRasterSurface background(kW, kH);
    PaintPattern(background);
    // Lines inverted before the fill, waiting to reach the pixels.
    const auto inverted = [](CDC& dc) {
        dc.SetROP2(R2_NOT);
        for (int k = 0; k < 40; ++k) {
            dc.MoveTo(k * 13, 0);
            dc.LineTo(kW - 1 - k * 11, kH - 1);
        }
    };
    for (const int threads : {1, 2, 8}) {
        korvo_threads::SetThreadCount(threads);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << threads << " threads");
            CRasterSurface whole = background;
            CRasterSurface rows = background;
            ClippingSurface wholeView(whole, clip);
            ClippingSurface rowsView(rows, clip);
            CDC dc(c.clipped ? static_cast<CSurface*>(&wholeView) : &whole);
            CDC byRow(c.clipped ? static_cast<CSurface*>(&rowsView) : &rows);
            inverted(dc);
            inverted(byRow);
            CBrush brush(kBrush);
            dc.SetROP2(c.rop2);
            byRow.SetROP2(c.rop2);
            dc.FillRect(&c.rect, &brush);
            for (LONG y = c.rect.top; y < c.rect.bottom; ++y) {
                const RECT row{c.rect.left, y, c.rect.right, y + 1};
                byRow.FillRect(&row, &brush);
            }
            EXPECT_TRUE(Differing(whole, rows).empty());
        }
    }
    korvo_threads::SetThreadCount(0);
}

TEST(RasterSurface, FarOffCoordinatesAreClipped) {
    CRasterSurface s(kSize, kSize, kWhite);
    CDC dc(&s);
    dc.SelectStockObject(NULL_BRUSH);
    CPen dotted;
    dotted.CreateUserPen(3, kPen, {1, 1});
    CPen* old = dc.SelectObject(&dotted);
    dc.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
    dc.Arc(-2000000000, -2000000000, 2000000000, 2000000000, 0, 0, 0, 0);
    dc.SelectObject(old);
    const POINT far[] = {{-2000000000, 5}, {2000000000, 6}, {0, 2000000000}};
    dc.Polygon(far, 3);
    CPen wide(PS_SOLID, 3, kPen);
    dc.SelectObject(&wide);
    dc.MoveTo(-2000000000, -2000000000);
    dc.LineTo(2000000000, 2000000000);
    EXPECT_EQ(s.GetPixel(32, 32), kPen);
    EXPECT_EQ(s.GetPixel(40, 6), RGB(0, 0, 0));  // the polygon's top edge
    EXPECT_EQ(s.GetPixel(40, 20), kWhite);
}

TEST(RasterSurface, TextSitsAtItsReferencePointAndTurnsAboutIt) {
    CRasterSurface s(kSize * 2, kSize * 2, kWhite);
    CDC dc(&s);
    LOGFONTA lf{};
    lf.lfHeight = -20;
    std::strcpy(lf.lfFaceName, "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E");  // a face not installed
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkColor(kBrush);
    dc.SetTextColor(kPen);

    const char* text = "\x82\xA0\x82\xA0";  // two full-width characters
    const SIZE extent = dc.GetTextExtent(text);
    EXPECT_NEAR(extent.cx, 40, 2);
    EXPECT_GE(extent.cy, 20);
    // Opaque: the cell is the background colour where there is no glyph.
    dc.TextOut(10, 10, text);
    EXPECT_EQ(s.GetPixel(10, 10), kBrush);
    EXPECT_EQ(s.GetPixel(10 + extent.cx - 1, 10 + extent.cy - 1), kBrush);
    EXPECT_EQ(s.GetPixel(10 + extent.cx + 1, 10), kWhite);
    EXPECT_EQ(s.GetPixel(9, 10), kWhite);
    EXPECT_EQ(Colours(s), (std::set<COLORREF>{kWhite, kBrush, kPen}));

    // A quarter turn counter-clockwise: the text runs up from the point.
    CRasterSurface turned(kSize * 2, kSize * 2, kWhite);
    CDC turnedDc(&turned);
    lf.lfEscapement = 900;
    font.CreateFontIndirect(&lf);
    turnedDc.SelectObject(&font);
    turnedDc.SetBkMode(TRANSPARENT);
    turnedDc.TextOut(20, 100, text);
    const Pixels ink = Differing(turned, CRasterSurface(kSize * 2, kSize * 2, kWhite));
    ASSERT_FALSE(ink.empty());
    for (const auto& [x, y] : ink) {
        EXPECT_GE(x, 20);
        EXPECT_LE(x, 20 + extent.cy);
        EXPECT_LE(y, 100);
        EXPECT_GE(y, 100 - extent.cx);
    }
}

// A text drawn again in the same font is laid down as the first time,
// moved to its new point, and a change of background mode or turn is not
// taken for the same text.
TEST(RasterSurface, TextDrawnAgainLooksTheSameWhereverItLands) {
    LOGFONTA lf{};
    lf.lfHeight = -14;
    std::strcpy(lf.lfFaceName, "Arial");
    auto draw = [&](CRasterSurface& s, int x, int y, int mode, int escapement) {
        CDC dc(&s);
        lf.lfEscapement = escapement;
        CFont font;
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
        dc.SetBkMode(mode);
        dc.SetBkColor(kBrush);
        dc.SetTextColor(kPen);
        dc.TextOut(x, y, "Ag\x82\xA0");
    };
    const CRasterSurface blank(kSize * 2, kSize * 2, kWhite);
    CRasterSurface first(kSize * 2, kSize * 2, kWhite);
    draw(first, 5, 5, TRANSPARENT, 0);
    const Pixels ink = Differing(first, blank);
    ASSERT_FALSE(ink.empty());

    CRasterSurface again(kSize * 2, kSize * 2, kWhite);
    draw(again, 5, 5, TRANSPARENT, 0);
    draw(again, 60, 70, TRANSPARENT, 0);
    Pixels expected = ink;
    for (const auto& [x, y] : ink) expected.emplace(x + 55, y + 65);
    EXPECT_EQ(Differing(again, blank), expected);

    CRasterSurface opaque(kSize * 2, kSize * 2, kWhite);
    draw(opaque, 5, 5, OPAQUE, 0);
    EXPECT_EQ(Colours(opaque), (std::set<COLORREF>{kWhite, kBrush, kPen}));
    CRasterSurface turned(kSize * 2, kSize * 2, kWhite);
    draw(turned, 5, 100, TRANSPARENT, 900);
    EXPECT_NE(Differing(turned, blank).size(), 0u);
    for (const auto& [x, y] : Differing(turned, blank)) EXPECT_LE(y, 100);
}

// Every pixel a text changes lies in the reach the surface tells for it,
// wherever the text lands: inside the image (drawn from its mask), cut by
// any edge (drawn where it lands) and too large to keep a mask of, turned,
// italic, stretched, opaque and in CP932. A paint by tiles lists a text only
// under the tiles of this reach.
TEST(RasterSurface, TextChangesOnlyPixelsWithinItsReach) {
    constexpr int kW = 300, kH = 200;
    const struct {
        LONG height, width, escapement;
        BYTE italic;
        int mode;
        const char* text;
    } fonts[] = {
        {-18, 0, 0, 0, TRANSPARENT, "Tiles 64"},
        {-2, 0, 0, 0, TRANSPARENT, "AW"},
        {-5, 0, 0, 0, OPAQUE, "\x8A\xBF\x8E\x9A 12"},
        {14, 0, 450, 1, TRANSPARENT, "fjgy"},
        {-16, 3, 1800, 0, OPAQUE, "\x82\xA0W"},
        {-24, 30, 2700, 1, TRANSPARENT, "Wide"},
        {-180, 0, 300, 0, OPAQUE, "\x8A\xBF"},  // no mask: always drawn where it lands
    };
    const POINT places[] = {{120, 90}, {-7, 50}, {150, -9}, {kW - 12, 100}, {80, kH - 6}, {-3, -4}, {kW - 2, kH - 2}};
    const CRasterSurface blank(kW, kH, kWhite);
    int inked = 0;
    for (const auto& f : fonts) {
        LOGFONTA lf{};
        lf.lfHeight = f.height;
        lf.lfWidth = f.width;
        lf.lfEscapement = f.escapement;
        lf.lfItalic = f.italic;
        std::strcpy(lf.lfFaceName, "Noto Sans CJK JP");
        GdiState state;
        state.font.lf = lf;
        RECT reach{};
        ASSERT_TRUE(blank.TextReach(f.text, state, &reach)) << f.text;
        for (const POINT& at : places) {
            SCOPED_TRACE(std::string(f.text) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y));
            CRasterSurface s(kW, kH, kWhite);
            CDC dc(&s);
            CFont font;
            font.CreateFontIndirect(&lf);
            dc.SelectObject(&font);
            dc.SetBkMode(f.mode);
            dc.SetBkColor(kBrush);
            dc.SetTextColor(kPen);
            dc.TextOut(at.x, at.y, f.text);
            const Pixels ink = Differing(s, blank);
            inked += ink.empty() ? 0 : 1;
            for (const auto& [x, y] : ink) {
                EXPECT_GE(x, at.x + reach.left);
                EXPECT_LT(x, at.x + reach.right);
                EXPECT_GE(y, at.y + reach.top);
                EXPECT_LT(y, at.y + reach.bottom);
            }
        }
    }
    // Most places leave a mark, so the bounds were put to the test.
    EXPECT_GT(inked, 30);
    // Nothing to draw, nothing to tell.
    RECT reach{};
    EXPECT_FALSE(blank.TextReach("", GdiState{}, &reach));
}

// A thread keeps what it drew and measured of its texts (by font, mode and
// text) for every surface; each text still gets its own pixels and measure,
// whatever came before it on the thread: texts whose keys lie close (a byte
// longer, the other mode, the next font, turned), in copy mode, inverted
// and clipped, and the same texts again after more fonts and texts than a
// thread keeps have made it forget. Each is compared with the same text
// drawn and measured on a thread of its own, which has kept nothing.
TEST(RasterSurface, TextsKeptByAThreadKeepTheirOwnPixelsAndMeasures) {
    constexpr int kW = 120, kH = 60;
    const struct {
        LONG height, escapement;
        int mode, rop2;
        bool clipped;
        const char* text;
    } cases[] = {
        {-14, 0, TRANSPARENT, R2_COPYPEN, false, "Abcdefg"},   // as long as a text kept by number
        {-14, 0, TRANSPARENT, R2_COPYPEN, false, "Abcdefgh"},  // a byte longer: kept by its bytes
        {-14, 0, OPAQUE, R2_COPYPEN, false, "Abcdefg"},
        {-14, 0, OPAQUE, R2_COPYPEN, true, "Abcdefgh"},
        {-15, 0, OPAQUE, R2_COPYPEN, true, "\x82\xA0"},
        {-14, 0, TRANSPARENT, R2_COPYPEN, false, "\x82\xA0"},
        {-14, 450, TRANSPARENT, R2_COPYPEN, true, "Wg"},
        {-14, 0, OPAQUE, R2_NOT, false, "Wg"},
        {-14, 0, TRANSPARENT, R2_NOT, true, "Abcdefgh"},
    };
    struct Seen {
        QImage image;
        SIZE extent;
        SIZE extentWithReach;
        RECT reach;
        bool told;
    };
    const auto see = [&](size_t k) {
        const auto& c = cases[k];
        GdiState s;
        s.font.lf.lfHeight = c.height;
        s.font.lf.lfEscapement = c.escapement;
        std::strcpy(s.font.lf.lfFaceName, "Noto Sans CJK JP");
        s.bkMode = c.mode;
        s.rop2 = c.rop2;
        s.bkColour = kBrush;
        s.textColour = kPen;
        s.clipped = c.clipped;
        s.clip = RECT{30, 12, 41, 29};
        CRasterSurface surface(kW, kH, kWhite);
        PaintPattern(surface);
        surface.TextOut(25, 15, c.text, s);
        Seen seen{surface.Image().copy(), surface.GetTextExtent(c.text, s), SIZE{-1, -1}, RECT{}, false};
        seen.told = surface.TextExtentAndReach(c.text, s, &seen.extentWithReach, &seen.reach);
        RECT alone{};
        EXPECT_EQ(surface.TextReach(c.text, s, &alone), seen.told) << k;
        if (seen.told) {
            EXPECT_EQ(alone.left, seen.reach.left) << k;
            EXPECT_EQ(alone.top, seen.reach.top) << k;
            EXPECT_EQ(alone.right, seen.reach.right) << k;
            EXPECT_EQ(alone.bottom, seen.reach.bottom) << k;
        }
        return seen;
    };
    // The application the fonts need, made on this thread.
    ASSERT_NE(CRasterSurface(1, 1).TextMeasure(), nullptr);
    std::vector<Seen> alone;
    for (size_t k = 0; k < std::size(cases); ++k) std::thread([&] { alone.push_back(see(k)); }).join();

    std::thread([&] {
        for (int round = 0; round < 2; ++round) {
            for (size_t k = 0; k < std::size(cases); ++k) {
                SCOPED_TRACE("case " + std::to_string(k) + " of round " + std::to_string(round));
                const Seen seen = see(k);
                EXPECT_TRUE(seen.image == alone[k].image);
                EXPECT_EQ(seen.extent.cx, alone[k].extent.cx);
                EXPECT_EQ(seen.extent.cy, alone[k].extent.cy);
                EXPECT_EQ(seen.extentWithReach.cx, alone[k].extent.cx);
                EXPECT_EQ(seen.extentWithReach.cy, alone[k].extent.cy);
                EXPECT_EQ(seen.told, alone[k].told);
                EXPECT_EQ(seen.reach.left, alone[k].reach.left);
                EXPECT_EQ(seen.reach.bottom, alone[k].reach.bottom);
            }
            // More fonts, and more texts in one font, than a thread keeps.
            CRasterSurface scratch(16, 16, kWhite);
            GdiState s;
            std::strcpy(s.font.lf.lfFaceName, "Noto Sans CJK JP");
            s.font.lf.lfHeight = -6;
            for (LONG width = 1; width <= 300; ++width) {
                s.font.lf.lfWidth = width;
                scratch.GetTextExtent("A", s);
            }
            s.font.lf.lfWidth = 0;
            for (char a = '!'; a <= '~'; ++a) {
                for (char b = '!'; b <= '~'; ++b) scratch.TextOut(2, 2, std::string{a, b}, s);
            }
        }
    }).join();
}

TEST(RasterSurface, TextWidthFollowsTheLogicalFontWidth) {
    CRasterSurface s(kSize, kSize, kWhite);
    CDC dc(&s);
    LOGFONTA lf{};
    lf.lfHeight = -20;
    lf.lfWidth = 5;  // half of the natural 10
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    EXPECT_NEAR(dc.GetTextExtent("\x82\xA0\x82\xA0").cx, 20, 2);
}

TEST(RasterSurface, StretchDIBitsPlacesRowsBottomUp) {
    CRasterSurface s(16, 16, kWhite);
    CDC dc(&s);
    const DibOf8Bits dib;
    // Each image pixel becomes 2 x 2.
    ASSERT_EQ(dc.StretchDIBits(4, 4, 6, 4, 0, 0, 3, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS,
                               SRCCOPY),
              2);
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    const COLORREF expected[2][3] = {{blue, blue, red}, {RGB(0, 0, 0), red, green}};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(s.GetPixel(4 + col * 2 + k % 2, 4 + row * 2 + k / 2), expected[row][col])
                    << row << "," << col;
    EXPECT_EQ(s.GetPixel(10, 4), kWhite);
    EXPECT_EQ(s.GetPixel(4, 8), kWhite);

    // 24 bits: blue, green, red bytes; rows padded to 4 bytes.
    struct {
        BITMAPINFOHEADER header;
    } info24{{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0}};
    const BYTE bits24[16] = {10, 20, 30, 40, 50, 60, 0, 0,   // bottom row
                             70, 80, 90, 1, 2, 3, 0, 0};     // top row
    CRasterSurface s24(4, 4, kWhite);
    CDC dc24(&s24);
    dc24.StretchDIBits(1, 1, 2, 2, 0, 0, 2, 2, bits24, reinterpret_cast<const BITMAPINFO*>(&info24),
                       DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(s24.GetPixel(1, 1), RGB(90, 80, 70));
    EXPECT_EQ(s24.GetPixel(2, 1), RGB(3, 2, 1));
    EXPECT_EQ(s24.GetPixel(1, 2), RGB(30, 20, 10));
    EXPECT_EQ(s24.GetPixel(2, 2), RGB(60, 50, 40));

    // A source rectangle counts its rows from the bottom: (1, 0, 2, 1) is
    // the right part of the bottom row.
    CRasterSurface part(8, 8, kWhite);
    CDC partDc(&part);
    EXPECT_EQ(partDc.StretchDIBits(0, 0, 2, 1, 1, 0, 2, 1, dib.bits.data(), dib.Info(), DIB_RGB_COLORS,
                                   SRCCOPY),
              1);
    EXPECT_EQ(part.GetPixel(0, 0), red);
    EXPECT_EQ(part.GetPixel(1, 0), green);
    EXPECT_EQ(part.GetPixel(2, 0), kWhite);
}

TEST(RasterSurface, BadBitmapHeaderDrawsNothing) {
    DibOf8Bits dib;
    dib.info.header.biBitCount = 32;
    CRasterSurface s(16, 16, kWhite);
    CDC dc(&s);
    EXPECT_EQ(dc.StretchDIBits(0, 0, 16, 16, 0, 0, 3, 2, dib.bits.data(), dib.Info(), DIB_RGB_COLORS,
                               SRCCOPY),
              0);
    // Straight to the surface too: it checks the header itself.
    GdiState state;
    s.StretchDIBits(RECT{0, 0, 16, 16}, dib.info.header, dib.info.colours, 3, dib.bits.data(), state);
    EXPECT_EQ(Colours(s), std::set<COLORREF>{kWhite});
}

std::string MakeTempDir() {
    const char* base = std::getenv("KORVO_TEST_TMP");
    std::filesystem::path root = base != nullptr ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string pattern = (root / "raster-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
}

TEST(RasterSurface, PngRoundTrip) {
    const std::string dir = MakeTempDir();
    CRasterSurface s(23, 17, kWhite);
    PaintPattern(s);
    const std::string path = dir + "/out.png";
    ASSERT_TRUE(s.SavePng(path));
    QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    back = back.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(back.size(), s.Image().size());
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            ASSERT_EQ(back.pixel(x, y), s.Image().pixel(x, y)) << x << "," << y;
    EXPECT_FALSE(s.SavePng(dir + "/missing/out.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace

}  // namespace raster_surface_test
