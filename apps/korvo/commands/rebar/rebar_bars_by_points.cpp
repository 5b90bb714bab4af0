// Bars by start and end point: the start click, the rubber band of the
// end, the end click and the bar laid from the line: committed at once
// when it has no pitch, else its copies at the pitch follow the cursor
// across the bar until a click places them all as one bar record.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "RebarList/RebarList.h"
#include "UndoStack/UndoStack.h"
#include "drawing_guards.h"
#include "rebar/rebar_command.h"
#include "rebar/rebar_work_bar.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/fillet.h"
#include "shared/painted_area.h"
#include "shared/undo_step.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

// A row longer than this is a pitch in the wrong unit: it stops growing.
constexpr int kMaxRowBars = 10000;

// The bar and its copies while they follow the cursor.
std::vector<LINE>& Row() {
    static std::vector<LINE> row;
    return row;
}

LINE Measured(LINE l) {
    l.length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    l.angle = std::atan2(l.y2 - l.y1, l.x2 - l.x1);
    return l;
}

// The bars of `lines` as one record, each an item of one line with the
// hooks of the decide, stored and recorded as one undo step.
bool CommitBars(const std::vector<LINE>& lines) {
    const RebarState& s = CRebarCommand::State();
    std::vector<RCB_ITEM> items(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        RCB_ITEM& item = items[i];
        item = RCB_ITEM{};
        item.start = s.start_hook;
        item.end = s.end_hook;
        item.line_count = 1;
        item.lines[0] = lines[i];
        item.lines[0].header = CRebarCommand::BarHeader();
    }
    BeginWorkBar();
    const RCBONE_HEAD head = WorkBar().head;
    DropWorkBar();
    if (!StoreBar(head, {}, {}, std::move(items), CRebarCommand::ReplacedBar())) {
        command_shared::RefuseBeep();
        return false;
    }
    return true;
}

// The stored bar out of the drawing while its change is shown: where it
// stood in the list, a copy to lay again should the history not give it
// back, and the history's count of changes once its removal was recorded,
// which tells whether that step is still the open one.
struct TakenOut {
    bool held = false;
    int index = -1;
    int32_t id = 0;
    uint64_t changes = 0;
    RCBONE_HEAD head{};
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<RCB_ITEM> items;
};
TakenOut g_taken;
// Set while the change's own commit finishes the step the removal opened:
// the history's notice before that commit is not a reason to give it up.
bool g_finishing = false;

// The window pixels stored bar `r` paints.
RECT PaintedBy(const RCBONE& r) {
    RECT area{};
    for (int i = 0; i < r.line_count && r.lines != nullptr; ++i) {
        painted_area::Join(&area, painted_area::Of(command_shared::ToWindow(r.lines[i])));
    }
    for (int i = 0; i < r.circle_count && r.circles != nullptr; ++i) {
        painted_area::Join(&area, painted_area::Of(command_shared::ToWindow(r.circles[i])));
    }
    for (int k = 0; k < r.item_count && r.items != nullptr; ++k) {
        const RCB_ITEM& item = r.items[k];
        for (int i = 0; i < item.point_count && i < kBarItemFigures; ++i) {
            PTDT shown = item.points[i];
            CZemInfo().BasToDspPoint(&item.points[i], &shown);
            painted_area::Join(&area, painted_area::Of(shown));
        }
        for (int i = 0; i < item.line_count && i < kBarItemFigures; ++i) {
            painted_area::Join(&area, painted_area::Of(command_shared::ToWindow(item.lines[i])));
        }
        for (int i = 0; i < item.circle_count && i < kBarItemFigures; ++i) {
            painted_area::Join(&area, painted_area::Of(command_shared::ToWindow(item.circles[i])));
        }
    }
    return painted_area::Widened(area, painted_area::kMarkReach);
}

// The stored bar with id `id`, the last first; -1 none.
int BarWithId(int32_t id) {
    for (int i = CRebarList::No - 1; i >= 0; --i) {
        if (CRebarList::data[i].head.id == id) return i;
    }
    return -1;
}

// The bar at `from` moved to `to`, the bar there to `from`: a bar taken out
// and stored again takes its place back, the others stay in their order.
void SwapBars(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= CRebarList::No || to >= CRebarList::No) return;
    std::swap(CRebarList::data[from], CRebarList::data[to]);
}

}  // namespace

bool TakeBarOut(int index) {
    if (g_taken.held || index < 0 || index >= CRebarList::No) return false;
    const RCBONE& bar = CRebarList::data[index];
    CUndoStep removal;
    removal.Add(CUndoStep::kReplaces, kObjRebar, &bar);
    if (!removal.Open()) return false;
    TakenOut& t = g_taken;
    t = TakenOut{};
    t.held = true;
    t.index = index;
    t.id = bar.head.id;
    t.changes = CUndoStack::Changes();
    t.head = bar.head;
    if (bar.lines != nullptr) t.lines.assign(bar.lines, bar.lines + std::max(0, bar.line_count));
    if (bar.circles != nullptr) t.circles.assign(bar.circles, bar.circles + std::max(0, bar.circle_count));
    if (bar.items != nullptr) t.items.assign(bar.items, bar.items + std::max(0, bar.item_count));
    const RECT area = PaintedBy(bar);
    CRebarList().Delete(index);
    CDisplayList().GetDataFromList();
    painted_area::Repaint(area);
    return true;
}

bool BarTakenOut() { return g_taken.held; }

bool TakenBarOvertaken() { return g_taken.held && CUndoStack::Changes() != g_taken.changes; }

void PutTakenBarBack() {
    if (!g_taken.held) return;
    const TakenOut t = std::move(g_taken);
    g_taken = TakenOut{};
    const int before = CRebarList::No;
    const bool moved_on = CUndoStack::Changes() != t.changes;
    if (!moved_on && CUndoStep::Withdraw()) {
        // The history's replay appends the bar anew and repaints. It takes
        // back the record it left with, ids and all, since the steps
        // before the change know it by them.
        if (CRebarList::No == before + 1) {
            RCBONE& back = CRebarList::data[before];
            if (back.line_count == static_cast<int32_t>(t.lines.size()) &&
                back.circle_count == static_cast<int32_t>(t.circles.size()) &&
                back.item_count == static_cast<int32_t>(t.items.size())) {
                back.head = t.head;
                std::copy(t.lines.begin(), t.lines.end(), back.lines);
                std::copy(t.circles.begin(), t.circles.end(), back.circles);
                std::copy(t.items.begin(), t.items.end(), back.items);
            }
            SwapBars(before, t.index);
        }
        return;
    }
    // An undo since the removal has put it back already; a redo has
    // recorded its removal again, which the next undo takes back.
    if (BarWithId(t.id) >= 0) return;
    if (moved_on && CUndoStack::Broken() == 0) return;
    // A history that cannot give it back: laid again from the copy, with
    // nothing recorded.
    RCBONE bar{};
    std::vector<LINE> lines = t.lines;
    std::vector<CIRL> circles = t.circles;
    std::vector<RCB_ITEM> items = t.items;
    bar.head = t.head;
    bar.line_count = static_cast<int32_t>(lines.size());
    bar.circle_count = static_cast<int32_t>(circles.size());
    bar.item_count = static_cast<int32_t>(items.size());
    bar.lines = lines.empty() ? nullptr : lines.data();
    bar.circles = circles.empty() ? nullptr : circles.data();
    bar.items = items.empty() ? nullptr : items.data();
    if (CRebarList().MakeRcbone(&bar) != 1) return;
    SwapBars(CRebarList::No - 1, t.index);
    CDisplayList().GetDataFromList();
    InvalidateRect(command_shared::DrawingWindow(), nullptr, TRUE);
}

void InstallTakenBarGuard() {
    AddDrawingGuard([](HWND window) {
        if (!g_taken.held || g_finishing) return;
        // The bar is out of the live drawing only.
        if (window != 0 && window != CZemInfo::b_mdi.wnd[0].window) return;
        CRebarCommand().Cancel();
    });
}

RebarWorkBar& WorkBar() {
    static RebarWorkBar bar;
    return bar;
}

void DropWorkBar() { WorkBar() = RebarWorkBar{}; }

void BeginWorkBar() {
    const RebarState& s = CRebarCommand::State();
    RebarWorkBar& w = WorkBar();
    w = RebarWorkBar{};
    w.held = true;
    std::memcpy(&w.head.layout, &s.bar, sizeof s.bar);
    w.head.group = s.bar.group;
    w.head.layer = s.bar.layer;
}

void ShowWorkItems(const std::vector<RCB_ITEM>& items, int first_line, CFeedback::Life life) {
    CFeedback& f = CRebarCommand::Feedback();
    for (const RCB_ITEM& item : items) {
        for (int i = first_line; i < item.line_count && i < kBarItemFigures; ++i) {
            f.Line(command_shared::ToWindow(item.lines[i]), life);
        }
        for (int i = 0; i < item.circle_count && i < kBarItemFigures; ++i) {
            f.Circle(command_shared::ToWindow(item.circles[i]), life);
        }
    }
}

bool StoreBar(const RCBONE_HEAD& head, std::vector<LINE> frame_lines, std::vector<CIRL> frame_circles,
              std::vector<RCB_ITEM> items, int replaced) {
    CRebarList list;
    // A step an undo or redo has ended takes nothing more.
    if (replaced == kTakenBar && (!g_taken.held || TakenBarOvertaken())) return false;
    if (replaced >= CRebarList::No) return false;
    RCBONE bar{};
    bar.head = head;
    bar.line_count = static_cast<int32_t>(frame_lines.size());
    bar.circle_count = static_cast<int32_t>(frame_circles.size());
    bar.lines = frame_lines.empty() ? nullptr : frame_lines.data();
    bar.circles = frame_circles.empty() ? nullptr : frame_circles.data();
    bar.item_count = static_cast<int32_t>(items.size());
    bar.items = items.data();
    if (list.MakeRcbone(&bar) != 1) return false;
    const int made = CRebarList::No - 1;
    const bool taken = replaced == kTakenBar;
    // The taken bar's removal opened the step: the new bar finishes it.
    CUndoStep step = taken ? CUndoStep::Continuing() : CUndoStep();
    if (replaced >= 0) step.Add(CUndoStep::kReplaces, kObjRebar, &CRebarList::data[replaced]);
    step.Add(CUndoStep::kMakes, kObjRebar, &CRebarList::data[made]);
    g_finishing = taken;
    const bool committed = step.Commit();
    g_finishing = false;
    if (!committed) {
        list.Delete(made);
        return false;
    }
    int at = made;
    if (taken) {
        at = g_taken.index < CRebarList::No ? g_taken.index : made;
        SwapBars(made, at);
        g_taken = TakenOut{};
    } else if (replaced >= 0) {
        // The old bar goes once the history holds it; the new one takes its
        // place in the list.
        list.Delete(replaced);
        at = replaced;
    }
    list.Draw(&CRebarList::data[at]);
    CDisplayList().GetDataFromList();
    return true;
}

void CRebarCommand::DropWorkBars() {
    // A change given up gives its bar back.
    PutTakenBarBack();
    Row().clear();
    DropWorkBar();
    DropHookChange();
    DropSectionRow();
    DropEdit();
}

DPT CRebarCommand::CursorPointIn(int group) {
    DPT p{static_cast<double>(x_), static_cast<double>(y_)};
    DPT found = p;
    if (Snap(POINT{x_, y_}, &found) != -1) p = found;
    return command_shared::ToBase(p.x, p.y, group);
}

DPT CRebarCommand::CursorPoint(bool snapped) {
    DPT p{static_cast<double>(x_), static_cast<double>(y_)};
    DPT found = p;
    if (snapped && Snap(POINT{x_, y_}, &found) != -1) p = found;
    return command_shared::ToBase(p.x, p.y, State().pen.group);
}

DPT CRebarCommand::ConstrainedEnd(const DPT& cursor) const {
    const RebarState& s = Statics();
    const DPT start = BarStart();
    if (s.constraint == RebarConstraint::kAngle) {
        // The foot of the cursor on the line through the start at the typed
        // angle.
        const double a = s.fixed_angle - command_shared::GroupAngle(s.pen.group);
        const double along = (cursor.x - start.x) * std::cos(a) + (cursor.y - start.y) * std::sin(a);
        return DPT{start.x + along * std::cos(a), start.y + along * std::sin(a)};
    }
    if (s.constraint == RebarConstraint::kLength) {
        const double a = std::atan2(cursor.y - start.y, cursor.x - start.x);
        return DPT{start.x + s.fixed_length * std::cos(a), start.y + s.fixed_length * std::sin(a)};
    }
    if (s.constraint == RebarConstraint::kBoth) return BarEnd();
    return cursor;
}

int CRebarCommand::PickBarStart() {
    RebarState& s = Statics();
    if (RebarHooks().bar_show) RebarHooks().bar_show(1);
    const DPT p = CursorPoint(true);
    s.bar_line = LINE{};
    s.bar_line.header.group = s.pen.group;
    s.bar_line.x1 = s.bar_line.x2 = p.x;
    s.bar_line.y1 = s.bar_line.y2 = p.y;
    s.step = kSecondPick;
    s.constraint = RebarConstraint::kNone;
    s.fixed_length = 0;
    s.fixed_angle = 0;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CRebarCommand::DragBarEnd() {
    RebarState& s = Statics();
    Feedback().TakeOff(CFeedback::kBand);
    const DPT end = ConstrainedEnd(command_shared::ToBase(x_, y_, s.pen.group));
    s.bar_line.x2 = end.x;
    s.bar_line.y2 = end.y;
    Feedback().Line(command_shared::ToWindow(s.bar_line));
    return 1;
}

int CRebarCommand::PickBarEnd() {
    RebarState& s = Statics();
    if (s.id != kByPoints || s.step != kSecondPick) return 0;
    const DPT end = ConstrainedEnd(CursorPoint(true));
    LINE line = s.bar_line;
    line.header = s.pen;
    line.x2 = end.x;
    line.y2 = end.y;
    // A bar needs a length: the end stays to be picked again.
    if (!(std::hypot(line.x2 - line.x1, line.y2 - line.y1) > 0)) {
        command_shared::RefuseBeep();
        return 0;
    }
    if (s.bar.polyline != 1 && RebarHooks().bar_show) RebarHooks().bar_show(0);
    Feedback().TakeOff(CFeedback::kBand);
    return MakeBarFromLine(Measured(line));
}

int CRebarCommand::MakeBarFromLine(const LINE& line) {
    RebarState& s = Statics();
    if (s.bar.polyline == 1) return AddPolylineSegment(line);
    if (s.bar.pitch < 0 || !std::isfinite(s.bar.pitch)) {
        command_shared::RefuseBeep();
        return 0;
    }
    s.bar_line = line;
    if (s.bar.pitch > 0) {
        // The copies are chosen with the mouse; the bar shows meanwhile.
        Row().assign(1, line);
        Feedback().Line(command_shared::ToWindow(line), CFeedback::kKept);
        s.step = kDragCopies;
        CZemInfo::f_dsp.repainted = 1;
        return 1;
    }
    if (s.start_hook.shape != 0 || s.end_hook.shape != 0) {
        // The side of the hooks is chosen with the mouse.
        BeginWorkBar();
        WorkBar().block1.assign(1, LaidItem(line));
        WorkBar().block2 = WorkBar().block1;
        s.step = kDragCopies;
        CZemInfo::f_dsp.repainted = 1;
        return 1;
    }
    if (!CommitBars({line})) return 0;
    FinishBar();
    return 1;
}

RCB_ITEM CRebarCommand::LaidItem(const LINE& line) {
    const RebarState& s = State();
    RCB_ITEM item{};
    item.start = s.start_hook;
    item.end = s.end_hook;
    item.line_count = 1;
    item.lines[0] = line;
    item.lines[0].header = BarHeader();
    ShortenSemicircularEnds(&item);
    return item;
}

H_FIG CRebarCommand::BarHeader() {
    H_FIG h = State().pen;
    h.group = State().bar.group;
    h.layer = State().bar.layer;
    return h;
}

int CRebarCommand::ReplacedBar() {
    if (BarTakenOut()) return kTakenBar;
    return State().id == kChange ? State().picked_bar : -1;
}

void CRebarCommand::FinishBar() {
    RebarState& s = Statics();
    s.picked_bar = -1;
    Row().clear();
    DropWorkBar();
    s.step = kParameters;
    CZemInfo::ms.state = 0;
    s.bar_line = LINE{};
    s.constraint = RebarConstraint::kNone;
    std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
}

int CRebarCommand::AddPolylineSegment(const LINE& line) {
    RebarState& s = Statics();
    RebarWorkBar& w = WorkBar();
    if (!w.held) {
        BeginWorkBar();
        w.block1.assign(1, RCB_ITEM{});
    }
    RCB_ITEM& item = w.block1[0];
    // An item holds ten lines: the bar stays at ten segments.
    if (item.line_count >= kBarItemFigures) {
        command_shared::RefuseBeep();
        return 0;
    }
    LINE segment = line;
    segment.header = BarHeader();
    item.lines[item.line_count++] = segment;
    Feedback().Line(command_shared::ToWindow(segment), CFeedback::kKept);
    // The next segment starts at this one's end.
    s.bar_line = segment;
    s.bar_line.x1 = segment.x2;
    s.bar_line.y1 = segment.y2;
    s.constraint = RebarConstraint::kNone;
    s.fixed_length = 0;
    s.fixed_angle = 0;
    if (RebarHooks().bar_show) RebarHooks().bar_show(1);
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CRebarCommand::FinishPolylineBar() {
    RebarState& s = Statics();
    RebarWorkBar& w = WorkBar();
    if (RebarHooks().bar_show) RebarHooks().bar_show(0);
    if (!w.held || w.block1.empty() || w.block1[0].line_count == 0) {
        // No segment yet: nothing to finish, the bar begins anew.
        return Cancel();
    }
    RCB_ITEM item = w.block1[0];
    for (int i = 0; i + 1 < item.line_count && item.circle_count < kBarItemFigures; ++i) {
        CIRL arc{};
        arc.radius = s.bar.radius;
        if (MakeFillet(&item.lines[i], &item.lines[i + 1], &arc)) {
            arc.header = BarHeader();
            item.circles[item.circle_count++] = arc;
        }
    }
    const RCBONE_HEAD head = w.head;
    Feedback().TakeOff();
    if (!StoreBar(head, {}, {}, {item}, ReplacedBar())) {
        command_shared::RefuseBeep();
        return 0;
    }
    FinishBar();
    return 1;
}

int CRebarCommand::DragBarHooks() {
    RebarWorkBar& w = WorkBar();
    if (!w.held) return 1;
    Feedback().TakeOff(CFeedback::kBand);
    w.block2 = w.block1;
    bool fits = true;
    for (RCB_ITEM& item : w.block2) fits = BuildHooks(x_, y_, &item) == 1 && fits;
    ShowWorkItems(w.block2);
    return fits ? 1 : 0;
}

int CRebarCommand::CommitWorkBar() {
    RebarWorkBar& w = WorkBar();
    if (!w.held) return 0;
    // The hooks turn to the click's side, whether or not a move came first.
    const bool fits = DragBarHooks() == 1;
    Feedback().TakeOff();
    if (!fits || !StoreBar(w.head, {}, {}, w.block2, ReplacedBar())) {
        command_shared::RefuseBeep();
        return 0;
    }
    FinishBar();
    return 1;
}

int CRebarCommand::DragBarCopies() {
    RebarState& s = Statics();
    Feedback().TakeOff(CFeedback::kBand);
    const LINE& bar = s.bar_line;
    const DPT cursor = command_shared::ToBase(x_, y_, s.pen.group);
    // The distance of the cursor from the (extended) bar and the direction
    // from the bar towards it.
    const double dx = bar.x2 - bar.x1, dy = bar.y2 - bar.y1;
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) return 1;
    const double nx = -dy / length, ny = dx / length;
    double d = (cursor.x - bar.x1) * nx + (cursor.y - bar.y1) * ny;
    const double side = d < 0 ? -1.0 : 1.0;
    d = std::fabs(d);
    std::vector<LINE>& row = Row();
    row.assign(1, bar);
    for (int n = 1; n * s.bar.pitch <= d && static_cast<int>(row.size()) < kMaxRowBars; ++n) {
        LINE copy = bar;
        const double shift = side * n * s.bar.pitch;
        copy.x1 += shift * nx;
        copy.y1 += shift * ny;
        copy.x2 += shift * nx;
        copy.y2 += shift * ny;
        row.push_back(copy);
    }
    for (size_t i = 1; i < row.size(); ++i) Feedback().Line(command_shared::ToWindow(row[i]));
    return 1;
}

int CRebarCommand::PlaceBarCopies() {
    RebarState& s = Statics();
    if (!(s.bar.pitch > 0)) return CommitWorkBar();
    if (Row().empty()) Row().assign(1, s.bar_line);
    const std::vector<LINE> row = Row();
    Feedback().TakeOff();
    if (s.start_hook.shape != 0 || s.end_hook.shape != 0) {
        // Each bar's hooks are turned to the cursor's side next.
        BeginWorkBar();
        RebarWorkBar& w = WorkBar();
        for (const LINE& l : row) w.block1.push_back(LaidItem(l));
        w.block2 = w.block1;
        Row().clear();
        s.step = kHookSide;
        CZemInfo::f_dsp.repainted = 1;
        std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
        // A bar taken out for its change is not on the screen: the bars
        // show with their hooks toward the click until the cursor moves.
        if (BarTakenOut()) DragBarHooks();
        return 1;
    }
    if (!CommitBars(row)) return 0;
    FinishBar();
    return 1;
}

int CRebarCommand::DragStartOffset() {
    RebarState& s = Statics();
    Feedback().TakeOff(CFeedback::kBand);
    const DPT start = BarStart();
    const DPT cursor = command_shared::ToBase(x_, y_, s.pen.group);
    const double a = std::atan2(cursor.y - start.y, cursor.x - start.x);
    const DPT point{start.x + s.offset * std::cos(a), start.y + s.offset * std::sin(a)};
    LINE guide = s.bar_line;
    guide.header.line_kind = 1;
    guide.x2 = point.x;
    guide.y2 = point.y;
    Feedback().Line(command_shared::ToWindow(guide));
    Feedback().Mark(point, s.pen.group, 1, CFeedback::kBand);
    return 1;
}

int CRebarCommand::OffsetStartToPoint() {
    const RebarState& s = State();
    const DPT start = BarStart();
    const DPT toward = CursorPoint(true);
    const double a = std::atan2(toward.y - start.y, toward.x - start.x);
    MoveBarStart(DPT{start.x + s.offset * std::cos(a), start.y + s.offset * std::sin(a)});
    if (RebarHooks().bar_show) RebarHooks().bar_show(1);
    return 1;
}

int CRebarCommand::OffsetStartByAngle(double angle) {
    const DPT start = BarStart();
    const double offset = State().offset;
    return MoveBarStart(DPT{start.x + offset * std::cos(angle), start.y + offset * std::sin(angle)});
}

int CRebarCommand::MoveBarStart(const DPT& point) {
    RebarState& s = Statics();
    Feedback().TakeOff(CFeedback::kBand);
    s.bar_line.x1 = point.x;
    s.bar_line.y1 = point.y;
    s.offset_flag = 0;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}
