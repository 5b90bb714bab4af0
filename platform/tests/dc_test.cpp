/*
 * Drives a device context through object selection, coordinate mapping and drawing, and checks
 * what reaches the surface under it. Drawing calls take logical coordinates, which the DC maps to
 * device pixels before CRecordingSurface logs them as primitives, so the tests read the results
 * back from Log(). Selected pens and brushes are read from State(), and mapping is also tested
 * directly through LPtoDP and DPtoLP. A DC built without a surface still keeps its state but draws
 * nothing. For a window's DC, the surface must be bound to the window before the DC is made.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/dc.h"

namespace {

using Kind = CRecordingSurface::Kind;

// Pairs compare with == and so do vectors of them, which lets a whole outline be checked in one
// assertion.
std::vector<std::pair<int, int>> PointsOf(const CRecordingSurface::Primitive& p) {
    std::vector<std::pair<int, int>> out;
    for (const POINT& q : p.points) out.emplace_back(q.x, q.y);
    return out;
}

TEST(DcSelect, ReturnedObjectsRestoreEarlierStateAndStayValid) {
    CRecordingSurface surface;
    CDC dc(&surface);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_DASH, 1, RGB(0, 0, 255));
    CBrush green(RGB(0, 255, 0));

    // Nothing was selected before, so this is the default pen, solid and black.
    CPen* original = dc.SelectObject(&red);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->colour, RGB(0, 0, 0));
    CPen* wasRed = dc.SelectObject(&blue);
    // Many later selections must not move the copies handed out before.
    for (int i = 0; i < 100; ++i) dc.SelectObject(&blue);
    // wasRed must still point at a live object here. If the DC kept its copies in storage that
    // moves as it grows, the hundred selections above would leave this pointer dangling.
    EXPECT_EQ(wasRed->colour, RGB(255, 0, 0));
    EXPECT_EQ(dc.State().pen.style, PS_DASH);

    CBrush* originalBrush = dc.SelectObject(&green);
    ASSERT_NE(originalBrush, nullptr);
    EXPECT_EQ(originalBrush->style, BS_SOLID);
    EXPECT_EQ(originalBrush->colour, RGB(255, 255, 255));

    // Restoring through the returned pointers gives the first state back.
    dc.SelectObject(original);
    dc.SelectObject(originalBrush);
    EXPECT_EQ(dc.State().pen.colour, RGB(0, 0, 0));
    EXPECT_EQ(dc.State().pen.style, PS_SOLID);
    EXPECT_EQ(dc.State().brush.colour, RGB(255, 255, 255));
}

TEST(DcSelect, ObjectsNotCreatedAreRefused) {
    CDC dc;
    CPen blank;
    // This brush was valid once, unlike blank, which was never created; both must be refused.
    CBrush deleted(RGB(1, 2, 3));
    deleted.DeleteObject();
    EXPECT_EQ(dc.SelectObject(&blank), nullptr);
    EXPECT_EQ(dc.SelectObject(&deleted), nullptr);
    // The cast picks the font overload, since a bare nullptr would fit several of them.
    EXPECT_EQ(dc.SelectObject(static_cast<CFont*>(nullptr)), nullptr);
    // The refused selections left the default white brush in place.
    EXPECT_EQ(dc.State().brush.colour, RGB(255, 255, 255));
    EXPECT_EQ(dc.SelectStockObject(12345), nullptr);
}

TEST(DcSelect, StockObjects) {
    CDC dc;
    ASSERT_NE(dc.SelectStockObject(NULL_PEN), nullptr);
    EXPECT_EQ(dc.State().pen.style, PS_NULL);
    ASSERT_NE(dc.SelectStockObject(NULL_BRUSH), nullptr);
    EXPECT_EQ(dc.State().brush.style, BS_NULL);
    // The previous object comes back through a base pointer. The cast succeeds only if it is a
    // brush, so replacing a brush must hand back a brush and not the pen selected earlier.
    auto* previous = dynamic_cast<CBrush*>(dc.SelectStockObject(BLACK_BRUSH));
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->style, BS_NULL);
    EXPECT_EQ(dc.State().brush.colour, RGB(0, 0, 0));
}

TEST(DcObjects, PenAndFontCreation) {
    CPen pen;
    EXPECT_FALSE(pen.CreatePen(99, 1, 0));
    EXPECT_FALSE(pen.CreatePen(PS_SOLID, -1, 0));
    // A user pen needs at least one dash length, and the lengths may not all be zero, as such a
    // pattern would never advance along the line.
    EXPECT_FALSE(pen.CreateUserPen(1, 0, {}));
    EXPECT_FALSE(pen.CreateUserPen(1, 0, {0, 0}));
    EXPECT_TRUE(pen.CreateUserPen(2, RGB(9, 9, 9), {4, 2}));
    EXPECT_EQ(pen.style, PS_USERSTYLE);

    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Gothic"));
    // The size is given in tenths of a point: 120 is 12 pt, and 12 * 96 / 72 = 16 pixels. The
    // minus sign marks a character height rather than a cell height.
    EXPECT_EQ(font.lf.lfHeight, -16);  // 12 pt at 96 dpi
    EXPECT_STREQ(font.lf.lfFaceName, "Gothic");

    // A face name too long is cut before a double-byte character, not inside it.
    std::string longFace(30, 'a');
    longFace += "\x82\xA0";  // one CP932 character, bytes 31 and 32
    ASSERT_TRUE(font.CreatePointFont(100, longFace.c_str()));
    // The name field has 32 bytes, one of them for the terminator. Keeping 31 would leave the lead
    // byte 0x82 without its second half, so the name stops at 30.
    EXPECT_EQ(std::string(font.lf.lfFaceName), std::string(30, 'a'));
}

TEST(DcMapping, ConversionsAndRoundTrips) {
    struct Case {
        const char* name;
        int mode;
        // A point maps as (logical - window origin) * viewport extent / window extent + viewport
        // origin. For "tenth of a unit" that is (25 - 5) * 3 / 10 + 1 = 7 in x and (25 - 5) * 7 /
        // 10 + 1 = 15 in y.
        SIZE window, viewport;
        POINT windowOrg, viewportOrg;
        POINT logical, device;
    };
    const Case cases[] = {
        {"text", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {7, -3}, {7, -3}},
        {"text with origins", MM_TEXT, {1, 1}, {1, 1}, {10, 20}, {100, 200}, {15, 25}, {105, 205}},
        {"double size", MM_ANISOTROPIC, {1, 1}, {2, 2}, {0, 0}, {0, 0}, {3, 4}, {6, 8}},
        {"y up", MM_ANISOTROPIC, {100, 100}, {100, -100}, {0, 0}, {0, 500}, {30, 40}, {30, 460}},
        {"half, rounding halves away from zero", MM_ANISOTROPIC, {2, 2}, {1, 1}, {0, 0}, {0, 0},
         {-3, 3}, {-2, 2}},
        {"tenth of a unit", MM_ANISOTROPIC, {10, 10}, {3, 7}, {5, 5}, {1, 1}, {25, 25}, {7, 15}},
        {"equal extents, far points", MM_ANISOTROPIC, {-40, 40}, {-40, 40}, {0, 0}, {0, 0},
         {2000000000, -2000000000}, {2000000000, -2000000000}},
        {"large extents, rounding", MM_ANISOTROPIC, {1999999999, 3}, {1000000000, 2000000000}, {0, 0}, {0, 0},
         {-1999999997, 1}, {-999999999, 666666667}},
        {"past the range, clamped", MM_ANISOTROPIC, {3, 3}, {2000000000, -2000000000}, {0, 0}, {0, 0},
         {2000000000, 2000000000}, {2147483647, -2147483647 - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDC dc;
        // The mode is set before the extents, since MM_TEXT takes no notice of them.
        dc.SetMapMode(c.mode);
        dc.SetWindowExt(c.window.cx, c.window.cy);
        dc.SetViewportExt(c.viewport.cx, c.viewport.cy);
        dc.SetWindowOrg(c.windowOrg.x, c.windowOrg.y);
        dc.SetViewportOrg(c.viewportOrg.x, c.viewportOrg.y);
        POINT p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(p.x, c.device.x);
        EXPECT_EQ(p.y, c.device.y);
    }

    // One to one, a point past the range is clamped before the origins move
    // it and again after, both ways.
    const struct {
        const char* name;
        int mode;
        // back is not always logical, because clamping loses the distance. In the first row the
        // smallest value less 1 stays at -2147483648, and plus 5 gives -2147483643; on the way
        // back, less 5 and plus 1 gives -2147483647.
        LONG windowOrg, viewportOrg, logical, device, back;
    } moved[] = {
        {"text, below the range", MM_TEXT, 1, 5, -2147483647 - 1, -2147483643, -2147483647},
        {"text, above the range", MM_TEXT, -1, -5, 2147483647, 2147483642, 2147483646},
        {"text, moved past the range", MM_TEXT, -2000000000, 2000000000, 1, 2147483647, -1852516353},
        {"equal extents, below the range", MM_ANISOTROPIC, 7, 3, -2147483647 - 1, -2147483645, -2147483641},
    };
    for (const auto& c : moved) {
        SCOPED_TRACE(c.name);
        CDC dc;
        dc.SetMapMode(c.mode);
        dc.SetWindowOrg(c.windowOrg, c.windowOrg);
        dc.SetViewportOrg(c.viewportOrg, c.viewportOrg);
        POINT p{c.logical, c.logical};
        dc.LPtoDP(&p);
        EXPECT_EQ(p.x, c.device);
        EXPECT_EQ(p.y, c.device);
        // The way back starts from the expected device value, not from p, so a fault in one
        // direction doesn't hide or cause one in the other.
        POINT d{c.device, c.device};
        dc.DPtoLP(&d);
        EXPECT_EQ(d.x, c.back);
        EXPECT_EQ(d.y, c.back);
    }

    // Where a logical unit is at least a pixel, every logical point comes back.
    CDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    // A pixel is at most 7/9 of a unit here, so rounding to a pixel costs under half a unit and
    // the way back rounds to the same point. For x = -3: 1 * 10 / 3 gives 3, and 3 * 3 / 10 = 0.9
    // rounds to 1 again.
    dc.SetWindowExt(3, -7);
    dc.SetViewportExt(10, 9);
    dc.SetWindowOrg(-4, 11);
    dc.SetViewportOrg(50, 60);
    for (int x = -40; x <= 40; ++x) {
        POINT p{x, 2 * x - 5};
        dc.LPtoDP(&p);
        dc.DPtoLP(&p);
        ASSERT_EQ(p.x, x);
        ASSERT_EQ(p.y, 2 * x - 5);
    }
}

TEST(DcMapping, ModesAndExtents) {
    CDC dc;
    // Extents mean nothing in MM_TEXT.
    dc.SetWindowExt(10, 10);
    dc.SetViewportExt(20, 20);
    POINT p{5, 5};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 5);

    EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    // An unknown mode answers 0 and leaves the current mode in force.
    EXPECT_EQ(dc.SetMapMode(42), 0);
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    dc.SetWindowExt(10, 10);
    dc.SetViewportExt(0, 5);  // refused: would divide by zero
    // The answer is the extent in force before the call. It is 1, so neither the refused 0 nor the
    // 20 set under MM_TEXT was kept.
    EXPECT_EQ(dc.SetViewportExt(1, 1).cx, 1);
    dc.DPtoLP(&p);
    // p is still (5, 5), and 5 * 10 / 1 = 50.
    EXPECT_EQ(p.x, 50);

    // Isotropic: the larger scale shrinks to the smaller, signs kept.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(100, 100);
    // The scales would be 4 across and -2 down. The smaller size, 2, is used for both, so 10
    // becomes 20 across and -20 down.
    dc.SetViewportExt(400, -200);
    POINT q{10, 10};
    dc.LPtoDP(&q);
    EXPECT_EQ(q.x, 20);
    EXPECT_EQ(q.y, -20);

    RECT r{0, 0, 10, 20};
    dc.LPtoDP(&r);
    // The two corners are mapped separately, so with y turned over the bottom ends up above the
    // top.
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, -40);  // not normalised
    dc.DPtoLP(&r);
    EXPECT_EQ(r.bottom, 20);
}

TEST(DcDrawing, LineToDrawsFromTheCurrentPositionAndMovesIt) {
    CRecordingSurface surface;
    CDC dc(&surface);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    // MoveTo answers the position it replaces, which starts at the origin.
    const POINT start = dc.MoveTo(1, 2);
    EXPECT_EQ(start.x, 0);
    EXPECT_TRUE(dc.LineTo(5, 2));
    EXPECT_TRUE(dc.LineTo(5, 6));
    // The position is kept in logical units; the log below holds the same point doubled, as (10,
    // 12).
    EXPECT_EQ(dc.GetCurrentPosition().x, 5);
    EXPECT_EQ(dc.GetCurrentPosition().y, 6);

    ASSERT_EQ(surface.Log().size(), 2u);
    using P = std::vector<std::pair<int, int>>;
    // Each LineTo logs its own two-point line, and the second starts where the first ended.
    EXPECT_EQ(PointsOf(surface.Log()[0]), (P{{2, 4}, {10, 4}}));
    EXPECT_EQ(PointsOf(surface.Log()[1]), (P{{10, 4}, {10, 12}}));
    EXPECT_EQ(surface.Log()[0].kind, Kind::Polyline);
}

TEST(DcDrawing, RectangleOutlineRunsThroughTheLastPixelsInside) {
    CRecordingSurface surface;
    CDC dc(&surface);
    // A box given the wrong way round is the same box.
    dc.Rectangle(10, 20, 2, 4);
    ASSERT_EQ(surface.Log().size(), 1u);
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(surface.Log()[0].kind, Kind::Polygon);
    // Right and bottom edges are exclusive, so once the corners are sorted, 10 and 20 become the
    // last pixels 9 and 19.
    EXPECT_EQ(PointsOf(surface.Log()[0]), (P{{2, 4}, {9, 4}, {9, 19}, {2, 19}}));
    EXPECT_TRUE(surface.Log()[0].filled);  // default white brush
}

// The pixels that the fill rectangles of a log cover, counting overlaps.
std::multiset<std::pair<int, int>> FilledPixels(const CRecordingSurface& s) {
    // A multiset keeps repeats, so a pixel painted twice makes the comparison fail where a plain
    // set would hide it.
    std::multiset<std::pair<int, int>> pixels;
    for (const auto& p : s.Log()) {
        EXPECT_EQ(p.kind, Kind::FillRect);
        for (int y = p.box.top; y < p.box.bottom; ++y)
            for (int x = p.box.left; x < p.box.right; ++x) pixels.emplace(x, y);
    }
    return pixels;
}

TEST(DcDrawing, FrameRectCoversTheInnerBorderOnce) {
    // Besides an ordinary box there is one a pixel wide, one a pixel high and one that is all
    // border. In the thin ones opposite sides fall on the same pixels, which must still be painted
    // once.
    const RECT boxes[] = {{3, 4, 9, 8}, {3, 4, 4, 8}, {3, 4, 9, 5}, {0, 0, 2, 2}};
    for (const RECT& box : boxes) {
        SCOPED_TRACE(box.right);
        CRecordingSurface surface;
        CDC dc(&surface);
        CBrush brush(RGB(1, 2, 3));
        dc.FrameRect(&box, &brush);
        std::multiset<std::pair<int, int>> expected;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (x == box.left || x == box.right - 1 || y == box.top || y == box.bottom - 1)
                    expected.emplace(x, y);
        EXPECT_EQ(FilledPixels(surface), expected);
        for (const auto& p : surface.Log()) EXPECT_EQ(p.colour, RGB(1, 2, 3));
    }
}

TEST(DcDrawing, FillRectAndFillSolidRect) {
    CRecordingSurface surface;
    CDC dc(&surface);
    const RECT r{1, 2, 5, 7};
    CBrush hollow;
    hollow.CreateNullBrush();
    dc.FillRect(&r, &hollow);
    // A null brush paints nothing, so no primitive is logged at all.
    EXPECT_TRUE(surface.Log().empty());

    CBrush brush(RGB(7, 8, 9));
    dc.FillRect(&r, &brush);
    dc.FillSolidRect(&r, RGB(4, 5, 6));
    ASSERT_EQ(surface.Log().size(), 2u);
    EXPECT_EQ(surface.Log()[0].box.right, 5);
    EXPECT_EQ(surface.Log()[0].colour, RGB(7, 8, 9));
    EXPECT_EQ(surface.Log()[1].colour, RGB(4, 5, 6));
    // FillSolidRect also leaves its colour behind as the background colour, which later drawing
    // can depend on.
    EXPECT_EQ(dc.GetBkColor(), RGB(4, 5, 6));
}

TEST(DcDrawing, NullSurfaceDrawsNothingSafely) {
    CDC dc;
    dc.MoveTo(1, 1);
    EXPECT_FALSE(dc.LineTo(4, 4));
    // The position moves even though the line could not be drawn.
    EXPECT_EQ(dc.GetCurrentPosition().x, 4);
    const POINT pts[3] = {{0, 0}, {5, 0}, {5, 5}};
    EXPECT_FALSE(dc.Polyline(pts, 3));
    EXPECT_FALSE(dc.Polygon(pts, 3));
    EXPECT_FALSE(dc.Rectangle(0, 0, 4, 4));
    EXPECT_FALSE(dc.Ellipse(0, 0, 4, 4));
    EXPECT_FALSE(dc.Arc(0, 0, 4, 4, 0, 0, 4, 4));
    const RECT r{0, 0, 3, 3};
    CBrush brush(RGB(1, 1, 1));
    dc.FillRect(&r, &brush);
    dc.FrameRect(&r, &brush);
    dc.FillSolidRect(&r, 0);
    EXPECT_EQ(dc.SetPixel(1, 1, 0), CLR_INVALID);
    // With no surface, reading or setting a pixel answers CLR_INVALID rather than a colour.
    EXPECT_EQ(dc.GetPixel(1, 1), CLR_INVALID);
    EXPECT_FALSE(dc.TextOut(0, 0, "abc"));
    EXPECT_EQ(dc.GetTextExtent("abc").cx, 0);
    BITMAPINFO info{};
    const BYTE bits[4] = {};
    EXPECT_EQ(dc.StretchDIBits(0, 0, 1, 1, 0, 0, 1, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY), 0);
}

TEST(DcDrawing, TextAndPixelsGoToTheDevicePosition) {
    CRecordingSurface surface(100, 100);
    CDC dc(&surface);
    dc.SetViewportOrg(10, 20);
    // The count of 3 cuts the text to "abc".
    dc.TextOut(1, 2, "abcdef", 3);
    EXPECT_EQ(dc.SetPixel(3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
    // The viewport origin takes x to 105, past the 100 pixels of the surface. The failed call logs
    // nothing, so the log below holds two entries and not three.
    EXPECT_EQ(dc.SetPixel(95, 4, RGB(1, 2, 3)), CLR_INVALID);  // off the surface
    ASSERT_EQ(surface.Log().size(), 2u);
    EXPECT_EQ(surface.Log()[0].text, "abc");
    EXPECT_EQ(surface.Log()[0].points[0].x, 11);
    EXPECT_EQ(surface.Log()[1].points[0].y, 24);
}

// An 8-bit image 4 x 3 whose pixel value is its number counted from the top
// left, for checking which part a source rectangle takes.
struct SmallDib {
    // BITMAPINFO declares room for a single palette entry. This has the same layout with all 256,
    // which is what lets Info() cast its address.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    // Four one-byte pixels fill a row of 4 bytes exactly, so there is no padding and three rows
    // take 12.
    BYTE bits[12] = {};
    SmallDib() {
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = 4;
        info.header.biHeight = 3;
        info.header.biPlanes = 1;
        info.header.biBitCount = 8;
        // RGBQUAD starts with blue, so index i shows as a blue of strength i.
        for (int i = 0; i < 256; ++i) info.colours[i] = RGBQUAD{BYTE(i), 0, 0, 0};
        // Rows are stored bottom-up: y = 0 goes to bytes 8 to 11 and y = 2 to bytes 0 to 3.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) bits[(2 - y) * 4 + x] = static_cast<BYTE>(y * 4 + x);
    }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&info); }
};

TEST(DcBitmap, SourceRectangleIsClippedAndDestinationShrinks) {
    CRecordingSurface surface;
    CDC dc(&surface);
    SmallDib dib;
    // Whole image, twice the size.
    EXPECT_EQ(dc.StretchDIBits(10, 10, 8, 6, 0, 0, 4, 3, dib.bits, dib.Info(), DIB_RGB_COLORS, SRCCOPY), 3);
    // Source reaching past the right edge: only two columns are there.
    EXPECT_EQ(dc.StretchDIBits(0, 0, 8, 6, 2, 0, 4, 3, dib.bits, dib.Info(), DIB_RGB_COLORS, SRCCOPY), 3);
    ASSERT_EQ(surface.Log().size(), 2u);
    EXPECT_EQ(surface.Log()[0].box.right, 18);
    // Columns 2 to 5 were asked for and the image ends at 3, so 2 of 4 remain and the width of 8
    // shrinks to 8 * 2 / 4 = 4. The height keeps its full 6.
    EXPECT_EQ(surface.Log()[1].box.right, 4);
    EXPECT_EQ(surface.Log()[1].box.bottom, 6);
    // Entirely outside, or refused arguments.
    EXPECT_EQ(dc.StretchDIBits(0, 0, 8, 6, 4, 0, 4, 3, dib.bits, dib.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(dc.StretchDIBits(0, 0, 8, 6, 0, 0, 4, 3, dib.bits, dib.Info(), 1, SRCCOPY), 0);
    EXPECT_EQ(dc.StretchDIBits(0, 0, 8, 6, 0, 0, 4, 3, dib.bits, dib.Info(), DIB_RGB_COLORS, 0x660046), 0);
    EXPECT_EQ(dc.StretchDIBits(0, 0, 8, 6, 0, 0, 4, 3, nullptr, dib.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
    // None of the calls that answered 0 reached the surface.
    EXPECT_EQ(surface.Log().size(), 2u);
}

TEST(DcBitmap, HeadersAreChecked) {
    struct Case {
        const char* name;
        void (*spoil)(BITMAPINFOHEADER&);
    };
    // Each case spoils one field of a good header. The image needs 4 * 3 = 12 bytes, so a stated
    // size of 11 is refused, while the 0 that SmallDib leaves there is accepted further down.
    const Case cases[] = {
        {"bit count", [](BITMAPINFOHEADER& h) { h.biBitCount = 16; }},
        {"compression", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }},
        {"planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
        {"header size", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
        {"zero width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"top-down", [](BITMAPINFOHEADER& h) { h.biHeight = -3; }},
        {"too large", [](BITMAPINFOHEADER& h) { h.biWidth = h.biHeight = 0x7FFFFFFF; }},
        {"image size short", [](BITMAPINFOHEADER& h) { h.biSizeImage = 11; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallDib dib;
        c.spoil(dib.info.header);
        CDibLayout layout;
        EXPECT_FALSE(layout.Read(dib.info.header));
    }
    SmallDib good;
    CDibLayout layout;
    ASSERT_TRUE(layout.Read(good.info.header));
    EXPECT_EQ(layout.stride, 4u);
    EXPECT_EQ(layout.imageSize, 12u);
    // Top row is the last in the buffer; indices past the palette are black.
    EXPECT_EQ(layout.Pixel(good.bits, good.info.colours, 256, 1, 0), RGB(0, 0, 1));
    // Pixel (3, 2) holds 2 * 4 + 3 = 11, which is outside a palette of 5 entries, so the count
    // passed in guards the lookup.
    EXPECT_EQ(layout.Pixel(good.bits, good.info.colours, 5, 3, 2), RGB(0, 0, 0));
}

TEST(DcWindow, ClientDcDrawsOnTheBoundSurface) {
    CRecordingSurface surface;
    // Just a number used as a key; no window is opened for it.
    const HWND window = 0x5A17;
    SetWindowSurface(window, &surface);
    {
        CClientDC dc(window);
        EXPECT_EQ(dc.GetSurface(), &surface);
        dc.Ellipse(0, 0, 4, 4);
    }
    // The log belongs to the surface, so it can be read after the DC is gone.
    EXPECT_EQ(surface.Log().size(), 1u);
    // Binding null removes the link, so the paint DC made next finds no surface and its drawing
    // fails.
    SetWindowSurface(window, nullptr);
    CPaintDC unbound(window);
    EXPECT_EQ(unbound.GetSurface(), nullptr);
    EXPECT_FALSE(unbound.Ellipse(0, 0, 4, 4));
}

}  // namespace
