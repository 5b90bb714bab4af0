// Text placing along a line. In the plain drawing a base point (x, y) of
// group 0 shows at window pixel (x + 210, 148.5 - y).
#include <cstring>

#include "grid_fixture.h"
#include "listcommon/test_drawing.h"

namespace {

using listcommon::testing::MakeLine;

class WordPositionTest : public GridTest {
protected:
    static TEXT Word(const char* chars) {
        TEXT word{};
        word.width = 2;
        word.height = 3;
        std::strncpy(word.text, chars, sizeof word.text - 1);
        return word;
    }
};

TEST_F(WordPositionTest, ReadsAlongTheLineOnTheSideOfThePoint) {
    const struct {
        const char* name;
        LINE line;
        POINT pt;
        double angle;
    } cases[] = {
        {"horizontal, point on it", MakeLine(0, 0, 0.5, 100, 0.5), {260, 148}, 0},
        {"horizontal, point above", MakeLine(0, 0, 0.5, 100, 0.5), {260, 20}, 0},
        {"horizontal, point below", MakeLine(0, 0, 0.5, 100, 0.5), {260, 149}, kPi},
        {"vertical, point on it", MakeLine(0, 0, 0, 0, 100), {210, 100}, kPi / 2},
        {"vertical, point left", MakeLine(0, 0, 0, 0, 100), {100, 100}, kPi / 2},
        {"vertical, point right", MakeLine(0, 0, 0, 0, 100), {211, 100}, 3 * kPi / 2},
        {"no length, point left", MakeLine(0, 10, 10.5, 10, 10.5), {219, 0}, kPi / 2},
        {"no length, point right", MakeLine(0, 10, 10.5, 10, 10.5), {221, 300}, 3 * kPi / 2},
        {"rising, point above", MakeLine(0, 0, 0, 100, 100), {210, 48}, kPi / 4},
        {"rising, point below", MakeLine(0, 0, 0, 100, 100), {310, 148}, 5 * kPi / 4},
        {"rising drawn backwards, point above", MakeLine(0, 100, 100, 0, 0), {210, 48}, kPi / 4},
        {"falling, point above", MakeLine(0, 0, 100, 100, 0), {310, 48}, 7 * kPi / 4},
        {"falling, point below", MakeLine(0, 0, 100, 100, 0), {210, 148}, 3 * kPi / 4},
    };
    for (const auto& c : cases) {
        TEXT word = Word("123");
        ASSERT_EQ(list.GetWordPosition(c.pt, &word, &c.line), 1) << c.name;
        EXPECT_NEAR(word.angle, c.angle, 1e-12) << c.name;
    }
}

TEST_F(WordPositionTest, BoxIsCentredOnTheLineAndLiftedOffIt) {
    const LINE line = MakeLine(0, 0, 0.5, 100, 0.5);  // shown at y = 148 from x = 210 to 310
    // Three characters of width 2 and height 3 at rate 1: a box 6 by 3,
    // lifted by half its height and the dimension text offset of 1.
    TEXT above = Word("123");
    ASSERT_EQ(list.GetWordPosition(POINT{260, 100}, &above, &line), 1);
    EXPECT_PT_NEAR(257, 144, above.c1, 1e-9);
    EXPECT_PT_NEAR(263, 144, above.c2, 1e-9);
    EXPECT_PT_NEAR(263, 147, above.c3, 1e-9);
    EXPECT_PT_NEAR(257, 147, above.c4, 1e-9);

    // Below the line the box is turned half a turn and stands below it,
    // its reading direction from right to left on the screen.
    TEXT below = Word("123");
    ASSERT_EQ(list.GetWordPosition(POINT{260, 200}, &below, &line), 1);
    EXPECT_PT_NEAR(263, 152, below.c1, 1e-9);
    EXPECT_PT_NEAR(257, 152, below.c2, 1e-9);
    EXPECT_PT_NEAR(257, 149, below.c3, 1e-9);
    EXPECT_PT_NEAR(263, 149, below.c4, 1e-9);
}

TEST_F(WordPositionTest, CountsCharactersNotBytesAndScalesByTheDisplayRate) {
    CZemInfo::xRate[0] = 2;
    CZemInfo::yRate[0] = 2;
    const LINE line = MakeLine(0, 0, 0, 100, 0);
    TEXT word = Word("寸法");  // two double-byte characters
    ASSERT_EQ(std::strlen(word.text), 4u);
    ASSERT_EQ(list.GetWordPosition(POINT{0, 0}, &word, &line), 1);
    EXPECT_NEAR(word.c2.x - word.c1.x, 2 * 2 * 2, 1e-9) << "2 characters of width 2 at rate 2";
    EXPECT_NEAR(word.c4.y - word.c1.y, 3 * 2, 1e-9);
}

TEST_F(WordPositionTest, FullTextFigureIsPlacedTheSameWay) {
    const LINE line = MakeLine(0, 0, 0.5, 100, 0.5);
    S_WORD word{};
    word.width = 2;
    word.height = 3;
    std::strcpy(word.text, "123");
    ASSERT_EQ(list.GetWordPosition(POINT{260, 100}, &word, &line), 1);
    EXPECT_PT_NEAR(257, 144, word.c1, 1e-9);
    EXPECT_PT_NEAR(263, 147, word.c3, 1e-9);
}

TEST_F(WordPositionTest, LineInAGroupThatCannotBeShownIsRefused) {
    const LINE line = MakeLine(9, 0, 0, 100, 0);
    TEXT word = Word("1");
    const TEXT before = word;
    EXPECT_EQ(list.GetWordPosition(POINT{0, 0}, &word, &line), 0);
    EXPECT_EQ(std::memcmp(&word, &before, sizeof word), 0);
}

}  // namespace
