/*
 * Draws the side view of a hexagon nut on its washers and gives the names for its block and
 * presets. Build turns the kind names into indices, checks the values and works out the
 * measurements once in a Nut, whose style methods then draw from them. The axis runs along x, with
 * the washers starting at x 0 and the nut behind them, and y 0 is the middle of the nut.
 */
#include "machine/nut_figures.h"

#include <cmath>
#include <cstring>

#include "machine/three_point_arc.h"

namespace nut_figures {

using part_figures::Figures;
using part_figures::MakeLine;

// The order is shared with kNutStems and the cases in Build, and that of the washers with
// kWasherStems and Washer. The dialog also picks washers by index, so a new kind must not shift
// the old ones.
const char* const kNutNames[kNutKinds] = {"一種３型", "二種３型", "三種３型", "一種２型", "二種２型", "三種２型", "１型"};
const char* const kWasherNames[kWasherKinds] = {"座金無し", "平座金", "ばね座金", "平＋ばね座金"};

namespace {

const char* const kNutStems[kNutKinds] = {"nato1", "nato2", "nato3", "nato4", "nato5", "nato6", "nato7"};
const char* const kWasherStems[kWasherKinds] = {"", "zagane1", "zagane2", "zagane3"};
enum Washer { kNoWasher, kFlat, kSpring, kFlatAndSpring };
constexpr double kSixty = 1.0471975511966;
constexpr int kWide = 2;

int Find(const char* name, size_t room, const char* const* names, int n) {
    // A name with no terminator within its room is refused before strcmp could read past it.
    if (std::memchr(name, 0, room) == nullptr) return -1;
    for (int k = 0; k < n; ++k) {
        if (std::strcmp(name, names[k]) == 0) return k;
    }
    return -1;
}
int NutOf(const B_PART& r) { return Find(r.kind, sizeof r.kind, kNutNames, kNutKinds); }
int WasherOf(const B_PART& r) { return Find(r.text, sizeof r.text, kWasherNames, kWasherKinds); }

bool Positive(double v) { return std::isfinite(v) && v > 0; }

// The nut's measurements: t and b are its upper and lower edges, a the height at which an outer
// face is seen, xs and xe its near and far ends. xa and xc lie a fifth of the height inside those
// ends, where the arcs start, and xd ends the straight part of the collar.
struct Nut {
    double t, b, a, xs, xa, xc, xe, xd, w, h2;
    Figures* out;

    void Line(double x1, double y1, double x2, double y2, int width = kWide) const {
        out->Add(MakeLine(x1, y1, x2, y2, width));
    }
    // The arc from p1 to p2 through p3; none for points on one line.
    void Arc(double x1, double y1, double x2, double y2, double x3, double y3) const {
        CIRL arc{};
        if (ArcFrom3Points(x1, y1, x2, y2, x3, y3, &arc) == 0) return;
        arc.header.line_width = kWide;
        out->Add(arc);
    }
    // Closes the far end with one arc for each of the three visible faces, each bulging from xc
    // out to xe at the middle of its face.
    void FarArcsOfThree() const {
        Arc(xc, t - a, xc, t, xe, t - a / 2);
        Arc(xc, b + a, xc, t - a, xe, 0);
        Arc(xc, b, xc, b + a, xe, b + a / 2);
    }
    void Type1Style3() const {
        Line(xs, t, xs, b);
        Line(xs, t, xc, t);
        Line(xs, b, xc, b);
        Line(xs, t - a, xc, t - a);
        Line(xs, b + a, xc, b + a);
        Line(xe, t - a / 2, xe, b + a / 2);
        FarArcsOfThree();
    }
    // Both ends are rounded here, so the edges run only from xa to xc and the near end gets arcs
    // mirroring the far ones.
    void Type2Style3() const {
        Line(xa, t, xc, t);
        Line(xa, b, xc, b);
        Line(xa, t - a, xc, t - a);
        Line(xa, b + a, xc, b + a);
        Line(xe, t - a / 2, xe, b + a / 2);
        Line(xs, t - a / 2, xs, b + a / 2);
        Arc(xa, t, xa, t - a, xs, t - a / 2);
        Arc(xa, t - a, xa, b + a, xs, 0);
        Arc(xa, b + a, xa, b, xs, b + a / 2);
        FarArcsOfThree();
    }
    void OutlineOfTwo() const {
        Line(xs, t, xs, b);
        Line(xs, t, xe, t);
        Line(xe, t, xe, b);
        Line(xs, b, xe, b);
    }
    void Type1Style2() const {
        OutlineOfTwo();
        Line(xs, 0, xc, 0);
        // Two faces meet at y 0, so each arc peaks a quarter of the width from the edge: with W 12
        // the upper face spans 0 to 6 and peaks at 3.
        Arc(xc, 0, xc, t, xe, t - w / 4);
        Arc(xc, b, xc, 0, xe, b + w / 4);
    }
    void Type2Style2() const {
        OutlineOfTwo();
        Line(xa, 0, xc, 0);
        Arc(xa, t, xa, 0, xs, t - w / 4);
        Arc(xa, 0, xa, b, xs, b + w / 4);
        Arc(xc, 0, xc, t, xe, t - w / 4);
        Arc(xc, b, xc, 0, xe, b + w / 4);
    }
    void Style1() const {
        Line(xs, t, xs, b);
        Line(xs, t, xc, t);
        Line(xs, b, xc, b);
        Line(xs, t - a, xc, t - a);
        Line(xs, b + a, xc, b + a);
        Line(xe, t - a / 2, xe, b + a / 2);
        Line(xe, t - a / 2, xd, t - a / 2);
        Line(xe, b + a / 2, xd, b + a / 2);
        // The collar is straight for half of H2 and curves out to the full H2: H2 4 gives 2 and 4
        // beyond xe. With H2 0 the three points lie on one line and no arc is drawn.
        Arc(xd, b + a / 2, xd, t - a / 2, xe + h2, 0);
        FarArcsOfThree();
    }
};

void WasherOutline(double x0, double w, double h, Figures* out) {
    out->Add(MakeLine(x0, w / 2, x0, -w / 2, kWide));
    out->Add(MakeLine(x0, w / 2, x0 + h, w / 2, kWide));
    out->Add(MakeLine(x0 + h, w / 2, x0 + h, -w / 2, kWide));
    out->Add(MakeLine(x0 + h, -w / 2, x0, -w / 2, kWide));
}

// The spring washer's split, sloped by the nut's width.
void Split(double x0, double h, double nut_w, Figures* out) {
    out->Add(MakeLine(x0, -nut_w / 20, x0 + h, nut_w / 20, 0));
}

}  // namespace

std::string StemOf(const char* name) {
    if (name == nullptr) return std::string();
    for (int k = 0; k < kNutKinds; ++k) {
        if (std::strcmp(name, kNutNames[k]) == 0) return kNutStems[k];
    }
    for (int k = 0; k < kWasherKinds; ++k) {
        if (std::strcmp(name, kWasherNames[k]) == 0) return kWasherStems[k];
    }
    return std::string();
}

std::string BlockName(const B_PART& record) {
    // Either kind being unknown gives no name at all rather than half of one.
    if (NutOf(record) < 0 || WasherOf(record) < 0) return std::string();
    return std::string(record.kind) + record.text;
}

bool ValuesPass(const B_PART& r) {
    const int washer = WasherOf(r);
    for (int k = 0; k < 6; ++k) {
        if (!std::isfinite(r.value[k])) return false;
    }
    // H2 only has to be finite, so a nut without a collar passes.
    if (!Positive(r.value[0]) || !Positive(r.value[1])) return false;
    if (washer != kNoWasher && !(Positive(r.value[3]) && Positive(r.value[4]))) return false;
    // W2 is needed only with two washers.
    if (washer == kFlatAndSpring && !Positive(r.value[5])) return false;
    return true;
}

bool Build(const B_PART& r, Figures* out) {
    const int nut = NutOf(r), washer = WasherOf(r);
    if (nut < 0 || washer < 0 || !ValuesPass(r)) return false;
    const double w = r.value[0], h = r.value[1], h2 = r.value[2];
    const double ww = r.value[3], hw = r.value[4], w2 = r.value[5];
    // W is the width across corners, seen as faces of a, side and a: W 12 gives side 6 and a 3,
    // and 3 + 6 + 3 = 12.
    const double c = std::cos(kSixty), side = w / (2 * c + 1);
    Nut n{};
    n.out = out;
    n.w = w;
    n.h2 = h2;
    n.a = side * c;
    n.t = w / 2;
    n.b = n.t - w;
    // Both washers share one thickness. With 2 for it and H 10, two washers put the nut from 4 to
    // 14, xa at 6 and xc at 12.
    n.xs = washer == kFlatAndSpring ? 2 * hw : (washer == kNoWasher ? 0 : hw);
    n.xa = n.xs + h / 5;
    n.xc = (n.xs + h) - h / 5;
    n.xe = n.xs + h;
    n.xd = n.xe + h2 / 2;
    // Kinds 1 and 2 share a drawing, as do 4 and 5; they differ in name and preset only.
    switch (nut) {
        case 0: n.Type1Style3(); break;
        case 1:
        case 2: n.Type2Style3(); break;
        case 3: n.Type1Style2(); break;
        case 4:
        case 5: n.Type2Style2(); break;
        case 6: n.Style1(); break;
    }
    switch (washer) {
        case kFlat: WasherOutline(0, ww, hw, out); break;
        case kSpring:
            WasherOutline(0, ww, hw, out);
            Split(0, hw, w, out);
            break;
        case kFlatAndSpring:
            WasherOutline(0, ww, hw, out);
            // The spring washer sits on the flat one, so it starts one thickness along and takes
            // its own width W2.
            WasherOutline(hw, w2, hw, out);
            Split(hw, hw, w, out);
            break;
        default: break;
    }
    return !out->failed;
}

}  // namespace nut_figures
