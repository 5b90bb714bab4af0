// The join (611), the merge (612) and the perpendicular join (613) driven
// through the module's binding: the picks of the pair with the refused
// second pick of the same wall, the wall found under a point, and the
// perpendicular wall's band, base point, commit, typed length and the
// refused guides too short for a wall.
#include <gtest/gtest.h>

#include <cmath>

#include "UndoStack/UndoStack.h"
#include "shared/command_shared.h"
#include "wall/tests/wall_pieces_fixture.h"

namespace {

using command_shared::EndOf;
using command_shared::StartOf;

class WallJoinTest : public WallPiecesTest {};

TEST_F(WallJoinTest, FindWallAtAnswersTheFirstWallHitAndCopiesItsParameters) {
    Straight(DPT{0, 0}, DPT{100, 0}, 10);
    Straight(DPT{50, -50}, DPT{50, 50}, 10);
    CWallCommand cmd;
    struct Row {
        double x, y;
        long wall;
    };
    // Wall 0 covers y from -5 to 5 and wall 1 covers x from 45 to 55. So (20, 5) lies on a face of
    // wall 0, (55, 30) on a face of wall 1, (55, 5) on a face of both, where the lower index wins,
    // and (20, 30) on neither.
    const Row rows[] = {{20, 5, 0}, {55, 30, 1}, {55, 5, 0}, {20, 30, -1}};
    for (const Row& r : rows) {
        B_WALL got{};
        const POINT at = W(r.x, r.y);
        EXPECT_EQ(cmd.FindWallAt(at.x, at.y, &got), r.wall) << r.x << "," << r.y;
        if (r.wall >= 0) {
            // The parameter record is compared byte for byte, so a copy of the guide alone would
            // not pass.
            EXPECT_EQ(std::memcmp(&got, &Wall(r.wall).param, sizeof got), 0);
        } else {
            // The unary plus hands EXPECT_EQ a temporary copy of the field, since the macro takes
            // its arguments by reference. Zero is expected because got is cleared for each row.
            EXPECT_EQ(+got.thickness, 0) << "a miss copies nothing";
        }
    }
}

TEST_F(WallJoinTest, JoinPicksTwoDifferentWallsAndHandsThePairOn) {
    for (int id : {CWallCommand::kJoin, CWallCommand::kMerge}) {
        // Both commands run through the same clicks, and the indexes 0 and 1 expected below need
        // an empty list at the start of each pass.
        CWallList().FreeMemory();
        Straight(DPT{0, 0}, DPT{100, 0}, 10);
        // The second guide starts 20 to the right of the first one's end and 20 above it, so the
        // walls do not touch; their axes meet at (120, 0).
        Straight(DPT{120, 20}, DPT{120, 100}, 10);
        Start(id);
        ClickAt(40, 60);
        EXPECT_EQ(Shared().wall_step, 1) << "a click on nothing changes nothing";
        ClickAt(40, 5);
        ASSERT_EQ(Shared().wall_step, 2);
        EXPECT_EQ(Shared().pick_wall, 0);
        EXPECT_NEAR_PT(Shared().click_pts[0], 40, 5);

        // The first wall again is no partner for itself.
        ClickAt(60, -5);
        // (60, -5) is on the lower face of wall 0, which is already picked. The click is refused
        // with a beep and the step stays at 2, so another partner can still be clicked.
        EXPECT_EQ(Beeps(), 1);
        EXPECT_EQ(Shared().wall_step, 2);

        ClickAt(125, 60);
        EXPECT_EQ(Shared().wall_step, 1) << "the pair is fitted at once";
        EXPECT_EQ(Shared().pick_wall2, 1);
        EXPECT_EQ(+Shared().click_pts[1].x, 0) << "the hint points are forgotten after the fit";
        module.cancel();
    }
}

class PerpJoinTest : public WallPiecesTest {
protected:
    // A base wall (0, 0)-(100, 0), 10 thick with finish 2, picked.
    void PickBase() {
        Straight(DPT{0, 0}, DPT{100, 0}, 10, 2, 0);
        Start(CWallCommand::kPerpJoin);
        ClickAt(30, 5);
        ASSERT_EQ(Shared().wall_step, 2);
    }
};

TEST_F(PerpJoinTest, AnArcBaseWallOrNothingKeepsTheFirstStep) {
    Arc(DPT{0, 0}, 50, 0, CWallCommand::kRightAngle, 10);
    Start(CWallCommand::kPerpJoin);
    // With radius 50 and thickness 10 the outer face is at 55, and (55, 1) is about 55.01 from the
    // centre. The click is therefore on the wall, and it is the arc that is refused, not a miss.
    ClickAt(55, 0 + 1);
    EXPECT_EQ(Shared().wall_step, 1);
    ClickAt(-80, -80);
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(Shared().pick_wall, -1);
}

TEST_F(PerpJoinTest, TheBandRunsFromTheAxisAtRightAnglesAndTheClickCommitsIt) {
    PickBase();
    EXPECT_NEAR(Shared().wall_param.thickness, 10, 1e-9);
    MoveTo(20, 30);
    // The second move has to replace the first band entirely: the base point follows the foot of
    // the cursor on the axis, from (20, 0) to (40, 0), until a click fixes it.
    MoveTo(40, 50);
    EXPECT_NEAR_PT(Shared().wall_param.start, 40, 0);
    EXPECT_NEAR_PT(Shared().wall_param.end, 40, 50);
    // The eight lines are the two sides of the wall, each with two faces and two end caps.
    EXPECT_EQ(+CWorkList::data.pos.count[1], 8);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(+CWorkList::data.line[k].header.layer, +Shared().wall_pen.layer) << k;
        EXPECT_EQ(+CWorkList::data.line[k].header.colour, +Shared().wall_pen.colour) << k;
    }

    // A click without a move on: the direction stays that of the last band.
    Click(W(41, 60).x, W(41, 60).y);
    ASSERT_EQ(CWallList::No, 2);
    const WALL& w = Wall(1);
    // The click at (41, 60) is measured along the band, which rises from (40, 0). Its share along
    // that direction is 60 and the 1 sideways is dropped, so the guide ends at (40, 60) and stays
    // square to the base wall.
    EXPECT_NEAR_PT(w.param.start, 40, 0);
    EXPECT_NEAR_PT(w.param.end, 40, 60);  // the length follows the click, the direction the band
    EXPECT_STREQ(w.param.kind, "RC");
    EXPECT_NEAR(w.param.finish1, 2, 1e-9);
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(XorLines(), 0);
    EXPECT_NEAR_PT(Wall(0).param.end, 100, 0);  // the base wall stays
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    // The step holds the new wall alone, so undoing it leaves just the base wall in the list.
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(CWallList::No, 1);
}

TEST_F(PerpJoinTest, AClickInsideTheBaseWallSetsTheBasePoint) {
    PickBase();
    MoveTo(40, 2);
    // (40, 2) is within 5 of the axis and so inside the base wall's body. Such a click commits
    // nothing; it fixes the foot (40, 0) as the base point.
    ClickAt(40, 2);
    EXPECT_EQ(Shared().bar_state, 1);
    EXPECT_EQ(CWallList::No, 1);
    EXPECT_NEAR_PT(Shared().click_pts[0], 40, 0);
    // With the base point fixed, the cursor's x of 70 no longer moves the start. Only its height
    // above the axis counts, which gives the end (40, 50).
    MoveTo(70, 50);
    EXPECT_NEAR_PT(Shared().wall_param.start, 40, 0);
    EXPECT_NEAR_PT(Shared().wall_param.end, 40, 50);
    ClickAt(70, 50);
    ASSERT_EQ(CWallList::No, 2);
    EXPECT_NEAR_PT(Wall(1).param.end, 40, 50);
}

TEST_F(PerpJoinTest, TheNewWallIsCentredOnItsGuideAndDrawnWholeInTheWallPen) {
    Straight(DPT{0, 0}, DPT{100, 0}, 10, 2, 1);
    // Centred faces on a wall 10 thick would go with an offset of 5. Setting 2 shows that the new
    // wall copies the offset as a parameter while its faces still lie 5 to either side of the
    // guide, at x = 35 and 45.
    CWallList::data[0].param.offset = 2;
    Start(CWallCommand::kPerpJoin);
    ClickAt(30, 5);
    ASSERT_EQ(Shared().wall_step, 2);
    // The two pens get different colours so that the loop below can tell them apart: the finish
    // lines of the new wall must carry the wall pen's colour too.
    Shared().wall_pen.colour = 0x123456;
    Shared().finish_pen.colour = 0x654321;
    MoveTo(40, 50);
    ClickAt(40, 50);
    ASSERT_EQ(CWallList::No, 2);
    const WALL& w = Wall(1);
    EXPECT_NEAR(w.param.offset, 2, 1e-9) << "the base wall's parameters are kept";
    EXPECT_NEAR(Face(1, 0, 0).x1, 35, 1e-6);
    EXPECT_NEAR(Face(1, 0, 1).x1, 45, 1e-6);
    // The finish face lies 2 outside the body face, at 40 - 5 - 2 = 33, and runs on by 1 past the
    // guide's end at y = 50.
    EXPECT_NEAR(Face(1, 1, 0).x1, 33, 1e-6);
    EXPECT_NEAR(Face(1, 1, 0).y2, 51, 1e-6) << "the finish runs on past the end";
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(+Face(1, s, k).header.colour, 0x123456) << s << " " << k;
}

TEST_F(PerpJoinTest, TheTypedLengthCommitsAndAGuideTooShortForAWallIsRefused) {
    PickBase();
    MoveTo(40, 50);
    // The answer is what the length prompt will return. The prompt itself must offer the band's
    // current length, 50, and the typed 80 then replaces it along the same direction.
    answer = 80;
    ASSERT_EQ(module.on_popup(CWallCommand::kItemAmount), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NEAR(asked[0], 50, 1e-9);
    ASSERT_EQ(CWallList::No, 2);
    EXPECT_NEAR_PT(Wall(1).param.end, 40, 80);
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(XorLines(), 0);

    struct Row {
        const char* name;
        double amount;
    };
    for (const Row& r : {Row{"typed 0.05", 0.05}, Row{"typed 0", 0}}) {
        ClearUiRecord();
        // The wall committed above now stands around x = 40, with its finish reaching from 33 to
        // 47, so a click at x = 30 still picks the base wall.
        ClickAt(30, 5);
        ASSERT_EQ(Shared().wall_step, 2);
        MoveTo(40, 50);
        answer = r.amount;
        module.on_popup(CWallCommand::kItemAmount);
        EXPECT_EQ(Beeps(), 1) << r.name;
        EXPECT_EQ(CWallList::No, 2) << r.name;
        // A refused length keeps the picked base wall and the step, so the user can try again; the
        // cancel below is what ends the attempt.
        EXPECT_EQ(Shared().wall_step, 2) << r.name;
        module.cancel();
    }

    // A click whose foot on the band falls on the base point.
    ClearUiRecord();
    ClickAt(30, 5);
    MoveTo(40, 50);
    // (140, 0) lies beyond the base wall's end at x = 100, so the click is not one inside the wall
    // that would set the base point. It asks for a commit of length zero, which is refused.
    ClickAt(140, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CWallList::No, 2);
    EXPECT_EQ(Shared().wall_step, 2);
    module.cancel();
    EXPECT_EQ(XorLines(), 0);
}

}  // namespace

namespace {

class JoinPairTest : public WallPiecesTest {
protected:
    void Pick(int id, DPT first, DPT second) {
        Start(id);
        ClickAt(first.x, first.y);
        ClickAt(second.x, second.y);
    }
    // The same guide and frame corners (the figure ids of a wall appended
    // again are new).
    static bool SameFrame(const WALL& a, const WALL& b) {
        // Bytes and coordinates are compared exactly, without a tolerance, because a wall given
        // back or left alone must have the very same numbers. The frames are read as straight
        // ones, so both walls must be straight.
        if (std::memcmp(&a.param, &b.param, sizeof a.param) != 0) return false;
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 4; ++k) {
                const LINE &p = a.frame[s].straight.lines[k], &q = b.frame[s].straight.lines[k];
                if (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2) return false;
            }
        return true;
    }
};

TEST_F(JoinPairTest, JoinCloseAnLGapAndMergeKeepsTheClickedPartsOfCrossingWalls) {
    struct Row {
        const char* name;
        int id;
        DPT b0, b1;          // the second wall's guide; the first runs (0, 0)-(100, 0)
        DPT pick1, pick2;    // where the two walls are clicked
        DPT end1, start2;    // the first wall's guide end, the second's start after the fit
        LINE corner;         // the first wall's body end cap: the mitre
    };
    // In the first row the guides are extended from x = 100 and y = 20 to the point (120, 0) where
    // their axes meet. In the second they cross at (50, 0), and the clicks keep the left part of
    // one and the upper part of the other. With bodies 10 thick the mitre runs from 5 left and 5
    // above that point to 5 right and 5 below it.
    const Row rows[] = {
        {"611 on an L gap", CWallCommand::kJoin, {120, 20}, {120, 100}, {40, 5}, {125, 60}, {120, 0}, {120, 0},
         Line(DPT{115, 5}, DPT{125, -5})},
        {"612 on crossing walls", CWallCommand::kMerge, {50, -50}, {50, 50}, {20, 5}, {55, 30}, {50, 0}, {50, 0},
         Line(DPT{45, 5}, DPT{55, -5})},
    };
    for (const Row& r : rows) {
        CWallList().FreeMemory();
        // The history is emptied as well as the wall list, so that the step count of a row does
        // not include the row before.
        CUndoStack::FreeMemory(kWindow);
        Straight(DPT{0, 0}, DPT{100, 0}, 10);
        Straight(r.b0, r.b1, 10);
        const WALL before[2] = {Wall(0), Wall(1)};
        Pick(r.id, r.pick1, r.pick2);
        EXPECT_EQ(Beeps(), 0) << r.name;
        EXPECT_EQ(Shared().wall_step, 1) << r.name;
        ASSERT_EQ(CWallList::No, 2) << r.name;
        EXPECT_NEAR_PT(Wall(0).param.start, 0, 0);
        EXPECT_NEAR_PT(Wall(0).param.end, r.end1.x, r.end1.y);
        EXPECT_NEAR_PT(Wall(1).param.start, r.start2.x, r.start2.y);
        EXPECT_NEAR_PT(StartOf(Face(0, 0, 3)), r.corner.x1, r.corner.y1);
        EXPECT_NEAR_PT(EndOf(Face(0, 0, 3)), r.corner.x2, r.corner.y2);
        // The start cap of the second wall is the same mitre as the end cap of the first, so the
        // two bodies share this corner without a gap.
        EXPECT_NEAR_PT(StartOf(Face(1, 0, 2)), r.corner.x1, r.corner.y1);
        EXPECT_EQ(CUndoStack::UndoSteps(), 1) << r.name;
        ASSERT_EQ(CUndoStack().Undo(), 1) << r.name;
        ASSERT_EQ(CWallList::No, 2) << r.name;
        for (int k = 0; k < 2; ++k) {
            bool found = false;
            // The undo may give the walls back in another order, so each earlier wall is looked
            // for at both indexes.
            for (int i = 0; i < 2; ++i) found = found || SameFrame(Wall(i), before[k]);
            EXPECT_TRUE(found) << r.name << ": wall " << k << " back as it was";
        }
        module.cancel();
    }
}

TEST_F(JoinPairTest, RefusedPairsBeepAndChangeNothing) {
    struct Row {
        const char* name;
        int id;
        DPT b0, b1;
        DPT pick2;
    };
    // Crossing walls are refused by the join although the merge accepts the same pair. Parallel
    // guides, here at y = 0 and y = 40, have no meeting point, so neither command can form a
    // corner.
    const Row rows[] = {
        {"611 on crossing walls", CWallCommand::kJoin, {50, -50}, {50, 50}, {55, 30}},
        {"611 on parallel walls", CWallCommand::kJoin, {0, 40}, {100, 40}, {50, 45}},
        {"612 on parallel walls", CWallCommand::kMerge, {0, 40}, {100, 40}, {50, 45}},
    };
    for (const Row& r : rows) {
        CWallList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
        Straight(DPT{0, 0}, DPT{100, 0}, 10);
        Straight(r.b0, r.b1, 10);
        const WALL before[2] = {Wall(0), Wall(1)};
        Pick(r.id, DPT{20, 5}, r.pick2);
        EXPECT_EQ(Beeps(), 1) << r.name;
        // Unlike a refused second pick, a refused pair is dropped whole and the command waits for
        // a first wall again.
        EXPECT_EQ(Shared().wall_step, 1) << r.name;
        ASSERT_EQ(CWallList::No, 2) << r.name;
        // Nothing was taken out and appended here, so the walls are compared index by index.
        EXPECT_TRUE(SameFrame(Wall(0), before[0])) << r.name;
        EXPECT_TRUE(SameFrame(Wall(1), before[1])) << r.name;
        EXPECT_EQ(CUndoStack::UndoSteps(), 0) << r.name;
        module.cancel();
    }
}

}  // namespace
