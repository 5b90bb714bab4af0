// The small figure helpers the dimension builders share: a line through two
// points with its length and angle, a point moved along a direction, a
// figure taking the pen's group, layer and colour, a count held to a
// record's room, the request for a line's two heads and the heads copied
// into a record, a decided tolerance
// settled, and the test for an unused line slot.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "dimension/dimension_build.h"
#include "records/annotation.h"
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

// The request for both heads of a dimension line from `tip1` to `tip2`:
// the kinds, directions and size the parameters give.
inline ARROW HeadsRequest(const B_MEASURE& params, const DPT& tip1, const DPT& tip2) {
    ARROW request{};
    request.kind1 = params.arrow1;
    request.dir1 = params.dir1;
    request.kind2 = params.arrow2;
    request.dir2 = params.dir2;
    request.size = params.arrow_size;
    request.tip1 = tip1;
    request.tip2 = tip2;
    return request;
}

// The heads of an arrow request copied into a dimension record: its points,
// its lines from line slot `first_line` and its circles from circle slot
// `first_circle`, as many as the record holds; the counts cover the slots
// before the heads as well, and the end scales are taken. The pens are the
// caller's: each dimension colours its own figures.
inline void CopyHeads(const ARROW& arrow, int first_line, int first_circle, MEASURE* record) {
    const int points = Fit(arrow.point_count, kMeasurePoints);
    const int heads = Fit(arrow.line_count, kMeasureLines - first_line);
    const int circles = Fit(arrow.circle_count, kMeasureCircles - first_circle);
    const double scale1 = arrow.scale1, scale2 = arrow.scale2;
    record->end_scale1 = scale1;
    record->end_scale2 = scale2;
    for (int i = 0; i < points; ++i) record->points[i] = arrow.points[i];
    for (int i = 0; i < heads; ++i) record->lines[first_line + i] = arrow.lines[i];
    for (int i = 0; i < circles; ++i) record->circles[first_circle + i] = arrow.circles[i];
    record->point_count = static_cast<uint8_t>(points);
    record->line_count = static_cast<uint8_t>(first_line + heads);
    record->circle_count = static_cast<uint8_t>(first_circle + circles);
}

// A decided tolerance made safe to read: both texts end within their
// fields, and a "±" whose two texts differ becomes an upper and lower one.
inline void SettleTolerance(TOLERANCE* tolerance) {
    tolerance->upper[sizeof tolerance->upper - 1] = '\0';
    tolerance->lower[sizeof tolerance->lower - 1] = '\0';
    if (tolerance->flag == 1 && std::strncmp(tolerance->upper, tolerance->lower, sizeof tolerance->upper) != 0) {
        tolerance->flag = 2;
    }
}

// A line slot left all zero: no figure stands in it.
inline bool Blank(const LINE& line) {
    const LINE off{};
    return std::memcmp(&line, &off, sizeof off) == 0;
}

}  // namespace dim_build_common
