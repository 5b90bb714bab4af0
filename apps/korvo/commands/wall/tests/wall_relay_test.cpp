// A changed wall laid again: 609's decide with the cursor put on the wall's
// middle, a centred straight wall laid at once and added to the step its
// pick opened, one with a shift waiting for its side, an arc wall never laid
// with a straight outline, the buffer layouts of both kinds and the commit
// of an arc wall.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "UndoStack/UndoStack.h"
#include "draw/draw.h"
#include "wall/tests/wall_fixture.h"

namespace {

constexpr double kQuarter = 1.5707963267949;

template <typename T>
T V(T v) {
    return v;
}

class WallRelayTest : public WallModuleTest {
protected:
    // 609 as its pick leaves it: the picked wall's figures in the buffer
    // (shown selected), its frame kept, an undo step open, step 2.
    void Picked(int kind) {
        Start(CWallCommand::kChange);
        Shared().frame_kind = kind;
        Shared().wall_step = 2;
        CWorkList::data.pos.count[1] = 1;
        LINE& shown = CWorkList::data.line[0];
        shown = LINE{};
        shown.header = Shared().wall_pen;
        shown.x1 = 0;
        shown.y1 = 5;
        shown.x2 = 100;
        shown.y2 = 5;
        LINE removed = shown;
        ASSERT_EQ(CUndoStack().RecordLine(2, &removed), 1);
        surface.Clear();
        cursor.clear();
    }
    // `command` started on an empty list with one undo step recorded before
    // it, as the pick of a change opens one.
    void StartAfterAStep(int command) {
        CWallList().FreeMemory();
        CUndoStack().FreeMemory();
        Start(command);
        LINE opened{};
        opened.x2 = 1;
        ASSERT_EQ(CUndoStack().RecordLine(2, &opened), 1);
    }
    static B_WALL Guide(const DPT& s, const DPT& e, double t, double shift) {
        B_WALL p = Params(t, shift, 1, 1);
        p.start = s;
        p.end = e;
        return p;
    }
    // Whether a line from (x1, y1) to (x2, y2) was drawn in the background.
    bool ErasedAt(int x1, int y1, int x2, int y2) const {
        for (const auto& p : surface.Log()) {
            if (p.points.size() == 2 && p.colour == CDraw::BkColor && p.points[0].x == x1 && p.points[0].y == y1 &&
                p.points[1].x == x2 && p.points[1].y == y2) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(WallRelayTest, ACentredChangedWallIsLaidAtOnceIntoThePicksStep) {
    Picked(1);
    ASSERT_EQ(Decide(Guide(DPT{0, 0}, DPT{100, 0}, 10, 0), 0, 1), 1);
    // The cursor went to the wall's middle.
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].x, W(50, 0).x);
    EXPECT_EQ(cursor[0].y, W(50, 0).y);
    // The picked figure left the screen.
    EXPECT_TRUE(ErasedAt(W(0, 5).x, W(0, 5).y, W(100, 5).x, W(100, 5).y));
    ASSERT_EQ(CWallList::No, 1);
    const WALL& w = CWallList::data[0];
    EXPECT_DOUBLE_EQ(w.param.offset, 5);
    EXPECT_EQ(int32_t{w.circle_count}, 0);
    EXPECT_NEAR(w.frame[0].straight.lines[0].y1, 5, 1e-9);
    EXPECT_NEAR(w.frame[0].straight.lines[1].y1, -5, 1e-9);
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(Shared().chain_count, 0);
    EXPECT_EQ(V(CWorkList::data.pos.count[1]), 0);
    // Added to the step the pick opened, not a step of its own.
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

TEST_F(WallRelayTest, AChangedWallWithAShiftWaitsForItsSide) {
    Picked(1);
    // The continuous switch has no effect on a change.
    ASSERT_EQ(Decide(Guide(DPT{0, 0}, DPT{0, 80}, 10, 2), 1, 0), 1);
    EXPECT_EQ(CWallList::No, 0);
    EXPECT_EQ(Shared().wall_step, 3);
    EXPECT_EQ(Shared().chain_count, 0);
    EXPECT_DOUBLE_EQ(Shared().wall_param.offset, 2);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].y, W(0, 40).y);
    // The straight layout waits for the side band.
    EXPECT_EQ(V(CWorkList::data.pos.count[1]), 8);
    EXPECT_EQ(int16_t{CWorkList::data.line[4].header.group}, int16_t{Shared().finish_pen.group});
    EXPECT_EQ(V(CZemInfo::f_dsp.repainted), 1);
}

// An arc wall is never laid with a straight outline: the cursor goes on its
// guide arc's middle, and whatever is made is an arc wall.
TEST_F(WallRelayTest, AChangedArcWallGetsNoStraightOutline) {
    Picked(2);
    ARC_SIDE side{};
    side.faces[0].x = 0;
    side.faces[0].y = 0;
    side.faces[0].radius = 55;
    side.faces[0].start = 0;
    side.faces[0].end = kQuarter;
    std::memcpy(&Shared().frame_buf.sides[0], &side, sizeof side);
    ASSERT_EQ(Decide(Guide(DPT{50, 0}, DPT{0, 50}, 10, 0), 0, 1), 1);
    ASSERT_EQ(cursor.size(), 1u);
    const POINT middle = W(50 * std::cos(kQuarter / 2), 50 * std::sin(kQuarter / 2));
    EXPECT_EQ(cursor[0].x, middle.x);
    EXPECT_EQ(cursor[0].y, middle.y);
    for (long i = 0; i < CWallList::No; ++i) EXPECT_GT(int32_t{CWallList::data[i].circle_count}, 0);
}

TEST_F(WallRelayTest, TheBufferIsLaidOutForEachKindOfOutline) {
    Start(CWallCommand::kChange);
    CWallChangeCommand cmd;
    CWorkList::data.pos.count[1] = 30;
    CWorkList::data.line[20].x1 = 7;
    ASSERT_EQ(cmd.PrepareStraightBuffer(), 1);
    EXPECT_EQ(V(CWorkList::data.pos.count[1]), 8);
    EXPECT_EQ(V(CWorkList::data.pos.count[2]), 0);
    EXPECT_EQ(V(CWorkList::data.line[20].x1), 0);
    for (int k = 0; k < 8; ++k) {
        const H_FIG want = k < 4 ? Shared().wall_pen : Shared().finish_pen;
        EXPECT_EQ(std::memcmp(&CWorkList::data.line[k].header, &want, sizeof want), 0) << k;
    }
    ASSERT_EQ(cmd.PrepareArcBuffer(), 1);
    EXPECT_EQ(V(CWorkList::data.pos.count[1]), 4);
    EXPECT_EQ(V(CWorkList::data.pos.count[2]), 4);
    for (int k = 0; k < 4; ++k) {
        const H_FIG want = k < 2 ? Shared().wall_pen : Shared().finish_pen;
        EXPECT_EQ(std::memcmp(&CWorkList::data.line[k].header, &want, sizeof want), 0) << k;
        EXPECT_EQ(std::memcmp(&CWorkList::data.cirl[k].header, &want, sizeof want), 0) << k;
    }
}

class ArcCommitTest : public WallRelayTest {
protected:
    // The band of an arc wall about (0, 0) from 0 to a quarter turn: body
    // radii 55 and 45, finish 56 and 44, in arcs and lines 1-4.
    void LayArcBand() {
        CWallChangeCommand cmd;
        cmd.PrepareArcBuffer();
        const double radii[4] = {55, 45, 56, 44};
        for (int k = 1; k <= 4; ++k) {
            CIRL& c = CWorkList::data.cirl[k];
            c.header = k <= 2 ? Shared().wall_pen : Shared().finish_pen;
            c.radius = radii[k - 1];
            c.start = 0;
            c.end = kQuarter;
            LINE& l = CWorkList::data.line[k];
            l.header = c.header;
            const int side = (k - 1) / 2;
            const double outer = radii[2 * side], inner = radii[2 * side + 1];
            const double a = (k - 1) % 2 == 0 ? 0 : kQuarter;
            l.x1 = outer * std::cos(a);
            l.y1 = outer * std::sin(a);
            l.x2 = inner * std::cos(a);
            l.y2 = inner * std::sin(a);
        }
        Shared().wall_param = Guide(DPT{50, 0}, DPT{0, 50}, 10, 5);
    }
};

TEST_F(ArcCommitTest, AnArcWallIsMadeFromTheBuffersArcsAndLines) {
    const struct {
        int command;
        int steps_after;  // with one step opened before
    } cases[] = {{CWallCommand::kCreate, 2}, {CWallCommand::kReposition, 1}, {CWallCommand::kChange, 1}};
    for (const auto& c : cases) {
        StartAfterAStep(c.command);
        if (HasFatalFailure()) return;
        LayArcBand();
        const FRAME2 want{{{{CWorkList::data.cirl[1], CWorkList::data.cirl[2]},
                            {CWorkList::data.line[1], CWorkList::data.line[2]}},
                           {{CWorkList::data.cirl[3], CWorkList::data.cirl[4]},
                            {CWorkList::data.line[3], CWorkList::data.line[4]}}}};
        surface.Clear();
        CWallCommand cmd;
        ASSERT_EQ(cmd.CommitArcWall(), 1) << c.command;
        ASSERT_EQ(CWallList::No, 1) << c.command;
        const WALL& w = CWallList::data[0];
        EXPECT_GT(int32_t{w.circle_count}, 0);
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k < 2; ++k) {
                EXPECT_DOUBLE_EQ(w.frame[side].arc.faces[k].radius, want.sides[side].faces[k].radius);
                EXPECT_DOUBLE_EQ(w.frame[side].arc.caps[k].x1, want.sides[side].caps[k].x1);
                EXPECT_DOUBLE_EQ(w.frame[side].arc.caps[k].y2, want.sides[side].caps[k].y2);
            }
        }
        EXPECT_EQ(int16_t{w.param.group}, int16_t{Shared().wall_pen.group});
        EXPECT_EQ(CUndoStack::UndoSteps(), c.steps_after) << c.command;
        EXPECT_EQ(Shared().wall_step, 2);
        EXPECT_EQ(V(CWorkList::data.pos.count[2]), 0);
        EXPECT_EQ(V(CWorkList::obj.num[kObjWall]), 0);
        // The band was taken off in the background colour.
        EXPECT_TRUE(ErasedAt(W(55, 0).x, W(55, 0).y, W(45, 0).x, W(45, 0).y)) << c.command;
    }
}

TEST_F(ArcCommitTest, AnArcBandWithoutItsArcsMakesNoWall) {
    Start(CWallCommand::kReposition);
    LayArcBand();
    CWorkList::data.cirl[3].radius = 0;
    ClearUiRecord();
    CWallCommand cmd;
    EXPECT_EQ(cmd.CommitArcWall(), 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CWallList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// 608 and 609 add the straight wall they lay again to the step of the pick.
TEST_F(WallRelayTest, AStraightWallOfAChangeJoinsThePicksStep) {
    const struct {
        int command, steps;
    } cases[] = {{CWallCommand::kCreate, 2}, {CWallCommand::kReposition, 1}, {CWallCommand::kChange, 1}};
    for (const auto& c : cases) {
        StartAfterAStep(c.command);
        if (HasFatalFailure()) return;
        CWallCommand cmd;
        Shared().wall_param = Guide(DPT{0, 0}, DPT{100, 0}, 10, 5);
        SetOutlineHeaders();
        cmd.BuildOutline(Shared().wall_param.start, Shared().wall_param.end);
        ASSERT_EQ(cmd.CommitWall(), 1);
        EXPECT_EQ(CWallList::No, 1);
        EXPECT_EQ(CUndoStack::UndoSteps(), c.steps) << c.command;
    }
}

}  // namespace
