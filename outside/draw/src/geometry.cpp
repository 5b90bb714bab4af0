/*
 * Turns splines and ellipses into chains of window points and trims segments to a box.
 * SampleSpline has SplineSampleCount work out the size before it reserves memory, then evaluates
 * the control points segment by segment. SampleEllipse picks a chord count from the ellipse's
 * size, converts ray angles into ellipse parameters and spaces points evenly in that parameter.
 * Both clear the caller's vector first. Angles are in radians, and no state is kept between calls.
 */
#include "geometry.h"
#include "math/pi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = korvo_math::kPiExact;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kWholeTurnTolerance = 0.001;
// Must equal the number of passes of the loop in SampleSegment, because SplineSampleCount predicts
// sizes from it.
constexpr int kSamplesPerSegment = 21;

// Chord length the ellipse sampling aims at, and its bounds on the number of
// chords of a whole turn.
constexpr double kChordPixels = 3.0;
constexpr int kMinChords = 16;
constexpr int kMaxChords = 4096;

DPT QuadraticBSpline(const DPT* p, double t) {
    // The weights add up to 1. At t = 0 they are 0.5, 0.5, 0, the midpoint of p[0] and p[1]; at t
    // = 1 the midpoint of p[1] and p[2], where the next segment starts.
    const double a = (1.0 - t) * (1.0 - t) / 2.0;
    const double b = t * (1.0 - t) + 0.5;
    const double c = t * t / 2.0;
    return {a * p[0].x + b * p[1].x + c * p[2].x, a * p[0].y + b * p[1].y + c * p[2].y};
}

DPT CubicBezier(const DPT* p, double t) {
    const double u = 1.0 - t;
    const double a = u * u * u;
    const double b = 3.0 * t * u * u;
    const double c = 3.0 * t * t * u;
    const double d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
            a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// The list of curves samples every segment this way: t runs from 0 in steps
// of 0.05 while it does not exceed 1.05, which gives 21 samples with the
// last one at 1 (up to rounding). Drawing must match it point for point.
template <typename Segment>
void SampleSegment(const DPT* p, Segment segment, std::vector<DPT>& out) {
    for (double t = 0.0; t <= 1.05; t += 0.05) out.push_back(segment(p, t));
}

// Parameter of the point where the ray at angle `ray` meets the ellipse.
double ParameterOfRay(const EllipseShape& e, double ray) {
    // With half axes 2 and 1, a ray at 45° gives parameter 63.4°, whose point (0.89, 0.89) does
    // lie on that ray.
    return std::atan2(e.halfX * std::sin(ray), e.halfY * std::cos(ray));
}

DPT EllipsePointAt(const EllipseShape& e, double t) {
    const double x = e.halfX * std::cos(t);
    const double y = e.halfY * std::sin(t);
    const double c = std::cos(e.tilt);
    const double s = std::sin(e.tilt);
    return {e.centre.x + x * c - y * s, e.centre.y - (x * s + y * c)};
}

int ChordsOfWholeTurn(const EllipseShape& e) {
    const double perimeter = kPi * (std::fabs(e.halfX) + std::fabs(e.halfY));
    const double chords = std::ceil(perimeter / kChordPixels);
    // The negated test also sends NaN to the minimum, and the cap is applied before the cast so
    // that a huge value never reaches int. Half axes of 100 give 628.3 / 3, so 210 chords.
    if (!(chords >= kMinChords)) return kMinChords;
    return chords > kMaxChords ? kMaxChords : static_cast<int>(chords);
}

}  // namespace

bool IsWholeTurn(double start, double end) {
    const double gap = std::fabs(start - end);
    return gap < kWholeTurnTolerance || std::fabs(gap - kTwoPi) < kWholeTurnTolerance;
}

DPT ScreenDirection(double angle) { return {std::cos(angle), -std::sin(angle)}; }

double ScreenAngle(double dx, double dy) { return std::atan2(-dy, dx); }

size_t SplineSampleCount(int type, long count) {
    if (type == 0 && count >= 3) return 2 + static_cast<size_t>(count - 2) * kSamplesPerSegment;
    // Left-over control points are dropped: 7 points make two segments, 42 samples, but 6 points
    // make only one.
    if (type == 1 && count >= 4) return static_cast<size_t>((count - 1) / 3) * kSamplesPerSegment;
    return 0;
}

bool SampleSpline(const SPLN& spline, size_t maxPoints, std::vector<DPT>& out) {
    out.clear();
    const size_t samples = SplineSampleCount(spline.type, spline.count);
    if (samples == 0 || samples > maxPoints || spline.points == nullptr) return false;
    const DPT* p = spline.points;
    const long n = spline.count;
    out.reserve(samples);
    if (spline.type == 0) {
        // The B-spline itself starts and ends at midpoints, so the outer control points are added
        // to make the curve reach them.
        out.push_back(p[0]);
        for (long i = 0; i + 2 < n; ++i) SampleSegment(p + i, QuadraticBSpline, out);
        out.push_back(p[n - 1]);
    } else {
        // Neighbouring segments share a control point, hence the stride of 3; the joint is sampled
        // twice.
        for (long k = 0; k < (n - 1) / 3; ++k) SampleSegment(p + 3 * k, CubicBezier, out);
    }
    return true;
}

void SampleEllipse(const EllipseShape& e, double start, double end, bool whole,
                   std::vector<DPT>& out) {
    out.clear();
    const int chordsOfTurn = ChordsOfWholeTurn(e);
    double t0 = 0.0;
    double sweep = kTwoPi;
    if (!whole) {
        // The sweep is brought into (0, 2π], so on a circle 0 to -90° runs 270° counter-clockwise.
        t0 = ParameterOfRay(e, start);
        sweep = ParameterOfRay(e, end) - t0;
        while (sweep <= 0.0) sweep += kTwoPi;
        while (sweep > kTwoPi) sweep -= kTwoPi;
    }
    const int chords = std::max(1, static_cast<int>(std::ceil(chordsOfTurn * sweep / kTwoPi)));
    out.reserve(static_cast<size_t>(chords) + 1);
    for (int i = 0; i < chords; ++i) out.push_back(EllipsePointAt(e, t0 + sweep * i / chords));
    out.push_back(whole ? out.front() : EllipsePointAt(e, t0 + sweep));
}

bool ClipSegment(const DPT& a, const DPT& b, const GuardBox& box, double* t0, double* t1) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    double lo = 0.0;
    double hi = 1.0;
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the segment is either wholly outside it or not limited by it.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        // Entering an edge raises lo, leaving one lowers hi. From x = -10 to 10 in a box from 0 to
        // 10, lo becomes 0.5 and hi stays 1.
        if (p[i] < 0.0) {
            lo = std::max(lo, r);
        } else {
            hi = std::min(hi, r);
        }
        if (lo > hi) return false;
    }
    *t0 = lo;
    *t1 = hi;
    return true;
}
