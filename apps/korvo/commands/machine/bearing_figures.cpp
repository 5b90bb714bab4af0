#include "machine/bearing_figures.h"

#include <cmath>
#include <cstring>

#include "geomkit/geometry.h"
#include "machine/three_point_arc.h"
#include "math/pi.h"

namespace bearing_figures {

using part_figures::Figures;
using part_figures::MakeArc;
using part_figures::MakeLine;

const char* const kKindNames[kKinds] = {
    "深溝玉軸受",         "アンギュラ玉軸受",   "高速アンギュラ玉軸受", "円筒コロ（N）軸受",
    "円筒コロ（NF）軸受", "円筒コロ（NJ）軸受", "円筒コロ（NU）軸受",   "自動調芯コロ軸受",
    "自動調芯玉軸受",     "単列スラスト玉軸受", "針状コロ（NA）軸受",
};

namespace {

// The angles as bearings have always been drawn with them (14 digits).
constexpr double k90 = korvo_math::kPi / 2;
constexpr double k180 = korvo_math::kPi;

enum Value { kL1, kL2, kL3, kR1, kW1, kW2, kW3, kW4, kR2, kL4 };
constexpr bool kUses[kKinds][10] = {
    // L1    L2    L3     R1    W1     W2     W3     W4     R2     L4
    {true, true, false, true, true, false, false, false, true, false},
    {true, true, false, true, true, false, false, false, true, false},
    {true, true, false, true, true, true, false, false, true, false},
    {true, true, true, true, true, true, false, false, false, true},
    {true, true, true, true, true, true, true, false, false, true},
    {true, true, true, true, true, true, true, false, false, true},
    {true, true, true, true, true, true, false, false, false, true},
    {true, true, true, true, true, true, true, false, true, true},
    {true, true, false, true, true, true, false, false, true, false},
    {true, true, true, true, false, false, false, false, true, true},
    {true, true, true, true, true, false, false, false, false, true},
};

int KindOf(const B_PART& r) { return part_figures::KindIndex(r, kKindNames, kKinds); }

struct Values {
    double l1, l2, l3, l4, r1, r2, w1, w2, w3;
    double a, b;  // half the width and half the height
};

struct Pen {
    Figures* out;
    void Line(double x1, double y1, double x2, double y2) const { out->Add(MakeLine(x1, y1, x2, y2, 2)); }
    void Line(const DPT& p, const DPT& q) const { Line(p.x, p.y, q.x, q.y); }
    // A corner arc or a ball: left out without a radius.
    void Arc(double x, double y, double r, double start, double end) const {
        if (r > 0) out->Add(MakeArc(x, y, r, start, end, 2));
    }
};

void Outline(const Values& v, const Pen& p) {
    const double a = v.a, b = v.b, r = v.r1;
    p.Line(-a + r, b, a - r, b);
    p.Line(a, b - r, a, -b + r);
    p.Line(-a + r, -b, a - r, -b);
    p.Line(-a, b - r, -a, -b + r);
    p.Arc(-a + r, b - r, r, k90, k180);
    p.Arc(a - r, b - r, r, 0, k90);
    p.Arc(-a + r, -b + r, r, k180, -k90);
    p.Arc(a - r, -b + r, r, -k90, 0);
}

CIRL Ball(const Values& v) { return MakeArc(0, 0, v.r2, 0, 0, 2); }

double Distance(const DPT& p, double x, double y) { return std::hypot(p.x - x, p.y - y); }

// A raceway line at height y from xl to xr, cut where the ball crosses it.
struct Raceway {
    double xl, xr, y;
    int count;
    DPT p0, p1;
    bool whole_drawn = false;

    Raceway(double left, double right, double height, const CIRL& ball) : xl(left), xr(right), y(height) {
        const LINE segment = MakeLine(xl, y, xr, y);
        DPT found[6] = {};
        count = ball.radius > 0 ? PtCrsLineCircle(&segment, &ball, found) : 0;
        p0 = found[0];
        // A line that touches the ball meets it at one point.
        p1 = count >= 2 ? found[1] : found[0];
    }
    // The point nearer to (x, y) of the two; p1 when both are as near.
    DPT Nearer(double x) const { return Distance(p0, x, y) < Distance(p1, x, y) ? p0 : p1; }
    // The part from the left face to the ball, or the whole line once.
    void Left(const Pen& p) {
        if (count == 0) return Whole(p);
        p.Line(DPT{xl, y}, Nearer(xl));
    }
    void Right(const Pen& p) {
        if (count == 0) return Whole(p);
        p.Line(Nearer(xr), DPT{xr, y});
    }
    // A line the ball does not reach, drawn once in place of its parts.
    void Whole(const Pen& p) {
        if (!whole_drawn) p.Line(xl, y, xr, y);
        whole_drawn = true;
    }
    // Both parts from one crossing (the thrust bearing): the right part
    // starts where the left one did not end; the whole line once without.
    void Both(const Pen& p) const {
        if (count == 0) return p.Line(xl, y, xr, y);
        const bool left_to_p0 = Distance(p0, xl, y) < Distance(p1, xl, y);
        p.Line(DPT{xl, y}, left_to_p0 ? p0 : p1);
        p.Line(left_to_p0 ? p1 : p0, DPT{xr, y});
    }
};

void DeepGrooveBall(const Values& v, const Pen& p) {
    Outline(v, p);
    const CIRL ball = Ball(v);
    p.Arc(0, 0, v.r2, 0, 0);
    for (double y : {v.w1 / 2, -v.w1 / 2}) {
        Raceway r(-v.a, v.a, y, ball);
        r.Left(p);
        r.Right(p);
    }
}

void AngularBall(const Values& v, const Pen& p) {
    Outline(v, p);
    const CIRL ball = Ball(v);
    p.Arc(0, 0, v.r2, 0, 0);
    p.Line(-v.a, -v.r2, 0, -v.r2);
    Raceway(-v.a, v.a, v.w1 - v.r2, ball).Left(p);
    p.Line(0, v.r2, v.a, v.r2);
    Raceway(-v.a, v.a, v.r2 - v.w1, ball).Right(p);
}

void HighSpeedAngularBall(const Values& v, const Pen& p) {
    Outline(v, p);
    const CIRL ball = Ball(v);
    p.Arc(0, 0, v.r2, 0, 0);
    Raceway(-v.a, v.a, v.w1 / 2, ball).Left(p);
    Raceway(-v.a, v.a, -v.w1 / 2, ball).Left(p);
    p.Line(0, v.r2, v.a, v.r2);
    Raceway(-v.a, v.a, v.r2 - v.w2, ball).Right(p);
}

void Roller(const Values& v, const Pen& p) {
    const double x = v.l3 / 2, y = v.l4 / 2;
    p.Line(-x, y, x, y);
    p.Line(x, y, x, -y);
    p.Line(x, -y, -x, -y);
    p.Line(-x, -y, -x, y);
}

void CylindricalRollerN(const Values& v, const Pen& p) {
    Outline(v, p);
    Roller(v, p);
    const double a = v.a, x = v.l3 / 2, y = v.l4 / 2;
    p.Line(-a, y + v.w2 - v.w1, -x, y);
    p.Line(-a, y - v.w1, -x, y - v.w1);
    p.Line(a, y + v.w2 - v.w1, x, y);
    p.Line(a, y - v.w1, x, y - v.w1);
}

void CylindricalRollerNF(const Values& v, const Pen& p) {
    Outline(v, p);
    Roller(v, p);
    const double a = v.a, x = v.l3 / 2, y = v.l4 / 2;
    p.Line(-a, y + v.w3 - v.w2, -x, y);
    p.Line(-a, y - v.w2, -x, y - v.w2);
    p.Line(x, v.w1 / 2, a, v.w1 / 2);
    p.Line(x, -v.w1 / 2, a, -v.w1 / 2);
}

// Every figure turned about the origin as the drawing turns figures: the
// lines' ends with their direction, the arcs' centres with their angles
// taken anew from the turned ends.
void TurnAll(double angle, Figures* f) {
    if (std::cos(angle) == 1.0) return;
    const DPT origin{0, 0};
    for (int k = 0; k < f->line_count; ++k) {
        LINE& l = f->lines[k];
        const DPT s0{l.x1, l.y1}, e0{l.x2, l.y2};
        const DPT s = PtRotate(angle, &origin, &s0), e = PtRotate(angle, &origin, &e0);
        l.x1 = s.x;
        l.y1 = s.y;
        l.x2 = e.x;
        l.y2 = e.y;
        l.angle = l.angle + angle;
    }
    for (int k = 0; k < f->circle_count; ++k) {
        CIRL& c = f->circles[k];
        const DPT centre0{c.x, c.y};
        const DPT start0{c.x + c.radius * std::cos(c.start), c.y + c.radius * std::sin(c.start)};
        const DPT end0{c.x + c.radius * std::cos(c.end), c.y + c.radius * std::sin(c.end)};
        const DPT centre = PtRotate(angle, &origin, &centre0);
        const DPT start = PtRotate(angle, &origin, &start0), end = PtRotate(angle, &origin, &end0);
        const bool whole = c.start == c.end;
        c.x = centre.x;
        c.y = centre.y;
        if (!whole) {
            c.start = std::atan2(start.y - centre.y, start.x - centre.x);
            c.end = std::atan2(end.y - centre.y, end.x - centre.x);
        }
    }
}

// The arc through (a, 0), (-a, 0) and (0, top), over the top; false when
// the three points lie on one line.
bool RacewayArc(const Values& v, double top, CIRL* arc) {
    if (ArcFrom3Points(v.a, 0, -v.a, 0, 0, top, arc) == 0) return false;
    arc->header.line_width = 2;
    return std::isfinite(arc->x) && std::isfinite(arc->y) && arc->radius > 0;
}

// The first crossing of `side` with `arc`; the side kept whole without.
void EndOnArc(LINE* side, const CIRL& arc) {
    DPT found[6] = {};
    if (PtCrsLineCircle(side, &arc, found) > 0) {
        side->x2 = found[0].x;
        side->y2 = found[0].y;
    }
}

bool SelfAligningRoller(const Values& v, const Pen& p) {
    Figures* f = p.out;
    Outline(v, p);
    const int first_line = f->line_count, first_circle = f->circle_count;
    CIRL arc{};
    if (!RacewayArc(v, v.w3, &arc)) return false;
    f->Add(arc);
    const DPT centre{arc.x, arc.y};
    const double t = v.r2 / 2 / 180 * k180;
    const DPT middle{0, v.w3};
    const DPT below{middle.x, middle.y - v.l4};
    LINE inner[2], outer[2];
    for (int side = 0; side < 2; ++side) {
        const double turn = side == 0 ? t : -t;
        const DPT from = PtRotate(turn, &centre, &below), to = PtRotate(turn, &centre, &middle);
        inner[side] = MakeLine(from.x, from.y, to.x, to.y, 2);
        const double direction = std::atan2(to.y - from.y, to.x - from.x);
        inner[side].angle = direction;
        f->Add(inner[side]);
        const double across = side == 0 ? direction + k90 : direction - k90;
        const DPT o{v.l3 * std::cos(across), v.l3 * std::sin(across)};
        outer[side] = MakeLine(from.x + o.x, from.y + o.y, to.x + o.x, to.y + o.y, 2);
        EndOnArc(&outer[side], arc);
        f->Add(outer[side]);
        p.Line(from.x + o.x, from.y + o.y, from.x, from.y);
    }
    // The inner raceway between the rollers' inner sides.
    const LINE inner_raceway = MakeLine(-v.a, -v.w2, v.a, -v.w2);
    DPT k1[4] = {}, k2[4] = {};
    PtCrsLineLine(&inner[0], &inner_raceway, k1);
    PtCrsLineLine(&inner[1], &inner_raceway, k2);
    p.Line(k1[0], k2[0]);
    // The lower line, cut by the rollers' outer sides.
    const double y = -v.w2 - v.w1;
    const LINE lower = MakeLine(-v.a, y, v.a, y);
    DPT g1[4] = {}, g2[4] = {};
    PtCrsLineLine(&outer[0], &lower, g1);
    if (PtCrsLineLine(&outer[1], &lower, g2) != 0) {
        p.Line(DPT{-v.a, y}, g1[0]);
        p.Line(DPT{v.a, y}, g2[0]);
    } else {
        p.Line(-v.a, y, v.a, y);
    }
    if (f->line_count < 5) return false;
    const double d = -(v.w3 + f->lines[f->line_count - 5].y1) / 2;
    for (int k = first_line; k < f->line_count; ++k) {
        f->lines[k].y1 = f->lines[k].y1 + d;
        f->lines[k].y2 = f->lines[k].y2 + d;
    }
    for (int k = first_circle; k < f->circle_count; ++k) f->circles[k].y = f->circles[k].y + d;
    return true;
}

bool SelfAligningBall(const Values& v, const Pen& p) {
    Figures* f = p.out;
    Outline(v, p);
    CIRL arc{};
    if (!RacewayArc(v, v.w2, &arc)) return false;
    const int first_circle = f->circle_count;
    f->Add(arc);
    const double r = arc.radius;
    // The balls touch the raceway arc from inside.
    auto touching_y = [&](double x) {
        const double c = (x - arc.x) * (x - arc.x) + arc.y * arc.y - (v.r2 - r) * (v.r2 - r);
        return (2 * arc.y + std::sqrt(4 * arc.y * arc.y - 4 * c)) / 2;
    };
    CIRL balls[2] = {MakeArc(-v.a + v.r2, 0, v.r2, 0, 0, 2), MakeArc(v.a - v.r2, 0, v.r2, 0, 0, 2)};
    for (CIRL& ball : balls) ball.y = touching_y(ball.x);
    for (const CIRL& ball : balls) f->Add(ball);
    const double d = -balls[1].y;
    for (int k = first_circle; k < f->circle_count; ++k) f->circles[k].y = f->circles[k].y + d;
    for (CIRL& ball : balls) ball.y = ball.y + d;
    const double y = d - v.w1;
    const LINE inner = MakeLine(-v.a, y, v.a, y);
    DPT left[6] = {}, right[6] = {};
    const int on_left = PtCrsLineCircle(&inner, &balls[0], left);
    const int on_right = PtCrsLineCircle(&inner, &balls[1], right);
    if (on_left == 2 && on_right == 2) {
        p.Line(DPT{-v.a, y}, left[1]);
        p.Line(left[0], right[1]);
        p.Line(right[0], DPT{v.a, y});
    } else {
        p.Line(-v.a, y, v.a, y);
    }
    return true;
}

void ThrustBall(const Values& v, const Pen& p) {
    Figures* f = p.out;
    const double a = v.a, r = v.r1, h = v.l3 / 2, l2 = v.l2;
    p.Line(-a + r, h + l2, a - r, h + l2);
    p.Line(a, h + l2 - r, a, h);
    p.Line(-a, h + l2 - r, -a, h);
    p.Arc(-a + r, h + l2 - r, r, k90, k180);
    p.Arc(a - r, h + l2 - r, r, 0, k90);
    p.Line(-a, -h, -a, -h - l2 + r);
    p.Line(a, -h, a, -h - l2 + r);
    p.Line(-a + r, -h - l2, a - r, -h - l2);
    p.Arc(-a + r, -h - l2 + r, r, k180, -k90);
    p.Arc(a - r, -h - l2 + r, r, -k90, 0);
    for (int k = 0; k < f->line_count; ++k) {
        f->lines[k].x1 = f->lines[k].x1 + v.l4;
        f->lines[k].x2 = f->lines[k].x2 + v.l4;
    }
    for (int k = 0; k < f->circle_count; ++k) f->circles[k].x = f->circles[k].x + v.l4;
    const CIRL ball = Ball(v);
    p.Arc(0, 0, v.r2, 0, 0);
    Raceway(-a + v.l4, a + v.l4, h, ball).Both(p);
    Raceway(-a + v.l4, a + v.l4, -h, ball).Both(p);
}

void NeedleRollerNA(const Values& v, const Pen& p) {
    Outline(v, p);
    const double a = v.a, x = v.l3 / 2, y = v.l4 / 2;
    p.Line(-x, y, x, y);
    p.Line(x, y, x, -y);
    p.Line(a, -y, -a, -y);
    p.Line(-x, -y, -x, y);
    p.Line(-a, -y + v.w1, -x, -y + v.w1);
    p.Line(x, -y + v.w1, a, -y + v.w1);
}

}  // namespace

std::string StemOf(const char* name) { return part_figures::NumberedStem(name, kKindNames, kKinds, "zikuuke"); }

bool Uses(const B_PART& record, int value) {
    const int kind = KindOf(record);
    return kind >= 0 && value >= 0 && value < 10 && kUses[kind][value];
}

bool Build(const B_PART& record, Figures* out) {
    const int kind = KindOf(record);
    if (kind < 0) return false;
    const part_figures::Values values(record);
    const double* x = values.v;
    for (int k = 0; k < 10; ++k) {
        if (kUses[kind][k] && !std::isfinite(x[k])) return false;
    }
    Values v{x[kL1], x[kL2], x[kL3], x[kL4], x[kR1], x[kR2], x[kW1], x[kW2], x[kW3], x[kL1] / 2, x[kL2] / 2};
    const Pen p{out};
    bool built = true;
    switch (kind + 1) {
        case 1: DeepGrooveBall(v, p); break;
        case 2: AngularBall(v, p); break;
        case 3: HighSpeedAngularBall(v, p); break;
        case 4: CylindricalRollerN(v, p); break;
        case 5: CylindricalRollerNF(v, p); break;
        case 6:
            CylindricalRollerNF(v, p);
            TurnAll(-k180, out);
            break;
        case 7:
            CylindricalRollerN(v, p);
            TurnAll(k180, out);
            break;
        case 8: built = SelfAligningRoller(v, p); break;
        case 9: built = SelfAligningBall(v, p); break;
        case 10: ThrustBall(v, p); break;
        case 11: NeedleRollerNA(v, p); break;
    }
    out->reference = DPT{0, 0};
    return built && !out->failed;
}

}  // namespace bearing_figures
