// The line N-division and point-on-line commands (301, 302).
#include "edit/line_divide_command.h"

#include <cmath>
#include <cstring>

#include "edit/corner_figures.h"
#include "navigate/navigate.h"
#include "platform/window.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
using namespace division_figures;

namespace {

constexpr int kPointKind = 0;
constexpr int kLineKind = 1;

struct PlacedMark {
    DPT base;
    int group;
};

struct LineDivideState {
    int step = CLineDivideCommand::kStepStart;
    int id = CLineDivideCommand::kDivide;
    bool end_marks = false;  // the segment's two points are marked
    bool base_marked = false;
    PlacedMark base_mark{};  // 302: the end the distance counts from
    bool preview_marked = false;
    PlacedMark preview_mark{};  // 302: the start of the line shown
    std::vector<LINE> preview;
    bool segment_shown = false;
    std::vector<PlacedMark> shown;  // the marks on the window now
};
LineDivideState g_state;
DivisionHooks g_hooks;
// The marks, which lie over the segment and the previews that the module
// paints itself: a repaint draws them after those, and each paint of
// those goes on under them.
CFeedback g_shown;

uint32_t SelectionColour() { return CZemInfo::b_mode.selection_colour; }

int PointsHeld() { return CWorkList::data.pos.count[kPointKind]; }
LINE Segment() { return CWorkList::data.line[0]; }

bool SameMark(const PlacedMark& a, const PlacedMark& b) {
    const DPT wa = corner_figures::PointToWindow(a.base, a.group), wb = corner_figures::PointToWindow(b.base, b.group);
    return wa.x == wb.x && wa.y == wb.y;
}
bool Holds(const std::vector<PlacedMark>& marks, const PlacedMark& m) {
    for (const PlacedMark& k : marks) {
        if (SameMark(k, m)) return true;
    }
    return false;
}

// The marks the state asks for, each point once: marks invert, so two at
// one point would cancel.
std::vector<PlacedMark> WantedMarks() {
    std::vector<PlacedMark> wanted;
    auto add = [&wanted](const PlacedMark& m) {
        if (!Holds(wanted, m)) wanted.push_back(m);
    };
    if (g_state.end_marks) {
        for (int i = 0; i < PointsHeld() && i < 2; ++i) {
            const PTDT& p = CWorkList::data.ptdt[i];
            add(PlacedMark{DPT{p.x, p.y}, p.header.group});
        }
    }
    if (g_state.base_marked) add(g_state.base_mark);
    if (g_state.preview_marked) add(g_state.preview_mark);
    return wanted;
}

// The window's marks made what the state asks for.
void SyncMarks() {
    const std::vector<PlacedMark> wanted = WantedMarks();
    for (const PlacedMark& m : g_state.shown) {
        if (!Holds(wanted, m)) g_shown.TakeMarkOff(m.base, m.group);
    }
    for (const PlacedMark& m : wanted) {
        if (!Holds(g_state.shown, m)) g_shown.Mark(m.base, m.group, 1, CFeedback::kOverFigure);
    }
    g_state.shown = wanted;
}

// A line of the segment or its previews painted in `colour`, under the marks.
void PaintLine(const LINE& l, uint32_t colour) {
    g_shown.PaintUnder([&] { DrawLineIn(l, colour); });
}

// The previews leave the window by a repaint, as the segment does: drawn
// over in the background's colour they would take the figures under them
// along.
void ErasePreview() {
    if (!g_state.preview.empty() && DrawingWindow() != 0) InvalidateRect(DrawingWindow(), nullptr, FALSE);
    g_state.preview.clear();
    g_state.preview_marked = false;
}

void TakeSegmentOff() {
    if (g_state.segment_shown && DrawingWindow() != 0) InvalidateRect(DrawingWindow(), nullptr, FALSE);
    g_state.segment_shown = false;
}

bool Finite(double v) { return std::isfinite(v); }

}  // namespace

DivisionHooks& LineDivideHooks() { return g_hooks; }
void ResetLineDivideHooks() { g_hooks = DivisionHooks{}; }

int CLineDivideCommand::Step() { return g_state.step; }
std::vector<LINE> CLineDivideCommand::Previewed() { return g_state.preview; }
CFeedback& CLineDivideCommand::Feedback() { return g_shown; }

int CLineDivideCommand::Start(int id) {
    if (id != kDivide && id != kPointOnLine) return 0;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    g_state = LineDivideState{};
    g_state.id = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

int CLineDivideCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    return corner_figures::RouteMouse(
        message, x, y, [x, y] { corner_figures::HoverGuide(x, y); }, [this] { Point(); }, nullptr,
        [this] { Cancel(); });
}

// Everything of the last segment off the window and out of the buffer.
void CLineDivideCommand::DropSegment() {
    ErasePreview();
    g_state.end_marks = false;
    g_state.base_marked = false;
    SyncMarks();
    TakeSegmentOff();
    g_state.step = kStepStart;
    ClearBuffer();
}

void CLineDivideCommand::Point() {
    DPT at{};
    const int group = Snap(POINT{cursor_x_, cursor_y_}, &at);
    if (group == -1) return;
    // A click after a finished segment starts the next one.
    if (g_state.step == kStepValues) DropSegment();
    WRK_LST& w = CWorkList::data;
    const int n = PointsHeld();
    if (n >= 2) return;
    if (n == 1) {
        // The end on the start gives no segment to divide.
        const PTDT& first = w.ptdt[0];
        const DPT start = corner_figures::PointToWindow(DPT{first.x, first.y}, first.header.group);
        if (start.x == at.x && start.y == at.y) {
            RefuseBeep();
            return;
        }
    }
    const DPT base = corner_figures::PointToBase(at, group);
    PTDT& p = w.ptdt[n];
    p = PTDT{};
    p.header.group = static_cast<int16_t>(group);
    p.x = base.x;
    p.y = base.y;
    w.pos.count[kPointKind] = n + 1;
    SetZeroPointer(&w.pos);
    SavePoint();
    g_state.end_marks = true;
    SyncMarks();
    g_state.step = n + 2;
    if (n == 0) return;

    // The segment in the points' common group, else the current pen's.
    const H_FIG pen = CPenSpec::hfig;
    const int16_t g0 = w.ptdt[0].header.group, g1 = w.ptdt[1].header.group;
    const int16_t common = g0 == g1 ? g0 : pen.group;
    DPT ends[2];
    for (int i = 0; i < 2; ++i) {
        const PTDT& e = w.ptdt[i];
        ends[i] = corner_figures::PointToBase(corner_figures::PointToWindow(DPT{e.x, e.y}, e.header.group), common);
    }
    LINE segment = ReferenceSegment(ends[0], ends[1]);
    segment.header = pen;
    segment.header.group = common;
    segment.header.id = 0;
    w.line[0] = segment;
    w.pos.count[kLineKind] = 1;
    SetZeroPointer(&w.pos);
    SaveLine();
    PaintLine(segment, SelectionColour());
    g_state.segment_shown = true;
    g_state.step = kStepValues;
    if (g_hooks.show_dialog) g_hooks.show_dialog(g_state.id);
}

int CLineDivideCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    if (record->code == kRelease) return Release();
    // Values without a finished segment have nothing to apply to.
    if (g_state.step != kStepValues) return 0;
    if (g_state.id == kDivide) {
        Divide(*record);
    } else {
        PointOnLine(*record);
    }
    return 1;
}

void CLineDivideCommand::Divide(const DDE_BUF& record) {
    if (record.code != kPreview && record.code != kApply) return;
    if (record.length < 16 + static_cast<int>(sizeof(LINE_DIVIDE_REC))) return;
    LINE_DIVIDE_REC r{};
    std::memcpy(&r, record.payload, sizeof r);
    ErasePreview();
    const LINE segment = r.segment;
    const int32_t n = r.count;
    const double length = r.length, slope = r.slope;
    if (n <= 1 || !Finite(length) || length == 0 || !Finite(slope)) return;
    const std::vector<LINE> lines = DivisionLines(segment, n, length, slope);
    if (record.code == kPreview) {
        for (const LINE& l : lines) PaintLine(l, SelectionColour());
        g_state.preview = lines;
        return;
    }
    CDivisionCommit().Lines(lines);
    Finish();
}

void CLineDivideCommand::PointOnLine(const DDE_BUF& record) {
    if (record.code != kPreview && record.code != kApply && record.code != kToggleBase) return;
    if (record.length < 16 + static_cast<int>(sizeof(POINT_ON_LINE_REC))) return;
    POINT_ON_LINE_REC r{};
    std::memcpy(&r, record.payload, sizeof r);
    const LINE segment = r.segment;
    const int16_t group = segment.header.group;
    const DPT base{r.base_x, r.base_y};
    if (record.code == kToggleBase) {
        g_state.base_marked = true;
        g_state.base_mark = PlacedMark{base, group};
        SyncMarks();
        return;
    }
    const double distance = r.distance, length = r.length, slope = r.slope;
    if (!Finite(base.x) || !Finite(base.y) || !Finite(distance) || !Finite(length) || length == 0 ||
        !Finite(slope)) {
        return;
    }
    g_state.end_marks = false;
    ErasePreview();
    const LINE line = LineFromPointOn(segment, base, distance, length, slope);
    if (record.code == kPreview) {
        g_state.preview = {line};
        g_state.preview_marked = true;
        g_state.preview_mark = PlacedMark{DPT{line.x1, line.y1}, group};
        SyncMarks();
        PaintLine(line, SelectionColour());
        return;
    }
    SyncMarks();
    CDivisionCommit().Lines({line});
    Finish();
}

// After a commit: the segment let go, ready for the next one.
void CLineDivideCommand::Finish() {
    g_state.preview.clear();
    DropSegment();
}

int CLineDivideCommand::OnPopup(unsigned id) {
    if (id == kReset) return Cancel();
    return CommonPopupItem(id, kPen, false, g_hooks.start_command);
}

int CLineDivideCommand::Cancel() {
    DropSegment();
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}

int CLineDivideCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CLineDivideCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = g_state.step == kStepStart   ? "始点をクリックしてください。"
                        : g_state.step == kStepEnd ? "終点をクリックしてください。"
                                            : "パラメータを入力し「決定」を押してください。";
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CLineDivideCommand::Redraw(CDC* dc) {
    if (dc == nullptr || (g_state.step == kStepStart && PointsHeld() == 0)) return 0;
    if (g_state.segment_shown) DrawLineIn(Segment(), SelectionColour(), dc);
    for (const LINE& l : g_state.preview) DrawLineIn(l, SelectionColour(), dc);
    // The marks follow from the set, over these.
    return 1;
}

int CLineDivideCommand::HideDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}
