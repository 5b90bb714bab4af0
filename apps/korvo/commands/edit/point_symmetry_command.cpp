// The point-symmetry move and copy: window, symmetry point (followed by a
// preview directly, confirmed through the dialog in parameter mode), and
// the commit of the half-turned selection as one undo step.
#include "edit/point_symmetry_command.h"

#include <array>
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "PenSpec/PenSpec.h"
#include "platform/ui.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "shared/module_record.h"
#include "shared/selection_transform.h"
#include "shared/selection_window.h"
#include "shared/window_band.h"
#include "shared/white_dialog.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

using korvo_math::kPi;
constexpr unsigned kShiftFlag = 4;  // also the router's mark of the border zone

struct SymmetryState {
    int step = CPointSymmetryCommand::kStepCorner1;
    int command = CPointSymmetryCommand::kMove;
    uint8_t exclusion = 0;
    DPT corner1{};
    DPT point{};            // the symmetry point, base coordinates of the selection's group
};
SymmetryState g_state;
// The parameter mode lasts for the program run.
uint8_t g_parameter = 0;

PointSymmetryHooks g_hooks;

bool Banding() { return CZemInfo::ms.state == 1; }

// The window's band, the exclusion's rectangle, the preview (block 2 shown
// turned about the last cursor) and the point's mark: one set with the
// band that the selection window draws.
CFeedback& Shown() { return window_band::Shown(); }

void HideSymmetryDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
}

// A dialog record the module can use: the whole payload, finite numbers.
bool ParametersSound(const DDE_BUF& record, SYMMETRY_PARAM* out) {
    return FinitePayload(record, out, [](const SYMMETRY_PARAM& q) { return std::array{q.x, q.y, q.x_shift, q.y_shift, q.shifted_x, q.shifted_y}; });
}

}  // namespace

PointSymmetryHooks& PointSymmetryDialogHooks() { return g_hooks; }
void ResetPointSymmetryHooks() { g_hooks = PointSymmetryHooks{}; }

CFeedback& CPointSymmetryCommand::Feedback() { return Shown(); }

// ---- Feedback ----

// The selection's frame and marks: mode 4 shows them, 2 takes them off.
// A side of the frame may lie on a figure that is not selected: they come
// off by a paint of the window afresh, which shows the selection in its own
// colours again and whatever they lay on.
void CPointSymmetryCommand::FrameAndMarks(int mode) {
    if (mode == 4) {
        PrtSelectedData1(1);
        if (!g_state.exclusion) PrtRectWrkList1(4);
        return;
    }
    DspRedraw();
}

void CPointSymmetryCommand::ShowPointMark() { Shown().Mark(g_state.point, GetSelectedGroup(), 3); }

void CPointSymmetryCommand::TakePointMarkOff() { Shown().TakeMarkOff(g_state.point, GetSelectedGroup()); }

void CPointSymmetryCommand::TakePreviewOff() { Shown().TakeFigureOff(CFeedback::kDragImage); }

void CPointSymmetryCommand::Preview() {
    // Shift alone, or the cursor in the border zone: the preview stays.
    if ((flags_ & kShiftFlag) != 0) return;
    TakeSignsOff(false);
    TakePreviewOff();
    DPT centre = ToBase(cursor_x_, cursor_y_, GetSelectedGroup(), false);
    if (CRotateCommand::RotateSelection(kPi, &centre) != 1) return;
    {
        CClientDC dc(DrawingWindow());
        dc.SetROP2(R2_NOT);
        DragWrkList(&dc);
    }
    Shown().DragImageShown();
    CZemInfo::f_dsp.repainted = 0;
}

// ---- The contract ----

int CPointSymmetryCommand::Start(int id) {
    if (id != kMove && id != kCopy) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_state = SymmetryState{};
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    BringMainWindowToFront();
    return 1;
}

int CPointSymmetryCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    // The window's corners are never snapped.
    const B_SNAP saved = CZemInfo::b_snap;
    if (g_state.step == kStepCorner1) CZemInfo::b_snap = B_SNAP{};
    flags_ = flags;
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.exclusion && Banding()) {
                DragRectangle(POINT{x, y});
                Shown().RectangleShown();
            } else if (g_state.step == kStepCorner2 && Banding()) {
                selection_window::Follow(*this, g_state.corner1, x, y);
            } else {
                if (g_state.step == kStepPoint && !g_parameter && Banding() && !g_state.exclusion) Preview();
                NavigationSigns(x, y, false, false);
                CZemInfo::f_dsp.repainted = 0;
            }
            break;
        case WM_LBUTTONDOWN:
            TakeSignsOff(false);
            if (g_state.exclusion) {
                // The closing click paints the rectangle over; it comes
                // off first, so that nothing is left of it in the set.
                if (Banding()) Shown().TakeFigureOff(CFeedback::kRectangle);
                RemoveBuffer(static_cast<int>(flags), POINT{x, y});
            } else if (g_state.step == kStepCorner1) {
                g_state.step = kStepCorner2;
                g_state.corner1 = selection_window::Anchor(x, y);
            } else if (g_state.step == kStepCorner2) {
                SecondCorner();
            } else {
                PointClick();
            }
            break;
        default:
            TakeSignsOff(false);
            RightClick();
            break;
    }
    CZemInfo::b_snap = saved;
    return 1;
}

void CPointSymmetryCommand::SecondCorner() {
    selection_window::Take(*this, cursor_x_, cursor_y_, flags_);
    // An image cannot be turned: it is left where it is.
    if (obj.num[kObjBitmap] > 0) ReleaseBmpMemory();
    obj.num[kObjBitmap] = 0;
    if (ExistData() != 1) {
        ClearBuffer();
        g_state.step = kStepCorner1;
        return;
    }
    g_state.step = kStepPoint;
    FrameAndMarks(4);
    // Directly, the preview follows the cursor from now on.
    CZemInfo::ms.state = g_parameter ? 0 : 1;
    CZemInfo::f_dsp.repainted = 1;
}

// ---- The symmetry point ----

void CPointSymmetryCommand::PointClick() {
    if (g_state.step == kStepParameters && g_parameter) TakePointMarkOff();
    const POINT at{cursor_x_, cursor_y_};
    DPT window{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT snapped{};
    if (Snap(at, &snapped) != -1) window = snapped;
    const DPT point = ToBase(window.x, window.y, GetSelectedGroup(), false);
    if (g_parameter) {
        if (!g_hooks.show_dialog) {
            RefuseBeep();
            return;
        }
        g_state.point = point;
        g_state.step = kStepParameters;
        ShowPointMark();
        g_hooks.show_dialog(g_state.command, point);
        return;
    }
    TakePreviewOff();
    g_state.step = kStepCorner1;
    CZemInfo::ms.state = 0;
    Commit(point, false);
}

// The selection turned by a half turn about `centre` and committed: a move
// overwrites the selection's records (removal and result in one undo
// step), a copy adds the result with new ids.
void CPointSymmetryCommand::Commit(DPT centre, bool pen_attributes) {
    if (ExistData() != 1) {
        g_state.step = kStepCorner1;
        g_state.exclusion = 0;
        ClearBuffer();
        return;
    }
    // The turn touches block 2 only: a failure leaves the drawing as it was.
    if (CRotateCommand::RotateSelection(kPi, &centre) != 1) {
        RefuseBeep();
        Cancel();
        return;
    }
    if (pen_attributes) SetAttribute(&CPenSpec::hfig);
    if (g_state.command == kMove) {
        // The selection is written as it leaves; its image joins the step.
        CUndoStep taken;
        taken.AddBlock(CUndoStep::kReplaces, 1);
        taken.Open();
        CUndoStep placed = CUndoStep::Continuing();
        if (RenewSelectedData() == 1) placed.AddBlock(CUndoStep::kMakes, 2);
        placed.Commit();
    } else {
        CUndoStep step;
        if (SaveDataToList() == 1) step.AddBlock(CUndoStep::kMakes, 2);
        step.Commit();
    }
    // The frame, the marks, a move's selection where it was and the image
    // go by one paint of the window from the drawing as it is now.
    DspRedraw();
    CZemInfo::f_dsp.repainted = 1;
    g_state.step = kStepCorner1;
    g_state.exclusion = 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
}

// ---- The right button and the menu ----

void CPointSymmetryCommand::RightClick() {
    if (Banding() && g_state.step == kStepPoint && !g_parameter && !g_state.exclusion) {
        Cancel();
        return;
    }
    if (Banding()) {
        window_band::TakeOff();
        CZemInfo::ms.state = 0;
        if (g_state.step == kStepCorner2) g_state.step = kStepCorner1;
        return;
    }
    const PointSymmetryPopupState state{g_state.command, g_parameter != 0, g_state.exclusion != 0,
                                        ExistData() == 0};
    if (!g_hooks.popup || g_hooks.popup(cursor_x_, cursor_y_, state) == 0) Cancel();
}

// Exclusion is for a selection at rest: never before it is made, nor while
// the preview follows the cursor.
void CPointSymmetryCommand::ToggleExclusion() {
    if (g_state.step < kStepPoint || Banding()) return;
    if (g_state.step == kStepParameters) TakePointMarkOff();
    g_state.step = kStepPoint;
    if (!g_state.exclusion) {
        g_state.exclusion = 1;
        PrtRectWrkList1(2);
        PrtSelectedData1(1);
    } else {
        g_state.exclusion = 0;
        PrtSelectedData1(1);
        PrtRectWrkList1(4);
    }
}

void CPointSymmetryCommand::ToggleParameterMode() {
    if (!g_parameter) {
        g_parameter = 1;
        if (g_state.step == kStepPoint && Banding()) {
            TakePreviewOff();
            CZemInfo::ms.state = 0;
        }
        return;
    }
    g_parameter = 0;
    if (g_state.step == kStepParameters) {
        TakePointMarkOff();
        g_state.step = kStepPoint;
    }
    if (g_state.step == kStepPoint) {
        // A selection being cut down goes back to its frame first.
        if (g_state.exclusion) ToggleExclusion();
        CZemInfo::ms.state = 1;
        CZemInfo::f_dsp.repainted = 1;
    }
    HideSymmetryDialog();
}

int CPointSymmetryCommand::OnPopup(unsigned id) {
    switch (id) {
        case 560:
        case 561:
            g_state.command = id == 560 ? kMove : kCopy;
            CWorkList::data.mode = static_cast<int16_t>(g_state.command);
            return 1;
        case 562: ToggleParameterMode(); return 1;
        case 563: return Cancel();
        case 564: ToggleExclusion(); return 1;
        default: return CommonPopupItem(id, 565, false, g_hooks.start_command);
    }
}

// ---- Dialog records ----

int CPointSymmetryCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kReset: return Cancel();
        case kEnd: return Release();
        case kExclusion: ToggleExclusion(); return 1;
        case kShowPoint:
        case kSameAttributes:
        case kPenAttributes: break;
        default: return 0;
    }
    SYMMETRY_PARAM p;
    if (g_state.step != kStepParameters || !g_parameter || !ParametersSound(*record, &p)) {
        RefuseBeep();
        return 0;
    }
    TakePointMarkOff();
    g_state.point = DPT{p.shifted_x, p.shifted_y};
    if (record->code == kShowPoint) {
        ShowPointMark();
        return 1;
    }
    Commit(g_state.point, record->code == kPenAttributes);
    return 1;
}

// ---- Reset and end ----

int CPointSymmetryCommand::Cancel() {
    TakeSignsOff(false);
    if (g_state.step == kStepCorner2 && Banding()) window_band::TakeOff();
    if (g_state.step == kStepParameters && g_parameter) TakePointMarkOff();
    if (g_state.step == kStepPoint) TakePreviewOff();
    if (g_state.step > kStepCorner2 && ExistData()) FrameAndMarks(2);
    g_state.step = kStepCorner1;
    g_state.exclusion = 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    HideSymmetryDialog();
    return 1;
}

int CPointSymmetryCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CPointSymmetryCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    if (g_state.step > kStepCorner2) {
        PrtSelectedData1(dc, 1);
        if (!g_state.exclusion) PrtRectWrkList1(dc, 4);
    }
    return 1;
}

int CPointSymmetryCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "範囲指定を行ってください。";
    if (g_state.exclusion) {
        guide = "除去する部分を範囲指定してください。";
    } else if (g_state.step == kStepPoint) {
        guide = g_parameter ? "基準点を指定してください。" : "対称点を指定してください。";
    } else if (g_state.step == kStepParameters) {
        guide = "パラメータを入力し「決定」を押してください。";
    }
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CPointSymmetryCommand::HideDialog() {
    HideSymmetryDialog();
    return 1;
}
