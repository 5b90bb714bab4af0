// The single delete (404) and the trim (408) driven through the module's
// binding on a recording surface: what a click deletes and in how many undo
// steps, figures taken out of a wall, the hover kept in the one-figure
// buffer, and the end trim and segment cut against hand-computed lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "delete/delete_command_register.h"
#include "delete/tests/delete_command_fixture.h"
#include "pillarset/pillarset.h"
#include "wallset/wallset.h"

namespace {

constexpr HWND kWindow = 0x5d40;

class DeleteTest : public DeleteCommandTest {
protected:
    DeleteTest() : DeleteCommandTest(kWindow, "/home/user/delete.zem") {}

    void SetUp() override {
        DeleteCommandTest::SetUp();
        module = BindModule<CDeleteCommand>();
    }
    void TearDown() override {
        DeleteCommandTest::TearDown();
        CWallList().FreeMemory();
        CPillarList().FreeMemory();
    }

    struct Counts {
        int32_t points, lines, circles, ellipses, texts;
        bool operator==(const Counts& o) const {
            return std::memcmp(this, &o, sizeof o) == 0;
        }
    };
    static Counts Now() { return Counts{Count(0), Count(1), Count(2), Count(3), Count(4)}; }
};

// One click deletes at most one figure of each kind, each as an undo step
// of its own; undone and redone twice the drawing comes and goes whole.
TEST_F(DeleteTest, AClickDeletesOneFigureOfEachKindUnderIt) {
    struct Case {
        const char* name;
        Scene scene;
        POINT click;
        int32_t points, lines, circles, ellipses, texts;  // left after the click
        int steps;
    };
    const std::vector<Case> cases = {
        {"a point lying on a line", {{{250, 200, 350, 200}}, {{300, 200}}}, {300, 200}, 0, 0, 0, 0, 0, 2},
        // The line pick takes a line only away from its ends.
        {"a point at a line's end", {{{250, 200, 350, 200}}, {{350, 200}}}, {350, 200}, 0, 1, 0, 0, 0, 1},
        {"a line on a layer not editable", {{{250, 200, 350, 200}}, {}, {}, {}, {}, {2}}, {300, 200}, 0, 1, 0, 0, 0, 0},
        {"a circle through a line",
         {{{250, 200, 350, 200}}, {}, {{300, 220}}},
         {300, 200},
         0, 0, 0, 0, 0, 2},
        {"an ellipse", {{}, {}, {}, {{300, 200}}}, {315, 200}, 0, 0, 0, 0, 0, 1},
        {"a text", {{}, {}, {}, {}, {{300, 200}}}, {310, 195}, 0, 0, 0, 0, 0, 1},
        {"empty paper", {{{250, 200, 350, 200}}}, {300, 260}, 0, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.scene);
        const Counts before = Now();
        const int steps = CUndoStack::UndoSteps();
        ASSERT_EQ(module.start(CDeleteCommand::kSingleDelete), 1);
        MoveClick(c.click.x, c.click.y);
        const Counts after = Now();
        EXPECT_TRUE((after == Counts{c.points, c.lines, c.circles, c.ellipses, c.texts}))
            << after.points << " " << after.lines << " " << after.circles << " " << after.ellipses << " "
            << after.texts;
        ASSERT_EQ(CUndoStack::UndoSteps(), steps + c.steps);
        for (int round = 0; round < 2 && c.steps > 0; ++round) {
            CUndoStack undo;
            for (int s = 0; s < c.steps; ++s) ASSERT_EQ(undo.Undo(), 1);
            EXPECT_TRUE(Now() == before) << "undone, round " << round;
            for (int s = 0; s < c.steps; ++s) ASSERT_EQ(undo.Redo(), 1);
            EXPECT_TRUE(Now() == after) << "redone, round " << round;
        }
        EXPECT_EQ(Beeps(), 0);
        module.release();
        CUndoStack::FreeMemory(kWindow);
    }
}

// A straight wall 100 long from window (250, 200), 10 thick. (The paper
// the display list shows is 420 x 297 pixels.)
void MakeWall() {
    auto seg = [](double x1, double y1, double x2, double y2) { return Ln(0, x1, y1, x2, y2); };
    B_WALL wall{};
    FRAME1 frame{};
    for (STRAIGHT_SIDE& side : frame.sides) {
        side.lines[0] = seg(40, -56.5, 140, -56.5);
        side.lines[1] = seg(40, -46.5, 140, -46.5);
        side.lines[2] = seg(40, -56.5, 40, -46.5);
        side.lines[3] = seg(140, -56.5, 140, -46.5);
    }
    ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
}

// A wall's line is taken out of the wall, which stays; one undo step
// gives the whole wall back.
TEST_F(DeleteTest, AWallLineLeavesItsWall) {
    MakeWall();
    pick.GetDataFromList();
    ASSERT_EQ(+CWallList::No, 1);
    const int32_t lines = +CWallList::data[0].line_count;
    ASSERT_GT(lines, 1);
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(module.start(CDeleteCommand::kSingleDelete), 1);
    MoveClick(300, 195);  // on the upper face y = -46.5
    ASSERT_EQ(+CWallList::No, 1);
    EXPECT_EQ(+CWallList::data[0].line_count, lines - 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(+CWorkList::obj.num[kObjWall], 0) << "the live wall is not left in the buffer";
    for (int round = 0; round < 2; ++round) {
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(+CWallList::No, 1);
        EXPECT_EQ(+CWallList::data[0].line_count, lines) << "round " << round;
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(+CWallList::No, 1);
        EXPECT_EQ(+CWallList::data[0].line_count, lines - 1) << "round " << round;
    }
}

// A click on the single point of a pillar takes the point away; the
// pillar stays with its outline, and one undo shows the point again.
TEST_F(DeleteTest, APillarsPointLeavesThePillar) {
    const DPT c = B(300, 150);
    LINE square[8] = {Ln(0, c.x - 10, c.y - 10, c.x + 10, c.y - 10), Ln(0, c.x + 10, c.y - 10, c.x + 10, c.y + 10),
                      Ln(0, c.x + 10, c.y + 10, c.x - 10, c.y + 10), Ln(0, c.x - 10, c.y + 10, c.x - 10, c.y - 10)};
    for (int k = 0; k < 4; ++k) square[4 + k] = square[k];
    B_PILLAR pillar{};
    ASSERT_EQ(CPillarList().MakePillar(&pillar, square), 1);
    PILLAR& made = CPillarList::data[0];
    made.point_flag = 1;
    made.point = Pt(0, c.x, c.y);
    made.point.header.id = 4242;
    made.point.header.flag = 16;
    const int32_t lines = +made.line_count;
    pick.GetDataFromList();
    ASSERT_EQ(module.start(CDeleteCommand::kSingleDelete), 1);
    const int steps = CUndoStack::UndoSteps();
    MoveClick(300, 150);
    ASSERT_EQ(+CPillarList::No, 1);
    EXPECT_EQ(+CPillarList::data[0].point_flag, 0);
    EXPECT_EQ(+CPillarList::data[0].line_count, lines);
    ASSERT_EQ(CUndoStack::UndoSteps(), steps + 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(+CPillarList::No, 1);
    EXPECT_GT(+CPillarList::data[0].point_flag, 0);
}

// The hover keeps the figure under the cursor in record 0 of its kind;
// choosing 404 again keeps it, choosing 408 starts afresh; the right button
// does nothing.
TEST_F(DeleteTest, TheHoverLivesInTheOneFigureBuffer) {
    Put(Scene{{{250, 200, 350, 200}}, {}, {{380, 250}}});
    ASSERT_EQ(module.start(CDeleteCommand::kSingleDelete), 1);
    Move(300, 200);
    ASSERT_EQ(+CWorkList::data.pos.count[1], 1);
    EXPECT_EQ(+CWorkList::data.line[0].header.id, 1001);
    EXPECT_NEAR(+CWorkList::data.line[0].x1, 40, 1e-9) << "kept in base coordinates";
    Move(400, 250);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
    EXPECT_EQ(+CWorkList::data.pos.count[2], 1);
    RightClick(400, 250);
    EXPECT_EQ(Count(2), 1);
    ASSERT_EQ(module.start(CDeleteCommand::kSingleDelete), 1);
    EXPECT_EQ(+CWorkList::data.pos.count[2], 1) << "chosen again: the hover stays";
    ASSERT_EQ(module.start(CDeleteCommand::kTrim), 1);
    EXPECT_EQ(+CWorkList::data.pos.count[2], 0) << "the trim starts with the buffer emptied";
    Move(300, 260);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
    Move(300, 200);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 1) << "the trim hovers lines only";
    EXPECT_EQ(Guide(), "指定された線分をカットします。");
    ASSERT_EQ(module.release(), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

// The trim against hand-computed lines: each cut one undo step, undone
// and redone twice.
TEST_F(DeleteTest, TrimsCutLinesAtTheirCrossings) {
    struct Case {
        const char* name;
        Scene scene;
        POINT click;
        std::vector<WinLine> after;
    };
    const std::vector<Case> cases = {
        {"end trim back to a crossing line",
         {{{100, 200, 400, 200}, {370, 100, 370, 300}}},
         {400, 200},
         {{100, 200, 370, 200}, {370, 100, 370, 300}}},
        {"end trim stops at the nearer circle",
         {{{100, 200, 400, 200}, {300, 100, 300, 300}}, {}, {{350, 200}}},
         {400, 200},
         {{100, 200, 370, 200}, {300, 100, 300, 300}}},
        {"end trim passes a crossing on a layer not editable",
         {{{100, 200, 400, 200}, {370, 100, 370, 300}, {300, 100, 300, 300}}, {}, {}, {}, {}, {0, 2, 0}},
         {400, 200},
         {{100, 200, 300, 200}, {300, 100, 300, 300}, {370, 100, 370, 300}}},
        {"segment cut between two crossings",
         {{{100, 200, 400, 200}, {200, 100, 200, 300}, {300, 100, 300, 300}}},
         {250, 200},
         {{200, 200, 100, 200}, {300, 200, 400, 200}, {200, 100, 200, 300}, {300, 100, 300, 300}}},
        {"segment cut with a further crossing behind the nearer one",
         {{{100, 200, 400, 200}, {200, 100, 200, 290}, {300, 180, 300, 220}, {350, 100, 350, 290}}},
         {250, 200},
         {{200, 200, 100, 200}, {300, 200, 400, 200}, {200, 100, 200, 290}, {300, 180, 300, 220},
          {350, 100, 350, 290}}},
        {"segment cut crossed on one side only",
         {{{100, 200, 400, 200}, {300, 100, 300, 300}}},
         {250, 200},
         {{100, 200, 400, 200}, {300, 100, 300, 300}}},
        {"segment cut whose crossing is the line's end",
         {{{100, 200, 400, 200}, {200, 100, 200, 300}, {400, 100, 400, 300}}},
         {300, 200},
         {{200, 200, 100, 200}, {200, 100, 200, 300}, {400, 100, 400, 300}}},
        {"segment cut of an upright line, by y",
         {{{300, 50, 300, 290}, {200, 100, 400, 100}, {200, 150, 400, 150}, {200, 250, 400, 250}}},
         {300, 200},
         {{300, 150, 300, 50}, {300, 250, 300, 290}, {200, 100, 400, 100}, {200, 150, 400, 150},
          {200, 250, 400, 250}}},
        {"segment cut at the nearer of a circle's and a line's crossings",
         {{{100, 200, 400, 200}, {150, 100, 150, 300}, {350, 100, 350, 300}}, {}, {{250, 200}}, {}, {}, {}, 60},
         {250, 200},
         {{190, 200, 100, 200}, {310, 200, 400, 200}, {150, 100, 150, 300}, {350, 100, 350, 300}}},
        // A crossing at window pixel (0, 0) is a crossing like any other: it
        // does not end the list, so the nearer crossing behind it counts.
        {"segment cut past a crossing at window pixel (0, 0)",
         {{{-100, 0, 100, 0}, {0, -50, 0, 50}, {20, -50, 20, 50}, {60, -50, 60, 50}}},
         {30, 0},
         {{20, 0, -100, 0}, {60, 0, 100, 0}, {0, -50, 0, 50}, {20, -50, 20, 50}, {60, -50, 60, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.scene);
        const std::vector<WinLine> before = WindowLines();
        const std::vector<WinLine> after = Sorted(c.after);
        const bool changes = before != after;
        const int steps = CUndoStack::UndoSteps();
        ASSERT_EQ(module.start(CDeleteCommand::kTrim), 1);
        MoveClick(c.click.x, c.click.y);
        ASSERT_EQ(WindowLines(), after);
        ASSERT_EQ(CUndoStack::UndoSteps(), steps + (changes ? 1 : 0));
        for (int round = 0; round < 2 && changes; ++round) {
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(WindowLines(), before) << "undone, round " << round;
            ASSERT_EQ(undo.Redo(), 1);
            EXPECT_EQ(WindowLines(), after) << "redone, round " << round;
        }
        EXPECT_EQ(Beeps(), 0);
        module.release();
        CUndoStack::FreeMemory(kWindow);
    }
}

// A wall's line is neither marked nor cut by the trim.
TEST_F(DeleteTest, TheTrimLeavesWallLines) {
    MakeWall();
    Put(Scene{{{300, 100, 300, 300}}});
    const int32_t lines = +CWallList::data[0].line_count;
    ASSERT_EQ(module.start(CDeleteCommand::kTrim), 1);
    Move(250, 195);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
    Click(250, 195);
    Click(280, 195);
    EXPECT_EQ(+CWallList::data[0].line_count, lines);
    EXPECT_EQ(Lines(), 1);
}

// Clicks in a row each work on their own figure: the one-figure buffer
// goes to the page the removal and the undo read, whatever the click
// before left behind.
TEST_F(DeleteTest, ClicksInARowEachTakeTheirOwnFigure) {
    Put(Scene{{{100, 100, 400, 100}, {350, 50, 350, 250}, {100, 200, 400, 200}, {200, 150, 200, 250},
               {300, 150, 300, 250}}});
    ASSERT_EQ(module.start(CDeleteCommand::kTrim), 1);
    MoveClick(400, 100);
    MoveClick(250, 200);
    EXPECT_EQ(WindowLines(), Sorted({{100, 100, 350, 100}, {350, 50, 350, 250}, {200, 200, 100, 200},
                                     {300, 200, 400, 200}, {200, 150, 200, 250}, {300, 150, 300, 250}}));
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    ASSERT_EQ(module.start(CDeleteCommand::kSingleDelete), 1);
    MoveClick(360, 200);
    MoveClick(200, 240);
    EXPECT_EQ(WindowLines(), Sorted({{100, 100, 350, 100}, {350, 50, 350, 250}, {200, 200, 100, 200},
                                     {300, 150, 300, 250}}));
    EXPECT_EQ(CUndoStack::UndoSteps(), 4);
    CUndoStack undo;
    for (int s = 0; s < 4; ++s) ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(WindowLines(), Sorted({{100, 100, 400, 100}, {350, 50, 350, 250}, {100, 200, 400, 200},
                                     {200, 150, 200, 250}, {300, 150, 300, 250}}));
}

}  // namespace
