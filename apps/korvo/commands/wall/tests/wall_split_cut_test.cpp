// The split (614) and the cut (615) driven through the module's binding:
// the pick, the cut line's band, the pieces with their shared ends and the
// finish carried past them, the refused points, the typed second cut, one
// undo step that brings the old wall back, and cancel.
#include <gtest/gtest.h>

#include <cmath>

#include "BundleObj/BundleObj.h"
#include "UndoStack/UndoStack.h"
#include "pillarset/pillarset.h"
#include "shared/command_shared.h"
#include "wall/tests/wall_pieces_fixture.h"

namespace {

using command_shared::EndOf;
using command_shared::StartOf;

class WallSplitCutTest : public WallPiecesTest {
protected:
    // The straight wall of most cases: (0, 0)-(100, 0), 10 thick, finish 2
    // running on by 3, picked at its first face.
    void PickStraight(int id) {
        // A 10 thick wall on a guide along y = 0 has its body faces at y = 5 and y = -5. The
        // finish of 2 puts its faces at 7 and -7, and the run-on of 3 stretches them from x = -3
        // to 103. The expected points in the straight cases come from these numbers. The pick
        // below clicks (50, 5), a point on the first face.
        Straight(DPT{0, 0}, DPT{100, 0}, 10, 2, 3);
        Start(id);
        ClickAt(50, 5);
        ASSERT_EQ(Shared().wall_step, 2);
    }
    static B_WALL Original() { return Params(DPT{0, 0}, DPT{100, 0}, 10, 2, 3); }
};

TEST_F(WallSplitCutTest, SplitInTheMiddleGivesTwoPiecesThatShareTheCutWithTheFinishCarriedPastIt) {
    PickStraight(CWallCommand::kSplit);
    EXPECT_EQ(Shared().pick_wall, 0);
    EXPECT_STREQ(Shared().wall_param.kind, "RC");

    // Two moves are needed: a single band left after the second shows that the first was taken off
    // again.
    MoveTo(40, 1);
    MoveTo(50, 1);
    // Only the foot of the cursor on the wall counts. Its y of 1 is dropped, and the cut line
    // spans the body from face to face at x = 50.
    EXPECT_NEAR_PT(StartOf(Shared().cut_lines[0]), 50, 5);
    EXPECT_NEAR_PT(EndOf(Shared().cut_lines[0]), 50, -5);
    EXPECT_EQ(XorLines(), 1) << "the band of the last move alone";

    ClickAt(50, 1);
    ASSERT_EQ(CWallList::No, 2);
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(Beeps(), 0);
    // Piece 1 from the start to the cut, then piece 2 from the cut on.
    EXPECT_NEAR_PT(Wall(0).param.start, 0, 0);
    EXPECT_NEAR_PT(Wall(0).param.end, 50, 0);
    EXPECT_NEAR_PT(EndOf(Face(0, 0, 0)), 50, 5);
    EXPECT_NEAR_PT(EndOf(Face(0, 0, 1)), 50, -5);
    // The finish passes the cut by its run-on, 50 + 3 = 53, at y = 5 + 2 = 7. Piece 2 starts its
    // finish at 50 - 3 = 47, so the two finishes overlap from 47 to 53 while the bodies meet at
    // 50.
    EXPECT_NEAR_PT(EndOf(Face(0, 1, 0)), 53, 7);
    EXPECT_NEAR_PT(StartOf(Face(0, 1, 0)), -3, 7);
    EXPECT_NEAR_PT(StartOf(Face(0, 0, 3)), 50, 5);
    EXPECT_NEAR_PT(EndOf(Face(0, 0, 3)), 50, -5);
    EXPECT_NEAR_PT(Wall(1).param.start, 50, 0);
    EXPECT_NEAR_PT(Wall(1).param.end, 100, 0);
    EXPECT_NEAR_PT(StartOf(Face(1, 0, 0)), 50, 5);
    EXPECT_NEAR_PT(StartOf(Face(1, 1, 1)), 47, -7);
    EXPECT_NEAR_PT(EndOf(Face(1, 1, 1)), 103, -7);
    EXPECT_NEAR(Wall(1).param.thickness, 10, 1e-9);
    EXPECT_EQ(XorLines(), 0);

    // One step takes the split back.
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR_PT(Wall(0).param.end, 100, 0);
    EXPECT_NEAR_PT(EndOf(Face(0, 1, 0)), 103, 7);
}

TEST_F(WallSplitCutTest, TheSplitsAmountDialogChangesNothing) {
    PickStraight(CWallCommand::kSplit);
    MoveTo(50, 1);
    RightClick(W(50, 1).x, W(50, 1).y);
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back(), CWallCommand::kAmountMenu);
    // The amount is asked for once and then dropped: with 30 typed there is still one wall, the
    // step is still 2 and nothing is recorded for undo.
    answer = 30;
    ASSERT_EQ(module.on_popup(CWallCommand::kItemAmount), 1);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(CWallList::No, 1);
    EXPECT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    ClickAt(50, 1);
    EXPECT_EQ(CWallList::No, 2) << "the split point is still taken by a click";
}

TEST_F(WallSplitCutTest, SplitRefusesAPointOffTheFaceOrAtItsEndsWithABeep) {
    struct Row {
        double x;
        bool split;
    };
    // The split point must lie strictly inside the face: 0 and 100 are refused like -1 and 101,
    // while 1 and 99 are taken. The cut differs, as it accepts clicks on the ends.
    const Row rows[] = {{0, false}, {100, false}, {-1, false}, {101, false}, {1, true}, {99, true}};
    for (const Row& r : rows) {
        CWallList().FreeMemory();
        ClearUiRecord();
        PickStraight(CWallCommand::kSplit);
        MoveTo(r.x, 0);
        ClickAt(r.x, 0);
        EXPECT_EQ(CWallList::No, r.split ? 2 : 1) << r.x;
        EXPECT_EQ(Beeps(), r.split ? 0 : 1) << r.x;
        // A refused point leaves the command waiting at step 2 for another click, while a split
        // returns it to step 1 for the next pick.
        EXPECT_EQ(Shared().wall_step, r.split ? 1 : 2) << r.x;
        EXPECT_EQ(CUndoStack::UndoSteps(), r.split ? 1 : 0) << r.x;
        // Refused rows are still at step 2 here, so the command is cancelled before the next row
        // starts. The undo steps are dropped too, because each row expects to count from zero.
        module.cancel();
        CUndoStack::FreeMemory(kWindow);
    }
}

TEST_F(WallSplitCutTest, SplitAnArcWallEndsBothPiecesOnTheRayWithTheFinishTurnedOnByItsRunOn) {
    const double quarter = CWallCommand::kRightAngle;
    // The guide radius is 50, so the body arcs lie at 55 and 45 and the finish arcs at 57 and 43.
    // The pick below is a point on the 55 arc at 0.3 radian.
    Arc(DPT{0, 0}, 50, 0, quarter, 10, 2, 3);
    Start(CWallCommand::kSplit);
    ClickAt(55 * std::cos(0.3), 55 * std::sin(0.3));
    ASSERT_EQ(Shared().wall_step, 2);
    MoveTo(35, 35);
    // The point (35, 35) lies about 49.5 from the centre, on no arc of the wall. Its direction
    // alone sets the cut, at half the quarter turn.
    ClickAt(35, 35);
    ASSERT_EQ(CWallList::No, 2);
    const double mid = quarter / 2;
    EXPECT_NEAR(ArcFace(0, 0, 0).start, 0, 1e-9);
    EXPECT_NEAR(ArcFace(0, 0, 0).end, mid, 1e-9);
    EXPECT_NEAR(ArcFace(0, 0, 1).end, mid, 1e-9);
    // A run-on of length 3 becomes an angle when divided by a radius: 3 / 57 is about 0.053
    // radian. The split uses that angle for the inner finish arc as well, where its own radius of
    // 43 would give about 0.070.
    EXPECT_NEAR(ArcFace(0, 1, 0).end, mid + 3.0 / 57, 1e-9);
    EXPECT_NEAR(ArcFace(0, 1, 1).end, mid + 3.0 / 57, 1e-9) << "both finish arcs by the first one's radius";
    EXPECT_NEAR(ArcFace(1, 0, 0).start, mid, 1e-9);
    EXPECT_NEAR(ArcFace(1, 0, 0).end, quarter, 1e-9);
    EXPECT_NEAR(ArcFace(1, 1, 0).start, mid - 3.0 / 57, 1e-9);
    // The guides run on the guide circle to the cut.
    EXPECT_NEAR_PT(Wall(0).param.start, 50, 0);
    EXPECT_NEAR_PT(Wall(0).param.end, 50 * std::cos(mid), 50 * std::sin(mid));
    EXPECT_NEAR_PT(Wall(1).param.start, 50 * std::cos(mid), 50 * std::sin(mid));
    EXPECT_NEAR(Wall(1).param.end.y, 50, 1e-6);
    EXPECT_GT(+Wall(0).circle_count, 0);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(ArcFace(0, 0, 0).end, quarter, 1e-9);
}

TEST_F(WallSplitCutTest, CutByTwoClicksRemovesTheStretchBetweenAndMakesTheEndPieceFirst) {
    PickStraight(CWallCommand::kCut);
    MoveTo(30, 0);
    ClickAt(30, 0);
    ASSERT_EQ(Shared().wall_step, 3);
    EXPECT_NEAR_PT(StartOf(Shared().cut_lines[0]), 30, 5);
    MoveTo(60, 0);
    EXPECT_NEAR_PT(StartOf(Shared().cut_lines[1]), 60, 5);
    ClickAt(60, 0);
    ASSERT_EQ(CWallList::No, 2);
    EXPECT_EQ(Shared().wall_step, 1);
    // The end piece, then the start piece.
    EXPECT_NEAR_PT(Wall(0).param.start, 60, 0);
    EXPECT_NEAR_PT(Wall(0).param.end, 100, 0);
    EXPECT_NEAR_PT(StartOf(Face(0, 0, 0)), 60, 5);
    EXPECT_NEAR_PT(StartOf(Face(0, 1, 0)), 57, 7);
    EXPECT_NEAR_PT(EndOf(Face(0, 1, 0)), 103, 7);
    EXPECT_NEAR_PT(Wall(1).param.start, 0, 0);
    EXPECT_NEAR_PT(Wall(1).param.end, 30, 0);
    EXPECT_NEAR_PT(EndOf(Face(1, 0, 1)), 30, -5);
    EXPECT_NEAR_PT(EndOf(Face(1, 1, 1)), 33, -7);
    EXPECT_NEAR_PT(StartOf(Face(1, 1, 3)), 33, 7);
    EXPECT_EQ(XorLines(), 0);
    // Both cut lines are zeroed once the cut is made, so nothing of them carries over into the
    // next one.
    for (const LINE& cut : Shared().cut_lines) EXPECT_EQ(+cut.x1, 0);

    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR_PT(Wall(0).param.start, 0, 0);
    EXPECT_NEAR_PT(Wall(0).param.end, 100, 0);
}

TEST_F(WallSplitCutTest, CutsOnTheEndsLeaveOutThePiecesWithoutLength) {
    struct Row {
        double first, second;
        int pieces;
        double length;  // of the one piece left
    };
    // A cut at 0 leaves no start piece, and a cut at 100 leaves no end piece. Cuts at 0 and 40
    // therefore leave one wall of 60, and cuts at 0 and 100 leave none. Two cuts at 40 remove
    // nothing but still part the wall in two; the length of that row is not checked, since it is
    // compared only when one piece is left.
    const Row rows[] = {{0, 40, 1, 60}, {40, 100, 1, 40}, {0, 100, 0, 0}, {40, 40, 2, 0}};
    for (const Row& r : rows) {
        CWallList().FreeMemory();
        PickStraight(CWallCommand::kCut);
        ClickAt(r.first, 0);
        ClickAt(r.second, 0);
        EXPECT_EQ(CWallList::No, r.pieces) << r.first << " " << r.second;
        // One step is recorded even when the whole wall goes and no piece takes its place.
        EXPECT_EQ(CUndoStack::UndoSteps(), 1) << r.first << " " << r.second;
        if (r.pieces == 1) {
            const B_WALL& p = Wall(0).param;
            EXPECT_NEAR(std::hypot(p.end.x - p.start.x, p.end.y - p.start.y), r.length, 1e-6);
        }
        CUndoStack::FreeMemory(kWindow);
    }
}

TEST_F(WallSplitCutTest, TypedSecondCutLiesAtTheDistanceFromTheFirst) {
    // A vertical first cut moves the second along +x by a positive amount.
    struct Row {
        double amount;
        double end_start;  // where the end piece starts
        double start_end;  // where the start piece ends
    };
    // The second cut lies at 30 plus the amount. For 25 that is 55, where the end piece starts.
    // For -10 it is 20, before the first cut, and the two are put in order along the wall: the
    // start piece ends at 20 and the end piece starts at 30. For 0 both meet at 30.
    const Row rows[] = {{25, 55, 30}, {0, 30, 30}, {-10, 30, 20}};
    for (const Row& r : rows) {
        CWallList().FreeMemory();
        asked.clear();
        PickStraight(CWallCommand::kCut);
        ClickAt(30, 0);
        // The cursor rests at 70, a place no row expects, so a cut that followed the cursor
        // instead of the typed amount would fail.
        MoveTo(70, 0);
        answer = r.amount;
        RightClick(W(70, 0).x, W(70, 0).y);
        ASSERT_FALSE(popups.empty());
        EXPECT_EQ(popups.back(), CWallCommand::kAmountMenu);
        ASSERT_EQ(module.on_popup(CWallCommand::kItemAmount), 1);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NEAR(asked[0], 100, 1e-9) << "preset with the guide's length";
        ASSERT_EQ(CWallList::No, 2) << r.amount;
        EXPECT_NEAR(Wall(0).param.start.x, r.end_start, 1e-6) << r.amount;
        EXPECT_NEAR(Wall(1).param.end.x, r.start_end, 1e-6) << r.amount;
        EXPECT_EQ(XorLines(), 0) << r.amount;
        EXPECT_EQ(Shared().wall_step, 1);
        CUndoStack::FreeMemory(kWindow);
    }
}

TEST_F(WallSplitCutTest, CancellingTheAmountKeepsTheFirstCutAndCancelLeavesTheWallAsItWas) {
    PickStraight(CWallCommand::kCut);
    ClickAt(30, 0);
    MoveTo(70, 0);
    // An empty answer stands for the question being given up. The menu item still returns 1, but
    // the command stays at step 3 with the first cut at 30.
    answer.reset();
    ASSERT_EQ(module.on_popup(CWallCommand::kItemAmount), 1);
    EXPECT_EQ(Shared().wall_step, 3);
    EXPECT_EQ(CWallList::No, 1);
    EXPECT_NEAR(Shared().cut_lines[0].x1, 30, 1e-9);

    // A click whose foot falls off the face places nothing.
    ClickAt(130, 0);
    EXPECT_EQ(Shared().wall_step, 3);
    EXPECT_EQ(CWallList::No, 1);

    module.cancel();
    EXPECT_EQ(Shared().wall_step, 1);
    ASSERT_EQ(CWallList::No, 1);
    const B_WALL o = Original();
    EXPECT_NEAR_PT(Wall(0).param.end, o.end.x, o.end.y);
    EXPECT_EQ(+Shared().cut_lines[0].x1, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(XorLines(), 0);
}

TEST_F(WallSplitCutTest, CutAnArcWallMakesTheStartPieceFirstEndingOnTheBodysFirstArc) {
    const double quarter = CWallCommand::kRightAngle;
    Arc(DPT{0, 0}, 50, 0, quarter, 10, 2, 3);
    Start(CWallCommand::kCut);
    ClickAt(55 * std::cos(0.3), 55 * std::sin(0.3));
    ASSERT_EQ(Shared().wall_step, 2);
    // The second click nearer the start than the first.
    ClickAt(20, 46);
    ClickAt(50, 20);
    ASSERT_EQ(CWallList::No, 2);
    const double a_far = std::atan2(46, 20), a_near = std::atan2(20, 50);
    EXPECT_NEAR(ArcFace(1, 0, 0).start, a_far, 1e-9);
    EXPECT_NEAR(ArcFace(1, 0, 0).end, quarter, 1e-9);
    EXPECT_NEAR(ArcFace(1, 1, 0).start, a_far - 3.0 / 57, 1e-9);
    EXPECT_NEAR(ArcFace(0, 0, 0).start, 0, 1e-9);
    EXPECT_NEAR(ArcFace(0, 0, 0).end, a_near, 1e-9);
    EXPECT_NEAR(ArcFace(0, 1, 0).end, a_near + 3.0 / 57, 1e-9);
    EXPECT_NEAR(ArcFace(0, 1, 1).end, a_near + 3.0 / 43, 1e-9) << "each finish arc by its own radius";
    // The start piece's guide ends at radius 55, on the body's first arc, whereas the split keeps
    // its guide ends at radius 50.
    EXPECT_NEAR_PT(Wall(0).param.end, 55 * std::cos(a_near), 55 * std::sin(a_near));
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

TEST_F(WallSplitCutTest, ATypedSecondCutAcrossANearlyVerticalWallMovesStraightDown) {
    // The first cut's slope within 0.1 radian of horizontal counts as
    // horizontal: the second cut moves along -y by the amount, not across
    // the wall.
    struct Row {
        const char* name;
        double tilt;     // of the wall from the vertical
        double length;   // of the start piece's guide
    };
    // The foot of the click (-3, 60) on the guide lies 3 sin 0.05 + 60 cos 0.05, about 60.07, from
    // the start. Moving 20 straight down shortens that by 20 cos 0.05, about 19.98, which leaves a
    // start piece of about 40.10. Without tilt it is 60 - 20 = 40.
    const double t0 = 3 * std::sin(0.05) + 60 * std::cos(0.05);
    const Row rows[] = {{"vertical", 0, 40}, {"0.05 radian off", 0.05, t0 - 20 * std::cos(0.05)}};
    for (const Row& r : rows) {
        CWallList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
        const DPT g{-std::sin(r.tilt), std::cos(r.tilt)};
        Straight(DPT{0, 0}, DPT{100 * g.x, 100 * g.y}, 10);
        Start(CWallCommand::kCut);
        // The first face lies 5 to the left of the guide.
        ClickAt(50 * g.x - 5 * std::cos(r.tilt), 50 * g.y - 5 * std::sin(r.tilt));
        ASSERT_EQ(Shared().wall_step, 2) << r.name;
        ClickAt(r.tilt == 0 ? 0 : -3, 60);
        ASSERT_EQ(Shared().wall_step, 3) << r.name;
        answer = 20;
        ASSERT_EQ(module.on_popup(CWallCommand::kItemAmount), 1);
        ASSERT_EQ(CWallList::No, 2) << r.name;
        // The end piece comes first in the list, so the start piece is wall 1. It starts at the
        // origin, so the distance of its end from there is its length.
        const B_WALL start_piece = Wall(1).param;
        EXPECT_NEAR(std::hypot(start_piece.end.x, start_piece.end.y), r.length, 1e-6) << r.name;
    }
}

TEST_F(WallSplitCutTest, CancelAtTheSplitPointLeavesTheWallAndRedoSplitsAgain) {
    PickStraight(CWallCommand::kSplit);
    MoveTo(50, 1);
    module.cancel();
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(CWallList::No, 1);
    EXPECT_EQ(XorLines(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);

    // Cancel goes back to the pick without ending the command, so the wall can be picked again
    // with no new Start.
    ClickAt(50, 5);
    ClickAt(50, 1);
    ASSERT_EQ(CWallList::No, 2);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(CWallList::No, 1);
        ASSERT_EQ(CUndoStack().Redo(), 1);
        ASSERT_EQ(CWallList::No, 2);
    }
    // The pieces' order in the list after a redo is left open, so their ends are sorted before
    // they are compared.
    double ends[2] = {Wall(0).param.end.x, Wall(1).param.end.x};
    if (ends[0] > ends[1]) std::swap(ends[0], ends[1]);
    EXPECT_NEAR(ends[0], 50, 1e-6);
    EXPECT_NEAR(ends[1], 100, 1e-6);
}

TEST_F(WallSplitCutTest, TheStretchTakesTheTypedAmountOnTheGuidesLength) {
    Straight(DPT{0, 0}, DPT{100, 0}, 10, 2, 3);
    Start(CWallCommand::kStretch);
    ClickAt(50, 5);
    ClickAt(99, 0);
    ASSERT_EQ(Shared().wall_step, 3);
    MoveTo(110, 0);
    // The amount is added to the guide's full length, 100 + 20 = 120. The cursor at 110 has no say
    // in it.
    answer = 20;
    ASSERT_EQ(module.on_popup(CWallCommand::kItemAmount), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NEAR(asked[0], 100, 1e-9) << "preset with the guide's length";
    ASSERT_EQ(CWallList::No, 1);
    const B_WALL p = Wall(0).param;
    EXPECT_NEAR(std::hypot(p.end.x - p.start.x, p.end.y - p.start.y), 120, 1e-6);
}

TEST_F(WallSplitCutTest, PiecesGoToTheEndOfTheListAndAnOpeningInTheCutStretchStays) {
    Straight(DPT{0, -100}, DPT{100, -100}, 10);
    PickStraight(CWallCommand::kSplit);
    ASSERT_EQ(Shared().pick_wall, 1);
    // This wall is added after the pick, so the picked wall 1 is no longer last. Taking it out
    // moves the last wall into slot 1, and the two pieces follow at 2 and 3.
    Straight(DPT{0, 100}, DPT{100, 100}, 10);
    ClickAt(50, 1);
    ASSERT_EQ(CWallList::No, 4);
    EXPECT_NEAR(Wall(0).param.start.y, -100, 1e-9);
    EXPECT_NEAR(Wall(1).param.start.y, 100, 1e-9) << "the last wall takes the split wall's slot";
    EXPECT_NEAR_PT(Wall(2).param.end, 50, 0);
    EXPECT_NEAR_PT(Wall(3).param.start, 50, 0);

    // An opening from 40 to 60 in the (0, -100)-(100, -100) wall, cut out
    // from 30 to 70: the cut leaves the opening alone.
    B_OPEN open{};
    open.width = 20;
    FRAME1 hole{};
    for (STRAIGHT_SIDE& side : hole.sides) {
        side.lines[0] = Line(DPT{40, -95}, DPT{60, -95});
        side.lines[1] = Line(DPT{40, -105}, DPT{60, -105});
        side.lines[2] = Line(DPT{40, -95}, DPT{40, -105});
        side.lines[3] = Line(DPT{60, -95}, DPT{60, -105});
    }
    ASSERT_EQ(COpenwallList().MakeOpenwall(&open, &hole), 1);
    // The earlier split is dropped from the undo steps, so the undo below can only take back the
    // cut.
    CUndoStack::FreeMemory(kWindow);
    Start(CWallCommand::kCut);
    ClickAt(20, -95);
    ASSERT_EQ(Shared().pick_wall, 0);
    ClickAt(30, -100);
    ClickAt(70, -100);
    // Four walls less the one cut, plus its two pieces, make five.
    EXPECT_EQ(CWallList::No, 5);
    EXPECT_EQ(COpenwallList::No, 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(CWallList::No, 4);
    EXPECT_EQ(COpenwallList::No, 1) << "the step holds walls only";
}

TEST_F(WallSplitCutTest, CancelAtTheSecondCutTakesOffTheBandAndThePlacedFirstCut) {
    PickStraight(CWallCommand::kCut);
    ClickAt(30, 0);
    MoveTo(60, 0);
    // Only the moving band is drawn in XOR. The placed first cut is an ordinary drawing, so it has
    // to be looked for in the surface's log below.
    ASSERT_EQ(XorLines(), 1);
    module.cancel();
    EXPECT_EQ(XorLines(), 0);
    // The first cut's last drawing is in the background's colour.
    const POINT top = W(30, 5), bottom = W(30, -5);
    // The log is read in drawing order and each match replaces the one before, so this ends on the
    // latest drawing of the first cut. One pixel of play on each coordinate allows for rounding.
    const CRecordingSurface::Primitive* last = nullptr;
    for (const auto& p : surface.Log()) {
        if (p.kind != CRecordingSurface::Kind::Polyline || p.points.size() != 2) continue;
        const POINT a = p.points[0], b = p.points[1];
        if (std::abs(a.x - top.x) <= 1 && std::abs(b.x - bottom.x) <= 1 && std::abs(a.y - top.y) <= 1 &&
            std::abs(b.y - bottom.y) <= 1)
            last = &p;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->colour, CDraw::BkColor);
    EXPECT_EQ(CWallList::No, 1);
    EXPECT_EQ(Shared().wall_step, 1);
}

TEST_F(WallSplitCutTest, SplitRenewsAPillarOncePerCrossedSideAndAWallOnce) {
    // A pillar standing in the wall's edge, met by both its body and its
    // finish; a wall crossing it, met by both sides too.
    B_PILLAR pillar{};
    std::strcpy(pillar.material, "SRC");
    LINE square[8];
    const double edges[2][4] = {{45, 3, 55, 13}, {44, 2, 56, 14}};
    for (int s = 0; s < 2; ++s) {
        const double x0 = edges[s][0], y0 = edges[s][1], x1 = edges[s][2], y1 = edges[s][3];
        square[4 * s + 0] = Line(DPT{x0, y0}, DPT{x1, y0});
        square[4 * s + 1] = Line(DPT{x1, y0}, DPT{x1, y1});
        square[4 * s + 2] = Line(DPT{x1, y1}, DPT{x0, y1});
        square[4 * s + 3] = Line(DPT{x0, y1}, DPT{x0, y0});
    }
    ASSERT_EQ(CPillarList().MakePillar(&pillar, square), 1);
    // This wall is added first and becomes wall 0, with its faces at x = 75 and 85. The split at x
    // = 30 touches neither it nor the pillar, so both are renewed for crossing the old wall, not
    // for lying at the cut.
    Straight(DPT{80, -60}, DPT{80, 60}, 10);
    PickStraight(CWallCommand::kSplit);
    ASSERT_EQ(Shared().pick_wall, 1);
    surface.Clear();
    ClickAt(30, 1);
    ASSERT_EQ(CWallList::No, 3);

    // Each renewal takes the element's figures off in the background's
    // colour first: count those of a line only that element has.
    const auto erased = [this](const DPT& a, const DPT& b) {
        const POINT wa = W(a.x, a.y), wb = W(b.x, b.y);
        int n = 0;
        for (const auto& p : surface.Log()) {
            if (p.kind != CRecordingSurface::Kind::Polyline || p.points.size() != 2 || p.colour != CDraw::BkColor)
                continue;
            const POINT u = p.points[0], v = p.points[1];
            // The ends are compared both ways round, since the same line may be drawn from either
            // end.
            const bool same = (std::abs(u.x - wa.x) <= 1 && std::abs(u.y - wa.y) <= 1 && std::abs(v.x - wb.x) <= 1 &&
                               std::abs(v.y - wb.y) <= 1) ||
                              (std::abs(u.x - wb.x) <= 1 && std::abs(u.y - wb.y) <= 1 && std::abs(v.x - wa.x) <= 1 &&
                               std::abs(v.y - wa.y) <= 1);
            n += same ? 1 : 0;
        }
        return n;
    };
    // The counts are taken before the log is cleared for the comparison run. The lines chosen are
    // the pillar's top edge at y = 13 and the crossing wall's end line at y = 60, both well away
    // from the split wall's own lines.
    const int pillar_erased = erased(DPT{55, 13}, DPT{45, 13}), wall_erased = erased(DPT{75, 60}, DPT{85, 60});
    // What one renewal of each leaves in the log.
    surface.Clear();
    CBundleObject bundle;
    bundle.RenewPillar(0);
    bundle.RenewWall(0);
    const int one_pillar = erased(DPT{55, 13}, DPT{45, 13}), one_wall = erased(DPT{75, 60}, DPT{85, 60});
    // Had a single renewal erased nothing, the comparisons below would hold as 0 = 0 and prove
    // nothing.
    ASSERT_GT(one_pillar, 0);
    ASSERT_GT(one_wall, 0);
    EXPECT_EQ(pillar_erased, 2 * one_pillar) << "the pillar, by the body and by the finish";
    EXPECT_EQ(wall_erased, one_wall) << "the crossing wall once";
}

}  // namespace
