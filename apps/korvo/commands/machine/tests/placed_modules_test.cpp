// Every placed-part module through its binding on the recording surface:
// a part decided, placed and turned (or placed by one click where it does
// not turn) becomes one named block with one undo step, which undo and
// redo take away and bring back twice; and the differences of their own:
// the gear's plan view placed by one click, the hole's turn in steps of
// its pitch, its section along the turn and its series on a pitch circle,
// and the thread cut's two points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "machine/bolt_plan_command_register.h"
#include "machine/gear_command_register.h"
#include "machine/hole_command_register.h"
#include "machine/finish_symbol_command_register.h"
#include "machine/nut_command_register.h"
#include "machine/pin_command_register.h"
#include "machine/spring_command_register.h"
#include "machine/thread_command_register.h"
#include "machine/tolerance_command_register.h"
#include "machine/tolerance_figures.h"
#include "machine/tests/placed_part_fixture.h"

namespace placed_modules_test {

namespace {

// Sends records and mouse events to placed-part modules through their bindings, then reads the
// object list, the undo stack and what is left inverted on the surface. Cases() lists a command, a
// record and the expected block for each row, and one test takes every row through the same
// clicks; the remaining tests treat the hole and the thread cut by hand. The bound module, the
// shared states and the object list outlive a row, so each row first empties the stores and
// releases the module before it.
constexpr HWND kWindow = 0x6d12;
constexpr double kEps = 1e-6;
constexpr double kPi = 3.14159265358979323846;

// Filled in as a tolerance record and converted, so that the table can hold it as the same type as
// the other parts. The parts not set here stay zero.
B_PART ToleranceRecord() {
    B_TOLERANCE r{};
    std::strcpy(r.kind, "真直度");
    r.size = 5;
    std::strcpy(r.value, "0.05");
    std::strcpy(r.datum, "A");
    return tolerance_figures::ToPart(r);
}

// The counts are those of the block's definition. The turns flag decides whether a second click is
// made and whether a quarter turn is expected.
struct ModuleCase {
    const char* what;
    ModuleBinding binding;
    placed_part::State* state;
    int command;
    B_PART record;
    bool turns;
    const char* name;
    int lines, circles, texts;
};

// A module stands twice where its record changes its course. The gear turns with option 0 and is
// placed by one click with option 1; the drilled hole has 0 as its fifth value and so does not
// turn, while a later test gives it 50 there and it does.
std::vector<ModuleCase> Cases() {
    return {
        {"bolt", BindModule<CBoltPlanCommand>(), &CBoltPlanCommand::Shared(), 811, PartRecord("六角ボルト", {8, 3}),
         true, "六角ボルト", 6, 1, 0},
        {"spring", BindModule<CSpringCommand>(), &CSpringCommand::Shared(), 812,
         PartRecord("圧縮コイルばね", {50, 10, 30, 1, 12}), true, "圧縮コイルばね", 52, 27, 0},
        {"gear, side view", BindModule<CGearCommand>(), &CGearCommand::Shared(), 813,
         PartRecord("", {10, 10, 10, 40, 15, 100, 120}, 0), true, "歯車", 11, 0, 0},
        {"gear, plan view", BindModule<CGearCommand>(), &CGearCommand::Shared(), 813,
         PartRecord("", {10, 10, 10, 0, 0, 100, 120}, 1), false, "歯車", 0, 3, 0},
        {"hole, slot", BindModule<CHoleCommand>(), &CHoleCommand::Shared(), 818,
         PartRecord("長円", {20, 6, 10, 10, 0, 0, 1}), true, "長円", 2, 2, 0},
        {"hole, drilled at the base point", BindModule<CHoleCommand>(), &CHoleCommand::Shared(), 818,
         PartRecord("キリ", {10, 2, 10, 10, 0, 5, 1}), false, "キリ", 0, 1, 0},
        {"tolerance", BindModule<CToleranceCommand>(), &CToleranceCommand::Shared(), 809, ToleranceRecord(), false,
         "UnNamed", 7, 0, 2},
        {"nut", BindModule<CNutCommand>(), &CNutCommand::Shared(), 801,
         PartRecord("一種３型", {12, 10, 4, 20, 2, 16}, 801, "平座金"), true, "一種３型平座金", 10, 3, 0},
        {"pin", BindModule<CPinCommand>(), &CPinCommand::Shared(), 804,
         PartRecord("Cリング止め軸", {10, 5, 20, 1, 1, 8, 12, 1, 2, 0}), true, "Cリング止め軸", 34, 0, 0},
        {"finish symbol", BindModule<CFinishSymbolCommand>(), &CFinishSymbolCommand::Shared(), 810,
         PartRecord("仕上げ_3", {10}), true, "UnNamed", 2, 1, 0},
    };
}

class PlacedModulesTest : public CommandSurfaceTest {
protected:
    PlacedModulesTest() : CommandSurfaceTest(kWindow, "/home/user/machine.zem") {}
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CZemInfo::Move.y = -0.5;
        CObjectList().FreeMemory();
        for (placed_part::State* s : {&CBoltPlanCommand::Shared(), &CSpringCommand::Shared(), &CGearCommand::Shared(),
                                      &CHoleCommand::Shared(), &CToleranceCommand::Shared(), &CNutCommand::Shared(),
                                      &CThreadCommand::Shared(), &CPinCommand::Shared(),
                                      &CFinishSymbolCommand::Shared()}) {
            // These cases run without a dialog, so hooks an earlier test may have left are
            // dropped.
            s->dialog = placed_part::DialogHooks{};
        }
    }
    void TearDown() override {
        // A test that stopped before binding a module has nothing to release. The release comes
        // first, while the surface and the object list the module works on are still there.
        if (module.release) module.release();
        CZemInfo::Move.y = 0;
        CObjectList().FreeMemory();
        CommandSurfaceTest::TearDown();
    }
    // Base y grows upwards and pixel y downwards: the base point (20, 30) becomes pixel (230,
    // 119).
    static POINT W(double x, double y) {
        return POINT{static_cast<int>(std::lround(x + 210)), static_cast<int>(std::lround(149 - y))};
    }
    void MoveTo(double x, double y) { Move(W(x, y).x, W(x, y).y); }
    void ClickAt(double x, double y) { MoveClick(W(x, y).x, W(x, y).y); }
    // A failed start leaves only this helper, not the test; the check of the step after Decide
    // then stops the row. The UI record is cleared after the start, so what the start itself
    // caused is not counted later.
    void Use(const ModuleCase& c) {
        if (module.release) module.release();
        module = c.binding;
        ASSERT_EQ(module.start(c.command), 1);
        ClearUiRecord();
    }
    void Decide(int command, const B_PART& r) { SendRecord(command, 902, &r, sizeof r); }
};

TEST_F(PlacedModulesTest, EachModulePlacesOneNamedBlockWithOneUndoStep) {
    for (const ModuleCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // The expected numbers are absolute, one object, one definition and one undo step, so
        // nothing of the row before may remain.
        CObjectList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
        surface.Clear();
        Use(c);
        Decide(c.command, c.record);
        ASSERT_EQ(c.state->step, placed_part::kStepPosition);
        // The move goes to a different point than the click, so the drag image is already on the
        // screen elsewhere and the block must land where the click is.
        MoveTo(22, 33);
        ClickAt(20, 30);
        if (c.turns) {
            ASSERT_EQ(c.state->step, placed_part::kStepRotation);
            MoveTo(20, 60);
            // The click is 1 to the right of the base point and 30 above it. That is within the
            // catch distance of the vertical, so the turn is exactly 90° and not the 88.1° of the
            // raw direction.
            ClickAt(21, 60);
        }
        EXPECT_EQ(c.state->step, placed_part::kStepParameters);
        ASSERT_EQ(CObjectList::No, 1);
        ASSERT_EQ(CObjectList::no_mstr, 1);
        const OBJECT& master = CObjectList::master[0];
        EXPECT_STREQ(master.head.name, c.name);
        EXPECT_EQ(+master.counts.line_count, c.lines);
        EXPECT_EQ(+master.counts.circle_count, c.circles);
        EXPECT_EQ(+master.counts.text_count, c.texts);
        // A copy, because undo and redo below change the array it is taken from.
        const LINK placed = CObjectList::insert[0];
        EXPECT_NEAR(+placed.head.point.x, 20, kEps);
        EXPECT_NEAR(+placed.head.point.y, 30, kEps);
        EXPECT_NEAR(+placed.head.angle, c.turns ? kPi / 2 : 0, kEps);
        // Drag images are drawn by inverting, so an empty result means each one was also taken off
        // again.
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        EXPECT_EQ(Beeps(), 0);
        // The second round shows that a redo leaves a step that can be undone again.
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(CUndoStack().Undo(), 1);
            EXPECT_EQ(CObjectList::No, 0);
            ASSERT_EQ(CUndoStack().Redo(), 1);
            ASSERT_EQ(CObjectList::No, 1);
            EXPECT_STREQ(CObjectList::insert[0].head.name, c.name);
            // The point must come back bit for bit, not merely within the tolerance.
            EXPECT_EQ(std::memcmp(&CObjectList::insert[0].head.point, &placed.head.point, sizeof(DPT)), 0);
            EXPECT_EQ(+CObjectList::data[0].counts.line_count, c.lines);
        }
    }
}

TEST_F(PlacedModulesTest, AHoleTurnsInStepsOfItsPitchAndASectionLiesAlongTheTurn) {
    module = BindModule<CHoleCommand>();
    ASSERT_EQ(module.start(818), 1);
    // A through hole, pitch 30°: the cursor 40° off turns it by 30°.
    Decide(818, PartRecord("貫通し", {10, 20, 10, 10, 0, 30, 1}));
    ClickAt(0, 0);
    const double a = 40 * kPi / 180;
    // The mouse works in whole base units here, so the click is at (77, 64), which is 39.7° and
    // leads to one step of 30°. It also lies too far from both axes to be caught.
    ClickAt(std::round(100 * std::cos(a)), std::round(100 * std::sin(a)));
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_NEAR(+CObjectList::insert[0].head.angle, 30 * 3.1415926535898 / 180, 1e-9);
    // The definition keeps the quarter turn: the hole's axis runs along +x.
    const LINE& wall = CObjectList::master[0].lines[0];
    // The first value, 10, is the diameter, so a wall lies 5 from the axis; the second, 20, is how
    // far it reaches.
    EXPECT_NEAR(+wall.y1, -5, kEps);
    EXPECT_NEAR(+wall.x2, 20, kEps);
}

TEST_F(PlacedModulesTest, ADrilledHoleWithADistanceIsPlacedAgainAtEveryClick) {
    module = BindModule<CHoleCommand>();
    ASSERT_EQ(module.start(818), 1);
    // The distance of 50 makes this a series: the first click sets the centre, and each later one
    // places a hole and leaves the module waiting for the next.
    Decide(818, PartRecord("キリ", {10, 2, 10, 10, 50, 30, 1}));
    ClickAt(0, 0);
    ClickAt(100, 1);
    ClickAt(-1, 100);
    EXPECT_EQ(CObjectList::No, 2);
    EXPECT_EQ(CHoleCommand::Shared().step, placed_part::kStepRotation) << "until the right button";
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    // The click at (-1, 100) points to 90.6°, which gives three steps of 30°. The one before, at
    // (100, 1), points to 0.6° and gives none.
    EXPECT_NEAR(+CObjectList::insert[1].head.angle, 3 * (30 * 3.1415926535898 / 180), 1e-9);
    MoveTo(50, 50);
    // Ending the series keeps the two holes already placed and removes just the drag image.
    RightClick(W(50, 50).x, W(50, 50).y);
    EXPECT_EQ(CHoleCommand::Shared().step, placed_part::kStepParameters);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CObjectList::No, 2);
}

TEST_F(PlacedModulesTest, AThreadIsDrawnBetweenItsTwoPointsInWholePitches) {
    module = BindModule<CThreadCommand>();
    ASSERT_EQ(module.start(819), 1);
    EXPECT_EQ(Guide(), "パラメータを入力し、「ＯＫ」ボタンを押して下さい。");
    Decide(819, PartRecord("", {2, 8, 10}));
    EXPECT_EQ(Guide(), "左クリックで始点を指定して下さい。");
    ClickAt(0, 0);
    EXPECT_EQ(Guide(), "マウスカーソルを移動し左クリックで終点を指定して下さい。");
    // A click on the start point: no thread, the end still to be clicked.
    ClickAt(0, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CObjectList::No, 0);
    EXPECT_EQ(CThreadCommand::Shared().step, CThreadCommand::kStepEnd);
    MoveTo(30, 2);
    EXPECT_FALSE(surface.XorLeft().empty()) << "the band";
    // The band is about 30 long, which holds 15 whole pitches of 2. Each pitch takes six lines,
    // and three more belong to the thread whatever its length.
    EXPECT_EQ(CThreadCommand::Thread().size(), 6u * 15 + 3);
    // The end is about 11 away, so 5 whole pitches fit and the rest is dropped: 6 * 5 + 3 = 33
    // lines in the block.
    ClickAt(11, 3);
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_STREQ(CObjectList::master[0].head.name, "ネジ切り込み");
    EXPECT_EQ(+CObjectList::master[0].counts.line_count, 33);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CThreadCommand::Shared().step, placed_part::kStepParameters);

    // A right click in step 3 takes the band off and places nothing.
    Decide(819, PartRecord("", {2, 8, 10}));
    // The module was not started again: a finished thread needs a new decide but no new start.
    ClickAt(0, 50);
    MoveTo(40, 50);
    RightClick(W(40, 50).x, W(40, 50).y);
    EXPECT_TRUE(surface.XorLeft().empty());
    // The one block is the thread placed above; the abandoned one added nothing.
    EXPECT_EQ(CObjectList::No, 1);
    EXPECT_EQ(CThreadCommand::Shared().step, placed_part::kStepParameters);
}

}  // namespace

}  // namespace placed_modules_test
