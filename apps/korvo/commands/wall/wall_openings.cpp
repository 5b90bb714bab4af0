// Openings (616, 617): the band of an opening fitted to the wall under the
// cursor, its placement in a straight or an arc wall, and the delete of
// openings by click and by window with the walls they were cut into
// renewed.
#include <cmath>
#include <cstring>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "openset/openset.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/work_block.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wall/wall_pick.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using wall_command::Shared;

using namespace command_shared;

namespace {

using korvo_math::kPi;
constexpr double kTwoPi = 2 * korvo_math::kPi;

// An angle at or past half a turn taken back by a whole turn, once.
double Reduced(double a) { return a >= kPi ? a - kTwoPi : a; }

void Measure(LINE* l) {
    l->length = std::hypot(l->x2 - l->x1, l->y2 - l->y1);
    l->angle = std::atan2(l->y2 - l->y1, l->x2 - l->x1);
}

LINE Joining(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE l{};
    l.header = header;
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    Measure(&l);
    return l;
}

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

// The centre line of a straight side: from the middle of the faces' starts
// to the middle of their ends.
LINE CentreLine(const STRAIGHT_SIDE& side) {
    const LINE a = side.lines[0], b = side.lines[1];
    LINE c{};
    c.x1 = (a.x1 + b.x1) / 2, c.y1 = (a.y1 + b.y1) / 2;
    c.x2 = (a.x2 + b.x2) / 2, c.y2 = (a.y2 + b.y2) / 2;
    return c;
}

// The foot of the perpendicular from p on the carrying line of l.
DPT Foot(const DPT& p, const LINE& l) {
    LINE out{};
    GetVerticalLine(&p, &l, &out);
    return DPT{out.x2, out.y2};
}

// The depth of a straight side: the distance of face_a's start from the
// line of face_b.
double Depth(const STRAIGHT_SIDE& side) {
    const LINE a = side.lines[0], b = side.lines[1];
    const DPT p{a.x1, a.y1};
    LINE out{};
    GetVerticalLine(&p, &b, &out);
    return out.length;
}

// p taken along the ray from the side's centre onto its mid arc (face_a's
// circle at the mean radius of the two faces).
DPT OnMidArc(const DPT& p, const ARC_SIDE& side) {
    const CIRL a = side.faces[0], b = side.faces[1];
    const double rm = (a.radius + b.radius) / 2;
    const double dx = p.x - a.x, dy = p.y - a.y, d = std::hypot(dx, dy);
    // At the centre itself both points of the ray are as near; the second
    // is taken.
    if (d < 1e-12) return DPT{a.x - rm, a.y};
    return DPT{a.x + rm * dx / d, a.y + rm * dy / d};
}

// Buffer figures [0, n) shown inverted, as bands of CWallCommand::Feedback().
void ShowBand(int lines, int circles) {
    std::vector<LINE> shown;
    for (int k = 0; k < lines; ++k) shown.push_back(ToWindow(CWorkList::data.line[k]));
    CWallCommand::Feedback().Lines(shown.data(), static_cast<int>(shown.size()));
    for (int k = 0; k < circles; ++k) CWallCommand::Feedback().Circle(ToWindow(CWorkList::data.cirl[k]));
}

// Buffer figures [0, n) drawn as they are, or in the background's colour.
void DrawBand(CDraw& draw, int lines, int circles, bool background) {
    for (int k = 0; k < lines; ++k) {
        LINE shown = ToWindow(CWorkList::data.line[k]);
        if (background) shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw.Line(&shown);
    }
    for (int k = 0; k < circles; ++k) {
        CIRL shown = ToWindow(CWorkList::data.cirl[k]);
        if (background) shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw.Circle(&shown);
    }
}

// How far the fitted point moves along the wall for the base point: to
// the -x end, the middle or the +x end of the finish cut, then the offset.
double BaseShift(const B_OPEN& p) {
    const double width = p.width, offset = p.offset;
    switch (p.base_point) {
        case 956: return width / 2 + offset;
        case 958: return -width / 2 + offset;
        default: return offset;
    }
}

// The straight band: for each side a rectangle of its depth and length
// about its fitted point, side 1 placed where it lies relative to side 0
// along and across the wall, moved along the wall by e and turned by
// theta about the fitted point of side 0.
void StraightBand(const double depth[2], double theta, double e) {
    const B_WALL wall = Shared().wall_param;
    const B_OPEN open = Shared().open_param;
    const double finish3 = wall.finish_run_on, width = open.width;
    const double lengths[2] = {width + 2 * finish3, width};
    const DPT c0 = Shared().click_pts[0];
    // Both rectangles are laid out along x before the turn, so side 1's
    // centre is first turned back into that frame.
    const DPT c1 = Shared().click_pts[1];
    const DPT centres[2] = {c0, PtRotate(-theta, &c0, &c1)};
    for (int q = 0; q < 2; ++q) {
        const double x = centres[q].x + e, y = centres[q].y, l = lengths[q] / 2, d = depth[q] / 2;
        LINE* side = &CWorkList::data.line[4 * q];
        const DPT a0{x - l, y - d}, a1{x + l, y - d}, b0{x - l, y + d}, b1{x + l, y + d};
        const DPT ends[4][2] = {{a0, a1}, {b0, b1}, {a0, b0}, {a1, b1}};
        for (int k = 0; k < 4; ++k) {
            const DPT s = PtRotate(theta, &c0, &ends[k][0]);
            const DPT t = PtRotate(theta, &c0, &ends[k][1]);
            side[k] = Joining(Shared().wall_pen, s, t);
            if (q == 0) side[k].header.line_width = 1;
        }
    }
    CWorkList::data.pos.count[1] = 8;
    CWorkList::data.pos.count[2] = 0;
}

// The arc band: each side's two arcs on the wall's side arcs over the half
// angle of its cut about theta, turned by the shift e along the mid arc of
// radius rm, closed by their end lines.
void ArcBand(const WALL& w, double theta, double rm, double e) {
    const B_WALL wall = Shared().wall_param;
    const B_OPEN open = Shared().open_param;
    const double finish3 = wall.finish_run_on, width = open.width;
    const double halves[2] = {Reduced((width / 2 + finish3) / rm), Reduced((width / 2) / rm)};
    const double delta = Reduced(e / rm);
    for (int q = 0; q < 2; ++q) {
        for (int k = 0; k < 2; ++k) {
            CIRL c = w.frame[q].arc.faces[k];
            c.header = Shared().wall_pen;
            c.start = Reduced(theta - halves[q] + delta);
            c.end = Reduced(theta + halves[q] + delta);
            CWorkList::data.cirl[2 * q + k] = c;
        }
        const CIRL a = CWorkList::data.cirl[2 * q], b = CWorkList::data.cirl[2 * q + 1];
        CWorkList::data.line[2 * q] = Joining(Shared().wall_pen, StartPoint(a), StartPoint(b));
        CWorkList::data.line[2 * q + 1] = Joining(Shared().wall_pen, EndPoint(a), EndPoint(b));
    }
    CWorkList::data.pos.count[1] = 4;
    CWorkList::data.pos.count[2] = 4;
}

// The first wall whose body holds p; -1 for none.
long WallHolding(const DPT& p) {
    for (long i = 0; i < CWallList::No; ++i)
        if (CWallCommand::LiesInWall(p, CWallList::data[i])) return i;
    return -1;
}

}  // namespace

// ---- 616: the band and the placement ----

int CWallOpeningCommand::DragOpening() {
    if (CWallList::No <= 0) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    std::memset(Shared().click_pts, 0, sizeof Shared().click_pts);
    std::memset(CWorkList::data.line, 0, 8 * sizeof(LINE));
    std::memset(CWorkList::data.cirl, 0, 4 * sizeof(CIRL));

    const DPT p = MouseBase();
    const long held = WallHolding(p);
    const double e = BaseShift(Shared().open_param);
    if (held >= 0 && CWallList::data[held].circle_count != 0) {
        const WALL& w = CWallList::data[held];
        Shared().wall_param = w.param;
        for (int q = 0; q < 2; ++q) Shared().click_pts[q] = OnMidArc(p, w.frame[q].arc);
        const CIRL a0 = w.frame[0].arc.faces[0];
        const CIRL f0 = w.frame[1].arc.faces[0], f1 = w.frame[1].arc.faces[1];
        const double rm = (f0.radius + f1.radius) / 2;
        const double theta = std::atan2(Shared().click_pts[0].y - a0.y, Shared().click_pts[0].x - a0.x);
        if (rm > 0) ArcBand(w, theta, rm, e);
    } else {
        double depth[2] = {0, 0};
        double theta = 0;
        if (held >= 0) {
            const WALL& w = CWallList::data[held];
            Shared().wall_param = w.param;
            for (int q = 0; q < 2; ++q) {
                depth[q] = Depth(w.frame[q].straight);
                Shared().click_pts[q] = Foot(p, CentreLine(w.frame[q].straight));
            }
            const LINE face = w.frame[1].straight.lines[0];
            theta = std::atan2(face.y2 - face.y1, face.x2 - face.x1);
        } else {
            // Over no wall: the first wall's depths, square to the group.
            Shared().wall_param = CWallList::data[0].param;
            const double thickness = Shared().wall_param.thickness, f1 = Shared().wall_param.finish1, f2 = Shared().wall_param.finish2;
            depth[0] = thickness;
            depth[1] = thickness + f1 + f2;
            theta = -GroupAngle(Shared().wall_pen.group);
            Shared().click_pts[0] = Shared().click_pts[1] = p;
        }
        StraightBand(depth, theta, e);
    }
    ShowBand(work_block::Count(1) / 2, work_block::Count(2) / 2);
    SaveBufferPages();
    return 1;
}

int CWallOpeningCommand::PlaceOpening() {
    if (Shared().wall_step != kOpeningPlace || CWallList::No <= 0) return 0;
    DPT at{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
    DPT snapped{};
    if (Snap(mouse_pt, &snapped) != -1) at = snapped;
    const DPT clicked = ToBase(at.x, at.y, Shared().open_pen.group);

    // The first straight wall holding the point ends the search; an arc
    // wall holding it is taken unless a later wall holds it too.
    int kind = 0;  // 0 no wall, 1 straight, 2 arc
    DPT p = clicked;
    for (long i = 0; i < CWallList::No; ++i) {
        const WALL& w = CWallList::data[i];
        if (!LiesInWall(clicked, w)) continue;
        if (w.circle_count == 0) {
            kind = 1;
            p = Foot(clicked, CentreLine(w.frame[0].straight));
            break;
        }
        kind = 2;
        p = OnMidArc(clicked, w.frame[0].arc);
    }
    const bool arc_band = work_block::Count(2) != 0;
    if (kind == 0) {
        kind = arc_band ? 2 : 1;
        p = Shared().click_pts[0];
        // An arc band has no place outside its wall: the click is refused.
        if (arc_band) {
            RefuseBeep();
            return 0;
        }
    }
    // The band and the wall clicked must be of one kind: the buffer holds
    // no outline of the other kind to move there.
    if ((kind == 2) != arc_band || work_block::Count(1) == 0) {
        RefuseBeep();
        return 0;
    }
    const DPT d{p.x - Shared().click_pts[0].x, p.y - Shared().click_pts[0].y};

    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        DrawBand(draw, work_block::Count(1), work_block::Count(2), true);
    }
    // The band is painted over in the background's colour.
    Feedback().Forget(CFeedback::kBand);
    COpenwallList openings;
    int made = 0;
    if (kind == 1) {
        FRAME1 frame{};
        for (int k = 0; k < 8; ++k) {
            LINE l = CWorkList::data.line[k];
            l.header = Shared().open_pen;
            l.x1 += d.x, l.y1 += d.y, l.x2 += d.x, l.y2 += d.y;
            frame.sides[k / 4].lines[k % 4] = l;
        }
        made = openings.MakeOpenwall(&Shared().open_param, &frame);
    } else {
        // Both fitted points lie on the mid arc: the move along the wall is
        // a turn about the wall's centre, which keeps the cut's angular
        // width wherever the click lands.
        FRAME2 frame{};
        const CIRL first = CWorkList::data.cirl[0];
        const double cx = first.x, cy = first.y;
        const double turn = std::atan2(p.y - cy, p.x - cx) - std::atan2(Shared().click_pts[0].y - cy, Shared().click_pts[0].x - cx);
        for (int k = 0; k < 4; ++k) {
            CIRL c = CWorkList::data.cirl[k];
            c.header = Shared().open_pen;
            const double start = c.start, end = c.end;
            c.start = Reduced(start + turn);
            c.end = Reduced(end + turn);
            if (c.start < -kPi) c.start = c.start + kTwoPi;
            if (c.end < -kPi) c.end = c.end + kTwoPi;
            frame.sides[k / 2].faces[k % 2] = c;
        }
        for (int q = 0; q < 2; ++q) {
            const CIRL a = frame.sides[q].faces[0], b = frame.sides[q].faces[1];
            frame.sides[q].caps[0] = Joining(Shared().open_pen, StartPoint(a), StartPoint(b));
            frame.sides[q].caps[1] = Joining(Shared().open_pen, EndPoint(a), EndPoint(b));
        }
        made = openings.MakeOpenwall(&Shared().open_param, &frame);
    }
    if (made != 1) {
        RefuseBeep();
        return 0;
    }
    CBundleObject().PackByOpenwall(COpenwallList::No - 1);
    GetDataFromList();

    // The step holds the new opening alone: the band stays out of it.
    CUndoStep step;
    step.Add(CUndoStep::kMakes, kObjOpen, &COpenwallList::data[COpenwallList::No - 1]);
    step.Commit();

    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

// ---- 617: delete by click and by window ----

int CWallOpeningDeleteCommand::DeleteOpeningClick() {
    if (DeleteOpeningAt() == 0) OpeningWindowClick();
    return 1;
}

int CWallOpeningDeleteCommand::DeleteOpeningAt() {
    if (Shared().rect_drag == 1) return 0;
    ClearHoverMarks();
    ClearBuffer();
    long hit = -1;
    wall_pick::CursorBox cursor(mouse_pt);
    for (long i = 0; i < COpenwallList::No && hit < 0; ++i)
        if (wall_pick::UnderCursor(COpenwallList::data[i], cursor)) hit = i;
    if (hit < 0) return 0;
    const DPT ref = OpeningReference(COpenwallList::data[hit]);

    CUndoStep step;
    step.Add(CUndoStep::kReplaces, kObjOpen, &COpenwallList::data[hit]);
    COpenwallList().Delete(hit);

    // Only the wall that held the opening closes again.
    const long holder = WallHolding(ref);
    if (holder >= 0) CBundleObject().RenewWall(holder);
    GetDataFromList();
    step.Commit();
    return 1;
}

int CWallOpeningDeleteCommand::OpeningWindowClick() {
    if (Shared().rect_drag != 1) {
        BeginRectDrag();
        return 1;
    }
    EndRectDrag();
    Shared().rect_corner = ToBase(mouse_pt.x, mouse_pt.y, Shared().wall_pen.group, true);
    return DeleteOpeningsInWindow(Shared().rect_anchor, Shared().rect_corner);
}

int CWallOpeningDeleteCommand::DeleteOpeningsInWindow(const DPT& corner1, const DPT& corner2) {
    if (Shared().rect_drag == 1) return 0;
    int selected = 0;
    for (long i = 0; i < COpenwallList::No; ++i)
        selected += wall_pick::TouchesWindow(COpenwallList::data[i], corner1, corner2) ? 1 : 0;
    OBJ_NO room{};
    room.no[kObjOpen] = selected;
    AllocateObjMemory(&room);
    OPEN* kept = static_cast<OPEN*>(CWorkList::obj.blk1[kObjOpen]);

    // The body sides of the openings taken out, with their kinds.
    std::vector<std::pair<GUIDE_SIDE, bool>> bodies;
    COpenwallList openings;
    for (long i = 0; i < COpenwallList::No;) {
        const OPEN& o = COpenwallList::data[i];
        const int n = CWorkList::obj.num[kObjOpen];
        if (kept != nullptr && n < selected && wall_pick::TouchesWindow(o, corner1, corner2)) {
            std::memcpy(&kept[n], &o, sizeof(OPEN));
            CWorkList::obj.num[kObjOpen] = n + 1;
            bodies.emplace_back(o.frame[0], o.circle_count != 0);
            openings.Delete(i);  // the last opening now sits at i
            continue;
        }
        ++i;
    }
    // Every wall one of the removed bodies met closes again, once.
    CBundleObject bundle;
    for (long w = 0; w < CWallList::No && !bodies.empty(); ++w) {
        const WALL& wall = CWallList::data[w];
        for (const auto& body : bodies) {
            if (SidesCross(body.first, body.second, wall.frame[0], wall.circle_count != 0)) {
                bundle.RenewWall(w);
                break;
            }
        }
    }
    GetDataFromList();
    CUndoStep step;
    step.AddHeldElements(CUndoStep::kReplaces);
    step.Commit();
    FreeObjMemory();
    Shared().wall_step = kPickWall;
    ClearBuffer();
    return 1;
}
