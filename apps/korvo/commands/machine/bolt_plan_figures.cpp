#include "machine/bolt_plan_figures.h"

#include <cmath>
#include <cstring>
#include "math/pi.h"

namespace bolt_plan_figures {

using part_figures::Figures;
using part_figures::MakeArc;
using part_figures::MakeLine;

const char* const kKindNames[kKinds] = {"六角ボルト", "六角穴付きボルト", "さらボルト", "+ネジ", "-ネジ", "ナット"};
// The slotted screw's picture is "nezi2_1", the cross-recessed one's "nezi2_2".
const char* const kStems[kKinds] = {"bolt2_1", "bolt2_2", "bolt2_3", "nezi2_2", "nezi2_1", "nato2_1"};

namespace {

enum Kind { kHexBolt, kSocketBolt, kFlatHeadBolt, kCrossScrew, kSlotScrew, kNut };

// 60° and 45° as the drawings have always been made with.
constexpr double kSixty = 1.0471975511966;
constexpr double kFortyFive = korvo_math::kPi / 4;
constexpr int kWide = 2;

// The hexagon with corners straight up and down, corner to corner `across`.
void Hexagon(double across, Figures* out) {
    const double c = std::cos(kSixty), s = std::sin(kSixty);
    const double a = across / (2 * c + 1);
    const double h = across / 2;
    out->Add(MakeLine(0, h, a * s, a / 2, kWide));
    out->Add(MakeLine(a * s, a / 2, a * s, -a / 2, kWide));
    out->Add(MakeLine(0, -h, a * s, -a / 2, kWide));
    out->Add(MakeLine(0, h, -a * s, a / 2, kWide));
    out->Add(MakeLine(-a * s, a / 2, -a * s, -a / 2, kWide));
    out->Add(MakeLine(0, -h, -a * s, -a / 2, kWide));
}

// The hexagon head and the circle touching its six sides.
void HexHead(double size, Figures* out) {
    Hexagon(size, out);
    const double a = size / (2 * std::cos(kSixty) + 1);
    out->Add(MakeArc(0, 0, a * std::sin(kSixty), 0, 0, kWide));
}

// The chord at `y` of the head circle of radius `r`; none when it does not
// cross the circle twice (a head too small for its slot).
void Chord(double r, double y, double turn, Figures* out) {
    if (r <= std::fabs(y)) return;
    const double x = std::sqrt(r * r - y * y);
    LINE l = MakeLine(-x, y, x, y, kWide);
    part_figures::Turn(turn, 0, 0, &l);
    out->Add(l);
}

void CrossRecess(double size, Figures* out) {
    const double q = size / 4, w = 0.25;
    const double lines[12][4] = {
        {-w, -q, -w, -w}, {-w, q, -w, w}, {w, -q, w, -w}, {w, q, w, w}, {-w, -q, w, -q}, {-w, q, w, q},
        {-q, w, -w, w},   {q, w, w, w},   {-q, -w, -w, -w}, {q, -w, w, -w}, {-q, w, -q, -w}, {q, w, q, -w},
    };
    for (const auto& l : lines) out->Add(MakeLine(l[0], l[1], l[2], l[3], kWide));
}

}  // namespace

int KindOf(const B_PART& record) {
    if (std::memchr(record.kind, 0, sizeof record.kind) == nullptr) return -1;
    for (int k = 0; k < kKinds; ++k) {
        if (std::strcmp(record.kind, kKindNames[k]) == 0) return k;
    }
    return -1;
}

std::string StemOf(const char* name) {
    for (int k = 0; k < kKinds && name != nullptr; ++k) {
        if (std::strcmp(name, kKindNames[k]) == 0) return kStems[k];
    }
    return std::string();
}

bool Build(const B_PART& record, Figures* out) {
    const int kind = KindOf(record);
    const double size = record.value[0], screw = record.value[1];
    if (kind < 0 || !std::isfinite(size) || !(size > 0)) return false;
    if (kind == kNut && !(std::isfinite(screw) && screw > 0)) return false;
    const double r = size / 2;
    switch (kind) {
        case kHexBolt: HexHead(size, out); break;
        case kSocketBolt:
            out->Add(MakeArc(0, 0, r, 0, 0, kWide));
            out->Add(MakeArc(0, 0, r - size / 20, 0, 0, kWide));
            Hexagon(r, out);
            break;
        case kFlatHeadBolt:
            out->Add(MakeArc(0, 0, r, 0, 0, kWide));
            Chord(r, 0.25, kFortyFive, out);
            Chord(r, -0.25, kFortyFive, out);
            break;
        case kCrossScrew:
            out->Add(MakeArc(0, 0, r, 0, 0, kWide));
            CrossRecess(size, out);
            break;
        case kSlotScrew:
            out->Add(MakeArc(0, 0, r, 0, 0, kWide));
            Chord(r, 0.25, 0, out);
            Chord(r, -0.25, 0, out);
            break;
        case kNut:
            HexHead(size, out);
            out->Add(MakeArc(0, 0, screw / 2, 0, 0, 1));
            // A thread too fine for its inner circle goes without it.
            if (screw / 2 - 0.3 > 0) out->Add(MakeArc(0, 0, screw / 2 - 0.3, 0, 0, kWide));
            break;
    }
    return !out->failed;
}

}  // namespace bolt_plan_figures
