// The paper transforms of the civil and reinforcement elements and of the
// paper frame. One group, the element's own, places every figure inside
// it; the figures' own headers are not read. In a group of exchanged axes
// an element is exchanged as the figures are (else it would print away
// from its group), and its arcs take their angles from the group's turn.
// A text's width is its base line shared over its characters, no gap taken
// off.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "geomkit/texts.h"
#include "plot_job.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr DPT kCentre{0, 0};

CZemInfo& Info() {
    static CZemInfo info;
    return info;
}

int Room(int64_t count, int room) { return count <= 0 ? 0 : static_cast<int>(std::min<int64_t>(count, room)); }

// The group number of an int32 group field: its low 16 bits.
int GroupOf(int32_t field) { return static_cast<int16_t>(field & 0xFFFF); }

// x and y of a record's point trade places; the packed doubles are copied.
template <typename Record>
void ExchangeXY(Record* r) {
    const double x = r->x;
    r->x = r->y;
    r->y = x;
}

// Characters of a fixed text field, read only up to its end.
template <size_t N>
int32_t Characters(const char (&field)[N]) {
    char text[N + 1] = {};
    std::memcpy(text, field, strnlen(field, N));
    return str_length(reinterpret_cast<const unsigned char*>(text));
}

}  // namespace

void CPlotJob::PlaceElementPoint(const GroupPlace& g, PTDT* point) {
    PlacePoint(g, point);
    point->size *= g.rx;
}

void CPlotJob::PlaceElementLine(const GroupPlace& g, LINE* line) {
    const DPT start = Placed(g, DPT{line->x1, line->y1});
    const DPT end = Placed(g, DPT{line->x2, line->y2});
    line->x1 = start.x, line->y1 = start.y;
    line->x2 = end.x, line->y2 = end.y;
}

void CPlotJob::PlaceElementCircle(const GroupPlace& g, CIRL* circle) {
    if (g.exchanged) ExchangeXY(circle);
    Info().Rotate(g.angle, &kCentre, circle);
    circle->x = circle->x * g.rx + g.dx;
    circle->y = circle->y * g.ry + g.dy;
    circle->radius *= (g.rx + g.ry) / 2;
}

int CPlotJob::ToPaper(SURVEY* survey) {
    if (survey->figures == nullptr || survey->head.point_count <= 0) return 1;
    GroupPlace g = PlaceOf(GroupOf(survey->head.figure_group));
    const int n = survey->head.point_count;
    if (g.exchanged) {
        // The survey's own exchange: its texts are boxed anew from corner 1,
        // so that they read along x after the exchange.
        for (int i = 0; i < n; ++i) {
            SRV_FIG& item = survey->figures[i];
            for (int k = 0; k < Room(item.point_count, kSurveyPoints); ++k) ExchangeXY(&item.points[k]);
            for (int k = 0; k < Room(item.line_count, kSurveyLines); ++k) {
                LINE& l = item.lines[k];
                const double x1 = l.x1, x2 = l.x2;
                l.x1 = l.y1, l.y1 = x1;
                l.x2 = l.y2, l.y2 = x2;
            }
            for (int k = 0; k < Room(item.circle_count, kSurveyCircles); ++k) ExchangeXY(&item.circles[k]);
            for (int k = 0; k < Room(item.text_count, kSurveyTexts); ++k) {
                S_WORD& t = item.texts[k];
                ExchangeXY(&t.c1);
                t.c2 = DPT{t.c1.x + Characters(t.text) * t.width, t.c1.y};
                t.c3 = DPT{t.c2.x, t.c2.y - t.height};
                t.c4 = DPT{t.c1.x, t.c3.y};
            }
        }
        g.exchanged = false;
    }
    for (int i = 0; i < n; ++i) {
        SRV_FIG& item = survey->figures[i];
        for (int k = 0; k < Room(item.point_count, kSurveyPoints); ++k) PlaceElementPoint(g, &item.points[k]);
        for (int k = 0; k < Room(item.line_count, kSurveyLines); ++k) PlaceElementLine(g, &item.lines[k]);
        for (int k = 0; k < Room(item.circle_count, kSurveyCircles); ++k) PlaceElementCircle(g, &item.circles[k]);
        for (int k = 0; k < Room(item.text_count, kSurveyTexts); ++k) PlaceText(g, &item.texts[k], false);
    }
    return 1;
}

int CPlotJob::ToPaper(SECTION* section) {
    const GroupPlace& g = PlaceOf(GroupOf(section->head.pens[0].group));
    auto place = [&](LINE* lines, int32_t lineCount, S_WORD* texts, int32_t textCount) {
        if (lines != nullptr) {
            for (int i = 0; i < lineCount; ++i) PlaceElementLine(g, &lines[i]);
        }
        if (texts != nullptr) {
            for (int i = 0; i < textCount; ++i) PlaceText(g, &texts[i], false);
        }
    };
    place(section->lines, section->line_count, section->texts, section->text_count);
    place(section->table_lines, section->table_line_count, section->table_texts, section->table_text_count);
    for (PROFILE_BLOCK& block : section->blocks) {
        if (block.used != 0) place(block.lines, block.line_count, block.texts, block.text_count);
    }
    return 1;
}

int CPlotJob::ToPaper(PAPER_FRAME* frame) {
    const GroupPlace& g = PlaceOf(GroupOf(frame->group));
    for (int i = 0; i < Room(frame->line_count, kFrameLines); ++i) PlaceElementLine(g, &frame->lines[i]);
    for (int i = 0; i < Room(frame->text_count, kFrameTexts); ++i) PlaceText(g, &frame->texts[i], false);
    return 1;
}

int CPlotJob::ToPaper(RCBONE* bar) {
    if (bar->items == nullptr) return 1;
    const GroupPlace& g = PlaceOf(bar->head.group);
    for (int i = 0; i < bar->item_count; ++i) {
        RCB_ITEM& item = bar->items[i];
        for (int k = 0; k < Room(item.point_count, kBarItemFigures); ++k) PlaceElementPoint(g, &item.points[k]);
        for (int k = 0; k < Room(item.line_count, kBarItemFigures); ++k) PlaceElementLine(g, &item.lines[k]);
        for (int k = 0; k < Room(item.circle_count, kBarItemFigures); ++k) PlaceElementCircle(g, &item.circles[k]);
    }
    return 1;
}

int CPlotJob::ToPaper(RCBMSR* dimension) {
    const GroupPlace& g = PlaceOf(GroupOf(dimension->group));
    for (int i = 0; i < Room(dimension->point_count, kBarDimPoints); ++i) PlaceElementPoint(g, &dimension->points[i]);
    for (int i = 0; i < Room(dimension->line_count, kBarDimLines); ++i) PlaceElementLine(g, &dimension->lines[i]);
    for (int i = 0; i < Room(dimension->circle_count, kBarDimCircles); ++i) PlaceElementCircle(g, &dimension->circles[i]);
    for (int i = 0; i < Room(dimension->text_count, kBarDimTexts); ++i) PlaceText(g, &dimension->texts[i], false);
    return 1;
}

int CPlotJob::ToPaper(RCBSIGN* mark) {
    const GroupPlace& g = PlaceOf(GroupOf(mark->group));
    for (int i = 0; i < Room(mark->line_count, kBarMarkLines); ++i) PlaceElementLine(g, &mark->lines[i]);
    for (int i = 0; i < Room(mark->circle_count, kBarMarkCircles); ++i) PlaceElementCircle(g, &mark->circles[i]);
    for (int i = 0; i < Room(mark->text_count, kBarMarkTexts); ++i) PlaceText(g, &mark->texts[i], false);
    return 1;
}

int CPlotJob::ToPaper(CLOSOID* clothoid) {
    if (clothoid->points == nullptr) return 1;
    const GroupPlace& g = PlaceOf(clothoid->head.header.group);
    for (int i = 0; i < clothoid->head.point_count; ++i) PlacePoint(g, &clothoid->points[i]);
    return 1;
}

int CPlotJob::ToPaper(ROAD* road) {
    if (road->stations == nullptr) return 1;
    const GroupPlace& g = PlaceOf(road->head.header.group);
    for (int i = 0; i < road->head.station_count; ++i) {
        ROAD_STATION& station = road->stations[i];
        PlacePoint(g, &station.tick_start);
        PlacePoint(g, &station.tick_end);
        PlaceText(g, &station.label, false);
    }
    return 1;
}
