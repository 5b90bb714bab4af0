#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "mtextset/mtextset.h"

namespace {

// A multi-line text whose box runs from (0, 30) at the top to (40, 0).
MTEXT MakeText(std::string& buffer) {
    MTEXT text{};
    text.head.c1 = {0, 30};
    text.head.c2 = {40, 30};
    text.head.c3 = {40, 0};
    text.head.c4 = {0, 0};
    text.head.height = 8;
    text.head.text_bytes = static_cast<int32_t>(buffer.size() + 1);
    text.text = buffer.data();
    return text;
}

TEST(MtextLines, CountsLinesBetweenBreaks) {
    struct Case {
        const char* text;
        int lines;
    } cases[] = {
        {"", 0},
        {"one", 1},
        {"one\ntwo", 2},
        {"one\r\ntwo\r\n", 2},  // a break at the end opens no line
        {"one\n\nthree", 3},    // an empty line in the middle counts
    };
    CMtextList list;
    for (const Case& c : cases) {
        std::string buffer = c.text;
        MTEXT text = MakeText(buffer);
        EXPECT_EQ(list.GetLineno(&text), c.lines) << c.text;
    }
}

TEST(MtextLines, EachLineIsAStripOfTheBoxFromTheTop) {
    std::string buffer = "top\r\nmid\nlow";
    MTEXT text = MakeText(buffer);
    CMtextList list;
    S_WORD word{};
    ASSERT_EQ(list.GetStext(&text, 1, &word), 1);
    EXPECT_STREQ(word.text, "mid");
    EXPECT_DOUBLE_EQ(+word.c1.y, 20.0);
    EXPECT_DOUBLE_EQ(+word.c4.y, 10.0);
    EXPECT_DOUBLE_EQ(+word.c2.x, 40.0);
    EXPECT_DOUBLE_EQ(+word.height, 8.0);
    EXPECT_EQ(list.GetStext(&text, 3, &word), 0);
    EXPECT_EQ(list.GetStext(&text, -1, &word), 0);
}

TEST(MtextLines, LongLinesAreCutOnACharacterBoundary) {
    // 399 single bytes, then a double-byte character that would end at 401.
    std::string buffer(399, 'a');
    buffer += "表";
    MTEXT text = MakeText(buffer);
    S_WORD word{};
    ASSERT_EQ(CMtextList().GetStext(&text, 0, &word), 1);
    EXPECT_EQ(std::strlen(word.text), 399u);
}

TEST(MtextLines, ABufferWithoutItsZeroByteEndsAtItsLength) {
    char bytes[4] = {'a', 'b', '\n', 'c'};
    MTEXT text{};
    text.head.text_bytes = 4;
    text.text = bytes;
    S_WORD word{};
    EXPECT_EQ(CMtextList().GetLineno(&text), 2);
    ASSERT_EQ(CMtextList().GetStext(&text, 1, &word), 1);
    EXPECT_STREQ(word.text, "c");
}

}  // namespace
