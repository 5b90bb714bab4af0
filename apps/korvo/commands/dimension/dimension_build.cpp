/*
 * Computes the lines, texts and record fields of linear dimensions from plain values, without
 * touching the drawing. Parameter lengths are scaled by LengthsInGroup, the cursor gives an
 * Offset, and ChainLines turns both into SegmentLines through DimensionLine and ExtensionLine.
 * FixRecord writes those lines into a MEASURE, and CommitHead completes its head once text 0 is in
 * place. Functions that can refuse return false and leave their output as it was. An all-zero LINE
 * stands for a switched-off extension line from ChainLines through FixRecord.
 */
#include "dimension/dimension_build.h"

#include <cmath>
#include <cstring>

#include "dimension/dim_build_common.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "records/text_item.h"
#include "math/pi.h"

namespace dimension_build {

namespace {

using dim_build_common::CopyHeads;
using dim_build_common::Moved;
using dim_build_common::Through;

// Strictly less, which leaves one byte of the item for the terminator.
bool FitsItem(const std::string& text) { return text.size() < static_cast<size_t>(kTextItemBytes); }

// An empty text counts as unsigned, since its first character is the terminator.
bool Signed(const char* text) { return text[0] == '+' || text[0] == '-'; }

}  // namespace

bool LengthsInGroup(const B_MEASURE& raw, double scale_x, B_MEASURE* out) {
    if (!std::isfinite(scale_x) || scale_x == 0) return false;
    B_MEASURE scaled = raw;
    double lengths[] = {raw.dist1, raw.dist2, raw.arrow_size, raw.ext_len1, raw.ext_len2, raw.text_height,
                        raw.text_width};
    // A scale of 0.5 turns a text height of 3 into 6. A very small scale can overflow a length, so
    // each quotient is tested. The array's order must match the assignments below.
    for (double& length : lengths) {
        length /= scale_x;
        if (!std::isfinite(length)) return false;
    }
    scaled.dist1 = lengths[0];
    scaled.dist2 = lengths[1];
    scaled.arrow_size = lengths[2];
    scaled.ext_len1 = lengths[3];
    scaled.ext_len2 = lengths[4];
    scaled.text_height = lengths[5];
    scaled.text_width = lengths[6];
    *out = scaled;
    return true;
}

// GetVerticalLine leaves the foot in the perpendicular's second end. For a line along the x axis
// and the cursor at (3, 4), the foot is (3, 0), the angle a quarter turn and the length 4. A
// cursor on the line gives length 0.
Offset CursorOffset(const LINE& first_measuring, const DPT& cursor) {
    LINE perpendicular{};
    GetVerticalLine(&cursor, &first_measuring, &perpendicular);
    const double foot_x = perpendicular.x2, foot_y = perpendicular.y2;
    return Offset{std::atan2(cursor.y - foot_y, cursor.x - foot_x), std::hypot(cursor.x - foot_x, cursor.y - foot_y)};
}

double PlacedLength(const B_MEASURE& params, Placement placement, int index, double cursor_length) {
    if (params.ext_len_on != 1) return cursor_length;
    const double dist1 = params.dist1, ext1 = params.ext_len1, ext2 = params.ext_len2;
    switch (placement) {
        case Placement::kChain: return dist1 + ext1;
        // The total's dimension line steps off the chain's, which already
        // stand clear of the measured points.
        case Placement::kTotal: return ext2;
        // With dist1 2, ext_len1 8 and ext_len2 7, the parallel dimensions 0, 1 and 2 lie at 10,
        // 17 and 24.
        case Placement::kParallel: return dist1 + ext1 + index * ext2;
    }
    return cursor_length;
}

LINE DimensionLine(int kind, const LINE& measuring, const LINE& first_measuring, const Offset& offset) {
    LINE line = measuring;
    const double dx = offset.length * std::cos(offset.angle), dy = offset.length * std::sin(offset.angle);
    if (kind == kHorizontal) {
        // The height comes from the first measuring line, not from this one: with y1 at 10 and dy
        // 5, every segment of the chain lies at 15, whatever its own height.
        line.y1 = line.y2 = first_measuring.y1 + dy;
    } else if (kind == kVertical) {
        line.x1 = line.x2 = first_measuring.x1 + dx;
    } else {
        line.x1 += dx;
        line.y1 += dy;
        line.x2 += dx;
        line.y2 += dy;
    }
    return line;
}

// Both ends are first tried on the plus side, then each is tested and turned if wrong. With p (0,
// 0), angle 0, dist1 1 and dist2 2, d at (0, 10) gives (0, 1) to (0, 12) at once. With d at (0,
// -10) the first try is (0, 1) to (0, -8): it covers p, so the start becomes (0, -1), and it
// misses d, so the end becomes (0, -12).
LINE ExtensionLine(const DPT& p, const DPT& d, double angle, double dist1, double dist2) {
    const double plus = angle + korvo_math::kPiExact / 2, minus = angle - korvo_math::kPiExact / 2;
    DPT start = Moved(p, plus, dist1);
    DPT end = Moved(d, plus, dist2);
    LINE line = Through(start, end);
    // The gap lies between the point and the line: when the point falls
    // inside, the line runs to the other side.
    if (PtOnLine(&p, &line) == 1) {
        start = Moved(p, minus, dist1);
        line = Through(start, end);
    }
    if (PtOnLine(&d, &line) != 1) {
        end = Moved(d, minus, dist2);
        line = Through(start, end);
    }
    return line;
}

void ChainLines(const B_MEASURE& params, int kind, bool parallel, const LINE& first_measuring, const LINE* measured,
                const LINE* measuring, int count, const Offset& offset, SegmentLines* out) {
    const double angle = first_measuring.angle, dist1 = params.dist1, dist2 = params.dist2;
    for (int e = 0; e < count; ++e) {
        SegmentLines& lines = out[e];
        lines.dimension = DimensionLine(kind, measuring[e], first_measuring, offset);
        const DPT dim_start{lines.dimension.x1, lines.dimension.y1}, dim_end{lines.dimension.x2, lines.dimension.y2};
        const DPT p1{measured[e].x1, measured[e].y1}, p2{measured[e].x2, measured[e].y2};
        if (parallel || e == 0) {
            lines.ext1 = ExtensionLine(p1, dim_start, angle, dist1, dist2);
        } else {
            // The previous ext2 has already been through its switch, so with ext2_on 0 this line
            // is zero as well, even when ext1_on is set.
            lines.ext1 = out[e - 1].ext2;
        }
        lines.ext2 = ExtensionLine(p2, dim_end, angle, dist1, dist2);
        if (params.ext1_on == 0) lines.ext1 = LINE{};
        if (params.ext2_on == 0) lines.ext2 = LINE{};
    }
}

bool MakeToleranceTexts(const TOLERANCE& tolerance, ToleranceTexts* out) {
    // One byte longer than the fields, so a text that fills all 20 bytes still ends in a zero.
    char upper[sizeof tolerance.upper + 1] = {}, lower[sizeof tolerance.lower + 1] = {};
    std::memcpy(upper, tolerance.upper, sizeof tolerance.upper);
    std::memcpy(lower, tolerance.lower, sizeof tolerance.lower);
    ToleranceTexts texts;
    if (tolerance.flag == 1) {
        texts.count = 1;
        texts.text[0] = std::string("±") + upper;
    } else if (tolerance.flag == 2) {
        texts.count = 2;
        texts.half_size = true;
        // An upper "0.2" becomes "+0.2", while "-0.1" keeps its own sign. An added sign counts
        // towards the item's length in the check below.
        texts.text[0] = (Signed(upper) ? "" : "+") + std::string(upper);
        texts.text[1] = (Signed(lower) ? "" : "-") + std::string(lower);
    }
    for (int i = 0; i < texts.count; ++i) {
        if (!FitsItem(texts.text[i])) return false;
    }
    *out = texts;
    return true;
}

bool ValueText(double length, int decimals, bool comma, std::string* out) {
    char text[512] = {};  // separators and decimals of the largest double
    if (comma) {
        set_sform2(decimals, text, length);
    } else {
        set_sform(decimals, text, length);
    }
    const std::string value(text);
    if (!FitsItem(value)) return false;
    *out = value;
    return true;
}

void FixRecord(const SegmentLines& lines, const DPT& start, const DPT& end, const ARROW& arrow, const H_FIG& pen,
               MEASURE* record) {
    auto* bytes = reinterpret_cast<uint8_t*>(record);
    // Everything from point_count to the record's end is wiped, so texts or figures stored there
    // earlier are lost; fields before it stay.
    std::memset(bytes + offsetof(MEASURE, point_count), 0, sizeof(MEASURE) - offsetof(MEASURE, point_count));
    // The heads' counts come from the builder; a record keeps what fits.
    CopyHeads(arrow, 4, 0, record);
    // Read back after CopyHeads, so the loops below cover the figures the record really holds, not
    // the builder's counts.
    const int points = record->point_count, lines_in = record->line_count, circles = record->circle_count;
    record->def_points[0] = start;
    record->def_points[1] = end;
    record->def_points[2] = DPT{lines.dimension.x1, lines.dimension.y1};
    record->def_points[3] = DPT{lines.dimension.x2, lines.dimension.y2};
    record->lines[0] = lines.dimension;
    record->lines[1] = lines.ext1;
    record->lines[2] = lines.ext2;
    const int16_t group = pen.group, layer = pen.layer;
    const int32_t colour = pen.colour;
    const auto take = [&](H_FIG& header) {
        header.group = group;
        header.layer = layer;
        header.colour = colour;
    };
    for (int i = 0; i < points; ++i) take(record->points[i].header);
    const LINE off{};
    for (int i = 0; i < lines_in; ++i) {
        // Writing a group, layer or colour into a switched-off line would make it differ from
        // zero, and it would no longer be recognised as off.
        if (i == 1 || i == 2) {
            if (std::memcmp(&record->lines[i], &off, sizeof off) == 0) continue;
        }
        take(record->lines[i].header);
    }
    for (int i = 0; i < circles; ++i) take(record->circles[i].header);
}

// For a line from (0, 0) to (10, 0), the cursor at (14, 3) and reach 4, the foot is (14, 0). The
// shift is (9, 0) from the midpoint, and the extension runs from (0, 0), the farther end, to (18,
// 0). Both outputs stay untouched when the foot is on the line.
bool TextBeyondLine(const LINE& dimension, const DPT& cursor, double reach, DPT* shift, LINE* extension) {
    LINE perpendicular{};
    GetVerticalLine(&cursor, &dimension, &perpendicular);
    const DPT foot{perpendicular.x2, perpendicular.y2};
    if (PtOnLine(&foot, &dimension) != 0) return false;
    const DPT a{dimension.x1, dimension.y1}, b{dimension.x2, dimension.y2};
    *shift = DPT{foot.x - (a.x + b.x) / 2, foot.y - (a.y + b.y) / 2};
    const double to_a = std::hypot(foot.x - a.x, foot.y - a.y), to_b = std::hypot(foot.x - b.x, foot.y - b.y);
    const DPT far = to_a > to_b ? a : b;
    const double angle = std::atan2(foot.y - far.y, foot.x - far.x);
    *extension = Through(far, Moved(foot, angle, reach));
    return true;
}

void CommitHead(const B_MEASURE& params, const LINE& dimension, bool total, MEASURE* record) {
    std::memcpy(record, &params, sizeof params);
    // The gap shares its bytes with dist1 of the block, so it must be cleared after the copy.
    if (total) record->gap = 0;
    record->def_points[2] = DPT{dimension.x1, dimension.y1};
    record->def_points[3] = DPT{dimension.x2, dimension.y2};
    // Text 0 must already be placed: corners (0, 0) and (10, 4) give the centre (5, 2).
    const TEXT& text = record->texts[0];
    const double x1 = text.c1.x, y1 = text.c1.y, x3 = text.c3.x, y3 = text.c3.y;
    record->def_points[4] = DPT{(x1 + x3) / 2, (y1 + y3) / 2};
}

}  // namespace dimension_build
