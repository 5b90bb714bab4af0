/*
 * Hit tests, geometry, marks and the commit on which the commands that rework corners are built.
 * The hover walks page through the shared display list in window pixels and hand back the figure
 * in base coordinates; the crossing and distance helpers then work on such records without
 * touching any state. Results go to CCornerPicks::Replace, which sends old and new figures through
 * the shared work buffer in two blocks, so whatever a caller kept in that buffer is gone
 * afterwards. The mark functions take base records and convert them for each drawing.
 */
#include "edit/corner_figures.h"

#include <algorithm>
#include <cmath>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "records/drawing_state.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"
#include "math/pi.h"

namespace corner_figures {

namespace {

constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;
constexpr double kTwoPi = 2 * korvo_math::kPi;
constexpr double kOnLine = 0.1;

bool Skipped(int32_t id, const std::vector<int32_t>& skip) {
    return std::find(skip.begin(), skip.end(), id) != skip.end();
}

DPT StartOf(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT EndOf(const LINE& l) { return DPT{l.x2, l.y2}; }

}  // namespace

// The layer number is checked against the table's layer count before it is used as an index, so a
// missing table or a number out of range makes the figure untouchable instead of reading outside
// the array.
bool PlainEditable(const H_FIG& header) {
    if (header.flag != 0) return false;
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->layer == nullptr) return false;
    const int layer = header.layer;
    if (layer < 0 || layer >= t->head.layers) return false;
    return t->layer[layer].state == kStateEditable;
}

DPT PointToWindow(const DPT& base, int group) { return command_shared::ToWindow(base, group); }
DPT PointToBase(const DPT& window, int group) { return command_shared::ToBase(window.x, window.y, group); }

// Must follow every change of the ends, because length and angle are stored, not computed on
// reading. Ends (0, 0) and (3, 4) give length 5 and angle about 0.927; equal ends give length 0,
// which callers test to drop a line.
void Renew(LINE* line) {
    line->length = std::hypot(line->x2 - line->x1, line->y2 - line->y1);
    line->angle = std::atan2(line->y2 - line->y1, line->x2 - line->x1);
}

double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Solves for the parameter t along a, where 0 is its start and 1 its end. With a from (0, 0) to
// (2, 0) and b from (5, 1) to (5, 3), cross is 4 and t is 2.5, so the crossing is (5, 0), beyond
// a's end. On the early returns *out is left as it was.
bool CarryingCrossing(const LINE& a, const LINE& b, DPT* out) {
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1;
    const double bx = b.x2 - b.x1, by = b.y2 - b.y1;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (!(la > 0) || !(lb > 0)) return false;
    // The cross product equals la * lb times the sine of the angle between the lines, so comparing
    // it with la * lb makes the parallel test independent of how long the lines are.
    const double cross = ax * by - ay * bx;
    // Parallel within a millionth of a radian.
    if (std::fabs(cross) <= 1e-6 * la * lb) return false;
    const double t = ((b.x1 - a.x1) * by - (b.y1 - a.y1) * bx) / cross;
    *out = DPT{a.x1 + t * ax, a.y1 + t * ay};
    return std::isfinite(out->x) && std::isfinite(out->y);
}

// The cross product of the line's direction with the vector to p, divided by the length, is the
// perpendicular distance. A line of no length has no direction, so the distance to its start
// stands in.
double DistanceToCarrying(const DPT& p, const LINE& l) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len = std::hypot(dx, dy);
    if (!(len > 0)) return Distance(p, StartOf(l));
    return std::fabs((p.x - l.x1) * dy - (p.y - l.y1) * dx) / len;
}

// A false from CarryingCrossing also covers lines of no length, so the distances decide for those
// too: a zero-length b lying on a passes. Both ends of b are measured against a, which makes a the
// reference.
bool OnOneStraightLine(const LINE& a, const LINE& b) {
    DPT unused{};
    if (CarryingCrossing(a, b, &unused)) return false;
    return DistanceToCarrying(StartOf(b), a) <= kOnLine && DistanceToCarrying(EndOf(b), a) <= kOnLine;
}

// For the line (0, 0) to (10, 0) and a circle at (5, 3) with radius 5, the foot is (5, 0), d is 3
// and h is 4, giving (1, 0) and (9, 0). The first result is the one further back against the
// line's direction, so swapping the line's ends swaps the results.
int LineCircleCandidates(const LINE& line, const CIRL& circle, DPT out[2]) {
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    const double len = std::hypot(dx, dy);
    if (!(len > 0) || !(circle.radius > 0)) return 0;
    const double ux = dx / len, uy = dy / len;
    // The foot of the centre on the carrying line.
    const double t = (circle.x - line.x1) * ux + (circle.y - line.y1) * uy;
    const DPT foot{line.x1 + t * ux, line.y1 + t * uy};
    const double d = Distance(foot, DPT{circle.x, circle.y});
    if (d > circle.radius + 0.001) return 0;
    // Within 0.001 of the radius the line counts as touching, and both entries get the foot so
    // that a caller reading out[1] finds a valid point. Past this test d is smaller than the
    // radius, which keeps the square root below real.
    if (d >= circle.radius - 0.001) {
        out[0] = out[1] = foot;
        return 1;
    }
    const double h = std::sqrt(circle.radius * circle.radius - d * d);
    out[0] = DPT{foot.x - h * ux, foot.y - h * uy};
    out[1] = DPT{foot.x + h * ux, foot.y + h * uy};
    return 2;
}

// Two circles of radius 5 at (0, 0) and (8, 0) give along 4 and h 3, so the crossings are (4, 3)
// and (4, -3). The first lies a quarter turn in the positive angle direction from the way a to b;
// exchanging the circles exchanges the results.
int CircleCircleCandidates(const CIRL& a, const CIRL& b, DPT out[2]) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d = std::hypot(dx, dy);
    if (!(d > 0.001) || !(a.radius > 0) || !(b.radius > 0)) return 0;
    // Too far apart, or one circle inside the other without reaching it; 0.001 of slack lets
    // circles that just touch pass despite rounding.
    if (d > a.radius + b.radius + 0.001 || d < std::fabs(a.radius - b.radius) - 0.001) return 0;
    // Along the centre line to the chord of the crossings, then across it.
    const double along = (d * d + a.radius * a.radius - b.radius * b.radius) / (2 * d);
    const double across2 = a.radius * a.radius - along * along;
    const double ux = dx / d, uy = dy / d;
    const DPT mid{a.x + along * ux, a.y + along * uy};
    // The slack above can make across2 slightly negative for touching circles; taking that as one
    // crossing keeps the square root from giving NaN.
    if (across2 <= 1e-9) {
        out[0] = out[1] = mid;
        return 1;
    }
    const double h = std::sqrt(across2);
    out[0] = DPT{mid.x - h * uy, mid.y + h * ux};
    out[1] = DPT{mid.x + h * uy, mid.y - h * ux};
    return 2;
}

double NormalAngle(double a) {
    if (!std::isfinite(a)) return 0;
    a = std::fmod(a, kTwoPi);
    if (a < 0) a += kTwoPi;
    // A tiny negative angle plus a full turn can round to exactly 2π, which would break the
    // half-open range.
    if (a >= kTwoPi) a = 0;
    return a;
}

double DistanceToSegment(const DPT& p, const LINE& l) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len2 = dx * dx + dy * dy;
    if (!(len2 > 0)) return Distance(p, StartOf(l));
    // The clamp moves a foot beyond either end back to that end, so the distance there is the one
    // to the end point.
    const double t = std::clamp(((p.x - l.x1) * dx + (p.y - l.y1) * dy) / len2, 0.0, 1.0);
    return Distance(p, DPT{l.x1 + t * dx, l.y1 + t * dy});
}

// Inside the arc's span the distance is to the rim, outside it to the nearer end. An arc from 350°
// to 10° has a span of 20°; a point at 5° lies 15° after the start and so is inside, although 5 is
// less than 350.
double DistanceToArc(const DPT& p, const CIRL& arc) {
    const DPT centre{arc.x, arc.y};
    const double start = NormalAngle(arc.start), end = NormalAngle(arc.end);
    const double a = NormalAngle(std::atan2(p.y - arc.y, p.x - arc.x));
    // Tested apart from the span because equal angles give a span of 0, which would otherwise
    // leave a full circle with a single direction. Angles 0 and 2π both normalise to 0 and count
    // as full too.
    const bool full = std::fabs(start - end) <= 0.001;
    const double span = NormalAngle(end - start);
    if (full || NormalAngle(a - start) <= span) return std::fabs(Distance(p, centre) - arc.radius);
    DPT s{}, e{};
    GetCircleSpt(&arc, &s);
    GetCircleEpt(&arc, &e);
    return std::min(Distance(p, s), Distance(p, e));
}

// ---- The figures under the cursor ----

bool CCornerPicks::HoverLine(POINT at, const std::vector<int32_t>& skip, LINE* base) {
    CZemInfo zem;
    TopDisplayList();
    const int32_t count = CDisplayList::data.count[kLineKind];
    int j = 0;
    for (int32_t i = 0; i < count; ++i) {
        // The list is read in pages of 100 records; at the end of a page NextLine brings the next
        // one and the index to go on from. j counts within the page, i over the whole list.
        if (j == 100) j = CDisplayList::NextLine();
        const LINE shown = CDisplayList::data.line[j++];
        if (!PlainEditable(shown.header) || Skipped(shown.header.id, skip)) continue;
        DPT end{};
        if (zem.IsLine(at, &shown, &end) == 0) continue;
        *base = ToBase(shown);
        return true;
    }
    return false;
}

bool CCornerPicks::HoverCircle(POINT at, const std::vector<int32_t>& skip, CIRL* base) {
    CZemInfo zem;
    TopDisplayList();
    const int32_t count = CDisplayList::data.count[kCircleKind];
    int j = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (j == 100) j = CDisplayList::NextCircle();
        const CIRL shown = CDisplayList::data.cirl[j++];
        if (!PlainEditable(shown.header) || Skipped(shown.header.id, skip)) continue;
        if (zem.IsCircle(at, &shown) == 0) continue;
        *base = ToBase(shown);
        return true;
    }
    return false;
}

// No filter for layer or plainness here, unlike HoverLine. The result counts all hits, including
// those beyond `most` that were not stored, so a caller must limit its reading of `shown` itself.
int CCornerPicks::LinesAt(POINT at, int most, LINE* shown) {
    CZemInfo zem;
    TopDisplayList();
    const int32_t count = CDisplayList::data.count[kLineKind];
    int n = 0;
    int j = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (j == 100) j = CDisplayList::NextLine();
        const LINE& r = CDisplayList::data.line[j++];
        DPT end{};
        if (zem.IsLine(at, &r, &end) == 0) continue;
        if (n < most) shown[n] = r;
        ++n;
    }
    return n;
}

// An empty result list or too many figures is refused before anything is wiped or removed, though
// the work buffer has been cleared by then. Old lists may be empty, in which case the new figures
// form a step of their own.
bool CCornerPicks::Replace(const std::vector<LINE>& old_lines, const std::vector<CIRL>& old_circles,
                           const std::vector<LINE>& new_lines, const std::vector<CIRL>& new_circles) {
    WRK_LST& w = CWorkList::data;
    ClearBuffer();
    if (new_lines.empty() && new_circles.empty()) return false;
    // Each kind of a block holds half a page: more would be written past it.
    const size_t most = kWorkHalfPage;
    if (old_lines.size() > most || old_circles.size() > most || new_lines.size() > most || new_circles.size() > most) {
        return false;
    }
    // Wiping comes before the new figures are drawn: a result may run over the same pixels as the
    // old figure, and background strokes drawn later would cut into it.
    for (const LINE& l : old_lines) WipeLine(l);
    for (const CIRL& c : old_circles) WipeCircle(c);
    // The old figures: block 1, recorded as taken out, then removed by id.
    std::copy(old_lines.begin(), old_lines.end(), w.line);
    std::copy(old_circles.begin(), old_circles.end(), w.cirl);
    w.pos.count[kLineKind] = static_cast<int32_t>(old_lines.size());
    w.pos.count[kCircleKind] = static_cast<int32_t>(old_circles.size());
    RecordMemoryFile();
    const bool removing = !old_lines.empty() || !old_circles.empty();
    // Recorded while block 1 still holds the old records, and opened rather than committed so that
    // the new figures can be added to the same step.
    if (removing) {
        CUndoStep taken;
        taken.AddBlock(CUndoStep::kReplaces, 1);
        taken.Open();
        RemoveDataFromList();
    }
    // The new figures: block 2, added and recorded in the same step.
    std::fill(w.line, w.line + kWorkPageRecords, LINE{});
    std::fill(w.cirl, w.cirl + kWorkPageRecords, CIRL{});
    std::copy(new_lines.begin(), new_lines.end(), w.line + kWorkHalfPage);
    std::copy(new_circles.begin(), new_circles.end(), w.cirl + kWorkHalfPage);
    w.pos.count[kLineKind] = static_cast<int32_t>(new_lines.size());
    w.pos.count[kCircleKind] = static_cast<int32_t>(new_circles.size());
    RecordMemoryFile();
    const bool added = SaveDataToList() != 0;
    if (added) {
        // The new figures join the step of the old ones taken out.
        CUndoStep made = removing ? CUndoStep::Continuing() : CUndoStep();
        made.AddBlock(CUndoStep::kMakes, 2);
        made.Commit();
        CClientDC dc(command_shared::DrawingWindow());
        CDraw draw(&dc);
        for (const LINE& l : new_lines) {
            LINE shown = command_shared::InCommittedColour(ToWindow(l));
            draw.Line(&shown);
        }
        for (const CIRL& c : new_circles) {
            CIRL shown = command_shared::InCommittedColour(ToWindow(c));
            draw.Circle(&shown);
        }
    }
    ClearBuffer();
    return added;
}

// ---- Marks ----

void MarkLine(int mode, const LINE& base) {
    const LINE shown = ToWindow(base);
    CClientDC dc(command_shared::DrawingWindow());
    CDraw(&dc).MarkLine(mode, &shown);
}

void MarkCircle(int mode, const CIRL& base) {
    const CIRL shown = ToWindow(base);
    CClientDC dc(command_shared::DrawingWindow());
    CDraw(&dc).MarkCircle(mode, &shown);
}

void SelectLine(int mode, const LINE& base, CDC* dc) {
    const LINE shown = ToWindow(base);
    if (dc != nullptr) {
        CDraw(dc).SelectedLine(mode, &shown);
        return;
    }
    CClientDC own(command_shared::DrawingWindow());
    CDraw(&own).SelectedLine(mode, &shown);
}

void SelectCircle(int mode, const CIRL& base, CDC* dc) {
    const CIRL shown = ToWindow(base);
    if (dc != nullptr) {
        CDraw(dc).SelectedCircle(mode, &shown);
        return;
    }
    CClientDC own(command_shared::DrawingWindow());
    CDraw(&own).SelectedCircle(mode, &shown);
}

void WipeLine(const LINE& base) {
    LINE shown = command_shared::InColourFor(ToWindow(base), command_shared::kBackground);
    CClientDC dc(command_shared::DrawingWindow());
    CDraw(&dc).Line(&shown);
}

void WipeCircle(const CIRL& base) {
    CIRL shown = command_shared::InColourFor(ToWindow(base), command_shared::kBackground);
    CClientDC dc(command_shared::DrawingWindow());
    CDraw(&dc).Circle(&shown);
}

// Only `popup` may be empty; the other callbacks are called unchecked, and an empty std::function
// throws when called. A popup result of 0 means the menu was not shown, and the click then resets.
int RouteMouse(int message, int x, int y, const std::function<void()>& hover, const std::function<void()>& pick,
               const std::function<int(int x, int y)>& popup, const std::function<void()>& reset) {
    switch (message) {
        case WM_MOUSEMOVE: hover(); return 1;
        case WM_LBUTTONDOWN: pick(); return 1;
        case WM_RBUTTONDOWN:
            if (!popup || popup(x, y) == 0) reset();
            return 1;
        default: return 0;
    }
}

void HoverGuide(int x, int y) {
    MSG_NAVI navi{};
    navi.x = x;
    navi.y = y;
    if (CNavigate::Seek(&navi) == 1) {
        CNavigate::PrtMessage(&navi);
        return;
    }
    // The message is taken down only in mouse state 0, but the remembered one is emptied on every
    // miss.
    if (CZemInfo::ms.state == 0) CNavigate::UnPrtMessage();
    CNavigate::buf_navi = MSG_NAVI{};
}

}  // namespace corner_figures
