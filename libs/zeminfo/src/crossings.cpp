// Crossing points of figure pairs.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "geomkit/geometry.h"
#include "zeminfo/zeminfo.h"

namespace {

// A walk keeps at most this many crossings.
constexpr int kMostWalkCrossings = 4;
// The most points one PtCrs call writes (circles; ellipses write 2).
constexpr int kMostPerCall = 6;
// The step, in degrees, of the polyline that stands in for a walked ellipse.
constexpr double kWalkStep = 0.2;

// Points that coincide after computation.
constexpr double kCoincident = 0.001;

double DistanceToSegment(const DPT& p, const LINE& segment) {
    const double dx = segment.x2 - segment.x1;
    const double dy = segment.y2 - segment.y1;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((p.x - segment.x1) * dx + (p.y - segment.y1) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (segment.x1 + t * dx), p.y - (segment.y1 + t * dy));
}

// What PtCrsLineCircle reports for a segment is a crossing of it only when
// the point lies on both the segment and the circle. Its wider tolerances
// (segment ends within 0.05 of the circle, arc ends within 0.1 of the
// segment) suit a single drawn line; on the short segments of a walked
// ellipse they report the same crossing from several segments, up to 0.05
// away from it, or a near miss as a crossing.
bool CrossesSegment(const DPT& p, const LINE& segment, const CIRL& circle) {
    const double off_circle = std::fabs(std::hypot(p.x - circle.x, p.y - circle.y) - circle.radius);
    return off_circle <= kCoincident && DistanceToSegment(p, segment) <= kCoincident;
}

// The ellipse crossings are roots of the segment's carrying line: they lie
// on the ellipse, and one just beyond a segment's end is the same point that
// the next segment finds.
bool CrossesSegment(const DPT&, const LINE&, const DAEN&) { return true; }

// Crosses every segment of the walked ellipse's polyline with `other`, from
// the ellipse's start towards its end, until four crossings are kept. Only
// the first point a segment yields can be kept, and only when it is a
// crossing of that segment and not the same point (SamePoint) as one kept
// already.
template <typename Figure, typename Cross>
int WalkEllipse(CZemInfo* z, const DAEN& walked, const Figure& other, Cross cross, DPT* out) {
    POLY polyline{};
    if (z->Exchange(kWalkStep, &walked, &polyline) == 0) return 0;
    DPT found[kMostWalkCrossings + kMostPerCall];
    int kept = 0;
    LINE segment{};
    for (int j = 0; j + 1 < polyline.count && kept < kMostWalkCrossings; ++j) {
        segment.x1 = polyline.points[j].x;
        segment.y1 = polyline.points[j].y;
        segment.x2 = polyline.points[j + 1].x;
        segment.y2 = polyline.points[j + 1].y;
        if (cross(&segment, &other, &found[kept]) <= 0) continue;
        if (!CrossesSegment(found[kept], segment, other)) continue;
        bool fresh = true;
        for (int k = 0; k < kept && fresh; ++k) fresh = SamePoint(&found[k], &found[kept]) == 0;
        if (fresh) ++kept;
    }
    delete[] polyline.points;
    std::memcpy(out, found, sizeof(DPT) * static_cast<size_t>(kept));
    return kept;
}

}  // namespace

int CZemInfo::GetCrosspt(const LINE* a, const LINE* b, DPT* out) { return PtCrsLineLine(a, b, out); }

int CZemInfo::GetCrosspt(const CIRL* a, const CIRL* b, DPT* out) {
    return PtCrsCircleCircle(a, b, out);
}

int CZemInfo::GetCrosspt(const LINE* line, const CIRL* circle, DPT* out) {
    return PtCrsLineCircle(line, circle, out);
}

int CZemInfo::GetCrosspt(const CIRL* circle, const LINE* line, DPT* out) {
    return PtCrsLineCircle(line, circle, out);
}

int CZemInfo::GetCrosspt(const LINE* line, const DAEN* ellipse, DPT* out) {
    return PtCrsLineEllipse(line, ellipse, out);
}

int CZemInfo::GetCrosspt(const DAEN* ellipse, const LINE* line, DPT* out) {
    return PtCrsLineEllipse(line, ellipse, out);
}

int CZemInfo::GetCrosspt(const DAEN* a, const DAEN* b, DPT* out) {
    return WalkEllipse(this, *a, *b, PtCrsLineEllipse, out);
}

int CZemInfo::GetCrosspt(const CIRL* circle, const DAEN* ellipse, DPT* out) {
    return WalkEllipse(this, *ellipse, *circle, PtCrsLineCircle, out);
}

int CZemInfo::GetCrosspt(const DAEN* ellipse, const CIRL* circle, DPT* out) {
    return GetCrosspt(circle, ellipse, out);
}
