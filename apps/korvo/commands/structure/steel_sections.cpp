/*
 * Turns the dimensions of a B_STEEL record into the lines and arcs that draw one steel section.
 * MakeOutline picks a builder by the record's kind; the builder copies the dimensions out, clears
 * the outline, writes its figures into fixed slots and ends with Finish, which adds the pen
 * header, the line measures and the counts. The H, lipped channel and angle builders compute
 * trimmed lines and fillet arcs directly, whereas the box and channel builders start from sharp
 * corners and let Round trim them. H, box and channel hang below the origin (y from 0 down), while
 * pipe, lipped channel and angle lie at y 0 and above.
 */
#include "structure/steel_sections.h"

#include <cmath>
#include <cstring>

#include "geomkit/geometry.h"

namespace steel_sections {

namespace {

// The record's dimension array, copied out of the packed record.
struct Sizes {
    // The meaning of an index depends on the kind: d[2] is the web thickness of an H but the
    // corner radius of a box.
    double d[10];
};

Sizes SizesOf(const B_STEEL& param) {
    Sizes s{};
    // Copying bytes avoids reading a double through a pointer that may be misaligned inside the
    // packed record.
    std::memcpy(s.d, reinterpret_cast<const unsigned char*>(&param) + offsetof(B_STEEL, sizes),
                sizeof(s.d));
    return s;
}

LINE Segment(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

CIRL Arc(double x, double y, double radius, double start, double end) {
    CIRL c{};
    c.x = x;
    c.y = y;
    c.radius = radius;
    c.start = start;
    c.end = end;
    return c;
}

// Rounds the corner where `first` ends and `second` starts, writing the arc
// to `arc`; a refused corner leaves both lines sharp and `arc` zero.
void Round(double radius, LINE* first, LINE* second, CIRL* arc) {
    // GetRCorner takes two adjacent lines, but the box's closing corner joins its last line to its
    // first. The local pair covers that case and also keeps a refused call from touching the
    // caller's lines.
    LINE pair[2] = {*first, *second};
    CIRL rounded{};
    if (GetRCorner(radius, pair, &rounded) == 0) return;
    *first = pair[0];
    *second = pair[1];
    *arc = rounded;
}

// The pen header on every figure, the measures on every line, the counts.
void Finish(const H_FIG& pen, int32_t lines, int32_t arcs, SteelOutline* out) {
    // Must run after the corners are rounded, because length and angle are taken from the final
    // end points. The counts have to cover each filled slot, since figures beyond them get no
    // header or measures.
    out->line_count = lines;
    out->circle_count = arcs;
    for (int32_t i = 0; i < lines; ++i) {
        LINE& l = out->lines[i];
        l.header = pen;
        l.length = std::sqrt((l.x1 - l.x2) * (l.x1 - l.x2) + (l.y1 - l.y2) * (l.y1 - l.y2));
        // Direction in radians from the first point to the second, so swapping a segment's ends
        // turns it by half a turn. A line going straight down gives -kHalfPi.
        l.angle = std::atan2(l.y2 - l.y1, l.x2 - l.x1);
    }
    for (int32_t j = 0; j < arcs; ++j) out->arcs[j].header = pen;
}

void Clear(SteelOutline* out) { std::memset(static_cast<void*>(out), 0, sizeof(*out)); }

}  // namespace

bool SectionCounts(int kind, int32_t* lines, int32_t* arcs) {
    // Rows follow the order of SectionKind, and each pair must equal the counts that the kind's
    // builder passes to Finish.
    static const int32_t kCounts[kSectionKinds][2] = {{12, 4}, {8, 8}, {0, 2},
                                                      {8, 4},  {12, 8}, {6, 3}};
    if (kind < 0 || kind >= kSectionKinds) {
        *lines = 0;
        *arcs = 0;
        return false;
    }
    *lines = kCounts[kind][0];
    *arcs = kCounts[kind][1];
    return true;
}

double LipChannelBend(double t) { return t > 4.0 ? 4.0 : t; }

void MakeHOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out) {
    const Sizes s = SizesOf(param);
    const double H = s.d[0], B = s.d[1], t1 = s.d[2], t2 = s.d[3], r = s.d[4];
    // The two faces of the web.
    const double xr = B / 2 + t1 / 2;
    // With B = 100 and t1 = 6 the web faces lie at x = 53 and x = 47.
    const double xl = B / 2 - t1 / 2;
    Clear(out);
    LINE* l = out->lines;
    l[0] = Segment(0, 0, B, 0);
    l[1] = Segment(B, 0, B, -t2);
    // The flange line stops r short of the web and the web line starts r below the flange, leaving
    // the gap that an arc fills. With B = 100, t1 = 6, t2 = 8 and r = 10 this line ends at (63,
    // -8) and the next starts at (53, -18).
    l[2] = Segment(B, -t2, xr + r, -t2);
    l[3] = Segment(xr, -t2 - r, xr, -H + t2 + r);
    l[4] = Segment(xr + r, -H + t2, B, -H + t2);
    l[5] = Segment(B, -H + t2, B, -H);
    l[6] = Segment(B, -H, 0, -H);
    l[7] = Segment(0, 0, 0, -t2);
    l[8] = Segment(0, -t2, xl - r, -t2);
    l[9] = Segment(xl, -t2 - r, xl, -H + t2 + r);
    l[10] = Segment(xl - r, -H + t2, 0, -H + t2);
    l[11] = Segment(0, -H + t2, 0, -H);
    CIRL* a = out->arcs;
    // Arcs run anticlockwise from start to end. With the numbers above the centre is (63, -18):
    // kHalfPi gives (63, -8) and kPi gives (53, -18), exactly the two trimmed ends.
    a[0] = Arc(xr + r, -t2 - r, r, kHalfPi, kPi);
    a[1] = Arc(xr + r, -H + t2 + r, r, kPi, -kHalfPi);
    a[2] = Arc(xl - r, -t2 - r, r, 0, kHalfPi);
    a[3] = Arc(xl - r, -H + t2 + r, r, -kHalfPi, 0);
    Finish(pen, 12, 4, out);
}

void MakeBoxOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out) {
    const Sizes s = SizesOf(param);
    const double A = s.d[0], B = s.d[1], r = s.d[2], t = s.d[3];
    Clear(out);
    LINE* l = out->lines;
    l[0] = Segment(0, 0, B, 0);
    l[1] = Segment(B, 0, B, -A);
    l[2] = Segment(B, -A, 0, -A);
    l[3] = Segment(0, -A, 0, 0);
    l[4] = Segment(t, -t, B - t, -t);
    l[5] = Segment(B - t, -t, B - t, -A + t);
    l[6] = Segment(B - t, -A + t, t, -A + t);
    l[7] = Segment(t, -A + t, t, -t);
    // Each ring's corners in turn, the closing corner (last line, first
    // line) last, each working on the lines as the previous one left them.
    for (int ring = 0; ring < 2; ++ring) {
        const int base = ring * 4;
        for (int k = 0; k < 4; ++k) {
            Round(r, &l[base + k], &l[base + (k + 1) % 4], &out->arcs[base + k]);
        }
    }
    Finish(pen, 8, 8, out);
}

void MakePipeOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out) {
    const Sizes s = SizesOf(param);
    const double D = s.d[0], t = s.d[1];
    Clear(out);
    // Both circles share a centre that puts the outer one against the two axes. D = 100 and t = 5
    // give radii 50 and 45 about (50, 50); equal start and end angles stand for the full circle.
    out->arcs[0] = Arc(D / 2, D / 2, D / 2, 0, 0);
    out->arcs[1] = Arc(D / 2, D / 2, D / 2 - t, 0, 0);
    Finish(pen, 0, 2, out);
}

void MakeChannelOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out) {
    const Sizes s = SizesOf(param);
    const double H = s.d[0], B = s.d[1], t1 = s.d[2], t2 = s.d[3], r1 = s.d[4], r2 = s.d[5];
    // The inner flange faces slope at 5 degrees: the flange is t2 thick at
    // the middle of its inner width, c more at the web and c less at the toe.
    const double c = std::tan(kPi * 5 / 180) * (B - t1) / 2;
    Clear(out);
    LINE* l = out->lines;
    l[0] = Segment(0, 0, B, 0);
    l[1] = Segment(B, 0, B, c - t2);
    // With B = 75, t1 = 5 and t2 = 7, c is about 3.06, so the upper inner face runs from y = -3.94
    // at the toe to y = -10.06 at the web.
    l[2] = Segment(B, c - t2, t1, -t2 - c);
    l[3] = Segment(t1, -t2 - c, t1, -H + t2 + c);
    l[4] = Segment(t1, -H + t2 + c, B, -H + t2 - c);
    l[5] = Segment(B, -H + t2 - c, B, -H);
    l[6] = Segment(B, -H, 0, -H);
    l[7] = Segment(0, -H, 0, 0);
    CIRL* a = out->arcs;
    Round(r2, &l[1], &l[2], &a[0]);  // toe of the upper flange
    Round(r1, &l[2], &l[3], &a[1]);  // root of the upper flange
    Round(r1, &l[3], &l[4], &a[2]);  // root of the lower flange
    Round(r2, &l[4], &l[5], &a[3]);  // toe of the lower flange
    Finish(pen, 8, 4, out);
}

void MakeLipChannelOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out) {
    const Sizes s = SizesOf(param);
    const double H = s.d[0], A = s.d[1], C = s.d[2], t = s.d[3];
    // One radius serves inner and outer bends alike. For t = 6 it is 4, and the web faces at x =
    // -4 and x = 2 are still 6 apart.
    const double R = LipChannelBend(t);
    Clear(out);
    LINE* l = out->lines;
    // x = 0 is where the web's outer bend meets the flange, not the back of the web. The section
    // therefore spans x from -R to A - R, a full width of A.
    l[0] = Segment(0, 0, A - 2 * R, 0);
    l[1] = Segment(A - R, R, A - R, C);
    l[2] = Segment(A - R, C, A - R - t, C);
    l[3] = Segment(A - R - t, C, A - R - t, t + R);
    l[4] = Segment(A - 2 * R - t, t, t, t);
    l[5] = Segment(t - R, t + R, t - R, H - t - R);
    l[6] = Segment(t, H - t, A - t - 2 * R, H - t);
    l[7] = Segment(A - t - R, H - t - R, A - t - R, H - C);
    l[8] = Segment(A - t - R, H - C, A - R, H - C);
    l[9] = Segment(A - R, H - C, A - R, H - R);
    l[10] = Segment(A - 2 * R, H, 0, H);
    l[11] = Segment(-R, H - R, -R, R);
    CIRL* a = out->arcs;
    a[0] = Arc(A - 2 * R, R, R, -kHalfPi, 0);
    a[1] = Arc(A - 2 * R - t, t + R, R, -kHalfPi, 0);
    a[2] = Arc(t, t + R, R, kPi, -kHalfPi);
    a[3] = Arc(t, H - t - R, R, kHalfPi, kPi);
    a[4] = Arc(A - t - 2 * R, H - t - R, R, 0, kHalfPi);
    a[5] = Arc(A - 2 * R, H - R, R, 0, kHalfPi);
    a[6] = Arc(0, H - R, R, kHalfPi, kPi);
    a[7] = Arc(0, R, R, kPi, -kHalfPi);
    Finish(pen, 12, 8, out);
}

void MakeAngleOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out) {
    const Sizes s = SizesOf(param);
    const double A = s.d[0], B = s.d[1], t = s.d[2], r1 = s.d[3], r2 = s.d[4];
    Clear(out);
    LINE* l = out->lines;
    // The outer corner of the angle is the origin, with leg B along x and leg A along y. That
    // corner stays sharp; r1 rounds the inner root and r2 the two toes.
    l[0] = Segment(0, 0, B, 0);
    l[1] = Segment(B, 0, B, t - r2);
    l[2] = Segment(B - r2, t, t + r1, t);
    l[3] = Segment(t, t + r1, t, A - r2);
    l[4] = Segment(t - r2, A, 0, A);
    l[5] = Segment(0, A, 0, 0);
    CIRL* a = out->arcs;
    a[0] = Arc(B - r2, t - r2, r2, 0, kHalfPi);
    a[1] = Arc(t + r1, t + r1, r1, kPi, -kHalfPi);
    a[2] = Arc(t - r2, A - r2, r2, 0, kHalfPi);
    Finish(pen, 6, 3, out);
}

bool MakeOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out) {
    const uint8_t kind = param.kind;
    switch (kind) {
        case kH: MakeHOutline(param, pen, out); return true;
        case kBox: MakeBoxOutline(param, pen, out); return true;
        case kPipe: MakePipeOutline(param, pen, out); return true;
        case kChannel: MakeChannelOutline(param, pen, out); return true;
        case kLipChannel: MakeLipChannelOutline(param, pen, out); return true;
        case kAngle: MakeAngleOutline(param, pen, out); return true;
        // Clearing happens inside the builders, so returning here leaves the outline untouched.
        default: return false;
    }
}

}  // namespace steel_sections
