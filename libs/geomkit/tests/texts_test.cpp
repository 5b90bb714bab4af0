/*
 * Checks the text helpers of geomkit with tables of inputs and expected results. The first tests
 * cover character counts and widths of mixed one-byte and two-byte text, and the later ones the
 * list names and the splitting of paths. Output buffers are filled with known content beforehand,
 * so a byte that was written, or one that should have been left alone, shows up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "geomkit/texts.h"

namespace {

// The functions under test take unsigned bytes, so that lead bytes such as 0x82 compare as 130 and
// not as a negative char.
const unsigned char* U(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

// Narrow literals are CP932: "表" is 0x95 0x5C and "ソ" 0x83 0x5C, whose
// second byte is a backslash.
TEST(StrLength, CountsDoubleByteCharactersOnce) {
    const struct {
        const char* text;
        int32_t length;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"図面", 2},
        {"a図b", 3},
        {"ab\x82", 3},         // a lone lead byte at the end counts 1
        {"\x82" "a", 1},         // 'a' (0x61) is a trail byte: one character
        {"\x82\x20x", 3},      // lead byte followed by an unfit byte
    };
    for (const auto& c : cases) EXPECT_EQ(str_length(U(c.text)), c.length) << c.text;
}

// A one-byte character takes half a cell once the text also holds a two-byte one: "ab図" is 0.5 +
// 0.5 + 1 = 2, while "abc" alone stays at 3 whole cells.
TEST(StrBlkno, HalfCellsOnlyForMixedTexts) {
    const struct {
        const char* text;
        double cells;
    } cases[] = {
        {"abc", 3.0},
        {"図面", 2.0},
        {"ab図", 2.0},
        {"ab図面", 3.0},
        {"", 0.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(str_blkno(U(c.text)), c.cells) << c.text;
}

TEST(GetListName, SixNamesAtFiftyByteSteps) {
    // Six names of 50 bytes each fill the 300 exactly. The 'x' fill makes a byte the function
    // skipped visible.
    char block[300];
    std::memset(block, 'x', sizeof block);
    EXPECT_EQ(GetListName(3, block), 1);
    const char* expected[] = {"SingleList.3", "DisplayList.3", "WorkList.3",
                              "CompactList.3", "LayerList.3", "TaskList.3"};
    for (int i = 0; i < 6; ++i) {
        const char* name = block + 50 * i;
        EXPECT_STREQ(name, expected[i]);
        // Behind each name the rest of its 50-byte slot must be zero, not just the one terminator.
        for (size_t k = std::strlen(name); k < 50; ++k) ASSERT_EQ(block[50 * i + k], 0) << i << " " << k;
    }
}

TEST(SeparateFileName, SplitsAtTheLastBackslash) {
    const struct {
        const char* path;
        int32_t result;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\dir\\a.zem", 1, "C:\\dir\\", "a.zem"},
        {"C:\\dir\\", 1, "C:\\dir\\", ""},
        {"a.zem", 0, "untouched", "untouched"},
        {"\\a.zem", 0, "untouched", "untouched"},  // only at the first byte
        {"", 0, "untouched", "untouched"},
    };
    for (const auto& c : cases) {
        // A result of 0 must leave both buffers alone, which the preset text proves.
        char folder[360] = "untouched";
        char name[360] = "untouched";
        EXPECT_EQ(SeparateFileName(c.path, folder, name), c.result) << c.path;
        EXPECT_STREQ(folder, c.folder) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
    }
}

TEST(SeparateFileName, RefusesPathsLongerThanItServes) {
    // 3 + 356 = 359 characters is the longest path accepted, and one more is refused. With its
    // terminator the longest takes 360 bytes.
    const std::string longest = "C:\\" + std::string(356, 'a');
    const std::string too_long = longest + "b";
    char folder[400] = "untouched";
    char name[400] = "untouched";
    EXPECT_EQ(SeparateFileName(longest.c_str(), folder, name), 1);
    EXPECT_EQ(std::strlen(name), 356u);
    // The successful call has overwritten the name, so it is preset again before the refusal is
    // checked.
    std::strcpy(name, "untouched");
    EXPECT_EQ(SeparateFileName(too_long.c_str(), folder, name), 0);
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(SeparateFileName(nullptr, folder, name), 0);
}

TEST(PathParts, FolderNameAndExtension) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    } cases[] = {
        {"C:\\dir\\a.zem", "C:\\dir\\", "a", "zem"},
        {"C:\\dir\\a.b.zem", "C:\\dir\\", "a.b", "zem"},
        {"C:\\dir.old\\name", "C:\\dir.old\\", "name", "old\\name"},
        {"C:\\dir\\name", "C:\\dir\\", "name", ""},
        {"name", "", "name", ""},
        // "表" ends in 0x5C: not a separator.
        {"C:\\表\\x.zem", "C:\\表\\", "x", "zem"},
        {"C:\\a\\表", "C:\\a\\", "表", ""},
        {"", "", "", ""},
    };
    // The extension starts behind the last dot of the whole path, even when that dot is in a
    // folder: "C:\dir.old\name" gives "old\name", while the name itself stays "name".
    for (const auto& c : cases) {
        EXPECT_EQ(GetPathName(c.path), c.folder) << c.path;
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(GetFileAttribute(c.path), c.extension) << c.path;
    }
}

TEST(PathParts, TrailByteBackslashIsNotASeparator) {
    // "ソ" is 0x83 0x5C: split bytewise the folder would end inside it.
    EXPECT_EQ(GetPathName("D:\\ソ"), "D:\\");
    // The name starts at the lead byte 0x83, and the dot that ends it is looked for behind the
    // complete character.
    EXPECT_EQ(GetFileName("D:\\ソ.zem"), "ソ");
}

}  // namespace
