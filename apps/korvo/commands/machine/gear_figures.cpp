/*
 * Draws a gear as circles or straight lines from the diameters and widths in its record. Build
 * checks the values, then PlanView or SideView adds figures to out, with the gear's body centred
 * on the origin in both views and the boss standing out to the left.
 */
#include "machine/gear_figures.h"

#include <cmath>

namespace gear_figures {

using part_figures::Figures;
using part_figures::MakeArc;
using part_figures::MakeLine;

const char kBlockName[] = "歯車";

namespace {

constexpr int kPitchKind = 7;

bool Positive(double v) { return std::isfinite(v) && v > 0; }

LINE Kinded(LINE l, int kind) {
    l.header.line_kind = static_cast<uint8_t>(kind);
    return l;
}
CIRL Kinded(CIRL c, int kind) {
    c.header.line_kind = static_cast<uint8_t>(kind);
    return c;
}

void PlanView(double dp, double da, Figures* out) {
    out->Add(Kinded(MakeArc(0, 0, dp / 2, 0, 0, 1), kPitchKind));
    out->Add(MakeArc(0, 0, da / 2, 0, 0, 2));
    // A tip twice the pitch diameter or more leaves no root circle.
    const double root = (dp - (da - dp)) / 2;
    // Dp 100 and Da 120 give radii of 60, 50 and 40: the root lies as far inside the pitch circle
    // as the tip lies outside.
    if (root > 0) out->Add(MakeArc(0, 0, root, 0, 0, 1));
}

void SideView(double b, double db, double bb, double dp, double da, Figures* out) {
    const double depth = da - dp;
    LINE lines[11] = {
        MakeLine(0, 0, b, 0, 2),
        MakeLine(b, -da, b, 0, 2),
        MakeLine(b, -da, 0, -da, 2),
        MakeLine(0, -da, 0, 0, 2),
        MakeLine(0, -depth, b, -depth, 0),
        Kinded(MakeLine(-b / 2, -depth / 2, b + b / 2, -depth / 2, 0), kPitchKind),
        MakeLine(0, depth - da, b, depth - da, 0),
        Kinded(MakeLine(-b / 2, depth / 2 - da, b + b / 2, depth / 2 - da, 0), kPitchKind),
        MakeLine(-bb, -da / 2 + db / 2, 0, -da / 2 + db / 2, 2),
        MakeLine(-bb, -da / 2 - db / 2, 0, -da / 2 - db / 2, 2),
        MakeLine(-bb, -da / 2 - db / 2, -bb, -da / 2 + db / 2, 2),
    };
    // The body was laid out from (0, 0) to (b, -da); this moves its centre to the origin. Width 10
    // and Da 120 then span x -5 to 5 and y -60 to 60.
    for (LINE& l : lines) {
        l.x1 += b * -0.5;
        l.x2 += b * -0.5;
        l.y1 += da / 2;
        l.y2 += da / 2;
        out->Add(l);
    }
}

}  // namespace

bool Build(const B_PART& record, Figures* out) {
    const double m = record.value[0], z = record.value[1];
    const double b = record.value[2], db = record.value[3], bb = record.value[4];
    const double dp = record.value[5], da = record.value[6];
    // Module and teeth are only checked; the drawing uses the stored diameters, so a tip diameter
    // typed by the user is kept.
    if (!Positive(m) || !Positive(z) || !Positive(dp) || !Positive(da)) return false;
    if (record.option == kPlanView) {
        PlanView(dp, da, out);
    } else {
        if (!Positive(b) || !std::isfinite(db) || !std::isfinite(bb)) return false;
        SideView(b, db, bb, dp, da, out);
    }
    return !out->failed;
}

}  // namespace gear_figures
