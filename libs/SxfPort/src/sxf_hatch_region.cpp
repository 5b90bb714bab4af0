// The region tests of the hatch pattern generators: the extent box of the
// hatch being expanded, the point-in-region test, the midpoint test of a
// piece, the crossings of a line with the boundary, and whether two loops
// of a finished hatching cross.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "SxfPort/SxfPortBase.h"
#include "geomkit/geometry.h"
#include "sxf_hatch_internal.h"

using namespace sxfhatch;

namespace {

// The lines and arcs of loop k (1-based) of a loop table, clamped to the
// boundary's counts so that a damaged table never reaches past an array.
struct LoopRange {
    int32_t firstLine, endLine, firstArc, endArc;
};

LoopRange LoopOf(const P_FRM& loops, int k, int32_t lines, int32_t arcs) {
    const auto clamp = [](int32_t v, int32_t n) { return std::max<int32_t>(0, std::min(v, n)); };
    LoopRange r;
    r.firstLine = clamp(loops.line_marks[k - 1], lines);
    r.endLine = std::max(r.firstLine, clamp(loops.line_marks[k], lines));
    r.firstArc = clamp(loops.arc_marks[k - 1], arcs);
    r.endArc = std::max(r.firstArc, clamp(loops.arc_marks[k], arcs));
    return r;
}

void Widen(double x, double y, double* minX, double* maxY, double* maxX, double* minY) {
    *minX = std::min(*minX, x);
    *maxX = std::max(*maxX, x);
    *minY = std::min(*minY, y);
    *maxY = std::max(*maxY, y);
}

}  // namespace

int CSxfPortBase::SetRegion(HATCH* r) {
    regionLoops_ = &r->loops;
    regionLineCount_ = r->boundary_lines ? std::max<int32_t>(0, int32_t{r->boundary_line_count}) : 0;
    regionArcCount_ = r->boundary_circles ? std::max<int32_t>(0, int32_t{r->boundary_circle_count}) : 0;
    regionLines_ = r->boundary_lines;
    regionArcs_ = r->boundary_circles;
    patternPoints_ = patternLines_ = patternCircles_ = patternEllipses_ = 0;

    // A hatch without boundary figures gets an empty box at the origin, not
    // the box of the hatch before it: nothing is then inside.
    double minX = 0, maxY = 0, maxX = 0, minY = 0;
    if (regionLineCount_ > 0) {
        minX = maxX = regionLines_[0].x1;
        minY = maxY = regionLines_[0].y1;
    } else if (regionArcCount_ > 0) {
        DPT s{};
        GetCircleSpt(&regionArcs_[0], &s);
        minX = maxX = s.x;
        minY = maxY = s.y;
    }
    for (int32_t i = 0; i < regionLineCount_; ++i) {
        const LINE& l = regionLines_[i];
        Widen(l.x1, l.y1, &minX, &maxY, &maxX, &minY);
        Widen(l.x2, l.y2, &minX, &maxY, &maxX, &minY);
    }
    // An arc widens the box by five points along it, and by the circle's
    // extreme points where the walk passes the angles 0, π/2, π and 3π/2.
    for (int32_t i = 0; i < regionArcCount_; ++i) {
        const CIRL& c = regionArcs_[i];
        const double cx = c.x, cy = c.y, radius = c.radius;
        double s = c.start - std::floor(c.start / kTwoPi) * kTwoPi;
        double e = c.end - std::floor(c.end / kTwoPi) * kTwoPi;
        if (std::fabs(c.start * 180.0 / kPi - c.end * 180.0 / kPi) <= 0.001) s = e = 0;
        if (s > kPi) s -= kTwoPi;
        if (e > kPi) e -= kTwoPi;
        if (e <= s) e += kTwoPi;
        const double step = std::fabs(e - s) / 4.0;
        double previous = s;
        for (int k = 0; k <= 4; ++k) {
            const double theta = s + k * step;
            double x = cx + radius * std::cos(theta);
            double y = cy + radius * std::sin(theta);
            if (previous < 0 && 0 <= theta) x = cx + radius;
            if (previous < kHalfPi && kHalfPi <= theta) y = cy + radius;
            if (previous < kPi && kPi <= theta) x = cx - radius;
            if (previous < kThreeHalfPi && kThreeHalfPi <= theta) y = cy - radius;
            Widen(x, y, &minX, &maxY, &maxX, &minY);
            previous = theta;
        }
    }
    minX_ = minX;
    maxY_ = maxY;
    maxX_ = maxX;
    minY_ = minY;
    return 1;
}

int CSxfPortBase::InsideRegion(DPT* p) {
    for (int32_t i = 0; i < regionLineCount_; ++i)
        if (PtOnLine(p, &regionLines_[i]) != 0) return 1;
    for (int32_t i = 0; i < regionArcCount_; ++i)
        if (PtOnCircle(p, &regionArcs_[i]) != 0) return 1;
    return InsideRegion2(p);
}

int CSxfPortBase::InsideRegion2(DPT* p) {
    const double c = 2.0 * Diagonal(minX_, maxY_, maxX_, minY_);
    for (int axis = 0; axis < 2; ++axis) {
        LINE test;
        std::memset(&test, 0, sizeof test);
        if (axis == 0) {
            test.x1 = p->x - c, test.y1 = p->y, test.x2 = p->x + c, test.y2 = p->y;
        } else {
            test.x1 = p->x, test.y1 = p->y - c, test.x2 = p->x, test.y2 = p->y + c;
        }
        std::vector<DPT>& points = crossings_;
        points.clear();
        const auto collect = [&points](const DPT& q) {
            for (const DPT& held : points)
                if (SamePoint(&held, &q)) return;
            points.push_back(q);
        };
        DPT found[6];
        for (int32_t i = 0; i < regionLineCount_; ++i)
            if (PtCrsLineLine(&test, &regionLines_[i], found) != 0) collect(found[0]);
        for (int32_t i = 0; i < regionArcCount_; ++i) {
            const int n = std::min(6, std::max(0, static_cast<int>(PtCrsLineCircle(&test, &regionArcs_[i], found))));
            for (int k = 0; k < n; ++k) collect(found[k]);
        }
        if (points.size() < 2) return 0;
        const auto along = [axis](const DPT& q) { return axis == 0 ? q.x : q.y; };
        // Ties in the order are settled by the other coordinate, so that the
        // order never depends on the sort.
        std::sort(points.begin(), points.end(), [axis](const DPT& a, const DPT& b) {
            const double pa = axis == 0 ? a.x : a.y, pb = axis == 0 ? b.x : b.y;
            const double qa = axis == 0 ? a.y : a.x, qb = axis == 0 ? b.y : b.x;
            return pa < pb || (pa == pb && qa < qb);
        });
        const double at = along(*p);
        if (at < along(points.front()) || at > along(points.back())) return 0;
        // Segments between crossings alternate inside and outside; a stretch
        // that runs along a boundary edge before any other is passed over.
        int e = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            LINE segment;
            std::memset(&segment, 0, sizeof segment);
            segment.x1 = points[i].x, segment.y1 = points[i].y;
            segment.x2 = points[i + 1].x, segment.y2 = points[i + 1].y;
            bool onBoundary = false;
            for (int32_t k = 0; k < regionLineCount_ && !onBoundary; ++k)
                onBoundary = SameLine(&segment, &regionLines_[k]) != 0;
            if (onBoundary && e == 0) continue;
            ++e;
            if (e % 2 == 0 && along(points[i]) <= at && at <= along(points[i + 1])) return 0;
        }
    }
    return 1;
}

int CSxfPortBase::EffectiveArea(DPT* a, DPT* b) {
    DPT middle{(a->x + b->x) / 2.0, (a->y + b->y) / 2.0};
    return InsideRegion(&middle);
}

int CSxfPortBase::GetCrsPoint(LINE* line, DPT* out, int max) {
    line->length = std::hypot(line->x2 - line->x1, line->y2 - line->y1);
    if (max <= 0) return 0;
    const size_t limit = static_cast<size_t>(max);
    std::vector<DPT>& held = crossings_;
    held.clear();
    DPT found[6];
    for (int32_t i = 0; i < regionLineCount_; ++i)
        if (PtCrsLineLine(line, &regionLines_[i], found) != 0 && held.size() + 1 < limit) held.push_back(found[0]);
    for (int32_t i = 0; i < regionArcCount_; ++i) {
        const CIRL* arc = &regionArcs_[i];
        const int c = PtCrsLineCircle(line, arc, found);
        if (c == 0 || held.size() + 1 >= limit) continue;
        if (PtOnCircle(&found[0], arc) != 0) {
            held.push_back(found[0]);
            if (c == 1) continue;
        }
        if (c >= 2 && PtOnCircle(&found[1], arc) != 0) held.push_back(found[1]);
    }
    // Nearest first, each place once when two figures gave bit-for-bit the
    // same point; among equal distances the point held last. Sorting once
    // gives the order the repeated search for the nearest would.
    const DPT start = Start(*line);
    std::vector<std::pair<double, size_t>>& order = crossingOrder_;
    order.clear();
    for (size_t i = 0; i < held.size(); ++i)
        order.push_back({std::hypot(held[i].x - start.x, held[i].y - start.y), i});
    std::sort(order.begin(), order.end(), [](const std::pair<double, size_t>& a, const std::pair<double, size_t>& b) {
        return a.first < b.first || (a.first == b.first && a.second > b.second);
    });
    std::vector<DPT>& output = crossingsOut_;
    output.clear();
    std::vector<double> distances;
    const auto sameBits = [](const DPT& a, const DPT& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const auto& [d, i] : order) {
        if (!(d <= line->length)) break;
        // A point bit-for-bit equal to one given has the same distance, so
        // only the points given at this distance need comparing.
        bool given = false;
        for (size_t k = output.size(); k > 0 && distances[k - 1] == d && !given; --k)
            given = sameBits(output[k - 1], held[i]);
        if (given) continue;
        output.push_back(held[i]);
        distances.push_back(d);
    }
    std::copy(output.begin(), output.end(), out);
    return static_cast<int>(output.size());
}

int CSxfPortBase::CrossedFrame(HATCH* r) {
    const int32_t lines = r->boundary_lines ? std::max<int32_t>(0, int32_t{r->boundary_line_count}) : 0;
    const int32_t arcs = r->boundary_circles ? std::max<int32_t>(0, int32_t{r->boundary_circle_count}) : 0;
    const int loops = std::min<int>(r->loops.loop_count, 49);
    for (int i = 1; i <= loops; ++i) {
        const LoopRange a = LoopOf(r->loops, i, lines, arcs);
        for (int j = 1; j <= loops; ++j) {
            if (i == j) continue;
            const LoopRange b = LoopOf(r->loops, j, lines, arcs);
            for (int32_t k = a.firstLine; k < a.endLine; ++k) {
                const LINE* K = &r->boundary_lines[k];
                const DPT ks = Start(*K), ke = End(*K);
                // A meeting that is not one of K's own end points is a
                // crossing. Only the points met are compared: an absent
                // second point taken as (0, 0) would hide the crossings of
                // a line that ends at the origin.
                const auto crosses = [&ks, &ke](int met, DPT* at) {
                    if (met == 0) return false;
                    int m = SamePoint(&at[0], &ks) + SamePoint(&at[0], &ke);
                    if (met >= 2) m += SamePoint(&at[1], &ks) + SamePoint(&at[1], &ke);
                    return m < met;
                };
                for (int32_t m = b.firstLine; m < b.endLine; ++m) {
                    DPT at[6] = {};
                    if (crosses(PtCrsLineLine(K, &r->boundary_lines[m], at), at)) return 1;
                }
                for (int32_t m = b.firstArc; m < b.endArc; ++m) {
                    DPT at[6] = {};
                    if (crosses(PtCrsLineCircle(K, &r->boundary_circles[m], at), at)) return 1;
                }
            }
        }
    }
    return 0;
}
