// Arc walls by centre, radius and angles (618) and by three points (619),
// and walls along a displayed line or circle (620).
//
// The arc feedback lives in the work buffer at fixed places: circle 0 the
// guide circle, circles 1 and 2 the body arcs (inner, outer), circles 3 and
// 4 the finish arcs, line 0 the radius guide of 618, lines 1-4 the caps
// (body start and end, finish start and end). 620 along a line uses lines
// 0-7 as a straight wall does.
//
// No arc with a radius of 0 or less and no circle through points on one
// line is ever built: such a click beeps and the step stays, so nothing
// infinite reaches a record. A ring (body arcs whole circles) has no ends,
// so its finish arcs are whole circles too.
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "shared/command_shared.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "zeminfo/zeminfo.h"

using wall_command::Shared;

using namespace command_shared;

namespace {

constexpr double kTwoPi = 2 * CWallCommand::kPi;

CIRL* Arcs() { return CWorkList::data.cirl; }
LINE* Lines() { return CWorkList::data.line; }

bool Finite(double v) { return std::isfinite(v); }

double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }
double AngleAbout(const DPT& centre, const DPT& p) { return std::atan2(p.y - centre.y, p.x - centre.x); }
DPT CentreOf(const CIRL& c) { return DPT{c.x, c.y}; }

DPT StartPoint(const CIRL& c) {
    DPT p{};
    GetCircleSpt(&c, &p);
    return p;
}
DPT EndPoint(const CIRL& c) {
    DPT p{};
    GetCircleEpt(&c, &p);
    return p;
}

// An arc whose ends meet: equal angles, or a whole turn apart.
bool WholeCircle(const CIRL& c) {
    const double apart = std::fabs(c.end - c.start);
    return apart == 0 || std::fabs(apart - kTwoPi) <= 0.001;
}

void SetCap(LINE* cap, const DPT& a, const DPT& b) {
    SetStart(cap, a);
    SetEnd(cap, b);
}

// The finish arcs run on past the body by `finish_run_on` at both ends,
// measured along their own radius; a ring's finish stays a whole circle.
void FinishAngles(const CIRL& body, CIRL* finish, double run_on) {
    if (WholeCircle(body)) {
        finish->start = finish->end = body.start;
        return;
    }
    const double reach = finish->radius > 0 ? run_on / finish->radius : 0;
    finish->start = body.start - reach;
    finish->end = body.end + reach;
}

// The caps of an arc side from its two arcs' start and end points.
void CapsOf(const CIRL& a, const CIRL& b, LINE* cap_s, LINE* cap_e) {
    SetCap(cap_s, StartPoint(a), StartPoint(b));
    SetCap(cap_e, EndPoint(a), EndPoint(b));
}

void RebuildCaps() {
    CIRL* c = Arcs();
    LINE* l = Lines();
    CapsOf(c[1], c[2], &l[1], &l[2]);
    CapsOf(c[3], c[4], &l[3], &l[4]);
}

// The four outline radii of a wall on a guide circle of radius r0 lying on
// the side of a cursor at distance `f` from the centre: the face on the
// cursor's side `offset` from the guide, centred when the cursor lies within
// one thickness of it. Outside both bands the radii stay.
void SideChoice(const B_WALL& p, double r0, double f, CIRL* c) {
    const double t = p.thickness, shift = p.offset, s = t / 2 - shift;
    auto set = [&](double d) {
        c[1].radius = r0 - t / 2 + d;
        c[2].radius = r0 + t / 2 + d;
        c[3].radius = r0 - t / 2 - p.finish2 + d;
        c[4].radius = r0 + t / 2 + p.finish1 + d;
    };
    if (f < r0 - shift / 2) set(s);
    if (f > r0 + shift / 2) set(-s);
    if (r0 - t <= f && f <= r0 + t) set(0);
}

// Every figure of an arc outline can be built: radii above 0, everything
// finite.
bool BuildableArcs(const CIRL* c) {
    for (int k = 0; k <= 4; ++k) {
        if (!Finite(c[k].x) || !Finite(c[k].y) || !Finite(c[k].start) || !Finite(c[k].end)) return false;
        if (!Finite(c[k].radius) || (k > 0 && !(c[k].radius > 0))) return false;
    }
    return true;
}

// The body figures carry the wall pen, the finish figures the finish pen.
void ArcHeaders() {
    CIRL* c = Arcs();
    LINE* l = Lines();
    for (int k = 1; k <= 4; ++k) {
        const H_FIG& pen = k <= 2 ? Shared().wall_pen : Shared().finish_pen;
        c[k].header = pen;
        l[k].header = pen;
    }
}

void SetArcCounts() {
    CWorkList::data.pos.count[1] = 4;
    CWorkList::data.pos.count[2] = 4;
}

bool StraightFrameHeld() { return CWorkList::data.pos.count[1] == 8 && CWorkList::data.pos.count[2] == 0; }
bool ArcFrameHeld() { return CWorkList::data.pos.count[1] == 4 && CWorkList::data.pos.count[2] == 4; }

// The arc band shown inverted, as bands of CWallCommand::Feedback().
void ShowArcBand(bool radius_line) {
    const CIRL* c = Arcs();
    const LINE* l = Lines();
    CFeedback& shown = CWallCommand::Feedback();
    for (int k = radius_line ? 0 : 1; k <= 4; ++k) shown.Line(ToWindow(l[k]));
    for (int k = 1; k <= 4; ++k) shown.Circle(ToWindow(c[k]));
}

// The band a click leaves behind taken off as it was drawn, inverted: a
// paint in the background's colour would cut the figures it crossed. A
// band the screen was repainted over since is only forgotten.
void EraseArcBand() {
    CWallCommand::Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 1;
}

// The inverted band of a drag: the last pass taken off (unless the screen
// was repainted since), the new one drawn by `update`.
template <typename Update>
void InvertedPass(bool radius_line, Update update) {
    CWallCommand::Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    update();
    ShowArcBand(radius_line);
}

// The snapped click point in window and base coordinates of the wall pen's
// group.
struct Clicked {
    DPT window;
    DPT base;
};
Clicked SnappedClick(CWallCommand& module) {
    DPT w{static_cast<double>(module.mouse_pt.x), static_cast<double>(module.mouse_pt.y)};
    DPT snapped = w;
    if (module.Snap(module.mouse_pt, &snapped) != -1) w = snapped;
    return Clicked{w, ToBase(w.x, w.y, Shared().wall_pen.group)};
}

// The guide arc from reference point 1 to reference point 2 through a third
// point, as the wall frame on it; false (nothing written) when two of the
// points coincide or the three lie on one line, or an outline radius would
// not be above 0.
bool Arc3Frame(const DPT& p1, const DPT& p2, const DPT& p3, FRAME2* frame, CIRL* guide) {
    if (SamePoint(&p1, &p2) || SamePoint(&p2, &p3) || SamePoint(&p1, &p3)) return false;
    const double chord = Distance(p1, p2);
    const double lean = std::fabs((p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x)) / chord;
    if (!(lean > 0.001)) return false;

    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    const double cy = ((x3 * x3 - x2 * x2 + y3 * y3 - y2 * y2) * (x1 - x2) -
                       (x2 * x2 - x1 * x1 + y2 * y2 - y1 * y1) * (x2 - x3)) /
                      (2 * (x2 - x3) * (y1 - y2) - 2 * (x1 - x2) * (y2 - y3));
    double cx = 0;
    if (x1 != x2) {
        cx = (x2 * x2 - x1 * x1 + (y2 - cy) * (y2 - cy) - (y1 - cy) * (y1 - cy)) / (-2 * (x1 - x2));
    } else {
        cx = (x3 * x3 - x2 * x2 + (y3 - cy) * (y3 - cy) - (y2 - cy) * (y2 - cy)) / (-2 * (x2 - x3));
    }
    const DPT centre{cx, cy};
    const double r = Distance(p3, centre);
    if (!Finite(cx) || !Finite(cy) || !Finite(r)) return false;

    CIRL arc{};
    arc.x = cx;
    arc.y = cy;
    arc.radius = r;
    arc.start = AngleAbout(centre, p1);
    arc.end = AngleAbout(centre, p2);
    if (PtOnCircle(&p3, &arc) == 0) {
        arc.start = AngleAbout(centre, p2);
        arc.end = AngleAbout(centre, p1);
    }

    const B_WALL& p = Shared().wall_param;
    const double t = p.thickness;
    ARC_SIDE& body = frame->sides[0];
    ARC_SIDE& finish = frame->sides[1];
    body.faces[0] = body.faces[1] = arc;
    body.faces[0].radius = r - t / 2;
    body.faces[1].radius = r + t / 2;
    finish.faces[0] = finish.faces[1] = arc;
    finish.faces[0].radius = r - t / 2 - p.finish2;
    finish.faces[1].radius = r + t / 2 + p.finish1;
    if (!(body.faces[0].radius > 0) || !(finish.faces[0].radius > 0) || !Finite(finish.faces[1].radius)) {
        return false;
    }
    for (int k = 0; k < 2; ++k) FinishAngles(body.faces[k], &finish.faces[k], p.finish_run_on);
    for (ARC_SIDE* side : {&body, &finish}) {
        side->caps[0] = side->caps[1] = LINE{};
        CapsOf(side->faces[0], side->faces[1], &side->caps[0], &side->caps[1]);
    }
    for (int k = 0; k < 2; ++k) {
        body.faces[k].header = body.caps[k].header = Shared().wall_pen;
        finish.faces[k].header = finish.caps[k].header = Shared().finish_pen;
    }
    *guide = arc;
    return true;
}

// The frame into the buffer's arc places; circle 0 is the guide arc.
void HoldArcFrame(const FRAME2& frame, const CIRL& guide) {
    CIRL* c = Arcs();
    LINE* l = Lines();
    c[0] = guide;
    for (int s = 0; s < 2; ++s) {
        c[1 + 2 * s] = frame.sides[s].faces[0];
        c[2 + 2 * s] = frame.sides[s].faces[1];
        l[1 + 2 * s] = frame.sides[s].caps[0];
        l[2 + 2 * s] = frame.sides[s].caps[1];
    }
}

// The arc wall the buffer holds, laid through the arc commit with its guide
// from the guide circle's start to its end; refused with a beep when an
// outline radius is not above 0.
bool BuildArcWall(CWallCommand& module) {
    if (!BuildableArcs(Arcs())) {
        RefuseBeep();
        return false;
    }
    ArcHeaders();
    SetArcCounts();
    module.SaveBufferPages();
    Shared().wall_param.start = StartPoint(Arcs()[0]);
    Shared().wall_param.end = EndPoint(Arcs()[0]);
    module.CommitArcWall();
    return true;
}

bool Centred() { return 2 * Shared().wall_param.offset == Shared().wall_param.thickness; }

// The display list's walks.
struct DisplayWalk : CDisplayList {
    using CDisplayList::NextCircle;
    using CDisplayList::NextLine;
    using CDisplayList::TopDisplayList;
};

// The first displayed figure under `at` that `hit` takes, in window
// coordinates: the display list's lines or circles, page by page.
template <typename Figure, typename Hit>
bool ShownAt(Hit hit, Figure* shown) {
    constexpr bool kLines = std::is_same_v<Figure, LINE>;
    DisplayWalk module;
    module.TopDisplayList();
    const int32_t count = CDisplayList::data.count[kLines ? 1 : 2];
    int j = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (j == kWorkHalfPage) j = kLines ? module.NextLine() : module.NextCircle();
        const Figure* figure = nullptr;
        if constexpr (kLines) {
            figure = &CDisplayList::data.line[j++];
        } else {
            figure = &CDisplayList::data.cirl[j++];
        }
        if (hit(*figure)) {
            *shown = *figure;
            return true;
        }
    }
    return false;
}
bool LineAt(POINT at, LINE* shown) {
    CZemInfo zem;
    return ShownAt(
        [&](const LINE& line) {
            DPT end{};
            return zem.IsLine(at, &line, &end) != 0;
        },
        shown);
}
bool CircleAt(POINT at, CIRL* shown) {
    CZemInfo zem;
    return ShownAt([&](const CIRL& circle) { return zem.IsCircle(at, &circle) != 0; }, shown);
}

// A displayed figure in base coordinates of the wall pen's group, so the
// wall lies on it whatever group the figure belongs to.
LINE InWallGroup(LINE shown) {
    shown.header.group = Shared().wall_pen.group;
    return ToBase(shown);
}
CIRL InWallGroup(CIRL shown) {
    shown.header.group = Shared().wall_pen.group;
    return ToBase(shown);
}

LINE Offset(const LINE& l, double d, const DPT& n) {
    LINE out = l;
    out.x1 += d * n.x;
    out.y1 += d * n.y;
    out.x2 += d * n.x;
    out.y2 += d * n.y;
    return out;
}

// The centred straight outline along the picked line into lines 0-7.
void StraightFrameAlong(const LINE& guide) {
    const B_WALL& p = Shared().wall_param;
    const double t = p.thickness, run = p.finish_run_on;
    const double theta = std::atan2(guide.y2 - guide.y1, guide.x2 - guide.x1);
    const DPT n{std::cos(theta + CWallCommand::kRightAngle), std::sin(theta + CWallCommand::kRightAngle)};
    LINE* l = Lines();
    l[0] = Offset(guide, t / 2, n);
    l[1] = Offset(guide, -t / 2, n);
    LINE longer = guide;
    longer.x1 -= run * std::cos(theta);
    longer.y1 -= run * std::sin(theta);
    longer.x2 += run * std::cos(theta);
    longer.y2 += run * std::sin(theta);
    l[4] = Offset(longer, t / 2 + p.finish1, n);
    l[5] = Offset(longer, -(t / 2 + p.finish2), n);
    for (int s = 0; s < 2; ++s) {
        LINE* side = l + 4 * s;
        SetCap(&side[2], StartOf(side[0]), StartOf(side[1]));
        SetCap(&side[3], EndOf(side[0]), EndOf(side[1]));
    }
    for (int k = 0; k < 8; ++k) l[k].header = k < 4 ? Shared().wall_pen : Shared().finish_pen;
    CWorkList::data.pos.count[1] = 8;
    CWorkList::data.pos.count[2] = 0;
}

// The centred arc outline on the picked circle; false when its inner faces
// would not have a radius above 0.
bool ArcFrameAlong(const CIRL& guide) {
    const B_WALL& p = Shared().wall_param;
    const double t = p.thickness;
    CIRL* c = Arcs();
    c[0] = c[1] = c[2] = c[3] = c[4] = guide;
    c[1].radius = guide.radius - t / 2;
    c[2].radius = guide.radius + t / 2;
    c[3].radius = guide.radius - (t / 2 + p.finish2);
    c[4].radius = guide.radius + (t / 2 + p.finish1);
    if (!BuildableArcs(c)) return false;
    FinishAngles(c[1], &c[3], p.finish_run_on);
    FinishAngles(c[2], &c[4], p.finish_run_on);
    RebuildCaps();
    ArcHeaders();
    SetArcCounts();
    return true;
}

// The hover's marks on the displayed figure under the cursor, kept in the
// feedback set as drawn, in window pixels: taken off they paint the very
// pixels they marked in the figure's own colours. (The hover's copy in the
// wall group's base coordinates, turned back to the window, could miss a
// pixel of them.) A repaint wipes them; the next move marks again.
//
// Taken off, a mark paints its figure over whatever a paint draws after it
// (a wall laid along it since): the command's end paints the window afresh
// once when one was taken off so.
constexpr int kRefFigureMarks = 620;
bool g_painted_over = false;

void MarkRefFigure(const LINE* line, const CIRL* circle) {
    std::function<void(CDraw&)> show = [line = line != nullptr ? *line : LINE{}, has_line = line != nullptr,
                                        circle = circle != nullptr ? *circle : CIRL{},
                                        has_circle = circle != nullptr](CDraw& draw) {
        if (has_line) draw.MarkLine(1, &line);
        if (has_circle) draw.MarkCircle(1, &circle);
    };
    std::function<void(CDraw&)> hide = [line = line != nullptr ? *line : LINE{}, has_line = line != nullptr,
                                        circle = circle != nullptr ? *circle : CIRL{},
                                        has_circle = circle != nullptr](CDraw& draw) {
        g_painted_over = true;
        if (has_line) draw.MarkLine(2, &line);
        if (has_circle) draw.MarkCircle(2, &circle);
    };
    CWallCommand::Feedback().Figure(std::move(show), std::move(hide), CFeedback::kBand, kRefFigureMarks);
}

void UnmarkRefFigure() { CWallCommand::Feedback().TakeFigureOff(kRefFigureMarks); }

}  // namespace

// ---- 618 ----

int CWallArcCommand::Arc4Click() {
    const int step = Shared().wall_step;
    if (step < kArcCentre || step > kArcSide) return 0;
    const DPT p = SnappedClick(*this).base;
    CIRL* c = Arcs();
    LINE* l = Lines();
    const B_WALL& w = Shared().wall_param;
    const double t = w.thickness;

    if (step == kArcCentre) {
        ClearBuffer();
        for (int k = 0; k <= 4; ++k) {
            c[k].x = p.x;
            c[k].y = p.y;
        }
        SetCap(&l[0], p, p);
        CZemInfo::f_dsp.repainted = 1;
    } else if (step == kArcRadius) {
        const double r0 = Distance(p, CentreOf(c[0]));
        // Both inner faces need a radius above 0.
        if (!(r0 - t / 2 > 0) || !(r0 - t / 2 - w.finish2 > 0) || !Finite(r0)) {
            RefuseBeep();
            return 0;
        }
        EraseArcBand();
        c[0].radius = r0;
        c[1].radius = r0 - t / 2;
        c[2].radius = r0 + t / 2;
        c[3].radius = c[1].radius - w.finish2;
        c[4].radius = c[2].radius + w.finish1;
    } else if (step == kArcStartAngle || step == kArcEndAngle) {
        EraseArcBand();
        const double a = AngleAbout(CentreOf(c[0]), p);
        for (int k = 0; k <= 2; ++k) (step == kArcStartAngle ? c[k].start : c[k].end) = a;
        FinishAngles(c[1], &c[3], w.finish_run_on);
        FinishAngles(c[2], &c[4], w.finish_run_on);
        RebuildCaps();
    } else {
        EraseArcBand();
    }

    if (step == kArcSide || (step == kArcEndAngle && Centred())) {
        if (!BuildArcWall(*this)) return 0;
        Shared().wall_step = kLayStart;
        return 1;
    }
    // The radius guide has no place in the side choice: gone from the
    // buffer, it cannot be drawn again by a cancel.
    if (step == kArcEndAngle) l[0] = LINE{};
    ArcHeaders();
    SetArcCounts();
    SaveBufferPages();
    Shared().wall_step = step + 1;
    return 1;
}

int CWallArcCommand::Arc4Drag() {
    const int step = Shared().wall_step;
    if (step < kArcRadius || step > kArcSide) return 0;
    CZemInfo::ms.state = 1;
    CIRL* c = Arcs();
    LINE* l = Lines();
    const B_WALL& w = Shared().wall_param;
    const double t = w.thickness;
    l[0].header.group = Shared().wall_pen.group;
    const DPT cursor = MouseBase();
    InvertedPass(step < kArcSide, [&] {
        const DPT centre = CentreOf(c[0]);
        const double f = Distance(cursor, centre);
        const double a = AngleAbout(centre, cursor);
        if (step == kArcRadius) {
            c[0].radius = f;
            c[1].radius = f - t / 2;
            c[2].radius = f + t / 2;
            c[3].radius = f - t / 2 - w.finish2;
            c[4].radius = f + t / 2 + w.finish1;
        } else if (step == kArcStartAngle) {
            for (int k = 0; k <= 4; ++k) c[k].start = c[k].end = a;
        } else if (step == kArcEndAngle) {
            for (int k = 0; k <= 2; ++k) c[k].end = a;
            FinishAngles(c[1], &c[3], w.finish_run_on);
            FinishAngles(c[2], &c[4], w.finish_run_on);
        } else {
            SideChoice(w, c[0].radius, f, c);
        }
        RebuildCaps();
        if (step < kArcSide) {
            const double r2 = std::fabs(c[2].radius);
            SetCap(&l[0], centre, DPT{centre.x + r2 * std::cos(a), centre.y + r2 * std::sin(a)});
        }
        SetArcCounts();
        SaveBufferPages();
    });
    return 0;
}

// ---- 619 ----

int CWallArc3Command::Arc3Click() {
    const int step = Shared().wall_step;
    if (step < kArc3First || step > kArc3Side) return 0;
    const Clicked at = SnappedClick(*this);
    if (step == kArc3First || step == kArc3Second) {
        Shared().click_pts[step - kArc3First] = at.base;
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        const DPT shown = ToWindow(at.base, Shared().wall_pen.group);
        draw.Mark(1, &shown);
        if (step == kArc3Second) CZemInfo::f_dsp.repainted = 1;
        Shared().wall_step = step + 1;
        return 1;
    }
    if (step == kArc3Third) {
        FRAME2 frame{};
        CIRL guide{};
        if (!Arc3Frame(Shared().click_pts[0], Shared().click_pts[1], at.base, &frame, &guide)) {
            RefuseBeep();
            return 0;
        }
        EraseArcBand();
        {
            CClientDC dc(DrawingWindow());
            CDraw draw(&dc);
            for (int k = 0; k < 2; ++k) {
                const DPT shown = ToWindow(Shared().click_pts[k], Shared().wall_pen.group);
                draw.Mark(2, &shown);
            }
        }
        Shared().click_pts[2] = at.base;
        HoldArcFrame(frame, guide);
        SetArcCounts();
        SaveBufferPages();
        if (!Centred()) {
            Shared().wall_step = kArc3Side;
            return 1;
        }
    } else {
        EraseArcBand();
    }
    if (!BuildArcWall(*this)) return 0;
    std::memset(Shared().click_pts, 0, sizeof Shared().click_pts);
    Shared().wall_step = kLayStart;
    return 1;
}

int CWallArc3Command::Arc3Drag() {
    const int step = Shared().wall_step;
    if (step != kArc3Third && step != kArc3Side) return 0;
    CZemInfo::ms.state = 1;
    const DPT cursor = MouseBase();
    InvertedPass(false, [&] {
        CIRL* c = Arcs();
        if (step == kArc3Third) {
            FRAME2 frame{};
            CIRL guide{};
            // A cursor on the line through the reference points leaves the
            // last frame standing.
            if (Arc3Frame(Shared().click_pts[0], Shared().click_pts[1], cursor, &frame, &guide)) {
                Shared().click_pts[2] = cursor;
                HoldArcFrame(frame, guide);
            }
        } else {
            SideChoice(Shared().wall_param, c[0].radius, Distance(cursor, CentreOf(c[0])), c);
            RebuildCaps();
        }
        SetArcCounts();
        SaveBufferPages();
    });
    return 0;
}

// ---- 620 ----

int CWallAlongFigureCommand::RefFigureHover() {
    LINE* l = Lines();
    CIRL* c = Arcs();
    UnmarkRefFigure();
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
    std::memset(CWorkList::data.cirl, 0, sizeof CWorkList::data.cirl);

    LINE line{};
    CIRL circle{};
    const bool on_line = LineAt(mouse_pt, &line);
    const bool on_circle = CircleAt(mouse_pt, &circle);
    if (on_line) l[0] = InWallGroup(line);
    if (on_circle) c[0] = InWallGroup(circle);
    if (on_line || on_circle) MarkRefFigure(on_line ? &line : nullptr, on_circle ? &circle : nullptr);
    return on_line || on_circle ? 1 : 0;
}

int CWallAlongFigureCommand::RefFigureClick() {
    if (Shared().wall_step == kAlongSide) {
        if (StraightFrameHeld()) {
            SaveBufferPages();
            CommitWall();
        } else if (ArcFrameHeld()) {
            if (!BuildArcWall(*this)) return 1;
        }
        Shared().wall_step = kAlongPick;
        return 1;
    }
    if (Shared().wall_step != kAlongPick) return 0;

    CWorkList::data.pos.count[1] = 0;
    CWorkList::data.pos.count[2] = 0;
    // The hover may have marked a line and a circle; both marks go,
    // whichever figure is taken (the pick's paint of the window, if one is
    // due, waits for the command's end).
    UnmarkRefFigure();
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    LINE line{};
    CIRL circle{};
    if (LineAt(mouse_pt, &line)) {
        draw.MarkLine(2, &line);
        const LINE guide = InWallGroup(line);
        const DPT a = StartOf(guide), b = EndOf(guide);
        // A guide this short has no direction to lay a wall along.
        if (SamePoint(&a, &b)) {
            RefuseBeep();
            return 0;
        }
        Shared().wall_param.start = a;
        Shared().wall_param.end = b;
        StraightFrameAlong(guide);
    } else if (CircleAt(mouse_pt, &circle)) {
        draw.MarkCircle(2, &circle);
        if (!ArcFrameAlong(InWallGroup(circle))) {
            CWorkList::data.pos.count[1] = CWorkList::data.pos.count[2] = 0;
            RefuseBeep();
            return 0;
        }
    } else {
        return 0;
    }
    CZemInfo::f_dsp.repainted = 1;
    SaveBufferPages();
    if (Centred()) {
        if (StraightFrameHeld()) {
            CommitWall();
        } else {
            BuildArcWall(*this);
        }
        Shared().wall_step = kAlongPick;
        return 1;
    }
    Shared().wall_step = kAlongSide;
    return 1;
}

int CWallAlongFigureCommand::RefFigureDrag() {
    if (StraightFrameHeld()) {
        DragWallSide();
    } else if (ArcFrameHeld()) {
        RefArcDrag();
    }
    return 1;
}

void CWallAlongFigureCommand::RefArcDrag() {
    const DPT cursor = MouseBase();
    InvertedPass(false, [&] {
        CIRL* c = Arcs();
        SideChoice(Shared().wall_param, c[0].radius, Distance(cursor, CentreOf(c[0])), c);
        RebuildCaps();
        SaveBufferPages();
    });
}

void CWallAlongFigureCommand::TakeOffRefFigure() {
    // The band of step 3 is the feedback set's (CWallCommand::Feedback()).
    if (Shared().wall_step != kAlongPick) return;
    UnmarkRefFigure();
    if (g_painted_over) DspRedraw();
    g_painted_over = false;
}
