/*
 * Turns confirmed parameters into a template record and stores a copy of it at each left click.
 * OnCommand passes the dialog's payload to TakeParameters, which loads the work buffer and moves
 * to the placing step; from then on mouse moves go to DragStep and clicks to Place. Place leaves
 * the step as it is, so clicking can go on. Reset is the shared way back to the parameter step,
 * reached from the right button, Cancel and, through Cancel, Release.
 */
#include "shape/point_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "shared/figure_append.h"
#include "shared/painted_area.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kPointKind = 0;
constexpr int kDragImage = kWorkHalfPage;  // block 2's first point

struct PointState {
    int step = CPointCommand::kStepParameters;
    PTDT record{};
};
PointState g_state;

PointHooks g_hooks;
// The point's drag image while it follows the cursor.
CFeedback g_shown;

// Only the counts and the point records are zeroed, so the mode Start wrote into the buffer
// survives a reset.
void ClearWorkFigures() {
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.ptdt, 0, sizeof CWorkList::data.ptdt);
}

// The x scale of coordinate group `group`; 1 without a record.
double GroupScale(int group) {
    const GROUP_REC* r = command_shared::GroupRecord(group);
    return r != nullptr ? static_cast<double>(r->scale_x) : 1.0;
}

}  // namespace

PointHooks& PointDialogHooks() { return g_hooks; }
void ResetPointHooks() { g_hooks = PointHooks{}; }

int CPointCommand::Step() { return g_state.step; }
const PTDT& CPointCommand::Record() { return g_state.record; }
CFeedback& CPointCommand::Feedback() { return g_shown; }

int CPointCommand::Start(int id) {
    if (id != kCommand) return 0;
    ClearBuffer();
    g_state = PointState{};
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.state = 0;
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    if (g_hooks.show) g_hooks.show(kCommand);
    return 1;
}

// The tests are written as !(x > 0) because a NaN fails each comparison and is refused with them.
// A refusal changes neither the state nor the work buffer, so a placing step already under way
// goes on with its earlier record.
bool CPointCommand::TakeParameters(const PTDT& typed) {
    const double size = typed.size;
    const double angle = typed.angle;
    const double scale = GroupScale(CPenSpec::hfig.group);
    // A size the dialog would refuse, or a group whose scale divides into
    // nothing finite, would put an undefined symbol into the drawing.
    if (!(size > 0) || !std::isfinite(size) || !std::isfinite(angle) || typed.header.line_kind < 1 ||
        typed.header.line_kind > 7 || !(scale > 0) || !std::isfinite(size / scale)) {
        command_shared::RefuseBeep();
        return false;
    }
    PTDT r{};
    r.header.group = CPenSpec::hfig.group;
    r.header.layer = CPenSpec::hfig.layer;
    r.header.colour = CPenSpec::hfig.colour;
    r.header.line_kind = typed.header.line_kind;
    // The paper size becomes a size in the group's own units: 2.5 in a group of scale 0.5 is
    // stored as 5.
    r.size = size / scale;
    r.angle = angle;
    g_state.record = r;
    g_state.step = kStepPlace;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.pt[0] = DPT{0, 0};
    ClearWorkFigures();
    CWorkList::data.ptdt[0] = r;
    CWorkList::data.pos.count[kPointKind] = 1;
    CWorkList::SavePoint();
    return true;
}

void CPointCommand::DragStep(int x, int y) {
    NavigationStep(x, y);
    DPT cursor{static_cast<double>(x), static_cast<double>(y)};
    DragWrkList(&cursor, -1, -1, 1.0, 1.0, 0.0);
    g_shown.DragImageShown();
}

void CPointCommand::TakeDragImageOff() {
    g_shown.TakeOff();
    CZemInfo::f_dsp.repainted = 1;
}

// The signs and the drag image must leave the screen before the new point is drawn there. When
// Snap returns -1 the cursor position itself is used.
void CPointCommand::Place(int x, int y) {
    RemoveNavigationSigns();
    TakeDragImageOff();
    DPT at{static_cast<double>(x), static_cast<double>(y)};
    DPT snapped = at;
    if (Snap(POINT{x, y}, &snapped) != -1) at = snapped;
    // A copy takes the position and the id, so the template stays unplaced for the next click.
    PTDT base = g_state.record;
    // The group comes from the record, not from the current pen: the stored size was divided by
    // that group's scale, and the position has to follow the same one.
    const DPT b = command_shared::ToBase(at.x, at.y, base.header.group);
    base.x = b.x;
    base.y = b.y;
    CWorkList::data.ptdt[kDragImage] = base;
    base.header.id = CFigureAppend::NewPointId();
    CZemInfo zem;
    PTDT shown = base;
    zem.BasToDspPoint(&base, &shown);
    if (!CFigureAppend().Point(base, &shown)) {
        command_shared::RefuseBeep();
        return;
    }
    // Reached only once the point is stored, so undo never lists a point the drawing refused.
    // After a refusal the step is still placing and the user can click again.
    CUndoStep step;
    step.Add(CUndoStep::kMakes, CUndoStep::kPointFigure, &base);
    step.Commit();
    // A fresh paint draws points under the lines and figures that cross
    // them: the point drawn over them would hide what a repaint shows, so
    // its box is painted afresh from the drawing that now holds it. The drag
    // image came off inverted, which leaves the pixels as they were.
    painted_area::Repaint(painted_area::Of(shown));
}

// Both screen clean-ups depend on the old step, so they must run before the step is overwritten.
// The confirmed record is kept; only Start or the next confirmation replaces it.
void CPointCommand::Reset() {
    if (g_hooks.hide) g_hooks.hide();
    if (g_state.step == kStepPlace) RemoveNavigationSigns();
    if (g_state.step == kStepPlace) TakeDragImageOff();
    g_state.step = kStepParameters;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    ClearWorkFigures();
}

int CPointCommand::OnMouse(int message, unsigned, int x, int y) {
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.step == kStepPlace) DragStep(x, y);
            return 1;
        case WM_LBUTTONDOWN:
            if (g_state.step == kStepPlace) {
                Place(x, y);
            } else if (g_hooks.show) {
                // A reset hides the dialog, and this click is how the user gets it back without
                // restarting the command.
                g_hooks.show(kCommand);
            }
            return 1;
        case WM_RBUTTONDOWN:
            Reset();
            CNavigate::UnPrtMessage();
            CDisplayList::sgn_navi = SGN_NAVI{};
            return 1;
        default: return 0;
    }
}

int CPointCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kRelease: return Release();
        case kDecide: {
            // The length has to cover 16 bytes besides the PTDT; a shorter record is turned away
            // before the payload is read.
            if (record->length < 16 + static_cast<int>(sizeof(PTDT))) return 0;
            PTDT typed{};
            std::memcpy(&typed, record->payload, sizeof typed);
            return TakeParameters(typed) ? 1 : 0;
        }
        default: return 0;
    }
}

int CPointCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = g_state.step == kStepPlace ? "左ボタンで位置決めを行って下さい。"
                                          : "パラメータを入力して「決定」ボタンを押して下さい。";
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CPointCommand::Release() {
    // Cancel comes first so that the drag image and the signs are gone before the command ends.
    Cancel();
    command_shared::EndCommand(false);
    return 1;
}

int CPointCommand::Cancel() {
    Reset();
    return 1;
}

int CPointCommand::OnPopup(unsigned id) {
    switch (id) {
        case kDetails: return 1;
        case kReset: return Cancel();
        default: return command_shared::CommonPopupItem(id, kPen, g_state.step == kStepPlace, g_hooks.start_command);
    }
}

int CPointCommand::HideDialog() {
    if (g_hooks.hide) g_hooks.hide();
    return 1;
}
