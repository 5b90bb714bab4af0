// Simple figures between the SXF library's feature records and the native
// figure records: points, lines, polylines, circles, arcs, ellipses,
// elliptic arcs and splines, both ways. The conversions only convert; the
// reader and the writers decide which record a figure goes into and in
// which coordinate group its coordinates count.
#include <cmath>
#include <cstring>

#include "SxfPort/SxfPortBase.h"
#include "geomkit/geometry.h"
#include "sxf_exchange_internal.h"
#include "zeminfo/table_copy.h"
#include "zeminfo/zeminfo.h"

using sxfexchange::NormalisedDegrees;
using sxfexchange::ToDegrees;
using sxfexchange::ToRadians;

namespace {

// A point's symbol size per unit of SXF scale: the dot is drawn far
// smaller than the other shapes.
double MarkerUnit(int marker) { return marker == 3 ? 0.25 : 2.5; }

// A vertex count from the library, 0 when the lists cannot back it.
int32_t CheckedCount(int32_t n, const double* x, const double* y) {
    if (n <= 0 || x == nullptr || y == nullptr) return 0;
    return n;
}

// The vertices of a list, on a new array the caller frees (of no vertices
// for a count of 0, so that the caller frees it all the same).
DPT* NewVertices(int32_t n, const double* x, const double* y) {
    DPT* v = new DPT[n > 0 ? n : 0];
    for (int32_t i = 0; i < n; ++i) v[i] = DPT{x[i], y[i]};
    return v;
}

// The ends of an SXF arc on the native counter-clockwise arc, in radians:
// a clockwise arc swaps its ends.
struct ArcEnds {
    double start;
    double end;
};

ArcEnds ReadArcEnds(int32_t direction, double start_deg, double end_deg) {
    const bool clockwise = direction != 0;
    return ArcEnds{ToRadians(clockwise ? end_deg : start_deg),
                   ToRadians(clockwise ? start_deg : end_deg)};
}

}  // namespace

double CSxfPortBase::GroupScale(int g) const {
    if (tbl == nullptr || tbl->group == nullptr || g < 0 || g >= CTableCopy::kCapacity) return 1.0;
    const double scale = tbl->group[g].scale_x;
    if (scale == 0.0 || !std::isfinite(scale)) return 1.0;
    return scale;
}

void CSxfPortBase::ReadFigureHeader(int32_t layer, int32_t colour, int32_t type, int32_t width,
                                    H_FIG* h) {
    h->layer = static_cast<int16_t>(GetLayer(layer));
    h->colour = static_cast<int32_t>(GetColor(colour));
    h->line_kind = static_cast<uint8_t>(GetLkind(type));
    h->line_width = static_cast<uint8_t>(GetWide(width));
}

void CSxfPortBase::WriteFigureHeader(const H_FIG& h, int32_t* layer, int32_t* colour,
                                     int32_t* type, int32_t* width) {
    const int l = h.layer;
    const int kind = h.line_kind;
    int w = h.line_width;
    if (w > 5) w = 5;
    *layer = (l >= 0 && l < 256) ? layerCodeOut[l] : 0;
    *colour = GetColorCode(static_cast<uint32_t>(h.colour));
    *type = kind < 32 ? ltypeCodeOut[kind] : 1;
    *width = widthCodeOut[w];
}

// ---- Reading ----

int CSxfPortBase::Exchange(Point_Marker_StructDF* s, PTDT* r) {
    std::memset(r, 0, sizeof(*r));
    r->header.layer = static_cast<int16_t>(GetLayer(s->layer));
    r->header.colour = static_cast<int32_t>(GetColor(s->color));
    r->header.line_kind = static_cast<uint8_t>(s->marker_code & 0xFF);
    r->x = s->start_x;
    r->y = s->start_y;
    r->size = s->scale * MarkerUnit(s->marker_code);
    r->angle = ToRadians(s->rotate_angle);
    return 1;
}

int CSxfPortBase::Exchange(int g, Point_Marker_StructDF* s, PTDT* r) {
    Exchange(s, r);
    r->header.group = static_cast<int16_t>(g);
    r->size = r->size / GroupScale(g);
    return 1;
}

int CSxfPortBase::Exchange(Line_StructDF* s, LINE* r) {
    std::memset(r, 0, sizeof(*r));
    ReadFigureHeader(s->layer, s->color, s->type, s->line_width, &r->header);
    r->x1 = s->start_x;
    r->y1 = s->start_y;
    r->x2 = s->end_x;
    r->y2 = s->end_y;
    return 1;
}

int CSxfPortBase::Exchange(Polyline_StructDF* s, POLY* r) {
    std::memset(r, 0, sizeof(*r));
    ReadFigureHeader(s->layer, s->color, s->type, s->line_width, &r->header);
    const int32_t n = CheckedCount(s->number, s->x, s->y);
    r->count = n;
    r->points = NewVertices(n, s->x, s->y);
    return 1;
}

int CSxfPortBase::Exchange(Circle_StructDF* s, CIRL* r) {
    std::memset(r, 0, sizeof(*r));
    ReadFigureHeader(s->layer, s->color, s->type, s->line_width, &r->header);
    r->x = s->center_x;
    r->y = s->center_y;
    r->radius = s->radius;
    return 1;
}

int CSxfPortBase::Exchange(Arc_StructDF* s, CIRL* r) {
    std::memset(r, 0, sizeof(*r));
    ReadFigureHeader(s->layer, s->color, s->type, s->line_width, &r->header);
    r->x = s->center_x;
    r->y = s->center_y;
    r->radius = s->radius;
    const ArcEnds ends = ReadArcEnds(s->direction, s->start_angle, s->end_angle);
    r->start = ends.start;
    r->end = ends.end;
    return 1;
}

int CSxfPortBase::Exchange(Ellipse_StructDF* s, DAEN* r) {
    std::memset(r, 0, sizeof(*r));
    ReadFigureHeader(s->layer, s->color, s->type, s->line_width, &r->header);
    r->x = s->center_x;
    r->y = s->center_y;
    r->axis_x = 2.0 * s->radius_x;
    r->axis_y = 2.0 * s->radius_y;
    r->tilt = ToRadians(s->rotation_angle);
    return 1;
}

int CSxfPortBase::Exchange(Ellipse_Arc_StructDF* s, DAEN* r) {
    std::memset(r, 0, sizeof(*r));
    ReadFigureHeader(s->layer, s->color, s->type, s->line_width, &r->header);
    r->x = s->center_x;
    r->y = s->center_y;
    r->axis_x = 2.0 * s->radius_x;
    r->axis_y = 2.0 * s->radius_y;
    r->tilt = ToRadians(s->rotation_angle);
    const ArcEnds ends = ReadArcEnds(s->direction, s->start_angle, s->end_angle);
    r->start = ends.start;
    r->end = ends.end;
    return 1;
}

int CSxfPortBase::Exchange(Spline_StructDF* s, SPLN* r) {
    std::memset(r, 0, sizeof(*r));
    ReadFigureHeader(s->layer, s->color, s->type, s->line_width, &r->header);
    r->type = 1;
    r->reserved = s->open_close == 1 ? 0 : 1;
    const int32_t n = CheckedCount(s->number, s->x, s->y);
    r->count = n;
    r->points = NewVertices(n, s->x, s->y);
    return 1;
}

// ---- Writing ----

int CSxfPortBase::Exchange(PTDT* r, Point_Marker_StructDF* s) {
    return Exchange(r->header.group, r, s);
}

int CSxfPortBase::Exchange(int g, PTDT* r, Point_Marker_StructDF* s) {
    const int l = r->header.layer;
    const int marker = r->header.line_kind;
    s->layer = (l >= 0 && l < 256) ? layerCodeOut[l] : 0;
    s->color = GetColorCode(static_cast<uint32_t>(r->header.colour));
    s->start_x = r->x;
    s->start_y = r->y;
    s->marker_code = marker;
    s->rotate_angle = ToDegrees(r->angle);
    s->scale = r->size / MarkerUnit(marker) * GroupScale(g);
    return 1;
}

int CSxfPortBase::Exchange(LINE* r, Line_StructDF* s) {
    WriteFigureHeader(r->header, &s->layer, &s->color, &s->type, &s->line_width);
    s->start_x = r->x1;
    s->start_y = r->y1;
    s->end_x = r->x2;
    s->end_y = r->y2;
    return 1;
}

int CSxfPortBase::Exchange(POLY* r, Polyline_StructDF* s) {
    WriteFigureHeader(r->header, &s->layer, &s->color, &s->type, &s->line_width);
    const int32_t n = (r->count > 0 && r->points != nullptr) ? r->count : 0;
    s->x = new double[n];
    s->y = new double[n];
    // Vertices within SamePoint of the last one kept add nothing to the
    // line; comparing with the last kept one, not the direct predecessor,
    // drops a slow creep of near points as well.
    int32_t kept = 0;
    DPT last{};
    for (int32_t i = 0; i < n; ++i) {
        const DPT p = r->points[i];
        if (kept > 0 && SamePoint(&last, &p)) continue;
        s->x[kept] = p.x;
        s->y[kept] = p.y;
        ++kept;
        last = p;
    }
    s->number = kept;
    return 1;
}

int CSxfPortBase::Exchange(CIRL* r, Circle_StructDF* s) {
    WriteFigureHeader(r->header, &s->layer, &s->color, &s->type, &s->line_width);
    s->center_x = r->x;
    s->center_y = r->y;
    s->radius = r->radius;
    return 1;
}

int CSxfPortBase::Exchange(CIRL* r, Arc_StructDF* s) {
    WriteFigureHeader(r->header, &s->layer, &s->color, &s->type, &s->line_width);
    s->center_x = r->x;
    s->center_y = r->y;
    s->radius = r->radius;
    s->direction = 0;
    s->start_angle = NormalisedDegrees(r->start);
    s->end_angle = NormalisedDegrees(r->end);
    return 1;
}

int CSxfPortBase::Exchange(DAEN* r, Ellipse_StructDF* s) {
    WriteFigureHeader(r->header, &s->layer, &s->color, &s->type, &s->line_width);
    s->center_x = r->x;
    s->center_y = r->y;
    s->radius_x = r->axis_x / 2.0;
    s->radius_y = r->axis_y / 2.0;
    s->rotation_angle = ToDegrees(r->tilt);
    return 1;
}

int CSxfPortBase::Exchange(DAEN* r, Ellipse_Arc_StructDF* s) {
    WriteFigureHeader(r->header, &s->layer, &s->color, &s->type, &s->line_width);
    s->center_x = r->x;
    s->center_y = r->y;
    s->radius_x = r->axis_x / 2.0;
    s->radius_y = r->axis_y / 2.0;
    s->direction = 0;
    s->rotation_angle = NormalisedDegrees(r->tilt);
    s->start_angle = NormalisedDegrees(r->start);
    s->end_angle = NormalisedDegrees(r->end);
    return 1;
}

int CSxfPortBase::Exchange(SPLN* r, Spline_StructDF* s) {
    WriteFigureHeader(r->header, &s->layer, &s->color, &s->type, &s->line_width);
    if (r->reserved == 0) s->open_close = 1;
    else if (r->reserved == 1) s->open_close = 0;
    const int32_t n = (r->count > 0 && r->points != nullptr) ? r->count : 0;
    s->number = n;
    s->x = new double[n];
    s->y = new double[n];
    for (int32_t i = 0; i < n; ++i) {
        const DPT p = r->points[i];
        s->x[i] = p.x;
        s->y[i] = p.y;
    }
    return 1;
}

int CSxfPortBase::Exchange(SPLN* r, Polyline_StructDF* s) {
    POLY sampled{};
    if (CZemInfo().Exchange(r, &sampled) == 0) {
        // A spline the sampler refuses (an unknown kind, no points) keeps
        // its header and becomes a polyline without vertices.
        sampled = POLY{};
        sampled.header = r->header;
    }
    Exchange(&sampled, s);
    delete[] sampled.points;
    return 1;
}
