// The single delete (404) and the trim (408) driven through the module's
// binding on a recording surface: what a click deletes and in how many undo
// steps, figures taken out of a wall, the hover kept in the one-figure
// buffer, and the end trim and segment cut against hand-computed lines.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "delete/delete_command_register.h"
#include "delete/near_cursor.h"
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

// The figure the hover holds: its kind and id; kind -1 for none.
struct Hovered {
    int kind;
    int32_t id;
    bool operator==(const Hovered& o) const { return kind == o.kind && id == o.id; }
};
std::ostream& operator<<(std::ostream& os, const Hovered& h) { return os << "kind " << h.kind << " id " << h.id; }

Hovered HeldByHover() {
    const WRK_LST& w = CWorkList::data;
    if (w.pos.count[0] == 1) return {0, w.ptdt[0].header.id};
    if (w.pos.count[1] == 1) return {1, w.line[0].header.id};
    if (w.pos.count[2] == 1) return {2, w.cirl[0].header.id};
    if (w.pos.count[3] == 1) return {3, w.daen[0].header.id};
    if (w.pos.count[4] == 1) return {4, w.word[0].header.id};
    return {-1, 0};
}

// The first figure under the cursor by the walk of every displayed record
// of each kind, in the hover's order of kinds and tests.
Hovered FirstByFullWalk(POINT at) {
    CDisplayList list;
    CZemInfo zem;
    const double margin = near_cursor::MarginOf(zem);
    using near_cursor::Near;
    const DSP_LST& d = CDisplayList::data;
    for (long i = 0; i < d.count[0]; ++i) {
        PTDT r;
        if (list.GetPoint(i, &r) == 1 && Near(at, r, margin) && zem.IsPoint(at, &r) != 0) return {0, r.header.id};
    }
    for (long i = 0; i < d.count[1]; ++i) {
        LINE r;
        DPT end{};
        if (list.GetLine(i, &r) == 1 && Near(at, r, margin) && zem.IsLine(at, &r, &end) != 0) return {1, r.header.id};
    }
    for (long i = 0; i < d.count[2]; ++i) {
        CIRL r;
        if (list.GetCircle(i, &r) == 1 && Near(at, r, margin) && zem.IsCircle(at, &r) != 0) return {2, r.header.id};
    }
    for (long i = 0; i < d.count[3]; ++i) {
        DAEN r;
        if (list.GetEllipse(i, &r) == 1 && Near(at, r, margin) && zem.IsEllipse(at, &r) != 0) return {3, r.header.id};
    }
    for (long i = 0; i < d.count[4]; ++i) {
        S_WORD r;
        if (list.GetWord(i, &r) == 1 && Near(at, r, margin) && zem.IsWord(at, &r) != 0) return {4, r.header.id};
    }
    return {-1, 0};
}

// On a drawing whose figures fill several 100-record windows of the display
// list, most of them far from the cursor, the hover holds what the walk of
// every window finds first: a figure in a late window, a long line of the
// first window that reaches the cursor ahead of a later one, curves whose
// centres lie off the cursor, a point and a text before and after the
// lines in the order of kinds, and nothing on empty paper.
TEST_F(DeleteTest, TheHoverFindsWhatTheWalkOfEveryWindowFinds) {
    const POINT at{300, 200};
    // Small figures in the top left corner, 320 lines and 120 of each other
    // kind but texts; the case's own figures go behind them, or before.
    struct Drawing {
        std::vector<LINE> lines;
        std::vector<PTDT> points;
        std::vector<CIRL> circles;
        std::vector<DAEN> ellipses;
        std::vector<S_WORD> texts;
    };
    int32_t next_id = 1;
    const auto line = [&](double x1, double y1, double x2, double y2) {
        const DPT a = B(x1, y1), b = B(x2, y2);
        LINE l = Ln(0, a.x, a.y, b.x, b.y);
        l.length = std::hypot(b.x - a.x, b.y - a.y);
        l.header.id = next_id++;
        return l;
    };
    const auto point = [&](double x, double y) {
        const DPT b = B(x, y);
        PTDT p = Pt(0, b.x, b.y);
        p.header.id = next_id++;
        return p;
    };
    const auto circle = [&](double x, double y, double radius) {
        const DPT b = B(x, y);
        CIRL c = Ci(0, b.x, b.y, radius);
        c.header.id = next_id++;
        return c;
    };
    const auto ellipse = [&](double x, double y, double ax, double ay) {
        const DPT b = B(x, y);
        DAEN e = El(0, b.x, b.y, ax, ay);
        e.header.id = next_id++;
        return e;
    };
    const auto text = [&](double x, double y) {
        const DPT b = B(x, y);
        S_WORD t = Tx(0, b.x, b.y, 40, 10);
        t.header.id = next_id++;
        return t;
    };
    const auto fill = [&](Drawing& d) {
        const auto spot = [](int i, double top) { return DPT{10.0 + (i % 40) * 2, top + (i / 40) * 4}; };
        for (int i = 0; i < 320; ++i) d.lines.push_back(line(spot(i, 10).x, spot(i, 10).y, spot(i, 10).x + 1, spot(i, 10).y));
        for (int i = 0; i < 120; ++i) {
            d.points.push_back(point(spot(i, 50).x, spot(i, 50).y));
            d.circles.push_back(circle(spot(i, 70).x, spot(i, 70).y, 0.5));
            d.ellipses.push_back(ellipse(spot(i, 90).x, spot(i, 90).y, 1, 0.5));
        }
    };
    struct Case {
        const char* name;
        std::function<Hovered(Drawing&)> build;  // the drawing; the figure the hover must hold
    };
    const Case cases[] = {
        {"a line in a far window",
         [&](Drawing& d) {
             fill(d);
             d.lines.push_back(line(280, 200, 320, 200));
             return Hovered{1, d.lines.back().header.id};
         }},
        {"a long line of the first window ahead of a later one",
         [&](Drawing& d) {
             d.lines.push_back(line(20, 198, 400, 202));
             fill(d);
             d.lines.push_back(line(280, 200, 320, 200));
             return Hovered{1, d.lines.front().header.id};
         }},
        {"a point ahead of a line",
         [&](Drawing& d) {
             fill(d);
             d.lines.push_back(line(280, 200, 320, 200));
             d.points.push_back(point(301, 201));
             return Hovered{0, d.points.back().header.id};
         }},
        {"a circle whose ring passes the cursor",
         [&](Drawing& d) {
             fill(d);
             d.circles.push_back(circle(250, 200, 50));
             return Hovered{2, d.circles.back().header.id};
         }},
        {"an ellipse whose end of the long axis is at the cursor",
         [&](Drawing& d) {
             fill(d);
             d.ellipses.push_back(ellipse(270, 200, 60, 20));
             return Hovered{3, d.ellipses.back().header.id};
         }},
        {"a text around the cursor",
         [&](Drawing& d) {
             fill(d);
             d.texts.push_back(text(280, 205));
             return Hovered{4, d.texts.back().header.id};
         }},
        {"empty paper", [&](Drawing& d) {
             fill(d);
             d.lines.push_back(line(280, 230, 320, 230));
             return Hovered{-1, 0};
         }},
    };
    for (const Case& c : cases) {
        Drawing d;
        const Hovered want = c.build(d);
        PickWork w;
        w.Store(d.lines);
        w.Store(d.points);
        w.Store(d.circles);
        w.Store(d.ellipses);
        w.Store(d.texts);
        pick.GetDataFromList();
        ASSERT_GT(+CDisplayList::data.count[1], 300) << c.name << ": the lines fill four windows";
        ASSERT_EQ(module.start(CDeleteCommand::kSingleDelete), 1) << c.name;
        Move(at.x, at.y);
        EXPECT_EQ(HeldByHover(), want) << c.name;
        EXPECT_EQ(FirstByFullWalk(at), want) << c.name;
        ASSERT_EQ(module.release(), 1) << c.name;
    }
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
