/*
 * Draws a bolt or screw from the side as lines and arcs and, when asked, adds the nut and washers
 * on its shank. Build finds the kind by name and runs its builder from a table; the builders of
 * headed kinds draw the head and leave the shank to Shank, which omits what the nut stack covers.
 * There x runs along the axis from about the head's top and y from 0 down to -W2; the set screws
 * have their axis at y = 0. Helpers that cannot place a figure set the failed flag and carry on,
 * so Build's result decides.
 */
#include "machine/bolt_side_figures.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "machine/nut_figures.h"
#include "machine/three_point_arc.h"

namespace bolt_side_figures {

using part_figures::Figures;

// A name's position is its kind number. kStems, the Kind values and kGenerators follow the same
// order, so a new kind goes into all four at the same place. Records store the name itself and
// KindIndex compares it byte for byte, so changing a name here makes records that hold the former
// one unknown.
const char* const kKindNames[kKinds] = {
    "六角ボルト",         "六角穴付きボルト",   "さらボルト",         "丸小ネジ（＋）",
    "丸小ネジ（－）",     "サラ小ネジ（＋）",   "サラ小ネジ（－）",   "平小ネジ（－）",
    "丸平小ネジ（－）",   "丸サラ小ネジ（＋）", "丸サラ小ネジ（－）", "バインド小ネジ（＋）",
    "バインド小ネジ（－）", "なべ小ネジ（＋）",   "なべ小ネジ（－）",   "トラス小ネジ（＋）",
    "トラス小ネジ（－）", "四角止めネジ",       "スリワリ付き止めネジ", "六角穴付き止めネジ",
};
const char* const kStems[kKinds] = {"bolt1",  "bolt2",  "bolt3",  "nezi1",     "nezi2",     "nezi3",    "nezi4",
                                    "nezi5",  "nezi6",  "nezi7",  "nezi8",     "nezi9",     "nezi10",   "nezi11",
                                    "nezi12", "nezi13", "nezi14", "tomenezi1", "tomenezi2", "tomenezi3"};

namespace {

// The kinds as the list holds them.
enum Kind {
    kHexBolt,
    kSocketHeadBolt,
    kCountersunkBolt,
    kRoundCross,
    kRoundSlotted,
    kCountersunkCross,
    kCountersunkSlotted,
    kFlatSlotted,
    // UsesL4 tests the run from here to kBindingSlotted, so a kind put between the two counts as
    // having an L4.
    kRoundFlatSlotted,
    kRaisedCross,
    kRaisedSlotted,
    kBindingCross,
    kBindingSlotted,
    kPanCross,
    kPanSlotted,
    kTrussCross,
    kTrussSlotted,
    // TakesNut accepts the kinds before this one: the set screws must stay together at the end.
    kSquareSet,
    kSlottedSet,
    kSocketSet,
};

// The width of outlines. Thread and hidden figures are drawn with width 0 on the headed kinds and
// width 1 on the set screws.
constexpr int kWide = 2;
constexpr int kHidden = 4;  // the line kind of hidden edges
// Pi/3 and pi/6 in radians.
constexpr double kSixty = 1.0471975511966;
constexpr double kThirty = 0.5235987755983;

LINE Line(double x1, double y1, double x2, double y2, int width = kWide, int kind = 0) {
    LINE l = part_figures::MakeLine(x1, y1, x2, y2, width);
    l.header.line_kind = static_cast<uint8_t>(kind);
    return l;
}

// The arc from p to q through r, counter-clockwise; an arc that does not
// exist (points on one line) fails the build.
CIRL Arc(double px, double py, double qx, double qy, double rx, double ry, Figures* out, int width = kWide,
         int kind = 0) {
    CIRL arc{};
    if (ArcFrom3Points(px, py, qx, qy, rx, ry, &arc) == 0) {
        // The zeroed arc is still returned, so a builder can run on to its end; the flag then
        // makes Build return false.
        out->failed = true;
        return arc;
    }
    arc.header.line_width = static_cast<uint8_t>(width);
    arc.header.line_kind = static_cast<uint8_t>(kind);
    return arc;
}
CIRL Arc(const DPT& p, const DPT& q, double rx, double ry, Figures* out, int width = kWide, int kind = 0) {
    return Arc(p.x, p.y, q.x, q.y, rx, ry, out, width, kind);
}

double AngleAbout(const CIRL& c, const DPT& p) { return std::atan2(p.y - c.y, p.x - c.x); }

// Whether angle `a` lies on arc `c` (counter-clockwise from start to end).
bool OnArc(const CIRL& c, double a) {
    // 4 * acos(0) is two pi. Both angles are measured from the arc's start and wrapped into one
    // turn, so it does not matter in which turn the ends are given: on an arc from 350 to 10
    // degrees the span is 20, and 5 degrees lies 15 into it.
    const double two_pi = 4 * std::acos(0.0);
    auto wrap = [two_pi](double v) { return v - two_pi * std::floor(v / two_pi); };
    const double span = wrap(c.end - c.start);
    return wrap(a - c.start) <= span + 1e-9;
}

// Where the segment from (0, y) to (reach, y) meets dome `c`: the crossing
// of smaller x, which must lie on the segment and on the arc. Otherwise the
// build fails and the point is the segment's start.
DPT DomePoint(const CIRL& c, double y, double reach, Figures* out) {
    // The squared half-chord of the circle at height y; below 0 the line misses the circle. The
    // test is written as !(d >= 0) so that a NaN, for which every comparison is false, fails as
    // well.
    const double d = c.radius * c.radius - (y - c.y) * (y - c.y);
    const DPT p{c.x - std::sqrt(d > 0 ? d : 0), y};
    if (!(d >= 0) || p.x < -1e-9 || p.x > reach + 1e-9 || !OnArc(c, AngleAbout(c, p))) {
        out->failed = true;
        return DPT{0, y};
    }
    return p;
}

// The figures of the shank, named as they are stored.
enum Piece { S1, S2, E, C1, C2, K, TE, U1, U2, R1, R2, S1a, S1b, S2a, S2b, R1a, R2a, R1b, R2b };
using Order = std::initializer_list<Piece>;
// The lists settle only the order in which the figures are stored, not their shape. A to D hold
// the whole shank for a bolt without a nut. With a nut one of P to R is followed by X or Y, in
// which the edges S and the thread lines R are split into a part before the nut stack (a) and a
// part after it (b).
const Order kOrderA = {S1, S2, E, C1, C2, K, TE, U1, U2, R1, R2};
const Order kOrderB = {S1, S2, E, C1, C2, K, TE, R1, R2, U1, U2};
const Order kOrderC = {S1, S2, C1, C2, E, K, TE, R1, R2, U1, U2};
const Order kOrderD = {S2, S1, E, C1, C2, K, TE, R1, R2, U1, U2};
const Order kOrderP = {S1a, S1b, S2a, S2b, E, C1, C2};
const Order kOrderQ = {S1a, S2a, S1b, S2b, E, C1, C2};
const Order kOrderR = {S2a, S1a, S2b, S1b, E, C1, C2};
const Order kOrderX = {K, TE, U1, U2, R1a, R2a, R1b, R2b};
const Order kOrderY = {K, TE, U1, U2, R1a, R1b, R2a, R2b};

struct Orders {
    // plain serves without a nut, first and then second with one. An initializer_list does not own
    // its elements and these are references to such lists, so only lists that outlive the call may
    // be passed; the constants above have static lifetime.
    const Order& plain;
    const Order& first;
    const Order& second;
};

// A bolt that asks for a nut but is given none is drawn with its whole shank.
bool WantsNut(const Input& in) { return in.bolt.with_nut == 1 && in.nut != nullptr; }

// The threaded shank from the bearing face at x = a: Ls unthreaded, Lt
// threaded, chamfered and thread-deep by W3, cut where the washers and the
// nut stand when a nut is wanted.
void Shank(const Input& in, double a, double ls, double lt, const Orders& orders, Figures* out) {
    const B_BOLT& b = in.bolt;
    const double c = b.W3;
    // The upper and lower edge, W1/2 either side of the axis at -W2/2. The hexagon bolt's preset
    // (W1 8, W2 14) gives -3 and -11. With a = 5, ls = 10, lt = 20 and c = 1 the thread starts at
    // xr = 15, the chamfer at xc = 34, and the end is xe = 35.
    const double yu = b.W1 / 2 - b.W2 / 2, yl = -b.W1 / 2 - b.W2 / 2;
    const double xe = a + ls + lt, xc = xe - c, xr = a + ls;
    const bool nut = WantsNut(in);
    const double t = b.grip_len, h = nut ? NutStackHeight(*in.nut) : 0;
    // The near and far face of the nut stack. For a wanted nut ValuesPass keeps the grip between
    // ls and ls + lt, so the near face does not fall before the thread's start: a grip of 15 puts
    // it at 20, with the thread from 15.
    const double xn = a + t, xf = a + t + h;
    // All three compare lengths from the bearing face. With ls + lt = 30, c = 1 and a grip of 15,
    // a stack 8 high ends at 23 and leaves edge, chamfer and end in view. One 14.5 high ends at
    // 29.5, between the chamfer's start at 29 and the end: protrudes and clipped hold, beyond does
    // not. One 15 high or more hides the end.
    const bool beyond = ls + lt - c > t + h;   // the shank edge goes on past the nut stack
    const bool protrudes = ls + lt > t + h;    // the end shows past the nut stack
    const bool clipped = ls + lt - c < t + h;  // the chamfer begins inside it
    auto emit = [&](Piece p) {
        switch (p) {
            case S1: out->Add(Line(a, yu, xc, yu)); break;
            case S2: out->Add(Line(a, yl, xc, yl)); break;
            case E:
                if (!nut || protrudes) out->Add(Line(xe, yu - c, xe, yl + c));
                break;
            case C1:
                if (!nut) {
                    out->Add(Line(xc, yu, xe, yu - c));
                } else if (protrudes) {
                    // The chamfer falls as much as it runs, so a clipped one starts lower by what
                    // the stack covers. With xf = 34.5, xc = 34 and yu = -3 it goes from (34.5,
                    // -3.5) to (35, -4).
                    out->Add(clipped ? Line(xf, yu - (xf - xc), xe, yu - c) : Line(xc, yu, xe, yu - c));
                }
                break;
            case C2:
                if (!nut) {
                    out->Add(Line(xc, yl, xe, yl + c));
                } else if (protrudes) {
                    out->Add(clipped ? Line(xf, yl + (xf - xc), xe, yl + c) : Line(xc, yl, xe, yl + c));
                }
                break;
            case K:
                // The ring where the chamfer begins is left out as soon as xc lies on or before
                // the stack's far face.
                if (!nut || beyond) out->Add(Line(xc, yu, xc, yl, 0));
                break;
            case TE: out->Add(Line(xr, yu, xr, yl, 0)); break;
            // The run-out of the thread: a slant over c from the shank's edge to the thread-depth
            // line, ending where the thread starts. It is drawn with a nut too, since the stack
            // begins at or after xr for values that pass.
            case U1: out->Add(Line(xr - c, yu, xr, yu - c, 0)); break;
            case U2: out->Add(Line(xr - c, yl, xr, yl + c, 0)); break;
            case R1: out->Add(Line(xr, yu - c, xe, yu - c, 0)); break;
            case R2: out->Add(Line(xr, yl + c, xe, yl + c, 0)); break;
            // The parts before the stack are drawn without a condition; the edge after it needs
            // beyond and the thread line after it needs protrudes, since the edge stops at the
            // chamfer but the thread line runs on to the end.
            case S1a: out->Add(Line(a, yu, xn, yu)); break;
            case S2a: out->Add(Line(a, yl, xn, yl)); break;
            case S1b:
                if (beyond) out->Add(Line(xf, yu, xc, yu));
                break;
            case S2b:
                if (beyond) out->Add(Line(xf, yl, xc, yl));
                break;
            case R1a: out->Add(Line(xr, yu - c, xn, yu - c, 0)); break;
            case R2a: out->Add(Line(xr, yl + c, xn, yl + c, 0)); break;
            case R1b:
                if (protrudes) out->Add(Line(xf, yu - c, xe, yu - c, 0));
                break;
            case R2b:
                if (protrudes) out->Add(Line(xf, yl + c, xe, yl + c, 0));
                break;
        }
    };
    if (!nut) {
        for (Piece p : orders.plain) emit(p);
        return;
    }
    // A whole shank is 11 figures. With a nut the two lists name 15, of which 7 are left when the
    // end does not show past the stack.
    for (Piece p : orders.first) emit(p);
    for (Piece p : orders.second) emit(p);
}

// The dome of the round, truss and raised heads: from the upper end of the
// bearing face over the top (x = 0) to its lower end.
CIRL Dome(double l1, double w2, Figures* out) { return Arc(l1, 0, l1, -w2, 0, -w2 / 2, out); }

// The hidden arc of a cross recess: between the dome points W2/4 below and
// above the axis, bulging into the head as far as x = L1/2.
CIRL CrossRecess(const CIRL& dome, double l1, double w2, Figures* out) {
    // The lower point comes first, since a counter-clockwise arc that bulges towards larger x runs
    // upwards. With L1 = 2 and W2 = 10 the dome has radius 7.25 about (7.25, -5), the points are
    // about (0.44, -7.5) and (0.44, -2.5), and the recess reaches x = 1.
    const DPT q1 = DomePoint(dome, -3 * w2 / 4, l1, out), q2 = DomePoint(dome, -w2 / 4, l1, out);
    return Arc(q1, q2, l1 / 2, -w2 / 2, out, 0, kHidden);
}

// A slot of half-width `h` cut into `dome` down to x = L1/2: the dome as
// its two arcs either side of the slot, and the slot's three lines.
struct Slot {
    CIRL upper, lower;
    LINE sides[3];  // the upper side, the bottom, the lower side
};
Slot SlotIn(const CIRL& dome, double l1, double w2, double h, Figures* out) {
    const DPT u = DomePoint(dome, -w2 / 2 + h, l1, out), v = DomePoint(dome, -w2 / 2 - h, l1, out);
    Slot s{dome, dome, {}};
    // The dome runs from the top edge over the apex to the bottom edge, so the upper arc keeps the
    // dome's start and ends at the slot, and the lower one starts at the slot and keeps the dome's
    // end.
    s.upper.end = AngleAbout(dome, u);
    s.lower.start = AngleAbout(dome, v);
    // kWide is set on the copies themselves, so the slot arcs are outlines whatever width the dome
    // came with.
    s.upper.header.line_width = s.lower.header.line_width = kWide;
    s.sides[0] = Line(u.x, u.y, l1 / 2, u.y);
    s.sides[1] = Line(l1 / 2, u.y, l1 / 2, v.y);
    s.sides[2] = Line(v.x, v.y, l1 / 2, v.y);
    return s;
}
void AddSlotLines(const Slot& s, Figures* out) {
    for (const LINE& l : s.sides) out->Add(l);
}

// The fillet of radius R/2.5 between a pan head's dome (centre `dome`,
// radius R) and its side line from (x1, y1) to (x2, y2), touching both:
// its centre, and where it touches the side (t) and the dome (d).
struct Fillet {
    CIRL arc;
    DPT t, d;
};
Fillet PanFillet(const CIRL& dome, const LINE& side, Figures* out) {
    Fillet f{};
    const double r = dome.radius, rf = r / 2.5;
    // The side as y = m * x + b. The division needs x1 and x2 to differ, which Pan's sides do,
    // being L1/2 long in x.
    const double m = (side.y2 - side.y1) / (side.x2 - side.x1), theta = std::atan(m), b = side.y1 - m * side.x1;
    // The foot of the perpendicular from the dome's centre on the side line.
    const double ux = side.x2 - side.x1, uy = side.y2 - side.y1;
    // The foot serves only to tell on which side of the line the dome's centre lies.
    const double s = ((dome.x - side.x1) * ux + (dome.y - side.y1) * uy) / (ux * ux + uy * uy);
    const double foot_y = side.y1 + s * uy;
    // The fillet's centre lies rf from the side, so on a parallel line moved towards the dome's
    // centre; measured along y that distance is rf / cos(theta). The upper side is moved down, the
    // lower one up.
    const double n = dome.y > foot_y ? b + rf / std::cos(theta) : b - rf / std::cos(theta);
    // A circle touching the dome from within has its centre r - rf from the dome's centre. Putting
    // y = m * x + n into that circle gives qa * x^2 + qb * x + qk = 0.
    const double qa = m * m + 1, qb = -2 * dome.x + 2 * m * (n - dome.y);
    const double qk = dome.x * dome.x + (n - dome.y) * (n - dome.y) - (rf - r) * (rf - r);
    const double disc = qb * qb - 4 * qa * qk;
    if (!(disc >= 0)) {
        out->failed = true;
        return f;
    }
    // The smaller root is the centre near the head's top. For the pan head's preset (L1 3, W2 8) r
    // is about 5.87 and rf 2.35; the roots are about 2.75 and 8.80, and the second lies far past
    // the bearing face at x = 3.
    const double x = (-qb - std::sqrt(disc)) / (2 * qa);
    f.arc = part_figures::MakeArc(x, m * x + n, rf, 0, 0, kWide);
    // Where it touches the side: the foot from its centre, which must lie
    // on the side line.
    const double st = ((f.arc.x - side.x1) * ux + (f.arc.y - side.y1) * uy) / (ux * ux + uy * uy);
    if (!(st >= -1e-9 && st <= 1 + 1e-9)) out->failed = true;
    f.t = DPT{side.x1 + st * ux, side.y1 + st * uy};
    // Where it touches the dome: on the dome towards the fillet's centre.
    const double dx = f.arc.x - dome.x, dy = f.arc.y - dome.y, len = std::hypot(dx, dy);
    if (!(len > 0)) {
        out->failed = true;
        return f;
    }
    // Two touching circles meet on the line through their centres, so the point is r from the
    // dome's centre in the direction of the fillet's. In the preset the upper fillet touches the
    // dome at about (0.67, -1.28) and the side at x = 2.63.
    f.d = DPT{dome.x + r * dx / len, dome.y + r * dy / len};
    return f;
}

// The pan head's bearing face, its two sides shortened to the fillets, the
// dome trimmed between them and the two fillets.
struct PanHead {
    LINE face, upper_side, lower_side;
    CIRL dome, upper_fillet, lower_fillet;
};
PanHead Pan(double l1, double w2, Figures* out) {
    PanHead p{};
    p.face = Line(l1, 0, l1, -w2);
    // The sides taper inwards by W2/100 over half the head's height, and the dome starts where
    // they end. Both run from the bearing face towards the top, so their second point is the one
    // moved to the fillet below.
    p.upper_side = Line(l1, 0, l1 / 2, -w2 / 100);
    p.lower_side = Line(l1, -w2, l1 / 2, w2 / 100 - w2);
    p.dome = Arc(l1 / 2, -w2 / 100, l1 / 2, w2 / 100 - w2, 0, -w2 / 2, out);
    // Without a dome there is no radius to derive the fillets from.
    if (out->failed) return p;
    const Fillet up = PanFillet(p.dome, p.upper_side, out), low = PanFillet(p.dome, p.lower_side, out);
    p.upper_fillet = up.arc;
    // Counter-clockwise the outline goes side, upper fillet, dome, lower fillet, side. So the
    // upper fillet starts on its side line and ends on the dome, and the lower one is the other
    // way round.
    p.upper_fillet.start = AngleAbout(up.arc, up.t);
    p.upper_fillet.end = AngleAbout(up.arc, up.d);
    p.lower_fillet = low.arc;
    p.lower_fillet.start = AngleAbout(low.arc, low.d);
    p.lower_fillet.end = AngleAbout(low.arc, low.t);
    p.upper_side.x2 = up.t.x;
    p.upper_side.y2 = up.t.y;
    p.lower_side.x2 = low.t.x;
    p.lower_side.y2 = low.t.y;
    // From here on DomePoint accepts only points between the fillets: a recess or slot edge that
    // would fall on a fillet fails the build.
    p.dome.start = AngleAbout(p.dome, up.d);
    p.dome.end = AngleAbout(p.dome, low.d);
    return p;
}

// The point the part is placed by: the bearing face, at x = a, on the axis.
DPT Anchor(double a, const B_BOLT& b) { return DPT{a, -b.W2 / 2}; }

bool Positive(std::initializer_list<double> values) {
    for (double v : values) {
        // Written as !(v > 0) so that a NaN is refused along with zero and negative values.
        if (!(v > 0)) return false;
    }
    return true;
}

}  // namespace

// ---- The kinds ----

int KindIndex(const char* name, size_t room) {
    // The name comes from a fixed-size field: without a terminator within `room` bytes strcmp
    // would read past it, so such a name counts as unknown.
    if (name == nullptr || std::memchr(name, 0, room) == nullptr) return -1;
    for (int k = 0; k < kKinds; ++k) {
        if (std::strcmp(name, kKindNames[k]) == 0) return k;
    }
    return -1;
}

std::string StemOf(const char* name) {
    // The room includes the terminator, so the check in KindIndex is met by a plain C string.
    const int k = name != nullptr ? KindIndex(name, std::strlen(name) + 1) : -1;
    return k < 0 ? std::string() : kStems[k];
}

bool UsesL4(int kind) {
    // For these kinds L1 is the dome and L2 the rim or cone below it, which moves the unthreaded
    // and threaded lengths on to L3 and L4. For the other headed kinds L1 is the whole head, and
    // L2 and L3 are the shank.
    return (kind >= kRoundFlatSlotted && kind <= kBindingSlotted) || kind == kTrussCross || kind == kTrussSlotted;
}
bool TakesNut(int kind) { return kind >= 0 && kind < kSquareSet; }
// The slotted set screw's whole length is L2. ValuesPass still wants an L3 above 0, and Preset
// gives it 1.
bool UsesL3(int kind) { return kind != kSlottedSet; }

B_BOLT Preset(int kind) {
    B_BOLT b{};
    if (kind < 0 || kind >= kKinds) return b;
    // One byte less than the field is copied; the zeroed record supplies the terminator.
    std::strncpy(b.kind, kKindNames[kind], sizeof b.kind - 1);
    // The arguments follow the order of the record's values 0 to 7, with the grip before W3.
    auto set = [&b](double l1, double l2, double l3, double l4, double w1, double w2, double grip, double w3) {
        b.L1 = l1, b.L2 = l2, b.L3 = l3, b.L4 = l4, b.W1 = w1, b.W2 = w2, b.grip_len = grip, b.W3 = w3;
    };
    switch (kind) {
        // The grips of the kinds that take a nut lie within the range ValuesPass sets for one:
        // here 15, between 10 and 30.
        case kHexBolt:
        case kSocketHeadBolt:
        case kCountersunkBolt: set(5, 10, 20, 0, 8, 14, 15, 1); break;
        case kSquareSet: set(5, 5, 15, 0, 10, 8, 0, 1); break;
        // The widths mean something else here: W1 is the slot, W2 the chamfer and W3 the diameter,
        // where the headed kinds have shank, head and thread depth.
        case kSlottedSet: set(1.5, 12, 1, 0, 1.2, 0.8, 0, 8); break;
        case kSocketSet: set(3, 1.5, 10, 0, 4, 8, 0, 0.8); break;
        default:
            if (UsesL4(kind)) {
                set(2, 1, 5, 10, 4, 10, 8, 0.5);
            } else {
                set(3, 5, 10, 0, 4, 8, 8, 0.5);
            }
            break;
    }
    return b;
}

B_BOLT FromPart(const B_PART& record) {
    B_BOLT b{};
    // Both conversions are plain byte copies, this one by the size of B_BOLT and ToPart by that of
    // B_PART. They stay within bounds only while the two structures have the same size, so a field
    // added to one must be matched in the other.
    std::memcpy(&b, &record, sizeof b);
    return b;
}
B_PART ToPart(const B_BOLT& bolt) {
    B_PART r{};
    std::memcpy(&r, &bolt, sizeof r);
    return r;
}

bool ValuesPass(const B_BOLT& b) {
    // All eight numbers must be finite, also those the kind does not use.
    for (double v : {b.L1, b.L2, b.L3, b.L4, b.W1, b.W2, b.W3, b.grip_len}) {
        if (!std::isfinite(v)) return false;
    }
    const int kind = KindIndex(b.kind, sizeof b.kind);
    const bool nut = b.with_nut == 1;
    switch (kind) {
        // The head must be wider than the shank, and the shank's diameter greater than the
        // chamfer.
        case kSquareSet: return Positive({b.L1, b.L2, b.L3}) && b.W1 > b.W2 && b.W2 > b.W3;
        case kSlottedSet: return Positive({b.L1, b.L2, b.L3}) && b.W1 < b.W3 && b.W2 < b.W3;
        // W1 is the socket's width, W2 the diameter and W3 the chamfer. The preset passes with 3 +
        // 1.5 < 10, 4 < 8 and 0.8 < 8.
        case kSocketSet: return Positive({b.L1, b.L2, b.L3}) && b.L1 + b.L2 < b.L3 && b.W1 < b.W2 && b.W3 < b.W2;
        case -1: return false;
        default: break;
    }
    if (UsesL4(kind)) {
        // The grip counts only with a nut. It has to end on the thread, from its start at L3 to
        // the shank's end at L3 + L4, and both bounds are allowed. With L3 = 5 and L4 = 10 it may
        // be 5 to 15.
        return Positive({b.L1, b.L2, b.L3, b.L4, b.W1, b.W2, b.W3}) &&
               (!nut || (b.L3 <= b.grip_len && b.grip_len <= b.L3 + b.L4)) && b.W1 < b.W2;
    }
    // The same rule with the shank's lengths in L2 and L3.
    return Positive({b.L1, b.L2, b.L3, b.W1, b.W2, b.W3}) && (!nut || (b.L2 <= b.grip_len && b.grip_len <= b.L2 + b.L3)) &&
           b.W1 < b.W2;
}

double NutStackHeight(const B_PART& nut) {
    const double nut_h = nut.value[1], nut_h2 = nut.value[2], washer_h = nut.value[4];
    // An unknown or empty washer text counts as no washer. With two washers the one height in
    // value 4 is taken for each.
    int washers = 0;
    if (std::strcmp(nut.text, "平座金") == 0 || std::strcmp(nut.text, "ばね座金") == 0) washers = 1;
    if (std::strcmp(nut.text, "平＋ばね座金") == 0) washers = 2;
    double h = nut_h + washers * washer_h;
    // Value 2 adds to the height for this kind alone. With values 1, 2 and 4 of 6, 0.5 and 1.5 and
    // both washers, the stack is 6 + 2 * 1.5 + 0.5 = 9.5.
    if (std::strcmp(nut.kind, "１型") == 0) h += nut_h2;
    return h;
}

std::string BlockName(const B_BOLT& bolt, const B_PART* nut) {
    const int kind = KindIndex(bolt.kind, sizeof bolt.kind);
    if (kind < 0) return std::string();
    std::string name = kKindNames[kind];
    // Both texts must end within their fields before they are appended as C strings. If either
    // does not, or the nut has no kind, the name is the bolt's alone; an empty washer text only
    // drops the last part. A full name reads 六角ボルト+１型+平座金.
    if (bolt.with_nut == 1 && nut != nullptr && std::memchr(nut->kind, 0, sizeof nut->kind) != nullptr &&
        std::memchr(nut->text, 0, sizeof nut->text) != nullptr && nut->kind[0] != '\0') {
        name += "+";
        name += nut->kind;
        if (nut->text[0] != '\0') {
            name += "+";
            name += nut->text;
        }
    }
    return name;
}

// ---- The hexagon bolts ----

DPT BuildHexBolt(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    const double l1 = b.L1, w2 = b.W2, c60 = std::cos(kSixty);
    // Three faces are seen: the middle one of width `side` and an outer one of width f above and
    // below, so W2 = side + 2 * f. With W2 = 14 side is 7 and f is 3.5, which puts the edges
    // between the faces at -3.5 and -10.5.
    const double side = w2 / (1 + 2 * c60), f = side * c60;
    out->Add(Line(0, -f / 2, 0, f / 2 - w2));
    out->Add(Line(l1 / 5, 0, l1, 0));
    out->Add(Line(l1, 0, l1, -w2));
    out->Add(Line(l1, -w2, l1 / 5, -w2));
    out->Add(Line(l1 / 5, -f, l1, -f));
    out->Add(Line(l1 / 5, f - w2, l1, f - w2));
    // One arc for each face, its ends at x = L1/5 and its crown at x = 0; the line at x = 0 joins
    // the crowns of the two outer arcs.
    out->Add(Arc(l1 / 5, 0, l1 / 5, -f, 0, -f / 2, out));
    out->Add(Arc(l1 / 5, -f, l1 / 5, f - w2, 0, -w2 / 2, out));
    out->Add(Arc(l1 / 5, f - w2, l1 / 5, -w2, 0, f / 2 - w2, out));
    Shank(in, l1, b.L2, b.L3, {kOrderA, kOrderP, kOrderX}, out);
    return Anchor(l1, b);
}

DPT BuildSocketHeadBolt(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    // The bevel's size. It lies in front of x = 0, so the head reaches from -k to L1.
    const double l1 = b.L1, w2 = b.W2, k = b.W1 / 20;
    const double yu = b.W1 / 2 - w2 / 2, yl = -b.W1 / 2 - w2 / 2;
    out->Add(Line(0, 0, 0, -w2));
    out->Add(Line(0, 0, l1, 0));
    out->Add(Line(l1, 0, l1, -w2));
    out->Add(Line(l1, -w2, 0, -w2));
    out->Add(Line(-k, -k, -k, k - w2));
    out->Add(Line(0, 0, -k, -k));
    out->Add(Line(0, -w2, -k, k - w2));
    // The hidden socket is as wide as the shank and L1/2 deep from the front at -k: with L1 = 5
    // and W1 = 8 it goes from -0.4 to 2.1.
    out->Add(Line(-k, yu, l1 / 2 - k, yu, 0, kHidden));
    out->Add(Line(l1 / 2 - k, yu, l1 / 2 - k, yl, 0, kHidden));
    out->Add(Line(l1 / 2 - k, yl, -k, yl, 0, kHidden));
    Shank(in, l1, b.L2, b.L3, {kOrderB, kOrderP, kOrderY}, out);
    return Anchor(l1, b);
}

// ---- The countersunk and round heads ----

namespace {

// The countersunk head's rim W1/20 high on top and its cone down to the
// shank's edges at x = L1, in the order both countersunk heads store them.
void CountersunkRimAndCone(const B_BOLT& b, Figures* out) {
    const double l1 = b.L1, w2 = b.W2, r = b.W1 / 20;
    const double yu = b.W1 / 2 - w2 / 2, yl = -b.W1 / 2 - w2 / 2;
    out->Add(Line(0, 0, r, 0));
    // The cone narrows from the full head width W2 at the rim to the shank's width W1 at the
    // bearing line.
    out->Add(Line(r, 0, l1, yu));
    out->Add(Line(l1, yu, l1, yl));
    out->Add(Line(l1, yl, r, -w2));
    out->Add(Line(r, -w2, 0, -w2));
}

}  // namespace

DPT BuildCountersunkBolt(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    // g is half the slot's width: W1 = 8 gives a rim of 0.4 and a slot from 0.2 above the axis to
    // 0.2 below it.
    const double l1 = b.L1, w2 = b.W2, r = b.W1 / 20, y0 = -w2 / 2, g = b.W1 / 40;
    CountersunkRimAndCone(b, out);
    // The front line and the rim line are both broken at the slot, so no outline crosses its
    // opening.
    out->Add(Line(0, 0, 0, y0 + g));
    out->Add(Line(0, y0 - g, 0, -w2));
    out->Add(Line(r, 0, r, y0 + g));
    out->Add(Line(r, y0 - g, r, -w2));
    out->Add(Line(0, y0 + g, l1 / 2, y0 + g));
    out->Add(Line(l1 / 2, y0 + g, l1 / 2, y0 - g));
    out->Add(Line(l1 / 2, y0 - g, 0, y0 - g));
    Shank(in, l1, b.L2, b.L3, {kOrderB, kOrderP, kOrderX}, out);
    return Anchor(l1, b);
}

DPT BuildCountersunkScrewCross(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    const double l1 = b.L1, w2 = b.W2, r = b.W1 / 20;
    CountersunkRimAndCone(b, out);
    out->Add(Line(r, 0, r, -w2));
    out->Add(Line(0, 0, 0, -w2));
    // The front is flat, so the recess starts from points on x = 0 directly and needs no crossing
    // with a dome.
    out->Add(Arc(0, -0.75 * w2, 0, -0.25 * w2, l1 / 2, -w2 / 2, out, 0, kHidden));
    Shank(in, l1, b.L2, b.L3, {kOrderB, kOrderQ, kOrderX}, out);
    return Anchor(l1, b);
}

DPT BuildRoundScrewSlotted(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    const double l1 = b.L1, w2 = b.W2;
    const CIRL dome = Dome(l1, w2, out);
    const Slot slot = SlotIn(dome, l1, w2, b.W1 / 20, out);
    // Its two sides first, then the bottom.
    out->Add(slot.sides[0]);
    out->Add(slot.sides[2]);
    out->Add(slot.sides[1]);
    out->Add(Line(l1, 0, l1, -w2));
    out->Add(slot.upper);
    out->Add(slot.lower);
    Shank(in, l1, b.L2, b.L3, {kOrderB, kOrderQ, kOrderX}, out);
    return Anchor(l1, b);
}

DPT BuildRoundScrewCross(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    const double l1 = b.L1, w2 = b.W2;
    const CIRL dome = Dome(l1, w2, out);
    out->Add(dome);
    // The recess meets the dome on the vertical x = L1/5, above and below
    // the axis; a head too tall for its width meets it outside the head.
    const double x = l1 / 5, d = dome.radius * dome.radius - (x - dome.x) * (x - dome.x);
    // The square root is taken of 0 when the vertical misses the circle, and the build is failed
    // just after. With L1 = 3 and W2 = 8 the vertical x = 0.6 meets the dome at about -1.85 and
    // -6.15.
    const DPT q1{x, dome.y + std::sqrt(d > 0 ? d : 0)}, q2{x, dome.y - std::sqrt(d > 0 ? d : 0)};
    if (!(d >= 0) || q1.y > 1e-9 || q2.y < -w2 - 1e-9) out->failed = true;
    out->Add(Arc(q2, q1, l1 / 2, -w2 / 2, out, 0, kHidden));
    out->Add(Line(l1, 0, l1, -w2));
    Shank(in, l1, b.L2, b.L3, {kOrderB, kOrderP, kOrderX}, out);
    return Anchor(l1, b);
}

// ---- The set screws ----

DPT BuildSquareSetScrew(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    const double l1 = b.L1, w1 = b.W1, c = b.W3;
    // The axis is y = 0 here, so the edges are plus and minus r, and W2 is the shank's diameter,
    // not the head's. r - c is the thread's depth line.
    const double xe = l1 + b.L2 + b.L3, xc = xe - c, xr = l1 + b.L2, r = b.W2 / 2, q = b.W2 / 2 - c;
    // The square head is seen on a corner: two faces, each W1/2 high, with a shallow arc at both
    // ends. The front arcs run downwards and the rear ones upwards, since both must be
    // counter-clockwise and bulge outwards.
    out->Add(Arc(l1 / 10, w1 / 2, l1 / 10, 0, 0, w1 / 4, out));
    out->Add(Arc(l1 / 10, 0, l1 / 10, -w1 / 2, 0, -w1 / 4, out));
    out->Add(Arc(9 * l1 / 10, 0, 9 * l1 / 10, w1 / 2, l1, w1 / 4, out));
    out->Add(Arc(9 * l1 / 10, -w1 / 2, 9 * l1 / 10, 0, l1, -w1 / 4, out));
    out->Add(Line(l1 / 10, 0, 9 * l1 / 10, 0));
    out->Add(Line(0, -w1 / 4, 0, w1 / 4));
    out->Add(Line(l1, -w1 / 4, l1, w1 / 4));
    out->Add(Line(l1 / 10, w1 / 2, 9 * l1 / 10, w1 / 2));
    out->Add(Line(l1 / 10, -w1 / 2, 9 * l1 / 10, -w1 / 2));
    out->Add(Line(l1, r, xc, r));
    out->Add(Line(l1, -r, xc, -r));
    out->Add(Line(xc, r, xe, q));
    out->Add(Line(xe, q, xe, -q));
    out->Add(Line(xe, -q, xc, -r));
    out->Add(Line(xc, r, xc, -r, 1));
    out->Add(Line(xr, r, xr, -r, 1));
    out->Add(Line(xr, q, xe, q, 1));
    out->Add(Line(xr, -q, xe, -q, 1));
    out->Add(Line(xr - c, r, xr, q, 1));
    out->Add(Line(xr - c, -r, xr, -q, 1));
    // The bearing face on the axis, as with the headed kinds.
    return DPT{l1, 0};
}

DPT BuildSlottedSetScrew(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    // len is the whole screw, s half the slot's width, r the screw's radius and c the chamfer. The
    // preset gives 12, 0.6, 4 and 0.8, with the thread's depth line at q = 3.2.
    const double l1 = b.L1, len = b.L2, s = b.W1 / 2, r = b.W3 / 2, c = b.W2, q = r - c;
    out->Add(Line(0, q, c, r));
    out->Add(Line(c, r, len - c, r));
    out->Add(Line(len - c, r, len, q));
    out->Add(Line(len, q, len, -q));
    out->Add(Line(len, -q, len - c, -r));
    out->Add(Line(len - c, -r, c, -r));
    out->Add(Line(c, -r, 0, -q));
    // The front is drawn only outside the slot, from the chamfer's edge q to the slot's side s;
    // the slot's bottom stands at x = L1.
    out->Add(Line(0, -q, 0, -s));
    out->Add(Line(0, q, 0, s));
    out->Add(Line(0, -s, l1, -s));
    out->Add(Line(0, s, l1, s));
    out->Add(Line(l1, s, l1, -s));
    out->Add(Line(0, q, len, q, 1));
    out->Add(Line(0, -q, len, -q, 1));
    out->Add(Line(len - c, r, len - c, -r, 1));
    // The ring at the front chamfer is broken by the slot, unlike the one at the far end.
    out->Add(Line(c, r, c, s, 1));
    out->Add(Line(c, -r, c, -s, 1));
    // A set screw without a head is placed by the middle of its front.
    return DPT{0, 0};
}

DPT BuildSocketSetScrew(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    // The whole length is the sum of the three lengths: the preset's 3, 1.5 and 10 make 14.5.
    const double l1 = b.L1, len = b.L1 + b.L2 + b.L3, r = b.W2 / 2, c = b.W3, q = r - c, s = b.W1 / 2;
    // The distance from the axis to the two inner edges of the socket, W1 / 5.464: about 0.73 for
    // W1 = 4.
    const double k = b.W1 / (2 * (2 * std::cos(kThirty) + 1));
    out->Add(Line(0, q, c, r));
    out->Add(Line(c, r, len - c, r));
    out->Add(Line(len - c, r, len, q));
    out->Add(Line(len, q, len, -q));
    out->Add(Line(len, -q, len - c, -r));
    out->Add(Line(len - c, -r, c, -r));
    out->Add(Line(c, -r, 0, -q));
    out->Add(Line(0, -q, 0, q));
    out->Add(Line(0, q, len, q, 1));
    out->Add(Line(0, -q, len, -q, 1));
    out->Add(Line(c, r, c, -r, 1));
    out->Add(Line(len - c, r, len - c, -r, 1));
    out->Add(Line(0, s, l1, s, 1, kHidden));
    out->Add(Line(0, -s, l1, -s, 1, kHidden));
    out->Add(Line(l1, s, l1, -s, 1, kHidden));
    // Past the socket's floor at L1 two slants meet on the axis L2 further on, as the point a
    // drill leaves.
    out->Add(Line(l1, s, l1 + b.L2, 0, 1, kHidden));
    out->Add(Line(l1, -s, l1 + b.L2, 0, 1, kHidden));
    out->Add(Line(0, k, l1, k, 1, kHidden));
    out->Add(Line(0, -k, l1, -k, 1, kHidden));
    return DPT{0, 0};
}

// ---- The binding and pan heads ----

namespace {

void TrussRim(const B_BOLT& b, Figures* out) {
    // L1 is the dome's height and L2 the rim's, so the bearing face stands at L1 + L2.
    const double l1 = b.L1, top = b.L1 + b.L2, w2 = b.W2;
    out->Add(Line(top, 0, top, -w2));
    out->Add(Line(top, 0, l1, 0));
    out->Add(Line(top, -w2, l1, -w2));
    out->Add(Line(l1, 0, l1, -w2));
}

void BindingRim(const B_BOLT& b, Figures* out) {
    const double l1 = b.L1, top = b.L1 + b.L2, w2 = b.W2;
    out->Add(Line(top, 0, top, -w2));
    // Unlike the truss rim this one narrows towards the dome by W2/100 on each side. BindingDome
    // has to start and end at the same two heights, or the outline would not close.
    out->Add(Line(top, 0, l1, -w2 / 100));
    out->Add(Line(top, -w2, l1, w2 / 100 - w2));
    out->Add(Line(l1, -w2 / 100, l1, w2 / 100 - w2));
}
CIRL BindingDome(const B_BOLT& b, Figures* out) {
    return Arc(b.L1, -b.W2 / 100, b.L1, b.W2 / 100 - b.W2, 0, -b.W2 / 2, out);
}

// A head of a rim L2 long under a dome L1 high (the binding and truss
// heads): the rim, then the dome whole with its cross recess, or the dome
// as its two arcs either side of a slot a tenth of W1 wide; the shank from
// the rim's bearing face.
DPT RimmedDomeScrew(const Input& in, void (*rim)(const B_BOLT&, Figures*), const CIRL& dome, bool cross, Figures* out) {
    const B_BOLT& b = in.bolt;
    // The dome was worked out by the caller before this line; if that failed, `out` is already
    // marked and what follows is only carried through.
    rim(b, out);
    if (cross) {
        out->Add(dome);
        out->Add(CrossRecess(dome, b.L1, b.W2, out));
    } else {
        // SlotIn takes half the width: W1 = 4 gives 0.2 and a slot of 0.4.
        const Slot slot = SlotIn(dome, b.L1, b.W2, b.W1 / 20, out);
        out->Add(slot.upper);
        out->Add(slot.lower);
        AddSlotLines(slot, out);
    }
    Shank(in, b.L1 + b.L2, b.L3, b.L4, {kOrderB, kOrderQ, kOrderX}, out);
    return Anchor(b.L1 + b.L2, b);
}

}  // namespace

DPT BuildBindingScrewCross(const Input& in, Figures* out) {
    return RimmedDomeScrew(in, BindingRim, BindingDome(in.bolt, out), true, out);
}

DPT BuildBindingScrewSlotted(const Input& in, Figures* out) {
    return RimmedDomeScrew(in, BindingRim, BindingDome(in.bolt, out), false, out);
}

DPT BuildPanScrewCross(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    const PanHead p = Pan(b.L1, b.W2, out);
    for (const LINE& l : {p.face, p.upper_side, p.lower_side}) out->Add(l);
    for (const CIRL& c : {p.dome, p.upper_fillet, p.lower_fillet}) out->Add(c);
    // After a failure the dome may be zeroed or untrimmed, so nothing more is derived from it.
    if (!out->failed) out->Add(CrossRecess(p.dome, b.L1, b.W2, out));
    Shank(in, b.L1, b.L2, b.L3, {kOrderB, kOrderQ, kOrderX}, out);
    return Anchor(b.L1, b);
}

DPT BuildPanScrewSlotted(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    const PanHead p = Pan(b.L1, b.W2, out);
    for (const LINE& l : {p.face, p.upper_side, p.lower_side}) out->Add(l);
    if (!out->failed) {
        // Half the slot width is W1/40 here, half of what the other domed heads use. The dome is
        // stored as the slot's two arcs in place of the whole one.
        const Slot slot = SlotIn(p.dome, b.L1, b.W2, b.W1 / 40, out);
        for (const CIRL& c : {slot.upper, slot.lower, p.upper_fillet, p.lower_fillet}) out->Add(c);
        AddSlotLines(slot, out);
    }
    // The one kind whose shank stores the lower edge before the upper.
    Shank(in, b.L1, b.L2, b.L3, {kOrderD, kOrderR, kOrderX}, out);
    return Anchor(b.L1, b);
}

// ---- The truss, raised countersunk, round-flat and flat heads ----

namespace {

// The band W1/20 long between the dome and the cone, and the cone down to
// the shank at x = L1 + L2.
void RaisedBandAndCone(const B_BOLT& b, Figures* out) {
    // With L1 = 2, L2 = 1 and W1 = 4 the band ends at 2.2 and the cone at 3, where its edges meet
    // the shank's at W1/2 either side of the axis.
    const double l1 = b.L1, band = b.L1 + b.W1 / 20, top = b.L1 + b.L2, w2 = b.W2;
    const double yt = b.W1 / 2 - w2 / 2, yb = -b.W1 / 2 - w2 / 2;
    out->Add(Line(l1, 0, band, 0));
    out->Add(Line(band, 0, band, -w2));
    out->Add(Line(band, -w2, l1, -w2));
    out->Add(Line(l1, 0, l1, -w2));
    out->Add(Line(band, 0, top, yt));
    out->Add(Line(band, -w2, top, yb));
    out->Add(Line(top, yt, top, yb));
}

}  // namespace

DPT BuildTrussScrewCross(const Input& in, Figures* out) {
    return RimmedDomeScrew(in, TrussRim, Dome(in.bolt.L1, in.bolt.W2, out), true, out);
}

DPT BuildTrussScrewSlotted(const Input& in, Figures* out) {
    return RimmedDomeScrew(in, TrussRim, Dome(in.bolt.L1, in.bolt.W2, out), false, out);
}

DPT BuildRaisedCountersunkScrewCross(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    const CIRL dome = Dome(b.L1, b.W2, out);
    out->Add(dome);
    // The recess is fitted to the dome alone; the band and cone below it do not enter into it.
    out->Add(CrossRecess(dome, b.L1, b.W2, out));
    RaisedBandAndCone(b, out);
    Shank(in, b.L1 + b.L2, b.L3, b.L4, {kOrderC, kOrderQ, kOrderX}, out);
    return Anchor(b.L1 + b.L2, b);
}

DPT BuildRaisedCountersunkScrewSlotted(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    const Slot slot = SlotIn(Dome(b.L1, b.W2, out), b.L1, b.W2, b.W1 / 20, out);
    AddSlotLines(slot, out);
    out->Add(slot.upper);
    out->Add(slot.lower);
    RaisedBandAndCone(b, out);
    Shank(in, b.L1 + b.L2, b.L3, b.L4, {kOrderB, kOrderQ, kOrderX}, out);
    return Anchor(b.L1 + b.L2, b);
}

DPT BuildRoundFlatScrewSlotted(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    const double l1 = b.L1, top = b.L1 + b.L2, w2 = b.W2, y0 = -w2 / 2, h = b.W1 / 20;
    // The dome is split at the slot's edges, but the slot's sides run from
    // the apex's x.
    const Slot slot = SlotIn(Dome(l1, w2, out), l1, w2, h, out);
    out->Add(slot.upper);
    out->Add(slot.lower);
    // With L1 = 2, W2 = 10 and W1 = 4 the slot's edges lie on the dome at x of about 0.003, which
    // is how far the sides start before the arcs' ends.
    out->Add(Line(0, y0 + h, l1 / 2, y0 + h));
    out->Add(Line(l1 / 2, y0 + h, l1 / 2, y0 - h));
    out->Add(Line(0, y0 - h, l1 / 2, y0 - h));
    out->Add(Line(l1, 0, top, 0));
    out->Add(Line(top, 0, top, -w2));
    out->Add(Line(top, -w2, l1, -w2));
    out->Add(Line(l1, 0, l1, -w2));
    Shank(in, top, b.L3, b.L4, {kOrderB, kOrderP, kOrderX}, out);
    return Anchor(top, b);
}

DPT BuildFlatScrewSlotted(const Input& in, Figures* out) {
    const B_BOLT& b = in.bolt;
    const double l1 = b.L1, w2 = b.W2, y0 = -w2 / 2, h = b.W1 / 20;
    out->Add(Line(0, 0, l1, 0));
    out->Add(Line(l1, 0, l1, -w2));
    out->Add(Line(l1, -w2, 0, -w2));
    // The flat front is left open between the slot's edges, W1/20 either side of the axis.
    out->Add(Line(0, 0, 0, y0 + h));
    out->Add(Line(0, y0 - h, 0, -w2));
    out->Add(Line(0, y0 + h, l1 / 2, y0 + h));
    out->Add(Line(l1 / 2, y0 + h, l1 / 2, y0 - h));
    out->Add(Line(0, y0 - h, l1 / 2, y0 - h));
    Shank(in, l1, b.L2, b.L3, {kOrderB, kOrderP, kOrderX}, out);
    return Anchor(l1, b);
}

// ---- The whole part ----

namespace {

using Generator = DPT (*)(const Input&, Figures*);
// Indexed by kind number. The slotted countersunk screw shares the countersunk bolt's builder. A
// list with too few entries would still compile and end in null pointers, so a new kind needs its
// entry at the right place.
const Generator kGenerators[kKinds] = {
    BuildHexBolt,           BuildSocketHeadBolt,        BuildCountersunkBolt,
    BuildRoundScrewCross,   BuildRoundScrewSlotted,     BuildCountersunkScrewCross,
    BuildCountersunkBolt,   BuildFlatScrewSlotted,      BuildRoundFlatScrewSlotted,
    BuildRaisedCountersunkScrewCross, BuildRaisedCountersunkScrewSlotted, BuildBindingScrewCross,
    BuildBindingScrewSlotted, BuildPanScrewCross,       BuildPanScrewSlotted,
    BuildTrussScrewCross,   BuildTrussScrewSlotted,     BuildSquareSetScrew,
    BuildSlottedSetScrew,   BuildSocketSetScrew,
};

}  // namespace

bool Build(const B_BOLT& bolt, const B_PART* nut, Figures* out, DPT* anchor) {
    const int kind = KindIndex(bolt.kind, sizeof bolt.kind);
    if (kind < 0) return false;
    // The nut is passed on only when the bolt asks for it, so a nut given without with_nut = 1
    // changes nothing.
    const B_PART* wanted = bolt.with_nut == 1 ? nut : nullptr;
    const DPT at = kGenerators[kind](Input{bolt, wanted}, out);
    // The anchor is written even if the build then fails, and `out` may hold part of a drawing:
    // both count only when the result is true.
    if (anchor != nullptr) *anchor = at;
    if (out->failed) return false;
    if (wanted == nullptr) return true;
    // The washers from the grip length on, the nut after them, centred on
    // the axis: the nut's own builder draws them from the washers' face.
    auto figures = std::make_unique<Figures>();
    Figures& stack = *figures;
    if (!nut_figures::Build(*wanted, &stack)) return false;
    // The nut's figures are moved to the near face of the stack, the same place where Shank
    // interrupts its lines. The hexagon bolt's preset has its anchor at (5, -7), so a grip of 15
    // gives a shift of (20, -7).
    const double dx = at.x + bolt.grip_len, dy = at.y;
    for (int k = 0; k < stack.line_count; ++k) {
        LINE l = stack.lines[k];
        l.x1 += dx, l.y1 += dy, l.x2 += dx, l.y2 += dy;
        out->Add(l);
    }
    for (int k = 0; k < stack.circle_count; ++k) {
        CIRL c = stack.circles[k];
        // Only the centre moves; a shift leaves the radius and the arc's end angles as they are.
        c.x += dx, c.y += dy;
        out->Add(c);
    }
    return !out->failed;
}

bool BuildAboutAnchor(const B_BOLT& bolt, const B_PART* nut, Figures* out) {
    DPT at{};
    if (!Build(bolt, nut, out, &at)) return false;
    // Everything in `out` is shifted, and neither Build nor this function empties it first, so it
    // has to come in empty. The hexagon bolt's preset then has its head from x = -5 to 0, its
    // shank from 0 to 30 and its axis on y = 0.
    for (int k = 0; k < out->line_count; ++k) {
        LINE& l = out->lines[k];
        l.x1 -= at.x, l.y1 -= at.y, l.x2 -= at.x, l.y2 -= at.y;
    }
    for (int k = 0; k < out->circle_count; ++k) {
        CIRL& c = out->circles[k];
        c.x -= at.x, c.y -= at.y;
    }
    return true;
}

}  // namespace bolt_side_figures
