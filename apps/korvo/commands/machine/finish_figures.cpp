/*
 * Turns a finish symbol record into lines and arcs. Build matches the record's name to a kind
 * number, takes the size a from value 0 and adds that kind's figures to the caller's list, whose
 * failed flag decides the result. KindOf searches the names KindName makes, and StemOf rests on
 * KindOf, so the spelling of a name lives in one place.
 */
#include "machine/finish_figures.h"

#include <cmath>
#include <cstring>

#include "machine/three_point_arc.h"
#include "math/pi.h"

namespace finish_figures {

using part_figures::Figures;
using part_figures::MakeArc;
using part_figures::MakeLine;

namespace {

constexpr double kSixty = 1.0471975511966;
constexpr double kFortyFive = korvo_math::kPi / 4;
constexpr double kHalfTurn = korvo_math::kPi;

void Add(Figures* out, double x1, double y1, double x2, double y2) { out->Add(MakeLine(x1, y1, x2, y2, 1)); }

// An equilateral triangle of side a standing on its tip at (x, 0). With a = 10 the top edge runs
// from x - 5 to x + 5 at height 8.66.
void Triangle(Figures* out, double x, double a) {
    const double c = std::cos(kSixty), s = std::sin(kSixty);
    Add(out, x, 0, x - a * c, a * s);
    Add(out, x, 0, x + a * c, a * s);
    Add(out, x - a * c, a * s, x + a * c, a * s);
}

}  // namespace

std::string KindName(int n) { return n >= 1 && n <= kKinds ? "仕上げ_" + std::to_string(n) : std::string(); }

int KindOf(const char* name) {
    // The null test sits in the loop condition, so a null name ends at 0 like an unknown one.
    for (int n = 1; n <= kKinds && name != nullptr; ++n) {
        if (KindName(n) == name) return n;
    }
    return 0;
}

std::string StemOf(const char* name) {
    const int n = KindOf(name);
    return n == 0 ? std::string() : "siage" + std::to_string(n);
}

bool Build(const B_PART& record, Figures* out) {
    // KindOf compares up to a zero byte; a kind field without one would be read past its end.
    if (std::memchr(record.kind, 0, sizeof record.kind) == nullptr) return false;
    const int kind = KindOf(record.kind);
    const double a = record.value[0];
    if (kind == 0 || !std::isfinite(a) || !(a > 0)) return false;
    const double c = std::cos(kSixty), s = std::sin(kSixty);
    switch (kind) {
        case 1:
        case 2:
        case 3:
            Add(out, 0, 0, -a * c, a * s);
            // The right leg is 2.5 times the left: a = 10 puts the ends at (-5, 8.66) and (12.5,
            // 21.65).
            Add(out, 0, 0, 2.5 * a * c, 2.5 * a * s);
            if (kind == 2) Add(out, -a * c, a * s, a * c, a * s);
            if (kind == 3) {
                CIRL circle{};
                // The points are the side midpoints of the triangle that kind 2 closes, where its
                // inscribed circle touches; a = 10 gives centre (0, 5.77) and radius 2.89.
                if (ArcFrom3Points(-a * c / 2, a * s / 2, a * c / 2, a * s / 2, 0, a * s, &circle) == 1) {
                    // The circle inscribed in the V, whole.
                    circle.start = circle.end = 0;
                    circle.header.line_width = 1;
                    out->Add(circle);
                }
            }
            break;
        case 4:
            out->Add(MakeArc(a / 2, 0, a / 2, 0, kHalfTurn, 1));
            out->Add(MakeArc(1.5 * a, 0, a / 2, kHalfTurn, 0, 1));
            break;
        case 5:
        case 6:
        case 7:
        case 8:
            // Kind 5 draws one triangle and kind 8 four; the step of a makes neighbours share a
            // top corner.
            for (int k = 0; k <= kind - 5; ++k) Triangle(out, k * a, a);
            break;
        case 9:
            Add(out, -a / 2, 0, a / 2, 0);
            Add(out, 0, 0, 0, 0.8 * a);
            break;
        case 10:
            Add(out, 0, 0, a, 0);
            Add(out, 0, a / 4, a, a / 4);
            break;
        case 11:
            Add(out, 0, 0, 0, a);
            Add(out, 0, a, a, a);
            Add(out, a, a, a, 0);
            Add(out, a, 0, 0, 0);
            break;
        case 12: {
            // Each stroke reaches a / 2 to both sides of the base point, so its full length is a.
            const double h = a / 2;
            Add(out, -h * std::cos(kFortyFive), h * std::sin(kFortyFive), h * std::cos(kFortyFive),
                -h * std::sin(kFortyFive));
            Add(out, h * std::cos(kFortyFive), h * std::sin(kFortyFive), -h * std::cos(kFortyFive),
                -h * std::sin(kFortyFive));
            break;
        }
    }
    return !out->failed;
}

}  // namespace finish_figures
