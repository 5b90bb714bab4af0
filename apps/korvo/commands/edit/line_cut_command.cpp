// The line cut-out command (210).
#include "edit/line_cut_command.h"

#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "edit/corner_figures.h"
#include "edit/line_pick.h"
#include "navigate/navigate.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/part_delete_entry.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

using namespace command_shared;
using namespace corner_figures;

namespace {

constexpr int kLineKind = 1;
constexpr unsigned kResetItem = 560;
constexpr unsigned kPenItem = 561;

struct CutState {
    int step = CLineCutCommand::kStepLine;
    // 2 the dialog's cut of a picked line; 1 the cut between two clicked
    // base points, whose steps the partial delete's line procedure takes.
    int sub_mode = 2;
    bool hovered = false;
    LINE hover{};  // the candidate under the cursor, base millimetres
    LINE picked{};
    // The end whose mark is shown: 0 none, 1 the start, 2 the end.
    int marked_end = 0;
    // The pieces "表示" showed, base millimetres.
    bool previewed = false;
    LINE pieces[2] = {};
};
// Held outside the command object, so it lasts from one event to the next; cursor_x_ and cursor_y_
// are set by each OnMouse and read within that same call. Start replaces the whole struct, which
// also brings sub_mode back to 2.
CutState g_state;

// Hooks may be empty while no dialog is bound, so show_line and hide_dialog are tested before each
// call.
LineCutHooks g_hooks;
// The mark of the base end, over the selected line that the module paints
// itself: a repaint draws it after the line.
CFeedback g_shown;

// Compares without a tolerance: a base point matches only with the very coordinates of the line's
// end, which the dialog copies from the line unchanged.
bool SameEnd(const DPT& a, const DPT& b) { return a.x == b.x && a.y == b.y; }

void ShowEndMark(const LINE& line, int end) {
    if (end == 0) return;
    g_shown.Mark(end == 1 ? StartOf(line) : EndOf(line), line.header.group, 1, CFeedback::kOverFigure);
}

void TakeEndMarkOff() {
    g_shown.TakeOff();
    g_state.marked_end = 0;
}

}  // namespace

LineCutHooks& LineCutDialogHooks() { return g_hooks; }
void ResetLineCutHooks() { g_hooks = LineCutHooks{}; }

CFeedback& CLineCutCommand::Feedback() { return g_shown; }
int CLineCutCommand::Step() { return g_state.step; }

// Measures along the unit vector from the base end to the far end. For a line from (0,0) to
// (100,0) with base (0,0), distance 30 and length 20, the first piece runs from 0 to 30 and the
// second from 100 back to 50. With distance 90 the second runs from 100 out to 110.
bool CLineCutCommand::Pieces(const LINE& line, const DPT& base, double distance, double length, LINE* first,
                             LINE* second) {
    const DPT far_end = SameEnd(base, EndOf(line)) ? StartOf(line) : EndOf(line);
    const double run = std::hypot(far_end.x - base.x, far_end.y - base.y);
    // The negated test refuses a NaN run along with zero, as the division below needs a positive
    // one. The outputs are untouched on this path.
    if (!(run > 0)) return false;
    const double ux = (far_end.x - base.x) / run, uy = (far_end.y - base.y) / run;
    const DPT gap_start{base.x + distance * ux, base.y + distance * uy};
    const DPT gap_end{base.x + (distance + length) * ux, base.y + (distance + length) * uy};
    *first = line;
    SetStart(first, base);
    SetEnd(first, gap_start);
    Renew(first);
    *second = line;
    SetStart(second, far_end);
    SetEnd(second, gap_end);
    Renew(second);
    return true;
}

// ---- The contract ----

int CLineCutCommand::Start(int id) {
    if (id != kCommand) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_state = CutState{};
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    // The dialog shows only once a line is picked.
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}

int CLineCutCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.step == kStepLine) HoverLine();
            // HoverGuide runs only while no line is the candidate, so HoverLine has to bring
            // hovered up to date first.
            if (!g_state.hovered && CZemInfo::ms.state != 1) HoverGuide(x, y);
            return 1;
        case WM_LBUTTONDOWN:
            // In sub mode 2 a click picks at either step, so clicking another line while the
            // dialog is open replaces the pick.
            if (g_state.sub_mode == 1) {
                ClickTwoPoints();
            } else {
                PickLine();
            }
            return 1;
        case WM_RBUTTONDOWN: Cancel(); return 1;
        default: return 0;
    }
}

int CLineCutCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    CUT_PARAM p{};
    // The record's length counts 16 bytes ahead of the payload: a length of 111 gives 95, a whole
    // CUT_PARAM. With fewer, the rest of p stays zero and the codes that use p return 0; release
    // and the mode switches need no payload.
    const size_t bytes = record->length > 16 ? static_cast<size_t>(record->length) - 16 : 0;
    std::memcpy(&p, record->payload, bytes < sizeof p ? bytes : sizeof p);
    switch (record->code) {
        case kRelease: return Release();
        case kPreview:
        case kApply:
            if (bytes < sizeof p) return 0;
            ApplyCut(record->code, p);
            return 1;
        case kBasePoint:
            if (bytes < sizeof p) return 0;
            MarkBasePoint(p);
            return 1;
        case kTwoPointMode:
        case kLineMode: SwitchSubMode(record->code == kTwoPointMode ? 1 : 2); return 1;
        default: return 0;
    }
}

int CLineCutCommand::OnPopup(unsigned id) {
    if (id == kResetItem) return Cancel();
    return CommonPopupItem(id, kPenItem, false, g_hooks.start_command);
}

void CLineCutCommand::ForgetHover() {
    if (g_state.hovered) MarkLine(2, g_state.hover);
    g_state.hovered = false;
}

// Must run while step, previewed and picked still describe the old pick, since it reads all three;
// callers change them afterwards.
void CLineCutCommand::TakeMarksOff() {
    ForgetHover();
    if (g_state.step != kStepParameters) return;
    TakeEndMarkOff();
    // The line in its own colour again, over the selection and the pieces
    // a preview showed on it.
    if (g_state.previewed) {
        // A piece can stick out past the picked line, for example with a distance of -10, so
        // repainting the line alone would not cover it.
        for (const LINE& piece : g_state.pieces) WipeLine(piece);
    }
    SelectLine(2, g_state.picked);
}

int CLineCutCommand::Cancel() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    // The clean-up goes by mode because kStepParameters and kStepBase1 are both 2: TakeMarksOff
    // would take a two-point step for a dialog pick and repaint g_state.picked. The mode itself
    // survives a cancel.
    if (g_state.sub_mode == 1) {
        ForgetHover();
        PartDeleteLineDrop();
    } else {
        TakeMarksOff();
    }
    g_state.step = kStepLine;
    g_state.previewed = false;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    return 1;
}

int CLineCutCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CLineCutCommand::HideDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}

int CLineCutCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    static const char* const kTwoPointGuides[] = {"線分を選択してください。", "基準点１を指定してください。",
                                                  "基準点２を指定してください。",
                                                  "左ボタンで実行、右ボタンで取り消し。"};
    const int step = g_state.step >= kStepLine && g_state.step <= kStepRun ? g_state.step : kStepLine;
    // The caller's buffer must hold 200 bytes; strncpy does not terminate a text that fills all
    // 199, hence the zero written after it.
    std::strncpy(text,
                 g_state.sub_mode == 1 ? kTwoPointGuides[step - kStepLine]
                 : step == kStepLine   ? "線分を選択してください。"
                                       : "パラメータを入力し「決定」を押してください。",
                 199);
    text[199] = '\0';
    return 1;
}

int CLineCutCommand::Redraw(CDC* dc) {
    if (dc != nullptr && g_state.sub_mode == 1) {
        PartDeleteLineRedraw(dc, g_state.step);
        return 1;
    }
    if (dc == nullptr || g_state.step != kStepParameters) return 0;
    // The pieces stand in for the line while a preview is up, so the gap stays visible after a
    // repaint.
    if (g_state.previewed) {
        for (const LINE& piece : g_state.pieces) SelectLine(1, piece, dc);
    } else {
        SelectLine(1, g_state.picked, dc);
    }
    // The base end's mark follows from the set, over the line.
    return 1;
}

// ---- Steps ----

void CLineCutCommand::HoverLine() {
    // The old candidate is unmarked first, so at most one line is marked, and none when the search
    // below finds nothing.
    ForgetHover();
    CCornerPicks picks;
    LINE line{};
    if (!picks.HoverLine(POINT{cursor_x_, cursor_y_}, {}, &line)) return;
    g_state.hovered = true;
    g_state.hover = line;
    MarkLine(1, line);
    CNavigate::UnPrtMessage();
}

void CLineCutCommand::PickLine() {
    LINE shown{};
    // A miss, or a line whose header flag is not 0, returns before anything changes, so an earlier
    // pick and its dialog stay.
    if (!line_pick::PickedLine(*this, POINT{cursor_x_, cursor_y_}, &shown) || shown.header.flag != 0) return;
    ForgetHover();
    TakeMarksOff();
    g_state.step = kStepParameters;
    g_state.previewed = false;
    g_state.picked = ToBase(shown);
    WRK_LST& w = CWorkList::data;
    w.line[0] = g_state.picked;
    w.line[1] = LINE{};
    w.pos.count[kLineKind] = 1;
    SelectLine(1, g_state.picked);
    // Called last because the bound dialog responds with a kBasePoint record: MarkBasePoint drops
    // it unless step is kStepParameters, and it draws on picked.
    if (g_hooks.show_line) g_hooks.show_line(g_state.picked);
}

void CLineCutCommand::MarkBasePoint(const CUT_PARAM& p) {
    if (g_state.step != kStepParameters) return;
    TakeEndMarkOff();
    SelectLine(1, g_state.picked);
    const LINE line = g_state.picked;
    g_state.marked_end = SameEnd(p.base, StartOf(line)) ? 1 : 2;
    ShowEndMark(line, g_state.marked_end);
    CZemInfo::f_dsp.repainted = 0;
}

void CLineCutCommand::ApplyCut(int code, const CUT_PARAM& p) {
    // Only the line picked last is cut: a record that names another one
    // (an old dialog's) changes nothing.
    const LINE sent = p.line;
    if (g_state.step != kStepParameters || sent.header.id != g_state.picked.header.id) return;
    // The stored pick supplies the geometry; only the id is used from the record's line.
    const LINE line = g_state.picked;
    LINE first{}, second{};
    // Tested before any painting, so a refused cut leaves the window, the mark and an earlier
    // preview as they were.
    if (!Pieces(line, p.base, p.distance, p.length, &first, &second)) {
        RefuseBeep();
        return;
    }
    // The line and the pieces shown before off the window, the new pieces
    // kept.
    const auto wipe = [&] {
        SelectLine(2, line);
        WipeLine(line);
        // The old pieces are wiped before the new ones overwrite them, as g_state.pieces is the
        // only record of what the last preview painted.
        if (g_state.previewed) {
            for (const LINE& piece : g_state.pieces) WipeLine(piece);
        }
        g_state.pieces[0] = first;
        g_state.pieces[1] = second;
    };
    if (code == kPreview) {
        // The base end's mark lies on the line and its pieces.
        g_shown.PaintUnder([&] {
            wipe();
            // Set only after wipe, which reads the flag to learn whether earlier pieces are on the
            // window.
            g_state.previewed = true;
            for (const LINE& piece : g_state.pieces) SelectLine(1, piece);
        });
        return;
    }
    TakeEndMarkOff();
    wipe();
    g_state.previewed = false;
    g_state.step = kStepLine;
    CCornerPicks picks;
    picks.Replace({line}, {}, {first, second}, {});
}

void CLineCutCommand::SwitchSubMode(int sub_mode) {
    if (sub_mode == g_state.sub_mode) return;
    // Cancel picks its clean-up by sub_mode, so it has to run while that still names the mode
    // being left.
    Cancel();
    g_state.sub_mode = sub_mode;
}

void CLineCutCommand::ClickTwoPoints() {
    if (g_state.step == kStepLine) ForgetHover();
    // A positive result is the next step, which GetGuide and Redraw then go by; 0 keeps the
    // present step.
    const int next = PartDeleteLineClick(g_state.step, cursor_x_, cursor_y_);
    if (next < 0) {
        RefuseBeep();
    } else if (next != 0) {
        g_state.step = next;
    }
}
