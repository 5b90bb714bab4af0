// The stair dialog's pictures: "stair1" a straight stair, "stair2" a
// turn-back stair, each built by the stairs module's own generator on a
// rectangle of plain sizes and labelled with the names the dialog gives
// its sizes (階段幅, 踏面, 踊り場, 距離１, 距離２).
//
// Usage: make_stair_drawings stair1|stair2 <output file>
#include <cstdio>
#include <cstring>
#include <string>

#include "default_drawing.h"
#include "records/structural.h"
#include "sketch_marks.h"
#include "structure/stair_geometry.h"

namespace {

using defaultdrawing::Figures;
using sketchmarks::Dimension;

// The arrow head and dot are sized for a drawing at 1:50, so that they show
// beside stairs a few metres long.
constexpr double kScale = 1.0 / 50;
constexpr double kNameHeight = 110;

// The near edge along the x axis from the origin, the far edge `depth` up:
// a depth u from the near edge is y = u.
STAIR_HEAD Rectangle(const char* kind, double width, double depth) {
    STAIR_HEAD p{};
    std::snprintf(p.kind, sizeof p.kind, "%s", kind);
    p.corners[0] = DPT{0, 0};
    p.corners[1] = DPT{width, 0};
    p.corners[2] = DPT{width, depth};
    p.corners[3] = DPT{0, depth};
    p.area = 1;
    p.arrow = 1;
    return p;
}

void AddStair(const StairFigures& stair, Figures* figures) {
    for (const LINE& l : stair.lines) figures->lines.push_back(defaultdrawing::Line(l.x1, l.y1, l.x2, l.y2));
    for (const CIRL& c : stair.circles) figures->circles.push_back(defaultdrawing::Circle(c.x, c.y, c.radius));
}

bool Straight(Figures* figures) {
    const double W = 1100, L = 3000, tread = 250, dist1 = 100;
    STAIR_HEAD p = Rectangle("直線", W, L);
    p.tread = tread;
    p.distance1 = dist1;
    p.distance2 = dist1;
    p.landing = 300;
    p.steps1 = 10;
    p.steps2 = 10;
    StairFigures stair;
    if (!BuildStraightStair(&p, kScale, defaultdrawing::Header(), &stair)) return false;
    AddStair(stair, figures);
    const double h = kNameHeight, g = h * 1.5;
    Dimension(W, 0, 0, 0, g, "階段幅", h, figures);
    // The first tread lies dist1 inside the far edge, the next a tread nearer.
    const double first = L - dist1;
    Dimension(W, L, W, first, g, "距離１", h, figures);
    Dimension(W, first, W, first - tread, g * 3.5, "踏面", h, figures);
    return true;
}

bool TurnBack(Figures* figures) {
    const double W = 2400, L = 3300, w = 1100, tread = 250, landing = 900, dist1 = 150, dist2 = 150;
    const int steps = 8;
    STAIR_HEAD p = Rectangle("折り返し", W, L);
    p.width = w;
    p.tread = tread;
    p.landing = landing;
    p.distance1 = dist1;
    p.distance2 = dist2;
    p.steps1 = steps;
    p.steps2 = steps;
    StairFigures stair;
    if (!BuildTurnBackStair(p, kScale, defaultdrawing::Header(), &stair)) return false;
    AddStair(stair, figures);
    const double h = kNameHeight, g = h * 1.5;
    const double far_tread = landing + dist2 + (steps - 1) * tread;
    // The first flight along the left side, the second along the right.
    Dimension(0, L, w, L, g, "階段幅", h, figures);
    Dimension(0, 0, 0, landing, g, "踊り場", h, figures);
    Dimension(W, landing + dist2, W, landing, g, "距離２", h, figures);
    Dimension(W, landing + dist2 + tread, W, landing + dist2, g * 3.5, "踏面", h, figures);
    // The space between the flights reaches dist1 beyond the first flight's
    // farthest tread; the dimension stands outside the first flight.
    Dimension(0, far_tread, 0, far_tread + dist1, g, "距離１", h, figures);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_stair_drawings stair1|stair2 <output file>\n");
        return 2;
    }
    const std::string picture = argv[1];
    Figures figures;
    bool built = false;
    if (picture == "stair1") {
        built = Straight(&figures);
    } else if (picture == "stair2") {
        built = TurnBack(&figures);
    } else {
        std::fprintf(stderr, "make_stair_drawings: no picture %s\n", argv[1]);
        return 2;
    }
    if (!built) {
        std::fprintf(stderr, "make_stair_drawings: the stair of %s was refused\n", argv[1]);
        return 1;
    }
    char* write_args[2] = {argv[0], argv[2]};
    return defaultdrawing::Write(2, write_args, "make_stair_drawings", figures);
}
