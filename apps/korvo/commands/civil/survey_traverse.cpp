/*
 * Turns typed angles into radians and sets off the next traverse point from them; the functions
 * keep no state.
 */
#include "civil/survey_traverse.h"

#include <cmath>

#include "geomkit/geometry.h"
#include "math/pi.h"

namespace survey_traverse {

double Angle(double degrees, double minutes, double seconds) {
    return ((degrees + minutes / 60) + seconds / 60 / 60) / 180 * korvo_math::kPi;
}

DPT OpenPoint(const DPT& s, const DPT& e, double angle, double distance) {
    double a = angle;
    if (std::fabs(s.x - e.x) > 0.001) {
        if (e.x < s.x) a = -a;
    } else if (e.y > s.y) {
        a = -a;
    }
    // The direction from E back to S: with S (0, 0), E (100, 0) and distance 50, p0 is (50, 0)
    // before the turn.
    const double back = std::atan2(s.y - e.y, s.x - e.x);
    const DPT p0{e.x + distance * std::cos(back), e.y + distance * std::sin(back)};
    return PtRotate(a, &e, &p0);
}

DPT RadialPoint(const DPT& b, double angle, double distance, bool exchanged_axes) {
    if (exchanged_axes) return DPT{b.x + distance * std::sin(angle), b.y + distance * std::cos(angle)};
    return DPT{b.x + distance * std::cos(angle), b.y + distance * std::sin(angle)};
}

}  // namespace survey_traverse
