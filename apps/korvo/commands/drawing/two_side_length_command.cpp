/*
 * Draws the two missing sides of a triangle whose base is a line already in the drawing. The
 * command moves through three steps held in g_state: the dialog hands over two lengths, a click
 * picks a base line those lengths can span, then mouse moves choose the nearest possible apex
 * until a click commits both sides. The provisional sides live in base coordinates in the shared
 * work page of CWorkList, and g_shown tracks their paint on the window. Every way out of the apex
 * step must clear or hand over that paint before the base line is reset, since the window position
 * of the base is computed from g_state.
 */
#include "drawing/two_side_length_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

constexpr int kLineKind = 1;  // kind index of lines in the buffer's counts

// What the module remembers from one event to the next (one set per process).
struct TwoSideState {
    int step = CTwoSideLengthCommand::kStepParameters;
    double side1 = 0;
    double side2 = 0;
    LINE base{};  // base coordinates; its length field holds its length once picked
};
TwoSideState g_state;
// The two sides to the apex under the cursor: shown as they would be drawn
// (not inverted) and wiped in the background's colour when they move; a
// repaint wipes them itself.
CFeedback g_shown;

// The colour comes from `how`, so the same routine both draws the sides and wipes them.
void PaintSides(CDraw& draw, const LINE (&shown)[2], int how) {
    for (const LINE& l : shown) {
        const LINE painted = InColourFor(l, how);
        draw.Line(&painted);
    }
}

// Empty until a dialog installs its functions; with no hook set, showing does nothing and hiding
// reports 0.
TwoSideLengthHooks g_hooks;

void ShowDialog(int id) {
    if (g_hooks.show_dialog) g_hooks.show_dialog(id);
}
int HideTheDialog() { return g_hooks.hide_dialog ? g_hooks.hide_dialog() : 0; }

// An all-zero record stands for "no base line". The id is tested too, so a stored line with zero
// coordinates still counts.
bool HasBase() {
    const LINE& b = g_state.base;
    return b.x1 != 0 || b.y1 != 0 || b.x2 != 0 || b.y2 != 0 || b.header.id != 0;
}

void ZeroLinePage() {
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
}

// The two circles' crossings; the count kept only when they are two.
int CirclesCross(const DPT& c1, double r1, const DPT& c2, double r2, DPT* out) {
    CIRL a{};
    a.x = c1.x;
    a.y = c1.y;
    a.radius = r1;
    CIRL b{};
    b.x = c2.x;
    b.y = c2.y;
    b.radius = r2;
    DPT found[6];
    // Touching circles give one point and a flat triangle, so anything but two crossings counts as
    // none and `out` stays untouched.
    if (PtCrsCircleCircle(&a, &b, found) != 2) return 0;
    out[0] = found[0];
    out[1] = found[1];
    return 2;
}

// A base line of `length` carries a triangle with these sides: the circles
// of the two lengths around its ends cross in two points.
bool SidesSpan(double length, double side1, double side2) {
    // Both comparisons are strict. On a base of 500, sides 300 and 400 pass (700 > 500, 100 <
    // 500), while 250 and 250 fail because the triangle would be flat. A base of length zero fails
    // as well, as no difference is below 0.
    return side1 + side2 > length && std::fabs(side1 - side2) < length;
}

}  // namespace

TwoSideLengthHooks& TwoSideLengthDialog() { return g_hooks; }
void ResetTwoSideLengthDialog() { g_hooks = TwoSideLengthHooks{}; }

// Each length is tried at each end, so `out` needs room for four points. For a base from (0,0) to
// (500,0) with 300 and 400, the first pass gives x = 180 and the second x = 320, each with y = 240
// and -240. Equal sides yield the same two points twice, which does no harm when looking for the
// nearest.
int TriangleApexes(const DPT& p1, const DPT& p2, double side1, double side2, DPT out[4]) {
    if (!SidesSpan(std::hypot(p2.x - p1.x, p2.y - p1.y), side1, side2)) return 0;
    int n = CirclesCross(p1, side1, p2, side2, out);
    n += CirclesCross(p1, side2, p2, side1, out + n);
    return n;
}

int CTwoSideLengthCommand::Step() { return g_state.step; }
const LINE& CTwoSideLengthCommand::BaseLine() { return g_state.base; }
CFeedback& CTwoSideLengthCommand::Feedback() { return g_shown; }

// ---- Drawing ----

LINE CTwoSideLengthCommand::BaseOnWindow() const {
    CZemInfo zem;
    LINE shown = g_state.base;
    zem.BasToDspLine(&g_state.base, &shown);
    return shown;
}

// The line under the cursor loses its mark.
void CTwoSideLengthCommand::Unmark() {
    if (!HasBase()) return;
    const LINE shown = BaseOnWindow();
    CClientDC dc(DrawingWindow());
    CDraw(&dc).MarkLine(0, &shown);
}

// Reads the first two lines of the work page, so these must be filled beforehand. The window
// copies are captured by value: the later wipe then covers the same pixels even if the work page
// has changed by then.
void CTwoSideLengthCommand::ShowPair() {
    CZemInfo zem;
    LINE shown[2];
    for (int i = 0; i < 2; ++i) {
        const LINE& base = CWorkList::data.line[i];
        shown[i] = base;
        zem.BasToDspLine(&base, &shown[i]);
    }
    g_shown.Figure([shown](CDraw& draw) { PaintSides(draw, shown, kCommitted); },
                   [shown](CDraw& draw) { PaintSides(draw, shown, kBackground); }, CFeedback::kBand);
}

// ---- Steps ----

void CTwoSideLengthCommand::Hover() {
    // Must run before the base is reset, because the old mark is located from it.
    Unmark();
    g_state.base = LINE{};
    LINE near_line{};
    if (GetNearLine(POINT{cursor_x_, cursor_y_}, &near_line) != 1) return;
    CZemInfo zem;
    zem.DspToBasLine(&near_line, &g_state.base);
    CClientDC dc(DrawingWindow());
    CDraw(&dc).MarkLine(1, &near_line);
}

void CTwoSideLengthCommand::Pick() {
    Unmark();
    LINE near_line{};
    if (GetNearLine(POINT{cursor_x_, cursor_y_}, &near_line) != 1) return;
    CZemInfo zem;
    zem.DspToBasLine(&near_line, &g_state.base);
    LINE& base = g_state.base;
    // Measured after the conversion, since the side lengths are compared with it in base
    // coordinates.
    base.length = std::hypot(base.x2 - base.x1, base.y2 - base.y1);
    // A line the lengths cannot span leaves the step unchanged, so the user can simply pick
    // another.
    if (!SidesSpan(base.length, g_state.side1, g_state.side2)) return;
    const LINE shown = BaseOnWindow();
    {
        CClientDC dc(DrawingWindow());
        CDraw(&dc).SelectedLine(1, &shown);
    }
    g_state.step = kStepApex;
    ZeroLinePage();
}

void CTwoSideLengthCommand::Apex() {
    const LINE& base = g_state.base;
    const DPT p1{base.x1, base.y1}, p2{base.x2, base.y2};
    DPT apexes[4];
    const int n = TriangleApexes(p1, p2, g_state.side1, g_state.side2, apexes);
    if (n == 0) return;
    CZemInfo zem;
    PTDT from{};
    // The cursor is converted in the base line's group, which puts it in the same coordinates as
    // the apexes.
    from.header.group = base.header.group;
    from.x = cursor_x_;
    from.y = cursor_y_;
    PTDT at = from;
    zem.DspToBasPoint(&from, &at);
    int best = 0;
    for (int i = 1; i < n; ++i) {
        // The strict comparison keeps the earlier apex on a tie.
        if (std::hypot(apexes[i].x - at.x, apexes[i].y - at.y) <
            std::hypot(apexes[best].x - at.x, apexes[best].y - at.y)) {
            best = i;
        }
    }
    const DPT apex = apexes[best];
    // The previous pair comes off before the new one is shown.
    g_shown.TakeOff(CFeedback::kBand);
    CWorkList::data.pos.count[kLineKind] = 2;
    const DPT ends[2] = {p1, p2};
    for (int i = 0; i < 2; ++i) {
        LINE l{};
        l.header = CPenSpec::hfig;
        l.header.group = base.header.group;
        l.x1 = ends[i].x;
        l.y1 = ends[i].y;
        l.x2 = apex.x;
        l.y2 = apex.y;
        // Committed lines carry their own length and direction.
        l.length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        l.angle = std::atan2(l.y2 - l.y1, l.x2 - l.x1);
        CWorkList::data.line[i] = l;
        CWorkList::data.line[kWorkHalfPage + i] = l;
    }
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveLine();
    ShowPair();
}

// Relies on Apex having just filled the work page with the two sides.
void CTwoSideLengthCommand::Commit() {
    // The sides shown are the committed lines' paint now.
    g_shown.Forget(CFeedback::kBand);
    const LINE shown = BaseOnWindow();
    {
        CClientDC dc(DrawingWindow());
        CDraw(&dc).SelectedLine(2, &shown);
    }
    if (SaveDataToList() != 0) {
        // One step covers both sides, so a single undo removes them together; nothing is recorded
        // when nothing was saved.
        CUndoStep step;
        step.AddBlock(CUndoStep::kMakes, 1);
        step.Commit();
    }
    // The lengths are kept, so the next base line can be picked at once without the dialog.
    g_state.step = kStepBase;
    g_state.base = LINE{};
    ZeroLinePage();
}

// ---- The contract ----

int CTwoSideLengthCommand::Start(int id) {
    if (id != kCommand) return 0;
    CWorkList::ClearBuffer();
    CZemInfo::ms.state = 0;
    g_state.step = kStepParameters;
    CWorkList::data.mode = static_cast<int16_t>(id);
    g_state.base = LINE{};
    CNavigate::buf_navi = MSG_NAVI{};
    ShowDialog(id);
    return 1;
}

int CTwoSideLengthCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            // Hover never changes the step, so at most one of these two calls runs per move.
            if (g_state.step == kStepBase) Hover();
            if (g_state.step == kStepApex) Apex();
            NavigationStep(x, y);
            return 1;
        case WM_LBUTTONDOWN:
            RemoveNavigationSigns();
            switch (g_state.step) {
                case kStepParameters:
                    ShowDialog(kCommand);
                    MessageBeep(static_cast<UINT>(-1));
                    return 1;
                case kStepBase: Pick(); return 1;
                case kStepApex:
                    // The apex nearest the click, also when no move went
                    // before it.
                    Apex();
                    Commit();
                    return 1;
                default: return 0;
            }
        case WM_RBUTTONDOWN: Cancel(); return 1;
        default: return 0;
    }
}

int CTwoSideLengthCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    event_ = *record;
    switch (event_.code) {
        case kEscape: return Release();
        case kLengths: {
            double sides[2] = {};
            std::memcpy(sides, event_.payload, sizeof sides);
            // Lengths that are no numbers would reach the drawing.
            if (!std::isfinite(sides[0]) || !std::isfinite(sides[1])) return 0;
            // Takes the sides and the base line's selection off while the old base is still known.
            // Cancel also sets the step back to the parameters, so the new step has to be assigned
            // after it.
            if (g_state.step == kStepApex) Cancel();
            g_state.side1 = sides[0];
            g_state.side2 = sides[1];
            g_state.step = kStepBase;
            g_state.base = LINE{};
            HideTheDialog();
            return 1;
        }
        default: return 0;
    }
}

int CTwoSideLengthCommand::Redraw(CDC* dc) {
    // The repaint wiped the guide's signs: the next move draws them anew
    // rather than inverting the old ones back on.
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_state.step != kStepApex || dc == nullptr) return 1;
    const LINE shown = BaseOnWindow();
    CDraw(dc).SelectedLine(1, &shown);
    return 1;
}

int CTwoSideLengthCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = "パラメータを入力して下さい。";
    if (g_state.step == kStepBase) guide = "基準線を指定して下さい。";
    if (g_state.step == kStepApex) guide = "マウスカーソルを移動し任意の位置で位置決めして下さい。";
    // Writes at most 200 bytes including the terminator, so the caller's buffer must hold that
    // many.
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CTwoSideLengthCommand::Release() {
    HideTheDialog();
    Cancel();
    EndCommand(true);
    return 1;
}

// Shared by the right button, Release and new lengths arriving in the apex step. The base's
// highlight is undone according to the step: a picked line is deselected, a hovered one merely
// unmarked. Nothing reaches the drawing.
int CTwoSideLengthCommand::Cancel() {
    g_shown.TakeOff();
    if (g_state.step == kStepApex) {
        const LINE shown = BaseOnWindow();
        CClientDC dc(DrawingWindow());
        CDraw(&dc).SelectedLine(2, &shown);
    } else {
        Unmark();
    }
    g_state.step = kStepParameters;
    g_state.base = LINE{};
    CWorkList::ClearBuffer();
    return 1;
}

int CTwoSideLengthCommand::HideDialog() { return HideTheDialog(); }
