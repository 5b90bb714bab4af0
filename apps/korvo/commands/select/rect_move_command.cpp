// The rectangle move and copy: the target rectangle, the window, the two
// base points, and the commit of the dialog's direction, group, layer,
// scales, angle and offset with one undo step.
#include "select/rect_move_command.h"

#include <array>
#include <functional>
#include <cmath>
#include <cstring>
#include <string>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/file.h"
#include "platform/home.h"
#include "shared/command_shared.h"
#include "shared/module_record.h"
#include "shared/placement_drag.h"
#include "shared/undo_step.h"
#include "shared/selection_transform.h"
#include "shared/selection_window.h"
#include "shared/window_band.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

using namespace command_shared;
using namespace rect_move_command;

namespace {

// The work buffer's steps the unit's own steps use (every module object
// shares the one buffer).
struct Work : CRectMoveCommand {
    using CWorkList::ClearBuffer;
    using CWorkList::Copy1blkTo2blk;
    using CWorkList::RemoveDataFromList;
    using CWorkList::RenewSelectedData;
    using CWorkList::SaveDataToList;
    using CWorkList::WriteZemFormat2;
};

struct RectMoveState {
    int command = kMove;
    int step = kStepRectangle;
    bool exclusion = false;
    PTDT corner1{};  // the rectangle's corners, base coordinates of their group
    PTDT corner2{};
    DPT anchor{};  // the open band's first corner, unturned
    int group = 0;  // the selection's group
    DPT rect_base{};  // base coordinates of the selection's group
    DPT sel_base{};
    bool rect_base_set = false;
    bool sel_base_set = false;
    RECTMOVE_PARAM param{};
};
RectMoveState g_state;
Hooks g_hooks;
unsigned g_flags = 0;
int g_x = 0;
int g_y = 0;

bool Open() { return CZemInfo::ms.state == 1; }

std::string TempPath(const char* name) {
    std::string path;
    HomePath(name, &path);
    return path;
}

void DeleteWorkFiles() {
    DeleteFile(TempPath(kPasteFile).c_str());
    DeleteFile(TempPath(kTransformedFile).c_str());
}

void HideRectMoveDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
}

// The click snapped (window coordinates); the click itself when nothing is
// there to snap to.
DPT Snapped(CDrawData& m) { return placement_drag::SnappedClick(m, g_x, g_y); }

DPT CornerOnWindow(const PTDT& c) { return ToWindow(DPT{c.x, c.y}, c.header.group); }

// The target rectangle, its sides and its two centre lines: mode 1 draws,
// mode 2 takes them off.
void TargetRectangle(CDC* dc, int mode) {
    const DPT a = CornerOnWindow(g_state.corner1);
    const DPT b = CornerOnWindow(g_state.corner2);
    const double xm = (a.x + b.x) / 2.0;
    const double ym = (a.y + b.y) / 2.0;
    const double ends[6][4] = {{a.x, a.y, b.x, a.y}, {b.x, a.y, b.x, b.y}, {b.x, b.y, a.x, b.y},
                               {a.x, b.y, a.x, a.y}, {a.x, ym, b.x, ym},   {xm, a.y, xm, b.y}};
    CDraw draw(dc);
    for (const auto& e : ends) {
        LINE l{};
        l.x1 = e[0];
        l.y1 = e[1];
        l.x2 = e[2];
        l.y2 = e[3];
        draw.SelectedLine(mode, &l);
        if (mode == 2) {
            l.header.colour = static_cast<int32_t>(CDraw::BkColor);
            draw.Line(&l);
        }
    }
}

// The target rectangle, the selection's frame and the selection in its
// marked look lie over figures the command has not picked: they come off
// by a paint of the window afresh, never by painting them over in the
// background's colour. The paint draws what is still shown through this
// module's redraw and the feedback set.
void RepaintAfresh() {
    if (DrawingWindow() != 0) InvalidateRect(DrawingWindow(), nullptr, TRUE);
}

void TargetRectangle(int mode) {
    CClientDC dc(DrawingWindow());
    TargetRectangle(&dc, mode);
}

// A base point's mark (base millimetres of the selection's group), which
// lies over the target rectangle and the selection that the module paints
// itself: a repaint draws it after those, and their paints go on under it.
void ShowBase(const DPT& base) { window_band::Shown().Mark(base, g_state.group, 3, CFeedback::kOverFigure); }
void TakeBaseOff(const DPT& base) { window_band::Shown().TakeMarkOff(base, g_state.group); }
void PaintUnderBases(const std::function<void()>& paint) { window_band::Shown().PaintUnder(paint); }

// A corner put into group `group`, keeping its place on the screen.
void Reexpress(PTDT* corner, int group) {
    const DPT w = CornerOnWindow(*corner);
    const DPT b = ToBase(w.x, w.y, group);
    corner->header.group = static_cast<int16_t>(group);
    corner->x = b.x;
    corner->y = b.y;
}

// ---- The target rectangle ----

void TargetClick(Work& m) {
    const DPT w = Snapped(m);
    const int pen = CPenSpec::hfig.group;
    if (!Open()) {
        CZemInfo::ms.state = 1;
        CZemInfo::ms.pt[0] = w;
        CZemInfo::ms.pt[1] = w;
        CZemInfo::f_dsp.repainted = 1;
        const DPT b = ToBase(w.x, w.y, pen);
        g_state.corner1 = PTDT{};
        g_state.corner1.header.group = static_cast<int16_t>(pen);
        g_state.corner1.x = b.x;
        g_state.corner1.y = b.y;
        g_state.anchor = ToBase(w.x, w.y, pen, true);
        return;
    }
    window_band::TakeOff();
    CZemInfo::ms.state = 0;
    CZemInfo::ms.pt[1] = w;
    const DPT b = ToBase(w.x, w.y, pen);
    g_state.corner2 = PTDT{};
    g_state.corner2.header.group = static_cast<int16_t>(pen);
    g_state.corner2.x = b.x;
    g_state.corner2.y = b.y;
    g_state.step = kStepWindow;
    TargetRectangle(1);
}

// ---- The window ----

void RangeClick(Work& m) {
    if (!Open()) {
        g_state.anchor = selection_window::Anchor(g_x, g_y);
        return;
    }
    if (selection_window::Take(m, g_x, g_y, g_flags) != 1) return;
    if (CWorkList::obj.num[kObjBitmap] > 0) m.ReleaseBmpMemory();
    CWorkList::obj.num[kObjBitmap] = 0;
    if (!m.ExistData()) return;
    g_state.step = kStepBasePoints;
    const int group = m.GetSelectedGroup();
    if (g_state.rect_base_set && g_state.corner1.header.group != group) {
        TakeBaseOff(g_state.rect_base);
        g_state.rect_base_set = false;
    }
    PaintUnderBases([&m, group] {
        m.PrtSelectedData1(1);
        m.PrtRectWrkList1(4);
        g_state.group = group;
        TargetRectangle(2);
        Reexpress(&g_state.corner1, group);
        Reexpress(&g_state.corner2, group);
        TargetRectangle(1);
    });
}

// ---- The base points ----

// The rectangle's point nearest the cursor within the pick aperture; the
// later of equally near points wins.
bool RectangleBase(DPT* out) {
    const double x1 = g_state.corner1.x, y1 = g_state.corner1.y;
    const double x2 = g_state.corner2.x, y2 = g_state.corner2.y;
    const double xm = (x1 + x2) / 2.0, ym = (y1 + y2) / 2.0;
    const DPT points[9] = {{x2, y2}, {xm, y2}, {x1, y2}, {x2, ym}, {xm, ym}, {x1, ym}, {x2, y1}, {xm, y1}, {x1, y1}};
    const double r = CDisplayList::R_CROSS;
    bool found = false;
    double best = 0;
    for (const DPT& p : points) {
        const DPT w = ToWindow(p, g_state.corner1.header.group);
        if (std::fabs(w.x - g_x) > r || std::fabs(w.y - g_y) > r) continue;
        const double d = std::hypot(w.x - g_x, w.y - g_y);
        if (!found || best >= d) {
            found = true;
            best = d;
            *out = p;
        }
    }
    return found;
}

void BasePointClick(Work& m) {
    DPT p{};
    if (RectangleBase(&p)) {
        if (g_state.rect_base_set) TakeBaseOff(g_state.rect_base);
        g_state.rect_base = p;
        g_state.rect_base_set = true;
        ShowBase(g_state.rect_base);
    }
    if (m.IsSelectedObject(POINT{g_x, g_y}, &p) == 1) {
        if (g_state.sel_base_set) TakeBaseOff(g_state.sel_base);
        g_state.sel_base = p;
        g_state.sel_base_set = true;
        ShowBase(g_state.sel_base);
    }
    if (!g_state.rect_base_set || !g_state.sel_base_set) return;
    std::string path = TempPath(kPasteFile);
    m.WriteZemFormat2(path.data());
    g_state.step = kStepParameters;
    if (g_hooks.show_dialog) g_hooks.show_dialog(g_state.command);
}

int ToggleRemoval(Work& m) {
    if (g_state.step < kStepBasePoints || Open()) {
        RefuseBeep();
        return 0;
    }
    if (g_state.sel_base_set) TakeBaseOff(g_state.sel_base);
    g_state.step = kStepBasePoints;
    g_state.sel_base_set = false;
    CZemInfo::ms.state = 0;
    g_state.exclusion = !g_state.exclusion;
    PaintUnderBases([&m] { selection_window::ShowRemovalMode(m, g_state.exclusion); });
    return 1;
}

// A parameter record the module can use: the whole record, finite numbers
// and scales above 0.
bool ParametersSound(const DDE_BUF& record, RECTMOVE_PARAM* out) {
    RECTMOVE_PARAM p;
    if (!FinitePayload(record, &p, [](const RECTMOVE_PARAM& q) { return std::array{q.angle, q.x_scale, q.y_scale, q.x_offset, q.y_offset}; })) return false;
    if (!(p.x_scale > 0) || !(p.y_scale > 0)) return false;
    p.direction[sizeof p.direction - 1] = '\0';
    *out = p;
    return true;
}

}  // namespace

namespace rect_move_command {
Hooks& DialogHooks() { return g_hooks; }
void ResetHooks() { g_hooks = Hooks{}; }
}  // namespace rect_move_command

// ---- The contract ----

int CRectMoveCommand::Start(int id) {
    if (id != kMove && id != kCopy) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    const RECTMOVE_PARAM param = g_state.param;
    g_state = RectMoveState{};
    g_state.param = param;
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.open_dialog) g_hooks.open_dialog();
    return 1;
}

int CRectMoveCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    // The window's corners are never snapped.
    const B_SNAP saved = CZemInfo::b_snap;
    if (g_state.step == kStepWindow) CZemInfo::b_snap = B_SNAP{};
    g_flags = flags;
    g_x = x;
    g_y = y;
    Work w;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.exclusion && Open()) {
                DragRectangle(POINT{x, y});
        window_band::Shown().RectangleShown();
                CNavigate::UnPrtMessage();
            } else if (Open()) {
                selection_window::Follow(*this, g_state.anchor, x, y);
            } else if (!g_state.exclusion) {
                NavigationSigns(x, y, false, false);
                CZemInfo::f_dsp.repainted = 0;
            }
            break;
        case WM_LBUTTONDOWN:
            TakeSignsOff(false);
            if (g_state.exclusion) {
                // The closing click paints the rectangle over; it comes
                // off first, so that nothing is left of it in the set.
                if (Open()) window_band::Shown().TakeFigureOff(CFeedback::kRectangle);
                PaintUnderBases([&] { RemoveBuffer(static_cast<int>(flags), POINT{x, y}); });
            } else if (g_state.step == kStepRectangle) {
                TargetClick(w);
            } else if (g_state.step == kStepWindow) {
                RangeClick(w);
            } else {
                BasePointClick(w);
            }
            break;
        default:
            TakeSignsOff(false);
            if (Open()) {
                window_band::TakeOff();
                CZemInfo::ms.state = 0;
            } else {
                const PopupState state{g_state.command, g_state.exclusion, ExistData() == 0};
                if (!g_hooks.popup || g_hooks.popup(x, y, state) == 0) Cancel();
            }
            break;
    }
    CZemInfo::b_snap = saved;
    return 1;
}

int CRectMoveCommand::OnPopup(unsigned id) {
    Work w;
    switch (id) {
        case 560:
        case 561:
            g_state.command = id == 560 ? kMove : kCopy;
            CWorkList::data.mode = static_cast<int16_t>(g_state.command);
            return 1;
        case 562: return Cancel();
        case 563: ToggleRemoval(w); return 1;
        default: return CommonPopupItem(id, 564, false, g_hooks.start_command);
    }
}

int CRectMoveCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    Work w;
    switch (record->code) {
        case kReset: return Cancel();
        case kEnd: return Release();
        case kApply:
        case kDecide: Apply(*record); return 1;
        case kExclusion: ToggleRemoval(w); return 1;
        default: return 0;
    }
}

int CRectMoveCommand::Apply(const DDE_BUF& record) {
    if (!g_state.rect_base_set || !g_state.sel_base_set || g_state.step != kStepParameters || !ExistData()) return 0;
    RECTMOVE_PARAM p;
    if (!ParametersSound(record, &p)) return 0;
    g_state.param = p;
    const bool reshaped = p.x_scale != p.y_scale;
    // Unequal scales need the curves given up; a selection whose curves
    // cannot be is refused before anything is recorded, taken off the
    // screen or out of the drawing.
    if (reshaped && CResizeCommand::CheckSelection() != 1) {
        Cancel();
        return 0;
    }
    const int group = g_state.group;
    TakeBaseOff(g_state.sel_base);
    // The rectangle's base point stays marked over what the change paints.
    TakeBaseOff(g_state.rect_base);
    DPT p1 = g_state.rect_base;
    const DPT p2 = g_state.sel_base;
    double dx = 0, dy = 0;
    if (p.group_flag == 1 && p.group != group) {
        const DPT w1 = ToWindow(p1, group);
        const DPT w2 = ToWindow(p2, group);
        const DPT q1 = ToBase(w1.x, w1.y, p.group);
        const DPT q2 = ToBase(w2.x, w2.y, p.group);
        dx = q2.x - p2.x;
        dy = q2.y - p2.y;
        p1 = q1;
    }
    const int new_group = p.group_flag == 1 ? p.group : -1;
    const int new_layer = p.layer_flag == 1 ? p.layer : -1;
    DPT centre = p2;
    const bool along_x = std::strcmp(p.direction, "ｘ方向") == 0 || std::strcmp(p.direction, "ｘｙ方向") == 0;
    const bool along_y = std::strcmp(p.direction, "ｙ方向") == 0 || std::strcmp(p.direction, "ｘｙ方向") == 0;
    if (along_x) {
        centre.x += p.x_offset;
        dx = p1.x - p2.x + p.x_offset;
    }
    if (along_y) {
        centre.y += p.y_offset;
        dy = p1.y - p2.y + p.y_offset;
    }
    if (g_state.command == kMove) {
        // The selection as picked opens the step before the change touches
        // the buffer.
        CUndoStep taken;
        taken.AddBlock(CUndoStep::kReplaces, 1);
        taken.Open();
        // Curves given up change the figures' kinds: the sources leave the
        // drawing as picked and the result is appended. Equal scales write
        // the result over the sources in place.
        if (reshaped) RemoveDataFromList();
    }
    if (reshaped && CResizeCommand::CurvesToPolylines() != 1) {
        // Memory ran out: the drawing and its history as they were.
        if (g_state.command == kMove) CUndoStep::GiveUpSelection(false);
        ShowBase(g_state.rect_base);
        Cancel();
        return 0;
    }
    Copy1blkTo2blk();
    SetLayerToList2(new_group, new_layer);
    ZoomList2(&centre, p.x_scale, p.y_scale);
    RotateList2(&centre, p.angle);
    MoveList2(dx, dy);
    if (g_state.command == kCopy) {
        if (SaveDataToList() == 1) {
            CUndoStep copies;
            copies.AddBlock(CUndoStep::kMakes, 2);
            copies.Commit();
        }
    } else {
        if (reshaped) {
            std::string path = TempPath(kTransformedFile);
            WriteZemFormat2(path.data());
            SaveDataToList();
        }
        CUndoStep moved = CUndoStep::Continuing();
        moved.AddBlock(CUndoStep::kMakes, 2);
        moved.Commit();
        if (!reshaped) RenewSelectedData();
    }
    ShowBase(g_state.rect_base);
    g_state.step = kStepWindow;
    g_state.sel_base_set = false;
    g_state.exclusion = false;
    ClearBuffer();
    DeleteWorkFiles();
    // The selection's frame and marks, and a move's selection where it was,
    // are painted in colours of their own over figures that may not be
    // selected: the window is painted afresh from the drawing as it is now,
    // which shows the result, and the target rectangle and its base are
    // drawn again on it.
    RepaintAfresh();
    return 1;
}

// ---- Reset and end ----

CFeedback& CRectMoveCommand::Feedback() { return window_band::Shown(); }

int CRectMoveCommand::Cancel() {
    TakeSignsOff(false);
    const bool was_open = Open();
    if (was_open) {
        window_band::TakeOff();
        CZemInfo::ms.state = 0;
    }
    if (g_state.step == kStepWindow && !was_open) {
        g_state.step = kStepRectangle;
        if (g_state.rect_base_set) TakeBaseOff(g_state.rect_base);
        g_state.rect_base_set = false;
        RepaintAfresh();
    } else if (g_state.step > kStepWindow) {
        g_state.step = kStepWindow;
        if (g_state.sel_base_set) TakeBaseOff(g_state.sel_base);
        g_state.sel_base_set = false;
        RepaintAfresh();
    }
    g_state.exclusion = false;
    CZemInfo::ms = MS_LST{};
    ClearBuffer();
    HideRectMoveDialog();
    DeleteWorkFiles();
    return 1;
}

int CRectMoveCommand::Release() {
    // Nothing of the command stays on the screen: the selection, then the
    // rectangle, each taken off by a step back.
    Cancel();
    if (g_state.step == kStepWindow) Cancel();
    EndCommand(false);
    return 1;
}

int CRectMoveCommand::Redraw(CDC* dc) {
    if (g_state.step == kStepRectangle || dc == nullptr) return 0;
    TargetRectangle(dc, 1);
    if (g_state.step >= kStepBasePoints) {
        PrtSelectedData1(dc, 1);
        if (!g_state.exclusion) PrtRectWrkList1(dc, 4);
    }
    // The base points' marks follow from the set, over these.
    return 1;
}

int CRectMoveCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "パラメータを入力し「決定」を押してください。";
    if (g_state.exclusion) {
        guide = "除去する部分を範囲指定してください。";
    } else if (g_state.step == kStepRectangle) {
        guide = "矩形を指定して下さい。";
    } else if (g_state.step == kStepWindow) {
        guide = "選択データを範囲指定して下さい。";
    } else if (g_state.step == kStepBasePoints) {
        if (!g_state.rect_base_set && !g_state.sel_base_set) {
            guide = "矩形基準点、及び選択基準点を指定して下さい。";
        } else if (!g_state.rect_base_set) {
            guide = "矩形基準点を指定して下さい。";
        } else {
            guide = "選択基準点を指定して下さい。";
        }
    }
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CRectMoveCommand::HideDialog() {
    HideRectMoveDialog();
    return 1;
}
