/*
 * Runs the create, delete, turn and change commands for fittings as step machines whose state is
 * static and so shared by all instances. Parameters arrive through OnCommand, BuildOutline turns
 * them into an outline in the work list, and clicks then lead through position, side and direction
 * to Commit. What a click, a hover or a guide text means depends on fit_cmd and fit_step together.
 * BeginPlace, PlaceDrag and PlaceClick let another command place a fitting through the same state,
 * so they overwrite that of a running fitting command.
 */
#include "fitting/fitting_command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "PenSpec/PenSpec.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/window_band.h"
#include "shared/command_switch.h"
#include "shared/figure_state.h"
#include "shared/module_pen.h"
#include "shared/work_block.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr const char* kPenName = "建具";
constexpr int kParameterBytes = static_cast<int>(sizeof(B_ARCOBJ));
// Bytes that a record's length counts ahead of the payload; OnCommand adds them to the parameter
// size for its length check.
constexpr int kRecordHead = 16;

FittingCommandHooks g_hooks;

// Relies on the command ids lying next to each other from kCreate to kChange.
bool IsFittingCommand(int id) { return id >= CFittingCommand::kCreate && id <= CFittingCommand::kChange; }

// Asks the work list, because fit_cmd is kCreate from the beginning and cannot tell whether a
// command is running.
bool Running() { return IsFittingCommand(CWorkList::data.mode); }

}  // namespace

FittingCommandHooks& FittingHooks() { return g_hooks; }
void ResetFittingHooks() { g_hooks = FittingCommandHooks{}; }

int CFittingCommand::fit_cmd = CFittingCommand::kCreate;
int CFittingCommand::fit_step = CFittingCommand::kFirstStep;
B_ARCOBJ CFittingCommand::fit_param{};
fitting_outlines::FittingJambs CFittingCommand::fit_jambs{};
H_FIG CFittingCommand::fit_pen{};
H_FIG CFittingCommand::fit_savedpen{};
int CFittingCommand::fit_index = -1;
// At 1 a right click ends the window instead of opening the menu or cancelling.
int CFittingCommand::fit_window = 0;
DPT CFittingCommand::fit_corner1{};
DPT CFittingCommand::fit_corner2{};
DPT CFittingCommand::fit_at{};
double CFittingCommand::fit_angle = 0;
int CFittingCommand::fit_sills = 0;
ARCOBJ CFittingCommand::fit_taken{};
int CFittingCommand::fit_taken_out = 0;

// ---- Shared by the steps ----

bool CFittingCommand::FigureVisible(const H_FIG& header) {
    return figure_state::Shown(header);
}

DPT CFittingCommand::CursorBase() const { return ToBase(mouse_pt.x, mouse_pt.y, fit_pen.group); }

void CFittingCommand::UnmarkBlock1() { work_block::Unmark(); }

// Shows the figures kept from kWorkHalfPage on, converted to window coordinates; without `circles`
// the arcs are left out.
void CFittingCommand::ShowBlock2(bool circles) {
    const int lines = work_block::Count(kSingleLines), arcs = circles ? work_block::Count(kSingleCircles) : 0;
    std::vector<LINE> shown;
    for (int k = 0; k < lines; ++k) shown.push_back(ToWindow(CWorkList::data.line[kWorkHalfPage + k]));
    Feedback().Lines(shown.data(), static_cast<int>(shown.size()));
    for (int k = 0; k < arcs; ++k) Feedback().Circle(ToWindow(CWorkList::data.cirl[kWorkHalfPage + k]));
}

// Builds the outline from fit_param and fit_pen, so both must be set before the call. On success
// the command stands at the position step; if no outline can be built the result is 0 and the step
// stays as it was, with the work pages already cleared.
int CFittingCommand::BuildOutline() {
    work_block::ClearPages();
    fitting_outlines::FittingOutline out{};
    if (!fitting_outlines::BuildOutline(&fit_param, fit_pen, &out)) return 0;
    WRK_LST& d = CWorkList::data;
    // The counts are limited to the outline's maximum because they index its arrays in the loops
    // below.
    const int lines = std::clamp<int32_t>(out.line_count, 0, fitting_outlines::kOutlineLinesMax);
    const int arcs = std::clamp<int32_t>(out.circle_count, 0, fitting_outlines::kOutlineArcsMax);
    for (int k = 0; k < lines; ++k) d.line[k] = out.lines[k];
    for (int k = 0; k < arcs; ++k) d.cirl[k] = out.arcs[k];
    d.pos.count[kSingleLines] = lines;
    d.pos.count[kSingleCircles] = arcs;
    fit_jambs = out.jambs;
    RecordMemoryFile();
    // Begins as the current point, which therefore stays in force when the parameters give no
    // reference point.
    DPT reference = CZemInfo::ms.pt[0];
    if (fitting_outlines::ReferencePoint(fit_param, &reference)) CZemInfo::ms.pt[0] = reference;
    fit_step = kCreatePosition;
    CZemInfo::ms.state = 1;
    // No band of the new outline has been drawn yet, so there is nothing to take off.
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

// ---- The contract ----

int CFittingCommand::Start(int id) {
    if (!IsFittingCommand(id)) return 0;
    // Called before the new mode is written: SyncPen passes Running() on, which here still answers
    // for the command that was active before.
    SyncPen(0);
    CZemInfo::ms.state = 0;
    ClearBuffer();
    fit_window = 0;
    fit_step = kFirstStep;
    fit_cmd = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    fit_param = B_ARCOBJ{};
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    fit_jambs = fitting_outlines::FittingJambs{};
    if (g_hooks.open_dialog) g_hooks.open_dialog();
    if (id == kCreate) ShowDialog();
    return 1;
}

int CFittingCommand::ShowDialog() {
    // Opening the dialog drops the earlier parameters, so an outline is never built from a
    // previous choice.
    fit_param = B_ARCOBJ{};
    if (g_hooks.show_dialog) g_hooks.show_dialog(1);
    return 1;
}

int CFittingCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    std::memcpy(&event, record, sizeof event);
    const int code = event.code;
    // Checked ahead of the length, since a release needs no parameters.
    if (code == kRelease) return Release();
    if (code != kTake && code != kDecide) return 0;
    // A record too short to hold the parameters is not taken.
    if (event.length < kRecordHead + kParameterBytes) return 0;
    ApplyParameters();
    return 1;
}

// Copies the payload without a check of its own; OnCommand has made sure that it is long enough.
// During delete and turn the parameters are stored but start nothing.
int CFittingCommand::ApplyParameters() {
    std::memcpy(&fit_param, event.payload, sizeof fit_param);
    if (fit_cmd == kCreate) {
        if (BuildOutline() == 0) {
            // A kind the catalogue does not have: nothing to place.
            RefuseBeep();
            ShowDialog();
        }
    } else if (fit_cmd == kChange) {
        ChangeAttributes();
    }
    return 1;
}

int CFittingCommand::OnMouse(int message, unsigned flags, int x, int y) {
    (void)flags;
    // Set before the handlers, which take the position from mouse_pt.
    mouse_pt = POINT{x, y};
    switch (message) {
        case WM_MOUSEMOVE:
            // A move that OnMove handles clears the guide's message; otherwise the cursor is only
            // hovering and a point is looked for.
            if (OnMove() != 0) {
                CNavigate::UnPrtMessage();
            } else {
                OnHover();
            }
            return 1;
        case WM_LBUTTONDOWN: OnLeftClick(); return 1;
        case WM_RBUTTONDOWN: OnRightClick(); return 1;
        default: return 0;
    }
}

namespace {
bool PositionStep() {
    return (CFittingCommand::fit_cmd == CFittingCommand::kCreate &&
            CFittingCommand::fit_step == CFittingCommand::kCreatePosition) ||
           (CFittingCommand::fit_cmd == CFittingCommand::kChange &&
            CFittingCommand::fit_step == CFittingCommand::kChangePosition);
}

// The guide's sign taken off where the guide knows it is shown, and the
// found point forgotten.
void TakeSignOff() {
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    CNavigate::TakeSignsOff(&dc);
    CNavigate::buf_navi = MSG_NAVI{};
}
}  // namespace

int CFittingCommand::OnHover() {
    // Deleting and turning look for no points.
    if (fit_cmd == kDelete || fit_cmd == kTurn) return 1;
    const bool position = PositionStep();
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    CNavigate::TakeSignsOff(&dc);
    // buf_navi is both the question and the answer of Seek, so the cursor position has to be
    // written into it first.
    CNavigate::buf_navi.x = mouse_pt.x;
    CNavigate::buf_navi.y = mouse_pt.y;
    if (CNavigate::Seek(&CNavigate::buf_navi) == 1) {
        CNavigate::PrtMessage();
        if (position) CNavigate::PrtSign(&dc);
    } else {
        if (CZemInfo::ms.state == 0) CNavigate::UnPrtMessage();
        CNavigate::buf_navi = MSG_NAVI{};
    }
    // Outside the position steps the message is still shown, but the point found is forgotten and
    // cannot influence a later click.
    if (!position) CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

int CFittingCommand::OnLeftClick() {
    TakeSignOff();
    switch (fit_cmd) {
        case kCreate: return CreateClick();
        case kDelete: return DeleteClick();
        case kTurn: return TurnClick();
        case kChange: return ChangeClick();
        default: return 0;
    }
}

int CFittingCommand::CreateClick() {
    switch (fit_step) {
        case kCreateParameters:
            // There is no outline to place yet, so the click leads back to the dialog.
            RefuseBeep();
            ShowDialog();
            break;
        case kCreatePosition: PlaceOnWall(); break;
        // Stores nothing itself; it only ends the choice of side, and the next click commits.
        case kCreateSide: fit_step = kStepDirection; break;
        case kStepDirection: Commit(); break;
        default: break;
    }
    return 1;
}

int CFittingCommand::DeleteClick() {
    // A click that hits no fitting counts as a corner of a selection window.
    if (DeleteAtCursor() == 0) WindowClick();
    return 1;
}

int CFittingCommand::TurnClick() {
    switch (fit_step) {
        case kPickFitting: PickForTurn(); break;
        case kTurnSide: fit_step = kStepDirection; break;
        case kStepDirection: Commit(); break;
        default: break;
    }
    return 1;
}

int CFittingCommand::ChangeClick() {
    switch (fit_step) {
        case kPickFitting: PickForChange(); break;
        case kChangePosition: PlaceOnWall(); break;
        case kChangeSide: fit_step = kStepDirection; break;
        case kStepDirection: Commit(); break;
        default: break;  // kChangeParameters waits for the catalogue
    }
    return 1;
}

// An open window is ended. Otherwise a create that has reached the position step is cancelled
// without a menu, and the other cases get the menu.
int CFittingCommand::OnRightClick() {
    TakeSignOff();
    if (fit_window != 1 && (fit_step < kCreatePosition || fit_cmd != kCreate)) ShowPopup();
    if (fit_window == 1) {
        EndWindow();
    } else if (fit_step > kCreateParameters && fit_cmd == kCreate) {
        Cancel();
    }
    return 1;
}

int CFittingCommand::ShowPopup() {
    if (!g_hooks.popup || g_hooks.popup(mouse_pt.x, mouse_pt.y, fit_cmd) == 0) {
        // Without its menu the button still gets the user out of the step.
        Cancel();
        return 0;
    }
    return 1;
}

int CFittingCommand::OnPopup(unsigned id) {
    switch (id) {
        case kItemReset: return Cancel();
        case kItemParameters: return BackToDialog();
        // The four items follow kItemCreate in the order create, delete, turn, change, and the
        // menu has to keep that order.
        case kItemCreate: return SwitchCommand(kCreate);
        case kItemCreate + 1: return SwitchCommand(kDelete);
        case kItemCreate + 2: return SwitchCommand(kTurn);
        case kItemCreate + 3: return SwitchCommand(kChange);
        default: return CommonPopupItem(id, kItemPen, false, g_hooks.start_command);
    }
}

int CFittingCommand::BackToDialog() {
    if (fit_cmd != kCreate) {
        RefuseBeep();
        return 1;
    }
    // Cancel hides the dialog, so it has to run before ShowDialog.
    Cancel();
    ShowDialog();
    return 1;
}

int CFittingCommand::SwitchCommand(int id) { return command_switch::SwitchTo(*this, fit_cmd, id); }

CFeedback& CFittingCommand::Feedback() { return window_band::Shown(); }

int CFittingCommand::Cancel() {
    if (g_hooks.show_dialog) g_hooks.show_dialog(0);
    // Worked out before fit_step is reset, because marks under the cursor exist only while a
    // fitting is being picked.
    const bool hovering = fit_cmd == kDelete || ((fit_cmd == kTurn || fit_cmd == kChange) && fit_step == kPickFitting);
    if (hovering) UnmarkBlock1();
    if (fit_cmd == kChange && fit_step == kChangeParameters) {
        // The picked fitting is shown selected until the catalogue answers.
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        work_block::DrawSelected(draw, 2);
    }
    // The band of a placement (Feedback()), when Cancel is called directly.
    Feedback().TakeOff();
    // A fitting taken out for a turn or a change goes back where it was.
    PutBack();
    // Reset only after the marks, the band and a fitting taken out have been dealt with, since
    // those steps depend on the old state. fit_cmd is kept, so the same command starts over.
    fit_step = kFirstStep;
    fit_window = 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CFittingCommand::Release() {
    Cancel();
    // Has to run while the mode still names a fitting command; otherwise SyncPen(-1) would save
    // the current pen instead of handing over to SyncModulePen.
    SyncPen(-1);
    EndCommand(false);
    return 1;
}

int CFittingCommand::HideDialog() {
    if (g_hooks.show_dialog) g_hooks.show_dialog(0);
    SyncPen(-1);
    return 1;
}

int CFittingCommand::Redraw(CDC* dc) {
    // Only while a change waits for its parameters is there a selected fitting to draw again after
    // a repaint.
    if (dc == nullptr || fit_cmd != kChange || fit_step != kChangeParameters) return 1;
    CDraw draw(dc);
    work_block::DrawSelected(draw, 1);
    return 1;
}

int CFittingCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    static constexpr const char* kParameters = "パラメータを設定し「決定」ボタンを押してください。";
    static constexpr const char* kPosition = "マウスを移動して任意の位置で左ボタンを押してください。";
    static constexpr const char* kDirection = "マウスを移動し建具の方向を決めて左ボタンを押してください。";
    static constexpr const char* kPick = "左ボタンで建具を選択してください。";
    const char* guide = nullptr;
    switch (fit_cmd) {
        case kCreate:
            guide = fit_step == kCreateParameters ? kParameters
                    : fit_step == kCreatePosition ? kPosition
                    : fit_step >= kCreateSide     ? kDirection
                                                  : nullptr;
            break;
        case kDelete: guide = "削除する建具を選択してください。"; break;
        case kTurn: guide = fit_step == kPickFitting ? kPick : fit_step >= kTurnSide ? kDirection : nullptr; break;
        case kChange:
            guide = fit_step == kPickFitting        ? kPick
                    : fit_step == kChangeParameters ? kParameters
                    : fit_step == kChangePosition   ? kPosition
                    : fit_step >= kChangeSide       ? kDirection
                                    : nullptr;
            break;
        default: break;
    }
    // The buffer must hold 200 bytes; a longer guide would be cut and still terminated. Without a
    // guide for the step the text is left untouched.
    if (guide != nullptr) std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CFittingCommand::SyncPen(int type) {
    if (type == -1 && !Running()) {
        // Outside the fitting commands the pen the user has now is the one
        // to give back.
        fit_savedpen = CPenSpec::hfig;
        return 1;
    }
    // SyncModulePen works on this local pair, so both pens are written back afterwards.
    ModulePen pen{fit_pen, fit_savedpen};
    SyncModulePen(pen, type, kPenName, Running());
    fit_pen = pen.attributes;
    fit_savedpen = pen.saved;
    return 1;
}

// ---- Placing one fitting for another command ----

int CFittingCommand::BeginPlace(const B_ARCOBJ* record) {
    if (record == nullptr) return 0;
    std::memcpy(&fit_param, record, sizeof fit_param);
    // Ahead of BuildOutline, which gives the outline the attributes of fit_pen.
    SyncPen(0);
    BuildOutline();
    fit_cmd = kCreate;
    return 1;
}

int CFittingCommand::PlaceDrag(int x, int y) {
    mouse_pt = POINT{x, y};
    // Goes straight to the drag, without the guide search that OnMouse adds to a move.
    CreateDrag();
    return 1;
}

int CFittingCommand::PlaceClick(int x, int y) {
    mouse_pt = POINT{x, y};
    CreateClick();
    // The step reached is returned, so the caller can follow how far the placement has come.
    return fit_step;
}
