// The feedback of the side and direction steps by kind, and the mark on the
// fitting under the cursor.
//
// Each move of the side or direction step mirrors the placed outline in
// block 2 towards the cursor and redraws it inverted: which face of the
// wall a door swings to or a window sits on, and for some kinds at which
// jamb the hinge or the pocket is. The mirrors are their own inverse and
// work on block 2 as the last move left it. The corners are never mirrored,
// so the axes stay where the placement click put them.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "arcset/arcset.h"
#include "draw/draw.h"
#include "fitting/fitting_command.h"
#include "geomkit/geometry.h"
#include "shared/command_shared.h"
#include "shared/work_block.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;

namespace {

using Cmd = CFittingCommand;

constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr int kRevealLines = 16;

int Count(int kind) { return std::clamp(static_cast<int>(CWorkList::data.pos.count[kind]), 0, static_cast<int>(kWorkHalfPage)); }

LINE& Placed(int k) { return CWorkList::data.line[kWorkHalfPage + k]; }

DPT Mid(const DPT& a, const DPT& b) { return DPT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// An axis as a mirror needs it: a point and the angle atan(dy / dx),
// π/2 for a vertical one.
struct Axis {
    DPT at;
    double angle;
};

Axis AxisThrough(const DPT& a, const DPT& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return Axis{a, dx == 0 ? kHalfPi : std::atan(dy / dx)};
}

DPT Corner(int k) { return Cmd::fit_param.corners[k]; }

Axis LengthAxis() { return AxisThrough(Mid(Corner(0), Corner(3)), Mid(Corner(1), Corner(2))); }
Axis CrossAxis() { return AxisThrough(Mid(Corner(0), Corner(1)), Mid(Corner(2), Corner(3))); }

// The distance from p to the carrying line through a and b; to a itself
// when they coincide.
double Distance(const DPT& p, const DPT& a, const DPT& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len == 0) return std::hypot(p.x - a.x, p.y - a.y);
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / len;
}
double Distance(const DPT& p, const LINE& l) { return Distance(p, StartOf(l), EndOf(l)); }
double Distance(const DPT& p, const Axis& axis) {
    const DPT other{axis.at.x + std::cos(axis.angle), axis.at.y + std::sin(axis.angle)};
    return Distance(p, axis.at, other);
}

// The face test: true when p lies nearer to the face through a1-a2 (the
// face the outline was generated with on its -y side) than to the parallel
// face through b, measured along the perpendicular to the first.
bool NearerFirst(const DPT& p, const DPT& a1, const DPT& a2, const DPT& b1) {
    const double dx = a2.x - a1.x, dy = a2.y - a1.y, len = std::hypot(dx, dy);
    if (len == 0) return false;
    const double to_a = std::fabs((p.x - a1.x) * dy - (p.y - a1.y) * dx) / len;
    const double to_b = std::fabs((p.x - b1.x) * dy - (p.y - b1.y) * dx) / len;
    return to_b > to_a;
}
bool NearerFirst(const DPT& p, const LINE& a, const LINE& b) {
    return NearerFirst(p, StartOf(a), EndOf(a), StartOf(b));
}

DPT Mirror(const Axis& axis, const DPT& p) { return PtLineSym(&axis.at, axis.angle, &p); }

void MirrorLines(const Axis& axis, int first, int count) {
    for (int k = first; k < count; ++k) {
        LINE& l = Placed(k);
        SetStart(&l, Mirror(axis, StartOf(l)));
        SetEnd(&l, Mirror(axis, EndOf(l)));
    }
}

void MirrorCircles(const Axis& axis) {
    for (int k = 0; k < Count(kSingleCircles); ++k) {
        CIRL& c = CWorkList::data.cirl[kWorkHalfPage + k];
        const double radius = c.radius, a1 = c.start, a2 = c.end;
        const DPT centre{c.x, c.y};
        const DPT s = Mirror(axis, DPT{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)});
        const DPT e = Mirror(axis, DPT{centre.x + radius * std::cos(a2), centre.y + radius * std::sin(a2)});
        const DPT mc = Mirror(axis, centre);
        c.x = mc.x;
        c.y = mc.y;
        // The mirror turns the arc's sense: its ends change places.
        c.end = std::atan2(s.y - mc.y, s.x - mc.x);
        c.start = std::atan2(e.y - mc.y, e.x - mc.x);
    }
}

void MirrorAll(const Axis& axis, bool circles) {
    MirrorLines(axis, 0, Count(kSingleLines));
    if (circles) MirrorCircles(axis);
}

// The lines of the outline itself in block 2: the stored lines less the
// reveal and sill lines the placement click appended after them. What
// follows the kind's own lines is counted, not remembered, so a fitting
// picked for a turn is treated as one just placed.
int OutlineLines() {
    B_ARCOBJ probe = Cmd::fit_param;
    fitting_outlines::FittingOutline out{};
    const int total = Count(kSingleLines);
    if (!fitting_outlines::BuildOutline(&probe, Cmd::fit_pen, &out)) return total;
    return std::min(total, static_cast<int>(out.line_count));
}

DPT StartPt(int k) { return StartOf(Placed(k)); }
DPT EndPt(int k) { return EndOf(Placed(k)); }

// The folded doors: true when one of the outline's lines touches the line
// parallel to the length axis, the frame's depth plus the shift away from
// it on the cursor's side.
bool FoldedLeavesTouch(const DPT& p, int outline) {
    const Axis axis = LengthAxis();
    const double e = std::hypot(Corner(1).x - Corner(2).x, Corner(1).y - Corner(2).y) + std::fabs(Cmd::fit_param.shift);
    const DPT a = Mid(Corner(0), Corner(3)), b = Mid(Corner(1), Corner(2));
    auto offset = [&](double angle) {
        LINE g{};
        const double ox = e * std::cos(angle), oy = e * std::sin(angle);
        SetStart(&g, DPT{a.x + ox, a.y + oy});
        SetEnd(&g, DPT{b.x + ox, b.y + oy});
        return g;
    };
    const LINE g1 = offset(axis.angle - kHalfPi), g2 = offset(axis.angle + kHalfPi);
    const LINE g = Distance(p, g2) < Distance(p, g1) ? g2 : g1;
    for (int k = 0; k < outline; ++k) {
        DPT cross[4];
        const LINE l = Placed(k);
        if (PtCrsLineLine(&l, &g, cross) != 0) return true;
    }
    return false;
}

// Kinds 8-12: the two face lines of the frame that the tests compare.
void SideFaces(int kind, int* a, int* b) {
    switch (kind) {
        case 8: *a = 3; *b = 4; break;
        case 9:
        case 10: *a = 5; *b = 6; break;
        case 11: *a = 6; *b = 7; break;
        default: *a = 7; *b = 8; break;
    }
}

}  // namespace

int CFittingCommand::DirectionBand() {
    const int kind = fitting_outlines::FittingKind(fit_param);
    if (kind < 0 || kind >= fitting_outlines::kFittingKinds) return 0;
    const double shift = fit_param.shift, d1 = fit_param.reveal_sizes[0], d2 = fit_param.reveal_sizes[1];
    const bool both = d1 > 0 && d2 > 0;
    const bool fixed_kind = kind == 2 || kind == 3 || kind == 6 || kind >= 13;
    if (fixed_kind && !(shift > 0 || both)) return 0;

    const bool circles = kind <= 3;
    if (!fixed_kind) TopWorkList();
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;

    const DPT p = CursorBase();
    const int lines = Count(kSingleLines);
    const int outline = OutlineLines();
    // A line a test names that the buffer does not hold leaves the outline
    // as it is.
    auto has = [&](int k) { return k < outline; };
    const double t1 = fit_param.leaf_sizes[0], t2 = fit_param.leaf_sizes[1];

    switch (kind) {
        case 0:
        case 1: {
            const int left = kind == 0 ? 10 : 11, right = kind == 0 ? 18 : 19;
            if (!has(right)) break;
            // The frame's faces from the ends of the jambs' outer edges.
            if (NearerFirst(p, StartPt(left), StartPt(right), EndPt(left))) {
                MirrorAll(LengthAxis(), true);
            }
            if (kind == 0) {
                const double d = Distance(p, Placed(4));
                if (t1 / 2 < d && d < t1) MirrorAll(CrossAxis(), true);
            } else if (t1 != t2 && Distance(p, Placed(1)) > (t1 + t2) / 2) {
                MirrorAll(CrossAxis(), true);
            }
            break;
        }
        case 2:
        case 3: {
            if (!has(1)) break;
            const DPT from = kind == 2 ? Mid(StartPt(0), EndPt(0)) : Mid(StartPt(0), StartPt(1));
            const DPT to = kind == 2 ? Mid(StartPt(1), EndPt(1)) : Mid(EndPt(0), EndPt(1));
            if (Distance(p, from, to) > Distance(p, LengthAxis())) MirrorAll(LengthAxis(), true);
            break;
        }
        case 4:
        case 5:
            if (!FoldedLeavesTouch(p, outline)) MirrorAll(LengthAxis(), false);
            if (kind == 4 && has(4) && Distance(p, Placed(4)) > t1 / 2) MirrorAll(CrossAxis(), false);
            break;
        case 6:
            if (has(2) && Distance(p, Placed(1)) < Distance(p, Placed(2))) MirrorAll(LengthAxis(), false);
            break;
        case 7:
            if (has(3) && NearerFirst(p, Placed(2), Placed(3))) MirrorAll(LengthAxis(), false);
            if (has(4) && Distance(p, Placed(4)) > t1 / 2) MirrorAll(CrossAxis(), false);
            break;
        case 13:
        case 14:
        case 15: {
            const int a = kind - 13, b = a + 1;
            if (has(b) && Distance(p, Placed(a)) < Distance(p, Placed(b))) MirrorAll(LengthAxis(), false);
            break;
        }
        default: {
            int a = 0, b = 0;
            SideFaces(kind, &a, &b);
            if (!has(b) || !NearerFirst(p, Placed(a), Placed(b))) break;
            if (fit_step == kStepDirection) {
                // The leaves change faces inside the frame; the frame and
                // its reveal and sill lines stay.
                const Axis own = AxisThrough(Mid(StartPt(a), StartPt(b)), Mid(EndPt(a), EndPt(b)));
                MirrorLines(own, 0, outline);
            } else {
                // The whole fitting goes to the other face of the wall.
                MirrorLines(LengthAxis(), 0, lines);
            }
            break;
        }
    }

    ShowBlock2(circles);
    RecordMemoryFile();
    return 1;
}

int CFittingCommand::PickHighlight() {
    const int prev = Count(kSingleLines) + Count(kSingleCircles) < 1 ? -1 : fit_index;
    CZemInfo zem;
    int found = -1;
    const int n = CArcObjList::data != nullptr ? CArcObjList::No : 0;
    for (int i = 0; i < n && found < 0; ++i) {
        const ARCOBJ& f = CArcObjList::data[i];
        const int lines = std::clamp(static_cast<int>(f.counts.line_count), 0, static_cast<int>(kArcObjFigures));
        const int arcs = std::clamp(static_cast<int>(f.counts.circle_count), 0, static_cast<int>(kArcObjFigures));
        for (int k = 0; k < lines && found < 0; ++k) {
            const LINE l = f.lines[k];
            if (!FigureVisible(l.header)) continue;
            LINE shown = ToWindow(l);
            DPT end{};
            if (zem.IsLine(mouse_pt, &shown, &end) != 0) found = i;
        }
        for (int k = 0; k < arcs && found < 0; ++k) {
            const CIRL c = f.circles[k];
            if (!FigureVisible(c.header)) continue;
            CIRL shown = ToWindow(c);
            if (zem.IsCircle(mouse_pt, &shown) != 0) found = i;
        }
    }
    if (found >= 0) fit_index = found;
    if (found < 0 || found != prev) UnmarkBlock1();
    if (found < 0) {
        work_block::ClearPages();
        return 0;
    }
    if (found != prev) {
        const ARCOBJ& f = CArcObjList::data[found];
        work_block::HoldMarked(f.lines, f.counts.line_count, f.circles, f.counts.circle_count);
        RecordMemoryFile();
    }
    return 1;
}
