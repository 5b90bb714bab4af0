#include "scale_rules.h"
#include "math/pi.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

namespace zoom_rules {
namespace {

constexpr double kPi = korvo_math::kPiExact;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kWholeTurnTolerance = 0.001;

double Distance(const DPT& a, const DPT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The same angle in [0, 2π).
double WrapToTurn(double angle) {
    double wrapped = std::fmod(angle, kTwoPi);
    if (wrapped < 0.0) wrapped += kTwoPi;
    if (wrapped >= kTwoPi) wrapped = 0.0;  // -tiny + 2π rounds up to 2π
    return wrapped;
}

}  // namespace

bool Mirrors(Factors f) { return (f.fx < 0.0) != (f.fy < 0.0); }

bool KeepsDirections(Factors f) { return f.fx == f.fy && f.fx > 0.0; }

bool Flattens(Factors f) { return f.fx == 0.0 || f.fy == 0.0; }

DPT ScalePoint(const DPT& p, const DPT& centre, Factors f) {
    return DPT{centre.x + (p.x - centre.x) * f.fx, centre.y + (p.y - centre.y) * f.fy};
}

void ScalePoints(DPT* points, int count, const DPT& centre, Factors f) {
    for (int i = 0; i < count; ++i) points[i] = ScalePoint(points[i], centre, f);
}

double ScaleDirection(double angle, Factors f) {
    if (KeepsDirections(f)) return angle;
    const double x = f.fx * std::cos(angle);
    const double y = f.fy * std::sin(angle);
    if (x == 0.0 && y == 0.0) return angle;
    return std::atan2(y, x);
}

double StretchAlong(double angle, Factors f) {
    return std::hypot(f.fx * std::cos(angle), f.fy * std::sin(angle));
}

bool IsWholeTurn(double start, double end) {
    const double apart = std::fabs(end - start);
    return apart < kWholeTurnTolerance || std::fabs(apart - kTwoPi) < kWholeTurnTolerance;
}

void FollowArc(double* start, double* end, double frame_before, double frame_after, Factors f) {
    if (KeepsDirections(f) || Flattens(f) || IsWholeTurn(*start, *end)) return;
    double new_start = ScaleDirection(frame_before + *start, f) - frame_after;
    double new_end = ScaleDirection(frame_before + *end, f) - frame_after;
    if (Mirrors(f)) std::swap(new_start, new_end);
    const double sweep = WrapToTurn(new_end - new_start);
    *start = WrapToTurn(new_start);
    *end = *start + sweep;
}

void ScaleTextHead(void* record, const DPT& centre, Factors f, HeightRule rule) {
    TextHead head;
    std::memcpy(&head, record, sizeof head);

    // The line of writing runs from corner 1 to corner 2; corner 4 to corner 1
    // is that line turned a quarter counter-clockwise. A vertical text's angle
    // is the direction 4 to 1, a horizontal text's the direction 1 to 2.
    const bool vertical = (head.header.flags & kTextVertical) != 0;
    const double along_angle = vertical ? head.angle - kPi / 2.0 : head.angle;
    const double along_before = Distance(head.c1, head.c2);
    const double across_before = Distance(head.c4, head.c1);

    head.c1 = ScalePoint(head.c1, centre, f);
    head.c2 = ScalePoint(head.c2, centre, f);
    head.c3 = ScalePoint(head.c3, centre, f);
    head.c4 = ScalePoint(head.c4, centre, f);

    // Width and spacing share the line of writing, so both follow its stretch
    // and the box length stays width × cells + spacing × gaps. A box without
    // length (an empty text) takes the stretch of its angle's direction.
    const double along_after = Distance(head.c1, head.c2);
    const double across_after = Distance(head.c4, head.c1);
    const double along_ratio =
        along_before > 0.0 ? along_after / along_before : StretchAlong(along_angle, f);
    const double across_ratio = across_before > 0.0 ? across_after / across_before
                                                    : StretchAlong(along_angle + kPi / 2.0, f);
    head.width *= along_ratio;
    head.spacing *= along_ratio;
    if (rule == HeightRule::kFromCorners && across_before > 0.0) {
        head.height = across_after;
    } else {
        head.height *= across_ratio;
    }
    head.angle = ScaleDirection(head.angle, f);

    constexpr std::size_t kFirstChanged = offsetof(TextHead, c1);
    std::memcpy(static_cast<unsigned char*>(record) + kFirstChanged,
                reinterpret_cast<const unsigned char*>(&head) + kFirstChanged,
                sizeof head - kFirstChanged);
}

}  // namespace zoom_rules
