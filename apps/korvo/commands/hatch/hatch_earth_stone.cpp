/*
 * Draws the marks of kinds 272 to 289 as points and lines kept inside a closed boundary.
 * GenerateEarthStone checks the input, estimates the figure count and picks one of three methods:
 * a regular lattice of cells, rows of full lines and points, or seeded random walks that scatter
 * stones and dashes. The methods start at the top-left corner of the frame's extent and run past
 * its right and bottom edges, leaving it to clipping or whole-figure tests to drop what falls
 * outside. Stones and triangles are placed before the dashes, because the dash walk reads the list
 * of placed figures to keep off them. Coordinates grow upwards, so each new row subtracts from y.
 */
#include "hatch/hatch_earth_stone.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>

#include "framelines/framelines.h"
#include "geomkit/geometry.h"
#include "zeminfo/zeminfo.h"

namespace hatch {
namespace {

constexpr int kCrossRoom = 50;   // crossings asked for per query
// A safety stop for the random walks: the dash rows of 277 follow the last
// dash of the row before, and a run of long turned dashes could otherwise
// keep a row from ever moving down.
constexpr long kMaxWalkSteps = 4000000;

// One seed setting for the whole process, read afresh whenever a walk starts.
EarthStoneSeed& Seed() {
    static EarthStoneSeed seed;
    return seed;
}

// Each walk builds its own generator here, so the stone walk and the dash walk of 273 begin with
// the same numbers under a fixed seed. Otherwise the clock in whole seconds is the seed, and two
// runs within one second repeat each other.
EarthStoneRandom SeededRandom() {
    const EarthStoneSeed& s = Seed();
    return EarthStoneRandom(s.fixed ? s.value : static_cast<uint32_t>(std::time(nullptr)));
}

// Reads the random integer as whole degrees. Values past 360 need no reduction, since the angle
// goes only to sine and cosine: 500 turns a figure as 140 does.
double RandomAngle(int r) { return r / 180.0 * kPi; }

struct Extent {
    double left, top, right, bottom;
};

// Copies the extent the frame holds and does not compute it. RunPatternOnce calls GetFrameExtent
// first; without that the walks would cover the extent of an earlier boundary.
Extent ExtentOf(const CFrameLine& frame) { return {frame.ext1.x, frame.ext1.y, frame.ext2.x, frame.ext2.y}; }

struct Seg {
    DPT a, b;
};

DPT End1(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT End2(const LINE& l) { return DPT{l.x2, l.y2}; }

// Length and angle are stored in the record beside the ends, so turning, scaling and moving a line
// all go through here to keep the four coordinates and these two values in agreement.
void SetEnds(LINE* l, const DPT& a, const DPT& b) {
    l->x1 = a.x;
    l->y1 = a.y;
    l->x2 = b.x;
    l->y2 = b.y;
    l->length = std::hypot(b.x - a.x, b.y - a.y);
    l->angle = std::atan2(b.y - a.y, b.x - a.x);
}

LINE MakeLine(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE l{};
    l.header = header;
    SetEnds(&l, a, b);
    return l;
}

// A positive angle turns counterclockwise, as y grows upwards.
DPT Turned(const DPT& p, const DPT& centre, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    return DPT{centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

DPT Scaled(const DPT& p, const DPT& centre, double f) {
    return DPT{centre.x + (p.x - centre.x) * f, centre.y + (p.y - centre.y) * f};
}

void TurnLine(LINE* l, const DPT& centre, double angle) {
    SetEnds(l, Turned(End1(*l), centre, angle), Turned(End2(*l), centre, angle));
}

void ScaleLine(LINE* l, const DPT& centre, double f) {
    SetEnds(l, Scaled(End1(*l), centre, f), Scaled(End2(*l), centre, f));
}

void MoveLine(LINE* l, double dx, double dy) {
    SetEnds(l, DPT{l->x1 + dx, l->y1 + dy}, DPT{l->x2 + dx, l->y2 + dy});
}

bool RightOf(const DPT& p, const Extent& e) { return p.x > e.right; }
bool Below(const DPT& p, const Extent& e) { return p.y < e.bottom; }

// ---- The lattice kinds ----

struct Lattice {
    std::vector<Seg> cell;  // relative to the cell's top-left corner
    double px = 0, py = 0;
    double shift = 0;  // of odd rows
    bool ends_at_row_end = true;  // 274-280: line 0 right of the extent and below it
    bool point = false;           // 278: a point at (3p/2, -p/2) of the corner, before the lines
};

Lattice LatticeOf(int kind, double p) {
    Lattice l;
    // The default step is twice the cell size both ways, which leaves a gap of one cell between
    // neighbours. For p = 10, cells start at x = 0, 20, 40, and a shift of -10 puts those of odd
    // rows at -10, 10, 30.
    l.px = l.py = 2 * p;
    const Seg base{{0, -p}, {p, -p}};
    const Seg cross_h{{0, -p / 2}, {p, -p / 2}};
    const Seg cross_v{{p / 2, 0}, {p / 2, -p}};
    switch (kind) {
        case 275:
        case 276:
            // The base comes first and the two sides meet at the apex (p/2, 0). 276 uses this
            // triangle only to steer the walk; LatticeMark draws its filling instead.
            l.cell = {base, {{0, -p}, {p / 2, 0}}, {{p, -p}, {p / 2, 0}}};
            l.shift = -p;
            break;
        case 278:
            l.point = true;
            l.cell = {cross_h, cross_v};
            l.shift = -p;
            break;
        case 279:
            l.cell = {cross_h, cross_v};
            l.shift = -p;
            break;
        case 280: {
            // The upright cross turned by 45 degrees about the cell's centre. Its arms keep their
            // length, so the ends stay within the cell: for p = 8 the left end moves from (0, -4)
            // to about (1.17, -6.83).
            const DPT mid{p / 2, -p / 2};
            for (const Seg& s : {cross_h, cross_v}) {
                l.cell.push_back({Turned(s.a, mid, kQuarterPi), Turned(s.b, mid, kQuarterPi)});
            }
            l.shift = -p;
            break;
        }
        case 282:
            l.cell = {{{0, -p}, {p / 4, 0}}, {{p, -p}, {3 * p / 4, 0}}};
            break;
        case 283:
            l.cell = {{{0, 0}, {p / 4, -p / 4}},
                      {{p, 0}, {3 * p / 4, -p / 4}},
                      {{p, -p}, {3 * p / 4, -3 * p / 4}},
                      {{0, -p}, {p / 4, -3 * p / 4}},
                      {{3 * p / 8, -p / 8}, {3 * p / 8, -7 * p / 8}},
                      {{5 * p / 8, -p / 8}, {5 * p / 8, -7 * p / 8}}};
            break;
        case 284:
            l.cell = {cross_h, {{p / 3, 0}, {p / 3, -p}}, {{2 * p / 3, 0}, {2 * p / 3, -p}}};
            break;
        case 285:
            l.cell = {{{0, -p / 3}, {p, -p / 3}}, {{0, -2 * p / 3}, {p, -2 * p / 3}}, cross_v};
            break;
        case 286:
            // Kinds 286 to 289 draw between -p/2 and -3p/2, half a cell lower than the cells
            // above, and shift their odd rows to the right instead of the left.
            l.cell = {cross_h, {{p / 2, -p / 2}, {p / 2, -3 * p / 2}}};
            l.shift = p;
            break;
        case 287:
            l.cell = {{{0, -3 * p / 2}, {p, -3 * p / 2}}, {{p / 2, -p / 2}, {p / 2, -3 * p / 2}}};
            l.shift = p;
            break;
        case 288:
            l.cell = {{{0, -p / 2}, {p / 2, -3 * p / 2}}, {{p, -p / 2}, {p / 2, -3 * p / 2}}};
            l.shift = p;
            break;
        case 289:
            l.cell = {{{0, -3 * p / 2}, {p / 2, -p / 2}}, {{p, -3 * p / 2}, {p / 2, -p / 2}}};
            l.shift = p;
            break;
        case 274:  // the triangles of the triangle-and-dash mark, placed whole
            l.cell = {{{0, -2 * p}, {p, -2 * p}}, {{0, -2 * p}, {p / 2, -p}}, {{p, -2 * p}, {p / 2, -p}}};
            l.px = l.py = 4 * p;
            l.shift = -2 * p;
            break;
    }
    l.ends_at_row_end = kind <= 280;
    return l;
}

// Walks the lattice from the extent's top-left corner, handing each
// placement's lines and its cell's top-left corner to `place`.
void WalkLattice(const Lattice& lat, const Extent& e, const std::function<void(const std::vector<Seg>&, DPT)>& place) {
    if (lat.cell.empty()) return;
    const auto moved = [&](const Seg& s, double dx, double dy) {
        return Seg{{e.left + s.a.x + dx, e.top + s.a.y + dy}, {e.left + s.b.x + dx, e.top + s.b.y + dy}};
    };
    // The end tests look at the placement before the current one. Starting from the unshifted cell
    // lets the first pass test the corner position before anything is placed there.
    Seg line0 = moved(lat.cell[0], 0, 0);
    std::vector<Seg> placed(lat.cell.size());
    int c = 0, r = 0;
    for (;;) {
        const bool right = RightOf(line0.a, e) && RightOf(line0.b, e);
        const bool below = Below(line0.a, e) && Below(line0.b, e);
        if (lat.ends_at_row_end ? (right && below) : below) return;
        if (right) {
            c = 0;
            ++r;
        }
        // The offset is worked out from the column and row numbers each time, so rounding does not
        // build up over a long row.
        const double dx = c * lat.px + (r % 2 == 1 ? lat.shift : 0), dy = -r * lat.py;
        ++c;
        for (size_t i = 0; i < lat.cell.size(); ++i) placed[i] = moved(lat.cell[i], dx, dy);
        line0 = placed[0];
        place(placed, DPT{e.left + dx, e.top + dy});
    }
}

// A point of the given size is kept when it lies inside and its clearance
// circle meets no boundary figure.
void KeepPoint(CFrameLine& frame, const DPT& at, double size, const H_FIG& fig, std::vector<PTDT>* out) {
    DPT p = at;
    // The centre test is needed as well as the circle test below: a point far outside the boundary
    // has a clearance circle that meets nothing.
    if (frame.InsideRegion(&p) != 1) return;
    CIRL clear{};
    clear.x = at.x;
    clear.y = at.y;
    clear.radius = size / 2;
    DPT crossings[kCrossRoom];
    if (frame.GetCrsPoint(&clear, crossings, kCrossRoom) != 0) return;
    PTDT pt{};
    pt.header = fig;
    pt.header.line_kind = 3;
    pt.x = at.x;
    pt.y = at.y;
    pt.size = size;
    out->push_back(pt);
}

void Clip(CFrameLine& frame, const Seg& s, const H_FIG& fig, std::vector<LINE>* out) {
    ClipLineInside(frame, s.a, s.b, fig, out);
}

void LatticeMark(int kind, CFrameLine& frame, const Extent& e, double p, double point_size, const H_FIG& fig,
                 Figures* out) {
    const Lattice lat = LatticeOf(kind, p);
    WalkLattice(lat, e, [&](const std::vector<Seg>& lines, DPT corner) {
        // Crosses are centred at p/2 and 5p/2 of the corner, so 3p/2 puts the point midway between
        // two neighbours.
        if (lat.point) KeepPoint(frame, DPT{corner.x + 3 * p / 2, corner.y - p / 2}, point_size, fig, &out->points);
        if (kind == 276) {
            // Only the filling is kept, from the apex down to the base; the
            // outline was the preview's.
            for (int k = 1; k <= 10; ++k) {
                const double half = k * p / 20, y = corner.y - k * p / 10;
                Clip(frame, Seg{{corner.x + p / 2 - half, y}, {corner.x + p / 2 + half, y}}, fig, &out->lines);
            }
            return;
        }
        for (const Seg& s : lines) Clip(frame, s, fig, &out->lines);
    });
}

// 281: full-width lines, then rows of points halfway between them.
void LineDotMark(CFrameLine& frame, const Extent& e, double p, double point_size, const H_FIG& fig, Figures* out) {
    for (int r = 0;; ++r) {
        // Tests the line before the one about to be drawn, so one line past the bottom is still
        // handed to the clipper. With p = 1, top 10 and bottom 7, lines go to 9.5, 7.5 and 5.5,
        // and the last is clipped away.
        const double tested = e.top - p / 2 - 2 * std::max(r - 1, 0) * p;
        if (tested < e.bottom) break;
        const double y = e.top - p / 2 - 2 * r * p;
        Clip(frame, Seg{{e.left, y}, {e.right, y}}, fig, &out->lines);
    }
    // This start position is only tested, never drawn; the first point lies one p to its right. An
    // extent lower than 3p/2 therefore gets no points at all.
    DPT previous{e.left, e.top - 3 * p / 2};
    int c = 1, r = 0;
    for (;;) {
        if (Below(previous, e)) break;
        if (RightOf(previous, e)) {
            c = 1;
            ++r;
        }
        // Lines lie at top - p/2 - 2rp, so a further p down is the middle between line r and the
        // next.
        previous = DPT{e.left + c * p, e.top - 3 * p / 2 - 2 * r * p};
        ++c;
        KeepPoint(frame, previous, point_size, fig, &out->points);
    }
}

// ---- Whole figures and the random walks ----

// A stone or triangle is kept only whole: every line inside, none crossing
// the boundary.
bool WhollyInside(CFrameLine& frame, const std::vector<LINE>& figure) {
    for (const LINE& l : figure) {
        LINE probe = l;
        DPT crossings[kCrossRoom];
        // Crossings are tested besides the ends because, in a boundary with a notch, a line can
        // have both ends inside and still pass through the outside.
        if (frame.GetCrsPoint(&probe, crossings, kCrossRoom) > 0) return false;
        DPT a = End1(l), b = End2(l);
        if (frame.InsideRegion(&a) != 1 || frame.InsideRegion(&b) != 1) return false;
    }
    return true;
}

// The placed stones or triangles the dashes keep off, each with the box of
// its line ends.
struct Placed {
    std::vector<LINE> lines;
    double x0, y0, x1, y1;
};

Placed PlacedOf(const std::vector<LINE>& lines) {
    // Reads the first line to start the box, so the list must not be empty. UsableStone and the
    // fixed triangle cell see to that.
    Placed f{lines, lines[0].x1, lines[0].y1, lines[0].x1, lines[0].y1};
    for (const LINE& l : lines) {
        for (const DPT& q : {End1(l), End2(l)}) {
            f.x0 = std::min(f.x0, q.x), f.x1 = std::max(f.x1, q.x);
            f.y0 = std::min(f.y0, q.y), f.y1 = std::max(f.y1, q.y);
        }
    }
    return f;
}

bool InBox(const DPT& q, const Placed& f) { return q.x >= f.x0 && q.x <= f.x1 && q.y >= f.y0 && q.y <= f.y1; }

bool IsClearOfFigure(const LINE& piece, const Placed& f) {
    // Far from the box nothing can meet; the margin covers the crossing
    // test's reach at segment ends.
    constexpr double kMargin = 0.1;
    // Unary plus makes a temporary value, so std::max and std::min do not bind references to the
    // fields of the record itself.
    if (std::max(+piece.x1, +piece.x2) < f.x0 - kMargin || std::min(+piece.x1, +piece.x2) > f.x1 + kMargin ||
        std::max(+piece.y1, +piece.y2) < f.y0 - kMargin || std::min(+piece.y1, +piece.y2) > f.y1 + kMargin) {
        return true;
    }
    for (const LINE& l : f.lines) {
        DPT x[4];
        if (::PtCrsLineLine(&piece, &l, x) != 0) return false;
    }
    // A piece that crosses nothing may still lie within the figure. The test uses the box, not the
    // outline, so a dash in an empty corner of a triangle's box is dropped too, while one with a
    // single end in the box is kept.
    return !(InBox(End1(piece), f) && InBox(End2(piece), f));
}

// The stone walk of 272 and 273. The stone is scaled so its larger side is
// p, set with its box's top-left corner on the extent's, and walked in rows
// of `pitch_factor` times its size.
void StoneWalk(CFrameLine& frame, const Extent& e, double p, const std::vector<LINE>& outline, double pitch_factor,
               const H_FIG& fig, Figures* out, std::vector<Placed>* placed) {
    std::vector<LINE> s0 = outline;
    const auto box = [](const std::vector<LINE>& lines, double* x0, double* y0, double* x1, double* y1) {
        const Placed f = PlacedOf(lines);
        *x0 = f.x0, *y0 = f.y0, *x1 = f.x1, *y1 = f.y1;
    };
    double x0, y0, x1, y1;
    box(s0, &x0, &y0, &x1, &y1);
    // Divides the scale factor below, so it must not be 0; UsableStone refuses an outline whose
    // ends all coincide.
    const double size = std::max(x1 - x0, y1 - y0);
    const DPT centre{(x0 + x1) / 2, (y0 + y1) / 2};
    for (LINE& l : s0) ScaleLine(&l, centre, p / size);
    // Scaling about the centre moved the edges, so the box is taken again before its top-left
    // corner is set on the extent's.
    box(s0, &x0, &y0, &x1, &y1);
    const double pitch = pitch_factor * std::max(x1 - x0, y1 - y0);
    for (LINE& l : s0) {
        MoveLine(&l, e.left - x0, e.top - y1);
        l.header = fig;
    }
    EarthStoneRandom random = SeededRandom();
    // The cursor stays unscaled and unturned and only marks the position; the stone is a fresh
    // copy of it each time. Changing the cursor itself would add up the random sizes and turns
    // along the row.
    std::vector<LINE> stone = s0, cursor = s0;
    double step = pitch, pending = 0;
    int row = 0;
    const auto any_end = [&](const std::vector<LINE>& lines, bool (*test)(const DPT&, const Extent&)) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const LINE& l) { return test(End1(l), e) || test(End2(l), e); });
    };
    for (long steps = 0; steps < kMaxWalkSteps; ++steps) {
        // A single end below the extent ends the whole walk, even in the middle of a row. This
        // looks at the stone after its scaling and turning, whether or not it was kept.
        if (any_end(stone, Below)) return;
        if (any_end(stone, RightOf)) {
            ++row;
            step = pitch;
            cursor = s0;
            // Set one pitch to the left because the move below adds the step before the stone is
            // used, which brings the first stone of this row to the left edge. Row 0 has no such
            // offset and starts one pitch in.
            for (LINE& l : cursor) MoveLine(&l, -pitch, -row * pitch);
        }
        for (LINE& l : cursor) MoveLine(&l, step, 0);
        stone = cursor;
        const int r = random.Next();
        // The factor lies from 1 up to but not including 2. With p = 10 and a pitch of 22, r = 500
        // gives 1.5: this stone grows to 15, the next position is 33 further on, and the next
        // stone turns by 500 degrees.
        const double f = 1 + RandomFraction(r);
        const DPT at = End1(stone[0]);
        for (LINE& l : stone) {
            ScaleLine(&l, at, f);
            TurnLine(&l, at, pending);
        }
        // The turn waits for the next stone, so a stone's size and angle come from different
        // random numbers, and the first stone is not turned.
        pending = RandomAngle(r);
        step = f * pitch;
        // A dropped stone has already used up its random number and its step, so the places that
        // follow do not depend on whether it fitted.
        if (!WhollyInside(frame, stone)) continue;
        out->lines.insert(out->lines.end(), stone.begin(), stone.end());
        if (placed != nullptr) placed->push_back(PlacedOf(stone));
    }
}

// The dash walk of 273, 274 (unit 1/m, keeping off the placed figures) and
// 277 (unit p, rows following the last dash of the row before).
void DashWalk(CFrameLine& frame, const Extent& e, double unit, bool follows_last_dash, double p, const H_FIG& fig,
              const std::vector<Placed>* keep_off, Figures* out) {
    LINE d0{};
    d0.header = fig;
    if (follows_last_dash) {
        // Begins one p left of the extent, so that the first step of the walk brings the dash to
        // the corner.
        SetEnds(&d0, DPT{e.left - p, e.top}, DPT{e.left, e.top - p});
    } else {
        SetEnds(&d0, DPT{e.left, e.top}, DPT{e.left + 0.6 * unit, e.top - 0.6 * unit});
    }
    EarthStoneRandom random = SeededRandom();
    LINE dash = d0, cursor = d0;
    double step = unit, pending = 0;
    int row = 0;
    std::vector<LINE> pieces;
    for (long steps = 0; steps < kMaxWalkSteps; ++steps) {
        const bool right = RightOf(End1(dash), e) && RightOf(End2(dash), e);
        // Ends only when the dash is past both the right and the bottom edge, so a row below the
        // extent is still walked to its end.
        if (right && Below(End1(dash), e) && Below(End2(dash), e)) return;
        if (right) {
            ++row;
            if (follows_last_dash) {
                cursor = d0;
                // The new row takes its x from the start dash but both heights from the last dash
                // as scaled and turned, less p. Row spacing and slope therefore vary, and the step
                // is carried over from that dash instead of being reset.
                SetEnds(&cursor, DPT{d0.x1, dash.y1 - p}, DPT{d0.x2, dash.y2 - p});
            } else {
                cursor = d0;
                MoveLine(&cursor, -unit, -row * unit);
                step = unit;
            }
        }
        MoveLine(&cursor, step, 0);
        dash = cursor;
        // The dash turns about its middle but is shortened towards its first end, so the order of
        // these two steps affects where it lands.
        TurnLine(&dash, DPT{(dash.x1 + dash.x2) / 2, (dash.y1 + dash.y2) / 2}, pending);
        const int r = random.Next();
        const double f = RandomFraction(r);
        ScaleLine(&dash, End1(dash), f);
        // The shortened dash has the fraction f of its length, and a longer one is followed by a
        // wider gap. With unit 2 and r = 250, the dash keeps a quarter of its length and the
        // cursor moves on by 2.5.
        step = (1 + f) * unit;
        pending = RandomAngle(r);
        pieces.clear();
        ClipLineInside(frame, End1(dash), End2(dash), fig, &pieces);
        // A concave boundary can cut one dash into several pieces, and each piece is tested
        // against the placed figures by itself.
        for (const LINE& piece : pieces) {
            const bool clear = keep_off == nullptr ||
                               std::all_of(keep_off->begin(), keep_off->end(),
                                           [&](const Placed& f2) { return IsClearOfFigure(piece, f2); });
            if (clear) out->lines.push_back(piece);
        }
    }
}

void TriangleDashMark(CFrameLine& frame, const Extent& e, double p, double unit, const H_FIG& fig, Figures* out) {
    std::vector<Placed> placed;
    WalkLattice(LatticeOf(274, p), e, [&](const std::vector<Seg>& lines, DPT) {
        std::vector<LINE> triangle;
        for (const Seg& s : lines) triangle.push_back(MakeLine(fig, s.a, s.b));
        // Triangles cut by the boundary are left out entirely and not listed, so dashes may fill
        // the place where one would have stood.
        if (!WhollyInside(frame, triangle)) return;
        out->lines.insert(out->lines.end(), triangle.begin(), triangle.end());
        placed.push_back(PlacedOf(triangle));
    });
    DashWalk(frame, e, unit, false, p, fig, &placed, out);
}

// The reciprocal is tested too, because a tiny positive scale such as 1e-310 is finite while 1/m
// overflows to infinity.
bool UsableScale(double m) { return std::isfinite(m) && m > 0 && std::isfinite(1 / m); }

bool UsableStone(const std::vector<LINE>* stone) {
    if (stone == nullptr || stone->empty() || stone->size() > static_cast<size_t>(kMaxStoneLines)) return false;
    for (const LINE& l : *stone) {
        if (!std::isfinite(l.x1) || !std::isfinite(l.y1) || !std::isfinite(l.x2) || !std::isfinite(l.y2)) {
            return false;
        }
    }
    const Placed f = PlacedOf(*stone);
    return std::max(f.x1 - f.x0, f.y1 - f.y0) > 0;
}

}  // namespace

// Hands back the earlier setting so that a test can restore it when done, as the seed is shared by
// the whole process.
EarthStoneSeed SetEarthStoneSeedForTests(EarthStoneSeed seed) {
    const EarthStoneSeed previous = Seed();
    Seed() = seed;
    return previous;
}

// Puts the decimal digits of r behind the point: 7 gives 0.7, 250 gives 0.25 and 32767 gives
// 0.32767. Any positive r thus yields at least 0.1 and less than 1, while 0 or a negative r yields
// 0.
double RandomFraction(int r) {
    if (r <= 0) return 0;
    char digits[16];
    const int d = std::snprintf(digits, sizeof digits, "%d", r);
    return r / std::pow(10.0, d);
}

double EstimateEarthStoneFigures(int kind, const CFrameLine& frame, const EarthStoneParams& p) {
    const double cell = p.cell;
    if (!(cell > 0) || !std::isfinite(cell)) return 0;
    const Extent e = ExtentOf(frame);
    const double w = std::max(e.right - e.left, 0.0), h = std::max(e.top - e.bottom, 0.0);
    // Columns times rows, with three spare of each for the placements past the edges. An extent of
    // 100 by 40 with cell 10 and step 20 gives 8 * 5 = 40 cells, or 120 figures at three per cell.
    // Working in double keeps a huge count from overflowing an integer.
    const auto grid = [&](double step) { return (w / step + 3) * (h / step + 3); };
    const double dash_unit = UsableScale(p.scale_mean) ? 1 / p.scale_mean : 0;
    const double dashes = dash_unit > 0 ? grid(dash_unit) : 0;
    const double stone_lines = p.stone != nullptr ? static_cast<double>(p.stone->size()) : 1;
    switch (kind) {
        case 272:
            return grid(2.2 * cell) * stone_lines;
        case 273:
            return grid(4 * cell) * stone_lines + dashes;
        case 274:
            return grid(4 * cell) * 3 + dashes;
        case 277:
            return grid(cell);
        case 276:
            return grid(2 * cell) * 10;
        case 281:
            return grid(cell) + h / cell + 3;
        case 283:
            return grid(2 * cell) * 6;
        default:
            // Three per cell covers the lattice kinds left here, including the two lines and one
            // point of 278.
            return grid(2 * cell) * 3;
    }
}

Outcome GenerateEarthStone(int kind, CFrameLine& frame, const EarthStoneParams& p, const H_FIG& fig, Figures* out) {
    if (kind < kFirstEarthStoneKind || kind > kLastEarthStoneKind) return Outcome::kUnknownKind;
    const double cell = p.cell;
    // The dashes of 273 and 274 and the points of 278 and 281 are sized by the reciprocal of the
    // mean scale; the other kinds work from the cell alone and accept any scale.
    const bool needs_scale = kind == 273 || kind == 274 || kind == 278 || kind == 281;
    if (needs_scale && !UsableScale(p.scale_mean)) return Outcome::kBadScale;
    if ((kind == 272 || kind == 273) && !UsableStone(p.stone)) return Outcome::kNoStone;
    // Written as a negated comparison so that NaN is caught too. The result is kMade with nothing
    // added, which RunPatternOnce reports as kNothingMade.
    if (!(cell > 0) || !std::isfinite(cell)) return Outcome::kMade;  // the walks advance only by a positive cell
    // Must come before any walk, since the figures are gathered in memory without a limit of their
    // own.
    if (EstimateEarthStoneFigures(kind, frame, p) > kMaxEstimatedFigures) return Outcome::kTooMany;
    const Extent e = ExtentOf(frame);
    const double unit = needs_scale ? 1 / p.scale_mean : 0;
    const double point_size = 0.5 * unit;
    Figures made;
    switch (kind) {
        case 272:
            StoneWalk(frame, e, cell, *p.stone, 2.2, fig, &made, nullptr);
            break;
        case 273: {
            std::vector<Placed> placed;
            StoneWalk(frame, e, cell, *p.stone, 4, fig, &made, &placed);
            DashWalk(frame, e, unit, false, cell, fig, &placed, &made);
            break;
        }
        case 274:
            TriangleDashMark(frame, e, cell, unit, fig, &made);
            break;
        case 277:
            DashWalk(frame, e, cell, true, cell, fig, nullptr, &made);
            break;
        case 281:
            LineDotMark(frame, e, cell, point_size, fig, &made);
            break;
        default:
            LatticeMark(kind, frame, e, cell, point_size, fig, &made);
            break;
    }
    // Adds to what the caller already holds; every refusal above returns before this, leaving the
    // output untouched.
    out->points.insert(out->points.end(), made.points.begin(), made.points.end());
    out->lines.insert(out->lines.end(), made.lines.begin(), made.lines.end());
    return Outcome::kMade;
}

bool ReadStoneOutline(const char* path, std::vector<LINE>* lines) {
    // Emptied first, so a failed read leaves no outline. EarthStoneFigures ignores the result and
    // relies on this: the empty list makes GenerateEarthStone answer kNoStone.
    lines->clear();
    if (path == nullptr) return false;
    CZemInfo zem;
    const ULONGLONG start = zem.SeekToEnd(path);
    if (start == 0) return false;
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    std::vector<LINE> read;
    bool ok = std::fseek(f, static_cast<long>(start), SEEK_SET) == 0;
    int32_t counts[5]{};
    ok = ok && std::fread(counts, sizeof counts, 1, f) == 1;
    // The line records are read straight after the five counts, so a file whose first count is not
    // 0 is refused. Limiting the line count before the resize keeps a damaged file from asking for
    // a huge block of memory.
    ok = ok && counts[0] == 0 && counts[1] >= 1 && counts[1] <= kMaxStoneLines;
    if (ok) {
        read.resize(static_cast<size_t>(counts[1]));
        // The records are read as raw bytes, so the layout of LINE in memory has to match the file
        // exactly. A short read fails as a whole.
        ok = std::fread(read.data(), sizeof(LINE), read.size(), f) == read.size();
    }
    std::fclose(f);
    if (!ok) return false;
    for (const LINE& l : read) {
        if (!std::isfinite(l.x1) || !std::isfinite(l.y1) || !std::isfinite(l.x2) || !std::isfinite(l.y2)) return false;
    }
    *lines = std::move(read);
    return true;
}

}  // namespace hatch
