/*
 * Computes one segment of the arc-length dimension from a base circle, two points on it and a
 * radius, using nothing but its arguments. SegmentArc gives the measured piece, Figures derives
 * the dimension arc and extension lines from it, and FillRecord joins these to the arrowheads.
 * CommitHead must come last, because FillRecord clears the record and CommitHead reads the text
 * already placed in it.
 */
#include "dimension/arc_dim_build.h"

#include <cmath>
#include <cstring>

#include "dimension/dim_build_common.h"
#include "geomkit/geometry.h"

namespace arc_dim_build {

namespace {

using dim_build_common::Fit;
using dim_build_common::Moved;
using dim_build_common::TakePen;
using dim_build_common::Through;

void Plain(H_FIG& header, const H_FIG& pen) {
    TakePen(pen, &header);
    header.line_kind = 0;
    header.line_width = 1;
}

}  // namespace

// From (r, 0) to (0, r) about the centre gives start 0 and end pi/2; the same points swapped give
// pi/2 to 0, the other three quarters.
CIRL SegmentArc(const CIRL& base, const DPT& from, const DPT& to) {
    CIRL arc = base;
    const double cx = base.x, cy = base.y;
    arc.start = std::atan2(from.y - cy, from.x - cx);
    arc.end = std::atan2(to.y - cy, to.x - cx);
    return arc;
}

bool Acceptable(const CIRL& base, const DPT& p, const DPT* picked, int count) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || PtOnCircle(&p, &base) == 0) return false;
    for (int i = 0; i < count; ++i) {
        if (std::memcmp(&picked[i], &p, sizeof p) == 0) return false;
    }
    return true;
}

SegmentFigures Figures(const B_MEASURE& params, const CIRL& base, const CIRL& segment, double radius,
                       const H_FIG& pen) {
    SegmentFigures f;
    f.arc = segment;
    f.arc.radius = radius;
    Plain(f.arc.header, pen);
    const DPT centre{base.x, base.y};
    const double r = base.radius, dist1 = params.dist1, dist2 = params.dist2;
    const double sa = segment.start, ea = segment.end;
    // With base radius 100, dist1 2, dist2 3 and radius 130 the line runs from 102 to 133 along
    // the radius. A switched-off line must not get a pen: ShowFigures knows it by all its bytes
    // being zero, header included.
    if (params.ext1_on != 0) {
        f.ext1 = Through(Moved(centre, sa, r + dist1), Moved(centre, sa, radius + dist2));
        Plain(f.ext1.header, pen);
    }
    if (params.ext2_on != 0) {
        f.ext2 = Through(Moved(centre, ea, r + dist1), Moved(centre, ea, radius + dist2));
        Plain(f.ext2.header, pen);
    }
    return f;
}

LINE TextBaseLine(const CIRL& arc) {
    DPT s{}, e{}, m{};
    GetCircleSpt(&arc, &s);
    GetCircleEpt(&arc, &e);
    GetCircleMpt(&arc, &m);
    // The shift is the arc's rise over its chord. A quarter arc of radius 10 from (10, 0) to (0,
    // 10) has its middle at (7.07, 7.07) and its chord's at (5, 5), so both ends move by 2.07.
    const double sx = m.x - (s.x + e.x) / 2, sy = m.y - (s.y + e.y) / 2;
    LINE base = Through(DPT{s.x + sx, s.y + sy}, DPT{e.x + sx, e.y + sy});
    base.header = arc.header;
    return base;
}

DPT TextPoint(const CIRL& arc, double distance) {
    DPT m{};
    GetCircleMpt(&arc, &m);
    const DPT centre{arc.x, arc.y};
    // The angle comes from the middle point, not from averaging start and end: 350 and 10 degrees
    // would average to 180, the opposite side.
    return Moved(centre, std::atan2(m.y - centre.y, m.x - centre.x), distance);
}

bool LengthValue(const CIRL& segment, int decimals, bool comma, std::string* out) {
    // Measured on the base circle's piece, so the value does not change with the dimension arc's
    // radius.
    const double length = GetCircumference(&segment);
    if (!std::isfinite(length)) return false;
    return dimension_build::ValueText(length, decimals, comma, out);
}

bool FillRecord(const SegmentFigures& figures, const ARROW& arrow, const H_FIG& pen, const DPT& from,
                const DPT& to, MEASURE* record) {
    const int points = Fit(arrow.point_count, kMeasurePoints);
    const int heads = Fit(arrow.line_count, kMeasureLines);
    const int circles = Fit(arrow.circle_count, kMeasureCircles);
    // Tested before the record is cleared, so a refusal leaves it untouched.
    if (heads + 2 > kMeasureLines || circles + 1 > kMeasureCircles) return false;
    std::memset(record, 0, sizeof *record);
    record->end_scale1 = arrow.scale1;
    record->end_scale2 = arrow.scale2;
    for (int i = 0; i < points; ++i) record->points[i] = arrow.points[i];
    for (int i = 0; i < heads; ++i) record->lines[i] = arrow.lines[i];
    for (int i = 0; i < circles; ++i) record->circles[i] = arrow.circles[i];
    // A switched-off extension line still takes its slot: with 4 head lines the two stand at 4 and
    // 5 and the count is 6.
    record->lines[heads] = figures.ext1;
    record->lines[heads + 1] = figures.ext2;
    record->circles[circles] = figures.arc;
    record->point_count = static_cast<uint8_t>(points);
    record->line_count = static_cast<uint8_t>(heads + 2);
    record->circle_count = static_cast<uint8_t>(circles + 1);
    record->def_points[0] = from;
    record->def_points[1] = to;
    for (int i = 0; i < points; ++i) TakePen(pen, &record->points[i].header);
    for (int i = 0; i < heads + 2; ++i) TakePen(pen, &record->lines[i].header);
    for (int i = 0; i < circles + 1; ++i) TakePen(pen, &record->circles[i].header);
    return true;
}

void CommitHead(const B_MEASURE& params, const SegmentFigures& figures, MEASURE* record) {
    // Relies on the parameters' layout being the leading bytes of MEASURE.
    std::memcpy(record, &params, sizeof params);
    record->def_points[2] = DPT{figures.ext1.x1, figures.ext1.y1};
    record->def_points[3] = DPT{figures.ext1.x2, figures.ext1.y2};
    const TEXT& text = record->texts[0];
    const double x1 = text.c1.x, y1 = text.c1.y, x3 = text.c3.x, y3 = text.c3.y;
    record->def_points[4] = DPT{(x1 + x3) / 2, (y1 + y3) / 2};
}

}  // namespace arc_dim_build
