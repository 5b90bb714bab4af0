// The scale change: window, base point, the factor stepped by the dialog's
// spin with a rescaled preview, and the commit over the selection's
// records as one undo step.
#include "edit/scale_command.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "shared/painted_area.h"
#include "shared/selection_window.h"
#include "shared/window_band.h"
#include "shared/white_dialog.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

struct ScaleState {
    int step = CScaleCommand::kStepCorner1;
    int command = CScaleCommand::kEnlarge;
    uint8_t exclusion = 0;
    // Single precision, as the dialog's step is; 0 before the first spin.
    float factor = 0;
    DPT corner1{};
    DPT base{};  // base coordinates of the selection's group
};
ScaleState g_state;

ScaleHooks g_hooks;

bool Banding() { return CZemInfo::ms.state == 1; }

void HideScaleDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
}

}  // namespace

ScaleHooks& ScaleDialogHooks() { return g_hooks; }
void ResetScaleHooks() { g_hooks = ScaleHooks{}; }

float CScaleCommand::Factor() { return g_state.factor; }

void CScaleCommand::BaseMark(int kind) {
    const DPT at = ToWindow(g_state.base, GetSelectedGroup());
    CClientDC dc(DrawingWindow());
    CDraw(&dc).Mark(kind, &at);
}

// ---- The contract ----

int CScaleCommand::Start(int id) {
    if (id != kEnlarge && id != kReduce) return 0;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    g_state = ScaleState{};
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    BringMainWindowToFront();
    return 1;
}

int CScaleCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    flags_ = flags;
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.exclusion && Banding()) {
                DragRectangle(POINT{x, y});
        window_band::Shown().RectangleShown();
            } else if (g_state.step == kStepCorner2 && Banding()) {
                selection_window::Follow(*this, g_state.corner1, x, y);
            } else if (g_state.step == kStepBase && !g_state.exclusion) {
                // The base point is the only point the command wants.
                NavigationSigns(x, y, false, false);
                CZemInfo::f_dsp.repainted = 0;
            } else {
                TakeSignsOff(false);
            }
            break;
        case WM_LBUTTONDOWN:
            TakeSignsOff(false);
            if (g_state.exclusion) {
                // The closing click paints the rectangle over; it comes
                // off first, so that nothing is left of it in the set.
                if (Banding()) window_band::Shown().TakeFigureOff(CFeedback::kRectangle);
                RemoveBuffer(static_cast<int>(flags), POINT{x, y});
            } else if (g_state.step == kStepCorner1) {
                g_state.step = kStepCorner2;
                g_state.factor = 0;
                g_state.corner1 = selection_window::Anchor(x, y);
            } else if (g_state.step == kStepCorner2) {
                SecondCorner();
            } else if (g_state.step == kStepBase || g_state.step == kStepDialog) {
                BasePoint();
            }
            break;
        default:
            TakeSignsOff(false);
            RightClick();
            break;
    }
    return 1;
}

void CScaleCommand::SecondCorner() {
    if (selection_window::Take(*this, cursor_x_, cursor_y_, flags_) != 1) {
        ClearBuffer();
        g_state.step = kStepCorner1;
        return;
    }
    g_state.step = kStepBase;
    PrtSelectedData1(1);
    PrtRectWrkList1(4);
}

void CScaleCommand::BasePoint() {
    if (!g_hooks.show_dialog) {
        RefuseBeep();
        return;
    }
    if (g_state.step == kStepDialog) BaseMark(2);
    const POINT at{cursor_x_, cursor_y_};
    DPT window{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT snapped{};
    if (Snap(at, &snapped) != -1) window = snapped;
    g_state.base = ToBase(window.x, window.y, GetSelectedGroup(), false);
    g_state.step = kStepDialog;
    // The next spin starts again from 1; the dialog shows no older factor.
    g_state.factor = 0;
    BaseMark(3);
    g_hooks.show_dialog(g_state.command);
}

// ---- The factor and the preview ----

void CScaleCommand::Spin(int code, double step) {
    if (ExistData() != 1) {
        g_state.step = kStepCorner1;
        g_state.exclusion = 0;
        return;
    }
    if (g_state.step != kStepDialog && g_state.step != kStepPreview) {
        RefuseBeep();
        return;
    }
    const double start = g_state.step == kStepPreview ? g_state.factor : 1.0;
    // A step or a sum beyond single precision would turn the selection
    // into infinities; it is checked before it is narrowed.
    const double sum = code == kUp ? start + step : start - step;
    if (!std::isfinite(step) || !(step > 0) || !(std::fabs(sum) <= std::numeric_limits<float>::max())) {
        RefuseBeep();
        return;
    }
    float factor = static_cast<float>(sum);
    if (!(factor > 0)) factor = 1.0f;
    const bool shown = g_state.step == kStepPreview;
    // The pixels the last preview and the selection with its frame can have
    // painted, taken before block 2 changes.
    RECT painted{};
    const bool boxed = shown && ShownBox(1, &painted) && ShownBox(2, &painted);
    g_state.factor = factor;
    const double applied = g_state.command == kEnlarge ? factor : 1.0 / factor;
    DPT base = g_state.base;
    if (Copy1blkTo2blk() != 1 || ZoomList2(&base, applied, applied) != 1) {
        RefuseBeep();
        Cancel();
        return;
    }
    g_state.step = kStepPreview;
    if (!shown) {
        PrtWrkList2(static_cast<unsigned long>(-1));
        return;
    }
    // The preview is drawn in the figures' own colours: the last one goes
    // by a paint of the window afresh (which draws the selection's marks,
    // the base mark and the new preview again), not by painting it over in
    // the background's colour, which would wipe the figures it crossed.
    // Only those pixels are painted afresh when they are known: on a large
    // drawing that costs a fraction of the whole window.
    BaseMark(2);
    if (boxed) {
        DspRedraw(painted);
    } else {
        DspRedraw();
    }
    CClientDC dc(DrawingWindow());
    Redraw(&dc);
}

bool CScaleCommand::ShownBox(int block, RECT* box) {
    DPT lo{}, hi{};
    if ((block == 1 ? GetOutsideRect1(&lo, &hi) : GetOutsideRect2(&lo, &hi)) == 0) return false;
    const int group = GetSelectedGroup();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const DPT corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (int k = 0; k < 4; ++k) {
        const DPT w = ToWindow(corners[k], group);
        x0 = k == 0 ? w.x : std::min(x0, w.x);
        y0 = k == 0 ? w.y : std::min(y0, w.y);
        x1 = k == 0 ? w.x : std::max(x1, w.x);
        y1 = k == 0 ? w.y : std::max(y1, w.y);
    }
    // The widest pen and the marks reach beyond the extent of the records.
    double widest = 0;
    for (int code = 0; code < CDrawStyle::kWidthCodes; ++code) widest = std::max<double>(widest, CDraw::style.PenWidth(code));
    const RECT r = painted_area::Around(x0, y0, x1, y1, widest + painted_area::kMarkReach);
    if (painted_area::Empty(r)) return false;
    painted_area::Join(box, r);
    return true;
}

// ---- The commit ----

void CScaleCommand::Commit() {
    if (ExistData() != 1) {
        g_state.step = kStepCorner1;
        g_state.exclusion = 0;
        return;
    }
    // Before any spin there is nothing to write: the dialog only hides.
    if (g_state.step != kStepPreview || g_state.factor == 0) return;
    // The selection is written as it leaves; the scaled copy joins the step.
    CUndoStep taken;
    taken.AddBlock(CUndoStep::kReplaces, 1);
    taken.Open();
    CUndoStep placed = CUndoStep::Continuing();
    if (RenewSelectedData() == 1) placed.AddBlock(CUndoStep::kMakes, 2);
    placed.Commit();
    // The inverted base mark comes off as it went on; the frame, the
    // marks, the preview and the selection as it was go by one paint of
    // the window from the drawing as it is now.
    BaseMark(2);
    GetDataFromList();
    DspRedraw();
    g_state.step = kStepCorner1;
    g_state.factor = 0;
    g_state.exclusion = 0;
    ClearBuffer();
}

// ---- The right button and the menu ----

void CScaleCommand::RightClick() {
    if (Banding()) {
        window_band::TakeOff();
        CZemInfo::ms.state = 0;
        if (!g_state.exclusion) g_state.step = kStepCorner1;
        return;
    }
    const ScalePopupState state{g_state.command, g_state.exclusion != 0, ExistData() == 0};
    if (!g_hooks.popup || g_hooks.popup(cursor_x_, cursor_y_, state) == 0) Cancel();
}

void CScaleCommand::ToggleExclusion() {
    if (g_state.step < kStepBase || Banding()) return;
    if (!g_state.exclusion) {
        g_state.exclusion = 1;
        // The frame and a preview go by a paint of the window afresh; the
        // selection's marks stay.
        if (g_state.step >= kStepDialog) BaseMark(2);
        DspRedraw();
        PrtSelectedData1(1);
    } else {
        g_state.exclusion = 0;
        PrtSelectedData1(1);
        PrtRectWrkList1(4);
    }
    g_state.step = kStepBase;
    CZemInfo::ms.state = 0;
}

int CScaleCommand::OnPopup(unsigned id) {
    switch (id) {
        case 560:
        case 561:
            // The current mode keeps the started id.
            g_state.command = id == 560 ? kEnlarge : kReduce;
            return 1;
        case 562: return Cancel();
        case 563: ToggleExclusion(); return 1;
        default: return CommonPopupItem(id, 564, false, g_hooks.start_command);
    }
}

// ---- Dialog records ----

int CScaleCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kReset: return Cancel();
        case kEnd: return Release();
        case kExclusion: ToggleExclusion(); return 1;
        case 901:
        case kDecide: Commit(); return 1;
        case kUp:
        case kDown:
            if (record->length < 16 + static_cast<int>(sizeof(double))) return 0;
            Spin(record->code, PayloadValue(*record));
            return 1;
        default: return 0;
    }
}

// ---- Reset and end ----

CFeedback& CScaleCommand::Feedback() { return window_band::Shown(); }

int CScaleCommand::Cancel() {
    TakeSignsOff(false);
    if (Banding()) {
        // A window or a removal rectangle half drawn is dropped; so is the
        // exclusion it belonged to.
        window_band::TakeOff();
        if (g_state.step == kStepCorner2) g_state.step = kStepCorner1;
    }
    // The frame, the marks, the base mark and a preview go by a paint of
    // the window afresh, which keeps the figures they lay on.
    if (g_state.step >= kStepDialog && !g_state.exclusion) BaseMark(2);
    if (g_state.step > kStepCorner2) DspRedraw();
    g_state.step = kStepCorner1;
    g_state.exclusion = 0;
    g_state.factor = 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    HideScaleDialog();
    return 1;
}

int CScaleCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CScaleCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    if (g_state.step >= kStepBase) {
        PrtSelectedData1(dc, 1);
        if (!g_state.exclusion) PrtRectWrkList1(dc, 4);
    }
    if (g_state.step >= kStepDialog && !g_state.exclusion) {
        const DPT at = ToWindow(g_state.base, GetSelectedGroup());
        CDraw(dc).Mark(3, &at);
    }
    if (g_state.step == kStepPreview && !g_state.exclusion) PrtWrkList2(dc, static_cast<unsigned long>(-1));
    return 1;
}

int CScaleCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "範囲指定を行ってください。";
    if (g_state.exclusion) {
        guide = "除去する部分を範囲指定してください。";
    } else if (g_state.step == kStepBase) {
        guide = "基準点を指定してください。";
    } else if (g_state.step >= kStepDialog) {
        guide = "パラメータを入力し「決定」を押してください。";
    }
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CScaleCommand::HideDialog() {
    HideScaleDialog();
    return 1;
}
