// Generating grids: the worked grid figure by figure, the figure counts of
// each kind of grid, the turn, the ids, and the parameters that are refused
// before anything is generated.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "platform/ids.h"

namespace {

class GenerateTest : public GridTest {};

// The worked grid: X pitches 6000 and 6000 with chains and marks below, one
// Y pitch of 8000 with chains and marks left, origin (0, 0), scale 1, gap
// and overshoot 2, chain distances 10 and 10, marks of radius 5.
TEST_F(GenerateTest, WorkedGridHasItsFiguresWhereTheyBelong) {
    Make(GridParams({6000, 6000}, {8000}));
    ASSERT_EQ(CStreetList::No, 1);
    const STREET& g = Grid(0);
    ASSERT_EQ(Value(g.point_count), 7);
    ASSERT_EQ(Value(g.line_count), 18);
    ASSERT_EQ(Value(g.circle_count), 5);
    ASSERT_EQ(Value(g.text_count), 14);

    const struct {
        int index;
        double x1, y1, x2, y2;
        int kind;
    } lines[] = {
        {0, 0, -10, 0, 8010, 7},
        {1, 6000, -10, 6000, 8010, 7},
        {2, 12000, -10, 12000, 8010, 7},
        {3, -10, 0, 12010, 0, 7},
        {4, -10, 8000, 12010, 8000, 7},
        {5, 0, -12, 0, -34, 0},  // end axes reach ext2 further
        {6, 6000, -12, 6000, -24, 0},
        {7, 12000, -12, 12000, -34, 0},
        {8, 0, -22, 12000, -22, 0},
        {9, 0, -32, 12000, -32, 0},  // pitch and overall lines
        {10, -12, 0, -24, 0, 0},
        {11, -12, 8000, -24, 8000, 0},  // one Y pitch: short ones
        {12, -22, 0, -22, 8000, 0},
        {13, 0, -36, 0, -46, 7},  // X mark leaders
        {15, 12000, -36, 12000, -46, 7},
        {16, -26, 0, -36, 0, 7},  // Y leaders: no ext2 with one pitch
        {17, -26, 8000, -36, 8000, 7},
    };
    for (const auto& l : lines) {
        const LINE& line = g.lines[l.index];
        EXPECT_PT_NEAR(l.x1, l.y1, (DPT{line.x1, line.y1}), 1e-9) << "line " << l.index;
        EXPECT_PT_NEAR(l.x2, l.y2, (DPT{line.x2, line.y2}), 1e-9) << "line " << l.index;
        EXPECT_EQ(Value(line.header.line_kind), l.kind) << "line " << l.index;
        EXPECT_NEAR(line.length, std::hypot(l.x2 - l.x1, l.y2 - l.y1), 1e-9) << l.index;
    }

    const DPT points[] = {{0, -22},     {6000, -22}, {12000, -22}, {0, -32},
                          {12000, -32}, {-22, 0},    {-22, 8000}};
    for (int k = 0; k < 7; ++k) {
        EXPECT_PT_NEAR(points[k].x, points[k].y, (DPT{g.points[k].x, g.points[k].y}), 1e-9) << k;
        EXPECT_EQ(Value(g.points[k].header.line_kind), kPointDot);
        EXPECT_EQ(Value(g.points[k].size), 1.5);
    }
    const DPT centres[] = {{0, -51}, {6000, -51}, {12000, -51}, {-41, 0}, {-41, 8000}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_PT_NEAR(centres[k].x, centres[k].y, (DPT{g.circles[k].x, g.circles[k].y}), 1e-9)
            << k;
        EXPECT_EQ(Value(g.circles[k].radius), 5);
    }

    const char* texts[] = {"6000", "6000", "12000", "8000", "X", "1", "X",
                           "2",    "X",    "3",     "Y",    "1", "Y", "2"};
    for (int k = 0; k < 14; ++k) EXPECT_STREQ(g.texts[k].text, texts[k]) << k;

    // The first pitch text stands centred above its dimension line, a
    // dimension text offset (1) clear of it: 4 characters of width 2,
    // height 3.
    const TEXT& pitch = g.texts[0];
    EXPECT_PT_NEAR(2996, -18, pitch.c1, 1e-9);
    EXPECT_PT_NEAR(3004, -18, pitch.c2, 1e-9);
    EXPECT_PT_NEAR(3004, -21, pitch.c3, 1e-9);
    EXPECT_PT_NEAR(2996, -21, pitch.c4, 1e-9);
    EXPECT_EQ(Value(pitch.angle), 0);
    EXPECT_EQ(Value(pitch.height), 3);
    EXPECT_EQ(Value(pitch.width), 2);
    // The Y text reads upwards on the left of its line.
    EXPECT_NEAR(g.texts[3].angle, kPi / 2, 1e-12);
    EXPECT_LT(Value(g.texts[3].c1.x), -22);

    // Mark texts: the letter left of the centre, the number right of it.
    const double h = std::sqrt(2.0) * 5;
    EXPECT_PT_NEAR(-h / 2, -51 + h / 2, g.texts[4].c1, 1e-9);
    EXPECT_PT_NEAR(0, -51 - h / 2, g.texts[4].c3, 1e-9);
    EXPECT_PT_NEAR(0, -51, g.texts[5].c1, 1e-9);
    EXPECT_PT_NEAR(h / 2, -51 - h / 2, g.texts[5].c3, 1e-9);

    // Every figure carries the grid's group, layer and colour and its owner
    // code, whatever the pen's were.
    for (int k = 0; k < g.line_count; ++k) {
        EXPECT_EQ(Value(g.lines[k].header.group), 1);
        EXPECT_EQ(Value(g.lines[k].header.layer), 7);
        EXPECT_EQ(Value(g.lines[k].header.colour), 0x00112233);
        EXPECT_EQ(Value(g.lines[k].header.flag), 1);
    }
    for (int k = 0; k < g.text_count; ++k) {
        EXPECT_EQ(Value(g.texts[k].header.kind), 1);
        EXPECT_EQ(Value(g.texts[k].header.flags), 0);
        EXPECT_EQ(Value(g.texts[k].header.group), 1);
    }
    EXPECT_EQ(Value(g.lines[g.line_count].header.id), 0) << "slots beyond the counts stay zero";
}

TEST_F(GenerateTest, FigureCountsFollowThePitchesAndSides) {
    const struct {
        int nX, nY;
        int32_t xSide, ySide;
        int points, lines, circles, texts;
    } cases[] = {
        {2, 1, 956, 956, 7, 18, 5, 14},       {1, 1, 957, 957, 4, 14, 4, 10},
        {1, 1, 958, 958, 8, 24, 8, 20},        // both sides: one-side figures twice, axes once
        {15, 15, 958, 958, 72, 168, 64, 192},  // the most equal pitches with both sides
        {31, 31, 956, 957, 68, 196, 64, 192},  // the most equal pitches with one side
    };
    for (const auto& c : cases) {
        list.FreeMemory();
        B_STREET p = GridParams({}, {}, c.xSide, c.ySide);
        p.x_pitch_count = c.nX;
        p.y_pitch_count = c.nY;
        for (int i = 0; i < c.nX; ++i) p.x_pitches[i] = 1000;
        for (int i = 0; i < c.nY; ++i) p.y_pitches[i] = 1000;
        Make(p);
        const STREET& g = Grid(0);
        EXPECT_EQ(Value(g.point_count), c.points) << c.nX << "x" << c.nY;
        EXPECT_EQ(Value(g.line_count), c.lines) << c.nX << "x" << c.nY;
        EXPECT_EQ(Value(g.circle_count), c.circles) << c.nX << "x" << c.nY;
        EXPECT_EQ(Value(g.text_count), c.texts) << c.nX << "x" << c.nY;
    }
}

TEST_F(GenerateTest, BothSidesGetChainsAndMarksNumberedAgain) {
    Make(GridParams({6000, 6000}, {8000}, 958, 956));
    const STREET& g = Grid(0);
    // Below first, then above; above starts from the axes' upper ends.
    EXPECT_NEAR(g.lines[8].y1, -22, 1e-9);
    EXPECT_NEAR(g.lines[10].y1, 8010 + 2, 1e-9) << "first extension line above";
    EXPECT_NEAR(g.circles[0].y, -51, 1e-9);
    EXPECT_NEAR(g.circles[3].y, 8010 + 41, 1e-9) << "first mark above";
    // Dimension texts: 3 per side for X, 1 for Y; then the marks.
    const char* marks[] = {"X", "1", "X", "2", "X", "3", "X", "1", "X", "2", "X", "3"};
    for (int k = 0; k < 12; ++k) EXPECT_STREQ(g.texts[7 + k].text, marks[k]) << k;
    EXPECT_EQ(Value(g.texts[3].angle), 0) << "above the grid too, X texts stand above their line";
    EXPECT_GT(Value(g.texts[3].c4.y), Value(g.lines[13].y1));
}

TEST_F(GenerateTest, ShortChainsWithOnePitchAndLongEndsFromTwoPitchesOn) {
    Make(GridParams({5000}, {5000}));
    const STREET& one = Grid(0);
    EXPECT_NEAR(one.lines[4].y2, -24, 1e-9) << "one pitch: short extension lines";
    EXPECT_NEAR(one.lines[5].y2, -24, 1e-9);
    EXPECT_NEAR(one.lines[10].y1, -10 - 16, 1e-9) << "leaders start without ext2";

    list.FreeMemory();
    Make(GridParams({1000, 2000, 3000}, {5000}));
    const STREET& three = Grid(0);
    const double ends[] = {-34, -24, -24, -34};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(three.lines[6 + i].y2, ends[i], 1e-9) << i;
    EXPECT_NEAR(three.lines[11].y1, -32, 1e-9) << "overall line, gap2 short of the long ends";
}

TEST_F(GenerateTest, AxisNumbersFromTenGetHalfWidthBoxes) {
    B_STREET p = GridParams({}, {1000});
    for (int i = 0; i < 10; ++i) p.x_pitches[p.x_pitch_count++] = 1000;
    Make(p);
    const STREET& g = Grid(0);
    const int firstMark = 10 + 1 + 1;  // pitch texts, overall text, the Y pitch text
    const TEXT& nine = g.texts[firstMark + 2 * 8 + 1];
    const TEXT& ten = g.texts[firstMark + 2 * 9 + 1];
    EXPECT_STREQ(nine.text, "9");
    EXPECT_STREQ(ten.text, "10");
    EXPECT_NEAR(nine.width, std::sqrt(2.0) * 5 / 2, 1e-12);
    EXPECT_NEAR(ten.width, std::sqrt(2.0) * 5 / 4, 1e-12);
    EXPECT_NEAR(ten.c2.x - ten.c1.x, ten.width, 1e-9);
}

TEST_F(GenerateTest, ThousandsSeparatorsOnlyWhenAsked) {
    B_STREET p = GridParams({12000}, {1000});
    Make(p);
    EXPECT_STREQ(Grid(0).texts[0].text, "12000");
    p.thousands_separator = 1;
    Make(p);
    EXPECT_STREQ(Grid(1).texts[0].text, "12,000");
}

TEST_F(GenerateTest, TurnedGridIsTheUnturnedOneTurnedAboutTheOrigin) {
    const DPT at{100, 200};
    B_STREET p = GridParams({6000, 3000}, {4000, 4000}, 958, 957);
    Make(p, at);
    p.angle = kPi / 2;
    Make(p, at);
    const STREET& flat = Grid(0);
    const STREET& turned = Grid(1);
    auto quarter = [&](double x, double y) { return DPT{at.x - (y - at.y), at.y + (x - at.x)}; };
    for (int k = 0; k < flat.point_count; ++k) {
        const DPT e = quarter(flat.points[k].x, flat.points[k].y);
        EXPECT_PT_NEAR(e.x, e.y, (DPT{turned.points[k].x, turned.points[k].y}), 1e-6) << k;
    }
    for (int k = 0; k < flat.line_count; ++k) {
        const DPT e = quarter(flat.lines[k].x2, flat.lines[k].y2);
        EXPECT_PT_NEAR(e.x, e.y, (DPT{turned.lines[k].x2, turned.lines[k].y2}), 1e-6) << k;
        EXPECT_NEAR(turned.lines[k].length, flat.lines[k].length, 1e-6) << k;
        EXPECT_TRUE(SameDirection(flat.lines[k].angle + kPi / 2, turned.lines[k].angle)) << k;
    }
    for (int k = 0; k < flat.circle_count; ++k) {
        const DPT e = quarter(flat.circles[k].x, flat.circles[k].y);
        EXPECT_PT_NEAR(e.x, e.y, (DPT{turned.circles[k].x, turned.circles[k].y}), 1e-6) << k;
    }
    for (int k = 0; k < flat.text_count; ++k) {
        const DPT e = quarter(flat.texts[k].c3.x, flat.texts[k].c3.y);
        EXPECT_PT_NEAR(e.x, e.y, turned.texts[k].c3, 1e-6) << k;
        EXPECT_NEAR(turned.texts[k].angle, flat.texts[k].angle + kPi / 2, 1e-12) << k;
    }
}

TEST_F(GenerateTest, IdsRunOnFromTheTickCountAndTheStoredGrids) {
    const B_STREET p = GridParams({6000, 6000}, {8000});
    Make(p);
    const STREET& first = Grid(0);
    int32_t id = kTicks + 1;
    for (int k = 0; k < first.point_count; ++k) EXPECT_EQ(Value(first.points[k].header.id), id++);
    for (int k = 0; k < first.line_count; ++k) EXPECT_EQ(Value(first.lines[k].header.id), id++);
    for (int k = 0; k < first.circle_count; ++k) EXPECT_EQ(Value(first.circles[k].header.id), id++);
    for (int k = 0; k < first.text_count; ++k) EXPECT_EQ(Value(first.texts[k].header.id), id++);

    // The next grid proposes the tick count plus the stored grid's line 0
    // (0, -10) and circle 0 (0, -51); the id source keeps the proposal when
    // nothing above it was handed out.
    ResetIdsForTesting();
    Make(p);
    EXPECT_EQ(Value(Grid(1).points[0].header.id), static_cast<int32_t>(kTicks) - 10 - 51 + 1);

    // Ids never repeat, whatever the proposals.
    Make(p);
    EXPECT_GT(Value(Grid(2).points[0].header.id),
              Value(Grid(1).texts[Grid(1).text_count - 1].header.id));
}

TEST_F(GenerateTest, RefusedParametersLeaveTheListAsItWas) {
    Make(GridParams({1000}, {1000}));
    const auto before = std::make_unique<STREET[]>(kStreetCapacity);
    std::memcpy(before.get(), CStreetList::data, sizeof CStreetList::data);

    B_STREET tooManyTexts = GridParams({}, {}, 958, 958);
    tooManyTexts.x_pitch_count = tooManyTexts.y_pitch_count = 16;
    B_STREET tooManyLines = GridParams({}, {});
    tooManyLines.x_pitch_count = tooManyLines.y_pitch_count = 32;
    B_STREET noPitch = GridParams({}, {1000});
    B_STREET tooManyPitches = GridParams({}, {1000});
    tooManyPitches.x_pitch_count = 101;
    B_STREET negativePitches = GridParams({1000}, {1000});
    negativePitches.y_pitch_count = -1;
    const struct {
        const char* name;
        B_STREET param;
        int16_t penGroup;
    } cases[] = {
        {"no X pitch", noPitch, 0},
        {"101 X pitches", tooManyPitches, 0},
        {"negative Y pitch count", negativePitches, 0},
        {"X side code 955", GridParams({1000}, {1000}, 955, 956), 0},
        {"Y side code 959", GridParams({1000}, {1000}, 956, 959), 0},
        {"204 texts", tooManyTexts, 0},
        {"202 lines", tooManyLines, 0},
        {"a dimension text of 30 bytes", GridParams({1e25}, {1000}), 0},
        {"a pen group the table does not hold", GridParams({1000}, {1000}), 9},
        {"a pen group of scale 0", GridParams({1000}, {1000}), 3},
    };
    CZemInfo::_tbl->group[3].scale_x = 0;
    CZemInfo::msr_pos = 3;
    for (const auto& c : cases) {
        H_FIG pen{};
        pen.group = c.penGroup;
        CurrentPenHeader() = pen;
        const DPT at{0, 0};
        EXPECT_EQ(list.MakeStreet(&at, &c.param), 0) << c.name;
        EXPECT_EQ(CStreetList::No, 1) << c.name;
        EXPECT_EQ(std::memcmp(before.get(), CStreetList::data, sizeof CStreetList::data), 0)
            << c.name;
    }
}

TEST_F(GenerateTest, SixthGridIsRefusedAndTheFiveStayUntouched) {
    const B_STREET p = GridParams({1000}, {1000});
    for (int g = 0; g < kStreetCapacity; ++g) Make(p, DPT{g * 100.0, 0});
    const auto before = std::make_unique<STREET[]>(kStreetCapacity);
    std::memcpy(before.get(), CStreetList::data, sizeof CStreetList::data);
    const DPT at{0, 0};
    EXPECT_EQ(list.MakeStreet(&at, &p), 0);
    EXPECT_EQ(CStreetList::No, kStreetCapacity);
    EXPECT_EQ(std::memcmp(before.get(), CStreetList::data, sizeof CStreetList::data), 0);
}

TEST_F(GenerateTest, PenScaleSetsThePaperSizes) {
    // The table keeps 1/n: 0.01 is 1:100.
    listcommon::testing::SetGroupScales(0, 0.01, 0.01);
    Make(GridParams({6000}, {6000}));
    const STREET& g = Grid(0);
    // 10 paper mm of overhang are 1000 units at 1:100; the chain distances too.
    EXPECT_NEAR(g.lines[0].y1, -1000, 1e-9);
    EXPECT_NEAR(g.lines[4].y1, -1000 - 200, 1e-9);
    EXPECT_NEAR(g.circles[0].radius, 500, 1e-9);
    EXPECT_NEAR(g.points[0].size, 150, 1e-9);
    EXPECT_NEAR(g.texts[0].height, 300, 1e-9);
}

}  // namespace
