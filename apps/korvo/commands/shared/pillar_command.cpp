#include "shared/pillar_command.h"

#include <cmath>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "geomkit/geometry.h"
#include "math/pi.h"

namespace {

// The quarter turn as the wall commands lay their frames with it.
constexpr double kQuarterTurn = korvo_math::kPi / 2;
// Two directions count as one line when their cosines agree this closely.
constexpr double kSameDirection = 0.001;

// 1 when `p` lies in the pillar's outline: inside its four lines, or for a
// round pillar inside its disc (its outline slot holds the circle, which
// four lines would not describe).
bool InsidePillar(const PILLAR& pillar, const DPT& p) {
    if (pillar.circle_count > 0) {
        CIRL c{};
        std::memcpy(&c, &pillar.outline[0], sizeof c);
        return std::hypot(p.x - c.x, p.y - c.y) <= c.radius;
    }
    FRAME1 frame{};
    static_assert(sizeof frame == sizeof pillar.outline, "a pillar's outline has a straight frame's layout");
    std::memcpy(&frame, pillar.outline, sizeof frame);
    return CBundleObject().PtInsideFrame(&p, &frame) == 1;
}

void SetEnds(LINE* l, const DPT& a, const DPT& b) {
    l->x1 = a.x;
    l->y1 = a.y;
    l->x2 = b.x;
    l->y2 = b.y;
}

DPT Plus(const DPT& p, const DPT& d, double k) { return DPT{p.x + d.x * k, p.y + d.y * k}; }
double Dot(const DPT& a, const DPT& b) { return a.x * b.x + a.y * b.y; }
DPT Start(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT Less(const DPT& a, const DPT& b) { return DPT{a.x - b.x, a.y - b.y}; }

// The unit direction of the line from `s` to `e` and its two normals, a
// quarter turn on from it and a quarter turn back, each turned by the same
// decimal quarter as the wall commands lay their frames with (so that the
// two sides are not exact mirrors of each other, as theirs are not).
struct Axes {
    Axes(const DPT& s, const DPT& e) {
        const double theta = std::atan2(e.y - s.y, e.x - s.x);
        along = DPT{std::cos(theta), std::sin(theta)};
        normal = DPT{std::cos(theta + kQuarterTurn), std::sin(theta + kQuarterTurn)};
        other = DPT{std::cos(theta - kQuarterTurn), std::sin(theta - kQuarterTurn)};
    }
    DPT along, normal, other;
};

// How far a half of a straight guide frame stands out from the centre line
// from `s` to `e`: its first side line along the normal, its second
// against it, its start cap back beyond `s`, its end cap on beyond `e`.
struct Reach {
    double first, second, back, on;
};
Reach ReachOf(const STRAIGHT_SIDE& side, const DPT& s, const DPT& e, const Axes& a) {
    const LINE* l = side.lines;
    return Reach{Dot(Less(Start(l[0]), s), a.normal), Dot(Less(Start(l[1]), s), a.other),
                 -Dot(Less(Start(l[2]), s), a.along), Dot(Less(Start(l[3]), e), a.along)};
}

// The half laid as the rectangle standing out by `r` about the centre line
// from `s` to `e`: side lines, then the caps across its ends (headers and
// the lines' other fields kept).
void Lay(STRAIGHT_SIDE* side, const DPT& s, const DPT& e, const Axes& a, const Reach& r) {
    const DPT back = Plus(s, a.along, -r.back), on = Plus(e, a.along, r.on);
    const DPT su = Plus(back, a.normal, r.first), eu = Plus(on, a.normal, r.first);
    const DPT sw = Plus(back, a.other, r.second), ew = Plus(on, a.other, r.second);
    SetEnds(&side->lines[0], su, eu);
    SetEnds(&side->lines[1], sw, ew);
    SetEnds(&side->lines[2], su, sw);
    SetEnds(&side->lines[3], eu, ew);
}

// A half with a line of some length; the old file layouts leave the
// finish half of a frame all zeros.
bool HasExtent(const STRAIGHT_SIDE& side) {
    for (const LINE& l : side.lines) {
        if (l.x1 != l.x2 || l.y1 != l.y2) return true;
    }
    return false;
}

}  // namespace

int CPillarCommand::ExtendWallToPillar(const PILLAR* pillar, WALL* wall) {
    if (pillar == nullptr || wall == nullptr || wall->circle_count > 0) return 0;
    const DPT p = pillar->param.position;
    DPT s = wall->param.start;
    DPT e = wall->param.end;
    if (SamePoint(&p, &s) == 1 || SamePoint(&p, &e) == 1) return 0;
    if (s.x == e.x && s.y == e.y) return 0;
    // Only the absolute cosines are compared: the wall's direction and the
    // direction from the pillar's point to the wall's end.
    const double a1 = std::atan2(e.y - s.y, e.x - s.x);
    const double a2 = std::atan2(e.y - p.y, e.x - p.x);
    if (std::fabs(std::fabs(std::cos(a1)) - std::fabs(std::cos(a2))) < kSameDirection) {
        if (InsidePillar(*pillar, s)) s = p;
        if (InsidePillar(*pillar, e)) e = p;
    }
    // The body half is laid anew as the rectangle of the wall's thickness;
    // the finish half with it, standing out from the body as it did on the
    // old centre line, so that a finish that was the body stays the body.
    const DPT s0 = wall->param.start, e0 = wall->param.end;
    GUIDE_SIDE frame[2];
    std::memcpy(frame, wall->frame, sizeof frame);
    const Axes before(s0, e0);
    const Reach body = ReachOf(frame[0].straight, s0, e0, before);
    const Reach finish = ReachOf(frame[1].straight, s0, e0, before);
    const Axes after(s, e);
    const double h = static_cast<double>(wall->param.thickness) / 2;
    Lay(&frame[0].straight, s, e, after, Reach{h, h, 0, 0});
    if (HasExtent(frame[1].straight)) {
        const Reach beyond{h + finish.first - body.first, h + finish.second - body.second, finish.back - body.back,
                           finish.on - body.on};
        Lay(&frame[1].straight, s, e, after, beyond);
    }
    wall->param.start = s;
    wall->param.end = e;
    std::memcpy(wall->frame, frame, sizeof frame);
    return 1;
}
