// Bar joints (1036): the bar line under the cursor marked and picked, then
// a lap, mechanical (tension or compression) or gas pressure joint placed on
// it, each a bar record whose head carries the joint record; with the
// series on, the next click places a row of joints at the pitch from the
// last one toward the cursor, up to the bar's end, one undo step a joint.
// A row of more than a hundred figures is refused.
#include <cmath>
#include <cstring>
#include <vector>

#include "RebarList/RebarList.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "rebar/rebar_command.h"
#include "rebar/rebar_work_bar.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;
// The hover mark has its own tag so that it can be taken off alone, without touching other kept
// feedback.
constexpr int kBarMarkTag = 3;
// A row's figures fit one page of the work buffer.
constexpr int kMostRowFigures = 100;

// A joint as built and not yet stored: lines for kinds 0 to 2, a single point for the others.
struct Joint {
    std::vector<LINE> lines;
    std::vector<PTDT> points;
};

LINE Seg(const H_FIG& h, const DPT& a, const DPT& b) {
    LINE l{};
    l.header = h;
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    l.length = std::hypot(b.x - a.x, b.y - a.y);
    l.angle = std::atan2(b.y - a.y, b.x - a.x);
    return l;
}

// The foot of the perpendicular from `p` on the line of `l`, read from the perpendicular's second
// end. The call takes pointers, so it works on copies.
DPT Foot(const DPT& p, const LINE& l) {
    DPT q = p;
    LINE on = l;
    LINE perpendicular{};
    GetVerticalLine(&q, &on, &perpendicular);
    return DPT{perpendicular.x2, perpendicular.y2};
}

// Distance to the segment itself, not to its endless line: the foot is clamped to the ends. From
// (13, 4) to the segment (0, 0)-(10, 0), t is 1.3, cut to 1, and the distance is 5. A segment
// without length is measured as its first point.
double ToSegment(const DPT& p, const LINE& l) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len2 = dx * dx + dy * dy;
    if (!(len2 > 0)) return std::hypot(p.x - l.x1, p.y - l.y1);
    double t = ((p.x - l.x1) * dx + (p.y - l.y1) * dy) / len2;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(p.x - (l.x1 + t * dx), p.y - (l.y1 + t * dy));
}

// The joint of `kind` at `p` on `bar`, in the bar line's header.
Joint BuildJoint(const B_RCBJOINT& j, const LINE& bar, const DPT& p) {
    Joint out;
    const H_FIG h = bar.header;
    // The joint is centred on the foot, so `p` need not lie on the bar; its distance across
    // matters only for choosing a side.
    const DPT F = Foot(p, bar);
    const double theta = std::atan2(bar.y2 - bar.y1, bar.x2 - bar.x1);
    const DPT u{std::cos(theta), std::sin(theta)};
    const DPT n{std::cos(theta + kPi / 2), std::sin(theta + kPi / 2)};
    // A point of the joint's own frame: x along the bar, y across it.
    auto at = [&](double x, double y) { return DPT{F.x + x * u.x + y * n.x, F.y + x * u.y + y * n.y}; };
    // Of two mirrored lines the one closer to `p` is kept; on a tie the first, on the side of `n`.
    auto nearer = [&](const LINE& a, const LINE& b) { return ToSegment(p, b) < ToSegment(p, a) ? b : a; };
    const double A = j.a, B = j.b, C = j.c;
    switch (j.kind) {
        // One line of length A, set B off the bar on the side of `p`.
        case 0:
            out.lines.push_back(nearer(Seg(h, at(-A / 2, B), at(A / 2, B)), Seg(h, at(-A / 2, -B), at(A / 2, -B))));
            break;
        // A box A long and B wide around the bar with a cross line C long at its middle; it is
        // symmetric, so the side of `p` plays no part.
        case 1:
            out.lines = {Seg(h, at(-A / 2, B / 2), at(A / 2, B / 2)), Seg(h, at(-A / 2, -B / 2), at(A / 2, -B / 2)),
                         Seg(h, at(-A / 2, -B / 2), at(-A / 2, B / 2)), Seg(h, at(A / 2, -B / 2), at(A / 2, B / 2)),
                         Seg(h, at(0, C / 2), at(0, -C / 2))};
            break;
        // Two cross lines B long standing C apart, then one line along the bar at B / 4 on the
        // side of `p`. That line must stay third, since Reference reads it by index.
        case 2:
            out.lines = {Seg(h, at(-C / 2, -B / 2), at(-C / 2, B / 2)), Seg(h, at(C / 2, -B / 2), at(C / 2, B / 2)),
                         nearer(Seg(h, at(-A / 2, B / 4), at(A / 2, B / 4)),
                                Seg(h, at(-A / 2, -B / 4), at(A / 2, -B / 4)))};
            break;
        default: {
            PTDT point{};
            point.header = h;
            point.header.line_kind = 3;
            point.x = F.x, point.y = F.y;
            point.size = A;
            out.points.push_back(point);
            break;
        }
    }
    return out;
}

// The joint's reference point: where a row measures its pitch from.
DPT Reference(const RCB_ITEM& item, int kind) {
    if (kind == 3) return item.point_count > 0 ? DPT{item.points[0].x, item.points[0].y} : DPT{};
    const int k = kind == 2 ? 2 : 0;
    if (item.line_count <= k) return DPT{};
    const LINE& l = item.lines[k];
    return DPT{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2};
}

void Show(const std::vector<Joint>& joints) {
    CFeedback& f = CRebarCommand::Feedback();
    for (const Joint& j : joints) {
        for (const LINE& l : j.lines) f.Line(command_shared::ToWindow(l));
        // A point is previewed as a full circle with its size as the diameter; a size not above 0
        // shows nothing.
        for (const PTDT& p : j.points) {
            CIRL c{};
            c.header = p.header;
            c.x = p.x, c.y = p.y;
            c.radius = p.size / 2;
            c.end = 2 * kPi;
            if (c.radius > 0) f.Circle(command_shared::ToWindow(c));
        }
    }
}

RCB_ITEM ItemOf(const Joint& j) {
    RCB_ITEM item{};
    for (const LINE& l : j.lines) item.lines[item.line_count++] = l;
    for (const PTDT& p : j.points) item.points[item.point_count++] = p;
    return item;
}

// Joints as bar records, one each, each its own undo step.
bool StoreJoints(const B_RCBJOINT& record, const std::vector<Joint>& joints) {
    RCBONE_HEAD head{};
    std::memcpy(&head.layout, &record, sizeof record);
    head.group = record.group;
    head.layer = record.layer;
    CRebarList list;
    // Records from this index on belong to this call. If one cannot be made, they are deleted from
    // the last back to here, before any undo step exists.
    const int first = CRebarList::No;
    for (const Joint& j : joints) {
        RCB_ITEM item = ItemOf(j);
        RCBONE bar{};
        bar.head = head;
        bar.item_count = 1;
        bar.items = &item;
        if (list.MakeRcbone(&bar) != 1) {
            while (CRebarList::No > first) list.Delete(CRebarList::No - 1);
            return false;
        }
    }
    // One step a joint, so that undo takes a series back joint by joint;
    // the joints whose step could not be recorded are not kept.
    for (int i = first; i < CRebarList::No; ++i) {
        CUndoStep step;
        step.Add(CUndoStep::kMakes, kObjRebar, &CRebarList::data[i]);
        // Joints before `i` already have their undo steps, so they stay and are drawn. If the
        // second of three steps fails, the first joint remains and the result is still false:
        // false does not mean that nothing was stored.
        if (!step.Commit()) {
            while (CRebarList::No > i) list.Delete(CRebarList::No - 1);
            for (int k = first; k < i; ++k) list.Draw(&CRebarList::data[k]);
            CDisplayList().GetDataFromList();
            return false;
        }
    }
    for (int i = first; i < CRebarList::No; ++i) list.Draw(&CRebarList::data[i]);
    CDisplayList().GetDataFromList();
    return true;
}

bool JointBar(LINE* bar) {
    const B_RCBJOINT& j = CRebarCommand::State().joint;
    if (j.bar < 0 || j.bar >= CRebarList::No) return false;
    const RCBONE& r = CRebarList::data[j.bar];
    if (j.item < 0 || j.item >= r.item_count || r.items[j.item].line_count < 1) return false;
    *bar = r.items[j.item].lines[0];
    return true;
}

bool BuildJointRow(const DPT& cursor, std::vector<Joint>* row) {
    const RebarState& s = CRebarCommand::State();
    row->clear();
    LINE bar{};
    if (!JointBar(&bar) || CRebarList::No < 1) return false;
    const B_RCBJOINT& j = s.joint;
    // A pitch of 0 would pile the joints on one spot instead of advancing along the bar.
    if (!(std::isfinite(j.pitch) && j.pitch > 0)) return false;
    // The row is measured from the last record in the list, so it must be built right after
    // PlaceJoint has stored the first joint there.
    const RCBONE& last = CRebarList::data[CRebarList::No - 1];
    if (last.item_count < 1) return false;
    const DPT ref = Reference(last.items[0], j.kind);
    const DPT F0 = Foot(ref, bar);
    // The first joint's offset from the bar. Added to each new position, it makes BuildJoint
    // choose the same side again, wherever the cursor is.
    const DPT v{ref.x - F0.x, ref.y - F0.y};
    const DPT P = Foot(cursor, bar);
    const double D = std::hypot(P.x - F0.x, P.y - F0.y);
    const double psi = std::atan2(P.y - F0.y, P.x - F0.x);
    int figures = 0;
    // Counting starts at 1 because the first joint already stands at 0. With a pitch of 200 and
    // the cursor's foot 650 away, joints fall at 200, 400 and 600. A cursor nearer than one pitch
    // gives an empty row, which still counts as built.
    for (long k = 1; k * j.pitch <= D; ++k) {
        const double d = k * j.pitch;
        DPT Q{F0.x + d * std::cos(psi), F0.y + d * std::sin(psi)};
        LINE on = bar;
        // Past the bar's end the row stops, and the joints so far are kept.
        if (PtOnLine(&Q, &on) == 0) break;
        const DPT at = j.kind == 3 ? Q : DPT{Q.x + v.x, Q.y + v.y};
        Joint joint = BuildJoint(j, bar, at);
        // Figures are counted, not joints: kind 1 has five lines, so 20 joints make exactly 100
        // and pass, while a 21st refuses the row.
        figures += static_cast<int>(joint.lines.size() + joint.points.size());
        // More than a page of the work buffer: the row is refused whole.
        if (figures > kMostRowFigures) {
            row->clear();
            return false;
        }
        row->push_back(std::move(joint));
    }
    return true;
}

}  // namespace


int CRebarCommand::HoverJointBar() {
    RebarState& s = Statics();
    Feedback().TakeFigureOff(kBarMarkTag);
    // Cleared before the search, so that a cursor over no bar leaves no earlier target behind.
    s.joint.bar = s.joint.item = s.joint.index = -1;
    CZemInfo zem;
    const POINT at{x_, y_};
    for (int b = 0; b < CRebarList::No; ++b) {
        const RCBONE& bar = CRebarList::data[b];
        if (bar.head.layout == 4) continue;
        for (int i = 0; i < bar.item_count; ++i) {
            const RCB_ITEM& item = bar.items[i];
            if (item.line_count < 1) continue;
            // The hit test runs in window coordinates, like the cursor; the first line hit in list
            // order wins.
            const LINE shown = command_shared::ToWindow(item.lines[0]);
            DPT end{};
            if (zem.IsLine(at, &shown, &end) == 0) continue;
            s.joint.bar = b;
            s.joint.item = i;
            s.joint.index = 0;
            // The line is captured by value because the mark stays up after this function has
            // returned.
            Feedback().Figure([shown](CDraw& d) { d.MarkLine(1, &shown); },
                              [shown](CDraw& d) { d.MarkLine(2, &shown); }, CFeedback::kKept, kBarMarkTag);
            return 1;
        }
    }
    return 1;
}

int CRebarCommand::PickJointBar() {
    RebarState& s = Statics();
    // The search is repeated at the click, so the pick does not depend on an earlier mouse move.
    HoverJointBar();
    LINE bar{};
    if (!JointBar(&bar)) return 0;
    Feedback().TakeFigureOff(kBarMarkTag);
    // The joint takes the bar line's group and layer; the group also converts the cursor in the
    // steps that follow.
    s.joint.group = bar.header.group;
    s.joint.layer = bar.header.layer;
    s.step = kSecondPick;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CRebarCommand::DragJoint() {
    CZemInfo::ms.state = 1;
    Feedback().TakeOff(CFeedback::kBand);
    LINE bar{};
    if (!JointBar(&bar)) return 0;
    Show({BuildJoint(State().joint, bar, command_shared::ToBase(x_, y_, State().joint.group))});
    return 1;
}

int CRebarCommand::PlaceJoint() {
    RebarState& s = Statics();
    LINE bar{};
    if (!JointBar(&bar)) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    const Joint joint = BuildJoint(s.joint, bar, CursorPointIn(s.joint.group));
    if (!StoreJoints(s.joint, {joint})) {
        command_shared::RefuseBeep();
        return 0;
    }
    s.picked_bar = 1;
    // A series follows the first joint.
    if (s.joint.series == 1) {
        s.step = kPlace;
        CZemInfo::f_dsp.repainted = 1;
    }
    return 1;
}


int CRebarCommand::DragJointRow() {
    CZemInfo::ms.state = 1;
    Feedback().TakeOff(CFeedback::kBand);
    std::vector<Joint> row;
    if (!BuildJointRow(command_shared::ToBase(x_, y_, State().joint.group), &row)) return 0;
    Show(row);
    return 1;
}

int CRebarCommand::PlaceJointSeries() {
    RebarState& s = Statics();
    std::vector<Joint> row;
    const bool built = BuildJointRow(CursorPointIn(s.joint.group), &row);
    Feedback().TakeOff(CFeedback::kBand);
    // A refused row leaves the step unchanged, so another click can try again.
    if (!built) {
        command_shared::RefuseBeep();
        return 0;
    }
    // The joints of points go first, then those of lines.
    std::vector<Joint> ordered;
    for (const Joint& j : row) {
        if (!j.points.empty()) ordered.push_back(j);
    }
    for (const Joint& j : row) {
        if (j.points.empty()) ordered.push_back(j);
    }
    // An empty row stores nothing and ends the series without a beep.
    if (!ordered.empty() && !StoreJoints(s.joint, ordered)) {
        command_shared::RefuseBeep();
        return 0;
    }
    s.picked_bar = 0;
    s.step = kParameters;
    CZemInfo::ms.state = 0;
    return 1;
}
