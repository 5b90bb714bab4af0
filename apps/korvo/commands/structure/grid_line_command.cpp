/*
 * Routes the events of the five grid commands to their steps and keeps the state those steps
 * share. Start resets that state and sets grid_cmd; after it OnMouse and OnCommand store the event
 * in the object and choose a step by grid_cmd, grid_step, grid_pitch or CZemInfo::ms.state. Cancel
 * wipes what is drawn and returns to the first step with the same command, while Release also ends
 * the command. The drawing helpers turn stored figures into window forms at each call, so marks
 * have to come off before the pick or the grid they describe is changed.
 */
#include "structure/grid_line_command.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "PenSpec/PenSpec.h"
#include "draw/draw.h"
#include "gridset/gridset.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/figure_state.h"
#include "structure/structure_frame.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr const char* kPenName = "通り芯";

// The hooks start empty, and calling an empty std::function throws, so each one is tested before
// its call.
GridLineHooks g_hooks;
CFeedback g_feedback;

// Relies on the ids being contiguous from 600 to 604; Start and OnPopup build on the same order.
bool IsGridCommand(int id) { return id >= CGridLineCommand::kCreate && id <= CGridLineCommand::kAttributes; }

// Reads the mode of the work list and not grid_cmd, which keeps the last command's id even after
// Release.
bool Running() { return IsGridCommand(CWorkList::data.mode); }

}  // namespace

GridLineHooks& GridLineCommandHooks() { return g_hooks; }
void ResetGridLineHooks() { g_hooks = GridLineHooks{}; }

int CGridLineCommand::grid_cmd = CGridLineCommand::kCreate;
int CGridLineCommand::grid_step = kStepPick;
int CGridLineCommand::grid_code = 0;
H_FIG CGridLineCommand::grid_pen{};
H_FIG CGridLineCommand::grid_savedpen{};
B_STREET CGridLineCommand::grid_param{};
char CGridLineCommand::grid_font[kFontBytes] = {};
double CGridLineCommand::grid_pitch = 0;
// -1 stands for no grid, because 0 is a valid index.
int CGridLineCommand::grid_hovered = -1;
CGridLineCommand::Pick CGridLineCommand::grid_pick{};

// ---- Shared by the steps ----

bool CGridLineCommand::Counts(int group, int layer) {
    return figure_state::Editable(group, layer);
}

double CGridLineCommand::PitchOf(const B_STREET& param, bool x, int i) {
    double value = 0;
    // An index outside the list gives 0 and reads nothing.
    if (i < 0 || i >= kStreetMaxPitches) return value;
    // With 8-byte doubles, pitch 3 of the X list lies 24 bytes after the start of x_pitches.
    const char* at = reinterpret_cast<const char*>(&param) + (x ? offsetof(B_STREET, x_pitches) : offsetof(B_STREET, y_pitches)) +
                     static_cast<size_t>(i) * sizeof(double);
    std::memcpy(&value, at, sizeof value);
    return value;
}

namespace {

// The figures of stored grid g in their window forms, each handed to
// `line`, `circle` and `word`.
template <typename L, typename C, typename W>
void EachShownFigure(int g, L line, C circle, W word) {
    // Index -1 and the grid held back by 600, which lies at index No, are both turned away here,
    // so callers may pass an index that has gone stale.
    if (g < 0 || g >= CStreetList::No) return;
    const STREET& grid = CStreetList::data[g];
    CZemInfo zem;
    const int32_t lines = grid.line_count, circles = grid.circle_count, texts = grid.text_count;
    for (int32_t k = 0; k < texts && k < kStreetFigures; ++k) {
        S_WORD base{};
        // Only the bytes of a TEXT are copied over the zeroed S_WORD; the text is then ended by
        // force, as the stored one may fill its field.
        std::memcpy(&base, &grid.texts[k], sizeof(TEXT));
        base.text[sizeof base.text - 1] = '\0';
        S_WORD shown{};
        // A text that cannot be brought to window form is skipped, and the others are still drawn.
        if (zem.BasToDspWord(&base, &shown) == 1) word(shown);
    }
    for (int32_t k = 0; k < lines && k < kStreetFigures; ++k) {
        const LINE base = grid.lines[k];
        line(ToWindow(base));
    }
    for (int32_t k = 0; k < circles && k < kStreetFigures; ++k) {
        const CIRL base = grid.circles[k];
        circle(ToWindow(base));
    }
}

}  // namespace

void CGridLineCommand::MarkGrid(int g, int mode) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    EachShownFigure(
        g, [&](const LINE& l) { draw.MarkLine(mode, &l); }, [&](const CIRL& c) { draw.MarkCircle(mode, &c); },
        [&](const S_WORD& w) { draw.MarkWord(mode, &w); });
}

void CGridLineCommand::SelectGrid(int g, int mode) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    EachShownFigure(
        g, [&](const LINE& l) { draw.SelectedLine(mode, &l); },
        [&](const CIRL& c) { draw.SelectedCircle(mode, &c); }, [&](const S_WORD& w) { draw.SelectedWord(mode, &w); });
}

namespace {
bool Picked() { return CGridLineCommand::grid_pick.x_axis == 1 || CGridLineCommand::grid_pick.y_axis == 1; }
// The next axis counts as absent when all its bytes are zero, so grid_pick has to be cleared with
// Pick{} and never left half filled.
bool HasNext() {
    const LINE none{};
    return std::memcmp(&CGridLineCommand::grid_pick.next, &none, sizeof none) != 0;
}
}  // namespace

void CGridLineCommand::MarkPicked(int mode) {
    // Without a picked axis nothing is drawn, so Cancel can call this without checking the pick
    // itself.
    if (!Picked()) return;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const LINE axis = ToWindow(grid_pick.axis);
    draw.MarkLine(mode, &axis);
    if (HasNext()) {
        const LINE next = ToWindow(grid_pick.next);
        draw.MarkLine(mode, &next);
    }
}

void CGridLineCommand::SelectPicked(int mode) {
    if (!Picked()) return;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const LINE axis = ToWindow(grid_pick.axis);
    draw.SelectedLine(mode, &axis);
    if (HasNext()) {
        const LINE next = ToWindow(grid_pick.next);
        draw.SelectedLine(mode, &next);
    }
}

// ---- The contract ----

CFeedback& CGridLineCommand::Feedback() { return g_feedback; }

// An id outside 600-604 returns 0 before any state is touched. Otherwise whatever an earlier
// command left in the statics is cleared before the dialogs are prepared.
int CGridLineCommand::Start(int id) {
    if (!IsGridCommand(id)) return 0;
    SyncPen(0);
    CZemInfo::ms.state = 0;
    ClearBuffer();
    grid_step = kStepPick;
    grid_cmd = id;
    structure_frame::BeginCommand(id);
    grid_param = B_STREET{};
    std::memset(grid_font, 0, sizeof grid_font);
    grid_pitch = 0;
    grid_hovered = -1;
    grid_pick = Pick{};
    if (g_hooks.open_dialogs) g_hooks.open_dialogs();
    // Dialog 322 is shown at once only for 600; for 604 it is set up unshown and appears when
    // PickGrid loads a grid into it.
    if ((id == kCreate || id == kAttributes) && g_hooks.init_grid) g_hooks.init_grid(id, id == kCreate);
    if (id == kInsert && g_hooks.set_pitch) g_hooks.set_pitch(kInsert);
    return 1;
}

int CGridLineCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    // The whole record is copied into the object, and the Apply methods read their payload from
    // there.
    std::memcpy(&event, record, sizeof event);
    grid_code = event.code;
    // Release comes before the choice by command, so it works in every command and at every step,
    // whatever the record's length.
    if (grid_code == kRelease) return Release();
    if (grid_code != kTake && grid_code != kDecide) return 0;
    switch (grid_cmd) {
        case kCreate:
        case kAttributes:
            // A record too short for the parameters and the font is not taken.
            if (event.length < kGridRecordLength) return 0;
            return grid_cmd == kCreate ? ApplyCreate() : ApplyAttributes();
        case kInsert:
        case kPitch:
            // With an 8-byte double a pitch record needs at least 16 + 8 = 24 bytes.
            if (event.length < kPitchRecordLength) return 0;
            return grid_cmd == kInsert ? ApplyInsertPitch() : ApplyPitchChange();
        default: return 0;
    }
}

int CGridLineCommand::OnMouse(int message, unsigned flags, int x, int y) {
    (void)flags;
    // Set before the dispatch, because the hover, click and popup steps read the cursor from
    // mouse_pt.
    mouse_pt = POINT{x, y};
    switch (message) {
        case WM_MOUSEMOVE:
            // The plain hover guide is asked for only when the hover step reports that it had
            // nothing to do or found nothing.
            if (OnHover() != 0) {
                CNavigate::UnPrtMessage();
            } else {
                structure_frame::HoverGuide(structure_frame::kHoverPlain, mouse_pt, false);
            }
            return 1;
        case WM_LBUTTONDOWN: OnClick(); return 1;
        case WM_RBUTTONDOWN: ShowPopup(); return 1;
        default: return 0;
    }
}

// Each command hovers only while it has something to show: 601 needs a pitch, 602 and 604 must
// still be at the pick step, and DragGrid checks for itself that a grid follows the cursor.
int CGridLineCommand::OnHover() {
    switch (grid_cmd) {
        case kCreate: return DragGrid();
        case kInsert: return grid_pitch != 0 ? HoverInsert() : 0;
        case kPitch: return grid_step == kStepPick ? HoverAxis() : 0;
        case kRemove: return HoverAxis();
        case kAttributes: return grid_step == kStepPick ? HoverGrid() : 0;
        default: return 0;
    }
}

int CGridLineCommand::OnClick() {
    switch (grid_cmd) {
        case kCreate: return PlaceGrid();
        case kInsert: return InsertPitchAt();
        case kPitch: return PickPitch();
        case kRemove: return RemovePitchAt();
        // While dialog 322 is open for a picked grid, further clicks are ignored, so the pick
        // cannot change under the dialog.
        case kAttributes: return grid_step == kStepPick ? PickGrid() : 0;
        default: return 0;
    }
}

int CGridLineCommand::ShowPopup() {
    std::initializer_list<unsigned> none{};
    std::initializer_list<unsigned> greyed{kItemParameters};
    // Only 600 and 601 can go back to their dialog, matching BackToDialog; for the others the
    // parameters item is greyed.
    const bool back = grid_cmd == kCreate || grid_cmd == kInsert;
    // The five commands stand from the fifth position of the menu on.
    if (structure_frame::ShowPopup(kMenu, mouse_pt, 4 + grid_cmd - kCreate, back ? none : greyed) == 0) {
        Cancel();
        return 0;
    }
    return 1;
}

int CGridLineCommand::OnPopup(unsigned id) {
    switch (id) {
        case kItemParameters:
            // Cancel has to come first: it hides dialog 322, and would hide it again if
            // BackToDialog had already shown it.
            Cancel();
            BackToDialog();
            return 1;
        case kItemReset: return Cancel();
        default: break;
    }
    // Items 562-566 map onto commands 600-604 in order: item 564 gives 600 + 2 = 602.
    if (id >= kItemCreate && id < kItemCreate + 5) {
        // As the dispatcher does before any start; the running command
        // starts again from its beginning.
        HideDialog();
        Cancel();
        Start(kCreate + static_cast<int>(id - kItemCreate));
        return 1;
    }
    return structure_frame::CommonPopupItem(id, kItemPen);
}

int CGridLineCommand::BackToDialog() {
    if (grid_cmd == kCreate) {
        // Zeroed parameters make PlaceGrid refuse a click until the dialog has sent a new record.
        grid_param = B_STREET{};
        std::memset(grid_font, 0, sizeof grid_font);
        if (g_hooks.show_grid) g_hooks.show_grid(1);
        return 1;
    }
    if (grid_cmd == kInsert) {
        // A pitch of 0 stops the hover of 601 until a new one arrives.
        grid_pitch = 0;
        if (g_hooks.show_pitch) g_hooks.show_pitch(1);
        return 1;
    }
    return 0;
}

// Everything drawn is taken off first, while step, pick and hover still tell what is on the
// window; only then are they reset. grid_cmd, grid_param and grid_pitch are kept, so 601 goes on
// with its pitch after a reset.
int CGridLineCommand::Cancel() {
    // The preview and the drag image first (the binding has taken them off
    // already when Esc or another command ends this one).
    Feedback().TakeOff();
    if (g_hooks.show_grid) g_hooks.show_grid(0);
    if (grid_cmd == kAttributes && grid_step == kStepPick && grid_hovered >= 0) MarkGrid(grid_hovered, 2);
    // Must run before the state and the work buffer are cleared below, since the image is drawn
    // from that buffer.
    if (grid_cmd == kCreate && CZemInfo::ms.state == 1) {
        // The held-back grid is not counted by the list: only its image goes.
        PrtWrkList2(CDraw::BkColor);
    }
    if (grid_cmd == kInsert && grid_pitch != 0) MarkPicked(0);
    if ((grid_cmd == kPitch || grid_cmd == kRemove) && grid_step == kStepPick) MarkPicked(0);
    // At this step the axes are shown as selected and not as marked, so they come off through
    // SelectPicked.
    if (grid_cmd == kPitch && grid_step == kStepPitch) {
        if (g_hooks.show_pitch) g_hooks.show_pitch(0);
        SelectPicked(2);
    }
    if (grid_cmd == kAttributes && grid_step == kStepGrid) {
        if (g_hooks.show_grid) g_hooks.show_grid(0);
        SelectGrid(grid_pick.grid, 2);
    }
    grid_hovered = -1;
    grid_pick = Pick{};
    grid_step = kStepPick;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    ClearBuffer();
    return 1;
}

// Cancel runs first, as it needs the command's state to clear the window; EndCommand closes the
// sequence.
int CGridLineCommand::Release() {
    Cancel();
    SyncPen(-1);
    structure_frame::EndCommand();
    return 1;
}

// Hides both dialogs whichever command runs, and leaves step, pick and marks alone; OnPopup
// therefore calls Cancel after it.
int CGridLineCommand::HideDialog() {
    if (g_hooks.show_grid) g_hooks.show_grid(0);
    if (g_hooks.show_pitch) g_hooks.show_pitch(0);
    SyncPen(-1);
    return 1;
}

// Restores only the selections that last while a dialog is open; hover marks are not drawn again
// here.
int CGridLineCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    CDraw draw(dc);
    if (grid_cmd == kPitch && grid_step == kStepPitch && Picked()) {
        const LINE axis = ToWindow(grid_pick.axis);
        draw.SelectedLine(1, &axis);
        if (HasNext()) {
            const LINE next = ToWindow(grid_pick.next);
            draw.SelectedLine(1, &next);
        }
    }
    if (grid_cmd == kAttributes && grid_step == kStepGrid) {
        // SelectGrid would open a device context of its own, so the figures are drawn here
        // directly on the one passed in.
        EachShownFigure(
            grid_pick.grid, [&](const LINE& l) { draw.SelectedLine(1, &l); },
            [&](const CIRL& c) { draw.SelectedCircle(1, &c); }, [&](const S_WORD& w) { draw.SelectedWord(1, &w); });
    }
    return 1;
}

int CGridLineCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    static constexpr const char* kParameters = "パラメータを入力して「決定」ボタンを押してください。";
    // The parameter text is the default and stays whenever the command waits for its dialog, such
    // as 601 with a pitch of 0.
    const char* guide = kParameters;
    switch (grid_cmd) {
        case kCreate:
            if (CZemInfo::ms.state == 1) guide = "任意の位置で左ボタンを押して位置決めを行ってください。";
            break;
        case kInsert:
            if (grid_pitch != 0) guide = "基準とする通り芯を左ボタンで選択してください。";
            break;
        case kPitch:
            if (grid_step == kStepPick) guide = "ピッチを変更する通り芯を選択してください。";
            break;
        case kRemove: guide = "削除する通り芯を選択してください。"; break;
        case kAttributes:
            if (grid_step == kStepPick) guide = "変更する通り芯を選択してください。";
            break;
        default: break;
    }
    // The caller's buffer must hold 200 bytes; a longer guide would be cut and still ended with a
    // zero.
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

// The two pens travel through a local ModulePen and are written back afterwards, so changes made
// by the shared routine reach the statics.
int CGridLineCommand::SyncPen(int type) {
    ModulePen pen{grid_pen, grid_savedpen};
    structure_frame::SyncPen(pen, type, kPenName, Running());
    grid_pen = pen.attributes;
    grid_savedpen = pen.saved;
    return 1;
}
