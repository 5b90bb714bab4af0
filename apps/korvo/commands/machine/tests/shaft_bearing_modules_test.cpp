// The tapped hole, shaft, bearing, welding symbol and V-pulley modules
// through their bindings on the recording surface: the placing cycle on
// each (a foreign id, the axis catch, the right button, Esc, the commit, a
// second part), the shaft dragged by its step, the weld sized on paper,
// and the refusals that leave everything as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "machine/bearing_command_register.h"
#include "machine/pulley_command_register.h"
#include "machine/shaft_command_register.h"
#include "machine/tapped_hole_command_register.h"
#include "machine/tests/placed_part_fixture.h"
#include "machine/weld_symbol_command_register.h"
#include "shared/tests/command_surface_fixture.h"

namespace shaft_bearing_modules_test {

// Runs five part modules through the same placing cycle by way of their bindings and checks the
// stored blocks, the undo steps and what stays on the surface. Use starts a module on an empty
// drawing and Decide sends its record; the first click then fixes the base point, and the second
// fixes the angle and stores the block. The step goes from parameters to position to rotation and
// back to parameters. The command states and the drawing are static, so they are cleared between
// modules and tests, or one module's leftovers would count against the next.
constexpr HWND kWindow = 0x6d38;
constexpr double kEps = 1e-6;
constexpr double kHalfTurn = 3.14159265358979323846;

// What a loop over the modules needs for one of them. state points at the command's static state,
// so step and angle can be read while the module runs; lines and circles are the counts that the
// figure built from record must have, and name is what the stored block must be called.
struct ModuleCase {
    const char* what;
    ModuleBinding binding;
    placed_part::State* state;
    int command;
    B_PART record;
    const char* name;
    int lines, circles;
};

// The list is built anew on each call, but its state pointers lead to the same shared objects, so
// SetUp and TearDown can each walk a list of their own. The bearing is the one figure here with
// circles.
std::vector<ModuleCase> Cases() {
    return {
        {"tapped hole", BindModule<CTappedHoleCommand>(), &CTappedHoleCommand::Shared(), 805,
         PartRecord("タップ孔", {20, 3, 5, 4, 10, 1}), "タップ孔", 14, 0},
        {"shaft", BindModule<CShaftCommand>(), &CShaftCommand::Shared(), 802,
         PartRecord("２段軸", {20, 30, 20, 0, 10, 20, 12, 0, 1}), "２段軸", 16, 0},
        {"bearing", BindModule<CBearingCommand>(), &CBearingCommand::Shared(), 803,
         PartRecord("深溝玉軸受", {20, 10, 0, 1, 2, 0, 0, 0, 3, 0}), "深溝玉軸受", 8, 5},
        {"weld", BindModule<CWeldSymbolCommand>(), &CWeldSymbolCommand::Shared(), 815, PartRecord("すみ肉", {8}),
         "すみ肉", 3, 0},
        {"pulley", BindModule<CPulleyCommand>(), &CPulleyCommand::Shared(), 808,
         PartRecord("V-puri", {2, 20, 12, 4, 80, 100}), "V-puri", 20, 0},
    };
}

// Puts recording hooks in place of the dialogs, so a test plays the user by sending records and
// mouse messages and reads from asked what the module wanted shown.
class ShaftBearingModulesTest : public CommandSurfaceTest {
protected:
    ShaftBearingModulesTest() : CommandSurfaceTest(kWindow, "/home/user/shafts.zem") {}
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        // Goes with the mapping in W: with this half shift a click at W(10, 10) gives the base
        // point (10, 10). Changing one without the other would move every expected coordinate.
        CZemInfo::Move.y = -0.5;
        CObjectList().FreeMemory();
        for (const ModuleCase& c : Cases()) {
            // Old hooks are dropped, then the two calls are noted in one list: show_for(id) as {1,
            // id} and show(mode) as {mode, 0}, so that hiding reads {0, 0}.
            c.state->dialog = placed_part::DialogHooks{};
            c.state->dialog.show_for = [this](int id) { asked.push_back({1, id}); };
            c.state->dialog.show = [this](int mode) { asked.push_back({mode, 0}); };
        }
    }
    void TearDown() override {
        // release is null when a test has emptied its binding. The module is released while the
        // hooks are still in place, and they are dropped afterwards.
        if (module.release) module.release();
        // The hooks hold this fixture's address and the states outlive it; one left behind would
        // write into a destroyed object.
        for (const ModuleCase& c : Cases()) c.state->dialog = placed_part::DialogHooks{};
        CZemInfo::Move.y = 0;
        CObjectList().FreeMemory();
        CommandSurfaceTest::TearDown();
    }
    // Drawing coordinates to pixels: x moves by 210, and y is flipped about 149 because pixels
    // count downwards. (10, 10) becomes (220, 139). lround goes to the nearest pixel, where a cast
    // alone would cut towards zero.
    static POINT W(double x, double y) {
        return POINT{static_cast<int>(std::lround(x + 210)), static_cast<int>(std::lround(149 - y))};
    }
    void MoveTo(double x, double y) { Move(W(x, y).x, W(x, y).y); }
    void ClickAt(double x, double y) { MoveClick(W(x, y).x, W(x, y).y); }
    // Empties drawing, undo stack and surface so that a test's counts begin at zero. The UI record
    // and asked are cleared after the start, so that calls made by the start itself are not
    // counted. A failed ASSERT leaves this function but not the test that called it.
    void Use(const ModuleCase& c) {
        if (module.release) module.release();
        CObjectList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
        surface.Clear();
        module = c.binding;
        ASSERT_EQ(module.start(c.command), 1);
        ClearUiRecord();
        asked.clear();
    }
    // Sends the record's raw bytes under 902, the decide button's id, which spares the test a real
    // dialog.
    void Decide(int command, const B_PART& r) { SendRecord(command, 902, &r, sizeof r); }
    // The lines waiting to be placed: the figure's count from an accepted decide on, and 0 once
    // the part is stored or given up.
    static int BufferLines() { return CWorkList::data.pos.count[kSingleLines]; }

    std::vector<std::pair<int, int>> asked;
};

TEST_F(ShaftBearingModulesTest, AStartWithAnotherIdChangesNothing) {
    for (const ModuleCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        module = c.binding;
        CWorkList::data.mode = 0;
        // A step that is not the one a start sets, so a start that touched the state before
        // refusing the id would show. 806 is the id of none of the five.
        c.state->step = placed_part::kStepRotation;
        EXPECT_EQ(module.start(806), 0);
        EXPECT_EQ(+CWorkList::data.mode, 0);
        EXPECT_EQ(c.state->step, placed_part::kStepRotation);
        c.state->step = placed_part::kStepParameters;
        // Nothing was started, so the binding is emptied to keep TearDown from releasing it.
        module = ModuleBinding{};
    }
}

TEST_F(ShaftBearingModulesTest, TheTurnIsCaughtToBothAxesWithinFiveMillimetres) {
    // From the base point (10, 10), the cursor on whole pixels: the angle
    // and the guide line's end.
    const struct {
        // Measured from (10, 10): (15, 50) is 5 off the vertical and is caught, so the line ends
        // at x 10; (16, 50) is 6 off and turns freely. (13, 12) is near both axes, so both offsets
        // drop out and the angle is 0. To the left the angle is plus a half turn, downwards minus
        // a quarter, in radians.
        double x, y, end_x, end_y, angle;
    } pulls[] = {
        {15, 50, 10, 50, kHalfTurn / 2},
        {16, 50, 16, 50, std::atan2(40, 6)},
        {13, 12, 10, 10, 0},
        {-30, 12, -30, 10, kHalfTurn},
        {10, -30, 10, -30, -kHalfTurn / 2},
    };
    for (const ModuleCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        Use(c);
        Decide(c.command, c.record);
        ASSERT_EQ(c.state->step, placed_part::kStepPosition);
        ClickAt(10, 10);
        ASSERT_EQ(c.state->step, placed_part::kStepRotation);
        for (const auto& p : pulls) {
            SCOPED_TRACE(p.x);
            MoveTo(p.x, p.y);
            EXPECT_NEAR(c.state->angle, p.angle, kEps);
            EXPECT_NEAR(+c.state->rotation.x2, p.end_x, kEps);
            EXPECT_NEAR(+c.state->rotation.y2, p.end_y, kEps);
        }
        // The commit catches the click the same way.
        ClickAt(15, 50);
        ASSERT_EQ(CObjectList::No, 1);
        // The click at (15, 50) stores the exact quarter turn, not atan2(40, 5), and the block is
        // anchored at the base point, not at the click.
        EXPECT_NEAR(+CObjectList::insert[0].head.angle, kHalfTurn / 2, kEps);
        EXPECT_NEAR(+CObjectList::insert[0].head.point.x, 10, kEps);
        EXPECT_NEAR(+CObjectList::insert[0].head.point.y, 10, kEps);
    }
}

TEST_F(ShaftBearingModulesTest, EachModulePlacesOneNamedBlockWithOneUndoStepAndASecondOneOfItsOwn) {
    for (const ModuleCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        Use(c);
        Decide(c.command, c.record);
        EXPECT_EQ(BufferLines(), c.lines) << "built into the buffer";
        EXPECT_TRUE(surface.XorLeft().empty()) << "nothing drawn before the first move";
        MoveTo(22, 33);
        ClickAt(20, 30);
        MoveTo(20, 60);
        // One to the side of the vertical through (20, 30), so the angle is caught to a quarter
        // turn.
        ClickAt(21, 60);
        EXPECT_EQ(c.state->step, placed_part::kStepParameters);
        ASSERT_EQ(CObjectList::No, 1);
        const OBJECT& master = CObjectList::master[0];
        EXPECT_STREQ(master.head.name, c.name);
        EXPECT_EQ(+master.counts.line_count, c.lines);
        EXPECT_EQ(+master.counts.circle_count, c.circles);
        EXPECT_NEAR(+CObjectList::insert[0].head.angle, kHalfTurn / 2, kEps);
        // What is drawn in XOR disappears when it is drawn a second time, so each outline shown
        // while dragging must have been drawn over once more by now.
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_EQ(BufferLines(), 0) << "the buffer emptied";
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        EXPECT_EQ(Beeps(), 0);
        // Two rounds, because a redo has to leave a step that can be undone again, with the
        // block's name still there.
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(CUndoStack().Undo(), 1);
            EXPECT_EQ(CObjectList::No, 0);
            ASSERT_EQ(CUndoStack().Redo(), 1);
            ASSERT_EQ(CObjectList::No, 1);
            EXPECT_STREQ(CObjectList::insert[0].head.name, c.name);
        }
        // The same part at another base point: a master of its own, which
        // holds the figure where it stands.
        asked.clear();
        // The click comes in the parameter step, so it places nothing and just asks for the
        // dialog.
        ClickAt(-50, -50);
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, c.command}})) << "the dialog back";
        Decide(c.command, c.record);
        ClickAt(-40, -40);
        ClickAt(0, -40);
        EXPECT_EQ(CObjectList::No, 2);
        EXPECT_EQ(CObjectList::no_mstr, 2);
        EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    }
}

TEST_F(ShaftBearingModulesTest, TheRightButtonGivesThePartUpAndEscEndsTheCommand) {
    for (const ModuleCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        Use(c);
        Decide(c.command, c.record);
        MoveTo(22, 33);
        ClickAt(20, 30);
        MoveTo(40, 60);
        // There has to be an outline on the surface first, or finding none after the right button
        // would prove nothing.
        ASSERT_FALSE(surface.XorLeft().empty());
        RightClick(W(40, 60).x, W(40, 60).y);
        EXPECT_EQ(c.state->step, placed_part::kStepParameters);
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_EQ(BufferLines(), 0);
        EXPECT_EQ(+CWorkList::data.mode, c.command) << "the command goes on";
        EXPECT_EQ(asked.back(), (std::pair<int, int>{0, 0})) << "the dialog hidden";
        EXPECT_EQ(CObjectList::No, 0);
        EXPECT_EQ(CUndoStack::UndoSteps(), 0);

        // Esc in step 2 ends the command.
        Decide(c.command, c.record);
        MoveTo(5, 5);
        // Called with the part still on the cursor, so it has to erase the outline as well as
        // reset the mode. The binding is then emptied so that the next Use does not release it
        // again.
        module.release();
        EXPECT_EQ(+CWorkList::data.mode, 0);
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_EQ(CObjectList::No, 0);
        module = ModuleBinding{};
    }
}

TEST_F(ShaftBearingModulesTest, AShaftIsDraggedByItsStepAndStoredWhereItStands) {
    module = BindModule<CShaftCommand>();
    ASSERT_EQ(module.start(802), 1);
    // The one-step shaft without chamfer drags by (30, -10), its step on
    // the axis.
    Decide(802, PartRecord("１段軸", {30, 20, 0, 0, 20, 10, 0, 0, 0}));
    ClickAt(20, 30);
    // One above the horizontal through the base point, so the angle is caught to 0 and the
    // coordinates below are the figure's own, merely shifted.
    ClickAt(60, 31);
    ASSERT_EQ(CObjectList::No, 1);
    const OBJECT& master = CObjectList::master[0];
    EXPECT_NEAR(+master.head.point.x, 20, kEps);
    // The figure begins 30 left of the step and 10 above the axis: 20 - 30 = -10 and 30 + 10 = 40.
    // The master's lines are in drawing coordinates, not offsets from its point.
    EXPECT_NEAR(+master.lines[0].x1, -10, kEps);
    EXPECT_NEAR(+master.lines[0].y1, 40, kEps);
    EXPECT_NEAR(+master.lines[4].x2, 40, kEps) << "section 2 ends 20 right of the step";
    // 5 above the axis at y 30, half of the 10 in the record.
    EXPECT_NEAR(+master.lines[4].y2, 35, kEps);
}

TEST_F(ShaftBearingModulesTest, AWeldSignIsSizedOnPaperWhateverTheGroupsScale) {
    // The paper size is divided by the group's scale, so size 8 gives a leg of 8 / 2 = 4 in the
    // drawing.
    CZemInfo::_tbl->group[0].scale_x = 2;
    module = BindModule<CWeldSymbolCommand>();
    ASSERT_EQ(module.start(815), 1);
    Decide(815, PartRecord("すみ肉", {8}));
    ClickAt(0, 0);
    ClickAt(40, 1);
    ASSERT_EQ(CObjectList::No, 1);
    const LINE leg = CObjectList::master[0].lines[0];
    EXPECT_NEAR(std::hypot(leg.x2 - leg.x1, leg.y2 - leg.y1), 4, kEps) << "8 on paper in a group of scale 2";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(+CObjectList::master[0].lines[k].header.line_width, 2);
    // A group of scale 0 draws no sign.
    CZemInfo::_tbl->group[0].scale_x = 0;
    // No drawing size comes out at 8 on paper when the scale is 0, so the decide is refused and
    // the step stays.
    Decide(815, PartRecord("すみ肉", {8}));
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CWeldSymbolCommand::Shared().step, placed_part::kStepParameters);
    // Put back by hand, because this class's own TearDown does not touch the scale.
    CZemInfo::_tbl->group[0].scale_x = 1;
}

TEST_F(ShaftBearingModulesTest, ARefusedRecordBeepsAndLeavesRecordBufferAndStepAsTheyWere) {
    // A NaN compares false with every number, so a check written as size <= 0 would let it
    // through; it gets a row beside 0 and -5.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        int command;
        ModuleBinding binding;
        placed_part::State* state;
        B_PART record;
    } refused[] = {
        {"13 grooves", 808, BindModule<CPulleyCommand>(), &CPulleyCommand::Shared(),
         PartRecord("V-puri", {13, 20, 12, 4, 80, 100})},
        {"weld size 0", 815, BindModule<CWeldSymbolCommand>(), &CWeldSymbolCommand::Shared(), PartRecord("すみ肉", {0})},
        {"weld size -5", 815, BindModule<CWeldSymbolCommand>(), &CWeldSymbolCommand::Shared(), PartRecord("すみ肉", {-5})},
        {"weld size nan", 815, BindModule<CWeldSymbolCommand>(), &CWeldSymbolCommand::Shared(), PartRecord("すみ肉", {nan})},
        {"collinear raceway", 803, BindModule<CBearingCommand>(), &CBearingCommand::Shared(),
         PartRecord("自動調芯玉軸受", {20, 10, 0, 1, 3, 0, 0, 0, 4, 0})},
        {"a shaft kind not known", 802, BindModule<CShaftCommand>(), &CShaftCommand::Shared(),
         PartRecord("軸", {50, 0, 0, 0, 10})},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        if (module.release) module.release();
        module = r.binding;
        ASSERT_EQ(module.start(r.command), 1);
        ClearUiRecord();
        // Copied after the start, so the comparison covers the decide alone. Comparing bytes
        // catches a changed name as well as a changed slot, and does not trip over a NaN.
        const B_PART before = r.state->record;
        Decide(r.command, r.record);
        EXPECT_EQ(Beeps(), 1);
        EXPECT_EQ(r.state->step, placed_part::kStepParameters);
        EXPECT_EQ(std::memcmp(&r.state->record, &before, sizeof before), 0);
        // The refusal has to come before anything is built: no lines in the buffer, the mouse
        // state still 0 and no undo step.
        EXPECT_EQ(BufferLines(), 0);
        EXPECT_EQ(+CZemInfo::ms.state, 0);
        EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    }
}

}  // namespace shaft_bearing_modules_test
