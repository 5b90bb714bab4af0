/*
 * Works out a radius or diameter dimension as plain data, in the dimension group's base
 * coordinates. While the cursor moves, RadiusLine or TwoPointLines supplies the line. Once it is
 * fixed, the arrow request goes out to be built into heads, and FixCircleRecord or FixPointRecord
 * resets the record and fills in lines, heads and defining points. MakeTexts and OutsideText then
 * serve each text position, and CommitHead writes the parameters over the record's start last. No
 * state is kept between calls; the caller carries the results along.
 */
#include "dimension/radius_dim_build.h"

#include <cmath>
#include <cstring>

#include "dimension/dim_build_common.h"
#include "records/text_item.h"

namespace radius_dim_build {

namespace {

using dim_build_common::Blank;
using dim_build_common::CopyHeads;
using dim_build_common::HeadsRequest;
using dim_build_common::Moved;
using dim_build_common::TakePen;
using dim_build_common::Through;

// The heads of a request copied into the record from line slot `first_line`:
// as many as the record holds, each in the pen's group, layer and colour.
void TakeHeads(const ARROW& arrow, const H_FIG& pen, int first_line, MEASURE* record) {
    // The copy must come first: the loops run to the record's counts, which ClearFigures has just
    // zeroed.
    CopyHeads(arrow, first_line, 0, record);
    for (int i = 0; i < record->point_count; ++i) TakePen(pen, &record->points[i].header);
    for (int i = first_line; i < record->line_count; ++i) TakePen(pen, &record->lines[i].header);
    for (int i = 0; i < record->circle_count; ++i) TakePen(pen, &record->circles[i].header);
}

// Depends on member order: whatever is declared before end_scale1 survives, and everything from it
// to the end of the record is zeroed.
void ClearFigures(MEASURE* record) {
    auto* bytes = reinterpret_cast<uint8_t*>(record);
    std::memset(bytes + offsetof(MEASURE, end_scale1), 0, sizeof(MEASURE) - offsetof(MEASURE, end_scale1));
}

// Counts bytes, not characters, and the strict comparison leaves one byte for the terminating
// zero.
bool Fits(const std::string& text) { return text.size() < static_cast<size_t>(kTextItemBytes); }

}  // namespace

double CircleValue(int kind, double radius) { return kind == kDiameter ? 2 * radius : radius; }

LINE RadiusLine(int kind, const CIRL& circle, const DPT& cursor) {
    const DPT c{circle.x, circle.y};
    const double r = circle.radius;
    // With the cursor exactly on the centre atan2 gives 0, so the line points along +x.
    const double a = std::atan2(cursor.y - c.y, cursor.x - c.x);
    DPT p = Moved(c, a, r);
    // Removes the rounding residue of the trigonometry, so a vertical or horizontal line is
    // exactly so. It comes before the mirroring below, which passes the exact value on to the
    // opposite end. Centre (10,10), radius 5, cursor (10,40): p is (10,15), and a diameter runs
    // from (10,5) to it.
    if (std::fabs(p.x - c.x) <= 0.001 / 2) p.x = c.x;
    if (std::fabs(p.y - c.y) <= 0.001 / 2) p.y = c.y;
    if (kind != kDiameter) return Through(c, p);
    const DPT opposite{2 * c.x - p.x, 2 * c.y - p.y};
    return Through(opposite, p);
}

bool TwoPointLines(const B_MEASURE& params, const DPT& p0, const DPT& p1, const DPT& cursor, const H_FIG& pen,
                   PointLines* out) {
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0)) return false;
    const LINE measuring = Through(p0, p1);
    dimension_build::Offset offset = dimension_build::CursorOffset(measuring, cursor);
    // Only the length is replaced; the side still comes from the cursor.
    if (params.ext_len_on == 1) offset.length = params.ext_len1;
    PointLines lines;
    lines.dimension = dimension_build::DimensionLine(dimension_build::kAligned, measuring, measuring, offset);
    const DPT d0{lines.dimension.x1, lines.dimension.y1}, d1{lines.dimension.x2, lines.dimension.y2};
    const double dist1 = params.dist1, dist2 = params.dist2;
    lines.ext1 = dimension_build::ExtensionLine(p0, d0, measuring.angle, dist1, dist2);
    lines.ext2 = dimension_build::ExtensionLine(p1, d1, measuring.angle, dist1, dist2);
    lines.dimension.header = pen;
    lines.ext1.header = pen;
    lines.ext2.header = pen;
    // Cleared after the headers are set, so a line switched off is zero throughout, header
    // included.
    if (params.ext1_on == 0) lines.ext1 = LINE{};
    if (params.ext2_on == 0) lines.ext2 = LINE{};
    *out = lines;
    return true;
}

ARROW CircleArrowRequest(int kind, const B_MEASURE& params, const LINE& line, const DPT& centre) {
    const DPT start{line.x1, line.y1}, end{line.x2, line.y2};
    if (kind == kDiameter) return HeadsRequest(params, start, end);
    ARROW request{};
    request.kind1 = params.arrow1;
    request.dir1 = params.dir1;
    // A radius line from RadiusLine starts at the centre, so the head goes to its end; a line
    // running the other way gets it at its start.
    request.size = params.arrow_size;
    // The head sits where the line meets the circle, not at the centre.
    const bool from_centre = std::hypot(start.x - centre.x, start.y - centre.y) <= 0.08;
    request.tip1 = from_centre ? end : start;
    request.tip2 = centre;
    return request;
}

ARROW LineArrowRequest(const B_MEASURE& params, const LINE& line) {
    return HeadsRequest(params, DPT{line.x1, line.y1}, DPT{line.x2, line.y2});
}

void FixCircleRecord(const LINE& line, const ARROW& arrow, const H_FIG& pen, MEASURE* record) {
    ClearFigures(record);
    TakeHeads(arrow, pen, 2, record);
    record->def_points[0] = DPT{line.x1, line.y1};
    record->def_points[1] = DPT{line.x2, line.y2};
    record->def_points[2] = arrow.tip2;
    record->def_points[3] = arrow.tip1;
    record->lines[0] = line;
    // TakePen sets only group, layer and colour, so the header is emptied first to keep other
    // values of the dragged line out of the record.
    record->lines[0].header = H_FIG{};
    TakePen(pen, &record->lines[0].header);
    record->lines[1] = LINE{};
}

void FixPointRecord(const PointLines& lines, const DPT& p0, const DPT& p1, const ARROW& arrow, const H_FIG& pen,
                    MEASURE* record) {
    ClearFigures(record);
    TakeHeads(arrow, pen, 4, record);
    record->def_points[0] = p0;
    record->def_points[1] = p1;
    record->def_points[2] = arrow.tip2;
    record->def_points[3] = arrow.tip1;
    record->lines[0] = lines.dimension;
    record->lines[1] = lines.ext1;
    record->lines[2] = lines.ext2;
    record->lines[3] = lines.dimension;
    for (int i = 0; i < 4; ++i) {
        if (!Blank(record->lines[i])) record->lines[i].header = pen;
    }
}

bool MakeTexts(int kind, double value, int decimals, const B_MEASURE& params, const TOLERANCE& tolerance,
               Texts* out) {
    std::string number;
    if (!dimension_build::ValueText(value, decimals, params.comma == 1, &number)) return false;
    const char* sign = kind == kRadius ? "R" : (kind == kDiameter ? "φ" : "");
    Texts texts;
    texts.text[0] = sign + number;
    if (!Fits(texts.text[0])) return false;
    dimension_build::ToleranceTexts tol;
    if (!dimension_build::MakeToleranceTexts(tolerance, &tol)) return false;
    const double height = params.text_height, width = params.text_width;
    // Texts has room for three entries, so the tolerance may add two at most.
    texts.count = 1 + tol.count;
    texts.height[0] = height;
    texts.width[0] = width;
    for (int i = 0; i < tol.count; ++i) {
        texts.text[1 + i] = tol.text[i];
        texts.height[1 + i] = tol.half_size ? height / 2 : height;
        texts.width[1 + i] = tol.half_size ? width / 2 : width;
    }
    *out = texts;
    return true;
}

bool OutsideText(int kind, const LINE& line, const CIRL& circle, const DPT& cursor, double reach, DPT* shift,
                 LINE* under) {
    const DPT c{circle.x, circle.y};
    const double r = circle.radius;
    // Written as a negation so that a NaN distance is refused too.
    if (!(std::hypot(cursor.x - c.x, cursor.y - c.y) > r)) return false;
    const DPT s{line.x1, line.y1}, e{line.x2, line.y2};
    const double ux = e.x - s.x, uy = e.y - s.y, len2 = ux * ux + uy * uy;
    if (!(len2 > 0)) return false;
    const double t = ((cursor.x - s.x) * ux + (cursor.y - s.y) * uy) / len2;
    const DPT foot{s.x + t * ux, s.y + t * uy};
    // Along the line, 0 at its start and 1 at its end: the foot lies beyond
    // the near end when it is past 1 (503, the far end being the centre),
    // or outside 0..1 (506).
    const double eps = 1e-9;
    // Radius 5 about (0,0), line (0,0) to (5,0), cursor (8,1): t is 40/25 = 1.6 and the foot
    // (8,0), so the shift is (5.5,0). For a diameter from (-5,0) and cursor (-8,1), t is -0.3,
    // beyond the other end.
    const bool beyond = kind == kRadius ? t > 1 + eps : (t > 1 + eps || t < -eps);
    if (!beyond) return false;
    *shift = DPT{foot.x - (s.x + e.x) / 2, foot.y - (s.y + e.y) / 2};
    // Measured from the centre to the foot, so the line under the text runs outward on whichever
    // side the foot lies.
    const double b = std::atan2(foot.y - c.y, foot.x - c.x);
    *under = Through(Moved(c, b, r), Moved(foot, b, reach));
    return true;
}

// Copies over the record's leading bytes, so MEASURE has to begin with the layout of B_MEASURE.
// Only the record's kind changes; the caller's parameters keep 506 for the next dimension.
void CommitHead(const B_MEASURE& params, bool two_points, MEASURE* record) {
    std::memcpy(record, &params, sizeof params);
    if (two_points) record->kind = dimension_build::kAligned;
}

}  // namespace radius_dim_build
