/*
 * Checks the CP932 helpers that class bytes, walk characters, convert to and from Unicode, fill
 * fixed text fields and find separators. Most tests run a table of cases through one helper and
 * compare the result byte for byte. What ties them together is that the second byte of a
 * double-byte character can equal an ASCII one, as 0x5C does, so text has to be read character by
 * character from its start.
 */
#include "platform/sjis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Narrow literals of this file are compiled to CP932 ("ソ" is 0x83 0x5C);
// u8 and u literals stay Unicode.

namespace {

std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::string_view ch : SjisChars(text)) {
        characters.emplace_back(ch);
    }
    return characters;
}

// The cases sit on the edges of the ranges: lead bytes run 0x81-0x9F and 0xE0-0xFC, trail bytes
// 0x40-0xFC with a gap at 0x7F. Bytes between the lead ranges, such as 0xDF, can still be trail
// bytes.
TEST(SjisTest, LeadAndTrailBytes) {
    struct Case {
        unsigned char byte;
        bool lead;
        bool trail;
    } cases[] = {
        {0x3F, false, false}, {0x40, false, true},  {0x5C, false, true}, {0x7C, false, true},
        {0x7F, false, false}, {0x80, false, true},  {0x81, true, true},  {0x9F, true, true},
        {0xA0, false, true},  {0xDF, false, true},  {0xE0, true, true},  {0xFC, true, true},
        {0xFD, false, false}, {0x00, false, false},
    };
    for (const Case& c : cases) {
        // The int cast prints a failing byte as a number instead of a raw character.
        EXPECT_EQ(IsSjisLeadByte(c.byte), c.lead) << int{c.byte};
        EXPECT_EQ(IsSjisTrailByte(c.byte), c.trail) << int{c.byte};
    }
}

TEST(SjisTest, WalksCharactersWithoutPassingTheEnd) {
    EXPECT_EQ(Characters("aソ表|能b"),
              (std::vector<std::string>{"a", "ソ", "表", "|", "能", "b"}));
    // A lead byte at the end, or before a byte that cannot follow it, stands
    // alone.
    EXPECT_EQ(Characters("a\x83"), (std::vector<std::string>{"a", "\x83"}));
    // The line feed, 0x0A, is below the trail range, so it must survive as a character and not be
    // swallowed by the lead byte.
    EXPECT_EQ(Characters("\x83\n"), (std::vector<std::string>{"\x83", "\n"}));
    // A view that ends inside a double-byte character does not read on.
    const std::string text = "ソ";
    EXPECT_EQ(Characters(std::string_view(text.data(), 1)), (std::vector<std::string>{"\x83"}));
    EXPECT_EQ(SjisCharLength(text, 0), 2u);
    // Offset 2 is the end of the text. A loop that steps by this length must test for the end
    // itself, since a step of 0 would never advance.
    EXPECT_EQ(SjisCharLength(text, 2), 0u);
    EXPECT_TRUE(Characters("").empty());
}

TEST(SjisTest, ConvertsJapaneseTextsBothWays) {
    struct Case {
        const char* sjis;
        const char* utf8;
        std::u16string utf16;
    } cases[] = {
        {"ソフト表能力", u8"ソフト表能力", u"ソフト表能力"},
        {"C:\\図面\\表.zem", u8"C:\\図面\\表.zem", u"C:\\図面\\表.zem"},
        {"ｱｲｳ ①Ⅰ髙 ~|", u8"ｱｲｳ ①Ⅰ髙 ~|", u"ｱｲｳ ①Ⅰ髙 ~|"},
        {"", u8"", u""},
    };
    for (const Case& c : cases) {
        std::string utf8;
        std::string sjis;
        std::u16string utf16;
        EXPECT_TRUE(SjisToUtf8(c.sjis, &utf8)) << c.utf8;
        EXPECT_EQ(utf8, c.utf8);
        EXPECT_TRUE(Utf8ToSjis(c.utf8, &sjis)) << c.utf8;
        EXPECT_EQ(sjis, c.sjis);
        EXPECT_TRUE(SjisToUtf16(c.sjis, &utf16)) << c.utf8;
        EXPECT_EQ(utf16, c.utf16);
        // sjis still holds the result of the UTF-8 conversion, so this passes only if the output
        // is replaced, not appended to.
        EXPECT_TRUE(Utf16ToSjis(c.utf16, &sjis)) << c.utf8;
        EXPECT_EQ(sjis, c.sjis);
    }
}

TEST(SjisTest, TakesBothFormsOfTheWaveDashAndMinus) {
    std::string sjis;
    EXPECT_TRUE(Utf8ToSjis(u8"\u301C\uFF5E\u2212\uFF0D", &sjis));
    // Two code points share each byte pair, U+301C and U+FF5E giving 0x81 0x60, so at most one of
    // the two can come back unchanged.
    EXPECT_EQ(sjis, "\x81\x60\x81\x60\x81\x7C\x81\x7C");
}

TEST(SjisTest, ShowsUndefinedBytesAsReplacementAndSaysSo) {
    struct Case {
        // Strings with a length, because the last case holds a zero byte: its four bytes become
        // six in UTF-8, where U+FFFD takes three.
        std::string sjis;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"ab\x83", u8"ab\uFFFD", u"ab\uFFFD"},         // lead byte at the end
        {"\x83\n", u8"\uFFFD\n", u"\uFFFD\n"},         // lead byte before a line feed
        {"A\x85\x40" "B", u8"A\uFFFDB", u"A\uFFFDB"},  // undefined pair: one character
        {std::string("x\0\xFDy", 4), std::string(u8"x\0\uFFFDy", 6),
         std::u16string(u"x\0\uFFFDy", 4)},
    };
    for (const Case& c : cases) {
        std::string utf8;
        std::u16string utf16;
        // False here reports a loss, not a missing result: the output is still filled in, with the
        // replacements in place.
        EXPECT_FALSE(SjisToUtf8(c.sjis, &utf8));
        EXPECT_EQ(utf8, c.utf8);
        EXPECT_FALSE(SjisToUtf16(c.sjis, &utf16));
        EXPECT_EQ(utf16, c.utf16);
    }
}

TEST(SjisTest, RefusesTextsThatCp932CannotHold) {
    std::string sjis = "stale";
    EXPECT_FALSE(Utf8ToSjis(u8"表\U0001F600", &sjis));
    // The first character would convert, yet no partial text is left, and the old content is gone
    // too.
    EXPECT_EQ(sjis, "");
    EXPECT_FALSE(Utf8ToSjis(u8"\u00E9", &sjis));
    EXPECT_FALSE(Utf8ToSjis("\xC3", &sjis));  // cut UTF-8 sequence
    EXPECT_FALSE(Utf16ToSjis(std::u16string(1, char16_t{0xD800}), &sjis));  // lone surrogate
    EXPECT_EQ(sjis, "");
}

TEST(SjisTest, CopyTextFieldCutsOnlyBetweenCharacters) {
    struct Case {
        // The size counts the closing zero: "aソ" is three bytes and needs a field of 4. In a field
        // of 3 the double-byte character is dropped whole and "a" remains.
        size_t field;
        const char* src;
        std::string stored;
        bool whole;
    } cases[] = {
        {4, "aソ", "aソ", true},        // exactly fits
        {4, "aソb", "aソ", false},
        {3, "aソ", "a", false},         // cut before a character that would not fit
        {3, "表能", "表", false},
        {2, "ソ", "", false},
        {1, "", "", true},
        {1, "a", "", false},
        {8, nullptr, "", true},
        {8, "ab\x83", "ab\x83", true},  // a lone lead byte is a character of its own
    };
    for (const Case& c : cases) {
        // Larger than the largest field tested, 8, so the byte just after the field is inside the
        // array and can be checked for the 0xEE fill.
        char field[16];
        std::memset(field, 0xEE, sizeof field);
        EXPECT_EQ(CopyTextField(field, c.field, c.src), c.whole) << c.stored;
        EXPECT_EQ(std::string(field), c.stored);
        // The whole rest of the field is zeroed, not just one byte: "a" in a field of 3 leaves
        // bytes 1 and 2 zero.
        for (size_t i = c.stored.size(); i < c.field; ++i) {
            EXPECT_EQ(field[i], '\0') << c.stored << " byte " << i;
        }
        EXPECT_EQ(static_cast<unsigned char>(field[c.field]), 0xEE) << "wrote past the field";
    }
    EXPECT_FALSE(CopyTextField(nullptr, 4, "a"));
    char untouched = 'x';
    // A field of size 0 has no room even for the closing zero, so an empty text fails as well and
    // nothing is written.
    EXPECT_FALSE(CopyTextField(&untouched, 0, ""));
    EXPECT_EQ(untouched, 'x');
}

TEST(SjisTest, FindsTheRealLastSeparator) {
    struct Case {
        const char* path;
        size_t separator;
    } cases[] = {
        {"C:\\ソフト\\表", 9},  // 0x5C inside "ソ" and "表" is not a separator
        {"C:\\能", 2},
        {"dir/ソ", 3},
        {"C:\\a\\b/c", 6},
        {"表", std::string_view::npos},
        {"", std::string_view::npos},
    };
    for (const Case& c : cases) {
        // The results are byte offsets. In the first path the last separator is at 9, while a
        // plain byte search would stop at 11, the second byte of "表".
        EXPECT_EQ(SjisFindLastPathSeparator(c.path), c.separator) << c.path;
    }
    EXPECT_EQ(SjisFindLast("a|ソ|表", '|'), 4u);
    EXPECT_EQ(SjisFindLast("a|能", '\\'), std::string_view::npos);
}

}  // namespace
