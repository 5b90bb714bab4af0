// The text exchange both ways with hand values: corners from each anchor
// code, horizontal and vertical, turned texts, character sizes of mixed
// texts, levelled angles, texts without characters and the split of a
// native text longer than an SXF string.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "sxf_exchange_fixture.h"

namespace sxfexchangetest {
namespace sxf_exchange_text_test {
namespace {

// Two double-byte characters and one of each width, in CP932.
const char kTwoWide[] = "\x82\xa0\x82\xa2";
// Three bytes but two characters, so neither count gives the right cell width.
const char kMixed[] = "A\x82\xa0";

// Here h and w measure the whole text box, not one character. The slant is fixed at 15 so that the
// tests can follow it both ways; layer, colour and font stay 0 unless a test sets them.
Text_StructDF SxfText(const char* str, double x, double y, double h, double w, double spc,
                      double angle, int anchor, int direct) {
    Text_StructDF s{};
    std::strcpy(s.str, str);
    s.text_x = x;
    s.text_y = y;
    s.height = h;
    s.width = w;
    s.spc = spc;
    s.angle = angle;
    s.b_pnt = anchor;
    s.direct = direct;
    s.slant = 15;
    return s;
}

// Here h and w are the size of one character, and c1 to c2 is the base line. The record's own
// angle stays 0, so any angle a test expects after writing must come from the corners.
S_WORD NativeText(const std::string& text, DPT c1, DPT c2, DPT c3, DPT c4, double h, double w,
                  double spacing) {
    S_WORD r{};
    r.c1 = c1;
    r.c2 = c2;
    r.c3 = c3;
    r.c4 = c4;
    r.height = h;
    r.width = w;
    r.spacing = spacing;
    std::memcpy(r.text, text.data(), text.size());
    r.text[text.size()] = '\0';
    return r;
}

using TextExchangeTest = ExchangeTest;

// The character size is the box length less the gaps, shared among the cells. "spaced" gives (10 -
// 2 * 0.5) / 3 = 3, and the vertical rows give (10 - 2) / 2 = 4 for the height. Horizontal corners
// start at the top-left and vertical ones at the top-right, with c2 at the far end of the text in
// both. An unknown anchor code is placed like code 7, top-left.
TEST_F(TextExchangeTest, ReadingBuildsTheCornersFromTheAnchor) {
    struct Case {
        const char* name;
        Text_StructDF s;
        DPT c[4];
        double height, width;
        uint8_t flags;
    };
    const Case cases[] = {
        {"bottom-left", SxfText("ABC", 10, 20, 3, 9, 0, 0, 1, 1),
         {{10, 23}, {19, 23}, {19, 20}, {10, 20}}, 3, 3, 0},
        {"centre", SxfText("ABC", 10, 20, 3, 9, 0, 0, 5, 1),
         {{5.5, 21.5}, {14.5, 21.5}, {14.5, 18.5}, {5.5, 18.5}}, 3, 3, 0},
        {"top-right", SxfText("ABC", 10, 20, 3, 9, 0, 0, 9, 1),
         {{1, 20}, {10, 20}, {10, 17}, {1, 17}}, 3, 3, 0},
        {"no such anchor", SxfText("ABC", 10, 20, 3, 9, 0, 0, 0, 1),
         {{10, 20}, {19, 20}, {19, 17}, {10, 17}}, 3, 3, 0},
        {"spaced", SxfText("ABC", 0, 0, 2, 10, 0.5, 0, 7, 1),
         {{0, 0}, {10, 0}, {10, -2}, {0, -2}}, 2, 3, 0},
        {"vertical top-right", SxfText(kTwoWide, 0, 0, 10, 4, 2, 0, 9, 2),
         {{0, 0}, {0, -10}, {-4, -10}, {-4, 0}}, 4, 4, kTextVertical},
        {"vertical bottom-left", SxfText(kTwoWide, 0, 0, 10, 4, 2, 0, 1, 2),
         {{4, 10}, {4, 0}, {0, 0}, {0, 10}}, 4, 4, kTextVertical},
        {"vertical centre", SxfText(kTwoWide, 0, 0, 10, 4, 2, 0, 5, 2),
         {{2, 5}, {2, -5}, {-2, -5}, {-2, 5}}, 4, 4, kTextVertical},
        {"vertical middle-right", SxfText(kTwoWide, 0, 0, 10, 4, 2, 0, 6, 2),
         {{0, 5}, {0, -5}, {-4, -5}, {-4, 5}}, 4, 4, kTextVertical},
        // One single-byte and one double-byte character make 1.5 cells.
        {"mixed", SxfText(kMixed, 0, 0, 3, 6, 0, 0, 7, 1),
         {{0, 0}, {6, 0}, {6, -3}, {0, -3}}, 3, 4, 0},
        // Turned about the anchor itself, not about the shifted box.
        {"turned", SxfText("AB", 0, 0, 2, 4, 0, 90, 7, 1),
         {{0, 0}, {0, 4}, {2, 4}, {2, 0}}, 2, 2, 0},
        {"turned bottom-left", SxfText("AB", 0, 0, 2, 4, 0, 90, 1, 1),
         {{-2, 0}, {-2, 4}, {0, 4}, {0, 0}}, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is const and the exchange takes a pointer to a record it could change, so it
        // gets a copy.
        Text_StructDF s = c.s;
        S_WORD r;
        // Makes any field that the reader leaves unset visible, such as the group, which the plain
        // variant must set to 0.
        std::memset(&r, 0x5A, sizeof r);
        EXPECT_EQ(port_.Exchange(&s, &r), 1);
        ExpectPoint(r.c1, c.c[0].x, c.c[0].y, 1e-9);
        ExpectPoint(r.c2, c.c[1].x, c.c[1].y, 1e-9);
        ExpectPoint(r.c3, c.c[2].x, c.c[2].y, 1e-9);
        ExpectPoint(r.c4, c.c[3].x, c.c[3].y, 1e-9);
        EXPECT_NEAR(+r.height, c.height, 1e-12);
        EXPECT_NEAR(+r.width, c.width, 1e-12);
        EXPECT_EQ(+r.header.flags, c.flags);
        EXPECT_EQ(+r.header.group, 0);
        EXPECT_EQ(+r.spacing, c.s.spc);
        EXPECT_EQ(+r.slant, 15);
        EXPECT_STREQ(r.text, c.s.str);
    }
}

// A native text stores no anchor code, so the original one isn't recovered. Writing uses c1 and
// calls it 7 for horizontal or 9 for vertical text: the bottom-left text at (10, 20) with height 3
// comes back as top-left at (10, 23). The size is that of the whole box again, and an angle of -30
// returns as 330.
TEST_F(TextExchangeTest, WritingTakesAnchorSizeAndAngleFromTheCorners) {
    struct Case {
        const char* name;
        Text_StructDF s;
        double x, y;
        int anchor, direct;
        double height, width, angle;
    };
    const Case cases[] = {
        {"bottom-left", SxfText("ABC", 10, 20, 3, 9, 0, 0, 1, 1), 10, 23, 7, 1, 3, 9, 0},
        {"centre", SxfText("ABC", 10, 20, 3, 9, 0, 0, 5, 1), 5.5, 21.5, 7, 1, 3, 9, 0},
        {"vertical", SxfText(kTwoWide, 0, 0, 10, 4, 2, 0, 9, 2), 0, 0, 9, 2, 10, 4, 0},
        {"turned", SxfText("AB", 0, 0, 2, 4, 0, 90, 7, 1), 0, 0, 7, 1, 2, 4, 90},
        {"turned back", SxfText("AB", 0, 0, 2, 4, 0, -30, 7, 1), 0, 0, 7, 1, 2, 4, 330},
        {"vertical turned", SxfText(kTwoWide, 0, 0, 10, 4, 2, 45, 9, 2), 0, 0, 9, 2, 10, 4, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text_StructDF in = c.s;
        S_WORD r;
        port_.Exchange(&in, &r);
        // Two places, because one native text can become two SXF texts; the return value tells how
        // many were filled.
        Text_StructDF out[2]{};
        ASSERT_EQ(port_.Exchange(&r, out), 1);
        EXPECT_NEAR(out[0].text_x, c.x, 1e-9);
        EXPECT_NEAR(out[0].text_y, c.y, 1e-9);
        EXPECT_EQ(out[0].b_pnt, c.anchor);
        EXPECT_EQ(out[0].direct, c.direct);
        EXPECT_NEAR(out[0].height, c.height, 1e-9);
        EXPECT_NEAR(out[0].width, c.width, 1e-9);
        EXPECT_NEAR(out[0].angle, c.angle, 1e-9);
        EXPECT_EQ(out[0].spc, c.s.spc);
        EXPECT_EQ(out[0].slant, 15);
        EXPECT_STREQ(out[0].str, c.s.str);
    }
}

// A rise of 0.001 over 10 is about 0.006 degrees and must come out as 0 within 1e-9, so it is
// snapped and not merely small. Angles well away from level, such as 45 and 270, are kept.
TEST_F(TextExchangeTest, ANearlyLevelBaseLineIsWrittenLevel) {
    struct Case {
        DPT p1, p2;
        double angle;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0.001}, 0},
        {{0, 0}, {10, -0.001}, 0},
        // A base line running exactly right to left counts as level too.
        {{10, 0}, {0, 0}, 0},
        {{0, 0}, {10, 10}, 45},
        {{0, 0}, {0, -10}, 270},
    };
    for (const Case& c : cases) {
        // The lower corners repeat the upper ones, leaving a box without height, so the angle can
        // depend only on c1 and c2.
        S_WORD r = NativeText("AB", c.p1, c.p2, c.p2, c.p1, 2, 2, 0);
        Text_StructDF out[2]{};
        port_.Exchange(&r, out);
        EXPECT_NEAR(out[0].angle, c.angle, 1e-9) << c.p2.x << "," << c.p2.y;
    }
}

// Sharing the box length among no characters would divide by zero. The size along the text, width
// when horizontal and height when vertical, becomes 0 instead, and the exchange still returns 1.
TEST_F(TextExchangeTest, ATextWithoutCharactersIsMarkedNotDividedBy) {
    for (int direct : {1, 2}) {
        Text_StructDF s = SxfText("", 10, 20, 3, 9, 0.5, 0, 1, direct);
        S_WORD r;
        EXPECT_EQ(port_.Exchange(kDoubleGroup, &s, &r), 1);
        // The empty string is the mark the reader drops it by.
        EXPECT_EQ(r.text[0], '\0');
        EXPECT_EQ(+r.header.group, kDoubleGroup);
        EXPECT_TRUE(std::isfinite(+r.height));
        EXPECT_TRUE(std::isfinite(+r.width));
        EXPECT_EQ(direct == 2 ? +r.height : +r.width, 0.0);
        // An infinite or NaN size would also spread into the corners computed for the record.
        EXPECT_TRUE(std::isfinite(r.c3.x) && std::isfinite(r.c3.y));
    }
}

TEST_F(TextExchangeTest, CodesOfTheTextHeader) {
    struct Case {
        int16_t layer, font;
        int32_t layerCode, fontCode;
    };
    // Valid numbers map to table codes, 3 to 103 and 2 to 402. Numbers beyond the tables or
    // negative must not be used as an index and fall back to layer code 0 and font code 1.
    for (const Case& c : {Case{3, 2, 103, 402}, Case{300, 300, 0, 1}, Case{-1, -1, 0, 1}}) {
        S_WORD r = NativeText("A", {0, 1}, {1, 1}, {1, 0}, {0, 0}, 1, 1, 0);
        r.header.layer = c.layer;
        r.header.font = c.font;
        Text_StructDF out[2]{};
        port_.Exchange(&r, out);
        EXPECT_EQ(out[0].layer, c.layerCode) << c.layer;
        EXPECT_EQ(out[0].font, c.fontCode) << c.font;
    }

    // The reading direction searches for the code instead and stores its native number, so layer
    // code 7 becomes layer 2 and font code 2 becomes font 1.
    Text_StructDF s = SxfText("A", 0, 0, 1, 1, 0, 0, 7, 1);
    s.layer = 7;
    s.color = 17;
    s.font = 2;
    S_WORD r;
    port_.Exchange(&s, &r);
    EXPECT_EQ(+r.header.layer, 2);
    EXPECT_EQ(+r.header.colour, 0x0000FF00);
    EXPECT_EQ(+r.header.font, 1);
}

TEST_F(TextExchangeTest, AnElementTextItemIsReadNoFurtherThanItsText) {
    // The item ends 381 bytes before a text record would; ASan sees any
    // read past it.
    auto item = std::make_unique<TEXT>();
    std::memset(item.get(), 0, sizeof(TEXT));
    item->c1 = DPT{0, 2};
    item->c2 = DPT{4, 2};
    item->c3 = DPT{4, 0};
    item->c4 = DPT{0, 0};
    item->height = 2;
    item->width = 2;
    std::strcpy(item->text, "12");
    Text_StructDF out[2]{};
    // The cast works only while both record types lay out their fields alike up to the text. The
    // writer must therefore stop at the terminating zero and not copy a whole S_WORD.
    EXPECT_EQ(port_.Exchange(reinterpret_cast<S_WORD*>(item.get()), out), 1);
    EXPECT_STREQ(out[0].str, "12");
    EXPECT_NEAR(out[0].width, 4, 1e-12);
}

// The first part takes at most 256 bytes and never half a character. After 255 single bytes the
// double-byte character moves whole to the second part; when it ends exactly on byte 256 it stays
// in the first. Whether a byte starts a character can only be told by stepping from the beginning:
// judged alone, the trail byte at position 256 would look like a lead byte and be cut off.
TEST_F(TextExchangeTest, ALongNativeTextIsWrittenAsTwoTexts) {
    struct Case {
        const char* name;
        std::string text;
        int parts;
        size_t firstBytes;
    };
    const std::string wide = "\x82\xa0";
    const std::string creep = "\x82\x9f";  // its trail byte could begin a character
    const Case cases[] = {
        {"256 bytes", std::string(256, 'A'), 1, 256},
        {"257 bytes", std::string(257, 'A'), 2, 256},
        {"a character over the cut", std::string(255, 'A') + wide, 2, 255},
        {"a character ending at the cut", std::string(254, 'A') + creep + wide, 2, 256},
        {"400 bytes", std::string(400, 'B'), 2, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S_WORD r = NativeText(c.text, {0, 10}, {800, 10}, {800, 0}, {0, 0}, 10, 2, 0.5);
        // The split has to work on copies, since the caller goes on using its record.
        const S_WORD before = r;
        Text_StructDF out[2]{};
        ASSERT_EQ(port_.Exchange(&r, out), c.parts);
        EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0) << "the caller's record is kept";
        EXPECT_EQ(std::strlen(out[0].str), c.firstBytes);
        // Joined again the parts must give the full text, so no byte is lost or repeated at the
        // cut.
        EXPECT_EQ(std::string(out[0].str) + (c.parts == 2 ? out[1].str : ""), c.text);
    }
}

TEST_F(TextExchangeTest, TheSecondPartStartsWhereTheFirstEnds) {
    // 300 characters of width 2 and spacing 0.5 from (0, 10) to (749.5, 10);
    // the first part holds 256 of them.
    S_WORD r = NativeText(std::string(300, 'A'), {0, 10}, {749.5, 10}, {749.5, 0}, {0, 0}, 10,
                          2, 0.5);
    Text_StructDF out[2]{};
    ASSERT_EQ(port_.Exchange(&r, out), 2);
    const double first = 256 * 2 + 255 * 0.5;  // 639.5
    EXPECT_NEAR(out[0].text_x, 0, 1e-9);
    EXPECT_NEAR(out[0].text_y, 10, 1e-9);
    EXPECT_NEAR(out[0].width, first, 1e-9);
    // The second text begins right at the end of the first one's last character, at 639.5, without
    // skipping the gap of 0.5 that follows it.
    EXPECT_NEAR(out[1].text_x, first, 1e-9);
    EXPECT_NEAR(out[1].text_y, 10, 1e-9);
    // This leaves 749.5 - 639.5 = 110, which is 0.5 more than the 44 remaining characters need (44
    // * 2 + 43 * 0.5 = 109.5), because the gap at the cut goes to the second part.
    EXPECT_NEAR(out[1].width, 749.5 - first, 1e-9);
    EXPECT_NEAR(out[0].height, 10, 1e-9);
    EXPECT_NEAR(out[1].height, 10, 1e-9);
    EXPECT_EQ(out[0].b_pnt, 7);
    EXPECT_EQ(out[1].b_pnt, 7);

    // Turned by 30 degrees the second anchor lies along the base line.
    const double a = 30 * 3.1415926535898 / 180;
    const DPT p1{5, 5};
    // Gives the point d along the turned base line from p1 and up at right angles to it, so the
    // box's lower corners use -10.
    auto along = [&](double d, double up) {
        return DPT{p1.x + d * std::cos(a) - up * std::sin(a), p1.y + d * std::sin(a) + up * std::cos(a)};
    };
    S_WORD t = NativeText(std::string(300, 'A'), along(0, 0), along(749.5, 0), along(749.5, -10),
                          along(0, -10), 10, 2, 0.5);
    // The group's scale of 2 must change neither positions nor sizes: the expected values are
    // those of the plain variant.
    ASSERT_EQ(port_.Exchange(kDoubleGroup, &t, out), 2);
    const DPT second = along(first, 0);
    EXPECT_NEAR(out[1].text_x, second.x, 1e-9);
    EXPECT_NEAR(out[1].text_y, second.y, 1e-9);
    // Both parts take the full text's direction, read from the corners, as the record's angle
    // field is 0.
    EXPECT_NEAR(out[0].angle, 30, 1e-9);
    EXPECT_NEAR(out[1].angle, 30, 1e-9);
    EXPECT_NEAR(out[1].height, 10, 1e-9);
}

}  // namespace
}  // namespace sxf_exchange_text_test
}  // namespace sxfexchangetest
