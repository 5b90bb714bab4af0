// The line stretch (202, 203).
#include "edit/line_stretch_command.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "draw/draw.h"
#include "edit/corner_figures.h"
#include "edit/element_line.h"
#include "edit/end_snap_only.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kLineKind = 1;

struct LineStretchState {
    int step = CLineStretchCommand::kStepLine;
    int variant = CLineStretchCommand::kOneWay;
    bool hovering = false;
    LINE hovered{};   // base millimetres
    LINE original{};  // the picked line as the drawing holds it
    LINE picked{};    // the same, its picked end first once an end is held
    LINE rubber{};    // base millimetres; from the picked end (202) or the mirrored end (203) to the foot
};
LineStretchState g_state;
LineStretchHooks g_hooks;
CFeedback g_shown;

DPT Mid(const DPT& a, const DPT& b) { return DPT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }
// `p` turned by π about `c`.
DPT Opposite(const DPT& p, const DPT& c) { return DPT{2 * c.x - p.x, 2 * c.y - p.y}; }

// The foot of the perpendicular from `p` on line `l` drawn out; its start
// for a line of no length.
DPT Foot(const DPT& p, const LINE& l) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len2 = dx * dx + dy * dy;
    if (!(len2 > 0)) return DPT{l.x1, l.y1};
    const double t = ((p.x - l.x1) * dx + (p.y - l.y1) * dy) / len2;
    return DPT{l.x1 + t * dx, l.y1 + t * dy};
}

void ForgetHover() {
    if (g_state.hovering) corner_figures::MarkLine(2, g_state.hovered);
    g_state.hovering = false;
    g_state.hovered = LINE{};
}

}  // namespace

LineStretchHooks& LineStretchDialogHooks() { return g_hooks; }
void ResetLineStretchHooks() { g_hooks = LineStretchHooks{}; }

int CLineStretchCommand::Step() { return g_state.step; }
int CLineStretchCommand::Variant() { return g_state.variant; }
CFeedback& CLineStretchCommand::Feedback() { return g_shown; }

// ---- The contract ----

int CLineStretchCommand::Start(int id) {
    if (id != kOneWay && id != kBothWays) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    ForgetHover();
    g_state = LineStretchState{};
    g_state.variant = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    return 1;
}

int CLineStretchCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    EndSnapOnly snap;
    std::function<int(int, int)> popup;
    if (g_hooks.popup) {
        popup = [](int px, int py) {
            return g_hooks.popup(px, py, LineStretchPopupState{g_state.step == kStepHeld, g_state.variant});
        };
    }
    const auto move = [this, x, y] {
        if (g_state.step == kStepLine) Hover();
        if (g_state.step == kStepHeld) DragEnd();
        if (!g_state.hovering) corner_figures::HoverGuide(x, y);
    };
    const auto click = [this] {
        if (g_state.step == kStepLine) {
            PickLine();
        } else if (g_state.step == kStepEnd) {
            PickEnd();
        } else {
            CommitStretch();
        }
    };
    return corner_figures::RouteMouse(message, x, y, move, click, popup, [this] { Cancel(); });
}

void CLineStretchCommand::Hover() {
    ForgetHover();
    LINE shown{};
    if (!CElementLine().FirstLineAt(POINT{cursor_x_, cursor_y_}, element_line::Editable, &shown)) return;
    g_state.hovering = true;
    g_state.hovered = corner_figures::ToBase(shown);
    corner_figures::MarkLine(1, g_state.hovered);
    CNavigate::UnPrtMessage();
}

void CLineStretchCommand::PickLine() {
    // The nearest line at the cursor; near an end, where the nearest-line
    // pick gives none, the first line hit there (a short line).
    LINE shown{};
    const POINT at{cursor_x_, cursor_y_};
    if (GetNearLine(at, &shown) != 1 && !CElementLine().FirstLineAt(at, element_line::Editable, &shown)) return;
    if (!element_line::Editable(shown.header)) return;
    ForgetHover();
    const LINE base = corner_figures::ToBase(shown);
    g_state.original = g_state.picked = base;
    WRK_LST& w = CWorkList::data;
    w.line[0] = w.line[1] = base;
    w.pos.count[kLineKind] = 2;
    SetZeroPointer(&w.pos);
    SaveLine();
    corner_figures::SelectLine(1, base);
    CZemInfo::ms.state = 0;
    g_state.step = kStepEnd;
}

void CLineStretchCommand::PickEnd() {
    DPT snapped{};
    if (Snap(POINT{cursor_x_, cursor_y_}, &snapped) < 0) return;
    const LINE shown = corner_figures::ToWindow(g_state.picked);
    const double r = CDisplayList::R_CROSS;
    auto at = [&](double x, double y) { return std::fabs(snapped.x - x) <= r && std::fabs(snapped.y - y) <= r; };
    const bool start = at(shown.x1, shown.y1);
    const bool end = at(shown.x2, shown.y2);
    if (!start && !end) return;
    // The end wins when both are that near: a short line.
    LINE& p = g_state.picked;
    if (end) {
        const DPT first = command_shared::StartOf(p), second = command_shared::EndOf(p);
        command_shared::SetStart(&p, second);
        command_shared::SetEnd(&p, first);
        corner_figures::Renew(&p);
    }
    const DPT e = command_shared::StartOf(p);
    g_state.rubber = p;
    command_shared::SetStart(&g_state.rubber, e);
    command_shared::SetEnd(&g_state.rubber, e);
    WRK_LST& w = CWorkList::data;
    w.line[0] = g_state.rubber;
    w.line[1] = p;
    SetZeroPointer(&w.pos);
    SaveLine();
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = e;
    CZemInfo::ms.pt[1] = end ? DPT{shown.x2, shown.y2} : DPT{shown.x1, shown.y1};
    g_state.step = kStepHeld;
}

void CLineStretchCommand::TakeRubberOff() { g_shown.TakeOff(CFeedback::kBand); }

void CLineStretchCommand::DragEnd() {
    TakeRubberOff();
    const LINE& p = g_state.picked;
    const DPT cursor = command_shared::ToBase(cursor_x_, cursor_y_, p.header.group);
    const DPT f = Foot(cursor, p);
    const DPT from = g_state.variant == kBothWays
                         ? Opposite(f, Mid(command_shared::StartOf(p), command_shared::EndOf(p)))
                         : command_shared::StartOf(p);
    command_shared::SetStart(&g_state.rubber, from);
    command_shared::SetEnd(&g_state.rubber, f);
    corner_figures::Renew(&g_state.rubber);
    CWorkList::data.line[0] = g_state.rubber;
    SetZeroPointer(&CWorkList::data.pos);
    SaveLine();
    g_shown.Line(corner_figures::ToWindow(g_state.rubber));
}

void CLineStretchCommand::CommitStretch() {
    DPT at{};
    if (Snap(POINT{cursor_x_, cursor_y_}, &at) < 0) {
        at = DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    }
    const LINE& p = g_state.picked;
    Finish(Foot(command_shared::ToBase(at.x, at.y, p.header.group), p));
}

void CLineStretchCommand::NumericStretch() {
    if (g_state.step != kStepHeld || CZemInfo::ms.state != 1) {
        command_shared::RefuseBeep();
        return;
    }
    if (!g_hooks.amount) return;
    const LINE& p = g_state.picked;
    const LINE& r = g_state.rubber;
    const double shown_length = std::hypot(r.x2 - r.x1, r.y2 - r.y1);
    double d = g_state.variant == kBothWays ? shown_length / 2 : shown_length;
    if (!g_hooks.amount(&d)) return;
    if (!std::isfinite(d)) {
        command_shared::RefuseBeep();
        return;
    }
    const DPT e = command_shared::StartOf(p);
    // The rubber line's direction; before any move it has none, and the
    // line's own outward direction at the picked end stands in.
    double ux = r.x2 - r.x1, uy = r.y2 - r.y1;
    if (!(shown_length > 0)) {
        ux = p.x1 - p.x2;
        uy = p.y1 - p.y2;
    }
    const double ul = std::hypot(ux, uy);
    if (!(ul > 0)) {
        command_shared::RefuseBeep();
        return;
    }
    ux /= ul;
    uy /= ul;
    DPT target{e.x + d * ux, e.y + d * uy};
    const DPT flipped = Opposite(target, e);
    // A positive amount always lengthens, a negative one shortens.
    if (d > 0) {
        if (PtOnLine(&target, &p) != 0) target = flipped;
    } else if (PtOnLine(&flipped, &p) != 0) {
        target = flipped;
    }
    Finish(target);
}

// The picked end goes to `to` (the other end too in 203), the line is
// written back where it belongs and the command waits for the next line.
void CLineStretchCommand::Finish(const DPT& to) {
    const LINE original = g_state.original;
    const LINE picked = g_state.picked;
    const DPT e = command_shared::StartOf(picked);
    const DPT fixed = command_shared::EndOf(picked);
    const DPT new_fixed = g_state.variant == kBothWays ? Opposite(to, Mid(e, fixed)) : fixed;
    corner_figures::SelectLine(2, picked);
    TakeRubberOff();
    g_state.step = kStepLine;
    CZemInfo::ms.state = 0;

    CElementLine writer;
    writer.FollowDimension(e, fixed, to, new_fixed);
    // The line keeps its direction: the picked end stays its start or end.
    LINE changed = original;
    const bool picked_start = std::fabs(original.x1 - e.x) + std::fabs(original.y1 - e.y) <=
                              std::fabs(original.x2 - e.x) + std::fabs(original.y2 - e.y);
    command_shared::SetStart(&changed, picked_start ? to : new_fixed);
    command_shared::SetEnd(&changed, picked_start ? new_fixed : to);
    corner_figures::Renew(&changed);
    writer.Replace(original, changed);
    ClearBuffer();
}

// ---- Menu, reset, guide, repaint ----

int CLineStretchCommand::OnPopup(unsigned id) {
    switch (id) {
        case kOneWayItem: g_state.variant = kOneWay; return 1;
        case kBothWaysItem: g_state.variant = kBothWays; return 1;
        case kReset: return Cancel();
        case kNumeric: NumericStretch(); return 1;
        default: return command_shared::CommonPopupItem(id, kPen, false, g_hooks.start_command);
    }
}

int CLineStretchCommand::Cancel() {
    ForgetHover();
    if (g_state.step >= kStepEnd) corner_figures::SelectLine(2, g_state.picked);
    if (g_state.step == kStepHeld) TakeRubberOff();
    g_state.step = kStepLine;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    return 1;
}

int CLineStretchCommand::Redraw(CDC* dc) {
    if (dc == nullptr || g_state.step < kStepEnd) return 0;
    corner_figures::SelectLine(1, g_state.picked, dc);
    return 1;
}

int CLineStretchCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = g_state.step == kStepLine   ? "線分を選択してください。"
                        : g_state.step == kStepEnd ? "端点を指定してください。"
                                            : "左ボタンで位置決めを行ってください。";
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}
