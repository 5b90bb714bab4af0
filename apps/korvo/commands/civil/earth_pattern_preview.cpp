/*
 * Fits a part drawing into a small preview cell and draws it there. DrawPicture reads the figures,
 * mirrors them to window orientation, measures them with Extent, then places, tests and draws a
 * copy of each. Mirroring must come before measuring, because the arc arithmetic here subtracts
 * the sine, with y growing downward and angles still read y up. No state is kept between calls.
 */
#include "civil/earth_pattern_preview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "shared/library_preview.h"
#include "math/pi.h"

namespace earth_pattern {
namespace {

constexpr double kTwoPi = 2 * korvo_math::kPi;
constexpr double kPi = korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kThreeHalfPi = 3 * korvo_math::kPi / 2;
constexpr double kFit = 0.9;

struct Bounds {
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    bool any = false;
    // The first point sets all four limits. Without `any` the zero defaults would count as a
    // point, and figures from x 100 to 200 would measure 200 wide, not 100.
    void Take(double x, double y) {
        if (!any) {
            min_x = max_x = x;
            min_y = max_y = y;
            any = true;
            return;
        }
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    }
};

// The five samples of a circle or arc in window orientation (its angles
// read with y up), each pushed onto the axis extreme it passes.
void CircleSamples(const CIRL& c, Bounds* b) {
    double a0 = c.start - std::floor(c.start / kTwoPi) * kTwoPi;
    double a1 = c.end - std::floor(c.end / kTwoPi) * kTwoPi;
    // Ends within 0.001° of each other mean a full circle: both become 0, and the a0 >= a1 step
    // below makes the sweep 0 to 360°.
    if (std::fabs(c.start * 180 / kPi - c.end * 180 / kPi) <= 0.001) a0 = a1 = 0;
    // Angles above 180° turn negative, so an arc from 270° to 90° runs from -90° to 90° and meets
    // 0 on its way.
    if (a0 > kPi) a0 -= kTwoPi;
    if (a1 > kPi) a1 -= kTwoPi;
    if (a0 >= a1) a1 += kTwoPi;
    const double step = std::fabs(a1 - a0) / 4;
    double previous = a0;
    for (int m = 0; m <= 4; ++m) {
        const double t = a0 + m * step;
        double x = c.x + c.radius * std::cos(t), y = c.y - c.radius * std::sin(t);
        // Equal steps can jump over an extreme. From 45° to 165° the samples are 45, 75, 105, 135
        // and 165; the one at 105 has just passed 90, so its y becomes the circle's top.
        if (previous < 0 && 0 <= t) x = c.x + c.radius;
        if (previous < kHalfPi && kHalfPi <= t) y = c.y - c.radius;
        if (previous < kPi && kPi <= t) x = c.x - c.radius;
        if (previous < kThreeHalfPi && kThreeHalfPi <= t) y = c.y + c.radius;
        b->Take(x, y);
        previous = t;
    }
}

// The angle (y up) at which window point `p` lies on circle `c`.
double AngleAt(const CIRL& c, const DPT& p) { return std::atan2(c.y - p.y, p.x - c.x); }

// An end not beyond the start is taken one turn on: 350° to 10° becomes 350° to 370°, with its
// middle at 360° and not at 180°.
bool MidpointInside(const CIRL& c, const RECT& cell) {
    double e = c.end;
    if (e <= c.start) e += kTwoPi;
    const double m = (c.start + e) / 2;
    const double x = c.x + c.radius * std::cos(m), y = c.y - c.radius * std::sin(m);
    return cell.left <= x && x <= cell.right && cell.top <= y && y <= cell.bottom;
}

// The arc cut at the cell's left and right edges; false when it is left
// out (it crosses the top or the bottom edge twice).
bool ClipCircle(CIRL* c, const RECT& cell) {
    const double l = cell.left, t = cell.top, r = cell.right, b = cell.bottom;
    const double edges[4][4] = {{l, t, r, t}, {r, t, r, b}, {r, b, l, b}, {l, b, l, t}};
    std::vector<DPT> crossings;
    bool top_or_bottom = false;
    for (int e = 0; e < 4; ++e) {
        LINE edge{};
        edge.x1 = edges[e][0];
        edge.y1 = edges[e][1];
        edge.x2 = edges[e][2];
        edge.y2 = edges[e][3];
        DPT found[6] = {};
        // The circle's own angles are read y up; the crossings do not
        // depend on them.
        CIRL whole = *c;
        whole.start = whole.end = 0;
        const int n = PtCrsLineCircle(&edge, &whole, found);
        for (int k = 0; k < n && k < 6; ++k) {
            const DPT& p = found[k];
            const bool on_edge = std::min(edge.x1, edge.x2) - 1e-9 <= p.x && p.x <= std::max(edge.x1, edge.x2) + 1e-9 &&
                                 std::min(edge.y1, edge.y2) - 1e-9 <= p.y && p.y <= std::max(edge.y1, edge.y2) + 1e-9;
            if (!on_edge) continue;
            crossings.push_back(p);
            if (e == 0 || e == 2) top_or_bottom = true;
        }
    }
    // One of the two crossings on the top or bottom edge is enough to leave the figure out. With
    // none, or more than two, the angles stay as they are.
    if (crossings.size() == 2 && top_or_bottom) return false;
    if (crossings.size() == 1) {
        // The trial arc ends at the crossing. If its middle lies in the cell that part is kept,
        // otherwise the part that starts there.
        CIRL copy = *c;
        copy.end = AngleAt(*c, crossings[0]);
        if (MidpointInside(copy, cell)) {
            c->end = copy.end;
        } else {
            c->start = copy.end;
        }
    } else if (crossings.size() == 2) {
        // The trial runs from the second crossing to the first; when its middle is outside the
        // cell, the complementary arc is taken.
        CIRL copy = *c;
        copy.end = AngleAt(*c, crossings[0]);
        copy.start = AngleAt(*c, crossings[1]);
        if (MidpointInside(copy, cell)) {
            *c = copy;
        } else {
            c->start = copy.end;
            c->end = copy.start;
        }
    }
    return true;
}

// A figure in the background's colour would not show, so it changes colour. The figure is taken by
// value, and the caller's own stays as it was.
template <typename R>
R InColour(R figure, COLORREF background, COLORREF replacement) {
    if (static_cast<COLORREF>(figure.header.colour) == background) {
        figure.header.colour = static_cast<int32_t>(replacement);
    }
    return figure;
}

}  // namespace

std::string Name(int n) { return "cvl_mark_" + std::to_string(n); }

int KindOf(const std::string& name) {
    // The whole name must match: "cvl_mark_3" gives 272 - 1 + 3 = 274, while "cvl_mark_03" gives
    // 0.
    for (int n = 1; n <= kPatterns; ++n) {
        if (name == Name(n)) return kFirstKind - 1 + n;
    }
    return 0;
}

std::string PicturePath(const std::string& name) { return library_preview::PartDrawingPath(name + ".zem"); }

part_drawing::Box Extent(const part_drawing::Figures& f) {
    Bounds b;
    for (const PTDT& p : f.points) b.Take(p.x, p.y);
    for (const LINE& l : f.lines) {
        b.Take(l.x1, l.y1);
        b.Take(l.x2, l.y2);
    }
    for (const CIRL& c : f.circles) CircleSamples(c, &b);
    return part_drawing::Box{b.min_x, b.min_y, b.max_x, b.max_y, !b.any};
}

int DrawPatternPreview(CDC* dc, const std::string& name, const RECT& cell, COLORREF background,
                       COLORREF replacement) {
    return DrawPicture(dc, PicturePath(name), cell, background, replacement);
}

int DrawPicture(CDC* dc, const std::string& path, const RECT& cell, COLORREF background, COLORREF replacement) {
    if (dc == nullptr) return 0;
    part_drawing::Figures f;
    if (!part_drawing::Read(path, part_drawing::kPoints | part_drawing::kLines | part_drawing::kCircles,
                            &f)) {
        return 0;
    }
    part_drawing::MirrorY(&f);
    const part_drawing::Box box = Extent(f);
    const double width = box.right - box.left, height = box.bottom - box.top;
    // No extent one way: nothing to fit the picture by.
    if (box.empty || !(width > 0) || !(height > 0)) return 0;
    const double cx = (cell.left + cell.right) / 2.0, cy = (cell.top + cell.bottom) / 2.0;
    const double dx = cx - (box.left + box.right) / 2, dy = cy - (box.top + box.bottom) / 2;
    const double fx = (cell.right - cell.left) / width, fy = (cell.bottom - cell.top) / height;
    // The tighter direction decides, which keeps the proportions. A 200 x 100 picture in a 100 x
    // 80 cell has ratios 0.5 and 0.8, so the factor is 0.45 and it is drawn 90 x 45.
    const double factor = (fx >= fy ? fy : fx) * kFit;
    // Moved by (dx, dy), then scaled about the cell's centre. The records'
    // fields are packed: read and written by value.
    const auto place = [&](double x, double y) {
        return DPT{cx + (x + dx - cx) * factor, cy + (y + dy - cy) * factor};
    };
    const DPT a{static_cast<double>(cell.left), static_cast<double>(cell.top)};
    const DPT b{static_cast<double>(cell.right), static_cast<double>(cell.bottom)};
    CDraw draw(dc);
    for (PTDT p : f.points) {
        const DPT at = place(p.x, p.y);
        p.x = at.x;
        p.y = at.y;
        if (IsInsidePoint(&a, &b, &p) != 1) continue;
        p = InColour(p, background, replacement);
        draw.Point(&p);
    }
    for (LINE l : f.lines) {
        const DPT a1 = place(l.x1, l.y1), a2 = place(l.x2, l.y2);
        l.x1 = a1.x;
        l.y1 = a1.y;
        l.x2 = a2.x;
        l.y2 = a2.y;
        // The record carries its length beside its ends, so both are scaled together.
        l.length *= factor;
        if (IsRectLine(&a, &b, &l) != 1) continue;
        l = InColour(l, background, replacement);
        draw.Line(&l);
    }
    for (CIRL c : f.circles) {
        const DPT at = place(c.x, c.y);
        c.x = at.x;
        c.y = at.y;
        c.radius *= factor;
        // ClipCircle alters the angles, so it works on the loop's copy and after the radius and
        // centre are in client coordinates.
        if (IsRectCircle(&a, &b, &c) != 1 || !ClipCircle(&c, cell)) continue;
        c = InColour(c, background, replacement);
        draw.Circle(&c);
    }
    // 1 means the picture was read and fitted, even when the tests above left out every figure.
    return 1;
}

}  // namespace earth_pattern
