// What the join, split and cut operations of the wall module share: the
// pick of a wall under the cursor, points and lines of the guide frames,
// the snapped click in a wall's group, the drawing of feedback lines, one
// wall put into an undo step, and the renewal of the neighbours a removed
// wall touched. Internal to wall_join.cpp and wall_split_cut.cpp.
#pragma once

#include <cmath>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "pillarset/pillarset.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "viewset/viewset.h"
#include "wall/wall_command.h"
#include "wall/wall_pick.h"
#include "wallset/wallset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace wall_pieces {

// The work buffer's protected services, reached by the operations' helpers.
struct Work : CWorkList {
    using CWorkList::AllocateObjMemory;
    using CWorkList::ClearBuffer;
};

inline bool ValidWall(long i) { return CWallList::data != nullptr && i >= 0 && i < CWallList::No; }
inline int Clamped(int32_t n) { return n < 0 ? 0 : (n > kElementFigures ? kElementFigures : n); }

// The first wall (in list order, its lines before its arcs) with a
// pickable figure under the window point, as every wall command picks;
// -1 for none.
inline long WallUnder(POINT at) {
    wall_pick::CursorBox cursor(at);
    for (long i = 0; CWallList::data != nullptr && i < CWallList::No; ++i) {
        if (wall_pick::UnderCursor(CWallList::data[i], cursor)) return i;
    }
    return -1;
}

// ---- Points and lines ----

inline DPT Mid(const LINE& l) { return DPT{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2}; }
inline DPT Plus(const DPT& a, const DPT& b) { return DPT{a.x + b.x, a.y + b.y}; }
inline DPT Minus(const DPT& a, const DPT& b) { return DPT{a.x - b.x, a.y - b.y}; }
inline DPT Times(const DPT& a, double k) { return DPT{a.x * k, a.y * k}; }
inline double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }
// The unit vector from a to b; (0, 0) when they coincide.
inline DPT Unit(const DPT& a, const DPT& b) {
    const double d = Distance(a, b);
    return d > 0 ? DPT{(b.x - a.x) / d, (b.y - a.y) / d} : DPT{0, 0};
}

// A line's measures after its ends changed.
inline void Measure(LINE* l) {
    l->length = std::hypot(l->x2 - l->x1, l->y2 - l->y1);
    l->angle = std::atan2(l->y2 - l->y1, l->x2 - l->x1);
}
inline LINE Segment(const DPT& a, const DPT& b, const H_FIG& header = H_FIG{}) {
    LINE l{};
    l.header = header;
    command_shared::SetStart(&l, a);
    command_shared::SetEnd(&l, b);
    Measure(&l);
    return l;
}

// The foot of the perpendicular from p onto the carrying line of `line`.
inline DPT Foot(const DPT& p, const LINE& line) {
    LINE perpendicular{};
    GetVerticalLine(&p, &line, &perpendicular);
    return command_shared::EndOf(perpendicular);
}

// Where the carrying lines of a and b cross; `fallback` when they are
// parallel.
inline DPT Crossing(const LINE& a, const LINE& b, const DPT& fallback) {
    DPT out[4] = {fallback, fallback, fallback, fallback};
    PtCrsLineLine(&a, &b, out);
    return out[0];
}

// The point of the full circle of `arc` on the ray from its centre through
// p; false when p is the centre.
inline bool RadialPoint(const CIRL& arc, const DPT& p, DPT* out) {
    const DPT centre{arc.x, arc.y};
    if (Distance(centre, p) <= 0) return false;
    *out = Plus(centre, Times(Unit(centre, p), arc.radius));
    return true;
}

// The crossings of the carrying line of `line` with the full circle of
// `arc`, nearer `near` first; 0, 1 or 2 of them.
inline int LineCircle(const LINE& line, const CIRL& arc, const DPT& near, DPT out[2]) {
    const DPT a = command_shared::StartOf(line);
    const DPT d = Minus(command_shared::EndOf(line), a);
    const double dd = d.x * d.x + d.y * d.y;
    if (!(dd > 0) || !(arc.radius > 0)) return 0;
    const DPT f = Minus(a, DPT{arc.x, arc.y});
    const double b = 2 * (f.x * d.x + f.y * d.y);
    const double c = f.x * f.x + f.y * f.y - arc.radius * arc.radius;
    double disc = b * b - 4 * dd * c;
    if (disc < 0) {
        // A line that grazes the circle within rounding still meets it.
        if (disc < -1e-9 * (b * b + 1)) return 0;
        disc = 0;
    }
    const double s = std::sqrt(disc);
    DPT p = Plus(a, Times(d, (-b - s) / (2 * dd)));
    DPT q = Plus(a, Times(d, (-b + s) / (2 * dd)));
    if (Distance(q, near) < Distance(p, near)) std::swap(p, q);
    out[0] = p;
    out[1] = q;
    return 2;
}

inline double AngleFrom(const CIRL& arc, const DPT& p) {
    const double a = std::atan2(p.y - arc.y, p.x - arc.x);
    return a < 0 ? a + 2 * CWallCommand::kPi : a;
}
// The counter-clockwise turn from angle s to angle e in [0, 2π).
inline double Sweep(double s, double e) {
    const double turn = 2 * CWallCommand::kPi;
    double d = std::fmod(e - s, turn);
    if (d < 0) d += turn;
    return d;
}

// ---- The screen ----

// Lines drawn in their own colour (a figure in the background's colour
// shown in the contrast colour), in the background's colour, or inverted.
inline void DrawLine(CDraw& draw, const LINE& base, int how) {
    const LINE shown = command_shared::InColourFor(command_shared::ToWindow(base), how);
    draw.Line(&shown);
}
inline void DrawCircle(CDraw& draw, const CIRL& base, int how) {
    const CIRL shown = command_shared::InColourFor(command_shared::ToWindow(base), how);
    draw.Circle(&shown);
}

// Both sides of a wall's guide frame marked as selected (mode 1) or the
// mark taken off (mode 2; `erase` then draws them in the background's
// colour).
inline void SelectFrame(CDraw& draw, const WALL& w, int mode, bool erase) {
    for (const GUIDE_SIDE& side : w.frame) {
        if (w.circle_count == 0) {
            for (const LINE& l : side.straight.lines) {
                const LINE shown = command_shared::ToWindow(l);
                draw.SelectedLine(mode, &shown);
                if (erase) DrawLine(draw, l, command_shared::kBackground);
            }
        } else {
            for (const CIRL& c : side.arc.faces) {
                const CIRL shown = command_shared::ToWindow(c);
                draw.SelectedCircle(mode, &shown);
                if (erase) DrawCircle(draw, c, command_shared::kBackground);
            }
            for (const LINE& l : side.arc.caps) {
                const LINE shown = command_shared::ToWindow(l);
                draw.SelectedLine(mode, &shown);
                if (erase) DrawLine(draw, l, command_shared::kBackground);
            }
        }
    }
}

// Every drawn line and arc of a wall marked as selected (1) or unmarked (2).
inline void SelectWall(CDraw& draw, const WALL& w, int mode) {
    for (int k = 0; k < Clamped(w.line_count); ++k) {
        const LINE shown = command_shared::ToWindow(w.lines[k]);
        draw.SelectedLine(mode, &shown);
    }
    for (int k = 0; k < Clamped(w.circle_count); ++k) {
        const CIRL shown = command_shared::ToWindow(w.circles[k]);
        draw.SelectedCircle(mode, &shown);
    }
}

// The snapped cursor (else the cursor itself) as a base point in `group`.
inline DPT SnappedBase(POINT at, int group) {
    Work work;
    DPT p{static_cast<double>(at.x), static_cast<double>(at.y)};
    DPT snapped = p;
    if (work.Snap(at, &snapped) != -1) p = snapped;
    return command_shared::ToBase(p.x, p.y, group);
}

// ---- Undo ----

// One wall as the only element of the work buffer's block 1, recorded with
// `mark` (1 added, 2 removed) as a new step (`open`) or into the last one.
inline void RecordWall(const WALL& w, int mark, bool open) {
    CUndoStep step = open ? CUndoStep() : CUndoStep::Continuing();
    step.Add(mark == 1 ? CUndoStep::kMakes : CUndoStep::kReplaces, kObjWall, &w);
    if (open) {
        step.Open();
    } else {
        step.Commit();
    }
}

// The last wall of the list added to the open undo step.
inline void RecordLastWall() {
    if (CWallList::No > 0) RecordWall(CWallList::data[CWallList::No - 1], 1, false);
}

// ---- Outlines of the neighbours ----

// Side s of a wall's frame, of a pillar's outline, as a closed polygon.
inline CBundleObject::Outline SideOutline(const WALL& w, int s) {
    if (w.circle_count == 0) {
        FRAME1 f{};
        f.sides[0] = w.frame[s].straight;
        return CBundleObject::OutlineOf(f);
    }
    FRAME2 f{};
    f.sides[0] = w.frame[s].arc;
    return CBundleObject::OutlineOf(f);
}
inline CBundleObject::Outline SideOutline(const PILLAR& p, int s) {
    if (p.circle_count != 0) return CBundleObject::OutlineOf(p.outline[s].circle);
    FRAME1 f{};
    std::memcpy(f.sides[0].lines, p.outline[s].lines, sizeof f.sides[0].lines);
    return CBundleObject::OutlineOf(f);
}

}  // namespace wall_pieces
