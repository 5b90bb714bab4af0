/*
 * Checks CZoom::_zmword on both text records, S_WORD and TEXT, against a table of boxes before and
 * after the zoom. Fill writes a box into either record and ExpectBox compares it afterwards, so
 * one table serves both types and both ways of passing the factors. The last two tests reuse rows
 * of the table to show that a TEXT handed over as an S_WORD is changed in its head alone and not
 * accessed beyond its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "zoom/zoom.h"
#include "zoom_test_support.h"

using zoom_test::kPi;
using zoom_test::kTol;

namespace {

H_WRD TextHeader(uint8_t flags) { return H_WRD{815, flags, 0, 2, 4, 0xFF0000, 3}; }

// In unturned horizontal text c1 and c2 are the upper edge and c4 and c3 the lower one, from left
// to right. Width and spacing run along the writing and height across it, so a quarter turn swaps
// their factors: under 2 and 3, width 3 becomes 9 and height 5 becomes 10. The angle is in
// radians.
struct Box {
    DPT c1, c2, c3, c4;
    double height, width, spacing, angle;
};

struct TextCase {
    const char* name;
    uint8_t flags;
    double fx, fy;
    DPT centre;
    Box before, after;
};

// "AB" (two cells, one gap) with width 3, spacing 1 and height 5 is 7 long.
const TextCase kTextCases[] = {
    {"unequal",
     0, 2, 3, {0, 0},
     {{0, 5}, {7, 5}, {7, 0}, {0, 0}, 5, 3, 1, 0},
     {{0, 15}, {14, 15}, {14, 0}, {0, 0}, 15, 6, 2, 0}},
    {"unequal about a centre, text turned upward",
     0, 2, 3, {1, 1},
     {{-5, 0}, {-5, 7}, {0, 7}, {0, 0}, 5, 3, 1, kPi / 2},
     {{-11, -2}, {-11, 19}, {-1, 19}, {-1, -2}, 10, 9, 3, kPi / 2}},
    {"mirror in x: corners mirrored in place, angle turned",
     0, -1, 1, {0, 0},
     {{0, 5}, {7, 5}, {7, 0}, {0, 0}, 5, 3, 1, 0},
     {{0, 5}, {-7, 5}, {-7, 0}, {0, 0}, 5, 3, 1, kPi}},
    {"vertical text",
     kTextVertical, 2, 3, {0, 0},
     {{5, 0}, {5, -7}, {0, -7}, {0, 0}, 5, 3, 1, 0},
     {{10, 0}, {10, -21}, {0, -21}, {0, 0}, 10, 9, 3, 0}},
    {"empty text takes the stretch of its angle",
     0, 2, 3, {0, 0},
     {{-5, 0}, {-5, 0}, {0, 0}, {0, 0}, 5, 3, 1, kPi / 2},
     {{-10, 0}, {-10, 0}, {0, 0}, {0, 0}, 10, 9, 3, kPi / 2}},
    {"empty vertical text writes downward",
     kTextVertical, 2, 3, {0, 0},
     {{5, 0}, {5, 0}, {0, 0}, {0, 0}, 5, 3, 1, 0},
     {{10, 0}, {10, 0}, {0, 0}, {0, 0}, 10, 9, 3, 0}},
    {"uniform scale keeps the angle field as it is",
     0, 2, 2, {0, 0},
     {{0, 5}, {7, 5}, {7, 0}, {0, 0}, 5, 3, 1, 7.0},
     {{0, 10}, {14, 10}, {14, 0}, {0, 0}, 10, 6, 2, 7.0}},
};

// Leaves the text itself to the caller. The slant is a marker that a zoom must not change, so the
// tests can look for 12.5 afterwards.
template <typename Record>
void Fill(Record* r, uint8_t flags, const Box& b) {
    r->header = TextHeader(flags);
    r->c1 = b.c1;
    r->c2 = b.c2;
    r->c3 = b.c3;
    r->c4 = b.c4;
    r->height = b.height;
    r->width = b.width;
    r->spacing = b.spacing;
    r->angle = b.angle;
    r->slant = 12.5;
}

template <typename Record>
void ExpectBox(const Record& r, const Box& b) {
    EXPECT_POINT_NEAR(r.c1, b.c1);
    EXPECT_POINT_NEAR(r.c2, b.c2);
    EXPECT_POINT_NEAR(r.c3, b.c3);
    EXPECT_POINT_NEAR(r.c4, b.c4);
    EXPECT_NEAR(r.height, b.height, kTol);
    EXPECT_NEAR(r.width, b.width, kTol);
    EXPECT_NEAR(r.spacing, b.spacing, kTol);
    EXPECT_NEAR(r.angle, b.angle, kTol);
}

TEST(ZoomWord, CornersSizesAndAngle) {
    for (const TextCase& k : kTextCases) {
        SCOPED_TRACE(k.name);
        S_WORD w{};
        Fill(&w, k.flags, k.before);
        // The rows for empty text get this string too; what sets them apart is their corners,
        // where c1 equals c2 and c3 equals c4. Such a box shows no direction, hence the stretch by
        // the angle field.
        std::strcpy(w.text, "AB");
        EXPECT_EQ(CZoom(k.fx, k.fy)._zmword(&k.centre, &w), 1);
        // In the uniform row the angle 7.0 is more than a full turn and does not fit the corners,
        // so an angle worked out anew would fail here.
        ExpectBox(w, k.after);
        EXPECT_EQ(zoom_test::ValueOf(w.slant), 12.5);
        EXPECT_STREQ(w.text, "AB");
        const H_WRD header = TextHeader(k.flags);
        EXPECT_EQ(std::memcmp(&w.header, &header, sizeof header), 0);

        TEXT item{};
        Fill(&item, k.flags, k.before);
        EXPECT_EQ(CZoom()._zmword(k.fx, k.fy, &k.centre, &item), 1);
        ExpectBox(item, k.after);
    }
}

// A 140-byte text item handed over in either form, inside a buffer with
// guard bytes: the text head changes, the slant, the text and everything
// around the item stay as they were.
TEST(ZoomWord, TextItemKeepsWithinItsHead) {
    constexpr size_t kGuard = 32;
    constexpr unsigned char kGuardByte = 0x5A;
    const DPT centre{0, 0};
    for (bool as_word : {false, true}) {
        std::vector<unsigned char> buffer(kGuard + sizeof(TEXT) + kGuard, kGuardByte);
        TEXT item{};
        Fill(&item, 0, kTextCases[0].before);
        // Copies by count, not up to the terminator. The literal supplies 20 bytes with its
        // terminator, so kTextItemBytes must not be larger.
        std::memcpy(item.text, "ABCDEFGHIJKLMNOPQRS", kTextItemBytes);
        std::memcpy(buffer.data() + kGuard, &item, sizeof item);
        const std::vector<unsigned char> before = buffer;

        unsigned char* at = buffer.data() + kGuard;
        // The factors and centre here have to match row 0 of the table, whose boxes are used
        // before and after; the heap test below depends on row 3 in the same way.
        if (as_word) {
            CZoom(2, 3)._zmword(&centre, reinterpret_cast<S_WORD*>(at));
        } else {
            CZoom(2, 3)._zmword(&centre, reinterpret_cast<TEXT*>(at));
        }

        TEXT after;
        std::memcpy(&after, at, sizeof after);
        ExpectBox(after, kTextCases[0].after);
        // The comparison from the slant to the end of the buffer covers the slant, the text and
        // the rear guard in one go; the front guard is compared separately.
        const size_t head_end = kGuard + offsetof(TEXT, slant);
        EXPECT_TRUE(std::equal(buffer.begin() + head_end, buffer.end(), before.begin() + head_end))
            << "wrote past the text head";
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + kGuard, before.begin()));
    }
}

// The same on a heap block of exactly 140 bytes, where the address sanitiser
// sees any access beyond the item.
TEST(ZoomWord, TextItemAloneOnTheHeap) {
    // The block starts uninitialised; the copy of the whole item fills it before the zoom reads
    // it.
    std::unique_ptr<unsigned char[]> block(new unsigned char[sizeof(TEXT)]);
    TEXT item{};
    Fill(&item, kTextVertical, kTextCases[3].before);
    std::memcpy(block.get(), &item, sizeof item);
    const DPT centre{0, 0};
    CZoom(2, 3)._zmword(&centre, reinterpret_cast<S_WORD*>(block.get()));
    std::memcpy(&item, block.get(), sizeof item);
    ExpectBox(item, kTextCases[3].after);
}

}  // namespace
