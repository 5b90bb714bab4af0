// Deleting walls (607) by click and by window, with the openings and
// fittings that stand in them, and the hover marks of the wall or opening
// under the cursor; also the rules the other wall edits share: which
// figures can be picked, where an opening or fitting is said to lie, and
// which neighbours a removed body outline touched.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "arcset/arcset.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/work_block.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wall/wall_pick.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

using wall_command::Shared;

using namespace command_shared;


namespace {

using wall_pick::Clamped;
using wall_pick::TouchesWindow;
using wall_pick::UnderCursor;

// ---- Boxes: most neighbours are far away, and a box tells it at once ----

constexpr double kTouch = 0.002;  // the crossing tests count touching within 0.001

struct Box {
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    void Add(double x, double y) {
        x0 = x < x0 ? x : x0;
        y0 = y < y0 ? y : y0;
        x1 = x > x1 ? x : x1;
        y1 = y > y1 ? y : y1;
    }
    void Add(const LINE& l) {
        Add(l.x1, l.y1);
        Add(l.x2, l.y2);
    }
    // A whole circle's box holds every arc of it.
    void Add(const CIRL& c) {
        const double x = c.x, y = c.y, r = std::fabs(c.radius);
        Add(x - r, y - r);
        Add(x + r, y + r);
    }
    bool Meets(const Box& b) const {
        return x0 <= b.x1 + kTouch && b.x0 <= x1 + kTouch && y0 <= b.y1 + kTouch && b.y0 <= y1 + kTouch;
    }
    bool Holds(const DPT& p) const {
        return p.x >= x0 - kTouch && p.x <= x1 + kTouch && p.y >= y0 - kTouch && p.y <= y1 + kTouch;
    }
};

// An outline for the crossing test: up to four lines and up to two arcs
// (a straight side, an arc side's caps and face arcs, a square pillar, a
// round pillar's circle).
struct Outline {
    LINE lines[4]{};
    CIRL arcs[2]{};
    int n_lines = 0, n_arcs = 0;
    Box box;
};

Outline OutlineOfSide(const GUIDE_SIDE& side, bool arc) {
    Outline o;
    if (arc) {
        for (int k = 0; k < 2; ++k) {
            o.lines[k] = side.arc.caps[k];
            o.arcs[k] = side.arc.faces[k];
            o.box.Add(o.lines[k]);
            o.box.Add(o.arcs[k]);
        }
        o.n_lines = 2;
        o.n_arcs = 2;
    } else {
        for (int k = 0; k < 4; ++k) {
            o.lines[k] = side.straight.lines[k];
            o.box.Add(o.lines[k]);
        }
        o.n_lines = 4;
    }
    return o;
}

// The box of a side read in place, for the many walls far away.
Box BoxOfSide(const GUIDE_SIDE& side, bool arc) {
    Box b;
    if (arc) {
        for (int k = 0; k < 2; ++k) {
            b.Add(side.arc.caps[k]);
            b.Add(side.arc.faces[k]);
        }
    } else {
        for (int k = 0; k < 4; ++k) b.Add(side.straight.lines[k]);
    }
    return b;
}

Outline OutlineOfPillar(const PILLAR& p) {
    Outline o;
    if (p.circle_count != 0) {
        o.arcs[0] = p.outline[0].circle;
        o.box.Add(o.arcs[0]);
        o.n_arcs = 1;
    } else {
        for (int k = 0; k < 4; ++k) {
            o.lines[k] = p.outline[0].lines[k];
            o.box.Add(o.lines[k]);
        }
        o.n_lines = 4;
    }
    return o;
}

// Whether the outlines meet: some line of one crosses a line of the other,
// a line of either crosses an arc of the other, or two arcs cross. Taken
// pairwise this is the test for every pairing of straight sides, arc sides
// and pillars (an arc side's lines are its caps).
bool Meet(const Outline& r, const Outline& e) {
    if (!r.box.Meets(e.box)) return false;
    DPT out[6];
    for (int i = 0; i < r.n_lines; ++i) {
        for (int j = 0; j < e.n_lines; ++j)
            if (PtCrsLineLine(&r.lines[i], &e.lines[j], out) > 0) return true;
        for (int j = 0; j < e.n_arcs; ++j)
            if (PtCrsLineCircle(&r.lines[i], &e.arcs[j], out) > 0) return true;
    }
    for (int i = 0; i < r.n_arcs; ++i) {
        for (int j = 0; j < e.n_lines; ++j)
            if (PtCrsLineCircle(&e.lines[j], &r.arcs[i], out) > 0) return true;
        for (int j = 0; j < e.n_arcs; ++j)
            if (PtCrsCircleCircle(&r.arcs[i], &e.arcs[j], out) > 0) return true;
    }
    return false;
}

// The element's figures with the hover mark (mode 1) or without it (2).
template <typename E>
void MarkElement(CDraw& draw, const E& element, int mode) {
    const int n = Clamped(element.line_count), m = Clamped(element.circle_count);
    for (int k = 0; k < n; ++k) {
        const LINE shown = ToWindow(LINE(element.lines[k]));
        draw.MarkLine(mode, &shown);
    }
    for (int k = 0; k < m; ++k) {
        const CIRL shown = ToWindow(CIRL(element.circles[k]));
        draw.MarkCircle(mode, &shown);
    }
}

// The element's figures copied into the work buffer's pages, where the
// pick that follows finds them to take the marks off.
template <typename E>
void CopyToBuffer(const E& element) {
    const int n = Clamped(element.line_count), m = Clamped(element.circle_count);
    for (int k = 0; k < n; ++k) CWorkList::data.line[k] = element.lines[k];
    for (int k = 0; k < m; ++k) CWorkList::data.cirl[k] = element.circles[k];
    CWorkList::data.pos.count[1] = n;
    CWorkList::data.pos.count[2] = m;
}

// ---- The object buffer: what one step removes ----

// Room for `walls` walls and every opening and fitting of the drawing
// (the most a deletion of that many walls can take with it).
OBJ_NO RemovalRoom(int walls) {
    OBJ_NO counts{};
    counts.no[kObjWall] = walls;
    counts.no[kObjOpen] = COpenwallList::No;
    counts.no[kObjArcObj] = CArcObjList::No;
    return counts;
}

template <typename R>
bool Keep(int kind, const R& record, int capacity) {
    R* slots = static_cast<R*>(CWorkList::obj.blk1[kind]);
    const int n = CWorkList::obj.num[kind];
    if (slots == nullptr || n < 0 || n >= capacity) return false;
    std::memcpy(&slots[n], &record, sizeof(R));
    CWorkList::obj.num[kind] = n + 1;
    return true;
}

// The step of what was removed, then the room released. A click or window
// that removed nothing makes no step, so the next undo takes back a change
// the user made.
void RecordRemoval(CWorkList& module) {
    CUndoStep step;
    step.AddHeldElements(CUndoStep::kReplaces);
    step.Commit();
    module.FreeObjMemory();
}

// The pillars, then the walls, whose outline one of the old body sides
// meets, each renewed once: renewing rebuilds an element from its frame
// and what now stands in it, so a second renewal would change nothing.
void RefitAround(const std::vector<Outline>& olds) {
    if (olds.empty()) return;
    Box all;
    for (const Outline& o : olds) {
        all.Add(o.box.x0, o.box.y0);
        all.Add(o.box.x1, o.box.y1);
    }
    const auto meets_any = [&olds](const Outline& e) {
        for (const Outline& r : olds)
            if (Meet(r, e)) return true;
        return false;
    };
    CBundleObject bundle;
    for (long i = 0; i < CPillarList::No; ++i) {
        const Outline e = OutlineOfPillar(CPillarList::data[i]);
        if (all.Meets(e.box) && meets_any(e)) bundle.RenewPillar(i);
    }
    for (long i = 0; i < CWallList::No; ++i) {
        const WALL& w = CWallList::data[i];
        if (!all.Meets(BoxOfSide(w.frame[0], w.circle_count != 0))) continue;
        if (meets_any(OutlineOfSide(w.frame[0], w.circle_count != 0))) bundle.RenewWall(i);
    }
}

// Every opening, then every fitting, whose reference point lies in one of
// the removed walls is kept for the step and deleted; then the neighbours
// the removed bodies touched are renewed. What the walls held goes first,
// so that a neighbour one of their openings reached is renewed without
// that cut.
void AfterRemoval(int walls, int open_room, int fitting_room) {
    const WALL* removed = static_cast<const WALL*>(CWorkList::obj.blk1[kObjWall]);
    if (removed == nullptr || walls <= 0) return;
    std::vector<Outline> olds;
    olds.reserve(static_cast<size_t>(walls));
    for (int k = 0; k < walls; ++k) olds.push_back(OutlineOfSide(removed[k].frame[0], removed[k].circle_count != 0));
    const auto holder = [&](const DPT& ref) {
        for (int k = 0; k < walls; ++k)
            if (olds[static_cast<size_t>(k)].box.Holds(ref) && CWallCommand::LiesInWall(ref, removed[k])) return true;
        return false;
    };
    COpenwallList openings;
    for (long i = 0; i < COpenwallList::No;) {
        const OPEN& o = COpenwallList::data[i];
        if (holder(CWallCommand::OpeningReference(o)) && Keep(kObjOpen, o, open_room)) {
            openings.Delete(i);  // the last opening now sits at i
            continue;
        }
        ++i;
    }
    CArcObjList fittings;
    for (long i = 0; i < CArcObjList::No;) {
        const ARCOBJ& f = CArcObjList::data[i];
        if (holder(CWallCommand::FittingReference(f)) && Keep(kObjArcObj, f, fitting_room)) {
            fittings.Delete(i);
            continue;
        }
        ++i;
    }
    RefitAround(olds);
}

}  // namespace

// ---- The shared rules ----

bool CWallCommand::PickableFigure(const H_FIG& header) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || t->layer == nullptr) return false;
    const int groups = std::min<int>(t->head.groups, CZemInfo::TableCapacity(0));
    const int layers = std::min<int>(t->head.layers, CZemInfo::TableCapacity(1));
    const int group = header.group, layer = header.layer;
    if (group < 0 || group >= groups || layer < 0 || layer >= layers) return false;
    return (t->group[group].flags & kGroupStateMask) == kStateEditable && t->layer[layer].state == kStateEditable;
}

DPT CWallCommand::OpeningReference(const OPEN& opening) {
    if (opening.circle_count == 0) {
        const LINE a = opening.frame[0].straight.lines[0], b = opening.frame[0].straight.lines[1];
        return DPT{(a.x1 + b.x2) / 2, (a.y1 + b.y2) / 2};
    }
    const CIRL a = opening.frame[0].arc.faces[0], b = opening.frame[0].arc.faces[1];
    CIRL mid = a;
    mid.radius = (a.radius + b.radius) / 2;
    DPT p{};
    GetCircleMpt(&mid, &p);
    return p;
}

DPT CWallCommand::FittingReference(const ARCOBJ& fitting) {
    const DPT c0 = fitting.param.corners[0], c2 = fitting.param.corners[2];
    return DPT{(c0.x + c2.x) / 2, (c0.y + c2.y) / 2};
}

bool CWallCommand::LiesInWall(const DPT& point, const WALL& wall) {
    // The band asks this of every wall on every move: a point outside the
    // body's box is answered without building its outline.
    if (!BoxOfSide(wall.frame[0], wall.circle_count != 0).Holds(point)) return false;
    CBundleObject bundle;
    if (wall.circle_count == 0) {
        const FRAME1 f{{wall.frame[0].straight, wall.frame[1].straight}};
        return bundle.PtInsideFrame(&point, &f) == 1;
    }
    const FRAME2 f{{wall.frame[0].arc, wall.frame[1].arc}};
    return bundle.PtInsideFrame(&point, &f) == 1;
}

bool CWallCommand::SidesCross(const GUIDE_SIDE& old, bool arc, const GUIDE_SIDE& other, bool other_arc) {
    return Meet(OutlineOfSide(old, arc), OutlineOfSide(other, other_arc));
}

void CWallCommand::RefitCrossed(const GUIDE_SIDE& old, bool arc) { RefitAround({OutlineOfSide(old, arc)}); }

void CWallCommand::ClearHoverMarks() {
    work_block::Unmark();
    Shared().hover_on = 0;
}

long CWallCommand::PickWall(bool skip_centred) {
    wall_pick::CursorBox cursor(mouse_pt);
    for (long i = 0; i < CWallList::No; ++i) {
        const WALL& w = CWallList::data[i];
        if (skip_centred) {
            const double shift = w.param.offset, thickness = w.param.thickness;
            if (shift * 2 == thickness) continue;
        }
        if (UnderCursor(w, cursor)) return i;
    }
    return -1;
}

// ---- The hover marks ----

int CWallCommand::HoverWall() {
    const long prev = Shared().hover_on == 1 ? Shared().hover_wall : -1;
    Shared().hover_on = 0;
    // Under join and merge the first wall picked is no candidate for the second.
    const bool skip_picked = (Shared().wall_cmd == kJoin || Shared().wall_cmd == kMerge) && Shared().wall_step == kJoinSecond;
    wall_pick::CursorBox cursor(mouse_pt);
    for (long i = 0; i < CWallList::No; ++i) {
        if (skip_picked && i == Shared().pick_wall) continue;
        if (UnderCursor(CWallList::data[i], cursor)) {
            Shared().hover_on = 1;
            Shared().hover_wall = static_cast<int32_t>(i);
            break;
        }
    }
    const bool unmark = (Shared().wall_step != kJoinSecond || Shared().hover_wall != Shared().pick_wall) && (Shared().hover_on == 0 || prev != Shared().hover_wall) &&
                        prev >= 0 && prev < CWallList::No;
    const bool mark = Shared().hover_on == 1 && prev != Shared().hover_wall;
    if (unmark || mark) {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        if (unmark) MarkElement(draw, CWallList::data[prev], 2);
        if (mark) MarkElement(draw, CWallList::data[Shared().hover_wall], 1);
    }
    if (mark) {
        CopyToBuffer(CWallList::data[Shared().hover_wall]);
        SaveBufferPages();
    }
    return Shared().hover_on;
}

int CWallCommand::HoverOpening() {
    const long prev = work_block::Count(1) + work_block::Count(2) >= 1 ? Shared().hover_wall : -1;
    bool found = false;
    wall_pick::CursorBox cursor(mouse_pt);
    for (long i = 0; i < COpenwallList::No; ++i) {
        if (UnderCursor(COpenwallList::data[i], cursor)) {
            found = true;
            Shared().hover_wall = static_cast<int32_t>(i);
            break;
        }
    }
    const bool unmark = !found || prev != Shared().hover_wall;
    const bool mark = found && prev != Shared().hover_wall;
    if (unmark || mark) {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        if (unmark) {
            // An opening without a sill is not shown: its marked figures
            // leave the screen with the mark.
            const bool hidden = prev >= 0 && prev < COpenwallList::No && COpenwallList::data[prev].param.sill == 0;
            const int lines = work_block::Count(1), circles = work_block::Count(2);
            for (int k = 0; k < lines; ++k) {
                LINE shown = ToWindow(CWorkList::data.line[k]);
                draw.MarkLine(2, &shown);
                if (hidden) {
                    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
                    draw.Line(&shown);
                }
            }
            for (int k = 0; k < circles; ++k) {
                CIRL shown = ToWindow(CWorkList::data.cirl[k]);
                draw.MarkCircle(2, &shown);
                if (hidden) {
                    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
                    draw.Circle(&shown);
                }
            }
        }
        if (mark) MarkElement(draw, COpenwallList::data[Shared().hover_wall], 1);
    }
    if (!found) {
        CWorkList::data.pos.count[1] = 0;
        CWorkList::data.pos.count[2] = 0;
        SaveBufferPages();
    } else if (mark) {
        CopyToBuffer(COpenwallList::data[Shared().hover_wall]);
        SaveBufferPages();
    }
    return found ? 1 : 0;
}

// ---- 607 ----

int CWallDeleteCommand::DeleteWallClick() {
    if (DeleteWallAt() == 0) WallWindowClick();
    return 1;
}

int CWallDeleteCommand::DeleteWallAt() {
    if (Shared().rect_drag == 1) return 0;
    ClearHoverMarks();
    ClearBuffer();
    const long hit = PickWall(false);
    if (hit < 0) return 0;
    OBJ_NO room = RemovalRoom(1);
    AllocateObjMemory(&room);
    const int open_room = COpenwallList::No, fitting_room = CArcObjList::No;
    if (!Keep(kObjWall, CWallList::data[hit], 1)) {
        FreeObjMemory();
        return 0;
    }
    CWallList().Delete(hit);
    AfterRemoval(1, open_room, fitting_room);
    GetDataFromList();
    RecordRemoval(*this);
    return 1;
}

int CWallDeleteCommand::WallWindowClick() {
    if (Shared().rect_drag != 1) {
        BeginRectDrag();
        return 1;
    }
    EndRectDrag();
    Shared().rect_corner = ToBase(mouse_pt.x, mouse_pt.y, Shared().wall_pen.group, true);
    return DeleteWallsInWindow(Shared().rect_anchor, Shared().rect_corner);
}

int CWallDeleteCommand::DeleteWallsInWindow(const DPT& corner1, const DPT& corner2) {
    if (Shared().rect_drag == 1) return 0;
    // The walls touching the window are counted first, so that the step's
    // room is what it takes and not a copy of the whole wall list.
    int selected = 0;
    for (long i = 0; i < CWallList::No; ++i) selected += TouchesWindow(CWallList::data[i], corner1, corner2) ? 1 : 0;
    OBJ_NO room = RemovalRoom(selected);
    AllocateObjMemory(&room);
    const int open_room = COpenwallList::No, fitting_room = CArcObjList::No;
    CWallList walls;
    for (long i = 0; i < CWallList::No;) {
        const WALL& w = CWallList::data[i];
        if (TouchesWindow(w, corner1, corner2) && Keep(kObjWall, w, selected)) {
            walls.Delete(i);  // the last wall now sits at i
            continue;
        }
        ++i;
    }
    AfterRemoval(CWorkList::obj.num[kObjWall], open_room, fitting_room);
    GetDataFromList();
    RecordRemoval(*this);
    Shared().wall_step = kPickWall;
    ClearBuffer();
    return 1;
}
