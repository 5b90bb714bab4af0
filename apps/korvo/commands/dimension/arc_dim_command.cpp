// The arc-length dimension: the base circle, the points along it, the
// dimension arcs and texts of every segment, each committed as its own
// element and undo step, and the series total after them.
#include "dimension/arc_dim_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "dimension/dim_module_shared.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "measureset/measureset.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

// A chain of n segments has n + 1 points, so 39 segments need 40.
constexpr int kMaxPoints = arc_dim_build::kMaxSegments + 1;

// The module's steps.
enum ArcStep : int {
    kBaseCircle = 1,    // the base circle, then the first point
    kPoints = 2,        // the further points
    kPlacingArcs = 3,   // the dimension arcs follow the cursor
    kPlacingTexts = 6,  // the arcs and heads fixed, the texts follow the cursor
};

// The base circle's highlight among the kept figures.
constexpr int kBaseTag = 1;

// The module's whole state. Point i and point i + 1 bound segment i, and the segment, figures,
// record and outline arrays share that index. Events are routed by decided, dragging, text_flag
// and has_base; step only reports the phase. At most one of dragging and text_flag is set.
struct ArcState {
    int step = kBaseCircle;
    int series = 0;
    bool decided = false;
    bool dragging = false;   // the dimension arcs follow the cursor
    bool text_flag = false;  // the texts follow the cursor
    // Holds the parameters twice: raw as the dialog gave them, and params scaled for dim_group. A
    // change of group must scale again from raw, or the scales would pile up.
    angle_dim_build::Taken taken;
    int dim_group = 0;
    bool has_base = false;
    CIRL base{};             // base coordinates of its own group
    CIRL hover{};            // shown form
    bool hover_marked = false;
    int points = 0;
    DPT point[kMaxPoints]{};
    CIRL segment[arc_dim_build::kMaxSegments]{};
    arc_dim_build::SegmentFigures figures[arc_dim_build::kMaxSegments]{};
    MEASURE record[arc_dim_build::kMaxSegments]{};
    S_WORD outline[arc_dim_build::kMaxSegments][kMeasureTexts]{};
    int outline_count[arc_dim_build::kMaxSegments]{};
};
ArcState g;
DimModuleHooks g_hooks;
CFeedback g_shown;

// No point and one point both give 0; without the test an empty list would give -1.
int SegmentCount() { return g.points > 1 ? g.points - 1 : 0; }

// A changed copy: the shared dimension pen keeps its own line kind.
H_FIG Pen() {
    H_FIG pen = CDimensionCommand::DimPen();
    pen.group = static_cast<int16_t>(g.dim_group);
    pen.line_kind = 0;
    return pen;
}

void ShowMark(const DPT& base) { g_shown.Mark(base, g.dim_group); }

void TakeMarksOff() {
    for (int i = 0; i < g.points; ++i) g_shown.TakeMarkOff(g.point[i], g.dim_group);
}

// The base circle shown selected, from its base coordinates.
void ShowBase() {
    // The drawing functions keep their own copy in base coordinates and convert it at each call,
    // so they do not depend on g, which ResetPicks clears, and they follow a changed view.
    const CIRL base = g.base;
    g_shown.Figure(
        [base](CDraw& draw) {
            CIRL shown = ToWindow(base);
            draw.SelectedCircle(1, &shown);
        },
        [base](CDraw& draw) {
            CIRL shown = ToWindow(base);
            draw.SelectedCircle(2, &shown);
        },
        CFeedback::kKept, kBaseTag);
}

void ShowFigures() {
    const LINE off{};
    for (int i = 0; i < SegmentCount(); ++i) {
        const arc_dim_build::SegmentFigures& f = g.figures[i];
        for (const LINE* l : {&f.ext1, &f.ext2}) {
            // A switched-off extension line is all zeros; drawn, it would be a dot at the group's
            // origin.
            if (std::memcmp(l, &off, sizeof off) == 0) continue;
            g_shown.Line(ToWindow(*l));
        }
        g_shown.Circle(ToWindow(f.arc));
    }
}

void ShowOutlines() {
    for (int i = 0; i < SegmentCount(); ++i) {
        for (int t = 0; t < g.outline_count[i]; ++t) {
            LINE edges[4];
            dim_module::OutlineEdges(g.outline[i][t], g.outline[i][t].header.colour, edges);
            g_shown.Lines(edges, 4);
        }
    }
}

void ClearHover() {
    // The hover is the only band while the base circle is sought.
    if (g.hover_marked) g_shown.TakeOff(CFeedback::kBand);
    g.hover_marked = false;
    g.hover = CIRL{};
}

// Everything but the parameters: no base circle, no points.
void ResetPicks() {
    // The group is kept along with the parameters because taken.params is scaled for it. The
    // feedback set is not touched here, so callers take off what is shown themselves.
    const bool decided = g.decided;
    const angle_dim_build::Taken taken = g.taken;
    const int group = g.dim_group;
    g = ArcState{};
    g.decided = decided;
    g.taken = taken;
    g.dim_group = group;
    CZemInfo::ms.state = 0;
}

// The record's figures drawn as committed.
void DrawRecordFigures(const MEASURE& record) {
    // Paints straight into the window and not through g_shown, so TakeOff cannot remove these
    // figures; Cancel repaints the view for them.
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    CZemInfo zem;
    for (int i = 0; i < record.point_count; ++i) {
        PTDT shown{};
        if (zem.BasToDspPoint(&record.points[i], &shown) == 1) {
            shown = InCommittedColour(shown);
            draw.Point(&shown);
        }
    }
    const LINE off{};
    for (int i = 0; i < record.line_count; ++i) {
        LINE l = record.lines[i];
        // FillRecord gives the pen to every line, the switched-off ones too, so the header is
        // blanked before comparing; otherwise a zero line would no longer look like one.
        l.header = LINE{}.header;
        if (std::memcmp(&l, &off, sizeof off) == 0) continue;
        LINE shown = InCommittedColour(ToWindow(record.lines[i]));
        draw.Line(&shown);
    }
    for (int i = 0; i < record.circle_count; ++i) {
        CIRL shown = InCommittedColour(ToWindow(record.circles[i]));
        draw.Circle(&shown);
    }
}

}  // namespace

DimModuleHooks& ArcDimHooks() { return g_hooks; }
void ResetArcDimHooks() { g_hooks = DimModuleHooks{}; }

int CArcDimCommand::Step() { return g.step; }
bool CArcDimCommand::HasBase() { return g.has_base; }
int CArcDimCommand::Segments() { return SegmentCount(); }
CFeedback& CArcDimCommand::Feedback() { return g_shown; }

// ---- The contract ----

int CArcDimCommand::Start(int id) {
    // Another id is turned down before any shared state changes. After a start nothing is decided,
    // so clicks are refused until a kDecide record arrives.
    if (id != kArc) return 0;
    CDimensionCommand::SyncPen(0);
    ClearBuffer();
    g = ArcState{};
    // The pen's group serves only until PickCircle replaces it with the base circle's.
    g.dim_group = CDimensionCommand::DimPen().group;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    CWorkList::data.mode = static_cast<int16_t>(kArc);
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.open_dialog) g_hooks.open_dialog(kArc);
    return 1;
}

int CArcDimCommand::OnMouse(int message, unsigned, int x, int y) {
    x_ = x;
    y_ = y;
    // Centres and points on a hit figure are no places on the base circle
    // to snap to.
    const B_SNAP kept = CZemInfo::b_snap;
    // The snap settings are shared by the program, so they are changed for this one event and put
    // back at the single exit below. A case that returned early would leave them off, and whatever
    // a handler writes to them is lost.
    CZemInfo::b_snap.centre = 0;
    CZemInfo::b_snap.on_figure = 0;
    int done = 1;
    switch (message) {
        case WM_MOUSEMOVE:
            OnMove();
            // Signs are drawn only while nothing follows the cursor. Once arcs or texts do,
            // TrackArc and TrackText do the showing.
            if (!g.dragging && !g.text_flag) {
                NavigationSigns(x, y, false, false);
                CZemInfo::f_dsp.repainted = 0;  // the signs are on the screen
            }
            break;
        case WM_LBUTTONDOWN: OnLeftButton(); break;
        case WM_RBUTTONDOWN: ShowPopup(); break;
        default: done = 0; break;
    }
    CZemInfo::b_snap = kept;
    return done;
}

int CArcDimCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kEnd: Release(); return 1;
        // A record that TakeParameters turns down still counts as handled, and the earlier
        // parameters stay as they were.
        case kDecide: TakeParameters(*record); return 1;
        default: return 0;
    }
}

int CArcDimCommand::TakeParameters(const DDE_BUF& record) {
    angle_dim_build::Taken taken;
    if (!angle_dim_build::TakeRecord(record, kArc, &taken)) return 0;
    const GROUP_REC* group = GroupRecord(g.dim_group);
    // Before a base circle is picked the group is provisional, so a scale that fails here is no
    // reason to refuse: the raw values stand in, and PickCircle scales them again for the circle's
    // own group.
    if (group == nullptr || !angle_dim_build::ScaleInto(taken.raw, group->scale_x, &taken.params)) {
        taken.params = taken.raw;
    }
    // The guide's signs follow the moves until the arcs or texts do.
    g.taken = taken;
    g.decided = true;
    return 1;
}

void CArcDimCommand::ChangeParameters() {
    // Only the decision and the parameters go. The base circle, the points and the current phase
    // stay, so work resumes where it was after the next decision.
    g.decided = false;
    g.taken = angle_dim_build::Taken{};
    if (g_hooks.show_dialog) g_hooks.show_dialog(1);
}

// ---- Mouse ----

void CArcDimCommand::OnMove() {
    // Between the base circle and the choice of a series nothing is tracked here; OnMouse shows
    // just the navigation signs.
    if (g.dragging) {
        TrackArc();
    } else if (g.text_flag) {
        TrackText();
    } else if (!g.has_base) {
        TrackCircle();
    }
}

void CArcDimCommand::OnLeftButton() {
    // Comes before every other case, so no circle, point, arc or text is taken without parameters;
    // the dialog is brought up instead.
    if (!g.decided) {
        RefuseBeep();
        ChangeParameters();
        return;
    }
    // The two flags are tested before has_base, which stays true in both phases; the other way
    // round, the click that fixes the arcs would be taken as another point.
    if (g.dragging) {
        PlaceArc();
    } else if (g.text_flag) {
        PlaceText();
    } else if (!g.has_base) {
        PickCircle();
    } else {
        PickPoint();
    }
}

void CArcDimCommand::TrackCircle() {
    if (!g.decided) return;
    // The old mark goes before the search, so moving away from a circle leaves none behind.
    ClearHover();
    CIRL near{};
    if (GetNearCircle(POINT{x_, y_}, &near) != 1) return;
    g.hover = near;
    g.hover_marked = true;
    g_shown.Figure([near](CDraw& draw) { draw.MarkCircle(1, &near); },
                   [near](CDraw& draw) { draw.MarkCircle(0, &near); }, CFeedback::kBand);
}

void CArcDimCommand::PickCircle() {
    CIRL shown{};
    // A click that hits no circle is ignored without a beep; a circle that cannot be used gets
    // one.
    if (GetNearCircle(POINT{x_, y_}, &shown) != 1) return;
    const int group = shown.header.group;
    const GROUP_REC* record = GroupRecord(group);
    B_MEASURE params{};
    const CIRL base = ToBase(shown);
    // All tests run on locals before the state changes, so a refused circle leaves the group, pen
    // and parameters alone. The negated comparison also turns down a radius that is not a number.
    if (record == nullptr || !angle_dim_build::ScaleInto(g.taken.raw, record->scale_x, &params) ||
        !(base.radius > 0) || !std::isfinite(base.radius)) {
        RefuseBeep();
        return;
    }
    ClearHover();
    // The base circle is painted selected, not inverted: a guide's sign
    // under it taken off later would invert the circle's pixels.
    TakeSignsOff(false);
    ClearBuffer();
    g.dim_group = group;
    // This writes the shared pen itself, so the group also holds for the other dimension commands
    // that use it.
    CDimensionCommand::DimPen().group = static_cast<int16_t>(group);
    g.taken.params = params;
    g.base = base;
    g.has_base = true;
    g.points = 0;
    g.text_flag = false;
    ShowBase();
}

void CArcDimCommand::PickPoint() {
    DPT snapped{};
    // No snap, a point off the base circle and a point already picked are passed over silently.
    // Only a good point beyond the 40th beeps.
    if (Snap(POINT{x_, y_}, &snapped) == -1) return;
    // The points stay in the base circle's group, whatever figure the snap
    // found.
    const DPT p = ToBase(snapped.x, snapped.y, g.dim_group);
    if (!arc_dim_build::Acceptable(g.base, p, g.point, g.points)) return;
    if (g.points == kMaxPoints) {
        RefuseBeep();
        return;
    }
    g.point[g.points++] = p;
    g.step = kPoints;
    ShowMark(p);
    // Leaves the last picked point, in window coordinates, in the shared mouse state.
    CZemInfo::ms.pt[0] = ToWindow(p, g.dim_group);
}

int CArcDimCommand::ChooseSeries(int mode) {
    const int segments = SegmentCount();
    // Needs at least one segment, and two for a total, since the total of one segment would only
    // repeat it. A refusal returns 0 and changes nothing.
    if (!g.decided || g.points == 0 || g.dragging || g.text_flag || segments == 0 ||
        (mode == kSeriesTotal && segments < 2)) {
        return 0;
    }
    TakeSignsOff(false);
    // Only the circle's highlight goes, found by its tag; the point marks stay until PlaceArc
    // fixes the arcs.
    g_shown.TakeFigureOff(kBaseTag);
    // Points are joined in the order picked, not sorted by angle, and each piece runs
    // counter-clockwise. Picks at 0, 90 and 60 degrees give pieces of 90 and 330 degrees.
    for (int i = 0; i < segments; ++i) g.segment[i] = arc_dim_build::SegmentArc(g.base, g.point[i], g.point[i + 1]);
    g.series = mode;
    g.step = kPlacingArcs;
    g.dragging = true;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CArcDimCommand::StepBack() {
    // The first point cannot be taken back: with three points picked, two calls succeed and the
    // third beeps. Cancel is the way to start afresh.
    if (g.dragging || g.text_flag || SegmentCount() == 0) {
        RefuseBeep();
        return 0;
    }
    --g.points;
    // The count is lowered first, so it now indexes the point being removed, whose coordinates are
    // needed for its mark before the slot is cleared.
    g_shown.TakeMarkOff(g.point[g.points], g.dim_group);
    g.point[g.points] = DPT{};
    return 1;
}

void CArcDimCommand::TrackArc() {
    g_shown.TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    const DPT cursor = ToBase(x_, y_, g.dim_group);
    // One radius serves every segment, so the arcs of a chain all lie on one circle about the base
    // centre.
    const double radius = std::hypot(cursor.x - g.base.x, cursor.y - g.base.y);
    if (!std::isfinite(radius)) return;
    const H_FIG pen = Pen();
    for (int i = 0; i < SegmentCount(); ++i) {
        g.figures[i] = arc_dim_build::Figures(g.taken.params, g.base, g.segment[i], radius, pen);
    }
    ShowFigures();
}

void CArcDimCommand::PlaceArc() {
    g_shown.TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 1;
    // The radius is taken again from the click and not from the last move. On a refusal dragging
    // stays set, so the next move shows the arcs again and the user can click elsewhere.
    const DPT cursor = ToBase(x_, y_, g.dim_group);
    const double radius = std::hypot(cursor.x - g.base.x, cursor.y - g.base.y);
    if (!(radius > 0) || !std::isfinite(radius)) {
        RefuseBeep();
        return;
    }
    const H_FIG pen = Pen();
    const int segments = SegmentCount();
    // Every segment's heads are built before any record changes: an arc
    // too short for its heads refuses the whole click.
    CMeasureList list;
    // Static, so 39 whole records do not go on the stack. FillRecord clears each entry, so nothing
    // of an earlier call remains in those copied below.
    static MEASURE built[arc_dim_build::kMaxSegments];
    for (int i = 0; i < segments; ++i) {
        g.figures[i] = arc_dim_build::Figures(g.taken.params, g.base, g.segment[i], radius, pen);
        ARROW arrow = angle_dim_build::ArrowRequest(g.taken.params, g.figures[i].arc);
        if (list.MakeArrow2(&arrow) != 1 ||
            !arc_dim_build::FillRecord(g.figures[i], arrow, pen, g.point[i], g.point[i + 1], &built[i])) {
            RefuseBeep();
            return;
        }
    }
    // Each point's mark is taken off once, a point between two segments
    // included.
    TakeMarksOff();
    for (int i = 0; i < segments; ++i) {
        g.record[i] = built[i];
        DrawRecordFigures(g.record[i]);
    }
    g.step = kPlacingTexts;
    // From here moves and clicks go to TrackText and PlaceText. The arcs are fixed, and figures[i]
    // is kept because BuildTexts and CommitHead still read it.
    g.dragging = false;
    g.text_flag = true;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
}

// The texts of every segment at the cursor, shown form, into the outlines.
bool CArcDimCommand::BuildTexts() {
    const DPT cursor = ToBase(x_, y_, g.dim_group);
    // All texts lie at the cursor's distance from the centre, each in the direction of its own
    // arc's middle. The cursor's angle has no effect.
    const double d = std::hypot(cursor.x - g.base.x, cursor.y - g.base.y);
    const H_FIG pen = Pen();
    const bool comma = g.taken.params.comma == 1;
    CMeasureList list;
    for (int i = 0; i < SegmentCount(); ++i) {
        const CIRL& arc = g.figures[i].arc;
        LINE base = arc_dim_build::TextBaseLine(arc);
        base.header.group = pen.group;
        const DPT at = ToWindow(arc_dim_build::TextPoint(arc, d), g.dim_group);
        std::string value;
        int count = 0;
        // The finite test must come before the rounding below, as lround has no defined result for
        // infinity or a non-number. The value comes from the base circle's piece, while the
        // position comes from the dimension arc.
        if (!std::isfinite(at.x) || !std::isfinite(at.y) ||
            !arc_dim_build::LengthValue(g.segment[i], CZemInfo::msr_pos, comma, &value) ||
            !angle_dim_build::DimensionTexts(value, g.taken.tolerance, g.taken.params.text_height,
                                             g.taken.params.text_width, g.outline[i], &count)) {
            return false;
        }
        for (int t = 0; t < count; ++t) {
            g.outline[i][t].header.group = pen.group;
            g.outline[i][t].header.layer = pen.layer;
            g.outline[i][t].header.colour = pen.colour;
            g.outline[i][t].header.font = angle_dim_build::FontIndex(g.taken.font);
        }
        const POINT point{static_cast<LONG>(std::lround(at.x)), static_cast<LONG>(std::lround(at.y))};
        if (list.GetTxtPosition(point, count, g.outline[i], &base) != 1) return false;
        // Set only once the texts are positioned. After a false return some segments may hold new
        // outlines and others old ones, so callers must not use them.
        g.outline_count[i] = count;
    }
    return true;
}

void CArcDimCommand::TrackText() {
    g_shown.TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    // A failure is silent here and merely shows no boxes until a later move succeeds; the same
    // failure on a click beeps.
    if (!BuildTexts()) return;
    ShowOutlines();
}

void CArcDimCommand::PlaceText() {
    g_shown.TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 1;
    if (!BuildTexts()) {
        RefuseBeep();
        return;
    }
    const int segments = SegmentCount();
    // The rate is that of the dimension's group, because the outlines are in window form and the
    // record's texts are not.
    const double rate = CZemInfo::xRate[g.dim_group];
    // Every record is completed before the first is stored, so a text that cannot be converted
    // refuses the click with the drawing unchanged and the texts still following the cursor.
    for (int i = 0; i < segments; ++i) {
        for (int t = 0; t < g.outline_count[i]; ++t) {
            if (!dim_module::PlacedText(g.outline[i][t], rate, &g.record[i].texts[t])) {
                RefuseBeep();
                return;
            }
        }
        g.record[i].text_count = static_cast<uint8_t>(g.outline_count[i]);
        // Must follow the loop above, since it takes the centre of the first text's box from the
        // record.
        arc_dim_build::CommitHead(g.taken.params, g.figures[i], &g.record[i]);
    }
    ClearBuffer();
    CMeasureList list;
    for (int i = 0; i < segments; ++i) {
        // Segments stored before a failure stay in the drawing, each with its own undo step; the
        // later ones are dropped.
        if (list.MakeMeasure(&g.record[i]) != 1) {
            RefuseBeep();
            break;
        }
        // No - 1 is the element just stored.
        list.Draw(static_cast<int>(CMeasureList::No - 1));
        dim_module::RecordLastStored();
    }
    const bool total = g.series == kSeriesTotal;
    // Copied out because ResetPicks clears the points and the base circle.
    const DPT first = g.point[0], last = g.point[g.points - 1];
    const CIRL base = g.base;
    ResetPicks();
    if (total) {
        // The total over the whole run follows at once, from the first to
        // the last point.
        g.base = base;
        g.has_base = true;
        g.point[0] = first;
        g.point[1] = last;
        g.points = 2;
        // ChooseSeries is not run for the total, so its segment is set here. Points at 0, 30 and
        // 90 degrees give a total from 0 to 90.
        g.segment[0] = arc_dim_build::SegmentArc(base, first, last);
        ShowMark(first);
        ShowMark(last);
        // The total runs as a plain series; left at kSeriesTotal, placing its text would start
        // another total without end.
        g.series = kSeries;
        g.step = kPoints;
        // Skips the choice of a series: the total's arc follows the cursor from the next move, and
        // its arc and text are placed like any segment's.
        g.dragging = true;
        CZemInfo::ms.state = 1;
    }
    GetDataFromList();
    CZemInfo::f_dsp.repainted = 1;
}

// ---- Menu, guide, repaint, reset and end ----

void CArcDimCommand::ShowPopup() {
    std::vector<unsigned> greyed{563};
    const int segments = SegmentCount();
    // The greyed entries match what the methods refuse: stepping back and a series need one
    // segment, a total needs two. During dragging or text placing they may be enabled, and
    // StepBack and ChooseSeries then refuse by themselves.
    if (segments == 0) {
        greyed.push_back(561);
        greyed.push_back(564);
    }
    if (segments < 2) greyed.push_back(565);
    const DimModuleHooks& hooks = g_hooks;
    // A popup that returns 0, or no popup hook at all, cancels the picks.
    if (!hooks.popup || hooks.popup(x_, y_, greyed, 0) == 0) Cancel();
}

int CArcDimCommand::OnPopup(unsigned id) {
    if (id < 560 || id > 577) return 0;
    const DimModuleHooks& hooks = g_hooks;
    switch (id) {
        case 560: Cancel(); return 1;
        case 561: return StepBack();
        case 562: ChangeParameters(); return 1;
        case 564: return ChooseSeries(kSeries);
        case 565: return ChooseSeries(kSeriesTotal);
        case 566:
        case 567:
        case 568:
        case 569:
        case 570:
        case 571:
        case 572: {
            // Indexed by id - 566 in menu order, which is not numeric: 569 starts 504 and 570
            // starts 503. Cancel runs before the start, so the picks and feedback are gone when
            // the other command begins.
            static constexpr int kStarts[] = {500, 501, 502, 504, 503, 506, 505};
            Cancel();
            if (hooks.start_dimension) hooks.start_dimension(kStarts[id - 566]);
            return 1;
        }
        case 573:
        case 574:
        case 575:
        case 576: CommonPopupItem(id, 573, false, hooks.start_command); return 1;
        default: return 1;  // 563 and 577
    }
}

int CArcDimCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "データを入力後「決定」を押してください。";
    // Later tests override earlier ones: during dragging there are segments too, so the arc's
    // prompt must be set after theirs.
    if (g.decided) {
        if (SegmentCount() > 0) {
            guide = "位置の指定が終了したら右ボタンから「直列」、「直列合計」のいずれかを選択してください。";
        } else if (g.has_base) {
            guide = "補助線の引き出し位置を指定してください。";
        } else {
            guide = "基準円を指定してください。";
        }
        if (g.dragging) guide = "寸法線の位置指定を行ってください。";
        if (g.text_flag) guide = "文字の位置指定を行ってください。";
    }
    // Writes at most 200 bytes with the terminator, so the caller's buffer must hold that many.
    // Longer text is cut.
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

// The feedback set forgets the rubber figures and outlines and draws the
// base circle and the marks again.
int CArcDimCommand::Redraw(CDC*) { return 1; }

int CArcDimCommand::Cancel() {
    if (g_hooks.show_dialog) g_hooks.show_dialog(0);
    // Read before ResetPicks clears both flags. Signs are on the screen only while neither is set,
    // as ChooseSeries takes them off before the arcs follow.
    const bool fixed_shown = g.dragging || g.text_flag;
    if (!fixed_shown) TakeSignsOff(false);
    g_shown.TakeOff();
    g.hover_marked = false;
    // The fixed arcs and heads, drawn as figures, go with a repaint of the
    // view.
    if (fixed_shown) InvalidateRect(DrawingWindow(), nullptr, TRUE);
    // The decided parameters survive, so after a cancel the next click can pick a base circle
    // without the dialog.
    ResetPicks();
    ClearBuffer();
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CArcDimCommand::Release() {
    // Cancel first clears the feedback and picks while the command is still the current one;
    // EndCommand then ends it.
    Cancel();
    EndCommand(false);
    return 1;
}

int CArcDimCommand::HideDialog() {
    if (g_hooks.show_dialog) g_hooks.show_dialog(0);
    return 1;
}
