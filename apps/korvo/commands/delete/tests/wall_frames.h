// The walls, pillars and fittings the delete commands' tests lay: a
// straight wall's guide frame, a square pillar's outline lines and a
// fitting drawn as its corners' rectangle, in base coordinates; and the
// key by which their undo comparisons name an element.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "arcset/arcset.h"
#include "pillarset/pillarset.h"
#include "records/structural.h"

inline LINE FrameLine(const DPT& a, const DPT& b) {
    LINE l{};
    l.header.line_kind = 1;
    l.header.colour = 0x00ffff;
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    l.length = std::hypot(b.x - a.x, b.y - a.y);
    return l;
}

inline FRAME1 StraightWallFrame(const DPT& s, const DPT& e, double h) {
    const double t = std::atan2(e.y - s.y, e.x - s.x);
    const DPT u{-std::sin(t) * h, std::cos(t) * h};
    const auto seg = FrameLine;
    FRAME1 frame{};
    for (STRAIGHT_SIDE& side : frame.sides) {
        side.lines[0] = seg({s.x + u.x, s.y + u.y}, {e.x + u.x, e.y + u.y});
        side.lines[1] = seg({s.x - u.x, s.y - u.y}, {e.x - u.x, e.y - u.y});
        side.lines[2] = seg({s.x + u.x, s.y + u.y}, {s.x - u.x, s.y - u.y});
        side.lines[3] = seg({e.x + u.x, e.y + u.y}, {e.x - u.x, e.y - u.y});
    }
    return frame;
}

// The eight lines (outline, then finish outline) of a square pillar of
// half side `h` about base point p.
inline void SquarePillarLines(const DPT& p, double h, LINE out[8]) {
    const DPT c[4] = {{p.x - h, p.y - h}, {p.x + h, p.y - h}, {p.x + h, p.y + h}, {p.x - h, p.y + h}};
    for (int k = 0; k < 4; ++k) out[k] = out[4 + k] = FrameLine(c[k], c[(k + 1) % 4]);
}

// A square pillar of half side `h` about base point p appended to the
// pillar list: its list's answer.
inline int MakeSquarePillar(const DPT& p, double h) {
    B_PILLAR param{};
    std::strcpy(param.material, "SRC");
    param.position = p;
    LINE square[8];
    SquarePillarLines(p, h, square);
    return CPillarList().MakePillar(&param, square);
}

// A fitting drawn as the rectangle of its four corners, from the first
// (x1, y1) to the third (x2, y2); 1 when its list took it.
inline int MakeFitting(double x1, double y1, double x2, double y2) {
    B_ARCOBJ param{};
    param.corners[0] = {x1, y1};
    param.corners[1] = {x2, y1};
    param.corners[2] = {x2, y2};
    param.corners[3] = {x1, y2};
    LINE lines[4];
    for (int k = 0; k < 4; ++k) lines[k] = FrameLine(param.corners[k], param.corners[(k + 1) % 4]);
    return CArcObjList().MakeArcObject(&param, 4, lines, 0, nullptr);
}

// One element as an undo comparison sees it: its kind and the numbers
// that place it, to a micrometre.
inline std::string ElementKey(const char* kind, std::initializer_list<double> values) {
    std::string s = kind;
    for (double v : values) {
        char b[32];
        std::snprintf(b, sizeof b, " %.3f", v);
        s += b;
    }
    return s;
}
