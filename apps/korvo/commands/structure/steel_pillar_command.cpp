/*
 * Runs the create, delete, move and change commands for steel pillars as one state machine:
 * stl_cmd holds the command, stl_step its step, and mouse, menu and guide text are chosen by the
 * pair. Start resets the state; parameters arrive as a record through OnCommand and become an
 * outline; pointer moves drag or highlight, and clicks place, take, store or delete. Cancel takes
 * back what the current step has on the screen or out of the drawing, and Release and the popup
 * menu build on it. The state is static, so there is one run at a time.
 */
#include "structure/steel_pillar_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "PenSpec/PenSpec.h"
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/command_switch.h"
#include "shared/work_block.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr const char* kPenName = "鉄骨柱";

// The links to the parameter dialog. Each may be empty and is tested before it is called, so the
// commands also run without a dialog.
SteelPillarHooks g_hooks;

// Takes the four command ids as one unbroken run from kCreate to kChange; OnPopup and the menu
// position in OnRightClick count on the same order.
bool IsSteelCommand(int id) { return id >= CSteelPillarCommand::kCreate && id <= CSteelPillarCommand::kChange; }

bool Running() { return IsSteelCommand(CWorkList::data.mode); }

}  // namespace

SteelPillarHooks& SteelHooks() { return g_hooks; }
void ResetSteelHooks() { g_hooks = SteelPillarHooks{}; }

int CSteelPillarCommand::stl_cmd = CSteelPillarCommand::kCreate;
int CSteelPillarCommand::stl_step = kFirstStep;
int CSteelPillarCommand::stl_code = 0;
B_STEEL CSteelPillarCommand::stl_param{};
int32_t CSteelPillarCommand::stl_auto = 0;
DPT CSteelPillarCommand::stl_ref{};
int32_t CSteelPillarCommand::stl_grid = -1;
int32_t CSteelPillarCommand::stl_hover = -1;
structure_frame::PickWindow CSteelPillarCommand::stl_window{};
ModulePen CSteelPillarCommand::stl_pen{};
STEEL CSteelPillarCommand::stl_taken{};
int CSteelPillarCommand::stl_taken_out = 0;

// ---- The contract ----

CFeedback& CSteelPillarCommand::Feedback() { return structure_frame::WindowFeedback(); }

// An id that is not one of the four commands is answered with 0 before any state is touched.
int CSteelPillarCommand::Start(int id) {
    if (!IsSteelCommand(id)) return 0;
    SyncPen(0);
    CZemInfo::ms.state = 0;
    ClearBuffer();
    stl_step = kFirstStep;
    stl_cmd = id;
    structure_frame::BeginCommand(id);
    stl_param = B_STEEL{};
    stl_auto = 0;
    stl_grid = -1;
    stl_hover = -1;
    stl_window = structure_frame::PickWindow{};
    if (g_hooks.open_dialog) g_hooks.open_dialog();
    // The dialog is opened for all four commands, but only create begins with the parameters and
    // shows it at once.
    if (id == kCreate) ReopenDialog();
    return 1;
}

// Earlier parameters are dropped, so a reopened dialog has to deliver a new record before there is
// anything to place.
int CSteelPillarCommand::ReopenDialog() {
    stl_param = B_STEEL{};
    if (g_hooks.show_dialog) g_hooks.show_dialog(1);
    return 1;
}

int CSteelPillarCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    std::memcpy(&event, record, sizeof event);
    const int code = event.code;
    stl_code = code;
    if (code == kRelease) return Release();
    if (code != kTake && code != kDecide) return 0;
    // A record too short to hold the parameters and the flag is not taken.
    if (event.length < kRecordBytes) return 0;
    // The answer is 1 even when no outline could be built: it says that the record was taken, not
    // that it led to a pillar.
    ApplyParameters();
    return 1;
}

// Create accepts new parameters in any step, change only in its parameter step; elsewhere the
// record has no effect and the answer is 1. When no outline comes about the answer is 0 and the
// offsets stay as they are.
int CSteelPillarCommand::ApplyParameters() {
    if (stl_cmd == kCreate) {
        if (BuildOutline() == 0) return 0;
    } else if (stl_cmd == kChange && stl_step == kChangeParameters) {
        if (RebuildOutline() == 0) return 0;
    } else {
        return 1;
    }
    // With the automatic flag the offsets become half the width and height of the outside
    // rectangle, asked for only once the outline exists: corners (-100, -50) and (100, 50) give
    // 100 and 50. The absolute value makes the order of the corners irrelevant.
    if (stl_auto == 1) {
        DPT lo{}, hi{};
        if (GetOutsideRect1(&lo, &hi) == 1) {
            stl_param.offset_x = std::fabs(hi.x - lo.x) / 2;
            stl_param.offset_y = std::fabs(hi.y - lo.y) / 2;
        }
    }
    return 1;
}

int CSteelPillarCommand::OnMouse(int message, unsigned flags, int x, int y) {
    (void)flags;
    // Stored before the dispatch, since the handlers take the position from mouse_pt and not as an
    // argument.
    mouse_pt = POINT{x, y};
    switch (message) {
        case WM_MOUSEMOVE:
            // A nonzero answer takes the message off; 0 leaves the move to the hover guide, as in
            // change while its parameters are being entered.
            if (OnMove() != 0) {
                CNavigate::UnPrtMessage();
            } else {
                structure_frame::HoverGuide(structure_frame::kHoverDragSign, mouse_pt,
                                            stl_cmd == kCreate && stl_step == kCreatePlace);
            }
            return 1;
        case WM_LBUTTONDOWN: OnLeftClick(); return 1;
        case WM_RBUTTONDOWN: OnRightClick(); return 1;
        default: return 0;
    }
}

int CSteelPillarCommand::OnMove() {
    // An open window has the pointer to itself, whatever the command and step.
    if (stl_window.open == 1) {
        structure_frame::DragWindow(*this, stl_window, mouse_pt, stl_pen.attributes.group);
        return 1;
    }
    switch (stl_cmd) {
        case kCreate: return DragOutline();
        case kDelete: return HighlightUnderCursor();
        case kMove:
            if (stl_step == kPickPillar) return HighlightUnderCursor();
            // Move previews with angle 0, change with the angle of the parameters.
            if (stl_step == kTakenPlace) return PreviewSide(0, stl_ref);
            return 0;
        case kChange:
            if (stl_step == kPickPillar) return HighlightUnderCursor();
            if (stl_step == kTakenPlace) return PreviewSide(stl_param.angle, stl_ref);
            return 0;
        default: return 0;
    }
}

int CSteelPillarCommand::OnLeftClick() {
    structure_frame::EraseGuideSign();
    switch (stl_cmd) {
        case kCreate:
            // There is nothing to place before the parameters have come, so the click beeps and
            // brings the dialog back.
            if (stl_step == kCreateParameters) {
                RefuseBeep();
                ReopenDialog();
            } else if (stl_step == kCreatePlace) {
                PlaceAtClick();
            } else if (stl_step == kCreateSide) {
                CommitPillar();
            }
            return 1;
        case kDelete:
            // A click that deleted no pillar is handed to the pick window.
            if (DeleteAtPoint() == 0) WindowClick();
            return 1;
        case kMove:
        case kChange:
            if (stl_step == kPickPillar) {
                PickPillar();
            } else if (stl_step == kTakenPlace) {
                // A pillar the list could not store stays taken, in the
                // side step, to be put back if the change is given up.
                if (CommitPillar() == 0) return 1;
                // Once the pillar is stored the command returns to picking, so several can be
                // handled in a row without starting it again.
                stl_step = kPickPillar;
                CZemInfo::ms.state = 0;
                work_block::ClearPages();
            }
            return 1;
        default: return 0;
    }
}

int CSteelPillarCommand::OnRightClick() {
    structure_frame::EraseGuideSign();
    // With a window open the button only closes it; the command goes on and no menu appears.
    if (stl_window.open == 1) {
        structure_frame::EndWindow(stl_window);
        stl_step = kWindowClosed;
        return 1;
    }
    // Once create has its outline, the button gives it up directly, without the menu. The
    // comparison needs the placing and side steps to be numbered after the parameter step.
    if (stl_cmd == kCreate && stl_step >= kCreatePlace) return Cancel();
    const std::initializer_list<unsigned> greyed_create{};
    const std::initializer_list<unsigned> greyed_other{kItemParameters};
    // Gives 3 for create and one more for each following command id.
    const int position = 3 + stl_cmd - kCreate;
    const int shown = structure_frame::ShowPopup(kMenu, mouse_pt, position,
                                                 stl_cmd == kCreate ? greyed_create : greyed_other);
    // Without its menu the button still gets the user out of the step.
    if (shown == 0) Cancel();
    return 1;
}

int CSteelPillarCommand::OnPopup(unsigned id) {
    switch (id) {
        case kItemReset: return Cancel();
        case kItemParameters:
            if (stl_cmd != kCreate) {
                RefuseBeep();
                return 1;
            }
            // Cancel must come first: it hides the dialog, and after ReopenDialog it would hide
            // the one just shown.
            Cancel();
            return ReopenDialog();
        case kItemCreate:
        case kItemCreate + 1:
        case kItemCreate + 2:
        // The four items stand in the order of the command ids, so item kItemCreate + 2 starts
        // command kCreate + 2.
        case kItemCreate + 3: return SwitchCommand(kCreate + static_cast<int>(id - kItemCreate));
        default: return structure_frame::CommonPopupItem(id, kItemPen);
    }
}

int CSteelPillarCommand::SwitchCommand(int id) { return command_switch::SwitchTo(*this, stl_cmd, id); }

// The steps in which the reference mark is on the screen. Cancel removes the mark and Redraw draws
// it by this one test, so a new step that shows the mark has to be added here.
bool CSteelPillarCommand::MarkShown() {
    return (stl_cmd == kCreate && stl_step == kCreateSide) || (stl_cmd == kMove && stl_step == kTakenPlace) ||
           (stl_cmd == kChange && (stl_step == kChangeParameters || stl_step == kTakenPlace));
}

int CSteelPillarCommand::Cancel() {
    // The bands first (the binding has taken them off already when Esc or
    // another command ends this one).
    Feedback().TakeOff(CFeedback::kBand);
    if (g_hooks.show_dialog) g_hooks.show_dialog(0);
    // Only the hover marks are on block 1's figures: a taken pillar's own
    // figures are off the screen and must not be drawn back by an unmark.
    const bool hovering = stl_cmd == kDelete || ((stl_cmd == kMove || stl_cmd == kChange) && stl_step == kPickPillar);
    if (hovering) MarkBlock1(2);
    TopWorkList();
    // The drag image and the side's preview were bands, taken off above by
    // inverting them again. A taken pillar, still on the screen where it
    // stood and shown selected while its parameters change, goes back into
    // the drawing: the window is painted afresh once, which shows it as the
    // drawing does and leaves whatever lay under it whole.
    const bool taken = stl_taken_out == 1 || (stl_cmd == kChange && stl_step == kChangeParameters);
    // This test, like those for the hover marks and the taken pillar, reads stl_step and so has to
    // be made before the step is reset below.
    if (MarkShown()) ReferenceMark(2);
    // An open window leaves the screen as its closing would take it off.
    structure_frame::EndWindow(stl_window);
    PutBack();
    stl_step = kFirstStep;
    stl_window = structure_frame::PickWindow{};
    CZemInfo::ms.state = 0;
    ClearBuffer();
    // The repaint comes last, when the pillar is back and the buffer cleared, so it shows the
    // final state. Without a taken pillar it is spared.
    if (taken) DspRedraw();
    return 1;
}

int CSteelPillarCommand::Release() {
    // Goes first, while the command and step still tell what is to be undone.
    Cancel();
    SyncPen(-1);
    structure_frame::EndCommand();
    return 1;
}

// Unlike Cancel, this leaves the step, the outline and a taken pillar as they are.
int CSteelPillarCommand::HideDialog() {
    if (g_hooks.show_dialog) g_hooks.show_dialog(0);
    SyncPen(-1);
    return 1;
}

// Puts back what a repaint of the drawing does not contain: the reference mark and, while a
// change's parameters are entered, the figures of block 1 shown as selected.
int CSteelPillarCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    if (MarkShown()) {
        const DPT at = ToWindow(stl_ref, stl_pen.attributes.group);
        CDraw(dc).Mark(1, &at);
    }
    if (stl_cmd == kChange && stl_step == kChangeParameters) {
        CDraw draw(dc);
        work_block::DrawSelected(draw, 1);
    }
    return 1;
}

// The caller's buffer must hold 200 bytes. In a step without a guide the text is left untouched,
// and the answer is 1 all the same.
int CSteelPillarCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    static constexpr const char* kParameters = "パラメータを入力し、「決定」ボタンを押してください。";
    static constexpr const char* kPlace = "マウスを移動し、任意の位置で柱の位置決めを行ってください。";
    static constexpr const char* kPick = "変更を行う柱を指定してください。";
    const char* guide = nullptr;
    switch (stl_cmd) {
        case kCreate:
            guide = stl_step == kCreateParameters   ? kParameters
                    : stl_step == kCreatePlace ? "ドラッグ基準点を指定してください。"
                    : stl_step == kCreateSide ? kPlace
                                    : nullptr;
            break;
        case kDelete: guide = "削除を行う柱を指定してください。"; break;
        case kMove: guide = stl_step == kPickPillar ? kPick : stl_step == kTakenPlace ? kPlace : nullptr; break;
        case kChange:
            guide = stl_step == kPickPillar ? kPick : stl_step == kChangeParameters ? kParameters : stl_step == kTakenPlace ? kPlace : nullptr;
            break;
        default: break;
    }
    if (guide != nullptr) std::snprintf(text, 200, "%s", guide);
    return 1;
}

// Start passes 0, Release and HideDialog pass -1; whether one of the four commands is the current
// mode goes along with it.
int CSteelPillarCommand::SyncPen(int what) {
    structure_frame::SyncPen(stl_pen, what, kPenName, Running());
    return 1;
}
