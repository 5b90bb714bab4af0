// The walls, pillars and fittings the commands' tests lay: a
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
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "wallset/wallset.h"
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

// An arc guide frame about `centre`: faces at radius r - h and r + h from
// angle a0 to a1 (degrees, counter-clockwise), caps across both ends.
inline FRAME2 ArcWallFrame(const DPT& centre, double r, double h, double a0, double a1) {
    constexpr double kDegree = 3.1415926535898 / 180;
    const auto at = [&](double radius, double angle) {
        return DPT{centre.x + radius * std::cos(angle * kDegree), centre.y + radius * std::sin(angle * kDegree)};
    };
    FRAME2 frame{};
    for (ARC_SIDE& side : frame.sides) {
        for (int k = 0; k < 2; ++k) {
            CIRL& face = side.faces[k];
            face = CIRL{};
            face.header.colour = 0x00ffff;
            face.x = centre.x;
            face.y = centre.y;
            face.radius = k == 0 ? r - h : r + h;
            face.start = a0 * kDegree;
            face.end = a1 * kDegree;
        }
        side.caps[0] = FrameLine(at(r - h, a0), at(r + h, a0));
        side.caps[1] = FrameLine(at(r - h, a1), at(r + h, a1));
    }
    return frame;
}

// Walls, pillars and openings appended to their lists, each its list's
// answer: a straight wall h either side of s to e; an arc wall of radius
// r, h either side, from a0 to a1 degrees; a round pillar of radius r
// about p; a straight opening of width w and half thickness h along x
// about c (`sill` 0: not shown); an arc opening as the arc wall.
inline int MakeStraightWall(const DPT& s, const DPT& e, double h) {
    B_WALL param{};
    param.start = s;
    param.end = e;
    param.thickness = 2 * h;
    FRAME1 frame = StraightWallFrame(s, e, h);
    return CWallList().MakeWall(&param, &frame);
}
inline int MakeArcWall(const DPT& centre, double r, double h, double a0, double a1) {
    B_WALL param{};
    param.thickness = 2 * h;
    FRAME2 frame = ArcWallFrame(centre, r, h, a0, a1);
    return CWallList().MakeWall(&param, &frame);
}
inline int MakeRoundPillar(const DPT& p, double r) {
    B_PILLAR param{};
    param.position = p;
    param.size_x = r;
    CIRL circles[2]{};
    for (int k = 0; k < 2; ++k) {
        circles[k].x = p.x;
        circles[k].y = p.y;
        circles[k].radius = r + k;
    }
    return CPillarList().MakePillar(&param, circles);
}
inline int MakeStraightOpening(const DPT& c, double w, double h, uint8_t sill = 1) {
    B_OPEN param{};
    param.sill = sill;
    param.width = w;
    FRAME1 frame = StraightWallFrame({c.x - w / 2, c.y}, {c.x + w / 2, c.y}, h);
    return COpenwallList().MakeOpenwall(&param, &frame);
}
inline int MakeArcOpening(const DPT& centre, double r, double h, double a0, double a1) {
    B_OPEN param{};
    param.sill = 1;
    FRAME2 frame = ArcWallFrame(centre, r, h, a0, a1);
    return COpenwallList().MakeOpenwall(&param, &frame);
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
