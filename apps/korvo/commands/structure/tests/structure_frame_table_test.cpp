// The six structure modules held to the rules they share, one row each:
// starts that take only the module's own ids, the contract's answers, the
// cancel and the end of a command giving the pen bar back, the pen hook for
// every code, the menu's marks and greyed items, its common items, command
// switches and parameter item, the right button in a placing step, the
// window rectangle of the picking commands, and the plumbing of the dialogs
// (made once, Enter, Esc, the close box, the control colours). What each
// module does beyond these is left to its own tests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "shared/pillar_command.h"
#include "structure/arch_symbol_command.h"
#include "structure/arch_symbol_command_register.h"
#include "structure/arch_symbol_dlg.h"
#include "structure/body_command.h"
#include "structure/body_dlg.h"
#include "structure/fitting_mark_dlg.h"
#include "structure/grid_line_command.h"
#include "structure/grid_line_command_register.h"
#include "structure/grid_line_dlg.h"
#include "structure/grid_pitch_dlg.h"
#include "structure/pillar_dlg.h"
#include "structure/pillar_steps.h"
#include "structure/stair_command.h"
#include "structure/stair_command_register.h"
#include "structure/stair_dlg.h"
#include "structure/steel_pillar_command.h"
#include "structure/steel_pillar_command_register.h"
#include "structure/steel_pillar_dlg.h"
#include "structure/tests/frame_table_fixture.h"

namespace {

void NoHooks() {}
// The bytes of `head` followed by `tail` zero bytes.
template <typename T>
std::vector<uint8_t> Bytes(const T& head, size_t tail = 0) {
    std::vector<uint8_t> bytes(sizeof head + tail, 0);
    std::memcpy(bytes.data(), &head, sizeof head);
    return bytes;
}

// One X pitch and one Y pitch of 100.
std::vector<uint8_t> SmallGrid() {
    B_STREET s{};
    s.mark_radius = 2;
    s.pitch_line_offset = 3;
    s.overall_line_offset = 3;
    s.x_pitch_count = 1;
    s.y_pitch_count = 1;
    s.x_side = 956;
    s.y_side = 956;
    s.x_pitches[0] = 100;
    s.y_pitches[0] = 100;
    return Bytes(s, CGridLineCommand::kFontBytes);
}

// A centred square SRC pillar of 20.
std::vector<uint8_t> SquarePillar() {
    struct {
        int32_t batch = 0, shape = 1, automatic = 1;
        B_PILLAR record{};
    } p;
    std::strcpy(p.record.material, "SRC");
    p.record.size_x = 20;
    p.record.size_y = 20;
    p.record.finish = 2;
    return Bytes(p);
}

// An H section 100 by 50, offsets taken automatically.
std::vector<uint8_t> HSection() {
    struct {
        B_STEEL record{};
        int32_t automatic = 1;
    } p;
    const double sizes[5] = {100, 50, 5, 7, 0};
    for (int k = 0; k < 5; ++k) p.record.sizes[k] = sizes[k];
    return Bytes(p);
}

std::vector<uint8_t> BodyHead() {
    KUTAI_HEAD h{};
    std::strcpy(h.kind, "SRC");
    h.finish = 20;
    return Bytes(h);
}

std::vector<uint8_t> RingSizes() {
    const double sizes[4] = {10, 5, 10, 5};
    return Bytes(sizes);
}

void Type(CDialog& dialog, int id, const char* text) { ASSERT_TRUE(SetDialogEditText(dialog, id, text)); }
void TypeZero(CDialog& dialog, int id) { Type(dialog, id, "0"); }

// The rows' fields in FrameRow's order, named on this first one.
const FrameRow kGrid{
    "grid_lines",                                       // name
    [] { return BindModule<CGridLineCommand>(); },      // bind
    {{600, 4, {}}, {601, 5, {}}, {602, 6, {560}}, {603, 7, {560}}, {604, 8, {560}}},  // commands
    {599, 605},                                         // foreign ids
    181,                                                // menu
    "通り芯",                                           // pen name
    [] { return CGridLineCommand::grid_pen; },          // pen
    nullptr,                                            // finish pen
    0,                                                  // finish's least width
    [] { return CGridLineCommand::grid_step; },         // step
    561,                                                // reset item
    560,                                                // parameter item
    false,                                              // a greyed parameter item beeps
    562,                                                // first switch item
    {600, 601, 602, 603, 604},                          // switch ids
    SameCommand::kRestarts,                             // switching to the running command
    567,                                                // pen palette item
    0,                                                  // window command
    true,                                               // Esc runs the cancel
    true,                                               // the cancel counts the screen repainted
    InstallGridLineHooks,                               // install
    ResetGridLineHooks,                                 // reset
    {{322, 600, []() -> CDialog& { return GridLineDialog(); },
      [](CDialog&) {}, nullptr, 0},  // a new grid has no pitches yet
     {330, 601, []() -> CDialog& { return GridPitchDialog(); },
      [](CDialog& d) { TypeZero(d, CGridPitchDlg::kPitch); },
      [](CDialog& d) { Type(d, CGridPitchDlg::kPitch, "100"); }, CGridLineCommand::kStepPick}},  // dialogs
    600,                                                // placing command
    SmallGrid,                                          // its record
    {},                                                 // its clicks
    false,                                              // the right button there cancels
};

const FrameRow kPillars{
    "pillars",
    [] { return BindModule<CPillarCommand>(); },
    {{622, 3, {}}, {623, 4, {561}}, {624, 5, {561}}, {625, 6, {561}}},
    {621, 626},
    183,
    "柱",
    [] { return CPillarCommand::pil_pen.attributes; },
    [] { return CPillarCommand::pil_finish; },
    2,
    [] { return CPillarCommand::pil_step; },
    560,
    561,
    true,
    562,
    {622, 623, 624, 625},
    SameCommand::kBeeps,
    566,
    623,
    true,
    false,
    NoHooks,
    NoHooks,
    {{323, 622, []() -> CDialog& { return CPillarCommand::Dialog(); },
      [](CDialog& d) { TypeZero(d, CPillarDlg::kSizeX); },
      [](CDialog& d) { Type(d, CPillarDlg::kSizeX, "30"); }, pillar_steps::kCreatePlace}},
    622,
    SquarePillar,
    {},
    true,
};

const FrameRow kSteel{
    "steel_pillars",
    [] { return BindModule<CSteelPillarCommand>(); },
    {{635, 3, {}}, {636, 4, {561}}, {637, 5, {561}}, {638, 6, {561}}},
    {634, 639},
    183,
    "鉄骨柱",
    [] { return CSteelPillarCommand::stl_pen.attributes; },
    nullptr,
    0,
    [] { return CSteelPillarCommand::stl_step; },
    560,
    561,
    true,
    562,
    {635, 636, 637, 638},
    SameCommand::kBeeps,
    566,
    636,
    true,
    false,
    InstallSteelPillarHooks,
    ResetSteelHooks,
    {{326, 635, []() -> CDialog& { return SteelPillarDialog(); },
      [](CDialog& d) { TypeZero(d, CSteelPillarDlg::kDimensionFields[0]); }, nullptr, 0}},
    635,
    HSection,
    {},
    true,
};

const FrameRow kStairs{
    "stairs",
    [] { return BindModule<CStairCommand>(); },
    {{652, 2, {}}, {653, 3, {}}, {654, 4, {}}},
    {651, 655},
    155,
    "階段",
    [] { return CStairCommand::st_pen.attributes; },
    nullptr,
    0,
    [] { return CStairCommand::st_step; },
    560,
    0,
    false,
    561,
    {652, 653, 654},
    SameCommand::kIgnored,
    564,
    653,
    true,
    false,
    InstallStairHooks,
    ResetStairHooks,
    // Shown after the three base points, not at the start.
    {{150, 652, []() -> CDialog& { return CStairDlg::Instance(); },
      [](CDialog& d) { TypeZero(d, CStairDlg::kSteps1); },
      [](CDialog& d) {
          Type(d, CStairDlg::kSteps1, "10");
          Type(d, CStairDlg::kSteps2, "10");
      },
      CStairCommand::kBasePoint1,
      {{0, -250}, {200, -246}, {30, 100}}}},
    652,
    nullptr,
    {{0, -250}},
    false,
};

const FrameRow kBodies{
    "bodies",
    [] { return BindModule<CBodyCommand>(); },
    {{649, 4, {564}}, {650, 5, {564}}, {651, 6, {564}}},
    {648, 652},
    213,
    "躯体",
    [] { return CBodyCommand::pen.attributes; },
    [] { return CBodyCommand::finish_pen; },
    0,
    [] { return CBodyCommand::body_step; },
    560,
    0,
    false,
    561,
    {649, 650, 651},
    SameCommand::kIgnored,
    565,
    650,
    true,
    false,
    NoHooks,
    NoHooks,
    {{156, 649, []() -> CDialog& { return BodyDialog(); }, nullptr, [](CDialog&) {}, CBodyCommand::kVertex}},
    649,
    BodyHead,
    {{0, 0}},
    false,
};

const FrameRow kSymbols{
    "symbols",
    [] { return BindModule<CArchSymbolCommand>(); },
    {{639, 3, {}},
     {640, 4, {561}},
     {641, 3, {}},
     {642, 3, {}},
     {643, 3, {}},
     {644, 3, {}},
     {645, 3, {}},
     {646, -1, {561}}},
    {638, 647},
    107,
    "記号",
    [] { return CArchSymbolCommand::sym_pen; },
    nullptr,
    0,
    [] { return CArchSymbolCommand::sym_step; },
    560,
    561,
    true,
    562,
    {639, 640},
    SameCommand::kBeeps,
    565,
    640,
    false,
    true,
    InstallArchSymbolHooks,
    ResetArchSymbolHooks,
    {{328, 639, []() -> CDialog& { return FittingMarkDialog(); }, nullptr, [](CDialog&) {},
      CArchSymbolCommand::kStepPlace},
     {244, 641, []() -> CDialog& { return ArchSymbolDialog(); }, nullptr, [](CDialog&) {},
      CArchSymbolCommand::kStepPlace}},
    641,
    RingSizes,
    {},
    true,
};

}  // namespace

std::vector<const FrameRow*> FrameTableTest::all_rows{&kGrid, &kPillars, &kSteel, &kStairs, &kBodies, &kSymbols};

namespace {

// ---- Start, release and the pen ----

TEST_P(FrameTableTest, StartTakesItsOwnIdsOnly) {
    const FrameRow& row = Row();
    for (const FrameCommand& c : row.commands) {
        SCOPED_TRACE(c.id);
        CZemInfo::ms.state = 1;
        FillGuideBuffer("left over");
        ASSERT_EQ(module.start(c.id), 1);
        EXPECT_EQ(CWorkList::data.mode, c.id);
        EXPECT_EQ(Step(), 1);
        EXPECT_EQ(CZemInfo::ms.state, 0);
        EXPECT_TRUE(GuideBufferHolds("")) << "the guide buffer is cleared";
        EXPECT_EQ(+CNavigate::buf_navi.x, 0);
    }
    // Ids beside the module's (some of them another module's) change nothing.
    const int running = row.commands.front().id;
    ASSERT_EQ(module.start(running), 1);
    const H_FIG pen = CPenSpec::hfig;
    for (int id : row.foreign) {
        SCOPED_TRACE(id);
        FillGuideBuffer("kept");
        EXPECT_EQ(module.start(id), 0);
        EXPECT_EQ(CWorkList::data.mode, running);
        EXPECT_TRUE(GuideBufferHolds("kept"));
        EXPECT_TRUE(SamePen(CPenSpec::hfig, pen));
    }
}

TEST_P(FrameTableTest, ReleaseEndsEveryCommandAndGivesThePenBarBack) {
    H_FIG user{};
    user.group = 1;
    user.layer = 2;
    user.colour = 0x123456;
    user.line_kind = 3;
    user.line_width = 4;
    for (const FrameCommand& c : Row().commands) {
        SCOPED_TRACE(c.id);
        CPenSpec::hfig = user;
        ASSERT_EQ(module.start(c.id), 1);
        CZemInfo::ms.pt[0] = DPT{5, 6};
        CZemInfo::ms.pt[1] = DPT{7, 8};
        CZemInfo::ms.pt[2] = DPT{9, 10};
        CZemInfo::f_dsp.repainted = 0;
        ASSERT_EQ(module.release(), 1);
        EXPECT_EQ(CWorkList::data.mode, 0);
        EXPECT_EQ(CZemInfo::ms.state, 0);
        EXPECT_EQ(+CZemInfo::ms.pt[0].x, 0);
        EXPECT_EQ(+CZemInfo::ms.pt[1].y, 0);
        EXPECT_EQ(+CZemInfo::ms.pt[2].x, 9) << "the last cursor is the dispatcher's";
        EXPECT_EQ(CZemInfo::f_dsp.repainted, 1);
        EXPECT_TRUE(SamePen(CPenSpec::hfig, user));
        // Once ended, the hook no longer gives anything back.
        CPenSpec::hfig = PenUnlike(user, 1);
        ASSERT_EQ(module.sync_pen(-1), 1);
        EXPECT_TRUE(SamePen(CPenSpec::hfig, PenUnlike(user, 1)));
    }
}

TEST_P(FrameTableTest, SwitchingCommandsFromTheMenuStillEndsOnTheUsersPen) {
    const FrameRow& row = Row();
    H_FIG user{};
    user.group = 1;
    user.colour = 0x0f0e0d;
    user.line_width = 2;
    for (size_t k = 0; k < row.switch_ids.size(); ++k) {
        const int target = row.switch_ids[k];
        const int from = row.switch_ids[(k + 1) % row.switch_ids.size()];
        SCOPED_TRACE(target);
        CPenSpec::hfig = user;
        ASSERT_EQ(module.start(from), 1);
        EXPECT_EQ(module.on_popup(row.first_switch + static_cast<unsigned>(k)), 1);
        EXPECT_EQ(CWorkList::data.mode, target);
        EXPECT_EQ(Step(), 1);
        ASSERT_EQ(module.release(), 1);
        EXPECT_TRUE(SamePen(CPenSpec::hfig, user));
    }
    EXPECT_EQ(beeps, 0);
}

TEST_P(FrameTableTest, ThePenHookFollowsEachAttributeAndReloadsTheWholePen) {
    const FrameRow& row = Row();
    PEN_TABLE& pens = CPenSpec::_pen;
    std::memset(&pens, 0, sizeof pens);
    pens.count = 4;
    auto assign = [&pens](int k, const char* name, int32_t layer, int kind, int width, int32_t colour) {
        std::strcpy(reinterpret_cast<char*>(pens.pen[k].dialog_data), name);
        pens.pen[k].layer_index = layer;
        pens.pen[k].line_kind = static_cast<uint8_t>(kind);
        pens.pen[k].line_width = static_cast<uint8_t>(width);
        pens.pen[k].colour = colour;
    };
    assign(0, "別の命令", 0x10001, 1, 1, 0x111111);
    assign(1, row.pen_name, 0x70003, 4, 5, 0x0a0b0c);  // low 16 bits: layer 3
    assign(2, row.pen_name, 0x00005, 2, 2, 0x222222);  // the first one counts
    assign(3, "仕上げ線", 0x00004, 6, 1, 0x333333);

    H_FIG bar{};
    bar.group = 2;
    bar.layer = 1;
    bar.colour = 0x444444;
    bar.line_kind = 1;
    bar.line_width = 1;
    CPenSpec::hfig = bar;
    ASSERT_EQ(module.start(row.commands.front().id), 1);
    H_FIG pen = row.pen();
    EXPECT_EQ(+pen.group, 2) << "the group stays the pen bar's";
    EXPECT_EQ(+pen.layer, 3);
    EXPECT_EQ(+pen.line_kind, 4);
    EXPECT_EQ(+pen.line_width, 5);
    EXPECT_EQ(+pen.colour, 0x0a0b0c);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x0a0b0c) << "the pen bar shows the module's pen";
    if (row.finish != nullptr) {
        const H_FIG finish = row.finish();
        EXPECT_EQ(+finish.layer, 4);
        EXPECT_EQ(+finish.line_kind, 6);
        EXPECT_EQ(+finish.line_width, std::max(1, row.finish_min_width));
        EXPECT_EQ(+finish.colour, 0x333333);
    }

    // One attribute picked in the pen bar: only that one follows.
    for (int code = 2; code <= 6; ++code) {
        SCOPED_TRACE(code);
        const H_FIG before = row.pen();
        const H_FIG picked = PenUnlike(before, code);
        CPenSpec::hfig = picked;
        ASSERT_EQ(module.sync_pen(code), 1);
        const H_FIG after = row.pen();
        EXPECT_EQ(+after.group, code == 2 ? +picked.group : +before.group);
        EXPECT_EQ(+after.layer, code == 3 ? +picked.layer : +before.layer);
        EXPECT_EQ(+after.line_kind, code == 4 ? +picked.line_kind : +before.line_kind);
        EXPECT_EQ(+after.line_width, code == 5 ? +picked.line_width : +before.line_width);
        EXPECT_EQ(+after.colour, code == 6 ? +picked.colour : +before.colour);
        if (row.finish != nullptr && code == 6) {
            EXPECT_EQ(+row.finish().colour, +picked.colour);
        }
    }

    // A whole pen picked: the group from the bar, the rest from the table.
    H_FIG whole = PenUnlike(bar, 9);
    whole.group = 1;
    CPenSpec::hfig = whole;
    ASSERT_EQ(module.sync_pen(1), 1);
    pen = row.pen();
    EXPECT_EQ(+pen.group, 1);
    EXPECT_EQ(+pen.layer, 3);
    EXPECT_EQ(+pen.line_kind, 4);
    EXPECT_EQ(+pen.line_width, 5);
    EXPECT_EQ(+pen.colour, 0x0a0b0c);

    // Another module's mode: -1 gives nothing back.
    CWorkList::data.mode = 606;
    CPenSpec::hfig = bar;
    ASSERT_EQ(module.sync_pen(-1), 1);
    EXPECT_TRUE(SamePen(CPenSpec::hfig, bar));
    CWorkList::data.mode = static_cast<int16_t>(row.commands.front().id);

    // The end gives back what the pen bar showed at the last pick.
    CPenSpec::hfig = whole;
    ASSERT_EQ(module.sync_pen(1), 1);
    CPenSpec::hfig = PenUnlike(whole, 3);
    ASSERT_EQ(module.release(), 1);
    EXPECT_TRUE(SamePen(CPenSpec::hfig, whole));
}

TEST_P(FrameTableTest, TheContractAnswersForItsThreeMouseMessagesAndItsOwnCodes) {
    const FrameRow& row = Row();
    H_FIG user{};
    user.colour = 0x405060;
    user.line_width = 2;
    for (const FrameCommand& c : row.commands) {
        SCOPED_TRACE(c.id);
        CPenSpec::hfig = user;
        Start(c.id);
        EXPECT_FALSE(Guide().empty()) << "every first step has its guide";
        const POINT at = W(-150, 100);
        for (int message : {514, 515, 517, 519, 522}) EXPECT_EQ(module.on_mouse(message, 0, at.x, at.y), 0) << message;
        EXPECT_EQ(module.on_mouse(WM_MOUSEMOVE, 0, at.x, at.y), 1);
        EXPECT_EQ(CWorkList::data.mode, c.id);
        EXPECT_EQ(SendRecord(c.id, 777), 0) << "a code the module does not know";
        EXPECT_EQ(CWorkList::data.mode, c.id);
        // The cancel code of its dialogs ends the command as Esc does.
        EXPECT_EQ(SendRecord(c.id, 323), 1);
        EXPECT_EQ(CWorkList::data.mode, 0);
        EXPECT_TRUE(SamePen(CPenSpec::hfig, user));
    }
}

TEST_P(FrameTableTest, CancelGoesBackToTheFirstStepOfTheSameCommand) {
    const FrameRow& row = Row();
    for (const FrameCommand& c : row.commands) {
        SCOPED_TRACE(c.id);
        Start(c.id);
        CZemInfo::f_dsp.repainted = 0;
        EXPECT_EQ(module.cancel(), 1);
        EXPECT_EQ(CWorkList::data.mode, c.id);
        EXPECT_EQ(Step(), 1);
        EXPECT_EQ(CZemInfo::ms.state, 0);
        EXPECT_EQ(CZemInfo::f_dsp.repainted, row.cancel_repaints ? 1 : 0);
    }
}

// The dispatcher hides every module's dialogs before any start: only the
// module whose command ends gives the pen bar back.
TEST_P(FrameTableTest, HidingEveryModulesDialogsGivesThePenBackOnlyForTheRunningOne) {
    const FrameRow& row = Row();
    H_FIG user{};
    user.group = 1;
    user.colour = 0x0c0b0a;
    user.line_kind = 2;
    for (const FrameRow* other : all_rows) {
        if (other == &row) continue;
        SCOPED_TRACE(other->name);
        CPenSpec::hfig = user;
        const ModuleBinding them = other->bind();
        ASSERT_EQ(them.start(other->commands.front().id), 1);
        // The pen bar changed in between: the running module's hook kept it.
        CPenSpec::hfig.colour = 0x00ff00;
        ASSERT_EQ(them.sync_pen(6), 1);
        const H_FIG shown = CPenSpec::hfig;
        ASSERT_EQ(module.hide_dialog(), 1);
        EXPECT_TRUE(SamePen(CPenSpec::hfig, shown)) << "a module not running leaves the pen bar alone";
        ASSERT_EQ(them.hide_dialog(), 1);
        EXPECT_TRUE(SamePen(CPenSpec::hfig, shown)) << "the running module gives back what the bar showed last";
        ASSERT_EQ(them.release(), 1);
        // The other way round: the pen the other module kept stays with it.
        CPenSpec::hfig = user;
        ASSERT_EQ(module.start(row.commands.front().id), 1);
        const H_FIG bar = PenUnlike(shown, 4);
        CPenSpec::hfig = bar;
        ASSERT_EQ(module.sync_pen(5), 1);
        ASSERT_EQ(them.hide_dialog(), 1);
        EXPECT_TRUE(SamePen(CPenSpec::hfig, bar));
        ASSERT_EQ(module.hide_dialog(), 1);
        EXPECT_TRUE(SamePen(CPenSpec::hfig, bar));
        ASSERT_EQ(module.release(), 1);
    }
}

// Another module's command started while this one runs, as the dispatcher
// does it (every module's dialogs hidden, this one cancelled, the other
// started), ends on the user's pen, each module's own pen shown meanwhile.
TEST_P(FrameTableTest, AnotherModuleStartedInBetweenStillEndsOnTheUsersPen) {
    const FrameRow& row = Row();
    PEN_TABLE& pens = CPenSpec::_pen;
    std::memset(&pens, 0, sizeof pens);
    pens.count = static_cast<int32_t>(all_rows.size());
    for (size_t k = 0; k < all_rows.size(); ++k) {
        std::strcpy(reinterpret_cast<char*>(pens.pen[k].dialog_data), all_rows[k]->pen_name);
        pens.pen[k].colour = static_cast<int32_t>(0x100000 * (k + 1));
        pens.pen[k].line_width = 2;
    }
    auto colour_of = [&pens](const FrameRow& r) {
        for (int k = 0; k < pens.count; ++k) {
            if (std::strcmp(reinterpret_cast<const char*>(pens.pen[k].dialog_data), r.pen_name) == 0) {
                return +pens.pen[k].colour;
            }
        }
        return -1;
    };
    H_FIG user{};
    user.group = 1;
    user.colour = 0x000077;
    user.line_width = 1;
    for (const FrameRow* other : all_rows) {
        if (other == &row) continue;
        SCOPED_TRACE(other->name);
        CPenSpec::hfig = user;
        ASSERT_EQ(module.start(row.commands.front().id), 1);
        EXPECT_EQ(+CPenSpec::hfig.colour, colour_of(row));
        for (const FrameRow* r : all_rows) ASSERT_EQ(r->bind().hide_dialog(), 1);
        ASSERT_EQ(module.cancel(), 1);
        const ModuleBinding them = other->bind();
        ASSERT_EQ(them.start(other->commands.front().id), 1);
        EXPECT_EQ(+CPenSpec::hfig.colour, colour_of(*other));
        ASSERT_EQ(them.release(), 1);
        EXPECT_TRUE(SamePen(CPenSpec::hfig, user));
    }
}

// ---- The menu ----

TEST_P(FrameTableTest, TheMenuMarksTheRunningCommandAndGreysWhatDoesNotApply) {
    const FrameRow& row = Row();
    for (const FrameCommand& c : row.commands) {
        SCOPED_TRACE(c.id);
        Start(c.id);
        RightClickAt(-150, 100);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].menu, row.menu);
        EXPECT_EQ(popups[0].checked_position, c.checked);
        std::vector<unsigned> greyed = popups[0].greyed;
        std::sort(greyed.begin(), greyed.end());
        EXPECT_EQ(greyed, c.greyed);
        EXPECT_EQ(CWorkList::data.mode, c.id);
    }
    EXPECT_EQ(beeps, 0);
}

TEST_P(FrameTableTest, TheRightButtonInAPlacingStepCancelsOrShowsTheMenu) {
    const FrameRow& row = Row();
    Start(row.placing);
    if (row.placing_record != nullptr) {
        const std::vector<uint8_t> record = row.placing_record();
        ASSERT_EQ(SendRecord(row.placing, 902, record.data(), record.size()), 1);
    }
    MoveTo(40, 30);
    for (const DPT& p : row.placing_clicks) ClickAt(p.x, p.y);
    MoveTo(50, 40);
    const int step = Step();
    const int state = CZemInfo::ms.state;
    ASSERT_TRUE(step > 1 || state == 1) << "the placing step is reached";
    RightClickAt(50, 40);
    EXPECT_EQ(CWorkList::data.mode, row.placing);
    if (row.placing_right_cancels) {
        EXPECT_TRUE(popups.empty());
        EXPECT_EQ(Step(), 1);
        EXPECT_EQ(CZemInfo::ms.state, 0);
    } else {
        EXPECT_EQ(popups.size(), 1u);
        EXPECT_EQ(Step(), step);
        EXPECT_EQ(CZemInfo::ms.state, state);
    }
    EXPECT_EQ(beeps, 0);
}

// Esc in a placing step takes everything the step inverted off the screen.
// The stairs and bodies still leave the cursor's point sign, and the
// symbols end without a cancel: not in this one yet.
using FrameEscTest = FrameTableTest;

TEST_P(FrameEscTest, EscInAPlacingStepLeavesNothingInvertedOnTheScreen) {
    const FrameRow& row = Row();
    Start(row.placing);
    surface.Clear();
    if (row.placing_record != nullptr) {
        const std::vector<uint8_t> record = row.placing_record();
        ASSERT_EQ(SendRecord(row.placing, 902, record.data(), record.size()), 1);
    }
    MoveTo(40, 30);
    for (const DPT& p : row.placing_clicks) ClickAt(p.x, p.y);
    MoveTo(50, 40);
    MoveTo(60, 45);
    const size_t shown = InvertedLeft();
    ASSERT_EQ(module.release(), 1);
    EXPECT_EQ(CWorkList::data.mode, 0);
    EXPECT_EQ(InvertedLeft(), 0u) << shown << " inverted before";
}

TEST_P(FrameTableTest, AMenuThatCannotBeShownLeavesTheCommandAtItsFirstStep) {
    const FrameRow& row = Row();
    StructureFrameHooks().popup = [](const StructurePopup&) { return 0; };
    for (const FrameCommand& c : row.commands) {
        SCOPED_TRACE(c.id);
        Start(c.id);
        RightClickAt(-150, 100);
        EXPECT_EQ(CWorkList::data.mode, c.id);
        EXPECT_EQ(Step(), 1);
        EXPECT_EQ(CZemInfo::ms.state, 0);
    }
}

TEST_P(FrameTableTest, TheCommonItemsStartTheInterruptToolsAndSetTheTouchFlags) {
    const FrameRow& row = Row();
    const int id = row.commands.front().id;
    Start(id);
    EXPECT_EQ(module.on_popup(row.reset_item), 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(CWorkList::data.mode, id);

    EXPECT_EQ(module.on_popup(row.pen_item), 1);
    EXPECT_EQ(module.on_popup(row.pen_item + 1), 1);
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    CZemInfo zem;
    zem.ClearTouchLayerFlag();
    zem.ClearTouchAttrFlag();
    EXPECT_EQ(module.on_popup(row.pen_item + 2), 1);
    EXPECT_EQ(zem.TouchedLayer(), 1);
    EXPECT_EQ(zem.TouchedAttr(), 0);
    EXPECT_EQ(module.on_popup(row.pen_item + 3), 1);
    EXPECT_EQ(zem.TouchedAttr(), 1);

    // Items the menu does not hold.
    EXPECT_EQ(module.on_popup(row.pen_item + 4), 0);
    EXPECT_EQ(module.on_popup(599), 0);
    EXPECT_EQ(CWorkList::data.mode, id);
    EXPECT_EQ(beeps, 0);
}

TEST_P(FrameTableTest, AGreyedParameterItemChosenAllTheSameChangesNothing) {
    const FrameRow& row = Row();
    if (row.parameter_item == 0) return;  // the module's menu has no such item
    for (const FrameCommand& c : row.commands) {
        const bool greyed = std::find(c.greyed.begin(), c.greyed.end(), row.parameter_item) != c.greyed.end();
        if (!greyed) continue;
        SCOPED_TRACE(c.id);
        Start(c.id);
        beeps = 0;
        EXPECT_EQ(module.on_popup(row.parameter_item), 1);
        EXPECT_EQ(CWorkList::data.mode, c.id);
        EXPECT_EQ(Step(), 1);
        EXPECT_EQ(beeps, row.greyed_parameter_beeps ? 1 : 0);
    }
}

TEST_P(FrameTableTest, TheParameterItemGivesThePlacingUpAndShowsTheDialogAgain) {
    const FrameRow& row = Row();
    if (row.parameter_item == 0) return;  // the module's menu has no such item
    row.install();
    const FrameDialog* dialog = nullptr;
    for (const FrameDialog& d : row.dialogs) dialog = d.command == row.placing ? &d : dialog;
    ASSERT_NE(dialog, nullptr);
    Start(row.placing);
    const std::vector<uint8_t> record = row.placing_record();
    ASSERT_EQ(SendRecord(row.placing, 902, record.data(), record.size()), 1);
    CDialog& w = dialog->window();
    w.ShowWindow(SW_HIDE);  // as the dialog's own decide leaves it
    MoveTo(50, 40);
    EXPECT_EQ(module.on_popup(row.parameter_item), 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(CWorkList::data.mode, row.placing);
    EXPECT_TRUE(w.IsWindowVisible()) << dialog->dialog;
    EXPECT_EQ(beeps, 0);
}

TEST_P(FrameTableTest, SwitchingToTheRunningCommandRestartsRefusesOrIsIgnored) {
    const FrameRow& row = Row();
    for (size_t k = 0; k < row.switch_ids.size(); ++k) {
        const int id = row.switch_ids[k];
        SCOPED_TRACE(id);
        Start(id);
        beeps = 0;
        FillGuideBuffer("before the item");
        EXPECT_EQ(module.on_popup(row.first_switch + static_cast<unsigned>(k)), 1);
        EXPECT_EQ(CWorkList::data.mode, id);
        EXPECT_EQ(Step(), 1);
        // Only a start clears the guide buffer.
        EXPECT_EQ(GuideBufferHolds(""), row.same == SameCommand::kRestarts);
        EXPECT_EQ(beeps, row.same == SameCommand::kBeeps ? 1 : 0);
    }
}

// ---- The window rectangle ----

TEST_P(FrameTableTest, AWindowFollowsTheCursorAndIsTakenOffByTheRightButtonAndByEsc) {
    const FrameRow& row = Row();
    if (row.window_command == 0) return;  // the module picks by no window
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how == 0 ? "right button" : how == 1 ? "Esc" : "reset item");
        Start(row.window_command);
        surface.Clear();
        ClickAt(-100, 60);
        ASSERT_EQ(CZemInfo::ms.state, 1) << "a click on nothing opens the window";
        const POINT first = W(-100, 60);
        EXPECT_EQ(+CZemInfo::ms.pt[0].x, first.x);
        EXPECT_EQ(+CZemInfo::ms.pt[1].y, first.y);
        // A scroll moves the kept corner along with the drawing.
        CZemInfo::Move.y += 10;
        const POINT scrolled = W(-100, 60);
        MoveTo(-40, 20);
        const POINT second = W(-40, 20);
        EXPECT_EQ(+CZemInfo::ms.pt[0].y, scrolled.y);
        EXPECT_EQ(+CZemInfo::ms.pt[1].x, second.x);
        EXPECT_TRUE(RectangleDrawn(scrolled, second, true));
        surface.Clear();
        if (how == 0) {
            RightClickAt(-40, 20);
            EXPECT_TRUE(popups.empty()) << "closing the window shows no menu";
            EXPECT_EQ(CWorkList::data.mode, row.window_command);
        } else if (how == 1) {
            ASSERT_EQ(module.release(), 1);
            EXPECT_EQ(CWorkList::data.mode, 0);
        } else {
            EXPECT_EQ(module.on_popup(row.reset_item), 1);
            EXPECT_EQ(CWorkList::data.mode, row.window_command);
        }
        EXPECT_EQ(CZemInfo::ms.state, 0);
        // Taken off by drawing it once more inverted, also by an Esc that
        // runs no cancel of the module's: painting it over in the
        // background's colour would cut the figures it crossed.
        EXPECT_TRUE(RectangleDrawn(scrolled, second, true)) << "drawn once more, inverting";
        EXPECT_FALSE(RectangleDrawn(scrolled, second, false)) << "nothing painted over in the background colour";
        CZemInfo::Move.y -= 10;
        // The next right button, with the window closed, shows the menu.
        if (how == 0) {
            RightClickAt(-40, 20);
            EXPECT_EQ(popups.size(), 1u);
        }
    }
}

// ---- The dialogs ----

// Each module's dialogs as the program binds them: every start makes them
// all (hidden), shows the one its command starts with, and makes no second
// window when it starts again.
using FrameDialogsMadeTest = FrameTableTest;

TEST_P(FrameDialogsMadeTest, AStartMakesTheDialogsOnceAndShowsItsOwn) {
    const FrameRow& row = Row();
    row.install();
    for (const FrameCommand& c : row.commands) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(module.start(c.id), 1);
        for (const FrameDialog& d : row.dialogs) {
            SCOPED_TRACE(d.dialog);
            CDialog& w = d.window();
            EXPECT_NE(w.GetSafeHwnd(), 0u) << "made at the start";
            if (d.command == c.id && d.clicks.empty()) {
                EXPECT_TRUE(w.IsWindowVisible());
            }
        }
        ASSERT_EQ(module.release(), 1);
    }
    for (const FrameDialog& d : row.dialogs) {
        SCOPED_TRACE(d.dialog);
        BringUp(d);
        CDialog& w = d.window();
        const HWND made = w.GetSafeHwnd();
        ASSERT_EQ(module.hide_dialog(), 1);
        EXPECT_FALSE(w.IsWindowVisible());
        BringUp(d);
        EXPECT_EQ(w.GetSafeHwnd(), made);
        ASSERT_EQ(module.release(), 1);
    }
}

// The dispatcher hides every module's dialogs before any start, also of
// modules never started: a dialog never made stays unmade.
TEST_P(FrameTableTest, HidingDialogsThatWereNeverMadeMakesNone) {
    const FrameRow& row = Row();
    row.install();
    for (const FrameDialog& d : row.dialogs) {
        if (d.window().GetSafeHwnd() != 0) d.window().DestroyWindow();
    }
    const H_FIG pen = CPenSpec::hfig;
    EXPECT_EQ(module.hide_dialog(), 1);
    for (const FrameDialog& d : row.dialogs) EXPECT_EQ(d.window().GetSafeHwnd(), 0u) << d.dialog;
    EXPECT_TRUE(SamePen(CPenSpec::hfig, pen));
    EXPECT_EQ(CWorkList::data.mode, 0);
}

TEST_P(FrameTableTest, CancelEscAndTheCloseBoxEndTheCommandAlike) {
    const FrameRow& row = Row();
    row.install();
    H_FIG user{};
    user.group = 1;
    user.colour = 0x102030;
    user.line_width = 3;
    for (const FrameDialog& d : row.dialogs) {
        for (int how = 0; how < 3; ++how) {
            SCOPED_TRACE(std::to_string(d.dialog) + (how == 0 ? " cancel button" : how == 1 ? " Esc" : " close box"));
            CPenSpec::hfig = user;
            BringUp(d);
            CDialog& w = d.window();
            if (how == 0) {
                EXPECT_TRUE(PressDialogButton(w, 323));
            } else if (how == 1) {
                PressDialogKey(w, 0, VK_ESCAPE);
            } else {
                w.SendMessage(WM_CLOSE, 0, 0);
                Pump();
            }
            EXPECT_EQ(CWorkList::data.mode, 0);
            EXPECT_FALSE(w.IsWindowVisible());
            EXPECT_NE(w.GetSafeHwnd(), 0u) << "the window lives on for the next start";
            EXPECT_TRUE(SamePen(CPenSpec::hfig, user));
        }
    }
    EXPECT_EQ(beeps, 0);
}

TEST_P(FrameTableTest, EnterWithARefusedValueBeepsAndKeepsTheDialog) {
    const FrameRow& row = Row();
    row.install();
    for (const FrameDialog& d : row.dialogs) {
        if (d.refuse == nullptr) continue;
        SCOPED_TRACE(d.dialog);
        BringUp(d);
        CDialog& w = d.window();
        d.refuse(w);
        const int step = Step();
        beeps = 0;
        PressDialogKey(w, 0, VK_RETURN);
        EXPECT_EQ(beeps, 1);
        EXPECT_TRUE(w.IsWindowVisible());
        EXPECT_EQ(CWorkList::data.mode, d.command);
        EXPECT_EQ(Step(), step) << "nothing reached the module";
        // The dialog keeps its values for the next start: left takeable.
        if (d.accept != nullptr) d.accept(w);
        ASSERT_EQ(module.release(), 1);
    }
}

TEST_P(FrameTableTest, EnterWithValuesTakenHidesTheDialogAndTheModuleGoesOn) {
    const FrameRow& row = Row();
    row.install();
    for (const FrameDialog& d : row.dialogs) {
        if (d.accept == nullptr) continue;
        SCOPED_TRACE(d.dialog);
        BringUp(d);
        CDialog& w = d.window();
        d.accept(w);
        beeps = 0;
        PressDialogKey(w, 0, VK_RETURN);
        EXPECT_EQ(beeps, 0);
        EXPECT_FALSE(w.IsWindowVisible());
        EXPECT_EQ(CWorkList::data.mode, d.command);
        EXPECT_EQ(Step(), d.step_after);
        ASSERT_EQ(module.release(), 1);
    }
}

TEST_P(FrameTableTest, DialogsPaintTheirControlsOnWhiteUnlessGreyIsAsked) {
    const FrameRow& row = Row();
    row.install();
    const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    for (const FrameDialog& d : row.dialogs) {
        SCOPED_TRACE(d.dialog);
        CDialog& w = d.window();
        CRecordingSurface paper{10, 10};
        CZemInfo::b_mode.grey_dialogs = 0;
        CDC dc(&paper);
        EXPECT_EQ(w.OnCtlColor(&dc, nullptr, CTLCOLOR_STATIC), white);
        EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
        EXPECT_EQ(w.OnCtlColor(&dc, nullptr, CTLCOLOR_EDIT), white);
        CDC bar(&paper);
        EXPECT_NE(w.OnCtlColor(&bar, nullptr, CTLCOLOR_SCROLLBAR), white);
        EXPECT_NE(bar.GetBkMode(), TRANSPARENT);
        CZemInfo::b_mode.grey_dialogs = 1;
        CDC grey(&paper);
        EXPECT_NE(w.OnCtlColor(&grey, nullptr, CTLCOLOR_STATIC), white);
        EXPECT_NE(grey.GetBkMode(), TRANSPARENT);
    }
}

std::string RowName(const testing::TestParamInfo<FrameRow>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(SixModules, FrameTableTest,
                         testing::Values(kGrid, kPillars, kSteel, kStairs, kBodies, kSymbols), RowName);
INSTANTIATE_TEST_SUITE_P(SixModules, FrameDialogsMadeTest,
                         testing::Values(kGrid, kPillars, kSteel, kStairs, kBodies, kSymbols), RowName);
INSTANTIATE_TEST_SUITE_P(SixModules, FrameEscTest, testing::Values(kGrid, kPillars, kSteel), RowName);

}  // namespace
