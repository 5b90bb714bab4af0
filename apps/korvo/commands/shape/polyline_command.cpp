#include "shape/polyline_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "shape/temp_log.h"
#include "shared/command_shared.h"
#include "platform/wnd.h"
#include "shared/feedback.h"
#include "shared/figure_append.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;

namespace {

using korvo_math::kPi;
constexpr int kLineKind = 1;    // kind index of lines in the buffer's counts
constexpr int kCircleKind = 2;  // and of circles
constexpr double kTangentReach = 500;  // second point of a constructed tangent
constexpr double kSamePoint = 0.001;

constexpr const char* kLineLog = "POLY_LINE.dat";
constexpr const char* kArcLog = "POLY_CIRL.dat";
constexpr const char* kOrderLog = "POLY_CNT.dat";
constexpr int kLineBytes = static_cast<int>(sizeof(LINE));
constexpr int kArcBytes = static_cast<int>(sizeof(CIRL));
constexpr int kArcEntryBytes = kArcBytes + kLineBytes;  // the arc, then its tangent
constexpr int32_t kLogLine = 1;
constexpr int32_t kLogArc = 2;

// What the preview shows on the screen (inverted).
enum Shown { kNothing, kBand, kArc };

struct PolylineState {
    POLYLINE_PARAM param{};
    LINE guide1{};  // from the arc's end point to its centre
    LINE guide2{};  // from the start point to the centre
    CIRL previous{};
    double last_angle = 0;
    double fixed_angle = 0;  // the absolute direction of a typed angle
    int step = CPolylineCommand::kFirstPoint;
    bool arc_ready = false;  // the current arc exists for the last point computed
};
PolylineState g;
PolylineHooks g_hooks;
// The band or the arc with its two guides, following the cursor.
CFeedback g_shown;

bool Chaining() { return CZemInfo::ms.state == 1; }
// The buffer's counts are packed fields: read and written by value.
int32_t LineCount() { return CWorkList::data.pos.count[kLineKind]; }
int32_t ArcCount() { return CWorkList::data.pos.count[kCircleKind]; }
void SetLineCount(int32_t n) { CWorkList::data.pos.count[kLineKind] = n; }
void SetArcCount(int32_t n) { CWorkList::data.pos.count[kCircleKind] = n; }
bool LineFamily(int kind) { return (kind & 0x10) != 0; }
bool ArcFamily(int kind) { return (kind & 0x20) != 0; }

DPT S() { return StartOf(g.param.line); }
DPT E() { return EndOf(g.param.line); }
void SetS(const DPT& p) { SetStart(&g.param.line, p); }
void SetE(const DPT& p) { SetEnd(&g.param.line, p); }
double Direction(const DPT& from, const DPT& to) { return std::atan2(to.y - from.y, to.x - from.x); }
double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }
DPT PointOnArc(const CIRL& c, double angle) { return Along(DPT{c.x, c.y}, c.radius, angle); }
double Normalised(double angle) {
    double a = std::fmod(angle, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    return a;
}
// The line's own length and direction, from its ends.
void Measure(LINE* l) {
    l->length = std::hypot(l->x2 - l->x1, l->y2 - l->y1);
    l->angle = std::atan2(l->y2 - l->y1, l->x2 - l->x1);
}
bool Zero(const LINE& l) { return l.x1 == 0 && l.y1 == 0 && l.x2 == 0 && l.y2 == 0; }

void ClearArc() {
    g.param.arc = CIRL{};
    g.guide1 = LINE{};
    g.guide2 = LINE{};
    g.arc_ready = false;
}

void ShowDialog() {
    if (g_hooks.show) g_hooks.show(g.param);
}
void HideTheDialog() {
    if (g_hooks.hide) g_hooks.hide();
}

// ---- The logs ----

void DeleteLogs() {
    for (const char* name : {kLineLog, kArcLog, kOrderLog}) DeleteTempLog(name);
}

// The segment order: entry t (from 1) is the kind of segment t.
bool LogOrder(int32_t t, int32_t kind) {
    return WriteTempLog(kOrderLog, false, true, t, 4LL * t, &kind, sizeof kind);
}

// ---- Drawing ----

void DrawLine(CDraw& draw, const LINE& base, int how) {
    CZemInfo zem;
    LINE shown = base;
    zem.BasToDspLine(&base, &shown);
    shown = InColourFor(shown, how);
    draw.Line(&shown);
}

void DrawArc(CDraw& draw, const CIRL& base, int how) {
    CZemInfo zem;
    CIRL shown = base;
    zem.BasToDspCircle(&base, &shown);
    shown = InColourFor(shown, how);
    draw.Circle(&shown);
}

void DrawFigure(const LINE* line, const CIRL* arc, int how) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    if (line != nullptr) DrawLine(draw, *line, how);
    if (arc != nullptr) DrawArc(draw, *arc, how);
}

}  // namespace

PolylineHooks& PolylineDialogHooks() { return g_hooks; }
void ResetPolylineHooks() { g_hooks = PolylineHooks{}; }

CFeedback& CPolylineCommand::Feedback() { return g_shown; }
int CPolylineCommand::Step() { return g.step; }
const POLYLINE_PARAM& CPolylineCommand::Param() { return g.param; }
int CPolylineCommand::ChainLines() { return LineCount(); }
std::string CPolylineCommand::LogPath(const char* name) { return TempLogPath(name); }

DPT CPolylineCommand::Cursor() const { return ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group); }

// ---- Feedback ----

void CPolylineCommand::Show(int shown) {
    if (shown == kBand) g_shown.Line(ToWindow(g.param.line));
    if (shown == kArc) {
        g_shown.Circle(ToWindow(g.param.arc));
        g_shown.Line(ToWindow(g.guide1));
        g_shown.Line(ToWindow(g.guide2));
    }
}

// The preview leaves the screen (inverted off again: painting it in the
// background colour would also wipe the figures it crosses).
void CPolylineCommand::TakeOff() {
    const bool shown = !g_shown.Empty() && !ScreenFresh();
    g_shown.TakeOff();
    if (shown) CZemInfo::f_dsp.repainted = 1;
}

void CPolylineCommand::ShowData() {
    if (g_hooks.view) g_hooks.view(g.param);
}

// ---- Arcs ----

// The arc's direction: counter-clockwise from S to E, or from E to S. Right
// after a tangent was given (`first`) the tangent's direction decides;
// after an arc the previous arc does, so that the chain turns on smoothly.
void CPolylineCommand::Orient(const DPT& s, const DPT& e, const DPT& c, bool first) {
    bool from_s = true;
    if (first) {
        const double theta_r = Direction(StartOf(g.param.tangent), EndOf(g.param.tangent));
        const double theta_c = Direction(s, e);
        from_s = (theta_r >= 0 && (theta_c > theta_r || theta_c < theta_r - kPi)) ||
                 (theta_r < 0 && theta_r <= theta_c && theta_c <= theta_r + kPi);
    } else {
        const DPT p0 = PointOnArc(g.previous, g.previous.start);
        const bool at_previous_start = Distance(p0, s) <= kSamePoint;
        LINE centres{};
        SetStart(&centres, DPT{g.previous.x, g.previous.y});
        SetEnd(&centres, c);
        const bool between = PtOnLine(&s, &centres) == 1;
        from_s = between ? at_previous_start : !at_previous_start;
    }
    CIRL& arc = g.param.arc;
    arc.start = Normalised(Direction(c, from_s ? s : e));
    arc.end = Normalised(Direction(c, from_s ? e : s));
}

// The arc from S to e tangent at S to the reference tangent: its centre
// lies on the normal of the tangent at S and on the bisector of the chord.
// False when they do not cross (the chord runs along the tangent).
bool CPolylineCommand::TangentArc(const DPT& e) {
    const DPT s = S();
    const DPT r1 = StartOf(g.param.tangent);
    const DPT r2 = EndOf(g.param.tangent);
    const double tl = Distance(r1, r2);
    const DPT chord{e.x - s.x, e.y - s.y};
    if (tl == 0) return false;
    const DPT n{-(r2.y - r1.y) / tl, (r2.x - r1.x) / tl};
    const double across = chord.x * n.x + chord.y * n.y;
    const double chord2 = chord.x * chord.x + chord.y * chord.y;
    if (chord2 == 0 || std::fabs(across) < 1e-9 * std::sqrt(chord2)) return false;
    const double along = chord2 / (2 * across);
    const DPT c{s.x + along * n.x, s.y + along * n.y};
    CIRL& arc = g.param.arc;
    arc.header = CPenSpec::hfig;
    arc.x = c.x;
    arc.y = c.y;
    arc.radius = Distance(s, c);
    SetE(e);
    Orient(s, e, c, g.step == kSegmentPlaced);
    SetStart(&g.guide1, e);
    SetEnd(&g.guide1, c);
    SetStart(&g.guide2, s);
    SetEnd(&g.guide2, c);
    return true;
}

// The arc about the centre taken, counter-clockwise from S to the
// direction of q.
bool CPolylineCommand::CentreArc(const DPT& q) {
    CIRL& arc = g.param.arc;
    const DPT c{arc.x, arc.y};
    if (arc.radius <= 0 || (q.x == c.x && q.y == c.y)) return false;
    arc.header = CPenSpec::hfig;
    arc.start = Normalised(Direction(c, S()));
    arc.end = Normalised(Direction(c, q));
    const DPT e = PointOnArc(arc, arc.end);
    SetE(e);
    SetStart(&g.guide1, e);
    SetEnd(&g.guide1, c);
    SetStart(&g.guide2, S());
    SetEnd(&g.guide2, c);
    return true;
}

// The arc of the typed radius tangent at S on the side of q, ending where
// the ray from S towards q leaves its circle.
bool CPolylineCommand::RadiusArc(const DPT& q) {
    const double d = g.param.length;
    const DPT s = S();
    const DPT r1 = StartOf(g.param.tangent);
    const DPT r2 = EndOf(g.param.tangent);
    const double tl = Distance(r1, r2);
    const double ql = Distance(s, q);
    if (tl == 0 || ql == 0 || !(d > 0)) return false;
    const DPT n{-(r2.y - r1.y) / tl, (r2.x - r1.x) / tl};
    const DPT plus{s.x + d * n.x, s.y + d * n.y};
    const DPT minus{s.x - d * n.x, s.y - d * n.y};
    const DPT c = Distance(plus, q) < Distance(minus, q) ? plus : minus;
    const DPT far{s.x + 2 * d * (q.x - s.x) / ql, s.y + 2 * d * (q.y - s.y) / ql};
    CIRL& arc = g.param.arc;
    arc.header = CPenSpec::hfig;
    arc.x = c.x;
    arc.y = c.y;
    arc.radius = d;
    LINE ray{};
    SetStart(&ray, s);
    SetEnd(&ray, far);
    CIRL whole = arc;
    whole.start = 0;
    whole.end = 0;
    DPT crossings[6];
    const int n_crossings = PtCrsLineCircle(&ray, &whole, crossings);
    DPT e = far;
    if (n_crossings >= 1 && Distance(crossings[0], s) > kSamePoint) {
        e = crossings[0];
    } else if (n_crossings >= 2) {
        e = crossings[1];
    }
    if (Distance(e, s) <= kSamePoint) return false;
    SetE(e);
    Orient(s, e, c, false);
    SetStart(&g.guide1, e);
    SetEnd(&g.guide1, c);
    SetStart(&g.guide2, s);
    SetEnd(&g.guide2, c);
    return true;
}

// ---- The preview ----

void CPolylineCommand::Preview() {
    if (!Chaining()) return;
    TakeOff();
    const int kind = g.param.kind;
    const DPT q = Cursor();
    g.param.line.header = CPenSpec::hfig;
    g.guide1.header = CPenSpec::hfig;
    g.guide1.header.line_kind = 0;
    g.guide2.header = CPenSpec::hfig;
    g.guide2.header.line_kind = 16;
    int shown = kNothing;
    if (kind == kLine || (kind == kTangentArc && g.step <= kFirstSegment)) {
        SetE(q);
        shown = kBand;
    } else if (kind == kAngleLine) {
        LINE construction{};
        SetStart(&construction, S());
        SetEnd(&construction, Along(S(), 100, g.fixed_angle));
        LINE perpendicular{};
        GetVerticalLine(&q, &construction, &perpendicular);
        SetE(EndOf(perpendicular));
        shown = kBand;
    } else if (kind == kLengthLine) {
        SetE(Along(S(), g.param.length, Direction(S(), q)));
        shown = kBand;
    } else if (kind == kTangentArc) {
        g.arc_ready = TangentArc(q);
        shown = g.arc_ready ? kArc : kNothing;
    } else if (kind == kCentreArc && g.step == kArcPlaced) {
        g.arc_ready = CentreArc(q);
        shown = g.arc_ready ? kArc : kNothing;
    } else if (kind == kRadiusArc) {
        g.arc_ready = RadiusArc(q);
        shown = g.arc_ready ? kArc : kNothing;
    }
    if (shown == kBand) {
        Measure(&g.param.line);
        if (kind == kAngleLine) g.param.line.angle = g.fixed_angle;
    }
    if (shown != kNothing) {
        Show(shown);
        CZemInfo::f_dsp.repainted = 0;
    }
    ShowData();
}

// ---- Segments ----

int CPolylineCommand::AddLineSegment(LINE* shown) {
    if (shown == nullptr) return 0;
    CZemInfo zem;
    LINE base = *shown;
    zem.DspToBasLine(shown, &base);
    Measure(&base);
    base.header.id = CFigureAppend::NewLineId();
    const int32_t lines = LineCount();
    const int32_t t = lines + ArcCount() + 1;
    // Logged before it enters the drawing: the end of the chain records
    // what the logs hold, so a segment the logs miss would escape undo.
    if (!WriteTempLog(kLineLog, lines == 0, false, lines + 1, 4 + static_cast<LONGLONG>(kLineBytes) * lines, &base,
                      kLineBytes) ||
        !LogOrder(t, kLogLine)) {
        RefuseBeep();
        return 0;
    }
    CFigureAppend store;
    if (!store.Line(base, shown)) {
        RefuseBeep();
        return 0;
    }
    SetLineCount(LineCount() + 1);
    return 1;
}

int CPolylineCommand::AddArcSegment(CIRL* shown) {
    if (shown == nullptr) return 0;
    CZemInfo zem;
    CIRL base = *shown;
    zem.DspToBasCircle(shown, &base);
    base.header.id = CFigureAppend::NewCircleId();
    const int32_t arcs = ArcCount();
    const int32_t t = LineCount() + arcs + 1;
    char entry[kArcEntryBytes];
    std::memcpy(entry, &base, kArcBytes);
    std::memcpy(entry + kArcBytes, &g.param.tangent, kLineBytes);
    if (!WriteTempLog(kArcLog, arcs == 0, false, arcs + 1, 4 + static_cast<LONGLONG>(kArcEntryBytes) * arcs,
                      entry, kArcEntryBytes) ||
        !LogOrder(t, kLogArc)) {
        RefuseBeep();
        return 0;
    }
    CFigureAppend store;
    if (!store.Circle(base, shown)) {
        RefuseBeep();
        return 0;
    }
    SetArcCount(ArcCount() + 1);
    return 1;
}

// Places the line S->e, its end snapped when a snap point lies in reach of
// its pixel; S moves to the end.
void CPolylineCommand::PlaceLine(DPT e) {
    TakeOff();
    const int group = CPenSpec::hfig.group;
    const DPT w = ToWindow(e, group);
    DPT snapped{};
    if (Snap(POINT{cutup(w.x), cutup(w.y)}, &snapped) != -1) e = ToBase(snapped.x, snapped.y, group);
    if (g.param.kind == kLengthLine || g.param.kind == kAngleLine) g.param.kind = kLine;
    g.step = kSegmentPlaced;
    LINE base{};
    base.header = CPenSpec::hfig;
    SetStart(&base, S());
    SetEnd(&base, e);
    LINE shown = base;
    CZemInfo zem;
    zem.BasToDspLine(&base, &shown);
    if (AddLineSegment(&shown) == 0) {
        SetE(S());
        return;
    }
    DrawFigure(&base, nullptr, kCommitted);
    Measure(&base);
    g.param.line = base;
    g.last_angle = base.angle;
    SetS(e);
    SetE(e);
    CZemInfo::f_dsp.repainted = 1;
}

void CPolylineCommand::CommitArc() {
    if (!g.arc_ready) {
        RefuseBeep();
        return;
    }
    TakeOff();
    CIRL shown = g.param.arc;
    CZemInfo zem;
    zem.BasToDspCircle(&g.param.arc, &shown);
    // An arc by its centre has no tangent it was drawn from.
    const LINE tangent = g.param.tangent;
    if (g.param.kind == kCentreArc) g.param.tangent = LINE{};
    const int placed = AddArcSegment(&shown);
    g.param.tangent = tangent;
    if (placed == 0) return;
    DrawFigure(nullptr, &g.param.arc, kCommitted);
    g.previous = g.param.arc;
    // The tangent at the arc's end: perpendicular to the radius there.
    const DPT e = E();
    const DPT c{g.param.arc.x, g.param.arc.y};
    SetStart(&g.param.tangent, e);
    if (c.y == e.y) {
        SetEnd(&g.param.tangent, DPT{e.x, e.y + kTangentReach});
    } else {
        SetEnd(&g.param.tangent, DPT{e.x + kTangentReach, e.y - kTangentReach * (c.x - e.x) / (c.y - e.y)});
    }
    SetS(e);
    SetE(e);
    g.step = kArcPlaced;
    g.param.kind = kTangentArc;
    ClearArc();
    CZemInfo::f_dsp.repainted = 1;
}

// The chain's last segment out of the drawing; only then out of the logs,
// so that the logs never miss a segment the drawing holds.
int CPolylineCommand::StepBack() {
    if (!Chaining()) {
        RefuseBeep();
        return 0;
    }
    ShowDialog();
    const int32_t lines = LineCount();
    const int32_t arcs = ArcCount();
    const int32_t t = lines + arcs;
    if (t <= 0) {
        RefuseBeep();
        return 0;
    }
    int32_t kind = 0;
    if (!ReadTempLog(kOrderLog, 4LL * t, &kind, sizeof kind) || (kind == kLogLine ? lines : arcs) <= 0) {
        RefuseBeep();
        return 0;
    }
    LINE line{};
    char entry[kArcEntryBytes] = {};
    const bool read = kind == kLogLine
                          ? ReadTempLog(kLineLog, 4 + static_cast<LONGLONG>(kLineBytes) * (lines - 1), &line, kLineBytes)
                          : ReadTempLog(kArcLog, 4 + static_cast<LONGLONG>(kArcEntryBytes) * (arcs - 1), entry,
                                    kArcEntryBytes);
    if (!read || (kind != kLogLine && kind != kLogArc)) {
        RefuseBeep();
        return 0;
    }
    CIRL arc{};
    LINE tangent{};
    std::memcpy(&arc, entry, kArcBytes);
    std::memcpy(&tangent, entry + kArcBytes, kLineBytes);

    TakeOff();
    // The segment alone in block 1, taken out of the drawing by its id.
    const int32_t stored_before = CSingleList::data.pos.count[kind == kLogLine ? kLineKind : kCircleKind];
    SetLineCount(kind == kLogLine ? 1 : 0);
    SetArcCount(kind == kLogLine ? 0 : 1);
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    if (kind == kLogLine) {
        CWorkList::data.line[0] = line;
        CWorkList::SaveLine();
    } else {
        CWorkList::data.cirl[0] = arc;
        CWorkList::SaveCircle();
    }
    RemoveDataFromList();
    SetLineCount(lines);
    SetArcCount(arcs);
    const bool removed =
        CSingleList::data.pos.count[kind == kLogLine ? kLineKind : kCircleKind] == stored_before - 1;
    if (!removed) {
        RefuseBeep();
        return 0;
    }
    if (kind == kLogLine) {
        DrawFigure(&line, nullptr, kBackground);
        SetLineCount(lines - 1);
        WriteTempLog(kLineLog, false, false, lines - 1, 0, nullptr, 0);
        g.param.line = line;
        g.param.kind = kLine;
        g.step = t - 1 > 0 ? kSegmentPlaced : kFirstSegment;
    } else {
        DrawFigure(nullptr, &arc, kBackground);
        SetArcCount(arcs - 1);
        WriteTempLog(kArcLog, false, false, arcs - 1, 0, nullptr, 0);
        // An arc placed by its centre was logged without a tangent; it
        // began at its own start point, as it runs counter-clockwise from
        // there.
        g.param.line = tangent;
        if (Zero(tangent)) SetS(PointOnArc(arc, arc.start));
        g.param.kind = kTangentArc;
        g.step = kFirstSegment;
        ClearArc();
        g.previous = CIRL{};
    }
    WriteTempLog(kOrderLog, false, false, t - 1, 0, nullptr, 0);
    SetE(S());
    CZemInfo::f_dsp.repainted = 1;
    ShowDialog();
    return 1;
}

// ---- Input ----

void CPolylineCommand::OnLeftButton() {
    RemoveNavigationSigns();
    const int kind = g.param.kind;
    const DPT click = ClickPoint(*this, cursor_x_, cursor_y_);
    if (g.step == kFirstPoint) {
        // A typed value before the first point is forgotten.
        g.param.kind = ArcFamily(kind) ? kTangentArc : kLine;
        g.step = kFirstSegment;
        CZemInfo::ms.state = 1;
        CZemInfo::ms.pt[0] = click;
        CZemInfo::ms.pt[1] = ToWindow(click, CPenSpec::hfig.group);
        g.last_angle = 0;
        g.param.line.header = CPenSpec::hfig;
        SetS(click);
        SetE(click);
        CZemInfo::f_dsp.repainted = 1;
    } else if (LineFamily(kind)) {
        // The end as the preview would give it for the click.
        DPT e = click;
        if (kind == kAngleLine) {
            LINE construction{};
            SetStart(&construction, S());
            SetEnd(&construction, Along(S(), 100, g.fixed_angle));
            LINE perpendicular{};
            GetVerticalLine(&click, &construction, &perpendicular);
            e = EndOf(perpendicular);
        } else if (kind == kLengthLine) {
            e = Along(S(), g.param.length, Direction(S(), click));
        }
        PlaceLine(e);
    } else if (kind == kTangentArc && g.step == kFirstSegment) {
        if (click.x == S().x && click.y == S().y) {
            RefuseBeep();
        } else {
            TakeOff();
            g.step = kSegmentPlaced;
            g.previous = CIRL{};
            SetStart(&g.param.tangent, S());
            SetEnd(&g.param.tangent, click);
            SetE(S());
            CZemInfo::f_dsp.repainted = 1;
        }
    } else if (kind == kTangentArc) {
        TakeOff();
        g.arc_ready = TangentArc(click);
        CommitArc();
    } else if (kind == kCentreArc && g.step != kArcPlaced) {
        if (click.x == S().x && click.y == S().y) {
            RefuseBeep();
        } else {
            TakeOff();
            g.step = kArcPlaced;
            CIRL& arc = g.param.arc;
            arc = CIRL{};
            arc.header = CPenSpec::hfig;
            arc.x = click.x;
            arc.y = click.y;
            arc.radius = Distance(S(), click);
            arc.start = arc.end = Normalised(Direction(click, S()));
        }
    } else if (kind == kCentreArc) {
        TakeOff();
        g.arc_ready = CentreArc(click);
        CommitArc();
    } else if (kind == kRadiusArc) {
        TakeOff();
        g.arc_ready = RadiusArc(click);
        CommitArc();
    }
    ShowDialog();
}

void CPolylineCommand::OnRightButton() {
    RemoveNavigationSigns();
    const int kind = g.param.kind;
    if ((LineFamily(kind) && g.step == kFirstSegment) || (ArcFamily(kind) && g.step <= kSegmentPlaced)) {
        Cancel();
        return;
    }
    const bool can_step_back = Chaining() && LineCount() + ArcCount() > 0;
    if (!g_hooks.popup || g_hooks.popup(cursor_x_, cursor_y_, can_step_back) == 0) Cancel();
}

void CPolylineCommand::TypedAngle() {
    if (!LineFamily(g.param.kind)) return;
    TakeOff();
    double a = g.param.angle;
    if (CZemInfo::b_mode.poly_angle_relative == 1 && g.last_angle != 0) a = g.last_angle + kPi + a;
    g.last_angle = a;
    g.fixed_angle = a;
    ClearArc();
    if (g.param.kind == kLengthLine && Chaining()) {
        g.param.kind = kLine;
        PlaceLine(Along(S(), g.param.length, a));
        return;
    }
    g.param.kind = kAngleLine;
    SetE(S());
}

void CPolylineCommand::TypedLength() {
    const int kind = g.param.kind;
    if (ArcFamily(kind)) {
        // A radius wants a start point and an arc to continue from; an arc
        // by its centre has no tangent a radius could be taken on.
        if (!Chaining() || kind == kCentreArc || !(g.param.length > 0)) {
            RefuseBeep();
            return;
        }
        if (g.step != kArcPlaced) return;
    } else if (!Chaining()) {
        return;
    } else if (!(g.param.length > 0)) {
        RefuseBeep();
        return;
    }
    TakeOff();
    ClearArc();
    if (ArcFamily(kind)) {
        g.param.kind = kRadiusArc;
        return;
    }
    if (kind == kAngleLine) {
        // The side of S the constrained band points to.
        const bool along = E().x == S().x && E().y == S().y;
        const double a = along ? g.fixed_angle : Direction(S(), E());
        g.param.kind = kLine;
        PlaceLine(Along(S(), g.param.length, a));
        return;
    }
    g.param.kind = kLengthLine;
    SetE(S());
}

void CPolylineCommand::EndChain() {
    HideTheDialog();
    RemoveNavigationSigns();
    TakeOff();
    const int32_t lines = LineCount();
    const int32_t arcs = ArcCount();
    // The chain's segments from the logs, recorded as one undo step of
    // added figures; a log read stops at the first entry it cannot read.
    CUndoStep step;
    for (int32_t k = 0; k < lines; ++k) {
        LINE line{};
        if (!ReadTempLog(kLineLog, 4 + static_cast<LONGLONG>(kLineBytes) * k, &line, kLineBytes)) break;
        step.Add(CUndoStep::kMakes, CUndoStep::kLineFigure, &line);
    }
    for (int32_t k = 0; k < arcs; ++k) {
        CIRL arc{};
        if (!ReadTempLog(kArcLog, 4 + static_cast<LONGLONG>(kArcEntryBytes) * k, &arc, kArcBytes)) break;
        step.Add(CUndoStep::kMakes, CUndoStep::kCircleFigure, &arc);
    }
    step.Commit();
    DeleteLogs();
    const int16_t mode = CWorkList::data.mode;
    CWorkList::ClearBuffer();
    CWorkList::data.mode = mode;
    g.param.kind = LineFamily(g.param.kind) ? kLine : kTangentArc;
    g.step = kFirstPoint;
    CZemInfo::ms.state = 0;
    ClearArc();
    CZemInfo::f_dsp.repainted = 1;
}

// ---- The contract ----

int CPolylineCommand::Start(int id) {
    if (id != kCommand) return 0;
    CWorkList::ClearBuffer();
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.state = 0;
    CNavigate::buf_navi = MSG_NAVI{};
    // A chain never takes over the logs of a run that did not end its own.
    DeleteLogs();
    g.step = kFirstPoint;
    g.param.kind = kLine;
    g.last_angle = 0;
    g.previous = CIRL{};
    ClearArc();
    if (g_hooks.create) g_hooks.create();
    return 1;
}

int CPolylineCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            Preview();
            NavigationStep(x, y);
            return 1;
        case WM_LBUTTONDOWN: OnLeftButton(); return 1;
        case WM_RBUTTONDOWN: OnRightButton(); return 1;
        default: return 0;
    }
}

int CPolylineCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    event_ = *record;
    const int code = event_.code;
    if (code == kRelease) return Release();
    if (code < kNewTangent || code > kReverse) return 0;
    if (event_.length >= 16 + static_cast<int32_t>(sizeof(POLYLINE_PARAM))) {
        POLYLINE_PARAM sent{};
        std::memcpy(&sent, event_.payload, sizeof sent);
        // Only finite values are taken: anything else would reach the drawing.
        if (std::isfinite(sent.angle)) g.param.angle = sent.angle;
        if (std::isfinite(sent.length)) g.param.length = sent.length;
        if (code == kTypedAngle && !std::isfinite(sent.angle)) return 1;
        if (code == kTypedLength && !std::isfinite(sent.length)) return 1;
    }
    RemoveNavigationSigns();
    const int kind = g.param.kind;
    switch (code) {
        case kNewTangent:
            if (kind == kTangentArc && g.step >= kFirstSegment) {
                TakeOff();
                ClearArc();
                g.step = kFirstSegment;
                SetStart(&g.param.tangent, S());
                SetEnd(&g.param.tangent, S());
                SetE(S());
            }
            break;
        case kByCentre:
            if (!ArcFamily(kind)) break;
            if (!Chaining()) {
                RefuseBeep();
                break;
            }
            TakeOff();
            ClearArc();
            g.step = kFirstSegment;
            g.param.kind = kCentreArc;
            g.param.tangent = LINE{};
            break;
        case kSwitchFamily:
            if (!Chaining()) {
                RefuseBeep();
                break;
            }
            TakeOff();
            ClearArc();
            g.previous = CIRL{};
            g.param.kind = LineFamily(kind) ? kTangentArc : kLine;
            g.step = kFirstSegment;
            SetE(S());
            break;
        case kTypedAngle: TypedAngle(); break;
        case kTypedLength: TypedLength(); break;
        case kReverse:
            if (!ArcFamily(kind)) break;
            TakeOff();
            ClearArc();
            g.param.kind = kTangentArc;
            SetE(S());
            {
                const double start = g.previous.start;
                g.previous.start = g.previous.end;
                g.previous.end = start;
            }
            break;
        default: break;
    }
    ShowData();
    return 1;
}

int CPolylineCommand::OnPopup(unsigned id) {
    switch (id) {
        case kReset: Cancel(); return 1;
        case kStepBackItem: StepBack(); return 1;
        default:
            return CommonPopupItem(id, kPen, Chaining(), g_hooks.start_command);
    }
}

// The preview is drawn again by the next move: the repaint wiped it.
int CPolylineCommand::Redraw(CDC*) { return 1; }

int CPolylineCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = nullptr;
    if (g.param.kind == kLine) {
        guide = g.step == kFirstPoint ? "線分の始点を指定してください。" : g.step == kFirstSegment ? "線分の終点を指定してください。" : "";
    } else if (g.param.kind == kTangentArc) {
        guide = g.step <= kFirstSegment ? "接線を指定してください。" : "円弧の位置決めを行ってください。";
    }
    if (guide == nullptr) return 0;
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CPolylineCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CPolylineCommand::Cancel() {
    EndChain();
    return 1;
}

int CPolylineCommand::HideDialog() {
    HideTheDialog();
    return 1;
}
