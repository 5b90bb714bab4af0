// Turning figures in place about a centre.
#include <cmath>
#include <cstring>

#include "geomkit/geometry.h"
#include "geometry_internal.h"
#include "zeminfo/zeminfo.h"

using zeminfo_geometry::IsSound;

namespace {

// An angle whose cosine is exactly 1 turns nothing, and the figure turns
// keep such figures bit for bit.
bool TurnsNothing(double angle) { return std::cos(angle) == 1.0; }

void TurnPoints(double angle, const DPT& centre, DPT* points, int count) {
    for (int i = 0; i < count; ++i) points[i] = PtRotate(angle, &centre, &points[i]);
}

// The point of a circle under `angle`, seen from its centre.
DPT PointOnCircle(const DPT& centre, double radius, double angle) {
    return DPT{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

double DirectionOf(const DPT& from, const DPT& to) { return std::atan2(to.y - from.y, to.x - from.x); }

// S_WORD and the 140-byte TEXT item share their first 120 bytes; only those
// are read and written.
template <typename Text>
void TurnText(double angle, const DPT& centre, Text* text) {
    Text turned;
    std::memcpy(&turned, text, offsetof(Text, text));
    turned.c1 = PtRotate(angle, &centre, &turned.c1);
    turned.c2 = PtRotate(angle, &centre, &turned.c2);
    turned.c3 = PtRotate(angle, &centre, &turned.c3);
    turned.c4 = PtRotate(angle, &centre, &turned.c4);
    // A vertical text's angle is the direction from corner 4 to corner 1,
    // a horizontal text's the direction of writing, corner 1 to corner 2.
    const bool vertical = (turned.header.flags & kTextVertical) != 0;
    turned.angle = vertical ? DirectionOf(turned.c4, turned.c1) : DirectionOf(turned.c1, turned.c2);
    std::memcpy(text, &turned, offsetof(Text, text));
}

}  // namespace

int CZemInfo::Rotate(double angle, const DPT* centre, PTDT* point) {
    if (TurnsNothing(angle)) return 1;
    const DPT position{point->x, point->y};
    const DPT turned = PtRotate(angle, centre, &position);
    point->x = turned.x;
    point->y = turned.y;
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, LINE* line) {
    if (TurnsNothing(angle)) return 1;
    LINE turned = *line;
    const DPT old_start{line->x1, line->y1};
    const DPT old_end{line->x2, line->y2};
    const DPT start = PtRotate(angle, centre, &old_start);
    const DPT end = PtRotate(angle, centre, &old_end);
    turned.x1 = start.x;
    turned.y1 = start.y;
    turned.x2 = end.x;
    turned.y2 = end.y;
    turned.angle += angle;
    *line = turned;
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, CIRL* circle) {
    if (TurnsNothing(angle)) return 1;
    CIRL turned = *circle;
    const DPT old_centre{circle->x, circle->y};
    const DPT new_centre = PtRotate(angle, centre, &old_centre);
    const DPT old_start = PointOnCircle(old_centre, circle->radius, circle->start);
    const DPT old_end = PointOnCircle(old_centre, circle->radius, circle->end);
    const DPT new_start = PtRotate(angle, centre, &old_start);
    const DPT new_end = PtRotate(angle, centre, &old_end);
    turned.x = new_centre.x;
    turned.y = new_centre.y;
    turned.start = DirectionOf(new_centre, new_start);
    turned.end = DirectionOf(new_centre, new_end);
    *circle = turned;
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, DAEN* ellipse) {
    if (TurnsNothing(angle)) return 1;
    DAEN turned = *ellipse;
    const DPT old_centre{ellipse->x, ellipse->y};
    const DPT new_centre = PtRotate(angle, centre, &old_centre);
    turned.x = new_centre.x;
    turned.y = new_centre.y;
    turned.tilt += angle;
    *ellipse = turned;
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, SPLN* spline) {
    if (!IsSound(*spline)) return 0;
    if (TurnsNothing(angle)) return 1;
    TurnPoints(angle, *centre, spline->points, spline->count);
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, S_WORD* text) {
    if (TurnsNothing(angle)) return 1;
    TurnText(angle, *centre, text);
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, TEXT* text) {
    if (TurnsNothing(angle)) return 1;
    TurnText(angle, *centre, text);
    return 1;
}

int CZemInfo::Rotate(double angle, const DPT* centre, POLY* poly) {
    if (!IsSound(*poly)) return 0;
    if (TurnsNothing(angle)) return 1;
    TurnPoints(angle, *centre, poly->points, poly->count);
    return 1;
}
