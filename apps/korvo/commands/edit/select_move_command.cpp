// The selection move and copy: window, base point, placement drag with
// its rotation, scales, offset, group and layer, the fixes of the drag, the
// base point changed on the way, and the commit with its undo step.
#include "edit/select_move_command.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "arcset/arcset.h"
#include "pillarset/pillarset.h"
#include "platform/ui.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "shared/window_band.h"
#include "shared/copy_pick.h"
#include "shared/fitting_place_entry.h"
#include "shared/module_record.h"
#include "shared/placement_drag.h"
#include "shared/selection_transform.h"
#include "shared/selection_window.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

using korvo_math::kPi;
constexpr unsigned kShiftFlag = 4;  // also the router's mark of the border zone
constexpr unsigned kCtrlFlag = 8;
using placement_drag::kFixLine;
using placement_drag::kFixX;
using placement_drag::kFixY;

// What the module remembers from one event to the next (one set per process).
struct MoveState {
    int step = CSelectMoveCommand::kStepCorner1;
    int command = CSelectMoveCommand::kMove;
    uint8_t exclusion = 0;
    int fix = 0;
    bool freehand = false;
    DPT base{};      // base point, base coordinates of the selection's group
    DPT corner1{};   // the window's first corner, unturned
    DPT centre{};    // the freehand rotation's centre
    DPT fixed{};     // the point whose x or y the placement keeps
    LINE reference{};  // the line of fix 300, base coordinates
    LINE rubber{};     // the freehand rotation's line, window coordinates
    // A move's selection is out of the drawing and its undo step open.
    bool removed = false;
};
MoveState g_state;
// Survive Start and Cancel: the parameter mode lasts for the program run,
// the parameters until the next window selection.
uint8_t g_parameter = 0;
MOVE_PARAM g_param{};

SelectMoveHooks g_hooks;
// The freehand rotation's line in the set of the shared band.
constexpr int kRotationLine = 1;

// A window that holds one fitting alone hands it to the fitting placement,
// which moves it along the walls: the step while the placement runs, past
// the module's own Steps, and the fitting as the window took it.
constexpr int kFittingStep = CSelectMoveCommand::kStepFixPlace + 1;
static_assert(kFittingStep == 7, "the fitting placement's step follows the module's own");
ARCOBJ g_fitting{};

bool Dragging() { return CZemInfo::ms.state == 1; }

void HideMoveDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
}

void ClearParameters() {
    g_param = MOVE_PARAM{};
    g_param.x_scale = 1.0;
    g_param.y_scale = 1.0;
}

int PlacementGroup() { return g_param.group_flag == 1 ? g_param.group : -1; }
int PlacementLayer() { return g_param.layer_flag == 1 ? g_param.layer : -1; }

// The drag's reference point: the base point less the offset.
void SetOrigin(const DPT& base) {
    CZemInfo::ms.pt[0] = DPT{base.x - g_param.x_offset, base.y - g_param.y_offset};
}

// A parameter record the module can use: the whole record, finite numbers
// and scales above 0 (a damaged or foreign record would reach the drawing).
bool ParametersSound(const DDE_BUF& record, MOVE_PARAM* out) {
    MOVE_PARAM p;
    if (!FinitePayload(record, &p, [](const MOVE_PARAM& q) { return std::array{q.angle, q.x_scale, q.y_scale, q.x_offset, q.y_offset}; })) return false;
    if (!(p.x_scale > 0) || !(p.y_scale > 0)) return false;
    *out = p;
    return true;
}

// ---- Walls and pillars around the selection ----

using Outline = CBundleObject::Outline;

// The record's bytes at `offset` as a frame of type F (the record is
// packed: its fields are copied out, never referenced).
template <typename F, typename R>
F FrameAt(const R& record, size_t offset) {
    F frame;
    std::memcpy(&frame, reinterpret_cast<const char*>(&record) + offset, sizeof frame);
    return frame;
}

// A wall's guide frame: straight, or an arc frame when it has circles.
Outline OutlineOf(const WALL& w) {
    if (w.circle_count > 0) return CBundleObject::OutlineOf(FrameAt<FRAME2>(w, offsetof(WALL, frame)));
    return CBundleObject::OutlineOf(FrameAt<FRAME1>(w, offsetof(WALL, frame)));
}
// A pillar's outline: its frame, or its circle when it is round.
Outline OutlineOf(const PILLAR& p) {
    if (p.circle_count > 0) return CBundleObject::OutlineOf(FrameAt<CIRL>(p, offsetof(PILLAR, outline)));
    return CBundleObject::OutlineOf(FrameAt<FRAME1>(p, offsetof(PILLAR, outline)));
}

// The walls and pillars of the drawing that cross a selected wall or
// pillar, renewed so that their joints are made again around the
// selection's new state. An element crossing both is renewed twice.
void RenewAroundSelection() {
    const auto* walls = static_cast<const WALL*>(CWorkList::obj.blk1[kObjWall]);
    const auto* pillars = static_cast<const PILLAR*>(CWorkList::obj.blk1[kObjPillar]);
    std::vector<Outline> chosen_walls, chosen_pillars;
    for (int32_t j = 0; walls != nullptr && j < CWorkList::obj.num[kObjWall]; ++j)
        chosen_walls.push_back(OutlineOf(walls[j]));
    for (int32_t j = 0; pillars != nullptr && j < CWorkList::obj.num[kObjPillar]; ++j)
        chosen_pillars.push_back(OutlineOf(pillars[j]));
    if (chosen_walls.empty() && chosen_pillars.empty()) return;
    auto crosses = [](const Outline& o, const std::vector<Outline>& chosen) {
        for (const Outline& c : chosen) {
            if (CBundleObject::Crossed(o, c)) return true;
        }
        return false;
    };
    CBundleObject bundle;
    for (int32_t i = 0; CWallList::data != nullptr && i < CWallList::No; ++i) {
        const Outline o = OutlineOf(CWallList::data[i]);
        if (crosses(o, chosen_walls)) bundle.RenewWall(i);
        if (crosses(o, chosen_pillars)) bundle.RenewWall(i);
    }
    for (int32_t i = 0; CPillarList::data != nullptr && i < CPillarList::No; ++i) {
        const Outline o = OutlineOf(CPillarList::data[i]);
        if (crosses(o, chosen_walls)) bundle.RenewPillar(i);
        if (crosses(o, chosen_pillars)) bundle.RenewPillar(i);
    }
}

// The five figure counts and the element counts of the buffer.
int64_t HeldInBuffer() {
    int64_t n = 0;
    for (int k = 0; k < kWorkKinds; ++k) n += CWorkList::data.pos.count[k];
    for (int k = 0; k < kObjKinds; ++k) {
        if (k != kObjLink) n += CWorkList::obj.num[k];
    }
    return n;
}

// The placement of the window's one fitting begun; false when the fitting
// placement is not in the program.
bool BeginFittingPlacement() {
    const auto* held = static_cast<const ARCOBJ*>(CWorkList::obj.blk1[kObjArcObj]);
    if (held == nullptr) return false;
    g_fitting = *held;
    const B_ARCOBJ param = g_fitting.param;
    if (FittingPlaceBegin(&param) != 1) return false;
    g_state.step = kFittingStep;
    return true;
}

// The index of the fitting the window took, the one placed last left out;
// -1 when it is gone.
long PlacedFrom() {
    for (long i = 0; CArcObjList::data != nullptr && i + 1 < CArcObjList::No; ++i) {
        const ARCOBJ& a = CArcObjList::data[i];
        if (std::memcmp(&a, &g_fitting, offsetof(ARCOBJ, lines)) != 0) continue;
        const LINE first = a.lines[0], taken = g_fitting.lines[0];
        if (first.header.id == taken.header.id) return i;
    }
    return -1;
}

// A click of the fitting placement. The move takes the fitting away from
// where it stood once its new place is stored, in the same undo step; the
// copy goes on placing copies.
void FittingPlacementClick(int x, int y) {
    const long before = CArcObjList::No;
    FittingPlaceClick(x, y);
    if (CArcObjList::No <= before || g_state.command != CSelectMoveCommand::kMove) return;
    const long from = PlacedFrom();
    if (from >= 0) FittingTakeOutJoined(from);
    FittingPlaceCancel();
    g_state.step = CSelectMoveCommand::kStepCorner1;
    CZemInfo::ms.state = 0;
}

}  // namespace

SelectMoveHooks& SelectMoveDialogHooks() { return g_hooks; }
void ResetSelectMoveHooks() { g_hooks = SelectMoveHooks{}; }

// ---- Feedback ----

// The selection's frame (mode 4 shows, 2 removes) and marks (1 shows, 2
// removes); removing also repaints the selection in its own colours.
void CSelectMoveCommand::FrameAndMarks(int mode) {
    if (mode == 4) {
        PrtSelectedData1(1);
        if (!g_state.exclusion) PrtRectWrkList1(4);
        return;
    }
    PrtRectWrkList1(2);
    PrtSelectedData1(2);
    if (!g_state.removed) PrtWrkList1(static_cast<unsigned long>(-1));
}

void CSelectMoveCommand::BaseMark(int kind) {
    const DPT at = ToWindow(g_state.base, GetSelectedGroup());
    CClientDC dc(DrawingWindow());
    CDraw(&dc).Mark(kind, &at);
}

void CSelectMoveCommand::Reference(int mode) { placement_drag::ReferenceLine(g_state.reference, mode); }

void CSelectMoveCommand::NavigationHint(bool shown_elsewhere) {
    if (shown_elsewhere) {
        CNavigate::UnPrtMessage();
        return;
    }
    NavigationSigns(cursor_x_, cursor_y_, false, Dragging());
    CZemInfo::f_dsp.repainted = 0;
}

// The freehand rotation's line from its centre to the cursor, inverted,
// in the set of the shared band: the last one taken off (unless the screen
// was repainted), and unless `erase_only` the new one drawn.
void CSelectMoveCommand::RotationLine(bool erase_only) {
    if (erase_only) {
        window_band::Shown().TakeFigureOff(kRotationLine);
        g_state.rubber = LINE{};
        return;
    }
    placement_drag::RotationLine(&g_state.rubber, g_state.centre, GetSelectedGroup(), cursor_x_, cursor_y_, 32,
                                 false);
    window_band::Shown().Drawn([](CDC* dc) { CDraw(dc).Line(&g_state.rubber); }, CFeedback::kBand, kRotationLine);
}

// The drag image taken off by inverting it once more, unless the screen
// was repainted since it was drawn.
// The drag image is in the set of the shared band.
void CSelectMoveCommand::TakeDragImageOff() {
    window_band::Shown().TakeFigureOff(CFeedback::kDragImage);
    CZemInfo::f_dsp.repainted = 1;
}

// ---- The contract ----

int CSelectMoveCommand::Start(int id) {
    if (id != kMove && id != kCopy) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_state = MoveState{};
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

int CSelectMoveCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    // Window corners are never snapped.
    const B_SNAP saved = CZemInfo::b_snap;
    if (g_state.step <= kStepCorner2) CZemInfo::b_snap = B_SNAP{};
    flags_ = flags;
    cursor_x_ = x;
    cursor_y_ = y;
    if (g_state.step == kFittingStep) {
        if (message == static_cast<int>(WM_MOUSEMOVE)) FittingPlaceDrag(x, y);
        if (message == static_cast<int>(WM_LBUTTONDOWN)) FittingPlacementClick(x, y);
        if (message == static_cast<int>(WM_RBUTTONDOWN)) Cancel();
        CZemInfo::b_snap = saved;
        return 1;
    }
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.exclusion && Dragging()) {
                DragRectangle(POINT{x, y});
        window_band::Shown().RectangleShown();
            } else if (g_state.step <= kStepCorner2 && Dragging()) {
                selection_window::Follow(*this, g_state.corner1, x, y);
            } else if ((g_state.step == kStepPlace || g_state.step == kStepFixPlace) && Dragging()) {
                PlacementDrag();
                NavigationHint(false);
            } else {
                NavigationHint(false);
            }
            break;
        case WM_LBUTTONDOWN:
            TakeSignsOff(false);
            if (g_state.exclusion) {
                // The closing click paints the rectangle over; it comes
                // off first, so that nothing is left of it in the set.
                if (Dragging()) window_band::Shown().TakeFigureOff(CFeedback::kRectangle);
                RemoveBuffer(static_cast<int>(flags), POINT{x, y});
            } else if (g_state.step == kStepCorner1) {
                FirstCorner();
            } else if (g_state.step == kStepCorner2) {
                SecondCorner();
            } else if (g_state.step == kStepCopyBase) {
                NewOrigin();
            } else if (g_state.step != kStepBase && Dragging()) {
                PlacementClick();
            } else {
                BasePoint();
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

// ---- The window ----

void CSelectMoveCommand::FirstCorner() {
    g_state.step = kStepCorner2;
    g_state.corner1 = selection_window::Anchor(cursor_x_, cursor_y_);
}

void CSelectMoveCommand::SecondCorner() {
    if (selection_window::Take(*this, cursor_x_, cursor_y_, flags_) != 1) {
        g_state.step = kStepCorner1;
        return;
    }
    // A fitting alone is moved along its walls by the fitting placement;
    // without it, refused, the window to be dragged again.
    if (HeldInBuffer() == 1 && obj.num[kObjArcObj] == 1) {
        if (BeginFittingPlacement()) return;
        RefuseBeep();
        ClearBuffer();
        g_state.step = kStepCorner1;
        return;
    }
    g_state.step = kStepBase;
    FrameAndMarks(4);
    ClearParameters();
}

// ---- The base point and the drag ----

void CSelectMoveCommand::BasePoint() {
    if (g_state.step == kStepPlace) BaseMark(2);
    const POINT at{cursor_x_, cursor_y_};
    const int group = GetSelectedGroup();
    DPT base{};
    if (IsSelectedObject(at, &base) != 1) {
        const DPT window = placement_drag::SnappedClick(*this, cursor_x_, cursor_y_);
        base = ToBase(window.x, window.y, group, false);
    }
    g_state.base = base;
    g_state.step = kStepPlace;
    BaseMark(3);
    if (g_parameter) {
        if (g_hooks.show_dialog) g_hooks.show_dialog(g_state.command);
        return;
    }
    g_state.exclusion = 0;
    CZemInfo::ms.pt[0] = g_state.base;
    BaseMark(2);
    if (!StartDrag()) {
        Cancel();
        return;
    }
    RenewAroundSelection();
}

// The drag begins: the feedback of the selection taken off, and a move's
// selection out of the drawing.
bool CSelectMoveCommand::StartDrag() {
    CZemInfo::ms.state = 1;
    const bool out = TakeOutOfDrawing();
    // The frame, the marks and a move's selection go by a paint of the
    // window afresh: painted over in the background's colour they would
    // wipe the figures they lay on.
    DspRedraw();
    CZemInfo::f_dsp.repainted = 1;
    return out;
}

// A move's selection recorded as removed in a new undo step and taken out
// of the drawing, once per selection: a base point picked again finds it
// out already.
bool CSelectMoveCommand::TakeOutOfDrawing() {
    if (g_state.command != kMove || g_state.removed) return true;
    // The step opens with the selection as it leaves; the placing click
    // adds the placed copy to it.
    CUndoStep taken;
    taken.AddBlock(CUndoStep::kReplaces, 1);
    taken.Open();
    RemoveDataFromList();
    g_state.removed = true;
    return true;
}

// The selection of a move given up comes back as it was, and the step
// that recorded its removal goes: through the history, which holds the
// records as they left, else (a history that cannot replay) from block 1.
void CSelectMoveCommand::PutBack() {
    if (!g_state.removed) return;
    g_state.removed = false;
    CUndoStep::GiveUpSelection();
}

// The cursor with the fix of the placement applied (window coordinates).
DPT CSelectMoveCommand::FixedTarget(DPT window) {
    if (g_state.step != kStepFixPlace) return window;
    return placement_drag::FixedTarget(window, g_state.fix, g_state.fixed, g_state.reference, GetSelectedGroup());
}

DPT CSelectMoveCommand::CursorWithFix() {
    return FixedTarget(DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)});
}

void CSelectMoveCommand::PlacementDrag() {
    // Shift alone, or the cursor in the border zone: the image stays.
    if ((flags_ & kShiftFlag) != 0 && (flags_ & kCtrlFlag) == 0) return;
    DPT target = CursorWithFix();
    if (g_state.freehand) {
        g_param.angle = placement_drag::FreehandAngle(g_state.centre, GetSelectedGroup(), cursor_x_, cursor_y_);
        target = ToWindow(g_state.centre, GetSelectedGroup());
        RotationLine(false);
    }
    DragWrkList(&target, PlacementGroup(), PlacementLayer(), g_param.x_scale, g_param.y_scale, g_param.angle);
    window_band::Shown().DragImageShown();
}

void CSelectMoveCommand::PlacementClick() {
    const POINT at{cursor_x_, cursor_y_};
    DPT window{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT snapped{};
    if (!(g_state.fix == kFixLine && g_state.step == kStepPlace) && Snap(at, &snapped) != -1) window = snapped;
    if (g_state.freehand) {
        g_param.angle = placement_drag::FreehandAngle(g_state.centre, GetSelectedGroup(), cursor_x_, cursor_y_);
        RotationLine(true);
        g_state.freehand = false;
        return;
    }
    if (g_state.fix == kFixLine && g_state.step == kStepPlace) {
        LINE near{};
        if (GetNearLine(at, &near) != 1) {
            BasePoint();
            return;
        }
        CZemInfo zem;
        zem.DspToBasLine(&near, &g_state.reference);
        Reference(1);
        g_state.step = kStepFixPlace;
        return;
    }
    if ((g_state.fix == kFixX || g_state.fix == kFixY) && g_state.step == kStepPlace) {
        g_state.fixed = ToBase(window.x, window.y, GetSelectedGroup(), false);
        g_state.step = kStepFixPlace;
        return;
    }
    Place(FixedTarget(window));
}

// The copy placed at `target` (window coordinates) and committed.
void CSelectMoveCommand::Place(DPT target) {
    DragWrkList(&target, PlacementGroup(), PlacementLayer(), g_param.x_scale, g_param.y_scale, g_param.angle);
    window_band::Shown().DragImageShown();
    TakeDragImageOff();
    PrtWrkList2(static_cast<unsigned long>(-1));
    const bool added = SaveDataToList() == 1;
    // The placed figures join the step that recorded the removal.
    CUndoStep placed = g_state.removed ? CUndoStep::Continuing() : CUndoStep();
    if (added) placed.AddBlock(CUndoStep::kMakes, 2);
    placed.Commit();
    g_state.removed = false;
    CZemInfo::f_dsp.repainted = 1;
    g_state.step = kStepFixPlace;
    if (g_state.command == kCopy) return;
    if (g_state.fix == kFixLine) Reference(2);
    g_state.step = kStepCorner1;
    CZemInfo::ms.state = 0;
    g_state.exclusion = 0;
    ClearBuffer();
}

// A point picked on the dragged copy becomes the drag's reference: it is
// taken back through the rotation and scales onto the selection.
void CSelectMoveCommand::NewOrigin() {
    // With only points or elements selected the point cannot be taken back:
    // the drag keeps its reference.
    DPT onto{};
    if (copy_pick::PointOnSelection(*this, POINT{cursor_x_, cursor_y_}, copy_pick::BoxOrder::kCentreFirst,
                                    g_param.angle, g_param.x_scale, g_param.y_scale, &onto)) {
        SetOrigin(onto);
    }
    g_state.step = kStepPlace;
    CZemInfo::ms.state = 1;
    PrtRectWrkList2(2);
    PrtSelectedData2(2);
    TakeDragImageOff();
}

// ---- The right button and the menu ----

void CSelectMoveCommand::RightClick() {
    if (g_state.step < kStepPlace && Dragging()) {
        selection_window::TakeBandOff();
        CZemInfo::ms.state = 0;
        if (g_state.step == kStepCorner2) g_state.step = kStepCorner1;
        if (!g_state.exclusion) Cancel();
        return;
    }
    const SelectMovePopupState state{g_state.command,  g_parameter != 0, g_state.exclusion != 0,
                                     Dragging(),       ExistData() == 0, g_state.fix};
    if (!g_hooks.popup || g_hooks.popup(cursor_x_, cursor_y_, state) == 0) Cancel();
}

void CSelectMoveCommand::ToggleExclusion() {
    // Figures dropped from a move's selection after it left the drawing
    // would be lost.
    if (g_state.step < kStepBase || Dragging() || g_state.removed) {
        RefuseBeep();
        return;
    }
    if (g_state.step > kStepBase) BaseMark(2);
    g_state.step = kStepBase;
    g_state.exclusion = g_state.exclusion ? 0 : 1;
    selection_window::ShowRemovalMode(*this, g_state.exclusion != 0);
}

int CSelectMoveCommand::OnPopup(unsigned id) {
    const bool live = Dragging();
    const bool placing = g_state.step > kStepBase && live;
    switch (id) {
        case 560:
        case 561:
            if (live) {
                RefuseBeep();
                return 1;
            }
            g_state.command = id == 560 ? kMove : kCopy;
            CWorkList::data.mode = static_cast<int16_t>(g_state.command);
            return 1;
        case 562: g_parameter = g_parameter ? 0 : 1; return 1;
        case 563: return Cancel();
        case 564: ToggleExclusion(); return 1;
        case 566: {
            double degrees = g_param.angle * 180 / kPi;
            if (!live || !g_hooks.ask_angle) {
                RefuseBeep();
                return 1;
            }
            if (g_state.freehand) RotationLine(true);
            g_state.freehand = false;
            if (g_hooks.ask_angle(&degrees) && std::isfinite(degrees)) g_param.angle = degrees / 180 * kPi;
            return 1;
        }
        case 567: {
            if (!live) {
                RefuseBeep();
                return 1;
            }
            const DPT shown = FixedTarget(CZemInfo::ms.pt[2]);
            g_state.freehand = true;
            g_state.centre = ToBase(shown.x, shown.y, GetSelectedGroup(), false);
            g_state.rubber = LINE{};  // none shown yet
            return 1;
        }
        case 568: {
            int cell = 0;
            if (!live || !g_hooks.ask_base) {
                RefuseBeep();
                return 1;
            }
            if (!g_hooks.ask_base(&cell) || cell < 0 || cell > 8) return 1;
            DPT low{}, high{};
            if (GetOutsideRect1(&low, &high) != 1) return 1;
            const double xs[3] = {low.x, (low.x + high.x) / 2, high.x};
            const double ys[3] = {high.y, (low.y + high.y) / 2, low.y};
            g_state.base = DPT{xs[cell % 3], ys[cell / 3]};
            SetOrigin(g_state.base);
            return 1;
        }
        case 569:
            if (!live) {
                RefuseBeep();
                return 1;
            }
            // The copy stays where it was dragged, its marks on it.
            g_state.step = kStepCopyBase;
            CZemInfo::ms.state = 0;
            PrtSelectedData2(1);
            PrtRectWrkList2(4);
            return 1;
        case 570: {
            double x = g_param.x_offset;
            double y = g_param.y_offset;
            if (!placing || !g_hooks.ask_offset) {
                RefuseBeep();
                return 1;
            }
            if (g_hooks.ask_offset(&x, &y) && std::isfinite(x) && std::isfinite(y)) {
                g_param.x_offset = x;
                g_param.y_offset = y;
                SetOrigin(g_state.base);
            }
            return 1;
        }
        case 571:
        case 572:
        case 573: {
            if (!placing) {
                RefuseBeep();
                return 1;
            }
            const int mode = id == 571 ? kFixX : id == 572 ? kFixY : kFixLine;
            if (g_state.fix == kFixLine && g_state.step == kStepFixPlace) Reference(2);
            if (placement_drag::ToggleFix(&g_state.fix, mode)) g_state.step = kStepPlace;
            return 1;
        }
        default: return CommonPopupItem(id, 574, false, g_hooks.start_command);
    }
}

// ---- Dialog records ----

int CSelectMoveCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kReset: return Cancel();
        case kEnd: return Release();
        case kExclusion: ToggleExclusion(); return 1;
        case kApply:
        case kDecide: return Apply(*record);
        default: return 0;
    }
}

int CSelectMoveCommand::Apply(const DDE_BUF& record) {
    if (g_state.step != kStepPlace || Dragging()) return 0;
    if (!ExistData()) {
        g_state.step = kStepCorner1;
        g_state.exclusion = 0;
        return 0;
    }
    MOVE_PARAM p;
    if (!ParametersSound(record, &p)) return 0;
    g_param = p;
    g_state.exclusion = 0;
    const bool reshaped = g_param.x_scale != g_param.y_scale;
    if (reshaped && CResizeCommand::CheckSelection() != 1) {
        Cancel();
        return 1;
    }
    BaseMark(2);
    // A move's selection leaves the drawing as it was picked, before its
    // group, layer or curves change, so that undo and a cancel give back
    // the figures the user picked.
    if (!StartDrag()) {
        Cancel();
        return 1;
    }
    SetLayerToList1(PlacementGroup(), PlacementLayer());
    if (reshaped && CResizeCommand::CurvesToPolylines() != 1) {
        Cancel();
        return 1;
    }
    SetOrigin(g_state.base);
    return 1;
}

// ---- Reset and end ----

CFeedback& CSelectMoveCommand::Feedback() { return window_band::Shown(); }

int CSelectMoveCommand::Cancel() {
    TakeSignsOff(false);
    if (g_state.step == kFittingStep) {
        // The placement takes its band off and empties the buffer.
        FittingPlaceCancel();
        g_state.step = kStepCorner1;
        CZemInfo::ms.state = 0;
        HideMoveDialog();
        return 1;
    }
    const bool live = Dragging();
    if (g_state.step > kStepCorner2 && !live && g_state.step != kStepCopyBase) {
        if (!g_state.exclusion) PrtRectWrkList1(2);
        PrtSelectedData1(2);
    }
    if (g_state.step == kStepCopyBase) {
        PrtRectWrkList2(2);
        PrtSelectedData2(2);
    }
    if (g_state.freehand) RotationLine(true);
    if (g_state.step > kStepBase && (live || g_state.step == kStepCopyBase)) TakeDragImageOff();
    if (g_state.fix == kFixLine && g_state.step == kStepFixPlace) Reference(2);
    if ((g_state.step == kStepBase || g_state.step == kStepPlace) && !live) BaseMark(2);
    PutBack();
    if (!g_state.removed && g_state.step > kStepCorner2 && ExistData()) PrtWrkList1(static_cast<unsigned long>(-1));
    g_state.step = kStepCorner1;
    CZemInfo::ms.state = 0;
    g_state.exclusion = 0;
    g_state.fix = 0;
    g_state.freehand = false;
    g_state.reference = LINE{};
    ClearBuffer();
    HideMoveDialog();
    return 1;
}

int CSelectMoveCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CSelectMoveCommand::Redraw(CDC* dc) {
    const bool live = Dragging();
    if (g_state.step > kStepCorner2 && !live && g_state.step != kStepCopyBase) {
        PrtSelectedData1(dc, 1);
        if (!g_state.exclusion) PrtRectWrkList1(dc, 4);
    }
    if (g_state.step == kStepPlace && !live && dc != nullptr) {
        const DPT at = ToWindow(g_state.base, GetSelectedGroup());
        CDraw(dc).Mark(3, &at);
    }
    if (g_state.fix == kFixLine && g_state.step == kStepFixPlace && dc != nullptr) {
        placement_drag::ReferenceLine(dc, g_state.reference, 1);
    }
    return 1;
}

int CSelectMoveCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "範囲指定を行ってください。";
    const int step = g_state.step;
    if (g_state.exclusion) {
        guide = "除去する部分を範囲指定してください。";
    } else {
        if (step == kStepBase || step == kStepCopyBase) guide = "基準点を指定してください。";
        if (step == kStepPlace && !Dragging()) guide = "パラメータを入力し「決定」を押してください。";
        if (step >= kStepPlace && step != kStepCopyBase && Dragging()) guide = "位置決めを行ってください。";
        if (step == kStepPlace && g_state.fix != 0) guide = "基準位置を指定してください。";
        if (g_state.freehand) guide = "マウスを移動し任意の位置で左ボタンを押してください。";
    }
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CSelectMoveCommand::HideDialog() {
    HideMoveDialog();
    return 1;
}
