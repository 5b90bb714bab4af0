// Bars by start and end point: the start click, the rubber band of the
// end, the end click and the bar laid from the line: committed at once
// when it has no pitch, else its copies at the pitch follow the cursor
// across the bar until a click places them all as one bar record.
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "RebarList/RebarList.h"
#include "rebar/rebar_command.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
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
        item.lines[0].header = s.pen;
    }
    RCBONE bar{};
    std::memcpy(&bar.head.layout, &s.bar, sizeof s.bar);
    bar.head.group = s.pen.group;
    bar.head.layer = s.pen.layer;
    bar.item_count = static_cast<int32_t>(items.size());
    bar.items = items.data();
    CRebarList list;
    if (list.MakeRcbone(&bar) != 1) {
        command_shared::RefuseBeep();
        return false;
    }
    list.Draw(&CRebarList::data[CRebarList::No - 1]);
    CUndoStep step;
    step.Add(CUndoStep::kMakes, kObjRebar, &CRebarList::data[CRebarList::No - 1]);
    step.Commit();
    CDisplayList().GetDataFromList();
    return true;
}

}  // namespace

void CRebarCommand::DropWorkBars() { Row().clear(); }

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
    s.bar_line = line;
    if (s.bar.pitch > 0) {
        // The copies are chosen with the mouse; the bar shows meanwhile.
        Row().assign(1, line);
        Feedback().Line(command_shared::ToWindow(line), CFeedback::kKept);
        s.step = kDragCopies;
        CZemInfo::f_dsp.repainted = 1;
        return 1;
    }
    if (s.bar.pitch < 0 || !std::isfinite(s.bar.pitch)) {
        command_shared::RefuseBeep();
        return 0;
    }
    if (!CommitBars({line})) return 0;
    s.step = kParameters;
    CZemInfo::ms.state = 0;
    s.bar_line = LINE{};
    s.constraint = RebarConstraint::kNone;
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
    if (Row().empty()) Row().assign(1, s.bar_line);
    const std::vector<LINE> row = Row();
    Feedback().TakeOff();
    if (!CommitBars(row)) return 0;
    Row().clear();
    s.step = kParameters;
    CZemInfo::ms.state = 0;
    s.bar_line = LINE{};
    s.constraint = RebarConstraint::kNone;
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
