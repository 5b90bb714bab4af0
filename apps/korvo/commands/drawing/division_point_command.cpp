/*
 * Divides a picked line, circle or ellipse into n parts and adds the division points to the
 * virtual figure. Moving the mouse holds nearby figures in the work buffer and marks them; a click
 * holds just one and has the dialog shown. The count comes back through OnCommand, and Divide
 * turns what is held into points, empties the buffer and waits for the next pick. Step and held
 * figure outlive the command object, so a handler that changes one has to keep the other in
 * agreement.
 */
#include "drawing/division_point_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "shared/guide_message.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"
#include "math/pi.h"

namespace {

constexpr double kTurn = 2 * korvo_math::kPi;
// Start and end points no further apart than this make a circle or ellipse count as closed.
constexpr double kSamePoint = 0.001;
constexpr double kChordStep = 0.001;  // degrees of the ellipse's parameter per chord
constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;
constexpr int kEllipseKind = 3;

int g_step = CDivisionPointCommand::kStepPick;
int g_count = 0;

DivisionPointHooks g_hooks;

int32_t Count(int kind) { return CWorkList::data.pos.count[kind]; }
void HoldOne(int kind) { CWorkList::data.pos.count[kind] = 1; }
LINE& HeldLine() { return CWorkList::data.line[0]; }
CIRL& HeldCircle() { return CWorkList::data.cirl[0]; }
DAEN& HeldEllipse() { return CWorkList::data.daen[0]; }

double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Appends a point of coordinate group `group` to the virtual figure and
// marks it; false once the figure is full.
bool AddVirtualPoint(VIRFIG& v, CDC* dc, int16_t group, const DPT& at) {
    // A negative count is refused as well, since it would index before the arrays.
    if (v.count < 0 || v.count >= kVirtualMarks) return false;
    v.group[v.count] = group;
    v.pt[v.count] = at;
    ++v.count;
    // The virtual figure keeps the point as given; only the mark drawn now needs window
    // coordinates.
    const DPT shown = command_shared::ToWindow(at, group);
    CDraw draw(dc);
    draw.Mark(1, &shown);
    return true;
}

// The angle of p about c, from 0 to one turn.
double AngleAbout(const DPT& c, const DPT& p) {
    double a = std::atan2(p.y - c.y, p.x - c.x);
    // atan2 gives -pi to pi; a quarter turn below the axis, -pi/2, becomes 3pi/2.
    if (a < 0) a += kTurn;
    return a;
}

void DivideLine(VIRFIG& v, CDC* dc, const LINE& l, int n) {
    const DPT a{l.x1, l.y1};
    const DPT b{l.x2, l.y2};
    // Gives the n - 1 inner points and leaves out the line's ends: from x = 0 to 10 with n = 4
    // they are 2.5, 5 and 7.5. With n = 1 there are none.
    for (int k = 1; k < n; ++k) {
        const DPT p{a.x + k * (b.x - a.x) / n, a.y + k * (b.y - a.y) / n};
        if (!AddVirtualPoint(v, dc, l.header.group, p)) return;
    }
}

void DivideCircle(VIRFIG& v, CDC* dc, const CIRL& c, int n) {
    const DPT centre{c.x, c.y};
    DPT start{};
    DPT end{};
    GetCircleSpt(&c, &start);
    GetCircleEpt(&c, &end);
    const bool arc = Distance(start, end) > kSamePoint;
    double s = 0;
    double sweep = kTurn;
    if (arc) {
        s = AngleAbout(centre, start);
        sweep = AngleAbout(centre, end) - s;
        // The arc passes the zero angle: from 350 to 10 degrees the difference is -340, and a full
        // turn more makes the true sweep of 20.
        if (sweep < 0) sweep += kTurn;
    }
    const double h = sweep / n;
    for (int k = 1; k < n; ++k) {
        const double a = s + k * h;
        const DPT p{c.x + c.radius * std::cos(a), c.y + c.radius * std::sin(a)};
        if (!AddVirtualPoint(v, dc, c.header.group, p)) return;
    }
    // A closed circle needs n points for n parts, so the start point joins the n - 1 of the loop.
    // An arc's ends are not marked.
    if (!arc) AddVirtualPoint(v, dc, c.header.group, start);
}

void DivideEllipse(VIRFIG& v, CDC* dc, const DAEN& e, int n) {
    const double step = GetEllipseLength(&e) / n;
    // Written as a negation so that NaN fails too. With a step of 0 the end of each chord would
    // get a mark until the figure was full.
    if (!(step > 0) || !std::isfinite(step)) return;
    // ExchangeEllipseToLine is given no buffer size, so the room has to suffice for a full turn:
    // 360 / 0.001 is about 360,000 chords, with two to spare. A coarser or finer kChordStep
    // resizes it.
    std::vector<LINE> chords(static_cast<size_t>(std::ceil(360 / kChordStep)) + 2);
    const int32_t count = ExchangeEllipseToLine(kChordStep, &e, chords.data());
    double run = 0;
    for (int32_t i = 0; i < count; ++i) {
        run += chords[static_cast<size_t>(i)].length;
        if (run >= step) {
            // The excess over the step is dropped: the walk starts again
            // from this chord's end.
            run = 0;
            const LINE& c = chords[static_cast<size_t>(i)];
            if (!AddVirtualPoint(v, dc, e.header.group, DPT{c.x2, c.y2})) return;
        }
    }
    DPT start{};
    DPT end{};
    GetEllipseSpt(&e, &start);
    GetEllipseEpt(&e, &end);
    // Only a closed ellipse has its start marked here; on an arc that point is already an end of
    // the figure.
    if (Distance(start, end) <= kSamePoint) AddVirtualPoint(v, dc, e.header.group, start);
}

}  // namespace

DivisionPointHooks& DivisionPointDialogHooks() { return g_hooks; }
void ResetDivisionPointHooks() { g_hooks = DivisionPointHooks{}; }

int CDivisionPointCommand::Step() { return g_step; }
int CDivisionPointCommand::LastCount() { return g_count; }
const VIRFIG& CDivisionPointCommand::Marks() { return virfig; }

int CDivisionPointCommand::Start(int id) {
    if (id == kDelete) {
        CClientDC dc(command_shared::DrawingWindow());
        // The marks are redrawn while virfig still holds them; once it is cleared, nothing tells
        // where they were. The step and the work buffer stay untouched, so a pick waiting for its
        // count survives.
        RedrawVirtFig(&dc, 2);
        virfig = VIRFIG{};
        return 1;
    }
    if (id != kMake) return 0;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    g_step = kStepPick;
    CWorkList::data.mode = static_cast<int16_t>(kMake);
    CNavigate::buf_navi = MSG_NAVI{};
    // An unset hook is an empty std::function, and calling one throws, hence the test here and
    // before show and hide.
    if (g_hooks.prepare) g_hooks.prepare(kMake);
    return 1;
}

CFeedback& CDivisionPointCommand::Feedback() {
    static CFeedback shown;
    return shown;
}

namespace {
// The tags of the two marks in the set.
constexpr int kHoverMark = 1;
constexpr int kPickMark = 2;
}  // namespace

// The held figures in window form: hover marks (MarkLine ... with `mode`)
// or selection marks (SelectedLine ...).
std::function<void(CDraw&)> CDivisionPointCommand::HeldMarks(int mode, bool selected) {
    CZemInfo zem;
    const bool line = Count(kLineKind) > 0, circle = Count(kCircleKind) > 0, ellipse = Count(kEllipseKind) > 0;
    LINE l = HeldLine();
    CIRL c = HeldCircle();
    DAEN e = HeldEllipse();
    if (line) zem.BasToDspLine(&HeldLine(), &l);
    if (circle) zem.BasToDspCircle(&HeldCircle(), &c);
    if (ellipse) zem.BasToDspEllipse(&HeldEllipse(), &e);
    // The converted figures are captured by value, so the marks can still be drawn after ClearHeld
    // or the next hover has changed the work buffer.
    return [=](CDraw& draw) mutable {
        if (line) selected ? draw.SelectedLine(mode, &l) : draw.MarkLine(mode, &l);
        if (circle) selected ? draw.SelectedCircle(mode, &c) : draw.MarkCircle(mode, &c);
        if (ellipse) selected ? draw.SelectedEllipse(mode, &e) : draw.MarkEllipse(mode, &e);
    };
}

void CDivisionPointCommand::ClearHeld() {
    CWorkList::data.pos = POS{};
    HeldLine() = LINE{};
    HeldCircle() = CIRL{};
    HeldEllipse() = DAEN{};
}

// Each kind is searched on its own, so a line, a circle and an ellipse near the cursor are held
// and marked together, where Pick settles for one.
void CDivisionPointCommand::Hover(int x, int y) {
    Feedback().TakeFigureOff(kHoverMark);
    ClearHeld();
    CZemInfo zem;
    const POINT at{x, y};
    LINE line{};
    if (GetNearLine(at, &line) == 1) {
        zem.DspToBasLine(&line, &HeldLine());
        HoldOne(kLineKind);
    }
    CIRL circle{};
    if (GetNearCircle(at, &circle) == 1) {
        zem.DspToBasCircle(&circle, &HeldCircle());
        HoldOne(kCircleKind);
    }
    DAEN ellipse{};
    if (GetNearEllipse(at, &ellipse) == 1) {
        zem.DspToBasEllipse(&ellipse, &HeldEllipse());
        HoldOne(kEllipseKind);
    }
    if (Count(kLineKind) + Count(kCircleKind) + Count(kEllipseKind) > 0) {
        Feedback().Figure(HeldMarks(1, false), HeldMarks(0, false), CFeedback::kKept, kHoverMark);
    }
}

void CDivisionPointCommand::Pick(int x, int y) {
    Feedback().TakeFigureOff(kHoverMark);
    Feedback().TakeFigureOff(kPickMark);
    ClearHeld();
    CZemInfo zem;
    const POINT at{x, y};
    LINE line{};
    CIRL circle{};
    DAEN ellipse{};
    // The first hit wins, in the order line, circle, ellipse, which leaves one kind held for
    // Divide. A click that hits nothing returns with the buffer empty and the step unchanged, so a
    // count sent right after it adds no points.
    if (GetNearLine(at, &line) == 1) {
        zem.DspToBasLine(&line, &HeldLine());
        HoldOne(kLineKind);
    } else if (GetNearCircle(at, &circle) == 1) {
        zem.DspToBasCircle(&circle, &HeldCircle());
        HoldOne(kCircleKind);
    } else if (GetNearEllipse(at, &ellipse) == 1) {
        zem.DspToBasEllipse(&ellipse, &HeldEllipse());
        HoldOne(kEllipseKind);
    } else {
        return;
    }
    Feedback().Figure(HeldMarks(1, true), HeldMarks(2, true), CFeedback::kKept, kPickMark);
    g_step = kStepCount;
    if (g_hooks.show) g_hooks.show();
}

void CDivisionPointCommand::Divide(int n) {
    Feedback().TakeFigureOff(kPickMark);
    CClientDC dc(command_shared::DrawingWindow());
    if (n >= 1) {
        if (Count(kLineKind) > 0) DivideLine(virfig, &dc, HeldLine(), n);
        if (Count(kCircleKind) > 0) DivideCircle(virfig, &dc, HeldCircle(), n);
        if (Count(kEllipseKind) > 0) DivideEllipse(virfig, &dc, HeldEllipse(), n);
    }
    // With the buffer emptied, the same count sent again at once finds nothing held and adds no
    // second set of points.
    g_step = kStepPick;
    ClearHeld();
}

int CDivisionPointCommand::OnMouse(int message, unsigned, int x, int y) {
    switch (message) {
        case WM_MOUSEMOVE:
            // Hover begins by clearing the held figures, so in the count step it would lose the
            // picked one before its count arrived.
            if (g_step == kStepPick) {
                Hover(x, y);
            } else {
                GuideMessageAt(x, y);
            }
            return 1;
        case WM_LBUTTONDOWN: Pick(x, y); return 1;
        case WM_RBUTTONDOWN: {
            Feedback().TakeFigureOff(kPickMark);
            ClearHeld();
            g_step = kStepPick;
            return 1;
        }
        default: return 0;
    }
}

int CDivisionPointCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kRelease: return Release();
        case kDecide:
        case kDecideToo: {
            // The length takes in 16 bytes besides the payload, so a record with a count has at
            // least 20; a shorter one is refused before the copy reads the payload.
            if (record->length < 16 + static_cast<int>(sizeof(int32_t))) return 0;
            int32_t n = 0;
            std::memcpy(&n, record->payload, sizeof n);
            // The dialog sends no count below 1; one from elsewhere changes
            // nothing on the figure.
            if (n < 1) {
                command_shared::RefuseBeep();
                return 0;
            }
            g_count = n;
            Divide(n);
            return 1;
        }
        default: return 0;
    }
}

// The marks are the feedback set's, which the repaint draws again.
int CDivisionPointCommand::Redraw(CDC*) { return 1; }

// The caller's buffer must have room for 200 bytes; a longer guide would be cut and still end in a
// zero.
int CDivisionPointCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = g_step == kStepCount ? "パラメータを入力し「決定」を押してください。" : "図形を選択してください。";
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

// Points already made stay in the virtual figure; only the held figure and the step are reset.
int CDivisionPointCommand::Release() {
    // The set's marks are off the screen already.
    ClearHeld();
    g_step = kStepPick;
    command_shared::EndCommand(false);
    return 1;
}

int CDivisionPointCommand::HideDialog() {
    if (g_hooks.hide) g_hooks.hide();
    return 1;
}
