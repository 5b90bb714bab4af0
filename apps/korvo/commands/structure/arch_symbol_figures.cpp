/*
 * Works out symbol geometry as plain values: every builder fills arrays or records supplied by the
 * caller or returns a result, and no state is kept between calls. Most figures rest on the same
 * few steps, with MakeLine joining points and Rotated, MoveLine, TurnLine and FootOn placing them.
 * BuildMark works about the origin, leaving the caller to carry the mark to its place.
 * FitBraceToWall expects the three lines as BraceTriangle left them, while FittingFrame supplies
 * faces in the order that CentreLine and CrossAxisFoot rely on.
 */
#include "structure/arch_symbol_figures.h"
#include "math/pi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace arch_symbol_figures {

namespace {

constexpr double kPi = korvo_math::kPiExact;

DPT Mid(const DPT& a, const DPT& b) { return DPT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }
DPT Start(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT End(const LINE& l) { return DPT{l.x2, l.y2}; }

// A text of the record, at most its 100 bytes.
int TextLength(const char* text) { return static_cast<int>(strnlen(text, sizeof(B_SIGN::texts[0]))); }

}  // namespace

// A positive angle turns from the x axis towards the y axis: (1, 0) turned by π/2 about (0, 0)
// becomes (0, 1).
DPT Rotated(const DPT& p, double angle, const DPT& about) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.x - about.x, dy = p.y - about.y;
    return DPT{about.x + dx * c - dy * s, about.y + dx * s + dy * c};
}

LINE TurnLine(const LINE& l, double angle, const DPT& about) {
    LINE out = l;
    const DPT a = Rotated(Start(l), angle, about), b = Rotated(End(l), angle, about);
    out.x1 = a.x;
    out.y1 = a.y;
    out.x2 = b.x;
    out.y2 = b.y;
    // The sum is not wrapped, so repeated turns can take the field past 2π. The length field comes
    // over with the copy, since a turn does not change it.
    out.angle = l.angle + angle;
    return out;
}

LINE MoveLine(const LINE& l, double dx, double dy) {
    LINE out = l;
    out.x1 += dx;
    out.y1 += dy;
    out.x2 += dx;
    out.y2 += dy;
    return out;
}

LINE MakeLine(const H_FIG& pen, const DPT& a, const DPT& b) {
    LINE l{};
    l.header = pen;
    l.x1 = a.x;
    l.y1 = a.y;
    l.x2 = b.x;
    l.y2 = b.y;
    return l;
}

DPT FootOn(const LINE& l, const DPT& p) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len2 = dx * dx + dy * dy;
    // Without this test a line of no length would divide zero by zero below.
    if (len2 == 0) return Start(l);
    // t is the foot's place along l, 0 at the start and 1 at the end. It is not clamped: for l
    // from (0, 0) to (10, 0) and p = (15, 4), t is 1.5 and the foot is (15, 0), beyond the end.
    const double t = ((p.x - l.x1) * dx + (p.y - l.y1) * dy) / len2;
    return DPT{l.x1 + t * dx, l.y1 + t * dy};
}

// ---- Fitting and opening marks ----

double MarkTextHeight(int kind, double r, int n) {
    const double nn = static_cast<double>(n) * n;
    // The outer corner of the widest band is (n·q/2, 1.5q), and setting its distance from the
    // centre to r gives this height. With r = 100 and n = 4, q = sqrt(10000 / 6.25) = 40 and the
    // corner is (80, 60), which is 100 away. A fitting mark's outer corner is (n·q/2, q) instead,
    // hence the 1 in place of 9/4.
    if (kind == kOpeningMark) return std::sqrt(r * r / ((nn + 9) / 4));
    return std::sqrt(r * r / (nn / 4 + 1));
}

bool BuildMark(int kind, const B_SIGN& record, double r, double angle, const H_FIG& pen, int16_t font,
               SymbolFigures* out) {
    if (out == nullptr || (kind != kFittingMark && kind != kOpeningMark)) return false;
    *out = SymbolFigures{};
    const int texts = kind == kFittingMark ? 2 : 3;
    int widths[kMaxTexts] = {};
    int n = 0;
    for (int i = 0; i < texts; ++i) {
        widths[i] = TextLength(record.texts[i]);
        // The longest text sets one height for all the bands. Widths are counted in bytes, each
        // taken as half...
        n = std::max(n, widths[i]);
    }
    const double q = MarkTextHeight(kind, r, n);
    const DPT origin{0, 0};

    CIRL& circle = out->circles[0];
    circle.header = pen;
    circle.radius = r;
    circle.end = 2 * kPi;
    out->circle_count = 1;

    auto turned = [&](double x1, double y1, double x2, double y2) {
        return MakeLine(pen, Rotated(DPT{x1, y1}, angle, origin), Rotated(DPT{x2, y2}, angle, origin));
    };
    if (kind == kFittingMark) {
        out->lines[0] = turned(-r, 0, r, 0);
        out->lines[0].length = 2 * r;
        out->line_count = 1;
    } else {
        // Half the length of a chord at height q/2. With r = 100 and q = 40 it is sqrt(10000 -
        // 400), about 98. The chords lie on the borders of the middle band, so they must use the
        // same q as the texts.
        const double h = std::sqrt(std::max(0.0, r * r - q * q / 4));
        out->lines[0] = turned(-h, -q / 2, h, -q / 2);
        out->lines[1] = turned(-h, q / 2, h, q / 2);
        out->line_count = 2;
    }

    // The bands' tops and bottoms, text by text.
    static constexpr double kFittingBands[2][2] = {{1, 0}, {0, -1}};
    static constexpr double kOpeningBands[3][2] = {{1.5, 0.5}, {0.5, -0.5}, {-0.5, -1.5}};
    // Pulls each text box in by a tenth of the height on every side, which keeps the letters off
    // the dividing lines and the circle.
    const double inset = q / 10;
    for (int i = 0; i < texts; ++i) {
        const double top = q * (kind == kFittingMark ? kFittingBands[i][0] : kOpeningBands[i][0]);
        const double bottom = q * (kind == kFittingMark ? kFittingBands[i][1] : kOpeningBands[i][1]);
        const double half = widths[i] * q / 2;
        S_WORD& w = out->texts[i];
        w.header.group = pen.group;
        w.header.layer = pen.layer;
        w.header.colour = pen.colour;
        w.header.font = font;
        // The corners run top left, top right, bottom right, bottom left as seen before the turn.
        // They are turned about the same origin and by the same angle as the lines, so texts and
        // lines stay together.
        w.c1 = Rotated(DPT{-half + inset, top - inset}, angle, origin);
        w.c2 = Rotated(DPT{half - inset, top - inset}, angle, origin);
        w.c3 = Rotated(DPT{half - inset, bottom + inset}, angle, origin);
        w.c4 = Rotated(DPT{-half + inset, bottom + inset}, angle, origin);
        w.height = 0.9 * q;
        w.width = 0.9 * q;
        w.angle = angle;
        std::memcpy(w.text, record.texts[i], static_cast<size_t>(widths[i]));
        // widths[i] can equal the full size of the record's field, which then has no terminator of
        // its own, so one is written here.
        w.text[widths[i]] = '\0';
    }
    out->text_count = texts;
    return true;
}

// Both faces run the same way, P0→P1 and P3→P2. CentreLine needs this: if one face were reversed,
// the two midpoints of a rectangle would fall together and the centre line would have no length.
void FittingFrame(const DPT corners[4], LINE out[4]) {
    const H_FIG none{};
    out[0] = MakeLine(none, corners[0], corners[1]);
    out[1] = MakeLine(none, corners[3], corners[2]);
    out[2] = MakeLine(none, corners[0], corners[3]);
    out[3] = MakeLine(none, corners[1], corners[2]);
}

LINE CentreLine(const LINE& l0, const LINE& l1) {
    return MakeLine(H_FIG{}, Mid(Start(l0), Start(l1)), Mid(End(l0), End(l1)));
}

DPT CrossAxisFoot(const LINE& l0, const LINE& l1, const DPT& b) {
    const double phi = std::atan2(l0.y2 - l0.y1, l0.x2 - l0.x1);
    const double len = std::hypot(l0.x2 - l0.x1, l0.y2 - l0.y1);
    const DPT c = Mid(Start(l0), End(l1));
    // Only the direction of this axis matters, since FootOn uses the whole carrying line; len
    // merely keeps the two points apart. For faces (0, 0)→(10, 0) and (0, 4)→(10, 4), c is (5, 2),
    // and b = (7, 3) lines up at (5, 3).
    const DPT from{c.x + len * std::cos(phi + kPi / 2), c.y + len * std::sin(phi + kPi / 2)};
    const DPT to{c.x + len * std::cos(phi - kPi / 2), c.y + len * std::sin(phi - kPi / 2)};
    return FootOn(MakeLine(H_FIG{}, from, to), b);
}

// ---- The other symbols ----

CIRL ThroughPillarRing(const H_FIG& pen, const DPT& centre, double a) {
    CIRL c{};
    c.header = pen;
    c.x = centre.x;
    c.y = centre.y;
    c.radius = a;
    return c;
}

void BraceTriangle(const H_FIG& pen, const DPT& b, double a, LINE out[3]) {
    const DPT t{b.x, b.y + a};
    // With b at the origin and a = 100, the apex is (0, 100), p1 is about (86.6, -50) and p2 about
    // (-86.6, -50).
    const DPT p1 = Rotated(t, -2 * kPi / 3, b), p2 = Rotated(t, 2 * kPi / 3, b);
    out[0] = MakeLine(pen, t, p1);
    out[1] = MakeLine(pen, p1, p2);
    out[2] = MakeLine(pen, p2, t);
}

void FitBraceToWall(const DPT& b, double a, double g, const LINE& w0, const LINE& w1, LINE lines[3]) {
    // Onto the nearer face.
    const DPT f0 = FootOn(w0, b), f1 = FootOn(w1, b);
    const bool near0 = std::hypot(f0.x - b.x, f0.y - b.y) < std::hypot(f1.x - b.x, f1.y - b.y);
    const DPT foot = near0 ? f0 : f1;
    const double ox = foot.x - b.x, oy = foot.y - b.y;
    const DPT centre = foot;
    for (int k = 0; k < 3; ++k) lines[k] = MoveLine(lines[k], ox, oy);
    // Along the wall.
    const double psi = std::atan2(w0.y2 - w0.y1, w0.x2 - w0.x1);
    for (int k = 0; k < 3; ++k) {
        lines[k] = TurnLine(lines[k], psi, centre);
        // The triangle starts apex up, so after the turn by psi its apex points to the left of
        // w0's direction. The half turn points it the opposite way when w0 is the nearer face.
        if (near0) lines[k] = TurnLine(lines[k], kPi, centre);
    }
    // The faces pushed apart by the gap.
    auto unit = [](const DPT& from, const DPT& to) {
        const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
        return len == 0 ? DPT{0, 0} : DPT{dx / len, dy / len};
    };
    // The push runs from one face's start to the other's, so it is square to the wall only when
    // the starts stand opposite each other. Starts that coincide give a zero vector and no push.
    const DPT u0 = unit(Start(w1), Start(w0));
    const LINE m0 = MoveLine(w0, u0.x * g, u0.y * g);
    const DPT u1 = unit(Start(m0), Start(w1));
    const LINE m1 = MoveLine(w1, u1.x * g, u1.y * g);
    // The apex onto the face it reaches.
    const DPT apex = Start(lines[0]);
    const DPT h0 = FootOn(m0, apex), h1 = FootOn(m1, apex);
    const double d0 = std::hypot(h0.x - apex.x, h0.y - apex.y);
    // Take w0 on y = 0 running towards +x, w1 on y = -4, a = 10, g = 1 and b nearer to w0. The
    // apex is then at y = -10 and the pushed face m0 at y = 1, so d0 = 11 = a + g and h0 is taken.
    // The triangle moves up by 11, leaving its apex on y = 1 and its body outside the wall.
    const DPT to = std::fabs(d0 - (a + g)) <= 0.001 ? h0 : h1;
    for (int k = 0; k < 3; ++k) lines[k] = MoveLine(lines[k], to.x - apex.x, to.y - apex.y);
}

void BreakLine(const H_FIG& pen, const DPT& p, double a, double b, double c, LINE out[5]) {
    const double x = p.x, y = p.y;
    // With p at the origin, a = 60, b = 12 and c = 10, the straight runs are -30 to -6 and 6 to
    // 30, and the zigzag goes (-6, 0), (-2, 5), (2, -5), (6, 0).
    out[0] = MakeLine(pen, DPT{x - a / 2, y}, DPT{x - b / 2, y});
    out[1] = MakeLine(pen, DPT{x + b / 2, y}, DPT{x + a / 2, y});
    out[2] = MakeLine(pen, DPT{x - b / 2, y}, DPT{x - b / 6, y + c / 2});
    out[3] = MakeLine(pen, DPT{x - b / 6, y + c / 2}, DPT{x + b / 6, y - c / 2});
    out[4] = MakeLine(pen, DPT{x + b / 6, y - c / 2}, DPT{x + b / 2, y});
}

void Arrow(const H_FIG& pen, const DPT& p, double a, double b, double c, double d, LINE out[7]) {
    const double x = p.x, y = p.y;
    // The tip points towards -x and the shaft runs towards +x. With p at the origin, a = 30, b =
    // 50, c = 40 and d = 20, the tip is (-30, 0), the head's corners are (0, ±20) and the shaft
    // ends at x = 50 with y = ±10.
    const DPT ends[7][2] = {
        {{x - a, y}, {x, y + c / 2}},         {{x, y + c / 2}, {x, y + d / 2}},
        {{x, y + d / 2}, {x + b, y + d / 2}}, {{x + b, y + d / 2}, {x + b, y - d / 2}},
        {{x - a, y}, {x, y - c / 2}},         {{x, y - c / 2}, {x, y - d / 2}},
        {{x, y - d / 2}, {x + b, y - d / 2}},
    };
    for (int k = 0; k < 7; ++k) {
        out[k] = MakeLine(pen, ends[k][0], ends[k][1]);
        const double dx = ends[k][1].x - ends[k][0].x, dy = ends[k][1].y - ends[k][0].y;
        out[k].length = std::hypot(dx, dy);
        out[k].angle = std::atan2(dy, dx);
    }
}

void Compass(const H_FIG& pen, const DPT& p, double a, LINE lines[3], CIRL* circle) {
    const double r = a / 2;
    *circle = ThroughPillarRing(pen, p, r);
    // The chord 0.875 of the radius below the centre, cut with the circle.
    const double y = p.y - 0.875 * r;
    // Half the chord, which puts i1 and i2 on the circle: for r = 100 the chord is at 87.5 below
    // the centre and s is about 48.4.
    const double s = std::sqrt(std::max(0.0, r * r - (0.875 * r) * (0.875 * r)));
    const DPT apex{p.x, p.y + r}, i1{p.x - s, y}, i2{p.x + s, y};
    lines[0] = MakeLine(pen, apex, i1);
    lines[1] = MakeLine(pen, apex, i2);
    lines[2] = MakeLine(pen, i1, i2);
}

DPT CatchToAxes(const DPT& first, DPT q, double reach) {
    // The two tests are independent, so both can apply. With first at (0, 0) and a reach of 20,
    // (300, 12) becomes (300, 0), while (15, 12) becomes first itself and leaves the caller no
    // direction.
    if (std::fabs(q.y - first.y) <= reach) q.y = first.y;
    if (std::fabs(q.x - first.x) <= reach) q.x = first.x;
    return q;
}

}  // namespace arch_symbol_figures
