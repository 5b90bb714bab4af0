/*
 * Widens a box by the points where arc pieces reach furthest along an axis. Each arc's three
 * vertices become a circle with a start and an end angle, and the axis directions within that
 * sweep are added. Arc ends are not, so the caller's box must already hold the vertices.
 */
#include "contour_arcs.h"

#include <cmath>

#include "geomkit/geometry.h"
#include "math/pi.h"

namespace isoline {

namespace {

constexpr double kTwoPi = 2 * korvo_math::kPiExact;

void Widen(double x, double y, DPT* lo, DPT* hi) {
    if (x < lo->x) lo->x = x;
    if (y < lo->y) lo->y = y;
    if (x > hi->x) hi->x = x;
    if (y > hi->y) hi->y = y;
}

// The angle brought into [0, 2π).
double Normalised(double angle) {
    const double a = std::fmod(angle, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}

void WidenByArcExtremes(const CIRL& arc, DPT* lo, DPT* hi) {
    const double start = arc.start;
    const double sweep = Normalised(arc.end - start);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double angle = quarter * kTwoPi / 4;
        // Measuring from the start lets an arc cross angle 0: from 3π/2 to π/2 the sweep is π, and
        // angle 0 lies π/2 into it.
        if (Normalised(angle - start) > sweep) continue;
        Widen(arc.x + arc.radius * std::cos(angle), arc.y + arc.radius * std::sin(angle), lo, hi);
    }
}

}  // namespace

void WidenByArcs(const CONTOUR_VERTEX* vertices, int32_t count, DPT* lo, DPT* hi) {
    if (vertices == nullptr) return;
    for (int32_t i = 0; i + 2 < count; ++i) {
        const uint8_t kind = vertices[i + 1].kind;
        if (kind != kContourArcMiddle && kind != kContourSplineMiddle) continue;
        if (kind == kContourArcMiddle) {
            const DPT through[3] = {vertices[i].point, vertices[i + 1].point, vertices[i + 2].point};
            CIRL arc{};
            if (MakeCircle(through, &arc) == 1) WidenByArcExtremes(arc, lo, hi);
        }
        ++i;  // a curved piece ends at the vertex after its middle
    }
}

}  // namespace isoline
