#include "drawing/gradient_line_command.h"

#include <cmath>
#include <cstdio>

#include "draw/draw.h"
#include "drawing/figure_command.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"
#include "math/pi.h"

using namespace command_shared;

namespace {

constexpr double kQuarterPi = korvo_math::kPi / 4;

struct GradientLineState {
    int step = CGradientLineCommand::kStepPoint1;
    DPT point[3]{};
    double length = 0;  // the last length typed
};
GradientLineState g_state;
GradientLineHooks g_hooks;
CFeedback g_shown;

bool Dragging() { return CZemInfo::ms.state == 1; }
int Group() { return CPenSpec::hfig.group; }

void ShowDialog(int mode) {
    if (g_hooks.show) g_hooks.show(mode);
}

}  // namespace

GradientLineHooks& GradientLineCommandHooks() { return g_hooks; }
void ResetGradientLineHooks() { g_hooks = GradientLineHooks{}; }

int CGradientLineCommand::Step() { return g_state.step; }
double CGradientLineCommand::LastLength() { return g_state.length; }
DPT CGradientLineCommand::Point(int k) { return k >= 0 && k < 3 ? g_state.point[k] : DPT{}; }
CFeedback& CGradientLineCommand::Feedback() { return g_shown; }

DPT CGradientLineCommand::LegEnd(const DPT& from, const DPT& cursor) {
    const double angle = std::atan(-(cursor.y - from.y) / (cursor.x - from.x));
    if (std::isnan(angle) || angle <= -kQuarterPi || angle >= kQuarterPi) return DPT{from.x, cursor.y};
    return DPT{cursor.x, from.y};
}

// Leg 1 stays shown while the third point is looked for. It is kept
// inverted in the feedback set, so that taking it off gives back every
// figure it crossed and a repaint draws it again.
void CGradientLineCommand::ShowFirstLeg() { g_shown.Line(LegShown(1, kInvert), CFeedback::kKept); }

LINE CGradientLineCommand::LegShown(int leg, int how) {
    LINE base{};
    base.header.group = static_cast<int16_t>(Group());
    SetStart(&base, g_state.point[leg - 1]);
    SetEnd(&base, g_state.point[leg]);
    CZemInfo zem;
    LINE shown = base;
    zem.BasToDspLine(&base, &shown);
    return InColourFor(shown, how == kInvert ? kCommitted : how);
}

void CGradientLineCommand::TakeBandOff() { g_shown.TakeOff(CFeedback::kBand); }

void CGradientLineCommand::Band() {
    if (!Dragging() || g_state.step < kStepPoint2) return;
    TakeBandOff();
    const int leg = g_state.step - 1;
    const DPT from = ToWindow(g_state.point[leg - 1], Group());
    const DPT end = LegEnd(from, DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)});
    g_state.point[leg] = ToBase(end.x, end.y, Group());
    g_shown.Line(LegShown(leg, kInvert));
}

// The line from point 1 to point 3 with the current pen, the legs taken
// off; a line without length beeps and waits for another third point.
bool CGradientLineCommand::Commit() {
    const DPT a = g_state.point[0];
    const DPT b = g_state.point[2];
    LINE base{};
    base.header = CPenSpec::hfig;
    base.header.id = 0;
    base.header.flag = 0;
    SetStart(&base, a);
    SetEnd(&base, b);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (!std::isfinite(length) || !(length > 0)) {
        RefuseBeep();
        return false;
    }
    g_shown.TakeOff();
    CClientDC dc(DrawingWindow());
    CZemInfo zem;
    LINE shown = base;
    zem.BasToDspLine(&base, &shown);
    shown.header.id = 0;
    CFigureCommand figure;
    if (figure.AddLineToDrawing(&shown) != 0) {
        shown = InCommittedColour(shown);
        CDraw(&dc).Line(&shown);
    }
    CZemInfo::ms.state = 0;
    g_state.step = kStepPoint1;
    return true;
}

void CGradientLineCommand::Click() {
    DPT at{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT snapped = at;
    if (Snap(POINT{cursor_x_, cursor_y_}, &snapped) != -1) at = snapped;
    switch (g_state.step) {
        case kStepPoint1:
            g_state.point[0] = g_state.point[1] = ToBase(at.x, at.y, Group());
            CZemInfo::ms.state = 1;
            CZemInfo::f_dsp.repainted = 1;
            g_state.step = kStepPoint2;
            break;
        case kStepPoint2: {
            TakeBandOff();
            const DPT end = LegEnd(ToWindow(g_state.point[0], Group()), at);
            g_state.point[1] = g_state.point[2] = ToBase(end.x, end.y, Group());
            ShowFirstLeg();
            CZemInfo::f_dsp.repainted = 1;
            g_state.step = kStepPoint3;
            break;
        }
        default: {
            const DPT end = LegEnd(ToWindow(g_state.point[1], Group()), at);
            TakeBandOff();
            g_state.point[2] = ToBase(end.x, end.y, Group());
            Commit();
            break;
        }
    }
    ShowDialog(g_state.step == kStepPoint1 ? 0 : 1);
}

// A typed leg keeps the direction the rubber band had; a leg that has not
// moved yet runs along +x.
void CGradientLineCommand::TypedLength(double length) {
    if (g_state.step == kStepPoint1) return;
    const int leg = g_state.step - 1;
    TakeBandOff();
    const DPT from = g_state.point[leg - 1];
    const DPT to = g_state.point[leg];
    const DPT end = Along(from, length, std::atan2(to.y - from.y, to.x - from.x));
    if (g_state.step == kStepPoint2) {
        ShowDialog(1);
        g_state.point[1] = g_state.point[2] = end;
        ShowFirstLeg();
        CZemInfo::f_dsp.repainted = 1;
        g_state.step = kStepPoint3;
        return;
    }
    g_state.point[2] = end;
    if (Commit()) ShowDialog(0);
}

// ---- The contract ----

int CGradientLineCommand::Start(int id) {
    if (id != kGradientLine) return 0;
    ClearBuffer();
    const double length = g_state.length;
    g_state = GradientLineState{};
    g_state.length = length;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.state = 0;
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.create) g_hooks.create();
    return 1;
}

int CGradientLineCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE: {
            // The band and the guide's sign both go by one freshness.
            const bool fresh = ScreenFresh();
            Band();
            CZemInfo::f_dsp.repainted = fresh ? 1 : 0;
            const bool sign = NavigationSigns(x, y, false, Dragging());
            if (sign || g_shown.Count(CFeedback::kBand) > 0) CZemInfo::f_dsp.repainted = 0;
            return 1;
        }
        case WM_LBUTTONDOWN:
            TakeSignsOff(false);
            Click();
            return 1;
        case WM_RBUTTONDOWN:
            TakeSignsOff(false);
            Cancel();
            return 1;
        default: return 0;
    }
}

int CGradientLineCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kEscape: return Release();
        case 10:
        case 914:
        case 915: return 1;
        case kDecide: {
            const double length = std::fabs(PayloadValue(*record));
            if (!std::isfinite(length) || !(length > 0)) {
                RefuseBeep();
                return 1;
            }
            g_state.length = length;
            TypedLength(length);
            return 1;
        }
        default: return 0;
    }
}

int CGradientLineCommand::OnPopup(unsigned id) { return id >= 560 && id <= 565 ? 1 : 0; }

// Leg 1 is drawn again by the feedback set, the band by the next move.
int CGradientLineCommand::Redraw(CDC* dc) {
    CZemInfo::f_dsp.repainted = 1;
    return g_state.step == kStepPoint3 && dc != nullptr ? 1 : 0;
}

int CGradientLineCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = g_state.step == kStepPoint1   ? "基準点１を指定して下さい。"
                        : g_state.step == kStepPoint2 ? "基準点２を指定して下さい。"
                                            : "基準点３を指定して下さい。";
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CGradientLineCommand::Cancel() {
    ShowDialog(0);
    g_shown.TakeOff();
    g_state.step = kStepPoint1;
    CZemInfo::ms.state = 0;
    return 1;
}

int CGradientLineCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}
