// The hooks of a bar item: right-angle, semicircular and acute hooks built
// at either end from the item's hook records, on the side of the bar the
// cursor is on; and the hook change (1035): a range of bar ends, their old
// hooks taken off, the hook of the dialog built there instead and the bar
// replaced as one undo step.
#include <algorithm>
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
#include "shared/fillet.h"
#include "shared/point_mirror.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;
// The ends one hook change takes at most; a range catching more beeps.
constexpr int kMostHookEnds = 500;

DPT Plus(const DPT& p, const DPT& d, double k) { return DPT{p.x + d.x * k, p.y + d.y * k}; }
DPT Unit(double a) { return DPT{std::cos(a), std::sin(a)}; }

LINE Segment(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE l{};
    l.header = header;
    l.x1 = a.x, l.y1 = a.y;
    l.x2 = b.x, l.y2 = b.y;
    l.length = std::hypot(b.x - a.x, b.y - a.y);
    l.angle = std::atan2(b.y - a.y, b.x - a.x);
    return l;
}

LINE Moved(const LINE& l, const DPT& d) {
    LINE m = l;
    m.x1 += d.x, m.y1 += d.y;
    m.x2 += d.x, m.y2 += d.y;
    return m;
}

// Distance of `p` from the carrying line of `l`.
double FromCarrying(const DPT& p, const LINE& l) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len = std::hypot(dx, dy);
    if (!(len > 0)) return std::hypot(p.x - l.x1, p.y - l.y1);
    return std::fabs((p.x - l.x1) * dy - (p.y - l.y1) * dx) / len;
}

CIRL MirroredArc(const CIRL& c, const LINE& axis) {
    const DPT centre = MirrorPointAboutLine(axis, DPT{c.x, c.y});
    const DPT from = MirrorPointAboutLine(axis, DPT{c.x + c.radius * std::cos(c.start), c.y + c.radius * std::sin(c.start)});
    const DPT to = MirrorPointAboutLine(axis, DPT{c.x + c.radius * std::cos(c.end), c.y + c.radius * std::sin(c.end)});
    CIRL m = c;
    m.x = centre.x;
    m.y = centre.y;
    // A mirror turns the arc's sense: it still runs counter-clockwise,
    // from the mirrored end to the mirrored start.
    m.start = std::atan2(to.y - centre.y, to.x - centre.x);
    m.end = std::atan2(from.y - centre.y, from.x - centre.x);
    return m;
}

LINE MirroredLine(const LINE& l, const LINE& axis) {
    const DPT a = MirrorPointAboutLine(axis, DPT{l.x1, l.y1});
    const DPT b = MirrorPointAboutLine(axis, DPT{l.x2, l.y2});
    return Segment(l.header, a, b);
}

// One hook of `item` at its start (`at_start`) or end.
int BuildHook(int x, int y, RCB_ITEM* item, bool at_start) {
    if (item == nullptr || item->line_count < 1) return 0;
    RCB_HOOK& hook = at_start ? item->start : item->end;
    if (hook.shape == 0) return 1;
    if (hook.shape > 3) return 0;
    // A hook adds a tail and a bend: an item without room for both keeps
    // what it has.
    if (item->line_count >= kBarItemFigures || item->circle_count >= kBarItemFigures) return 0;
    LINE& bar = item->lines[0];
    const DPT S{bar.x1, bar.y1}, E{bar.x2, bar.y2};
    const double theta = std::atan2(E.y - S.y, E.x - S.x);
    const DPT along = Unit(theta);
    const DPT n = Unit(theta + kPi / 2);
    const double L = hook.length;
    LINE tail{};
    CIRL arc{};
    bool arced = false;
    DPT shift{};  // the guide line: line 0 moved to the hook's far side
    if (hook.shape == 2) {
        const double l = hook.length2;
        if (at_start) {
            const DPT s = Plus(S, along, l / 2);
            bar.x1 = s.x, bar.y1 = s.y;
            const DPT t = Plus(s, n, l);
            tail = Segment(bar.header, t, Plus(t, along, L));
            const DPT c = Plus(s, n, l / 2);
            arc.x = c.x, arc.y = c.y;
            arc.start = std::atan2(t.y - c.y, t.x - c.x);
            arc.end = std::atan2(s.y - c.y, s.x - c.x);
        } else {
            const DPT e = Plus(E, along, -l / 2);
            bar.x2 = e.x, bar.y2 = e.y;
            const DPT t = Plus(e, n, l);
            tail = Segment(bar.header, Plus(t, along, -L), t);
            const DPT c = Plus(e, n, l / 2);
            arc.x = c.x, arc.y = c.y;
            arc.start = std::atan2(e.y - c.y, e.x - c.x);
            arc.end = std::atan2(t.y - c.y, t.x - c.x);
        }
        arc.header = bar.header;
        arc.radius = l / 2;
        arced = l > 0;
        shift = DPT{n.x * l, n.y * l};
    } else {
        DPT m = n;
        if (hook.shape == 3) m = at_start ? Unit(theta + kPi / 4) : Unit(theta + kPi - kPi / 4);
        tail = at_start ? Segment(bar.header, S, Plus(S, m, L)) : Segment(bar.header, Plus(E, m, L), E);
        arc.radius = hook.radius;
        // A bend radius not above 0 leaves a sharp corner.
        arced = MakeFillet(&bar, &tail, &arc);
        bar.length = std::hypot(bar.x2 - bar.x1, bar.y2 - bar.y1);
        shift = DPT{m.x * L, m.y * L};
    }
    tail.header = bar.header;
    // The side: the hook stays where the cursor is nearer its guide line
    // than the bar, else it is mirrored about the bar.
    const DPT cursor = command_shared::ToBase(x, y, CRebarCommand::State().bar.group);
    const LINE guide = Moved(bar, shift);
    if (FromCarrying(cursor, bar) < FromCarrying(cursor, guide)) {
        tail = MirroredLine(tail, bar);
        if (arced) arc = MirroredArc(arc, bar);
    }
    item->lines[item->line_count++] = tail;
    hook.line = tail;
    hook.circle = CIRL{};
    if (arced) {
        item->circles[item->circle_count++] = arc;
        hook.circle = arc;
    }
    return 1;
}

bool SameLineEnds(const LINE& a, const LINE& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
bool SameArc(const CIRL& a, const CIRL& b) {
    return a.radius > 0 && a.x == b.x && a.y == b.y && a.radius == b.radius && a.start == b.start && a.end == b.end;
}

// The old figures of one hook taken out of `item` (the last line or
// circle takes the slot).
void TakeOldHook(RCB_ITEM* item, const RCB_HOOK& hook) {
    for (int i = 1; i < item->line_count; ++i) {
        if (SameLineEnds(item->lines[i], hook.line)) {
            item->lines[i] = item->lines[item->line_count - 1];
            --item->line_count;
            break;
        }
    }
    for (int i = 0; i < item->circle_count; ++i) {
        if (SameArc(item->circles[i], hook.circle)) {
            item->circles[i] = item->circles[item->circle_count - 1];
            --item->circle_count;
            break;
        }
    }
}

// The hook change between events: the bar being re-hooked and its ends.
struct PickedEnd {
    bool at_end;
    int item;
};
struct HookChange {
    int bar = -1;
    std::vector<PickedEnd> ends;
    DPT corner1{};
    DPT corner2{};
};
HookChange g_change;

bool Inside(const DPT& p, const DPT& a, const DPT& b) {
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

// Whether item `i` holds a picked end.
bool Picked(int i) {
    return std::any_of(g_change.ends.begin(), g_change.ends.end(), [i](const PickedEnd& e) { return e.item == i; });
}

// What of the bar being re-hooked no move changes, shown until the commit:
// its other items and the frame it shows.
void ShowUnchanged(const RebarWorkBar& w) {
    CFeedback& f = CRebarCommand::Feedback();
    if ((w.head.show >> 4) == 1) {
        for (const LINE& l : w.frame_lines) f.Line(command_shared::ToWindow(l), CFeedback::kKept);
        for (const CIRL& c : w.frame_circles) f.Circle(command_shared::ToWindow(c), CFeedback::kKept);
    }
    std::vector<RCB_ITEM> kept;
    for (size_t i = 0; i < w.block2.size(); ++i) {
        if (!Picked(static_cast<int>(i))) kept.push_back(w.block2[i]);
    }
    ShowWorkItems(kept, 0, CFeedback::kKept);
}

}  // namespace

int CRebarCommand::BuildStartHook(int x, int y, RCB_ITEM* item) { return BuildHook(x, y, item, true); }
int CRebarCommand::BuildEndHook(int x, int y, RCB_ITEM* item) { return BuildHook(x, y, item, false); }

int CRebarCommand::BuildHooks(int x, int y, RCB_ITEM* item) {
    if (item == nullptr) return 0;
    const RCB_ITEM before = *item;
    if (BuildStartHook(x, y, item) == 1 && BuildEndHook(x, y, item) == 1) return 1;
    *item = before;
    return 0;
}

void CRebarCommand::ShortenSemicircularEnds(RCB_ITEM* item) {
    if (item == nullptr || item->line_count < 1) return;
    LINE& bar = item->lines[0];
    const LINE laid = bar;
    const DPT along = Unit(std::atan2(laid.y2 - laid.y1, laid.x2 - laid.x1));
    // Of the two points half a diameter either way, the last one on the
    // bar stands (the outward one only when it is within the tolerance).
    auto shorten = [&](double l, DPT from) {
        DPT to = from;
        for (double k : {l / 2, -l / 2}) {
            DPT p = Plus(from, along, k);
            LINE on = laid;
            if (PtOnLine(&p, &on) != 0) to = p;
        }
        return to;
    };
    if (item->start.shape == 2) {
        const DPT p = shorten(item->start.length2, DPT{laid.x1, laid.y1});
        bar.x1 = p.x, bar.y1 = p.y;
    }
    if (item->end.shape == 2) {
        const DPT p = shorten(item->end.length2, DPT{laid.x2, laid.y2});
        bar.x2 = p.x, bar.y2 = p.y;
    }
    bar.length = std::hypot(bar.x2 - bar.x1, bar.y2 - bar.y1);
}

// ---- The hook change ----

void CRebarCommand::DropHookChange() { g_change = HookChange{}; }

int CRebarCommand::PickHookRangeStart() {
    DropHookChange();
    g_change.corner1 = g_change.corner2 = command_shared::ToBase(x_, y_, State().pen.group);
    CZemInfo::ms.state = 1;
    Statics().step = kSecondPick;
    return 1;
}

int CRebarCommand::DragHookRectangle() {
    Feedback().TakeOff(CFeedback::kBand);
    g_change.corner2 = command_shared::ToBase(x_, y_, State().pen.group);
    const int group = State().pen.group;
    const DPT a = g_change.corner1, b = g_change.corner2;
    const DPT corners[4] = {command_shared::ToWindow(a, group), command_shared::ToWindow(DPT{b.x, a.y}, group),
                            command_shared::ToWindow(b, group), command_shared::ToWindow(DPT{a.x, b.y}, group)};
    Feedback().Box(corners, static_cast<int32_t>(CDraw::AgColor));
    return 1;
}

int CRebarCommand::PickHookEnds() {
    RebarState& s = Statics();
    Feedback().TakeOff(CFeedback::kBand);
    g_change.corner2 = command_shared::ToBase(x_, y_, s.pen.group);
    g_change.bar = -1;
    g_change.ends.clear();
    bool overflow = false;
    for (int b = 0; b < CRebarList::No && g_change.bar < 0; ++b) {
        const RCBONE& bar = CRebarList::data[b];
        if (bar.head.polyline == 1) continue;
        for (int i = 0; i < bar.item_count; ++i) {
            const RCB_ITEM& item = bar.items[i];
            for (int k = 0; k < item.line_count && k < kBarItemFigures; ++k) {
                const LINE& l = item.lines[k];
                const bool start = Inside(DPT{l.x1, l.y1}, g_change.corner1, g_change.corner2);
                const bool end = !start && Inside(DPT{l.x2, l.y2}, g_change.corner1, g_change.corner2);
                if (!start && !end) continue;
                if (static_cast<int>(g_change.ends.size()) >= kMostHookEnds) {
                    overflow = true;
                } else {
                    g_change.bar = b;
                    g_change.ends.push_back(PickedEnd{end, i});
                }
                break;
            }
        }
    }
    if (overflow) command_shared::RefuseBeep();
    if (g_change.bar < 0) {
        s.step = kFirstPick;
        return 1;
    }
    // Both blocks copy the stored bar, which leaves the drawing while the
    // new hooks follow the cursor: the preview shows the whole bar as the
    // commit stores it, and an end given up puts the bar back as it was.
    const RCBONE& bar = CRebarList::data[g_change.bar];
    RebarWorkBar& w = WorkBar();
    w = RebarWorkBar{};
    w.held = true;
    w.head = bar.head;
    w.frame_lines.assign(bar.lines, bar.lines + std::max(0, bar.line_count));
    w.frame_circles.assign(bar.circles, bar.circles + std::max(0, bar.circle_count));
    w.block1.assign(bar.items, bar.items + bar.item_count);
    for (const PickedEnd& e : g_change.ends) {
        RCB_ITEM& item = w.block1[e.item];
        RCB_HOOK& hook = e.at_end ? item.end : item.start;
        TakeOldHook(&item, hook);
        hook = s.start_hook;
    }
    w.block2 = w.block1;
    std::memcpy(&s.bar, &bar.head.layout, sizeof s.bar);
    if (!TakeBarOut(g_change.bar)) {
        DropWorkBar();
        DropHookChange();
        s.step = kFirstPick;
        command_shared::RefuseBeep();
        return 0;
    }
    ShowUnchanged(w);
    s.step = kPlace;
    CZemInfo::f_dsp.repainted = 1;
    // The re-hooked ends show at once, turned toward the click.
    DragNewHooks();
    return 1;
}

int CRebarCommand::DragNewHooks() {
    RebarWorkBar& w = WorkBar();
    if (!w.held) return 1;
    CZemInfo::ms.state = 1;
    Feedback().TakeOff(CFeedback::kBand);
    std::vector<int> picked;
    for (const PickedEnd& e : g_change.ends) {
        if (std::find(picked.begin(), picked.end(), e.item) == picked.end()) picked.push_back(e.item);
    }
    for (int i : picked) w.block2[i] = w.block1[i];
    bool refused = false;
    for (const PickedEnd& e : g_change.ends) {
        RCB_ITEM* item = &w.block2[e.item];
        const int built = e.at_end ? BuildEndHook(x_, y_, item) : BuildStartHook(x_, y_, item);
        refused = refused || built != 1;
    }
    std::vector<RCB_ITEM> shown;
    for (int i : picked) shown.push_back(w.block2[i]);
    ShowWorkItems(shown);
    return refused ? 0 : 1;
}

int CRebarCommand::CommitHookChange() {
    RebarWorkBar& w = WorkBar();
    if (!w.held || !BarTakenOut()) return 0;
    if (DragNewHooks() != 1) {
        // A hook that does not fit its item's figures.
        Feedback().TakeOff(CFeedback::kBand);
        command_shared::RefuseBeep();
        return 0;
    }
    Feedback().TakeOff();
    if (!StoreBar(w.head, w.frame_lines, w.frame_circles, w.block2, kTakenBar)) {
        command_shared::RefuseBeep();
        return 0;
    }
    DropWorkBar();
    DropHookChange();
    RebarState& s = Statics();
    s.step = kParameters;
    CZemInfo::ms.state = 0;
    return 1;
}
