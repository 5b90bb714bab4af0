// The plotter's arrow marks of dimensions, bar dimensions, labels and
// balloons, and circles of groups scaled unevenly.
#include <cmath>

#include "plotter_driver.h"
#include "math/pi.h"

namespace {

// The full turn and the degree step of PlotCircle are both derived from this one value.
constexpr double kPi = korvo_math::kPiExact;

enum class Mark { kNone, kTriangle, kQuadrilateral, kDot };

// Several codes share a shape: 1 and 6 fill a triangle, 2 and 5 a quadrilateral, 3 and 7 a dot.
// Any other code, 0 among them, gives kNone and draws no filled mark.
Mark MarkOf(uint8_t kind) {
    switch (kind) {
        case 1:
        case 6: return Mark::kTriangle;
        case 2:
        case 5: return Mark::kQuadrilateral;
        case 3:
        case 7: return Mark::kDot;
        default: return Mark::kNone;
    }
}

// Ends of neighbouring lines may differ by rounding, so a distance up to 0.08 in the lines' own
// units counts as one corner.
bool SamePoint(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y) <= 0.08; }

DPT Start(const LINE& l) { return {l.x1, l.y1}; }
DPT End(const LINE& l) { return {l.x2, l.y2}; }

// The first line's ends and, as third vertex, the last end of `others`
// that is neither of them.
void Triangle(std::string& out, const LINE& first, const LINE* const* others, int count) {
    DPT corners[3] = {Start(first), End(first), Start(first)};
    bool found = false;
    for (int i = 0; i < count; ++i) {
        // Both ends are tried because the other sides may run in either direction. With a first
        // line from (0,0) to (10,0) and another from (10,0) to (5,8), the shared end is passed
        // over and (5,8) becomes the third vertex.
        for (const DPT& p : {Start(*others[i]), End(*others[i])}) {
            if (!SamePoint(p, corners[0]) && !SamePoint(p, corners[1])) {
                corners[2] = p;
                found = true;
            }
        }
    }
    // Without a third vertex there is no triangle to fill.
    if (found) CPlotterDriver::FillPolygon(out, corners, 3);
}

void Quadrilateral(std::string& out, const LINE& a, const LINE& b) {
    // The two lines are opposite sides, joined from the end of `a` to the start of `b`. They must
    // follow the outline in the same turning sense, or the polygon crosses itself.
    const DPT corners[4] = {Start(a), End(a), Start(b), End(b)};
    CPlotterDriver::FillPolygon(out, corners, 4);
}

}  // namespace

// The three indices name lines in `lines`; the kind decides which of them are used. A dot adds
// nothing here, since the callers draw it from the record's points.
void CPlotterDriver::FilledMark(std::string& out, uint8_t kind, const LINE* lines, int count, int triangle,
                                int quadFirst, int quadSecond) {
    const Mark mark = MarkOf(kind);
    if (mark == Mark::kTriangle && triangle + 2 < count) {
        const LINE* others[2] = {&lines[triangle + 1], &lines[triangle + 2]};
        Triangle(out, lines[triangle], others, 2);
    } else if (mark == Mark::kQuadrilateral && quadFirst < count && quadSecond < count) {
        Quadrilateral(out, lines[quadFirst], lines[quadSecond]);
    }
}

int CPlotterDriver::PlotMeasureArrows(std::string& out, MEASURE& measure) const {
    const size_t before = out.size();
    // `k` is the index of the first arrow line, after the dimension's other lines: 0 for kind 507,
    // 2 for 503 to 506, 4 for the rest.
    const int k = measure.kind == 507 ? 0 : (measure.kind >= 503 && measure.kind <= 506) ? 2 : 4;
    // Kind 503 has no second mark. The zero is written into the caller's record and stays there
    // after the call.
    if (measure.kind == 503) measure.arrow_kind2 = 0;
    const int lines = std::min(static_cast<int>(measure.line_count), kMeasureLines);
    FilledMark(out, measure.arrow_kind1, measure.lines, lines, k, k, k + 2);
    FilledMark(out, measure.arrow_kind2, measure.lines, lines, k + 3, k + 4, k + 6);
    const int points = std::min(static_cast<int>(measure.point_count), kMeasurePoints);
    if (MarkOf(measure.arrow_kind1) == Mark::kDot && points > 0) PlotPoint(out, measure.points[0]);
    if (MarkOf(measure.arrow_kind2) == Mark::kDot && points > 1) PlotPoint(out, measure.points[1]);
    // The result is the number of bytes added, so a dimension without filled marks answers 0 and
    // the caller sends nothing.
    return static_cast<int>(out.size() - before);
}

int CPlotterDriver::PlotRebarDimArrows(std::string& out, const RCBMSR& dimension) const {
    const size_t before = out.size();
    const int lines = std::min(static_cast<int>(dimension.line_count), kBarDimLines);
    FilledMark(out, dimension.arrow_kind1, dimension.lines, lines, 3, 3, 5);
    FilledMark(out, dimension.arrow_kind1, dimension.lines, lines, 6, 7, 9);
    if (MarkOf(dimension.arrow_kind1) == Mark::kDot) {
        const int points = std::min(static_cast<int>(dimension.point_count), kBarDimPoints);
        for (int i = 0; i < points; ++i) {
            PlotFilledDot(out, {dimension.points[i].x, dimension.points[i].y}, dimension.points[i].size / 2);
        }
    }
    return static_cast<int>(out.size() - before);
}

int CPlotterDriver::PlotLeaderArrow(std::string& out, const ARROW& arrow) const {
    const size_t before = out.size();
    const Mark mark = MarkOf(arrow.kind1);
    const int lines = std::min(static_cast<int>(arrow.line_count), kArrowFigures);
    // The check for three lines protects the read of lines[2], which both the triangle and the
    // quadrilateral use.
    if (mark == Mark::kTriangle && lines >= 3) {
        const LINE* third[1] = {&arrow.lines[2]};
        Triangle(out, arrow.lines[0], third, 1);
    } else if (mark == Mark::kQuadrilateral && lines >= 3) {
        Quadrilateral(out, arrow.lines[0], arrow.lines[2]);
    } else if (mark == Mark::kDot && arrow.point_count >= 1) {
        PlotFilledDot(out, {arrow.points[0].x, arrow.points[0].y}, arrow.points[0].size / 2);
    }
    return static_cast<int>(out.size() - before);
}

int CPlotterDriver::PlotCircle(std::string& out, const CIRL& circle, const GroupScale& group) const {
    // With equal rates the circle stays a circle and goes out as an arc. Otherwise it becomes an
    // ellipse, drawn below as short chords.
    if (group.x_rate == group.y_rate) return PlotArc(out, circle);
    // The rates are divisors below, so a zero rate ends here, as does a radius that is not
    // positive.
    if (!(group.x_rate != 0) || !(group.y_rate != 0) || !(circle.radius > 0)) return 0;
    const DPT pivot{group.origin_x / 2 / group.x_rate, group.origin_y / 2 / group.y_rate};
    // This undoes the group's scaling about the pivot, and `vertex` applies it again. With origin
    // 100 and rate 2 the pivot is 25, a centre at 45 goes back to 35, and 35 maps to 45 again.
    const double cx = pivot.x + (circle.x - pivot.x) / group.x_rate;
    const double cy = pivot.y + (circle.y - pivot.y) / group.y_rate;
    // The radius is divided by the mean of the two rates. A radius of 30 with rates 2 and 1 gives
    // 20, which `vertex` stretches to half-axes of 40 and 20.
    const double r = circle.radius * 2 / (group.x_rate + group.y_rate);
    double s = circle.start, e = circle.end;
    // Equal angles, or angles a full turn apart within 0.001, mean the whole circle. Without this,
    // rounding could leave a tiny sweep instead of a full one.
    if (std::fabs(std::fabs(s - e) - 2 * kPi) <= 0.001 || s == e) {
        s = 0;
        e = 2 * kPi;
    }
    while (e <= s) e += 2 * kPi;
    // One-degree steps, the last one to the end.
    const double degree = kPi / 180;
    // The small subtraction keeps rounding from adding an empty step: a quarter turn gives 90
    // steps, not 91. A sweep of 90.5 degrees gives 91, the last one half a degree long.
    const int steps = std::max(1, static_cast<int>(std::ceil((e - s) / degree - 1e-9)));
    auto vertex = [&](int i) {
        // The last vertex uses `e` itself, so the final chord ends exactly on the end angle.
        const double a = i == steps ? e : s + i * degree;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        return DPT{pivot.x + (x - pivot.x) * group.x_rate, pivot.y + (y - pivot.y) * group.y_rate};
    };
    DPT previous = vertex(0);
    for (int i = 1; i <= steps; ++i) {
        const DPT p = vertex(i);
        LINE line{};
        // Each chord carries the circle's header, so it is plotted with the circle's own
        // attributes.
        line.header = circle.header;
        line.x1 = previous.x;
        line.y1 = previous.y;
        line.x2 = p.x;
        line.y2 = p.y;
        PlotLine(out, line);
        previous = p;
    }
    return 1;
}
