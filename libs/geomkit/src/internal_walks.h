// Walks over the chords of ellipses and the samples of splines; included by
// internal.h.
#pragma once

#include <cstdint>

namespace geomkit {

DPT PtRotateAbout(double angle, const DPT& centre, const DPT& point);

inline bool StepIsUsable(double step_degrees) {
    return step_degrees > 0 && step_degrees < 360;  // false for NaN too
}

// The most chords a walk at this step may give, the room its caller
// provides: one per step of a full turn, the chord of length 0 at the start
// and one more for steps that fall short of the turn by rounding. Bounding
// the walk by it also ends walks over angles that are not numbers.
inline int64_t ChordRoom(double step_degrees) {
    return static_cast<int64_t>(std::ceil(360 / step_degrees)) + 2;
}

template <class Visit>
int32_t WalkEllipseChords(double step_degrees, const DAEN& ellipse, Visit visit) {
    if (!StepIsUsable(step_degrees) || !(ellipse.axis_x > 0) || !(ellipse.axis_y > 0)) return 0;
    const double A = ellipse.axis_x / 2;
    const double B = ellipse.axis_y / 2;
    double first, last;
    EllipseParameterRange(ellipse, &first, &last);
    if (!std::isfinite(first) || !std::isfinite(last)) return 0;
    const double step = step_degrees * kPi / 180;
    const DPT centre{ellipse.x, ellipse.y};
    const bool tilted = std::cos(ellipse.tilt) != 1.0;

    const int64_t room = ChordRoom(step_degrees);
    int32_t count = 0;
    DPT previous{};
    double a = first;
    for (int64_t i = 0; i < room; ++i, a += step) {
        const bool at_end = a >= last || a - first >= kTwoPi || i == room - 1;
        const double t = at_end ? last : a;
        const DPT p{ellipse.x + A * std::cos(t), ellipse.y + B * std::sin(t)};
        if (count == 0) previous = p;
        LINE chord{};
        chord.header = ellipse.header;
        chord.header.line_kind = 0;
        chord.x1 = previous.x;
        chord.y1 = previous.y;
        chord.x2 = p.x;
        chord.y2 = p.y;
        chord.length = Distance(previous, p);
        chord.angle = ChordDirection(previous.x - p.x, previous.y - p.y);
        if (tilted) {
            const DPT s = PtRotateAbout(ellipse.tilt, centre, previous);
            const DPT e = PtRotateAbout(ellipse.tilt, centre, p);
            chord.x1 = s.x;
            chord.y1 = s.y;
            chord.x2 = e.x;
            chord.y2 = e.y;
        }
        ++count;
        if (!visit(chord) || at_end) break;
        previous = p;
    }
    return count;
}

template <class Visit>
bool WalkSplineSamples(const SPLN& spline, double t_step, int samples, Visit visit) {
    if (!SplineHasCurve(spline)) return true;
    const DPT* P = spline.points;
    if (spline.type == 0) {
        for (int32_t k = 0; k + 2 < spline.count; ++k) {
            double t = 0;
            for (int i = 0; i < samples; ++i, t += t_step) {
                const double b0 = 0.5 * (1 - t) * (1 - t);
                const double b1 = (1 - t) * t + 0.5;
                const double b2 = 0.5 * t * t;
                const DPT q{b0 * P[k].x + b1 * P[k + 1].x + b2 * P[k + 2].x,
                            b0 * P[k].y + b1 * P[k + 1].y + b2 * P[k + 2].y};
                if (!visit(q, i)) return false;
            }
        }
        return true;
    }
    for (int32_t s = 0; s < (spline.count - 1) / 3; ++s) {
        const DPT* Q = P + 3 * s;
        double t = 0;
        for (int i = 0; i < samples; ++i, t += t_step) {
            const double u = 1 - t;
            const double b0 = u * u * u;
            const double b1 = 3 * u * u * t;
            const double b2 = 3 * u * t * t;
            const double b3 = t * t * t;
            const DPT q{b0 * Q[0].x + b1 * Q[1].x + b2 * Q[2].x + b3 * Q[3].x,
                        b0 * Q[0].y + b1 * Q[1].y + b2 * Q[2].y + b3 * Q[3].y};
            if (!visit(q, i)) return false;
        }
    }
    return true;
}

}  // namespace geomkit
