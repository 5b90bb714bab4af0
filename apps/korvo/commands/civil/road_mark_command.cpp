#include "civil/road_mark_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "PenSpec/PenSpec.h"
#include "RouteList/RouteList.h"
#include "civil/civil_group.h"
#include "civil/step_guide.h"
#include "civil/step_reset.h"
#include "clothoidset/clothoidset.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "listcommon/figures.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "polyset/polyset.h"
#include "shared/command_shared.h"
#include "shared/line_under_cursor.h"
#include "shared/module_pen.h"
#include "shared/undo_step.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

using C = CRoadScaleCommand;
using Run = std::vector<DPT>;

constexpr const char* kPenName = "道路メモリ";
constexpr int kHoverTag = 1;

// The chain picked so far. The polylines before `current` are closed; the
// one at `current` is being extended (empty after an arc).
struct Chain {
    std::vector<Run> polylines{Run{}};
    size_t current = 0;
    std::vector<CIRL> arcs;
    DPT end{};
    int last = C::kNothing;
    // A pick that would pass a capacity.
    bool overflow = false;
    // The polylines and clothoids the chain holds, by their list places.
    std::vector<int32_t> polylines_taken, clothoids_taken;

    Run& T() { return polylines[current]; }
    void Push(const DPT& p) {
        if (T().size() >= static_cast<size_t>(C::kMaxVertices)) {
            overflow = true;
            return;
        }
        T().push_back(p);
    }
    void Close() {
        if (polylines.size() >= static_cast<size_t>(C::kMaxPolylines)) {
            overflow = true;
            return;
        }
        polylines.emplace_back();
        ++current;
    }
    void TakeArc(const CIRL& arc) {
        if (arcs.size() >= static_cast<size_t>(C::kMaxArcs)) {
            overflow = true;
            return;
        }
        arcs.push_back(arc);
    }
};

struct RoadState {
    int step = C::kStepParameters;
    RoadMarkParameters parameters{};
    H_FIG header{};
    DPT start{};
    Chain chain;
    LINE rubber{};
};
RoadState g;
ModulePen g_pen;
CFeedback g_shown;
RoadMarkDialogHooks g_hooks;

void ShowDialog(int mode) {
    if (g_hooks.show) g_hooks.show(mode);
}

// Points further apart in x or y than SamePoint's reach are told apart
// without its distance: the hover compares the chain's end with both ends of
// every polyline on each move.
bool Same(const DPT& a, const DPT& b) {
    constexpr double kReach = 0.1;
    if (std::fabs(a.x - b.x) > kReach || std::fabs(a.y - b.y) > kReach) return false;
    return SamePoint(&a, &b) != 0;
}

DPT ArcStart(const CIRL& c) {
    DPT p{};
    GetCircleSpt(&c, &p);
    return p;
}
DPT ArcEnd(const CIRL& c) {
    DPT p{};
    GetCircleEpt(&c, &p);
    return p;
}
// The end of `c` that is not `at` (its start when `at` is its end).
DPT OtherEnd(const CIRL& c, const DPT& at) { return Same(ArcStart(c), at) ? ArcEnd(c) : ArcStart(c); }
bool ArcTouches(const CIRL& c, const DPT& at) { return Same(ArcStart(c), at) || Same(ArcEnd(c), at); }

// The vertices of a polyline or clothoid of its list.
struct Vertices {
    const DPT* points;
    int32_t count;
};
Vertices PolylineVertices(int32_t i) { return {CPolyList::data[i].points, CPolyList::data[i].count}; }
Vertices ClothoidVertices(int32_t i) { return {CClosoidList::data[i].points, CClosoidList::data[i].head.point_count}; }

bool Used(const std::vector<int32_t>& used, int32_t i) { return std::find(used.begin(), used.end(), i) != used.end(); }

// Of the `count` runs of a list, the first not in the chain yet that begins
// at `q` appended in its order, else the first that ends there turned: the
// run appended begins at q. One the chain holds already is not taken again:
// the walk would run back along it.
bool TakeTouching(const DPT& q, int32_t count, Vertices (*run)(int32_t), std::vector<int32_t>* used, Chain* chain) {
    for (bool turned : {false, true}) {
        for (int32_t i = 0; i < count; ++i) {
            const Vertices v = run(i);
            if (v.points == nullptr || v.count <= 0 || Used(*used, i)) continue;
            if (!Same(turned ? v.points[v.count - 1] : v.points[0], q)) continue;
            for (int32_t k = 0; k < v.count; ++k) chain->Push(v.points[turned ? v.count - 1 - k : k]);
            used->push_back(i);
            return true;
        }
    }
    return false;
}

// The first polyline touching `q` (the list's order, not what lies under
// the cursor), else the first clothoid.
bool AppendTouching(const DPT& q, Chain* chain) {
    return TakeTouching(q, CPolyList::data != nullptr ? CPolyList::No : 0, PolylineVertices, &chain->polylines_taken,
                        chain) ||
           TakeTouching(q, CClosoidList::data != nullptr ? CClosoidList::No : 0, ClothoidVertices,
                        &chain->clothoids_taken, chain);
}

// The place of the first polyline not in `taken` with vertices at both
// ends of `l`; -1 when none.
int32_t PolylineOf(const LINE& l, const std::vector<int32_t>& taken) {
    const DPT a = StartOf(l), b = EndOf(l);
    for (int32_t i = 0; CPolyList::data != nullptr && i < CPolyList::No; ++i) {
        const POLY& p = CPolyList::data[i];
        if (p.points == nullptr || p.count <= 0 || Used(taken, i)) continue;
        bool has_a = false, has_b = false;
        for (int32_t k = 0; k < p.count; ++k) {
            has_a = has_a || Same(p.points[k], a);
            has_b = has_b || Same(p.points[k], b);
        }
        if (has_a && has_b) return i;
    }
    return -1;
}

// Whether `l` is a piece between two sampled points of a clothoid.
bool ClothoidPiece(const LINE& l) {
    if (l.header.flag == C::kClothoidKind) return true;
    const DPT a = StartOf(l), b = EndOf(l);
    for (int32_t i = 0; CClosoidList::data != nullptr && i < CClosoidList::No; ++i) {
        const CLOSOID& c = CClosoidList::data[i];
        for (int32_t k = 1; c.points != nullptr && k < c.head.point_count; ++k) {
            if (Same(c.points[k - 1], a) && Same(c.points[k], b)) return true;
        }
    }
    return false;
}

// A picked line: a clothoid's piece is refused (its whole curve joins by
// its ends); a polyline's piece (the display list shows a polyline as its
// pieces, with the polyline's own header) brings the first polyline with
// vertices at both its ends, in its stored order; a plain line adds its far
// end to a run ending at one of its ends.
bool AppendPickedLine(const LINE& l, Chain* chain) {
    if (ClothoidPiece(l)) return false;
    const int32_t i = PolylineOf(l, chain->polylines_taken);
    if (i >= 0) {
        const POLY& p = CPolyList::data[i];
        for (int32_t k = 0; k < p.count; ++k) chain->Push(p.points[k]);
        chain->polylines_taken.push_back(i);
        return true;
    }
    if (l.header.flag == C::kPolylineKind || chain->T().empty()) return false;
    const DPT a = StartOf(l), b = EndOf(l);
    const DPT v = chain->T().back();
    if (Same(v, a)) {
        chain->Push(b);
        return true;
    }
    if (Same(v, b)) {
        chain->Push(a);
        return true;
    }
    return false;
}

// The station's label as a text record.
S_WORD LabelWord(const TEXT& label) { return listcommon::WordOf(label); }

}  // namespace

RoadMarkDialogHooks& RoadMarkHooks() { return g_hooks; }
void ResetRoadMarkHooks() { g_hooks = RoadMarkDialogHooks{}; }

CFeedback& CRoadScaleCommand::Feedback() { return g_shown; }
int CRoadScaleCommand::Step() { return g.step; }
DPT CRoadScaleCommand::ChainEnd() { return g.chain.end; }
std::vector<std::vector<DPT>> CRoadScaleCommand::Polylines() { return g.chain.polylines; }
std::vector<CIRL> CRoadScaleCommand::Arcs() { return g.chain.arcs; }
int CRoadScaleCommand::LastPiece() { return g.chain.last; }

int CRoadScaleCommand::ApplyParameters(const RoadMarkParameters& p) {
    const double sizes[] = {p.pitch, p.tick, p.text_width, p.text_height};
    for (double v : sizes) {
        if (!std::isfinite(v) || !(v > 0) || !std::isfinite(v * 1000)) {
            RefuseBeep();
            return 0;
        }
    }
    if (p.font < 0) {
        RefuseBeep();
        return 0;
    }
    g_shown.TakeOff();
    g = RoadState{};
    g.parameters = p;
    g.parameters.pitch = p.pitch * 1000;
    g.step = kStepStart;
    return 1;
}

// The cursor snapped to an end point alone: the group, or -1 with the
// cursor itself, and the point in base coordinates of the road's group.
int CRoadScaleCommand::EndSnap(DPT* p) {
    const B_SNAP saved = CZemInfo::b_snap;
    CZemInfo::b_snap = B_SNAP{};
    CZemInfo::b_snap.end = 1;
    DPT at{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT s{};
    const int group = Snap(POINT{cursor_x_, cursor_y_}, &s);
    CZemInfo::b_snap = saved;
    if (group != -1) at = s;
    *p = ToBase(at.x, at.y, g.header.group);
    return group;
}

// Whether the cursor lies on a polyline or clothoid away from its two ends.
bool CRoadScaleCommand::OnPolylineBody() {
    DPT w{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT s{};
    if (Snap(POINT{cursor_x_, cursor_y_}, &s) != -1) w = s;
    const POINT cursor{cursor_x_, cursor_y_};
    CZemInfo zem;
    std::vector<DPT> shown;
    for (int32_t i = 0; CPolyList::data != nullptr && i < CPolyList::No; ++i) {
        const POLY& p = CPolyList::data[i];
        if (p.points == nullptr || p.count <= 0) continue;
        shown.assign(static_cast<size_t>(p.count), DPT{});
        POLY d = p;
        d.points = shown.data();
        if (zem.BasToDspPolyline(&p, &d) != 1 || zem.IsPolyline(cursor, &d) == 0) continue;
        const DPT at = ToBase(w.x, w.y, p.header.group);
        if (!Same(at, p.points[0]) && !Same(at, p.points[p.count - 1])) return true;
    }
    for (int32_t i = 0; CClosoidList::data != nullptr && i < CClosoidList::No; ++i) {
        const CLOSOID& c = CClosoidList::data[i];
        const int32_t n = c.head.point_count;
        if (c.points == nullptr || n <= 0) continue;
        shown.assign(static_cast<size_t>(n), DPT{});
        CLOSOID d = c;
        d.points = shown.data();
        if (zem.BasToDspClosoid(&c, &d) != 1 || zem.IsClosoid(cursor, &d) == 0) continue;
        const DPT at = ToBase(w.x, w.y, c.head.header.group);
        if (!Same(at, c.points[0]) && !Same(at, c.points[n - 1])) return true;
    }
    return false;
}

void CRoadScaleCommand::PickStartPoint() {
    DPT s{};
    const int group = Snap(POINT{cursor_x_, cursor_y_}, &s);
    if (group == -1) return;
    const DPT p = ToBase(s.x, s.y, group);
    g.header = CPenSpec::hfig;
    g.header.group = static_cast<int16_t>(group);
    g.start = p;
    g.chain = Chain{};
    g.chain.T().push_back(p);
    g.chain.end = p;
    g.rubber = LINE{};
    g.rubber.header = g.header;
    SetStart(&g.rubber, p);
    SetEnd(&g.rubber, p);
    CZemInfo::ms.state = 1;
    g.step = kStepChain;
}

void CRoadScaleCommand::PickNextFigure() {
    Chain chain = g.chain;
    const int k = chain.last;
    DPT p{};
    const int snapped = EndSnap(&p);
    const bool body = OnPolylineBody();
    const POINT cursor{cursor_x_, cursor_y_};
    CIRL shown_arc{};
    const bool has_arc = GetNearCircle(cursor, &shown_arc) == 1;
    const CIRL arc = has_arc ? ToBase(shown_arc) : CIRL{};
    LINE shown_line{};
    const bool has_line = GetNearLine(cursor, &shown_line) == 1;
    const LINE line = has_line ? ToBase(shown_line) : LINE{};
    const auto as_run = [&](bool taken) {
        if (!taken) return false;
        chain.end = chain.T().back();
        chain.last = kRun;
        return true;
    };
    const auto start_run = [&](const std::function<bool()>& append) {
        chain.T().assign(1, chain.end);
        if (as_run(append())) return true;
        chain.T().clear();
        return false;
    };
    // The snap falls back on a point along a figure when no end lies near;
    // only a figure's end joins the chain as a point of its own.
    const auto figure_end = [&](const DPT& q) {
        if (has_line && (Same(q, StartOf(line)) || Same(q, EndOf(line)))) return true;
        if (has_arc && ArcTouches(arc, q)) return true;
        for (int32_t i = 0; CPolyList::data != nullptr && i < CPolyList::No; ++i) {
            const POLY& pl = CPolyList::data[i];
            for (int32_t v = 0; pl.points != nullptr && v < pl.count; ++v) {
                if (Same(pl.points[v], q)) return true;
            }
        }
        return false;
    };
    bool taken = false;
    if (snapped != -1 && snapped == g.header.group && !body && figure_end(p)) {
        if (chain.T().empty() && k == kArc) chain.Push(chain.end);
        chain.Push(p);
        chain.end = p;
        chain.last = kRun;
        taken = true;
    } else if (k == kNothing && has_arc && ArcTouches(arc, g.start)) {
        chain.T().clear();
        chain.TakeArc(arc);
        chain.end = OtherEnd(arc, g.start);
        chain.last = kArc;
        taken = true;
    } else if (k == kRun && has_arc && !chain.T().empty() && ArcTouches(arc, chain.T().back())) {
        const DPT from = chain.T().back();
        chain.Close();
        chain.TakeArc(arc);
        chain.end = OtherEnd(arc, from);
        chain.last = kArc;
        taken = true;
    } else if (k == kArc && has_arc && ArcTouches(arc, chain.end)) {
        chain.TakeArc(arc);
        chain.end = OtherEnd(arc, chain.end);
        taken = true;
    } else if (k == kNothing && body && as_run(AppendTouching(p, &chain))) {
        taken = true;
    } else if (k == kNothing && has_line && as_run(AppendPickedLine(line, &chain))) {
        taken = true;
    } else if ((k == kNothing || k == kRun) && body && as_run(AppendTouching(chain.end, &chain))) {
        taken = true;
    } else if (k == kRun && has_line && as_run(AppendPickedLine(line, &chain))) {
        taken = true;
    } else if (k == kArc && body) {
        taken = start_run([&] { return AppendTouching(chain.end, &chain); });
    } else if (k == kArc && has_line) {
        taken = start_run([&] { return AppendPickedLine(line, &chain); });
    }
    if (!taken) return;
    // Past a capacity nothing is taken.
    if (chain.overflow) {
        RefuseBeep();
        return;
    }
    g.chain = std::move(chain);
    g_shown.TakeOff();
    SetStart(&g.rubber, g.chain.end);
    SetEnd(&g.rubber, g.chain.end);
}

void CRoadScaleCommand::TrackRubberBand() {
    g_shown.TakeOff();
    CZemInfo::f_dsp.repainted = 0;
    SetEnd(&g.rubber, ToBase(cursor_x_, cursor_y_, g.header.group));
    // The mark paints over the figure, the band inverts: the mark goes on
    // first, so that the band, which comes off first, gives back the mark's
    // pixels, and the mark's removal then the figure's.
    MarkHover();
    g_shown.Line(ToWindow(g.rubber));
}

void CRoadScaleCommand::MarkHover() {
    // The figure a click would take, marked.
    const DPT e = g.chain.end;
    const POINT cursor{cursor_x_, cursor_y_};
    CIRL shown_arc{};
    if (GetNearCircle(cursor, &shown_arc) == 1 && ArcTouches(ToBase(shown_arc), e)) {
        const CIRL base = ToBase(shown_arc);
        g_shown.Figure([base](CDraw& d) { const CIRL s = ToWindow(base); d.MarkCircle(1, &s); },
                       [base](CDraw& d) { const CIRL s = ToWindow(base); d.MarkCircle(2, &s); }, CFeedback::kKept,
                       kHoverTag);
        return;
    }
    LINE shown_line{};
    if (GetNearLine(cursor, &shown_line) == 1) {
        const LINE base = ToBase(shown_line);
        if (Same(StartOf(base), e) || Same(EndOf(base), e)) {
            MarkLineIn(g_shown, base, true, kHoverTag);
            return;
        }
    }
    CZemInfo zem;
    for (int32_t i = 0; CPolyList::data != nullptr && i < CPolyList::No; ++i) {
        const POLY& p = CPolyList::data[i];
        if (p.points == nullptr || p.count <= 0) continue;
        if (!Same(p.points[0], e) && !Same(p.points[p.count - 1], e)) continue;
        auto shown = std::make_shared<std::vector<DPT>>(static_cast<size_t>(p.count));
        POLY d = p;
        d.points = shown->data();
        if (zem.BasToDspPolyline(&p, &d) != 1 || zem.IsPolyline(cursor, &d) == 0) continue;
        g_shown.Figure([d, shown](CDraw& draw) { draw.MarkPolyline(1, &d); },
                       [d, shown](CDraw& draw) { draw.MarkPolyline(2, &d); }, CFeedback::kKept, kHoverTag);
        return;
    }
    for (int32_t i = 0; CClosoidList::data != nullptr && i < CClosoidList::No; ++i) {
        const CLOSOID& c = CClosoidList::data[i];
        const int32_t n = c.head.point_count;
        if (c.points == nullptr || n <= 0) continue;
        if (!Same(c.points[0], e) && !Same(c.points[n - 1], e)) continue;
        auto shown = std::make_shared<std::vector<DPT>>(static_cast<size_t>(n));
        CLOSOID d = c;
        d.points = shown->data();
        if (zem.BasToDspClosoid(&c, &d) != 1 || zem.IsClosoid(cursor, &d) == 0) continue;
        g_shown.Figure([d, shown](CDraw& draw) { draw.MarkClosoid(1, &d); },
                       [d, shown](CDraw& draw) { draw.MarkClosoid(2, &d); }, CFeedback::kKept, kHoverTag);
        return;
    }
}

void CRoadScaleCommand::FinishRoad() {
    g_shown.TakeOff();
    if (!ScreenFresh()) TakeSignsOff(false);
    Chain& chain = g.chain;
    const size_t count = chain.current + (chain.last == kRun ? 1 : 0);
    std::vector<POLY> polylines(count, POLY{});
    for (size_t i = 0; i < count; ++i) {
        polylines[i].count = static_cast<int32_t>(chain.polylines[i].size());
        polylines[i].points = chain.polylines[i].data();
    }
    ROAD road{};
    road.head.header = g.header;
    road.head.pitch = g.parameters.pitch;
    road.head.tick_length = g.parameters.tick;
    road.head.char_width = g.parameters.text_width;
    road.head.char_height = g.parameters.text_height;
    road.head.font = g.parameters.font;
    road.head.start = g.start;
    road.head.end = chain.end;
    road.polyline_count = static_cast<int32_t>(count);
    road.polylines = count > 0 ? polylines.data() : nullptr;
    road.arc_count = static_cast<int32_t>(chain.arcs.size());
    road.arcs = chain.arcs.empty() ? nullptr : chain.arcs.data();
    CRouteList list;
    const bool measured = civil_group::ScalesSound(civil_group::Entry(g.header.group)) && list.MakeRoadScale(&road) == 1;
    std::unique_ptr<ROAD_STATION[]> stations(measured ? road.stations : nullptr);
    const int32_t before = CRouteList::No;
    if (!measured || list.MakeRoad(&road) != 1 || CRouteList::No != before + 1) {
        RefuseBeep();
    } else {
        const ROAD& stored = CRouteList::data[CRouteList::No - 1];
        CUndoStep step;
        step.Add(CUndoStep::kMakes, kObjRoad, &stored);
        step.Commit();
        GetDataFromList();
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        CZemInfo zem;
        for (int32_t i = 0; stored.stations != nullptr && i < stored.head.station_count; ++i) {
            const ROAD_STATION& s = stored.stations[i];
            const S_WORD label = LabelWord(s.label);
            S_WORD shown;
            if (zem.BasToDspWord(&label, &shown) == 1) {
                shown = InCommittedColour(shown);
                draw.Word(&shown);
            }
            LINE tick{};
            tick.header = stored.head.header;
            SetStart(&tick, s.tick_start);
            SetEnd(&tick, s.tick_end);
            LINE line = InCommittedColour(ToWindow(tick));
            draw.Line(&line);
        }
    }
    g = RoadState{};
    CZemInfo::ms.state = 0;
    CWorkList::obj = OBJ_LST{};
    CZemInfo::f_dsp.repainted = 1;
}

// ---- The contract ----

int CRoadScaleCommand::Start(int id) {
    if (id != kCommand) return 0;
    g_shown.TakeOff();
    SyncPen(0);
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g = RoadState{};
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    CZemInfo::f_dsp.repainted = 1;
    ShowDialog(1);
    return 1;
}

int CRoadScaleCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE: {
            if (g.step == kStepChain) TrackRubberBand();
            // The guide finds end points alone while the start is asked for.
            const B_SNAP saved = CZemInfo::b_snap;
            CZemInfo::b_snap = B_SNAP{};
            if (g.step == kStepStart) CZemInfo::b_snap.end = 1;
            NavigationSigns(x, y, false, CZemInfo::ms.state != 0);
            CZemInfo::b_snap = saved;
            return 1;
        }
        case WM_LBUTTONDOWN:
            if (g.step > kStepStart && !ScreenFresh()) TakeSignsOff(false);
            if (g.step == kStepParameters) ShowDialog(1);
            if (g.step == kStepStart) PickStartPoint();
            else if (g.step == kStepChain) PickNextFigure();
            return 1;
        case WM_RBUTTONDOWN:
            g.step == kStepChain ? FinishRoad() : static_cast<void>(Cancel());
            return 1;
        default: return 0;
    }
}

int CRoadScaleCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    if (record->code == kRelease) return Release();
    if (record->code != 901 && record->code != 902) return 0;
    RoadMarkParameters p{};
    if (record->length < static_cast<int32_t>(16 + sizeof p)) return 0;
    std::memcpy(&p, record->payload, sizeof p);
    return ApplyParameters(p);
}

int CRoadScaleCommand::Cancel() {
    ShowDialog(0);
    civil_steps::TakeOffAndForget(g_shown);
    g = RoadState{};
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CRoadScaleCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

// The band and the mark come back with the next move.
int CRoadScaleCommand::Redraw(CDC*) {
    return 1;
}

int CRoadScaleCommand::GetGuide(char* text) {
    static constexpr civil_guide::StepText kGuides[] = {
        {kStepParameters, "パラメータを入力し「ＯＫ」ボタンを押してください。"},
        {kStepStart, "左クリックで始点を選択して下さい。"},
        {kStepChain, "左クリックで隣り合う図形を選択して下さい。右クリックで選択終了です。"},
    };
    return civil_guide::Copy(text, g.step, kGuides);
}

// 0 (the start) makes the road marks' pen current; it stays after the
// command ends. The pen bar's changes do not reach the marks.
int CRoadScaleCommand::SyncPen(int type) {
    if (type == 0) SyncModulePen(g_pen, 0, kPenName, true);
    return 1;
}
