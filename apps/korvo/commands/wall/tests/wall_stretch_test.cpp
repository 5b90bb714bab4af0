// One end of a wall moved (610) through the module's binding on the
// recording surface: the pick of the wall and of its end, the band, the
// click that makes the wall again, the typed amount on straight and arc
// walls, the one undo step, and a stretch given up after the end was
// picked leaving the drawing as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "UndoStack/UndoStack.h"
#include "shared/figure_append.h"
#include "wall/tests/wall_fixture.h"

namespace {

constexpr double kEps = 1e-6;

template <typename T>
T V(T v) {
    return v;
}

class WallStretchTest : public WallModuleTest {
protected:
    // A centred wall along (-100, 0)-(100, 0), 20 thick, finished 1 on
    // both faces and run on by 2 beyond its ends.
    void StraightWall() {
        AppendWall(DPT{-100, 0}, DPT{100, 0}, 20, 10, 1, 1, 2);
        surface.Clear();
    }
    // A centred quarter arc wall about the origin on the guide radius 100,
    // 20 thick, finished 1 on both faces.
    void ArcWall() {
        AppendArcWall(DPT{0, 0}, 100, 0, CWallCommand::kRightAngle, 20, 1);
        surface.Clear();
    }
    // 610 with the wall picked at (x, y) and its end at (ex, ey).
    void PickEnd(double x, double y, double ex, double ey) {
        Start(CWallCommand::kStretch);
        ClickAt(x, y);
        ASSERT_EQ(Shared().wall_step, 2);
        ClickAt(ex, ey);
        ASSERT_EQ(Shared().wall_step, 3);
        ASSERT_EQ(CWallList::No, 0) << "the wall is out of the list once its end is picked";
    }
    int TypeAmount(double amount) {
        WallHooks().ask_amount = [amount](double* value) {
            *value = amount;
            return 1;
        };
        return module.on_popup(CWallCommand::kItemAmount);
    }
    static WALL Wall0() { return CWallList::data[0]; }
    // A line drawn as a step of its own, away from the walls: the step
    // before the pick, which the next undo must take back.
    static void LineAsAStep() {
        LINE line{};
        line.x1 = -300, line.y1 = -200, line.x2 = -250, line.y2 = -200;
        line.length = 50;
        line.header.line_kind = 1;
        line.header.id = CFigureAppend::NewLineId();
        LINE shown{};
        ASSERT_TRUE(CFigureAppend().Line(line, &shown));
        ASSERT_EQ(CUndoStack().RecordLine(1, &line), 1);
    }
    static void ExpectGuide(const DPT& start, const DPT& end, double eps) {
        ASSERT_EQ(CWallList::No, 1);
        const WALL w = Wall0();
        EXPECT_NEAR(w.param.start.x, start.x, eps);
        EXPECT_NEAR(w.param.start.y, start.y, eps);
        EXPECT_NEAR(w.param.end.x, end.x, eps);
        EXPECT_NEAR(w.param.end.y, end.y, eps);
    }
};

TEST_F(WallStretchTest, ADraggedEndSlidesAlongTheGuideAndTheWallIsMadeAgainInOneStep) {
    StraightWall();
    Start(CWallCommand::kStretch);
    ClickAt(-60, 10);
    ASSERT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(CWallList::No, 1) << "the wall stays until its end is picked";
    ClickAt(40, 40);
    EXPECT_EQ(Shared().wall_step, 2) << "a click off both ends picks nothing";
    ClickAt(100, 0);
    ASSERT_EQ(Shared().wall_step, 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    MoveTo(130, 30);
    const size_t shown = surface.XorLeft().size();
    EXPECT_GE(shown, 8u) << "the band is shown";
    MoveTo(140, 30);
    EXPECT_EQ(surface.XorLeft().size(), shown) << "each move takes the last band off";
    ClickAt(150, 30);
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(Shared().wall_taken, 0);
    ExpectGuide(DPT{-100, 0}, DPT{150, 0}, kEps);
    const WALL w = Wall0();
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(V(w.frame[0].straight.lines[k].x2), 150, kEps) << "body face " << k;
        EXPECT_NEAR(V(w.frame[1].straight.lines[k].x2), 152, kEps) << "finish face " << k << " runs on by 2";
        EXPECT_NEAR(V(w.frame[0].straight.lines[k].x1), -100, kEps) << "the other end stays";
    }

    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ExpectGuide(DPT{-100, 0}, DPT{100, 0}, kEps);
}

TEST_F(WallStretchTest, ATypedAmountLengthensOrShortensTheGuideAtThePickedEnd) {
    const struct {
        DPT end;
        double amount;
        DPT start_after, end_after;
    } rows[] = {
        {{100, 0}, 50, {-100, 0}, {150, 0}},
        {{100, 0}, -50, {-100, 0}, {50, 0}},
        {{-100, 0}, 30, {-130, 0}, {100, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.end.x) + " by " + std::to_string(row.amount));
        StraightWall();
        PickEnd(-60, 10, row.end.x, row.end.y);
        MoveTo(0, 40);
        TypeAmount(row.amount);
        EXPECT_EQ(Shared().wall_step, 1);
        ExpectGuide(row.start_after, row.end_after, kEps);
        const WALL w = Wall0();
        EXPECT_NEAR(V(w.frame[0].straight.lines[0].x1), row.start_after.x, kEps);
        EXPECT_NEAR(V(w.frame[0].straight.lines[1].x2), row.end_after.x, kEps);
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        CWallList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
    }
}

// Both ends within the pick's reach of a short wall: the guide end is the
// one taken.
TEST_F(WallStretchTest, OfTwoEndsWithinReachTheGuideEndIsPicked) {
    AppendWall(DPT{0, 0}, DPT{4, 0}, 2, 1, 1, 1);
    PickEnd(2, 1, 2, 0);
    EXPECT_DOUBLE_EQ(Shared().click_pts[0].x, 4);
    TypeAmount(10);
    ExpectGuide(DPT{0, 0}, DPT{14, 0}, kEps);
}

// A junction's mitre goes: the ends are squared through the middles of
// the old end lines.
TEST_F(WallStretchTest, AMitredWallIsSquaredAtItsEnds) {
    B_WALL params = Params(20, 10);
    params.start = DPT{-100, 0};
    params.end = DPT{100, 0};
    FRAME1 frame{};
    for (STRAIGHT_SIDE& side : frame.sides) {
        LINE* l = side.lines;
        l[0].x1 = -100, l[0].y1 = 10, l[0].x2 = 110, l[0].y2 = 10;
        l[1].x1 = -100, l[1].y1 = -10, l[1].x2 = 90, l[1].y2 = -10;
        l[2].x1 = -100, l[2].y1 = 10, l[2].x2 = -100, l[2].y2 = -10;
        l[3].x1 = 110, l[3].y1 = 10, l[3].x2 = 90, l[3].y2 = -10;
    }
    ASSERT_EQ(CWallList().MakeWall(&params, &frame), 1);
    PickEnd(-60, 10, 100, 0);
    TypeAmount(50);
    ASSERT_EQ(CWallList::No, 1);
    const WALL w = Wall0();
    const LINE a = w.frame[0].straight.lines[0], b = w.frame[0].straight.lines[1], cap = w.frame[0].straight.lines[3];
    EXPECT_NEAR(a.x2, 150, kEps);
    EXPECT_NEAR(b.x2, 150, kEps);
    EXPECT_NEAR(cap.x1, cap.x2, kEps) << "the end line stands square to the faces";
}

TEST_F(WallStretchTest, AnArcWallsEndTurnsAboutItsCentre) {
    ArcWall();
    CWallList::data[0].param.finish_run_on = 2;
    PickEnd(110 * std::cos(0.3), 110 * std::sin(0.3), 0, 100);
    MoveTo(150 * std::cos(1.0), 150 * std::sin(1.0));
    EXPECT_FALSE(surface.XorLeft().empty());
    ClickAt(150 * std::cos(1.2), 150 * std::sin(1.2));
    ASSERT_EQ(CWallList::No, 1);
    const WALL w = Wall0();
    ASSERT_GT(V(w.circle_count), 0);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(V(w.frame[0].arc.faces[k].end), 1.2, 0.01) << k;
        EXPECT_NEAR(V(w.frame[0].arc.faces[k].start), 0, kEps) << k;
        const double r = w.frame[1].arc.faces[k].radius;
        EXPECT_NEAR(V(w.frame[1].arc.faces[k].end), 1.2 + 2 / r, 0.01) << "finish " << k << " runs on over its radius";
    }
    ExpectGuide(DPT{100, 0}, DPT{100 * std::cos(1.2), 100 * std::sin(1.2)}, 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(V(Wall0().frame[0].arc.faces[0].end), CWallCommand::kRightAngle, kEps);
}

// Typed on an arc wall the amount runs along the guide arc.
TEST_F(WallStretchTest, ATypedAmountOnAnArcWallLengthensItAlongTheArc) {
    ArcWall();
    PickEnd(110 * std::cos(0.3), 110 * std::sin(0.3), 0, 100);
    TypeAmount(20);
    ASSERT_EQ(CWallList::No, 1);
    const double end = CWallCommand::kRightAngle + 0.2;
    EXPECT_NEAR(V(Wall0().frame[0].arc.faces[0].end), end, kEps);
    EXPECT_NEAR(V(Wall0().frame[0].arc.faces[1].end), end, kEps);
    ExpectGuide(DPT{100, 0}, DPT{100 * std::cos(end), 100 * std::sin(end)}, kEps);
}

TEST_F(WallStretchTest, AStretchGivenUpLeavesTheDrawingAndTheScreenAsBefore) {
    const struct {
        bool arc;
        bool end_picked;
        bool release;
    } rows[] = {{false, true, true}, {true, true, false}, {false, false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.arc ? "arc" : "straight") + (row.end_picked ? " end picked" : "") +
                     (row.release ? " released" : " cancelled"));
        if (row.arc) {
            ArcWall();
        } else {
            StraightWall();
        }
        const WALL before = Wall0();
        LineAsAStep();
        Start(CWallCommand::kStretch);
        if (row.arc) {
            ClickAt(110 * std::cos(0.3), 110 * std::sin(0.3));
            if (row.end_picked) ClickAt(0, 100);
        } else {
            ClickAt(-60, 10);
            if (row.end_picked) ClickAt(100, 0);
        }
        if (row.end_picked) {
            MoveTo(60, 120);
            MoveTo(30, 140);
            ASSERT_FALSE(surface.XorLeft().empty());
        }
        if (row.release) {
            module.release();
        } else {
            module.cancel();
        }
        EXPECT_TRUE(surface.XorLeft().empty());
        ASSERT_EQ(CWallList::No, 1);
        const WALL back = Wall0();
        EXPECT_EQ(std::memcmp(&back.param, &before.param, sizeof before.param), 0);
        EXPECT_EQ(V(back.line_count), V(before.line_count));
        EXPECT_EQ(V(back.circle_count), V(before.circle_count));
        EXPECT_EQ(Shared().wall_taken, 0);
        // Whether or not the end's pick took the wall out, only the line's
        // step is left: the next undo takes the line back, not the wall.
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        EXPECT_EQ(CUndoStack::RedoSteps(), 0);
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(Lines(), 0);
        ASSERT_EQ(CWallList::No, 1);
        const WALL undone = Wall0();
        EXPECT_EQ(std::memcmp(&undone.param, &before.param, sizeof before.param), 0);
        EXPECT_EQ(V(undone.line_count), V(before.line_count));
        CWallList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
    }
}

}  // namespace
