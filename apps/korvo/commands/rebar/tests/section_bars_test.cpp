// Section bars: a row between two points at the pitch (the last on or
// before the end), moved to touch the line from the cursor's side; a row
// along a picked circle from its start toward the cursor, on it, outside or
// inside it; each row one record of one-point items and one undo step; a
// pitch of 0 refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RebarList/RebarList.h"
#include "UndoStack/UndoStack.h"
#include "framelines/framelines.h"
#include "rebar/rebar_command.h"
#include "shared/feedback.h"
#include "shared/tests/command_surface_fixture.h"

namespace section_bars_test {
namespace {

// Lays rows of section bars through the bar command and compares the points of the newest record
// in the static bar list with computed positions. The decide record gives layout, pitch and size,
// and the picks that follow depend on the layout: start, end and side for a straight row; circle,
// start and end for a row along a circle, where the last click also gives the side. Base and
// window units are equal in this view, so pixel distances can be read directly against the pitch.
constexpr HWND kWindow = 0x5b67;
constexpr double kPi = 3.14159265358979323846;

class SectionBarsTest : public CommandSurfaceTest {
protected:
    SectionBarsTest() : CommandSurfaceTest(kWindow, "/home/user/sections.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetRebarHooks();
        module = BindModule<CRebarCommand>();
        CFrameLine().Clear();
        CRebarList().FreeMemory();
    }
    void TearDown() override {
        module.cancel();
        CRebarList().FreeMemory();
        ResetRebarHooks();
        CommandSurfaceTest::TearDown();
    }
    // Command 1032 goes with layout 2, the straight row; the circle tests pass 1033 and get layout
    // 3. The ASSERTs require the decide to be accepted, whatever the pitch.
    void Begin(int id, double pitch, double size) {
        ASSERT_EQ(module.start(id), 1);
        B_RCBDECIDE v{};
        v.bar.layout = static_cast<uint8_t>(id == 1032 ? 2 : 3);
        v.bar.pitch = pitch;
        v.bar.size = size;
        ASSERT_EQ(SendRecord(id, CRebarCommand::kDecide, &v, sizeof v), 1);
    }
    // Reads the last record only, since a circle stored as a bar record comes before the row.
    // Without a record the result is empty, and the callers' size check fails before an index is
    // used.
    static std::vector<DPT> Bars() {
        std::vector<DPT> out;
        if (CRebarList::No < 1) return out;
        const RCBONE& r = CRebarList::data[CRebarList::No - 1];
        for (int i = 0; i < r.item_count; ++i) {
            const PTDT p = r.items[i].points[0];
            out.push_back(DPT{p.x, p.y});
        }
        return out;
    }
    // A full circle of radius 100 about base (0, 0), window (210, 148.5):
    // the frame of a bar record, or a circle of the drawing itself.
    void StoreCircle(bool in_drawing = false) {
        CIRL c{};
        c.radius = 100;
        c.end = 2 * kPi;
        if (in_drawing) {
            pick.Store(std::vector<CIRL>{c});
            return;
        }
        RCBONE bar{};
        bar.circle_count = 1;
        bar.circles = &c;
        ASSERT_EQ(CRebarList().MakeRcbone(&bar), 1);
    }
};

// The number of bars is the whole pitches that fit, plus one: 199 / 50 gives 3 + 1 = 4, 200 / 50
// gives 4 + 1 = 5, and a length of 0 gives 1.
TEST_F(SectionBarsTest, ARowBetweenTwoPointsEndsOnOrBeforeTheEnd) {
    struct Case {
        const char* what;
        int end_x;
        int bars;
    } const cases[] = {
        {"199 at 50: four", 299, 4},
        {"200 at 50: five, the last on the end", 300, 5},
        {"the end on the start: one", 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRebarList().FreeMemory();
        Begin(1032, 50, 10);
        MoveClick(100, 100);
        Move(c.end_x, 100);
        // The preview has one band item for each bar, so its count must already match the row that
        // is committed.
        EXPECT_EQ(CRebarCommand::Feedback().Count(CFeedback::kBand), c.bars);
        Click(c.end_x, 100);
        EXPECT_EQ(CRebarCommand::State().step, kPlace);
        MoveClick(150, 100);  // on the line: centred on it
        const std::vector<DPT> got = Bars();
        ASSERT_EQ(static_cast<int>(got.size()), c.bars);
        for (int i = 0; i < c.bars; ++i) {
            EXPECT_NEAR(got[i].x, B(100, 100).x + 50 * i, 1e-9) << i;
            EXPECT_NEAR(got[i].y, B(100, 100).y, 1e-9) << i;
        }
    }
    // One step for each of the three cases; emptying the list between them does not remove the
    // steps.
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
}

TEST_F(SectionBarsTest, TheRowTouchesTheLineFromTheCursorsSide) {
    Begin(1032, 50, 10);
    MoveClick(100, 100);
    MoveClick(300, 100);
    Move(200, 80);  // above: the row half a size up
    Click(200, 80);
    ASSERT_EQ(CRebarList::No, 1);
    const RCBONE& r = CRebarList::data[0];
    ASSERT_EQ(r.item_count, 5);
    EXPECT_EQ(+r.items[0].point_count, 1);
    EXPECT_EQ(+r.items[0].line_count, 0);
    // The shift is half the bar size, 10 / 2 = 5, though the cursor is 20 away: it chooses the
    // side, not the distance.
    EXPECT_NEAR(+r.items[0].points[0].y, B(100, 100).y + 5, 1e-9);
    EXPECT_NEAR(+r.items[0].points[0].size, 10, 1e-9);
    EXPECT_TRUE(CRebarCommand::Feedback().Empty());
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(CRebarList::No, 0);
        ASSERT_EQ(CUndoStack().Redo(), 1);
        EXPECT_EQ(CRebarList::No, 1);
    }
}

TEST_F(SectionBarsTest, APitchOfZeroLaysNoRow) {
    Begin(1032, 0, 10);
    MoveClick(100, 100);
    const int beeps = Beeps();
    // The decide with pitch 0 was accepted; the refusal comes when the row is to be worked out at
    // the second point, and the step stays there.
    MoveClick(300, 100);
    EXPECT_EQ(Beeps() - beeps, 1);
    EXPECT_EQ(CRebarCommand::State().step, kSecondPick);
    EXPECT_EQ(CRebarList::No, 0);
}

// The angle step is the pitch over the radius the bars lie on. At 100 it is 0.5 rad, and 1.5 still
// fits the quarter turn of 1.571. At 105 it is 0.476 and the fourth bar is at 1.429. At 95 it is
// 0.526, so a fourth bar would be at 1.579, just too far, and three remain.
TEST_F(SectionBarsTest, ARowAlongACircleFollowsTheCursorCounterClockwise) {
    struct Case {
        const char* what;
        POINT cursor;  // the row's end; the start is at angle 0
        int bars;
        double radius;
    } const cases[] = {
        {"a quarter turn on the circle: 0, 0.5, 1.0, 1.5 rad", {210, 48}, 4, 100},
        {"outside it", {210, 20}, 4, 105},
        {"inside it: a wider step", {210, 58}, 3, 95},
    };
    for (bool in_drawing : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (in_drawing ? ", a circle of the drawing" : ", a bar's circle"));
            CRebarList().FreeMemory();
            // Emptying the bar list leaves the drawing's own circles, so the one from an earlier
            // case is dropped here; otherwise circles would pile up.
            CSingleList::data.pos.count[kSingleCircles] = 0;
            StoreCircle(in_drawing);
            Begin(1033, 50, 10);
            Move(310, 148);
            EXPECT_EQ(CRebarCommand::Feedback().Count(CFeedback::kKept), 1) << "the circle under the cursor marked";
            Click(310, 148);
            ASSERT_EQ(CRebarCommand::State().step, kSecondPick);
            // The same spot serves twice: the first click picked the circle, this one gives the
            // row's start on it.
            Move(310, 148);
            Click(310, 148);
            ASSERT_EQ(CRebarCommand::State().step, kDragCopies);
            MoveClick(c.cursor.x, c.cursor.y);
            // A circle stored as a bar's frame is itself a record in the list, so the row is the
            // second one there.
            ASSERT_EQ(CRebarList::No, in_drawing ? 1 : 2);
            const std::vector<DPT> got = Bars();
            ASSERT_EQ(static_cast<int>(got.size()), c.bars);
            for (int i = 0; i < c.bars; ++i) {
                EXPECT_NEAR(std::hypot(got[i].x, got[i].y), c.radius, 1e-6) << i;
                // The tolerance allows for the start: y = 148 is half a pixel above the centre at
                // 148.5, an angle of about 0.005 rad rather than 0.
                EXPECT_NEAR(std::atan2(got[i].y, got[i].x), 0.5 * i * 100 / c.radius, 0.01) << i;
            }
        }
    }
}

TEST_F(SectionBarsTest, AClickBesideAnyCircleTakesNone) {
    StoreCircle();
    Begin(1033, 50, 10);
    // About 525 from the centre of a circle of radius 100, so no circle is in reach and the
    // command keeps waiting for its first pick.
    MoveClick(600, 500);
    EXPECT_EQ(CRebarCommand::State().step, kFirstPick);
}

}  // namespace
}  // namespace section_bars_test
