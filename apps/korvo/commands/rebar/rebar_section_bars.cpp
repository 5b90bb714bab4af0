// Section bars: the bars a cross-section cuts, small circles set out at
// the pitch between a start and an end point (1032) or along a picked
// circle or arc (1033), on the line or arc or touching it from either side,
// whichever the cursor is nearest; each bar one item of one bar record and
// one undo step. A pitch that is not a number above 0 lays nothing, and a
// row stops growing at kMostSectionBars.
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
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;
constexpr int kMostSectionBars = 10000;
constexpr int kArcMarkTag = 2;

// The row under way, in base coordinates of the bar parameters' group.
std::vector<PTDT>& Row() {
    static std::vector<PTDT> row;
    return row;
}

bool PitchUsable(double pitch) { return std::isfinite(pitch) && pitch > 0; }

PTDT SectionBar(const DPT& at) {
    const RebarState& s = CRebarCommand::State();
    PTDT p{};
    p.header = s.pen;
    p.header.group = s.bar.group;
    p.header.line_kind = 3;
    p.x = at.x;
    p.y = at.y;
    p.size = s.bar.size;
    return p;
}

void ShowRow() {
    CFeedback& f = CRebarCommand::Feedback();
    for (const PTDT& p : Row()) {
        CIRL c{};
        c.header = p.header;
        // The bar's style byte says how the point is drawn (a filled
        // dot); taken as the circle's line kind it draws the outline
        // dotted, a few pixels of a small circle. The preview's is solid.
        c.header.line_kind = 0;
        c.x = p.x, c.y = p.y;
        c.radius = p.size / 2;
        c.end = 2 * kPi;
        if (c.radius > 0) f.Circle(command_shared::ToWindow(c));
    }
}

// Bars from `from` toward `to` at the pitch, the last on or before `to`.
void LayRow(const DPT& from, const DPT& to) {
    const RebarState& s = CRebarCommand::State();
    Row().clear();
    if (!PitchUsable(s.bar.pitch)) return;
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const double a = std::atan2(to.y - from.y, to.x - from.x);
    const double n = std::floor(length / s.bar.pitch) + 1;
    for (int k = 0; k < n && k < kMostSectionBars; ++k) {
        const double d = k * s.bar.pitch;
        Row().push_back(SectionBar(DPT{from.x + d * std::cos(a), from.y + d * std::sin(a)}));
    }
}

double FromCarrying(const DPT& p, const LINE& l) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len = std::hypot(dx, dy);
    if (!(len > 0)) return std::hypot(p.x - l.x1, p.y - l.y1);
    return std::fabs((p.x - l.x1) * dy - (p.y - l.y1) * dx) / len;
}

// Of the two points where the line through the circle's centre and `p`
// meets the circle, the one on its span nearer to `p` (the second only
// when strictly nearer). False when neither lies on the span.
bool OnSpan(const CIRL& circle, const DPT& p, DPT* out) {
    const double a = std::atan2(p.y - circle.y, p.x - circle.x);
    if (!std::isfinite(a) || !(circle.radius > 0)) return false;
    const DPT candidates[2] = {{circle.x + circle.radius * std::cos(a), circle.y + circle.radius * std::sin(a)},
                               {circle.x - circle.radius * std::cos(a), circle.y - circle.radius * std::sin(a)}};
    bool found = false;
    for (const DPT& c : candidates) {
        DPT q = c;
        CIRL arc = circle;
        if (PtOnCircle(&q, &arc) == 0) continue;
        if (!found || std::hypot(c.x - p.x, c.y - p.y) < std::hypot(out->x - p.x, out->y - p.y)) *out = c;
        found = true;
    }
    return found;
}

// The row along `circle` counter-clockwise from the start's direction to
// the cursor's, the pitch an arc length on it. False when the cursor's
// direction meets no point of its span.
bool LayArcRow(const CIRL& circle, const DPT& start, const DPT& cursor) {
    const RebarState& s = CRebarCommand::State();
    DPT end{};
    if (!OnSpan(circle, cursor, &end)) return false;
    Row().clear();
    if (!PitchUsable(s.bar.pitch)) return true;
    const double a0 = std::atan2(start.y - circle.y, start.x - circle.x);
    const double a1 = std::atan2(end.y - circle.y, end.x - circle.x);
    double span = a1 - a0;
    while (span < 0) span += 2 * kPi;
    const double step = s.bar.pitch / circle.radius;
    for (int k = 0; k * step <= 2 * kPi && k < kMostSectionBars; ++k) {
        // The guide arc from the start to the cursor's point.
        if (k * step > span + 1e-9) break;
        const double a = a0 + k * step;
        const DPT p{circle.x + circle.radius * std::cos(a), circle.y + circle.radius * std::sin(a)};
        DPT on = p;
        CIRL arc = circle;
        if (PtOnCircle(&on, &arc) == 0) break;
        Row().push_back(SectionBar(p));
    }
    return true;
}

}  // namespace

void CRebarCommand::DropSectionRow() { Row().clear(); }

int CRebarCommand::PickSectionStart() {
    RebarState& s = Statics();
    if (RebarHooks().bar_show) RebarHooks().bar_show(1);
    const DPT p = CursorPoint(true);
    s.bar_line = LINE{};
    s.bar_line.header.group = s.bar.group;
    s.bar_line.x1 = s.bar_line.x2 = p.x;
    s.bar_line.y1 = s.bar_line.y2 = p.y;
    s.step = kSecondPick;
    s.constraint = RebarConstraint::kNone;
    s.fixed_length = 0;
    s.fixed_angle = 0;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CRebarCommand::DragSectionRow() {
    RebarState& s = Statics();
    CZemInfo::ms.state = 1;
    Feedback().TakeOff(CFeedback::kBand);
    const DPT end = ConstrainedEnd(command_shared::ToBase(x_, y_, s.bar.group));
    s.bar_line.x2 = end.x;
    s.bar_line.y2 = end.y;
    s.bar_line.length = std::hypot(end.x - s.bar_line.x1, end.y - s.bar_line.y1);
    s.bar_line.angle = std::atan2(end.y - s.bar_line.y1, end.x - s.bar_line.x1);
    LayRow(BarStart(), end);
    ShowRow();
    return 1;
}

int CRebarCommand::PickSectionEnd() {
    if (!PitchUsable(State().bar.pitch)) {
        command_shared::RefuseBeep();
        return 0;
    }
    DragSectionRow();
    Statics().step = kPlace;
    return 1;
}

int CRebarCommand::DragSectionSide() {
    const RebarState& s = State();
    Feedback().TakeOff(CFeedback::kBand);
    const LINE bar = s.bar_line;
    const double a = std::atan2(bar.y2 - bar.y1, bar.x2 - bar.x1);
    const DPT n{std::cos(a + kPi / 2) * s.bar.size / 2, std::sin(a + kPi / 2) * s.bar.size / 2};
    LINE candidates[3] = {bar, bar, bar};
    for (int side = 1; side <= 2; ++side) {
        const double k = side == 1 ? 1 : -1;
        candidates[side].x1 += k * n.x, candidates[side].y1 += k * n.y;
        candidates[side].x2 += k * n.x, candidates[side].y2 += k * n.y;
    }
    const DPT cursor = command_shared::ToBase(x_, y_, s.bar.group);
    double d[3];
    for (int i = 0; i < 3; ++i) d[i] = FromCarrying(cursor, candidates[i]);
    // The candidate strictly nearest the cursor; on a tie the line itself.
    int chosen = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] < d[(i + 1) % 3] && d[i] < d[(i + 2) % 3]) chosen = i;
    }
    const LINE& c = candidates[chosen];
    LayRow(DPT{c.x1, c.y1}, DPT{c.x2, c.y2});
    ShowRow();
    return 1;
}

bool CRebarCommand::CircleUnder(CIRL* found, int* group) {
    CZemInfo zem;
    const POINT at{x_, y_};
    for (int b = 0; b < CRebarList::No; ++b) {
        const RCBONE& bar = CRebarList::data[b];
        for (int i = 0; i < bar.circle_count; ++i) {
            CIRL shown = command_shared::ToWindow(bar.circles[i]);
            if (zem.IsCircle(at, &shown) != 0) {
                *found = bar.circles[i];
                *group = bar.head.group;
                return true;
            }
        }
        for (int k = 0; k < bar.item_count; ++k) {
            const RCB_ITEM& item = bar.items[k];
            for (int i = 0; i < item.circle_count && i < kBarItemFigures; ++i) {
                CIRL shown = command_shared::ToWindow(item.circles[i]);
                if (zem.IsCircle(at, &shown) != 0) {
                    *found = item.circles[i];
                    *group = bar.head.group;
                    return true;
                }
            }
        }
    }
    // The drawing's circles are the single-figure store's (the work
    // buffer's reader of the same name holds the command's own figures).
    const int32_t circles = CSingleList::data.pos.count[kSingleCircles];
    for (int32_t i = 0; i < circles; ++i) {
        CIRL c{};
        if (CSingleList::GetCircle(i, &c) != 1) continue;
        CIRL shown = command_shared::ToWindow(c);
        if (zem.IsCircle(at, &shown) != 0) {
            *found = c;
            *group = c.header.group;
            return true;
        }
    }
    return false;
}

int CRebarCommand::HoverSectionArc() {
    Feedback().TakeFigureOff(kArcMarkTag);
    CIRL c{};
    int group = 0;
    if (!CircleUnder(&c, &group)) return 1;
    const CIRL shown = command_shared::ToWindow(c);
    Feedback().Figure([shown](CDraw& d) { d.MarkCircle(1, &shown); }, [shown](CDraw& d) { d.MarkCircle(2, &shown); },
                      CFeedback::kKept, kArcMarkTag);
    return 1;
}

int CRebarCommand::PickArc() {
    RebarState& s = Statics();
    CIRL c{};
    int group = 0;
    if (!CircleUnder(&c, &group)) return 0;
    Feedback().TakeFigureOff(kArcMarkTag);
    s.arc = c;
    s.bar.group = static_cast<int16_t>(group);
    s.bar_line = LINE{};
    Row().clear();
    s.step = kSecondPick;
    return 1;
}

int CRebarCommand::DragArcStart() {
    RebarState& s = Statics();
    Feedback().TakeOff(CFeedback::kBand);
    Row().clear();
    DPT start{};
    if (!OnSpan(s.arc, command_shared::ToBase(x_, y_, s.bar.group), &start)) return 0;
    s.bar_line = LINE{};
    s.bar_line.header = s.pen;
    s.bar_line.header.group = s.bar.group;
    s.bar_line.x1 = s.arc.x, s.bar_line.y1 = s.arc.y;
    s.bar_line.x2 = start.x, s.bar_line.y2 = start.y;
    Feedback().Line(command_shared::ToWindow(s.bar_line));
    Row().assign(1, SectionBar(start));
    ShowRow();
    return 1;
}

int CRebarCommand::PickArcStart() {
    RebarState& s = Statics();
    if (!PitchUsable(s.bar.pitch)) {
        command_shared::RefuseBeep();
        return 0;
    }
    DPT start{};
    if (!OnSpan(s.arc, CursorPointIn(s.bar.group), &start)) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    s.bar_line.x2 = start.x, s.bar_line.y2 = start.y;
    Row().assign(1, SectionBar(start));
    s.step = kDragCopies;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CRebarCommand::DragArcRow() {
    const RebarState& s = State();
    CZemInfo::ms.state = 1;
    Feedback().TakeOff(CFeedback::kBand);
    const DPT cursor = command_shared::ToBase(x_, y_, s.bar.group);
    const DPT start = BarEnd();
    // The row on the arc, outside it or inside it: whichever circle's
    // point is strictly nearest the cursor.
    CIRL circles[3] = {s.arc, s.arc, s.arc};
    circles[1].radius += s.bar.size / 2;
    circles[2].radius -= s.bar.size / 2;
    double d[3];
    for (int i = 0; i < 3; ++i) {
        DPT p{};
        d[i] = OnSpan(circles[i], cursor, &p) ? std::hypot(p.x - cursor.x, p.y - cursor.y) : HUGE_VAL;
    }
    int chosen = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] < d[(i + 1) % 3] && d[i] < d[(i + 2) % 3]) chosen = i;
    }
    const CIRL& c = circles[chosen];
    const double a0 = std::atan2(start.y - s.arc.y, start.x - s.arc.x);
    const DPT on{c.x + c.radius * std::cos(a0), c.y + c.radius * std::sin(a0)};
    if (!LayArcRow(c, on, cursor)) return 0;
    ShowRow();
    return 1;
}

int CRebarCommand::CommitSectionBars() {
    RebarState& s = Statics();
    if (s.id == kSectionLine) {
        if (RebarHooks().bar_show) RebarHooks().bar_show(0);
        DragSectionSide();
    } else if (DragArcRow() != 1) {
        return 0;
    }
    const std::vector<PTDT> row = Row();
    Feedback().TakeOff();
    if (row.empty()) {
        command_shared::RefuseBeep();
        return 0;
    }
    std::vector<RCB_ITEM> items(row.size());
    for (size_t i = 0; i < row.size(); ++i) {
        items[i] = RCB_ITEM{};
        items[i].point_count = 1;
        items[i].points[0] = row[i];
    }
    BeginWorkBar();
    RCBONE_HEAD head = WorkBar().head;
    DropWorkBar();
    head.group = s.bar.group;
    if (!StoreBar(head, {}, {}, std::move(items))) {
        command_shared::RefuseBeep();
        return 0;
    }
    Row().clear();
    s.step = kParameters;
    CZemInfo::ms.state = 0;
    s.constraint = RebarConstraint::kNone;
    s.bar_line = LINE{};
    std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
    return 1;
}
