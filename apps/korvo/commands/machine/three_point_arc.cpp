#include "machine/three_point_arc.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int ArcFrom3Points(double x0, double y0, double x1, double y1, double x2, double y2, CIRL* arc) {
    std::memset(arc, 0, sizeof *arc);
    const double denominator = 2 * (x1 - x2) * (y0 - y1) - 2 * (x0 - x1) * (y1 - y2);
    // The denominator is twice the signed area of the triangle: measured
    // against the triangle's size, so that millimetre and metre drawings
    // are refused alike for points on one line.
    const double span = std::max({std::fabs(x0 - x1), std::fabs(y0 - y1), std::fabs(x1 - x2),
                                  std::fabs(y1 - y2), std::fabs(x0 - x2), std::fabs(y0 - y2)});
    if (!(span > 0) || !(std::fabs(denominator) > 1e-9 * span * span)) return 0;
    const double yc = ((y2 * y2 + x2 * x2 - x1 * x1 - y1 * y1) * (x0 - x1) -
                       (y1 * y1 + x1 * x1 - x0 * x0 - y0 * y0) * (x1 - x2)) /
                      denominator;
    double xc;
    // The pair of points further apart in x gives the centre's x; the first
    // pair unless it is nearly vertical and the second is less so.
    if (std::fabs(x0 - x1) > 0.001 || std::fabs(x0 - x1) >= std::fabs(x1 - x2)) {
        xc = ((y1 - yc) * (y1 - yc) + x1 * x1 - x0 * x0 - (y0 - yc) * (y0 - yc)) / (-2 * (x0 - x1));
    } else {
        xc = ((y2 - yc) * (y2 - yc) + x2 * x2 - x1 * x1 - (y1 - yc) * (y1 - yc)) / (-2 * (x1 - x2));
    }
    const double radius = std::hypot(x2 - xc, y2 - yc);
    const double start = std::atan2(y0 - yc, x0 - xc);
    const double end = std::atan2(y1 - yc, x1 - xc);
    if (!std::isfinite(xc) || !std::isfinite(yc) || !std::isfinite(radius)) return 0;
    arc->x = xc;
    arc->y = yc;
    arc->radius = radius;
    arc->start = start;
    arc->end = end;
    return 1;
}
