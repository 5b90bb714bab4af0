// The placement of a fitting on a wall: the mouse-move dispatch, the
// position band that carries the outline onto the wall under the cursor,
// and the placement click that fixes it there with its reveal and sill
// lines.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "fitting/fitting_command.h"
#include "geomkit/geometry.h"
#include "shared/command_shared.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;

namespace {

// A quarter turn in radians, the one angle DragOnWall gives to walls that run along the y axis.
constexpr double kHalfPi = korvo_math::kPi / 2;

using Cmd = CFittingCommand;

// The clamp keeps the loops that copy entry k to kWorkHalfPage + k inside the two halves of the
// buffer, even when the stored count is negative or too large.
int Count(int kind) { return std::clamp(static_cast<int>(CWorkList::data.pos.count[kind]), 0, static_cast<int>(kWorkHalfPage)); }

// A missing wall list makes each index invalid, so callers may pass fit_index while it is -1.
bool ValidWall(int i) { return CWallList::data != nullptr && i >= 0 && i < CWallList::No; }

// Fittings stand only in straight walls: an arc wall's frame is no pair of
// face lines.
bool StraightWall(int i) { return ValidWall(i) && CWallList::data[i].circle_count == 0; }

// Copies the wall's frame bytes out as two pairs of face lines: sides[0] the body faces, sides[1]
// the finish faces. The index is not checked, and the layout holds just for walls with
// circle_count 0, so test with StraightWall first.
FRAME1 FrameOf(int i) {
    FRAME1 f{};
    std::memcpy(&f, reinterpret_cast<const char*>(&CWallList::data[i]) + offsetof(WALL, frame), sizeof f);
    return f;
}

DPT Mid(const DPT& a, const DPT& b) { return DPT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The body centre line of a straight wall.
LINE CentreLine(const FRAME1& f) {
    // Start is averaged with start and end with end, so both faces must run the same way; faces
    // drawn in opposite directions would give a collapsed or crossed centre line.
    const LINE a = f.sides[0].lines[0], b = f.sides[0].lines[1];
    LINE c = a;
    SetStart(&c, Mid(StartOf(a), StartOf(b)));
    SetEnd(&c, Mid(EndOf(a), EndOf(b)));
    return c;
}

double Length(const LINE& l) { return std::hypot(l.x2 - l.x1, l.y2 - l.y1); }

// The foot of the perpendicular from p on the carrying line of l; p itself
// for a line of no length.
DPT Foot(const DPT& p, const LINE& l) {
    // Without this test a line of no length would reach GetVerticalLine with no direction to drop
    // a perpendicular on.
    if (Length(l) == 0) return p;
    LINE out = l;
    GetVerticalLine(&p, &l, &out);
    return EndOf(out);
}

// Whether a group's and a layer's state bytes are both off.
bool BothOff(const H_FIG& h) {
    // A group without a record counts as off, and so does a layer index outside the table. One
    // state that is on is enough to make the answer false.
    const GROUP_REC* g = GroupRecord(h.group);
    const _TABLE* t = CZemInfo::_tbl;
    const bool group_off = g == nullptr || (g->flags & kGroupStateMask) == 0;
    const bool layer_off =
        t == nullptr || t->layer == nullptr || h.layer < 0 || h.layer >= t->head.layers || t->layer[h.layer].state == 0;
    return group_off && layer_off;
}

// PtInsideFrame takes plain pointers, so it is handed local copies and the caller's point and the
// stored wall stay untouched.
bool Inside(const DPT& p, int i) {
    FRAME1 f = FrameOf(i);
    DPT q = p;
    return CBundleObject().PtInsideFrame(&q, &f) == 1;
}

// The displayed line under the cursor, in base millimetres; false when
// there is none or it has no length (no direction to lie along).
bool NearLine(CFittingCommand& module, POINT at, LINE* base) {
    // The result is written before its length is tested, so `*base` may hold an unusable line when
    // the answer is false.
    LINE shown{};
    if (module.GetNearLine(at, &shown) != 1) return false;
    *base = ToBase(shown);
    return Length(*base) > 0 && std::isfinite(base->x1) && std::isfinite(base->y1) && std::isfinite(base->x2) &&
           std::isfinite(base->y2);
}

double Direction(const LINE& l) { return std::atan2(l.y2 - l.y1, l.x2 - l.x1); }

// T(p): p moved by (q - r), then turned by fit_angle about fit_at.
DPT Carry(const DPT& p, const DPT& q, const DPT& r) {
    // The move comes before the turn. When q equals fit_at, r lands exactly on the turning point
    // and stays there. With r = (400, 0), q = fit_at = (1000, 500) and a quarter turn, the point
    // (0, 0) moves to (600, 500) and then turns to (1000, 100).
    const DPT moved{p.x + q.x - r.x, p.y + q.y - r.y};
    return PtRotate(Cmd::fit_angle, &Cmd::fit_at, &moved);
}

void CarryLine(LINE* l, const DPT& q, const DPT& r) {
    SetStart(l, Carry(StartOf(*l), q, r));
    SetEnd(l, Carry(EndOf(*l), q, r));
}

// The angles are found again from the turned end points, so they come back within -pi to pi and
// the end may be numerically below the start: an arc from 0 to 90 degrees turned by 150 runs from
// 150 to -120. The radius does not change.
void CarryCircle(CIRL* c, const DPT& q, const DPT& r) {
    const DPT centre{c->x + q.x - r.x, c->y + q.y - r.y};
    const double radius = c->radius;
    const DPT s{centre.x + radius * std::cos(c->start), centre.y + radius * std::sin(c->start)};
    const DPT e{centre.x + radius * std::cos(c->end), centre.y + radius * std::sin(c->end)};
    const DPT tc = PtRotate(Cmd::fit_angle, &Cmd::fit_at, &centre);
    const DPT ts = PtRotate(Cmd::fit_angle, &Cmd::fit_at, &s);
    const DPT te = PtRotate(Cmd::fit_angle, &Cmd::fit_at, &e);
    c->x = tc.x;
    c->y = tc.y;
    c->start = std::atan2(ts.y - tc.y, ts.x - tc.x);
    c->end = std::atan2(te.y - tc.y, te.x - tc.x);
}

void MoveLine(LINE* l, double dx, double dy) {
    l->x1 += dx;
    l->y1 += dy;
    l->x2 += dx;
    l->y2 += dy;
}

// The crossing of the carrying lines of a and b; false when they are
// parallel or one has no length.
bool Crossing(const LINE& a, const LINE& b, DPT* out) {
    // Solves for t along a, which is not limited to 0-1, so the crossing may lie beyond both
    // segments. For a from (0, 0) to (10, 0) and b from (4, -5) to (4, 5), cross is 100, t is 0.4
    // and the point is (4, 0).
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1, bx = b.x2 - b.x1, by = b.y2 - b.y1;
    const double cross = ax * by - ay * bx;
    if (cross == 0 || Length(a) == 0 || Length(b) == 0) return false;
    const double t = ((b.x1 - a.x1) * by - (b.y1 - a.y1) * bx) / cross;
    const DPT p{a.x1 + t * ax, a.y1 + t * ay};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    *out = p;
    return true;
}

LINE Segment(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE l{};
    l.header = header;
    SetStart(&l, a);
    SetEnd(&l, b);
    return l;
}

// Kinds that can be stored straight from the placement click, provided they have neither a
// positive shift nor a full reveal; see the end of PlaceOnWall.
bool NeedsNoDirection(int kind) {
    return kind == 2 || kind == 3 || kind == 6 || kind == 13 || kind == 14 || kind == 15;
}

}  // namespace

// The wall found last is kept as long as the point stays inside it, so where walls overlap the
// fitting does not jump between them. Otherwise the first match in list order wins. The answer
// stays in fit_index, which PlaceOnWall relies on at the click.
int CFittingCommand::WallUnderPoint(const DPT& p) {
    if (StraightWall(fit_index) && Inside(p, fit_index)) return fit_index;
    fit_index = -1;
    const int n = CWallList::data != nullptr ? CWallList::No : 0;
    for (int i = 0; i < n; ++i) {
        const WALL& w = CWallList::data[i];
        if (w.circle_count != 0) continue;
        // A wall without lines has no header to judge by, so it remains a candidate.
        if (w.line_count > 0) {
            const LINE first = w.lines[0];
            if (BothOff(first.header)) continue;
        }
        if (Inside(p, i)) {
            fit_index = i;
            break;
        }
    }
    return fit_index;
}

// A window drag takes the whole event. A turn borrows CreateDrag, which compares fit_step with the
// creation's step values, so renumbering the steps of one command affects the other.
int CFittingCommand::OnMove() {
    if (fit_window == 1) return DragWindow();
    int result = 0;
    if ((fit_cmd == kCreate && fit_step >= kCreatePosition) || (fit_cmd == kTurn && fit_step >= kTurnSide))
        result = CreateDrag();
    if (fit_cmd == kDelete || ((fit_cmd == kTurn || fit_cmd == kChange) && fit_step == kPickFitting))
        result = PickHighlight();
    if (fit_cmd == kChange && fit_step >= kChangePosition) return ChangeDrag();
    return result;
}

namespace {
// These kinds pass through a side step of their own before the direction, when a shift or a full
// reveal makes the side matter.
bool SideKind(int kind) { return kind >= 8 && kind <= 12; }
}  // namespace

int CFittingCommand::CreateDrag() {
    const int kind = fitting_outlines::FittingKind(fit_param);
    if (fit_step == kCreatePosition) {
        DragOnWall();
        return 0;
    }
    if ((SideKind(kind) && fit_step >= kCreateSide) || (!SideKind(kind) && fit_step == kStepDirection))
        return DirectionBand();
    return 0;
}

// The counterpart of CreateDrag with the change command's step values; both share DragOnWall and
// DirectionBand.
int CFittingCommand::ChangeDrag() {
    const int kind = fitting_outlines::FittingKind(fit_param);
    if (fit_step == kChangePosition) {
        DragOnWall();
        return 0;
    }
    if ((SideKind(kind) && fit_step >= kChangeSide) || (!SideKind(kind) && fit_step == kStepDirection))
        return DirectionBand();
    return 0;
}

// Each move rebuilds the upper half of the work buffer from the untouched outline in the lower
// half, so turns and moves never add up. It leaves fit_index, fit_angle and fit_at behind for the
// click.
int CFittingCommand::DragOnWall() {
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    const DPT p = CursorBase();
    const int wall = WallUnderPoint(p);
    if (wall < 0) {
        LINE near{};
        if (NearLine(*this, mouse_pt, &near)) {
            fit_angle = Direction(near);
            fit_at = Foot(p, near);
        } else {
            // Unturned on the screen whatever the group's rotation.
            fit_angle = -GroupAngle(fit_pen.group);
            fit_at = p;
        }
    } else {
        const FRAME1 f = FrameOf(wall);
        // A wall drawn from right to left has the angle pi and becomes 0 below; one drawn
        // downwards has -pi/2 and becomes pi/2. Slanted walls keep their drawn direction, so
        // drawing one the other way round turns the fitting by half a turn.
        fit_angle = Direction(f.sides[0].lines[0]);
        // A wall along an axis gives one angle whichever way it was drawn.
        if (std::fabs(std::cos(fit_angle)) == 1) fit_angle = 0;
        if (std::fabs(std::sin(fit_angle)) == 1) fit_angle = kHalfPi;
        fit_at = Foot(p, CentreLine(f));
    }
    WRK_LST& d = CWorkList::data;
    // The point of the unplaced outline that is to land on fit_at.
    const DPT r = CZemInfo::ms.pt[0];
    for (int k = 0; k < Count(kSingleLines); ++k) {
        d.line[kWorkHalfPage + k] = d.line[k];
        CarryLine(&d.line[kWorkHalfPage + k], fit_at, r);
    }
    for (int k = 0; k < Count(kSingleCircles); ++k) {
        d.cirl[kWorkHalfPage + k] = d.cirl[k];
        CarryCircle(&d.cirl[kWorkHalfPage + k], fit_at, r);
    }
    RecordMemoryFile();
    ShowBlock2();
    return 1;
}

// Fixes the fitting on the wall the last DragOnWall found, without searching again. The corners
// and jambs are carried in place, so a second call on the same record would carry them twice. The
// count n is taken before reveal and sill lines are appended, and later separates the outline from
// them.
int CFittingCommand::PlaceOnWall() {
    WRK_LST& d = CWorkList::data;
    const int n = Count(kSingleLines), c = Count(kSingleCircles);
    const int kind = fitting_outlines::FittingKind(fit_param);
    if (kind == 4 || kind == 5) {
        // With both sizes 0, the folding doors get no reveal lines further down and use their own
        // shift.
        fit_param.reveal_sizes[0] = 0;
        fit_param.reveal_sizes[1] = 0;
    }

    // The cursor itself serves when nothing is there to snap to.
    DPT snapped{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
    DPT found = snapped;
    if (Snap(mouse_pt, &found) != -1) snapped = found;
    DPT p = ToBase(snapped.x, snapped.y, fit_pen.group);

    const bool wall = StraightWall(fit_index);
    FRAME1 frame{};
    double dx = 0, dy = 0;
    if (wall) {
        frame = FrameOf(fit_index);
        p = Foot(p, CentreLine(frame));
        // The band was drawn at the old fit_at, so the difference is kept before fit_at is
        // replaced. Corners, jambs and reveals use the new point directly; the outline lines and
        // arcs catch up by (dx, dy) at the end.
        dx = p.x - fit_at.x;
        dy = p.y - fit_at.y;
        fit_at = p;
    } else {
        LINE near{};
        if (NearLine(*this, mouse_pt, &near)) {
            fit_angle = Direction(near);
            fit_at = Foot(p, near);
            p = fit_at;
        }
        // Away from walls there is no face to lay a sill on.
        fit_param.kind_word &= 0xFFFFu;
    }

    const DPT r = CZemInfo::ms.pt[0];
    for (int k = 0; k < 4; ++k) {
        const DPT corner = fit_param.corners[k];
        fit_param.corners[k] = Carry(corner, p, r);
    }
    const int jambs = std::clamp(static_cast<int>(fit_jambs.count), 0, static_cast<int>(fitting_outlines::kJambLinesMax));
    for (int k = 0; k < jambs; ++k) CarryLine(&fit_jambs.lines[k], p, r);

    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;

    // The shift across the wall.
    double fr[5];
    std::memcpy(fr, reinterpret_cast<const char*>(&fit_param) + offsetof(B_ARCOBJ, frame_sizes), sizeof fr);
    const double d1 = fit_param.reveal_sizes[0], d2 = fit_param.reveal_sizes[1];
    const bool door = kind == 0 || kind == 1;
    const double depth = door ? fr[2] + fr[3] + fr[4] : fr[1];
    const B_WALL wp = wall ? CWallList::data[fit_index].param : B_WALL{};
    const double t = wp.thickness, f1 = wp.finish1, f2 = wp.finish2;
    const double half = (t + f1 + f2) / 2;
    // The reveal depth is measured from the finish face. A wall 150 thick with 20 of finish each
    // side has half = 95; a frame 100 deep with d1 = 45 gives 95 - 45 - 50 = 0 and stays centred,
    // while d1 = 30 gives 15.
    const double s = (!wall || d1 == 0 || d2 == 0) ? fit_param.shift : half - d1 - depth / 2;
    DPT u{fit_param.corners[0].x - fit_param.corners[3].x, fit_param.corners[0].y - fit_param.corners[3].y};
    const double ul = std::hypot(u.x, u.y);
    if (ul > 0) {
        u = DPT{u.x / ul, u.y / ul};
    } else {
        // A frame of no depth: the local +y as placed.
        u = DPT{-std::sin(fit_angle), std::cos(fit_angle)};
    }
    // A hinged door without a full reveal moves along u; every other case moves against it.
    const double sign = door && (d1 <= 0 || d2 <= 0) ? 1 : -1;
    for (int k = 0; k < n; ++k) MoveLine(&d.line[kWorkHalfPage + k], sign * s * u.x, sign * s * u.y);
    for (int k = 0; k < c; ++k) {
        d.cirl[kWorkHalfPage + k].x += sign * s * u.x;
        d.cirl[kWorkHalfPage + k].y += sign * s * u.y;
    }

    // The reveal lines at the two jambs.
    int lines = n;
    const bool reveals = wall && d1 > 0 && d2 > 0;
    if (reveals) {
        // The corners span the jambs too, while local x starts at the clear opening. For a leaf of
        // 800 and jambs of 30 the width is 860, so right is 830 and left is -30.
        const double width = std::hypot(fit_param.corners[1].x - fit_param.corners[0].x,
                                        fit_param.corners[1].y - fit_param.corners[0].y);
        const double jamb = fr[0];
        const double k = door ? (std::fabs(fr[2] - fr[4]) + fr[3]) / 2 : 0;
        const LINE body_face = frame.sides[0].lines[0], finish_face = frame.sides[1].lines[0];
        struct Group {
            H_FIG header;
            DPT first, second;
            double steps[3][2];
        };
        const double right = width - jamb, left = -jamb;
        // Each group is a chain of four lines in the fitting's own frame, the left ones mirroring
        // the right. With k = 0, half = 95, d1 = 45, d2 = 30 and right = 830, the right finish
        // chain runs (830, 95), (830, -50), (800, -50), (800, -95), (830, -95), ending on the
        // finish face.
        const Group groups[4] = {
            {body_face.header,
             {right + f1, t / 2 - k},
             {right + f1, -t / 2 - 2 * f1 + d1 - k},
             {{-d2, 0}, {0, 2 * f1 - d1}, {d2, 0}}},
            {finish_face.header, {right, half - k}, {right, -half + d1 - k}, {{-d2, 0}, {0, -d1}, {d2, 0}}},
            {body_face.header,
             {left - f1, t / 2 - k},
             {left - f1, -t / 2 - 2 * f1 + d1 - k},
             {{d2, 0}, {0, 2 * f1 - d1}, {-d2, 0}}},
            {finish_face.header, {left, half - k}, {left, -half + d1 - k}, {{d2, 0}, {0, -d1}, {-d2, 0}}},
        };
        for (const Group& g : groups) {
            DPT from = g.first, to = g.second;
            d.line[kWorkHalfPage + lines++] = Segment(g.header, from, to);
            for (const auto& step : g.steps) {
                from = to;
                to = DPT{to.x + step[0], to.y + step[1]};
                d.line[kWorkHalfPage + lines++] = Segment(g.header, from, to);
            }
        }
        // These lines were built in local coordinates and are carried with the new fit_at, so the
        // final move by (dx, dy) must leave them out.
        for (int k2 = n; k2 < lines; ++k2) CarryLine(&d.line[kWorkHalfPage + k2], fit_at, r);
    }

    // The sill lines: a wall face spanned from jamb to jamb, kept only where
    // it passes clear of the frame.
    fit_sills = 0;
    if (wall && fitting_outlines::SillOn(fit_param)) {
        // With reveals the sill follows the finish faces, otherwise the body faces.
        const int side = reveals ? 1 : 0;
        H_FIG header = frame.sides[side].lines[0].header;
        if (CWallList::data[fit_index].line_count > 0) {
            const LINE first = CWallList::data[fit_index].lines[0];
            header = first.header;
        }
        header.line_width = 0;
        const LINE jamb_a = Segment(header, fit_param.corners[0], fit_param.corners[3]);
        const LINE jamb_b = Segment(header, fit_param.corners[1], fit_param.corners[2]);
        for (int face = 0; face < 2; ++face) {
            const LINE wall_face = frame.sides[side].lines[face];
            DPT a{}, b{};
            if (!Crossing(wall_face, jamb_a, &a) || !Crossing(wall_face, jamb_b, &b)) continue;
            const LINE sill = Segment(header, a, b);
            bool touches = false;
            // One jamb line met is enough to drop this face's sill, so fit_sills ends between 0
            // and 2.
            for (int k = 0; k < jambs && !touches; ++k) {
                DPT cross[4];
                touches = PtCrsLineLine(&sill, &fit_jambs.lines[k], cross) != 0;
            }
            if (touches) continue;
            d.line[kWorkHalfPage + lines++] = sill;
            ++fit_sills;
        }
    }
    // From here the count includes reveal and sill lines that this method wrote in the upper half
    // alone.
    d.pos.count[kSingleLines] = lines;

    // The outline the band drew at the unsnapped point lands on the click.
    for (int k = 0; k < n; ++k) MoveLine(&d.line[kWorkHalfPage + k], dx, dy);
    for (int k = 0; k < c; ++k) {
        d.cirl[kWorkHalfPage + k].x += dx;
        d.cirl[kWorkHalfPage + k].y += dy;
    }

    ShowBlock2();
    RecordMemoryFile();

    const double shift = fit_param.shift;
    const bool both = d1 > 0 && d2 > 0;
    // A window of kind 13 with reveal sizes 45 and 30 fails the first two tests and goes on to the
    // direction step; with no reveal and a shift of 0 it is committed at once. A kind 9 door with
    // no reveal and no shift skips the side step and asks for the direction.
    if (SideKind(kind) && (shift > 0 || both)) {
        ++fit_step;  // kCreateSide or kChangeSide
    } else if (NeedsNoDirection(kind) && shift <= 0 && !both) {
        Commit();
    } else {
        fit_step = kStepDirection;
    }
    return 1;
}
