// Splines, circles and ellipses as polylines in their own base coordinates.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "geometry_internal.h"
#include "zeminfo/zeminfo.h"

using zeminfo_geometry::Distance;
using zeminfo_geometry::kPi;
using zeminfo_geometry::kTwoPi;

namespace {

// A polyline of more vertices than this is refused rather than allocated:
// no curve of a drawing needs it, and a runaway count or step must not take
// the memory of the process.
constexpr int64_t kMaxVertices = 10000000;

// Sampling stops once the walk has swept this far, a little short of a
// whole turn; the end point is then added.
constexpr double kSweepLimit = 6.283;

// The spline parameter walks 0, 0.05, ... while it stays at most 1.05; in
// double arithmetic the last value is 1.0000000000000002, 21 values in all.
template <typename Sample>
void WalkParameter(Sample sample) {
    for (double t = 0.0; t <= 1.05; t += 0.05) sample(t);
}

int SamplesPerSpan() {
    int count = 0;
    WalkParameter([&count](double) { ++count; });
    return count;
}

DPT* AllocateVertices(int64_t count) {
    if (count < 0 || count > kMaxVertices) return nullptr;
    return new (std::nothrow) DPT[static_cast<size_t>(count)];
}

DPT Blend2(const DPT* p, double a, double b, double c) {
    return DPT{a * p[0].x + b * p[1].x + c * p[2].x, a * p[0].y + b * p[1].y + c * p[2].y};
}

// Quadratic B-spline: the first control point, 21 samples per span (from the
// midpoint of p[i] p[i+1] to that of p[i+1] p[i+2]), the last control point.
int ExchangeQuadratic(const SPLN& spline, POLY* result) {
    const int n = spline.count;
    const int64_t capacity = n >= 3 ? int64_t{SamplesPerSpan()} * (n - 2) + 2 : 0;
    DPT* vertices = AllocateVertices(capacity);
    if (vertices == nullptr) return 0;
    int64_t index = n >= 3 ? 1 : 0;
    for (int i = 0; i + 2 < n; ++i) {
        WalkParameter([&](double t) {
            const double u = 1.0 - t;
            vertices[index++] = Blend2(&spline.points[i], 0.5 * u * u, t * u + 0.5, 0.5 * t * t);
        });
    }
    if (n >= 3) {
        vertices[0] = spline.points[0];
        vertices[index++] = spline.points[n - 1];
    }
    result->header = spline.header;
    result->count = static_cast<int32_t>(index);
    result->points = vertices;
    return 1;
}

// Chain of cubic Bézier pieces p[3i] .. p[3i+3]; points beyond the last whole
// piece are ignored and no end point is added.
int ExchangeBezier(const SPLN& spline, POLY* result) {
    const int pieces = spline.count >= 4 ? (spline.count - 1) / 3 : 0;
    const int64_t capacity = int64_t{SamplesPerSpan()} * pieces;
    DPT* vertices = AllocateVertices(capacity);
    if (vertices == nullptr) return 0;
    int64_t index = 0;
    for (int i = 0; i < pieces; ++i) {
        const DPT* p = &spline.points[3 * i];
        WalkParameter([&](double t) {
            const double u = 1.0 - t;
            const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
            vertices[index++] = DPT{a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
                                    a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
        });
    }
    result->header = spline.header;
    result->count = static_cast<int32_t>(index);
    result->points = vertices;
    return 1;
}

// Room for a walk of `step` degrees; 0 for a step that is not above 0 or so
// fine that the walk would pass the vertex limit.
int64_t CurveCapacity(double step) {
    if (!(step > 0.0) || !std::isfinite(step)) return 0;
    const double turns = 360.0 / step;
    if (turns > static_cast<double>(kMaxVertices - 10)) return 0;
    return int64_t{cutup(turns)} + 10;
}

// Walks the angle from `first` to `last` in steps of `delta`, stopping after
// a sweep of kSweepLimit, and hands `last` over as the final angle.
template <typename Emit>
void WalkAngle(double first, double last, double delta, Emit emit) {
    double theta = first;
    double sweep = 0.0;
    for (;;) {
        const bool final_pass = theta >= last || sweep >= kSweepLimit;
        if (final_pass) theta = last;
        emit(theta);
        if (final_pass) return;
        theta += delta;
        sweep += delta;
    }
}

double WrapAngle(double angle) { return angle - std::floor(angle / 2 / kPi) * kTwoPi; }

int ExchangeCircle(double step, const CIRL& circle, POLY* result) {
    const int64_t capacity = CurveCapacity(step);
    if (capacity == 0) return 0;
    const DPT centre{circle.x, circle.y};
    const double r = circle.radius;
    DPT start_point, end_point;
    GetCircleSpt(&circle, &start_point);
    GetCircleEpt(&circle, &end_point);

    double start = circle.start;
    double end = circle.end;
    const double apart = std::fabs(start - end);
    if (apart <= 0.001 || std::fabs(apart - kTwoPi) <= 0.001) {
        start = 0.0;
        end = kTwoPi;
    }
    double a = WrapAngle(start);
    double b = WrapAngle(end);
    if (a > kPi) a -= kTwoPi;
    if (b > kPi) b -= kTwoPi;
    if (a >= b) b += kTwoPi;

    // An arc so flat that its chord stays within 0.1 % of the circle is its
    // chord. Only a sweep below half a turn can be that flat: an arc of
    // almost a whole turn has a chord just as short, but is nothing like it.
    const DPT middle{(start_point.x + end_point.x) / 2, (start_point.y + end_point.y) / 2};
    const bool flat = r > 0.0 && b - a < kPi && Distance(start_point, end_point) > 0.001 &&
                      Distance(middle, centre) / r >= 0.999 && Distance(middle, centre) / r < 1.0;
    DPT* vertices = AllocateVertices(flat ? 2 : capacity);
    if (vertices == nullptr) return 0;
    int64_t count = 0;
    if (flat) {
        vertices[count++] = start_point;
        vertices[count++] = end_point;
    } else {
        WalkAngle(a, b, step / 180.0 * kPi, [&](double theta) {
            const double x = circle.x + r * std::cos(theta);
            const double rise = std::sqrt(r * r - (x - circle.x) * (x - circle.x));
            double y = std::sin(theta) >= 0.0 ? circle.y + rise : circle.y - rise;
            if (y < circle.y - r || y > circle.y + r || std::isnan(y)) y = circle.y;
            if (theta >= a && count < capacity) vertices[count++] = DPT{x, y};
        });
    }
    result->header = circle.header;
    result->count = static_cast<int32_t>(count);
    result->points = vertices;
    return 1;
}

// The eccentric angle of the point `p` of an untilted ellipse: `p` moved
// along the minor axis onto the auxiliary circle of radius `radius`, on the
// side where `p` lies (the upper or right side when `p` is on the major
// axis), seen from the centre.
double EccentricAngle(const DAEN& ellipse, const DPT& p, double radius) {
    const DPT c{ellipse.x, ellipse.y};
    if (ellipse.axis_x >= ellipse.axis_y) {
        const double dx = std::clamp(p.x - c.x, -radius, radius);
        const double h = std::sqrt(radius * radius - dx * dx);
        return std::atan2(p.y - c.y < 0.0 ? -h : h, dx);
    }
    const double dy = std::clamp(p.y - c.y, -radius, radius);
    const double w = std::sqrt(radius * radius - dy * dy);
    return std::atan2(dy, p.x - c.x < 0.0 ? -w : w);
}

int ExchangeEllipse(double step, const DAEN& ellipse, POLY* result) {
    const int64_t capacity = CurveCapacity(step);
    if (capacity == 0) return 0;
    DAEN upright = ellipse;
    upright.tilt = 0.0;
    const double axis_x = ellipse.axis_x;
    const double axis_y = ellipse.axis_y;
    const double major = std::max(axis_x, axis_y);
    const double minor = std::min(axis_x, axis_y);
    const double radius = major / 2;
    const double ratio = major > 0.0 ? minor / major : 0.0;

    DPT start_point, end_point;
    GetEllipseSpt(&upright, &start_point);
    GetEllipseEpt(&upright, &end_point);
    const double first = EccentricAngle(upright, start_point, radius);
    double last = EccentricAngle(upright, end_point, radius);
    if (first >= last) last += kTwoPi;

    DPT* vertices = AllocateVertices(capacity);
    if (vertices == nullptr) return 0;
    int64_t count = 0;
    WalkAngle(first, last, step / 180.0 * kPi, [&](double theta) {
        const double x = ellipse.x + radius * std::cos(theta);
        const double y = ellipse.y + radius * std::sin(theta);
        if (count >= capacity) return;
        if (axis_x > axis_y) {
            vertices[count++] = DPT{x, ellipse.y + (y - ellipse.y) * ratio};
        } else {
            vertices[count++] = DPT{ellipse.x + (x - ellipse.x) * ratio, y};
        }
    });
    if (std::cos(ellipse.tilt) != 1.0) {
        const DPT centre{ellipse.x, ellipse.y};
        for (int64_t i = 0; i < count; ++i) vertices[i] = PtRotate(ellipse.tilt, &centre, &vertices[i]);
    }
    result->header = ellipse.header;
    result->count = static_cast<int32_t>(count);
    result->points = vertices;
    return 1;
}

}  // namespace

int CZemInfo::Exchange(const SPLN* spline, POLY* result) {
    if (!zeminfo_geometry::IsSound(*spline)) return 0;
    switch (spline->type) {
        case 0:
            return ExchangeQuadratic(*spline, result);
        case 1:
            return ExchangeBezier(*spline, result);
        default:
            return 0;
    }
}

int CZemInfo::Exchange(const CIRL* circle, POLY* result) { return Exchange(1.0, circle, result); }

int CZemInfo::Exchange(double step, const CIRL* circle, POLY* result) {
    return ExchangeCircle(step, *circle, result);
}

int CZemInfo::Exchange(const DAEN* ellipse, POLY* result) { return Exchange(1.0, ellipse, result); }

int CZemInfo::Exchange(double step, const DAEN* ellipse, POLY* result) {
    return ExchangeEllipse(step, *ellipse, result);
}
