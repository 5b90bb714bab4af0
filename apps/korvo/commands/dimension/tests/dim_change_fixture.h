// Small stored dimensions of every kind 500-507, in base coordinates of
// group 0, as the dimension commands leave them: a linear dimension of
// (0, 0)-(100, 0) with its line 10 above, radius, leader and diameter
// dimensions of a circle of radius 10 about the origin, an angle of 30
// degrees at the origin and an arc-length dimension of a quarter of that
// circle in its own layout (heads first, then its extension lines, its
// arc last).
#pragma once

#include <cmath>
#include <cstring>

#include "records/annotation.h"

namespace dim_change_fixture {

constexpr double kPi = 3.14159265358979323846;

inline LINE Line(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.header.colour = 0x00ff00;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

// A value text whose box's lower left corner is (x, y), height 3, cells 2.
inline TEXT Text(double x, double y, const char* text, double angle = 0) {
    TEXT t{};
    t.header.colour = 0x00ff00;
    const double n = static_cast<double>(std::strlen(text)), c = std::cos(angle), s = std::sin(angle);
    const double down = angle - kPi / 2;
    t.c4 = {x, y};
    t.c1 = {x - 3 * std::cos(down), y - 3 * std::sin(down)};
    t.c2 = {t.c1.x + 2 * n * c, t.c1.y + 2 * n * s};
    t.c3 = {x + 2 * n * c, y + 2 * n * s};
    t.height = 3;
    t.width = 2;
    t.angle = angle;
    std::strncpy(t.text, text, sizeof t.text - 1);
    return t;
}

inline MEASURE Head(int kind) {
    MEASURE m{};
    m.kind = static_cast<int16_t>(kind);
    m.arrow_kind1 = m.arrow_kind2 = 1;
    m.arrow_dir1 = m.arrow_dir2 = 1;
    m.show_ext1 = m.show_ext2 = 1;
    m.style_flag = 1;
    m.gap = 2;
    m.overshoot = 1;
    m.arrow_size = 2.5;
    m.ext_len1 = 8;
    m.ext_len2 = 7;
    m.text_height = 3;
    m.text_width = 2;
    m.text_count = 1;
    return m;
}

// 500-502 between `p0` and `p1` with the dimension line `d2`..`d3`.
inline MEASURE Linear(int kind, DPT p0 = {0, 0}, DPT p1 = {100, 0}, DPT d2 = {0, 10}, DPT d3 = {100, 10}) {
    MEASURE m = Head(kind);
    m.def_points[0] = p0;
    m.def_points[1] = p1;
    m.def_points[2] = d2;
    m.def_points[3] = d3;
    m.lines[0] = Line(d2.x, d2.y, d3.x, d3.y);
    m.lines[1] = Line(p0.x, p0.y, d2.x, d2.y);
    m.lines[2] = Line(p1.x, p1.y, d3.x, d3.y);
    m.lines[3] = m.lines[0];
    m.line_count = 4;
    const double mx = (d2.x + d3.x) / 2, my = (d2.y + d3.y) / 2;
    m.texts[0] = Text(mx - 3, my, "100", m.lines[0].angle);
    m.def_points[4] = {mx, my + 1.5};
    return m;
}

// 503 (centre to the circle), 504 (a leader from (10, 10) to the origin's
// side) and 506 (across the circle).
inline MEASURE Radial(int kind) {
    MEASURE m = Head(kind);
    if (kind == 503) {
        m.def_points[0] = {0, 0};
        m.def_points[1] = {10, 0};
        m.texts[0] = Text(3, 0, "R10");
    } else if (kind == 504) {
        m.def_points[0] = {0, 0};
        m.def_points[1] = {30, 40};
        m.texts[0] = Text(30, 40, "50");
    } else {
        m.def_points[0] = {-10, 0};
        m.def_points[1] = {10, 0};
        m.texts[0] = Text(-3, 0, "φ20");
    }
    const DPT a = m.def_points[0], b = m.def_points[1];
    m.def_points[2] = kind == 506 ? b : a;
    m.def_points[3] = kind == 506 ? a : b;
    m.lines[0] = Line(a.x, a.y, b.x, b.y);
    m.lines[1] = m.lines[0];
    m.line_count = 2;
    return m;
}

// 30 degrees at the origin: its arc of radius 20 in circle 0, its two
// (unshown) extension lines as lines 0 and 1.
inline MEASURE Angle() {
    MEASURE m = Head(505);
    m.show_ext1 = m.show_ext2 = 0;
    CIRL arc{};
    arc.header.colour = 0x00ff00;
    arc.radius = 20;
    arc.start = 0;
    arc.end = kPi / 6;
    m.circles[0] = arc;
    m.circle_count = 1;
    const DPT s{20, 0}, e{20 * std::cos(kPi / 6), 20 * std::sin(kPi / 6)};
    m.def_points[0] = {4, 0};
    m.def_points[1] = {e.x / 5, e.y / 5};
    m.def_points[2] = s;
    m.def_points[3] = e;
    m.lines[0] = Line(4, 0, s.x, s.y);
    m.lines[1] = Line(e.x / 5, e.y / 5, e.x, e.y);
    m.line_count = 2;
    m.texts[0] = Text(21, 5, "30°", kPi / 12);
    return m;
}

// A quarter of the circle of radius 10 from (10, 0) to (0, 10), its arc at
// radius 15: two head lines and a head circle before its own figures.
inline MEASURE Arc() {
    MEASURE m = Head(507);
    m.def_points[0] = {10, 0};
    m.def_points[1] = {0, 10};
    m.lines[0] = Line(15, 0, 14, 1);
    m.lines[1] = Line(0, 15, 1, 14);
    m.lines[2] = Line(12, 0, 16, 0);
    m.lines[3] = Line(0, 12, 0, 16);
    m.line_count = 4;
    CIRL head{};
    head.x = 15;
    head.radius = 0.5;
    head.end = 2 * kPi;
    CIRL arc{};
    arc.header.colour = 0x00ff00;
    arc.radius = 15;
    arc.start = 0;
    arc.end = kPi / 2;
    m.circles[0] = head;
    m.circles[1] = arc;
    m.circle_count = 2;
    m.def_points[2] = {12, 0};
    m.def_points[3] = {16, 0};
    m.texts[0] = Text(9, 16, "23.56", -kPi / 4);
    return m;
}

inline MEASURE OfKind(int kind) {
    if (kind == 502) return Linear(kind, {0, 0}, {0, 100}, {-10, 0}, {-10, 100});
    if (kind <= 501) return Linear(kind);
    if (kind == 505) return Angle();
    if (kind == 507) return Arc();
    return Radial(kind);
}

}  // namespace dim_change_fixture
