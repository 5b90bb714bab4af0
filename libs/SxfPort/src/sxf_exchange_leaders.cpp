// Labels and balloons between the SXF records and the native ones. SXF
// gives a leader, an arrow code and scale, one set of attributes and a text
// block; the native records carry the arrowhead's figures and a text
// record of their own, each with its header. Reading builds the head on the
// first leader segment and the text through the text reader; writing takes
// the text's placement from the native text record itself.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "SxfPort/SxfPortBase.h"
#include "measureset/measureset.h"
#include "sxf_exchange_internal.h"

using sxfexchange::NormalisedDegrees;
using sxfexchange::WholeCharacterCut;

namespace {

int32_t CheckedCount(int32_t n, const double* x, const double* y) {
    if (n <= 0 || x == nullptr || y == nullptr) return 0;
    return n;
}

// The text block of a label or balloon as a text record of its own, so
// that the text reader places it.
Text_StructDF TextOf(int32_t layer, int32_t colour, const Sxf_Dim_Text& t) {
    Text_StructDF s{};
    s.layer = layer;
    s.color = colour;
    s.font = t.font;
    const size_t len = strnlen(t.str, kSxfMaxStringBytes);
    std::memcpy(s.str, t.str, len);
    s.str[len] = '\0';
    s.text_x = t.text_x;
    s.text_y = t.text_y;
    s.height = t.height;
    s.width = t.width;
    s.spc = t.spc;
    s.angle = t.angle;
    s.slant = t.slant;
    s.b_pnt = t.b_pnt;
    s.direct = t.direct;
    return s;
}

double Distance(const DPT& a, const DPT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The leader of a record: its count and a new array of its vertices.
void ReadLeader(int32_t n, const double* x, const double* y, int32_t* count, DPT** points) {
    n = CheckedCount(n, x, y);
    DPT* v = new DPT[n];
    for (int32_t i = 0; i < n; ++i) v[i] = DPT{x[i], y[i]};
    *count = n;
    *points = v;
}

void WriteLeader(int32_t count, const DPT* points, int32_t* n, double** x, double** y) {
    const int32_t kept = (count > 0 && points != nullptr) ? count : 0;
    *n = kept;
    *x = new double[kept];
    *y = new double[kept];
    for (int32_t i = 0; i < kept; ++i) {
        const DPT p = points[i];
        (*x)[i] = p.x;
        (*y)[i] = p.y;
    }
}

// The head on the first leader segment, its figures with the leader's
// header. A leader of fewer than two vertices has no segment to turn a
// head along, so it gets none; its arrow code and scale are kept.
void BuildArrow(const H_FIG& header, int32_t count, const DPT* points, int32_t code, double scale,
                ARROW* a) {
    std::memset(a, 0, sizeof(*a));
    a->kind1 = static_cast<uint8_t>(code & 0xFF);
    a->scale1 = scale;
    if (count >= 1) a->tip1 = points[0];
    if (count < 2) return;
    a->tip2 = points[1];
    CMeasureList().MakeArrow(a);
    H_FIG h = header;
    h.id = 0;
    h.flag = 0;
    const int32_t made_points = a->point_count;
    const int32_t made_lines = a->line_count;
    const int32_t made_circles = a->circle_count;
    const int points_n = std::clamp<int32_t>(made_points, 0, kArrowFigures);
    const int lines_n = std::clamp<int32_t>(made_lines, 0, kArrowFigures);
    const int circles_n = std::clamp<int32_t>(made_circles, 0, kArrowFigures);
    for (int i = 0; i < points_n; ++i) {
        // A point's line-kind byte is its shape, which the head chose.
        const uint8_t shape = a->points[i].header.line_kind;
        a->points[i].header = h;
        a->points[i].header.line_kind = shape;
    }
    for (int i = 0; i < lines_n; ++i) a->lines[i].header = h;
    for (int i = 0; i < circles_n; ++i) a->circles[i].header = h;
}

}  // namespace

// ---- Reading ----

template <class Feature, class Record>
void CSxfPortBase::ReadLeaderFeature(int g, Feature* s, Record* r) {
    // g is -1 for the plain variant: no group, no group scale.
    const bool grouped = g >= 0;
    std::memset(r, 0, sizeof(*r));
    if (grouped) r->header.group = static_cast<int16_t>(g);
    ReadFigureHeader(s->layer, s->color, s->type, s->line_width, &r->header);
    int32_t count = 0;
    DPT* points = nullptr;
    ReadLeader(s->vertex_number, s->vertex_x, s->vertex_y, &count, &points);
    r->leader_count = count;
    r->leader_points = points;
    const double scale = grouped ? s->arr_r / GroupScale(g) : s->arr_r;
    BuildArrow(r->header, count, points, s->arr_code, scale, &r->arrow);
    r->leader_flag = static_cast<uint8_t>(s->text.flag & 0xFF);
    Text_StructDF text = TextOf(s->layer, s->color, s->text);
    if (grouped) Exchange(g, &text, &r->text);
    else Exchange(&text, &r->text);
}

int CSxfPortBase::Exchange(Label_StructDF* s, LABEL* r) { return Exchange(-1, s, r); }

int CSxfPortBase::Exchange(int g, Label_StructDF* s, LABEL* r) {
    ReadLeaderFeature(g, s, r);
    return 1;
}

int CSxfPortBase::Exchange(Balloon_StructDF* s, BALLOON* r) { return Exchange(-1, s, r); }

int CSxfPortBase::Exchange(int g, Balloon_StructDF* s, BALLOON* r) {
    ReadLeaderFeature(g, s, r);
    r->circle.header = r->header;
    r->circle.x = s->center_x;
    r->circle.y = s->center_y;
    r->circle.radius = s->radius;
    return 1;
}

// ---- Writing ----

namespace {

// The text block of a leader from its native text record: placed at p1 by
// the character size, its angle that of the record.
void WriteLeaderText(const S_WORD& t, int32_t fontCode, Sxf_Dim_Text* out, int* cut) {
    const size_t len = strnlen(t.text, kTextBytes - 1);
    size_t kept = len;
    if (len > kSxfMaxStringBytes) {
        // An SXF string holds 256 bytes; the rest of a longer native text
        // is left off, on a whole character.
        kept = WholeCharacterCut(reinterpret_cast<const unsigned char*>(t.text), len,
                                 kSxfMaxStringBytes);
        ++*cut;
    }
    out->font = fontCode;
    std::memcpy(out->str, t.text, kept);
    out->str[kept] = '\0';
    out->spc = t.spacing;
    out->slant = t.slant;
    out->angle = NormalisedDegrees(t.angle);
    const DPT p1 = t.c1;
    const DPT p2 = t.c2;
    out->text_x = p1.x;
    out->text_y = p1.y;
    if (t.header.flags & kTextVertical) {
        out->direct = 2;
        out->b_pnt = 9;
        out->height = Distance(p1, p2);
        out->width = t.width;
    } else {
        out->direct = 1;
        out->b_pnt = 7;
        out->height = t.height;
        out->width = Distance(p1, p2);
    }
}

}  // namespace

template <class Record, class Feature>
void CSxfPortBase::WriteLeaderFeature(int g, Record* r, Feature* s) {
    WriteFigureHeader(r->header, &s->layer, &s->color, &s->type, &s->line_width);
    WriteLeader(r->leader_count, r->leader_points, &s->vertex_number, &s->vertex_x, &s->vertex_y);
    s->arr_code = r->arrow.kind1;
    s->arr_r = g >= 0 ? r->arrow.scale1 * GroupScale(g) : r->arrow.scale1;
    s->text.flag = r->leader_flag;
    const int font = r->text.header.font;
    WriteLeaderText(r->text, (font >= 0 && font < 256) ? fontCodeOut[font] : 1, &s->text,
                    &skipped_.cutNames);
}

int CSxfPortBase::Exchange(LABEL* r, Label_StructDF* s) { return Exchange(-1, r, s); }

int CSxfPortBase::Exchange(int g, LABEL* r, Label_StructDF* s) {
    WriteLeaderFeature(g, r, s);
    return 1;
}

int CSxfPortBase::Exchange(BALLOON* r, Balloon_StructDF* s) { return Exchange(-1, r, s); }

int CSxfPortBase::Exchange(int g, BALLOON* r, Balloon_StructDF* s) {
    WriteLeaderFeature(g, r, s);
    s->center_x = r->circle.x;
    s->center_y = r->circle.y;
    s->radius = r->circle.radius;
    return 1;
}
