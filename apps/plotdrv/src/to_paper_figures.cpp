// The paper transforms of the figures and of the records built of them:
// each point of a record is exchanged (in a group of exchanged axes),
// turned by its group's angle about the group's origin, scaled by the
// group's rates, moved by the group's origin and, for the plotter with its
// origin at the paper's lower left, by half the paper and the offsets.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "plot_job.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr DPT kCentre{0, 0};

CZemInfo& Info() {
    static CZemInfo info;
    return info;
}

double Distance(const DPT& a, const DPT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Character cells of a fixed text field, read only up to its end.
template <size_t N>
double Cells(const char (&field)[N]) {
    char text[N + 1] = {};
    std::memcpy(text, field, strnlen(field, N));
    return str_blkno(reinterpret_cast<const unsigned char*>(text));
}

// x and y of a record's point trade places. The records are packed: their
// doubles are copied, never referred to.
template <typename Record>
void ExchangeXY(Record* r) {
    const double x = r->x;
    r->x = r->y;
    r->y = x;
}

void ExchangeEnds(LINE* line) {
    const double x1 = line->x1, x2 = line->x2;
    line->x1 = line->y1;
    line->y1 = x1;
    line->x2 = line->y2;
    line->y2 = x2;
}

}  // namespace

DPT CPlotJob::Placed(const GroupPlace& g, DPT p) const {
    if (g.exchanged) ExchangeXY(&p);
    if (std::cos(g.angle) != 1.0) p = PtRotate(g.angle, &kCentre, &p);
    return DPT{p.x * g.rx + g.dx, p.y * g.ry + g.dy};
}

void CPlotJob::PlacePoint(const GroupPlace& g, PTDT* point) const {
    const DPT p = Placed(g, DPT{point->x, point->y});
    point->x = p.x;
    point->y = p.y;
}

int CPlotJob::ToPaper(PTDT* point) {
    const GroupPlace& g = PlaceOf(point->header.group);
    PlacePoint(g, point);
    point->size *= g.rx;
    return 1;
}

int CPlotJob::ToPaper(LINE* line) {
    const GroupPlace& g = PlaceOf(line->header.group);
    if (g.exchanged) ExchangeEnds(line);
    Info().Rotate(g.angle, &kCentre, line);
    line->x1 *= g.rx, line->x2 *= g.rx;
    line->y1 *= g.ry, line->y2 *= g.ry;
    line->length = std::hypot(line->x2 - line->x1, line->y2 - line->y1);
    line->x1 += g.dx, line->x2 += g.dx;
    line->y1 += g.dy, line->y2 += g.dy;
    return 1;
}

int CPlotJob::ToPaper(CIRL* circle) {
    const GroupPlace& g = PlaceOf(circle->header.group);
    if (g.exchanged) ExchangeXY(circle);
    Info().Rotate(g.angle, &kCentre, circle);
    circle->x = circle->x * g.rx + g.dx;
    circle->y = circle->y * g.ry + g.dy;
    circle->radius *= (g.rx + g.ry) / 2;
    return 1;
}

int CPlotJob::ToPaper(DAEN* ellipse) {
    const GroupPlace& g = PlaceOf(ellipse->header.group);
    if (g.exchanged) ExchangeXY(ellipse);
    Info().Rotate(g.angle, &kCentre, ellipse);
    ellipse->x = ellipse->x * g.rx + g.dx;
    ellipse->y = ellipse->y * g.ry + g.dy;
    ellipse->axis_x *= g.rx;
    ellipse->axis_y *= g.ry;
    return 1;
}

int CPlotJob::ToPaper(SPLN* spline) {
    if (spline->count <= 0 || spline->points == nullptr) return 1;
    const GroupPlace& g = PlaceOf(spline->header.group);
    DPT* points = spline->points;
    if (g.exchanged) {
        for (int i = 0; i < spline->count; ++i) ExchangeXY(&points[i]);
    }
    Info().Rotate(g.angle, &kCentre, spline);
    for (int i = 0; i < spline->count; ++i) {
        points[i].x = points[i].x * g.rx + g.dx;
        points[i].y = points[i].y * g.ry + g.dy;
    }
    return 1;
}

template <typename Text>
void CPlotJob::PlaceText(const GroupPlace& g, Text* text, bool gap) {
    // The printer draws from sizes in output units; the plotter's label
    // commands scale the drawing's millimetres themselves, so its texts
    // keep height, width and gap as the drawing gave them.
    if (!plotter_ && gap) text->spacing *= g.rx;
    for (DPT* corner : {&text->c1, &text->c2, &text->c3, &text->c4}) PlacePoint(g, corner);
    if (plotter_) return;
    const double cells = Cells(text->text);
    const double base = Distance(text->c1, text->c2);
    // An empty text has no characters to share its base line: width 0, so
    // no output draws it.
    text->width = cells > 0 ? (gap ? (base - (cells - 1) * text->spacing) / cells : base / cells) : 0;
    text->height = Distance(text->c1, text->c4);
}

int CPlotJob::ToPaper(S_WORD* text) {
    PlaceText(PlaceOf(text->header.group), text, true);
    return 1;
}

int CPlotJob::ToPaper(TEXT* text) {
    PlaceText(PlaceOf(text->header.group), text, true);
    return 1;
}

int CPlotJob::ToPaper(MTEXT* text) {
    const GroupPlace& g = PlaceOf(text->head.header.group);
    MTEXT_HEAD& head = text->head;
    for (DPT* corner : {&head.c1, &head.c2, &head.c3, &head.c4}) PlacePoint(g, corner);
    if (!plotter_) {
        head.width *= g.rx;
        head.height *= g.ry;
    }
    return 1;
}

int CPlotJob::ToPaper(BMPDATA* bitmap) {
    const GroupPlace& g = PlaceOf(bitmap->header.group);
    for (DPT& corner : bitmap->corners) PlacePoint(g, &corner);
    return 1;
}

int CPlotJob::ToPaper(POLY* polyline) {
    if (polyline->count <= 0 || polyline->points == nullptr) return 1;
    const GroupPlace& g = PlaceOf(polyline->header.group);
    for (int i = 0; i < polyline->count; ++i) PlacePoint(g, &polyline->points[i]);
    return 1;
}

int CPlotJob::ToPaper(CONTOUR* contour) {
    if (contour->head.vertex_count <= 0 || contour->vertices == nullptr) return 1;
    const GroupPlace& g = PlaceOf(contour->head.header.group);
    for (int i = 0; i < contour->head.vertex_count; ++i) PlacePoint(g, &contour->vertices[i].point);
    return 1;
}

namespace {

int Room(int32_t count, int room) { return count <= 0 ? 0 : std::min(count, room); }

}  // namespace

void CPlotJob::PlaceLeader(int group, int32_t count, DPT* points) {
    if (count <= 0 || points == nullptr) return;
    const GroupPlace& g = PlaceOf(group);
    for (int i = 0; i < count; ++i) PlacePoint(g, &points[i]);
}

int CPlotJob::ToPaper(LABEL* label) {
    PlaceLeader(label->header.group, label->leader_count, label->leader_points);
    ToPaper(&label->text);
    ARROW& arrow = label->arrow;
    for (int i = 0; i < Room(arrow.point_count, kArrowFigures); ++i) ToPaper(&arrow.points[i]);
    for (int i = 0; i < Room(arrow.line_count, kArrowFigures); ++i) ToPaper(&arrow.lines[i]);
    for (int i = 0; i < Room(arrow.circle_count, kArrowFigures); ++i) ToPaper(&arrow.circles[i]);
    return 1;
}

int CPlotJob::ToPaper(BALLOON* balloon) {
    PlaceLeader(balloon->header.group, balloon->leader_count, balloon->leader_points);
    ToPaper(&balloon->circle);
    ToPaper(&balloon->text);
    ARROW& arrow = balloon->arrow;
    for (int i = 0; i < Room(arrow.point_count, kArrowFigures); ++i) ToPaper(&arrow.points[i]);
    for (int i = 0; i < Room(arrow.line_count, kArrowFigures); ++i) ToPaper(&arrow.lines[i]);
    for (int i = 0; i < Room(arrow.circle_count, kArrowFigures); ++i) ToPaper(&arrow.circles[i]);
    return 1;
}

int CPlotJob::ToPaper(MEASURE* measure) {
    for (int i = 0; i < Room(measure->point_count, kMeasurePoints); ++i) ToPaper(&measure->points[i]);
    for (int i = 0; i < Room(measure->line_count, kMeasureLines); ++i) ToPaper(&measure->lines[i]);
    for (int i = 0; i < Room(measure->circle_count, kMeasureCircles); ++i) ToPaper(&measure->circles[i]);
    for (int i = 0; i < Room(measure->text_count, kMeasureTexts); ++i) ToPaper(&measure->texts[i]);
    return 1;
}

int CPlotJob::ToPaper(HATCH* hatching) {
    // Only the figures that draw the hatching; its boundary is never output.
    if (hatching->points != nullptr) {
        for (int i = 0; i < hatching->point_count; ++i) ToPaper(&hatching->points[i]);
    }
    if (hatching->lines != nullptr) {
        for (int i = 0; i < hatching->line_count; ++i) ToPaper(&hatching->lines[i]);
    }
    if (hatching->circles != nullptr) {
        for (int i = 0; i < hatching->circle_count; ++i) ToPaper(&hatching->circles[i]);
    }
    if (hatching->ellipses != nullptr) {
        for (int i = 0; i < hatching->ellipse_count; ++i) ToPaper(&hatching->ellipses[i]);
    }
    return 1;
}

template void CPlotJob::PlaceText<S_WORD>(const GroupPlace&, S_WORD*, bool);
template void CPlotJob::PlaceText<TEXT>(const GroupPlace&, TEXT*, bool);
