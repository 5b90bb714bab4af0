/*
 * Drives the symbol command as a small state machine: a dialog record supplies the parameters,
 * mouse moves preview the result, and clicks place it or go on to a direction step. Starting or
 * cancelling returns to the parameter step, and only an accepted record moves on to placing.
 * Deleting shares the same entry points but has no parameters, so it works while the step still
 * reads as the parameter step. The state is static and shared by every instance, and what is shown
 * on screen must be taken off before the work buffer it was drawn from is cleared.
 */
#include "structure/arch_symbol_command.h"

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

constexpr const char* kPenName = "記号";
constexpr int kMarkPayload = static_cast<int>(sizeof(B_SIGN));
// Four doubles, 4 * 8 = 32 bytes: the least payload a symbol's record must carry after its head.
constexpr int kSizesPayload = 4 * static_cast<int>(sizeof(double));

// Filled in from outside through ArchSymbolHooks. Each hook is tested before it is called, so the
// command also runs with none set, only without dialogs.
ArchSymbolCommandHooks g_hooks;

bool Running() { return CArchSymbolCommand::IsModuleCommand(CWorkList::data.mode); }

// A range test: the symbol ids must stay consecutive from kThroughPillar to kCompass, and an id
// inserted between them counts as a symbol at once.
bool IsSymbolKind(int id) { return id >= CArchSymbolCommand::kThroughPillar && id <= CArchSymbolCommand::kCompass; }

// The commands whose parameters can be asked for again.
bool TakesParameters(int id) { return id == CArchSymbolCommand::kMarks || (IsSymbolKind(id) && id != CArchSymbolCommand::kCompass); }

// The marks have a dialog of their own; every other id gets the symbols' dialog, so callers must
// not ask on behalf of the delete.
int DialogOf(int id) { return id == CArchSymbolCommand::kMarks ? CArchSymbolCommand::kMarkDialog : CArchSymbolCommand::kSymbolDialog; }

// Passes the mode to both dialogs whichever command runs, so a cancel also reaches the one the
// current command did not open.
void ShowDialogs(int mode) {
    if (!g_hooks.show_dialog) return;
    g_hooks.show_dialog(CArchSymbolCommand::kMarkDialog, mode);
    g_hooks.show_dialog(CArchSymbolCommand::kSymbolDialog, mode);
}

}  // namespace

ArchSymbolCommandHooks& ArchSymbolHooks() { return g_hooks; }
void ResetArchSymbolHooks() { g_hooks = ArchSymbolCommandHooks{}; }

// These initial values match an idle command: with the step at the parameters, a left click asks
// for them instead of placing anything.
int CArchSymbolCommand::sym_cmd = CArchSymbolCommand::kMarks;
int CArchSymbolCommand::sym_step = kStepParameters;
int CArchSymbolCommand::sym_code = 0;
B_SIGN CArchSymbolCommand::sym_param{};
H_FIG CArchSymbolCommand::sym_pen{};
H_FIG CArchSymbolCommand::sym_savedpen{};
structure_frame::PickWindow CArchSymbolCommand::sym_window{};
int CArchSymbolCommand::sym_hover = -1;
char CArchSymbolCommand::sym_font[CArchSymbolCommand::kFontBytes] = {};
DPT CArchSymbolCommand::sym_first{};
LINE CArchSymbolCommand::sym_guide{};

// ---- Shared by the steps ----

DPT CArchSymbolCommand::CursorBase() const { return ToBase(mouse_pt.x, mouse_pt.y, sym_pen.group); }

// The snapped point replaces the cursor only when Snap finds one; at -1 the raw cursor position is
// used. Either way the point is still in window pixels until ToBase turns it into the pen group's
// coordinates.
DPT CArchSymbolCommand::SnappedClick() {
    DPT shown{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
    DPT snapped{};
    if (Snap(mouse_pt, &snapped) != -1) shown = snapped;
    return ToBase(shown.x, shown.y, sym_pen.group);
}

// The divisor that turns dialog sizes into the pen group's units: with scale_x 100, a size of 300
// becomes 3. A missing group, a zero or a non-finite scale gives 1, so the division in
// ApplyParameters neither fails nor changes the size.
double CArchSymbolCommand::PenScale() {
    const GROUP_REC* group = GroupRecord(sym_pen.group);
    if (group == nullptr) return 1;
    const double scale = group->scale_x;
    return std::isfinite(scale) && scale != 0 ? scale : 1;
}

// The work buffer's page is split in two halves, and the second starts at index kWorkHalfPage.
// Each count is cut to one half, so a large count for the first block does not run into the
// second. The figures go through the feedback set, which can later take them off.
void CArchSymbolCommand::ShowBlock(bool second, int lines, int circles) {
    const int base = second ? kWorkHalfPage : 0;
    for (int k = 0; k < lines && k < kWorkHalfPage; ++k) Feedback().Line(ToWindow(CWorkList::data.line[base + k]));
    for (int k = 0; k < circles && k < kWorkHalfPage; ++k) Feedback().Circle(ToWindow(CWorkList::data.cirl[base + k]));
}

void CArchSymbolCommand::ShowGuideLine() { Feedback().Line(ToWindow(sym_guide)); }

// ---- The contract ----

CFeedback& CArchSymbolCommand::Feedback() { return structure_frame::WindowFeedback(); }

// An id outside the module is refused before anything changes. For the others the buffer and the
// step are reset first, and sym_cmd is set before ReopenDialog, which chooses the dialog by it.
int CArchSymbolCommand::Start(int id) {
    if (!IsModuleCommand(id)) return 0;
    SyncPen(0);
    CZemInfo::ms.state = 0;
    ClearBuffer();
    sym_step = kStepParameters;
    sym_cmd = id;
    structure_frame::BeginCommand(id);
    // The delete keeps the record: it has no parameters of its own.
    if (id != kDelete) sym_param = B_SIGN{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    sym_guide = LINE{};
    sym_window = structure_frame::PickWindow{};
    sym_hover = -1;
    if (id != kDelete) {
        if (g_hooks.open_dialog) g_hooks.open_dialog(id);
        ReopenDialog();
    }
    return 1;
}

// Empties the record before the dialog shows, so values from an earlier or refused entry cannot be
// placed by mistake. The dialog follows sym_cmd, which must already name the right command.
int CArchSymbolCommand::ReopenDialog() {
    sym_param = B_SIGN{};
    if (g_hooks.show_dialog) g_hooks.show_dialog(DialogOf(sym_cmd), 1);
    return 1;
}

// The whole record is copied into the member first, because ApplyParameters reads its length,
// command and payload from there. The return value tells that the code was handled, not that the
// parameters were accepted: a refused record still gives 1.
int CArchSymbolCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    std::memcpy(&event, record, sizeof event);
    sym_code = event.code;
    if (event.code == kRelease) return Release();
    if (event.code != kTake && event.code != kDecide) return 0;
    ApplyParameters();
    return 1;
}

// Checks the record, scales its sizes and only then opens the placing step. Each refusal beeps,
// asks again and returns 0 before the step is advanced. The scale is read once at the start, from
// the pen group in force at that moment.
int CArchSymbolCommand::ApplyParameters() {
    // The delete has no parameters: a stray decide changes nothing.
    if (sym_cmd == kDelete) return 0;
    sym_param = B_SIGN{};
    const double scale = PenScale();
    if (sym_cmd == kMarks) {
        B_SIGN taken{};
        // The payload is read only when the length covers a whole B_SIGN. A shorter record leaves
        // zeros here and is refused by the length test below, since zeros alone would pass as
        // finite.
        if (event.length >= kDdeHeadSize + kMarkPayload) std::memcpy(&taken, event.payload, sizeof taken);
        const double radius = taken.sizes[0], angle = taken.angle;
        if (event.length < kDdeHeadSize + kMarkPayload || !std::isfinite(radius) || !std::isfinite(angle)) {
            // A record that cannot make a mark: asked for again.
            RefuseBeep();
            ReopenDialog();
            return 0;
        }
        sym_param = taken;
        // The texts arrive as raw bytes, so the last byte of each is forced to zero before
        // anything reads them as strings.
        for (auto& text : sym_param.texts) text[sizeof text - 1] = '\0';
        std::memset(sym_font, 0, sizeof sym_font);
        // One byte less than the buffer is copied, so the zero set by the line above stays as the
        // terminator.
        std::memcpy(sym_font, event.payload + kMarkPayload, sizeof sym_font - 1);
        // BuildMark takes no arguments and works from the members, so the texts, the font and the
        // scaled radius have to be in place before it runs.
        sym_param.sizes[0] = radius / scale;
        if (BuildMark() == 0) {
            RefuseBeep();
            ReopenDialog();
            return 0;
        }
    } else {
        const int kind = event.command;
        double sizes[4] = {};
        bool finite = event.length >= kDdeHeadSize + kSizesPayload;
        if (finite) std::memcpy(sizes, event.payload, sizeof sizes);
        // The flag only ever falls: a record that was too short stays refused although its four
        // sizes are still zero and therefore finite.
        for (double v : sizes) finite = finite && std::isfinite(v);
        if (!IsSymbolKind(kind) || !finite) {
            RefuseBeep();
            ReopenDialog();
            return 0;
        }
        // The kind comes from the record, not from the command that was started, so the symbols'
        // dialog can change the running command, for example from a brace to an arrow.
        sym_cmd = kind;
        sym_param.type = kind;
        for (int k = 0; k < 4; ++k) sym_param.sizes[k] = sizes[k] / scale;
    }
    CZemInfo::ms.state = 1;
    sym_step = kStepPlace;
    return 1;
}

int CArchSymbolCommand::OnMouse(int message, unsigned flags, int x, int y) {
    (void)flags;
    mouse_pt = POINT{x, y};
    switch (message) {
        case WM_MOUSEMOVE:
            if (OnMove() != 0) {
                CNavigate::UnPrtMessage();
            } else {
                structure_frame::HoverGuide(structure_frame::kHoverSymbols, mouse_pt, false);
            }
            return 1;
        case WM_LBUTTONDOWN: OnLeftButton(); return 1;
        case WM_RBUTTONDOWN: OnRightButton(); return 1;
        default: return 0;
    }
}

// The result tells OnMouse whether the move was used: nonzero clears the message, 0 lets the hover
// guide run. An open pick window comes first, so dragging it never updates a preview as well.
int CArchSymbolCommand::OnMove() {
    if (sym_window.open == 1) {
        structure_frame::DragWindow(*this, sym_window, mouse_pt, sym_pen.group);
        return 1;
    }
    switch (sym_cmd) {
        case kMarks: return sym_step == kStepPlace ? DragMark() : 0;
        case kDelete: return HighlightUnderCursor();
        case kThroughPillar: return PreviewThroughPillar();
        case kBrace:
        case kCrossBrace:
            if (sym_step == kStepPlace) return PreviewBrace();
            if (sym_step == kStepDirection) return PreviewDirection();
            // Before the parameters are accepted the braces still report the move as used, which
            // keeps the hover guide away; the break line and the arrow return 0 there.
            return 1;
        case kBreakLine:
        case kArrow:
            if (sym_step == kStepPlace) return sym_cmd == kBreakLine ? PreviewBreakLine() : PreviewArrow();
            if (sym_step == kStepDirection) return PreviewDirection();
            return 0;
        case kCompass: return sym_step == kStepPlace ? PreviewCompass() : 0;
        default: return 0;
    }
}

int CArchSymbolCommand::OnLeftButton() {
    // The delete is excepted because it stays in the parameter step throughout; without that test
    // its clicks would only beep and never reach DeleteClick.
    if (sym_step == kStepParameters && sym_cmd != kDelete) {
        RefuseBeep();
        ReopenDialog();
        return 1;
    }
    switch (sym_cmd) {
        case kMarks:
            if (sym_step == kStepPlace) CommitMark();
            break;
        case kDelete: DeleteClick(); break;
        case kThroughPillar:
            if (sym_step == kStepPlace) CommitThroughPillar();
            break;
        case kBrace:
        case kCrossBrace:
            if (sym_step == kStepPlace) {
                PlaceBrace();
            } else if (sym_step == kStepDirection) {
                CommitBrace();
            }
            break;
        case kBreakLine:
        case kArrow: DirectionClick(); break;
        case kCompass:
            if (sym_step == kStepPlace) CommitCompass();
            break;
        default: break;
    }
    return 1;
}

// While something is being placed the button cancels and shows no menu. Otherwise it opens the
// menu, or, with a pick window open, only ends that window. The comparison relies on the parameter
// step having the lowest value.
int CArchSymbolCommand::OnRightButton() {
    if (sym_step >= kStepPlace && sym_cmd != kDelete) {
        Cancel();
        return 1;
    }
    if (sym_window.open != 1) ShowPopup();
    if (sym_window.open == 1) structure_frame::EndWindow(sym_window);
    return 1;
}

int CArchSymbolCommand::ShowPopup() {
    const int checked = sym_cmd == kDelete ? 4 : TakesParameters(sym_cmd) ? 3 : -1;
    if (TakesParameters(sym_cmd)) {
        if (structure_frame::ShowPopup(kMenu, mouse_pt, checked, {}) != 0) return 1;
    } else if (structure_frame::ShowPopup(kMenu, mouse_pt, checked, {kItemParameters}) != 0) {
        return 1;
    }
    // Without its menu the button still gets the user out of the step.
    Cancel();
    return 0;
}

int CArchSymbolCommand::OnPopup(unsigned id) {
    switch (id) {
        case kItemReset: return Cancel();
        case kItemParameters: return ParameterItem();
        case kItemCreate: return SwitchCommand(kMarks);
        case kItemDelete: return SwitchCommand(kDelete);
        default: return structure_frame::CommonPopupItem(id, kItemPen);
    }
}

// Cancels before asking again, since Cancel hides both dialogs: in the other order the dialog just
// shown would disappear.
int CArchSymbolCommand::ParameterItem() {
    if (!TakesParameters(sym_cmd)) {
        RefuseBeep();
        return 1;
    }
    Cancel();
    ReopenDialog();
    return 1;
}

int CArchSymbolCommand::SwitchCommand(int id) { return command_switch::SwitchTo(*this, sym_cmd, id); }

// The image goes first, while sym_cmd, the step and the buffer still describe what was drawn;
// clearing the buffer earlier would leave the delete's marks on the screen. The command itself
// stays selected, so the next left click asks for its parameters again, or picks anew for the
// delete.
int CArchSymbolCommand::Cancel() {
    ShowDialogs(0);
    TakeStepImageOff();
    sym_step = kStepParameters;
    sym_window.open = 0;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    ClearBuffer();
    sym_guide = LINE{};
    sym_hover = -1;
    return 1;
}

void CArchSymbolCommand::TakeStepImageOff() {
    const WRK_LST& d = CWorkList::data;
    if (sym_cmd == kDelete) {
        work_block::Unmark();
        // Unmark covers only lines and circles, so texts are handled here. They are converted to
        // window pixels as when shown, and a word that cannot be converted is skipped.
        const int32_t texts = d.pos.count[kSingleTexts];
        if (texts > 0) {
            CClientDC dc(DrawingWindow());
            CDraw draw(&dc);
            CZemInfo zem;
            for (int k = 0; k < texts && k < kWorkHalfPage; ++k) {
                S_WORD shown{};
                if (zem.BasToDspWord(&d.word[k], &shown) == 1) draw.MarkWord(2, &shown);
            }
        }
        // A window open for the delete leaves with the command's step.
        structure_frame::EndWindow(sym_window);
    } else {
        // The previews and the marks' drag image are the feedback set's.
        Feedback().TakeOff(CFeedback::kBand);
    }
}

int CArchSymbolCommand::Release() {
    // The symbols end without a cancel: the step and the dialogs are left
    // to the release router, and only what the step shows leaves the
    // window before the buffer's figures go.
    TakeStepImageOff();
    // ClearPages leaves the buffer's mode alone, so the SyncPen call after it can still tell
    // through Running whether a command of this module is active.
    CZemInfo::f_dsp.repainted = 1;
    work_block::ClearPages();
    SyncPen(-1);
    structure_frame::EndCommand();
    return 1;
}

int CArchSymbolCommand::HideDialog() {
    ShowDialogs(0);
    SyncPen(-1);
    return 1;
}

int CArchSymbolCommand::Redraw(CDC* dc) {
    (void)dc;
    return 1;
}

// The caller's buffer must hold at least 200 bytes; a longer guide would be cut and still
// terminated. A null pointer is accepted and nothing is written.
int CArchSymbolCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = nullptr;
    // Tested before the step, because the delete also rests in the parameter step and would
    // otherwise tell the user to fill in a dialog it does not have.
    if (sym_cmd == kDelete) {
        guide = "削除する建具記号を選択してください。";
    } else if (sym_step == kStepParameters) {
        guide = "パラメータを入力して「決定」ボタンを押してください。";
    } else {
        guide = "マウスを移動して左ボタンで位置決めを行ってください。";
    }
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

// Hands the shared routine the current and the saved pen as a pair and stores both back
// afterwards, so its changes reach the statics. Start passes 0; Release and HideDialog pass -1.
int CArchSymbolCommand::SyncPen(int type) {
    ModulePen pen{sym_pen, sym_savedpen};
    structure_frame::SyncPen(pen, type, kPenName, Running());
    sym_pen = pen.attributes;
    sym_savedpen = pen.saved;
    return 1;
}
