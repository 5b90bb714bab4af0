// The grid line commands on the recording surface: a created grid follows
// the cursor held back from the list and is stored where the click puts
// it, one undo step; the picks of the pitch edits (the last axis of a
// direction owns no pitch), each edit one undo step; the grid change of
// 604 with its angle in degrees in the dialog; cancels that leave the
// lists and the screen as before; the refusals; the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "UndoStack/UndoStack.h"
#include "structure/grid_line_command.h"
#include "structure/tests/structure_fixture.h"

namespace {

// X pitches of 30 and 30, a Y pitch of 60, signs below and left.
B_STREET SmallGrid() {
    B_STREET p{};
    p.mark_radius = 5;
    p.pitch_line_offset = 10;
    p.overall_line_offset = 10;
    p.x_side = 956;
    p.y_side = 956;
    p.x_pitch_count = 2;
    p.x_pitches[0] = 30;
    p.x_pitches[1] = 30;
    p.y_pitch_count = 1;
    p.y_pitches[0] = 60;
    p.thousands_separator = 1;
    return p;
}

class GridLineTest : public StructureSurfaceTest<CGridLineCommand> {
public:
    GridLineTest() : StructureSurfaceTest(kWindow, "/home/user/grid.zem") {}
    static constexpr HWND kWindow = 0x5f21;

    void SetUp() override {
        StructureSurfaceTest::SetUp();
        ResetGridLineHooks();
        GridLineHooks& h = GridLineCommandHooks();
        h.init_grid = [this](int id, bool show) { calls.push_back("init " + std::to_string(id) + (show ? " shown" : "")); };
        h.load_grid = [this](const B_STREET& p) {
            loaded = p;
            calls.push_back("load grid");
        };
        h.show_grid = [this](int mode) { calls.push_back("grid " + std::to_string(mode)); };
        h.set_pitch = [this](int id) { calls.push_back("pitch for " + std::to_string(id)); };
        h.load_pitch = [this](double p) { calls.push_back("pitch " + std::to_string(static_cast<int>(p))); };
        h.show_pitch = [this](int mode) { calls.push_back("pitch dialog " + std::to_string(mode)); };
    }
    void TearDown() override {
        if (module.release) module.release();
        ResetGridLineHooks();
        StructureSurfaceTest::TearDown();
    }
    void Begin(int id) {
        Start(id);
        calls.clear();
    }
    // The mouse as the dispatcher moves it: the last point kept.
    void MoveTo(double x, double y) {
        const POINT p = W(x, y);
        CZemInfo::ms.pt[2] = DPT{static_cast<double>(p.x), static_cast<double>(p.y)};
        Move(p.x, p.y);
    }
    void ClickAt(double x, double y) {
        MoveTo(x, y);
        const POINT p = W(x, y);
        Click(p.x, p.y);
    }
    int Decide(const B_STREET& p, const char* font = "") {
        std::vector<char> bytes(sizeof(B_STREET) + CGridLineCommand::kFontBytes, 0);
        std::memcpy(bytes.data(), &p, sizeof p);
        std::strncpy(bytes.data() + sizeof p, font, CGridLineCommand::kFontBytes - 1);
        return SendRecord(600, 902, bytes.data(), bytes.size());
    }
    int SendPitch(int command, double pitch) { return SendRecord(command, 902, &pitch, sizeof pitch); }
    // A stored grid at `origin` as the list makes it.
    static void Stored(DPT origin, B_STREET p = SmallGrid()) {
        p.origin = origin;
        ASSERT_EQ(CStreetList().MakeStreet(&origin, &p), 1);
    }
    static double XPitch(int g, int i) { return CStreetList::data[g].param.x_pitches[i]; }
    static int32_t XCount(int g) { return CStreetList::data[g].param.x_pitch_count; }
    static int32_t YCount(int g) { return CStreetList::data[g].param.y_pitch_count; }
    static int Steps() { return CUndoStack::UndoSteps(); }

    std::vector<std::string> calls;
    B_STREET loaded{};
};

TEST_F(GridLineTest, ACreatedGridFollowsTheCursorUntilTheClickStoresItAsOneUndoStep) {
    CPenSpec::hfig.group = 1;
    CPenSpec::hfig.layer = 3;
    Begin(600);
    EXPECT_EQ(Guide(), "パラメータを入力して「決定」ボタンを押してください。");

    // No decide yet: the click beeps and brings the dialog back.
    ClickAt(0, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"grid 1"}));
    calls.clear();

    MoveTo(-100, -50);
    ASSERT_EQ(Decide(SmallGrid()), 1);
    EXPECT_EQ(CStreetList::No, 0);  // held back while it follows
    EXPECT_EQ(CZemInfo::ms.state, 1);
    EXPECT_EQ(Guide(), "任意の位置で左ボタンを押して位置決めを行ってください。");
    surface.Clear();
    MoveTo(-80, -40);
    EXPECT_FALSE(surface.Log().empty());  // the image drawn at the cursor

    const int steps = Steps();
    ClickAt(-80, -40);
    ASSERT_EQ(CStreetList::No, 1);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(Steps(), steps + 1);
    const STREET& grid = CStreetList::data[0];
    const DPT origin = grid.param.origin;
    EXPECT_NEAR(origin.x, -80, 1.0);
    EXPECT_NEAR(origin.y, -40, 1.0);
    // The first X axis stands at the origin's x, the first Y axis at its y.
    EXPECT_NEAR(grid.lines[0].x1, origin.x, 1e-9);
    EXPECT_NEAR(grid.lines[3].y1, origin.y, 1e-9);
    EXPECT_NEAR(grid.lines[2].x1, origin.x + 60, 1e-9);
    // The grid takes the module pen's group and layer.
    EXPECT_EQ(+grid.param.group, 1);
    EXPECT_EQ(+grid.param.layer, 3);
    EXPECT_EQ(+grid.lines[0].header.group, 1);

    // The next click without a new decide places nothing.
    ClickAt(50, 50);
    EXPECT_EQ(CStreetList::No, 1);
    EXPECT_EQ(Steps(), steps + 1);

    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CStreetList::No, 0);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(CStreetList::No, 1);
        EXPECT_NEAR(CStreetList::data[0].param.origin.x, origin.x, 1e-9);
    }
}

TEST_F(GridLineTest, EscWhileAGridFollowsTakesItsImageOffAndStoresNothing) {
    Begin(600);
    MoveTo(0, 0);
    ASSERT_EQ(Decide(SmallGrid()), 1);
    MoveTo(10, 10);
    const int steps = Steps();
    surface.Clear();
    module.release();
    EXPECT_FALSE(surface.Log().empty());
    EXPECT_EQ(CStreetList::No, 0);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(CWorkList::data.mode, 0);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(GridLineTest, ASixthGridBeepsAndBringsTheDialogBack) {
    for (int k = 0; k < kStreetCapacity; ++k) Stored(DPT{-200.0 + 40 * k, 100});
    Begin(600);
    MoveTo(0, 0);
    ASSERT_EQ(Decide(SmallGrid()), 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"grid 1"}));
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(CStreetList::No, kStreetCapacity);
    // What follows is the click before a decide: the dialog again.
    ClickAt(0, 0);
    EXPECT_EQ(CStreetList::No, kStreetCapacity);
}

// The picks of the pitch commands on a grid of 3 X axes (x = 0, 30, 60)
// and 2 Y axes (y = 0, 60): the last axis of a direction owns no pitch.
TEST_F(GridLineTest, PitchPicksAcceptEveryAxisThatOwnsAPitch) {
    const struct {
        int command;
        double x, y;
        bool picked;
    } cases[] = {
        {602, 0, 30, true},   {602, 30, 30, true},  {602, 60, 30, false},
        {602, 15, 0, true},   {602, 15, 60, false}, {603, 60, 30, false},
        {603, 15, 60, false}, {603, 15, 0, true},   {601, 60, 30, true},
        {601, 15, 60, true},  {602, 100, 100, false},
    };
    Stored(DPT{0, 0});
    for (const auto& c : cases) {
        Begin(c.command);
        MoveTo(c.x, c.y);
        EXPECT_EQ(module.on_mouse(WM_MOUSEMOVE, 0, W(c.x, c.y).x, W(c.x, c.y).y), 1);
        CGridLineCommand probe;
        probe.mouse_pt = W(c.x, c.y);
        EXPECT_EQ(probe.PickAxis(), c.picked ? 1 : 0) << c.command << " at " << c.x << "," << c.y;
        module.release();
    }
}

TEST_F(GridLineTest, InsertPutsANewAxisWhereItsPreviewShowedIt) {
    Stored(DPT{0, 0});
    Start(601);
    EXPECT_EQ(calls, (std::vector<std::string>{"pitch for 601"}));
    calls.clear();
    ClickAt(0, 30);  // no pitch yet
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"pitch dialog 1"}));

    ASSERT_EQ(SendPitch(601, 10), 1);
    EXPECT_EQ(Guide(), "基準とする通り芯を左ボタンで選択してください。");
    MoveTo(0, 30);
    const LINE preview = CGridLineCommand::InsertPreview(CStreetList::data[0].lines[0], 10);
    const int steps = Steps();
    ClickAt(0, 30);
    ASSERT_EQ(XCount(0), 3);
    EXPECT_DOUBLE_EQ(XPitch(0, 0), 10);
    EXPECT_DOUBLE_EQ(XPitch(0, 1), 30);
    EXPECT_NEAR(CStreetList::data[0].lines[1].x1, preview.x1, 1e-9);
    EXPECT_NEAR(CStreetList::data[0].lines[1].y1, preview.y1, 1e-9);
    EXPECT_EQ(Steps(), steps + 1);
    // The pitch stays: the next click inserts again.
    ClickAt(0, 30);
    EXPECT_EQ(XCount(0), 4);

    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(XCount(0), 2);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(XCount(0), 3);
}

TEST_F(GridLineTest, AChangedPitchKeepsTheGridsGroupAndIsOneUndoStep) {
    CPenSpec::hfig.group = 1;
    CPenSpec::hfig.layer = 3;
    B_STREET p = SmallGrid();
    p.group = 1;
    p.layer = 3;
    Stored(DPT{0, 0}, p);
    Begin(602);
    EXPECT_EQ(Guide(), "ピッチを変更する通り芯を選択してください。");
    ClickAt(30, 30);  // X axis 1 owns the second X pitch
    EXPECT_EQ(CGridLineCommand::grid_step, CGridLineCommand::kStepPitch);
    EXPECT_EQ(calls, (std::vector<std::string>{"pitch for 602", "pitch 30"}));
    EXPECT_EQ(Guide(), "パラメータを入力して「決定」ボタンを押してください。");
    const int steps = Steps();
    ASSERT_EQ(SendPitch(602, 45), 1);
    EXPECT_DOUBLE_EQ(XPitch(0, 0), 30);
    EXPECT_DOUBLE_EQ(XPitch(0, 1), 45);
    EXPECT_EQ(+CStreetList::data[0].param.group, 1);
    EXPECT_EQ(+CStreetList::data[0].lines[2].header.group, 1);
    EXPECT_EQ(+CStreetList::data[0].lines[2].header.layer, 3);
    EXPECT_EQ(CGridLineCommand::grid_step, CGridLineCommand::kStepPick);
    EXPECT_EQ(Steps(), steps + 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_DOUBLE_EQ(XPitch(0, 1), 30);
}

TEST_F(GridLineTest, RemoveTakesAPitchAndKeepsTheOnlyOneOfADirection) {
    Stored(DPT{0, 0});
    Begin(603);
    const int steps = Steps();
    ClickAt(0, 30);
    EXPECT_EQ(XCount(0), 1);
    EXPECT_DOUBLE_EQ(XPitch(0, 0), 30);
    EXPECT_EQ(Steps(), steps + 1);
    ClickAt(15, 0);  // the only Y pitch: the list beeps and keeps it
    EXPECT_EQ(YCount(0), 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Steps(), steps + 1);
    ClickAt(100, 100);  // nothing there
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(GridLineTest, APickedGridShowsItsAngleInDegreesAndTakesTheDialogsRecord) {
    B_STREET p = SmallGrid();
    p.angle = CGridLineCommand::kPi / 6;
    Stored(DPT{0, 0}, p);
    Begin(604);
    EXPECT_EQ(Guide(), "変更する通り芯を選択してください。");
    surface.Clear();
    MoveTo(0, 0);  // the grid's origin lies on its first axes
    EXPECT_EQ(CGridLineCommand::grid_hovered, 0);
    EXPECT_FALSE(surface.Log().empty());
    ClickAt(0, 0);
    EXPECT_EQ(CGridLineCommand::grid_step, CGridLineCommand::kStepGrid);
    EXPECT_EQ(calls, (std::vector<std::string>{"load grid"}));
    EXPECT_NEAR(loaded.angle, 30, 1e-9);
    EXPECT_NEAR(CStreetList::data[0].param.angle, CGridLineCommand::kPi / 6, 1e-12);

    // Cancelled: the stored angle stays in radians.
    ASSERT_EQ(module.cancel(), 1);
    EXPECT_NEAR(CStreetList::data[0].param.angle, CGridLineCommand::kPi / 6, 1e-12);

    ClickAt(0, 0);
    B_STREET changed = loaded;
    changed.angle = 90.0 / 180 * CGridLineCommand::kPi;
    changed.y_pitch_count = 2;
    changed.y_pitches[1] = 20;
    const int steps = Steps();
    ASSERT_EQ(Decide(changed), 1);
    EXPECT_NEAR(CStreetList::data[0].param.angle, 1.5707963267949, 1e-12);
    EXPECT_EQ(YCount(0), 2);
    EXPECT_NEAR(CStreetList::data[0].param.origin.x, 0, 1e-9);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(CGridLineCommand::grid_step, CGridLineCommand::kStepPick);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(YCount(0), 1);
}

TEST_F(GridLineTest, PicksPassOverAGridOnAHiddenGroup) {
    B_STREET p = SmallGrid();
    p.group = 2;
    Stored(DPT{0, 0}, p);
    for (int id : {602, 604}) {
        Begin(id);
        ClickAt(0, 30);
        EXPECT_EQ(CGridLineCommand::grid_step, CGridLineCommand::kStepPick) << id;
        module.release();
    }
}

TEST_F(GridLineTest, TheMenuMarksTheCommandAndGreysTheDialogItemOutsideCreateAndInsert) {
    for (int id = 600; id <= 604; ++id) {
        Begin(id);
        RightClickAt(0, 0);
        ASSERT_EQ(popups.size(), 1u) << id;
        EXPECT_EQ(popups[0].menu, 181u);
        EXPECT_EQ(popups[0].checked_position, 4 + id - 600);
        const bool back = id == 600 || id == 601;
        EXPECT_EQ(popups[0].greyed, back ? std::vector<unsigned>{} : std::vector<unsigned>{560}) << id;
        popups.clear();
    }
    // A switch item starts its command, the running one again too.
    Begin(602);
    ASSERT_EQ(module.on_popup(566), 1);
    EXPECT_EQ(CWorkList::data.mode, 604);
    ASSERT_EQ(module.on_popup(566), 1);
    EXPECT_EQ(CWorkList::data.mode, 604);
    EXPECT_EQ(module.on_popup(571), 0);
    // Back to the dialog: 600 shows dialog 322 with the parameters cleared.
    Begin(600);
    MoveTo(0, 0);
    ASSERT_EQ(Decide(SmallGrid()), 1);
    calls.clear();
    ASSERT_EQ(module.on_popup(560), 1);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"grid 0", "grid 1"}));
    ClickAt(0, 0);
    EXPECT_EQ(Beeps(), 1);  // no parameters any more
}

// Esc in every step that shows something: the marks, selections and
// previews go off the screen, the dialogs of the step hide, the grid and
// the undo history stay as they were.
TEST_F(GridLineTest, EscInAnyStepLeavesTheGridAndTheHistoryAsTheyWere) {
    const struct {
        const char* what;
        int command;
        std::function<void(GridLineTest&)> steps;
        const char* hidden;
    } cases[] = {
        {"601 preview", 601, [](GridLineTest& t) { t.SendPitch(601, 10); t.MoveTo(0, 30); }, "grid 0"},
        {"602 hover", 602, [](GridLineTest& t) { t.MoveTo(0, 30); }, "grid 0"},
        {"602 picked", 602, [](GridLineTest& t) { t.ClickAt(0, 30); }, "pitch dialog 0"},
        {"603 hover", 603, [](GridLineTest& t) { t.MoveTo(15, 0); }, "grid 0"},
        {"604 hover", 604, [](GridLineTest& t) { t.MoveTo(0, 0); }, "grid 0"},
        {"604 picked", 604, [](GridLineTest& t) { t.ClickAt(0, 0); }, "grid 0"},
    };
    Stored(DPT{0, 0});
    auto* kept = new STREET(CStreetList::data[0]);
    for (const auto& c : cases) {
        Begin(c.command);
        c.steps(*this);
        const int steps = Steps();
        surface.Clear();
        calls.clear();
        module.release();
        EXPECT_FALSE(surface.Log().empty()) << c.what;  // drawn over
        EXPECT_NE(std::find(calls.begin(), calls.end(), c.hidden), calls.end()) << c.what;
        EXPECT_EQ(CStreetList::No, 1) << c.what;
        EXPECT_EQ(std::memcmp(&CStreetList::data[0], kept, sizeof(STREET)), 0) << c.what;
        EXPECT_EQ(Steps(), steps) << c.what;
        EXPECT_EQ(CZemInfo::ms.state, 0) << c.what;
        EXPECT_EQ(CWorkList::data.mode, 0) << c.what;
        EXPECT_EQ(CGridLineCommand::grid_step, CGridLineCommand::kStepPick) << c.what;
    }
    delete kept;
}

TEST_F(GridLineTest, TheCommandsPenFollowsThePenBarAndTheBarGetsItsPenBackAtTheEnd) {
    H_FIG before{};
    before.group = 3;
    before.layer = 2;
    before.colour = 0x123456;
    CPenSpec::hfig = before;
    Begin(600);
    // The pen bar's group picked while the command runs reaches the module.
    CPenSpec::hfig.group = 1;
    ASSERT_EQ(module.sync_pen(2), 1);
    EXPECT_EQ(+CGridLineCommand::grid_pen.group, 1);
    module.release();
    EXPECT_EQ(+CPenSpec::hfig.layer, 2);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x123456);
}

TEST_F(GridLineTest, APlacedGridsTextsTakeTheFontTheDialogNamedAndFontZeroForAnUnknownName) {
    _TABLE* t = CZemInfo::_tbl;
    ASSERT_NE(t, nullptr);
    const int16_t kept_count = t->head.fonts;
    const std::vector<FONT_REC> kept(t->font, t->font + (t->font != nullptr ? kept_count : 0));
    t->head.fonts = std::max<int16_t>(kept_count, 2);
    CZemInfo zem;
    ASSERT_EQ(zem.AllocLocalMemory3(), 1);
    std::copy(kept.begin(), kept.end(), t->font);
    std::snprintf(t->font[0].name, sizeof t->font[0].name, "%s", "ＭＳ ゴシック");
    std::snprintf(t->font[1].name, sizeof t->font[1].name, "%s", "ＭＳ 明朝");
    const struct {
        const char* font;
        int index;
    } cases[] = {{"ＭＳ 明朝", 1}, {"ＭＳ ゴシック", 0}, {"游明朝", 0}, {"", 0}};
    for (const auto& c : cases) {
        Begin(600);
        MoveTo(0, 0);
        ASSERT_EQ(Decide(SmallGrid(), c.font), 1);
        ClickAt(20, 20);
        ASSERT_GE(CStreetList::No, 1);
        const STREET& grid = CStreetList::data[CStreetList::No - 1];
        ASSERT_GT(grid.text_count, 0);
        for (int32_t k = 0; k < grid.text_count; ++k) EXPECT_EQ(+grid.texts[k].header.font, c.index) << c.font;
        module.release();
        CStreetList().FreeMemory();
    }
    std::copy(kept.begin(), kept.end(), t->font);
    t->head.fonts = kept_count;
}

// A repaint takes the inverted preview of 601 away; the next move must
// not invert it back, so it draws the new preview only.
TEST_F(GridLineTest, AfterARepaintTheInsertPreviewIsNotInvertedBackOntoTheScreen) {
    Stored(DPT{0, 0});
    Begin(601);
    ASSERT_EQ(SendPitch(601, 10), 1);
    MoveTo(0, 30);
    ASSERT_EQ(CGridLineCommand::Feedback().Count(CFeedback::kBand), 1);
    ASSERT_EQ(module.redraw(nullptr), 1);
    EXPECT_EQ(CGridLineCommand::Feedback().Count(), 0);
    // Esc after the repaint has no preview to take off.
    ASSERT_EQ(module.cancel(), 1);
    EXPECT_EQ(CGridLineCommand::Feedback().Count(), 0);
}

// The dimension texts are laid out in the grid's own group, also when the
// pen bar shows another group of another scale during the edit.
TEST_F(GridLineTest, AnEditLaysTheTextsOutInTheGridsOwnGroup) {
    _TABLE* t = CZemInfo::_tbl;
    const double kept_scale = t->group[3].scale_x;
    t->group[3].scale_x = t->group[3].scale_y = 0.5;
    CPenSpec::hfig.group = 1;
    B_STREET p = SmallGrid();
    p.group = 1;
    Stored(DPT{0, 0}, p);
    const TEXT first = CStreetList::data[0].texts[0];
    CPenSpec::hfig.group = 3;
    Begin(602);
    ClickAt(0, 30);
    ASSERT_EQ(SendPitch(602, 30), 1);  // the same pitch: the same grid
    const TEXT again = CStreetList::data[0].texts[0];
    EXPECT_NEAR(again.c1.x, first.c1.x, 1e-9);
    EXPECT_NEAR(again.c1.y, first.c1.y, 1e-9);
    EXPECT_NEAR(again.height, first.height, 1e-9);
    EXPECT_EQ(+CPenSpec::hfig.group, 3);
    t->group[3].scale_x = t->group[3].scale_y = kept_scale;
}

}  // namespace
