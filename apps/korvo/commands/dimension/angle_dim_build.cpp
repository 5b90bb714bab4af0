/*
 * Supplies the calculations that the angle command chains from the dialog's answer to the stored
 * element. TakeRecord and ScaleInto settle the parameters, Vertex and ArcBetween give an arc still
 * without a radius, and once the cursor has set one, ArrowRequest and FillRecord lay out the
 * figures. AngleValue, DimensionTexts and TextBaseLine then serve the texts, both while they
 * follow the cursor and when they are placed. The steps that can refuse write their results only
 * after their last check, so a caller keeps its earlier values on false.
 */
#include "dimension/angle_dim_build.h"

#include <cmath>
#include <cstring>

#include "dimension/dim_build_common.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "records/text_item.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace angle_dim_build {

namespace {

using dim_build_common::CopyHeads;
using dim_build_common::TakePen;
using dim_build_common::Through;

}  // namespace

bool TakeRecord(const DDE_BUF& record, int kind, Taken* taken) {
    constexpr int kBlock = sizeof(B_MEASURE), kTolerance = sizeof(TOLERANCE);
    if (record.length < kDdeHeadSize + kBlock + kTolerance) return false;
    Taken t;
    std::memcpy(&t.raw, record.payload, kBlock);
    std::memcpy(&t.tolerance, record.payload + kBlock, kTolerance);
    // The font name is whatever follows the two fixed blocks. The length check above keeps this
    // from going negative; 0 gives an empty name, and a longer name is cut at kFontBytes, leaving
    // room for the terminator.
    const int font_bytes = record.length - kDdeHeadSize - kBlock - kTolerance;
    const int n = font_bytes < kFontBytes ? font_bytes : kFontBytes;
    std::memcpy(t.font, record.payload + kBlock + kTolerance, static_cast<size_t>(n));
    t.font[n] = '\0';
    dim_build_common::SettleTolerance(&t.tolerance);
    t.raw.kind = static_cast<int16_t>(kind);
    t.raw.valid = 1;
    if (kind == kKind) {
        t.raw.ext1_on = 0;
        t.raw.ext2_on = 0;
    }
    // Copied after the kind and switches are set, so raw carries them too and a later ScaleInto
    // from raw keeps them.
    t.params = t.raw;
    *taken = t;
    return true;
}

bool ScaleInto(const B_MEASURE& raw, double scale_x, B_MEASURE* params) {
    if (!std::isfinite(scale_x) || scale_x == 0) return false;
    double sizes[] = {raw.dist1, raw.dist2, raw.arrow_size, raw.text_height, raw.text_width};
    for (double& size : sizes) {
        size /= scale_x;
        // A very small scale can push a size to infinity. With a scale of 0.01 a text height of 3
        // becomes 300.
        if (!std::isfinite(size)) return false;
    }
    B_MEASURE scaled = raw;
    scaled.dist1 = sizes[0];
    scaled.dist2 = sizes[1];
    scaled.arrow_size = sizes[2];
    scaled.text_height = sizes[3];
    scaled.text_width = sizes[4];
    *params = scaled;
    return true;
}

bool Vertex(const LINE& a, const LINE& b, DPT* vertex) {
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1, bx = b.x2 - b.x1, by = b.y2 - b.y1;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    // The negated comparisons also refuse a NaN length, which a plain test for zero would let
    // through.
    if (!(la > 0) || !(lb > 0) || !std::isfinite(la) || !std::isfinite(lb)) return false;
    // The sine of the angle between the lines: below this the crossing
    // runs off to where no drawing reaches.
    const double sine = (ax * by - ay * bx) / (la * lb);
    // Dividing by both lengths makes the limit independent of how long the lines were drawn.
    // Directions (1, 0) and (0, 2) give 2 / 2 = 1, a right angle.
    if (!(std::fabs(sine) > 1e-9)) return false;
    DPT crossings[4] = {};
    PtCrsLineLine(&a, &b, crossings);
    if (!std::isfinite(crossings[0].x) || !std::isfinite(crossings[0].y)) return false;
    *vertex = crossings[0];
    return true;
}

bool ArcBetween(const DPT& vertex, const DPT& first_foot, const DPT& second_foot, CIRL* arc) {
    const double dx1 = first_foot.x - vertex.x, dy1 = first_foot.y - vertex.y;
    const double dx2 = second_foot.x - vertex.x, dy2 = second_foot.y - vertex.y;
    // atan2(0, 0) quietly answers 0, so a missing direction has to be caught before the angles are
    // taken.
    if ((dx1 == 0 && dy1 == 0) || (dx2 == 0 && dy2 == 0)) return false;
    CIRL made{};
    made.x = vertex.x;
    made.y = vertex.y;
    made.radius = 0;
    made.start = std::atan2(dy1, dx1);
    // The order of the feet decides which angle is measured: about (0, 0), feet (1, 0) then (0, 1)
    // sweep 90 degrees, the reverse order 270.
    made.end = std::atan2(dy2, dx2);
    if (!std::isfinite(made.start) || !std::isfinite(made.end)) return false;
    // The header is read from the caller's arc before that arc is overwritten, so it must be
    // initialised on entry.
    made.header = arc->header;
    *arc = made;
    return true;
}

double SweepDegrees(const CIRL& arc) {
    const double radius = arc.radius;
    if (radius > 0) {
        const double length = GetCircumference(&arc);
        return length * 360.0 / (2 * korvo_math::kPiExact * radius);
    }
    // Without a radius there is no arc length to measure, so the angles alone decide. fmod keeps
    // the sign: from 270 to 0 degrees gives -270, and one added turn makes it 90.
    double sweep = std::fmod(arc.end - arc.start, 2 * korvo_math::kPiExact);
    if (sweep < 0) sweep += 2 * korvo_math::kPiExact;
    if (sweep < 0.001 || sweep > 2 * korvo_math::kPiExact - 0.001) return 360.0;
    return sweep * 180.0 / korvo_math::kPiExact;
}

LINE TextBaseLine(const CIRL& arc) {
    DPT s{}, e{}, mid_arc{};
    GetCircleSpt(&arc, &s);
    GetCircleEpt(&arc, &e);
    GetCircleMpt(&arc, &mid_arc);
    const DPT centre{arc.x, arc.y};
    const DPT m{(s.x + e.x) / 2, (s.y + e.y) / 2};
    const double radius = arc.radius;
    const double dx = m.x - centre.x, dy = m.y - centre.y, d = std::hypot(dx, dy);
    LINE base = Through(s, e);
    base.header = arc.header;
    // Half a turn puts the chord's middle on the vertex: the arc's own
    // middle then gives the side.
    const DPT q = d > 1e-9 * (radius > 0 ? radius : 1) ? DPT{centre.x + radius * dx / d, centre.y + radius * dy / d}
                                                         : mid_arc;
    // The chord is shifted without turning until its middle lies on q. For radius 10 from 0 to 90
    // degrees about (0, 0), the middle (5, 5) moves to about (7.07, 7.07).
    const double sx = q.x - m.x, sy = q.y - m.y;
    base.x1 += sx;
    base.y1 += sy;
    base.x2 += sx;
    base.y2 += sy;
    if (PtOnCircle(&q, &arc) == 0) {
        // More than half a turn: q lies in the gap, so the line goes over
        // to the arc's middle on the other side of the vertex.
        base.x1 = 2 * centre.x - base.x1;
        base.y1 = 2 * centre.y - base.y1;
        base.x2 = 2 * centre.x - base.x2;
        base.y2 = 2 * centre.y - base.y2;
        // Mirroring both ends through the centre reverses the line's direction, so its angle must
        // be taken again; the shift above left it unchanged.
        base.angle = std::atan2(base.y2 - base.y1, base.x2 - base.x1);
    }
    return base;
}

bool DimensionTexts(const std::string& value, const TOLERANCE& tolerance, double height, double width,
                    S_WORD* words, int* count) {
    dimension_build::ToleranceTexts extra;
    // Equality is refused too, because the last byte is needed for the terminator that the zeroed
    // item supplies.
    if (value.size() >= static_cast<size_t>(kTextItemBytes)) return false;
    if (!dimension_build::MakeToleranceTexts(tolerance, &extra)) return false;
    const int n = 1 + extra.count;
    for (int i = 0; i < n; ++i) {
        S_WORD w{};
        const std::string& text = i == 0 ? value : extra.text[i - 1];
        std::memcpy(w.text, text.data(), text.size());
        const bool half = i > 0 && extra.half_size;
        w.height = half ? height / 2 : height;
        w.width = half ? width / 2 : width;
        words[i] = w;
    }
    *count = n;
    return true;
}

bool AngleValue(double degrees, int decimals, std::string* out) {
    std::string value;
    if (!std::isfinite(degrees) || !dimension_build::ValueText(degrees, decimals, false, &value)) return false;
    value += "°";
    if (value.size() >= static_cast<size_t>(kTextItemBytes)) return false;
    *out = value;
    return true;
}

ARROW ArrowRequest(const B_MEASURE& params, const CIRL& arc) {
    DPT start{}, end{};
    GetCircleSpt(&arc, &start);
    GetCircleEpt(&arc, &end);
    ARROW a = dim_build_common::HeadsRequest(params, start, end);
    a.circles[0] = arc;
    return a;
}

void FillRecord(const CIRL& arc, const ARROW& arrow, const H_FIG& pen, MEASURE* record) {
    std::memset(record, 0, sizeof *record);
    CopyHeads(arrow, 2, 1, record);
    const DPT centre{arc.x, arc.y};
    const double fifth = arc.radius / 5.0;
    const DPT inner1{centre.x + fifth * std::cos(arc.start), centre.y + fifth * std::sin(arc.start)};
    const DPT inner2{centre.x + fifth * std::cos(arc.end), centre.y + fifth * std::sin(arc.end)};
    DPT s{}, e{};
    GetCircleSpt(&arc, &s);
    GetCircleEpt(&arc, &e);
    record->def_points[0] = inner1;
    record->def_points[1] = inner2;
    record->def_points[2] = s;
    record->def_points[3] = e;
    record->lines[0] = Through(inner1, s);
    record->lines[1] = Through(inner2, e);
    record->circles[0] = arc;
    // The pen comes last because the assignments above replace whole figures, headers included.
    for (int i = 0; i < record->point_count; ++i) TakePen(pen, &record->points[i].header);
    for (int i = 0; i < record->line_count; ++i) TakePen(pen, &record->lines[i].header);
    for (int i = 0; i < record->circle_count; ++i) TakePen(pen, &record->circles[i].header);
}

int16_t FontIndex(const char* name) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr || name == nullptr) return 0;
    const int fonts = t->head.fonts < CZemInfo::TableCapacity(2) ? t->head.fonts : CZemInfo::TableCapacity(2);
    for (int i = 0; i < fonts; ++i) {
        // The comparison stops at the field's size, so a stored name that fills its field without
        // a terminator is not read past its end.
        if (std::strncmp(t->font[i].name, name, sizeof t->font[i].name) == 0) return static_cast<int16_t>(i);
    }
    return 0;
}

TEXT TextItem(const S_WORD& word) {
    TEXT item{};
    // Copies everything ahead of the text as raw bytes, which relies on S_WORD and TEXT having the
    // same layout up to that member.
    std::memcpy(&item, &word, offsetof(TEXT, text));
    std::memcpy(item.text, word.text, sizeof item.text - 1);
    item.text[sizeof item.text - 1] = '\0';
    return item;
}

}  // namespace angle_dim_build
