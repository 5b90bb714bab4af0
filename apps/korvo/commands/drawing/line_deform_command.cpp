/*
 * Runs a three-click edit that swaps a picked line for a new one sharing one of its ends. OnMouse
 * sends each left click to PickLine, PickEnd or Place according to g_state.step, and moves go to
 * Hover, which marks a candidate line or drags the band. Line record 0 is the working copy and
 * record 1 keeps the picked line untouched for highlighting, undo and removal. CZemInfo::ms.state
 * is 1 just while the end is being placed, so it has to change together with the step.
 */
#include "drawing/line_deform_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "drawing/figure_command.h"
#include "drawing/tangent_picks.h"
#include "navigate/navigate.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

constexpr int kLineKind = 1;

struct LineDeformState {
    int step = CLineDeformCommand::kStepLine;
    bool hovering = false;  // line record 0 holds the marked line under the cursor
};
LineDeformState g_state;
LineDeformHooks g_hooks;

LINE& WorkLine() { return CWorkList::data.line[0]; }
LINE& PickedLine() { return CWorkList::data.line[1]; }
bool Placing() { return CZemInfo::ms.state == 1; }

void ZeroBuffer() {
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
}

// The rubber band from the end that stays to the cursor.
CFeedback g_shown;

void TakeBandOff() { g_shown.TakeOff(); }

// Valid indices run from 0 to layers - 1: with 3 layers, 2 is looked up and 3 is refused. A
// missing table counts as not editable.
bool LayerEditable(int layer) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->layer == nullptr || layer < 0 || layer >= t->head.layers) return false;
    return t->layer[layer].state == kStateEditable;
}

// While the line and its end are being picked only end points and quadrant
// points snap; the user's switches are back after the event.
class SnapForEnds {
public:
    // The switches are saved before the early return because the destructor restores them in both
    // cases. The choice is made once per event: the click that picks the end sets ms.state to 1
    // midway but still snaps by the narrowed set.
    SnapForEnds() : saved_(CZemInfo::b_snap) {
        if (Placing()) return;
        B_SNAP& s = CZemInfo::b_snap;
        s.crossing = s.midpoint = s.centre = s.on_figure = 0;
    }
    ~SnapForEnds() { CZemInfo::b_snap = saved_; }
    SnapForEnds(const SnapForEnds&) = delete;
    SnapForEnds& operator=(const SnapForEnds&) = delete;

private:
    B_SNAP saved_;
};

}  // namespace

LineDeformHooks& LineDeformCommandHooks() { return g_hooks; }
void ResetLineDeformHooks() { g_hooks = LineDeformHooks{}; }

int CLineDeformCommand::Step() { return g_state.step; }
CFeedback& CLineDeformCommand::Feedback() { return g_shown; }

// Has to run before record 0 is overwritten, since the mark is taken off using the line stored
// there. Once a line is picked, hovering is false, so a later call leaves the working line alone.
void CLineDeformCommand::ClearHover() {
    if (!g_state.hovering) return;
    LINE shown = ToWindow(WorkLine());
    CClientDC dc(DrawingWindow());
    CDraw(&dc).MarkLine(2, &shown);
    g_state.hovering = false;
    WorkLine() = LINE{};
    CWorkList::data.pos.count[kLineKind] = 0;
}

void CLineDeformCommand::Hover() {
    // The band and the guide's sign both go by one freshness.
    const bool fresh = ScreenFresh();
    if (Placing()) {
        CFigureCommand figure;
        figure.DragLine(CFigureCommand::kFree, cursor_x_, cursor_y_, g_shown);
        // Puts back the freshness read before DragLine, so that NavigationSigns below goes by the
        // same value.
        CZemInfo::f_dsp.repainted = fresh ? 1 : 0;
    }
    if (g_state.step == kStepLine) {
        ClearHover();
        LINE shown{};
        if (tangent_picks::LineUnder(*this, cursor_x_, cursor_y_, false, &shown)) {
            CZemInfo zem;
            zem.DspToBasLine(&shown, &WorkLine());
            CWorkList::data.pos.count[kLineKind] = 1;
            CWorkList::SaveLine(1, CWorkList::data.line);
            g_state.hovering = true;
            CClientDC dc(DrawingWindow());
            CDraw(&dc).MarkLine(1, &shown);
            CNavigate::UnPrtMessage();
            // Over a line no navigation signs are drawn, and the repainted flag is left as it is.
            return;
        }
    }
    // NavigationSigns stands first because the short circuit would otherwise skip it while
    // placing.
    if (NavigationSigns(cursor_x_, cursor_y_, false, Placing()) || Placing()) CZemInfo::f_dsp.repainted = 0;
}

// A click that finds no line, a line with a nonzero flag or one on a layer that is not editable
// changes nothing, and the step stays at kStepLine.
void CLineDeformCommand::PickLine() {
    LINE shown{};
    if (GetNearLine(POINT{cursor_x_, cursor_y_}, &shown) != 1) return;
    if (shown.header.flag != 0 || !LayerEditable(shown.header.layer)) return;
    ClearHover();
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    draw.MarkLine(0, &shown);
    draw.SelectedLine(1, &shown);
    CZemInfo zem;
    LINE base{};
    zem.DspToBasLine(&shown, &base);
    // Both records start out equal. PickEnd shrinks record 0 to a point, while record 1 still has
    // both ends.
    WorkLine() = base;
    PickedLine() = base;
    CWorkList::data.pos.count[kLineKind] = 2;
    CWorkList::SaveLine(2, CWorkList::data.line);
    g_state.step = kStepEnd;
}

void CLineDeformCommand::PickEnd() {
    DPT at{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT snapped = at;
    if (Snap(POINT{cursor_x_, cursor_y_}, &snapped) != -1) at = snapped;
    const LINE shown = ToWindow(WorkLine());
    const double r = CDisplayList::R_CROSS;
    // The catch area is a square, not a circle, measured in window coordinates. If r were 5, a
    // click at (104, 97) would take an end at (100, 100), as the differences are 4 and 3.
    const auto near = [&at, r](double x, double y) { return std::fabs(at.x - x) <= r && std::fabs(at.y - y) <= r; };
    DPT fixed{};
    // The end near the click is the one that moves, so the opposite one is kept. On a line so
    // short that both ends are in reach, the first end moves.
    if (near(shown.x1, shown.y1)) {
        fixed = EndOf(WorkLine());
    } else if (near(shown.x2, shown.y2)) {
        fixed = StartOf(WorkLine());
    } else {
        return;
    }
    LINE& w = WorkLine();
    // Both ends collapse onto the fixed one, and Place later overwrites just the second. For a
    // line from (0, 0) to (100, 0) clicked at its start, record 0 becomes (100, 0) to (100, 0),
    // and placing at (100, 50) gives (100, 0) to (100, 50).
    SetStart(&w, fixed);
    SetEnd(&w, fixed);
    w.length = 0;
    CWorkList::SaveLine(2, CWorkList::data.line);
    CZemInfo::ms.state = 1;
    // Nothing of the drag is on the screen yet.
    CZemInfo::f_dsp.repainted = 1;
    g_state.step = kStepPlace;
}

// The new line from the end that stayed to the placed point goes into the
// drawing first; only then does the picked line leave it, recorded in the
// same undo step.
void CLineDeformCommand::Place() {
    TakeBandOff();
    DPT at{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT snapped = at;
    if (Snap(POINT{cursor_x_, cursor_y_}, &snapped) != -1) at = snapped;
    LINE made = ToWindow(WorkLine());
    made.x2 = at.x;
    made.y2 = at.y;
    // The header was copied from the picked line, so its id is cleared to keep the new line from
    // carrying the old one's identity.
    made.header.id = 0;
    made.header.flag = 0;
    CFigureCommand figure;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    if (figure.AddLineToDrawing(&made) != 0) {
        LINE picked = PickedLine();
        // RemoveDataFromList takes no argument, so the picked line is first put back into record 0
        // as the sole line of the buffer. Record 0 held the collapsed line until here.
        WorkLine() = picked;
        CWorkList::data.pos.count[kLineKind] = 1;
        CWorkList::SaveLine(1, CWorkList::data.line);
        CUndoStep joined = CUndoStep::Continuing();
        joined.Add(CUndoStep::kReplaces, CUndoStep::kLineFigure, &picked);
        joined.Commit();
        RemoveDataFromList();
        LINE old = ToWindow(picked);
        draw.SelectedLine(2, &old);
        // The old line is painted over in the background colour before the new one is drawn. In
        // the reverse order, pixels the two share, such as the fixed end, would be wiped from the
        // new line.
        old.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw.Line(&old);
        LINE drawn = InCommittedColour(made);
        draw.Line(&drawn);
    } else {
        // When the new line could not be added, the picked line stays in the drawing and just
        // loses its highlight.
        LINE old = ToWindow(PickedLine());
        draw.SelectedLine(2, &old);
    }
    g_state.step = kStepLine;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    // Comes last, as the branches above still read the picked line from record 1.
    ZeroBuffer();
}

// ---- The contract ----

int CLineDeformCommand::Start(int id) {
    if (id != kLineDeform) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_state = LineDeformState{};
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

int CLineDeformCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    SnapForEnds snap;
    switch (message) {
        case WM_MOUSEMOVE: Hover(); return 1;
        case WM_LBUTTONDOWN:
            // The signs come off before the step's own drawing starts.
            TakeSignsOff(false);
            if (g_state.step == kStepLine) {
                PickLine();
            } else if (g_state.step == kStepEnd) {
                PickEnd();
            } else {
                Place();
            }
            return 1;
        case WM_RBUTTONDOWN:
            TakeSignsOff(false);
            Cancel();
            return 1;
        default: return 0;
    }
}

int CLineDeformCommand::Redraw(CDC* dc) {
    if (g_state.step == kStepLine || dc == nullptr) return 0;
    // Uses record 1, because record 0 has no length left once an end is picked.
    LINE shown = ToWindow(PickedLine());
    CDraw(dc).SelectedLine(1, &shown);
    return 1;
}

int CLineDeformCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = g_state.step == kStepLine   ? "線分を選択してください。"
                        : g_state.step == kStepEnd ? "端点を指定してください。"
                                            : "左ボタンで位置決めを行ってください。";
    // The caller's buffer must hold at least 200 bytes.
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CLineDeformCommand::Cancel() {
    ClearHover();
    TakeBandOff();
    // The highlight is taken off while record 1 still holds the line; ZeroBuffer below erases it.
    if (g_state.step != kStepLine) {
        LINE shown = ToWindow(PickedLine());
        CClientDC dc(DrawingWindow());
        CDraw(&dc).SelectedLine(2, &shown);
    }
    g_state = LineDeformState{};
    CZemInfo::ms.state = 0;
    ZeroBuffer();
    // The memory is released before obj is reset, since the reset drops the pointers to it.
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    return 1;
}

int CLineDeformCommand::OnPopup(unsigned id) {
    if (id == kReset) return Cancel();
    return CommonPopupItem(id, kPen, false, g_hooks.start_command);
}
