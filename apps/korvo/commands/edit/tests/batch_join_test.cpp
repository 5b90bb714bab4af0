// The batch line join driven through the module's binding on a recording
// surface: a base line, a window over line ends, the lines with one end in
// the window brought onto the base line in one undo step; the lines it
// leaves alone; the meeting point's rule; the resets step by step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "edit/batch_join_command.h"
#include "edit/tests/corner_fixture.h"

namespace {

constexpr HWND kWindow = 0x5b66;

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

bool SameSeg(const Seg& a, const Seg& b) {
    return Near(a.x1, b.x1) && Near(a.y1, b.y1) && Near(a.x2, b.x2) && Near(a.y2, b.y2);
}

std::string Describe(const std::vector<Seg>& lines) {
    std::string s;
    for (const Seg& l : lines) {
        s += "(" + std::to_string(l.x1) + "," + std::to_string(l.y1) + ")-(" + std::to_string(l.x2) + "," +
             std::to_string(l.y2) + ") ";
    }
    return s;
}

class BatchJoinTest : public CornerTest {
protected:
    BatchJoinTest() : CornerTest(kWindow, "/home/user/batch_join.zem") {}

    void SetUp() override {
        CornerTest::SetUp();
        ResetBatchJoinHooks();
        module = BindModule<CBatchJoinCommand>();
        ClearUiRecord();
    }
    void TearDown() override {
        CornerTest::TearDown();
        ResetBatchJoinHooks();
    }

    // Base line picked at `base`, window dragged from `from` to `to`.
    void Join(POINT base, POINT from, POINT to) {
        MoveClick(base.x, base.y);
        ASSERT_EQ(CBatchJoinCommand::Step(), CBatchJoinCommand::kStepWindow);
        MoveClick(from.x, from.y);
        ASSERT_EQ(CBatchJoinCommand::Step(), CBatchJoinCommand::kStepDragging);
        Move(to.x, to.y);
        Click(to.x, to.y);
    }

    void ExpectLines(const std::vector<Seg>& want, const char* what) {
        const std::vector<Seg> got = WindowLines();
        ASSERT_EQ(got.size(), want.size()) << what << ": " << Describe(got);
        for (const Seg& w : want) {
            bool found = false;
            for (const Seg& g : got) found = found || SameSeg(g, w);
            EXPECT_TRUE(found) << what << ": no (" << w.x1 << "," << w.y1 << ")-(" << w.x2 << "," << w.y2
                               << ") in " << Describe(got);
        }
    }
};

// The base line runs down x = 300; the window spans x 280..450, y 150..350.
TEST_F(BatchJoinTest, LinesWithOneEndInTheWindowMeetTheBaseLine) {
    const Seg base{300, 100, 300, 500};
    const std::vector<Seg> before = {
        base,
        {100, 200, 290, 200},  // stops short: drawn out
        {100, 250, 295, 250},  // stops short: drawn out
        {100, 300, 420, 300},  // runs past, its end beyond the base line: cut back
        {310, 320, 440, 320},  // both ends inside: left alone
        {350, 180, 350, 400},  // parallel to the base line: left alone
        {100, 120, 200, 120},  // neither end inside: left alone
    };
    const std::vector<Seg> after = {
        base,
        {100, 200, 300, 200},
        {100, 250, 300, 250},
        {100, 300, 300, 300},
        {310, 320, 440, 320},
        {350, 180, 350, 400},
        {100, 120, 200, 120},
    };
    Draw(before);
    ASSERT_EQ(module.start(CBatchJoinCommand::kCommand), 1);
    const int steps = CUndoStack::UndoSteps();
    Join(POINT{300, 450}, POINT{280, 150}, POINT{450, 350});
    ExpectLines(after, "joined");
    EXPECT_EQ(CBatchJoinCommand::Step(), CBatchJoinCommand::kStepBase);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << "one window, one undo step";
    EXPECT_EQ(Beeps(), 0);
    for (int round = 0; round < 2; ++round) {
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ExpectLines(before, "undone");
        ASSERT_EQ(undo.Redo(), 1);
        ExpectLines(after, "redone");
    }
}

TEST_F(BatchJoinTest, AnEndAlreadyOnTheBaseLineStaysButTheLineIsNew) {
    Draw({{300, 100, 300, 500}, {100, 200, 300.05, 200}});
    ASSERT_EQ(module.start(CBatchJoinCommand::kCommand), 1);
    Join(POINT{300, 450}, POINT{280, 150}, POINT{450, 350});
    ExpectLines({{300, 100, 300, 500}, {100, 200, 300.05, 200}}, "kept");
    bool renewed = false;
    for (int32_t i = 0; i < Lines(); ++i) {
        const LINE l = StoredLine(i);
        if (Near(l.y1, 148.5 - 200)) renewed = l.header.id != 102;
    }
    EXPECT_TRUE(renewed) << "the joined line is put in anew";
}

TEST_F(BatchJoinTest, AWindowThatCatchesNothingKeepsTheBaseLine) {
    Draw({{300, 100, 300, 500}, {100, 200, 290, 200}});
    ASSERT_EQ(module.start(CBatchJoinCommand::kCommand), 1);
    const int steps = CUndoStack::UndoSteps();
    Join(POINT{300, 450}, POINT{500, 520}, POINT{600, 580});
    EXPECT_EQ(CBatchJoinCommand::Step(), CBatchJoinCommand::kStepWindow);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    // The next window still joins to the same base line.
    MoveClick(280, 150);
    Move(450, 350);
    Click(450, 350);
    ExpectLines({{300, 100, 300, 500}, {100, 200, 300, 200}}, "second window");
}

TEST_F(BatchJoinTest, ResetsGiveUpTheWindowFirstAndTheBaseLineNext) {
    Draw({{300, 100, 300, 500}, {100, 200, 290, 200}});
    ASSERT_EQ(module.start(CBatchJoinCommand::kCommand), 1);
    MoveClick(300, 450);
    MoveClick(280, 150);
    Move(450, 350);
    RightClick(450, 350);
    EXPECT_EQ(CBatchJoinCommand::Step(), CBatchJoinCommand::kStepWindow) << "the window is given up, the base line kept";
    EXPECT_EQ(CZemInfo::ms.state, 0);
    ASSERT_EQ(module.start(CBatchJoinCommand::kCommand), 1);
    EXPECT_EQ(CBatchJoinCommand::Step(), CBatchJoinCommand::kStepWindow) << "starting again keeps the base line";
    EXPECT_EQ(module.on_popup(CBatchJoinCommand::kReset), 1);
    EXPECT_EQ(CBatchJoinCommand::Step(), CBatchJoinCommand::kStepBase);
    EXPECT_EQ(Guide(), "基準線分を指定してください。");
    // A window now is a click on empty paper: nothing is picked.
    MoveClick(600, 580);
    EXPECT_EQ(CBatchJoinCommand::Step(), CBatchJoinCommand::kStepBase);
    ExpectLines({{300, 100, 300, 500}, {100, 200, 290, 200}}, "unchanged");
}

TEST(BatchJoinMeetingPoint, TheRuleInItsOrder) {
    auto line = [](double x1, double y1, double x2, double y2) {
        LINE l{};
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
        return l;
    };
    struct Case {
        const char* name;
        LINE b, l;
        bool meets;
        DPT want;
    };
    const Case cases[] = {
        {"crossing of the lines drawn out", line(0, 0, 0, 100), line(-50, 20, -10, 20), true, {0, 20}},
        {"the base line's end on the line", line(0, 0, 0, 100), line(-50, 100, 50, 100), true, {0, 100}},
        {"the line's end on the base line", line(0, 0, 0, 100), line(-50, 40, 0.05, 40), true, {0.05, 40}},
        {"a slanted base line", line(0, 0, 100, 100), line(0, 50, 20, 50), true, {50, 50}},
        {"parallel lines never meet", line(0, 0, 0, 100), line(10, 0, 10, 100), false, {0, 0}},
    };
    for (const Case& c : cases) {
        DPT got{};
        EXPECT_EQ(CBatchJoinCommand::MeetingPoint(c.b, c.l, &got), c.meets) << c.name;
        if (c.meets) {
            EXPECT_NEAR(got.x, c.want.x, 1e-9) << c.name;
            EXPECT_NEAR(got.y, c.want.y, 1e-9) << c.name;
        }
    }
}

}  // namespace

namespace {

// The window's band leaves the screen when the window closes and when it is
// given up; after a repaint only the band of the next move is on it.
TEST_F(BatchJoinTest, TheWindowsBandLeavesTheScreen) {
    for (const char* how : {"closed", "given up", "repaint"}) {
        Draw({{300, 100, 300, 500}, {100, 200, 290, 200}});
        ASSERT_EQ(module.start(CBatchJoinCommand::kCommand), 1);
        MoveClick(300, 450);
        MoveClick(500, 520);
        Move(550, 560);
        Move(600, 580);
        EXPECT_FALSE(surface.XorLeft().empty()) << how;
        const std::string h = how;
        if (h == "closed") {
            Click(600, 580);
        } else if (h == "given up") {
            RightClick(600, 580);
        } else {
            surface.Clear();
            CZemInfo::f_dsp.repainted = 1;
            Move(610, 590);
            EXPECT_EQ(surface.XorLeft().size(), 1u) << "only the band of the last move";
            RightClick(610, 590);
        }
        EXPECT_TRUE(surface.XorLeft().empty()) << how;
        module.on_popup(CBatchJoinCommand::kReset);
        module.on_popup(CBatchJoinCommand::kReset);
        surface.Clear();
    }
}

}  // namespace
