// 608 lays a wall again beside its guide, 609 with new parameters. The
// wall leaves its list at the pick and is made anew at the commit; the
// openings and fittings standing in it stay in their lists meanwhile and
// follow it at the commit. Given up before the commit, it goes back as it
// was (PutBackPickedWall).
#include <cmath>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "arcset/arcset.h"
#include "geomkit/geometry.h"
#include "openset/openset.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/work_block.h"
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

int Clamped(int n) { return n < 0 ? 0 : (n > kElementFigures ? kElementFigures : n); }

// Side q of the kept frame read as an arc side (an arc frame uses the head
// of each 252-byte slot).
ARC_SIDE ArcSideOf(const FRAME1& frame, int q) {
    ARC_SIDE side{};
    std::memcpy(&side, &frame.sides[q], sizeof side);
    return side;
}

// The midpoint of `face_a`'s start and `face_b`'s end.
DPT BodyCentre(const LINE& face_a, const LINE& face_b) {
    return DPT{(face_a.x1 + face_b.x2) / 2, (face_a.y1 + face_b.y2) / 2};
}

void Shift(LINE* l, const DPT& d) {
    l->x1 += d.x, l->y1 += d.y, l->x2 += d.x, l->y2 += d.y;
}

// Caps from the start and end points of two arcs.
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

// The element's figures drawn in the background colour, or as committed.
template <typename E>
void DrawFigures(CDraw& draw, const E& element, int lines, int circles, bool erase) {
    for (int k = 0; k < Clamped(lines); ++k) {
        const LINE shown = InColourFor(ToWindow(LINE(element.lines[k])), erase ? kBackground : kCommitted);
        draw.Line(&shown);
    }
    for (int k = 0; k < Clamped(circles); ++k) {
        const CIRL shown = InColourFor(ToWindow(CIRL(element.circles[k])), erase ? kBackground : kCommitted);
        draw.Circle(&shown);
    }
}

// An opening that followed a straight wall: its frame and figures moved by d.
void MoveOpening(OPEN* o, const DPT& d) {
    for (GUIDE_SIDE& side : o->frame) {
        for (LINE& l : side.straight.lines) Shift(&l, d);
    }
    for (int k = 0; k < Clamped(o->line_count); ++k) Shift(&o->lines[k], d);
}

// An arc opening that followed an arc wall: the faces of each side take
// the new wall's radii of that side (work circles 1, 2 for the body, 3, 4
// for the finish), centres and angles kept, and the caps follow.
void FitArcOpening(OPEN* o, const CIRL (&laid)[5]) {
    for (int q = 0; q < 2; ++q) {
        ARC_SIDE& side = o->frame[q].arc;
        side.faces[0].radius = laid[2 * q + 1].radius;
        side.faces[1].radius = laid[2 * q + 2].radius;
        CapsFromArcs(side.faces[0], side.faces[1], &side.caps[0], &side.caps[1]);
        if (o->circle_count >= 2 * q + 2 && o->line_count >= 2 * q + 2) {
            CIRL& a = o->circles[2 * q];
            CIRL& b = o->circles[2 * q + 1];
            a.radius = side.faces[0].radius;
            b.radius = side.faces[1].radius;
            CapsFromArcs(a, b, &o->lines[2 * q], &o->lines[2 * q + 1]);
        }
    }
}

void MoveFitting(ARCOBJ* f, const DPT& d) {
    for (DPT& c : f->param.corners) c.x += d.x, c.y += d.y;
    for (int k = 0; k < Clamped(f->counts.line_count); ++k) Shift(&f->lines[k], d);
    for (int k = 0; k < Clamped(f->counts.circle_count); ++k) f->circles[k].x += d.x, f->circles[k].y += d.y;
}

// The openings, then the fittings, whose reference point lay in the old
// wall follow the new one: a straight wall's by the move of its body
// centre, an arc wall's arc openings by its new radii. What stays in place
// (on an arc wall the straight openings and the fittings) is packed again.
// A changed record joins the commit's undo step as removed and added, so
// that the one undo restores the old wall with what stood in it.
void CarryContents(const WALL& old, bool arc, const DPT& d, const CIRL (&laid)[5]) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    CBundleObject bundle;
    CUndoStep step = CUndoStep::Continuing();
    for (long i = 0; i < COpenwallList::No; ++i) {
        OPEN& o = COpenwallList::data[i];
        if (!CWallCommand::LiesInWall(CWallCommand::OpeningReference(o), old)) continue;
        const bool arc_opening = o.circle_count != 0;
        if (arc == arc_opening) {
            step.Add(CUndoStep::kReplaces, kObjOpen, &o);
            DrawFigures(draw, o, o.line_count, o.circle_count, true);
            if (arc) {
                FitArcOpening(&o, laid);
            } else {
                MoveOpening(&o, d);
            }
        }
        bundle.PackByOpenwall(i);
        if (arc == arc_opening) step.Add(CUndoStep::kMakes, kObjOpen, &COpenwallList::data[i]);
        const OPEN& now = COpenwallList::data[i];
        if (now.param.sill != 0) DrawFigures(draw, now, now.line_count, now.circle_count, false);
    }
    for (long i = 0; i < CArcObjList::No; ++i) {
        ARCOBJ& f = CArcObjList::data[i];
        if (!CWallCommand::LiesInWall(CWallCommand::FittingReference(f), old)) continue;
        if (!arc) {
            step.Add(CUndoStep::kReplaces, kObjArcObj, &f);
            DrawFigures(draw, f, f.counts.line_count, f.counts.circle_count, true);
            MoveFitting(&f, d);
        }
        bundle.PackByArcobj(i);
        const ARCOBJ& now = CArcObjList::data[i];
        if (!arc) {
            step.Add(CUndoStep::kMakes, kObjArcObj, &now);
            DrawFigures(draw, now, now.counts.line_count, now.counts.circle_count, false);
        }
    }
    step.Commit();
}

}  // namespace

// ---- Taking the wall out and putting it back ----

// When the history refuses the removal the wall stays where it is
// (`wall_taken` stays 0): its commit and its put-back would otherwise add
// to a step that is not theirs.
void CWallCommand::TakeWallOut(long i) {
    if (i < 0 || i >= CWallList::No) return;
    // The removal alone makes the step: the buffer's figures stay out of it.
    CUndoStep step;
    step.Add(CUndoStep::kReplaces, kObjWall, &CWallList::data[i]);
    if (!step.Open()) return;
    Shared().taken_wall = CWallList::data[i];
    Shared().wall_taken = 1;
    CWallList().Delete(i);
    RefitCrossed(Shared().taken_wall.frame[0], Shared().taken_wall.circle_count != 0);
    CDisplayList view;
    view.GetDataFromList();
}

// A wall the command still holds out of the list (the spine's Cancel asks
// only then) goes back; after a commit it is in the list already, which
// the step then tells: 609 laying a centred wall at once ends at step 1.
int CWallCommand::PutBackPickedWall() {
    if (Shared().wall_taken != 1) return 0;
    Shared().wall_taken = 0;
    if (Shared().wall_step == kPickWall) return 0;
    const int back = CUndoStep::GiveUpElement(kObjWall, &Shared().taken_wall) != 0 ? 1 : 0;
    // The wall's lines, given back their own colour as the step ended, lie
    // over the jambs of what stands in it: those are drawn over them again
    // at once, as the drawing paints them, not only at the repaint.
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const WALL& wall = Shared().taken_wall;
    for (long i = 0; i < COpenwallList::No; ++i) {
        const OPEN& o = COpenwallList::data[i];
        if (o.param.sill == 0 || !LiesInWall(OpeningReference(o), wall)) continue;
        DrawFigures(draw, o, o.line_count, o.circle_count, false);
    }
    for (long i = 0; i < CArcObjList::No; ++i) {
        const ARCOBJ& f = CArcObjList::data[i];
        if (!LiesInWall(FittingReference(f), wall)) continue;
        DrawFigures(draw, f, f.counts.line_count, f.counts.circle_count, false);
    }
    return back;
}

// ---- The picks ----

namespace {

// The start of a pick: the hover's marks off, the buffer emptied.
long PickChangedWall(CWallCommand& m, bool skip_centred) {
    m.ClearHoverMarks();
    WorkBuffer().ClearBuffer();
    const long i = m.PickWall(skip_centred);
    if (i < 0) return -1;
    const WALL& w = CWallList::data[i];
    Shared().wall_param = w.param;
    Shared().frame_kind = w.circle_count != 0 ? 2 : 1;
    Shared().wall_pen.group = w.param.group;
    std::memcpy(&Shared().frame_buf, w.frame, sizeof Shared().frame_buf);
    return i;
}

// The band of 608 starts from the kept outline, headers and all, so the
// wall keeps its look and a click before any move lays it where it was.
void SeedBandFromFrame(CWallCommand& m) {
    if (Shared().frame_kind == 1) {
        std::memcpy(&CWorkList::data.line[0], &Shared().frame_buf, sizeof Shared().frame_buf);
        CWorkList::data.pos.count[1] = 8;
    } else {
        for (int q = 0; q < 2; ++q) {
            const ARC_SIDE side = ArcSideOf(Shared().frame_buf, q);
            CWorkList::data.cirl[2 * q + 1] = side.faces[0];
            CWorkList::data.cirl[2 * q + 2] = side.faces[1];
            CWorkList::data.line[2 * q + 1] = side.caps[0];
            CWorkList::data.line[2 * q + 2] = side.caps[1];
            if (q == 0) CWorkList::data.cirl[0] = side.faces[0];
        }
        CWorkList::data.pos.count[1] = 5;
        CWorkList::data.pos.count[2] = 5;
    }
    m.SaveBufferPages();
}

}  // namespace

int CWallChangeCommand::RepositionClick() {
    if (Shared().wall_step == kPickWall) {
        const long i = PickChangedWall(*this, true);
        if (i < 0) return 0;
        TakeWallOut(i);
        if (Shared().wall_taken != 1) return 0;
        SeedBandFromFrame(*this);
        Shared().wall_step = kChangePlace;
        CZemInfo::ms.state = 1;
        CZemInfo::f_dsp.repainted = 1;
        return 1;
    }
    if (Shared().wall_step == kChangePlace) {
        CommitChangedWall();
        Shared().wall_step = kPickWall;
        return 1;
    }
    return 0;
}

int CWallChangeCommand::ChangeClick() {
    if (Shared().wall_step == kPickWall) {
        const long i = PickChangedWall(*this, false);
        if (i < 0) return 0;
        // The removed wall's figures stay shown as selected while the
        // dialog is open.
        const WALL& w = CWallList::data[i];
        const int n = Clamped(w.line_count), m = Clamped(w.circle_count);
        for (int k = 0; k < n; ++k) CWorkList::data.line[k] = w.lines[k];
        for (int k = 0; k < m; ++k) CWorkList::data.cirl[k] = w.circles[k];
        CWorkList::data.pos.count[1] = n;
        CWorkList::data.pos.count[2] = m;
        TakeWallOut(i);
        if (Shared().wall_taken != 1) {
            ClearBuffer();
            return 0;
        }
        Shared().wall_step = kChangeParameters;
        WallDialog().SetParams(Shared().wall_param);
        SaveBufferPages();
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        work_block::DrawSelected(draw, 1, CWorkList::data.line, n, CWorkList::data.cirl, m);
        // Nothing inverted is on the screen yet.
        CZemInfo::f_dsp.repainted = 1;
        return 1;
    }
    if (Shared().wall_step == kChangePlace) {
        CommitChangedWall();
        Shared().wall_step = kPickWall;
        return 1;
    }
    return 0;
}

// ---- The band ----

int CWallChangeCommand::DragChangedWall() {
    if (Shared().frame_kind == 1) return DragWallSide();
    if (Shared().frame_kind != 2) return 0;

    WRK_LST& buf = CWorkList::data;
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;

    const double t = Shared().wall_param.thickness, shift = Shared().wall_param.offset;
    const DPT at = MouseBase();
    for (int q = 0; q < 2; ++q) {
        const ARC_SIDE side = ArcSideOf(Shared().frame_buf, q);
        CIRL inner = side.faces[0], outer = side.faces[1];
        LINE cap_s = side.caps[0], cap_e = side.caps[1];
        CIRL guide = side.faces[0];
        const DPT centre{guide.x, guide.y};
        const double r = std::hypot(Shared().wall_param.start.x - centre.x, Shared().wall_param.start.y - centre.y);
        guide.radius = r;
        if (q == 0) buf.cirl[0] = guide;
        const double c = q == 0 ? t / 2 : t / 2 + Shared().wall_param.finish1;
        const double s = t / 2 - shift;
        const double e = std::hypot(at.x - centre.x, at.y - centre.y);
        // Inside the guide arc, outside it, or close to it (centred); each
        // rule overrides the ones before. Off the guide the body lies on the
        // cursor's side as a straight wall's does: `shift` on the far side,
        // thickness - shift on the cursor's.
        if (r - shift / 2 > e) inner.radius = r - c - s, outer.radius = r + c - s;
        if (e > r + shift / 2) inner.radius = r - c + s, outer.radius = r + c + s;
        if (r - t <= e && e <= r + t) inner.radius = r - c, outer.radius = r + c;
        CapsFromArcs(inner, outer, &cap_s, &cap_e);
        buf.cirl[2 * q + 1] = inner;
        buf.cirl[2 * q + 2] = outer;
        buf.line[2 * q + 1] = cap_s;
        buf.line[2 * q + 2] = cap_e;
    }
    for (int k = 1; k <= 4; ++k) {
        Feedback().Line(ToWindow(buf.line[k]));
        Feedback().Circle(ToWindow(buf.cirl[k]));
    }
    buf.pos.count[1] = 5;
    buf.pos.count[2] = 5;
    SaveBufferPages();
    return 1;
}

// ---- The commit ----

int CWallChangeCommand::CommitChangedWall() {
    // What stood in the wall follows only a wall the pick took out.
    const bool held = Shared().wall_taken == 1;
    // No band shown since the outline was prepared (or the screen was
    // repainted): the outline is laid by the click's point.
    if (ScreenFresh()) DragChangedWall();

    const WALL old = Shared().taken_wall;
    const bool arc = Shared().frame_kind == 2;
    DPT d{0, 0};
    if (!arc) {
        const DPT now = BodyCentre(CWorkList::data.line[0], CWorkList::data.line[1]);
        const DPT was = BodyCentre(Shared().frame_buf.sides[0].lines[0], Shared().frame_buf.sides[0].lines[1]);
        d = DPT{now.x - was.x, now.y - was.y};
    }
    CIRL laid[5];
    std::memcpy(laid, CWorkList::data.cirl, sizeof laid);

    const long before = CWallList::No;
    if (arc) {
        CommitArcWall();
    } else {
        CommitWall();
    }
    Shared().wall_taken = 0;
    if (CWallList::No != before + 1) {
        // The wall could not be made: the old one goes back, so nothing is lost.
        if (held) CUndoStep::GiveUpElement(kObjWall, &old);
        CZemInfo::ms.state = 0;
        return 1;
    }
    if (held) CarryContents(old, arc, d, laid);
    CDisplayList view;
    view.GetDataFromList();
    CZemInfo::ms.state = 0;
    return 1;
}
