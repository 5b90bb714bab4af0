// The tiled paint on the pool's threads leaves every pixel as the same
// drawing on one thread does: every kind of primitive, dashes and wide pens,
// R2_NOT over copy-mode drawing, texts turned and cut by the image, images,
// clips, reads in the middle of a paint, and figures that reach no pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/raster_surface.h"
#include "platform/sjis.h"
#include "platform/thread_pool.h"
#include "platform/tile_paint.h"

namespace {

class TilePaintTest : public ::testing::Test {
protected:
    // Workers that drew texts end with their case: left to the process's
    // end, they would outlive Qt's statics and their font caches would show
    // as leaks.
    void TearDown() override {
        korvo_threads::SetThreadCount(0);
        korvo_threads::EndWorkers();
    }
};

// A 4 x 4 image of four colours stretched over (x, y, w, h).
void DrawImage(CDC& dc, int x, int y, int w, int h) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[4];
    } info{};
    info.header = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 8, BI_RGB, 0, 0, 0, 4, 0};
    info.colours[0] = {0, 0, 255, 0};
    info.colours[1] = {0, 255, 0, 0};
    info.colours[2] = {255, 0, 0, 0};
    info.colours[3] = {40, 40, 40, 0};
    std::vector<BYTE> bits(16);
    for (size_t k = 0; k < bits.size(); ++k) bits[k] = static_cast<BYTE>(k * 7 % 4);
    dc.StretchDIBits(x, y, w, h, 0, 0, 4, 4, bits.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                     SRCCOPY);
}

// A scene over a w x h surface that crosses tile edges everywhere and
// reaches past the surface on every side.
void DrawScene(CDC& dc, int w, int h) {
    RECT all{0, 0, w, h};
    dc.FillSolidRect(&all, RGB(250, 250, 240));
    const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT};
    for (int i = 0; i < 400; ++i) {
        const int width = i % 7 == 0 ? 5 : (i % 11 == 0 ? 2 : 1);
        CPen pen(styles[i % 4], width, RGB(i * 37 % 256, i * 91 % 256, i * 13 % 256));
        dc.SelectObject(&pen);
        const int x = (i * 97) % (w + 200) - 100, y = (i * 61) % (h + 200) - 100;
        dc.MoveTo(x, y);
        dc.LineTo(x + (i * 53) % 300 - 150, y + (i * 29) % 240 - 120);
    }
    // Long lines across the whole surface and far outside it.
    CPen thin(PS_SOLID, 1, RGB(0, 0, 0));
    dc.SelectObject(&thin);
    dc.MoveTo(-5000, -3000);
    dc.LineTo(w + 4000, h + 2500);
    dc.MoveTo(-900, h - 3);
    dc.LineTo(w + 900, 4);
    dc.MoveTo(w + 50, h + 50);
    dc.LineTo(w + 400, h + 90);  // wholly outside
    CBrush brush(RGB(0, 120, 200));
    dc.SelectObject(&brush);
    const POINT triangle[] = {{w / 5, h / 6}, {w - 20, h / 3}, {w / 3, h - 10}};
    dc.Polygon(triangle, 3);
    dc.Ellipse(w / 4, h / 4, w - w / 5, h - h / 7);
    dc.Arc(-40, -30, w / 2, h / 2, w, 0, 0, h);
    dc.SetPixel(w - 1, h - 1, RGB(255, 0, 0));
    dc.SetPixel(w / 2, h / 2, RGB(0, 255, 0));
    // An image stretched across several tiles.
    DrawImage(dc, w / 3, h / 5, 150, 97);
    // Texts between the figures, one turned, one cut by the left edge.
    LOGFONTA lf{};
    lf.lfHeight = -18;
    std::strcpy(lf.lfFaceName, "Noto Sans CJK JP");
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(90, 0, 90));
    dc.TextOut(w / 2 - 60, h / 2 - 9, "Tiles 123");
    dc.TextOut(-25, h / 3, "cut at the edge");
    lf.lfEscapement = 450;
    CFont turned;
    turned.CreateFontIndirect(&lf);
    dc.SelectObject(&turned);
    dc.SetBkMode(OPAQUE);
    dc.TextOut(w / 3, h - 20, "turned");
    // A read in the middle of the paint sees what came before it.
    const COLORREF read = dc.GetPixel(w / 2, h / 2);
    dc.SetPixel(3, 3, read);
    // Inverted drawing over all of it, partly twice.
    dc.SetROP2(R2_NOT);
    CPen wide(PS_SOLID, 3, 0);
    dc.SelectObject(&wide);
    for (int i = 0; i < 300; ++i) {
        const int x = (i * 41) % w, y = (i * 67) % h;
        dc.MoveTo(x, y);
        dc.LineTo(x + 90 - (i * 13) % 180, y + 70 - (i * 7) % 140);
    }
    dc.Ellipse(w / 2 - 70, h / 2 - 70, w / 2 + 70, h / 2 + 70);
    dc.TextOut(w / 4, h / 4, "inverted");
    dc.SetROP2(R2_COPYPEN);
    // Primitives with a clip of their own, straight on the context's surface.
    GdiState clipped = dc.State();
    clipped.clipped = true;
    clipped.clip = RECT{w / 6, h / 5, w / 2 + 7, h / 2 + 3};
    const POINT zigzag[] = {{0, 0}, {w, h / 2}, {0, h}, {w, 0}};
    dc.GetSurface()->Polyline(zigzag, 4, clipped);
    clipped.rop2 = R2_NOT;
    dc.GetSurface()->FillRect(RECT{0, 0, w, h}, 0, clipped);
}

QImage Painted(int threads, int w, int h) {
    korvo_threads::SetThreadCount(threads);
    CRasterSurface surface(w, h);
    CDC dc(&surface);
    {
        CTiledPaint tiles(&dc);
        DrawScene(dc, w, h);
    }
    EXPECT_EQ(dc.GetSurface(), &surface);
    return surface.Image().copy();
}

TEST_F(TilePaintTest, EveryPixelAsOnOneThread) {
    const struct {
        int w, h;
    } sizes[] = {{640, 480}, {1000, 37}, {50, 300}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        const QImage serial = Painted(1, size.w, size.h);
        for (int threads : {2, 3, 5}) {
            const QImage tiled = Painted(threads, size.w, size.h);
            int differing = 0;
            for (int y = 0; y < size.h; ++y)
                for (int x = 0; x < size.w; ++x) differing += serial.pixel(x, y) != tiled.pixel(x, y);
            EXPECT_EQ(differing, 0) << threads << " threads";
        }
    }
}

// Lines painted in shares, each share on a context of its own, then more
// on the painting context: the pixels are those of one context drawing it
// all in order. Runs of one pen and one inverted run straddle the shares'
// boundaries, long lines cross the tiles every share reaches, an image sits
// in a share, and the shares start from the painting context's mapping,
// mode and pen.
QImage PaintedInShares(int threads, size_t shares, int w, int h) {
    korvo_threads::SetThreadCount(threads);
    CRasterSurface surface(w, h);
    CDC dc(&surface);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(1, 1);
    dc.SetViewportOrg(-20, 10);
    CPen start(PS_DASH, 1, RGB(200, 0, 0));
    dc.SelectObject(&start);
    constexpr int kLines = 500;
    const auto line = [&](CDC& on, int i) {
        // Ten lines in a row keep one pen; the first run keeps the context's.
        if (i >= 10 && i % 10 == 0) {
            CPen pen(i % 20 == 0 ? PS_SOLID : PS_DOT, i % 30 == 0 ? 4 : 1, RGB(i * 37 % 256, i * 91 % 256, 90));
            on.SelectObject(&pen);
        }
        if (i == 230) on.SetROP2(R2_NOT);  // on through the following shares
        const int x = (i * 97) % (2 * w + 200) - 100, y = (i * 61) % (2 * h + 200) - 100;
        on.MoveTo(x, y);
        on.LineTo(i % 50 == 0 ? -3 * w : x + (i * 53) % 400 - 200, i % 50 == 0 ? 3 * h : y + (i * 29) % 300 - 150);
        if (i == 120) DrawImage(on, w / 2, h / 2, 300, 200);
    };
    {
        CTiledPaint tiles(&dc);
        RECT all{0, 0, 2 * w, 2 * h};
        CBrush paper(RGB(250, 250, 240));
        dc.FillRect(&all, &paper);
        if (shares == 0) {
            for (int i = 0; i < kLines; ++i) line(dc, i);
        } else {
            const size_t length = (kLines + shares - 1) / shares;
            tiles.Shares(shares, [&](size_t k, CDC* on) {
                // Each share takes up the state the lines before it left.
                if (k > 0) {
                    const int before = static_cast<int>(k * length) - 1;
                    CPen pen(before / 10 % 2 == 0 ? PS_SOLID : PS_DOT, before / 10 * 10 % 30 == 0 ? 4 : 1,
                             RGB(before / 10 * 10 * 37 % 256, before / 10 * 10 * 91 % 256, 90));
                    if (before >= 10) on->SelectObject(&pen);
                    if (before >= 230) on->SetROP2(R2_NOT);
                }
                for (size_t i = k * length; i < std::min<size_t>(kLines, (k + 1) * length); ++i)
                    line(*on, static_cast<int>(i));
            });
            if (threads > 1) {
                // The painting context's own state is as it was.
                EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
                EXPECT_EQ(dc.State().pen.colour, RGB(200, 0, 0));
            }
            dc.SetROP2(R2_NOT);
        }
        // What follows the shares draws over them.
        CPen wide(PS_SOLID, 9, RGB(0, 0, 0));
        dc.SelectObject(&wide);
        dc.MoveTo(0, 2 * h);
        dc.LineTo(2 * w, 0);
    }
    return surface.Image().copy();
}

TEST_F(TilePaintTest, SharesPaintAsOneContextInOrder) {
    const int w = 400, h = 300;
    const QImage serial = PaintedInShares(1, 0, w, h);
    const struct {
        int threads;
        size_t shares;
    } cases[] = {{1, 3}, {4, 1}, {4, 3}, {4, 7}, {3, 64}};
    for (const auto& c : cases) {
        const QImage shared = PaintedInShares(c.threads, c.shares, w, h);
        int differing = 0, drawn = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                differing += serial.pixel(x, y) != shared.pixel(x, y);
                drawn += serial.pixel(x, y) != qRgb(250, 250, 240);
            }
        }
        EXPECT_EQ(differing, 0) << c.threads << " threads, " << c.shares << " shares";
        EXPECT_GT(drawn, 10000);
    }
}

// A tile's plain lines run on from one share into the next: the shares of
// each case draw, in turn over the same pixels, nothing (the first shares
// of a tile may keep nothing for it), runs of plain lines of their own
// colour, more than a run holds, and wide lines between them, so a run
// drawn out of turn, one left behind by the next share's other figure, or
// a tile skipped for its first shares shows in the pixels.
QImage PlainRunsAcrossShares(int threads, const std::string& shares) {
    korvo_threads::SetThreadCount(threads);
    constexpr int w = 150, h = 90;
    CRasterSurface surface(w, h);
    CDC dc(&surface);
    const auto draw = [](CDC& on, char kind, size_t k) {
        const COLORREF colour = RGB(40 * k % 256, 200 - 30 * k % 200, 60 + 50 * k % 190);
        if (kind == '-') return;
        if (kind == 'w') {
            CPen wide(PS_SOLID, 5, colour);
            on.SelectObject(&wide);
            on.MoveTo(0, 10 + 7 * static_cast<int>(k));
            on.LineTo(w, 80 - 7 * static_cast<int>(k));
            return;
        }
        // Kept as the figure painter keeps them where it may, a chain of
        // three points now and then.
        CPen thin(PS_SOLID, 1, colour);
        on.SelectObject(&thin);
        const int lines = kind == 'L' ? 150 : 9;
        for (int i = 0; i < lines; ++i) {
            const POINT pts[3] = {{i % 70, 5 + i % 60}, {140 - i % 50, 85 - i % 70}, {75, 45 + i % 9}};
            const int n = i % 4 == 3 ? 3 : 2;
            if (CTiledPaint::TakesThin(on.GetSurface(), on.State())) {
                CTiledPaint::KeepThin(on.GetSurface(), pts, n, on.State());
            } else {
                on.Polyline(pts, n);
            }
        }
    };
    {
        CTiledPaint tiles(&dc);
        RECT all{0, 0, w, h};
        dc.FillSolidRect(&all, RGB(250, 250, 240));
        tiles.Shares(shares.size(), [&](size_t k, CDC* on) { draw(*on, shares[k], k); });
    }
    return surface.Image().copy();
}

TEST_F(TilePaintTest, PlainLinesRunOnAcrossSharesInOrder) {
    // Per share: '-' nothing, 'l' a few plain lines, 'L' more than a run,
    // 'w' a wide line.
    for (const std::string shares : {"--l", "lwl", "lll", "LlL", "-LwL", "l-w-l", "wLwLw", "--L--lw"}) {
        SCOPED_TRACE(shares);
        const QImage serial = PlainRunsAcrossShares(1, shares);
        for (int threads : {2, 4}) {
            const QImage shared = PlainRunsAcrossShares(threads, shares);
            int differing = 0;
            for (int y = 0; y < serial.height(); ++y)
                for (int x = 0; x < serial.width(); ++x) differing += serial.pixel(x, y) != shared.pixel(x, y);
            EXPECT_EQ(differing, 0) << threads << " threads";
        }
    }
}

// Texts laid out in shares as the text painter lays them out, each
// character placed after the extent of the one before (or a whole text at
// once), each text setting
// its own font (two faces, turned or not), colours, mode and raster
// operation: CP932 and single-byte texts crossing the tiles' edges and the
// surface's, some opaque, some inverted over the others. The pixels are
// those of one context drawing them in order.
QImage TextsPainted(int threads, size_t shares, int w, int h) {
    korvo_threads::SetThreadCount(threads);
    CRasterSurface surface(w, h);
    CDC dc(&surface);
    const std::string words[] = {"\x8A\xBF\x8E\x9A", "Tiles 64 across", "\x83\x5E\x83\x43\x83\x8B 1:50 \x8A\xBF\x8E\x9A"};
    constexpr int kTexts = 160;
    const auto text = [&](CDC& on, int i) {
        LOGFONTA lf{};
        lf.lfHeight = -(9 + i % 17);
        lf.lfEscapement = i % 4 == 0 ? 300 * (i % 12) : 0;
        std::strcpy(lf.lfFaceName, i % 2 == 0 ? "Noto Sans CJK JP" : "Noto Serif CJK JP");
        CFont font;
        font.CreateFontIndirect(&lf);
        on.SelectObject(&font);
        on.SetTextColor(RGB(i * 37 % 256, 40, i * 91 % 256));
        on.SetBkColor(RGB(200, 230, i * 13 % 256));
        on.SetBkMode(i % 5 == 0 ? OPAQUE : TRANSPARENT);
        on.SetROP2(i % 9 == 0 ? R2_NOT : R2_COPYPEN);
        const std::string& word = words[static_cast<size_t>(i) % 3];
        int x = (i * 53) % (w + 100) - 50;
        const int y = (i * 31) % (h + 60) - 30;
        // Every third text whole, in one call.
        for (size_t k = 0; k < word.size();) {
            const size_t n = i % 3 == 1 ? word.size() : IsSjisLeadByte(static_cast<unsigned char>(word[k])) ? 2 : 1;
            const SIZE extent = on.GetTextExtent(word.c_str() + k, static_cast<int>(n));
            on.TextOut(x, y, word.c_str() + k, static_cast<int>(n));
            x += extent.cx;
            k += n;
        }
    };
    {
        CTiledPaint tiles(&dc);
        RECT all{0, 0, w, h};
        dc.FillSolidRect(&all, RGB(250, 250, 240));
        EXPECT_TRUE(tiles.SharesDrawTexts());
        if (shares == 0) {
            for (int i = 0; i < kTexts; ++i) text(dc, i);
        } else {
            const size_t length = (kTexts + shares - 1) / shares;
            tiles.Shares(shares, [&](size_t k, CDC* on) {
                for (size_t i = k * length; i < std::min<size_t>(kTexts, (k + 1) * length); ++i)
                    text(*on, static_cast<int>(i));
            });
        }
    }
    return surface.Image().copy();
}

TEST_F(TilePaintTest, TextsInSharesPaintAsOneContextInOrder) {
    const int w = 420, h = 260;
    const QImage serial = TextsPainted(1, 0, w, h);
    const struct {
        int threads;
        size_t shares;
    } cases[] = {{4, 0}, {4, 1}, {4, 5}, {5, 160}, {1, 3}};
    for (const auto& c : cases) {
        const QImage painted = TextsPainted(c.threads, c.shares, w, h);
        int differing = 0, drawn = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                differing += serial.pixel(x, y) != painted.pixel(x, y);
                drawn += serial.pixel(x, y) != qRgb(250, 250, 240);
            }
        }
        EXPECT_EQ(differing, 0) << c.threads << " threads, " << c.shares << " shares";
        EXPECT_GT(drawn, 5000);
    }
}

// Texts listed only under the tiles their surface says they reach: small
// and larger ones, turned, italic and opaque, placed a pixel at a time
// across the tiles' edges and corners, from the painting context and from
// shares. A tile that one of them reaches but is not listed under would
// miss its pixels there.
QImage TextsOnTileEdges(int threads, size_t shares) {
    korvo_threads::SetThreadCount(threads);
    constexpr int kW = 448, kH = 256, kTile = 64;
    CRasterSurface surface(kW, kH);
    CDC dc(&surface);
    const struct {
        LONG height, escapement;
        BYTE italic;
        int mode;
        const char* text;
    } fonts[] = {{-2, 0, 0, TRANSPARENT, "Wm"},
                 {-6, 0, 1, OPAQUE, "\x8A\xBF 7"},
                 {-13, 900, 0, TRANSPARENT, "fy"},
                 {-11, 2250, 1, OPAQUE, "Qj"}};
    std::vector<std::pair<POINT, size_t>> texts;
    // More than a short paint's primitives, so that the painting context's
    // are drawn by tiles too.
    for (int dy : {-30, -25, -20, -16, -11, -8, -5, -3, -1, 0, 1, 2, 4, 6, 9, 12, 15, 20, 25, 30}) {
        for (int dx = -13; dx <= 13; ++dx) {
            const size_t i = texts.size();
            const POINT corner{kTile * static_cast<LONG>(1 + i % 6), kTile * static_cast<LONG>(1 + i / 6 % 3)};
            texts.push_back({POINT{corner.x + dx, corner.y + dy}, i % std::size(fonts)});
        }
    }
    for (int dx = -13; dx <= 13; ++dx) texts.push_back({POINT{kW - 20 + dx, kH - 3}, 3});  // past the surface
    const auto draw = [&](CDC& on, size_t k) {
        const auto& f = fonts[texts[k].second];
        LOGFONTA lf{};
        lf.lfHeight = f.height;
        lf.lfEscapement = f.escapement;
        lf.lfItalic = f.italic;
        std::strcpy(lf.lfFaceName, "Noto Sans CJK JP");
        CFont font;
        font.CreateFontIndirect(&lf);
        on.SelectObject(&font);
        on.SetBkMode(f.mode);
        on.SetBkColor(RGB(180, 220, 255));
        on.SetTextColor(RGB(static_cast<int>(k * 37 % 200), 20, static_cast<int>(k * 91 % 200)));
        on.TextOut(texts[k].first.x, texts[k].first.y, f.text);
    };
    {
        CTiledPaint tiles(&dc);
        RECT all{0, 0, kW, kH};
        dc.FillSolidRect(&all, RGB(250, 250, 240));
        if (shares == 0) {
            for (size_t k = 0; k < texts.size(); ++k) draw(dc, k);
        } else {
            const size_t length = (texts.size() + shares - 1) / shares;
            tiles.Shares(shares, [&](size_t part, CDC* on) {
                for (size_t k = part * length; k < std::min(texts.size(), (part + 1) * length); ++k) draw(*on, k);
            });
        }
    }
    return surface.Image().copy();
}

TEST_F(TilePaintTest, TextsAcrossTileEdgesPaintAsOnOneThread) {
    const QImage serial = TextsOnTileEdges(1, 0);
    int drawn = 0;
    for (int y = 0; y < serial.height(); ++y)
        for (int x = 0; x < serial.width(); ++x) drawn += serial.pixel(x, y) != qRgb(250, 250, 240);
    EXPECT_GT(drawn, 3000);
    const struct {
        int threads;
        size_t shares;
    } cases[] = {{4, 0}, {2, 0}, {4, 9}, {5, 1}};
    for (const auto& c : cases) {
        const QImage painted = TextsOnTileEdges(c.threads, c.shares);
        int differing = 0;
        for (int y = 0; y < serial.height(); ++y)
            for (int x = 0; x < serial.width(); ++x) differing += serial.pixel(x, y) != painted.pixel(x, y);
        EXPECT_EQ(differing, 0) << c.threads << " threads, " << c.shares << " shares";
    }
}

// A share measures a text with the font it has selected, whichever text
// and font it measured last: the same text in another size, another text in
// the same font, and back.
TEST_F(TilePaintTest, ASharesMeasureFollowsItsFontAndText) {
    korvo_threads::SetThreadCount(4);
    CRasterSurface surface(200, 100);
    CDC dc(&surface);
    const struct {
        LONG height;
        LONG escapement;
        const char* text;
    } measures[] = {{-12, 0, "W"}, {-30, 0, "W"}, {-30, 0, "Wi"}, {-12, 0, "W"}, {-12, 900, "W"}, {-12, 0, "W"}};
    std::vector<SIZE> seen;
    {
        CTiledPaint tiles(&dc);
        tiles.Shares(1, [&](size_t, CDC* on) {
            for (const auto& m : measures) {
                LOGFONTA lf{};
                lf.lfHeight = m.height;
                lf.lfEscapement = m.escapement;
                std::strcpy(lf.lfFaceName, "Noto Sans CJK JP");
                CFont font;
                font.CreateFontIndirect(&lf);
                on->SelectObject(&font);
                seen.push_back(on->GetTextExtent(m.text));
                on->TextOut(10, 10, m.text);
            }
        });
    }
    ASSERT_EQ(seen.size(), std::size(measures));
    for (size_t k = 0; k < seen.size(); ++k) {
        GdiState s;
        s.font.lf.lfHeight = measures[k].height;
        s.font.lf.lfEscapement = measures[k].escapement;
        std::strcpy(s.font.lf.lfFaceName, "Noto Sans CJK JP");
        const SIZE alone = surface.GetTextExtent(measures[k].text, s);
        EXPECT_EQ(seen[k].cx, alone.cx) << k;
        EXPECT_EQ(seen[k].cy, alone.cy) << k;
    }
    EXPECT_NE(seen[0].cx, seen[1].cx);
    EXPECT_NE(seen[1].cx, seen[2].cx);
}

// A share keeps each text under the tiles its reach covers, the reach told
// with the text's measure when the text was measured just before: a text
// drawn in another font than it was measured in (larger, turned), or a
// text not measured at all, still reaches every tile it marks. Each is
// drawn over the corners of tiles, where a reach too small loses pixels.
TEST_F(TilePaintTest, ASharesTextsReachTheTilesOfTheFontTheyAreDrawnIn) {
    const struct {
        LONG height;
        LONG escapement;
    } fonts[] = {{-10, 0}, {-40, 0}, {-40, 900}, {-24, 2700}, {-10, 0}};
    const char* const texts[] = {"W", "Wg", "\x82\xA0"};
    const auto paint = [&](int threads) {
        korvo_threads::SetThreadCount(threads);
        CRasterSurface surface(256, 192, RGB(250, 250, 240));
        CDC dc(&surface);
        {
            CTiledPaint tiles(&dc);
            tiles.Shares(1, [&](size_t, CDC* on) {
                on->SetBkMode(TRANSPARENT);
                on->SetTextColor(RGB(0, 0, 160));
                int corner = 0;
                for (size_t k = 0; k + 1 < std::size(fonts); ++k) {
                    for (const char* text : texts) {
                        const auto select = [&](size_t f) {
                            LOGFONTA lf{};
                            lf.lfHeight = fonts[f].height;
                            lf.lfEscapement = fonts[f].escapement;
                            std::strcpy(lf.lfFaceName, "Noto Sans CJK JP");
                            CFont font;
                            font.CreateFontIndirect(&lf);
                            on->SelectObject(&font);
                        };
                        select(k);
                        on->GetTextExtent(text);
                        select(k + 1);
                        const int x = 64 * (1 + corner % 3), y = 64 * (1 + corner / 3 % 2);
                        ++corner;
                        // Up and left of a corner: a small text there marks one tile.
                        on->TextOut(x - 40, y - 40, text);
                        on->TextOut(x - 20, y + 2, "i");
                    }
                }
            });
        }
        return surface.Image().copy();
    };
    const QImage serial = paint(1);
    int drawn = 0;
    for (int y = 0; y < serial.height(); ++y)
        for (int x = 0; x < serial.width(); ++x) drawn += serial.pixel(x, y) != qRgb(250, 250, 240);
    EXPECT_GT(drawn, 500);
    for (int threads : {2, 4}) {
        const QImage painted = paint(threads);
        int differing = 0;
        for (int y = 0; y < serial.height(); ++y)
            for (int x = 0; x < serial.width(); ++x) differing += serial.pixel(x, y) != painted.pixel(x, y);
        EXPECT_EQ(differing, 0) << threads << " threads";
    }
}

// A surface that cannot measure texts from any thread (a memory context's)
// keeps the texts out of the shares while threads paint, not without them.
TEST_F(TilePaintTest, SharesDrawTextsOnlyWhereTheSurfaceMeasuresOnAnyThread) {
    for (int threads : {1, 4}) {
        korvo_threads::SetThreadCount(threads);
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
        const CTiledPaint onMemory(&memory);
        EXPECT_EQ(onMemory.SharesDrawTexts(), threads == 1) << threads << " threads";
        CRasterSurface surface(100, 80);
        CDC dc(&surface);
        const CTiledPaint onRaster(&dc);
        EXPECT_TRUE(onRaster.SharesDrawTexts()) << threads << " threads";
    }
}

// A paint that keeps more than the recorder's bound, straight on the
// painting context and in shares, draws what it kept on the way; the lines
// of two colours overlap everywhere, so every tile's order shows.
QImage PaintedPastTheBound(int threads, bool* drawnEarly) {
    korvo_threads::SetThreadCount(threads);
    constexpr int w = 320, h = 200, kLines = 150000;
    CRasterSurface surface(w, h);
    CDC dc(&surface);
    const auto line = [](CDC& on, int i) {
        const int x = (i * 97) % (w + 40) - 20, y = (i * 61) % (h + 40) - 20;
        on.MoveTo(x, y);
        on.LineTo(x + (i * 53) % 41 - 20, y + (i * 29) % 31 - 15);
    };
    CPen first(PS_SOLID, 1, RGB(200, 0, 0));
    CPen second(PS_SOLID, 2, RGB(0, 0, 200));
    {
        CTiledPaint tiles(&dc);
        dc.SelectObject(&first);
        for (int i = 0; i < kLines; ++i) line(dc, i);
        *drawnEarly = surface.Image().pixel(0, 0) != qRgb(255, 255, 255) || surface.Image().pixel(w / 2, h / 2) != qRgb(255, 255, 255);
        const size_t shares = 24, length = kLines / shares;
        tiles.Shares(shares, [&](size_t k, CDC* on) {
            on->SelectObject(&second);
            for (size_t i = k * length; i < (k + 1) * length; ++i) line(*on, static_cast<int>(i) * 7 + 3);
        });
        dc.TextOut(w / 3, h / 2, "over the lines");
        dc.SelectObject(&first);
        for (int i = 0; i < kLines / 10; ++i) line(dc, i * 13 + 1);
    }
    return surface.Image().copy();
}

TEST_F(TilePaintTest, APaintPastTheBoundDrawsOnTheWayWithTheSamePixels) {
    bool early = false;
    const QImage serial = PaintedPastTheBound(1, &early);
    const QImage tiled = PaintedPastTheBound(4, &early);
    EXPECT_TRUE(early);
    int differing = 0;
    for (int y = 0; y < serial.height(); ++y)
        for (int x = 0; x < serial.width(); ++x) differing += serial.pixel(x, y) != tiled.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

// A surface that draws what it is given, and cannot draw tiles at once.
class WithoutTiles : public CSurface {
public:
    explicit WithoutTiles(CSurface& target) : target_(target) {}
    int Width() const override { return target_.Width(); }
    int Height() const override { return target_.Height(); }
    void Polyline(const POINT* p, int n, const GdiState& s) override { target_.Polyline(p, n, s); }
    void Polygon(const POINT* p, int n, const GdiState& s) override { target_.Polygon(p, n, s); }
    void Ellipse(const RECT& b, const GdiState& s) override { target_.Ellipse(b, s); }
    void Arc(const RECT& b, POINT a, POINT e, const GdiState& s) override { target_.Arc(b, a, e, s); }
    void FillRect(const RECT& r, COLORREF c, const GdiState& s) override { target_.FillRect(r, c, s); }
    void SetPixel(int x, int y, COLORREF c, const GdiState& s) override { target_.SetPixel(x, y, c, s); }
    COLORREF GetPixel(int x, int y) const override { return target_.GetPixel(x, y); }
    void TextOut(int x, int y, const std::string& t, const GdiState& s) override { target_.TextOut(x, y, t, s); }
    SIZE GetTextExtent(const std::string& t, const GdiState& s) const override { return target_.GetTextExtent(t, s); }
    void StretchDIBits(const RECT& d, const BITMAPINFOHEADER& h, const RGBQUAD* p, int n, const BYTE* b,
                       const GdiState& s) override {
        target_.StretchDIBits(d, h, p, n, b, s);
    }
    void WritePixels(const RECT& r, const COLORREF* in, const GdiState& s) override { target_.WritePixels(r, in, s); }

private:
    CSurface& target_;
};

// Passes long enough for several steps of shares (ShareItems) and several
// batches of records (SharePass): what a step kept is drawn while the next
// step paints, and the pixels are still those of one context drawing it all
// in order, after what it kept before and under what follows, on a surface
// that draws tiles at once and on one that cannot. Short lines of two pens
// cross every tile many times, so any step drawn out of turn shows. Handed
// in runs (Run), the items come in two buffers taken in turn, each filled
// again for the run after next as soon as the run after it has been handed
// on: a share still reading a run after that draws strokes of another.
struct Stroke {
    size_t index;
    int x, y, dx, dy;
    char padding[1000];  // a kilobyte: a batch holds a couple of thousand
};

Stroke StrokeAt(size_t i, int w, int h) {
    Stroke s{};
    s.index = i;
    s.x = static_cast<int>(i * 97 % static_cast<size_t>(w + 20)) - 10;
    s.y = static_cast<int>(i * 61 % static_cast<size_t>(h + 20)) - 10;
    s.dx = static_cast<int>(i * 53 % 31) - 15;
    s.dy = static_cast<int>(i * 29 % 23) - 11;
    return s;
}

enum class Handed { kItems, kPass, kRuns };

const char* NameOf(Handed handed) {
    switch (handed) {
        case Handed::kItems: return "items";
        case Handed::kPass: return "pass";
        case Handed::kRuns: return "runs";
    }
    return "";
}

QImage PaintedInSteps(int threads, bool tiles, Handed handed) {
    korvo_threads::SetThreadCount(threads);
    constexpr int w = 160, h = 100;
    const size_t count = handed == Handed::kPass ? 3 * CTiledPaint::kPassBatchBytes / sizeof(Stroke) + 7
                                                 : 2 * CTiledPaint::kRoundItems + 5;
    CRasterSurface surface(w, h);
    WithoutTiles plain(surface);
    CDC dc(tiles ? static_cast<CSurface*>(&surface) : &plain);
    CPen red(PS_SOLID, 1, RGB(200, 0, 0));
    CPen blue(PS_SOLID, 2, RGB(0, 0, 200));
    const auto draw = [&](CDC& on, size_t i, const Stroke& s) {
        on.SelectObject(i / 7 % 2 == 0 ? &red : &blue);
        on.MoveTo(s.x, s.y);
        on.LineTo(s.x + s.dx, s.y + s.dy);
    };
    {
        CTiledPaint tiles(&dc);
        RECT all{0, 0, w, h};
        dc.FillSolidRect(&all, RGB(250, 250, 240));
        if (handed == Handed::kPass) {
            tiles.SharePass<Stroke>(
                [&](auto&& take) {
                    for (size_t i = 0; i < count; ++i) take(StrokeAt(i, w, h));
                },
                [&](const Stroke* first, const Stroke* end, CDC* on) {
                    for (const Stroke* s = first; s != end; ++s) draw(*on, s->index, *s);
                });
        } else if (handed == Handed::kItems) {
            tiles.ShareItems(count, [&](size_t first, size_t end, CDC* on) {
                for (size_t i = first; i < end; ++i) draw(*on, i, StrokeAt(i, w, h));
            });
        } else {
            // Runs of one item, of a few, of more than a step and of two.
            const std::vector<size_t> lengths = {1, 40, CTiledPaint::kRoundItems + 300, 3, 2 * CTiledPaint::kRoundItems};
            std::vector<Stroke> buffers[2];
            size_t at = 0;
            tiles.BeginRuns();
            for (size_t k = 0; at < count; ++k) {
                const size_t n = std::min(count - at, lengths[k % lengths.size()]);
                std::vector<Stroke>& run = buffers[k % 2];
                run.clear();
                for (size_t i = 0; i < n; ++i) run.push_back(StrokeAt(at + i, w, h));
                const Stroke* records = run.data();
                tiles.Run(n, [records, &draw](size_t first, size_t end, CDC* on) {
                    for (size_t i = first; i < end; ++i) draw(*on, records[i].index, records[i]);
                });
                at += n;
            }
            tiles.EndRuns();
        }
        CPen wide(PS_SOLID, 7, RGB(0, 0, 0));
        dc.SelectObject(&wide);
        dc.MoveTo(0, h);
        dc.LineTo(w, 0);
    }
    return surface.Image().copy();
}

TEST_F(TilePaintTest, PassesInStepsPaintAsOneContextInOrder) {
    for (Handed handed : {Handed::kItems, Handed::kPass, Handed::kRuns}) {
        const QImage serial = PaintedInSteps(1, true, handed);
        for (int threads : {2, 3, 5}) {
            for (bool tiles : {true, false}) {
                SCOPED_TRACE(std::string(NameOf(handed)) + ", " + std::to_string(threads) + " threads" +
                             (tiles ? "" : ", no tiles"));
                const QImage shared = PaintedInSteps(threads, tiles, handed);
                int differing = 0;
                for (int y = 0; y < serial.height(); ++y)
                    for (int x = 0; x < serial.width(); ++x) differing += serial.pixel(x, y) != shared.pixel(x, y);
                EXPECT_EQ(differing, 0);
            }
        }
    }
}

// Plain lines (a solid pen of width 0 or 1 in copy mode, no clip) kept
// straight by a paint by tiles: the pixels are those of the general
// Polyline drawn in order on one thread, whether the lines are kept by the
// painting context, in steps of shares, or for a surface that cannot draw
// tiles at once. Each line of the table is drawn at many places in colours
// of its own, so that it crosses tile edges at every offset and overlapping
// lines show any change of order.
struct PlainLine {
    std::vector<POINT> points;
    int width;
};

std::vector<PlainLine> PlainLines() {
    constexpr LONG kFar = 2000000000;
    const std::vector<PlainLine> table = {
        {{{10, 20}, {150, 31}}, 1},              // shallow
        {{{150, 31}, {10, 20}}, 1},              // the same reversed
        {{{30, 5}, {41, 120}}, 0},               // steep, a pen of width 0
        {{{41, 120}, {30, 5}}, 1},               // reversed
        {{{0, 0}, {129, 129}}, 1},               // diagonal through tile corners
        {{{63, 10}, {64, 10}}, 1},               // one pixel before a tile edge
        {{{64, 0}, {63, 127}}, 1},               // along a tile edge
        {{{60, 61}, {70, 69}}, 1},               // across a tile corner
        {{{-5, 0}, {199, 0}}, 1},                // along the top edge
        {{{0, 129}, {199, 129}}, 1},             // along the bottom edge
        {{{199, -3}, {199, 140}}, 1},            // along the right edge, out at both ends
        {{{-50, -30}, {250, 160}}, 1},           // cut by the window at both ends
        {{{100, 100}, {100, 100}}, 1},           // no length
        {{{5, 5}, {6, 6}}, 1},                   // a pixel
        {{{-kFar, 5}, {kFar, 90}}, 1},           // huge coordinates
        {{{-kFar, -kFar}, {kFar, kFar}}, 1},
        {{{300, 300}, {400, 350}}, 1},           // off the window
        {{{-10, -10}, {-2, -1}}, 1},             // off, within the pen's reach
        {{{201, 50}, {230, 60}}, 1},
        {{{10, 100}, {60, 64}, {64, 70}, {130, 128}}, 1},            // a chain
        {{{20, 20}, {180, 110}, {180, 20}, {20, 110}, {20, 20}}, 0},  // crossing itself, closed
    };
    // Shifted by 7 x 5 places of a tile and more, off the window too.
    std::vector<PlainLine> lines;
    for (int k = 0; k < 120; ++k) {
        const LONG dx = k % 12 * 11 - 40, dy = k / 12 * 13 - 50;
        for (const PlainLine& line : table) {
            PlainLine shifted = line;
            for (POINT& p : shifted.points) {
                if (std::abs(p.x) < kFar / 2) p.x += dx;
                if (std::abs(p.y) < kFar / 2) p.y += dy;
            }
            lines.push_back(shifted);
        }
    }
    return lines;
}

GdiState PlainState(const PlainLine& line, size_t i) {
    GdiState s;
    s.pen.CreatePen(PS_SOLID, line.width, RGB(i * 37 % 256, i * 91 % 256, i * 13 % 256));
    return s;
}

enum class Keeper { kPaintingContext, kShares, kWithoutTiles };

QImage PlainLinesPainted(int threads, Keeper keeper) {
    korvo_threads::SetThreadCount(threads);
    constexpr int w = 200, h = 130;
    const std::vector<PlainLine> lines = PlainLines();
    CRasterSurface surface(w, h, RGB(250, 250, 240));
    if (threads == 1) {
        for (size_t i = 0; i < lines.size(); ++i)
            surface.Polyline(lines[i].points.data(), static_cast<int>(lines[i].points.size()), PlainState(lines[i], i));
        return surface.Image().copy();
    }
    WithoutTiles plain(surface);
    CDC dc(keeper == Keeper::kWithoutTiles ? static_cast<CSurface*>(&plain) : &surface);
    const auto keep = [&](CDC& on, size_t i) {
        const GdiState s = PlainState(lines[i], i);
        ASSERT_TRUE(CTiledPaint::TakesThin(on.GetSurface(), s));
        CTiledPaint::KeepThin(on.GetSurface(), lines[i].points.data(), static_cast<int>(lines[i].points.size()), s);
    };
    {
        CTiledPaint tiles(&dc);
        if (keeper == Keeper::kShares) {
            tiles.ShareItems(lines.size(), [&](size_t first, size_t end, CDC* on) {
                for (size_t i = first; i < end; ++i) keep(*on, i);
            });
        } else {
            for (size_t i = 0; i < lines.size(); ++i) keep(dc, i);
        }
    }
    return surface.Image().copy();
}

TEST_F(TilePaintTest, PlainLinesKeptStraightPaintAsTheGeneralPolyline) {
    const QImage serial = PlainLinesPainted(1, Keeper::kPaintingContext);
    int drawn = 0;
    for (int y = 0; y < serial.height(); ++y)
        for (int x = 0; x < serial.width(); ++x) drawn += serial.pixel(x, y) != qRgb(250, 250, 240);
    EXPECT_GT(drawn, serial.width() * serial.height() / 2);
    for (const Keeper keeper : {Keeper::kPaintingContext, Keeper::kShares, Keeper::kWithoutTiles}) {
        for (int threads : {2, 5}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(keeper)) + ", " + std::to_string(threads) + " threads");
            const QImage kept = PlainLinesPainted(threads, keeper);
            int differing = 0;
            for (int y = 0; y < serial.height(); ++y)
                for (int x = 0; x < serial.width(); ++x) differing += serial.pixel(x, y) != kept.pixel(x, y);
            EXPECT_EQ(differing, 0);
        }
    }
}

// A surface that cannot draw tiles gets the plain lines in order as the
// general Polyline, with the pen it was given: a recording surface logs
// the same primitives (those off the window but within the pen's reach
// too, none of those beyond).
TEST_F(TilePaintTest, PlainLinesReachASurfaceWithoutTilesAsPolylines) {
    korvo_threads::SetThreadCount(3);
    const std::vector<PlainLine> lines = PlainLines();
    CRecordingSurface general(200, 130);
    CRecordingSurface kept(200, 130);
    CDC generalDc(&general);
    CDC keptDc(&kept);
    {
        CTiledPaint generalTiles(&generalDc);
        CTiledPaint keptTiles(&keptDc);
        for (size_t i = 0; i < lines.size(); ++i) {
            const GdiState s = PlainState(lines[i], i);
            const int n = static_cast<int>(lines[i].points.size());
            generalDc.GetSurface()->Polyline(lines[i].points.data(), n, s);
            ASSERT_TRUE(CTiledPaint::TakesThin(keptDc.GetSurface(), s));
            CTiledPaint::KeepThin(keptDc.GetSurface(), lines[i].points.data(), n, s);
        }
    }
    ASSERT_EQ(kept.Log().size(), general.Log().size());
    EXPECT_LT(kept.Log().size(), lines.size());
    for (size_t i = 0; i < kept.Log().size(); ++i) {
        EXPECT_TRUE(kept.Log()[i] == general.Log()[i]) << i;
        EXPECT_EQ(kept.Log()[i].rop2, R2_COPYPEN) << i;
    }
}

// Plain two-point lines kept in a row between other primitives keep their
// place among them, with their own pens, both where the kept primitives are
// drawn in order (a surface without tiles, a short paint) and by tiles: the
// same log, the same pixels, where every figure overlaps the one before.
TEST_F(TilePaintTest, PlainLinesKeepTheirPlaceAmongOtherPrimitives) {
    korvo_threads::SetThreadCount(3);
    const auto plain = [](int width, COLORREF colour) {
        GdiState s;
        s.pen.CreatePen(PS_SOLID, width, colour);
        return s;
    };
    GdiState dashed;
    dashed.pen.CreatePen(PS_DASH, 1, RGB(0, 0, 200));
    // Each step draws across the same pixels, so an order changed shows.
    const auto draw = [&](CSurface* on, bool straight, int repeat) {
        const auto line = [&](POINT a, POINT b, const GdiState& s) {
            const POINT two[2] = {a, b};
            if (straight && CTiledPaint::TakesThin(on, s)) {
                CTiledPaint::KeepThin(on, two, 2, s);
            } else {
                on->Polyline(two, 2, s);
            }
        };
        for (int k = 0; k < repeat; ++k) {
            const LONG y = 10 + k % 50;
            line({5, y}, {190, y}, plain(1, RGB(200, 0, 0)));
            line({5, y}, {120, y}, plain(0, RGB(0, 150, 0)));
            line({5, y}, {150, y}, dashed);
            line({40, y}, {60, y}, plain(1, RGB(10, 10, 10)));
            on->FillRect(RECT{50, y - 1, 70, y + 1}, RGB(255, 200, 0), plain(1, 0));
            line({0, y}, {199, y}, plain(0, RGB(90, 0, 90)));
            const POINT chain[] = {{30, y}, {90, y}, {90, y + 3}};
            if (straight) {
                CTiledPaint::KeepThin(on, chain, 3, plain(1, RGB(0, 90, 90)));
            } else {
                on->Polyline(chain, 3, plain(1, RGB(0, 90, 90)));
            }
            line({60, y}, {100, y}, plain(1, RGB(120, 120, 0)));
        }
    };
    for (const int repeat : {3, 120}) {  // a short paint and one drawn by tiles
        SCOPED_TRACE(repeat);
        CRecordingSurface general(200, 130);
        CRecordingSurface kept(200, 130);
        CDC keptDc(&kept);
        draw(&general, false, repeat);
        {
            CTiledPaint tiles(&keptDc);
            draw(keptDc.GetSurface(), true, repeat);
        }
        ASSERT_EQ(kept.Log().size(), general.Log().size());
        for (size_t i = 0; i < kept.Log().size(); ++i) EXPECT_TRUE(kept.Log()[i] == general.Log()[i]) << i;

        CRasterSurface serial(200, 130, RGB(250, 250, 240));
        CRasterSurface tiled(200, 130, RGB(250, 250, 240));
        CDC tiledDc(&tiled);
        draw(&serial, false, repeat);
        {
            CTiledPaint tiles(&tiledDc);
            draw(tiledDc.GetSurface(), true, repeat);
        }
        EXPECT_TRUE(serial.Image() == tiled.Image());
    }
}

// A surface that says it is a printer.
class Printer : public CRecordingSurface {
public:
    int DeviceCaps(int index) const override { return index == TECHNOLOGY ? DT_RASPRINTER : -1; }
};

// Only the plain line on a tile paint's recorder is kept straight: other
// pens, modes and clips, other surfaces, a printer and a paint without
// threads take the general way.
TEST_F(TilePaintTest, OnlyThePlainLineOnARecorderIsKeptStraight) {
    korvo_threads::SetThreadCount(3);
    CRasterSurface surface(100, 80);
    CDC dc(&surface);
    Printer printer;
    CDC printing(&printer);
    CTiledPaint tiles(&dc);
    CTiledPaint printed(&printing);
    const auto with = [](auto change) {
        GdiState s;
        s.pen.CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
        change(s);
        return s;
    };
    const struct {
        const char* what;
        GdiState state;
        bool plain;
    } cases[] = {
        {"solid, one pixel", with([](GdiState&) {}), true},
        {"solid, width 0", with([](GdiState& s) { s.pen.CreatePen(PS_SOLID, 0, 0); }), true},
        {"two pixels", with([](GdiState& s) { s.pen.CreatePen(PS_SOLID, 2, 0); }), false},
        {"dashed", with([](GdiState& s) { s.pen.CreatePen(PS_DASH, 1, 0); }), false},
        {"user style", with([](GdiState& s) { s.pen.CreateUserPen(1, 0, {4, 2}); }), false},
        {"null pen", with([](GdiState& s) { s.pen.CreatePen(PS_NULL, 1, 0); }), false},
        {"inverting", with([](GdiState& s) { s.rop2 = R2_NOT; }), false},
        {"clipped", with([](GdiState& s) {
             s.clipped = true;
             s.clip = RECT{0, 0, 50, 50};
         }),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CTiledPaint::TakesThin(dc.GetSurface(), c.state), c.plain);
        EXPECT_FALSE(CTiledPaint::TakesThin(&surface, c.state));
        EXPECT_FALSE(CTiledPaint::TakesThin(nullptr, c.state));
        EXPECT_FALSE(CTiledPaint::TakesThin(printing.GetSurface(), c.state));
    }
    tiles.Finish();
    korvo_threads::SetThreadCount(1);
    CTiledPaint serial(&dc);
    EXPECT_FALSE(CTiledPaint::TakesThin(dc.GetSurface(), cases[0].state));
}

// A context without a surface, or a tile paint ended early, changes nothing
// and draws what was kept at once.
TEST_F(TilePaintTest, FinishDrawsAtOnceAndGivesTheSurfaceBack) {
    korvo_threads::SetThreadCount(3);
    CDC none;
    { CTiledPaint tiles(&none); }
    EXPECT_EQ(none.GetSurface(), nullptr);

    CRasterSurface surface(200, 100);
    CDC dc(&surface);
    CTiledPaint tiles(&dc);
    EXPECT_NE(dc.GetSurface(), &surface);
    RECT r{10, 10, 150, 90};
    dc.FillSolidRect(&r, RGB(1, 2, 3));
    EXPECT_EQ(surface.GetPixel(20, 20), RGB(255, 255, 255));  // kept, not drawn yet
    tiles.Finish();
    EXPECT_EQ(dc.GetSurface(), &surface);
    EXPECT_EQ(surface.GetPixel(20, 20), RGB(1, 2, 3));
    EXPECT_EQ(surface.GetPixel(160, 20), RGB(255, 255, 255));
}

// The pool runs every piece once, on several threads when it has them, and
// in order on the caller with one.
TEST_F(TilePaintTest, PoolRunsEveryPieceOnce) {
    for (int threads : {1, 4}) {
        korvo_threads::SetThreadCount(threads);
        EXPECT_EQ(korvo_threads::ThreadCount(), threads);
        std::vector<int> runs(1000, 0);
        std::vector<size_t> order;
        korvo_threads::ParallelFor(runs.size(), [&](size_t i) {
            ++runs[i];
            if (threads == 1) order.push_back(i);
            // A nested call runs on the same thread.
            korvo_threads::ParallelFor(2, [&](size_t) { EXPECT_TRUE(korvo_threads::InParallelPiece()); });
        });
        EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 1000);
        if (threads == 1) {
            ASSERT_EQ(order.size(), runs.size());
            EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
        }
    }
}

// A job's pieces run once each, on the workers while the caller goes on
// (with one thread, all at Finish on the caller); a ParallelFor the caller
// makes meanwhile runs there instead of waiting for the job's turn, and a
// job left open is finished by its destructor.
TEST_F(TilePaintTest, JobRunsEveryPieceOnceWhileTheCallerGoesOn) {
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        korvo_threads::SetThreadCount(threads);
        std::vector<std::atomic<int>> runs(500);
        std::vector<int> inner(300, 0);
        {
            korvo_threads::Job job;
            job.Start(runs.size(), [&](size_t i) { ++runs[i]; });
            EXPECT_TRUE(job.open());
            if (threads == 1) {
                EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 0);
            }
            std::thread::id caller = std::this_thread::get_id();
            korvo_threads::ParallelFor(inner.size(), [&](size_t i) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                ++inner[i];
            });
            job.Finish();
            EXPECT_FALSE(job.open());
            EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 500);
            EXPECT_EQ(std::count(inner.begin(), inner.end(), 1), 300);

            job.Start(runs.size(), [&](size_t i) { ++runs[i]; });
        }
        EXPECT_EQ(std::count(runs.begin(), runs.end(), 2), 500);
        // After the job the pool shares out again.
        korvo_threads::ParallelFor(inner.size(), [&](size_t i) { ++inner[i]; });
        EXPECT_EQ(std::count(inner.begin(), inner.end(), 2), 300);
    }
}

// While another thread has the pool (a job it has not finished), a caller
// that must not wait runs its pieces in order at once, and a plain
// ParallelFor still takes its turn after the job.
TEST_F(TilePaintTest, ACallerThatMustNotWaitRunsItsPiecesWhileAnotherHasThePool) {
    korvo_threads::SetThreadCount(4);
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> held{0};
    std::thread other([&] {
        korvo_threads::Job job;
        job.Start(4, [&](size_t) {
            ++held;
            released.wait();
        });
        started.set_value();
        released.wait();
        job.Finish();
    });
    started.get_future().wait();

    const std::thread::id caller = std::this_thread::get_id();
    std::vector<size_t> order;
    korvo_threads::ParallelForUnlessTaken(50, [&](size_t i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_TRUE(korvo_threads::InParallelPiece());
        order.push_back(i);
    });
    ASSERT_EQ(order.size(), 50u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_FALSE(korvo_threads::InParallelPiece());

    release.set_value();
    other.join();
    EXPECT_EQ(held.load(), 4);
    // With the pool free again, its pieces are shared out as ever.
    std::vector<std::atomic<int>> runs(1000);
    korvo_threads::ParallelForUnlessTaken(runs.size(), [&](size_t i) { ++runs[i]; });
    EXPECT_EQ(std::count_if(runs.begin(), runs.end(), [](const std::atomic<int>& r) { return r == 1; }), 1000);
}

}  // namespace
