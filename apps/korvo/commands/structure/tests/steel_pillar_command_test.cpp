// The steel pillar module on the recording surface as the routers drive it:
// the start and the dialog it asks for, the guide of each step, the drag
// and the placement (centred at once, or on the side the cursor chooses,
// on a grid crossing with the grid's turn), the delete by click and by
// window, the mark under the cursor, the move and the change of a taken
// pillar, the menu, and a change given up leaving the list and the history
// as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "structure/steel_pillar_command.h"
#include "structure/tests/structure_fixture.h"

namespace steel_pillar_command_test {

namespace {

using Cmd = CSteelPillarCommand;

constexpr HWND kWindow = 0x5f35;
constexpr double kPi = 3.14159265358979;

// An H-section 100 high and 50 wide (web 5, flanges 7, no fillet).
B_STEEL HSection(double offset_x = 0, double offset_y = 0) {
    B_STEEL p{};
    p.kind = 0;
    const double sizes[5] = {100, 50, 5, 7, 0};
    for (int k = 0; k < 5; ++k) p.sizes[k] = sizes[k];
    p.offset_x = offset_x;
    p.offset_y = offset_y;
    return p;
}

// A section of kind 2 uses just two sizes, the outer diameter and the wall. Pipe(60, 5) therefore
// has an outer radius of 30, which is also the automatic offset the change test expects.
B_STEEL Pipe(double d, double t) {
    B_STEEL p{};
    p.kind = 2;
    p.sizes[0] = d;
    p.sizes[1] = t;
    return p;
}

struct Box {
    DPT lo, hi;
};

// The box of a stored pillar's line ends and arc extremes.
Box BoxOf(const STEEL& s) {
    // The box starts inside out, so the first point taken sets both corners. A pillar with neither
    // lines nor circles would give this inverted box back.
    Box b{{1e300, 1e300}, {-1e300, -1e300}};
    auto take = [&b](double x, double y) {
        b.lo.x = std::min(b.lo.x, x);
        b.lo.y = std::min(b.lo.y, y);
        b.hi.x = std::max(b.hi.x, x);
        b.hi.y = std::max(b.hi.y, y);
    };
    for (int k = 0; k < s.counts.line_count; ++k) {
        take(s.lines[k].x1, s.lines[k].y1);
        take(s.lines[k].x2, s.lines[k].y2);
    }
    for (int k = 0; k < s.counts.circle_count; ++k) {
        const CIRL& c = s.circles[k];
        const double r = c.radius;
        // Circles count only for a section without lines, such as the pipe. The four arcs of an
        // H-section would be taken as whole circles here, and the box could then reach past the
        // real outline.
        if (s.counts.line_count == 0) {
            take(c.x - r, c.y - r);
            take(c.x + r, c.y + r);
        }
    }
    return b;
}

// Drives the module through the calls the routers make and replaces the parameter dialog with
// hooks that write down what was asked of it. The module's state, the pillar list and the undo
// stack are static, so tests that run several cases empty what they count.
class SteelPillarCommandTest : public StructureSurfaceTest<Cmd> {
protected:
    SteelPillarCommandTest() : StructureSurfaceTest(kWindow, "/home/user/steel.zem") {}

    void SetUp() override {
        StructureSurfaceTest::SetUp();
        // The hooks are global and capture this fixture. They are reset here before new ones are
        // set, and again in TearDown so that none is left pointing at a destroyed test.
        ResetSteelHooks();
        SteelPillarHooks& hooks = SteelHooks();
        hooks.open_dialog = [this] { dialog.push_back("open"); };
        hooks.show_dialog = [this](int mode) { dialog.push_back(mode == 1 ? "show" : "hide"); };
        hooks.load_record = [this](const B_STEEL& record) {
            dialog.push_back("record");
            loaded.push_back(record);
        };
        hooks.move_cursor = [this](int x, int y) { cursor.push_back(POINT{x, y}); };
        // A static that outlives the test object; a value left by an earlier test would look like
        // a pillar already taken out of the list.
        Cmd::stl_taken_out = 0;
    }
    void TearDown() override {
        // One test turns group 0 by 30 degrees. The table is shared, so the angle is put back here
        // even when that test stops early at a failed assertion.
        CZemInfo::_tbl->group[0].angle = 0;
        StructureSurfaceTest::TearDown();
        ResetSteelHooks();
    }

    // The decide record of dialog 326.
    int Decide(const B_STEEL& p, int32_t auto_offset) {
        // The flag follows the record directly with no padding, so both are copied as bytes
        // instead of going through a struct. The module refuses a payload that lacks these last
        // four bytes. The result is 1 when the record is taken and 0 when it is refused.
        uint8_t payload[sizeof(B_STEEL) + 4];
        std::memcpy(payload, &p, sizeof p);
        std::memcpy(payload + sizeof p, &auto_offset, 4);
        return SendRecord(Cmd::kCreate, Cmd::kDecide, payload, sizeof payload);
    }
    void Begin(int id) {
        Start(id);
        // Starting a command already logs its own dialog calls. They are dropped here so that a
        // test compares only what its own actions cause.
        dialog.clear();
    }
    // 635 with `p` decided, dragged to (x, y) and clicked there.
    void PlaceAt(const B_STEEL& p, int32_t auto_offset, double x, double y) {
        Begin(Cmd::kCreate);
        ASSERT_EQ(Decide(p, auto_offset), 1);
        ASSERT_EQ(Cmd::stl_step, Cmd::kCreatePlace);
        MoveTo(x, y);
        ClickAt(x, y);
    }
    // A pillar 50 x 100 standing up and right of (x, y): placed with its
    // faces on the reference point.
    void PlaceCornerAt(double x, double y) {
        PlaceAt(HSection(0, 0), 0, x, y);
        ASSERT_EQ(Cmd::stl_step, Cmd::kCreateSide);
        MoveTo(x + 200, y + 200);
        ClickAt(x + 200, y + 200);
        if (module.release) module.release();
    }
    static int Steps() { return CUndoStack::UndoSteps(); }
    // Counts the lines of the work list's block 1, which holds the outline being dragged or the
    // copy of the pillar under the cursor. It is 12 for an H-section and 0 when nothing is marked.
    static int Lines1() { return CWorkList::data.pos.count[kSingleLines]; }

    // What the hooks saw, in call order: the dialog calls by name, the records handed over for a
    // change, and the window positions the cursor was sent to.
    std::vector<std::string> dialog;
    std::vector<B_STEEL> loaded;
    std::vector<POINT> cursor;
};

TEST_F(SteelPillarCommandTest, StartsItsFourCommandsAndShowsTheDialogFor635Only) {
    const struct {
        int id;
        std::vector<std::string> dialog;
    } cases[] = {
        {635, {"open", "show"}},
        {636, {"open"}},
        {637, {"open"}},
        {638, {"open"}},
    };
    for (const auto& c : cases) {
        dialog.clear();
        ASSERT_EQ(module.start(c.id), 1) << c.id;
        // The unary plus turns the field into a value, so the macro does not bind a reference to
        // it; a packed record does not allow such a reference.
        EXPECT_EQ(+CWorkList::data.mode, c.id);
        EXPECT_EQ(Cmd::stl_step, Cmd::kFirstStep);
        EXPECT_EQ(dialog, c.dialog) << c.id;
        module.release();
    }
    // The ids just below and above the module's range, and one further off. A refused start must
    // leave the mode at 0, as the last release left it.
    for (int id : {634, 639, 622}) {
        EXPECT_EQ(module.start(id), 0) << id;
        EXPECT_EQ(+CWorkList::data.mode, 0) << id;
    }
}

TEST_F(SteelPillarCommandTest, GuideNamesTheRunningStep) {
    const struct {
        int id, step;
        const char* text;
    } cases[] = {
        {635, Cmd::kCreateParameters, "パラメータを入力し、「決定」ボタンを押してください。"},
        {635, Cmd::kCreatePlace, "ドラッグ基準点を指定してください。"},
        {635, Cmd::kCreateSide, "マウスを移動し、任意の位置で柱の位置決めを行ってください。"},
        {636, Cmd::kFirstStep, "削除を行う柱を指定してください。"},
        {636, Cmd::kWindowSecond, "削除を行う柱を指定してください。"},
        {637, Cmd::kPickPillar, "変更を行う柱を指定してください。"},
        {638, Cmd::kChangeParameters, "パラメータを入力し、「決定」ボタンを押してください。"},
        {638, Cmd::kTakenPlace, "マウスを移動し、任意の位置で柱の位置決めを行ってください。"},
    };
    for (const auto& c : cases) {
        Begin(c.id);
        // The step is written directly instead of being reached by clicks, since the guide depends
        // on just the command and the step. It goes back to the first step before the release,
        // which then has no window or taken pillar to clean up.
        Cmd::stl_step = c.step;
        EXPECT_EQ(Guide(), c.text) << c.id << " step " << c.step;
        Cmd::stl_step = Cmd::kFirstStep;
        module.release();
    }
}

TEST_F(SteelPillarCommandTest, AClickBeforeTheParametersBeepsAndBringsTheDialogBack) {
    Begin(Cmd::kCreate);
    ClickAt(10, 10);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(dialog, std::vector<std::string>{"show"});
    EXPECT_EQ(CSteelList::No, 0);
    // A record too short for the parameters is not taken.
    const B_STEEL p = HSection();
    // The length stops at the end of the record and leaves out the four flag bytes, so the result
    // is 0 and the step does not move on.
    EXPECT_EQ(SendRecord(Cmd::kCreate, Cmd::kDecide, &p, sizeof p), 0);
    EXPECT_EQ(Cmd::stl_step, Cmd::kCreateParameters);
}

TEST_F(SteelPillarCommandTest, AutomaticOffsetsPlaceACentredPillarAtOnceAndKeepTheOutlineForTheNext) {
    Begin(Cmd::kCreate);
    ASSERT_EQ(Decide(HSection(), 1), 1);
    EXPECT_EQ(Lines1(), 12);
    EXPECT_EQ(+CWorkList::data.pos.count[kSingleCircles], 4);
    // The automatic offsets are half the section: 50 wide gives 25 and 100 high gives 50. They
    // replace the zeros that were sent.
    EXPECT_DOUBLE_EQ(+Cmd::stl_param.offset_x, 25);
    EXPECT_DOUBLE_EQ(+Cmd::stl_param.offset_y, 50);
    EXPECT_EQ(CZemInfo::ms.state, 1);

    // Clearing the log after the decide leaves just the drawing caused by the move, so an outline
    // drawn earlier cannot satisfy the check.
    surface.Clear();
    MoveTo(20, 10);
    EXPECT_FALSE(surface.Log().empty()) << "the outline follows the cursor";
    ClickAt(20, 10);
    ASSERT_EQ(CSteelList::No, 1);
    const STEEL s = CSteelList::data[0];
    const DPT at = s.param.position;
    EXPECT_NEAR(at.x, 20, 1e-9);
    EXPECT_NEAR(at.y, 10, 1e-9);
    EXPECT_DOUBLE_EQ(+s.param.angle, 0);
    const Box b = BoxOf(s);
    // The box is the click plus and minus the offsets: 20 - 25 = -5 and 20 + 25 = 45 across, 10 -
    // 50 = -40 and 10 + 50 = 60 upward.
    EXPECT_NEAR(b.lo.x, -5, 1e-9);
    EXPECT_NEAR(b.hi.x, 45, 1e-9);
    EXPECT_NEAR(b.lo.y, -40, 1e-9);
    EXPECT_NEAR(b.hi.y, 60, 1e-9);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Cmd::stl_step, Cmd::kCreatePlace) << "one decide places any number of pillars";

    MoveTo(-100, 0);
    ClickAt(-100, 0);
    EXPECT_EQ(CSteelList::No, 2);
    EXPECT_EQ(Steps(), 2);
    // Each placement is a step of its own, so one undo removes the second pillar and keeps the
    // first.
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(CSteelList::No, 1);
}

TEST_F(SteelPillarCommandTest, TheCursorsSideOfTheReferencePointPlacesThePillarThere) {
    // Offsets 0: the pillar's face away from the cursor lies on the point.
    const struct {
        double x, y;  // the cursor at the second click
        Box box;
    } cases[] = {
        {60, 80, {{0, 0}, {50, 100}}},
        {-60, -80, {{-50, -100}, {0, 0}}},
        {60, -80, {{0, -100}, {50, 0}}},
        {0, 0, {{-25, -50}, {25, 50}}},
        {25, 50, {{-25, -50}, {25, 50}}},  // exactly on the limits: the middle
        {-26, 0, {{-50, -50}, {0, 50}}},
    };
    for (const auto& c : cases) {
        // Emptying the list lets each case read its pillar at index 0 and expect a count of 1.
        CSteelList().FreeMemory();
        PlaceAt(HSection(0, 0), 0, 0, 0);
        ASSERT_EQ(Cmd::stl_step, Cmd::kCreateSide) << "offsets that do not centre it ask for the side";
        MoveTo(c.x, c.y);
        ClickAt(c.x, c.y);
        ASSERT_EQ(CSteelList::No, 1) << c.x << "," << c.y;
        const Box b = BoxOf(CSteelList::data[0]);
        EXPECT_NEAR(b.lo.x, c.box.lo.x, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(b.lo.y, c.box.lo.y, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(b.hi.x, c.box.hi.x, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(b.hi.y, c.box.hi.y, 1e-9) << c.x << "," << c.y;
        EXPECT_EQ(Cmd::stl_step, Cmd::kCreatePlace);
        module.release();
    }
}

TEST_F(SteelPillarCommandTest, AGridCrossingUnderTheOutlineIsTheReferencePointAndGivesItsTurn) {
    // A grid of one pitch each way, turned by 30 degrees. The turn makes a pillar that takes the
    // grid's angle easy to tell from one that keeps 0.
    B_STREET grid{};
    grid.angle = kPi / 6;
    grid.mark_radius = 5;
    grid.pitch_line_offset = 5;
    grid.overall_line_offset = 5;
    grid.x_pitch_count = 1;
    grid.x_side = 956;
    grid.x_pitches[0] = 1000;
    grid.y_pitch_count = 1;
    grid.y_side = 956;
    grid.y_pitches[0] = 1000;
    const DPT origin{100, 50};
    ASSERT_EQ(CStreetList().MakeStreet(&origin, &grid), 1);
    DPT crossing{};
    ASSERT_EQ(CStreetList().GetCrossPt(0, 0, 0, &crossing), 1);

    // The outline 50 x 100 about the cursor holds the crossing.
    PlaceAt(HSection(), 1, std::round(crossing.x) + 20, std::round(crossing.y) - 10);
    ASSERT_EQ(CSteelList::No, 1);
    const STEEL s = CSteelList::data[0];
    EXPECT_NEAR(+s.param.position.x, crossing.x, 1e-9);
    EXPECT_NEAR(+s.param.position.y, crossing.y, 1e-9);
    EXPECT_DOUBLE_EQ(+s.param.angle, kPi / 6);
    EXPECT_EQ(Cmd::stl_grid, 0);
    // The faces follow the grid's axes, and the pillar is centred on the
    // crossing.
    for (int k = 0; k < s.counts.line_count; ++k) {
        const LINE& l = s.lines[k];
        // The sine of twice an angle is 0 at every multiple of 90 degrees, so one check accepts
        // both grid axes in either direction.
        const double along = std::atan2(l.y2 - l.y1, l.x2 - l.x1) - kPi / 6;
        EXPECT_NEAR(std::sin(2 * along), 0, 1e-9) << "line " << k;
    }
    // The section is symmetrical, so the mean of its line ends is its centre. Each line gives two
    // ends, hence the division by twice the line count.
    double cx = 0, cy = 0;
    for (int k = 0; k < s.counts.line_count; ++k) {
        cx += s.lines[k].x1 + s.lines[k].x2;
        cy += s.lines[k].y1 + s.lines[k].y2;
    }
    EXPECT_NEAR(cx / (2 * s.counts.line_count), crossing.x, 1e-6);
    EXPECT_NEAR(cy / (2 * s.counts.line_count), crossing.y, 1e-6);

    // Away from the crossing the snapped click is the point, angle 0.
    ASSERT_EQ(Decide(HSection(), 1), 1);
    // The outline about this point covers -175..-125 by -150..-50, which holds no crossing. The
    // pillar then gets angle 0, and the grid index becomes -1.
    MoveTo(-150, -100);
    ClickAt(-150, -100);
    ASSERT_EQ(CSteelList::No, 2);
    EXPECT_DOUBLE_EQ(+CSteelList::data[1].param.angle, 0);
    EXPECT_EQ(Cmd::stl_grid, -1);
}

TEST_F(SteelPillarCommandTest, InATurnedGroupTheOutlineIsPlacedUprightOnTheScreenAfterTheSideStep) {
    // At 30 degrees the turned 50 by 100 outline has a box about 93.3 wide (50 cos 30 + 100 sin
    // 30) and 111.6 high. That exceeds 50 and 100, so automatic offsets no longer count as
    // centred.
    CZemInfo::_tbl->group[0].angle = kPi / 6;
    Begin(Cmd::kCreate);
    ASSERT_EQ(Decide(HSection(), 1), 1);
    MoveTo(0, 0);
    ClickAt(0, 0);
    // The drag image is turned by minus the group's angle: its box is wider
    // than twice the automatic offsets, so the side is asked for.
    EXPECT_EQ(Cmd::stl_step, Cmd::kCreateSide);
    EXPECT_EQ(CSteelList::No, 0);
    // The second click on the reference point itself lies within the limits on both axes, so it
    // chooses the middle.
    MoveTo(0, 0);
    ClickAt(0, 0);
    ASSERT_EQ(CSteelList::No, 1);
    const STEEL s = CSteelList::data[0];
    EXPECT_DOUBLE_EQ(+s.param.angle, 0);
    for (int k = 0; k < s.counts.line_count; ++k) {
        const LINE& l = s.lines[k];
        // The record keeps angle 0 while the stored lines are turned by -30 degrees. Adding the
        // group's angle brings them back to the axes, which is how they stand upright on the
        // screen.
        const double along = std::atan2(l.y2 - l.y1, l.x2 - l.x1) + kPi / 6;
        EXPECT_NEAR(std::sin(2 * along), 0, 1e-9) << "stored line " << k;
    }
    // Block 1 is back at rest for the next drag: its faces along the axes.
    for (int k = 0; k < Lines1(); ++k) {
        const LINE l = CWorkList::data.line[k];
        EXPECT_NEAR(std::sin(2 * std::atan2(l.y2 - l.y1, l.x2 - l.x1)), 0, 1e-9) << "block 1 line " << k;
    }
}

TEST_F(SteelPillarCommandTest, ARepaintShowsTheReferenceMarkOfTheSideStepAgain) {
    PlaceAt(HSection(0, 0), 0, 0, 0);
    ASSERT_EQ(Cmd::stl_step, Cmd::kCreateSide);
    surface.Clear();
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    EXPECT_FALSE(surface.Log().empty()) << "the mark drawn at the side step";
    module.release();
    surface.Clear();
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    EXPECT_TRUE(surface.Log().empty()) << "nothing outside the steps that show it";
}

TEST_F(SteelPillarCommandTest, EscDuringTheDragTakesTheOutlineOffAndGivesThePenBack) {
    // A recognisable colour set before the start. The command uses a pen of its own during the
    // drag, and the release has to bring this one back.
    CPenSpec::hfig.colour = 0x123456;
    Begin(Cmd::kCreate);
    ASSERT_EQ(Decide(HSection(), 1), 1);
    MoveTo(0, 0);
    surface.Clear();
    // The right button first cancels the drag and leaves 635 running at its first step with the
    // mouse state at 0. The command itself ends at the release below.
    RightClickAt(0, 0);
    EXPECT_TRUE(popups.empty()) << "the right button cancels the drag";
    EXPECT_EQ(Cmd::stl_step, Cmd::kFirstStep);
    EXPECT_FALSE(surface.Log().empty()) << "the outline drawn over";
    EXPECT_EQ(CZemInfo::ms.state, 0);
    module.release();
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x123456);
    EXPECT_EQ(CSteelList::No, 0);
}

TEST_F(SteelPillarCommandTest, DeleteTakesThePillarUnderAClickOrEveryOneAWindowTouches) {
    PlaceCornerAt(0, 0);      // 0..50 x 0..100
    PlaceCornerAt(100, 0);    // 100..150 x 0..100
    PlaceCornerAt(-150, -120);
    ASSERT_EQ(CSteelList::No, 3);
    // The three placements have already added steps, so later counts are taken relative to this
    // one.
    const int before = Steps();

    Begin(Cmd::kDelete);
    ClickAt(25, 100);  // on the first pillar's upper flange
    EXPECT_EQ(CSteelList::No, 2);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(Cmd::stl_window.open, 0);

    // Empty space opens the window; a window over nothing removes nothing
    // and records nothing.
    ClickAt(170, 140);
    ASSERT_EQ(Cmd::stl_window.open, 1);
    EXPECT_EQ(Cmd::stl_step, Cmd::kWindowSecond);
    MoveTo(190, 130);
    ClickAt(190, 130);
    EXPECT_EQ(Cmd::stl_window.open, 0);
    EXPECT_EQ(Cmd::stl_step, Cmd::kWindowClosed);
    EXPECT_EQ(CSteelList::No, 2);
    EXPECT_EQ(Steps(), before + 1);

    // A window touching the two others takes both in one step.
    ClickAt(-180, 120);
    MoveTo(120, -20);
    ClickAt(120, -20);
    EXPECT_EQ(CSteelList::No, 0);
    EXPECT_EQ(Steps(), before + 2);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(CSteelList::No, 2);

    // The right button closes an open window without a menu, and Esc takes
    // an open one off the screen too.
    ClickAt(170, 140);
    MoveTo(190, 130);
    RightClickAt(190, 130);
    EXPECT_EQ(Cmd::stl_window.open, 0);
    EXPECT_EQ(Cmd::stl_step, Cmd::kWindowClosed);
    EXPECT_TRUE(popups.empty());
    ClickAt(170, 140);
    MoveTo(190, 130);
    surface.Clear();
    // Releasing with the window still open is the Esc path. It must draw the rectangle once more
    // to remove it, reset the mouse state and delete nothing.
    module.release();
    EXPECT_EQ(Cmd::stl_window.open, 0);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_FALSE(surface.Log().empty()) << "the rectangle drawn over";
    EXPECT_EQ(CSteelList::No, 2);
}

TEST_F(SteelPillarCommandTest, HoverMarksThePillarUnderTheCursorAndForgetsItOffIt) {
    PlaceCornerAt(0, 0);
    PlaceCornerAt(100, 0);
    Begin(Cmd::kDelete);
    MoveTo(25, 100);
    EXPECT_EQ(Lines1(), 12);
    EXPECT_EQ(Cmd::stl_hover, 0);
    MoveTo(125, 100);
    EXPECT_EQ(Cmd::stl_hover, 1);
    // The first pillar ends at x = 50, so a first line starting at 100 or more shows that the copy
    // was replaced and not left over from the earlier hover.
    EXPECT_GE(+CWorkList::data.line[0].x1, 100 - 1e-9) << "block 1 holds the second pillar";
    MoveTo(75, 140);
    EXPECT_EQ(Lines1(), 0);
    EXPECT_EQ(+CWorkList::data.pos.count[kSingleCircles], 0);
}

TEST_F(SteelPillarCommandTest, FiguresOfAHiddenGroupOrALockedLayerAreNeverPicked) {
    const struct {
        const char* what;
        int16_t group, layer;
    } cases[] = {{"group not active", 2, 0}, {"layer not editable", 0, 2}};
    for (const auto& c : cases) {
        CSteelList().FreeMemory();
        PlaceCornerAt(0, 0);
        // A reference, so the group and layer are changed in the stored pillar itself. The marks
        // sit on each line and circle, not on the pillar, so every figure has to be altered.
        STEEL& s = CSteelList::data[0];
        for (int k = 0; k < s.counts.line_count; ++k) {
            s.lines[k].header.group = c.group;
            s.lines[k].header.layer = c.layer;
        }
        for (int k = 0; k < s.counts.circle_count; ++k) {
            s.circles[k].header.group = c.group;
            s.circles[k].header.layer = c.layer;
        }
        for (int id : {636, 637, 638}) {
            Begin(id);
            MoveTo(25, 100);
            EXPECT_EQ(Lines1(), 0) << c.what << " " << id;
            ClickAt(25, 100);
            EXPECT_EQ(CSteelList::No, 1) << c.what << " " << id;
            // For 637 and 638 the module must still be waiting for a pick. 636 is let through
            // because its missed click opens a window and so moves the step on.
            EXPECT_EQ(Cmd::stl_step == Cmd::kPickPillar || id == 636, true) << c.what << " " << id;
            if (id == 636) {
                // The click that took nothing opened a window; a window
                // over the pillar passes it over too.
                MoveTo(-10, -10);
                ClickAt(-10, -10);
                EXPECT_EQ(CSteelList::No, 1) << c.what;
            }
            module.release();
        }
    }
}

TEST_F(SteelPillarCommandTest, AMoveTakesThePillarAndLaysItAgainOnTheChosenSideInOneStep) {
    PlaceCornerAt(0, 0);
    const STEEL before = CSteelList::data[0];
    const int steps = Steps();

    Begin(Cmd::kMove);
    ClickAt(25, 100);
    EXPECT_EQ(CSteelList::No, 0) << "the taken pillar is out of the list until the commit";
    EXPECT_EQ(Cmd::stl_step, Cmd::kTakenPlace);
    // The reference point stays at (0, 0), and a cursor beyond both limits on the lower left puts
    // the section at -50..0 by -100..0.
    MoveTo(-100, -100);
    ClickAt(-100, -100);
    ASSERT_EQ(CSteelList::No, 1);
    const STEEL after = CSteelList::data[0];
    // All bytes match although the figures now lie elsewhere: the chosen side shows in the lines
    // alone, while the record keeps the position, turn and offsets.
    EXPECT_EQ(std::memcmp(&after.param, &before.param, sizeof(B_STEEL)), 0) << "the whole record is kept";
    const Box b = BoxOf(after);
    EXPECT_NEAR(b.lo.x, -50, 1e-9);
    EXPECT_NEAR(b.lo.y, -100, 1e-9);
    EXPECT_NEAR(b.hi.x, 0, 1e-9);
    EXPECT_NEAR(b.hi.y, 0, 1e-9);
    EXPECT_EQ(Cmd::stl_step, Cmd::kPickPillar);
    EXPECT_EQ(Steps(), steps + 1);

    // Taking the pillar out and laying it again count as one step, so a single undo brings back
    // the old place instead of an empty list.
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(CSteelList::No, 1);
    const Box back = BoxOf(CSteelList::data[0]);
    EXPECT_NEAR(back.lo.x, 0, 1e-9);
    EXPECT_NEAR(back.hi.y, 100, 1e-9);
}

TEST_F(SteelPillarCommandTest, AChangeRebuildsTheSectionAboutThePillarsOwnPointAndTurn) {
    PlaceCornerAt(0, 0);
    const int steps = Steps();
    Begin(Cmd::kChange);
    ClickAt(25, 100);
    EXPECT_EQ(Cmd::stl_step, Cmd::kChangeParameters);
    // The pick hands the pillar's own record to the dialog, so the user edits the sizes it was
    // built with.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(+loaded[0].kind, 0);
    EXPECT_DOUBLE_EQ(+loaded[0].sizes[0], 100);
    EXPECT_EQ(CSteelList::No, 0);

    B_STEEL pipe = Pipe(60, 5);
    // Deliberately foreign values. The module must replace them with the taken pillar's position
    // and angle, both 0, and use just the section from the dialog. The automatic offset is half
    // the diameter, 60 / 2 = 30.
    pipe.position = DPT{999, 999};
    pipe.angle = 1;
    ASSERT_EQ(Decide(pipe, 1), 1);
    EXPECT_EQ(Cmd::stl_step, Cmd::kTakenPlace);
    EXPECT_DOUBLE_EQ(+Cmd::stl_param.position.x, 0);
    EXPECT_DOUBLE_EQ(+Cmd::stl_param.position.y, 0);
    EXPECT_DOUBLE_EQ(+Cmd::stl_param.angle, 0);
    EXPECT_DOUBLE_EQ(+Cmd::stl_param.offset_x, 30);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].x, W(0, 0).x) << "the cursor is put on the reference point";

    // Centred offsets do not place a taken pillar at once. This click is still needed, and on the
    // reference point it chooses the middle.
    MoveTo(0, 0);
    ClickAt(0, 0);
    ASSERT_EQ(CSteelList::No, 1);
    const STEEL s = CSteelList::data[0];
    EXPECT_EQ(+s.param.kind, 2);
    ASSERT_EQ(+s.counts.circle_count, 2);
    EXPECT_NEAR(+s.circles[0].x, 0, 1e-9);
    EXPECT_NEAR(+s.circles[0].y, 0, 1e-9);
    // The larger radius is compared, so the test does not depend on whether the outer or the inner
    // circle is stored first.
    EXPECT_NEAR(std::max(+s.circles[0].radius, +s.circles[1].radius), 30, 1e-9);
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(SteelPillarCommandTest, AChangeGivenUpPutsThePillarBackWithNoStepLeft) {
    const struct {
        const char* what;
        int id;
        int how;  // 0 Esc, 1 the menu's reset item, 2 another command from the menu
    } cases[] = {
        {"637 Esc", 637, 0}, {"637 reset", 637, 1}, {"637 switch", 637, 2},
        {"638 Esc", 638, 0}, {"638 reset", 638, 1}, {"638 switch", 638, 2},
    };
    for (const auto& c : cases) {
        CSteelList().FreeMemory();
        // Emptying the undo stack as well leaves the pillar's placing as the one step of each
        // case. The undo at the end would otherwise find steps from earlier cases.
        CUndoStack::FreeMemory(kWindow);
        PlaceCornerAt(0, 0);
        // A copy, because the pick takes the pillar out of the list and a reference would no
        // longer show its old state.
        const STEEL before = CSteelList::data[0];
        const int steps = Steps();
        Begin(c.id);
        ClickAt(25, 100);
        ASSERT_EQ(CSteelList::No, 0) << c.what;
        if (c.how == 0) module.release();
        if (c.how == 1) module.on_popup(Cmd::kItemReset);
        // The menu items for the commands follow the order of their ids, so this one switches to
        // 636. Switching has to restore the taken pillar just as Esc does.
        if (c.how == 2) module.on_popup(Cmd::kItemCreate + 1);
        ASSERT_EQ(CSteelList::No, 1) << c.what;
        const STEEL& now = CSteelList::data[0];
        EXPECT_EQ(std::memcmp(&now.param, &before.param, sizeof(B_STEEL)), 0) << c.what;
        EXPECT_EQ(+now.counts.line_count, +before.counts.line_count) << c.what;
        EXPECT_DOUBLE_EQ(+now.lines[0].x1, +before.lines[0].x1) << c.what;
        EXPECT_EQ(Steps(), steps) << c.what << ": the take's step is withdrawn";
        EXPECT_EQ(Cmd::stl_taken_out, 0) << c.what;
        // The user's next undo takes back the pillar's placing.
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1) << c.what;
        EXPECT_EQ(CSteelList::No, 0) << c.what;
        module.release();
    }
}

TEST_F(SteelPillarCommandTest, TheMenuMarksTheRunningCommandAndItsItemsApplyOrBeep) {
    for (int id = 635; id <= 638; ++id) {
        Begin(id);
        RightClickAt(0, 0);
        ASSERT_EQ(popups.size(), 1u) << id;
        EXPECT_EQ(popups[0].menu, 183u);
        // The checked position follows the id: 635 gives 3 and 638 gives 6. Item 561 is greyed for
        // the three commands other than 635.
        EXPECT_EQ(popups[0].checked_position, 3 + id - 635);
        EXPECT_EQ(popups[0].greyed, id == 635 ? std::vector<unsigned>{} : std::vector<unsigned>{561}) << id;
        module.release();
    }
    Begin(Cmd::kDelete);
    // The result says whether the item belongs to the module, not whether it could be applied. A
    // refused item beeps and still returns 1, while the unknown 599 further down returns 0.
    EXPECT_EQ(module.on_popup(Cmd::kItemParameters), 1);
    EXPECT_EQ(Beeps(), 1) << "back to the dialog only for 635";
    EXPECT_EQ(module.on_popup(Cmd::kItemCreate + 1), 1);
    EXPECT_EQ(Beeps(), 2) << "the running command is refused";
    EXPECT_EQ(module.on_popup(Cmd::kItemCreate), 1);
    EXPECT_EQ(+CWorkList::data.mode, 635);
    EXPECT_EQ(module.on_popup(Cmd::kItemPen), 1);
    EXPECT_EQ(started, std::vector<int>{310});
    EXPECT_EQ(module.on_popup(599), 0);

    // The decide puts 635 into its drag. The parameters item then has to leave that drag, return
    // to the first step and bring the dialog back, which is logged as hide followed by show.
    ASSERT_EQ(Decide(HSection(), 1), 1);
    dialog.clear();
    EXPECT_EQ(module.on_popup(Cmd::kItemParameters), 1);
    EXPECT_EQ(Cmd::stl_step, Cmd::kFirstStep);
    EXPECT_EQ(dialog, (std::vector<std::string>{"hide", "show"}));
}

}  // namespace

}  // namespace steel_pillar_command_test
