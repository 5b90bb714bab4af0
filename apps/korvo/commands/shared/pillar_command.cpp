#include "shared/pillar_command.h"

#include <cmath>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "geomkit/geometry.h"

namespace {

// The quarter turn as the wall commands lay their frames with it.
constexpr double kQuarterTurn = 1.5707963267949;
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
    wall->param.start = s;
    wall->param.end = e;
    const double theta = std::atan2(e.y - s.y, e.x - s.x);
    const double h = static_cast<double>(wall->param.thickness) / 2;
    const DPT u{std::cos(theta + kQuarterTurn) * h, std::sin(theta + kQuarterTurn) * h};
    const DPT w{std::cos(theta - kQuarterTurn) * h, std::sin(theta - kQuarterTurn) * h};
    const DPT su{s.x + u.x, s.y + u.y}, eu{e.x + u.x, e.y + u.y};
    const DPT sw{s.x + w.x, s.y + w.y}, ew{e.x + w.x, e.y + w.y};
    LINE lines[4];
    std::memcpy(lines, wall->frame[0].straight.lines, sizeof lines);
    SetEnds(&lines[0], su, eu);
    SetEnds(&lines[1], sw, ew);
    SetEnds(&lines[2], su, sw);
    SetEnds(&lines[3], eu, ew);
    std::memcpy(wall->frame[0].straight.lines, lines, sizeof lines);
    return 1;
}
