// The bitmap store: image shapes, appending with ids, the placement edit,
// deleting with the erase on screen, outline, pick tests and extents.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bitmap_fixture.h"
#include "draw/draw.h"
#include "listcommon/window_surface.h"
#include "platform/clock.h"
#include "platform/dc.h"

namespace {

using bitmaptest::Image;

// Each case starts from an empty store and checks the answer, the count, the palette entries and
// the pixel bytes. Rows are padded to 4 bytes: one 1-bit pixel fills a 4-byte row, so 10 rows make
// 40; nine 4-bit pixels are 36 bits, 5 bytes, padded to 8; two 24-bit pixels are 6 bytes padded to
// 8, so 2 rows make 16.
TEST_F(BitmapTest, ImagesAreStoredWithThePaletteAndRowsOfTheirDepth) {
    struct Case {
        const char* name;
        int bits;
        LONG width, height;
        int expected;
        DWORD entries;
        size_t pixelBytes;
    } const cases[] = {
        {"1 bit, 1 x 10", 1, 1, 10, 1, 2, 40},
        {"4 bits, 9 wide", 4, 9, 1, 1, 16, 8},
        {"8 bits", 8, 3, 2, 1, 255, 8},
        {"24 bits", 24, 2, 2, 1, 0, 16},
        {"16 bits", 16, 2, 2, 0, 0, 0},
        {"32 bits", 32, 2, 2, 0, 0, 0},
        {"no width", 24, 0, 2, 0, 0, 0},
        {"negative height", 24, 2, -2, 0, 0, 0},
        {"beyond 2 GB", 24, 100000, 100000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.FreeMemory();
        // A case that must be refused is built as a 1 x 1 image and gets its real measures only in
        // the header, so the test need not allocate 100000 rows of 300000 bytes.
        Image image(c.bits, c.expected ? c.width : 1, c.expected ? c.height : 1);
        image.record.info_header.biWidth = c.width;
        image.record.info_header.biHeight = c.height;
        ASSERT_EQ(list.MakeBitmap(&image.record), c.expected);
        ASSERT_EQ(CBitmapList::No, c.expected);
        // After a refusal the store is empty, so data[0] holds no image to compare.
        if (!c.expected) continue;
        const BMPDATA& stored = CBitmapList::data[0];
        // Unary plus yields a temporary value, so the check binds no reference to the record's own
        // field, which a packed record may hold off its alignment.
        EXPECT_EQ(+stored.info_header.biClrUsed, c.entries);
        EXPECT_EQ(+image.record.info_header.biClrUsed, c.entries);
        EXPECT_EQ(stored.palette == nullptr, c.entries == 0);
        // A different address with equal bytes shows that the store copied the pixels and does not
        // depend on the caller's buffer.
        EXPECT_NE(+stored.pixels, image.pixels.data());
        ASSERT_EQ(image.pixels.size(), c.pixelBytes);
        EXPECT_EQ(std::memcmp(stored.pixels, image.pixels.data(), c.pixelBytes), 0);
        if (c.entries > 0) {
            // Four bytes for each entry kept: an 8-bit image compares 255 * 4 = 1020 bytes, which
            // leaves its 256th colour out.
            EXPECT_EQ(std::memcmp(stored.palette, image.palette.data(), 4 * c.entries), 0);
        }
    }
}

// One record lacks pixels, one lacks the palette its depth needs, and one is null. The count is
// checked after all three, so a refusal that still added an entry would show.
TEST_F(BitmapTest, MakeBitmapRefusesMissingMemory) {
    Image noPixels(8, 4, 4);
    noPixels.record.pixels = nullptr;
    EXPECT_EQ(list.MakeBitmap(&noPixels.record), 0);
    Image noPalette(8, 4, 4);
    noPalette.record.palette = nullptr;
    EXPECT_EQ(list.MakeBitmap(&noPalette.record), 0);
    EXPECT_EQ(list.MakeBitmap(nullptr), 0);
    EXPECT_EQ(CBitmapList::No, 0);
}

TEST_F(BitmapTest, AnEightBitImageKeeps255Colours) {
    Image image(8, 4, 4);
    ASSERT_EQ(image.palette.size(), 256u);
    ASSERT_EQ(list.MakeBitmap(&image.record), 1);
    EXPECT_EQ(+CBitmapList::data[0].info_header.biClrUsed, 255u);
    // Index 254 is the last of the 255 entries kept, so this checks the far end of the copied
    // palette.
    EXPECT_EQ(CBitmapList::data[0].palette[254].rgbRed, image.palette[254].rgbRed);
}

TEST_F(BitmapTest, IdsAddTheCornersOfStoredImages) {
    // With the tick count held at 1000 the ids can be checked exactly; in an empty store the first
    // id is the tick count alone.
    ScopedTickCount ticks(1000);
    Image first(24, 2, 2);
    first.Place({0.4, 10}, 20, 10);  // corners (0.4, 10) (20.4, 10) (20.4, 0) (0.4, 0)
    ASSERT_EQ(list.MakeBitmap(&first.record), 1);
    EXPECT_EQ(+first.record.header.id, 1000);
    EXPECT_EQ(+first.record.header.flag, CBitmapList::kKindCode);
    Image second(24, 2, 2);
    ASSERT_EQ(list.MakeBitmap(&second.record), 1);
    // The corners of the first image give 10.4, 30.4, 20.4 and 0.4. Fractions are dropped before
    // the sum, which makes 60 and the id 1060; dropping them only from the total of 61.6 would
    // give 1061.
    EXPECT_EQ(+second.record.header.id, 1000 + 10 + 30 + 20 + 0);
    EXPECT_EQ(+CBitmapList::data[1].header.id, +second.record.header.id);
}

TEST_F(BitmapTest, DeleteMovesTheLastImageAndErasesTheArea) {
    for (int k = 0; k < 3; ++k) {
        Image image(8, 2, 2);
        // The first pixel byte tags each image with its number, so the test can tell later which
        // one sits in a slot.
        image.pixels[0] = static_cast<uint8_t>(k);
        ASSERT_EQ(list.MakeBitmap(&image.record), 1);
    }
    {
        listcommon::testing::ScopedWindowSurface window(4725);
        const CRecordingSurface& surface = window.surface;
        // Both indices lie just outside 0 to 2. A refused delete must also leave the window alone,
        // hence the empty log.
        EXPECT_EQ(list.Delete(3), 0);
        EXPECT_EQ(list.Delete(-1), 0);
        EXPECT_TRUE(surface.Log().empty());
        ASSERT_EQ(list.Delete(0), 1);
        ASSERT_FALSE(surface.Log().empty());
        // Erasing means filling the image's area with the background colour, so nothing but
        // polygons in that colour may appear.
        for (const auto& drawn : surface.Log()) {
            EXPECT_EQ(drawn.kind, CRecordingSurface::Kind::Polygon);
            EXPECT_EQ(drawn.fill, CDraw::BkColor);
        }
    }
    ASSERT_EQ(CBitmapList::No, 2);
    // Slot 0 now holds image 2, the former last one; the order is 2, 1 and no longer follows the
    // order of adding.
    EXPECT_EQ(CBitmapList::data[0].pixels[0], 2);
    // The highest index goes first, so no image has to move before the second delete.
    ASSERT_EQ(list.Delete(1), 1);
    ASSERT_EQ(list.Delete(0), 1);
    EXPECT_EQ(CBitmapList::No, 0);
}

TEST_F(BitmapTest, GrowthKeepsEveryImagesMemory) {
    for (int k = 0; k < 101; ++k) {
        Image image(4, 3, 1);
        // Every image carries its own number, so a pixel pointer lost or mixed up while the store
        // grows shows at its index in the loop below.
        image.pixels[0] = static_cast<uint8_t>(k);
        ASSERT_EQ(list.MakeBitmap(&image.record), 1);
    }
    for (int k = 0; k < 101; ++k) EXPECT_EQ(CBitmapList::data[k].pixels[0], k);
}

TEST_F(BitmapTest, ModifyMovesTheImageButKeepsItsShapeAndMemory) {
    Image image(8, 4, 4);
    ASSERT_EQ(list.MakeBitmap(&image.record), 1);
    // The address is kept to prove that the edit leaves the stored pixel buffer in place, not
    // merely that the bytes are equal.
    const uint8_t* pixels = CBitmapList::data[0].pixels;
    const int32_t id = CBitmapList::data[0].header.id;
    Image moved(8, 4, 4);
    moved.Place({50, 60}, 10, 10);
    moved.record.header.id = id;
    // The caller's 256 must not reach the store, where the count stays at the 255 entries it
    // really holds.
    moved.record.info_header.biClrUsed = 256;
    ASSERT_EQ(list.Modify(0, &moved.record), 1);
    EXPECT_EQ(+CBitmapList::data[0].corners[0].x, 50);
    EXPECT_EQ(+CBitmapList::data[0].pixels, pixels);
    EXPECT_EQ(+CBitmapList::data[0].info_header.biClrUsed, 255u);
    EXPECT_EQ(+CBitmapList::data[0].header.id, id);

    // A width of 5 against the stored 4 is a change of shape and is refused; index 1 is refused
    // because only one image is stored.
    Image wider(8, 5, 4);
    EXPECT_EQ(list.Modify(0, &wider.record), 0);
    EXPECT_EQ(list.Modify(1, &moved.record), 0);
}

TEST_F(BitmapTest, OutlineRunsAroundTheCorners) {
    Image image(24, 2, 2);
    image.Place({0, 100}, 100, 100);
    image.record.header.id = 77;
    LINE edges[4];
    ASSERT_EQ(list.GetOutsideLine(&image.record, edges), 1);
    // Edge k runs from corner k to corner k + 1, and the last edge closes the ring at corner 0.
    const DPT expected[4][2] = {{{0, 100}, {100, 100}}, {{100, 100}, {100, 0}}, {{100, 0}, {0, 0}}, {{0, 0}, {0, 100}}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(+edges[k].header.id, 77);
        EXPECT_EQ(+edges[k].x1, expected[k][0].x);
        EXPECT_EQ(+edges[k].y1, expected[k][0].y);
        EXPECT_EQ(+edges[k].x2, expected[k][1].x);
        EXPECT_EQ(+edges[k].y2, expected[k][1].y);
        // The edges come back with length 0 although each is 100 long, so a caller cannot read
        // their length from this field.
        EXPECT_EQ(+edges[k].length, 0);
    }
}

// Selected tests the upright box around the corners, without a margin, while IsRectData tests the
// outline with a small margin. Hence (100.0005, 10) misses the square for Selected but touches its
// edge for IsRectData, and (5, 5) selects the diamond although it lies outside its edges, where x
// + y is at least 50.
TEST_F(BitmapTest, PickTestsOfTheOutlineAndOfTheInside) {
    Image square(24, 2, 2);
    square.Place({0, 100}, 100, 100);
    Image diamond(24, 2, 2);
    diamond.record.corners[0] = {50, 0};
    diamond.record.corners[1] = {100, 50};
    diamond.record.corners[2] = {50, 100};
    diamond.record.corners[3] = {0, 50};
    ASSERT_EQ(list.MakeBitmap(&square.record), 1);
    ASSERT_EQ(list.MakeBitmap(&diamond.record), 1);
    struct Case {
        const char* name;
        long index;
        DPT c1, c2;
        int selected, rect;
    } const cases[] = {
        {"inside the image", 0, {10, 10}, {12, 12}, 1, 0},
        {"crossing an edge", 0, {90, 10}, {110, 12}, 1, 1},
        {"0.0005 outside an edge", 0, {100.0005, 10}, {110, 12}, 0, 1},
        {"far away", 0, {200, 200}, {300, 300}, 0, 0},
        {"box corner outside the diamond", 1, {5, 5}, {2, 2}, 1, 0},
        {"on the diamond's edge", 1, {24, 24}, {26, 26}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.Selected(&c.c1, &c.c2, &CBitmapList::data[c.index]), c.selected);
        EXPECT_EQ(list.IsRectData(c.index, &c.c1, &c.c2), c.rect);
        // The same corners where a packed record of a caller holds them,
        // off the alignment of a double.
        alignas(8) char bytes[1 + 2 * sizeof(DPT)];
        // The buffer starts on an 8-byte boundary, so offset 1 is certain to be misaligned.
        std::memcpy(bytes + 1, &c.c1, sizeof(DPT));
        std::memcpy(bytes + 1 + sizeof(DPT), &c.c2, sizeof(DPT));
        const DPT* odd = reinterpret_cast<const DPT*>(bytes + 1);
        EXPECT_EQ(list.Selected(odd, odd + 1, &CBitmapList::data[c.index]), c.selected);
    }
    const DPT lo{-1000, -1000}, hi{1000, 1000};
    // The rectangle covers both images, so the 0 can come only from index 2 being out of range.
    EXPECT_EQ(list.IsRectData(2, &lo, &hi), 0);
}

TEST_F(BitmapTest, ExtentsCoverTheCorners) {
    DPT lo{-7, -7}, hi{-7, -7};
    // The -7 values show that a refused call leaves lo and hi untouched.
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    EXPECT_EQ(lo.x, -7);
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);
    Image a(24, 2, 2);
    a.Place({0, 100}, 100, 100);
    Image b(24, 2, 2);
    // Place takes the top left corner and the height runs downwards: from y 20 with height 30 the
    // image reaches y -10.
    b.Place({-50, 20}, 10, 30);
    ASSERT_EQ(list.MakeBitmap(&a.record), 1);
    ASSERT_EQ(list.MakeBitmap(&b.record), 1);
    ASSERT_EQ(list.GetOutsideRect(1L, &lo, &hi), 1);
    EXPECT_EQ(lo.x, -50);
    EXPECT_EQ(lo.y, -10);
    EXPECT_EQ(hi.x, -40);
    EXPECT_EQ(hi.y, 20);
    // The whole list joins both boxes: the low corner comes from b, the high corner from a.
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(lo.x, -50);
    EXPECT_EQ(lo.y, -10);
    EXPECT_EQ(hi.x, 100);
    EXPECT_EQ(hi.y, 100);
}

}  // namespace
