// The wall module's spine driven through its binding as the routers drive
// it: which ids it takes, the dialogs and the bar at the start, the click
// before the parameters, the events it answers, the right button and its
// menus, the switches between the wall commands, the guide texts and the
// three named pens.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "korvo_resources.h"
#include "platform/menu.h"
#include "wall/tests/wall_pieces_fixture.h"
#include "wall/wall_command.h"
#include "wall/wall_command_register.h"

namespace {

constexpr HWND kWindow = 0x5c41;
// The constraint bar's record of a distance (the base-point offset).
constexpr double kOffset[2] = {40, 40};

// One call of the popup hook as the cases compare it. The hook's two int arguments are not kept,
// so no case here can check them.
struct Popup {
    unsigned menu;
    unsigned checked;
    bool greyed;
};

// Replaces the module's outward hooks with recorders, so a case reads what the module asked for
// from bar, popups and started. The hooks capture this, so they are usable only while the fixture
// object lives.
class WallCommandTest : public WallPiecesTest {
protected:
    WallCommandTest() : WallPiecesTest(kWindow, "/home/user/walls.zem", 0) {}

    // The base set-up runs first and the hooks are assigned after it, so these recorders stand
    // whatever the base does with the same hooks.
    void SetUp() override {
        WallPiecesTest::SetUp();
        WallCommandHooks& hooks = WallHooks();
        hooks.bar_setup = [this](int id) {
            bar.push_back("setup " + std::to_string(id));
            return 1;
        };
        hooks.bar_show = [this](int on) {
            bar.push_back(on ? "show" : "hide");
            return 1;
        };
        // The menus with their check and grey in this fixture's own popups,
        // answered by the case.
        hooks.popup = [this](unsigned menu, int, int, unsigned checked, bool greyed) {
            popups.push_back(Popup{menu, checked, greyed});
            return popup_answer;
        };
        // Only notes the id. The module gets no sign that another command ran, and the wall
        // command under test stays as it was.
        hooks.start_command = [this](int id) { started.push_back(id); };
    }

    // Hides the base Start and drops the bar calls made by starting. A case that checks those
    // calls has to use module.start directly.
    void Start(int id) {
        WallPiecesTest::Start(id);
        bar.clear();
    }

    // Command `id` started and brought to `step` by the events a user
    // gives: the dialog's 決定 (a wall 10 thick off its guide, an opening
    // 900 wide), clicks on the straight wall (0, 0)-(100, 0) laid before the
    // start and on its end, or the points of a new wall or arc away from it.
    void StartAtStep(int id, int step) {
        // Walls left by an earlier row would lie under the same clicks, so the list is emptied and
        // the one known wall laid afresh. GoogleTest's ASSERT macros return without a value, so
        // this helper must stay void, and a failed one ends the helper, not the calling case.
        CWallList().FreeMemory();
        Straight(DPT{0, 0}, DPT{100, 0}, 10);
        Start(id);
        // The record goes out under kCreate for the arcs and 620 as well as for 606. Fields not
        // set here are zero, auto_side among them, so the offset of 2 is used as given.
        const auto decide = [this] {
            WALL_DECIDE d{};
            std::strcpy(d.params.kind, "RC");
            d.params.thickness = 10;
            d.params.offset = 2;
            return SendRecord(CWallCommand::kCreate, CWallCommand::kDecide, &d, sizeof d);
        };
        const auto open = [this] {
            B_OPEN o{};
            o.width = 900;
            return SendRecord(CWallCommand::kOpening, CWallCommand::kDecide, &o, sizeof o);
        };
        // Returns a closure that runs later, so x and y are captured by value. A click has no
        // result to pass on, hence the fixed 1; whether the click was accepted shows only in the
        // wall_step check at the end.
        const auto at = [this](double x, double y) {
            return [this, x, y] {
                MoveTo(x, y);
                ClickAt(x, y);
                return 1;
            };
        };
        // Entry k leads from step k + 1 to step k + 2. For 618 at step 3 the first two entries
        // run: the decision, then the click at (-200, -100).
        std::vector<std::function<int()>> path;
        switch (id) {
            case 606: path = {decide, at(-150, 80), at(-50, 80)}; break;
            case 609:
            case 611:
            case 612:
            // The click is at half the length of the laid wall and 5 off its line.
            case 614: path = {at(50, 5)}; break;
            case 610: path = {at(50, 5), at(100, 0)}; break;
            case 613: path = {at(30, 5)}; break;
            case 615: path = {at(50, 5), at(30, 0)}; break;
            case 616: path = {open}; break;
            // The three later points each lie 100 away from the first one, (-200, -100).
            case 618: path = {decide, at(-200, -100), at(-100, -100), at(-200, 0), at(-300, -100)}; break;
            case 619: path = {decide, at(-200, -100), at(-100, -50), at(-150, 20)}; break;
            case 620: path = {decide}; break;
            // Ids without a path, such as 607, 608, 617 and 648, can be asked for at step 1 only.
            default: break;
        }
        // Guards the index below: 616 has one event, so step 2 is the furthest it can be brought.
        ASSERT_LE(step - 1, static_cast<int>(path.size())) << id << " has no way to step " << step;
        for (int k = 0; k + 1 < step; ++k) ASSERT_EQ(path[static_cast<size_t>(k)](), 1) << id << "/" << k;
        // Catches an event that returned 1 without moving the command on, which the loop cannot
        // see for clicks.
        ASSERT_EQ(Shared().wall_step, step) << id;
        // What the way to the step recorded is dropped, so a case judges only the effects of its
        // own events.
        ClearUiRecord();
        popups.clear();
    }
    // IsWindowVisible gives a BOOL whose true value may be any non-zero number, so it is compared
    // with FALSE.
    static bool WallDialogShown() { return CWallCommand::WallDialog().IsWindowVisible() != FALSE; }
    static bool OpeningDialogShown() { return CWallCommand::OpeningDialog().IsWindowVisible() != FALSE; }

    std::vector<std::string> bar;
    std::vector<Popup> popups;
    std::vector<int> started;
    // What the popup hook returns: 1 by default, 0 to stand for a menu that could not be shown.
    int popup_answer = 1;
};

TEST_F(WallCommandTest, StartTakesOnlyItsIdsAndShowsTheDialogOfTheCommandsWithParameters) {
    // 605 and 621 are the neighbours of the range 606 to 620, and 647 and 649 those of 648, so a
    // range widened by one at either end fails here.
    for (int id : {605, 621, 629, 647, 649}) EXPECT_EQ(module.start(id), 0) << id;
    EXPECT_TRUE(bar.empty()) << "a foreign id touches nothing";

    struct Row {
        int id;
        bool wall_dialog;
        bool opening_dialog;
    };
    const Row rows[] = {{606, true, false},  {607, false, false}, {610, false, false}, {616, false, true},
                        {618, true, false},  {619, true, false},  {620, true, false},  {648, false, false}};
    for (const Row& r : rows) {
        // Each row starts after a cancel, not a release, so the dialog flags also show that the
        // previous row's dialog does not linger: 607 follows 606 and expects none.
        module.cancel();
        bar.clear();
        ASSERT_EQ(module.start(r.id), 1) << r.id;
        // The unary plus hands the macro a plain value, so it does not have to bind a reference to
        // the record's field.
        EXPECT_EQ(+CWorkList::data.mode, r.id);
        EXPECT_EQ(Shared().wall_step, 1) << r.id;
        EXPECT_EQ(WallDialogShown(), r.wall_dialog) << r.id;
        EXPECT_EQ(OpeningDialogShown(), r.opening_dialog) << r.id;
        // Has to be an ASSERT, because front() on an empty vector is undefined. Only the first
        // entry is compared; later bar calls are free.
        ASSERT_FALSE(bar.empty());
        EXPECT_EQ(bar.front(), "setup " + std::to_string(r.id));
        bar.clear();
    }
}

TEST_F(WallCommandTest, ClickBeforeTheParametersAreDecidedBeepsAndShowsTheDialogAgain) {
    Start(616);
    // Starting 616 has already shown the dialog. It is hidden here so that its being visible
    // afterwards can come only from the click.
    CWallCommand::OpeningDialog().ShowDialog(0);
    MoveClick(300, 200);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(OpeningDialogShown());
    EXPECT_EQ(Shared().wall_step, 1);
}

TEST_F(WallCommandTest, OpeningAndArcDecidesTakeTheirParameters) {
    Start(616);
    B_OPEN open{};
    open.width = 900;
    open.base_point = 957;
    EXPECT_EQ(SendRecord(616, 902, &open, sizeof open), 1);
    EXPECT_EQ(Shared().wall_step, 2);
    EXPECT_EQ(+Shared().open_param.width, 900);

    // The automatic side puts the guide in the middle of the wall; the
    // chain switch is not taken.
    for (int auto_side : {0, 1}) {
        module.release();
        Start(618);
        WALL_DECIDE d{};
        // Switched on so that the chain_count of 0 below says something about the switch.
        d.continuous = 1;
        d.auto_side = auto_side;
        d.params.thickness = 150;
        d.params.offset = 20;
        // The arc command 618 is running, yet its dialog's record arrives under 606 and must be
        // accepted.
        EXPECT_EQ(SendRecord(606, 902, &d, sizeof d), 1);
        EXPECT_EQ(Shared().wall_step, 2);
        // With auto_side 1 the offset sent is replaced by half the thickness, 150 / 2 = 75; with 0
        // the 20 stays.
        EXPECT_EQ(+Shared().wall_param.offset, auto_side == 1 ? 75 : 20) << auto_side;
        EXPECT_EQ(Shared().chain_count, 0);
    }
}

TEST_F(WallCommandTest, EventsOutsideTheTableAndItemsOutsideTheMenusAreNotTaken) {
    Start(607);
    EXPECT_EQ(SendRecord(607, 903), 0);
    EXPECT_EQ(SendRecord(607, 956), 0);
    // 559 and 580 lie just outside the item ids 560 to 579 that the menus hold.
    EXPECT_EQ(module.on_popup(559), 0);
    EXPECT_EQ(module.on_popup(580), 0);
    // The midpoint modes belong to the straight walls alone.
    EXPECT_EQ(SendRecord(607, 958), 1);
    EXPECT_EQ(Shared().bar_mode, 0);
}

TEST_F(WallCommandTest, RightButtonOpensTheMenuOfTheCommandAndStep) {
    struct Row {
        int id;
        int step;
        unsigned menu;
        unsigned checked;
        bool greyed;
    };
    // From 607 to 617 the checked item is the command id less 43, as 607 gives 564; 606 has 562
    // instead, and 648 checks nothing. Greyed is false for 606 and 616, whose parameters can be
    // changed, and for menu 187, which has no item 561.
    const Row rows[] = {
        {606, 2, 185, 562, false}, {607, 1, 185, 564, true}, {608, 1, 185, 565, true},
        {610, 1, 185, 567, true},  {610, 3, 187, 0, false},  {613, 2, 187, 0, false},
        {614, 2, 187, 0, false},   {615, 3, 187, 0, false},  {615, 1, 185, 572, true},
        {616, 1, 103, 573, false}, {617, 1, 103, 574, true}, {648, 1, 185, 0, true},
    };
    for (const Row& r : rows) {
        module.release();
        StartAtStep(r.id, r.step);
        popups.clear();
        RightClick(300, 200);
        // The size is asserted first because the lines below index the vector.
        ASSERT_EQ(popups.size(), 1u) << r.id << "/" << r.step;
        EXPECT_EQ(popups[0].menu, r.menu) << r.id << "/" << r.step;
        EXPECT_EQ(popups[0].checked, r.checked) << r.id << "/" << r.step;
        EXPECT_EQ(popups[0].greyed, r.greyed) << r.id << "/" << r.step;
    }
}

TEST_F(WallCommandTest, MenusHoldTheirItems) {
    struct Row {
        UINT menu;
        std::vector<UINT> items;
    };
    const Row rows[] = {
        {185, {560, 561, 562, 564, 565, 566, 567, 568, 569, 570, 571, 572, 575, 576, 577, 578}},
        {187, {560, 579, 575, 576, 577, 578}},
        {103, {560, 561, 573, 574, 575, 576, 577, 578}},
    };
    for (const Row& r : rows) {
        // This local menu hides the fixture's bar of the same name.
        CMenu bar;
        ASSERT_TRUE(bar.LoadMenu(r.menu)) << r.menu;
        CMenu* popup = bar.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        // Tests presence only, so an item added to a menu does not fail here, while a removed or
        // renumbered one does.
        for (UINT id : r.items) EXPECT_NE(popup->GetMenuState(id, MF_BYCOMMAND), kNoMenuItem) << r.menu << ":" << id;
    }
}

TEST_F(WallCommandTest, RightButtonWhileAFigureIsDrawnAbandonsItWithoutAMenu) {
    struct Row {
        int id;
        int step;
        int after;
    };
    // The commands that take points after a decision fall back to step 2, keeping the decision;
    // 616 and 615 fall back to 1. Compare 615 at step 3, where the right button opens menu 187.
    const Row rows[] = {{606, 3, 2}, {618, 3, 2}, {618, 5, 2}, {619, 4, 2}, {616, 2, 1}, {615, 2, 1}};
    for (const Row& r : rows) {
        module.release();
        StartAtStep(r.id, r.step);
        popups.clear();
        RightClick(300, 200);
        EXPECT_TRUE(popups.empty()) << r.id;
        EXPECT_EQ(Shared().wall_step, r.after) << r.id;
    }
}

TEST_F(WallCommandTest, MenuThatCannotBeShownCancelsTheStep) {
    StartAtStep(613, 2);
    // With the usual answer of 1 the same click leaves menu 187 open for a choice; 0 makes the
    // module treat it as a cancel, from step 2 to 1.
    popup_answer = 0;
    RightClick(300, 200);
    EXPECT_EQ(Shared().wall_step, 1);
}

TEST_F(WallCommandTest, SwitchingToTheRunningCommandBeepsAndToAnotherStartsIt) {
    Start(608);
    // 565 is the menu item of 608, the command already running, so the item is taken but only
    // beeps.
    EXPECT_EQ(module.on_popup(565), 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Shared().wall_cmd, 608);

    module.release();
    StartAtStep(606, 3);
    // The switch comes in the middle of a wall, after its first point, and must still land at step
    // 1 of 608 with both wall_cmd and the work list's mode changed.
    EXPECT_EQ(module.on_popup(565), 1);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(Shared().wall_cmd, 608);
    EXPECT_EQ(Shared().wall_step, 1);
    EXPECT_EQ(+CWorkList::data.mode, 608);
    EXPECT_FALSE(WallDialogShown());

    // 作成 keeps the running command.
    EXPECT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(Shared().wall_cmd, 608);
}

TEST_F(WallCommandTest, ParameterChangeServesOnlyWallsAndOpenings) {
    Start(609);
    // The item counts as handled, hence 1, although 609 has no parameters to change and the only
    // effect is a beep.
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_FALSE(WallDialogShown());

    module.release();
    StartAtStep(606, 2);
    CWallCommand::WallDialog().ShowDialog(0);
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_TRUE(WallDialogShown());
    EXPECT_EQ(Shared().wall_step, 2) << "the parameters survive the cancel";
}

TEST_F(WallCommandTest, InterruptItemsLeaveTheWallCommandCurrent) {
    Start(607);
    EXPECT_EQ(module.on_popup(575), 1);
    EXPECT_EQ(module.on_popup(576), 1);
    // The vector compares order too: item 575 asks for 310, then 576 for 307.
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    EXPECT_EQ(+CWorkList::data.mode, 607);
}

TEST_F(WallCommandTest, GuideTextsFollowTheCommandStepAndPendingMode) {
    struct Row {
        int id;
        int step;
        int mode;
        const char* text;  // null: the buffer is left as it was
    };
    const Row rows[] = {
        {606, 1, 0, "パラメータを入力し、「決定」ボタンを押してください。"},
        {606, 2, 0, "始点を指定してください。"},
        {606, 4, 0, "マウスを移動し、任意の位置で壁の位置決めを行ってください。"},
        {606, 2, 957, "基点のオフセット移動: マウスカーソルの移動で方向を決め、左クリックで決定して下さい。"},
        {606, 3, 959, "左クリックで１点目を指定して下さい。"},
        {606, 2, 959, nullptr},
        {607, 1, 0, "削除を行う壁を指定してください。"},
        {609, 2, 0, "パラメータを入力し、「決定」ボタンを押してください。"},
        {610, 2, 0, "ドラグ基準点を選択してください。"},
        {612, 2, 0, "２つの壁を選択してください。"},
        {615, 2, 0, "マウスを移動し任意の位置で左ボタンを押してください。"},
        {615, 3, 0, nullptr},
        {618, 4, 0, "マウスカーソルを移動して開始角度角度を指定して下さい。"},
        {619, 5, 0, "マウスカーソルを移動して任意の位置で左ボタンを押して下さい。"},
        {620, 2, 0, nullptr},
        {648, 1, 0, "壁又は、柱を選択してください。"},
    };
    for (const Row& r : rows) {
        module.release();
        StartAtStep(r.id, r.step);
        // The same two-number record is sent for either mode. Rows with mode 0 send nothing and
        // test the plain step text.
        if (r.mode != 0) SendRecord(CWallCommand::kCreate, r.mode, &kOffset, sizeof kOffset);
        // Without the mode really pending, a row would compare the text of the bare step and
        // mislead.
        ASSERT_EQ(Shared().bar_mode, r.mode) << r.id << "/" << r.step;
        // The filler tells a buffer left alone from one set to an empty text; get_guide returns 1
        // in both cases.
        char text[200] = "untouched";
        EXPECT_EQ(module.get_guide(text), 1);
        EXPECT_EQ(std::string(text), r.text ? r.text : "untouched") << r.id << "/" << r.step << "/" << r.mode;
        // Cleared by hand so that a pending mode cannot carry over into the next row, which may
        // expect 0.
        Shared().bar_mode = 0;
    }
}

// Builds a pen entry tied to a use by the name in dialog_data. The record starts zeroed and at
// most size - 1 bytes are copied, so the name stays terminated even when it is cut short.
SXFPEN_REC AssignedPen(const char* command, int32_t colour, int16_t width) {
    SXFPEN_REC p{};
    std::strncpy(reinterpret_cast<char*>(p.dialog_data), command, sizeof p.dialog_data - 1);
    p.colour = colour;
    p.line_width = width;
    return p;
}

TEST_F(WallCommandTest, NamedPensAndTheUsersPenGivenBack) {
    // The pen table and the current pen are static state shared by the whole process, so the case
    // sets both before the start that reads them.
    CPenSpec::_pen = PEN_TABLE{};
    CPenSpec::_pen.count = 1;
    CPenSpec::_pen.pen[0] = AssignedPen("壁", 0x0000ff, 1);
    H_FIG user{};
    user.colour = 0x123456;
    user.line_width = 1;
    CPenSpec::hfig = user;

    Start(607);
    EXPECT_EQ(+Shared().wall_pen.colour, 0x0000ff);
    EXPECT_EQ(+Shared().wall_pen.line_width, 1);
    // No pen is assigned to the finishes: the current pen (the wall's, now
    // chosen), at least 2 wide.
    EXPECT_EQ(+Shared().finish_pen.colour, 0x0000ff);
    // The current pen is 1 wide at this point, so the minimum lifts it to 2.
    EXPECT_EQ(+Shared().finish_pen.line_width, 2);

    // Another module's command leaves the current pen alone.
    const H_FIG during = CPenSpec::hfig;
    // The mode decides whose command is running. sync_pen still returns 1 for a foreign one, so
    // only the unchanged colour shows that it did nothing.
    CWorkList::data.mode = 119;
    EXPECT_EQ(module.sync_pen(-1), 1);
    EXPECT_EQ(+CPenSpec::hfig.colour, +during.colour);
    // Put back before the next sync_pen, which has to count as a wall command's.
    CWorkList::data.mode = 607;

    // A change on the pen bar reaches every named pen.
    CPenSpec::hfig.line_kind = 4;
    EXPECT_EQ(module.sync_pen(4), 1);
    EXPECT_EQ(+Shared().wall_pen.line_kind, 4);
    EXPECT_EQ(+Shared().open_pen.line_kind, 4);
    EXPECT_EQ(+Shared().finish_pen.line_kind, 4);

    module.release();
    EXPECT_EQ(+CWorkList::data.mode, 0);
    // Empties the shared table for later cases. Only EXPECT is used above, so a failed check does
    // not skip this.
    CPenSpec::_pen = PEN_TABLE{};
}

TEST_F(WallCommandTest, CancelOfACommandWithParametersKeepsThemAndGoesBackToItsFirstPoint) {
    // Each command at its last step before the commit that its events reach.
    struct Row {
        int id;
        int step;
        int after;
    };
    // 606, 618 and 619 return to step 2, where the first point is awaited. 616 and 620 return to 1
    // although a decision took them to 2, as does 611, which has no decision.
    for (const Row& r : {Row{606, 3, 2}, Row{618, 3, 2}, Row{619, 3, 2}, Row{616, 2, 1}, Row{620, 2, 1}, Row{611, 2, 1}}) {
        module.release();
        StartAtStep(r.id, r.step);
        // Differs from the 10 that the path decides, so finding 120 afterwards proves that cancel
        // neither resets nor reloads the parameters.
        Shared().wall_param.thickness = 120;
        Shared().chain_count = 3;
        EXPECT_EQ(module.cancel(), 1);
        EXPECT_EQ(Shared().wall_step, r.after) << r.id;
        EXPECT_EQ(+Shared().wall_param.thickness, 120) << r.id;
        // Cancel sets the count back to 1, not to 0.
        EXPECT_EQ(Shared().chain_count, 1);
        EXPECT_FALSE(WallDialogShown());
    }
}

}  // namespace
