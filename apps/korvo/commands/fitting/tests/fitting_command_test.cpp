// The fitting module driven through its binding as the routers drive it,
// on a recording surface: which ids it takes, the catalogue's records, the
// guide texts, the right button and menu 105, the pen hook; the position
// band along a wall, the placement click with its shift, reveal and sill
// lines and the step it leads to; the direction bands; the mark on the
// fitting under the cursor; and the entries through which another command
// places one fitting.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "arcset/arcset.h"
#include "fitting/fitting_command.h"
#include "fitting/fitting_presets.h"
#include "korvo_resources.h"
#include "platform/menu.h"
#include "shared/tests/command_surface_fixture.h"
#include "wallset/wallset.h"

namespace {
using F = CFittingCommand;

constexpr HWND kWindow = 0x5c71;
constexpr double kPi = 3.14159265358979;

// The window point of base point (x, y) at rate 1, the view scrolled by
// half a pixel so that whole base units fall on whole pixels.
POINT W(double x, double y) {
    return POINT{static_cast<int>(std::lround(x + 210)), static_cast<int>(std::lround(149 - y))};
}

LINE Seg(DPT a, DPT b) {
    LINE l{};
    l.header.colour = 0x00ffff;
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    return l;
}

// A straight wall from s to e, its body `thickness` wide, with finishes f1
// and f2 outside its faces. face_a is the face to the left of s -> e.
int MakeWall(DPT s, DPT e, double thickness, double f1 = 0, double f2 = 0) {
    const double a = std::atan2(e.y - s.y, e.x - s.x);
    const DPT n{-std::sin(a), std::cos(a)};
    B_WALL param{};
    param.start = s;
    param.end = e;
    param.thickness = thickness;
    param.finish1 = f1;
    param.finish2 = f2;
    FRAME1 frame{};
    const double half[2][2] = {{thickness / 2, thickness / 2}, {thickness / 2 + f1, thickness / 2 + f2}};
    for (int side = 0; side < 2; ++side) {
        const double ha = half[side][0], hb = half[side][1];
        const DPT sa{s.x + n.x * ha, s.y + n.y * ha}, ea{e.x + n.x * ha, e.y + n.y * ha};
        const DPT sb{s.x - n.x * hb, s.y - n.y * hb}, eb{e.x - n.x * hb, e.y - n.y * hb};
        frame.sides[side].lines[0] = Seg(sa, ea);
        frame.sides[side].lines[1] = Seg(sb, eb);
        frame.sides[side].lines[2] = Seg(sa, sb);
        frame.sides[side].lines[3] = Seg(ea, eb);
    }
    return CWallList().MakeWall(&param, &frame);
}

B_ARCOBJ Fitting(int kind, double t1, double f1, double f2, int base_point = 956) {
    B_ARCOBJ p{};
    p.kind_word = static_cast<uint32_t>(kind);
    p.base_point = base_point;
    p.frame_sizes[0] = f1;
    p.frame_sizes[1] = f2;
    p.leaf_sizes[0] = t1;
    return p;
}

// A door1: leaf t1, jamb 5 wide, 10 deep on the swing side, a step 4 by 3
// and 3 more beyond it.
B_ARCOBJ Door1(double t1) {
    B_ARCOBJ p = Fitting(0, t1, 5, 4);
    p.frame_sizes[2] = 10;
    p.frame_sizes[3] = 3;
    p.frame_sizes[4] = 3;
    return p;
}

struct Popup {
    int x, y, command;
};

class FittingCommandTest : public CommandSurfaceTest {
protected:
    FittingCommandTest() : CommandSurfaceTest(kWindow, "/home/user/fittings.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CZemInfo::Move.y = -0.5;
        for (const ResourceModule* m : kResources) RegisterResourceModule(m);
        ResetFittingHooks();
        FittingCommandHooks& hooks = FittingHooks();
        hooks.open_dialog = [this] { dialog.push_back("open"); };
        hooks.show_dialog = [this](int mode) { dialog.push_back(mode == 1 ? "show" : "hide"); };
        hooks.show_parameters = [this](const B_ARCOBJ&) { dialog.push_back("parameters"); };
        hooks.popup = [this](int x, int y, int command) {
            popups.push_back(Popup{x, y, command});
            return popup_answer;
        };
        hooks.start_command = [this](int id) { started.push_back(id); };
        module = BindModule<CFittingCommand>();
        CFittingCommand::fit_index = -1;
        CFittingCommand::fit_sills = 0;
    }
    void TearDown() override {
        module.release();
        ResetFittingHooks();
        CWallList().FreeMemory();
        CArcObjList().FreeMemory();
        for (const ResourceModule* m : kResources) UnregisterResourceModule(m);
        CZemInfo::Move.y = 0;
        CommandSurfaceTest::TearDown();
    }
    static inline const ResourceModule* const kResources[] = {&korvo_resources, &korvo_dialogs_a, &korvo_dialogs_b};

    void Start(int id) {
        ASSERT_EQ(module.start(id), 1);
        dialog.clear();
        ClearUiRecord();
    }
    int Send(const B_ARCOBJ& p, int code = 902) { return SendRecord(629, code, &p, sizeof p); }
    // 629 with the fitting's parameters taken: the outline in block 1.
    void Create(const B_ARCOBJ& p) {
        Start(629);
        ASSERT_EQ(Send(p), 1);
        ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreatePosition);
        dialog.clear();
    }
    void MoveTo(double x, double y) {
        const POINT p = W(x, y);
        Move(p.x, p.y);
    }
    void ClickAt(double x, double y) {
        const POINT p = W(x, y);
        MoveClick(p.x, p.y);
    }
    static int LineCount() { return CWorkList::data.pos.count[1]; }
    static int CircleCount() { return CWorkList::data.pos.count[2]; }
    static LINE Placed(int k) { return CWorkList::data.line[100 + k]; }
    static LINE Local(int k) { return CWorkList::data.line[k]; }
    static int OutlineLines(B_ARCOBJ p) {
        fitting_outlines::FittingOutline out{};
        fitting_outlines::BuildOutline(&p, H_FIG{}, &out);
        return out.line_count;
    }
    size_t XorLeft() const { return surface.XorLeft().size(); }

    std::vector<std::string> dialog;
    std::vector<Popup> popups;
    std::vector<int> started;
    int popup_answer = 1;
};

void ExpectLine(const LINE& l, double x1, double y1, double x2, double y2, const std::string& what) {
    EXPECT_NEAR(l.x1, x1, 1e-6) << what;
    EXPECT_NEAR(l.y1, y1, 1e-6) << what;
    EXPECT_NEAR(l.x2, x2, 1e-6) << what;
    EXPECT_NEAR(l.y2, y2, 1e-6) << what;
}

// ---- The spine ----

TEST_F(FittingCommandTest, StartTakesOnlyItsFourIdsAndOnlyTheCreateShowsTheCatalogue) {
    CFittingCommand::fit_cmd = 631;
    CFittingCommand::fit_step = CFittingCommand::kCreateSide;
    CFittingCommand::fit_param.leaf_sizes[0] = 77;
    for (int id : {0, 628, 633, 606}) {
        EXPECT_EQ(module.start(id), 0) << id;
        EXPECT_EQ(CFittingCommand::fit_cmd, 631);
        EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreateSide);
        EXPECT_EQ(+CFittingCommand::fit_param.leaf_sizes[0], 77);
    }
    EXPECT_TRUE(dialog.empty());

    struct Row {
        int id;
        std::vector<std::string> dialog;
    };
    const Row rows[] = {{629, {"open", "show"}}, {630, {"open"}}, {631, {"open"}}, {632, {"open"}}};
    for (const Row& r : rows) {
        dialog.clear();
        CZemInfo::ms.state = 1;
        ASSERT_EQ(module.start(r.id), 1);
        EXPECT_EQ(+CWorkList::data.mode, r.id);
        EXPECT_EQ(CFittingCommand::fit_cmd, r.id);
        EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreateParameters);
        EXPECT_EQ(CFittingCommand::fit_window, 0);
        EXPECT_EQ(+CZemInfo::ms.state, 0);
        EXPECT_EQ(+CFittingCommand::fit_param.leaf_sizes[0], 0) << "the parameters start from zero";
        EXPECT_EQ(dialog, r.dialog) << r.id;
    }
}

TEST_F(FittingCommandTest, GuideTextsFollowTheCommandAndStep) {
    const std::string params = "パラメータを設定し「決定」ボタンを押してください。";
    const std::string position = "マウスを移動して任意の位置で左ボタンを押してください。";
    const std::string direction = "マウスを移動し建具の方向を決めて左ボタンを押してください。";
    const std::string pick = "左ボタンで建具を選択してください。";
    struct Row {
        int cmd, step;
        std::string text;  // empty: the buffer is left as it was
    };
    const Row rows[] = {
        {629, F::kCreateParameters, params},
        {629, F::kCreatePosition, position},
        {629, F::kCreateSide, direction},
        {629, F::kStepDirection, direction},
        {630, 1, "削除する建具を選択してください。"},
        {630, 2, "削除する建具を選択してください。"},
        {631, F::kPickFitting, pick},
        {631, 2, ""},
        {631, F::kTurnSide, direction},
        {631, F::kStepDirection, direction},
        {632, F::kPickFitting, pick},
        {632, F::kChangeParameters, params},
        {632, F::kChangePosition, position},
        {632, F::kChangeSide, direction},
        {632, F::kStepDirection, direction},
    };
    for (const Row& r : rows) {
        CFittingCommand::fit_cmd = r.cmd;
        CFittingCommand::fit_step = r.step;
        char text[200] = "untouched";
        EXPECT_EQ(module.get_guide(text), 1);
        EXPECT_EQ(std::string(text), r.text.empty() ? std::string("untouched") : r.text) << r.cmd << "/" << r.step;
    }
}

TEST_F(FittingCommandTest, CatalogueRecordsBuildTheOutlineOnlyUnderTheCreate) {
    const B_ARCOBJ door = Door1(60);
    Start(629);
    // A record too short for the parameters is not taken.
    EXPECT_EQ(SendRecord(629, 902, &door, 100), 0);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreateParameters);
    EXPECT_EQ(SendRecord(629, 903, &door, sizeof door), 0);

    ASSERT_EQ(Send(door), 1);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreatePosition);
    EXPECT_EQ(LineCount(), OutlineLines(door));
    EXPECT_EQ(CircleCount(), 1);
    EXPECT_EQ(+CZemInfo::ms.state, 1);
    EXPECT_NEAR(CZemInfo::ms.pt[0].x, -5, 1e-9) << "the left outer edge hangs on the cursor";
    EXPECT_NEAR(CZemInfo::ms.pt[0].y, 2, 1e-9) << "at the middle of the frame's depth (10 to -6)";
    EXPECT_EQ(CFittingCommand::fit_jambs.count, 16);
    EXPECT_EQ(Guide(), "マウスを移動して任意の位置で左ボタンを押してください。");

    // A kind the catalogue does not have gives nothing to place.
    B_ARCOBJ odd = door;
    odd.kind_word = 16;
    Start(629);
    ClearUiRecord();
    ASSERT_EQ(Send(odd), 1);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreateParameters);
    EXPECT_EQ(Beeps(), 1);

    for (int id : {630, 631}) {
        Start(id);
        ASSERT_EQ(Send(door, 901), 1);
        EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kPickFitting) << id;
        EXPECT_EQ(LineCount(), 0) << id;
        EXPECT_EQ(+CFittingCommand::fit_param.leaf_sizes[0], 60) << id << ": the parameters alone";
    }

    // The catalogue's cancel ends the command.
    Start(629);
    EXPECT_EQ(SendRecord(629, 323), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(dialog, (std::vector<std::string>{"hide"}));
}

TEST_F(FittingCommandTest, LeftClickBeforeTheParametersBeepsAndShowsTheCatalogueWithNothingChosen) {
    Start(629);
    CFittingCommand::fit_param.leaf_sizes[0] = 60;
    ClickAt(0, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(dialog, (std::vector<std::string>{"show"}));
    EXPECT_EQ(+CFittingCommand::fit_param.leaf_sizes[0], 0);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreateParameters);
}

TEST_F(FittingCommandTest, RightButtonOpensTheMenuOrAbandonsThePlacement) {
    struct Row {
        int cmd, step;
        bool menu;
        int step_after;
    };
    const Row rows[] = {{629, F::kCreateParameters, true, F::kCreateParameters},
                        {630, 1, true, 1},
                        {631, F::kPickFitting, true, F::kPickFitting},
                        {632, F::kChangeParameters, true, F::kChangeParameters}};
    for (const Row& r : rows) {
        Start(r.cmd);
        CFittingCommand::fit_step = r.step;
        popups.clear();
        RightClick(300, 200);
        ASSERT_EQ(popups.size(), r.menu ? 1u : 0u) << r.cmd;
        EXPECT_EQ(popups[0].command, r.cmd);
        EXPECT_EQ(popups[0].x, 300);
        EXPECT_EQ(CFittingCommand::fit_step, r.step_after) << r.cmd;
    }

    // Under 629 once the outline follows the cursor, the button gives the
    // step up without a menu and leaves the screen as it was.
    MakeWall({-200, 0}, {200, 0}, 40);
    Create(Door1(60));
    MoveTo(0, 0);
    ASSERT_GT(XorLeft(), 0u);
    popups.clear();
    RightClick(210, 149);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreateParameters);
    EXPECT_EQ(XorLeft(), 0u);
    EXPECT_EQ(dialog, (std::vector<std::string>{"hide"}));
    ClickAt(0, 0);
    EXPECT_EQ(Beeps(), 1) << "the next click asks for the parameters again";

    // Without its menu the button still cancels.
    popup_answer = 0;
    Start(632);
    CFittingCommand::fit_step = CFittingCommand::kChangeParameters;
    RightClick(300, 200);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kPickFitting);
}

TEST_F(FittingCommandTest, MenuItemsSwitchCommandsResetAndCallTheInterruptingCommands) {
    Start(629);
    EXPECT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(Beeps(), 1) << "the running command";
    EXPECT_EQ(+CWorkList::data.mode, 629);

    ClearUiRecord();
    EXPECT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(+CWorkList::data.mode, 630);
    EXPECT_EQ(CFittingCommand::fit_cmd, 630);

    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(Beeps(), 1) << "only the create has parameters to change";
    EXPECT_EQ(module.on_popup(565), 1);
    EXPECT_EQ(CFittingCommand::fit_cmd, 632);
    EXPECT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(CFittingCommand::fit_cmd, 631);

    MakeWall({-200, 0}, {200, 0}, 40);
    Create(Door1(60));
    MoveTo(0, 0);
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreateParameters);
    EXPECT_EQ(XorLeft(), 0u);
    EXPECT_EQ(dialog, (std::vector<std::string>{"hide", "show"}));

    Create(Door1(60));
    MoveTo(0, 0);
    EXPECT_EQ(module.on_popup(560), 1);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreateParameters);
    EXPECT_EQ(XorLeft(), 0u);
    EXPECT_EQ(+CWorkList::data.mode, 629);

    EXPECT_EQ(module.on_popup(566), 1);
    EXPECT_EQ(module.on_popup(567), 1);
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    EXPECT_EQ(+CWorkList::data.mode, 629) << "the fitting command stays current";
    EXPECT_EQ(module.on_popup(570), 0);
}

TEST_F(FittingCommandTest, MenuHoldsItsItemsWithTheCommandsAtThePositionsTheCheckUses) {
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(105));
    CMenu* popup = bar.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    for (UINT id = 560; id <= 569; ++id) EXPECT_NE(popup->GetMenuState(id, MF_BYCOMMAND), kNoMenuItem) << id;
    for (UINT pos = 3; pos <= 6; ++pos) EXPECT_EQ(popup->GetMenuItemID(static_cast<int>(pos)), 559 + pos);
}

TEST_F(FittingCommandTest, PenHookSavesAndGivesBackTheUsersPen) {
    CWorkList::data.mode = 0;
    CPenSpec::hfig = H_FIG{};
    CPenSpec::hfig.layer = 4;
    CPenSpec::hfig.colour = 0x123456;
    // Another module is current: -1 keeps the user's pen as it is now.
    EXPECT_EQ(module.sync_pen(-1), 1);
    EXPECT_EQ(+CFittingCommand::fit_savedpen.layer, 4);
    EXPECT_EQ(module.sync_pen(3), 1);
    EXPECT_EQ(+CFittingCommand::fit_pen.layer, 4) << "the pen bar's layer";

    Start(629);
    CPenSpec::hfig.layer = 9;
    EXPECT_EQ(module.sync_pen(-1), 1);
    EXPECT_EQ(+CPenSpec::hfig.layer, 4) << "the pen as it was before the command";
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x123456);

    // A switch to another fitting command keeps the user's pen for the end.
    Start(629);
    CPenSpec::hfig.layer = 9;
    ASSERT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(module.release(), 1);
    EXPECT_EQ(+CPenSpec::hfig.layer, 4);
}

// ---- The position band and the placement click ----

TEST_F(FittingCommandTest, PositionBandLiesOnTheWallUnderTheCursorAndIsTakenOffByTheNextMove) {
    MakeWall({-200, 0}, {200, 0}, 40);
    B_ARCOBJ window = Fitting(13, 60, 5, 20, 957);
    Create(window);
    const int n = LineCount();
    MoveTo(10, 6);
    EXPECT_EQ(CFittingCommand::fit_index, 0);
    EXPECT_NEAR(CFittingCommand::fit_angle, 0, 1e-12);
    EXPECT_NEAR(CFittingCommand::fit_at.x, 10, 1e-9);
    EXPECT_NEAR(CFittingCommand::fit_at.y, 0, 1e-9) << "the foot on the wall's centre line";
    // The middle of the fitting at the foot: the local frame moved by
    // (10, 0) - (30, 0).
    for (int k = 0; k < n; ++k) {
        const LINE a = Local(k), b = Placed(k);
        ExpectLine(b, a.x1 - 20, a.y1, a.x2 - 20, a.y2, "line " + std::to_string(k));
    }
    const size_t shown = XorLeft();
    EXPECT_GT(shown, 0u);

    MoveTo(40, -5);
    EXPECT_NEAR(CFittingCommand::fit_at.x, 40, 1e-9);
    EXPECT_EQ(XorLeft(), shown) << "the last band taken off, the new one drawn";

    // Off the wall and off every line: at the cursor, unturned.
    MoveTo(0, 100);
    EXPECT_EQ(CFittingCommand::fit_index, -1);
    EXPECT_NEAR(CFittingCommand::fit_at.x, 0, 1e-9);
    EXPECT_NEAR(CFittingCommand::fit_at.y, 100, 1e-9);
    EXPECT_NEAR(CFittingCommand::fit_angle, 0, 1e-12);
    EXPECT_EQ(XorLeft(), shown);

    module.cancel();
    EXPECT_EQ(XorLeft(), 0u) << "cancel leaves the screen as it was";
    EXPECT_EQ(LineCount(), 0);
    EXPECT_EQ(CWallList::No, 1);
}

TEST_F(FittingCommandTest, WallDirectionGivesOneAngleForAxisWallsWhicheverWayTheyWereDrawn) {
    struct Row {
        DPT s, e;
        double angle;
    };
    const Row rows[] = {
        {{-200, 0}, {200, 0}, 0},
        {{200, 0}, {-200, 0}, 0},
        {{0, -140}, {0, 140}, kPi / 2},
        {{0, 140}, {0, -140}, kPi / 2},
        {{-100, -100}, {100, 100}, kPi / 4},
        {{100, 100}, {-100, -100}, -3 * kPi / 4},
    };
    for (const Row& r : rows) {
        CWallList().FreeMemory();
        ASSERT_EQ(MakeWall(r.s, r.e, 40), 1);
        Create(Fitting(13, 60, 5, 20, 957));
        MoveTo(10, 10);
        EXPECT_EQ(CFittingCommand::fit_index, 0);
        EXPECT_NEAR(CFittingCommand::fit_angle, r.angle, 1e-9) << r.s.x << "," << r.s.y;
        module.cancel();
    }
}

TEST_F(FittingCommandTest, ArcWallsAndWallsWhoseFiguresAreOffAreNoWallToThePlacement) {
    // An arc wall about the origin, radius 100, 20 either side.
    B_WALL param{};
    param.thickness = 40;
    FRAME2 arc{};
    for (ARC_SIDE& side : arc.sides) {
        for (int k = 0; k < 2; ++k) {
            side.faces[k].radius = k == 0 ? 80 : 120;
            side.faces[k].start = 0;
            side.faces[k].end = kPi;
        }
        side.caps[0] = Seg({80, 0}, {120, 0});
        side.caps[1] = Seg({-80, 0}, {-120, 0});
    }
    ASSERT_EQ(CWallList().MakeWall(&param, &arc), 1);
    Create(Fitting(13, 60, 5, 20, 957));
    MoveTo(0, 100);
    EXPECT_EQ(CFittingCommand::fit_index, -1);
    ClickAt(0, 100);
    EXPECT_EQ(CFittingCommand::fit_sills, 0);
    EXPECT_EQ(LineCount(), OutlineLines(Fitting(13, 60, 5, 20))) << "no reveal or sill lines";
}

TEST_F(FittingCommandTest, PlacementClickShiftsTheFrameAndAddsTheRevealLinesAtTheJambs) {
    // F1 30, F2 100, T1 1000, D1 20, D2 10 in a wall 150 thick with
    // finishes of 20: the frame spans -75 to 25 across the centre line.
    ASSERT_EQ(MakeWall({-2000, 0}, {2000, 0}, 150, 20, 20), 1);
    B_ARCOBJ window = Fitting(13, 1000, 30, 100);
    window.reveal_sizes[0] = 20;
    window.reveal_sizes[1] = 10;
    Create(window);
    const int n = LineCount();
    MoveTo(0, 0);
    ClickAt(0, 0);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kStepDirection);
    ASSERT_EQ(LineCount(), n + 16);
    // The reference point (-30, 0) on the foot (0, 0): everything moves by
    // (30, 0).
    const double dx = 30;
    ExpectLine(Placed(0), dx - 30 + 30, -75, 1000 + dx, -75, "the -y face");
    ExpectLine(Placed(1), dx - 30 + 30, 25, 1000 + dx, 25, "the +y face");
    struct Reveal {
        int first;
        std::vector<DPT> points;
    };
    const Reveal groups[] = {
        {n + 0, {{1050, 75}, {1050, -95}, {1040, -95}, {1040, -75}, {1050, -75}}},
        {n + 4, {{1030, 95}, {1030, -75}, {1020, -75}, {1020, -95}, {1030, -95}}},
        {n + 8, {{-50, 75}, {-50, -95}, {-40, -95}, {-40, -75}, {-50, -75}}},
        {n + 12, {{-30, 95}, {-30, -75}, {-20, -75}, {-20, -95}, {-30, -95}}},
    };
    for (const Reveal& g : groups) {
        for (int k = 0; k < 4; ++k) {
            ExpectLine(Placed(g.first + k), g.points[k].x + dx, g.points[k].y, g.points[k + 1].x + dx,
                       g.points[k + 1].y, "reveal line " + std::to_string(g.first + k));
        }
    }
    // The corners and the jambs go into the drawing unshifted.
    EXPECT_NEAR(CFittingCommand::fit_param.corners[0].x, 0, 1e-9);
    EXPECT_NEAR(CFittingCommand::fit_param.corners[0].y, 50, 1e-9);
    EXPECT_NEAR(CFittingCommand::fit_param.corners[2].x, 1060, 1e-9);
    EXPECT_NEAR(CFittingCommand::fit_param.corners[2].y, -50, 1e-9);
    EXPECT_GT(XorLeft(), 0u) << "the placed fitting shown";

    module.cancel();
    EXPECT_EQ(XorLeft(), 0u);
}

// The sizes a new home ships sit in the middle of the wall the wall dialog
// offers first (150 thick, 20 of finish each side): the outline of every
// sliding door and window (not the reveal and sill lines the click adds)
// inside its finish faces and, but for the single sliding door's leaf,
// centred on the wall's centre line.
TEST_F(FittingCommandTest, ShippedSizesCentreTheFrameInTheFirstOfferedWall) {
    ASSERT_EQ(MakeWall({-4000, 0}, {4000, 0}, 150, 20, 20), 1);
    for (int kind = 7; kind <= 15; ++kind) {
        B_ARCOBJ p{};
        ASSERT_TRUE(fitting_presets::ShippedSizes(kind, &p));
        p.kind_word = static_cast<uint32_t>(kind);
        p.base_point = 957;
        Create(p);
        const int n = LineCount();
        MoveTo(0, 0);
        ClickAt(0, 0);
        double low = 1e9, high = -1e9;
        for (int k = 0; k < n; ++k) {
            const LINE l = Placed(k);
            low = std::min({low, +l.y1, +l.y2});
            high = std::max({high, +l.y1, +l.y2});
        }
        // The single sliding door's leaf stands a little past its frame.
        if (kind != 7) {
            EXPECT_NEAR(low + high, 0, 1e-9) << kind << ": " << low << " to " << high;
        }
        EXPECT_GE(low, -95) << kind;
        EXPECT_LE(high, 95) << kind;
        module.release();
    }
}

TEST_F(FittingCommandTest, PlacementClickLeadsToTheStepOfTheKind) {
    ASSERT_EQ(MakeWall({-200, 0}, {200, 0}, 40), 1);
    struct Row {
        const char* what;
        B_ARCOBJ param;
        double shift;
        double d1, d2;
        int step;  // kCreatePosition: stored at once (the commit refuses here, the step stays)
    };
    const Row rows[] = {
        {"door1", Door1(60), 0, 0, 0, F::kStepDirection},
        {"slide1 shifted", Fitting(8, 30, 5, 10), 5, 0, 0, F::kCreateSide},
        {"slide1 with reveals", Fitting(8, 30, 5, 10), 0, 2, 1, F::kCreateSide},
        {"slide1 plain", Fitting(8, 30, 5, 10), 0, 0, 0, F::kStepDirection},
        {"window1 plain", Fitting(13, 60, 5, 10), 0, 0, 0, F::kCreatePosition},
        {"window1 shifted", Fitting(13, 60, 5, 10), 5, 0, 0, F::kStepDirection},
        {"window1 one reveal", Fitting(13, 60, 5, 10), 0, 2, 0, F::kCreatePosition},
        {"gateway", Fitting(6, 60, 5, 10), 0, 0, 0, F::kCreatePosition},
        {"orito1", Fitting(4, 60, 5, 10), 0, 2, 1, F::kStepDirection},
    };
    for (const Row& r : rows) {
        B_ARCOBJ p = r.param;
        p.shift = r.shift;
        p.reveal_sizes[0] = r.d1;
        p.reveal_sizes[1] = r.d2;
        Create(p);
        ClearUiRecord();
        MoveTo(0, 0);
        ClickAt(0, 0);
        EXPECT_EQ(CFittingCommand::fit_step, r.step) << r.what;
        module.cancel();
    }
    // Folding doors never get reveal lines.
    B_ARCOBJ orito = Fitting(4, 60, 5, 10);
    orito.reveal_sizes[0] = 2;
    orito.reveal_sizes[1] = 1;
    Create(orito);
    const int n = LineCount();
    ClickAt(0, 0);
    EXPECT_EQ(LineCount(), n);
    EXPECT_EQ(+CFittingCommand::fit_param.reveal_sizes[0], 0);
    EXPECT_EQ(+CFittingCommand::fit_param.reveal_sizes[1], 0);
}

TEST_F(FittingCommandTest, SillLinesStayOnlyWhereTheWallFaceLiesClearOfTheFrame) {
    struct Row {
        const char* what;
        double frame_depth;
        double thickness;
        bool on_wall;
        int sills;
    };
    const Row rows[] = {
        {"frame shallower than the wall", 20, 40, true, 2},
        {"frame deeper than the wall", 60, 40, true, 0},
        {"no wall", 20, 40, false, 0},
    };
    for (const Row& r : rows) {
        CWallList().FreeMemory();
        ASSERT_EQ(MakeWall({-200, 0}, {200, 0}, r.thickness), 1);
        B_ARCOBJ p = Fitting(12, 60, 5, r.frame_depth, 957);
        p.kind_word |= 1u << 16;
        Create(p);
        const int n = LineCount();
        const double y = r.on_wall ? 0 : 100;
        MoveTo(0, y);
        ClickAt(0, y);
        EXPECT_EQ(CFittingCommand::fit_sills, r.sills) << r.what;
        EXPECT_EQ(LineCount(), n + r.sills) << r.what;
        if (!r.on_wall) {
            EXPECT_FALSE(fitting_outlines::SillOn(CFittingCommand::fit_param)) << r.what;
        }
        if (r.sills == 2) {
            // From jamb to jamb along each face, in width 0.
            ExpectLine(Placed(n), -35, 20, 35, 20, "sill on face a");
            ExpectLine(Placed(n + 1), -35, -20, 35, -20, "sill on face b");
            EXPECT_EQ(+Placed(n).header.line_width, 0);
        }
        module.cancel();
    }
}

TEST_F(FittingCommandTest, ClickOverNoWallCarriesTheShiftByTheKindsDirection) {
    struct Row {
        B_ARCOBJ param;
        double dy;  // of every outline line
    };
    B_ARCOBJ door = Door1(60);
    door.shift = 7;
    B_ARCOBJ slide = Fitting(8, 30, 5, 10);
    slide.shift = 7;
    const Row rows[] = {{door, 7}, {slide, -7}};
    for (const Row& r : rows) {
        Create(r.param);
        MoveTo(0, 100);
        std::vector<LINE> band;
        for (int k = 0; k < LineCount(); ++k) band.push_back(Placed(k));
        ClickAt(0, 100);
        for (size_t k = 0; k < band.size(); ++k) {
            ExpectLine(Placed(static_cast<int>(k)), band[k].x1, band[k].y1 + r.dy, band[k].x2, band[k].y2 + r.dy,
                       "line " + std::to_string(k));
        }
        module.cancel();
    }
}

// ---- The direction bands ----

TEST_F(FittingCommandTest, Door1TurnsToTheCursorsFaceAndMovesItsHingeBetweenHalfAndAWholeLeaf) {
    ASSERT_EQ(MakeWall({-200, 0}, {200, 0}, 40), 1);
    Create(Door1(60));
    MoveTo(0, 0);
    ClickAt(0, 0);
    ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kStepDirection);
    // The leaf, on the hinge line at x = 0 (after the reference point (-5,
    // 2) went to the foot: x + 5, y - 2), swings into +y.
    const LINE leaf = Placed(1);
    ASSERT_NEAR(leaf.x1, 5, 1e-9);
    ASSERT_GT(+leaf.y2, +leaf.y1);

    MoveTo(10, 15);  // on the swing side, near the hinge
    EXPECT_NEAR(Placed(1).x1, 5, 1e-9);
    EXPECT_GT(+Placed(1).y2, +Placed(1).y1);

    MoveTo(10, -15);  // the other face
    EXPECT_LT(+Placed(1).y2, +Placed(1).y1) << "the leaf swings into -y";
    EXPECT_NEAR(Placed(1).x1, 5, 1e-9) << "the hinge stays within half a leaf";

    MoveTo(50, -15);  // 45 from the hinge line: between 30 and 60
    EXPECT_NEAR(Placed(1).x1, 65, 1e-9) << "the hinge goes to the other jamb";
    EXPECT_LT(+Placed(1).y2, +Placed(1).y1);

    MoveTo(0, -15);  // 65 from the hinge line now at x = 65: past a whole leaf
    EXPECT_NEAR(Placed(1).x1, 65, 1e-9);

    EXPECT_GT(XorLeft(), 0u);
    module.cancel();
    EXPECT_EQ(XorLeft(), 0u);
}

// The shifted kinds that need only a direction: swing and rotate lie on
// the cursor's side of the wall's centre line, gateway and the windows on
// the side away from it.
TEST_F(FittingCommandTest, ShiftedFixedKindsTakeTheirSideFromTheCursor) {
    ASSERT_EQ(MakeWall({-200, 0}, {200, 0}, 40), 1);
    struct Row {
        int kind;
        bool cursor_side;
    };
    const Row rows[] = {{2, true}, {3, true}, {6, false}, {13, false}, {14, false}, {15, false}};
    for (const Row& r : rows) {
        B_ARCOBJ p = Fitting(r.kind, 60, 5, 10, 957);
        p.shift = 10;
        Create(p);
        const int n = OutlineLines(p);
        MoveTo(0, 0);
        ClickAt(0, 0);
        ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kStepDirection) << r.kind;
        auto side = [n] {
            double y = 0;
            for (int k = 0; k < n; ++k) y += Placed(k).y1 + Placed(k).y2;
            return y / (2 * n);
        };
        EXPECT_NEAR(side(), -10, 1e-9) << r.kind << ": shifted to -y by the click";
        for (double cursor : {30.0, -30.0, 30.0}) {
            MoveTo(0, cursor);
            const double expected = (cursor > 0) == r.cursor_side ? 10 : -10;
            EXPECT_NEAR(side(), expected, 1e-9) << r.kind << " at " << cursor;
        }
        module.cancel();
        EXPECT_EQ(XorLeft(), 0u) << r.kind;
    }
}

// The double door turns its hinges only for leaves of two widths, once
// the cursor is more than half of both from the left hinge.
TEST_F(FittingCommandTest, Door2SwapsItsLeavesOnlyWhenTheyDiffer) {
    ASSERT_EQ(MakeWall({-200, 0}, {200, 0}, 40), 1);
    struct Row {
        double t1, t2;
        double cursor_x;  // from the left hinge
        bool swapped;
    };
    const Row rows[] = {{30, 30, 50, false}, {30, 20, 20, false}, {30, 20, 30, true}, {30, 20, 120, true}};
    for (const Row& r : rows) {
        B_ARCOBJ p = Door1(r.t1);
        p.kind_word = 1;
        p.leaf_sizes[1] = r.t2;
        Create(p);
        MoveTo(0, 0);
        ClickAt(0, 0);
        ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kStepDirection);
        const double hinge = Placed(1).x1;
        MoveTo(hinge + r.cursor_x, 15);
        EXPECT_NEAR(Placed(1).x1, r.swapped ? hinge + r.t1 + r.t2 : hinge, 1e-9)
            << r.t1 << "/" << r.t2 << " at " << r.cursor_x;
        module.cancel();
    }
}

// The folding door turns over unless its folded leaves reach the line a
// frame's depth off the wall's axis on the cursor's side.
TEST_F(FittingCommandTest, FoldingDoorTurnsOverWhileItsLeavesReachNoTestLine) {
    ASSERT_EQ(MakeWall({-200, 0}, {200, 0}, 40), 1);
    struct Row {
        const char* what;
        double depth;
        std::vector<double> cursor;
        std::vector<bool> flipped;  // after each move, against the placed outline
    };
    // The leaves stand tan(60°) * 60 / 8 = 13 high on the +y side.
    const Row rows[] = {
        {"deep frame", 40, {30, 30, -30}, {true, false, true}},
        {"shallow frame", 4, {30, -30, -30, 30}, {false, true, true, false}},
    };
    for (const Row& r : rows) {
        Create(Fitting(4, 60, 5, r.depth, 957));
        const int n = OutlineLines(Fitting(4, 60, 5, r.depth));
        MoveTo(0, 0);
        ClickAt(0, 0);
        ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kStepDirection) << r.what;
        std::vector<LINE> placed;
        for (int k = 0; k < n; ++k) placed.push_back(Placed(k));
        for (size_t m = 0; m < r.cursor.size(); ++m) {
            MoveTo(-25, r.cursor[m]);
            for (int k = 0; k < n; ++k) {
                const double y1 = r.flipped[m] ? -placed[k].y1 : placed[k].y1;
                EXPECT_NEAR(Placed(k).y1, y1, 1e-9) << r.what << ", move " << m << ", line " << k;
            }
        }
        module.cancel();
    }
}

TEST_F(FittingCommandTest, FixedKindsWithoutShiftOrRevealsDrawNoBand) {
    B_ARCOBJ swing = Fitting(2, 60, 5, 10);
    Create(swing);
    CFittingCommand::fit_step = CFittingCommand::kStepDirection;
    CZemInfo::f_dsp.repainted = 1;
    MoveTo(0, 10);
    EXPECT_EQ(XorLeft(), 0u);
    EXPECT_EQ(+CZemInfo::f_dsp.repainted, 1) << "the repaint flag untouched";
}

TEST_F(FittingCommandTest, Slide1ChangesFacesWholeAtTheSideStepAndOnlyItsLeavesAtTheDirectionStep) {
    ASSERT_EQ(MakeWall({-200, 0}, {200, 0}, 60, 10, 10), 1);
    B_ARCOBJ p = Fitting(8, 30, 5, 10, 957);
    p.reveal_sizes[0] = 2;
    p.reveal_sizes[1] = 1;
    Create(p);
    const int n = LineCount();
    MoveTo(0, 0);
    ClickAt(0, 0);
    ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreateSide);
    ASSERT_EQ(LineCount(), n + 16);
    std::vector<LINE> placed;
    for (int k = 0; k < LineCount(); ++k) placed.push_back(Placed(k));

    // At rest the +y face is the nearer one to a cursor above the wall.
    MoveTo(0, 30);
    for (int k = 0; k < LineCount(); ++k) ExpectLine(Placed(k), placed[k].x1, placed[k].y1, placed[k].x2, placed[k].y2, "rest");
    // Below the frame's -y face: the whole fitting goes to the other face,
    // reveal lines and all.
    MoveTo(0, -60);
    for (int k = 0; k < LineCount(); ++k) {
        ExpectLine(Placed(k), placed[k].x1, -placed[k].y1, placed[k].x2, -placed[k].y2, "side " + std::to_string(k));
    }
    ClickAt(0, -60);
    ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kStepDirection);
    std::vector<LINE> sided;
    for (int k = 0; k < LineCount(); ++k) sided.push_back(Placed(k));
    // The direction step mirrors the leaves about the fitting's own centre
    // line; the reveal lines stay.
    const LINE a = Placed(3), b = Placed(4);
    const double own = (a.y1 + b.y1) / 2;
    const double toward = a.y1 < b.y1 ? own - 1 : own + 1;  // nearer to L3
    MoveTo(0, toward);
    for (int k = 0; k < n; ++k) {
        ExpectLine(Placed(k), sided[k].x1, 2 * own - sided[k].y1, sided[k].x2, 2 * own - sided[k].y2,
                   "leaf " + std::to_string(k));
    }
    for (int k = n; k < LineCount(); ++k) {
        ExpectLine(Placed(k), sided[k].x1, sided[k].y1, sided[k].x2, sided[k].y2, "reveal " + std::to_string(k));
    }
    module.cancel();
    EXPECT_EQ(XorLeft(), 0u);
}

// ---- The mark on the fitting under the cursor ----

TEST_F(FittingCommandTest, HoverMarksTheFittingUnderTheCursorAndKeepsItsFiguresInBlockOne) {
    auto add = [](double x0, int layer) {
        B_ARCOBJ param{};
        LINE lines[2] = {Seg({x0, 0}, {x0 + 40, 0}), Seg({x0, 10}, {x0 + 40, 10})};
        for (LINE& l : lines) l.header.layer = static_cast<int16_t>(layer);
        ASSERT_EQ(CArcObjList().MakeArcObject(&param, 2, lines, 0, nullptr), 1);
    };
    add(-100, 0);
    add(0, 0);
    add(100, 0);
    CZemInfo::_tbl->layer[3].state = 0;
    // The third fitting's first line is on a layer that is off; its second
    // line can still be hit.
    CArcObjList::data[2].lines[0].header.layer = 3;

    Start(630);
    MoveTo(-80, 0);
    EXPECT_EQ(CFittingCommand::fit_index, 0);
    EXPECT_EQ(LineCount(), 2);
    EXPECT_NEAR(Local(0).x1, -100, 1e-9);

    MoveTo(20, 10);
    EXPECT_EQ(CFittingCommand::fit_index, 1);
    EXPECT_NEAR(Local(0).x1, 0, 1e-9) << "the second refills block 1";

    MoveTo(120, 0);
    EXPECT_EQ(CFittingCommand::fit_index, 1) << "a line on a layer that is off is not hit";
    EXPECT_EQ(LineCount(), 0);
    MoveTo(120, 10);
    EXPECT_EQ(CFittingCommand::fit_index, 2);

    MoveTo(0, 100);
    EXPECT_EQ(LineCount(), 0) << "off every fitting";
    EXPECT_EQ(CFittingCommand::fit_index, 2);
}

// ---- Placing one fitting for another command ----

// A caller as the selection move is one: its own mode, its mouse events
// handed to the placement.
TEST_F(FittingCommandTest, AnotherCommandPlacesOneFittingThroughTheEntries) {
    ASSERT_EQ(MakeWall({-200, 0}, {200, 0}, 40), 1);
    CWorkList::data.mode = 258;
    CFittingCommand::fit_cmd = 631;
    const B_ARCOBJ door = Door1(60);
    CFittingCommand entry;
    EXPECT_EQ(entry.BeginPlace(&door), 1);
    EXPECT_EQ(+CWorkList::data.mode, 258) << "the mode stays the caller's";
    EXPECT_EQ(CFittingCommand::fit_cmd, 629);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreatePosition);
    EXPECT_EQ(LineCount(), OutlineLines(door));
    EXPECT_TRUE(dialog.empty()) << "the catalogue is not shown";

    const POINT at = W(0, 0);
    EXPECT_EQ(CFittingCommand().PlaceDrag(at.x, at.y), 1);
    EXPECT_EQ(CFittingCommand::fit_index, 0);
    EXPECT_GT(XorLeft(), 0u);
    EXPECT_EQ(CFittingCommand().PlaceClick(at.x, at.y), F::kStepDirection) << "a door chooses its direction next";
    EXPECT_EQ(CFittingCommand().PlaceDrag(at.x, at.y - 15), 1);

    EXPECT_EQ(CFittingCommand().Cancel(), 1);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreateParameters);
    EXPECT_EQ(XorLeft(), 0u);
    EXPECT_EQ(LineCount(), 0);
    EXPECT_EQ(dialog, (std::vector<std::string>{"hide"}));
    EXPECT_EQ(+CWorkList::data.mode, 258);
}

}  // namespace
