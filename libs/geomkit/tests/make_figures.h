// Small builders of figure records for the geomkit tests.
#pragma once

#include <cstring>
#include <ostream>
#include <vector>

#include "records/figures.h"

// Rounded to 13 decimals, which puts it about 7e-15 above π, far below the 1e-9 and 1e-12
// tolerances it is compared under.
constexpr double kTestPi = 3.1415926535898;

inline LINE MakeLine(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// Angles are radians and are stored unchanged. A start above the end is allowed and means the arc
// wraps around, as from 3π/2 to π/4.
inline CIRL MakeArc(double x, double y, double r, double start, double end) {
    CIRL c{};
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

inline CIRL WholeCircle(double x, double y, double r) { return MakeArc(x, y, r, 0, 2 * kTestPi); }

inline DAEN MakeEllipse(double x, double y, double axis_x, double axis_y, double tilt = 0,
                        double start = 0, double end = 2 * kTestPi) {
    DAEN e{};
    e.x = x;
    e.y = y;
    e.axis_x = axis_x;
    e.axis_y = axis_y;
    e.tilt = tilt;
    e.start = start;
    e.end = end;
    return e;
}

inline S_WORD MakeWord(DPT c1, DPT c2, DPT c3, DPT c4, const char* text = "AB") {
    S_WORD w{};
    w.c1 = c1;
    w.c2 = c2;
    w.c3 = c3;
    w.c4 = c4;
    // Copies at most size minus one bytes. The last byte stays zero from w{}, so a longer text is
    // cut but still terminated.
    std::strncpy(w.text, text, sizeof w.text - 1);
    return w;
}

// A spline record over points the caller keeps alive.
inline SPLN SplineOf(uint8_t type, std::vector<DPT>& points) {
    SPLN s{};
    s.type = type;
    s.count = static_cast<int32_t>(points.size());
    // Only the address is stored: growing the vector afterwards may move the points, and count
    // keeps the old size.
    s.points = points.data();
    return s;
}

inline std::ostream& operator<<(std::ostream& os, const DPT& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}
