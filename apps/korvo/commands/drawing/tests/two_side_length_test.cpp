// Two side lengths: the four apexes on a base line, and the command driven
// through its binding on a recording surface: the base line picked from the
// display list, the apex nearest the cursor, the two lines committed with
// one undo step, base lines the lengths cannot span refused, and the right
// button taking the provisional lines off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "shared/tests/command_surface_fixture.h"
#include "draw/draw.h"
#include "drawing/two_side_length_command.h"

namespace two_side_length_test {

namespace {

constexpr HWND kWindow = 0x5a1c;

TEST(TriangleApexes, BothSidesOfTheBaseWithEitherLengthAtEitherEnd) {
    struct Case {
        const char* name;
        DPT p1, p2;
        double side1, side2;
        std::vector<DPT> want;  // in any order
    };
    const Case cases[] = {
        {"3-4-5", {0, 0}, {500, 0}, 300, 400, {{180, 240}, {180, -240}, {320, 240}, {320, -240}}},
        {"equal sides on a vertical base", {0, 0}, {0, 100}, 100, 100, {{86.602540378, 50}, {-86.602540378, 50}}},
        {"sum not longer than the base", {0, 0}, {300, 0}, 100, 200, {}},
        {"difference as long as the base", {0, 0}, {300, 0}, 100, 400, {}},
        {"difference longer than the base", {0, 0}, {300, 0}, 100, 500, {}},
        {"no base", {5, 5}, {5, 5}, 100, 100, {}},
    };
    for (const Case& c : cases) {
        DPT out[4] = {};
        const int n = TriangleApexes(c.p1, c.p2, c.side1, c.side2, out);
        // Equal sides give each apex twice.
        std::vector<DPT> got(out, out + n);
        std::vector<DPT> unique;
        for (const DPT& p : got) {
            const bool seen = std::any_of(unique.begin(), unique.end(), [&](const DPT& q) {
                return std::hypot(p.x - q.x, p.y - q.y) < 1e-6;
            });
            if (!seen) unique.push_back(p);
        }
        ASSERT_EQ(unique.size(), c.want.size()) << c.name;
        for (const DPT& w : c.want) {
            const bool found = std::any_of(unique.begin(), unique.end(), [&](const DPT& p) {
                return std::hypot(p.x - w.x, p.y - w.y) < 1e-6;
            });
            EXPECT_TRUE(found) << c.name << " (" << w.x << ", " << w.y << ")";
        }
    }
}

class TwoSideLengthTest : public CommandSurfaceTest {
protected:
    TwoSideLengthTest() : CommandSurfaceTest(kWindow, "/home/user/triangle.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CPenSpec::hfig.colour = 0x00ff00;
        ResetTwoSideLengthDialog();
        TwoSideLengthDialog().show_dialog = [this](int id) { shown_for = id; ++shown; };
        TwoSideLengthDialog().hide_dialog = [this] { ++hidden; return 1; };
        // The base line (window 100,300 -> 600,300): 500 long, in the
        // drawing and on the screen.
        PickWork w;
        const DPT p1 = B(100, 300), p2 = B(600, 300);
        w.Store(std::vector<LINE>{Ln(0, p1.x, p1.y, p2.x, p2.y)});
        w.Show(std::vector<LINE>{Ln(0, 100, 300, 600, 300)});
        module = BindModule<CTwoSideLengthCommand>();
        ASSERT_EQ(module.start(CTwoSideLengthCommand::kCommand), 1);
        ClearUiRecord();
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        ResetTwoSideLengthDialog();
    }

    int Lengths(double side1, double side2) {
        const double sides[2] = {side1, side2};
        return SendRecord(CTwoSideLengthCommand::kCommand, CTwoSideLengthCommand::kLengths, sides, sizeof sides);
    }
    int shown = 0;
    int shown_for = 0;
    int hidden = 0;
};

TEST_F(TwoSideLengthTest, TheApexNearestTheCursorIsCommittedWithOneUndoStep) {
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shown_for, CTwoSideLengthCommand::kCommand);
    EXPECT_EQ(Guide(), "パラメータを入力して下さい。");
    ASSERT_EQ(Lengths(300, 400), 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(CTwoSideLengthCommand::Step(), CTwoSideLengthCommand::kStepBase);
    EXPECT_EQ(Guide(), "基準線を指定して下さい。");

    Move(350, 301);  // hover: the line under the cursor
    EXPECT_NEAR(CTwoSideLengthCommand::BaseLine().x2, B(600, 300).x, 1e-9);
    Click(350, 301);
    ASSERT_EQ(CTwoSideLengthCommand::Step(), CTwoSideLengthCommand::kStepApex);
    EXPECT_NEAR(CTwoSideLengthCommand::BaseLine().length, 500, 1e-9);
    EXPECT_EQ(Guide(), "マウスカーソルを移動し任意の位置で位置決めして下さい。");

    Move(200, 60);   // nearest (180, 240) above P1
    Move(415, 65);   // nearest (320, 240)
    const int steps = CUndoStack::UndoSteps();
    Click(415, 65);
    ASSERT_EQ(Lines(), 3);  // the base line, then the two new ones
    const DPT p1 = B(100, 300), p2 = B(600, 300), apex{p1.x + 320, p1.y + 240};
    const DPT starts[2] = {p1, p2};
    for (int32_t i = 0; i < 2; ++i) {
        const LINE l = StoredLine(i + 1);
        EXPECT_NEAR(l.x1, starts[i].x, 1e-9) << i;
        EXPECT_NEAR(l.y1, starts[i].y, 1e-9) << i;
        EXPECT_NEAR(l.x2, apex.x, 1e-9) << i;
        EXPECT_NEAR(l.y2, apex.y, 1e-9) << i;
        EXPECT_NE(+l.header.id, 0);
        EXPECT_EQ(+l.header.colour, 0x00ff00);
        EXPECT_NEAR(l.length, i == 0 ? 400 : 300, 1e-9);
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(CTwoSideLengthCommand::Step(), CTwoSideLengthCommand::kStepBase);
    // The one undo step takes both sides out and puts them back; the base
    // line stays.
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 1);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Lines(), 3);

    // The next base line at once, with the same lengths: the new side from
    // P2, 300 long.
    MoveClick(510, 180);
    EXPECT_EQ(CTwoSideLengthCommand::Step(), CTwoSideLengthCommand::kStepApex);
    // A click that no move went before takes the apex nearest to it.
    Click(600, 300);
    EXPECT_EQ(Lines(), 5);
    EXPECT_EQ(CTwoSideLengthCommand::Step(), CTwoSideLengthCommand::kStepBase);
}

TEST_F(TwoSideLengthTest, BaseLinesTheLengthsCannotSpanAreNotTaken) {
    struct Case {
        const char* name;
        double side1, side2;
        int x, y;
    };
    const Case cases[] = {
        {"sum shorter than the base", 100, 200, 350, 300},
        {"sum as long as the base", 250, 250, 350, 300},
        {"circles apart: difference longer than the base", 100, 700, 350, 300},
        {"circles touching: difference as long as the base", 100, 600, 350, 300},
        {"no line under the cursor", 300, 400, 350, 200},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Lengths(c.side1, c.side2), 1) << c.name;
        MoveClick(c.x, c.y);
        EXPECT_EQ(CTwoSideLengthCommand::Step(), CTwoSideLengthCommand::kStepBase) << c.name;
        Move(400, 100);
        EXPECT_EQ(+CWorkList::data.pos.count[1], 0) << c.name;
    }
    EXPECT_EQ(Lines(), 1);
}

TEST_F(TwoSideLengthTest, RightClickTakesTheProvisionalLinesOffAndAsksForLengthsAgain) {
    ASSERT_EQ(Lengths(300, 400), 1);
    MoveClick(350, 300);
    ASSERT_EQ(CTwoSideLengthCommand::Step(), CTwoSideLengthCommand::kStepApex);
    Move(415, 65);
    surface.Clear();
    RightClick(415, 65);
    EXPECT_EQ(CTwoSideLengthCommand::Step(), CTwoSideLengthCommand::kStepParameters);
    EXPECT_EQ(Lines(), 1);
    // Both provisional lines painted in the background colour, the base
    // line shown normally again.
    int erased = 0;
    for (const auto& p : surface.Log()) erased += p.colour == CDraw::BkColor && p.points.size() == 2 ? 1 : 0;
    EXPECT_GE(erased, 2);
    // Step 1: a click shows the dialog again, with a beep.
    Click(350, 300);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CTwoSideLengthCommand::Step(), CTwoSideLengthCommand::kStepParameters);
    // Lengths that are no numbers are refused.
    EXPECT_EQ(Lengths(std::nan(""), 5), 0);
    EXPECT_EQ(CTwoSideLengthCommand::Step(), CTwoSideLengthCommand::kStepParameters);
    EXPECT_EQ(module.start(134), 0);
}

}  // namespace

}  // namespace two_side_length_test
