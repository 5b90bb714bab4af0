// The shape every placed part shares, driven through the bolt plan view's
// binding: the steps and what each event does in each of them, the guide,
// the drag image and guide line on the screen, the axis catch of the
// rotation, the block committed with its one undo step, and the pen taken
// and given back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "PenSpec/PenSpec.h"
#include "machine/bolt_plan_command.h"
#include "machine/bolt_plan_command_register.h"
#include "machine/tests/placed_part_fixture.h"

namespace placed_part_test {

namespace {

// Takes the bolt plan module through start, decide, position and turn, and checks the step, the
// guide, the requests to the dialog, the screen and the stores on the way. The helpers build on
// each other: Positioned calls Decided, which calls Start, and each clears the recorded requests
// at its end so that a test sees those of its own events. The module's state, the work list, the
// pen and the object list are static, so a run that is to begin afresh within a test has to
// release the module or call Reset.
constexpr HWND kWindow = 0x6d11;
constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 1e-6;

using placed_part::kStepParameters;
using placed_part::kStepPosition;
using placed_part::kStepRotation;

const char kGuide1[] = "パラメータを入力し、「決定」ボタンを押して下さい。";
const char kGuide2[] = "マウスカーソルを任意の位置に移動し、左クリックで位置決めを行って下さい。";
const char kGuide3[] = "マウスカーソル移動し、左クリックで回転角度を決めて下さい。";

// Line kind 3 and width 4 differ from the bolt's own 0 and 2, so a test can tell which of the two
// a built line carries.
H_FIG Pen(int16_t group, int16_t layer, int32_t colour) {
    H_FIG pen{};
    pen.group = group;
    pen.layer = layer;
    pen.colour = colour;
    pen.line_kind = 3;
    pen.line_width = 4;
    return pen;
}

// Binding the base to CBoltPlanCommand makes Start send command 811 and makes Step() read that
// module's shared state.
class PlacedPartSkeletonTest : public PlacedPartTest<CBoltPlanCommand> {
protected:
    PlacedPartSkeletonTest() : PlacedPartTest(kWindow, "/home/user/parts.zem") {}

    void SetUp() override {
        PlacedPartTest::SetUp();
        // Set before any start, because the module takes the current pen when it starts; the first
        // test looks for this layer 7.
        CPenSpec::hfig = Pen(0, 7, 0x123456);
    }
    // Started and decided: the hexagon bolt of size 8 follows the cursor.
    void Decided() {
        Start();
        ASSERT_EQ(Decide(PartRecord("六角ボルト", {8, 3})), 1);
        asked.clear();
    }
    // Decided and its base point fixed at (10, 20).
    void Positioned() {
        Decided();
        MoveTo(12, 22);
        ClickAt(10, 20);
        asked.clear();
    }
    // Entry 1 of the work list's counts is the number of lines; the hexagon bolt gives 6, and 0
    // means no part is held.
    int32_t BufferLines() const { return CWorkList::data.pos.count[1]; }
    // Back to no command and an empty drawing and screen.
    void Reset() {
        // Release goes before the surface is cleared: it takes the drag image off by inverting it
        // again, and on an already cleared surface that would draw it instead.
        module.release();
        CObjectList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
        surface.Clear();
        asked.clear();
    }
};

TEST_F(PlacedPartSkeletonTest, StartTakesOnlyItsIdShowsTheDialogAndTakesThePen) {
    // 810 is the finish symbol's command. It must be refused before any state is touched, which
    // the mode still at 0 shows.
    EXPECT_EQ(module.start(810), 0);
    EXPECT_EQ(CWorkList::data.mode, 0) << "another id changes nothing";
    ASSERT_EQ(module.start(811), 1);
    EXPECT_EQ(CWorkList::data.mode, 811);
    EXPECT_EQ(Step(), kStepParameters);
    EXPECT_EQ(Guide(), kGuide1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(1, 811)) << "the dialog shown for the command";
    // No pen is assigned to the module: its figures take the current pen.
    EXPECT_EQ(+CBoltPlanCommand::Shared().pen.attributes.layer, 7);
}

// Each event in each step: the step after it, the guide, whether the part
// or its guide line is still on the screen, and what the dialog was asked.
TEST_F(PlacedPartSkeletonTest, EveryEventInEveryStepLeadsToItsNextStep) {
    struct Case {
        const char* what;
        int from;  // the step the event meets
        std::function<void()> event;
        int next;
        bool shown_after;  // something of the part left inverted on the screen
        int dialog;        // -1 not asked, 0 hidden, 1 shown
    };
    // 902 and 901 both bring a record and both lead to the position step when sent from the
    // parameter step; 323, below, comes without a record.
    const auto decide = [this] { Decide(PartRecord("六角ボルト", {8})); };
    const auto take = [this] {
        const B_PART r = PartRecord("六角ボルト", {8});
        SendRecord(811, 901, &r, sizeof r);
    };
    const auto release = [this] { SendRecord(811, 323); };
    const auto move = [this] { MoveTo(40, 30); };
    const auto left = [this] { ClickAt(40, 30); };
    // RightClick takes pixels and not base units: (250, 119) is the base point (40, 30), where the
    // move and the left click of the other events go.
    const auto right = [this] { RightClick(250, 119); };
    const auto hide = [this] { module.hide_dialog(); };
    const auto cancel = [this] { module.cancel(); };
    // A new decide in a later step takes the old image off and shows the new one only at the next
    // move, hence false for both rows. Hiding the dialogs leaves the part on the cursor, while
    // another command gives it up. The click that commits leaves the dialog alone.
    const Case cases[] = {
        {"move, parameters", kStepParameters, move, kStepParameters, false, -1},
        {"left, parameters", kStepParameters, left, kStepParameters, false, 1},
        {"right, parameters", kStepParameters, right, kStepParameters, false, 0},
        {"902, parameters", kStepParameters, decide, kStepPosition, false, -1},
        {"901, parameters", kStepParameters, take, kStepPosition, false, -1},
        {"323, parameters", kStepParameters, release, kStepParameters, false, 0},
        {"hide all dialogs, parameters", kStepParameters, hide, kStepParameters, false, 0},
        {"move, position", kStepPosition, move, kStepPosition, true, -1},
        {"left, position", kStepPosition, left, kStepRotation, true, -1},
        {"right, position", kStepPosition, right, kStepParameters, false, 0},
        {"902, position", kStepPosition, decide, kStepPosition, false, -1},
        {"323, position", kStepPosition, release, kStepParameters, false, 0},
        {"another command, position", kStepPosition, cancel, kStepParameters, false, 0},
        {"hide all dialogs, position", kStepPosition, hide, kStepPosition, true, 0},
        {"move, rotation", kStepRotation, move, kStepRotation, true, -1},
        {"left, rotation", kStepRotation, left, kStepParameters, false, -1},
        {"right, rotation", kStepRotation, right, kStepParameters, false, 0},
        {"902, rotation", kStepRotation, decide, kStepPosition, false, -1},
        {"323, rotation", kStepRotation, release, kStepParameters, false, 0},
    };
    // Indexed by the step itself, whose values begin at 1; the first entry only fills the place of
    // 0.
    const char* const guides[] = {"", kGuide1, kGuide2, kGuide3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        if (c.from == kStepParameters) Start();
        if (c.from == kStepPosition) {
            Decided();
            // The move puts the part on the screen before the event, so a row expecting an empty
            // screen proves that the event took it off.
            MoveTo(20, 20);
        }
        if (c.from == kStepRotation) {
            Positioned();
            // This draws the guide line and the turned part for the same purpose.
            MoveTo(30, 50);
        }
        // The helpers' own assertions leave just the helper, so the starting step is checked here
        // before the event is sent.
        ASSERT_EQ(Step(), c.from);
        c.event();
        EXPECT_EQ(Step(), c.next);
        EXPECT_EQ(Guide(), guides[c.next]);
        EXPECT_EQ(!surface.XorLeft().empty(), c.shown_after);
        // A row with -1 allows no request whatsoever. For the others the last request counts,
        // since an event may ask more than once.
        if (c.dialog == -1) {
            EXPECT_TRUE(asked.empty());
        } else {
            ASSERT_FALSE(asked.empty());
            EXPECT_EQ(asked.back().first, c.dialog);
        }
    }
}

TEST_F(PlacedPartSkeletonTest, TheBuiltPartTakesThePensGroupLayerAndColourOnly) {
    // A second pen, unlike the one from SetUp, shows that the pen is read at the start and not
    // before.
    CPenSpec::hfig = Pen(0, 9, 0x00ff00);
    Decided();
    // Asserted, because the loop below reads six lines of the buffer.
    ASSERT_EQ(BufferLines(), 6);
    for (int k = 0; k < 6; ++k) {
        const LINE& l = CWorkList::data.line[k];
        EXPECT_EQ(+l.header.layer, 9);
        EXPECT_EQ(+l.header.colour, 0x00ff00);
        EXPECT_EQ(+l.header.line_kind, 0) << "the part's own line kinds";
        EXPECT_EQ(+l.header.line_width, 2) << "and widths";
    }
    EXPECT_EQ(+CWorkList::data.cirl[0].header.layer, 9);
    // The state is 1 while a part is held and returns to 0 once it is committed or given up, as
    // the next test checks after its commit.
    EXPECT_EQ(CZemInfo::ms.state, 1);
}

TEST_F(PlacedPartSkeletonTest, ThePartIsCommittedAsOneNamedBlockTurnedAtItsBasePoint) {
    Positioned();
    EXPECT_EQ(Step(), kStepRotation);
    EXPECT_EQ(Guide(), kGuide3);
    // 4 mm off the vertical: caught to it, a quarter turn.
    MoveTo(13, 50);
    ClickAt(14, 50);
    EXPECT_EQ(Step(), kStepParameters);
    EXPECT_EQ(Guide(), kGuide1) << "a new decide is needed";
    ASSERT_EQ(Blocks(), 1);
    ASSERT_EQ(Masters(), 1);
    EXPECT_STREQ(Master(0).head.name, "六角ボルト");
    EXPECT_EQ(+Master(0).counts.line_count, 6);
    EXPECT_EQ(+Master(0).counts.circle_count, 1);
    EXPECT_NEAR(+Link(0).head.angle, kPi / 2, kEps);
    EXPECT_NEAR(+Link(0).head.point.x, 10, kEps);
    EXPECT_NEAR(+Link(0).head.point.y, 20, kEps);
    // The definition holds the hexagon unturned about the base point.
    const LINE& first = Master(0).lines[0];
    EXPECT_NEAR(+first.x1, 10, kEps);
    // Half of the size 8 above the base point at y = 20.
    EXPECT_NEAR(+first.y1, 24, kEps);
    // The placed copy is turned: the top corner lies to the left.
    const LINE& placed = CObjectList::data[0].lines[0];
    // A quarter turn about (10, 20) takes the corner from 4 above it to 4 left of it, so (10, 24)
    // becomes (6, 20).
    EXPECT_NEAR(+placed.x1, 6, kEps);
    EXPECT_NEAR(+placed.y1, 20, kEps);
    EXPECT_TRUE(surface.XorLeft().empty()) << "nothing of the drag left";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    // The part has left the work list for the object list; lines remaining here would belong to no
    // part.
    EXPECT_EQ(BufferLines(), 0);
    EXPECT_EQ(CBoltPlanCommand::Shared().record.kind[0], '\0') << "the record cleared";
}

TEST_F(PlacedPartSkeletonTest, TheRotationIsCaughtToTheAxesWithinFiveMillimetres) {
    struct Case {
        double dx, dy;
        double qx, qy;  // the caught end, relative to the base point
    };
    // The limit itself is caught and 5.01 is not, on either side of an axis. Each offset is judged
    // on its own, so (4, 3) loses both and falls on the base point, which leaves no direction to
    // turn to.
    const Case cases[] = {
        {5.0, 30, 0, 30},     {5.01, 30, 5.01, 30}, {-5.0, -30, 0, -30}, {30, 5.0, 30, 0},
        {30, -5.01, 30, -5.01}, {4, 3, 0, 0},      {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const DPT q = placed_part::CaughtEnd(DPT{100, 200}, DPT{100 + c.dx, 200 + c.dy});
        EXPECT_DOUBLE_EQ(+q.x, 100 + c.qx) << c.dx << ", " << c.dy;
        EXPECT_DOUBLE_EQ(+q.y, 200 + c.qy) << c.dx << ", " << c.dy;
    }
    // A rotation click on the base point itself: no turn.
    Positioned();
    // With no direction the part is still placed, and its angle is exactly 0.
    ClickAt(10, 20);
    ASSERT_EQ(Blocks(), 1);
    EXPECT_EQ(+Link(0).head.angle, 0);
}

TEST_F(PlacedPartSkeletonTest, ThePositionClickLandsOnTheSnappedPoint) {
    // A line whose end lies near the click: the base point is its end.
    std::vector<LINE> lines = {Ln(0, 30, 40, 90, 40)};
    pick.Store(lines);
    // The stored line has to be loaded into the pick data before the snap can find it.
    pick.GetDataFromList();
    CZemInfo::b_snap.end = 1;
    Decided();
    MoveTo(31, 41);
    // The click is 1 off the line's end in both directions, so an unsnapped base point would be
    // (31, 41) and fail.
    ClickAt(31, 41);
    EXPECT_NEAR(+CBoltPlanCommand::Shared().base.x, 30, kEps);
    EXPECT_NEAR(+CBoltPlanCommand::Shared().base.y, 40, kEps);
    // The snap setting is global and would move the clicks of later tests if it stayed on.
    CZemInfo::b_snap.end = 0;
}

TEST_F(PlacedPartSkeletonTest, ARightClickGivesUpThePartAndALeftClickShowsTheDialogAgain) {
    Positioned();
    MoveTo(30, 40);
    // The move before it has drawn the turned part, so there is something on the screen to take
    // off.
    RightClick(250, 119);
    EXPECT_EQ(Step(), kStepParameters);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(BufferLines(), 0);
    // In the parameter step there is no part to place, so the click asks for the dialog. The list
    // still holds the right click's request to hide it, which is why the last entry is read.
    ClickAt(30, 40);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), std::make_pair(1, 811));
}

TEST_F(PlacedPartSkeletonTest, ARecordThatBuildsNothingBeepsAndChangesNothing) {
    struct Case {
        const char* what;
        B_PART record;
    };
    const Case cases[] = {
        {"size 0", PartRecord("六角ボルト", {0})},
        {"negative size", PartRecord("六角ボルト", {-1})},
        {"size nan", PartRecord("六角ボルト", {std::nan("")})},
        {"unknown kind", PartRecord("ボルト", {8})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Decided();
        MoveTo(20, 20);
        // Taken after the helper has run, so that the difference belongs to the refused record
        // alone.
        const int beeps = Beeps();
        Decide(c.record);
        EXPECT_EQ(Beeps(), beeps + 1);
        EXPECT_EQ(Step(), kStepPosition) << "the part being placed stays";
        // The refused record must not reach the buffer or the stored record: the bolt of size 8 is
        // still there with its six lines and can be placed.
        EXPECT_EQ(BufferLines(), 6);
        EXPECT_STREQ(CBoltPlanCommand::Shared().record.kind, "六角ボルト");
        // The part being placed is given up here, so the next row starts from the beginning.
        module.release();
    }
    // A short record is no record.
    Start();
    const B_PART r = PartRecord("六角ボルト", {8});
    // A length of 100 ends before offset 204, where the values begin, so the length must be
    // checked before the record is read.
    SendRecord(811, 902, &r, 100);
    EXPECT_EQ(Step(), kStepParameters);
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(PlacedPartSkeletonTest, ThePenIsGivenBackByItsOwnReleaseOnly) {
    const H_FIG user = Pen(0, 3, 0x0000ff);
    CPenSpec::hfig = user;
    Start();
    // The start has kept the user's pen with layer 3; this change must not survive the release.
    CPenSpec::hfig.layer = 11;  // what the module's pen made current
    module.release();
    EXPECT_EQ(+CPenSpec::hfig.layer, 3) << "the user's pen again";
    EXPECT_EQ(CWorkList::data.mode, 0);

    // Another command started meanwhile: a late release leaves its pen and
    // its mode alone.
    Start();
    module.cancel();
    // Setting the mode by hand plays the part of another command that has taken over, with a pen
    // of its own on the next line.
    CWorkList::data.mode = 406;
    CPenSpec::hfig.layer = 12;
    module.release();
    EXPECT_EQ(+CPenSpec::hfig.layer, 12);
    EXPECT_EQ(CWorkList::data.mode, 406);
    // The mode is static and would otherwise tell the next test that a command is running.
    CWorkList::data.mode = 0;
}

TEST_F(PlacedPartSkeletonTest, PenBarChangesReachTheNextPart) {
    Start();
    const H_FIG before = CBoltPlanCommand::Shared().pen.attributes;
    struct Case {
        int type;
        std::function<void(H_FIG&)> change;
        std::function<bool(const H_FIG&)> taken;
    };
    // Types 2 to 6 each name one attribute, and 1 is sent for the pen as a whole. The changes add
    // up in the current pen, so after the last row the layer is 30 and no longer 21, while the
    // colour is still that of type 6.
    const Case cases[] = {
        {2, [](H_FIG& p) { p.group = 0; }, [](const H_FIG& p) { return p.group == 0; }},
        {3, [](H_FIG& p) { p.layer = 21; }, [](const H_FIG& p) { return p.layer == 21; }},
        {4, [](H_FIG& p) { p.line_kind = 5; }, [](const H_FIG& p) { return p.line_kind == 5; }},
        {5, [](H_FIG& p) { p.line_width = 6; }, [](const H_FIG& p) { return p.line_width == 6; }},
        {6, [](H_FIG& p) { p.colour = 0x0a0b0c; }, [](const H_FIG& p) { return p.colour == 0x0a0b0c; }},
        {1, [](H_FIG& p) { p.layer = 30; }, [](const H_FIG& p) { return p.layer == 30; }},
    };
    for (const Case& c : cases) {
        c.change(CPenSpec::hfig);
        module.sync_pen(c.type);
        EXPECT_TRUE(c.taken(CBoltPlanCommand::Shared().pen.attributes)) << c.type;
    }
    (void)before;
    // The figure is built after the changes, so its lines show what the module's pen has become.
    Decide(PartRecord("六角ボルト", {8}));
    EXPECT_EQ(+CWorkList::data.line[0].header.layer, 30);
    EXPECT_EQ(+CWorkList::data.line[0].header.colour, 0x0a0b0c);
}

TEST_F(PlacedPartSkeletonTest, ARepaintWipesThePartAndTheNextMoveDrawsItAfresh) {
    Positioned();
    MoveTo(30, 50);
    // Clearing the surface plays the repaint: the part is gone from the screen although the module
    // had drawn it.
    surface.Clear();
    CZemInfo::f_dsp.repainted = 1;
    CClientDC dc(kWindow);
    // The module has to forget its drawn image here. Otherwise the next move would invert the old
    // image to take it off and so draw it on the fresh screen.
    module.feedback_repainted(&dc);
    module.redraw(&dc);
    MoveTo(40, 50);
    EXPECT_FALSE(surface.XorLeft().empty());
    // The release takes off the image drawn at (40, 50); one from before the repaint, at (30, 50),
    // would show up as a remainder.
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty()) << "nothing of before the repaint drawn back";
}

TEST_F(PlacedPartSkeletonTest, OneUndoStepTakesTheBlockAwayAndRedoBringsItBack) {
    Positioned();
    // The click lies level with the base point, so the part is placed unturned and no move is
    // needed before it.
    ClickAt(40, 20);
    ASSERT_EQ(Blocks(), 1);
    // Copied before the undo, which empties the list it comes from.
    const LINK placed = Link(0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(Blocks(), 0);
        ASSERT_EQ(CUndoStack().Redo(), 1);
        ASSERT_EQ(Blocks(), 1);
        EXPECT_STREQ(Link(0).head.name, placed.head.name);
        EXPECT_EQ(std::memcmp(&Link(0).head.point, &placed.head.point, sizeof(DPT)), 0);
        // The angle is compared exactly, since the redo has to restore the stored value and not
        // compute it anew with a rounding of its own.
        EXPECT_EQ(+Link(0).head.angle, +placed.head.angle);
        EXPECT_EQ(+CObjectList::data[0].counts.line_count, 6);
    }
}

}  // namespace

}  // namespace placed_part_test
