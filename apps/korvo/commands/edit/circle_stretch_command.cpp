// The circle stretch (213, 214).
#include "edit/circle_stretch_command.h"

#include <cmath>
#include <cstring>
#include <functional>

#include "draw/draw.h"
#include "edit/corner_figures.h"
#include "edit/end_snap_only.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kCircleKind = 2;

// What must outlast a single event is kept here. Start replaces the whole struct, and hovering and
// step tell which of the circles below are meaningful.
struct CircleStretchState {
    int step = CCircleStretchCommand::kStepCircle;
    int variant = CCircleStretchCommand::kRadius;
    bool hovering = false;
    CIRL hovered{};  // base millimetres
    CIRL picked{};   // the picked circle as the drawing holds it
    CIRL rubber{};   // the circle as placing would make it
    bool rubber_set = false;  // a move has set the rubber circle
    // Copied unchanged from the picked circle's start or end, because Placed finds the end to move
    // by exact comparison with those two angles.
    double chosen = 0;        // 214: the start or the end angle of the picked arc
};
CircleStretchState g_state;
CircleStretchHooks g_hooks;
CFeedback g_shown;

void ForgetHover() {
    // The mark comes off with the same circle it was put on with, so this has to run before
    // hovered is overwritten.
    if (g_state.hovering) corner_figures::MarkCircle(2, g_state.hovered);
    g_state.hovering = false;
    g_state.hovered = CIRL{};
}

// The picked circle changed as placing at base point `p` changes it: the
// radius through p (213), or the chosen end swung to p's direction (214);
// both angles move together when they are one (a whole circle).
CIRL Placed(const DPT& p) {
    CIRL c = g_state.picked;
    if (g_state.variant == CCircleStretchCommand::kRadius) {
        c.radius = std::hypot(p.x - c.x, p.y - c.y);
        return c;
    }
    const double a = corner_figures::NormalAngle(std::atan2(p.y - c.y, p.x - c.x));
    const double start = c.start, end = c.end;
    // Both tests use the picked angles. With start = end = 0 and chosen = 0, a direction of 1.2
    // gives 1.2 for both; on an arc from 0 to 2 with chosen = 2, only the end becomes 1.2.
    if (g_state.chosen == start) c.start = a;
    if (g_state.chosen == end) c.end = a;
    return c;
}

}  // namespace

CircleStretchHooks& CircleStretchDialogHooks() { return g_hooks; }
void ResetCircleStretchHooks() { g_hooks = CircleStretchHooks{}; }

int CCircleStretchCommand::Step() { return g_state.step; }
CFeedback& CCircleStretchCommand::Feedback() { return g_shown; }

// ---- The contract ----

int CCircleStretchCommand::Start(int id) {
    if (id != kRadius && id != kEndPoint) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    // Must come before the state is replaced: afterwards hovering is false and the old mark would
    // stay on the drawing.
    ForgetHover();
    g_state = CircleStretchState{};
    g_state.variant = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    return 1;
}

int CCircleStretchCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    EndSnapOnly snap;
    std::function<int(int, int)> popup;
    if (g_hooks.popup) {
        popup = [](int px, int py) {
            // Step and variant are read when the menu opens, so the menu shows the state at that
            // moment.
            return g_hooks.popup(px, py, CircleStretchPopupState{g_state.step == kPlacing, g_state.variant});
        };
    }
    const auto move = [this, x, y] {
        // Hover goes first because the guide below is wanted only when no circle is hovered. While
        // an end is chosen or the circle is placed, hovering is false and the guide runs on each
        // move.
        if (g_state.step == kStepCircle) Hover();
        if (CZemInfo::ms.state == 1 && g_state.step == kPlacing) Drag();
        if (!g_state.hovering) corner_figures::HoverGuide(x, y);
    };
    const auto click = [this] {
        if (g_state.step == kStepCircle) {
            PickCircle();
        } else if (g_state.step == kStepEnd) {
            PickEnd();
        } else if (g_state.step == kPlacing) {
            CommitStretch();
        }
    };
    return corner_figures::RouteMouse(message, x, y, move, click, popup, [this] { Cancel(); });
}

void CCircleStretchCommand::Hover() {
    // The old mark is removed before the search, so a move onto empty ground leaves nothing
    // marked.
    ForgetHover();
    corner_figures::CCornerPicks picks;
    CIRL circle{};
    if (!picks.HoverCircle(POINT{cursor_x_, cursor_y_}, {}, &circle)) return;
    g_state.hovering = true;
    g_state.hovered = circle;
    corner_figures::MarkCircle(1, circle);
    CNavigate::UnPrtMessage();
}

void CCircleStretchCommand::PickCircle() {
    CIRL shown{};
    // The circle is looked up afresh at the click and not taken from hovered. A miss or a circle
    // that is not plainly editable leaves the step and the hover mark as they were.
    if (GetNearCircle(POINT{cursor_x_, cursor_y_}, &shown) != 1 || !corner_figures::PlainEditable(shown.header)) {
        return;
    }
    ForgetHover();
    // The search yields window coordinates; from here on the picked circle is held in base
    // millimetres, which the work buffer and Placed use.
    g_state.picked = corner_figures::ToBase(shown);
    g_state.rubber = CIRL{};
    g_state.rubber_set = false;
    WRK_LST& w = CWorkList::data;
    w.cirl[0] = g_state.picked;
    w.cirl[1] = CIRL{};
    // The count covers the picked circle and the rubber slot, although the latter stays empty
    // until the first Drag fills it.
    w.pos.count[kCircleKind] = 2;
    SetZeroPointer(&w.pos);
    SaveCircle();
    CZemInfo::ms.pt[0] = DPT{g_state.picked.x, g_state.picked.y};
    corner_figures::SelectCircle(1, g_state.picked);
    // A radius change has no end to choose, so it goes straight to placing; ms.state 1 is what
    // lets moves reach Drag.
    if (g_state.variant == kRadius) {
        g_state.step = kPlacing;
        CZemInfo::ms.state = 1;
    } else {
        g_state.step = kStepEnd;
    }
}

void CCircleStretchCommand::PickEnd() {
    const CIRL& c = g_state.picked;
    DPT s{}, e{};
    GetCircleSpt(&c, &s);
    GetCircleEpt(&c, &e);
    // Within the pick aperture on the screen; the end wins when both are.
    const double r = CDisplayList::R_CROSS;
    // The ends are converted to window coordinates before measuring, so the aperture is the same
    // number of pixels at whatever scale the drawing is shown.
    auto near = [&](const DPT& base) {
        const DPT w = command_shared::ToWindow(base, c.header.group);
        return std::hypot(w.x - cursor_x_, w.y - cursor_y_) <= r;
    };
    bool chosen = false;
    if (near(s)) {
        g_state.chosen = c.start;
        chosen = true;
    }
    if (near(e)) {
        g_state.chosen = c.end;
        chosen = true;
    }
    // A click away from both ends changes nothing, and the command goes on waiting for an end.
    if (!chosen) return;
    g_state.rubber = CIRL{};
    g_state.rubber_set = false;
    g_state.step = kPlacing;
    CZemInfo::ms.state = 1;
}

void CCircleStretchCommand::TakeRubberOff() { g_shown.TakeOff(CFeedback::kBand); }

void CCircleStretchCommand::ShowRubber() { g_shown.Circle(corner_figures::ToWindow(g_state.rubber)); }

void CCircleStretchCommand::Drag() {
    // The old rubber circle is taken off before the new one is computed and shown, so one band at
    // most stays on the screen.
    TakeRubberOff();
    const DPT p = command_shared::ToBase(cursor_x_, cursor_y_, g_state.picked.header.group);
    g_state.rubber = Placed(p);
    g_state.rubber_set = true;
    CWorkList::data.cirl[1] = g_state.rubber;
    SetZeroPointer(&CWorkList::data.pos);
    SaveCircle();
    ShowRubber();
}

void CCircleStretchCommand::CommitStretch() {
    DPT at{};
    // When nothing is snapped to, the raw cursor position is used, so a click while placing always
    // yields a point.
    if (Snap(POINT{cursor_x_, cursor_y_}, &at) < 0) {
        at = DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    }
    const CIRL picked = g_state.picked;
    // Computed anew from the picked circle and the snapped point, not from the rubber circle,
    // which followed the unsnapped cursor.
    CIRL changed = Placed(command_shared::ToBase(at.x, at.y, picked.header.group));
    if (g_state.variant == kEndPoint) {
        DPT s{}, e{};
        GetCircleSpt(&changed, &s);
        GetCircleEpt(&changed, &e);
        // Ends that meet make a whole circle, stored with both angles 0. An arc from 0 to 1.5
        // whose end is swung onto its start becomes 0 to 0, and a whole circle turned to 1.2
        // returns to 0 as well.
        if (SamePoint(&s, &e) != 0) changed.start = changed.end = 0;
    }
    corner_figures::SelectCircle(2, picked);
    TakeRubberOff();
    g_state.step = kStepCircle;
    CZemInfo::ms.state = 0;
    corner_figures::CCornerPicks picks;
    picks.Replace({}, {picked}, {}, {changed});
    ClearBuffer();
}

void CCircleStretchCommand::NumericRadius() {
    if (g_state.variant == kEndPoint || g_state.step != kPlacing) {
        command_shared::RefuseBeep();
        return;
    }
    if (!g_hooks.amount) return;
    CIRL picked = g_state.picked;
    // The dialog edits a difference, not a radius: a rubber radius of 12 over a picked 10 offers
    // 2, and typing -3 instead gives a radius of 7.
    double d = (g_state.rubber_set ? g_state.rubber.radius : 0.0) - picked.radius;
    // Cancelling returns before anything is touched, so placing simply continues.
    if (!g_hooks.amount(&d)) return;
    const double radius = picked.radius + d;
    // A picked radius of 10 with -12 typed would give -2: it is refused with a beep and the circle
    // stays held for another try.
    if (!std::isfinite(radius) || radius < 0) {
        command_shared::RefuseBeep();
        return;
    }
    corner_figures::SelectCircle(2, picked);
    TakeRubberOff();
    corner_figures::WipeCircle(picked);
    // Changed in place: the circle keeps its id.
    CIRL changed = picked;
    changed.radius = radius;
    // Both states of the circle go into one step, so a single undo restores the old radius.
    CUndoStep step;
    step.Add(CUndoStep::kReplaces, CUndoStep::kCircleFigure, &picked);
    step.Add(CUndoStep::kMakes, CUndoStep::kCircleFigure, &changed);
    step.Commit();
    CSingleList::RenewCircle(&changed);
    // The single list takes the circle in base coordinates, the display list in window
    // coordinates, hence the conversion between the two renewals.
    CIRL shown = corner_figures::ToWindow(changed);
    CDisplayList::RenewCircle(&shown);
    {
        CClientDC dc(command_shared::DrawingWindow());
        CIRL painted = command_shared::InCommittedColour(shown);
        CDraw(&dc).Circle(&painted);
    }
    g_state.step = kStepCircle;
    CZemInfo::ms.state = 0;
    ClearBuffer();
}

// ---- Menu, reset, guide, repaint ----

int CCircleStretchCommand::OnPopup(unsigned id) {
    switch (id) {
        case kRadiusItem: g_state.variant = kRadius; return 1;
        case kEndPointItem: g_state.variant = kEndPoint; return 1;
        case kReset: return Cancel();
        case kNumeric: NumericRadius(); return 1;
        default: return command_shared::CommonPopupItem(id, kPen, false, g_hooks.start_command);
    }
}

int CCircleStretchCommand::Cancel() {
    ForgetHover();
    TakeRubberOff();
    // A picked circle is marked from kStepEnd on, and kPlacing is the higher number, so one
    // comparison covers both. The test must precede the reset of step.
    if (g_state.step >= kStepEnd) corner_figures::SelectCircle(2, g_state.picked);
    g_state.step = kStepCircle;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    return 1;
}

int CCircleStretchCommand::Redraw(CDC* dc) {
    // Before a circle is picked there is no selection to repaint.
    if (dc == nullptr || g_state.step < kStepEnd) return 0;
    corner_figures::SelectCircle(1, g_state.picked, dc);
    return 1;
}

int CCircleStretchCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = g_state.step == kStepCircle   ? "円を選択してください。"
                        : g_state.step == kStepEnd ? "端点を指定してください。"
                        : g_state.step == kPlacing ? "左ボタンで位置決めを行ってください。"
                                                   : nullptr;
    if (guide == nullptr) return 0;
    // The caller's buffer must hold at least 200 bytes: up to 199 are copied, and the last is set
    // to zero because strncpy does not terminate a text it cuts.
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}
