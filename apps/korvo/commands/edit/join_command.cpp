// The join and unite command (200, 204).
#include "edit/join_command.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "draw/draw.h"
#include "edit/corner_figures.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;
using namespace corner_figures;

namespace {

constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;
constexpr UINT kJoinMenu = 162;
constexpr double kSameAngle = 0.001;

struct JoinState {
    int variant = CJoinCommand::kJoin;
    PTDT pick[2] = {};  // in picking order: the figure's group and the click in base millimetres
    bool hover_line = false;
    LINE hovered_line{};
    bool hover_circle = false;
    CIRL hovered_circle{};
};
JoinState g_state;

JoinHooks g_hooks;

int Lines() { return CWorkList::data.pos.count[kLineKind]; }
int Circles() { return CWorkList::data.pos.count[kCircleKind]; }

std::vector<int32_t> LineIds() {
    std::vector<int32_t> ids;
    for (int i = 0; i < Lines() && i < 2; ++i) {
        const int32_t id = CWorkList::data.line[i].header.id;
        ids.push_back(id);
    }
    return ids;
}
std::vector<int32_t> CircleIds() {
    std::vector<int32_t> ids;
    for (int i = 0; i < Circles() && i < 2; ++i) {
        const int32_t id = CWorkList::data.cirl[i].header.id;
        ids.push_back(id);
    }
    return ids;
}
bool Listed(int32_t id, const std::vector<int32_t>& ids) {
    for (int32_t i : ids) {
        if (i == id) return true;
    }
    return false;
}

DPT Mid(const DPT& a, const DPT& b) { return DPT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The end farther from p; the second on equal distances.
DPT FarEnd(const LINE& l, const DPT& p) {
    return Distance(StartOf(l), p) > Distance(EndOf(l), p) ? StartOf(l) : EndOf(l);
}

// The end strictly nearer to x goes to x; on equal distances the line
// stays (two lines of one join).
void MoveNearerEnd(LINE* l, const DPT& x) {
    const double ds = Distance(StartOf(*l), x), de = Distance(EndOf(*l), x);
    if (ds < de) {
        l->x1 = x.x, l->y1 = x.y;
    } else if (de < ds) {
        l->x2 = x.x, l->y2 = x.y;
    }
}

// The first end when strictly nearer to x, else the second (a line
// meeting an arc).
void MoveEndTo(LINE* l, const DPT& x) {
    if (Distance(StartOf(*l), x) < Distance(EndOf(*l), x)) {
        l->x1 = x.x, l->y1 = x.y;
    } else {
        l->x2 = x.x, l->y2 = x.y;
    }
    Renew(l);
}

void MoveArcEnd(CIRL* c, const DPT& x) {
    DPT s{}, e{};
    GetCircleSpt(c, &s);
    GetCircleEpt(c, &e);
    const double a = NormalAngle(std::atan2(x.y - c->y, x.x - c->x));
    if (Distance(s, x) < Distance(e, x)) {
        c->start = a;
    } else {
        c->end = a;
    }
}

bool SameAngle(double a, double b) {
    const double d = NormalAngle(a - b);
    return d <= kSameAngle || d >= 2 * korvo_math::kPi - kSameAngle;
}

// Pick point k on the window.
POINT PickOnWindow(int k) {
    const DPT w = PointToWindow(DPT{g_state.pick[k].x, g_state.pick[k].y}, g_state.pick[k].header.group);
    return POINT{static_cast<LONG>(std::lround(w.x)), static_cast<LONG>(std::lround(w.y))};
}
DPT PickOnBase(int k) { return DPT{g_state.pick[k].x, g_state.pick[k].y}; }

bool LineHit(const LINE& base, int k) {
    CZemInfo zem;
    const LINE shown = ToWindow(base);
    DPT end{};
    return zem.IsLine(PickOnWindow(k), &shown, &end) != 0;
}
bool CircleHit(const CIRL& base, int k) {
    CZemInfo zem;
    const CIRL shown = ToWindow(base);
    return zem.IsCircle(PickOnWindow(k), &shown) != 0;
}

// Of two pieces of a cut figure, the one a pick point hits; `second` when
// both are; the one nearer to a pick point when neither is.
template <typename R, typename Hit, typename Near>
R KeptPiece(const R& first, const R& second, Hit hit, Near nearness) {
    bool h1 = false, h2 = false;
    for (int k = 0; k < 2; ++k) {
        h1 = h1 || hit(first, k);
        h2 = h2 || hit(second, k);
    }
    if (h1 != h2) return h1 ? first : second;
    if (h1) return second;
    return nearness(first) < nearness(second) ? first : second;
}

// Nearest distance of the picks from a base figure.
double LineNearness(const LINE& l) {
    return std::min(DistanceToSegment(PickOnBase(0), l), DistanceToSegment(PickOnBase(1), l));
}
double CircleNearness(const CIRL& c) {
    return std::min(DistanceToArc(PickOnBase(0), c), DistanceToArc(PickOnBase(1), c));
}

// The circle met at x by the unite rule: drawn out to x off its span, kept
// at an end, cut at x inside its span into the piece picked.
CIRL UnitedCircle(const CIRL& c, const DPT& x) {
    CIRL out = c;
    switch (PtOnCircle(&x, &c)) {
        case 0: MoveArcEnd(&out, x); return out;
        case 4: return out;
        default: break;
    }
    const double a = NormalAngle(std::atan2(x.y - c.y, x.x - c.x));
    // A cut right at an end would leave an arc of no span, which the
    // drawing reads as a whole circle.
    if (SameAngle(a, c.start) || SameAngle(a, c.end)) return out;
    CIRL first = c, second = c;
    first.start = a;   // [a, end]
    second.end = a;    // [start, a]
    return KeptPiece(first, second, CircleHit, CircleNearness);
}

// The candidate nearer to the first pick; the second on equal distances.
DPT NearerToFirstPick(const DPT cand[2]) {
    const DPT p = PickOnBase(0);
    return Distance(cand[0], p) < Distance(cand[1], p) ? cand[0] : cand[1];
}

void ForgetHovers() {
    if (g_state.hover_line && !Listed(g_state.hovered_line.header.id, LineIds())) MarkLine(2, g_state.hovered_line);
    if (g_state.hover_circle && !Listed(g_state.hovered_circle.header.id, CircleIds())) {
        MarkCircle(2, g_state.hovered_circle);
    }
    g_state.hover_line = g_state.hover_circle = false;
    g_state.hovered_line = LINE{};
    g_state.hovered_circle = CIRL{};
}

}  // namespace

JoinHooks& JoinMenuHooks() { return g_hooks; }
void ResetJoinHooks() { g_hooks = JoinHooks{}; }

int CJoinCommand::Variant() { return g_state.variant; }
int CJoinCommand::PickedLines() { return Lines(); }
int CJoinCommand::PickedCircles() { return Circles(); }

// ---- The contract ----

int CJoinCommand::Start(int id) {
    if (id != kJoin && id != kUnite) return 0;
    if (CWorkList::data.mode == id) return 1;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_state = JoinState{};
    g_state.variant = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

int CJoinCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    std::function<int(int, int)> popup;
    if (g_hooks.popup) popup = [](int px, int py) { return g_hooks.popup(px, py, g_state.variant); };
    return RouteMouse(message, x, y, [this] { Hover(); }, [this] { Pick(); }, popup, [this] { Cancel(); });
}

void CJoinCommand::Hover() {
    ForgetHovers();
    CCornerPicks picks;
    const POINT at{cursor_x_, cursor_y_};
    LINE line{};
    CIRL circle{};
    if (picks.HoverLine(at, LineIds(), &line)) {
        g_state.hover_line = true;
        g_state.hovered_line = line;
        MarkLine(1, line);
    } else if (picks.HoverCircle(at, CircleIds(), &circle)) {
        g_state.hover_circle = true;
        g_state.hovered_circle = circle;
        MarkCircle(1, circle);
    } else {
        HoverGuide(cursor_x_, cursor_y_);
        return;
    }
    CNavigate::UnPrtMessage();
}

void CJoinCommand::Pick() {
    WRK_LST& w = CWorkList::data;
    const POINT at{cursor_x_, cursor_y_};
    const DPT click{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    // One click near a line and a circle takes both while nothing is
    // picked; a pair is never joined by a third figure.
    LINE near_line{};
    if (Lines() + Circles() < 2 && GetNearLine(at, &near_line) == 1 && PlainEditable(near_line.header) &&
        !Listed(near_line.header.id, LineIds())) {
        const int n = Lines();
        PTDT& p = g_state.pick[Lines() + Circles()];
        p = PTDT{};
        p.header.group = near_line.header.group;
        const DPT base = PointToBase(click, near_line.header.group);
        p.x = base.x, p.y = base.y;
        w.line[n] = ToBase(near_line);
        w.pos.count[kLineKind] = n + 1;
        SetZeroPointer(&w.pos);
        SaveLine();
        if (g_state.hover_line && g_state.hovered_line.header.id == w.line[n].header.id) g_state.hover_line = false;
        MarkLine(2, w.line[n]);
        SelectLine(1, w.line[n]);
    }
    CIRL near_circle{};
    if (Lines() + Circles() < 2 && GetNearCircle(at, &near_circle) == 1 && PlainEditable(near_circle.header) &&
        !Listed(near_circle.header.id, CircleIds())) {
        const int n = Circles();
        PTDT& p = g_state.pick[Lines() + Circles()];
        p = PTDT{};
        p.header.group = near_circle.header.group;
        const DPT base = PointToBase(click, near_circle.header.group);
        p.x = base.x, p.y = base.y;
        w.cirl[n] = ToBase(near_circle);
        w.pos.count[kCircleKind] = n + 1;
        SetZeroPointer(&w.pos);
        SaveCircle();
        if (g_state.hover_circle && g_state.hovered_circle.header.id == w.cirl[n].header.id) {
            g_state.hover_circle = false;
        }
        MarkCircle(2, w.cirl[n]);
        SelectCircle(1, w.cirl[n]);
    }
    if (Lines() + Circles() == 2) {
        RunPair();
        g_state.hover_line = g_state.hover_circle = false;
        g_state.hovered_line = LINE{};
        g_state.hovered_circle = CIRL{};
    }
}

void CJoinCommand::RunPair() {
    const bool join = g_state.variant == kJoin;
    if (Lines() == 2) {
        if (join) {
            JoinLines();
        } else {
            UniteLines();
        }
    } else if (Lines() == 1) {
        LineCircle(join);
    } else {
        CirclePair(join);
    }
    Cancel();
}

void CJoinCommand::TakeMarksOff() {
    for (int i = 0; i < Lines() && i < 2; ++i) SelectLine(2, CWorkList::data.line[i]);
    for (int i = 0; i < Circles() && i < 2; ++i) SelectCircle(2, CWorkList::data.cirl[i]);
}

// ---- Two lines, on the window ----

namespace {

// The crossing of the two lines as the segments' crossing finds it; false
// when there is none (parallel lines).
bool WindowCrossing(const LINE& a, const LINE& b, DPT* x, int* common) {
    DPT out[4];
    const double none = std::numeric_limits<double>::quiet_NaN();
    for (DPT& p : out) p = DPT{none, none};
    *common = PtCrsLineLine(&a, &b, out);
    if (!std::isfinite(out[0].x) || !std::isfinite(out[0].y)) return false;
    *x = out[0];
    return true;
}

// Two lines on one straight line as one: from the far end of the first to
// the far end of the second, with the first one's header.
LINE Merged(const LINE& first, const DPT& a, const DPT& b) {
    LINE l = first;
    l.x1 = a.x, l.y1 = a.y;
    l.x2 = b.x, l.y2 = b.y;
    return l;
}

// Two separate lines on one straight line: their far ends, through the
// middle of the gap between them.
void GapEnds(const LINE& d1, const LINE& d2, DPT* a, DPT* b) {
    const DPT inner1 = Distance(StartOf(d1), Mid(StartOf(d2), EndOf(d2))) <
                               Distance(EndOf(d1), Mid(StartOf(d2), EndOf(d2)))
                           ? StartOf(d1)
                           : EndOf(d1);
    const DPT inner2 = Distance(StartOf(d2), inner1) < Distance(EndOf(d2), inner1) ? StartOf(d2) : EndOf(d2);
    const DPT gap = Mid(inner1, inner2);
    *a = FarEnd(d1, gap);
    *b = FarEnd(d2, gap);
}

}  // namespace

// The picked pair on the window: the lines as the drawing holds them and
// as shown, their crossing (when the lines are not parallel) and whether
// they lie separately on one straight line.
struct CJoinCommand::WindowPair {
    LINE original[2];
    LINE shown[2];
    DPT x;
    int common;
    bool crossing;
    bool straight;
};

CJoinCommand::WindowPair CJoinCommand::PairOnWindow() {
    WindowPair p{};
    p.original[0] = CWorkList::data.line[0];
    p.original[1] = CWorkList::data.line[1];
    TakeMarksOff();
    p.shown[0] = ToWindow(p.original[0]);
    p.shown[1] = ToWindow(p.original[1]);
    p.crossing = WindowCrossing(p.shown[0], p.shown[1], &p.x, &p.common);
    p.straight = !p.crossing && OnOneStraightLine(p.shown[0], p.shown[1]);
    return p;
}

// Two lines on one straight line become one: separate ones across their
// gap, touching or crossing ones when the middle of their far ends is the
// crossing. False when the pair is no such pair.
bool CJoinCommand::MergeStraight(const WindowPair& p, std::vector<LINE>* results) {
    DPT a{}, b{};
    if (p.straight) {
        GapEnds(p.shown[0], p.shown[1], &a, &b);
    } else {
        a = FarEnd(p.shown[0], p.x);
        b = FarEnd(p.shown[1], p.x);
        const DPT m = Mid(a, b);
        if (!SamePoint(&m, &p.x)) return false;
    }
    results->push_back(Merged(p.shown[0], a, b));
    return true;
}

// The picked lines replaced by `results` (window pixels).
void CJoinCommand::CommitLines(const WindowPair& p, const std::vector<LINE>& results) {
    std::vector<LINE> based;
    for (const LINE& l : results) {
        LINE r = ToBase(l);
        Renew(&r);
        based.push_back(r);
    }
    CCornerPicks picks;
    picks.Replace({p.original[0], p.original[1]}, {}, based, {});
}

void CJoinCommand::JoinLines() {
    WindowPair p = PairOnWindow();
    if (p.common == 1 || (!p.crossing && !p.straight)) {
        RefuseBeep();
        return;
    }
    std::vector<LINE> results;
    if (!MergeStraight(p, &results)) {
        for (LINE& l : p.shown) {
            if (PtOnLine(&p.x, &l) == 0) MoveNearerEnd(&l, p.x);
            results.push_back(l);
        }
    }
    CommitLines(p, results);
}

void CJoinCommand::UniteLines() {
    WindowPair p = PairOnWindow();
    if (!p.crossing && !p.straight) {
        RefuseBeep();
        return;
    }
    std::vector<LINE> results;
    if (!MergeStraight(p, &results)) {
        const DPT x = p.x;
        const int on[2] = {PtOnLine(&x, &p.shown[0]), PtOnLine(&x, &p.shown[1])};
        // Lines that reach the crossing or stop short of it first ...
        for (int i = 0; i < 2; ++i) {
            if (on[i] != 1) {
                MoveNearerEnd(&p.shown[i], x);
                results.push_back(p.shown[i]);
            }
        }
        // ... then lines that run past it, cut there, each keeping the
        // piece its own pick hits.
        CZemInfo zem;
        for (int i = 0; i < 2; ++i) {
            if (on[i] != 1) continue;
            const LINE& d = p.shown[i];
            LINE first = d, second = d;
            first.x1 = x.x, first.y1 = x.y;  // [X, first end]
            first.x2 = d.x1, first.y2 = d.y1;
            second.x1 = x.x, second.y1 = x.y;  // [X, second end]
            const POINT pick = PickOnWindow(i);
            const DPT pick_at{static_cast<double>(pick.x), static_cast<double>(pick.y)};
            DPT end{};
            const bool h1 = zem.IsLine(pick, &first, &end) != 0;
            const bool h2 = zem.IsLine(pick, &second, &end) != 0;
            LINE kept = second;
            if (h1 && !h2) {
                kept = first;
            } else if (!h1 && !h2 && DistanceToSegment(pick_at, first) < DistanceToSegment(pick_at, second)) {
                kept = first;
            }
            results.push_back(kept);
        }
    }
    CommitLines(p, results);
}

// ---- A line and a circle, two circles, in base millimetres ----

void CJoinCommand::LineCircle(bool join) {
    const LINE line = CWorkList::data.line[0];
    const CIRL circle = CWorkList::data.cirl[0];
    TakeMarksOff();
    DPT cand[2];
    if (LineCircleCandidates(line, circle, cand) == 0) return;
    DPT met[6];
    if (join && PtCrsLineCircle(&line, &circle, met) >= 1) return;
    bool reaches = false;
    for (const DPT& c : cand) reaches = reaches || PtOnLine(&c, &line) != 0 || PtOnCircle(&c, &circle) != 0;
    const DPT x = NearerToFirstPick(cand);
    if (!join || !reaches) {
        UniteLineCircle(line, circle, x);
        return;
    }
    std::vector<LINE> old_lines, new_lines;
    std::vector<CIRL> old_circles, new_circles;
    if (PtOnLine(&x, &line) == 0) {
        LINE l = line;
        MoveEndTo(&l, x);
        old_lines.push_back(line);
        new_lines.push_back(l);
    }
    // A whole circle holds every point of itself: it is never changed.
    if (PtOnCircle(&x, &circle) == 0) {
        CIRL c = circle;
        MoveArcEnd(&c, x);
        old_circles.push_back(circle);
        new_circles.push_back(c);
    }
    CCornerPicks picks;
    picks.Replace(old_lines, old_circles, new_lines, new_circles);
}

void CJoinCommand::UniteLineCircle(const LINE& line, const CIRL& circle, const DPT& x) {
    LINE l = line;
    // Only a crossing inside the line cuts it; at an end the end stays.
    if (PtOnLine(&x, &line) == 1) {
        LINE first = line, second = line;
        first.x2 = x.x, first.y2 = x.y;   // [first end, X]
        second.x1 = x.x, second.y1 = x.y;  // [X, second end]
        l = KeptPiece(first, second, LineHit, LineNearness);
    } else {
        MoveEndTo(&l, x);
    }
    Renew(&l);
    const CIRL c = UnitedCircle(circle, x);
    CCornerPicks picks;
    picks.Replace({line}, {circle}, {l}, {c});
}

void CJoinCommand::CirclePair(bool join) {
    const CIRL c0 = CWorkList::data.cirl[0];
    const CIRL c1 = CWorkList::data.cirl[1];
    TakeMarksOff();
    DPT cand[2];
    if (CircleCircleCandidates(c0, c1, cand) == 0) return;
    DPT met[6];
    if (join && PtCrsCircleCircle(&c0, &c1, met) >= 1) return;
    bool reaches = false;
    for (const DPT& c : cand) reaches = reaches || PtOnCircle(&c, &c0) != 0 || PtOnCircle(&c, &c1) != 0;
    const DPT x = NearerToFirstPick(cand);
    if (!join || !reaches) {
        UniteCircles(c0, c1, x);
        return;
    }
    // One circle is drawn out to the crossing: the second when it does not
    // reach it, else the first.
    const CIRL* changed = nullptr;
    if (PtOnCircle(&x, &c0) == 0) changed = &c0;
    if (PtOnCircle(&x, &c1) == 0) changed = &c1;
    // A crossing on both within the tolerances needs no change.
    if (changed == nullptr) return;
    CIRL result = *changed;
    MoveArcEnd(&result, x);
    CCornerPicks picks;
    picks.Replace({}, {*changed}, {}, {result});
}

void CJoinCommand::UniteCircles(const CIRL& c0, const CIRL& c1, const DPT& x) {
    const CIRL r0 = UnitedCircle(c0, x);
    const CIRL r1 = UnitedCircle(c1, x);
    CCornerPicks picks;
    picks.Replace({}, {c0, c1}, {}, {r0, r1});
}

// ---- Menu, reset, guide, repaint ----

int CJoinCommand::OnPopup(unsigned id) {
    switch (id) {
        case kJoinItem: g_state.variant = kJoin; return 1;
        case kUniteItem: g_state.variant = kUnite; return 1;
        case kReset: return Cancel();
        case kIdleItem: return 1;
        default: return CommonPopupItem(id, kPen, false, g_hooks.start_command);
    }
}

int CJoinCommand::Cancel() {
    ForgetHovers();
    TakeMarksOff();
    CZemInfo::ms.state = 0;
    ClearBuffer();
    return 1;
}

int CJoinCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CJoinCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    std::strncpy(text, "２つの図形を選択してください。", 199);
    text[199] = '\0';
    return 1;
}

int CJoinCommand::Redraw(CDC* dc) {
    if (dc == nullptr || Lines() + Circles() == 0) return 0;
    for (int i = 0; i < Lines() && i < 2; ++i) SelectLine(1, CWorkList::data.line[i], dc);
    for (int i = 0; i < Circles() && i < 2; ++i) SelectCircle(1, CWorkList::data.cirl[i], dc);
    return 1;
}

void InstallJoinMenu() {
    g_hooks.popup = [](int x, int y, int variant) {
        return TrackCommandPopup(kJoinMenu, x, y, [variant](CMenu& popup) {
            popup.CheckMenuItem(CJoinCommand::kJoinItem,
                                MF_BYCOMMAND | (variant == CJoinCommand::kJoin ? MF_CHECKED : MF_UNCHECKED));
            popup.CheckMenuItem(CJoinCommand::kUniteItem,
                                MF_BYCOMMAND | (variant == CJoinCommand::kUnite ? MF_CHECKED : MF_UNCHECKED));
        });
    };
    g_hooks.start_command = StartInterruptCommand;
}
