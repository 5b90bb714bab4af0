// 610 moves one end of a wall: a straight wall's end slides along its own
// guide, an arc wall's end turns about the arcs' centre. The wall leaves
// its list when its end is picked and is made again from its parameters
// and the new outline when the end is placed.
//
// The buffer: block 1 keeps the picked wall's own figures from the pick on
// (the cancel draws them again), the band lives in block 2: lines 100-107
// for a straight wall (body faces and caps, then the finish's), lines
// 100-103 and arcs 100-103 for an arc wall (the body's caps and arcs, then
// the finish's).
#include <cmath>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "geomkit/geometry.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wallset/wallset.h"

using wall_command::Shared;

using namespace command_shared;

namespace {

// The buffer's own operations, for the steps outside the module object.
struct WorkBuffer : CWorkList {
    using CWorkList::AllocateObjMemory;
    using CWorkList::ClearBuffer;
};

constexpr int kBand = kWorkHalfPage;  // first band slot in block 2
constexpr double kSameEnd = 0.001;

int Clamped(int n) { return n < 0 ? 0 : (n > kElementFigures ? kElementFigures : n); }

LINE* BandLine(int k) { return &CWorkList::data.line[kBand + k]; }
CIRL* BandArc(int k) { return &CWorkList::data.cirl[kBand + k]; }
bool Arc() { return Shared().frame_kind == 2; }
int BandLines() { return Arc() ? 4 : 8; }
int BandArcs() { return Arc() ? 4 : 0; }

double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

ARC_SIDE ArcSideOf(const FRAME1& frame, int q) {
    ARC_SIDE side{};
    std::memcpy(&side, &frame.sides[q], sizeof side);
    return side;
}

// A straight side's caps from its faces.
void CapsFromFaces(LINE* side) {
    SetStart(&side[2], StartOf(side[0]));
    SetEnd(&side[2], StartOf(side[1]));
    SetStart(&side[3], EndOf(side[0]));
    SetEnd(&side[3], EndOf(side[1]));
}

void CapsFromArcs(const CIRL& a, const CIRL& b, LINE* cap_s, LINE* cap_e) {
    DPT p{}, q{};
    GetCircleSpt(&a, &p);
    GetCircleSpt(&b, &q);
    SetStart(cap_s, p);
    SetEnd(cap_s, q);
    GetCircleEpt(&a, &p);
    GetCircleEpt(&b, &q);
    SetStart(cap_e, p);
    SetEnd(cap_e, q);
}

// A side squared: its faces end on the perpendiculars through the
// midpoints of its old caps, whatever mitre a junction gave them.
void Square(STRAIGHT_SIDE* side) {
    LINE* l = side->lines;
    const DPT ms{(l[2].x1 + l[2].x2) / 2, (l[2].y1 + l[2].y2) / 2};
    const DPT me{(l[3].x1 + l[3].x2) / 2, (l[3].y1 + l[3].y2) / 2};
    for (int f = 0; f < 2; ++f) {
        LINE foot{};
        const LINE face = l[f];
        GetVerticalLine(&ms, &face, &foot);
        SetStart(&l[f], EndOf(foot));
        GetVerticalLine(&me, &face, &foot);
        SetEnd(&l[f], EndOf(foot));
    }
    CapsFromFaces(l);
}

// The foot of P on the infinite guide line.
DPT FootOnGuide(const DPT& p) {
    LINE guide{};
    SetStart(&guide, Shared().wall_param.start);
    SetEnd(&guide, Shared().wall_param.end);
    LINE foot{};
    GetVerticalLine(&p, &guide, &foot);
    return EndOf(foot);
}

bool AtStart(const DPT& p) { return Distance(p, Shared().wall_param.start) <= kSameEnd; }
bool AtEnd(const DPT& p) { return Distance(p, Shared().wall_param.end) <= kSameEnd; }

// Band lines 0-7: the kept frame with the faces' picked end moved by d.
void StraightBand(const DPT& d) {
    std::memcpy(BandLine(0), &Shared().frame_buf, sizeof Shared().frame_buf);
    const DPT picked = Shared().click_pts[0];
    for (int k : {0, 1, 4, 5}) {
        LINE* l = BandLine(k);
        if (AtStart(picked)) SetStart(l, DPT{l->x1 + d.x, l->y1 + d.y});
        if (AtEnd(picked)) SetEnd(l, DPT{l->x2 + d.x, l->y2 + d.y});
    }
    CapsFromFaces(BandLine(0));
    CapsFromFaces(BandLine(4));
}

// Whether the picked end is the arcs' start (strictly nearer their start
// than their end).
bool PickedArcStart(const CIRL& arc) {
    DPT s{}, e{};
    GetCircleSpt(&arc, &s);
    GetCircleEpt(&arc, &e);
    const DPT picked = Shared().click_pts[0];
    return Distance(picked, s) < Distance(picked, e);
}

double Direction(const CIRL& from, const DPT& to) { return std::atan2(to.y - from.y, to.x - from.x); }

// The point of the arc's whole circle on the ray from its centre through p.
DPT OnRay(const CIRL& arc, const DPT& p) {
    const double a = Direction(arc, p);
    return DPT{arc.x + arc.radius * std::cos(a), arc.y + arc.radius * std::sin(a)};
}

// Band of an arc wall: each side's arcs from the kept frame with the
// picked end turned to `angle_of(q, arc)`; the finish's arcs stand out
// beyond it by the run-on over `run_on_radius(arc)`.
template <typename AngleOf, typename RunOnRadius>
void ArcBand(AngleOf angle_of, RunOnRadius run_on_radius) {
    const double run_on = Shared().wall_param.finish_run_on;
    const bool at_start = PickedArcStart(ArcSideOf(Shared().frame_buf, 0).faces[0]);
    for (int q = 0; q < 2; ++q) {
        const ARC_SIDE side = ArcSideOf(Shared().frame_buf, q);
        for (int k = 0; k < 2; ++k) {
            CIRL c = side.faces[k];
            double a = angle_of(q, c);
            if (q == 1) {
                const double r = run_on_radius(c);
                if (r > 0) a += at_start ? -run_on / r : run_on / r;
            }
            if (at_start) {
                c.start = a;
            } else {
                c.end = a;
            }
            *BandArc(2 * q + k) = c;
        }
        *BandLine(2 * q) = side.caps[0];
        *BandLine(2 * q + 1) = side.caps[1];
        CapsFromArcs(*BandArc(2 * q), *BandArc(2 * q + 1), BandLine(2 * q), BandLine(2 * q + 1));
    }
}

void SetBandGroup() {
    const int16_t g = Shared().wall_param.group;
    for (int k = 0; k < BandLines(); ++k) BandLine(k)->header.group = g;
    for (int k = 0; k < BandArcs(); ++k) BandArc(k)->header.group = g;
}

void DrawBand(CDraw& draw, int how) {
    for (int k = 0; k < BandLines(); ++k) {
        const LINE shown = InColourFor(ToWindow(*BandLine(k)), how);
        draw.Line(&shown);
    }
    for (int k = 0; k < BandArcs(); ++k) {
        const CIRL shown = InColourFor(ToWindow(*BandArc(k)), how);
        draw.Circle(&shown);
    }
}

// The band shown inverted, as bands of CWallCommand::Feedback().
void ShowBand() {
    CFeedback& shown = CWallCommand::Feedback();
    for (int k = 0; k < BandLines(); ++k) shown.Line(ToWindow(*BandLine(k)));
    for (int k = 0; k < BandArcs(); ++k) shown.Circle(ToWindow(*BandArc(k)));
}

void GuideMarks(CDraw& draw, int mode) {
    const DPT s = ToWindow(Shared().wall_param.start, Shared().wall_param.group);
    const DPT e = ToWindow(Shared().wall_param.end, Shared().wall_param.group);
    draw.Mark(mode, &s);
    draw.Mark(mode, &e);
}

// The band painted out in the background's colour and forgotten, and the
// guide's end marks taken off with it.
void EraseBandAndMarks() {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    DrawBand(draw, kBackground);
    CWallCommand::Feedback().Forget(CFeedback::kBand);
    GuideMarks(draw, 2);
}

// The snapped click in the wall's group.
DPT SnappedClick(CWallCommand& m) {
    DPT at{static_cast<double>(m.mouse_pt.x), static_cast<double>(m.mouse_pt.y)};
    DPT snapped{};
    if (m.Snap(m.mouse_pt, &snapped) != -1) at = snapped;
    return ToBase(at.x, at.y, Shared().wall_pen.group);
}

// The guide's ends from the body's first arc after an arc stretch.
void ArcGuideFromBand() {
    const CIRL c = *BandArc(0);
    B_WALL& p = Shared().wall_param;
    const double r = std::hypot(p.start.x - c.x, p.start.y - c.y);
    p.start = DPT{c.x + r * std::cos(c.start), c.y + r * std::sin(c.start)};
    p.end = DPT{c.x + r * std::cos(c.end), c.y + r * std::sin(c.end)};
}

// ---- The steps ----

int PickStretchWall(CWallCommand& m) {
    m.ClearHoverMarks();
    WorkBuffer().ClearBuffer();
    const long i = m.PickWall(false);
    if (i < 0) return 0;
    const WALL& w = CWallList::data[i];
    const int n = Clamped(w.line_count), arcs = Clamped(w.circle_count);
    for (int k = 0; k < n; ++k) CWorkList::data.line[k] = w.lines[k];
    for (int k = 0; k < arcs; ++k) CWorkList::data.cirl[k] = w.circles[k];
    CWorkList::data.pos.count[1] = n;
    CWorkList::data.pos.count[2] = arcs;
    Shared().frame_kind = arcs == 0 ? 1 : 2;
    Shared().wall_step = CWallCommand::kStretchEnd;
    Shared().hover_wall = static_cast<int32_t>(i);
    Shared().wall_param = w.param;
    Shared().wall_pen.group = w.param.group;
    std::memcpy(&Shared().frame_buf, w.frame, sizeof Shared().frame_buf);
    if (!Arc()) {
        for (STRAIGHT_SIDE& side : Shared().frame_buf.sides) Square(&side);
    }
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    for (int k = 0; k < n; ++k) {
        LINE shown = ToWindow(CWorkList::data.line[k]);
        shown.header.colour = 255;
        draw.Line(&shown);
    }
    for (int k = 0; k < arcs; ++k) {
        CIRL shown = ToWindow(CWorkList::data.cirl[k]);
        shown.header.colour = 255;
        draw.Circle(&shown);
    }
    GuideMarks(draw, 1);
    m.SaveBufferPages();
    return 1;
}

int PickStretchEnd(CWallCommand& m) {
    const double reach = CDisplayList::R_CROSS;
    const auto near = [&m, reach](const DPT& base) {
        const DPT shown = ToWindow(base, Shared().wall_param.group);
        return std::fabs(shown.x - m.mouse_pt.x) <= reach && std::fabs(shown.y - m.mouse_pt.y) <= reach;
    };
    bool hit = false;
    // Both ends within reach: the guide end wins.
    if (near(Shared().wall_param.start)) Shared().click_pts[0] = Shared().wall_param.start, hit = true;
    if (near(Shared().wall_param.end)) Shared().click_pts[0] = Shared().wall_param.end, hit = true;
    if (!hit) return 0;
    const long i = Shared().hover_wall;
    if (i < 0 || i >= CWallList::No) return 0;
    m.TakeWallOut(i);
    if (Shared().wall_taken != 1) return 0;
    Shared().wall_step = CWallCommand::kStretchDrag;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

void StretchDragStraight(CWallCommand& m) {
    CWallCommand::Feedback().TakeOff(CFeedback::kBand);
    const DPT f = FootOnGuide(m.MouseBase());
    StraightBand(DPT{f.x - Shared().click_pts[0].x, f.y - Shared().click_pts[0].y});
    SetBandGroup();
    ShowBand();
    CZemInfo::f_dsp.repainted = 0;
}

void StretchDragArc(CWallCommand& m) {
    CWallCommand::Feedback().TakeOff(CFeedback::kBand);
    const DPT p = m.MouseBase();
    // Each side turns to where the ray through the cursor meets its first
    // arc; the band's finish runs on over the radius of the finish's first
    // arc.
    DPT at[2];
    for (int q = 0; q < 2; ++q) at[q] = OnRay(ArcSideOf(Shared().frame_buf, q).faces[0], p);
    const double finish_radius = ArcSideOf(Shared().frame_buf, 1).faces[0].radius;
    ArcBand([&at](int q, const CIRL& c) { return Direction(c, at[q]); },
            [finish_radius](const CIRL&) { return finish_radius; });
    SetBandGroup();
    ShowBand();
    CZemInfo::f_dsp.repainted = 0;
}

void StretchPlace(CWallCommand& m) {
    EraseBandAndMarks();
    const DPT p = SnappedClick(m);
    if (!Arc()) {
        const DPT f = FootOnGuide(p);
        const DPT picked = Shared().click_pts[0];
        StraightBand(DPT{f.x - picked.x, f.y - picked.y});
        if (AtStart(picked)) Shared().wall_param.start = f;
        if (AtEnd(picked)) Shared().wall_param.end = f;
    } else {
        // Both sides turn to the ray through the body's first arc; the
        // finish's arcs each run on over their own radius.
        const DPT at = OnRay(ArcSideOf(Shared().frame_buf, 0).faces[0], p);
        ArcBand([&at](int, const CIRL& c) { return Direction(c, at); }, [](const CIRL& c) { return c.radius; });
        ArcGuideFromBand();
    }
    SetBandGroup();
    m.SaveBufferPages();
}

}  // namespace

// ---- The commit ----

namespace {

int StretchCommit(CWallCommand& m) {
    Shared().wall_param.group = Shared().wall_pen.group;
    const long before = CWallList::No;
    CWallList walls;
    if (Arc()) {
        FRAME2 frame{};
        for (int q = 0; q < 2; ++q) {
            frame.sides[q].faces[0] = *BandArc(2 * q);
            frame.sides[q].faces[1] = *BandArc(2 * q + 1);
            frame.sides[q].caps[0] = *BandLine(2 * q);
            frame.sides[q].caps[1] = *BandLine(2 * q + 1);
        }
        walls.MakeWall(&Shared().wall_param, &frame);
    } else {
        FRAME1 frame{};
        std::memcpy(&frame, BandLine(0), sizeof frame);
        walls.MakeWall(&Shared().wall_param, &frame);
    }
    Shared().wall_taken = 0;
    if (CWallList::No == before + 1) {
        const long last = CWallList::No - 1;
        CBundleObject().PackByWall(last);
        m.ResolveJunctions(last);
        CDisplayList view;
        view.GetDataFromList();
        // The new wall joins the step its removal opened: one step
        // replaces the old wall with the new one.
        CUndoStep step = CUndoStep::Continuing();
        step.Add(CUndoStep::kMakes, kObjWall, &CWallList::data[last]);
        step.Commit();
    } else {
        // The wall could not be made: the old one goes back, so nothing is lost.
        CUndoStep::GiveUpElement(kObjWall, &Shared().taken_wall);
    }
    Shared().wall_step = CWallCommand::kPickWall;
    CZemInfo::ms.state = 0;
    WorkBuffer().ClearBuffer();
    return 1;
}

}  // namespace

int CWallStretchCommand::StretchClick() {
    switch (Shared().wall_step) {
        case kPickWall: PickStretchWall(*this); return 1;
        case kStretchEnd: PickStretchEnd(*this); return 1;
        case kStretchDrag:
            StretchPlace(*this);
            StretchCommit(*this);
            return 1;
        default: return 0;
    }
}

int CWallStretchCommand::StretchDrag() {
    if (Shared().wall_step != kStretchDrag) return 0;
    if (Arc()) {
        StretchDragArc(*this);
    } else {
        StretchDragStraight(*this);
    }
    return 1;
}

int CWallStretchCommand::StretchByAmount(double amount) {
    if (Shared().wall_cmd != kStretch || Shared().wall_step != kStretchDrag || Shared().wall_taken != 1 || !std::isfinite(amount)) return 0;
    const DPT picked = Shared().click_pts[0];
    if (!Arc()) {
        const DPT s = Shared().wall_param.start, e = Shared().wall_param.end;
        const double length = amount + Distance(s, e);
        // A guide this short has no direction to lay the wall along.
        if (length < 0.08 || Distance(s, e) <= 0) {
            RefuseBeep();
            return 0;
        }
        EraseBandAndMarks();
        const bool at_start = std::memcmp(&picked, &s, sizeof picked) == 0;
        const DPT from = at_start ? e : s, towards = at_start ? s : e;
        const double span = Distance(from, towards);
        const DPT u{(towards.x - from.x) / span, (towards.y - from.y) / span};
        const DPT moved{from.x + length * u.x, from.y + length * u.y};
        const DPT d{moved.x - picked.x, moved.y - picked.y};
        std::memcpy(BandLine(0), &Shared().frame_buf, sizeof Shared().frame_buf);
        for (int k : {0, 1}) {
            LINE* l = BandLine(k);
            if (at_start) {
                SetStart(l, DPT{l->x2 + length * u.x, l->y2 + length * u.y});
            } else {
                SetEnd(l, DPT{l->x1 + length * u.x, l->y1 + length * u.y});
            }
        }
        for (int k : {4, 5}) {
            LINE* l = BandLine(k);
            if (at_start) {
                SetStart(l, DPT{l->x1 + d.x, l->y1 + d.y});
            } else {
                SetEnd(l, DPT{l->x2 + d.x, l->y2 + d.y});
            }
        }
        CapsFromFaces(BandLine(0));
        CapsFromFaces(BandLine(4));
        if (at_start) {
            Shared().wall_param.start = moved;
        } else {
            Shared().wall_param.end = moved;
        }
    } else {
        // Along the arc: the guide's picked end turns by the amount over
        // the guide's radius, the body's arcs with it, the finish's
        // standing out beyond it by the run-on over their own radius.
        const CIRL body = ArcSideOf(Shared().frame_buf, 0).faces[0];
        const double radius = Distance(DPT{body.x, body.y}, Shared().wall_param.start);
        if (!(radius > 0)) {
            RefuseBeep();
            return 0;
        }
        const bool at_start = PickedArcStart(body);
        const double turn = amount / radius;
        double whole = body.end - body.start;
        if (whole <= 0) whole += 2 * kPi;
        const double span = whole + turn;
        if (span <= 0 || span >= 2 * kPi) {
            RefuseBeep();
            return 0;
        }
        EraseBandAndMarks();
        const double angle = at_start ? body.start - turn : body.end + turn;
        ArcBand([angle](int, const CIRL&) { return angle; }, [](const CIRL& c) { return c.radius; });
        ArcGuideFromBand();
    }
    SetBandGroup();
    SaveBufferPages();
    return StretchCommit(*this);
}
