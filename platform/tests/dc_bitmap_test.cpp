// Memory DCs, bitmaps by handle, block transfers and reading bitmaps as DIBs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/dc.h"

namespace {

// Its blue part is 3 while Mark gives blue 0x80, so an untouched pixel can't be mistaken for a
// copied one.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// A colour that tells where a pixel came from.
COLORREF Mark(int x, int y) { return RGB(x & 0xFF, y & 0xFF, 0x80); }

// A memory DC with a bitmap of its own, every pixel marked with its place
// (or one colour).
struct MemoryDc {
    // Members are destroyed in reverse order, so the bitmap goes first, while it is still selected
    // into dc.
    CDC dc;
    CBitmap bitmap;
    MemoryDc(int width, int height, bool marked) {
        // gtest's fatal ASSERT macros can't be used in a constructor, so a failed setup is
        // reported here and the test runs on.
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&dc, width, height));
        EXPECT_NE(dc.SelectObject(&bitmap), nullptr);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) dc.SetPixel(x, y, marked ? Mark(x, y) : kUntouched);
    }
};

TEST(MemoryDc, BitBltCopiesOnlyTheOverlapOfBothSurfaces) {
    struct Case {
        const char* name;
        int x, y, w, h, xs, ys;
    };
    // Destination 8 x 6, source 10 x 5.
    const Case cases[] = {
        {"inside", 1, 1, 4, 3, 2, 1},
        {"whole source at the origin", 0, 0, 10, 5, 0, 0},
        {"destination off the left and top", -3, -2, 6, 5, 0, 0},
        {"destination past the right and bottom", 5, 4, 6, 6, 1, 1},
        {"source off its left and top", 0, 0, 5, 4, -2, -3},
        {"source past its right and bottom", 2, 2, 6, 6, 7, 3},
        {"no overlap at all", 0, 0, 4, 4, 10, 0},
        {"destination far away", 1000000, -1000000, 4, 4, 0, 0},
        {"huge size", -2000000000, -2000000000, 2147483647, 2147483647, -2000000000, -2000000000},
    };
    // The expected picture is worked out pixel by pixel, apart from any clipping. With the
    // destination at (-3, -2) and size 6 x 5, pixel (0, 0) must show source (3, 2), and pixels
    // from x = 3 or y = 3 on stay untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDc source(10, 5, true);
        MemoryDc dest(8, 6, false);
        // Valid arguments succeed even when nothing overlaps, as in the "no overlap at all" and
        // "destination far away" cases.
        EXPECT_TRUE(dest.dc.BitBlt(c.x, c.y, c.w, c.h, &source.dc, c.xs, c.ys, SRCCOPY));
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The sums are done in 64 bits so they hold near the int limits. In the "huge
                // size" case the two offsets cancel, so sx is x again and the right edge lies at
                // 147483647, far past the surface.
                const int64_t sx = int64_t{x} - c.x + c.xs;
                const int64_t sy = int64_t{y} - c.y + c.ys;
                const bool inRect = x >= c.x && y >= c.y && int64_t{x} < int64_t{c.x} + c.w &&
                                    int64_t{y} < int64_t{c.y} + c.h;
                const bool onSource = sx >= 0 && sy >= 0 && sx < 10 && sy < 5;
                const COLORREF want =
                    inRect && onSource ? Mark(static_cast<int>(sx), static_cast<int>(sy)) : kUntouched;
                ASSERT_EQ(dest.dc.GetPixel(x, y), want) << x << "," << y;
            }
        }
    }
}

TEST(MemoryDc, BitBltWithinOneSurfaceReadsBeforeItWrites) {
    MemoryDc m(6, 1, true);
    // Source and destination overlap by four pixels. A plain left-to-right copy would read pixel 1
    // after overwriting it and smear Mark(0, 0) along the whole row.
    EXPECT_TRUE(m.dc.BitBlt(1, 0, 5, 1, &m.dc, 0, 0, SRCCOPY));
    for (int x = 1; x < 6; ++x) EXPECT_EQ(m.dc.GetPixel(x, 0), Mark(x - 1, 0));
}

TEST(MemoryDc, RefusedTransfersChangeNothing) {
    MemoryDc source(4, 4, true);
    MemoryDc dest(4, 4, false);
    CDC plain;  // no surface
    EXPECT_FALSE(dest.dc.BitBlt(0, 0, 4, 4, &source.dc, 0, 0, 0x00660046));  // not SRCCOPY
    // An empty or negative size is an error, unlike a valid rectangle that happens to miss the
    // source.
    EXPECT_FALSE(dest.dc.BitBlt(0, 0, 0, 4, &source.dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(dest.dc.BitBlt(0, 0, 4, -1, &source.dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(dest.dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(dest.dc.BitBlt(0, 0, 4, 4, &plain, 0, 0, SRCCOPY));
    EXPECT_FALSE(plain.BitBlt(0, 0, 4, 4, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dest.dc.GetPixel(0, 0), kUntouched);
}

TEST(MemoryDc, SelectingHandsBackAStandInForTheReplacedBitmap) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_FALSE(dc.CreateCompatibleDC(nullptr));  // once
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));     // its own 1 x 1 bitmap
    EXPECT_EQ(dc.GetPixel(1, 0), CLR_INVALID);
    CBitmap a;
    CBitmap b;
    ASSERT_TRUE(a.CreateCompatibleBitmap(&dc, 3, 2));
    ASSERT_TRUE(b.CreateCompatibleBitmap(&dc, 5, 5));
    // This stands for the DC's own 1 x 1 bitmap and is needed later to put that bitmap back.
    CBitmap* original = dc.SelectObject(&a);
    ASSERT_NE(original, nullptr);
    dc.SetPixel(2, 1, RGB(9, 9, 9));
    CBitmap* wasA = dc.SelectObject(&b);
    ASSERT_NE(wasA, nullptr);
    // Handles are compared, not addresses: the returned object need not be a itself, but it must
    // name the same bitmap.
    EXPECT_EQ(wasA->GetSafeHandle(), a.GetSafeHandle());
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(0, 0, 0));
    dc.SelectObject(wasA);
    EXPECT_EQ(dc.GetPixel(2, 1), RGB(9, 9, 9));
    dc.SelectObject(original);
    EXPECT_EQ(dc.GetPixel(1, 0), CLR_INVALID);

    // Only memory DCs take bitmaps, and only bitmaps that exist.
    CRecordingSurface surface;
    CDC onSurface(&surface);
    EXPECT_EQ(onSurface.SelectObject(&a), nullptr);
    CBitmap none;
    EXPECT_EQ(dc.SelectObject(&none), nullptr);
}

TEST(MemoryDc, ADeletedBitmapStillSelectedKeepsItsPixelsForTheDc) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    auto bitmap = std::make_unique<CBitmap>();
    ASSERT_TRUE(bitmap->CreateCompatibleBitmap(&dc, 2, 2));
    // The handle is copied out first, because the CBitmap that owns it is about to be destroyed.
    const HBITMAP handle = bitmap->GetSafeHandle();
    dc.SelectObject(bitmap.get());
    bitmap.reset();
    // The handle no longer gives access to pixels, yet the DC can still write and read them below.
    EXPECT_FALSE(GetBitmapPixels(handle, nullptr));
    dc.SetPixel(1, 1, RGB(7, 7, 7));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(7, 7, 7));
}

TEST(Bitmap, CreationRefusesSizesOutOfRange) {
    // In the fourth pair each side is small enough, but together they make 2^29 pixels. In the
    // last pair the product doesn't even fit in 32 bits.
    const int sizes[][2] = {{0, 1}, {1, 0}, {-4, 4}, {1 << 15, 1 << 14}, {0x7FFFFFFF, 0x7FFFFFFF}};
    for (const auto& s : sizes) {
        CBitmap b;
        EXPECT_FALSE(b.CreateCompatibleBitmap(nullptr, s[0], s[1])) << s[0] << " x " << s[1];
        EXPECT_EQ(b.GetSafeHandle(), 0u);
    }
    CBitmap b;
    ASSERT_TRUE(b.CreateCompatibleBitmap(nullptr, 3, 7));
    // A second creation is refused rather than replacing the bitmap, and the size read below is
    // still the first one.
    EXPECT_FALSE(b.CreateCompatibleBitmap(nullptr, 3, 7));  // holds one already
    BITMAP info{};
    EXPECT_EQ(b.GetBitmap(&info), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 7);
    EXPECT_EQ(info.bmPlanes, 1);
    // A buffer one byte too small gets 0, not a partly filled structure.
    EXPECT_EQ(GetObject(b, sizeof(BITMAP) - 1, &info), 0);
    EXPECT_EQ(GetObject(0, sizeof(BITMAP), &info), 0);
    // b still holds its bitmap here, whereas missing below starts out empty, so the two loads fail
    // from different states.
    EXPECT_FALSE(b.LoadBitmap(403));
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(0xFFFF));  // no such resource
}

// A 24-bit DIB header of the size.
BITMAPINFO Header24(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

TEST(Bitmap, GetDIBitsWritesTheRowsAskedForInsideTheBuffer) {
    // Three pixels take 9 bytes, and DIB rows are padded to a multiple of 4, hence 12 a row and 48
    // for all four.
    MemoryDc m(3, 4, true);  // stride 12 bytes
    struct Case {
        const char* name;
        int height;  // of the header: negative is top-down
        UINT start, lines;
        size_t buffer;
        int rows;          // answered
        int firstSourceY;  // bitmap row of the first row written
    };
    const Case cases[] = {
        {"all rows bottom-up", 4, 0, 4, 48, 4, 3},
        {"all rows top-down", -4, 0, 4, 48, 4, 0},
        {"more lines than the bitmap has", 4, 1, 100, 36, 3, 2},
        {"from the third scan line", -4, 2, 2, 24, 2, 2},
        {"buffer one byte short", 4, 0, 4, 47, 0, 0},
        {"buffer short of the clipped rows", 4, 1, 100, 35, 0, 0},
        {"start past the last row", 4, 4, 1, 48, 0, 0},
        {"no lines", 4, 0, 0, 48, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BITMAPINFO info = Header24(3, c.height);
        // A guard after the buffer shows any byte written past it.
        std::vector<BYTE> bits(c.buffer + 16, 0xEE);
        EXPECT_EQ(GetDIBits(nullptr, m.bitmap, c.start, c.lines, bits.data(), c.buffer, &info, DIB_RGB_COLORS),
                  c.rows);
        for (size_t i = c.buffer; i < bits.size(); ++i) ASSERT_EQ(bits[i], 0xEE) << i;
        // A refused call must leave the buffer as it was, with no rows written before the size
        // check fails.
        if (c.rows == 0) {
            for (size_t i = 0; i < c.buffer; ++i) ASSERT_EQ(bits[i], 0xEE) << i;
            continue;
        }
        const int step = c.height > 0 ? -1 : 1;
        for (int k = 0; k < c.rows; ++k) {
            const int sy = c.firstSourceY + step * k;
            // Rows are packed from the start of the buffer, whatever scan line the call started
            // at.
            const BYTE* row = bits.data() + k * 12;
            for (int x = 0; x < 3; ++x) {
                const COLORREF want = Mark(x, sy);
                // A 24-bit DIB stores blue, green, red, while RGB takes red first.
                EXPECT_EQ(RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]), want) << k << "," << x;
            }
            // The padding is written as zero; left alone, it would still read 0xEE.
            for (int pad = 9; pad < 12; ++pad) EXPECT_EQ(row[pad], 0);
        }
    }
}

TEST(Bitmap, GetDIBitsRefusesOtherFormats) {
    MemoryDc m(3, 4, true);
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer. Each one spoils a
        // single field of a header that is otherwise accepted.
        void (*spoil)(BITMAPINFO&);
    };
    const Case cases[] = {
        {"32 bits", [](BITMAPINFO& i) { i.bmiHeader.biBitCount = 32; }},
        {"8 bits", [](BITMAPINFO& i) { i.bmiHeader.biBitCount = 8; }},
        {"compressed", [](BITMAPINFO& i) { i.bmiHeader.biCompression = 1; }},
        {"other width", [](BITMAPINFO& i) { i.bmiHeader.biWidth = 4; }},
        {"other height", [](BITMAPINFO& i) { i.bmiHeader.biHeight = 5; }},
        {"two planes", [](BITMAPINFO& i) { i.bmiHeader.biPlanes = 2; }},
        {"short header", [](BITMAPINFO& i) { i.bmiHeader.biSize = 12; }},
    };
    // Far more than the 48 bytes needed, so a short buffer can't be the cause of a refusal.
    std::vector<BYTE> bits(4096, 0xEE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BITMAPINFO info = Header24(3, 4);
        c.spoil(info);
        EXPECT_EQ(GetDIBits(nullptr, m.bitmap, 0, 4, bits.data(), bits.size(), &info, DIB_RGB_COLORS), 0);
    }
    // From here the header is good and one argument at a time is wrong: the colour usage, the
    // handle, the bits, then the header pointer.
    BITMAPINFO info = Header24(3, 4);
    EXPECT_EQ(GetDIBits(nullptr, m.bitmap, 0, 4, bits.data(), bits.size(), &info, 1), 0);
    EXPECT_EQ(GetDIBits(nullptr, 0, 0, 4, bits.data(), bits.size(), &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(nullptr, m.bitmap, 0, 4, nullptr, bits.size(), &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(nullptr, m.bitmap, 0, 4, bits.data(), bits.size(), nullptr, DIB_RGB_COLORS), 0);
    for (BYTE b : bits) ASSERT_EQ(b, 0xEE);
}

TEST(DeviceCaps, HeadlessScreenAndFixedValues) {
    CDC dc;
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), kHeadlessScreenWidth);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), kHeadlessScreenHeight);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
    // An index that isn't known answers 0.
    EXPECT_EQ(dc.GetDeviceCaps(12345), 0);
}

}  // namespace
