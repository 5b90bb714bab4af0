/*
 * Finds the points of a leader dimension by projection onto lines and assembles its record.
 * Perpendicular gives the foot F, LineEnd holds the cursor to the line through p1 and F, and
 * FixRecord joins these with the finished heads. No state is kept between calls, and a function
 * that returns false leaves its output untouched.
 */
#include "dimension/leader_dim_build.h"

#include <cmath>
#include <cstring>

#include "dimension/dim_build_common.h"
#include "geomkit/geometry.h"
#include "math/pi.h"

namespace leader_dim_build {

namespace {

using dim_build_common::CopyHeads;
using dim_build_common::TakePen;
using dim_build_common::Through;

DPT Turned(const DPT& p, const DPT& about) { return DPT{2 * about.x - p.x, 2 * about.y - p.y}; }

}  // namespace

DPT FirstPoint(const DPT& click, const LINE& picked) {
    LINE on = picked;
    if (PtOnLine(&click, &on) != 0) {
        // Within the pick's reach of the segment: the click itself when it
        // is on the line within 0.1.
        const double dx = picked.x2 - picked.x1, dy = picked.y2 - picked.y1;
        const double len = std::hypot(dx, dy);
        // The cross product over the length is the click's distance from the line: for
        // (0,0)-(10,0) and click (4,0.05) it is 0.5 / 10 = 0.05, so the click is kept.
        if (len > 0 && std::fabs((click.x - picked.x1) * dy - (click.y - picked.y1) * dx) / len <= 0.1) return click;
        if (len == 0) return DPT{picked.x1, picked.y1};
    }
    const double dx = picked.x2 - picked.x1, dy = picked.y2 - picked.y1;
    // Dividing by a dx this small would throw y far off, so the click's y is kept instead.
    if (std::fabs(dx) <= 0.001) return DPT{picked.x1, click.y};
    return DPT{click.x, picked.y1 + (click.x - picked.x1) * dy / dx};
}

bool Perpendicular(const DPT& p1, const LINE& second, LINE* out) {
    const double dx = second.x2 - second.x1, dy = second.y2 - second.y1;
    const double len2 = dx * dx + dy * dy;
    // Written as a negated test so that NaN is refused too.
    if (!(len2 > 0) || !std::isfinite(len2)) return false;
    // t is not held to 0..1, so the foot may lie beyond the segment: p1 (3,4) and (0,0)-(2,0) give
    // t = 6 / 4 = 1.5 and foot (3,0).
    const double t = ((p1.x - second.x1) * dx + (p1.y - second.y1) * dy) / len2;
    const DPT foot{second.x1 + t * dx, second.y1 + t * dy};
    const LINE line = Through(p1, foot);
    if (!std::isfinite(line.length) || !std::isfinite(foot.x) || !std::isfinite(foot.y)) return false;
    *out = line;
    return true;
}

bool LineEnd(const DPT& p1, const DPT& foot, const DPT& cursor, DPT* end) {
    const double ux = foot.x - p1.x, uy = foot.y - p1.y, len2 = ux * ux + uy * uy;
    if (!(len2 > 0) || !std::isfinite(len2)) return false;
    // t is 0 at p1 and 1 at F; a cursor behind p1 gives a negative t.
    const double t = ((cursor.x - p1.x) * ux + (cursor.y - p1.y) * uy) / len2;
    const DPT e{p1.x + t * ux, p1.y + t * uy};
    if (!std::isfinite(e.x) || !std::isfinite(e.y)) return false;
    *end = e;
    return true;
}

LINE ExtendedPerpendicular(const DPT& p1, const DPT& foot) {
    const DPT far{2 * p1.x - foot.x, 2 * p1.y - foot.y};
    LINE line = Through(far, foot);
    // Stored as running from F back through p1, as its length was doubled
    // on p1's side.
    line.angle = std::atan2(p1.y - foot.y, p1.x - foot.x);
    return line;
}

ARROW ArrowRequest(const B_MEASURE& params, const DPT& p1, const DPT& foot) {
    return dim_build_common::HeadsRequest(params, p1, foot);
}

void FixRecord(const DPT& p1, const DPT& foot, const DPT& end, const ARROW& arrow, const H_FIG& pen,
               MEASURE* record) {
    auto* bytes = reinterpret_cast<uint8_t*>(record);
    // Has to come first, as it wipes all that the steps below fill in; the fields ahead of
    // end_scale1 keep their values.
    std::memset(bytes + offsetof(MEASURE, end_scale1), 0, sizeof(MEASURE) - offsetof(MEASURE, end_scale1));
    // The loops below run on the record's counts, so the heads must be in before them.
    CopyHeads(arrow, 2, 0, record);
    record->def_points[0] = p1;
    record->def_points[1] = foot;
    record->lines[0] = Through(p1, end);
    record->lines[1] = ExtendedPerpendicular(p1, foot);
    for (int i = 0; i < record->point_count; ++i) TakePen(pen, &record->points[i].header);
    // The dimension line and the perpendicular carry the pen's whole header,
    // the heads only its group, layer and colour.
    record->lines[0].header = pen;
    record->lines[1].header = pen;
    for (int i = 2; i < record->line_count; ++i) TakePen(pen, &record->lines[i].header);
    for (int i = 0; i < record->circle_count; ++i) TakePen(pen, &record->circles[i].header);
}

void Upright(TEXT* text) {
    const double x1 = text->c1.x, x2 = text->c2.x;
    if (!(x1 - x2 > 0.001)) return;
    const DPT c1 = text->c1, c3 = text->c3;
    const DPT mid{(c1.x + c3.x) / 2, (c1.y + c3.y) / 2};
    const DPT c2 = text->c2, c4 = text->c4;
    text->c1 = Turned(c1, mid);
    text->c2 = Turned(c2, mid);
    text->c3 = Turned(c3, mid);
    text->c4 = Turned(c4, mid);
    const double angle = text->angle;
    // The remainder brings the turned angle back within -π..π: 3π/4 becomes 7π/4, stored as -π/4.
    text->angle = std::remainder(angle + korvo_math::kPiExact, 2 * korvo_math::kPiExact);
}

}  // namespace leader_dim_build
