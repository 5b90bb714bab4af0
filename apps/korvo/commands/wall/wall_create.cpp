// Straight walls by their guide line (606): the start and end clicks, the
// end-point band, the side band that lays a wall beside its guide, the
// outlines centred and mitred to the previous wall of a chain, and the
// commit of a straight wall that 608 and 609 share.
#include <cmath>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/work_block.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wall/wall_create_shared.h"
#include "wall/wall_junction_undo.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

using wall_command::Shared;

using namespace command_shared;

namespace wall_create {

LINE& BufferLine(int k) { return CWorkList::data.line[k]; }

DPT P1(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT P2(const LINE& l) { return DPT{l.x2, l.y2}; }
DPT Plus(const DPT& a, const DPT& v, double k) { return DPT{a.x + v.x * k, a.y + v.y * k}; }
void SetEnds(LINE& l, const DPT& a, const DPT& b) {
    l.x1 = a.x;
    l.y1 = a.y;
    l.x2 = b.x;
    l.y2 = b.y;
}

GuideAxes::GuideAxes(const DPT& p, const DPT& q) {
    const double a = std::atan2(q.y - p.y, q.x - p.x);
    d = DPT{std::cos(a), std::sin(a)};
    left = DPT{std::cos(a + CWallCommand::kRightAngle), std::sin(a + CWallCommand::kRightAngle)};
    right = DPT{std::cos(a - CWallCommand::kRightAngle), std::sin(a - CWallCommand::kRightAngle)};
}

void SetOutlineHeaders(int from) {
    for (int k = 0; k < 8; ++k) {
        BufferLine(from + k).header = k < 4 ? Shared().wall_pen : Shared().finish_pen;
    }
}

void Caps(int from) {
    const LINE a = BufferLine(from), b = BufferLine(from + 1);
    SetEnds(BufferLine(from + 2), P1(a), P1(b));
    SetEnds(BufferLine(from + 3), P2(a), P2(b));
}

void ShowBufferLines(int from, int n) {
    LINE shown[8];
    for (int done = 0; done < n;) {
        int batch = 0;
        for (; batch < 8 && done < n; ++batch, ++done) shown[batch] = ToWindow(BufferLine(from + done));
        CWallCommand::Feedback().Lines(shown, batch);
    }
}

bool ShortGuide(const DPT& p, const DPT& q) { return std::hypot(q.x - p.x, q.y - p.y) < kShortestGuide; }

bool Aligning() {
    const WallCommandHooks& hooks = WallHooks();
    return hooks.bar_aligning && hooks.bar_aligning() != 0;
}

void Straighten(DPT* x, const DPT& p) {
    if (!Aligning()) return;
    constexpr double kTol = 0.08726646259971667;
    constexpr double kPi = CWallCommand::kPi, kHalf = CWallCommand::kRightAngle;
    const double a = std::atan2(x->y - p.y, x->x - p.x);
    const bool level = (a >= -kTol && a <= kTol) || a >= kPi - kTol || a <= -kPi + kTol;
    const bool upright = (a >= -kHalf - kTol && a <= -kHalf + kTol) || (a >= kHalf - kTol && a <= kHalf + kTol);
    if (level) x->y = p.y;
    if (upright) x->x = p.x;
}

void ShowBar(int on) {
    const WallCommandHooks& hooks = WallHooks();
    if (hooks.bar_show) hooks.bar_show(on);
}

bool Centred(const B_WALL& param) {
    const double t = param.thickness, s = param.offset;
    return 2 * s == t;
}

bool FiniteParams(const B_WALL& param) {
    const double values[] = {param.start.x, param.start.y, param.end.x,   param.end.y,   param.thickness,
                             param.offset,  param.finish1, param.finish2, param.finish_run_on};
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// The previous wall of a chain as it was before the new wall's corner
// trimmed it, waiting for the new wall's undo step.
bool g_trimmed_pending = false;
long g_trimmed_index = -1;
WALL g_trimmed_before{};

void ForgetTrimmedPrevious() { g_trimmed_pending = false; }

void KeepTrimmedPrevious(long index) {
    g_trimmed_pending = true;
    g_trimmed_index = index;
    std::memcpy(&g_trimmed_before, &CWallList::data[index], sizeof(WALL));
}

// The trimmed previous wall joins the step opened last, as it was and as
// it is now, so that undoing a chain's wall gives its predecessor back its
// free end.
void AddTrimmedPreviousToUndo() {
    if (!g_trimmed_pending) return;
    g_trimmed_pending = false;
    const long i = g_trimmed_index;
    if (i < 0 || i >= CWallList::No || CWallList::data == nullptr) return;
    CUndoStep step = CUndoStep::Continuing();
    step.Add(CUndoStep::kReplaces, kObjWall, &g_trimmed_before);
    step.Add(CUndoStep::kMakes, kObjWall, &CWallList::data[i]);
    step.Commit();
}

namespace {

// The newest wall as the undo step of its commit: a step of its own, or
// added to the step opened last.
void RecordNewWall(bool add_to_last_step) {
    if (CWallList::No <= 0 || CWallList::data == nullptr) return;
    CUndoStep step = add_to_last_step ? CUndoStep::Continuing() : CUndoStep();
    step.Add(CUndoStep::kMakes, kObjWall, &CWallList::data[CWallList::No - 1]);
    step.Commit();
    // The neighbours the junctions refitted go back with the wall.
    AddJunctionNeighboursToUndo();
    AddTrimmedPreviousToUndo();
}

// Step 2, no point held, the buffer and the element counts cleared.
void FinishCommit() {
    Shared().wall_step = CWallCommand::kLayStart;
    CZemInfo::ms.state = 0;
    work_block::ClearPages();
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
}

}  // namespace

void SettleNewWall(CWallCommand& cmd, long made) {
    cmd.ResolveJunctions(made);
    CDisplayList().GetDataFromList();
    const int32_t id = Shared().wall_cmd;
    RecordNewWall(id == CWallCommand::kReposition || id == CWallCommand::kChange);
    FinishCommit();
}

}  // namespace wall_create

using namespace wall_create;

namespace {

// The crossing of the carrying lines of `a` and `b`; false when they run
// parallel (`collinear` then tells whether they lie on one line).
bool CrossingOf(const LINE& a, const LINE& b, DPT* at, bool* collinear) {
    const DPT u{a.x2 - a.x1, a.y2 - a.y1}, v{b.x2 - b.x1, b.y2 - b.y1};
    const double cross = u.x * v.y - u.y * v.x;
    const double scale = std::hypot(u.x, u.y) * std::hypot(v.x, v.y);
    const DPT w{b.x1 - a.x1, b.y1 - a.y1};
    if (scale == 0 || std::fabs(cross) <= 1e-12 * scale) {
        const double lv = std::hypot(v.x, v.y);
        const double off = lv > 0 ? std::fabs(w.x * v.y - w.y * v.x) / lv : std::hypot(w.x, w.y);
        *collinear = off <= 1e-9;
        return false;
    }
    const double k = (w.x * v.y - w.y * v.x) / cross;
    *at = DPT{a.x1 + u.x * k, a.y1 + u.y * k};
    return true;
}

// One face of the new wall (buffer line `fresh`) and the copied face of the
// previous wall (`old`) meet: the new face starts, the old one ends there.
void JoinFaces(int fresh, int old) {
    LINE& n = BufferLine(fresh);
    LINE& o = BufferLine(old);
    DPT at{};
    bool collinear = false;
    if (CrossingOf(n, o, &at, &collinear)) {
        n.x1 = at.x;
        n.y1 = at.y;
        o.x2 = at.x;
        o.y2 = at.y;
    } else if (collinear) {
        o.x2 = n.x1;
        o.y2 = n.y1;
    }
}

// Side `side` (0 body, 1 finish) of the outline joined to the previous
// wall's copied faces in lines 100 + 4·side and 101 + 4·side.
void JoinSide(int side) {
    const int fresh = 4 * side, old = kWorkHalfPage + 4 * side;
    JoinFaces(fresh, old);
    JoinFaces(fresh + 1, old + 1);
    Caps(fresh);
    Caps(old);
}

// The previous wall's two faces of `side` from the kept frame into the
// second block, headers as stored.
void CopyPreviousFaces(int side) {
    const STRAIGHT_SIDE kept = Shared().frame_buf.sides[side];
    BufferLine(kWorkHalfPage + 4 * side) = kept.lines[0];
    BufferLine(kWorkHalfPage + 4 * side + 1) = kept.lines[1];
}

// The end point X corrected by what was typed in the bar.
DPT CorrectedEnd(const DPT& x) {
    const DPT p = Shared().wall_param.start;
    if (Shared().bar_state == 6) {
        const double a = Shared().bar_angle - GroupAngle(Shared().wall_pen.group);
        LINE ray{};
        SetEnds(ray, p, DPT{p.x + 100 * std::cos(a), p.y + 100 * std::sin(a)});
        LINE foot{};
        GetVerticalLine(&x, &ray, &foot);
        return P2(foot);
    }
    if (Shared().bar_state == 3) {
        const double len = std::hypot(x.x - p.x, x.y - p.y);
        const DPT u = len > 0 ? DPT{(x.x - p.x) / len, (x.y - p.y) / len} : DPT{1, 0};
        return Plus(p, u, Shared().bar_length);
    }
    return x;
}

// The point a click takes: snapped, in the group of the wall pen.
DPT SnappedPoint(CWallCommand& cmd) {
    DPT p{static_cast<double>(cmd.mouse_pt.x), static_cast<double>(cmd.mouse_pt.y)};
    DPT snapped = p;
    if (cmd.Snap(cmd.mouse_pt, &snapped) != -1) p = snapped;
    return ToBase(p.x, p.y, Shared().wall_pen.group);
}

// Wall i's lines drawn as committed, or in the background colour.
void DrawWallLines(long i, int how) {
    if (i < 0 || i >= CWallList::No || CWallList::data == nullptr) return;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const WALL& w = CWallList::data[i];
    const int32_t count = w.line_count;
    const int n = count < 0 ? 0 : (count > kElementFigures ? kElementFigures : count);
    for (int k = 0; k < n; ++k) {
        const LINE shown = InColourFor(ToWindow(w.lines[k]), how);
        draw.Line(&shown);
    }
}

void BeginWall(CWallCommand& cmd, const DPT& start) {
    // A new chain's first wall trims nothing.
    if (Shared().chain_count < 2) wall_create::ForgetTrimmedPrevious();
    Shared().bar_state = 0;
    Shared().bar_angle = 0;
    Shared().bar_length = 0;
    Shared().wall_step = CWallCommand::kCreateEnd;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    work_block::ClearPages();
    Shared().wall_param.start = start;
    Shared().wall_param.end = start;
    SetOutlineHeaders(0);
    cmd.SaveBufferPages();
    if (Shared().chain_count < 2) ShowBar(1);
}

// The end point of the current wall is X: the outline laid, the previous
// wall of a chain mitred to it, a centred wall committed, and in a chain
// the next wall begun at this end. A guide too short for a direction is
// refused with a beep and nothing changes.
int SetWallEnd(CWallCommand& cmd, const DPT& x) {
    const DPT end = CorrectedEnd(x);
    if (ShortGuide(Shared().wall_param.start, end)) {
        RefuseBeep();
        return 0;
    }
    const int chain = Shared().chain_count;
    CWallCommand::Feedback().TakeOff(CFeedback::kBand);
    Shared().wall_param.end = end;
    if (chain >= 2) {
        // The previous wall's faces as kept, whether or not a band ran.
        CopyPreviousFaces(0);
        CopyPreviousFaces(1);
        cmd.BuildJoinedOutline();
    } else {
        cmd.BuildOutline(Shared().wall_param.start, end);
    }
    SetOutlineHeaders(0);
    SetOutlineHeaders(kWorkHalfPage);
    CWorkList::data.pos.count[1] = 8;
    cmd.SaveBufferPages();
    if (chain >= 2 && CWallList::No > 0) {
        // The previous wall now ends at the mitred corner, on the screen too.
        const long previous = CWallList::No - 1;
        FRAME1 trimmed{};
        std::memcpy(&trimmed, &BufferLine(kWorkHalfPage), sizeof trimmed);
        DrawWallLines(previous, kBackground);
        wall_create::KeepTrimmedPrevious(previous);
        CWallList().Modify(previous, &trimmed);
        DrawWallLines(previous, kCommitted);
    }
    const bool centred = Centred(Shared().wall_param);
    if (centred) cmd.CommitWall();
    Shared().last_thickness = Shared().wall_param.thickness;
    Shared().last_start = Shared().wall_param.start;
    Shared().last_end = end;
    if ((chain >= 2 || centred) && CWallList::No > 0) {
        const WALL& last = CWallList::data[CWallList::No - 1];
        std::memcpy(Shared().frame_buf.sides, last.frame, sizeof Shared().frame_buf.sides);
    }
    if (chain == 0) {
        if (!centred) Shared().wall_step = CWallCommand::kCreateSide;
        CZemInfo::f_dsp.repainted = 1;
    } else {
        Shared().chain_count += 1;
        BeginWall(cmd, SnappedPoint(cmd));
        Shared().wall_param.start = end;
        Shared().wall_param.end = end;
        // The walls of a chain are not packed one by one: the new one is
        // shown as made until the chain ends and renews it.
        if (CWallList::No > 0) DrawWallLines(CWallList::No - 1, kCommitted);
    }
    if (Shared().chain_count > 0) {
        ShowBar(1);
    } else if (centred) {
        ShowBar(0);
    }
    return 1;
}

int ClickWallPoint(CWallCommand& cmd) {
    if (Shared().bar_mode == 0 && Shared().wall_step == CWallCommand::kCreateSide) return cmd.CommitWall();
    DPT x = SnappedPoint(cmd);
    Straighten(&x, Shared().wall_param.start);
    switch (Shared().bar_mode) {
        case CWallCommand::kBarMidStart: {
            const DPT s = Shared().wall_param.start;
            const DPT mid{(s.x + x.x) / 2, (s.y + x.y) / 2};
            Shared().wall_param.start = mid;
            Shared().wall_param.end = mid;
            Shared().bar_mode = 0;
            ShowBar(1);
            Shared().wall_step = CWallCommand::kCreateEnd;
            return 1;
        }
        case CWallCommand::kBarMidEnd: {
            if (Shared().wall_step == CWallCommand::kCreateEnd) {
                Shared().mid_first = x;
                Shared().wall_step = CWallCommand::kCreateSide;
                return 1;
            }
            const DPT f = Shared().mid_first;
            const DPT mid{(f.x + x.x) / 2, (f.y + x.y) / 2};
            // A midpoint on the start keeps the mode, so that another
            // second point can be given.
            if (ShortGuide(Shared().wall_param.start, CorrectedEnd(mid))) {
                RefuseBeep();
                return 0;
            }
            Shared().bar_mode = 0;
            Shared().wall_step = CWallCommand::kCreateSide;
            return SetWallEnd(cmd, mid);
        }
        default: return SetWallEnd(cmd, x);
    }
}

}  // namespace

namespace wall_create {
int FinishWallAt(CWallCommand& cmd, const DPT& end) { return SetWallEnd(cmd, end); }
}  // namespace wall_create

int CWallCreateCommand::ClickCreate() {
    const double t = Shared().wall_param.thickness;
    if (!(t > 0)) {
        RefuseBeep();
        ShowParamDialog();
        return 0;
    }
    switch (Shared().wall_step) {
        case kCreateStart:
            Shared().pick_wall = CWallList::No;
            BeginWall(*this, SnappedPoint(*this));
            return 1;
        case kCreateEnd:
        case kCreateSide: return ClickWallPoint(*this);
        default: return 0;
    }
}

int CWallCreateCommand::DragWallEnd() {
    const bool joined = Shared().chain_count >= 2;
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    DPT x = MouseBase();
    Straighten(&x, Shared().wall_param.start);
    const DPT end = CorrectedEnd(x);
    Shared().wall_param.end = end;
    BuildOutline(Shared().wall_param.start, end);
    if (joined) {
        for (int side = 0; side < 2; ++side) {
            CopyPreviousFaces(side);
            JoinSide(side);
        }
    }
    ShowBufferLines(0, 8);
    if (joined) ShowBufferLines(kWorkHalfPage, 8);
    CWorkList::data.pos.count[1] = 8;
    SaveBufferPages();
    return 1;
}

int CWallCommand::DragWallSide() {
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;

    const DPT p = Shared().wall_param.start, q = Shared().wall_param.end;
    const double t = Shared().wall_param.thickness, s = Shared().wall_param.offset;
    const double f1 = Shared().wall_param.finish1, f2 = Shared().wall_param.finish2, f3 = Shared().wall_param.finish_run_on;
    const GuideAxes g(p, q);
    const DPT c = MouseBase();
    // Every candidate face runs parallel to the guide: it is told by its
    // signed distance along the left normal, and the cursor's by its own.
    const double at = (c.x - p.x) * g.left.x + (c.y - p.y) * g.left.y;
    auto away = [at](double o) { return std::fabs(at - o); };
    double body_a, body_b, finish_a, finish_b;
    if (std::fabs(at) <= t) {
        body_a = t / 2;
        body_b = -t / 2;
        const double m = (t + f1 + f2) / 2;
        finish_a = m;
        finish_b = -m;
    } else {
        // The face away from the cursor lies at `shift` from the guide, the
        // other one towards the cursor; on equal distances the candidate on
        // the right is taken.
        body_a = away(s) > away(-s) ? s : -s;
        body_b = away(body_a + t) < away(body_a - t) ? body_a + t : body_a - t;
        // Finish 1 belongs to the left face and finish 2 to the right one,
        // each laid outward from its face (inward when negative). Taking
        // the side from where the body lies keeps a finish on its own face
        // also where the guide is a face and the finishes are negative,
        // which comparing the finish lines' distances would flip.
        const bool towards_left = body_b > body_a;
        finish_a = towards_left ? body_a - f2 : body_a + f1;
        finish_b = towards_left ? body_b + f1 : body_b - f2;
    }
    auto lay = [&](int k, double offset, double run_on) {
        SetEnds(BufferLine(k), Plus(Plus(p, g.d, -run_on), g.left, offset), Plus(Plus(q, g.d, run_on), g.left, offset));
    };
    lay(0, body_a, 0);
    lay(1, body_b, 0);
    lay(4, finish_a, f3);
    lay(5, finish_b, f3);
    Caps(0);
    Caps(4);
    ShowBufferLines(0, 8);
    CWorkList::data.pos.count[1] = 8;
    SaveBufferPages();
    return 1;
}

void CWallCommand::BuildOutline(const DPT& p, const DPT& q) {
    const double t = Shared().wall_param.thickness;
    const double f1 = Shared().wall_param.finish1, f2 = Shared().wall_param.finish2, f3 = Shared().wall_param.finish_run_on;
    const GuideAxes g(p, q);
    SetEnds(BufferLine(0), Plus(p, g.left, t / 2), Plus(q, g.left, t / 2));
    SetEnds(BufferLine(1), Plus(p, g.right, t / 2), Plus(q, g.right, t / 2));
    const DPT back = Plus(p, g.d, -f3), on = Plus(q, g.d, f3);
    SetEnds(BufferLine(4), Plus(back, g.left, t / 2 + f1), Plus(on, g.left, t / 2 + f1));
    SetEnds(BufferLine(5), Plus(back, g.right, t / 2 + f2), Plus(on, g.right, t / 2 + f2));
    Caps(0);
    Caps(4);
    CWorkList::data.pos.count[1] = 8;
    SaveBufferPages();
}

void CWallCommand::BuildJoinedOutline() {
    BuildOutline(Shared().wall_param.start, Shared().wall_param.end);
    JoinSide(0);
    JoinSide(1);
    SaveBufferPages();
}

int CWallCommand::CommitWall() {
    if (ShortGuide(Shared().wall_param.start, Shared().wall_param.end)) {
        RefuseBeep();
        return 0;
    }
    if (Shared().chain_count == 0) ShowBar(0);
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        for (int k = 0; k < 8; ++k) {
            const LINE shown = InColourFor(ToWindow(BufferLine(k)), kBackground);
            draw.Line(&shown);
        }
    }
    // The band is painted over in the background's colour.
    Feedback().Forget(CFeedback::kBand);
    FRAME1 frame{};
    std::memcpy(&frame, &BufferLine(0), sizeof frame);
    Shared().wall_param.group = Shared().wall_pen.group;
    B_WALL param = Shared().wall_param;
    CWallList walls;
    walls.MakeWall(&param, &frame);
    const long made = CWallList::No - 1;
    if (Shared().chain_count == 0) {
        CNavigate::UnPrtSign(mouse_pt);
        CBundleObject().PackByWall(made);
    }
    SettleNewWall(*this, made);
    return 1;
}
