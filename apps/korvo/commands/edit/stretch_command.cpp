// The window stretch (209): the window, the base point, the preview under
// the X/Y locks, the numeric displacement and the commit with its undo
// step. The rules by which each kind stretches are in stretch_rules.cpp.
#include "edit/stretch_command.h"

#include <cstring>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "shared/hatch_regeneration.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

constexpr unsigned kShiftFlag = 4;
constexpr unsigned kMiddleFlag = 0x10;

// What the module remembers from one event to the next (one set per process).
struct StretchState {
    int step = CStretchCommand::kStepCorner1;
    int fix = 0;
    DPT corner1{};  // base coordinates of the pen's group, its angle left out
    DPT corner2{};
    DPT base{};     // base coordinates of the selection's group
};
StretchState g_state;
// The window's rubber rectangle, the base point's mark and the preview
// (block 2 inverted on the window).
CFeedback g_shown;

StretchHooks g_hooks;

bool PickLive() { return CZemInfo::ms.state == 1; }

bool WithoutPreview(unsigned flags) { return (flags & (kShiftFlag | kMiddleFlag)) != 0; }

}  // namespace

StretchHooks& StretchDialogHooks() { return g_hooks; }
void ResetStretchHooks() { g_hooks = StretchHooks{}; }

int CStretchCommand::FixMode() { return g_state.fix; }
int CStretchCommand::Step() { return g_state.step; }
CFeedback& CStretchCommand::Feedback() { return g_shown; }

// ---- Feedback ----

void CStretchCommand::ErasePreview() { g_shown.TakeFigureOff(CFeedback::kDragImage); }

void CStretchCommand::BaseMark() { g_shown.Mark(g_state.base, GetSelectedGroup(), 2); }

void CStretchCommand::TakeBaseMarkOff() { g_shown.TakeMarkOff(g_state.base, GetSelectedGroup()); }

void CStretchCommand::EraseRectangle() { g_shown.TakeFigureOff(CFeedback::kRectangle); }

// ---- The contract ----

int CStretchCommand::Start(int id) {
    if (id != kCommand) return 0;
    if (CWorkList::data.mode == kCommand) return 1;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_state = StretchState{};
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    return 1;
}

int CStretchCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    // The window's corners are where the user clicks, never a snap point.
    const B_SNAP saved = CZemInfo::b_snap;
    if (g_state.step <= kStepCorner2) CZemInfo::b_snap = B_SNAP{};
    flags_ = flags;
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.step == kStepCorner2 && PickLive()) {
                RubberRectangle();
                break;
            }
            // The guide's signs first: they and the preview are inverted
            // images, and both go by whether the screen was repainted.
            NavigationSigns(x, y, false, PickLive());
            if (g_state.step == kStepPlace && PickLive()) DragStretch();
            break;
        case WM_LBUTTONDOWN:
            TakeSignsOff(false);
            switch (g_state.step) {
                case kStepCorner1: FirstCorner(); break;
                case kStepCorner2: TakeWindow(); break;
                case kStepBase: PickBasePoint(); break;
                default: PlaceClick(); break;
            }
            break;
        default:
            TakeSignsOff(false);
            if (g_state.step == kStepCorner2) {
                Cancel();
            } else {
                RightClick();
            }
            break;
    }
    CZemInfo::b_snap = saved;
    return 1;
}

void CStretchCommand::FirstCorner() {
    g_state.corner1 = ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group, true);
    g_state.step = kStepCorner2;
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    CZemInfo::ms.pt[1] = CZemInfo::ms.pt[0];
    // No rectangle is on the screen yet: the first move only draws.
    CZemInfo::f_dsp.repainted = 1;
}

void CStretchCommand::RubberRectangle() {
    // The first corner follows the view, should it have changed.
    CZemInfo::ms.pt[0] = ToWindow(g_state.corner1, CPenSpec::hfig.group, true);
    DragRectangle(POINT{cursor_x_, cursor_y_});
    g_shown.RectangleShown();
}

void CStretchCommand::TakeWindow() {
    g_state.step = kStepCorner1;
    EraseRectangle();
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    // The window ends where the user clicked, whether or not a move
    // reported that point first; the take and the stretch use the same box.
    const int group = CPenSpec::hfig.group;
    g_state.corner2 = ToBase(cursor_x_, cursor_y_, group, true);
    DPT c1 = g_state.corner1;
    DPT c2 = g_state.corner2;
    const int taken = (flags_ & (kShiftFlag | kMiddleFlag)) != 0 ? GetZemData2(group, &c1, &c2)
                                                                  : GetZemData(group, &c1, &c2);
    if (taken != 1) {
        ClearBuffer();
        return;
    }
    // What the stretch does not reshape stays in the drawing as it is.
    // Hatchings among them unless their pattern can be made again inside a
    // moved boundary; otherwise it would keep its old place.
    const bool hatchings = static_cast<bool>(command_shared::HatchRegeneration());
    ReleaseStrMemory();
    ReleaseWllMemory();
    ReleasePllMemory();
    ReleaseArcMemory();
    ReleaseOpnMemory();
    ReleaseStlMemory();
    ReleaseSgnMemory();
    if (!hatchings) ReleaseHchMemory();
    ReleaseObjMemory();
    ReleaseStaMemory();
    ReleaseKtiMemory();
    ReleaseMtxMemory();
    ReleaseBmpMemory();
    ReleaseCtrMemory();
    ReleaseSrvMemory();
    ReleaseSecMemory();
    ReleasePfrmMemory();
    ReleaseRcbMemory();
    ReleaseRcbmsrMemory();
    ReleaseRcbsignMemory();
    ReleaseClosoidMemory();
    ReleaseRoadMemory();
    for (const int kind : {kObjHatch, kObjObject, kObjLink}) {
        if (kind != kObjHatch || !hatchings) obj.num[kind] = 0;
    }
    if (ExistData() != 1) {
        ClearBuffer();
        return;
    }
    SetStretchWindow(g_state.corner1, g_state.corner2, GetSelectedGroup());
    g_state.step = kStepBase;
    PrtSelectedData1(1);
}

void CStretchCommand::PickBasePoint() {
    DPT snapped{};
    if (Snap(POINT{cursor_x_, cursor_y_}, &snapped) == -1) return;
    g_state.base = ToBase(snapped.x, snapped.y, GetSelectedGroup());
    g_state.step = kStepPlace;
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = g_state.base;
    CZemInfo::f_dsp.repainted = 1;
    BaseMark();
}

// The displacement from the base point to a window point, under the lock.
DPT CStretchCommand::Displacement(const DPT& window_point) {
    const DPT p = ToBase(window_point.x, window_point.y, GetSelectedGroup());
    return DPT{g_state.fix == kFixX ? 0.0 : p.x - g_state.base.x, g_state.fix == kFixY ? 0.0 : p.y - g_state.base.y};
}

void CStretchCommand::DragStretch() {
    ErasePreview();
    const DPT d = Displacement(DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)});
    if (StretchWorkBuffer(d.x, d.y) != 1) return;
    // With Shift or the middle button held the preview rests.
    if (WithoutPreview(flags_)) return;
    {
        CClientDC dc(DrawingWindow());
        dc.SetROP2(R2_NOT);
        DragWrkList(&dc);
    }
    g_shown.DragImageShown();
    CZemInfo::f_dsp.repainted = 0;
}

void CStretchCommand::PlaceClick() {
    DPT at{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT snapped{};
    if (Snap(POINT{cursor_x_, cursor_y_}, &snapped) != -1) at = snapped;
    const DPT d = Displacement(at);
    CommitStretch(d.x, d.y);
}

void CStretchCommand::CommitStretch(double dx, double dy) {
    ErasePreview();
    PrtSelectedData1(2);
    TakeBaseMarkOff();
    // The stretched copy is made before anything leaves the drawing: a copy
    // that could not be made changes nothing.
    if (StretchWorkBuffer(dx, dy) != 1) {
        RefuseBeep();
        Cancel();
        return;
    }
    // The figures are written as they leave, before the stretch reforms the
    // buffer; the stretched ones join the step.
    CUndoStep taken;
    taken.AddBlock(CUndoStep::kReplaces, 1);
    taken.Open();
    PrtWrkList1(CDraw::BkColor);
    RemoveDataFromList();
    ReformWorkBuffer();
    RebuildHatchings();
    CUndoStep placed = CUndoStep::Continuing();
    if (SaveDataToList() == 1) placed.AddBlock(CUndoStep::kMakes, 2);
    placed.Commit();
    PrtWrkList2(static_cast<unsigned long>(-1));
    g_state = StretchState{};
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    ClearBuffer();
}

// Each stretched hatching's pattern made again inside its moved boundary;
// one that cannot be goes back in as the window took it.
void CStretchCommand::RebuildHatchings() {
    const command_shared::HatchRegenerator& rebuild = command_shared::HatchRegeneration();
    const char* one = static_cast<const char*>(obj.blk1[kObjHatch]);
    char* two = static_cast<char*>(obj.blk2[kObjHatch]);
    if (!rebuild || one == nullptr || two == nullptr) return;
    for (int32_t i = 0; i < obj.num[kObjHatch]; ++i) {
        const size_t at = static_cast<size_t>(i) * sizeof(HATCH);
        if (!rebuild(reinterpret_cast<HATCH*>(two + at))) CopyObjRecord(kObjHatch, one + at, two + at);
    }
}

void CStretchCommand::ToggleFix(int fix) {
    if (g_state.step != kStepPlace || !PickLive()) {
        RefuseBeep();
        return;
    }
    g_state.fix = g_state.fix == fix ? 0 : fix;
}

void CStretchCommand::NumericMove() {
    if (g_state.step != kStepPlace || !PickLive()) {
        RefuseBeep();
        return;
    }
    double dx = 0;
    double dy = 0;
    if (!g_hooks.numeric || !g_hooks.numeric(&dx, &dy)) return;
    if (g_state.fix == kFixX) dx = 0;
    if (g_state.fix == kFixY) dy = 0;
    CommitStretch(dx, dy);
}

void CStretchCommand::RightClick() {
    const StretchPopupState state{g_state.step == kStepPlace && PickLive(), g_state.fix};
    if (!g_hooks.popup || g_hooks.popup(cursor_x_, cursor_y_, state) == 0) Cancel();
}

int CStretchCommand::OnPopup(unsigned id) {
    switch (id) {
        case kReset: return Cancel();
        case kLockX: ToggleFix(kFixX); return 1;
        case kLockY: ToggleFix(kFixY); return 1;
        case kNumeric: NumericMove(); return 1;
        default: return CommonPopupItem(id, kPen, false, g_hooks.start_command);
    }
}

int CStretchCommand::Cancel() {
    if (g_state.step >= kStepBase) {
        ErasePreview();
        PrtSelectedData1(2);
    }
    if (g_state.step == kStepPlace) TakeBaseMarkOff();
    if (g_state.step == kStepCorner2 && PickLive()) EraseRectangle();
    g_state = StretchState{};
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    ClearBuffer();
    return 1;
}

int CStretchCommand::Redraw(CDC* dc) {
    if (g_state.step < kStepBase) return 0;
    PrtSelectedData1(dc, 1);
    return 1;
}

int CStretchCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "範囲指定を行ってください。";
    if (g_state.step == kStepBase) guide = "左ボタンで基準点を指定してください。";
    if (g_state.step == kStepPlace) guide = "左ボタンで位置決めを行ってください。";
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}
