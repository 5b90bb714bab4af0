// Walls taken apart: 614 splits a wall at a clicked point into two walls
// that meet there; 615 cuts out the stretch between two cut lines drawn
// across a wall (the second one clicked or typed as a distance from the
// first), leaving the pieces on either side. Both draw the cut line under
// the cursor as a band. Also the numeric input (579) of whatever operation
// is current.
#include <cmath>
#include <cstring>

#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wall/wall_junction_undo.h"
#include "wall/wall_pieces.h"

using wall_command::Shared;

using namespace command_shared;
using namespace wall_pieces;

namespace {

// Straight sides: lines 0 and 1 are the faces, 2 the start cap, 3 the end cap.
constexpr int kFaceA = 0, kFaceB = 1, kCapS = 2, kCapE = 3;

// The cut line across wall `w` through base point p: its first end on the
// body's first face (arc), its second on the second, with the header of
// that first face. False when p's projection falls off the wall.
bool CutAcross(const WALL& w, const DPT& p, LINE* cut) {
    if (w.circle_count == 0) {
        const STRAIGHT_SIDE& body = w.frame[0].straight;
        const DPT fa = Foot(p, body.lines[kFaceA]);
        if (PtOnLine(&fa, &body.lines[kFaceA]) == 0) return false;
        *cut = Segment(fa, Foot(p, body.lines[kFaceB]), body.lines[kFaceA].header);
        return true;
    }
    const ARC_SIDE& body = w.frame[0].arc;
    DPT ia{}, ib{};
    if (!RadialPoint(body.faces[0], p, &ia) || !RadialPoint(body.faces[1], p, &ib)) return false;
    if (PtOnCircle(&ia, &body.faces[0]) == 0 || PtOnCircle(&ib, &body.faces[1]) == 0) return false;
    *cut = Segment(ia, ib, body.faces[0].header);
    return true;
}

// The band slot of the current operation: the split's one cut line, the
// cut's first or second.
int BandSlot() { return Shared().wall_cmd == CWallCommand::kCut && Shared().wall_step == CWallCommand::kCutSecond ? 1 : 0; }

void DrawCut(int slot, int how) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    DrawLine(draw, Shared().cut_lines[slot], how);
}

// The band of a cut line, shown inverted in CWallCommand::Feedback(): taken
// off by inverting it again, which gives back the figures under it.
void ShowCut(int slot) { CWallCommand::Feedback().Line(ToWindow(Shared().cut_lines[slot])); }
void TakeCutOff() { CWallCommand::Feedback().TakeOff(CFeedback::kBand); }

// The operation ended: back to the wall's pick with nothing held.
void EndPieces() {
    Shared().wall_step = CWallCommand::kPickWall;
    CZemInfo::ms.state = 0;
    std::memset(Shared().cut_lines, 0, sizeof Shared().cut_lines);
    Work work;
    work.ClearBuffer();
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    CDisplayList view;
    view.GetDataFromList();
}

// The wall taken out of the list as the first entry of a new undo step, its
// frame taken off the screen.
void TakeOut(long i) {
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        SelectFrame(draw, CWallList::data[i], 2, true);
    }
    RecordWall(CWallList::data[i], 2, true);
    CWallList().Delete(i);
}

// A straight piece appended when both its sides are long enough, fitted to
// what stands in it and added to the undo step.
void MakeStraightPiece(B_WALL param, FRAME1 frame) {
    CWallList walls;
    for (const STRAIGHT_SIDE& side : frame.sides) {
        FRAME1 probe{};
        probe.sides[0] = side;
        if (walls.EnabledFrame(&probe) != 1) return;
    }
    if (walls.MakeWall(&param, &frame) != 1) return;
    CBundleObject bundle;
    bundle.PackByWall(CWallList::No - 1);
    RecordLastWall();
}

// An arc piece likewise, fitted to the walls whose ends meet it. A piece
// whose body arc has no length (or would close into a ring) is left out.
void MakeArcPiece(CWallCommand& m, B_WALL param, FRAME2 frame) {
    CWallList walls;
    for (const ARC_SIDE& side : frame.sides) {
        const CIRL& a = side.faces[0];
        const double sweep = Sweep(a.start, a.end);
        if (!(sweep * a.radius > 0.001) || sweep > 2 * CWallCommand::kPi - 1e-9) return;
        FRAME2 probe{};
        probe.sides[0] = side;
        if (walls.EnabledFrame(&probe) != 1) return;
    }
    if (walls.MakeWall(&param, &frame) != 1) return;
    CBundleObject bundle;
    bundle.PackByWall(CWallList::No - 1);
    m.ResolveJunctions(CWallList::No - 1);
    RecordLastWall();
    // The walls the junctions refitted go back with the same undo.
    AddJunctionNeighboursToUndo();
}

// The end lines of an arc side rebuilt from its arcs' ends.
void ArcCaps(ARC_SIDE* side) {
    DPT as{}, ae{}, bs{}, be{};
    GetCircleSpt(&side->faces[0], &as);
    GetCircleEpt(&side->faces[0], &ae);
    GetCircleSpt(&side->faces[1], &bs);
    GetCircleEpt(&side->faces[1], &be);
    for (int k = 0; k < 2; ++k) {
        LINE& cap = side->caps[k];
        SetStart(&cap, k == 0 ? as : ae);
        SetEnd(&cap, k == 0 ? bs : be);
        Measure(&cap);
    }
}

// The caps of a straight side rebuilt from its faces' ends.
void StraightCaps(STRAIGHT_SIDE* side) {
    LINE& a = side->lines[kFaceA];
    LINE& b = side->lines[kFaceB];
    Measure(&a);
    Measure(&b);
    SetStart(&side->lines[kCapS], StartOf(a));
    SetEnd(&side->lines[kCapS], StartOf(b));
    SetStart(&side->lines[kCapE], EndOf(a));
    SetEnd(&side->lines[kCapE], EndOf(b));
    Measure(&side->lines[kCapS]);
    Measure(&side->lines[kCapE]);
}

double Normal(double angle) {
    const double turn = 2 * CWallCommand::kPi;
    double a = std::fmod(angle, turn);
    return a < 0 ? a + turn : a;
}

// ---- The neighbours of a removed wall ----

// Split: side s of the old frame against side s of every pillar (renewed
// once per crossed side) and of every wall (renewed once).
void RenewSideBySide(const WALL& old) {
    CBundleObject bundle;
    const CBundleObject::Outline mine[2] = {SideOutline(old, 0), SideOutline(old, 1)};
    for (long i = 0; CPillarList::data != nullptr && i < CPillarList::No; ++i) {
        for (int s = 0; s < 2; ++s) {
            if (CBundleObject::Crossed(mine[s], SideOutline(CPillarList::data[i], s))) bundle.RenewPillar(i);
        }
    }
    for (long i = 0; CWallList::data != nullptr && i < CWallList::No; ++i) {
        for (int s = 0; s < 2; ++s) {
            if (CBundleObject::Crossed(mine[s], SideOutline(CWallList::data[i], s))) {
                bundle.RenewWall(i);
                break;
            }
        }
    }
}

// Cut: the old body side against both outline sides of every pillar and
// both sides of every wall; each element crossed is renewed once.
void RenewAroundBody(const WALL& old) {
    CBundleObject bundle;
    const CBundleObject::Outline body = SideOutline(old, 0);
    for (long i = 0; CPillarList::data != nullptr && i < CPillarList::No; ++i) {
        for (int s = 0; s < 2; ++s) {
            if (CBundleObject::Crossed(body, SideOutline(CPillarList::data[i], s))) {
                bundle.RenewPillar(i);
                break;
            }
        }
    }
    for (long i = 0; CWallList::data != nullptr && i < CWallList::No; ++i) {
        for (int s = 0; s < 2; ++s) {
            if (CBundleObject::Crossed(body, SideOutline(CWallList::data[i], s))) {
                bundle.RenewWall(i);
                break;
            }
        }
    }
}

// ---- 614 split ----

int PickSplitWall(CWallCommand& m) {
    const long i = m.FindWallAt(m.mouse_pt.x, m.mouse_pt.y, &Shared().wall_param);
    Shared().pick_wall = static_cast<int32_t>(i);
    if (i < 0) return 0;
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        SelectFrame(draw, CWallList::data[i], 1, false);
    }
    Shared().wall_step = CWallCommand::kCutFirst;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

// The split point's cut line across the picked wall; false when the point
// is off the wall's body or at one of its ends.
bool SplitCut(const WALL& w, const DPT& p, LINE* cut) {
    if (w.circle_count == 0) {
        const STRAIGHT_SIDE& body = w.frame[0].straight;
        const LINE& fa = body.lines[kFaceA];
        const DPT foot = Foot(p, fa);
        const DPT s = StartOf(fa), e = EndOf(fa);
        if (PtOnLine(&foot, &fa) == 0 || SamePoint(&foot, &s) == 1 || SamePoint(&foot, &e) == 1) return false;
        *cut = Segment(foot, Foot(p, body.lines[kFaceB]), fa.header);
        return true;
    }
    const ARC_SIDE& body = w.frame[0].arc;
    DPT ia{}, ib{}, s{}, e{};
    if (!RadialPoint(body.faces[0], p, &ia) || !RadialPoint(body.faces[1], p, &ib)) return false;
    GetCircleSpt(&body.faces[0], &s);
    GetCircleEpt(&body.faces[0], &e);
    if (SamePoint(&ia, &s) == 1 || SamePoint(&ia, &e) == 1) return false;
    if (PtOnCircle(&ia, &body.faces[0]) == 0 || PtOnCircle(&ib, &body.faces[1]) == 0) return false;
    *cut = Segment(ia, ib);
    return true;
}

// The straight faces of a side made to end (`at_end`) or start on the cut,
// their new ends then moved by `shift` (a finish side's run-on past the
// cut), and the caps rebuilt.
void TrimStraight(STRAIGHT_SIDE* side, const LINE& cut, bool at_end, const DPT& shift) {
    for (int f : {kFaceA, kFaceB}) {
        LINE& face = side->lines[f];
        const DPT x = Plus(Crossing(cut, face, at_end ? EndOf(face) : StartOf(face)), shift);
        if (at_end) {
            SetEnd(&face, x);
        } else {
            SetStart(&face, x);
        }
    }
    StraightCaps(side);
}

// Where the line of a piece's cap meets the guide circle, nearer the cap's
// start.
DPT GuideOnCap(const LINE& cap, const CIRL& guide) {
    DPT out[2]{};
    if (LineCircle(cap, guide, StartOf(cap), out) == 0) return StartOf(cap);
    return out[0];
}

int SplitWall(CWallCommand& m) {
    if (!ValidWall(Shared().pick_wall)) return 0;
    TakeCutOff();
    std::memset(&Shared().cut_lines[0], 0, sizeof(LINE));
    const WALL& picked = CWallList::data[Shared().pick_wall];
    const DPT p = SnappedBase(m.mouse_pt, picked.param.group);
    LINE cut{};
    if (!SplitCut(picked, p, &cut)) {
        // Nothing of the band is left on the screen for the next move to take off.
        CZemInfo::f_dsp.repainted = 1;
        return 0;
    }
    Shared().cut_lines[0] = cut;

    const WALL old = picked;
    TakeOut(Shared().pick_wall);
    RenewSideBySide(old);

    const double run_on = old.param.finish_run_on;
    if (old.circle_count == 0) {
        const DPT u = Unit(old.param.start, old.param.end);
        const LINE guide = Segment(old.param.start, old.param.end);
        const DPT x = Crossing(cut, guide, old.param.end);
        B_WALL first = old.param;
        FRAME1 f1{};
        for (int s = 0; s < 2; ++s) {
            f1.sides[s] = old.frame[s].straight;
            TrimStraight(&f1.sides[s], cut, true, s == 1 ? Times(u, run_on) : DPT{0, 0});
        }
        first.end = x;
        MakeStraightPiece(first, f1);
        B_WALL second = old.param;
        FRAME1 f2{};
        for (int s = 0; s < 2; ++s) {
            f2.sides[s] = old.frame[s].straight;
            TrimStraight(&f2.sides[s], cut, false, s == 1 ? Times(u, -run_on) : DPT{0, 0});
        }
        second.start = x;
        MakeStraightPiece(second, f2);
    } else {
        CIRL guide = old.frame[0].arc.faces[0];
        guide.radius = Distance(DPT{guide.x, guide.y}, old.param.start);
        const DPT at = StartOf(cut);
        for (int piece = 0; piece < 2; ++piece) {
            B_WALL param = old.param;
            FRAME2 f{};
            for (int s = 0; s < 2; ++s) {
                ARC_SIDE& side = f.sides[s];
                side = old.frame[s].arc;
                const double grow = s == 1 && side.faces[0].radius > 0 ? run_on / side.faces[0].radius : 0;
                for (CIRL& arc : side.faces) {
                    if (piece == 0) {
                        arc.end = Normal(AngleFrom(arc, at) + grow);
                    } else {
                        arc.start = Normal(AngleFrom(arc, at) - grow);
                    }
                }
                ArcCaps(&side);
            }
            param.start = GuideOnCap(f.sides[0].caps[0], guide);
            param.end = GuideOnCap(f.sides[0].caps[1], guide);
            MakeArcPiece(m, param, f);
        }
    }
    EndPieces();
    return 1;
}

// ---- 615 cut ----

// The cut as it stands in `cut_lines`: the stretch between the two cut
// lines removed, the pieces either side made.
int CutWall(CWallCommand& m) {
    if (!ValidWall(Shared().pick_wall)) return 0;
    const WALL old = CWallList::data[Shared().pick_wall];
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        for (const LINE& cut : Shared().cut_lines) {
            const LINE shown = ToWindow(cut);
            draw.SelectedLine(2, &shown);
            DrawLine(draw, cut, kBackground);
        }
    }
    const LINE* cuts = Shared().cut_lines;
    DPT x[2]{};
    const CIRL& arc_a = old.frame[0].arc.faces[0];
    for (int k = 0; k < 2; ++k) {
        if (old.circle_count == 0) {
            x[k] = Crossing(cuts[k], Segment(old.param.start, old.param.end), StartOf(cuts[k]));
        } else {
            DPT out[2]{};
            x[k] = LineCircle(cuts[k], arc_a, StartOf(cuts[k]), out) != 0 ? out[0] : StartOf(cuts[k]);
        }
    }
    TakeOut(Shared().pick_wall);
    RenewAroundBody(old);

    const double run_on = old.param.finish_run_on;
    if (old.circle_count == 0) {
        const DPT u = Unit(old.param.start, old.param.end);
        const DPT m0 = Mid(cuts[0]), m1 = Mid(cuts[1]);
        // The end piece first, then the start piece; each side takes the
        // cut nearer its own end.
        for (int piece = 0; piece < 2; ++piece) {
            const bool end_piece = piece == 0;
            B_WALL param = old.param;
            FRAME1 f{};
            for (int s = 0; s < 2; ++s) {
                STRAIGHT_SIDE& side = f.sides[s];
                side = old.frame[s].straight;
                const DPT cap_mid = Mid(side.lines[end_piece ? kCapE : kCapS]);
                const int c = Distance(m0, cap_mid) >= Distance(m1, cap_mid) ? 1 : 0;
                if (end_piece) {
                    param.start = x[c];
                } else {
                    param.end = x[c];
                }
                DPT shift{0, 0};
                if (s == 1) {
                    // The finish runs on past the cut: away from the part of
                    // the face that stays.
                    const LINE& fa = side.lines[kFaceA];
                    const DPT kept = Crossing(cuts[c], fa, end_piece ? StartOf(fa) : EndOf(fa));
                    const DPT probe = Plus(kept, Times(u, run_on));
                    LINE rest = end_piece ? Segment(kept, EndOf(fa)) : Segment(StartOf(fa), kept);
                    shift = Times(u, PtOnLine(&probe, &rest) != 0 ? -run_on : run_on);
                }
                TrimStraight(&side, cuts[c], !end_piece, shift);
            }
            MakeStraightPiece(param, f);
        }
    } else {
        // The start piece first, then the end piece; the near cut is the
        // one nearer the arc's start.
        const double l0 = Sweep(arc_a.start, AngleFrom(arc_a, StartOf(cuts[0])));
        const double l1 = Sweep(arc_a.start, AngleFrom(arc_a, StartOf(cuts[1])));
        const int near = l0 >= l1 ? 1 : 0, far = 1 - near;
        for (int piece = 0; piece < 2; ++piece) {
            const int c = piece == 0 ? near : far;
            B_WALL param = old.param;
            FRAME2 f{};
            for (int s = 0; s < 2; ++s) {
                ARC_SIDE& side = f.sides[s];
                side = old.frame[s].arc;
                for (CIRL& arc : side.faces) {
                    const double grow = s == 1 && arc.radius > 0 ? run_on / arc.radius : 0;
                    if (piece == 0) {
                        arc.end = Normal(AngleFrom(arc, StartOf(cuts[c])) + grow);
                    } else {
                        arc.start = Normal(AngleFrom(arc, StartOf(cuts[c])) - grow);
                    }
                }
                ArcCaps(&side);
            }
            if (piece == 0) {
                param.end = x[c];
            } else {
                param.start = x[c];
            }
            MakeArcPiece(m, param, f);
        }
    }
    EndPieces();
    return 1;
}

// A cut line placed at the click: cut 0 at step 2, cut 1 at step 3 (which
// then cuts). 0 when the click is off the wall.
int SetCutLine(CWallCommand& m) {
    if (!ValidWall(Shared().pick_wall)) return 0;
    const int slot = Shared().wall_step - CWallCommand::kCutFirst;
    TakeCutOff();
    const WALL& w = CWallList::data[Shared().pick_wall];
    const DPT p = SnappedBase(m.mouse_pt, w.param.group);
    LINE cut{};
    if (!CutAcross(w, p, &cut)) {
        CZemInfo::f_dsp.repainted = 1;
        return 0;
    }
    Shared().cut_lines[slot] = cut;
    ++Shared().wall_step;
    CZemInfo::f_dsp.repainted = 1;
    if (Shared().wall_step == CWallCommand::kCutDone) return CutWall(m);
    DrawCut(slot, kCommitted);
    return 1;
}

// The second cut typed as its distance from the first.
int EnterCutDistance(CWallCommand& m) {
    const B_WALL& param = Shared().wall_param;
    double amount = Distance(param.start, param.end);
    if (!WallHooks().ask_amount || WallHooks().ask_amount(&amount) != 1) return 0;
    if (!std::isfinite(amount)) {
        RefuseBeep();
        return 0;
    }
    TakeCutOff();
    CZemInfo::f_dsp.repainted = 1;
    const LINE& c0 = Shared().cut_lines[0];
    double a = CWallCommand::kRightAngle;
    if (c0.x1 != c0.x2) a = std::atan((c0.y1 - c0.y2) / (c0.x1 - c0.x2));
    if (a > -0.1 && a < 0.1) a = 0;
    if (a < 0) amount = -amount;
    const double d = a - CWallCommand::kRightAngle;
    const DPT move{amount * std::cos(d), amount * std::sin(d)};
    LINE c1 = c0;
    SetStart(&c1, Plus(StartOf(c0), move));
    SetEnd(&c1, Plus(EndOf(c0), move));
    Shared().cut_lines[1] = c1;
    return CutWall(m);
}

}  // namespace

int CWallSplitCommand::SplitClick() {
    switch (Shared().wall_step) {
        case kPickWall: PickSplitWall(*this); return 1;
        case kCutFirst:
            if (SplitWall(*this) == 0) RefuseBeep();
            return 1;
        default: return 0;
    }
}

int CWallSplitCommand::CutClick() {
    switch (Shared().wall_step) {
        case kPickWall: PickSplitWall(*this); return 1;
        case kCutFirst:
        case kCutSecond: SetCutLine(*this); return 1;
        default: return 0;
    }
}

int CWallSplitCommand::CutDrag() {
    if (!ValidWall(Shared().pick_wall)) return 0;
    const int slot = BandSlot();
    TakeCutOff();
    CZemInfo::f_dsp.repainted = 0;
    std::memset(&Shared().cut_lines[slot], 0, sizeof(LINE));
    const WALL& w = CWallList::data[Shared().pick_wall];
    const DPT p = ToBase(mouse_pt.x, mouse_pt.y, w.param.group);
    LINE cut{};
    if (!CutAcross(w, p, &cut)) return 0;
    Shared().cut_lines[slot] = cut;
    ShowCut(slot);
    return 1;
}

int CWallCommand::EnterAmount() {
    switch (Shared().wall_cmd) {
        case kStretch: {
            // The dialog shows the guide's length; the value typed is added to it.
            if (Shared().wall_step != kStretchDrag) return 0;
            double amount = Distance(Shared().wall_param.start, Shared().wall_param.end);
            if (!WallHooks().ask_amount || WallHooks().ask_amount(&amount) != 1) return 0;
            if (!std::isfinite(amount)) {
                RefuseBeep();
                return 0;
            }
            return Run(&CWallStretchCommand::StretchByAmount, amount);
        }
        case kPerpJoin: return Shared().wall_step == kPerpPlace ? Run(&CWallPerpJoinCommand::EnterPerpLength) : 0;
        case kSplit:
            // The split point is clicked, never typed: the dialog is shown
            // and its value left unused.
            if (Shared().wall_step == kCutFirst && WallHooks().ask_amount) {
                double amount = Distance(Shared().wall_param.start, Shared().wall_param.end);
                WallHooks().ask_amount(&amount);
            }
            return 0;
        case kCut: return Shared().wall_step == kCutSecond ? EnterCutDistance(*this) : 0;
        default: return 0;
    }
}
