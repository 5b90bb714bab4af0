// What the hatch reading, its pattern generators and its region tests
// share: the converter's angle constants, the cap on a pattern's size and
// small segment helpers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "geomkit/geometry.h"
#include "records/figures.h"
#include "math/pi.h"

namespace sxfhatch {

using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kThreeHalfPi = 3 * korvo_math::kPi / 2;
constexpr double kTwoPi = 2 * korvo_math::kPi;
constexpr double kQuarterPi = korvo_math::kPi / 4;

// A family (or a tile pattern) that would make more lines than this makes
// none: the boundary is kept and the hatch counted.
constexpr double kMaxPatternLines = 200000;

// The pattern work files, one per figure kind.
constexpr const char* kPatternFiles[4] = {"HATCH_PTDT.dat", "HATCH_LINE.dat", "HATCH_CIRL.dat",
                                          "HATCH_DAEN.dat"};

inline double Diagonal(double minX, double maxY, double maxX, double minY) {
    return std::sqrt((minX - maxX) * (minX - maxX) + (maxY - minY) * (maxY - minY));
}

inline DPT Start(const LINE& l) { return DPT{l.x1, l.y1}; }
inline DPT End(const LINE& l) { return DPT{l.x2, l.y2}; }

// A line record of the two points with its length and direction; the
// header as given.
inline LINE Segment(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE l;
    std::memset(&l, 0, sizeof l);
    l.header = header;
    l.x1 = a.x;
    l.y1 = a.y;
    l.x2 = b.x;
    l.y2 = b.y;
    l.length = std::hypot(b.x - a.x, b.y - a.y);
    l.angle = std::atan2(b.y - a.y, b.x - a.x);
    return l;
}

// The segment moved by t along the direction (cos a, sin a) given as c, s.
inline void Move(LINE* l, double t, double c, double s) {
    l->x1 += t * c;
    l->y1 += t * s;
    l->x2 += t * c;
    l->y2 += t * s;
}

inline bool Finite(double v) { return std::isfinite(v); }

// Walks the chain of lines[0..n) on from line 0, whose far end is
// `current`: each step takes the first line not walked yet with an end at
// the current point and goes on to its other end, which joins `chain`;
// the walk ends when the chain holds n points or no line goes on.
inline void FollowChain(const LINE* lines, size_t n, DPT current, std::vector<DPT>* chain) {
    std::vector<bool> used(n, false);
    if (n > 0) used[0] = true;
    while (chain->size() < n) {
        bool found = false;
        for (size_t i = 0; i < n; ++i) {
            if (used[i]) continue;
            const DPT s = Start(lines[i]), e = End(lines[i]);
            if (SamePoint(&s, &current)) {
                current = e;
            } else if (SamePoint(&e, &current)) {
                current = s;
            } else {
                continue;
            }
            used[i] = true;
            chain->push_back(current);
            found = true;
            break;
        }
        if (!found) break;
    }
}

}  // namespace sxfhatch
