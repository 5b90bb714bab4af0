// Turning elements in place: every figure and point of the element turns
// with the figure turns.
#include "geomkit/geometry.h"
#include "geometry_internal.h"
#include "zeminfo/zeminfo.h"

using zeminfo_geometry::CountOf;
using zeminfo_geometry::IsSound;
using zeminfo_geometry::MakeGroupPoint;

namespace {

template <typename Figure>
void TurnEach(CZemInfo* info, double angle, const DPT* centre, Figure* figures, int count) {
    for (int i = 0; i < count; ++i) info->Rotate(angle, centre, &figures[i]);
}

// A bare point of an element, turned as a point figure of `group`.
void TurnAsPoint(CZemInfo* info, double angle, const DPT* centre, int group, DPT* point) {
    PTDT figure = MakeGroupPoint(group, *point);
    info->Rotate(angle, centre, &figure);
    *point = DPT{figure.x, figure.y};
}

void TurnPoint(double angle, const DPT* centre, DPT* point) { *point = PtRotate(angle, centre, point); }

void TurnPoints(double angle, const DPT* centre, DPT* points, int count) {
    for (int i = 0; i < count; ++i) TurnPoint(angle, centre, &points[i]);
}

void TurnArrowFigures(CZemInfo* info, double angle, const DPT* centre, ARROW* arrow) {
    TurnEach(info, angle, centre, arrow->points, arrow->point_count);
    TurnEach(info, angle, centre, arrow->lines, arrow->line_count);
    TurnEach(info, angle, centre, arrow->circles, arrow->circle_count);
}

}  // namespace

int CZemInfo::Rotate(double angle, const DPT* centre, LABEL* label) {
    if (!IsSound(*label)) return 0;
    TurnPoints(angle, centre, label->leader_points, CountOf(label->leader_count));
    Rotate(angle, centre, &label->text);
    TurnArrowFigures(this, angle, centre, &label->arrow);
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, BALLOON* balloon) {
    if (!IsSound(*balloon)) return 0;
    TurnPoints(angle, centre, balloon->leader_points, CountOf(balloon->leader_count));
    Rotate(angle, centre, &balloon->circle);
    Rotate(angle, centre, &balloon->text);
    TurnArrowFigures(this, angle, centre, &balloon->arrow);
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, MEASURE* measure) {
    if (!IsSound(*measure)) return 0;
    TurnPoints(angle, centre, measure->def_points, 5);
    TurnEach(this, angle, centre, measure->points, measure->point_count);
    TurnEach(this, angle, centre, measure->lines, measure->line_count);
    TurnEach(this, angle, centre, measure->circles, measure->circle_count);
    TurnEach(this, angle, centre, measure->texts, measure->text_count);
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, CONTOUR* contour) {
    if (!IsSound(*contour)) return 0;
    const int group = contour->head.header.group;
    for (int i = 0; i < CountOf(contour->head.vertex_count); ++i) {
        TurnAsPoint(this, angle, centre, group, &contour->vertices[i].point);
    }
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, SURVEY* survey) {
    if (!IsSound(*survey)) return 0;
    const int group = static_cast<int16_t>(survey->head.figure_group);
    for (int i = 0; i < CountOf(survey->head.point_count); ++i) {
        // The name's anchor (the point record's second position) stays.
        TurnAsPoint(this, angle, centre, group, &survey->points[i].position);
        SRV_FIG& block = survey->figures[i];
        TurnEach(this, angle, centre, block.points, block.point_count);
        TurnEach(this, angle, centre, block.lines, block.line_count);
        TurnEach(this, angle, centre, block.circles, block.circle_count);
        TurnEach(this, angle, centre, block.texts, block.text_count);
    }
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, RCBONE* bar) {
    if (!IsSound(*bar)) return 0;
    // The frame's own lines and circles stay; only the bar items turn.
    for (int i = 0; i < CountOf(bar->item_count); ++i) {
        RCB_ITEM& item = bar->items[i];
        TurnEach(this, angle, centre, item.points, item.point_count);
        TurnEach(this, angle, centre, item.lines, item.line_count);
        TurnEach(this, angle, centre, item.circles, item.circle_count);
    }
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, RCBMSR* bar_dimension) {
    if (!IsSound(*bar_dimension)) return 0;
    TurnEach(this, angle, centre, bar_dimension->points, bar_dimension->point_count);
    TurnEach(this, angle, centre, bar_dimension->lines, bar_dimension->line_count);
    TurnEach(this, angle, centre, bar_dimension->circles, bar_dimension->circle_count);
    TurnEach(this, angle, centre, bar_dimension->texts, bar_dimension->text_count);
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, CLOSOID* clothoid) {
    if (!IsSound(*clothoid)) return 0;
    TurnPoint(angle, centre, &clothoid->head.reference);
    clothoid->head.direction += angle;
    TurnPoints(angle, centre, clothoid->points, CountOf(clothoid->head.point_count));
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, ROAD* road) {
    if (!IsSound(*road)) return 0;
    TurnPoint(angle, centre, &road->head.start);
    TurnPoint(angle, centre, &road->head.end);
    for (int i = 0; i < CountOf(road->head.station_count); ++i) {
        ROAD_STATION& station = road->stations[i];
        TurnPoint(angle, centre, &station.point);
        TurnPoint(angle, centre, &station.tick_start);
        TurnPoint(angle, centre, &station.tick_end);
        Rotate(angle, centre, &station.label);
    }
    for (int i = 0; i < CountOf(road->polyline_count); ++i) {
        POLY& polyline = road->polylines[i];
        TurnPoints(angle, centre, polyline.points, CountOf(polyline.count));
    }
    TurnEach(this, angle, centre, road->arcs, CountOf(road->arc_count));
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, RCBSIGN* bar_mark) {
    if (!IsSound(*bar_mark)) return 0;
    TurnEach(this, angle, centre, bar_mark->lines, bar_mark->line_count);
    TurnEach(this, angle, centre, bar_mark->circles, bar_mark->circle_count);
    TurnEach(this, angle, centre, bar_mark->texts, bar_mark->text_count);
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, PAPER_FRAME* frame) {
    if (!IsSound(*frame)) return 0;
    TurnEach(this, angle, centre, frame->lines, CountOf(frame->line_count));
    TurnEach(this, angle, centre, frame->texts, CountOf(frame->text_count));
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, SECTION* section) {
    if (!IsSound(*section, true)) return 0;
    TurnEach(this, angle, centre, section->lines, CountOf(section->line_count));
    TurnEach(this, angle, centre, section->texts, CountOf(section->text_count));
    TurnEach(this, angle, centre, section->table_lines, CountOf(section->table_line_count));
    TurnEach(this, angle, centre, section->table_texts, CountOf(section->table_text_count));
    for (PROFILE_BLOCK& block : section->blocks) {
        if (block.used == 0) continue;
        TurnEach(this, angle, centre, block.lines, CountOf(block.line_count));
        TurnEach(this, angle, centre, block.texts, CountOf(block.text_count));
    }
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, HATCH* hatching) {
    if (!IsSound(*hatching)) return 0;
    TurnEach(this, angle, centre, hatching->boundary_lines, CountOf(hatching->boundary_line_count));
    TurnEach(this, angle, centre, hatching->boundary_circles,
             CountOf(hatching->boundary_circle_count));
    TurnEach(this, angle, centre, hatching->points, CountOf(hatching->point_count));
    TurnEach(this, angle, centre, hatching->lines, CountOf(hatching->line_count));
    TurnEach(this, angle, centre, hatching->circles, CountOf(hatching->circle_count));
    TurnEach(this, angle, centre, hatching->ellipses, CountOf(hatching->ellipse_count));
    return 1;
}
