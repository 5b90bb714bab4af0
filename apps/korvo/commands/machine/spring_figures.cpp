/*
 * Draws a coil spring's side view from a record. Build checks the kind and the values that kind
 * needs, then hands over to one of three builders. Compression lays a zigzag of wire bands and
 * uses HideBehind to cut each band against the one before; Tension stacks touching coils and adds
 * hooks; Torsion draws a ring with two legs, cut where LegCrossing finds them meeting the outer
 * circle. Compression and Tension shift all that `out` holds at the end, so it must come in empty.
 */
#include "machine/spring_figures.h"

#include <cmath>
#include <cstring>
#include "math/pi.h"

namespace spring_figures {

using part_figures::Figures;
using part_figures::MakeArc;
using part_figures::MakeLine;

// Names, stems and the Kind enum share one order; StemOf and Build index by it.
const char* const kKindNames[kKinds] = {"圧縮コイルばね", "引張りコイルばね", "ねじりコイルばね"};
const char* const kStems[kKinds] = {"coil1", "coil2", "coil3"};
const char* const kWindings[2] = {"右巻き", "左巻き"};

namespace {

enum Kind { kCompression, kTension, kTorsion };
constexpr double kHalfTurn = korvo_math::kPi;
constexpr double kQuarterTurn = korvo_math::kPi / 2;

int KindOf(const B_PART& record) {
    // strcmp needs a terminator, so a kind that fills its array without one is refused first.
    if (std::memchr(record.kind, 0, sizeof record.kind) == nullptr) return -1;
    for (int k = 0; k < kKinds; ++k) {
        if (std::strcmp(record.kind, kKindNames[k]) == 0) return k;
    }
    return -1;
}

bool Positive(double v) { return std::isfinite(v) && v > 0; }

// The edge behind the crossing of `before` (the line drawn just before)
// and `edge` cut at their crossing: which end of which line follows the
// half turn's parity and the winding. Lines that do not cross leave the
// line that would have moved empty.
void HideBehind(LINE* before, LINE* edge, bool odd, int winding) {
    // Right-hand winding cuts `before` on odd half turns and `edge` on even ones; left-hand
    // winding swaps the two. Odd bands meet the one before at the top, where lines have their
    // second end, and even bands at the bottom, where they have their first.
    LINE* moved = odd ? (winding == 0 ? before : edge) : (winding == 0 ? edge : before);
    const bool second_end = odd;
    double x = 0, y = 0;
    // A line with no crossing is emptied in place, not removed, so the positions counted back from
    // line_count stay right.
    if (!part_figures::SegmentCrossing(*before, *edge, &x, &y)) {
        *moved = LINE{};
        return;
    }
    if (second_end) {
        moved->x2 = x;
        moved->y2 = y;
    } else {
        moved->x1 = x;
        moved->y1 = y;
    }
}

void Compression(double a, double b, double d, int n, int winding, Figures* out) {
    // The pitch leaves one wire width for the last band, so the figure ends at N * p + d = A. As
    // Build demands A >= 4 * d * N, the pitch is at least 3 * d. With A = 50, d = 1 and N = 12 it
    // is 49 / 12, about 4.08.
    const double r = d / 2, p = (a - d) / n;
    const double lo = r, hi = b - r;
    out->Add(MakeLine(0, lo, 0, hi));
    out->Add(MakeLine(d, lo, d, hi));
    // Each pass is one half turn, two lines for the wire's edges. With the upright bands at both
    // ends that makes 4 * N + 4 lines, 100 at 24 turns.
    for (int k = 1; k <= 2 * n && !out->failed; ++k) {
        const double t = (k - 1) * p / 2;
        const bool odd = k % 2 == 1;
        if (odd) {
            out->Add(MakeLine(t + p / 2, lo, t, hi));
            out->Add(MakeLine(d + t + p / 2, lo, d + t, hi));
        } else {
            out->Add(MakeLine(t, lo, t + p / 2, hi));
            out->Add(MakeLine(d + t, lo, d + t + p / 2, hi));
        }
        if (out->failed) return;
        // q is the left edge of the band just added and q - 1 the right edge of the band before
        // it. This holds only if both lines were added, hence the test of `failed` above.
        const int q = out->line_count - 2;
        HideBehind(&out->lines[q - 1], &out->lines[q], odd, winding);
    }
    const double t = n * p;
    out->Add(MakeLine(t, lo, t, hi));
    out->Add(MakeLine(t + d, lo, t + d, hi));
    if (out->failed) return;
    const int q = out->line_count - 2;
    // The last half turn is even and ends at the top, so the closing band is cut there as after an
    // odd one.
    HideBehind(&out->lines[q - 1], &out->lines[q], true, winding);

    // Half circles cap the bands: N + 2 below, where both upright ends add one, and N + 1 above.
    out->Add(MakeArc(r, lo, r, kHalfTurn, 0));
    for (int i = 0; i < n; ++i) out->Add(MakeArc(r + p / 2 + i * p, lo, r, kHalfTurn, 0));
    out->Add(MakeArc(r + n * p, lo, r, kHalfTurn, 0));
    for (int i = 0; i <= n; ++i) out->Add(MakeArc(r + i * p, hi, r, 0, kHalfTurn));

    // The bands were laid out from y = 0 to B; this centres them on the x axis.
    for (int k = 0; k < out->line_count; ++k) {
        out->lines[k].y1 -= b / 2;
        out->lines[k].y2 -= b / 2;
    }
    for (int k = 0; k < out->circle_count; ++k) out->circles[k].y -= b / 2;
}

void Tension(double a, double b, double d, int n, Figures* out) {
    // The coils touch, so the body is (N + 1) * d long and h is half of what is left of A. With A
    // = 50, d = 1 and N = 12, h is 18.5.
    const double r = d / 2, h = (a - (n + 1) * d) / 2, top = b / 2 - r;
    // Slanted lines part the coils and the arcs below cap them. With four hook arcs there are 2 *
    // N + 4 arcs, 100 at 48 turns.
    for (int i = 0; i <= n; ++i) out->Add(MakeLine(i * d, top, i * d + d, -top));
    for (int i = 0; i < n; ++i) {
        out->Add(MakeArc(i * d + r, top, r, 0, kHalfTurn));
        out->Add(MakeArc(i * d + 3 * r, -top, r, kHalfTurn, 0));
    }
    // The hooks: a band of width r bent round, with its tip closed.
    const double q = h / 4, right = (n + 1) * d;
    out->Add(MakeLine(0, 0, 0, top));
    // Each hook is three quarters of a turn, drawn as two arcs about one centre with radii r
    // apart.
    out->Add(MakeArc(-q, 0, q, kQuarterTurn, 0));
    out->Add(MakeArc(-q, 0, q + r, kQuarterTurn, 0));
    out->Add(MakeLine(-q + q * std::cos(kQuarterTurn), q * std::sin(kQuarterTurn), -q + (q + r) * std::cos(kQuarterTurn),
                      (q + r) * std::sin(kQuarterTurn)));
    out->Add(MakeLine(right, 0, right, -top));
    out->Add(MakeArc(right + q, 0, q, -kQuarterTurn, kHalfTurn));
    out->Add(MakeArc(right + q, 0, q + r, -kQuarterTurn, kHalfTurn));
    out->Add(MakeLine(right + q + q * std::cos(-kQuarterTurn), q * std::sin(-kQuarterTurn),
                      right + q + (q + r) * std::cos(-kQuarterTurn), (q + r) * std::sin(-kQuarterTurn)));
    // The left hook's inner arc reaches x = -2 * q, which is -h / 2, so this shift brings it to 0.
    for (int k = 0; k < out->line_count; ++k) {
        out->lines[k].x1 += h / 2;
        out->lines[k].x2 += h / 2;
    }
    for (int k = 0; k < out->circle_count; ++k) out->circles[k].x += h / 2;
}

// Where a leg (`leg`, a segment) passes the circle of radius `r` about the
// origin: the first crossing of its line with the circle that lies on it.
bool LegCrossing(const LINE& leg, double r, double* x, double* y) {
    // Puts the leg's points start + t * (dx, dy) into the circle's equation and solves the
    // quadratic for t. A leg of no length has no direction and is refused before the division by
    // aa.
    const double dx = leg.x2 - leg.x1, dy = leg.y2 - leg.y1;
    const double aa = dx * dx + dy * dy, bb = 2 * (leg.x1 * dx + leg.y1 * dy);
    const double cc = leg.x1 * leg.x1 + leg.y1 * leg.y1 - r * r;
    const double disc = bb * bb - 4 * aa * cc;
    if (aa == 0 || disc < 0) return false;
    // The smaller t comes first, so the crossing nearer the leg's start wins when both lie on it.
    for (double sign : {-1.0, 1.0}) {
        const double t = (-bb + sign * std::sqrt(disc)) / (2 * aa);
        const double px = leg.x1 + t * dx, py = leg.y1 + t * dy;
        if (part_figures::NearSegment(leg, px, py)) {
            *x = px;
            *y = py;
            return true;
        }
    }
    return false;
}

void Torsion(double a, double b, double c, double d, int winding, Figures* out) {
    LINE l0 = MakeLine(0, c, -a, c);
    const LINE l1 = MakeLine(0, c + d, -a, c + d);
    const LINE l2 = MakeLine(-a, c + d, -a, c);
    CIRL outer = MakeArc(0, 0, c + d, 0, kQuarterTurn);
    double x = 0, y = 0;
    // With C = 30 and d = 1, leg A's inner line at y = 30 meets the outer circle of radius 31 at x
    // = -7.81. Right-hand winding starts the outer arc there, at about 1.83 rad, and cuts leg B's
    // inner line below; left-hand winding cuts this line and ends the arc at leg B.
    if (LegCrossing(l0, c + d, &x, &y)) {
        if (winding == 0) {
            outer.start = std::atan2(y, x);
        } else {
            l0.x1 = x;
            l0.y1 = y;
        }
    }
    LINE l3 = MakeLine(c, 0, c, -b);
    const LINE l4 = MakeLine(c + d, 0, c + d, -b);
    if (LegCrossing(l3, c + d, &x, &y)) {
        if (winding == 0) {
            l3.x1 = x;
            l3.y1 = y;
        } else {
            outer.end = std::atan2(y, x);
        }
    }
    // Added only now because l0, l3 and the outer arc may have been changed above.
    out->Add(l0);
    out->Add(l1);
    out->Add(l2);
    out->Add(l3);
    out->Add(l4);
    out->Add(MakeLine(c + d, -b, c, -b));
    out->Add(MakeArc(0, 0, c, 0, 0));
    out->Add(outer);
}

}  // namespace

std::string StemOf(const char* name) {
    for (int k = 0; k < kKinds && name != nullptr; ++k) {
        if (std::strcmp(name, kKindNames[k]) == 0) return kStems[k];
    }
    return std::string();
}

bool Build(const B_PART& record, Figures* out) {
    const int kind = KindOf(record);
    const double a = record.value[0], b = record.value[1], c = record.value[2], d = record.value[3];
    const double turns = record.value[4];
    // Any option other than 1 counts as right-hand.
    const int winding = record.option == 1 ? 1 : 0;
    if (kind < 0 || !Positive(a) || !Positive(b) || !Positive(d)) return false;
    if (kind == kTorsion) {
        // C is tested only here, so the other kinds accept whatever it holds; the turns in turn
        // are not read for torsion.
        if (!Positive(c)) return false;
        Torsion(a, b, c, d, winding, out);
        return !out->failed;
    }
    // The turns must fit the length, and block 1 must hold the figure
    // (a count checked before it becomes a whole number).
    if (!std::isfinite(turns) || turns < 1 || 4 * d * turns > a || turns > 1000) return false;
    if (kind == kCompression) {
        if (turns != std::floor(turns)) return false;
        Compression(a, b, d, static_cast<int>(turns), winding, out);
    } else {
        // The cast drops a fraction, so 12.7 turns draw as 12; only compression refuses it.
        Tension(a, b, d, static_cast<int>(turns), out);
        // Tension takes no winding, so a left-hand spring is the finished right-hand figure
        // mirrored, hooks included.
        if (winding == 1) part_figures::MirrorAboutXAxis(out);
    }
    return !out->failed;
}

}  // namespace spring_figures
