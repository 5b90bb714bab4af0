// Circles and ellipses as chains of chords.
#include <cmath>

#include "geomkit/geometry.h"
#include "internal.h"

using namespace geomkit;

namespace {

// Angle brought into (-π, π].
double HalfTurnRange(double a) {
    a = NormalisedAngle(a);
    return a > kPi ? a - kTwoPi : a;
}

LINE Chord(const H_FIG& header, const DPT& from, const DPT& to) {
    LINE chord{};
    chord.header = header;
    chord.x1 = from.x;
    chord.y1 = from.y;
    chord.x2 = to.x;
    chord.y2 = to.y;
    chord.length = Distance(from, to);
    chord.angle = ChordDirection(from.x - to.x, from.y - to.y);
    return chord;
}

// An arc of a small sweep whose chord stays within 0.1 % of the radius of
// the circle is drawn as that one chord. The sweep matters: an arc of almost
// a whole turn has its end points just as close together.
bool IsFlatShortArc(const CIRL& circle, const DPT& s, const DPT& e, double sweep) {
    if (sweep >= kPi || Distance(s, e) <= kCoincident) return false;
    const DPT middle{(s.x + e.x) / 2, (s.y + e.y) / 2};
    const double ratio = Distance(middle, {circle.x, circle.y}) / circle.radius;
    return ratio >= 0.999 && ratio < 1.0;
}

}  // namespace

int32_t ExchangeCircleToEllipse(const CIRL* circle, DAEN* out) {
    out->header = circle->header;
    out->x = circle->x;
    out->y = circle->y;
    out->start = circle->start;
    out->end = circle->end;
    out->axis_x = circle->radius;
    out->axis_y = circle->radius;
    return 1;
}

int32_t ExchangeCircleToLine(double step_degrees, const CIRL* circle, LINE* out) {
    if (!StepIsUsable(step_degrees) || !(circle->radius > 0)) return 0;
    if (!std::isfinite(circle->start) || !std::isfinite(circle->end)) return 0;
    double s = circle->start;
    double e = circle->end;
    const double apart = std::fabs(s - e);
    if (apart <= kCoincident || std::fabs(apart - kTwoPi) <= kCoincident) {
        s = 0;
        e = kTwoPi;
    }
    s = HalfTurnRange(s);
    e = HalfTurnRange(e);
    if (s >= e) e += kTwoPi;

    DPT S, E;
    GetCircleSpt(circle, &S);
    GetCircleEpt(circle, &E);
    if (IsFlatShortArc(*circle, S, E, e - s)) {
        out[0] = Chord(circle->header, S, E);
        return 1;
    }

    H_FIG header = circle->header;
    header.line_kind = 0;
    const double step = step_degrees * kPi / 180;
    const double r = circle->radius;
    const int64_t room = ChordRoom(step_degrees);
    int32_t count = 0;
    DPT previous{};
    double a = s;
    for (int64_t i = 0; i < room; ++i, a += step) {
        const bool at_end = a >= e || a - s >= kTwoPi || i == room - 1;
        const double t = at_end ? e : a;
        const DPT p{circle->x + r * std::cos(t), circle->y + r * std::sin(t)};
        // The first line starts where it ends: a whole circle is walked from
        // angle 0 whatever its stored start angle.
        if (count == 0) previous = p;
        out[count++] = Chord(header, previous, p);
        if (at_end) break;
        previous = p;
    }
    return count;
}

int32_t ExchangeEllipseToLine(double step_degrees, const DAEN* ellipse, LINE* out) {
    int32_t written = 0;
    return WalkEllipseChords(step_degrees, *ellipse, [&](const LINE& chord) {
        out[written++] = chord;
        return true;
    });
}
