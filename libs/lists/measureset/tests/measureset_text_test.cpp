// Dimension texts beside their line, re-forming linear dimensions after
// their measured points moved, and trimming a line at blanked heads.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "measure_fixture.h"
#include "zeminfo/zeminfo.h"

namespace {

// Checks the geometry that CMeasureList works out for a dimension without storing it: the calls
// fill S_WORD, MEASURE, ARROW and LINE objects owned by the test. GetTxtPosition takes the mouse
// in window pixels and the line in base coordinates, and the word corners come back in pixels,
// where y grows downwards. ReMakeForm and ModifyMsrLine work in base coordinates, where y grows
// upwards. The results depend on the text offset and msr_pos in CZemInfo, so the fixture pins both
// around every test.
constexpr double kPi = 3.1415926535898;

class MeasureTextTest : public MeasureTest {
protected:
    // The base fixture goes first here and last in TearDown, so both settings are changed and put
    // back while its set-up stands. They are static and would otherwise carry over into later
    // tests.
    void SetUp() override {
        MeasureTest::SetUp();
        savedOffset_ = CZemInfo::b_mode.dim_text_offset;
        savedDecimals_ = CZemInfo::msr_pos;
        // This is the distance between a text and its line, the 1 that returns in the expected
        // positions below.
        CZemInfo::b_mode.dim_text_offset = 1;
        CZemInfo::msr_pos = 1;
    }
    void TearDown() override {
        CZemInfo::b_mode.dim_text_offset = savedOffset_;
        CZemInfo::msr_pos = savedDecimals_;
        MeasureTest::TearDown();
    }

    // The base-coordinate line that shows between these window pixels.
    static LINE FromPixels(double x1, double y1, double x2, double y2) {
        LINE shown = listcommon::testing::MakeLine(0, x1, y1, x2, y2);
        LINE base{};
        CZemInfo zem;
        zem.DspToBasLine(&shown, &base);
        return base;
    }

    // The width is that of one character, not of the whole word. The zeroed record and the copy of
    // at most size - 1 bytes keep the text terminated even when it is cut.
    static S_WORD Word(const char* text, double width, double height) {
        S_WORD w{};
        std::strncpy(w.text, text, sizeof w.text - 1);
        w.width = width;
        w.height = height;
        return w;
    }

private:
    double savedOffset_ = 0;
    int16_t savedDecimals_ = 0;
};

// Three characters of width 2 make 6, centred on the line's middle at x 200, so the word runs from
// 197 to 203. Above the line it takes y 196 to 199, below it 201 to 204, each time 1 away from y
// 200.
TEST_F(MeasureTextTest, TheValueStandsOnTheMouseSideOfAHorizontalLine) {
    const LINE line = FromPixels(100, 200, 300, 200);
    S_WORD above = Word("abc", 2, 3);
    ASSERT_EQ(list.GetTxtPosition(POINT{150, 150}, 1, &above, &line), 1);
    EXPECT_NEAR(+above.c1.x, 197, 1e-9);
    EXPECT_NEAR(+above.c2.x, 203, 1e-9);
    EXPECT_NEAR(+above.c1.y, 196, 1e-9);
    EXPECT_NEAR(+above.c4.y, 199, 1e-9) << "its bottom 1 above the line";
    EXPECT_NEAR(+above.angle, 0, 1e-9);

    S_WORD below = Word("abc", 2, 3);
    ASSERT_EQ(list.GetTxtPosition(POINT{150, 250}, 1, &below, &line), 1);
    // The word is turned by half a circle here, which swaps its upper and lower corners. Taking
    // the smaller and larger y keeps the check free of that order, and fabs allows the angle to be
    // either pi or -pi.
    EXPECT_NEAR(std::fmin(below.c1.y, below.c3.y), 201, 1e-9);
    EXPECT_NEAR(std::fmax(below.c1.y, below.c3.y), 204, 1e-9);
    EXPECT_NEAR(std::fabs(below.angle), kPi, 1e-9) << "turned over";
}

// A mouse exactly on the line counts as being on its left, so the text still gets the angle pi /
// 2.
TEST_F(MeasureTextTest, OnAVerticalLineTheTextReadsUpOrDown) {
    const LINE line = FromPixels(200, 100, 200, 300);
    struct Case {
        const char* name;
        POINT mouse;
        double angle;
    } cases[] = {{"left", {150, 120}, kPi / 2}, {"on the line", {200, 120}, kPi / 2}, {"right", {250, 120}, -kPi / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S_WORD w = Word("12", 2, 3);
        ASSERT_EQ(list.GetTxtPosition(c.mouse, 1, &w, &line), 1);
        EXPECT_NEAR(+w.angle, c.angle, 1e-9);
    }
}

TEST_F(MeasureTextTest, ToleranceTextsStandBesideAndUnderTheUpperOne) {
    const LINE line = FromPixels(100, 200, 300, 200);
    // The tolerances are 2 high each and the value is 4, so the stacked pair fills its height
    // exactly: the value takes y 195 to 199, the upper tolerance 195 to 197 and the lower one 197
    // to 199. Across, 4 + 2 makes 6, or x 197 to 203.
    S_WORD words[3] = {Word("寸法", 2, 4), Word("+1", 1, 2), Word("-1", 1, 2)};
    ASSERT_EQ(list.GetTxtPosition(POINT{150, 150}, 3, words, &line), 1);
    // A double-byte character counts once: the value is 4 wide, the
    // tolerances 2; the pair is centred on x 200.
    EXPECT_NEAR(+words[0].c1.x, 197, 1e-9);
    EXPECT_NEAR(+words[0].c2.x, 201, 1e-9);
    EXPECT_NEAR(+words[1].c1.x, 201, 1e-9);
    EXPECT_NEAR(+words[1].c1.y, +words[0].c1.y, 1e-9) << "tops shared";
    EXPECT_NEAR(+words[2].c1.x, 201, 1e-9);
    // The lower tolerance's bottom lies on the value's bottom, 1 above the line.
    EXPECT_NEAR(+words[2].c4.y, 199, 1e-9);
    EXPECT_NEAR(+words[0].c4.y, 199, 1e-9);

    // One word and three words are placed above; 0 and 4 are refused.
    EXPECT_EQ(list.GetTxtPosition(POINT{150, 150}, 0, words, &line), 0);
    EXPECT_EQ(list.GetTxtPosition(POINT{150, 150}, 4, words, &line), 0);
}

// ---- re-forming

// Old and new places of the measured points; the unused pair matches nothing.
struct Moves {
    DPT moves[4];
};
// Old places fill entries 0 and 1, new ones 2 and 3, so an old place pairs with the entry two
// further on.
Moves Move(DPT from, DPT to) { return {{from, {-999, -999}, to, {-999, -999}}}; }

TEST_F(MeasureTextTest, AHorizontalDimensionFollowsItsSecondPoint) {
    MEASURE m = HorizontalDimension();
    m.texts[0].header.layer = 7;
    m.texts[0].header.colour = 0x123456;
    const Moves up = Move({100, 0}, {100, 10});
    ASSERT_EQ(list.ReMakeForm(up.moves, &m), 1);
    EXPECT_DOUBLE_EQ(+m.def_points[1].y, 10);
    EXPECT_NEAR(+m.lines[0].y1, 20, 1e-9);
    EXPECT_NEAR(+m.lines[0].y2, 20, 1e-9);
    EXPECT_NEAR(+m.lines[0].x2, 100, 1e-9);
    // Extension lines from gap 2 past the points to overshoot 1 past the line.
    EXPECT_NEAR(+m.lines[1].y1, 2, 1e-9);
    EXPECT_NEAR(+m.lines[1].y2, 21, 1e-9);
    EXPECT_NEAR(+m.lines[2].y1, 12, 1e-9);
    EXPECT_NEAR(+m.lines[2].y2, 21, 1e-9);
    // Arrowheads made again at the new ends.
    EXPECT_EQ(+m.line_count, 10);
    EXPECT_NEAR(+m.lines[4].y1, 20, 1e-9);
    EXPECT_NEAR(+m.lines[7].x1, 100, 1e-9);
    // The text moved up with the line, and the value is written again.
    EXPECT_NEAR(+m.texts[0].c4.y, 21, 1e-9);
    EXPECT_STREQ(m.texts[0].text, "100");
    // The middle of the text: its bottom at 21 plus half its height of 3.
    EXPECT_NEAR(+m.def_points[4].y, 22.5, 1e-9);
    // One look for every figure.
    EXPECT_EQ(+m.lines[5].header.layer, 7);
    EXPECT_EQ(+m.lines[5].header.colour, 0x123456);
}

// The same rules with x and y exchanged: the dimension line stays at x 10 and only the upper end
// follows. The middle goes from y 50 to 60, so the bottom of the text goes from 48.5 to 58.5.
TEST_F(MeasureTextTest, AVerticalDimensionFollowsItsSecondPoint) {
    using listcommon::testing::MakeLine;
    MEASURE m = HorizontalDimension();
    m.kind = 502;
    m.def_points[1] = {0, 100};
    m.def_points[2] = {10, 0};
    m.def_points[3] = {10, 100};
    m.lines[0] = MakeLine(0, 10, 0, 10, 100);
    m.lines[1] = MakeLine(0, 2, 0, 11, 0);
    m.lines[2] = MakeLine(0, 2, 100, 11, 100);
    m.lines[3] = m.lines[0];
    m.texts[0] = MakeText(0, 11, 48.5, "100");  // centred at the middle
    const Moves up = Move({0, 100}, {0, 120});
    ASSERT_EQ(list.ReMakeForm(up.moves, &m), 1);
    EXPECT_NEAR(+m.def_points[2].x, 10, 1e-9);
    EXPECT_NEAR(+m.def_points[3].y, 120, 1e-9);
    EXPECT_NEAR(+m.lines[2].x1, 2, 1e-9);
    EXPECT_NEAR(+m.lines[2].y1, 120, 1e-9);
    EXPECT_STREQ(m.texts[0].text, "120");
    EXPECT_NEAR(+m.texts[0].c4.y, 58.5, 1e-9) << "the text moved with the middle";
}

TEST_F(MeasureTextTest, RefusedWhenNothingMovedOrNotLinear) {
    MEASURE m = HorizontalDimension();
    const MEASURE before = m;
    // No measured point lies at (50, 50), so there is nothing to follow and the record has to stay
    // the same to the last byte.
    const Moves elsewhere = Move({50, 50}, {60, 60});
    EXPECT_EQ(list.ReMakeForm(elsewhere.moves, &m), 0);
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
    m.kind = 503;
    // This move succeeds on the horizontal dimension above, so the refusal here comes from the
    // kind alone.
    const Moves up = Move({100, 0}, {100, 10});
    EXPECT_EQ(list.ReMakeForm(up.moves, &m), 0);
}

// The slot stays in place as zeros and is not closed up, since the figures behind it are found by
// their slot number.
TEST_F(MeasureTextTest, AHiddenExtensionLineComesBackBlank) {
    MEASURE m = HorizontalDimension();
    m.show_ext2 = 0;
    std::memset(&m.lines[2], 0, sizeof(LINE));
    const Moves right = Move({100, 0}, {120, 0});
    ASSERT_EQ(list.ReMakeForm(right.moves, &m), 1);
    const LINE zero{};
    EXPECT_EQ(std::memcmp(&m.lines[2], &zero, sizeof zero), 0);
    EXPECT_STREQ(m.texts[0].text, "120");
}

TEST_F(MeasureTextTest, AnAlignedDimensionKeepsItsSide) {
    for (double side : {10.0, -10.0}) {
        SCOPED_TRACE(side);
        MEASURE m = HorizontalDimension();
        m.kind = 500;
        m.def_points[2] = {0, side};
        m.def_points[3] = {100, side};
        m.lines[0] = listcommon::testing::MakeLine(0, 0, side, 100, side);
        m.lines[3] = m.lines[0];
        // Places the text 1 outside the line on either side: its bottom at 11 for side 10, and for
        // side -10 its bottom at -14, which puts its top at -11.
        m.texts[0] = MakeText(0, 47, side + (side > 0 ? 1 : -4), "100");
        const Moves turn = Move({100, 0}, {0, 100});  // the span turns a quarter left
        ASSERT_EQ(list.ReMakeForm(turn.moves, &m), 1);
        // From (0, 0) to (0, 100): left is -x, right is +x.
        EXPECT_NEAR(+m.def_points[2].x, side > 0 ? -10 : 10, 1e-9);
        EXPECT_NEAR(+m.def_points[3].y, 100, 1e-9);
        EXPECT_NEAR(+m.texts[0].angle, kPi / 2, 1e-9) << "the text turned with the line";
    }
}

// Beyond the end, distances are kept and not scaled. The line ran 30 past x 100 and the text's
// centre lay 20 past it; with the end at 200 they come to 230 and 220, so the left edge of the 6
// wide text is at 217.
TEST_F(MeasureTextTest, ATextBeyondTheEndStaysBeyondIt) {
    MEASURE m = HorizontalDimension();
    m.lines[3] = listcommon::testing::MakeLine(0, 0, 10, 130, 10);  // prolonged 30 to the text
    m.texts[0] = MakeText(0, 117, 11, "100");                          // centred on x 120
    const Moves right = Move({100, 0}, {200, 0});
    ASSERT_EQ(list.ReMakeForm(right.moves, &m), 1);
    EXPECT_NEAR(+m.lines[3].x1, 0, 1e-9);
    EXPECT_NEAR(+m.lines[3].x2, 230, 1e-9);
    EXPECT_NEAR(+m.texts[0].c1.x, 217, 1e-9);
}

TEST_F(MeasureTextTest, AnOffCentreTextKeepsItsPlaceInProportion) {
    MEASURE m = HorizontalDimension();
    m.texts[0] = MakeText(0, 22, 11, "100");  // centred on x 25, a quarter along
    const Moves right = Move({100, 0}, {200, 0});
    ASSERT_EQ(list.ReMakeForm(right.moves, &m), 1);
    EXPECT_NEAR(+m.texts[0].c1.x, 47, 1e-9);  // centred on 50, a quarter of 200
}

// The full value "1,000,000,000,000,000" has 21 characters, and the first 19 of them are kept. The
// length is measured with a bound, so the check itself cannot run past the field.
TEST_F(MeasureTextTest, ALongValueIsCutOnACharacterBoundary) {
    MEASURE m = HorizontalDimension();
    m.comma_flag = 1;
    CZemInfo::msr_pos = 3;
    const Moves far = Move({100, 0}, {1e15, 0});
    ASSERT_EQ(list.ReMakeForm(far.moves, &m), 1);
    EXPECT_EQ(strnlen(m.texts[0].text, sizeof m.texts[0].text), 19u);
    EXPECT_EQ(std::strncmp(m.texts[0].text, "1,000,000,000,000,0", 19), 0);
}

// ---- trimming

TEST_F(MeasureTextTest, TrimmingRunsTheLineBetweenBlankedHeads) {
    // A triangle's base lies sqrt(7.5 * 7.5 - 1.25 * 1.25) = 7.3951 behind its tip, from sides of
    // three times the size 2.5 and half a base of 1.25. A dot reaches half the size, 1.25, from
    // its centre. Open arrows leave the line at its full length.
    struct Case {
        const char* name;
        int kind;
        LINE line;
        double x1, x2;
    } cases[] = {
        {"triangles", 1, listcommon::testing::MakeLine(0, 0, 0, 100, 0), 7.395099728874521, 100 - 7.395099728874521},
        {"dots", 3, listcommon::testing::MakeLine(0, 0, 0, 100, 0), 1.25, 98.75},
        // Four crossings with the boxes: the first two are taken.
        {"boxes", 2, listcommon::testing::MakeLine(0, -50, 0, 150, 0), 1.25, -1.25},
        {"open arrows", 9, listcommon::testing::MakeLine(0, 0, 0, 100, 0), 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ARROW a{};
        a.kind1 = a.kind2 = static_cast<uint8_t>(c.kind);
        a.dir1 = a.dir2 = 1;
        a.size = 2.5;
        a.tip1 = {0, 0};
        a.tip2 = {100, 0};
        ASSERT_EQ(list.MakeArrow(&a), 1);
        LINE l = c.line;
        ASSERT_EQ(list.ModifyMsrLine(&a, &l), 1);
        EXPECT_NEAR(+l.x1, c.x1, 1e-6);
        EXPECT_NEAR(+l.x2, c.x2, 1e-6);
    }
    ARROW a{};
    // The circle overload answers 1 as well but trims nothing.
    CIRL circle = listcommon::testing::MakeCircle(0, 1, 2, 3);
    const CIRL before = circle;
    EXPECT_EQ(list.ModifyMsrLine(&a, &circle), 1);
    EXPECT_EQ(std::memcmp(&circle, &before, sizeof circle), 0);
}

}  // namespace
