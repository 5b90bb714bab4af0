/*
 * Builds the lines and circles that divide figures into equal parts and adds such results to the
 * drawing. The construction functions compute records in base coordinates and change no shared
 * state; a caller sets headers where needed and passes the list to CDivisionCommit, which stores,
 * records and draws each figure within one undo step. RecordCount reads the division count from a
 * command's record, and DrawLineIn draws a line without storing it.
 */
#include "edit/division_figures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "edit/corner_figures.h"
#include "geomkit/geometry.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "shared/figure_append.h"
#include "math/pi.h"

namespace division_figures {

namespace {

using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;

// Multiplies before dividing, in floating point: from 0 to 10 with q 1 and n 4 gives 2.5.
DPT Between(const DPT& from, const DPT& to, int32_t q, int32_t n) {
    return DPT{from.x + (to.x - from.x) * q / n, from.y + (to.y - from.y) * q / n};
}

LINE Segment(const DPT& a, const DPT& b) {
    LINE l{};
    command_shared::SetStart(&l, a);
    command_shared::SetEnd(&l, b);
    corner_figures::Renew(&l);
    return l;
}

}  // namespace

// p1 is paired with p3 and p2 with p4, so picking the second segment the other way round makes the
// lines cross. With n 3, q runs over 1 and 2 and gives two lines; n 1 gives none. Lines of no
// length are returned as well, and the caller sorts them out.
std::vector<LINE> JoinLines(const DPT& p1, const DPT& p2, const DPT& p3, const DPT& p4, int32_t n) {
    std::vector<LINE> lines;
    for (int32_t q = 1; q < n; ++q) lines.push_back(Segment(Between(p1, p2, q, n), Between(p3, p4, q, n)));
    return lines;
}

// Shifted copies of `first`, keeping its header and length; `second` gives only the distance. With
// first on y = 0, second on y = 9 and n 3, the step is 3 and the copies lie at 3 and 6.
std::vector<LINE> ParallelLines(const LINE& first, const LINE& second, int32_t n) {
    std::vector<LINE> lines;
    if (n < 2) return lines;
    const double sx = second.x2 - second.x1, sy = second.y2 - second.y1;
    const double len2 = sx * sx + sy * sy;
    if (!(len2 > 0)) return lines;
    // The foot of the perpendicular from first's start on second's line.
    const double t = ((first.x1 - second.x1) * sx + (first.y1 - second.y1) * sy) / len2;
    const double dx = (second.x1 + t * sx - first.x1) / n, dy = (second.y1 + t * sy - first.y1) / n;
    // The start of `first` lies on second's line, so every copy would fall on `first` itself.
    if (dx == 0 && dy == 0) return lines;
    for (int32_t i = 1; i < n; ++i) {
        LINE l = first;
        l.x1 += i * dx, l.y1 += i * dy;
        l.x2 += i * dx, l.y2 += i * dy;
        corner_figures::Renew(&l);
        lines.push_back(l);
    }
    return lines;
}

// Centre, angles and header come from `first`, only the radius from `second`. Radii 10 and 4 with
// n 3 give a step of 2 and circles of 6 and 8, from the smaller outwards whichever was given
// first.
std::vector<CIRL> ConcentricCircles(const CIRL& first, const CIRL& second, int32_t n) {
    std::vector<CIRL> circles;
    const double r1 = first.radius, r2 = second.radius;
    if (n < 2 || r1 == r2) return circles;
    const double step = std::fabs(r1 - r2) / n;
    for (int32_t i = 1; i < n; ++i) {
        CIRL c = first;
        c.radius = std::min(r1, r2) + i * step;
        circles.push_back(c);
    }
    return circles;
}

std::vector<LINE> DivisionLines(const LINE& segment, int32_t n, double length, double angle) {
    std::vector<LINE> lines;
    const DPT a = command_shared::StartOf(segment), b = command_shared::EndOf(segment);
    for (int32_t k = 1; k < n; ++k) {
        LINE l = segment;
        const DPT d = Between(a, b, k, n);
        command_shared::SetStart(&l, d);
        command_shared::SetEnd(&l, command_shared::Along(d, length, angle));
        // The given values are stored as they are; Renew would replace the angle by one folded
        // into atan2's range.
        l.length = length;
        l.angle = angle;
        lines.push_back(l);
    }
    return lines;
}

// `base` is expected to be an end of `segment` and is compared exactly. On (0, 0) to (10, 0), base
// (10, 0) and distance 3 start the line at (7, 0), base (0, 0) at (3, 0). `slope` is in degrees
// and changes sign on the way to radians: 30 becomes -π/6.
LINE LineFromPointOn(const LINE& segment, const DPT& base, double distance, double length, double slope) {
    // Towards the other end: down from the larger coordinate, up otherwise.
    const double sx = base.x == std::max(static_cast<double>(segment.x1), static_cast<double>(segment.x2)) ? -1 : 1;
    const double sy = base.y == std::max(static_cast<double>(segment.y1), static_cast<double>(segment.y2)) ? -1 : 1;
    const double theta = segment.angle;
    const DPT p{base.x + sx * std::fabs(distance * std::cos(theta)), base.y + sy * std::fabs(distance * std::sin(theta))};
    const double phi = -slope / 180 * kPi;
    LINE l = segment;
    command_shared::SetStart(&l, p);
    command_shared::SetEnd(&l, command_shared::Along(p, length, phi));
    l.length = length;
    l.angle = phi;
    return l;
}

// atan gives the same angle whichever end comes first: (0, 0) to (1, 1) and its reverse both have
// π/4, where Renew gives -3π/4 for the reverse. Vertical segments are set apart to avoid dividing
// by zero.
LINE ReferenceSegment(const DPT& a, const DPT& b) {
    LINE l = Segment(a, b);
    l.angle = a.x == b.x ? kHalfPi : std::atan((b.y - a.y) / (b.x - a.x));
    return l;
}

int CDivisionCommit::Lines(const std::vector<LINE>& lines) {
    CUndoStep step;
    int added = 0;
    for (const LINE& line : lines) {
        LINE stored = line;
        stored.header.id = CFigureAppend::NewLineId();
        LINE shown = corner_figures::ToWindow(stored);
        // The first line that cannot be stored ends the loop. Those before it stay in the drawing
        // and in the step, so the result can be less than the number asked for.
        if (!CFigureAppend().Line(stored, &shown)) break;
        step.Add(CUndoStep::kMakes, CUndoStep::kLineFigure, &stored);
        ++added;
        // A separate copy is recoloured for the window, leaving the record given to the store as
        // it was.
        LINE drawn = command_shared::InCommittedColour(shown);
        CClientDC dc(command_shared::DrawingWindow());
        CDraw(&dc).Line(&drawn);
    }
    step.Commit();
    return added;
}

// Same course as Lines, with circle ids and circle records; it too stops at the first refusal and
// keeps what was added.
int CDivisionCommit::Circles(const std::vector<CIRL>& circles) {
    CUndoStep step;
    int added = 0;
    for (const CIRL& circle : circles) {
        CIRL stored = circle;
        stored.header.id = CFigureAppend::NewCircleId();
        CIRL shown = corner_figures::ToWindow(stored);
        if (!CFigureAppend().Circle(stored, &shown)) break;
        step.Add(CUndoStep::kMakes, CUndoStep::kCircleFigure, &stored);
        ++added;
        CIRL drawn = command_shared::InCommittedColour(shown);
        CClientDC dc(command_shared::DrawingWindow());
        CDraw(&dc).Circle(&drawn);
    }
    step.Commit();
    return added;
}

int32_t RecordCount(const DDE_BUF& record) {
    if (record.code != 901 && record.code != 902) return 0;
    // The length counts 16 bytes ahead of the payload, so 20 is the least that holds an int32.
    if (record.length < 16 + static_cast<int>(sizeof(int32_t))) return 0;
    int32_t count = 0;
    // Copied bytewise because the payload need not be aligned for an int32.
    std::memcpy(&count, record.payload, sizeof count);
    return count > 0 ? count : 0;
}

void DrawLineIn(const LINE& base, uint32_t colour, CDC* dc) {
    LINE shown = corner_figures::ToWindow(base);
    shown.header.colour = static_cast<int32_t>(colour);
    if (dc != nullptr) {
        CDraw(dc).Line(&shown);
        return;
    }
    CClientDC own(command_shared::DrawingWindow());
    CDraw(&own).Line(&shown);
}

}  // namespace division_figures
