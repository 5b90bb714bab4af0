// The wall module's junctions on the recording surface with the real lists
// and undo history: a committed wall fitted to the walls it meets end to
// end, the join and merge fit of one pair with its undo step, refusals, and
// the neighbours a commit refitted taken back by its undo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "draw/draw.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "shared/tests/command_surface_fixture.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_junction_undo.h"
#include "wallset/wallset.h"

namespace wall_junctions_test {

using wall_command::Shared;

namespace {

constexpr HWND kWindow = 0x5c77;
// A COLORREF keeps red in its lowest byte.
constexpr int32_t kRed = 0x0000ff;

struct Span {
    DPT p1, p2;
};

LINE Seg(DPT a, DPT b) {
    LINE l{};
    l.header.colour = kRed;
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    return l;
}

// A centred straight side along p→q, face_a on the left of the run.
STRAIGHT_SIDE Side(DPT p, DPT q, double half) {
    // The division below needs p and q to differ; a side of no length has no normal.
    const double len = std::hypot(q.x - p.x, q.y - p.y);
    // The normal points to the left of the run. From (90, 100) to (100, 100) with half = 1 it is
    // (0, 1), which puts face_a at y = 101 and face_b at y = 99.
    const double nx = -(q.y - p.y) / len * half, ny = (q.x - p.x) / len * half;
    STRAIGHT_SIDE s{};
    s.lines[0] = Seg({p.x + nx, p.y + ny}, {q.x + nx, q.y + ny});
    s.lines[1] = Seg({p.x - nx, p.y - ny}, {q.x - nx, q.y - ny});
    // Both end caps, at p and then at q, run from face_a to face_b.
    s.lines[2] = Seg({p.x + nx, p.y + ny}, {p.x - nx, p.y - ny});
    s.lines[3] = Seg({q.x + nx, q.y + ny}, {q.x - nx, q.y - ny});
    return s;
}

::testing::AssertionResult FacesAre(long w, Span face_a, Span face_b) {
    const STRAIGHT_SIDE side = CWallList::data[w].frame[0].straight;
    // The end points are compared in order, so a face that runs the other way does not match. Only
    // the faces of the body side are looked at, not its caps.
    const Span want[2] = {face_a, face_b};
    for (int i = 0; i < 2; ++i) {
        const LINE l = side.lines[i];
        const double d = std::fmax(std::fmax(std::fabs(l.x1 - want[i].p1.x), std::fabs(l.y1 - want[i].p1.y)),
                                   std::fmax(std::fabs(l.x2 - want[i].p2.x), std::fabs(l.y2 - want[i].p2.y)));
        if (d > 1e-6)
            return ::testing::AssertionFailure() << "wall " << w << " face " << i << " is (" << l.x1 << ", " << l.y1
                                                 << ")-(" << l.x2 << ", " << l.y2 << ")";
    }
    return ::testing::AssertionSuccess();
}

// The work buffer's element area, which only the commands reach.
struct Work : CWorkList {
    using CWorkList::AllocateObjMemory;
};

// Calls the command's junction functions directly instead of clicking. The lists and the shared
// state are static and outlive a test, so they are emptied on the way in and again on the way out.
class WallJunctionsTest : public CommandSurfaceTest {
protected:
    WallJunctionsTest() : CommandSurfaceTest(kWindow, "/home/user/junctions.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CWallList().FreeMemory();
        ClearUiRecord();
        // A commit is fitted while the create command is in force, so that is the starting state;
        // the tests of a pair switch to join or merge themselves.
        Command(CWallCommand::kCreate);
    }
    void TearDown() override {
        CWallList().FreeMemory();
        COpenwallList().FreeMemory();
        CPillarList().FreeMemory();
        std::memset(Shared().click_pts, 0, sizeof Shared().click_pts);
        Shared().wall_cmd = 0;
        Shared().wall_step = 0;
        CWorkList::data.mode = 0;
        CommandSurfaceTest::TearDown();
    }
    // The shared state and the work list both hold the current command, and this keeps the two
    // equal.
    static void Command(int id) {
        Shared().wall_cmd = id;
        CWorkList::data.mode = static_cast<int16_t>(id);
    }
    static long Wall(DPT p, DPT q, double t = 2) {
        B_WALL param{};
        param.start = p, param.end = q, param.thickness = t, param.offset = t / 2;
        // Both sides get the same figures, since these walls have no finish. That makes eight
        // lines a wall.
        FRAME1 frame{{Side(p, q, t / 2), Side(p, q, t / 2)}};
        // EXPECT is used because gtest's fatal ASSERT macros cannot stand in a function that
        // returns a value.
        EXPECT_EQ(CWallList().MakeWall(&param, &frame), 1);
        return CWallList::No - 1;
    }
    // The wall whose guide starts at p; -1 for none.
    static long WallFrom(DPT p) {
        // An undo or a redo can put walls back at other indexes, so the tests find them again by
        // the start of the guide.
        for (long w = 0; w < CWallList::No; ++w) {
            const DPT s = CWallList::data[w].param.start;
            if (std::hypot(s.x - p.x, s.y - p.y) < 1e-6) return w;
        }
        return -1;
    }
    // The wall recorded as added in a step of its own, as a commit does.
    static void RecordAdded(long w) {
        Work work;
        OBJ_NO counts{};
        counts.no[kObjWall] = 1;
        // The element area has to be allocated for one wall before the wall is copied into it.
        ASSERT_EQ(work.AllocateObjMemory(&counts), 1);
        // Counts left over from earlier figures would otherwise go into the step along with the
        // wall.
        std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
        std::memcpy(CWorkList::obj.blk1[kObjWall], &CWallList::data[w], sizeof(WALL));
        CWorkList::obj.num[kObjWall] = 1;
        CUndoStack undo;
        EXPECT_EQ(undo.RecordData1(1), 1);
        work.FreeObjMemory();
    }
    std::vector<COLORREF> Drawn() const {
        std::vector<COLORREF> out;
        for (const auto& p : surface.Log())
            if (p.kind == CRecordingSurface::Kind::Polyline) out.push_back(p.colour);
        return out;
    }
};

TEST_F(WallJunctionsTest, ACommittedWallIsMitredWithTheWallItMeetsWithoutAStepOfItsOwn) {
    const long a = Wall({90, 100}, {100, 100});
    const long b = Wall({100, 100}, {100, 110});
    // The log is cleared so that the first entries read below come from the fit itself.
    surface.Clear();
    CWallCommand m;
    ASSERT_EQ(m.ResolveJunctions(b), 1);
    // Both walls are 2 thick and meet at (100, 100), so the mitre runs from the inner corner (99,
    // 101) to the outer corner (101, 99). The upper face of the first wall loses 1 and its lower
    // face gains 1.
    EXPECT_TRUE(FacesAre(a, {{90, 101}, {99, 101}}, {{90, 99}, {101, 99}}));
    EXPECT_TRUE(FacesAre(b, {{99, 101}, {99, 110}}, {{101, 99}, {101, 110}}));
    // The pair comes off the screen before anything is drawn again.
    const std::vector<COLORREF> drawn = Drawn();
    // Two walls of eight lines each make the 16 polylines painted in the background colour.
    ASSERT_GE(drawn.size(), 16u);
    for (size_t k = 0; k < 16; ++k) EXPECT_EQ(drawn[k], CDraw::BkColor) << k;
    EXPECT_EQ(CDisplayList::data.count[1], 0) << "the caller rebuilds the display list once";
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(Shared().click_pts[0].x, 0);
    EXPECT_EQ(CWorkList::data.mode, CWallCommand::kCreate);
}

TEST_F(WallJunctionsTest, BadIndexesAndAPairOfOneWallAreRefusedUntouched) {
    Wall({0, 0}, {10, 0});
    Wall({10, 0}, {10, 10});
    // These values are marks: a refused call must return before it resets the step or the click
    // points.
    Shared().wall_step = 3;
    Shared().click_pts[0] = DPT{5, 1};
    CWallCommand m;
    EXPECT_EQ(m.ResolveJunctions(-1), 0);
    // The list holds two walls, so 2 is the first index past its end.
    EXPECT_EQ(m.ResolveJunctions(2), 0);
    EXPECT_EQ(m.JoinWallPair(1, 1), 0);
    EXPECT_EQ(m.JoinWallPair(0, 2), 0);
    EXPECT_EQ(Shared().wall_step, 3);
    EXPECT_EQ(Shared().click_pts[0].x, 5);
    // The two walls do meet at (10, 0), and a fit would have moved these ends to (9, 1) and (11,
    // -1). The square end shows that none took place.
    EXPECT_TRUE(FacesAre(0, {{0, 1}, {10, 1}}, {{0, -1}, {10, -1}}));
    // A wall whose ends meet none: nothing fitted, still done.
    Wall({50, 50}, {60, 50});
    // The third wall makes index 2 valid. The result 1 means that the call was carried out, not
    // that a neighbour was found.
    EXPECT_EQ(m.ResolveJunctions(2), 1);
    EXPECT_TRUE(FacesAre(2, {{50, 51}, {60, 51}}, {{50, 49}, {60, 49}}));
}

TEST_F(WallJunctionsTest, AJoinIsOneUndoStepThatGivesBackTheGap) {
    // Each wall stops 3 short of (100, 100), where the axes meet.
    const long a = Wall({90, 100}, {97, 100});
    const long b = Wall({100, 103}, {100, 110});
    Command(CWallCommand::kJoin);
    // The pair function takes the picked places from the shared click points, so they are set here
    // in place of the two clicks, one on a face of each wall.
    Shared().click_pts[0] = DPT{95, 101};
    Shared().click_pts[1] = DPT{99, 105};
    CWallCommand m;
    ASSERT_EQ(m.JoinWallPair(a, b), 1);
    EXPECT_TRUE(FacesAre(a, {{90, 101}, {99, 101}}, {{90, 99}, {101, 99}}));
    EXPECT_TRUE(FacesAre(b, {{99, 101}, {99, 110}}, {{101, 99}, {101, 110}}));
    // Unlike the fit of a commit, which leaves this to its caller, the join rebuilds the display
    // list itself: two walls of eight lines.
    EXPECT_EQ(CDisplayList::data.count[1], 16) << "the display list holds both walls' lines";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(Beeps(), 0);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CWallList::No, 2);
    // The second wall is looked for at (100, 103), the start it had before the fit moved it to
    // (100, 100).
    const long old_a = WallFrom({90, 100}), old_b = WallFrom({100, 103});
    ASSERT_GE(old_a, 0);
    ASSERT_GE(old_b, 0);
    EXPECT_TRUE(FacesAre(old_a, {{90, 101}, {97, 101}}, {{90, 99}, {97, 99}}));
    EXPECT_TRUE(FacesAre(old_b, {{99, 103}, {99, 110}}, {{101, 103}, {101, 110}}));
}

TEST_F(WallJunctionsTest, ARefusedJoinBeepsChangesNothingAndRecordsNoStep) {
    // The axes already touch: a join has nothing to do.
    const long a = Wall({90, 100}, {100, 100});
    const long b = Wall({100, 100}, {100, 110});
    Command(CWallCommand::kJoin);
    Shared().click_pts[0] = DPT{95, 101};
    Shared().click_pts[1] = DPT{99, 105};
    CWallCommand m;
    // The result is 1 although the join is refused: 0 is kept for bad indexes, and the refusal
    // shows only in the beep and the unchanged walls.
    ASSERT_EQ(m.JoinWallPair(a, b), 1);
    EXPECT_GE(Beeps(), 1);
    EXPECT_TRUE(FacesAre(a, {{90, 101}, {100, 101}}, {{90, 99}, {100, 99}}));
    EXPECT_TRUE(FacesAre(b, {{99, 100}, {99, 110}}, {{101, 100}, {101, 110}}));
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

TEST_F(WallJunctionsTest, UndoingACommitGivesTheNeighbourItsSquareEndBack) {
    const long a = Wall({90, 100}, {100, 100});
    const long b = Wall({100, 100}, {100, 110});  // the wall being committed
    CWallCommand m;
    // The order matters. The fit comes first, so that the recorded wall is already mitred, and the
    // neighbours are then added to the step that was just recorded.
    ASSERT_EQ(m.ResolveJunctions(b), 1);
    RecordAdded(b);
    EXPECT_EQ(AddJunctionNeighboursToUndo(), 1);
    EXPECT_EQ(AddJunctionNeighboursToUndo(), 0) << "the list is forgotten once taken";
    EXPECT_TRUE(FacesAre(a, {{90, 101}, {99, 101}}, {{90, 99}, {101, 99}}));

    // One undo does both: it removes the committed wall and moves the neighbour's faces from 99
    // and 101 back to 100.
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_TRUE(FacesAre(0, {{90, 101}, {100, 101}}, {{90, 99}, {100, 99}}));

    ASSERT_EQ(CUndoStack().Redo(), 1);
    ASSERT_EQ(CWallList::No, 2);
    // The redo has to restore the neighbour's mitre as well as the committed wall.
    const long again = WallFrom({90, 100});
    ASSERT_GE(again, 0);
    EXPECT_TRUE(FacesAre(again, {{90, 101}, {99, 101}}, {{90, 99}, {101, 99}}));
}

TEST_F(WallJunctionsTest, AMergeKeepsThePickedArmsAsAnL) {
    const long a = Wall({90, 100}, {110, 100});
    const long b = Wall({100, 90}, {100, 110});
    Command(CWallCommand::kMerge);
    // The walls cross at (100, 100). The picks lie on the left arm of one and the upper arm of the
    // other, so the right and lower arms are dropped, and the second wall now starts at the corner
    // instead of at y = 90.
    Shared().click_pts[0] = DPT{95, 100.5};
    Shared().click_pts[1] = DPT{100.5, 105};
    CWallCommand m;
    ASSERT_EQ(m.JoinWallPair(a, b), 1);
    EXPECT_TRUE(FacesAre(a, {{90, 101}, {99, 101}}, {{90, 99}, {101, 99}}));
    EXPECT_TRUE(FacesAre(b, {{99, 101}, {99, 110}}, {{101, 99}, {101, 110}}));
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

}  // namespace

}  // namespace wall_junctions_test
