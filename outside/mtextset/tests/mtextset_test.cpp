/*
 * Checks how texts are cut into lines, how each line is placed and measured, and how the store
 * keeps its records. MakeText builds a record that borrows the caller's string; the line tests
 * hand it straight to the list's const methods and leave the static store alone. The store tests
 * run in a fixture that empties the store around each test, since records outlive the list object.
 * The extents test goes both ways, with a single record and with the whole list.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mtextset/mtextset.h"
#include "platform/ids.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A multi-line text whose block has corner 1 at `corner`, is `height` high
// and turned by `angle`, with character height 4, width 2 and spacing 1.
// The text length excludes the buffer's zero.
MTEXT MakeText(std::string& buffer, DPT corner = {0, 30}, double height = 30, double angle = 0) {
    MTEXT text{};
    text.head.header.id = 77;
    text.head.header.flags = 0x04;
    text.head.header.group = 2;
    text.head.header.layer = 5;
    text.head.header.colour = 0x123456;
    text.head.header.font = 3;
    // y grows upwards: at angle 0 down is (0, -1) and along is (1, 0); a quarter turn makes them
    // (1, 0) and (0, 1).
    const DPT down{std::sin(angle), -std::cos(angle)};
    const DPT along{std::cos(angle), std::sin(angle)};
    text.head.c1 = corner;
    // The block is 40 wide whatever its text, so a line box of any other width must have been
    // measured from the line's cells.
    text.head.c2 = {corner.x + 40 * along.x, corner.y + 40 * along.y};
    text.head.c4 = {corner.x + height * down.x, corner.y + height * down.y};
    text.head.c3 = {text.head.c4.x + 40 * along.x, text.head.c4.y + 40 * along.y};
    text.head.height = 4;
    text.head.width = 2;
    text.head.spacing = 1;
    text.head.angle = angle;
    text.head.text_bytes = static_cast<int32_t>(buffer.size());
    // The record points into the caller's string, which has to outlive it and must not grow
    // meanwhile.
    text.text = buffer.data();
    return text;
}

void ExpectPoint(const DPT& actual, double x, double y) {
    // The sine and cosine of a turned block leave rounding errors, so points are compared with a
    // tolerance.
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
}

TEST(MtextLines, LinesAreCutAtCrLfOnly) {
    struct Case {
        const char* text;
        int lines;
        const char* last;  // the text of the last line
    } cases[] = {
        {"", 0, nullptr},
        {"one", 1, "one"},
        {"one\r\ntwo", 2, "two"},
        {"one\r\ntwo\r\n", 2, "two"},         // a break at the very end opens no line
        {"one\r\n\r\nthree", 3, "three"},     // an empty line in the middle counts
        {"one\r\n\r\n", 2, ""},               // ... and before the final break
        {"\r\n", 1, ""},
        {"one\ntwo\rthree", 1, "one\ntwo\rthree"},  // bare LF and CR stay in the line
        {"表\r\nソ", 2, "ソ"},                 // double-byte characters keep their bytes
    };
    CMtextList list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string buffer = c.text;
        MTEXT text = MakeText(buffer);
        ASSERT_EQ(list.GetLineno(&text), c.lines);
        S_WORD word{};
        EXPECT_EQ(list.GetStext(&text, c.lines, &word), 0);
        if (c.lines == 0) continue;
        ASSERT_EQ(list.GetStext(&text, c.lines - 1, &word), 1);
        EXPECT_STREQ(word.text, c.last);
    }
}

TEST(MtextLines, TheTextEndsAtItsLengthOrAnEarlierZero) {
    // There is no zero in the array, and the X lies just beyond the five bytes of the text:
    // reading on past the length would give "cX".
    char unterminated[6] = {'a', 'b', '\r', '\n', 'c', 'X'};
    MTEXT text{};
    text.head.text_bytes = 5;
    text.text = unterminated;
    CMtextList list;
    S_WORD word{};
    EXPECT_EQ(list.GetLineno(&text), 2);
    ASSERT_EQ(list.GetStext(&text, 1, &word), 1);
    EXPECT_STREQ(word.text, "c");

    // The zero at index 2 ends the text before its CR LF, which leaves one line although the
    // length covers all seven bytes.
    char early[] = "ab\0\r\ncd";
    text.head.text_bytes = 7;
    text.text = early;
    EXPECT_EQ(list.GetLineno(&text), 1);

    // The length is still 7 here, but without a buffer there are no lines.
    text.text = nullptr;
    EXPECT_EQ(list.GetLineno(&text), 0);
    EXPECT_EQ(list.GetLineno(nullptr), 0);
}

TEST(MtextLines, EachLineIsATextFigureOnePitchBelowThePrevious) {
    // Block 30 high with three lines: they start 10 apart.
    std::string buffer = "top\r\nmid\r\nlow";
    MTEXT text = MakeText(buffer);
    S_WORD word{};
    ASSERT_EQ(CMtextList().GetStext(&text, 1, &word), 1);
    EXPECT_STREQ(word.text, "mid");
    // Three cells of width 2 and two gaps of 1.
    ExpectPoint(word.c1, 0, 20);
    ExpectPoint(word.c2, 8, 20);
    // The box is one character height high, not one step: 20 - 4 = 16.
    ExpectPoint(word.c3, 8, 16);
    ExpectPoint(word.c4, 0, 16);
    EXPECT_EQ(+word.header.id, 77);
    EXPECT_EQ(+word.header.flags, 0x04);
    EXPECT_EQ(+word.header.group, 2);
    EXPECT_EQ(+word.header.layer, 5);
    EXPECT_EQ(+word.header.colour, 0x123456);
    EXPECT_EQ(+word.header.font, 3);
    EXPECT_DOUBLE_EQ(+word.height, 4.0);
    EXPECT_DOUBLE_EQ(+word.width, 2.0);
    EXPECT_DOUBLE_EQ(+word.spacing, 1.0);
    EXPECT_DOUBLE_EQ(+word.slant, 0.0);
}

TEST(MtextLines, LinesOfATurnedBlockMoveDownItsOwnFrame) {
    // Turned a quarter: "down" is +x and the line runs along +y.
    std::string buffer = "a\r\nb\r\nmid";
    MTEXT text = MakeText(buffer, {10, 10}, 30, kPi / 2);
    S_WORD word{};
    ASSERT_EQ(CMtextList().GetStext(&text, 2, &word), 1);
    ExpectPoint(word.c1, 30, 10);
    ExpectPoint(word.c2, 30, 18);
    ExpectPoint(word.c3, 34, 18);
    ExpectPoint(word.c4, 34, 10);
    EXPECT_DOUBLE_EQ(+word.angle, kPi / 2);
}

TEST(MtextLines, WidthCountsHalfCellsForSingleBytesAmongDoubleBytes) {
    struct Case {
        const char* text;
        double width;  // character width 2, spacing 1
    } cases[] = {
        {"", 0},
        {"a", 2},
        {"abc", 3 * 2 + 2 * 1},
        {"表示", 2 * 2 + 1 * 1},
        {"ab表", (0.5 + 0.5 + 1) * 2 + 2 * 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string buffer = c.text;
        MTEXT text = MakeText(buffer);
        // Without a double-byte character a letter takes a whole cell: "abc" is 3 × 2 + 2 = 8
        // wide. Next to one it takes half, so "ab表" has two cells and two gaps: 2 × 2 + 2 = 6.
        EXPECT_DOUBLE_EQ(CMtextList().GetWide(&text), c.width);
        S_WORD word{};
        if (c.width == 0) continue;
        ASSERT_EQ(CMtextList().GetStext(&text, 0, &word), 1);
        EXPECT_NEAR(word.c2.x - word.c1.x, c.width, 1e-12);
    }
}

TEST(MtextLines, ABlockLaidOutByItsSizesHoldsEveryLine) {
    for (const char* content : {"one", "a\r\nlonger line\r\nb", "x\r\n\r\n\r\ny\r\n"}) {
        SCOPED_TRACE(content);
        std::string buffer = content;
        MTEXT text = MakeText(buffer);
        CMtextList list;
        const double wide = list.GetWide(&text);
        const double high = list.GetHeight(&text);
        const int lines = list.GetLineno(&text);
        EXPECT_DOUBLE_EQ(high, lines * CMtextList::kLinePitch * 4);
        // The block is built again with the height just measured, so its lines start 1.5 × 4 = 6
        // apart. With three lines it is 18 high, and the last line's bottom lies 2 × 6 + 4 = 16
        // down.
        text = MakeText(buffer, {5, 50}, high, 0.3);
        double widest = 0;
        for (int i = 0; i < lines; ++i) {
            S_WORD word{};
            ASSERT_EQ(list.GetStext(&text, i, &word), 1);
            // The block is turned by 0.3, so the width is the distance between the corners; the
            // difference in x alone would be too small.
            widest = std::max(widest, std::hypot(word.c2.x - word.c1.x, word.c2.y - word.c1.y));
            // The line's bottom stays within the block.
            const double depth = std::hypot(word.c4.x - text.head.c1.x, word.c4.y - text.head.c1.y);
            EXPECT_LE(depth, high + 1e-9);
        }
        // The widest line fetched has to agree with GetWide, which was asked before the block was
        // turned: neither angle nor block size enters the width.
        EXPECT_NEAR(widest, wide, 1e-9);
    }
}

TEST(MtextLines, LongLinesAreCutOnACharacterBoundary) {
    // 399 single bytes, then a double-byte character that would end at 401.
    std::string buffer(399, 'a');
    buffer += "表";
    MTEXT text = MakeText(buffer);
    S_WORD word{};
    ASSERT_EQ(CMtextList().GetStext(&text, 0, &word), 1);
    // The result is 399 and not 400, because the double-byte character is dropped whole; its first
    // byte alone would be no character.
    EXPECT_EQ(std::strlen(word.text), 399u);
}

// ---------------------------------------------------------------- the store

class MtextStoreTest : public testing::Test {
protected:
    // The store belongs to the process, so records left by an earlier test would still be in it.
    void SetUp() override {
        list.FreeMemory();
        ResetIdsForTesting();
    }
    // This runs after a failed assertion too, so a broken test leaves no records to the next.
    void TearDown() override { list.FreeMemory(); }

    // The string is gone when this returns, so whatever a test reads later has to be the list's
    // own copy.
    int Append(const char* content) {
        std::string buffer = content;
        MTEXT text = MakeText(buffer);
        return list.MakeMtext(&text);
    }
    // Takes text_bytes bytes instead of stopping at the zero, so a wrong stored length shows up.
    std::string TextAt(long i) const {
        return std::string(CMtextList::data[i].text, static_cast<size_t>(CMtextList::data[i].head.text_bytes));
    }

    CMtextList list;
};

TEST_F(MtextStoreTest, AppendsKeepTheirOwnCopiesAndFreshIds) {
    std::string buffer = "first\r\nline";
    MTEXT text = MakeText(buffer);
    ASSERT_EQ(list.MakeMtext(&text), 1);
    buffer[0] = 'X';  // the caller's buffer is its own
    ASSERT_EQ(Append("second"), 1);
    ASSERT_EQ(CMtextList::No, 2);
    EXPECT_EQ(TextAt(0), "first\r\nline");
    // The text has 5 + 2 + 4 = 11 bytes, so index 11 is the extra byte of the list's buffer.
    EXPECT_EQ(CMtextList::data[0].text[11], '\0');
    EXPECT_EQ(+CMtextList::data[0].head.header.group, 2);
    EXPECT_NE(+CMtextList::data[0].head.header.id, +CMtextList::data[1].head.header.id);
    EXPECT_EQ(+text.head.header.id, +CMtextList::data[0].head.header.id);  // the caller learns the new id
}

TEST_F(MtextStoreTest, UnsoundTextsAreRefused) {
    MTEXT negative{};
    negative.head.text_bytes = -1;
    MTEXT missing{};
    missing.head.text_bytes = 3;
    // The cast gives all three elements one type; with a bare nullptr the braced list would not
    // compile.
    for (MTEXT* text : {&negative, &missing, static_cast<MTEXT*>(nullptr)}) {
        EXPECT_EQ(list.MakeMtext(text), 0);
    }
    EXPECT_EQ(CMtextList::No, 0);
    MTEXT empty{};
    EXPECT_EQ(list.MakeMtext(&empty), 1);  // no text at all is a text of no lines
    EXPECT_EQ(list.GetLineno(&CMtextList::data[0]), 0);
}

TEST_F(MtextStoreTest, DeleteMovesTheLastTextIntoTheSlot) {
    for (const char* content : {"a", "b", "c", "d"}) ASSERT_EQ(Append(content), 1);
    // From a, b, c, d the last text goes into slot 1, which leaves a, d, c: the order of the texts
    // is not kept.
    ASSERT_EQ(list.Delete(1), 1);
    ASSERT_EQ(CMtextList::No, 3);
    EXPECT_EQ(TextAt(0), "a");
    EXPECT_EQ(TextAt(1), "d");
    EXPECT_EQ(TextAt(2), "c");
    ASSERT_EQ(list.Delete(2), 1);  // the last one: nothing moves
    EXPECT_EQ(CMtextList::No, 2);
    // Two texts are left, so 2 is the first index past the end.
    for (long bad : {-1L, 2L, 100L}) EXPECT_EQ(list.Delete(bad), 0);
    EXPECT_EQ(CMtextList::No, 2);
}

TEST_F(MtextStoreTest, GrowsPastManyBlocks) {
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Append(std::to_string(i).c_str()), 1);
    ASSERT_EQ(CMtextList::No, 1000);
    // The first text has been through all the growing of the array and must still have its bytes.
    EXPECT_EQ(TextAt(0), "0");
    EXPECT_EQ(TextAt(999), "999");
}

TEST_F(MtextStoreTest, ADrawingDroppedFromOutsideLeavesOldSlotsAlone) {
    ASSERT_EQ(Append("old"), 1);
    // The pointer is taken now because the next append writes over slot 0, and with it the only
    // other reference to this buffer.
    char* stale = CMtextList::data[0].text;
    CMtextList::No = 0;  // what the new-drawing command does
    ASSERT_EQ(Append("new"), 1);
    EXPECT_EQ(TextAt(0), "new");
    EXPECT_EQ(list.Delete(0), 1);
    EXPECT_EQ(list.FreeMemory(), 1);
    delete[] stale;  // dropped from outside, so no longer the list's to free
}

TEST_F(MtextStoreTest, AnArrayFromOutsideIsOnlyRead) {
    std::string buffer = "outside";
    // Both records share one string's buffer and the array lies on the stack, so the list could
    // neither release nor enlarge any of it.
    MTEXT foreign[2] = {MakeText(buffer), MakeText(buffer)};
    CMtextList::data = foreign;
    CMtextList::No = 2;
    EXPECT_EQ(Append("x"), 0);
    EXPECT_EQ(list.Delete(0), 0);
    DPT lo{};
    DPT hi{};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(list.FreeMemory(), 1);  // forgets the array without freeing it
    EXPECT_EQ(CMtextList::data, nullptr);
    EXPECT_EQ(CMtextList::No, 0);
    EXPECT_EQ(Append("mine"), 1);
}

TEST_F(MtextStoreTest, ExtentsAreTheBoxesOfTheCorners) {
    std::string buffer = "x";
    // Each corner gives one extreme here: corner 1 the least x, 10; corner 2 the greatest y, 30;
    // corner 3 the greatest x, about 54.6; corner 4 the least y, about -7.3. Leaving out any
    // corner would change the box.
    MTEXT turned = MakeText(buffer, {10, 10}, 20, kPi / 6);
    DPT lo{};
    DPT hi{};
    ASSERT_EQ(list.GetOutsideRect(&turned, &lo, &hi), 1);
    const DPT corners[] = {turned.head.c1, turned.head.c2, turned.head.c3, turned.head.c4};
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const DPT& c : corners) {
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    ExpectPoint(lo, minX, minY);
    ExpectPoint(hi, maxX, maxY);

    DPT keep{-7, -7};
    EXPECT_EQ(list.GetOutsideRect(&keep, &hi), 0);  // an empty list writes nothing
    ExpectPoint(keep, -7, -7);
    ASSERT_EQ(list.MakeMtext(&turned), 1);
    MTEXT far = MakeText(buffer, {-100, 200});
    ASSERT_EQ(list.MakeMtext(&far), 1);
    // The second block spans x from -100 to -60 and y from 170 to 200, so it sets the least x and
    // the greatest y while the turned one keeps the other two.
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    ExpectPoint(lo, -100, minY);
    ExpectPoint(hi, maxX, 200);
}

}  // namespace
