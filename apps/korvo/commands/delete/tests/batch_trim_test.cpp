// The batch trims driven through the module's binding on a recording
// surface: the base figure picked and shown selected, the range, the lines
// cut at their crossings with one side gone in one undo step, the lines
// left alone, and the right button stepping back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "delete/batch_trim_command.h"
#include "shared/tests/range_scene.h"

namespace {

constexpr HWND kWindow = 0x5d2a;

class BatchTrimTest : public RangeSceneTest {
protected:
    BatchTrimTest() : RangeSceneTest(kWindow, "/home/user/batch_trim.zem") {}

    void SetUp() override {
        RangeSceneTest::SetUp();
        module = BindModule<CBatchTrimCommand>();
        ClearUiRecord();
    }

    // Base figure(s) picked at `bases`, the range from `from` to `to`.
    void Trim(const std::vector<POINT>& bases, POINT from, POINT to) {
        for (const POINT& p : bases) MoveClick(p.x, p.y);
        ASSERT_EQ(CBatchTrimCommand::Step(), 2);
        MoveClick(from.x, from.y);
        ASSERT_EQ(CBatchTrimCommand::Step(), 3);
        Move(to.x, to.y);
        Click(to.x, to.y);
        EXPECT_EQ(CBatchTrimCommand::Step(), 1);
        EXPECT_TRUE(surface.XorLeft().empty()) << "the band is off the screen";
    }
    int32_t IdOfLineAt(double y) {
        for (int32_t i = 0; i < Lines(); ++i) {
            const LINE l = StoredLine(i);
            if (std::fabs(l.y1 - (148.5 - y)) < 1e-9 && std::fabs(l.y2 - (148.5 - y)) < 1e-9) return l.header.id;
        }
        return 0;
    }
};

// The base line runs down x = 300; the range spans x 280..450, y 150..350.
TEST_F(BatchTrimTest, LinesWithOneEndInTheRangeEndAtTheBaseLineKeepingTheirIds) {
    const std::vector<Seg> before = {
        {300, 100, 300, 500},  // the base line
        {100, 200, 420, 200},  // crosses it, its right end in the range: cut back
        {420, 230, 100, 230},  // the same the other way round
        {310, 320, 440, 320},  // both ends in the range: left alone
        {100, 250, 290, 250},  // does not reach the base line: left alone
        {300, 260, 300, 300},  // lies on the base line: left alone
    };
    const std::vector<Seg> after = {
        {300, 100, 300, 500}, {100, 200, 300, 200}, {300, 230, 100, 230},
        {310, 320, 440, 320}, {100, 250, 290, 250}, {300, 260, 300, 300},
    };
    Draw(before, {{600, 500, 20}}, {{400, 300, 20, 10}});
    ASSERT_EQ(module.start(423), 1);
    EXPECT_EQ(Guide(), "基準線分を指定してください。");
    const int steps = CUndoStack::UndoSteps();
    Trim({{300, 450}}, {280, 150}, {450, 350});
    ExpectLines(after, "trimmed");
    EXPECT_EQ(IdOfLineAt(200), 102) << "the cut line keeps its id";
    EXPECT_EQ(IdOfLineAt(230), 103);
    EXPECT_EQ(Circles(), 1);
    EXPECT_EQ(Texts(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << "one trim, one undo step";
    UndoRedo(before, after);
}

TEST_F(BatchTrimTest, ARangeWithNoQualifyingLineRecordsNothing) {
    Draw({{300, 100, 300, 500}, {100, 250, 290, 250}});
    ASSERT_EQ(module.start(423), 1);
    const int steps = CUndoStack::UndoSteps();
    Trim({{300, 450}}, {280, 150}, {450, 350});
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    ExpectLines({{300, 100, 300, 500}, {100, 250, 290, 250}}, "unchanged");
}

// A circle of radius 50 about (300, 300); the range holds everything.
TEST_F(BatchTrimTest, TheCircleTrimsKeepTheInsideOrTheOutside) {
    const std::vector<Seg> before = {
        {200, 300, 400, 300},  // through the circle
        {300, 300, 300, 400},  // from the centre outwards
        {500, 100, 600, 100},  // outside: left alone
        {290, 290, 310, 290},  // inside: left alone
    };
    struct Case {
        int command;
        std::vector<Seg> after;
    };
    const std::vector<Case> cases = {
        {424, {{250, 300, 350, 300}, {300, 300, 300, 350}, {500, 100, 600, 100}, {290, 290, 310, 290}}},
        {427,
         {{200, 300, 250, 300}, {350, 300, 400, 300}, {300, 350, 300, 400}, {500, 100, 600, 100},
          {290, 290, 310, 290}}},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.command);
        Draw(before, {{300, 300, 50}});
        ASSERT_EQ(module.start(c.command), 1);
        EXPECT_EQ(Guide(), "基準円を指定してください。") << what;
        const int steps = CUndoStack::UndoSteps();
        Trim({{300, 250}}, {10, 10}, {700, 590});
        ExpectLines(c.after, what);
        EXPECT_EQ(Circles(), 1) << what << ": the base circle stays";
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << what;
        UndoRedo(before, c.after);
        ASSERT_EQ(module.release(), 1);
    }
}

// Base lines down x = 250 and x = 350.
TEST_F(BatchTrimTest, TheTwoLineTrimTakesOutThePartBetween) {
    const std::vector<Seg> before = {
        {250, 100, 250, 500}, {350, 100, 350, 500},
        {200, 300, 400, 300},  // crosses both: the middle goes
        {300, 200, 400, 200},  // crosses one: left alone
    };
    const std::vector<Seg> after = {
        {250, 100, 250, 500}, {350, 100, 350, 500}, {200, 300, 250, 300}, {350, 300, 400, 300}, {300, 200, 400, 200},
    };
    Draw(before);
    ASSERT_EQ(module.start(426), 1);
    // The same line twice is no pair.
    MoveClick(250, 450);
    MoveClick(250, 450);
    EXPECT_EQ(CBatchTrimCommand::Step(), 1);
    Trim({{350, 450}}, {150, 150}, {450, 350});
    ExpectLines(after, "trimmed");
    UndoRedo(before, after);
}

TEST_F(BatchTrimTest, TheRightButtonDropsTheRangeThenTheBaseFigure) {
    Draw({{300, 100, 300, 500}, {100, 200, 420, 200}});
    ASSERT_EQ(module.start(423), 1);
    MoveClick(300, 450);
    ASSERT_EQ(CBatchTrimCommand::Step(), 2);
    EXPECT_EQ(Guide(), "端点を範囲指定してください。");
    MoveClick(280, 150);
    Move(450, 350);
    EXPECT_FALSE(surface.XorLeft().empty());
    RightClick(450, 350);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CBatchTrimCommand::Step(), 2) << "the base line stays picked";
    RightClick(450, 350);
    EXPECT_EQ(CBatchTrimCommand::Step(), 1);
    // Another command starts while a range is spanned: nothing stays.
    MoveClick(300, 450);
    MoveClick(280, 150);
    Move(450, 350);
    ASSERT_EQ(module.cancel(), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CBatchTrimCommand::Step(), 1);
    ExpectLines({{300, 100, 300, 500}, {100, 200, 420, 200}}, "nothing changed");
}

TEST(BatchTrimGeometryTest, TheEllipseTrimsCutAtTheCrossings) {
    // An ellipse of axes 20 and 10 about the origin, tilted by a quarter
    // turn: it reaches 10 along y and 5 along x.
    DAEN e{};
    e.axis_x = 20;
    e.axis_y = 10;
    e.end = 6.2831853071796;
    e.tilt = 1.5707963267949;
    LINE across{};
    across.x1 = -20, across.x2 = 20;
    LINE up{};
    up.y1 = -20, up.y2 = 20;
    struct Case {
        const char* what;
        std::vector<LINE> got;
        std::vector<std::vector<double>> want;
    };
    const std::vector<Case> cases = {
        {"inside, across", CBatchTrimCommand::InsideOf(across, e), {{-5, 0, 5, 0}}},
        {"inside, along the long axis", CBatchTrimCommand::InsideOf(up, e), {{0, -10, 0, 10}}},
        {"outside, across", CBatchTrimCommand::OutsideOf(across, e), {{-20, 0, -5, 0}, {5, 0, 20, 0}}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.got.size(), c.want.size()) << c.what;
        for (size_t k = 0; k < c.got.size(); ++k) {
            EXPECT_NEAR(c.got[k].x1, c.want[k][0], 1e-6) << c.what;
            EXPECT_NEAR(c.got[k].y1, c.want[k][1], 1e-6) << c.what;
            EXPECT_NEAR(c.got[k].x2, c.want[k][2], 1e-6) << c.what;
            EXPECT_NEAR(c.got[k].y2, c.want[k][3], 1e-6) << c.what;
        }
    }
}

}  // namespace
