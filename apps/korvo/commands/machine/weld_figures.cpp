/*
 * Draws a weld sign from lines and arcs scaled by the size s, around the origin that becomes the
 * placed point. Build finds the kind's index, rejects an unusable size before adding anything, and
 * passes both to Draw, which adds the figures through Pen. StemOf uses the same name table, so the
 * order of the names decides both the sign drawn and the preset-style stem.
 */
#include "machine/weld_figures.h"

#include <cmath>
#include <cstring>
#include "math/pi.h"

namespace weld_figures {

using part_figures::Figures;
using part_figures::MakeArc;
using part_figures::MakeLine;

// Draw switches on the position plus one, so the first name is case 1 and the last is case 20; a
// name moved here would get another sign.
const char* const kKindNames[kKinds] = {
    "両フランジ", "片フランジ", "Ｉ",   "Ｖ",           "レ",   "Ｊ", "Ｕ",     "フレアＶ",   "フレアレ",   "すみ肉",
    "プラグ",     "ビート、肉盛", "Ｘ", "Ｋ",           "両面Ｊ", "Ｈ", "フレアＸ", "フレアＫ", "両面すみ肉", "両面すみ肉千鳥",
};

namespace {

// The angles as the signs have always been drawn with them (14 digits, not
// the doubles nearest to the fractions of pi).
constexpr double k90 = korvo_math::kPi / 2;
constexpr double k180 = korvo_math::kPi;
constexpr double k45 = korvo_math::kPi / 4;
constexpr double k135 = 3 * korvo_math::kPi / 4;

int KindOf(const B_PART& r) { return part_figures::KindIndex(r, kKindNames, kKinds); }

// Gives every line and arc of a sign the same last argument, 2, so that no case in Draw has to
// repeat it.
struct Pen {
    Figures* out;
    void Line(double x1, double y1, double x2, double y2) const { out->Add(MakeLine(x1, y1, x2, y2, 2)); }
    void Arc(double x, double y, double r, double start, double end) const {
        out->Add(MakeArc(x, y, r, start, end, 2));
    }
};

void Draw(int kind, double s, const Pen& p) {
    const double tenth = s / 10, half = s / 2, quarter = s / 4;
    // For s = 10 these are 11, 6 and 4. An arc of radius s centred at s11 stops s / 10 short of
    // the y axis, which leaves a gap of s / 5 between two mirrored arcs.
    const double s11 = s + s / 10, s06 = s / 2 + s / 10, s04 = s / 2 - s / 10;
    const double two_thirds = s * (2.0 / 3.0), third = s * (1.0 / 3.0);
    // A line of this length at 45 or 135 degrees ends at (s, s) or (-s, s), as high as the upright
    // strokes.
    const double diagonal = std::sqrt(2.0) * s;
    switch (kind + 1) {
        case 1:
            p.Arc(-s11, s, s, -k90, 0);
            p.Arc(s11, s, s, -k180, -k90);
            break;
        case 2:
            p.Line(-tenth, 0, -tenth, s);
            p.Arc(s11, s, s, -k180, -k90);
            break;
        case 3:
            p.Line(-quarter, 0, -quarter, s);
            p.Line(quarter, 0, quarter, s);
            break;
        case 4:
            p.Line(0, 0, diagonal * std::cos(k45), diagonal * std::sin(k45));
            p.Line(0, 0, diagonal * std::cos(k135), diagonal * std::sin(k135));
            break;
        case 5:
            p.Line(0, 0, 0, s);
            p.Line(0, 0, diagonal * std::cos(k45), diagonal * std::sin(k45));
            break;
        case 6:
            p.Line(0, 0, 0, s);
            p.Arc(0, s, two_thirds, -k90, 0);
            break;
        case 7:
            // The stem stops at s / 3 because the arc's lowest point is there: its centre is at
            // height s and its radius is two thirds of s.
            p.Line(0, 0, 0, third);
            p.Arc(0, s, two_thirds, -k180, 0);
            break;
        case 8:
            p.Arc(-s11, 0, s, 0, k90);
            p.Arc(s11, 0, s, k90, k180);
            break;
        case 9:
            p.Line(0, 0, 0, s);
            p.Arc(s11, 0, s, k90, k180);
            break;
        case 10:
            p.Line(0, 0, s, 0);
            p.Line(0, 0, 0, s);
            p.Line(0, s, s, 0);
            break;
        case 11:
            p.Line(-half, 0, -half, half);
            p.Line(half, 0, half, half);
            p.Line(-half, half, half, half);
            break;
        case 12: {
            // The centre lies s / 2 below the base line, and w² + h² = s², so the arc meets the
            // base line exactly at the ends of the line from w to -w. For s = 10, w is about 8.66
            // and the arc runs from 30 to 150 degrees.
            const double w = (std::sqrt(3.0) * s) / 2, h = s / 2;
            p.Arc(0, 0 - h, s, std::atan2(h, w), std::atan2(h, -w));
            p.Line(w, 0, -w, 0);
            break;
        }
        case 13:
            p.Line(half, half, -half, -half);
            p.Line(-half, half, half, -half);
            break;
        case 14:
            p.Line(0, -half, 0, half);
            p.Line(0, 0, half, half);
            p.Line(0, 0, half, -half);
            break;
        case 15:
            p.Line(0, -half, 0, half);
            p.Arc(0, half, s04, -k90, 0);
            p.Arc(0, -half, s04, 0, k90);
            break;
        case 16:
            // The stem reaches s / 10 either way, just where the two arcs of radius 0.4 s about
            // (0, ±s / 2) come nearest to the base line.
            p.Line(0, -tenth, 0, tenth);
            p.Arc(0, half, s04, -k180, 0);
            p.Arc(0, -half, s04, 0, k180);
            break;
        case 17:
            p.Arc(-s06, 0, half, -k90, k90);
            // Arcs run counter-clockwise, so going from 90 to -90 degrees passes through 180 and
            // gives the left half of the circle, facing the first arc.
            p.Arc(s06, 0, half, k90, -k90);
            break;
        case 18:
            p.Line(0, -half, 0, half);
            p.Arc(s06, 0, half, k90, -k90);
            break;
        case 19:
            p.Line(0, -half, 0, half);
            p.Line(0, half, half, 0);
            p.Line(0, -half, half, 0);
            break;
        case 20:
            p.Line(0, 0, -half, 0);
            p.Line(-half, 0, -half, -half);
            p.Line(-half, -half, 0, 0);
            p.Line(0, 0, half, 0);
            p.Line(half, 0, half, half);
            p.Line(half, half, 0, 0);
            break;
    }
}

}  // namespace

std::string StemOf(const char* name) { return part_figures::NumberedStem(name, kKindNames, kKinds, "weld"); }

bool Build(const B_PART& record, Figures* out) {
    const int kind = KindOf(record);
    const double s = record.value[0];
    // `!(s > 0)` also refuses a NaN, and the finite check refuses infinity.
    if (kind < 0 || !(s > 0) || !std::isfinite(s)) return false;
    Draw(kind, s, Pen{out});
    return !out->failed;
}

}  // namespace weld_figures
