// The mirror command (250 move, 251 copy): a selection by rectangle, parts
// of it taken out again by further rectangles, then a symmetry line by two
// points, by a line of the drawing, or by a base point and the dialog's
// offset and inclination; the mirrored copy follows the cursor until the
// second point. A move writes the mirror image over the selected records,
// a copy appends it; either is one undo step.
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "shared/window_band.h"
#include "drawing/mirror_command.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

constexpr int kStraightenPixels = 5;
constexpr double kAxisPixels = 200.0;  // length of the shown parameter axis
constexpr unsigned kShiftFlag = 4;     // also the router's mark of the border zone
constexpr unsigned kMiddleFlag = 0x10;
// The axis preview in the set of the shared band.
constexpr int kAxisImage = 1;

// What the module remembers from one event to the next (one set per process).
struct MirrorState {
    int step = CMirrorCommand::kStepCorner1;
    int command = 250;
    uint8_t exclusion = 0;
    LINE axis{};  // the symmetry line, or the highlighted candidate at kStepAxis
    DPT corner1{};
    DPT corner2{};
    DPT base{};
};
MirrorState g_state;
// Survives Start, Cancel and the commit: only popup item 562 switches it.
uint8_t g_parameter = 0;
bool g_dialog_made = false;

MirrorHooks g_hooks;

bool RubberBand() { return CZemInfo::ms.state == 1; }

bool AxisHeld() {
    static const LINE kNone{};
    return std::memcmp(&g_state.axis, &kNone, sizeof kNone) != 0;
}

void HideMirrorDialog() {
    if (g_dialog_made && g_hooks.hide_dialog) g_hooks.hide_dialog();
}

// A parameter record the module can use: the seven values in its length,
// each a finite number (a damaged or foreign record would reach the drawing).
bool ParametersSound(const DDE_BUF& record) {
    if (record.length < 16 + CMirrorCommand::kParameterBytes) return false;
    for (int k = 0; k < CMirrorCommand::kParameterBytes / 8; ++k) {
        if (!std::isfinite(PayloadValue(record, k))) return false;
    }
    return true;
}

}  // namespace

MirrorHooks& MirrorDialogHooks() { return g_hooks; }
void ResetMirrorHooks() { g_hooks = MirrorHooks{}; }

// ---- Points and feedback ----

// The symmetry line in `colour` on `dc` (the window's own when null).
void CMirrorCommand::DrawAxis(CDC* dc, unsigned long colour) {
    CZemInfo zem;
    LINE shown = g_state.axis;
    zem.BasToDspLine(&g_state.axis, &shown);
    shown.header.colour = static_cast<int32_t>(colour);
    if (dc != nullptr) {
        CDraw(dc).Line(&shown);
        return;
    }
    CClientDC own(DrawingWindow());
    CDraw(&own).Line(&shown);
}

void CMirrorCommand::EraseAxis() {
    g_state.axis.header.group = static_cast<int16_t>(GetSelectedGroup());
    DrawAxis(nullptr, CDraw::BkColor);
}

void CMirrorCommand::HighlightCandidate(int mode) {
    if (!AxisHeld()) return;
    CZemInfo zem;
    LINE shown = g_state.axis;
    zem.BasToDspLine(&g_state.axis, &shown);
    CClientDC dc(DrawingWindow());
    CDraw(&dc).MarkLine(mode, &shown);
}

// The parameter mode's base point mark: kind 3 shows it, 2 takes it off.
void CMirrorCommand::BaseMark(int kind) {
    if (kind == 3) {
        window_band::Shown().Mark(g_state.base, GetSelectedGroup(), 3);
    } else {
        window_band::Shown().TakeMarkOff(g_state.base, GetSelectedGroup());
    }
}

void CMirrorCommand::RemoveNavigation() { TakeSignsOff(false); }

void CMirrorCommand::NavigationHint(bool shown_elsewhere) {
    if (shown_elsewhere) {
        CNavigate::UnPrtMessage();
        return;
    }
    NavigationSigns(cursor_x_, cursor_y_, false, RubberBand());
    // The sign is now the module's image on the screen: the next move
    // takes it off before drawing its own.
    CZemInfo::f_dsp.repainted = 0;
}

// The selection's frame (mode 4 shows, 2 removes) and marks. They are
// drawn over the drawing in colours of their own, and a side of the frame
// may lie on a figure that is not selected: they come off by a paint of
// the window afresh, which shows the selection in its own colours again
// and whatever they lay on.
void CMirrorCommand::FrameAndMarks(int mode) {
    if (mode == 4) {
        PrtSelectedData1(1);
        PrtRectWrkList1(4);
        return;
    }
    DspRedraw();
}

// ---- The contract ----

int CMirrorCommand::Start(int id) {
    if (id != 250 && id != 251) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    const uint8_t parameter = g_parameter;
    g_state = MirrorState{};
    g_parameter = parameter;
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    g_dialog_made = true;
    return 1;
}

int CMirrorCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    // Snapping to any point of a figure would hide the lines a click can
    // pick; before a selection nothing snaps.
    const B_SNAP saved = CZemInfo::b_snap;
    if (g_state.step <= kStepCorner2) {
        CZemInfo::b_snap = B_SNAP{};
    } else {
        CZemInfo::b_snap.on_figure = 0;
    }
    flags_ = flags;
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.exclusion && RubberBand()) {
                window_band::Follow(POINT{x, y});
            } else if (g_state.step <= kStepCorner2 && RubberBand()) {
                CZemInfo zem;
                PTDT from{}, to{};
                from.header.group = CPenSpec::hfig.group;
                from.x = g_state.corner1.x;
                from.y = g_state.corner1.y;
                zem.BasToDspPoint(0.0, &from, &to);
                CZemInfo::ms.pt[0] = DPT{to.x, to.y};
                window_band::Follow(POINT{x, y});
                NavigationHint(true);
            } else if (g_state.step == kStepAxisEnd && RubberBand() && !g_parameter) {
                if ((flags & kShiftFlag) == 0) AxisPreview();
                NavigationHint(false);
            } else if (g_state.step == kStepAxis && !g_state.exclusion) {
                CandidateLine();
                NavigationHint(AxisHeld());
            } else {
                NavigationHint(false);
            }
            break;
        case WM_LBUTTONDOWN:
            RemoveNavigation();
            if (g_state.exclusion) {
                RemoveBuffer(static_cast<int>(flags), POINT{x, y});
            } else if (g_state.step == kStepCorner1) {
                FirstCorner();
            } else if (g_state.step == kStepCorner2) {
                SecondCorner();
            } else {
                if (g_state.step == kStepAxis) {
                    HighlightCandidate(0);
                    g_state.axis = LINE{};
                }
                if (g_parameter) {
                    BasePointClick();
                } else {
                    AxisClick();
                }
            }
            break;
        default:
            RemoveNavigation();
            RightClick();
            break;
    }
    CZemInfo::b_snap = saved;
    return 1;
}

void CMirrorCommand::FirstCorner() {
    g_state.step = kStepCorner2;
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    CZemInfo::ms.pt[1] = CZemInfo::ms.pt[0];
    g_state.corner1 = ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group, true);
}

void CMirrorCommand::SecondCorner() {
    window_band::TakeOff();
    // The rectangle ends where the user clicked, whether or not a move
    // reported that point first.
    DPT c1 = CZemInfo::ms.pt[0];
    DPT c2{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    const bool inside = (flags_ & (kShiftFlag | kMiddleFlag)) != 0;
    int group = inside ? GetExtentGroup2(&c1, &c2) : GetExtentGroup(&c1, &c2);
    if (group == -1) group = CPenSpec::hfig.group;
    DPT b1 = ToBase(c1.x, c1.y, group, true);
    DPT b2 = ToBase(c2.x, c2.y, group, true);
    g_state.corner2 = b2;
    if (inside) {
        GetZemData2(group, &b1, &b2);
    } else {
        GetZemData(group, &b1, &b2);
    }
    // Bitmaps are not mirrored, and a copied paper frame would be a second
    // frame, which a drawing cannot hold: neither stays in the selection.
    if (obj.num[kObjBitmap] > 0) ReleaseBmpMemory();
    if (obj.num[kObjFrame] > 0) ReleasePfrmMemory();
    obj.num[kObjBitmap] = 0;
    obj.num[kObjFrame] = 0;
    if (ExistData()) {
        g_state.step = kStepAxis;
        FrameAndMarks(4);
    } else {
        g_state.step = kStepCorner1;
    }
    std::memset(&CZemInfo::ms, 0, 33);
    g_state.base = DPT{};
    g_state.axis = LINE{};
}

void CMirrorCommand::CandidateLine() {
    HighlightCandidate(0);
    g_state.axis = LINE{};
    const POINT at{cursor_x_, cursor_y_};
    if (IsSelectedData(at)) return;
    LINE near{};
    if (GetNearLine(at, &near) != 1) return;
    CZemInfo zem;
    LINE base = near;
    zem.DspToBasLine(&near, &base);
    g_state.axis = base;
    HighlightCandidate(1);
}

// The axis from its first point to the cursor and the mirror image of
// block 2 about it, inverted, in the set of the shared band.
void CMirrorCommand::AxisPreview() {
    window_band::Shown().TakeFigureOff(kAxisImage);
    CZemInfo zem;
    LINE shown = g_state.axis;
    zem.BasToDspLine(&g_state.axis, &shown);
    shown.x2 = cursor_x_;
    shown.y2 = cursor_y_;
    if (std::fabs(shown.x2 - shown.x1) <= kStraightenPixels) shown.x2 = shown.x1;
    if (std::fabs(shown.y2 - shown.y1) <= kStraightenPixels) shown.y2 = shown.y1;
    zem.DspToBasLine(&shown, &g_state.axis);
    LINE& a = g_state.axis;
    a.angle = std::atan2(a.y2 - a.y1, a.x2 - a.x1);
    DPT first{a.x1, a.y1};
    MirrorBuffer(&first, a.angle);
    {
        CClientDC dc(DrawingWindow());
        dc.SetROP2(R2_NOT);
        CDraw(&dc).Line(&shown);
        DragWrkList(&dc);
    }
    window_band::Shown().Drawn(
        [shown](CDC* dc) {
            CDraw(dc).Line(&shown);
            CDrawData().DragWrkList(dc);
        },
        CFeedback::kBand, kAxisImage);
}

void CMirrorCommand::AxisClick() {
    const POINT at{cursor_x_, cursor_y_};
    DPT snapped{};
    const bool snap = Snap(at, &snapped) != -1;
    LINE near{};
    const bool line = GetNearLine(at, &near) == 1;
    const int group = GetSelectedGroup();
    if (g_state.step == kStepAxis && !snap && line) {
        CZemInfo zem;
        zem.DspToBasLine(&near, &g_state.axis);
    } else {
        const DPT window = snap ? snapped : DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
        const DPT point = ToBase(window.x, window.y, group, false);
        if (g_state.step == kStepAxis) {
            g_state.step = kStepAxisEnd;
            CZemInfo::ms.state = 1;
            CZemInfo::f_dsp.repainted = 1;
            g_state.axis = LINE{};
            g_state.axis.header.group = static_cast<int16_t>(group);
            g_state.axis.header.line_kind = 0x20;
            g_state.axis.x1 = g_state.axis.x2 = point.x;
            g_state.axis.y1 = g_state.axis.y2 = point.y;
            return;
        }
        // The axis and the image go with the commit's paint.
        window_band::Shown().Forget(CFeedback::kBand);
        CZemInfo::ms.state = 0;
        if (snap) {
            g_state.axis.header.group = static_cast<int16_t>(group);
            g_state.axis.x2 = point.x;
            g_state.axis.y2 = point.y;
        }
    }
    g_state.step = kStepCommitted;
    CZemInfo::f_dsp.repainted = 1;
    LINE& a = g_state.axis;
    a.angle = std::atan2(a.y2 - a.y1, a.x2 - a.x1);
    Commit(DPT{a.x1, a.y1}, a.angle, false);
    g_state.axis = LINE{};
}

void CMirrorCommand::BasePointClick() {
    if (g_state.step == kStepAxisEnd) BaseMark(2);
    const POINT at{cursor_x_, cursor_y_};
    DPT window{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT snapped{};
    if (Snap(at, &snapped) != -1) window = snapped;
    g_state.step = kStepAxisEnd;
    g_state.base = ToBase(window.x, window.y, GetSelectedGroup(), false);
    BaseMark(3);
    if (g_hooks.show_dialog) g_hooks.show_dialog(g_state.command, g_state.base);
}

// The commit of both ways of giving the axis. `axis` is a point on it and
// `angle` its direction, base coordinates.
void CMirrorCommand::Commit(DPT axis, double angle, bool pen_attributes) {
    const bool move = g_state.command == 250;
    // A move's selection is written as it leaves, before the mirror image
    // changes the buffer; the image joins that step.
    if (move) {
        CUndoStep taken;
        taken.AddBlock(CUndoStep::kReplaces, 1);
        taken.Open();
    }
    if (MirrorBuffer(&axis, angle) == 1) {
        if (pen_attributes) SetAttribute(&CPenSpec::hfig);
        CUndoStep placed = move ? CUndoStep::Continuing() : CUndoStep();
        if (move ? RenewSelectedData() == 1 : SaveDataToList() == 1) placed.AddBlock(CUndoStep::kMakes, 2);
        placed.Commit();
    } else {
        // Half a mirror image is never stored: the selection stays as it was.
        MessageBeep(static_cast<UINT>(-1));
    }
    GetDataFromList();
    // The frame, the marks, the axis, a preview and a move's selection
    // where it was go by one paint of the window from the drawing as it is
    // now: painting them over in the background's colour would wipe the
    // figures they lay on.
    window_band::Shown().Forget(CFeedback::kBand);
    DspRedraw();
    g_state.step = kStepCorner1;
    g_state.exclusion = 0;
    ClearBuffer();
}

void CMirrorCommand::RightClick() {
    if (!RubberBand()) {
        MirrorPopupState state{g_state.command, g_parameter != 0, g_state.exclusion != 0, ExistData() == 0};
        if (!g_hooks.popup || g_hooks.popup(cursor_x_, cursor_y_, state) == 0) Cancel();
        return;
    }
    CZemInfo::ms.state = 0;
    if (g_state.step == kStepCorner2 || g_state.exclusion) {
        window_band::TakeOff();
        if (!g_state.exclusion) g_state.step = kStepCorner1;
    } else if (g_state.step == kStepAxisEnd && !g_parameter) {
        g_state.step = kStepAxis;
        window_band::Shown().TakeFigureOff(kAxisImage);
        CZemInfo::ms.state = 0;
        g_state.axis = LINE{};
    }
}

int CMirrorCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    const DDE_BUF& r = *record;
    switch (r.code) {
        case kReset: return Cancel();
        case kEnd: return Release();
        case kExclusion: ToggleExclusion(); return 1;
        case kShowAxis:
        case kSameAttributes:
        case kPenAttributes: break;
        default: return 0;
    }
    if (!ParametersSound(r)) return 0;
    const DPT axis{PayloadValue(r, 4), PayloadValue(r, 5)};
    const double angle = PayloadValue(r, 6);
    if (r.code == kShowAxis) {
        EraseAxis();
        g_state.axis = LINE{};
        double length = kAxisPixels;
        const int pen_group = CPenSpec::hfig.group;
        const _TABLE* t = CZemInfo::_tbl;
        if (CZemInfo::xRate != nullptr && t != nullptr && pen_group >= 0 && pen_group < t->head.groups &&
            CZemInfo::xRate[pen_group] > 0) {
            length = kAxisPixels / CZemInfo::xRate[pen_group];
        }
        LINE& a = g_state.axis;
        a.x1 = axis.x;
        a.y1 = axis.y;
        a.x2 = axis.x + length * std::cos(angle);
        a.y2 = axis.y + length * std::sin(angle);
        a.header.group = static_cast<int16_t>(GetSelectedGroup());
        DrawAxis(nullptr, CZemInfo::b_mode.selection_colour);
        return 1;
    }
    if (!ExistData()) {
        g_state.step = kStepCorner1;
        g_state.exclusion = 0;
        return 1;
    }
    BaseMark(2);
    EraseAxis();
    g_state.axis = LINE{};
    Commit(axis, angle, r.code == kPenAttributes);
    return 1;
}

void CMirrorCommand::ToggleExclusion() {
    if (g_state.step <= kStepCorner2 || RubberBand()) return;
    if (g_state.step >= kStepAxisEnd) BaseMark(2);
    if (g_state.step == kStepAxisEnd) EraseAxis();
    g_state.step = kStepAxis;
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

int CMirrorCommand::Redraw(CDC* dc) {
    if (g_state.step >= kStepAxis) {
        PrtSelectedData1(dc, 1);
        if (!g_state.exclusion) PrtRectWrkList1(dc, 4);
    }
    if (g_parameter && g_state.step == kStepAxisEnd && AxisHeld()) DrawAxis(dc, CZemInfo::b_mode.selection_colour);
    return 1;
}

int CMirrorCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide;
    if (g_state.exclusion) {
        guide = "除去する部分を範囲指定してください。";
    } else if (g_state.step <= kStepCorner2) {
        guide = "範囲指定を行ってください。";
    } else if (!g_parameter) {
        guide = g_state.step == kStepAxis ? "対称線の始点又は、対称線を指定してください" : "対称線の終点を指定してください";
    } else {
        guide = g_state.step == kStepAxis ? "基準点を指定してください。" : "パラメータを入力し「決定」を押してください。";
    }
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

CFeedback& CMirrorCommand::Feedback() { return window_band::Shown(); }

int CMirrorCommand::Cancel() {
    if (g_state.step == kStepAxis) HighlightCandidate(0);
    if (g_state.step >= kStepAxisEnd) BaseMark(2);
    if (g_state.step == kStepAxisEnd) window_band::Shown().Forget(CFeedback::kBand);
    // The axis, a preview, the frame and the marks go by one paint of the
    // window afresh, which keeps the figures they lay on.
    if (g_state.step >= kStepAxis) DspRedraw();
    g_state.step = kStepCorner1;
    CZemInfo::ms.state = 0;
    g_state.exclusion = 0;
    g_state.axis = LINE{};
    ClearBuffer();
    HideMirrorDialog();
    return 1;
}

int CMirrorCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CMirrorCommand::OnPopup(unsigned id) {
    switch (id) {
        case 560:
        case 561:
            g_state.command = id == 560 ? 250 : 251;
            CWorkList::data.mode = static_cast<int16_t>(g_state.command);
            return 1;
        case 562:
            if (!g_parameter) {
                g_parameter = 1;
                return 1;
            }
            if (g_state.step >= kStepAxisEnd) {
                BaseMark(2);
                EraseAxis();
                g_state.step = kStepAxis;
            }
            g_parameter = 0;
            HideMirrorDialog();
            return 1;
        case 563: return Cancel();
        case 564: ToggleExclusion(); return 1;
        default: return CommonPopupItem(id, 565, false, g_hooks.start_command);
    }
}

int CMirrorCommand::HideDialog() {
    HideMirrorDialog();
    return 1;
}
