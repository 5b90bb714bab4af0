/*
 * Draws a shaft or key from a record. Build finds the kind's index and calls the builder at that
 * index, which adds its lines and arcs and sets the drag point. The shaft builders first make a
 * Shaft, which turns lengths and widths into section edges, and share helpers for sections that
 * look alike; the keys work straight from L1 and W1. The same index picks the preset stem and the
 * row of values the dialog enables.
 */
#include "machine/shaft_figures.h"

#include <cmath>
#include <cstring>
#include "math/pi.h"

namespace shaft_figures {

using part_figures::Figures;
using part_figures::MakeArc;
using part_figures::MakeLine;

// The order is shared by kUses, the builder table in Build and the numbers of the preset stems, so
// a kind moved or added here must move in those too.
const char* const kKindNames[kKinds] = {"ストレート", "１段軸",    "２段軸",    "３段軸",
                                        "２段編芯軸", "片丸平キー", "両丸平キー"};

namespace {

// The doubles nearest to pi / 2.
constexpr double kHalfPi = korvo_math::kPiExact / 2;

enum Value { kL1, kL2, kL3, kL4, kW1, kW2, kW3, kW4, kC };
// One row per kind, one column per record value. Column 9 is false throughout, since no builder
// reads that value. A row must follow its builder, or the dialog greys a field that still shapes
// the drawing.
constexpr bool kUses[kKinds][10] = {
    {true, false, false, false, true, false, false, false, true, false},
    {true, true, false, false, true, true, false, false, true, false},
    {true, true, true, false, true, true, true, false, true, false},
    {true, true, true, true, true, true, true, true, true, false},
    {true, true, true, true, true, true, true, false, true, false},
    {true, false, false, false, true, false, false, false, false, false},
    {true, false, false, false, true, false, false, false, false, false},
};

// Gives the index into the kind tables, below 0 for a name not among them; callers test this
// before indexing.
int KindOf(const B_PART& r) { return part_figures::KindIndex(r, kKindNames, kKinds); }

struct Shaft {
    Figures* out;
    double a;            // the chamfer's leg
    double x[5];         // x[k]: the right end of section k (x[0] = 0)
    double t[5], b[5];   // top and bottom edges of section k (1-4)

    void Line(double x1, double y1, double x2, double y2) const { out->Add(MakeLine(x1, y1, x2, y2, 2)); }

    // Kinds 1-3 put the top of section 1 on y = 0, kinds 4 and 5 the axis.
    Shaft(Figures* f, const double* v, bool on_axis) : out(f) {
        // C is measured along the 45 degree face, so the leg is C / sqrt(2): C = 2 cuts about
        // 1.414 off both the length and the edge.
        a = v[kC] / std::sqrt(2.0);
        x[0] = 0;
        x[1] = v[kL1];
        x[2] = v[kL1] + v[kL2];
        x[3] = v[kL1] + v[kL2] + v[kL3];
        // Means a section end only for the three-step shaft. The eccentric kind reads L4 as an
        // offset and stops at x[3].
        x[4] = v[kL1] + v[kL2] + v[kL3] + v[kL4];
        // The height of the common axis. With W1 = 40 and W2 = 30 it is -20 off axis, giving
        // section 1 edges 0 and -40 and section 2 edges -5 and -35; on axis section 2 has 15 and
        // -15.
        const double m = on_axis ? 0 : -v[kW1] / 2;
        for (int k = 1; k <= 4; ++k) {
            t[k] = m + v[kW1 + k - 1] / 2;
            b[k] = m - v[kW1 + k - 1] / 2;
        }
    }
};

void Straight(const double* v, Figures* f) {
    const Shaft s(f, v, false);
    const double a = s.a, x1 = s.x[1], w1 = v[kW1];
    s.Line(a, 0, x1 - a, 0);
    s.Line(x1 - a, 0, x1, -a);
    s.Line(x1, -a, x1, a - w1);
    s.Line(x1, a - w1, x1 - a, -w1);
    s.Line(x1 - a, -w1, a, -w1);
    s.Line(a, -w1, 0, a - w1);
    s.Line(0, a - w1, 0, -a);
    s.Line(0, -a, a, 0);
    s.Line(a, 0, a, -w1);
    s.Line(x1 - a, 0, x1 - a, -w1);
    // The middle of the left end: the top lies on y = 0, so the axis is half of W1 below it.
    f->reference = DPT{0, -w1 / 2};
}

void OneStep(const double* v, Figures* f) {
    const Shaft s(f, v, false);
    const double a = s.a, x1 = s.x[1], x2 = s.x[2], w1 = v[kW1], t2 = s.t[2], b2 = s.b[2];
    // Section 1 is a plain closed rectangle here; only the free right end of section 2 is
    // chamfered.
    s.Line(0, 0, x1, 0);
    s.Line(x1, 0, x1, -w1);
    s.Line(x1, -w1, 0, -w1);
    s.Line(0, -w1, 0, 0);
    s.Line(x1, t2, x2 - a, t2);
    s.Line(x1, b2, x2 - a, b2);
    s.Line(x2 - a, t2, x2 - a, b2);
    s.Line(x2 - a, t2, x2, t2 - a);
    s.Line(x2, t2 - a, x2, b2 + a);
    s.Line(x2, b2 + a, x2 - a, b2);
    f->reference = DPT{x1, -w1 / 2};
}

// The end section `k` from x[k - 1] to x[k], chamfered at its right end.
void ChamferedEnd(const Shaft& s, int k) {
    // Draws no edge at `from`: the shoulder there is the right edge of the section before, which
    // the caller has to draw.
    const double a = s.a, from = s.x[k - 1], to = s.x[k], t = s.t[k], b = s.b[k];
    s.Line(from, t, to - a, t);
    s.Line(from, b, to - a, b);
    s.Line(to - a, t, to - a, b);
    s.Line(to - a, t, to, t - a);
    s.Line(to - a, b, to, b + a);
    s.Line(to, t - a, to, b + a);
}

void TwoStep(const double* v, Figures* f) {
    const Shaft s(f, v, false);
    const double a = s.a, x1 = s.x[1], x2 = s.x[2], w1 = v[kW1], t2 = s.t[2], b2 = s.b[2];
    // The left end is chamfered first, then section 2 is closed as a rectangle whose right edge
    // serves as the shoulder of section 3.
    s.Line(0, -a, a, 0);
    s.Line(0, a - w1, a, -w1);
    s.Line(0, -a, 0, a - w1);
    s.Line(a, 0, a, -w1);
    s.Line(a, 0, x1, 0);
    s.Line(a, -w1, x1, -w1);
    s.Line(x1, t2, x2, t2);
    s.Line(x2, t2, x2, b2);
    s.Line(x2, b2, x1, b2);
    s.Line(x1, b2, x1, t2);
    ChamferedEnd(s, 3);
    f->reference = DPT{x1, -w1 / 2};
}

// Section 1 of kinds 4 and 5 with its chamfers at the left end.
void FirstSection(const Shaft& s) {
    const double a = s.a, x1 = s.x[1], t1 = s.t[1], b1 = s.b[1];
    s.Line(a, t1, x1, t1);
    s.Line(a, b1, x1, b1);
    s.Line(a, t1, a, b1);
    s.Line(0, t1 - a, a, t1);
    s.Line(0, b1 + a, a, b1);
    s.Line(0, t1 - a, 0, b1 + a);
}

// Section 2 of kinds 4 and 5, a closed rectangle.
void SecondSection(const Shaft& s) {
    const double x1 = s.x[1], x2 = s.x[2], t2 = s.t[2], b2 = s.b[2];
    s.Line(x1, t2, x2, t2);
    s.Line(x1, b2, x2, b2);
    s.Line(x1, t2, x1, b2);
    s.Line(x2, t2, x2, b2);
}

void ThreeStep(const double* v, Figures* f) {
    const Shaft s(f, v, true);
    FirstSection(s);
    SecondSection(s);
    // Section 3 needs no left edge of its own, as SecondSection has drawn the line at x[2]. The
    // line at x[3] does the same for the chamfered end.
    s.Line(s.x[2], s.t[3], s.x[3], s.t[3]);
    s.Line(s.x[2], s.b[3], s.x[3], s.b[3]);
    s.Line(s.x[3], s.t[3], s.x[3], s.b[3]);
    ChamferedEnd(s, 4);
    f->reference = DPT{s.x[1], 0};
}

void Eccentric(const double* v, Figures* f) {
    const Shaft s(f, v, true);
    FirstSection(s);
    // Moves all lines held so far, so this must run after FirstSection and before the other
    // sections, and `f` must have come in empty. With L4 = 5 and W1 = 40 section 1 lies between 25
    // and -15, while sections 2 and 3 stay centred on y = 0.
    const double off = v[kL4];
    for (int k = 0; k < f->line_count; ++k) {
        f->lines[k].y1 = f->lines[k].y1 + off;
        f->lines[k].y2 = f->lines[k].y2 + off;
    }
    SecondSection(s);
    ChamferedEnd(s, 3);
    f->reference = DPT{s.x[1], 0};
}

void KeyOneRound(const double* v, Figures* f) {
    // The round lies within L1: for L1 = 30 and W1 = 10 the radius is 5, the arc's centre is at x
    // = 25 and its tip reaches 30.
    const double r = v[kW1] / 2, l1 = v[kL1];
    f->Add(MakeLine(0, r, l1 - r, r, 2));
    f->Add(MakeLine(0, -r, l1 - r, -r, 2));
    f->Add(MakeArc(l1 - r, 0, r, -kHalfPi, kHalfPi, 2));
    // The square end closed, as every other outline is.
    f->Add(MakeLine(0, r, 0, -r, 2));
    f->reference = DPT{0, 0};
}

void KeyBothRound(const double* v, Figures* f) {
    const double r = v[kW1] / 2, l1 = v[kL1];
    f->Add(MakeLine(r, r, l1 - r, r, 2));
    f->Add(MakeLine(r, -r, l1 - r, -r, 2));
    // Arcs run counterclockwise from the first angle to the second, so going from +pi/2 to -pi/2
    // gives the left half; swapping the angles would bulge into the key.
    f->Add(MakeArc(r, 0, r, kHalfPi, -kHalfPi, 2));
    f->Add(MakeArc(l1 - r, 0, r, -kHalfPi, kHalfPi, 2));
    f->reference = DPT{r, 0};
}

}  // namespace

std::string StemOf(const char* name) { return part_figures::NumberedStem(name, kKindNames, kKinds, "ziku"); }

// Tests the kind and the value's range before the table is read, so an unknown kind or an index
// outside 0-9 answers false.
bool Uses(const B_PART& record, int value) {
    const int kind = KindOf(record);
    return kind >= 0 && value >= 0 && value < 10 && kUses[kind][value];
}

bool Build(const B_PART& record, Figures* out) {
    const int kind = KindOf(record);
    if (kind < 0) return false;
    // Indexed by kind, so the order must be that of kKindNames.
    void (*const builders[kKinds])(const double*, Figures*) = {Straight,  OneStep,     TwoStep,     ThreeStep,
                                                               Eccentric, KeyOneRound, KeyBothRound};
    const part_figures::Values values(record);
    builders[kind](values.v, out);
    // The reference is set directly and not through Add, so it gets its own check for finite
    // values. On false, `out` may already hold part of the figure.
    return !out->failed && std::isfinite(out->reference.x) && std::isfinite(out->reference.y);
}

}  // namespace shaft_figures
