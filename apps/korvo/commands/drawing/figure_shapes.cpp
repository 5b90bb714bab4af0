// The rectangle (116) and the two curves, spline (117) and Bezier (118), of
// the figure command module.
//
// Bands are taken off by inverting them again, never by painting them in
// the background colour, which would also wipe the figures they cross.
//
// The rectangle's first corner is the first point of CZemInfo::ms (base
// coordinates), the band's moving corner its second point (window). The
// curve in progress is one head of this unit whose point buffer holds the
// clicked points and, after them, one slot that follows the cursor; the
// buffer grows with the clicks, so a curve may have any number of points.
#include <cmath>
#include <cstring>
#include <vector>

#include "drawing/figure_command.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "polyset/polyset.h"
#include "splineset/splineset.h"

using namespace command_shared;

namespace {

// Turns clicks, cursor moves and typed sizes into stored polylines and splines. Click handlers
// collect points in base coordinates, the rubber band handlers convert them to window coordinates
// and invert a preview, and a finished figure is stored, recorded as an undo step and then drawn.
// The progress between calls sits in g_rect, g_curve and CZemInfo::ms, because the module object
// lasts for one call. Each path takes the old band off before it changes the state that describes
// the next one.
constexpr int kRectangle = 116;
constexpr int kSpline = 117;
constexpr int kBezier = 118;
constexpr int kWidthFixed = 100;
constexpr int kHeightFixed = 200;
constexpr int kRectCorners = 5;
// A starting reservation, not a limit: MakeRoom still grows the buffer beyond it.
constexpr size_t kFirstCurvePoints = 100;

// The rectangle: the typed size and which dimension it fixes (0 none).
struct RectState {
    // Signed and in base units; it has meaning only while fixed is not 0, so resetting fixed is
    // enough to drop it.
    double size = 0;
    int fixed = 0;
};
RectState g_rect;

// The curve in progress and the band image now on the screen.
struct CurveState {
    // head.count counts the clicked points without the cursor slot, and head.points borrows the
    // buffer of the vector below.
    SPLN head{};
    std::vector<DPT> points;  // clicked points, then the cursor slot
    // The band as drawn, window coordinates: the curve (or a line of two
    // points) and, for the Bezier curve, the handle from the last anchor.
    std::vector<DPT> shown;
    bool shown_line = false;
    bool has_handle = false;
    DPT handle[2] = {};
};
CurveState g_curve;

// The curves set the same ms.state to 1, so this answers for the rectangle only while that command
// runs.
bool CornerTaken() { return CZemInfo::ms.state == 1; }

void ShowSizeBar(int show) {
    if (FigureBars().show_size) FigureBars().show_size(show);
}

// Room for the clicked points and the cursor slot after them.
void MakeRoom(size_t clicked) {
    std::vector<DPT>& p = g_curve.points;
    if (p.capacity() < kFirstCurvePoints) p.reserve(kFirstCurvePoints);
    // Three clicked points need four entries: 0 to 2 for the clicks and 3 for the cursor. The
    // vector never shrinks between curves, so head.count, not its size, tells how many points are
    // valid.
    if (p.size() < clicked + 1) p.resize(clicked + 1);
    // Resizing may move the buffer, so the borrowed pointer is renewed on every call.
    g_curve.head.points = p.data();
}

}  // namespace

// Forgets state without inverting anything, so it does not clear a band from the screen;
// CancelShape does both.
void CFigureCommand::StartShape() {
    g_rect.fixed = 0;
    g_curve.head.count = 0;
    g_curve.shown.clear();
    g_curve.has_handle = false;
}

// ---- The rectangle ----

void CFigureCommand::XorRectBand() {
    const DPT a = ToWindow(CZemInfo::ms.pt[0], CPenSpec::hfig.group);
    const DPT b = CZemInfo::ms.pt[1];
    H_FIG header = CPenSpec::hfig;
    header.colour = static_cast<int32_t>(CDraw::AgColor);
    // The corners are captured by value, so the drawing does not depend on CZemInfo::ms, which the
    // next move overwrites.
    ToggleBand(kRectBand, [header, a, b](CDraw& draw) { draw.Square(&header, &a, &b); });
}

void CFigureCommand::RectRubberBand() {
    TakeBandOff(kRectBand);
    CZemInfo::f_dsp.repainted = 0;
    const int group = CPenSpec::hfig.group;
    const DPT a = CZemInfo::ms.pt[0];
    DPT corner{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    // A fixed dimension is measured in base units from the first corner and then converted. With
    // a.x = 10 and size 50 the band's corner stays at the window position of base x = 60, while y
    // still follows the cursor.
    if (g_rect.fixed == kWidthFixed) corner.x = ToWindow(DPT{a.x + g_rect.size, a.y}, group).x;
    if (g_rect.fixed == kHeightFixed) corner.y = ToWindow(DPT{a.x, a.y + g_rect.size}, group).y;
    CZemInfo::ms.pt[1] = corner;
    XorRectBand();
}

void CFigureCommand::RectClick() {
    const DPT b = ClickPoint(*this, cursor_x_, cursor_y_);
    if (!CornerTaken()) {
        CZemInfo::ms.state = 1;
        CZemInfo::ms.pt[0] = b;
        // The moving corner starts on the first one, so the second point is valid before the
        // cursor moves.
        CZemInfo::ms.pt[1] = ToWindow(b, CPenSpec::hfig.group);
        CZemInfo::f_dsp.repainted = 1;
        ShowSizeBar(1);
    } else {
        TakeBandOff(kRectBand);
        CZemInfo::f_dsp.repainted = 1;
        ShowSizeBar(0);
        CZemInfo::ms.state = 0;
        const DPT a = CZemInfo::ms.pt[0];
        DPT far = b;
        if (g_rect.fixed == kWidthFixed) far.x = a.x + g_rect.size;
        if (g_rect.fixed == kHeightFixed) far.y = a.y + g_rect.size;
        // The first corner is repeated to close the outline: (0,0) and (40,30) give (0,0), (40,0),
        // (40,30), (0,30), (0,0).
        const DPT corners[kRectCorners] = {a, DPT{far.x, a.y}, far, DPT{a.x, far.y}, a};
        CommitRect(corners);
    }
    // Runs after either click, so a typed size serves one rectangle at most.
    g_rect.fixed = 0;
}

int CFigureCommand::RectSizeEvent() {
    if (code_ == kRelease) {
        g_rect.fixed = 0;
        return 1;
    }
    double v = 0;
    // Copying the bytes avoids any alignment demand on the payload.
    std::memcpy(&v, event_.payload, sizeof v);
    // Without a first corner a size has nothing to measure from.
    if (v == 0 || !std::isfinite(v) || !CornerTaken()) return 0;
    TakeBandOff(kRectBand);
    CZemInfo::f_dsp.repainted = 1;
    const bool width = code_ == kSizeX;
    const int other = width ? kHeightFixed : kWidthFixed;
    // The first size, or the same dimension typed again, is just remembered, and the next move
    // shows it. Once the other dimension is fixed, this value completes the rectangle without a
    // second click: from (10,20), width 40 and then height 30 put the far corner at (50,50). A
    // negative size extends the other way.
    if (g_rect.fixed != other) {
        g_rect.size = v;
        g_rect.fixed = width ? kWidthFixed : kHeightFixed;
        return 1;
    }
    const DPT a = CZemInfo::ms.pt[0];
    const double w = width ? v : g_rect.size;
    const double h = width ? g_rect.size : v;
    const DPT corners[kRectCorners] = {a, DPT{a.x + w, a.y}, DPT{a.x + w, a.y + h}, DPT{a.x, a.y + h}, a};
    CommitRect(corners);
    g_rect.fixed = 0;
    CZemInfo::ms.state = 0;
    ShowSizeBar(0);
    return 1;
}

void CFigureCommand::CommitRect(const DPT* corners) {
    DPT points[kRectCorners];
    std::memcpy(points, corners, sizeof points);
    POLY poly{};
    poly.header = CPenSpec::hfig;
    poly.header.id = 0;
    poly.count = kRectCorners;
    poly.points = points;
    CPolyList polylines;
    // On failure nothing is recorded or drawn; the count check also keeps the index No - 1 below
    // from going negative.
    if (polylines.MakePolyline(&poly) != 1 || CPolyList::No <= 0) return;
    GetDataFromList();
    POLY stored = CPolyList::data[CPolyList::No - 1];
    CUndoStep step;
    step.Add(CUndoStep::kMakes, kObjPoly, &stored);
    step.Commit();
    DPT window_points[kRectCorners];
    POLY shown = stored;
    // The copy still shares the stored record's points, so it gets its own buffer before the
    // conversion writes window coordinates.
    shown.points = window_points;
    CZemInfo zem;
    // By now the rectangle is stored and can be undone; a failed conversion only skips the
    // drawing.
    if (zem.BasToDspPolyline(&stored, &shown) != 1) return;
    shown = InCommittedColour(shown);
    CClientDC dc(DrawingWindow());
    CDraw(&dc).Polyline(&shown);
}

// ---- The curves ----

void CFigureCommand::PaintCurveBand() {
    if (g_curve.shown.empty() && !g_curve.has_handle) return;
    // Everything the drawing needs is copied, since g_curve.shown is cleared or refilled while the
    // band's image may still have to be inverted identically.
    const std::vector<DPT> points = g_curve.shown;
    const bool as_line = g_curve.shown_line;
    const SPLN head = g_curve.head;
    const bool has_handle = g_curve.has_handle;
    const DPT handle[2] = {g_curve.handle[0], g_curve.handle[1]};
    ToggleBand(kCurveBand, [points, as_line, head, has_handle, handle](CDraw& draw) {
        const int32_t n = static_cast<int32_t>(points.size());
        if (as_line && n == 2) {
            LINE l{};
            l.header = head.header;
            l.x1 = points[0].x;
            l.y1 = points[0].y;
            l.x2 = points[1].x;
            l.y2 = points[1].y;
            draw.Line(&l);
        } else if (n > 0) {
            SPLN s = head;
            // The copied head may hold a pointer to an outdated buffer, so count and points are
            // both replaced before drawing.
            s.count = n;
            s.points = const_cast<DPT*>(points.data());
            draw.Spline(&s);
        }
        if (has_handle) {
            LINE l{};
            l.header.group = head.header.group;
            l.x1 = handle[0].x;
            l.y1 = handle[0].y;
            l.x2 = handle[1].x;
            l.y2 = handle[1].y;
            draw.Line(&l);
        }
    });
}

void CFigureCommand::CurveClick() {
    if (g_curve.head.count == 0) CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.state = 1;
    TakeBandOff(kCurveBand);
    CZemInfo::f_dsp.repainted = 1;
    g_curve.shown.clear();
    g_curve.has_handle = false;

    const DPT b = ClickPoint(*this, cursor_x_, cursor_y_);
    // Header and type are taken again at each click, so the whole curve gets the pen settings of
    // its last click.
    g_curve.head.header = CPenSpec::hfig;
    g_curve.head.header.id = 0;
    g_curve.head.type = CurrentCommand() == kBezier ? 1 : 0;
    g_curve.head.reserved = 0;
    const size_t count = static_cast<size_t>(g_curve.head.count) + 1;
    MakeRoom(count);
    g_curve.head.count = static_cast<int32_t>(count);
    g_curve.points[count - 1] = b;
    // The cursor slot starts as a copy of the click, so it holds a valid point before the next
    // move.
    g_curve.points[count] = b;
}

void CFigureCommand::CurveRubberBand() {
    const int32_t count = g_curve.head.count;
    if (count <= 0) return;
    TakeBandOff(kCurveBand);
    CZemInfo::f_dsp.repainted = 0;
    MakeRoom(static_cast<size_t>(count));
    const int group = g_curve.head.header.group;
    g_curve.points[static_cast<size_t>(count)] = ToBase(cursor_x_, cursor_y_, group);

    SPLN band = g_curve.head;
    band.count = count + 1;
    band.points = g_curve.points.data();
    // Sized before the conversion, which writes through shown.points; the extra entry is for the
    // cursor.
    g_curve.shown.assign(static_cast<size_t>(count) + 1, DPT{});
    SPLN shown = band;
    shown.points = g_curve.shown.data();
    CZemInfo zem;
    if (zem.BasToDspSpline(&band, &shown) != 1) {
        g_curve.shown.clear();
        g_curve.has_handle = false;
        return;
    }
    g_curve.shown_line = band.type == 0 && band.count == 2;
    g_curve.has_handle = band.type == 1;
    if (g_curve.has_handle) {
        // Every third point is an anchor. With 1 to 3 clicks the handle starts at index 0, with 4
        // to 6 at index 3; it ends at the cursor, the last entry.
        const size_t anchor = static_cast<size_t>(3 * ((count - 1) / 3));
        g_curve.handle[0] = g_curve.shown[anchor];
        g_curve.handle[1] = g_curve.shown.back();
    }
    PaintCurveBand();
}

void CFigureCommand::FinishCurve() {
    SPLN& head = g_curve.head;
    // A Bezier curve needs four clicked points and a spline three; with fewer the curve is dropped
    // and nothing is stored.
    const int32_t needed = head.type == 1 ? 4 : 3;
    bool stored = false;
    SPLN made = head;
    if (head.count >= needed && CZemInfo::ms.state == 1) {
        made.points = g_curve.points.data();
        CSplineList splines;
        if (splines.MakeSpline(&made) == 1) {
            stored = true;
            GetDataFromList();
            CUndoStep step;
            step.Add(CUndoStep::kMakes, kObjSpline, &made);
            step.Commit();
        }
    }
    // The band goes before the finished curve is drawn, since inverting it afterwards would
    // disturb the new curve's pixels.
    TakeBandOff(kCurveBand);
    CZemInfo::f_dsp.repainted = 1;
    g_curve.shown.clear();
    g_curve.has_handle = false;
    if (stored) {
        std::vector<DPT> window_points(static_cast<size_t>(made.count));
        SPLN shown = made;
        shown.points = window_points.data();
        CZemInfo zem;
        if (zem.BasToDspSpline(&made, &shown) == 1) {
            shown = InCommittedColour(shown);
            CClientDC dc(DrawingWindow());
            CDraw(&dc).Spline(&shown);
        }
    }
    // Resetting the count begins the next curve; the point buffer is kept for reuse.
    head.count = 0;
    CZemInfo::ms.state = 0;
}

void CFigureCommand::CancelShape() {
    // The branch depends on the current command, so this must run before the mode changes, or the
    // wrong band and state are cleared.
    if (CurrentCommand() == kRectangle) {
        TakeBandOff(kRectBand);
        ShowSizeBar(0);
        g_rect.fixed = 0;
    } else {
        TakeBandOff(kCurveBand);
        g_curve.shown.clear();
        g_curve.has_handle = false;
        g_curve.head.count = 0;
    }
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
}

const char* CFigureCommand::ShapeGuide() const {
    switch (CurrentCommand()) {
        case kRectangle: return CornerTaken() ? "基準点２を指定してください。" : "基準点１を指定してください。";
        case kSpline: return "左ボタンで基準点を指定してください。";
        // The Bezier curve has no text here, so the caller must be ready for null.
        default: return nullptr;
    }
}
