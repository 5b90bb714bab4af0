/*
 * Turns a stair's parameter record into lines and circles. Both builders first make a Frame, a
 * copy of the corners turned about pt1 until the near edge is horizontal, and place their figures
 * in it by depth from the near edge through Frame::Y. Finish then turns the figures back and fills
 * in header, length and angle. No state is kept between calls, and the caller's output and record
 * are written only after the checks have passed, so a refused record leaves both as they were.
 */
#include "structure/stair_geometry.h"

#include <cmath>
#include <cstring>
#include "math/pi.h"

namespace {

constexpr double kArrowHeadAngle = 0.26179938779915;  // π/12
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kThreeHalvesPi = 3 * korvo_math::kPi / 2;
constexpr double kFullCircle = 2 * korvo_math::kPi;

// A positive angle turns +x towards +y. MakeFrame passes -angle and Finish +angle about the same
// centre, so the two undo each other up to rounding.
DPT Rotate(double angle, const DPT& centre, const DPT& p) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return DPT{centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

double Distance(const DPT& a, const DPT& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

bool Finite(double v) {
    return std::isfinite(v);
}

// The corners and the working frame both generators start from.
struct Frame {
    DPT corners[4];  // as in the record
    DPT turned[4];   // turned about pt1 so that the near edge is horizontal
    double angle = 0.0;
    double depth = 0.0;
    double xmin = 0.0;
    // For a rectangle pt3 and pt4 share one y after the turn, so this is the far edge's y
    // whichever way the stair runs, not the lowest y of the outline.
    double ymin = 0.0;
    // True when the near edge has the larger y, so that depth grows towards smaller y. With the
    // near edge at 1000, the far edge at 0 and depth 1000, Y(200) is 0 + 1000 - 200 = 800; with
    // the edges swapped ymin is 1000 and Y(200) is 1000 - 1000 + 200 = 200.
    bool down = false;
    double head = 0.0;  // the arrow head's line length

    // The y of depth u, measured from the near edge towards the far edge.
    double Y(double u) const { return down ? ymin + depth - u : ymin - depth + u; }
};

// Tests all five measures, also those the kind does not draw with: a straight stair is refused for
// a landing that is not finite.
bool HeadValuesFinite(const STAIR_HEAD& p) {
    const double values[] = {p.width, p.tread, p.landing, p.distance1, p.distance2};
    for (double v : values) {
        if (!Finite(v)) return false;
    }
    return true;
}

bool MakeFrame(const STAIR_HEAD& param, double scale, Frame* f) {
    std::memcpy(f->corners, param.corners, sizeof(f->corners));
    for (const DPT& p : f->corners) {
        if (!Finite(p.x) || !Finite(p.y)) return false;
    }
    // The arrow head and the dots are sized by dividing by the scale, so zero must not get
    // through.
    if (!Finite(scale) || scale <= 0.0) return false;
    // Coinciding points would make the quotient below 0/0 and the angle NaN.
    if (!StairSecondPointAccepted(f->corners[0], f->corners[1])) return false;
    const DPT& pt1 = f->corners[0];
    // The slope's arc tangent, not the two-argument form: the working frame
    // runs from pt1 in +x whichever way pt2 lies, and a vertical near edge
    // turns by ±π/2 through the infinite quotient.
    f->angle = std::atan((f->corners[1].y - pt1.y) / (f->corners[1].x - pt1.x));
    f->depth = Distance(pt1, f->corners[3]);
    f->head = 3.0 / scale;
    for (int i = 0; i < 4; ++i) f->turned[i] = Rotate(-f->angle, pt1, f->corners[i]);
    const DPT& pt3 = f->turned[2];
    const DPT& pt4 = f->turned[3];
    f->xmin = pt3.x < pt4.x ? pt3.x : pt4.x;
    f->ymin = pt3.y < pt4.y ? pt3.y : pt4.y;
    f->down = f->turned[1].y > pt3.y;
    return true;
}

// Takes working-frame coordinates. Header, length and angle stay zero until Finish sets them, so
// lines must not leave a builder without it.
void AddLine(std::vector<LINE>* lines, double x1, double y1, double x2, double y2) {
    LINE line{};
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    lines->push_back(line);
}

void AddArea(const Frame& f, std::vector<LINE>* lines) {
    for (int i = 0; i < 4; ++i) {
        const DPT& a = f.turned[i];
        const DPT& b = f.turned[(i + 1) % 4];
        AddLine(lines, a.x, a.y, b.x, b.y);
    }
}

void AddDot(double x, double y, double radius, std::vector<CIRL>* circles) {
    CIRL dot{};
    dot.x = x;
    dot.y = y;
    dot.radius = radius;
    circles->push_back(dot);
}

// Back into the drawing's frame, the pen on every figure and the derived
// fields; refuses figures that overflowed.
bool Finish(const Frame& f, const STAIR_HEAD& param, const H_FIG& pen, StairFigures* built, StairFigures* out) {
    const DPT& pt1 = f.corners[0];
    for (LINE& line : built->lines) {
        const DPT a = Rotate(f.angle, pt1, DPT{line.x1, line.y1});
        const DPT b = Rotate(f.angle, pt1, DPT{line.x2, line.y2});
        std::memcpy(&line.header, &pen, sizeof(H_FIG));
        line.x1 = a.x;
        line.y1 = a.y;
        line.x2 = b.x;
        line.y2 = b.y;
        // Measured on the ends already turned back, so the angle is the direction in the drawing,
        // from the first end to the second.
        line.length = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
        line.angle = std::atan2(b.y - a.y, b.x - a.x);
        const double checks[] = {line.x1, line.y1, line.x2, line.y2, line.length, line.angle};
        for (double v : checks) {
            if (!Finite(v)) return false;
        }
    }
    for (CIRL& circle : built->circles) {
        const DPT c = Rotate(f.angle, pt1, DPT{circle.x, circle.y});
        std::memcpy(&circle.header, &pen, sizeof(H_FIG));
        circle.x = c.x;
        circle.y = c.y;
        circle.start = 0.0;
        circle.end = kFullCircle;
        if (!Finite(circle.x) || !Finite(circle.y) || !Finite(circle.radius)) return false;
    }
    // The record keeps its corners as given: the working frame was a copy.
    built->head = param;
    *out = std::move(*built);
    return true;
}

}  // namespace

// 70000 is kept as 70000 - 65536 = 4464 and accepted; 40000 becomes -25536 and is refused by
// StairStepsAccepted.
int16_t StairStepsAsStored(int typed) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned>(typed) & 0xFFFFu));
}

bool StairStepsAccepted(int typed) {
    return StairStepsAsStored(typed) >= 1;
}

bool StairSecondPointAccepted(const DPT& first, const DPT& second) {
    return !(first.x == second.x && first.y == second.y);
}

// The axes are tested separately, with exactly 5 still counting: from (100, 100) the point (300,
// 104) becomes (300, 100). A point near on both axes lands on the first one, which
// StairSecondPointAccepted then refuses.
DPT AlignToFirstPoint(const DPT& first, DPT point) {
    if (std::fabs(first.y - point.y) <= 5.0) point.y = first.y;
    if (std::fabs(first.x - point.x) <= 5.0) point.x = first.x;
    return point;
}

// Drops `third` onto the line of the near edge and shifts both ends by the same offset. With pt1
// (0, 0), pt2 (100, 0) and third (30, 50), t is 0.3 and the foot (30, 0), giving pt4 (0, 50) and
// pt3 (100, 50). Coinciding near points give t = 0, and both results fall on `third`.
void StairFarEdge(const DPT& pt1, const DPT& pt2, const DPT& third, DPT* pt3, DPT* pt4) {
    const double dx = pt2.x - pt1.x;
    const double dy = pt2.y - pt1.y;
    const double dd = dx * dx + dy * dy;
    const double t = dd > 0.0 ? ((third.x - pt1.x) * dx + (third.y - pt1.y) * dy) / dd : 0.0;
    const DPT foot{pt1.x + t * dx, pt1.y + t * dy};
    *pt4 = DPT{third.x + (pt1.x - foot.x), third.y + (pt1.y - foot.y)};
    *pt3 = DPT{third.x + (pt2.x - foot.x), third.y + (pt2.y - foot.y)};
}

// Needs the corners set beforehand. A depth of 4000 gives a landing of 400 and distances of 40;
// two flights of 0.45 leave a tenth of the width between them.
void SetStairDefaults(STAIR_HEAD* param) {
    DPT corners[4];
    std::memcpy(corners, param->corners, sizeof(corners));
    const double width = Distance(corners[0], corners[1]);
    const double depth = Distance(corners[0], corners[3]);
    param->area = 1;
    param->arrow = 1;
    param->width = 0.45 * width;
    param->landing = 0.1 * depth;
    param->distance1 = param->landing / 10.0;
    param->distance2 = param->landing / 10.0;
    param->steps1 = 10;
    param->steps2 = 10;
    param->tread = 250.0;
}

bool BuildStraightStair(STAIR_HEAD* param, double scale, const H_FIG& pen, StairFigures* out) {
    // Works on a copy, so the caller's width changes only after Finish has succeeded.
    STAIR_HEAD p = *param;
    if (p.steps1 < 1 || !HeadValuesFinite(p)) return false;
    Frame f;
    if (!MakeFrame(p, scale, &f)) return false;
    p.width = Distance(f.corners[0], f.corners[1]);

    StairFigures built;
    const int steps = p.steps1;
    built.lines.reserve(static_cast<size_t>(steps) + 7);
    if (p.area == 1) AddArea(f, &built.lines);
    const double w = p.width;
    for (int i = 0; i < steps; ++i) {
        // Treads are laid from the far edge towards the near one. With depth 3000, distance1 30
        // and ten treads of 250, the depths run from 2970 down to 2970 - 9 * 250 = 720.
        const double y = f.Y(f.depth - p.distance1 - i * p.tread);
        AddLine(&built.lines, f.xmin, y, f.xmin + w, y);
    }
    if (p.arrow == 1) {
        const double c = f.xmin + w / 2.0;
        const double y0 = f.Y(f.depth - p.distance1);
        const double y1 = f.Y(f.depth - p.distance1 - (steps - 1) * p.tread);
        const double sign = f.down ? 1.0 : -1.0;
        const double h = f.head;
        AddDot(c, y0, 0.4 / scale, &built.circles);
        AddLine(&built.lines, c, y0, c, y1);
        // The shaft ends nearer the near edge, so both head strokes must point back towards the
        // far edge, 15 degrees either side of the shaft. The sine is negative for both angles, and
        // `sign` flips it when depth grows with y.
        const double a1 = kArrowHeadAngle - kHalfPi;
        const double a2 = kThreeHalvesPi - kArrowHeadAngle;
        AddLine(&built.lines, c, y1, c + h * std::cos(a1), y1 + sign * h * std::sin(a1));
        AddLine(&built.lines, c, y1, c + h * std::cos(a2), y1 + sign * h * std::sin(a2));
    }
    if (!Finish(f, p, pen, &built, out)) return false;
    param->width = p.width;
    return true;
}

bool BuildTurnBackStair(const STAIR_HEAD& param, double scale, const H_FIG& pen, StairFigures* out) {
    const STAIR_HEAD& p = param;
    if (p.steps1 < 1 || p.steps2 < 1 || !HeadValuesFinite(p)) return false;
    Frame f;
    if (!MakeFrame(p, scale, &f)) return false;
    const double big_w = Distance(f.corners[0], f.corners[1]);
    const double w = p.width;
    const double tread = p.tread;
    const double landing = p.landing;
    const double dist1 = p.distance1;
    const double dist2 = p.distance2;

    StairFigures built;
    built.lines.reserve(static_cast<size_t>(p.steps1) + static_cast<size_t>(p.steps2) + 13);
    if (p.area == 1) AddArea(f, &built.lines);
    // A flight of n treads spans n - 1 intervals. With ten treads of 250, landing 400 and both
    // distances 40, s1 is 2250, the farthest tread lies at 2690 and k at 2730.
    const double s1 = (p.steps1 - 1) * tread;
    const double s2 = (p.steps2 - 1) * tread;
    const double k = landing + dist1 + dist2 + s1;

    // The space between the flights, from the landing to dist1 beyond the
    // first flight's farthest tread.
    const double left = f.xmin + w;
    const double right = f.xmin + big_w - w;
    AddLine(&built.lines, left, f.Y(k), right, f.Y(k));
    AddLine(&built.lines, right, f.Y(k), right, f.Y(landing));
    AddLine(&built.lines, right, f.Y(landing), left, f.Y(landing));
    AddLine(&built.lines, left, f.Y(landing), left, f.Y(k));

    // The first flight runs along pt1's side, whichever end of the near
    // edge lies left in the working frame.
    const DPT far_corner{f.xmin, f.ymin};
    // The far corner at xmin is nearer to whichever near end lies on the left. If that is pt2, a
    // width of 2000 with flights of 900 puts the first flight at xmin + 1100 and the second at
    // xmin.
    const bool pt1_right = Distance(far_corner, f.turned[1]) < Distance(far_corner, f.turned[0]);
    const double x1 = pt1_right ? f.xmin + big_w - w : f.xmin;
    const double x2 = pt1_right ? f.xmin : f.xmin + big_w - w;
    for (int i = 0; i < p.steps1; ++i) {
        const double y = f.Y(landing + dist2 + s1 - i * tread);
        AddLine(&built.lines, x1, y, x1 + w, y);
    }
    for (int j = 0; j < p.steps2; ++j) {
        const double y = f.Y(landing + dist2 + j * tread);
        AddLine(&built.lines, x2, y, x2 + w, y);
    }
    if (p.arrow == 1) {
        const double c1 = x1 + w / 2.0;
        const double c2 = x2 + w / 2.0;
        const double start = f.Y(landing + dist2 + s1);
        // The arrow comes down the first flight, crosses at half the landing's depth and goes out
        // along the second.
        const double across = f.Y(landing / 2.0);
        const double end = f.Y(landing + dist2 + s2);
        const double sign = f.down ? 1.0 : -1.0;
        const double h = f.head;
        AddDot(c1, start, 0.5 / scale, &built.circles);
        AddLine(&built.lines, c1, start, c1, across);
        AddLine(&built.lines, c1, across, c2, across);
        AddLine(&built.lines, c2, across, c2, end);
        // This shaft ends running away from the near edge, the reverse of the straight stair, so
        // the angles here have a positive sine and the strokes again point back along the shaft.
        const double a1 = kHalfPi - kArrowHeadAngle;
        const double a2 = kArrowHeadAngle + kHalfPi;
        AddLine(&built.lines, c2, end, c2 + h * std::cos(a1), end + sign * h * std::sin(a1));
        AddLine(&built.lines, c2, end, c2 + h * std::cos(a2), end + sign * h * std::sin(a2));
    }
    return Finish(f, p, pen, &built, out);
}
