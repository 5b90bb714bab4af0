// The coordinates of the older file versions. Their origin lies at the
// centre of the sheet instead of its lower left corner, measured in the
// units of the figure's coordinate group; 2.0 and 3.x files also count y
// downwards. A point (x, y) of group g is stored as
//   4.0:       (x - W/2 / sx,  y - H/2 / sy)
//   2.0, 3.x:  (x - W/2 / sx,  H/2 / sy - y)
// with W and H the paper width and height and sx, sy the group's scales.
//
// A group that the table does not hold, or whose scale is zero or not a
// number, has no scale to divide by: it is moved as though its scale were 1,
// by the writers and the readers alike, so such a figure still comes back
// where it was.
#pragma once

#include <cmath>

#include "records/drawing_state.h"
#include "records/figures.h"

namespace section {

// A scale, or 1 where it is no usable divisor.
inline double UsableScale(double scale) {
    return (std::isfinite(scale) && scale != 0.0) ? scale : 1.0;
}

struct GroupShift {
    double x;  // half the paper width over the group's x scale
    double y;  // half the paper height over the group's y scale
};

// The shift of a figure of `group`; only the first `limit` groups of the
// table have scales (the 4.0 table area holds 100).
inline GroupShift ShiftOfGroup(const _TABLE& table, int group, int limit = 0x7FFFFFFF) {
    double sx = 1.0;
    double sy = 1.0;
    if (group >= 0 && group < table.head.groups && group < limit && table.group != nullptr) {
        sx = UsableScale(table.group[group].scale_x);
        sy = UsableScale(table.group[group].scale_y);
    }
    return {table.head.drawing.paper_width / 2.0 / sx, table.head.drawing.paper_height / 2.0 / sy};
}

// 2.0 and 3.x, file to current and back.
inline DPT FromOldY(const DPT& p, const GroupShift& s) { return {p.x + s.x, s.y - p.y}; }
inline DPT ToOldY(const DPT& p, const GroupShift& s) { return {p.x - s.x, -(p.y - s.y)}; }

// 4.0, file to current and back.
inline DPT From40(const DPT& p, const GroupShift& s) { return {p.x + s.x, p.y + s.y}; }
inline DPT To40(const DPT& p, const GroupShift& s) { return {p.x - s.x, p.y - s.y}; }

}  // namespace section
