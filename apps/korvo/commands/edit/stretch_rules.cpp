// The stretch engine: block 2 of the work buffer rebuilt from block 1 with
// the points the window holds moved, kind by kind, and what the commit
// brings up to date on the stretched copy (line lengths and angles,
// dimensions re-formed).
//
// What moves:
//   point, circle or arc, ellipse, text   whole, always (a text by its
//                                         four corners)
//   line                                  each end on its own, when inside
//   polyline, spline                      each vertex or control point
//                                         inside
//   label, balloon                        the last leader point when
//                                         inside; the frame (the text's four
//                                         corners) whole when one corner is
//                                         inside; a two-point leader's
//                                         arrowhead made anew
//   balloon circle                        its centre, when the circle
//                                         touches the window
//   dimension                             each measured point inside; the
//                                         rest is re-formed at the commit
#include <cmath>
#include <cstring>

#include "edit/stretch_command.h"
#include "geomkit/recttests.h"
#include "measureset/measureset.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr double kHalfPi = korvo_math::kPi / 2;

// The window: its box in the frame the takes test figures in, and the angle
// that turns a base point of its group into that frame.
struct Window {
    DPT lo{};
    DPT hi{};
    double angle = 0.0;
};
Window g_window;

DPT IntoWindowFrame(const DPT& p) {
    if (g_window.angle == 0.0) return p;
    PTDT turned{};
    turned.x = p.x;
    turned.y = p.y;
    const DPT origin{0.0, 0.0};
    CZemInfo().Rotate(g_window.angle, &origin, &turned);
    return DPT{turned.x, turned.y};
}

void Shift(DPT& p, double dx, double dy) {
    p.x += dx;
    p.y += dy;
}

void ShiftInside(DPT& p, double dx, double dy) {
    if (CStretchCommand::InWindow(p)) Shift(p, dx, dy);
}

// A text's four corners, when one of them is inside (the frame of a label
// or balloon), or always.
void ShiftCorners(S_WORD& t, double dx, double dy, bool whenOneInside) {
    if (whenOneInside && !CStretchCommand::InWindow(t.c1) && !CStretchCommand::InWindow(t.c2) &&
        !CStretchCommand::InWindow(t.c3) && !CStretchCommand::InWindow(t.c4)) {
        return;
    }
    for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) Shift(*c, dx, dy);
}

// A point, circle or ellipse copied and moved by its position.
template <typename R>
void Whole(const R& one, R& two, double dx, double dy) {
    two = one;
    two.x += dx;
    two.y += dy;
}

// Each point of an array held by a record, when inside.
void ShiftHeld(DPT* points, int32_t count, double dx, double dy) {
    if (points == nullptr) return;
    for (int32_t i = 0; i < count; ++i) ShiftInside(points[i], dx, dy);
}

// A leader's arrowhead made anew from the leader's first two points. The
// builder leaves its figures without a look: they take the one the
// arrowhead had (else the leader's), each point keeping its shape.
void RemakeArrow(ARROW& arrow, const DPT* leader, const H_FIG& owner) {
    const ARROW before = arrow;
    arrow.tip1 = leader[0];
    arrow.tip2 = leader[1];
    CMeasureList().MakeArrow(&arrow);
    H_FIG look = owner;
    if (before.line_count > 0) {
        look = before.lines[0].header;
    } else if (before.circle_count > 0) {
        look = before.circles[0].header;
    } else if (before.point_count > 0) {
        look = before.points[0].header;
    }
    look.id = 0;
    for (int32_t k = 0; k < arrow.point_count && k < kArrowFigures; ++k) {
        const uint8_t shape = arrow.points[k].header.line_kind;
        arrow.points[k].header = look;
        arrow.points[k].header.line_kind = shape;
    }
    for (int32_t k = 0; k < arrow.line_count && k < kArrowFigures; ++k) arrow.lines[k].header = look;
    for (int32_t k = 0; k < arrow.circle_count && k < kArrowFigures; ++k) arrow.circles[k].header = look;
}

// The parts a label and a balloon share: the last leader point, the frame,
// and the arrowhead of a two-point leader.
template <typename L>
void StretchLeader(L& r, double dx, double dy) {
    DPT* leader = r.leader_points;
    const int32_t count = r.leader_count;
    if (leader != nullptr && count > 0) ShiftInside(leader[count - 1], dx, dy);
    ShiftCorners(r.text, dx, dy, true);
    if (leader != nullptr && count == 2) RemakeArrow(r.arrow, leader, r.header);
}

template <typename T>
T& As(void* array, int32_t i) {
    return static_cast<T*>(array)[i];
}

bool SamePoint(const DPT& a, const DPT& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void CStretchCommand::SetStretchWindow(const DPT& corner1, const DPT& corner2, int group) {
    g_window.lo = DPT{std::fmin(corner1.x, corner2.x), std::fmin(corner1.y, corner2.y)};
    g_window.hi = DPT{std::fmax(corner1.x, corner2.x), std::fmax(corner1.y, corner2.y)};
    g_window.angle = command_shared::GroupAngle(group);
}

bool CStretchCommand::InWindow(const DPT& p) {
    const DPT q = IntoWindowFrame(p);
    return g_window.lo.x <= q.x && q.x <= g_window.hi.x && g_window.lo.y <= q.y && q.y <= g_window.hi.y;
}

int CStretchCommand::StretchWorkBuffer(double dx, double dy) {
    // The single figures of block 2, each its block-1 twin stretched.
    struct StretchTwins : TwinVisitor {
        double dx;
        double dy;
        StretchTwins(double x, double y) : dx(x), dy(y) {}

        void operator()(const PTDT& one, PTDT& two) override { Whole(one, two, dx, dy); }
        void operator()(const LINE& one, LINE& two) override {
            two = one;
            DPT start{one.x1, one.y1};
            DPT end{one.x2, one.y2};
            ShiftInside(start, dx, dy);
            ShiftInside(end, dx, dy);
            two.x1 = start.x;
            two.y1 = start.y;
            two.x2 = end.x;
            two.y2 = end.y;
        }
        void operator()(const CIRL& one, CIRL& two) override { Whole(one, two, dx, dy); }
        void operator()(const DAEN& one, DAEN& two) override { Whole(one, two, dx, dy); }
        void operator()(const S_WORD& one, S_WORD& two) override {
            two = one;
            ShiftCorners(two, dx, dy, false);
        }
    };
    StretchTwins twins(dx, dy);
    if (VisitTwins(twins) == kPagingFailed) return kPagingFailed;
    StretchElements(dx, dy);
    return 1;
}

void CStretchCommand::StretchElements(double dx, double dy) {
    // Every record copied over its twin first, into the arrays the twin owns.
    for (const int kind : {kObjSpline, kObjPoly, kObjLabel, kObjBalloon, kObjMeasure, kObjHatch}) {
        const char* one = static_cast<const char*>(obj.blk1[kind]);
        char* two = static_cast<char*>(obj.blk2[kind]);
        if (one == nullptr || two == nullptr) continue;
        const size_t size = WorkObjRecordSize(kind);
        for (int32_t i = 0; i < obj.num[kind]; ++i) {
            CopyObjRecord(kind, one + static_cast<size_t>(i) * size, two + static_cast<size_t>(i) * size);
        }
    }
    for (int32_t i = 0; obj.blk2[kObjSpline] != nullptr && i < obj.num[kObjSpline]; ++i) {
        SPLN& r = As<SPLN>(obj.blk2[kObjSpline], i);
        ShiftHeld(r.points, r.count, dx, dy);
    }
    for (int32_t i = 0; obj.blk2[kObjPoly] != nullptr && i < obj.num[kObjPoly]; ++i) {
        POLY& r = As<POLY>(obj.blk2[kObjPoly], i);
        ShiftHeld(r.points, r.count, dx, dy);
    }
    for (int32_t i = 0; obj.blk2[kObjLabel] != nullptr && i < obj.num[kObjLabel]; ++i) {
        StretchLeader(As<LABEL>(obj.blk2[kObjLabel], i), dx, dy);
    }
    for (int32_t i = 0; obj.blk2[kObjBalloon] != nullptr && i < obj.num[kObjBalloon]; ++i) {
        BALLOON& r = As<BALLOON>(obj.blk2[kObjBalloon], i);
        // The circle is judged where the label's points were.
        CIRL circle = r.circle;
        const DPT centre = IntoWindowFrame(DPT{circle.x, circle.y});
        circle.x = centre.x;
        circle.y = centre.y;
        const bool touches = IsRectCircle(&g_window.lo, &g_window.hi, &circle) != 0;
        StretchLeader(r, dx, dy);
        if (touches) {
            r.circle.x += dx;
            r.circle.y += dy;
        }
    }
    for (int32_t i = 0; obj.blk2[kObjMeasure] != nullptr && i < obj.num[kObjMeasure]; ++i) {
        MEASURE& r = As<MEASURE>(obj.blk2[kObjMeasure], i);
        ShiftInside(r.def_points[0], dx, dy);
        ShiftInside(r.def_points[1], dx, dy);
    }
    // A hatching's boundary stretches as lines and circles do; the commit
    // makes its pattern again inside it. (Hatchings are held only when
    // their pattern can be made again.)
    for (int32_t i = 0; obj.blk2[kObjHatch] != nullptr && i < obj.num[kObjHatch]; ++i) {
        HATCH& r = As<HATCH>(obj.blk2[kObjHatch], i);
        LINE* lines = r.boundary_lines;
        CIRL* circles = r.boundary_circles;
        for (int32_t k = 0; lines != nullptr && k < r.boundary_line_count; ++k) {
            LINE& l = lines[k];
            DPT start{l.x1, l.y1};
            DPT end{l.x2, l.y2};
            ShiftInside(start, dx, dy);
            ShiftInside(end, dx, dy);
            l.x1 = start.x;
            l.y1 = start.y;
            l.x2 = end.x;
            l.y2 = end.y;
            l.length = std::hypot(end.x - start.x, end.y - start.y);
        }
        for (int32_t k = 0; circles != nullptr && k < r.boundary_circle_count; ++k) {
            CIRL& c = circles[k];
            DPT centre{c.x, c.y};
            ShiftInside(centre, dx, dy);
            c.x = centre.x;
            c.y = centre.y;
        }
    }
}

int CStretchCommand::ReformWorkBuffer() {
    // The lines of block 2 given the length and angle of their new ends; the
    // other kinds pass as they are.
    struct ReformLines : TwinVisitor {
        void operator()(const PTDT&, PTDT&) override {}
        void operator()(const LINE&, LINE& two) override {
            const double x = two.x1 - two.x2;
            const double y = two.y1 - two.y2;
            two.length = std::sqrt(x * x + y * y);
            // A line whose ends met has no direction: it keeps the one it had.
            if (x == 0.0 && y == 0.0) return;
            two.angle = x != 0.0 ? std::atan(y / x) : (y > 0.0 ? kHalfPi : -kHalfPi);
        }
        void operator()(const CIRL&, CIRL&) override {}
        void operator()(const DAEN&, DAEN&) override {}
        void operator()(const S_WORD&, S_WORD&) override {}
    };
    ReformLines lines;
    if (VisitTwins(lines) == kPagingFailed) return kPagingFailed;
    ReformDimensions();
    return 1;
}

// Each dimension whose measured points moved is made again from its block-1
// form; one the maker does not re-form (not a linear kind) goes in as it was.
void CStretchCommand::ReformDimensions() {
    if (obj.blk1[kObjMeasure] == nullptr || obj.blk2[kObjMeasure] == nullptr) return;
    for (int32_t i = 0; i < obj.num[kObjMeasure]; ++i) {
        const MEASURE& one = As<MEASURE>(obj.blk1[kObjMeasure], i);
        MEASURE& two = As<MEASURE>(obj.blk2[kObjMeasure], i);
        if (SamePoint(one.def_points[0], two.def_points[0]) && SamePoint(one.def_points[1], two.def_points[1])) {
            continue;
        }
        const DPT moves[4] = {one.def_points[0], one.def_points[1], two.def_points[0], two.def_points[1]};
        MEASURE formed = one;
        CMeasureList().ReMakeForm(moves, &formed);
        two = formed;
    }
}
