/*
 * Turns a pin record into lines and hole circles seen from the side. Build finds the kind by its
 * name, checks the values that kind uses and hands them to one drawing function, which works along
 * x from the left end through a Pen. The same kind index picks the row of kUses and the preset
 * stem, so the dialog's enabled fields and Build's checks follow one table. Records with an
 * unknown kind give no figures, an empty block name and no used values.
 */
#include "machine/pin_figures.h"

#include <cmath>
#include <cstring>

namespace pin_figures {

using part_figures::Figures;
using part_figures::MakeArc;
using part_figures::MakeLine;

// The position counts: Kind, the rows of kUses and the number in StemOf follow it, so moving a
// name would tie it to another drawing and another preset.
const char* const kKindNames[kKinds] = {"平行ピン割ピン止め", "頭付ピン割ピン止め", "Eリング止めピン", "Cリング止めピン",
                                        "Cリング止め軸"};

namespace {

enum Kind { kParallel, kHeaded, kERing, kCRing, kShaft };
// This order is that of the record's values and of the dialog's kFields; all three must change
// together.
enum Value { kL1, kL2, kL3, kR, kW1, kW2, kW3, kW4, kL4 };
// The values each kind uses, in the order of Value.
constexpr bool kUses[kKinds][9] = {
    {true, true, true, true, true, true, false, false, false},
    {true, true, true, true, true, true, true, true, true},
    {true, true, true, false, true, true, true, false, true},
    {true, true, true, false, true, true, true, false, true},
    {true, true, true, false, true, true, true, true, true},
};

int KindOf(const B_PART& r) {
    // Without a terminator inside the field, strcmp would read past it, so such a record counts as
    // unknown.
    if (std::memchr(r.kind, 0, sizeof r.kind) == nullptr) return -1;
    for (int k = 0; k < kKinds; ++k) {
        if (std::strcmp(r.kind, kKindNames[k]) == 0) return k;
    }
    return -1;
}

// The drawing functions measure from the left end; the pen subtracts dx from each x. With L1 = 10
// a headed pin has dx = 10, so its head spans -10 to 0 and its shank starts at the origin.
struct Pen {
    Figures* out;
    double dx;  // the shift that brings the base point to the origin
    void Line(double x1, double y1, double x2, double y2, int width = 2) const {
        out->Add(MakeLine(x1 - dx, y1, x2 - dx, y2, width));
    }
    void Hole(double x, double r) const { out->Add(MakeArc(x - dx, 0, r, 0, 0, 2)); }
};

// The body has half height h = W1 + W2/2 and tapers to e = W2/2 at both ends. With L1 10, L2 5, L3
// 20, W1 1 and W2 8, h is 5 and e is 4; the full height spans x = 10 to 40, the holes sit at 15
// and 35, and the end is at 50.
void Parallel(const double* v, const Pen& p) {
    const double l1 = v[kL1], l2 = v[kL2], l3 = v[kL3];
    const double e = v[kW2] / 2, h = v[kW1] + v[kW2] / 2;
    const double a = l1 + l2, b = l1 + l2 + l3, c = l1 + 2 * l2 + l3, t = 2 * l1 + 2 * l2 + l3;
    p.Line(0, e, l1, h);
    p.Line(l1, h, c, h);
    p.Line(c, h, t, e);
    p.Line(t, e, t, -e);
    p.Line(t, -e, c, -h);
    p.Line(c, -h, l1, -h);
    p.Line(l1, -h, 0, -e);
    p.Line(0, -e, 0, e);
    p.Line(l1, h, l1, -h);
    p.Line(c, h, c, -h);
    p.Hole(a, v[kR]);
    p.Hole(b, v[kR]);
}

// W3 and W4 shape the head as W1 and W2 shape the shank: half height k = W3 + W4/2, down to f =
// W4/2 at the outer end over half of L1. Only the tip at L4 tapers on the shank, and there is one
// hole, L2 from the head.
void Headed(const double* v, const Pen& p) {
    const double l1 = v[kL1], l2 = v[kL2], l3 = v[kL3], l4 = v[kL4];
    const double f = v[kW4] / 2, k = v[kW3] + v[kW4] / 2, m = l1 / 2;
    const double e = v[kW2] / 2, h = v[kW1] + v[kW2] / 2;
    const double a = l1 + l2, c = l1 + l2 + l3, t = l1 + l2 + l3 + l4;
    p.Line(0, f, m, k);
    p.Line(m, k, l1, k);
    p.Line(l1, k, l1, -k);
    p.Line(l1, -k, m, -k);
    p.Line(m, -k, 0, -f);
    p.Line(0, -f, 0, f);
    p.Line(m, -k, m, k);
    p.Line(l1, h, c, h);
    p.Line(l1, -h, c, -h);
    p.Line(c, h, c, -h);
    p.Line(c, h, t, e);
    p.Line(t, e, t, -e);
    p.Line(c, -h, t, -e);
    p.Hole(a, v[kR]);
}

// A ring drawn as an open rectangle from (x0, y0) to (x1, y1), its open
// side on the groove.
void Ring(const Pen& p, double x0, double x1, double y0, double y1, bool left_first) {
    // Both orders give the same three sides, without the one at y0; only the direction of the last
    // line differs. Note that the parameters take both x before both y.
    if (left_first) {
        p.Line(x0, y0, x0, y1, 1);
        p.Line(x0, y1, x1, y1, 1);
        p.Line(x1, y1, x1, y0, 1);
    } else {
        p.Line(x0, y0, x0, y1, 1);
        p.Line(x0, y1, x1, y1, 1);
        p.Line(x1, y0, x1, y1, 1);
    }
}

// W2 is the pin's full height and W1 that of its two grooves, each L2 long. The rings stand W3
// outward from the groove's floor and L4 wide, each against the groove wall nearer its end of the
// pin: with L1 10, L2 5, L3 20 and L4 1 they span x = 10 to 11 and 39 to 40.
void RingPin(const double* v, const Pen& p) {
    const double l1 = v[kL1], l2 = v[kL2], l3 = v[kL3], l4 = v[kL4], w3 = v[kW3];
    const double a = v[kW2] / 2, g = v[kW1] / 2;
    const double n = l1 + l2, q = l1 + l2 + l3, c = l1 + 2 * l2 + l3, t = 2 * l1 + 2 * l2 + l3;
    p.Line(0, a, l1, a);
    p.Line(l1, a, l1, -a);
    p.Line(0, -a, l1, -a);
    p.Line(0, -a, 0, a);
    p.Line(l1, g, n, g);
    p.Line(l1, -g, n, -g);
    p.Line(n, a, q, a);
    p.Line(q, a, q, -a);
    p.Line(n, -a, q, -a);
    p.Line(n, a, n, -a);
    p.Line(q, g, c, g);
    p.Line(q, -g, c, -g);
    p.Line(c, a, t, a);
    p.Line(t, a, t, -a);
    p.Line(c, -a, t, -a);
    p.Line(c, a, c, -a);
    Ring(p, l1, l1 + l4, g, g + w3, true);
    Ring(p, l1, l1 + l4, -g, -g - w3, true);
    Ring(p, c - l4, c, g, g + w3, true);
    Ring(p, c - l4, c, -g, -g - w3, true);
}

// W3 gives the plain outline over the whole length; a stepped profile runs beside it at W1/2,
// changing to W2/2 along the two L2 stretches. Here the rings start at W2/2 and go W4 towards the
// axis, opposite to RingPin.
void Shaft(const double* v, const Pen& p) {
    const double l1 = v[kL1], l2 = v[kL2], l3 = v[kL3], l4 = v[kL4], w4 = v[kW4];
    const double o = v[kW3] / 2, s = v[kW1] / 2, q = v[kW2] / 2;
    const double n = l1 + l2, pp = l1 + l2 + l3, c = l1 + 2 * l2 + l3, t = 2 * l1 + 2 * l2 + l3;
    p.Line(0, o, t, o);
    p.Line(t, o, t, -o);
    p.Line(t, -o, 0, -o);
    p.Line(0, o, 0, -o);
    for (double side : {1.0, -1.0}) {
        p.Line(0, side * s, l1, side * s);
        p.Line(l1, side * s, l1, side * q);
        p.Line(l1, side * q, n, side * q);
        p.Line(n, side * q, n, side * s);
        p.Line(n, side * s, pp, side * s);
        p.Line(pp, side * s, pp, side * q);
        p.Line(pp, side * q, c, side * q);
        p.Line(c, side * q, c, side * s);
        p.Line(c, side * s, t, side * s);
    }
    Ring(p, l1, l1 + l4, q, q - w4, false);
    Ring(p, l1, l1 + l4, -q, -q + w4, false);
    Ring(p, c - l4, c, q, q - w4, false);
    Ring(p, c - l4, c, -q, -q + w4, false);
}

}  // namespace

std::string StemOf(const char* name) {
    // The null test stands in the loop condition, so a null name falls through to the empty stem.
    // The first kind gives "pin1", the last "pin5".
    for (int k = 0; k < kKinds && name != nullptr; ++k) {
        if (std::strcmp(name, kKindNames[k]) == 0) return "pin" + std::to_string(k + 1);
    }
    return std::string();
}

std::string BlockName(const B_PART& record) {
    if (KindOf(record) < 0 || std::memchr(record.text, 0, sizeof record.text) == nullptr) return std::string();
    return std::string(record.kind) + record.text;
}

bool Uses(const B_PART& record, int value) {
    const int kind = KindOf(record);
    // The range tests come first and keep the table from being read with a kind of -1 or a value
    // such as the tenth.
    return kind >= 0 && value >= 0 && value < 9 && kUses[kind][value];
}

bool Build(const B_PART& record, Figures* out) {
    const int kind = KindOf(record);
    if (kind < 0) return false;
    double v[10];
    for (int k = 0; k < 10; ++k) v[k] = record.value[k];
    for (int k = 0; k < 9; ++k) {
        // Values the kind does not use may be zero or anything else. The isfinite test is needed
        // beside the comparison, since infinity is above 0 as well.
        if (kUses[kind][k] && !(std::isfinite(v[k]) && v[k] > 0)) return false;
    }
    const Pen pen{out, kind == kHeaded ? v[kL1] : 0.0};
    switch (kind) {
        case kParallel: Parallel(v, pen); break;
        case kHeaded: Headed(v, pen); break;
        case kERing:
        case kCRing: RingPin(v, pen); break;
        case kShaft: Shaft(v, pen); break;
    }
    // Pen's methods return nothing, so a figure that could not be added shows only in this flag.
    return !out->failed;
}

}  // namespace pin_figures
