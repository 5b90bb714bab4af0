// Dimensions between the SXF features LINEAR_DIMENSION, ANGULAR_DIMENSION,
// RADIUS_DIMENSION, DIAMETER_DIMENSION and the native MEASURE record.
//
// An SXF dimension carries its geometry, the arrows' kinds, directions,
// positions and sizes, and one text block; a native dimension also holds
// the figures it draws. Reading copies the geometry into fixed slots,
// builds the arrowheads with the dimension list's builders and appends
// them behind, and converts the text into text item 0. Writing takes the
// geometry back from the same slots, so a dimension read and written again
// keeps its SXF values; the built heads are not written.
//
// The record holds 2 points, 11 lines, 5 circles and 3 text items. Heads
// that do not fit (square heads at both ends of a linear dimension need a
// twelfth line) are dropped and counted. A text item keeps 19 bytes of
// text: a longer dimension text is cut on a whole character and counted.
// A group scale of 0 or one that is no finite number is never divided by:
// the group's sizes then stay as they are, as with scale 1.
#include <cmath>
#include <cstring>

#include "SxfPort/SxfPortBase.h"
#include "geomkit/geometry.h"
#include "measureset/measureset.h"
#include "zeminfo/table_copy.h"
#include "math/pi.h"

namespace {

using korvo_math::kPi;
constexpr double kTwoPi = 2 * korvo_math::kPi;

constexpr int16_t kAligned = 500;
constexpr int16_t kHorizontal = 501;
constexpr int16_t kVertical = 502;
constexpr int16_t kRadius = 503;
constexpr int16_t kAngle = 505;
constexpr int16_t kDiameter = 506;

constexpr int kLayerCodes = 256;
constexpr int kLineTypeCodes = 32;
constexpr int kFontCodes = 256;
constexpr int kWidestWritten = 5;  // widths above it take its code
constexpr int32_t kFirstFontCode = 1;

uint8_t LowByte(int32_t v) { return static_cast<uint8_t>(v & 0xFF); }

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Copies the zero-ended `from` into `to` of `room` bytes, cut on a whole
// CP932 character; true when something was cut.
bool CopyCut(const char* from, size_t fromRoom, char* to, size_t room) {
    const size_t length = strnlen(from, fromRoom);
    size_t kept = 0;
    while (kept < length) {
        const size_t step = IsLeadByte(static_cast<unsigned char>(from[kept])) && kept + 1 < length ? 2 : 1;
        if (kept + step > room - 1) break;
        kept += step;
    }
    std::memcpy(to, from, kept);
    to[kept] = 0;
    return kept < length;
}

// Degrees in 0..360 of an angle in radians: non-negative angles give
// 0 <= d < 360, negative ones 0 < d <= 360.
double NormalisedDegrees(double a) {
    const double m = std::fabs(a);
    const double r = m - std::floor(m / 2 / kPi) * kTwoPi;
    const double d = r / kPi * 180;
    return a >= 0 ? d : 360 - d;
}

void SetLine(LINE* l, double x1, double y1, double x2, double y2) {
    l->x1 = x1;
    l->y1 = y1;
    l->x2 = x2;
    l->y2 = y2;
}

// The fixed figures of a record as they are filled, counted from the slots.
class Slots {
public:
    explicit Slots(MEASURE* r) : r_(r) {}

    void Line(double x1, double y1, double x2, double y2) {
        SetLine(&r_->lines[r_->line_count], x1, y1, x2, y2);
        ++r_->line_count;
    }
    void Circle(double x, double y, double radius, double start, double end) {
        CIRL& c = r_->circles[r_->circle_count];
        c.x = x;
        c.y = y;
        c.radius = radius;
        c.start = start;
        c.end = end;
        ++r_->circle_count;
    }

private:
    MEASURE* r_;
};

void SetEnd(ARROW* a, int end, const Sxf_Dim_Arrow& sxf, double size) {
    if (end == 1) {
        a->kind1 = LowByte(sxf.code1);
        a->dir1 = LowByte(sxf.code2);
        a->scale1 = size;
        a->tip1 = {sxf.x, sxf.y};
    } else {
        a->kind2 = LowByte(sxf.code1);
        a->dir2 = LowByte(sxf.code2);
        a->scale2 = size;
        a->tip2 = {sxf.x, sxf.y};
    }
}

void SetProjection(Sxf_Projection_Line* p, uint8_t flag, DPT base, LINE l) {
    p->flag = flag;
    p->x0 = base.x;
    p->y0 = base.y;
    p->x1 = l.x1;
    p->y1 = l.y1;
    p->x2 = l.x2;
    p->y2 = l.y2;
}

void SetArrow(Sxf_Dim_Arrow* a, uint8_t kind, uint8_t dir, DPT at, double size) {
    a->code1 = kind;
    a->code2 = dir;
    a->x = at.x;
    a->y = at.y;
    a->r = size;
}

// Both arrows of a dimension read: their points as definition points 3
// and 4, their kinds, directions and sizes at `scale`, and the arrowheads.
void ReadBothArrows(const Sxf_Dim_Arrow& a1, const Sxf_Dim_Arrow& a2, double scale, MEASURE* r, ARROW* arrow) {
    r->def_points[2] = {a1.x, a1.y};
    r->def_points[3] = {a2.x, a2.y};
    r->arrow_kind1 = LowByte(a1.code1);
    r->arrow_dir1 = LowByte(a1.code2);
    r->end_scale1 = a1.r / scale;
    r->arrow_kind2 = LowByte(a2.code1);
    r->arrow_dir2 = LowByte(a2.code2);
    r->end_scale2 = a2.r / scale;
    SetEnd(arrow, 1, a1, a1.r / scale);
    SetEnd(arrow, 2, a2, a2.r / scale);
}

// What a linear and an angular dimension read alike: the definition points
// at the projection lines' feet, the extension lines' flags, and both
// arrows.
void ReadTwoSided(const Sxf_Projection_Line& p1, const Sxf_Projection_Line& p2, const Sxf_Dim_Arrow& a1,
                  const Sxf_Dim_Arrow& a2, double scale, MEASURE* r, ARROW* arrow) {
    r->def_points[0] = {p1.x0, p1.y0};
    r->def_points[1] = {p2.x0, p2.y0};
    r->show_ext1 = LowByte(p1.flag);
    r->show_ext2 = LowByte(p2.flag);
    ReadBothArrows(a1, a2, scale, r, arrow);
}

}  // namespace

// ---------------------------------------------------------------- shared

double CSxfPortBase::MeasureScale(int g) const {
    if (tbl == nullptr || tbl->group == nullptr || g < 0 || g >= CTableCopy::kCapacity) return 1;
    const double scale = tbl->group[g].scale_x;
    return scale == 0 || !std::isfinite(scale) ? 1 : scale;
}

int CSxfPortBase::ReadMeasure(bool grouped, int g, int layer, int colour, int type, int width,
                              const Sxf_Dim_Text* text, ARROW* arrow, bool arc, MEASURE* r) {
    // The heads, behind the fixed figures as far as the slots go.
    CMeasureList builder;
    if (arc) {
        builder.MakeArrow2(arrow);
    } else {
        builder.MakeArrow(arrow);
    }
    const int points = arrow->point_count < kArrowFigures ? arrow->point_count : kArrowFigures;
    const int lines = arrow->line_count < kArrowFigures ? arrow->line_count : kArrowFigures;
    const int circles = arrow->circle_count < kArrowFigures ? arrow->circle_count : kArrowFigures;
    for (int k = 0; k < points; ++k) {
        if (r->point_count >= kMeasurePoints) {
            ++skipped_.surplusMeasureItems;
            continue;
        }
        PTDT& p = r->points[r->point_count++];
        p.x = arrow->points[k].x;
        p.y = arrow->points[k].y;
        p.size = arrow->points[k].size;
    }
    for (int k = 0; k < lines; ++k) {
        if (r->line_count >= kMeasureLines) {
            ++skipped_.surplusMeasureItems;
            continue;
        }
        const LINE& l = arrow->lines[k];
        SetLine(&r->lines[r->line_count++], l.x1, l.y1, l.x2, l.y2);
    }
    for (int k = 0; k < circles; ++k) {
        if (r->circle_count >= kMeasureCircles) {
            ++skipped_.surplusMeasureItems;
            continue;
        }
        const CIRL& c = arrow->circles[k];
        CIRL& to = r->circles[r->circle_count++];
        to.x = c.x;
        to.y = c.y;
        to.radius = c.radius;
        to.start = c.start;
        to.end = c.end;
    }

    r->style_flag = LowByte(text->flag);

    // Text item 0, converted whatever the flag says.
    Text_StructDF t{};
    t.layer = layer;
    t.color = colour;
    t.font = text->font;
    std::memcpy(t.str, text->str, sizeof t.str);
    t.str[sizeof t.str - 1] = 0;
    t.text_x = text->text_x;
    t.text_y = text->text_y;
    t.height = text->height;
    t.width = text->width;
    t.spc = text->spc;
    t.angle = text->angle;
    t.slant = text->slant;
    t.b_pnt = text->b_pnt;
    t.direct = text->direct;
    S_WORD word{};
    if (grouped) {
        Exchange(g, &t, &word);
    } else {
        Exchange(&t, &word);
    }
    TEXT& item = r->texts[0];
    std::memcpy(&item, &word, offsetof(TEXT, text));
    if (CopyCut(word.text, sizeof word.text, item.text, sizeof item.text)) ++skipped_.cutNames;
    r->text_count = 1;
    r->text_height = word.height;
    r->text_width = word.width;
    r->spare = text->spc;

    // Attributes of every point, line and circle, fixed and built alike.
    const int16_t nativeLayer = static_cast<int16_t>(GetLayer(layer));
    const int32_t nativeColour = static_cast<int32_t>(GetColor(colour));
    const uint8_t lineWidth = static_cast<uint8_t>(GetWide(width));
    const uint8_t lineKind = static_cast<uint8_t>(GetLkind(type));
    const int16_t group = static_cast<int16_t>(grouped ? g : 0);
    for (int k = 0; k < r->point_count; ++k) {
        H_FIG& h = r->points[k].header;
        h.layer = nativeLayer;
        h.colour = nativeColour;
        h.line_kind = kPointDot;
        h.group = group;
    }
    const auto drawn = [&](auto* figures, int count) {
        for (int k = 0; k < count; ++k) {
            H_FIG& h = figures[k].header;
            h.layer = nativeLayer;
            h.colour = nativeColour;
            h.line_width = lineWidth;
            h.line_kind = lineKind;
            h.group = group;
        }
    };
    drawn(r->lines, r->line_count);
    drawn(r->circles, r->circle_count);
    return 1;
}

void CSxfPortBase::WriteMeasure(const H_FIG* reference, const MEASURE* r, int32_t* layer,
                                int32_t* colour, int32_t* type, int32_t* width, Sxf_Dim_Text* text) {
    const int16_t nativeLayer = reference->layer;
    const int32_t nativeColour = reference->colour;
    const uint8_t lineKind = reference->line_kind;
    const uint8_t lineWidth = reference->line_width;
    *layer = nativeLayer >= 0 && nativeLayer < kLayerCodes ? layerCodeOut[nativeLayer] : 0;
    *colour = GetColorCode(static_cast<uint32_t>(nativeColour));
    *type = ltypeCodeOut[lineKind < kLineTypeCodes ? lineKind : 0];
    *width = widthCodeOut[lineWidth > kWidestWritten ? kWidestWritten : lineWidth];

    const TEXT& item = r->texts[0];
    const int16_t font = item.header.font;
    const uint8_t flags = item.header.flags;
    const DPT c1 = item.c1;
    const DPT c2 = item.c2;
    text->flag = r->style_flag;
    text->font = font >= 0 && font < kFontCodes ? fontCodeOut[font] : kFirstFontCode;
    // Only up to the zero: the bytes behind it keep what the structure held.
    // An item without its zero is cut on a whole character within its slot.
    CopyCut(item.text, sizeof item.text, text->str, sizeof item.text);
    text->spc = item.spacing;
    text->slant = item.slant;
    text->angle = NormalisedDegrees(item.angle);
    text->text_x = c1.x;
    text->text_y = c1.y;
    const double along = Distance(c1.x, c1.y, c2.x, c2.y);
    if (flags & kTextVertical) {
        text->direct = 2;
        text->b_pnt = 9;
        text->height = along;
        text->width = item.width;
    } else {
        text->direct = 1;
        text->b_pnt = 7;
        text->height = item.height;
        text->width = along;
    }
}

// ---------------------------------------------------------------- reading

int CSxfPortBase::Exchange(LinearDim_StructDF* s, MEASURE* r) { return Exchange(-1, s, r); }

int CSxfPortBase::Exchange(int g, LinearDim_StructDF* s, MEASURE* r) {
    // A negative group stands for the plain form: group 0, no scale.
    const bool grouped = g >= 0;
    const double scale = grouped ? MeasureScale(g) : 1;
    std::memset(r, 0, sizeof *r);
    const Sxf_Projection_Line& p1 = s->projection[0];
    const Sxf_Projection_Line& p2 = s->projection[1];
    const Sxf_Dim_Arrow& a1 = s->arrow[0];
    const Sxf_Dim_Arrow& a2 = s->arrow[1];
    Slots slots(r);
    slots.Line(a1.x, a1.y, a2.x, a2.y);
    slots.Line(p1.x1, p1.y1, p1.x2, p1.y2);
    slots.Line(p2.x1, p2.y1, p2.x2, p2.y2);
    slots.Line(s->sun_x1, s->sun_y1, s->sun_x2, s->sun_y2);
    ARROW arrow{};
    ReadTwoSided(p1, p2, a1, a2, scale, r, &arrow);
    r->gap = Distance(p1.x0, p1.y0, p1.x1, p1.y1);
    r->overshoot = Distance(a1.x, a1.y, p1.x2, p1.y2);
    ReadMeasure(grouped, g, s->layer, s->color, s->type, s->line_width, &s->text, &arrow, false, r);

    // Only a direction whose cosine or sine is exactly 1 in size counts as
    // horizontal or vertical (truncated as doubles, so that a direction that
    // is no number gives an aligned dimension rather than a bad conversion).
    const double a = std::atan2(a2.y - a1.y, a2.x - a1.x);
    if (std::fabs(std::trunc(std::cos(a))) == 1) {
        r->kind = kHorizontal;
    } else if (std::fabs(std::trunc(std::sin(a))) == 1) {
        r->kind = kVertical;
    } else {
        r->kind = kAligned;
    }
    return 1;
}

int CSxfPortBase::Exchange(AngularDim_StructDF* s, MEASURE* r) { return Exchange(-1, s, r); }

int CSxfPortBase::Exchange(int g, AngularDim_StructDF* s, MEASURE* r) {
    const bool grouped = g >= 0;
    const double scale = grouped ? MeasureScale(g) : 1;
    std::memset(r, 0, sizeof *r);
    r->kind = kAngle;
    const Sxf_Projection_Line& p1 = s->projection[0];
    const Sxf_Projection_Line& p2 = s->projection[1];
    const Sxf_Dim_Arrow& a1 = s->arrow[0];
    const Sxf_Dim_Arrow& a2 = s->arrow[1];
    // The angles as they stand: no reordering, no normalising.
    const double start = s->sun_angle0 / 180 * kPi;
    const double end = s->sun_angle1 / 180 * kPi;
    Slots slots(r);
    slots.Circle(s->sun_x, s->sun_y, s->sun_radius, start, end);
    slots.Line(p1.x1, p1.y1, p1.x2, p1.y2);
    slots.Line(p2.x1, p2.y1, p2.x2, p2.y2);

    // Both heads take the first arrow's kind, direction and size on the arc.
    ARROW arrow{};
    ReadTwoSided(p1, p2, a1, a2, scale, r, &arrow);
    CIRL& arc = arrow.circles[0];
    arc.x = s->sun_x;
    arc.y = s->sun_y;
    arc.radius = s->sun_radius;
    arc.start = start;
    arc.end = end;
    return ReadMeasure(grouped, g, s->layer, s->color, s->type, s->line_width, &s->text, &arrow, true, r);
}

int CSxfPortBase::Exchange(RadiusDim_StructDF* s, MEASURE* r) { return Exchange(-1, s, r); }

int CSxfPortBase::Exchange(int g, RadiusDim_StructDF* s, MEASURE* r) {
    const bool grouped = g >= 0;
    const double scale = grouped ? MeasureScale(g) : 1;
    std::memset(r, 0, sizeof *r);
    r->kind = kRadius;
    const Sxf_Dim_Arrow& a = s->arrow;
    Slots slots(r);
    slots.Line(s->sun_x1, s->sun_y1, a.x, a.y);
    slots.Line(s->sun_x1, s->sun_y1, s->sun_x2, s->sun_y2);
    r->def_points[2] = {s->sun_x1, s->sun_y1};
    r->def_points[3] = {a.x, a.y};
    r->arrow_kind1 = r->arrow_kind2 = LowByte(a.code1);
    r->arrow_dir1 = r->arrow_dir2 = LowByte(a.code2);
    r->end_scale2 = a.r / scale;

    // One head, at the arrow position, turned along the line from its start.
    ARROW arrow{};
    arrow.tip1 = {s->sun_x1, s->sun_y1};
    SetEnd(&arrow, 2, a, a.r / scale);
    return ReadMeasure(grouped, g, s->layer, s->color, s->type, s->line_width, &s->text, &arrow, false, r);
}

int CSxfPortBase::Exchange(DiameterDim_StructDF* s, MEASURE* r) { return Exchange(-1, s, r); }

int CSxfPortBase::Exchange(int g, DiameterDim_StructDF* s, MEASURE* r) {
    const bool grouped = g >= 0;
    const double scale = grouped ? MeasureScale(g) : 1;
    std::memset(r, 0, sizeof *r);
    r->kind = kDiameter;
    const Sxf_Dim_Arrow& a1 = s->arrow[0];
    const Sxf_Dim_Arrow& a2 = s->arrow[1];
    Slots slots(r);
    slots.Line(a1.x, a1.y, a2.x, a2.y);
    slots.Line(s->sun_x1, s->sun_y1, s->sun_x2, s->sun_y2);
    ARROW arrow{};
    ReadBothArrows(a1, a2, scale, r, &arrow);
    return ReadMeasure(grouped, g, s->layer, s->color, s->type, s->line_width, &s->text, &arrow, false, r);
}

// ---------------------------------------------------------------- writing

int CSxfPortBase::Exchange(MEASURE* r, LinearDim_StructDF* s) { return Exchange(-1, r, s); }

int CSxfPortBase::Exchange(int g, MEASURE* r, LinearDim_StructDF* s) {
    const double scale = g >= 0 ? MeasureScale(g) : 1;
    const H_FIG reference = r->lines[0].header;
    WriteMeasure(&reference, r, &s->layer, &s->color, &s->type, &s->line_width, &s->text);
    const LINE dimension = r->lines[3];
    s->sun_x1 = dimension.x1;
    s->sun_y1 = dimension.y1;
    s->sun_x2 = dimension.x2;
    s->sun_y2 = dimension.y2;
    SetProjection(&s->projection[0], r->show_ext1, r->def_points[0], r->lines[1]);
    SetProjection(&s->projection[1], r->show_ext2, r->def_points[1], r->lines[2]);
    SetArrow(&s->arrow[0], r->arrow_kind1, r->arrow_dir1, r->def_points[2], r->end_scale1 * scale);
    SetArrow(&s->arrow[1], r->arrow_kind2, r->arrow_dir2, r->def_points[3], r->end_scale2 * scale);
    return 1;
}

int CSxfPortBase::Exchange(MEASURE* r, AngularDim_StructDF* s) { return Exchange(-1, r, s); }

int CSxfPortBase::Exchange(int g, MEASURE* r, AngularDim_StructDF* s) {
    const double scale = g >= 0 ? MeasureScale(g) : 1;
    const CIRL arc = r->circles[0];
    WriteMeasure(&arc.header, r, &s->layer, &s->color, &s->type, &s->line_width, &s->text);
    s->sun_x = arc.x;
    s->sun_y = arc.y;
    s->sun_radius = arc.radius;
    s->sun_angle0 = NormalisedDegrees(arc.start);
    s->sun_angle1 = NormalisedDegrees(arc.end);
    SetProjection(&s->projection[0], r->show_ext1, r->def_points[0], r->lines[0]);
    SetProjection(&s->projection[1], r->show_ext2, r->def_points[1], r->lines[1]);
    // The arrows stand at the arc's ends, whatever the definition points say.
    DPT from{};
    DPT to{};
    GetCircleSpt(&arc, &from);
    GetCircleEpt(&arc, &to);
    SetArrow(&s->arrow[0], r->arrow_kind1, r->arrow_dir1, from, r->end_scale1 * scale);
    SetArrow(&s->arrow[1], r->arrow_kind2, r->arrow_dir2, to, r->end_scale2 * scale);
    return 1;
}

int CSxfPortBase::Exchange(MEASURE* r, RadiusDim_StructDF* s) { return Exchange(-1, r, s); }

int CSxfPortBase::Exchange(int g, MEASURE* r, RadiusDim_StructDF* s) {
    const double scale = g >= 0 ? MeasureScale(g) : 1;
    const LINE toArrow = r->lines[0];
    const LINE dimension = r->lines[1];
    WriteMeasure(&toArrow.header, r, &s->layer, &s->color, &s->type, &s->line_width, &s->text);
    s->sun_x1 = toArrow.x1;
    s->sun_y1 = toArrow.y1;
    s->sun_x2 = dimension.x2;
    s->sun_y2 = dimension.y2;
    // The one head is end 2's.
    SetArrow(&s->arrow, r->arrow_kind2, r->arrow_dir2, {toArrow.x2, toArrow.y2}, r->end_scale2 * scale);
    return 1;
}

int CSxfPortBase::Exchange(MEASURE* r, DiameterDim_StructDF* s) { return Exchange(-1, r, s); }

int CSxfPortBase::Exchange(int g, MEASURE* r, DiameterDim_StructDF* s) {
    const double scale = g >= 0 ? MeasureScale(g) : 1;
    const LINE arrows = r->lines[0];
    const LINE dimension = r->lines[1];
    WriteMeasure(&arrows.header, r, &s->layer, &s->color, &s->type, &s->line_width, &s->text);
    s->sun_x1 = dimension.x1;
    s->sun_y1 = dimension.y1;
    s->sun_x2 = dimension.x2;
    s->sun_y2 = dimension.y2;
    SetArrow(&s->arrow[0], r->arrow_kind1, r->arrow_dir1, {arrows.x1, arrows.y1}, r->end_scale1 * scale);
    SetArrow(&s->arrow[1], r->arrow_kind2, r->arrow_dir2, {arrows.x2, arrows.y2}, r->end_scale2 * scale);
    return 1;
}
