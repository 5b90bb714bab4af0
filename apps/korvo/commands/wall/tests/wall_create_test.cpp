// Straight walls by two points (606) through the module's binding on the
// recording surface: the centred outline, the side band, the end click that
// commits a centred wall at once, the chain with its mitred corners, the
// horizontal/vertical mode, the refused short guide, the typed angle and
// length, the base-point offset and the midpoints, and cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "wall/tests/wall_fixture.h"

namespace wall_create_test {

namespace {

constexpr double kEps = 1e-9;

// A packed field as a value the checks can bind.
template <typename T>
T V(T v) {
    return v;
}
constexpr double kDeg = 3.1415926535898 / 180;

struct Seg {
    double x1, y1, x2, y2;
};

void ExpectLine(const LINE& got, const Seg& want, double eps, const char* what) {
    EXPECT_NEAR(got.x1, want.x1, eps) << what;
    EXPECT_NEAR(got.y1, want.y1, eps) << what;
    EXPECT_NEAR(got.x2, want.x2, eps) << what;
    EXPECT_NEAR(got.y2, want.y2, eps) << what;
}

// The four faces of a frame (body a, b, finish a, b) and its caps made of
// their ends.
void ExpectFrame(const FRAME1& f, const Seg faces[4], double eps, const std::string& label) {
    const char* names[4] = {"body a", "body b", "finish a", "finish b"};
    for (int k = 0; k < 4; ++k) {
        const STRAIGHT_SIDE& side = f.sides[k / 2];
        ExpectLine(side.lines[k % 2], faces[k], eps, (label + " " + names[k]).c_str());
    }
    for (int s = 0; s < 2; ++s) {
        const LINE a = f.sides[s].lines[0], b = f.sides[s].lines[1];
        ExpectLine(f.sides[s].lines[2], Seg{a.x1, a.y1, b.x1, b.y1}, eps, (label + " cap s").c_str());
        ExpectLine(f.sides[s].lines[3], Seg{a.x2, a.y2, b.x2, b.y2}, eps, (label + " cap e").c_str());
    }
}

FRAME1 StoredFrame(long i) {
    FRAME1 f{};
    std::memcpy(&f, CWallList::data[i].frame, sizeof f);
    return f;
}

class WallCreateTest : public WallModuleTest {
protected:
    // 606 with the parameters decided.
    void Begin(const B_WALL& params, int continuous = 0, int auto_side = 0) {
        Start(CWallCommand::kCreate);
        ASSERT_EQ(Decide(params, continuous, auto_side), 1);
        ASSERT_EQ(Shared().wall_step, 2);
    }
    // Inverted lines still on the screen (the navigation sign under the
    // cursor aside).
    int BandLeft() const {
        int n = 0;
        for (const auto& p : surface.XorLeft()) {
            n += p.kind == CRecordingSurface::Kind::Polyline && p.points.size() == 2 ? 1 : 0;
        }
        return n;
    }
    static DPT Start_() { return Shared().wall_param.start; }
    static DPT End_() { return Shared().wall_param.end; }
};

TEST_F(WallCreateTest, TheCentredOutlineStandsOutByHalfTheThicknessAndTheFinishes) {
    const struct {
        DPT p, q;
        double t, f1, f2, f3;
        Seg faces[4];
    } cases[] = {
        {{0, 0}, {100, 0}, 10, 2, 3, 1,
         {{0, 5, 100, 5}, {0, -5, 100, -5}, {-1, 7, 101, 7}, {-1, -8, 101, -8}}},
        // Left is minus x when the guide runs up.
        {{0, 0}, {0, 100}, 10, 2, 3, 1,
         {{-5, 0, -5, 100}, {5, 0, 5, 100}, {-7, -1, -7, 101}, {8, -1, 8, 101}}},
        // Negative finishes lie inside the body; no run-on ends the finish
        // with the guide.
        {{0, 0}, {100, 0}, 10, -1, -1, 0,
         {{0, 5, 100, 5}, {0, -5, 100, -5}, {0, 4, 100, 4}, {0, -4, 100, -4}}},
        // A guide of length 0 is laid as one running along x.
        {{20, 20}, {20, 20}, 4, 1, 1, 0,
         {{20, 22, 20, 22}, {20, 18, 20, 18}, {20, 23, 20, 23}, {20, 17, 20, 17}}},
    };
    Start(CWallCommand::kCreate);
    for (const auto& c : cases) {
        Shared().wall_param = Params(c.t, c.t / 2, c.f1, c.f2, c.f3);
        CWallCommand cmd;
        cmd.BuildOutline(c.p, c.q);
        EXPECT_EQ(V(CWorkList::data.pos.count[1]), 8);
        ExpectFrame(BufferFrame(), c.faces, 1e-9, "guide " + std::to_string(c.q.x) + "," + std::to_string(c.q.y));
    }
}

// The side band lays the wall on the cursor's side: the face away from
// the cursor at `shift` from the guide, the other at thickness - shift
// towards it, finish 1 outside the left face and finish 2 outside the right.
TEST_F(WallCreateTest, TheSideBandLaysTheWallOnTheCursorsSide) {
    const struct {
        const char* what;
        double shift, f1, f2, cursor_y;
        double body_a, body_b, finish_a, finish_b;  // heights of the faces
    } cases[] = {
        {"guide on the right face, cursor left", 0, 2, 3, 40, 0, 10, -3, 12},
        {"guide on the left face, cursor right", 0, 2, 3, -40, 0, -10, 2, -13},
        {"shift 3, cursor left", 3, 2, 3, 40, -3, 7, -6, 9},
        {"shift 3, cursor right", 3, 2, 3, -40, 3, -7, 5, -10},
        {"cursor within a thickness: centred", 0, 2, 3, 8, 5, -5, 7.5, -7.5},
        {"cursor on the guide: centred", 3, 2, 3, 0, 5, -5, 7.5, -7.5},
        {"negative finishes stay inside the body", 0, -1, -1, 40, 0, 10, 1, 9},
        {"negative finishes, cursor right", 0, -1, -1, -40, 0, -10, -1, -9},
    };
    for (const auto& c : cases) {
        CWallList().FreeMemory();
        Begin(Params(10, c.shift, c.f1, c.f2, 1));
        ClickAt(0, 0);
        ClickAt(100, 0);
        ASSERT_EQ(Shared().wall_step, 4) << c.what;
        MoveTo(50, c.cursor_y);
        const Seg faces[4] = {{0, c.body_a, 100, c.body_a},
                              {0, c.body_b, 100, c.body_b},
                              {-1, c.finish_a, 101, c.finish_a},
                              {-1, c.finish_b, 101, c.finish_b}};
        ExpectFrame(BufferFrame(), faces, kEps, c.what);
        // The click commits what the band showed.
        ClickAt(50, c.cursor_y);
        ASSERT_EQ(CWallList::No, 1) << c.what;
        ExpectFrame(StoredFrame(0), faces, kEps, c.what);
        EXPECT_EQ(Shared().wall_step, 2) << c.what;
        module.cancel();
    }
}

TEST_F(WallCreateTest, ACentredWallIsCommittedByTheEndClickAsOneUndoStep) {
    // Finishes of their own, so that no band line is drawn twice.
    Begin(Params(10, 0, 1, 1), 0, 1);
    ClickAt(0, 0);
    EXPECT_EQ(Shared().wall_step, 3);
    EXPECT_EQ(bar_shows, std::vector<int>{1});
    MoveTo(60, 0);
    EXPECT_GT(BandLeft(), 0);
    ClickAt(100, 0);
    ASSERT_EQ(CWallList::No, 1);
    const WALL& w = CWallList::data[0];
    EXPECT_DOUBLE_EQ(w.param.offset, 5);
    EXPECT_DOUBLE_EQ(w.param.end.x, 100);
    EXPECT_EQ(int16_t{w.param.group}, int16_t{Shared().wall_pen.group});
    EXPECT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(V(CZemInfo::ms.state), 0);
    EXPECT_EQ(V(CWorkList::data.pos.count[1]), 0);
    EXPECT_EQ(V(CWorkList::obj.num[kObjWall]), 0);
    EXPECT_EQ(BandLeft(), 0);
    EXPECT_EQ(bar_shows.back(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(CWallList::No, 0);
}

TEST_F(WallCreateTest, AnEndClickOnTheStartIsRefusedAndTheStepStays) {
    Begin(Params(10, 5));
    ClickAt(30, 30);
    ClearUiRecord();
    ClickAt(30, 30);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Shared().wall_step, 3);
    EXPECT_EQ(CWallList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    // The next end click makes the wall.
    ClickAt(80, 30);
    EXPECT_EQ(CWallList::No, 1);
}

TEST_F(WallCreateTest, AClickWithoutAThicknessBeepsAndShowsTheDialog) {
    Begin(Params(0, 0));
    ClickAt(0, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(CWallCommand::WallDialog().IsWindowVisible() != FALSE);
    EXPECT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(V(CZemInfo::ms.state), 0);
}

TEST_F(WallCreateTest, HorizontalVerticalModeStraightensEndsWithinFiveDegrees) {
    const struct {
        double degrees;
        bool level, upright;
    } cases[] = {
        {3, true, false}, {177, true, false}, {-177, true, false}, {-3, true, false},
        {87, false, true}, {-93, false, true}, {6, false, false}, {84, false, false},
    };
    aligning = 1;
    for (const auto& c : cases) {
        CWallList().FreeMemory();
        Begin(Params(10, 5));
        ClickAt(0, 0);
        const POINT at = W(100 * std::cos(c.degrees * kDeg), 100 * std::sin(c.degrees * kDeg));
        MoveClick(at.x, at.y);
        ASSERT_EQ(CWallList::No, 1) << c.degrees;
        const DPT e = CWallList::data[0].param.end;
        const DPT clicked{at.x - 210.0, 149.0 - at.y};
        EXPECT_DOUBLE_EQ(e.y, c.level ? 0 : clicked.y) << c.degrees;
        EXPECT_DOUBLE_EQ(e.x, c.upright ? 0 : clicked.x) << c.degrees;
    }
}

// Four clicks with 連続壁 make three centred walls, each mitred to the one
// before; the right button ends the chain and the next click starts afresh.
TEST_F(WallCreateTest, AChainMitresEachWallToThePreviousOne) {
    Begin(Params(10, 0, 2, 2, 0), 1);
    EXPECT_DOUBLE_EQ(Shared().wall_param.offset, 5);
    ClickAt(0, 0);
    ClickAt(100, 0);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_EQ(Shared().chain_count, 2);
    EXPECT_EQ(Shared().wall_step, 3);
    EXPECT_DOUBLE_EQ(Start_().x, 100);
    ClickAt(100, 80);
    ClickAt(0, 80);
    ASSERT_EQ(CWallList::No, 3);
    EXPECT_EQ(Shared().chain_count, 4);

    const Seg first[4] = {{0, 5, 95, 5}, {0, -5, 105, -5}, {0, 7, 93, 7}, {0, -7, 107, -7}};
    ExpectFrame(StoredFrame(0), first, kEps, "wall 1");
    const Seg second[4] = {{95, 5, 95, 75}, {105, -5, 105, 85}, {93, 7, 93, 73}, {107, -7, 107, 87}};
    ExpectFrame(StoredFrame(1), second, kEps, "wall 2");
    const Seg third[4] = {{95, 75, 0, 75}, {105, 85, 0, 85}, {93, 73, 0, 73}, {107, 87, 0, 87}};
    ExpectFrame(StoredFrame(2), third, kEps, "wall 3");
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);

    RightClick(W(50, 40).x, W(50, 40).y);
    // Nothing of the bands stays: the walls were drawn as made.
    EXPECT_EQ(BandLeft(), 0);
    EXPECT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(Shared().chain_count, 1);
    ExpectFrame(StoredFrame(2), third, kEps, "wall 3 renewed");
    // A new chain is not joined to the old one.
    ClickAt(0, 120);
    ClickAt(100, 120);
    ASSERT_EQ(CWallList::No, 4);
    const Seg fresh[4] = {{0, 125, 100, 125}, {0, 115, 100, 115}, {0, 127, 100, 127}, {0, 113, 100, 113}};
    ExpectFrame(StoredFrame(3), fresh, kEps, "new chain");
}

// The chain's corner trims the previous wall; undoing the new wall gives
// that wall its free end back, and redoing trims it again.
TEST_F(WallCreateTest, UndoingAChainsWallGivesItsPredecessorItsFreeEndBack) {
    // The ends of a frame's eight lines, which the undo must give back
    // (the figures' ids are the store's own).
    auto ends = [](const FRAME1& f) {
        std::vector<double> v;
        for (const STRAIGHT_SIDE& side : f.sides) {
            for (const LINE& l : side.lines) {
                for (double c : {+l.x1, +l.y1, +l.x2, +l.y2}) v.push_back(c);
            }
        }
        return v;
    };
    Begin(Params(10, 0, 2, 2, 0), 1);
    ClickAt(0, 0);
    ClickAt(100, 0);
    ClickAt(100, 80);
    ASSERT_EQ(CWallList::No, 2);
    const std::vector<double> free_end = ends(StoredFrame(1));
    ClickAt(0, 80);
    ASSERT_EQ(CWallList::No, 3);
    const std::vector<double> trimmed = ends(StoredFrame(1));
    ASSERT_NE(trimmed, free_end) << "the corner trimmed wall 2";
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(CUndoStack().Undo(), 1);
        ASSERT_EQ(CWallList::No, 2);
        EXPECT_EQ(ends(StoredFrame(1)), free_end) << round;
        ASSERT_EQ(CUndoStack().Redo(), 1);
        ASSERT_EQ(CWallList::No, 3);
        // The list's order after a redo is the undo store's: find wall 2 by its guide.
        bool found = false;
        for (long i = 0; i < CWallList::No; ++i) {
            const WALL& w = CWallList::data[i];
            if (w.param.start.x == 100 && w.param.start.y == 0) {
                found = true;
                EXPECT_EQ(ends(StoredFrame(i)), trimmed) << round;
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(WallCreateTest, CancelInTheSideStepLeavesTheScreenAndTheListsAsBefore) {
    AppendWall(DPT{0, 100}, DPT{100, 100}, 10, 5);
    Begin(Params(10, 0, 1, 1));
    ClickAt(0, 0);
    ClickAt(100, 0);
    MoveTo(50, 40);
    MoveTo(50, -40);
    ASSERT_GT(BandLeft(), 0);
    module.cancel();
    EXPECT_EQ(BandLeft(), 0);
    EXPECT_EQ(CWallList::No, 1);
    EXPECT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(V(CWorkList::data.pos.count[1]), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// ---- Typed values ----

TEST_F(WallCreateTest, ALengthAndAnAngleTypedFixTheEnd) {
    const struct {
        const char* what;
        double shift;
        bool angle_first;
        DPT cursor;  // where the cursor goes between the two
        double end_degrees;
        int step, walls;
    } cases[] = {
        {"length then angle, centred", 5, false, {40, 40}, 30, 2, 1},
        {"length then angle, on a side", 0, false, {40, 40}, 30, 4, 0},
        {"angle then length, cursor ahead", 5, true, {80, 30}, 30, 2, 1},
        {"angle then length, cursor behind the start", 5, true, {-50, -10}, 210, 2, 1},
    };
    for (const auto& c : cases) {
        CWallList().FreeMemory();
        Begin(Params(10, c.shift));
        ClickAt(0, 0);
        if (c.angle_first) {
            SendBar(CWallCommand::kBarAngle, 30 * kDeg);
            EXPECT_EQ(Shared().bar_state, 6) << c.what;
        } else {
            SendBar(CWallCommand::kBarLength, 100);
            EXPECT_EQ(Shared().bar_state, 3) << c.what;
        }
        MoveTo(c.cursor.x, c.cursor.y);
        if (c.angle_first) {
            SendBar(CWallCommand::kBarLength, 100);
        } else {
            SendBar(CWallCommand::kBarAngle, 30 * kDeg);
        }
        EXPECT_EQ(Shared().wall_step, c.step) << c.what;
        ASSERT_EQ(CWallList::No, c.walls) << c.what;
        const DPT want{100 * std::cos(c.end_degrees * kDeg), 100 * std::sin(c.end_degrees * kDeg)};
        const DPT e = c.walls == 1 ? DPT(CWallList::data[0].param.end) : End_();
        EXPECT_NEAR(e.x, want.x, 1e-9) << c.what;
        EXPECT_NEAR(e.y, want.y, 1e-9) << c.what;
        EXPECT_EQ(bar_shows.back(), 0) << c.what;
        module.cancel();
    }
}

TEST_F(WallCreateTest, TheBandHonoursATypedValueUntilReleased) {
    Begin(Params(10, 5));
    ClickAt(0, 0);
    SendBar(CWallCommand::kBarLength, 50);
    MoveTo(0, 90);
    EXPECT_NEAR(End_().x, 0, kEps);
    EXPECT_NEAR(End_().y, 50, kEps);
    SendBar(CWallCommand::kBarRelease);
    EXPECT_EQ(Shared().bar_state, 0);
    MoveTo(0, 90);
    EXPECT_NEAR(End_().y, 90, kEps);
    // An angle alone: the end is the cursor's foot on that direction.
    SendBar(CWallCommand::kBarAngle, 45 * kDeg);
    MoveTo(100, 0);
    EXPECT_NEAR(End_().x, 50, kEps);
    EXPECT_NEAR(End_().y, 50, kEps);
    EXPECT_EQ(CWallList::No, 0);
}

TEST_F(WallCreateTest, TypedPairsMakeTheWallsOfAChain) {
    Begin(Params(10, 5), 1);
    ClickAt(0, 0);
    SendBar(CWallCommand::kBarLength, 100);
    SendBar(CWallCommand::kBarAngle, 0);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_EQ(Shared().wall_step, 3);
    SendBar(CWallCommand::kBarAngle, 90 * kDeg);
    SendBar(CWallCommand::kBarLength, 80);
    ASSERT_EQ(CWallList::No, 2);
    const Seg first[4] = {{0, 5, 95, 5}, {0, -5, 105, -5}, {0, 5, 95, 5}, {0, -5, 105, -5}};
    ExpectFrame(StoredFrame(0), first, kEps, "wall 1");
    EXPECT_NEAR(CWallList::data[1].param.end.y, 80, kEps);
    EXPECT_NEAR(Start_().x, 100, kEps);
    EXPECT_NEAR(Start_().y, 80, kEps);
}

TEST_F(WallCreateTest, ATypedEndOnTheStartIsRefused) {
    Begin(Params(10, 5));
    ClickAt(0, 0);
    SendBar(CWallCommand::kBarLength, 0.05);
    ClearUiRecord();
    SendBar(CWallCommand::kBarAngle, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CWallList::No, 0);
    EXPECT_EQ(Shared().wall_step, 3);
}

// ---- Base-point offset and midpoints ----

TEST_F(WallCreateTest, TheOffsetMovesTheStartTowardsTheCursorOrATypedAngle) {
    aligning = 1;
    Begin(Params(10, 5));
    ClickAt(0, 0);
    MoveTo(80, 0);
    SendBar(CWallCommand::kBarOffset, 50);
    EXPECT_EQ(Shared().bar_mode, CWallCommand::kBarOffset);
    EXPECT_EQ(BandLeft(), 0);
    MoveTo(3, 60);  // straightened to straight up
    EXPECT_NEAR(V(CWorkList::data.ptdt[0].x), 0, kEps);
    EXPECT_NEAR(V(CWorkList::data.ptdt[0].y), 50, kEps);
    EXPECT_GT(BandLeft(), 0);
    ClickAt(3, 60);
    EXPECT_EQ(BandLeft(), 0);
    EXPECT_EQ(Shared().bar_mode, 0);
    EXPECT_EQ(Shared().wall_step, 3);
    EXPECT_NEAR(Start_().x, 0, kEps);
    EXPECT_NEAR(Start_().y, 50, kEps);
    EXPECT_EQ(bar_shows.back(), 1);
    // The band runs on from the moved start.
    ClickAt(100, 50);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(CWallList::data[0].param.start.y, 50, kEps);

    // A typed angle is a direction in the group's own frame.
    ClickAt(0, 0);
    SendBar(CWallCommand::kBarOffset, 50);
    SendBar(CWallCommand::kBarAngle, 45 * kDeg);
    EXPECT_NEAR(Start_().x, 50 * std::cos(45 * kDeg), kEps);
    EXPECT_NEAR(Start_().y, 50 * std::sin(45 * kDeg), kEps);
    EXPECT_EQ(Shared().bar_mode, 0);
    EXPECT_EQ(Shared().bar_state, 0);

    // 解除 drops the offset and the mark.
    SendBar(CWallCommand::kBarOffset, 50);
    MoveTo(60, 0);
    SendBar(CWallCommand::kBarRelease);
    EXPECT_EQ(Shared().bar_mode, 0);
    EXPECT_EQ(BandLeft(), 0);
}

// The offset's mark and its line to the start are the command's band:
// Esc and another command take them off, and the wall's band the offset
// took off before is not drawn back.
TEST_F(WallCreateTest, TheOffsetMarkLeavesWithTheCommand) {
    for (const bool by_esc : {true, false}) {
        SCOPED_TRACE(by_esc ? "Esc" : "another command");
        Begin(Params(10, 5));
        ClickAt(0, 0);
        MoveTo(80, 0);
        SendBar(CWallCommand::kBarOffset, 50);
        MoveTo(3, 60);
        ASSERT_GT(BandLeft(), 0);
        if (by_esc) {
            module.release();
        } else {
            module.cancel();
        }
        EXPECT_EQ(BandLeft(), 0) << "neither the mark's line nor the wall's band";
        EXPECT_TRUE(CWallCommand::Feedback().Empty());
        surface.Clear();
    }
}

TEST_F(WallCreateTest, TheOffsetBelongsTo606Alone) {
    Start(CWallCommand::kDelete);
    CWallCreateCommand cmd;
    cmd.event = DialogRecord(CWallCommand::kDelete, CWallCommand::kBarOffset);
    EXPECT_EQ(cmd.BeginBaseOffset(), 0);
    EXPECT_EQ(Shared().bar_mode, 0);
    SendRecord(CWallCommand::kDelete, CWallCommand::kBarMidStart);
    EXPECT_EQ(Shared().bar_mode, 0);
}

TEST_F(WallCreateTest, MidpointsTakeTheStartOrTheEndBetweenTwoClicks) {
    Begin(Params(10, 5));
    ClickAt(0, 0);
    SendRecord(CWallCommand::kCreate, CWallCommand::kBarMidStart);
    ClickAt(40, 20);
    EXPECT_EQ(Shared().wall_step, 3);
    EXPECT_EQ(Shared().bar_mode, 0);
    EXPECT_NEAR(Start_().x, 20, kEps);
    EXPECT_NEAR(Start_().y, 10, kEps);

    SendRecord(CWallCommand::kCreate, CWallCommand::kBarMidEnd);
    ClickAt(100, 0);
    EXPECT_EQ(Shared().wall_step, 4);
    EXPECT_EQ(CWallList::No, 0);
    MoveTo(100, 30);  // the end band keeps running
    EXPECT_NEAR(End_().y, 30, kEps);
    ClickAt(100, 40);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_NEAR(CWallList::data[0].param.end.x, 100, kEps);
    EXPECT_NEAR(CWallList::data[0].param.end.y, 20, kEps);
    EXPECT_EQ(Shared().wall_step, 2);
}

TEST_F(WallCreateTest, AnEndMidpointOnTheStartIsRefusedAndWaitsForAnotherPoint) {
    Begin(Params(10, 5));
    ClickAt(0, 0);
    SendRecord(CWallCommand::kCreate, CWallCommand::kBarMidEnd);
    ClickAt(20, 0);
    ClearUiRecord();
    ClickAt(-20, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Shared().bar_mode, CWallCommand::kBarMidEnd);
    EXPECT_EQ(Shared().wall_step, 4);
    ClickAt(60, 0);
    EXPECT_EQ(CWallList::No, 1);
}

}  // namespace

namespace {

// The walls the fixture appends for other cases lie as it says.
TEST_F(WallCreateTest, TheFixturesWallsLieAsDescribed) {
    Start(CWallCommand::kCreate);
    ASSERT_EQ(AppendWall(DPT{0, 0}, DPT{100, 0}, 10, 2, 1, 3, 0), 0);
    const Seg straight[4] = {{0, 8, 100, 8}, {0, -2, 100, -2}, {0, 9, 100, 9}, {0, -5, 100, -5}};
    ExpectFrame(StoredFrame(0), straight, kEps, "straight");
    const WALL& w = CWallList::data[0];
    EXPECT_DOUBLE_EQ(w.param.start.x, 0);
    EXPECT_DOUBLE_EQ(w.param.end.x, 100);
    EXPECT_DOUBLE_EQ(w.param.offset, 2);
    EXPECT_EQ(V(CWorkList::data.pos.count[1]), 0);

    ASSERT_EQ(AppendArcWall(DPT{0, 0}, 50, 0, CWallCommand::kRightAngle, 10, 1), 1);
    const WALL& a = CWallList::data[1];
    EXPECT_GT(int32_t{a.circle_count}, 0);
    EXPECT_DOUBLE_EQ(a.frame[0].arc.faces[0].radius, 55);
    EXPECT_DOUBLE_EQ(a.frame[0].arc.faces[1].radius, 45);
    EXPECT_DOUBLE_EQ(a.frame[1].arc.faces[0].radius, 56);
    EXPECT_DOUBLE_EQ(a.frame[1].arc.faces[1].radius, 44);
    EXPECT_NEAR(a.param.end.y, 50, kEps);
    EXPECT_NEAR(a.frame[0].arc.caps[1].y1, 55, kEps);
}

}  // namespace

namespace {

// A wall drawn onto another wall's end is fitted to it, and one undo takes
// the new wall away and gives the other its square end back.
TEST_F(WallCreateTest, OneUndoTakesANewWallAndTheFitOfTheWallItMet) {
    Start(CWallCommand::kCreate);
    AppendWall(DPT{0, 0}, DPT{100, 0}, 10, 5);
    const FRAME1 before = StoredFrame(0);
    ASSERT_EQ(Decide(Params(10, 5)), 1);
    ClickAt(100, 0);
    ClickAt(100, 80);
    ASSERT_EQ(CWallList::No, 2);
    const FRAME1 fitted = StoredFrame(0);
    ASSERT_NE(std::memcmp(&fitted.sides[0].lines[0].x1, &before.sides[0].lines[0].x1, 32), 0)
        << "the wall met was fitted";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CWallList::No, 1);
    const Seg square[4] = {{0, 5, 100, 5}, {0, -5, 100, -5}, {0, 5, 100, 5}, {0, -5, 100, -5}};
    ExpectFrame(StoredFrame(0), square, kEps, "given back");
}

}  // namespace

namespace {

// Faces that never meet keep their ends: walls in line meet at the common
// end, a wall turning back keeps both square.
TEST_F(WallCreateTest, AChainOfParallelWallsKeepsTheirEnds) {
    const struct {
        const char* what;
        DPT third;
        Seg first[4], second[4];
    } cases[] = {
        {"in line", {200, 0},
         {{0, 5, 100, 5}, {0, -5, 100, -5}, {0, 5, 100, 5}, {0, -5, 100, -5}},
         {{100, 5, 200, 5}, {100, -5, 200, -5}, {100, 5, 200, 5}, {100, -5, 200, -5}}},
        {"turning back", {40, 0},
         {{0, 5, 100, 5}, {0, -5, 100, -5}, {0, 5, 100, 5}, {0, -5, 100, -5}},
         {{100, -5, 40, -5}, {100, 5, 40, 5}, {100, -5, 40, -5}, {100, 5, 40, 5}}},
    };
    for (const auto& c : cases) {
        CWallList().FreeMemory();
        Begin(Params(10, 5), 1);
        ClickAt(0, 0);
        ClickAt(100, 0);
        ClickAt(c.third.x, c.third.y);
        ASSERT_EQ(CWallList::No, 2) << c.what;
        ExpectFrame(StoredFrame(0), c.first, kEps, std::string(c.what) + " wall 1");
        ExpectFrame(StoredFrame(1), c.second, kEps, std::string(c.what) + " wall 2");
        module.cancel();
    }
}

}  // namespace

namespace {

// In a turned coordinate group a typed angle for the end is taken from the
// paper's x axis (the group's angle taken off), while the offset's typed
// angle is a direction in the group's own frame.
TEST_F(WallCreateTest, TypedAnglesInATurnedGroup) {
    Start(CWallCommand::kCreate);
    const int g = Shared().wall_pen.group;
    ASSERT_TRUE(CZemInfo::_tbl != nullptr && CZemInfo::_tbl->group != nullptr && g >= 0 &&
                g < CZemInfo::_tbl->head.groups);
    GROUP_REC* group = &CZemInfo::_tbl->group[g];
    const double kept = group->angle;
    group->angle = 10 * kDeg;
    ASSERT_EQ(Decide(Params(10, 0)), 1);
    ClickAt(0, 0);
    const DPT s = Start_();
    SendBar(CWallCommand::kBarLength, 100);
    SendBar(CWallCommand::kBarAngle, 30 * kDeg);
    EXPECT_NEAR(End_().x - s.x, 100 * std::cos(20 * kDeg), 1e-9);
    EXPECT_NEAR(End_().y - s.y, 100 * std::sin(20 * kDeg), 1e-9);
    module.cancel();

    ClickAt(0, 0);
    const DPT s2 = Start_();
    SendBar(CWallCommand::kBarOffset, 50);
    SendBar(CWallCommand::kBarAngle, 45 * kDeg);
    EXPECT_NEAR(Start_().x - s2.x, 50 * std::cos(45 * kDeg), 1e-9);
    EXPECT_NEAR(Start_().y - s2.y, 50 * std::sin(45 * kDeg), 1e-9);
    group->angle = kept;
}

}  // namespace

namespace {

// A decide record that is cut short or carries a number that is not finite
// changes nothing; a non-finite one beeps.
TEST_F(WallCreateTest, ADamagedDecideIsNotTaken) {
    Start(CWallCommand::kCreate);
    ASSERT_EQ(Decide(Params(10, 5)), 1);
    B_WALL bad = Params(20, 10);
    bad.finish2 = std::nan("");
    ClearUiRecord();
    EXPECT_EQ(Decide(bad), 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_DOUBLE_EQ(Shared().wall_param.thickness, 10);
    WALL_DECIDE decide{};
    decide.params = Params(30, 15);
    EXPECT_EQ(SendRecord(CWallCommand::kCreate, CWallCommand::kDecide, &decide, sizeof decide - 1), 1);
    EXPECT_DOUBLE_EQ(Shared().wall_param.thickness, 10);
}

}  // namespace

}  // namespace wall_create_test
