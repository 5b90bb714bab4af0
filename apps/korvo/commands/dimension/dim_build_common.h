// The small figure helpers the dimension builders share: a line through two
// points with its length and angle, a point moved along a direction, a
// figure taking the pen's group, layer and colour, a count held to a
// record's room, and the test for an unused line slot.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "records/figures.h"

namespace dim_build_common {

inline LINE Through(const DPT& a, const DPT& b) {
    LINE line{};
    line.x1 = a.x;
    line.y1 = a.y;
    line.x2 = b.x;
    line.y2 = b.y;
    line.length = std::hypot(b.x - a.x, b.y - a.y);
    line.angle = std::atan2(b.y - a.y, b.x - a.x);
    return line;
}

inline DPT Moved(const DPT& p, double angle, double distance) {
    return DPT{p.x + distance * std::cos(angle), p.y + distance * std::sin(angle)};
}

inline void TakePen(const H_FIG& pen, H_FIG* header) {
    header->group = pen.group;
    header->layer = pen.layer;
    header->colour = pen.colour;
}

// A count from a request held to 0..most: a negative or oversized count
// never reaches past the record's slots.
inline int Fit(int32_t count, int most) { return count < 0 ? 0 : (count > most ? most : count); }

// A line slot left all zero: no figure stands in it.
inline bool Blank(const LINE& line) {
    const LINE off{};
    return std::memcmp(&line, &off, sizeof off) == 0;
}

}  // namespace dim_build_common
