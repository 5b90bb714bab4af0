// The stretch move and copy and the rectangle stretch: the window, the
// base point and the dialog's size, angle and offset, the scaled drag and
// its commit with one undo step, the placement options of the menu, the
// removal of part of the selection, and the fit into a drawn rectangle.
#include "select/resize_command.h"

#include <array>
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "shared/copy_pick.h"
#include "shared/module_record.h"
#include "shared/placement_drag.h"
#include "shared/undo_step.h"
#include "shared/selection_window.h"
#include "shared/window_band.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"
#include "platform/wnd.h"

using namespace command_shared;
using namespace resize_command;
using namespace placement_drag;

namespace {

constexpr unsigned kShiftFlag = 4;
constexpr unsigned kCtrlFlag = 8;
using korvo_math::kPi;
// An extent this small (mm) has no size to scale: its factor stays 1.
constexpr double kNoExtent = 0.001;

// The module with the work buffer's steps its own operations use, for the
// steps of this unit (every module object shares the one buffer).
struct Work : CResizeCommand {
    using CWorkList::ClearBuffer;
    using CWorkList::Copy1blkTo2blk;
    using CWorkList::RemoveDataFromList;
    using CWorkList::SaveDataToList;
};

// What the module remembers from one event to the next (one set per process).
struct ResizeState {
    int command = kMove;
    int step = kStepWindow;
    bool exclusion = false;
    bool freehand = false;
    bool base_set = false;
    // The dialog's values were taken: the copy is dragged (or, while a new
    // drag base is picked on it, held) and the selection's marks are off
    // the screen.
    bool decided = false;
    // A move's selection is out of the drawing and its undo step open.
    bool removed = false;
    RESIZE_PARAM param{};
    double sx = 1;
    double sy = 1;
    DPT corner1{};  // the window's (or 211's target's) first corner, unturned
    DPT low{};      // the selection's extents as the window took it
    DPT high{};
    DPT base{};    // base coordinates of the selection's group
    DPT centre{};  // the freehand rotation's centre
    LINE rubber{};  // the freehand rotation's line, window coordinates
};
ResizeState g_state;
// The fix of the placement outlives a move's commit: the next selection of
// the same command is placed along the same x, y or line.
int g_fix = 0;
DPT g_fixed{};
LINE g_reference{};

Hooks g_hooks;

// The window's band, the exclusion's rectangle, the base point's mark, the
// freehand rotation's line and the drag image: one set with the band that
// the selection window draws.
CFeedback& Shown() { return window_band::Shown(); }
constexpr int kRotationLine = 1;

void TakeImageOff() {
    Shown().TakeFigureOff(CFeedback::kDragImage);
    CZemInfo::f_dsp.repainted = 1;
}

// The event being handled.
unsigned g_flags = 0;
int g_x = 0;
int g_y = 0;

bool Dragging() { return CZemInfo::ms.state == 1; }
bool Fitting() { return g_state.command == kFit; }

void HideResizeDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
}

int PlacementGroup() { return g_state.param.group_flag == 1 ? g_state.param.group : -1; }
int PlacementLayer() { return g_state.param.layer_flag == 1 ? g_state.param.layer : -1; }

// |size / extent|, or 1 along an axis the selection has no extent in.
double Factor(double size, double a, double b) {
    const double extent = std::fabs(a - b);
    return extent > kNoExtent ? std::fabs(size / extent) : 1.0;
}

// The drag's reference point: the base point less the offset.
void SetOrigin() {
    CZemInfo::ms.pt[0] = DPT{g_state.base.x - g_state.param.x_offset, g_state.base.y - g_state.param.y_offset};
}

// A parameter record the module can use: the whole record, finite numbers
// and a size above 0 (a damaged or foreign record would reach the drawing).
bool ParametersSound(const DDE_BUF& record, RESIZE_PARAM* out) {
    RESIZE_PARAM p;
    if (!FinitePayload(record, &p, [](const RESIZE_PARAM& q) { return std::array{q.width, q.height, q.angle, q.x_offset, q.y_offset}; })) return false;
    if (!(p.width > 0) || !(p.height > 0)) return false;
    *out = p;
    return true;
}

// Kind 3 shows the base point's mark, 2 takes it off.
void BaseMark(int kind) {
    const int group = CResizeCommand().GetSelectedGroup();
    if (kind == 3) {
        Shown().Mark(g_state.base, group, 3);
    } else {
        Shown().TakeMarkOff(g_state.base, group);
    }
}

void Reference(int mode) { ReferenceLine(g_reference, mode); }

// The freehand rotation's line from its centre to the cursor, inverted:
// the last one taken off (unless the screen was repainted), and unless
// `erase_only` the new one drawn.
void RotationLine(bool erase_only) {
    if (erase_only) {
        Shown().TakeFigureOff(kRotationLine);
        g_state.rubber = LINE{};
        return;
    }
    const int group = CResizeCommand().GetSelectedGroup();
    placement_drag::RotationLine(&g_state.rubber, g_state.centre, group, g_x, g_y, 16, false);
    Shown().Drawn([](CDC* dc) { CDraw(dc).Line(&g_state.rubber); }, CFeedback::kBand, kRotationLine);
    CZemInfo::f_dsp.repainted = 0;
}

// The selection's frame (mode 4 shows, 2 removes) and marks. A side of
// the frame may lie on a figure that is not selected: they come off by a
// paint of the window afresh, which shows the selection in its own
// colours while it is in the drawing and whatever they lay on.
void FrameAndMarks(Work& m, int mode) {
    if (mode == 4) {
        m.PrtSelectedData1(1);
        if (!g_state.exclusion) m.PrtRectWrkList1(4);
        return;
    }
    m.DspRedraw();
}

// Bitmaps stay where they are: dropped from both blocks.
void DropBitmaps(Work& m) {
    if (CWorkList::obj.num[kObjBitmap] > 0) m.ReleaseBmpMemory();
    CWorkList::obj.num[kObjBitmap] = 0;
}

// The selection of a move given up comes back as it was, and the step
// that recorded its removal goes: through the history, which holds the
// records as they left, else (a history that cannot replay) from block 1.
void PutBack() {
    if (!g_state.removed) return;
    g_state.removed = false;
    CUndoStep::GiveUpSelection(false);
}

// The cursor with the fix of the placement applied (window coordinates).
DPT FixedTarget(DPT window) {
    if (g_state.step != kStepPlace) return window;
    return placement_drag::FixedTarget(window, g_fix, g_fixed, g_reference, CResizeCommand().GetSelectedGroup());
}

// The point a click at the cursor snaps to, in window coordinates.
DPT SnappedCursor(Work& m) { return SnappedClick(m, g_x, g_y); }

}  // namespace

namespace resize_command {
Hooks& DialogHooks() { return g_hooks; }
void ResetHooks() { g_hooks = Hooks{}; }
const RESIZE_PARAM& Parameters() { return g_state.param; }
double XFactor() { return g_state.sx; }
double YFactor() { return g_state.sy; }
}  // namespace resize_command

// ---- The contract ----

int CResizeCommand::Start(int id) {
    if (id != kFit && id != kMove && id != kCopy) return 0;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    g_state = ResizeState{};
    g_state.command = id;
    g_fix = 0;
    g_fixed = DPT{};
    g_reference = LINE{};
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.open_dialog) g_hooks.open_dialog();
    return 1;
}

namespace {

// ---- The window and the target rectangle ----

void TakeRange(Work& m) {
    if (!Dragging()) {
        g_state.corner1 = selection_window::Anchor(g_x, g_y);
        return;
    }
    if (selection_window::Take(m, g_x, g_y, g_flags, Fitting()) != 1) return;
    DropBitmaps(m);
    if (!m.ExistData()) return;
    g_state.step = Fitting() ? kStepTarget : kStepBase;
    FrameAndMarks(m, 4);
    m.GetOutsideRect1(&g_state.low, &g_state.high);
    g_state.param.width = std::fabs(g_state.high.x - g_state.low.x);
    g_state.param.height = std::fabs(g_state.high.y - g_state.low.y);
    if (!Fitting() && g_hooks.set_selection) {
        g_hooks.set_selection(g_state.command, g_state.param.width, g_state.param.height);
    }
}

// 211: the selection scaled apart in x and y about its centre so that its
// extents take the drawn rectangle's, its centre on the rectangle's, in
// one undo step.
void FitToRectangle(Work& m) {
    window_band::TakeOff();
    CZemInfo::ms.state = 0;
    const int group = m.GetSelectedGroup();
    const DPT first = ToWindow(g_state.corner1, CPenSpec::hfig.group, true);
    const DPT c1 = ToBase(first.x, first.y, group, false);
    const DPT c2 = ToBase(g_x, g_y, group, false);
    // The selection opens the step before the fit changes the buffer.
    CUndoStep taken;
    taken.AddBlock(CUndoStep::kReplaces, 1);
    taken.Open();
    m.RemoveDataFromList();
    g_state.removed = true;
    DPT centre{}, low{}, high{};
    m.GetCenter1(&centre);
    m.GetOutsideRect1(&low, &high);
    g_state.sx = Factor(c1.x - c2.x, low.x, high.x);
    g_state.sy = Factor(c1.y - c2.y, low.y, high.y);
    if (std::fabs(g_state.sx - g_state.sy) > kNoExtent && CResizeCommand::CurvesToPolylines() != 1) {
        m.Cancel();
        return;
    }
    m.Copy1blkTo2blk();
    m.ZoomList2(&centre, g_state.sx, g_state.sy);
    m.MoveList2((c1.x + c2.x) / 2 - centre.x, (c1.y + c2.y) / 2 - centre.y);
    const bool added = m.SaveDataToList() == 1;
    if (added) {
        CUndoStep fitted = CUndoStep::Continuing();
        fitted.AddBlock(CUndoStep::kMakes, 2);
        fitted.Commit();
    }
    // The frame, the marks and the selection where it was go by one paint
    // of the window from the drawing as it is now, which shows the fit.
    FrameAndMarks(m, 2);
    g_state.removed = false;
    g_state.step = kStepWindow;
    m.ClearBuffer();
}

void TargetClick(Work& m) {
    if (!m.ExistData()) return;
    if (!Dragging()) {
        g_state.corner1 = selection_window::Anchor(g_x, g_y);
        return;
    }
    FitToRectangle(m);
}

// ---- The base point, the drag and the placement ----

void PickBasePoint(Work& m) {
    const int group = m.GetSelectedGroup();
    DPT base{};
    if (m.IsSelectedObject(POINT{g_x, g_y}, &base) != 1) {
        const DPT window = SnappedCursor(m);
        base = ToBase(window.x, window.y, group, false);
    }
    if (g_state.base_set) BaseMark(2);
    g_state.base = base;
    g_state.base_set = true;
    BaseMark(3);
    g_state.step = kStepParameters;
    if (g_hooks.show_dialog) g_hooks.show_dialog();
}

void PlacementDrag(Work& m) {
    // Shift alone (or the cursor in the border zone) holds the image.
    if ((g_flags & kShiftFlag) != 0 && (g_flags & kCtrlFlag) == 0) return;
    DPT target = FixedTarget(DPT{static_cast<double>(g_x), static_cast<double>(g_y)});
    if (g_state.freehand) {
        const int group = m.GetSelectedGroup();
        g_state.param.angle = FreehandAngle(g_state.centre, group, g_x, g_y);
        target = ToWindow(g_state.centre, group);
        RotationLine(false);
    }
    m.DragWrkList(&target, PlacementGroup(), PlacementLayer(), g_state.sx, g_state.sy, g_state.param.angle);
    Shown().DragImageShown();
}

// The copy placed at `target` (window coordinates) and committed: a move
// completes the step its removal opened, a copy records a step of its own.
void Place(Work& m, DPT target) {
    m.DragWrkList(&target, PlacementGroup(), PlacementLayer(), g_state.sx, g_state.sy, g_state.param.angle);
    Shown().DragImageShown();
    TakeImageOff();
    const bool added = m.SaveDataToList() == 1;
    m.PrtWrkList2(static_cast<unsigned long>(-1));
    if (added) {
        CUndoStep placed = g_state.removed ? CUndoStep::Continuing() : CUndoStep();
        placed.AddBlock(CUndoStep::kMakes, 2);
        placed.Commit();
    }
    g_state.removed = false;
    CZemInfo::f_dsp.repainted = 1;
    if (g_state.command == kCopy) return;
    if (g_fix == kFixLine) Reference(2);
    g_state.step = kStepWindow;
    g_state.decided = false;
    g_state.base_set = false;
    g_state.exclusion = false;
    CZemInfo::ms.state = 0;
    m.ClearBuffer();
}

void PositionClick(Work& m) {
    if (!g_state.decided) {
        PickBasePoint(m);
        return;
    }
    if (g_state.freehand) {
        g_state.param.angle = FreehandAngle(g_state.centre, m.GetSelectedGroup(), g_x, g_y);
        RotationLine(true);
        g_state.freehand = false;
        return;
    }
    if (g_fix == kFixLine && g_state.step == kStepParameters) {
        LINE near{};
        if (m.GetNearLine(POINT{g_x, g_y}, &near) != 1) return;
        CZemInfo zem;
        zem.DspToBasLine(&near, &g_reference);
        Reference(1);
        g_state.step = kStepPlace;
        return;
    }
    const DPT window = SnappedCursor(m);
    if ((g_fix == kFixX || g_fix == kFixY) && g_state.step == kStepParameters) {
        g_fixed = ToBase(window.x, window.y, m.GetSelectedGroup(), false);
        g_state.step = kStepPlace;
        return;
    }
    Place(m, FixedTarget(window));
}

// A point picked on the held copy becomes the drag's reference: it is
// carried back through the rotation and the factors onto the selection.
void PickDragBaseOnCopy(Work& m) {
    DPT onto{};
    if (copy_pick::PointOnSelection(m, POINT{g_x, g_y}, copy_pick::BoxOrder::kTopRowFirst, g_state.param.angle,
                                    g_state.sx, g_state.sy, &onto)) {
        g_state.base = onto;
        SetOrigin();
    } else {
        // Elements only: nothing to carry the point back by; the drag goes
        // on with its reference.
        RefuseBeep();
    }
    g_state.step = kStepPlace;
    CZemInfo::ms.state = 1;
    m.PrtSelectedData2(2);
    m.PrtRectWrkList2(2);
    m.PrtWrkList2(CDraw::BkColor);
    CZemInfo::f_dsp.repainted = 1;
}

// ---- The right button, the menu and the removal mode ----

void ToggleRemoval(Work& m) {
    // Figures dropped from a move's selection after it left the drawing
    // would be lost.
    if (g_state.step == kStepWindow || Dragging() || g_state.decided) {
        RefuseBeep();
        return;
    }
    if (g_state.step == kStepParameters && g_state.base_set) BaseMark(2);
    g_state.base_set = false;
    g_state.step = Fitting() ? kStepTarget : kStepBase;
    g_state.exclusion = !g_state.exclusion;
    selection_window::ShowRemovalMode(m, g_state.exclusion);
}

void RightButton(Work& m) {
    if (g_state.step <= kStepBase && Dragging()) {
        window_band::TakeOff();
        CZemInfo::ms.state = 0;
        if (!g_state.exclusion) m.Cancel();
        return;
    }
    if (Fitting()) {
        m.Cancel();
        return;
    }
    const PopupState state{g_state.command, g_state.exclusion, Dragging(), m.ExistData() == 0, g_fix};
    if (!g_hooks.popup || g_hooks.popup(g_x, g_y, state) == 0) m.Cancel();
}

// The placement options wait for the dialog's values.
bool Placing() { return g_state.step >= kStepParameters && Dragging(); }

void ChangeAngle(Work& m, unsigned item) {
    if (!Placing()) {
        RefuseBeep();
        return;
    }
    if (item == 565) {
        if (!g_hooks.ask_angle) {
            RefuseBeep();
            return;
        }
        if (g_state.freehand) RotationLine(true);
        g_state.freehand = false;
        double degrees = g_state.param.angle * 180 / kPi;
        if (g_hooks.ask_angle(&degrees) && std::isfinite(degrees)) g_state.param.angle = degrees / 180 * kPi;
        return;
    }
    DPT at = CZemInfo::ms.pt[2];
    const int group = m.GetSelectedGroup();
    if (g_fix == kFixX || g_fix == kFixY) {
        const DPT fixed = ToWindow(g_fixed, group);
        if (g_fix == kFixX) at.x = fixed.x;
        if (g_fix == kFixY) at.y = fixed.y;
        g_state.centre = ToBase(at.x, at.y, group, false);
    } else if (g_fix == kFixLine) {
        const DPT p = ToBase(at.x, at.y, group, false);
        LINE foot{};
        GetVerticalLine(&p, &g_reference, &foot);
        g_state.centre = DPT{foot.x2, foot.y2};
    } else {
        g_state.centre = ToBase(at.x, at.y, group, false);
    }
    g_state.freehand = true;
    g_state.rubber = LINE{};
}

void ChangeDragBase(Work& m, unsigned item) {
    if (!Placing()) {
        RefuseBeep();
        return;
    }
    if (item == 568) {
        // The copy stays where it was dragged, its marks on it.
        g_state.step = kStepCopyBase;
        CZemInfo::ms.state = 0;
        m.PrtSelectedData2(1);
        m.PrtRectWrkList2(4);
        return;
    }
    int cell = 0;
    if (!g_hooks.ask_base) {
        RefuseBeep();
        return;
    }
    if (!g_hooks.ask_base(&cell) || cell < 0 || cell > 8) return;
    DPT low{}, high{};
    if (m.GetOutsideRect1(&low, &high) != 1) return;
    const double xs[3] = {low.x, (low.x + high.x) / 2, high.x};
    const double ys[3] = {low.y, (low.y + high.y) / 2, high.y};
    g_state.base = DPT{xs[cell % 3], ys[cell / 3]};
    SetOrigin();
}

void ChangeOffset() {
    if (!Placing() || !g_hooks.ask_offset) {
        RefuseBeep();
        return;
    }
    double x = g_state.param.x_offset;
    double y = g_state.param.y_offset;
    if (g_hooks.ask_offset(&x, &y) && std::isfinite(x) && std::isfinite(y)) {
        g_state.param.x_offset = x;
        g_state.param.y_offset = y;
        SetOrigin();
    }
}

void FixAxis(int mode) {
    if (!Placing()) {
        RefuseBeep();
        return;
    }
    if (g_fix == kFixLine && g_state.step == kStepPlace) Reference(2);
    if (ToggleFix(&g_fix, mode)) g_state.step = kStepParameters;
}

}  // namespace

int CResizeCommand::OnMouse(int message, unsigned flags, int x, int y) {
    Work w;
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    // The window and the target rectangle are never snapped.
    const B_SNAP saved = CZemInfo::b_snap;
    if (g_state.step <= kStepTarget) CZemInfo::b_snap = B_SNAP{};
    g_flags = flags;
    g_x = x;
    g_y = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.exclusion && Dragging()) {
                DragRectangle(POINT{x, y});
                Shown().RectangleShown();
                break;
            }
            if (g_state.step <= kStepTarget && Dragging()) {
                selection_window::Follow(*this, g_state.corner1, x, y);
                break;
            }
            if (g_state.step >= kStepParameters && g_state.step != kStepCopyBase && Dragging()) PlacementDrag(w);
            if (!g_state.exclusion) {
                NavigationSigns(x, y, false, Dragging());
                CZemInfo::f_dsp.repainted = 0;
            }
            break;
        case WM_LBUTTONDOWN:
            TakeSignsOff(false);
            if (g_state.exclusion) {
                // The closing click paints the rectangle over; it comes
                // off first, so that nothing is left of it in the set.
                if (Dragging()) Shown().TakeFigureOff(CFeedback::kRectangle);
                RemoveBuffer(static_cast<int>(flags), POINT{x, y});
            } else if (g_state.step == kStepWindow) {
                TakeRange(w);
            } else if (g_state.step == kStepTarget) {
                TargetClick(w);
            } else if (g_state.step == kStepBase) {
                PickBasePoint(w);
            } else if (g_state.step == kStepCopyBase) {
                PickDragBaseOnCopy(w);
            } else {
                PositionClick(w);
            }
            break;
        default:
            TakeSignsOff(false);
            RightButton(w);
            break;
    }
    CZemInfo::b_snap = saved;
    return 1;
}

int CResizeCommand::OnPopup(unsigned id) {
    Work w;
    switch (id) {
        case 560:
        case 561:
            if (Fitting()) return 0;
            g_state.command = id == 560 ? kMove : kCopy;
            CWorkList::data.mode = static_cast<int16_t>(g_state.command);
            return 1;
        case 562: return Cancel();
        case 563: ToggleRemoval(w); return 1;
        case 565:
        case 566: ChangeAngle(w, id); return 1;
        case 567:
        case 568: ChangeDragBase(w, id); return 1;
        case 569: ChangeOffset(); return 1;
        case 570: FixAxis(kFixX); return 1;
        case 571: FixAxis(kFixY); return 1;
        case 572: FixAxis(kFixLine); return 1;
        default: return CommonPopupItem(id, 573, false, g_hooks.start_command);
    }
}

// ---- Dialog records ----

namespace {

int Decide(Work& m, const DDE_BUF& record) {
    if (g_state.step != kStepParameters || g_state.decided || Fitting()) return 0;
    if (!m.ExistData()) return 1;
    RESIZE_PARAM p;
    if (!ParametersSound(record, &p)) return 0;
    const double sx = Factor(p.width, g_state.low.x, g_state.high.x);
    const double sy = Factor(p.height, g_state.low.y, g_state.high.y);
    // Curves are given up for polylines only where the factors differ; a
    // selection holding curves that cannot be is refused before anything
    // leaves the drawing.
    const bool reshaped = sx != sy;
    if (reshaped && CResizeCommand::CheckSelection() != 1) {
        m.Cancel();
        return 1;
    }
    g_state.param = p;
    g_state.sx = sx;
    g_state.sy = sy;
    if (g_state.base_set) BaseMark(2);
    g_state.base_set = false;
    g_state.decided = true;
    if (g_state.command == kMove) {
        // The selection leaves the drawing as it was picked, before its
        // group, layer or curves change, so that undo and a cancel give
        // back the figures the user picked.
        CUndoStep taken;
        taken.AddBlock(CUndoStep::kReplaces, 1);
        taken.Open();
        m.RemoveDataFromList();
        g_state.removed = true;
    }
    // The frame, the marks and a move's selection go by a paint afresh.
    FrameAndMarks(m, 2);
    m.SetLayerToList1(PlacementGroup(), PlacementLayer());
    if (reshaped && CResizeCommand::CurvesToPolylines() != 1) {
        m.Cancel();
        return 1;
    }
    g_state.step = kStepPlace;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    SetOrigin();
    return 1;
}

}  // namespace

int CResizeCommand::OnCommand(DDE_BUF* record) {
    Work w;
    if (record == nullptr) return 0;
    switch (record->code) {
        case kReset: return Cancel();
        case kEnd: return Release();
        case kExclusion: ToggleRemoval(w); return 1;
        case kApply:
        case kDecide: Decide(w, *record); return 1;
        default: return 0;
    }
}

// ---- Reset and end ----

CFeedback& CResizeCommand::Feedback() { return Shown(); }

int CResizeCommand::Cancel() {
    Work w;
    TakeSignsOff(false);
    const bool live = Dragging();
    if (g_state.step <= kStepBase && live) window_band::TakeOff();
    if (g_state.freehand) RotationLine(true);
    if (g_fix == kFixLine && g_state.step == kStepPlace) Reference(2);
    if (g_state.decided) {
        if (g_state.step == kStepCopyBase) {
            PrtSelectedData2(2);
            PrtRectWrkList2(2);
            PrtWrkList2(CDraw::BkColor);
            Shown().Forget(CFeedback::kBand);
        } else {
            TakeImageOff();
        }
    } else if (g_state.step >= kStepTarget && g_state.step <= kStepParameters && ExistData()) {
        if (g_state.base_set) BaseMark(2);
        FrameAndMarks(w, 2);
    }
    PutBack();
    if (g_state.decided && ExistData()) PrtWrkList1(static_cast<unsigned long>(-1));
    const int command = g_state.command;
    const RESIZE_PARAM param = g_state.param;
    g_state = ResizeState{};
    g_state.command = command;
    g_state.param = param;
    g_fix = 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    HideResizeDialog();
    return 1;
}

int CResizeCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CResizeCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    if (g_fix == kFixLine && g_state.step == kStepPlace) ReferenceLine(dc, g_reference, 1);
    if (!g_state.decided && g_state.step >= kStepTarget && g_state.step <= kStepParameters) {
        PrtSelectedData1(dc, 1);
        if (!g_state.exclusion) PrtRectWrkList1(dc, 4);
    }
    if (g_state.step == kStepCopyBase) {
        PrtSelectedData2(dc, 1);
        PrtRectWrkList2(dc, 4);
    }
    return 1;
}

int CResizeCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "範囲指定して下さい。";
    const int step = g_state.step;
    if (g_state.exclusion) {
        guide = "除去する部分を範囲指定してください。";
    } else {
        if (step == kStepTarget) guide = "矩形を指定して下さい。";
        if (step == kStepBase || step == kStepCopyBase) guide = "基準点を指定して下さい。";
        if (step == kStepParameters) guide = "パラメータを入力し「決定」を押してください。";
        if (step == kStepPlace) guide = "位置決めを行ってください。";
        if (step == kStepParameters && g_fix != 0) guide = "基準位置を指定してください。";
        if (g_state.freehand) guide = "マウスを移動し任意の位置で左ボタンを押してください。";
    }
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CResizeCommand::HideDialog() {
    HideResizeDialog();
    return 1;
}
