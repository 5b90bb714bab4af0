// The two tile hatches: the running bond of brick courses (kind 130) and
// the 45-degree overlapped weave (kind 140). Both lay short segments over
// the region's extent box row after row and keep their pieces inside the
// region.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "SxfPort/SxfPortBase.h"
#include "geomkit/geometry.h"
#include "sxf_hatch_internal.h"

using namespace sxfhatch;

namespace {

double HeadDouble(const HATCH* r, size_t offset) {
    double v = 0;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&r->head) + offset, sizeof v);
    return v;
}

// The head angle, but 0 when it stands straight up or down.
double TileAngle(double theta) { return std::fabs(std::sin(theta)) == 1.0 ? 0.0 : theta; }

// The row direction u, the row-to-row direction n and the corner the rows
// start from.
struct Frame {
    double uc, us, nc, ns;
    DPT corner;
};

Frame FrameOf(double theta, double minX, double maxY, double minY) {
    Frame f;
    f.uc = std::cos(theta);
    f.us = std::sin(theta);
    const double n = f.us >= 0 ? theta - kHalfPi : theta + kHalfPi;
    f.nc = std::cos(n);
    f.ns = std::sin(n);
    f.corner = DPT{minX, f.us >= 0 ? maxY : minY};
    return f;
}

LINE SegmentOf(const DPT& a, const DPT& b) {
    H_FIG header;
    std::memset(&header, 0, sizeof header);
    return Segment(header, a, b);
}

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!Finite(v)) return false;
    return true;
}

}  // namespace

int CSxfPortBase::CutTile(LINE* segment) {
    if (patternRefused_ || dlg.goOn == 0) return 0;
    if (++tileSegments_ > kMaxPatternLines) return RefusePattern();
    if (CheckMessage() == 0) return 0;
    // A segment wholly outside the box (beyond the boundary's own
    // tolerance) has no piece inside.
    const double margin = 0.2;
    DPT S = Start(*segment), E = End(*segment);
    if (std::max(S.x, E.x) < minX_ - margin || std::min(S.x, E.x) > maxX_ + margin ||
        std::max(S.y, E.y) < minY_ - margin || std::min(S.y, E.y) > maxY_ + margin)
        return 1;
    int P = InsideRegion(&S) != 0 ? 1 : 0;
    int Q = InsideRegion(&E) != 0 ? 1 : 0;
    DPT X[50];
    const int r = GetCrsPoint(segment, X, 50);
    if (r == 0 && P == 0 && Q == 0) return 1;
    // An end on the boundary is a crossing already: it is not listed twice.
    for (int i = 0; i < r && (P == 1 || Q == 1); ++i) {
        if (SamePoint(&X[i], &S)) P = 0;
        if (SamePoint(&X[i], &E)) Q = 0;
    }
    DPT cut[52];
    int n = 0;
    if (r > 0) {
        if (P == 1) cut[n++] = S;
        for (int i = 0; i < r; ++i) cut[n++] = X[i];
        if (Q == 1) cut[n++] = E;
    } else if (P == 1 && Q == 1) {
        cut[n++] = S;
        cut[n++] = E;
    }
    for (int i = 0; i + 1 < n; i += 2) {
        LINE piece = SegmentOf(cut[i], cut[i + 1]);
        if (!MakeLine(&piece)) return 0;
    }
    return 1;
}

int CSxfPortBase::Sym1Pattern(HATCH* r) {
    const double W = HeadDouble(r, 66), V = HeadDouble(r, 74);
    const double G1 = HeadDouble(r, 82), G2 = HeadDouble(r, 90);
    const double theta = TileAngle(HeadDouble(r, 98));
    if (!(W > 0) || !(V > 0)) {
        RefusePattern();
        return 1;
    }
    return Sym1Pattern(G2, G1, theta, G2, G1, 2.0 * V, 2.0 * W);
}

int CSxfPortBase::Sym1Pattern(double a, double b, double theta, double d, double e, double f, double x) {
    const double D = Diagonal(minX_, maxY_, maxX_, minY_);
    const Frame fr = FrameOf(theta, minX_, maxY_, minY_);
    // Every loop below must step forward and its rows must leave the box
    // to the right: otherwise the pattern is refused, as is one that would
    // lay too many segments.
    const double brick = f + d, course = x / 2.0, joint = x + e;
    if (!AllFinite({a, b, theta, d, e, f, x, D}) || !(brick > 0) || !(course > 0) || !(course + e > 0) ||
        !(joint > 0) || !(fr.uc > 0)) {
        RefusePattern();
        return 1;
    }
    const double perRow = (D + brick + std::fabs(a) + 0.05) / (brick * fr.uc) + 2.0;
    const double courses = D / std::min(course, course + e) + 2.0;
    const double joints = 2.0 * ((D + brick) / brick + 2.0) * ((D + joint) / joint + 2.0);
    if (perRow * courses + joints > kMaxPatternLines) {
        RefusePattern();
        return 1;
    }
    const int32_t first = patternLines_;
    tileSegments_ = 0;

    const DPT O{fr.corner.x + b * fr.nc - (f + d - a + 0.05) * fr.uc,
                fr.corner.y + b * fr.ns - (f + d - a + 0.05) * fr.us};
    const auto rightOfBox = [this](const LINE& l) { return l.x1 > maxX_ && l.x2 > maxX_; };

    // Course lines, one brick after another along each course.
    LINE T = SegmentOf(O, DPT{O.x + f * fr.uc, O.y + f * fr.us});
    LINE previous = T;
    int K = 0;
    double A = 0, M = 0;
    for (;;) {
        if (rightOfBox(previous)) {
            const double step = K % 2 == 0 ? course + e : course;
            Move(&T, step, fr.nc, fr.ns);
            A += step;
            if (!(D > A)) break;
            M = -(f + d);
            ++K;
        }
        M += f + d;
        LINE segment = T;
        Move(&segment, M, fr.uc, fr.us);
        previous = segment;
        if (!CutTile(&segment)) break;
    }

    // Head joints: the first pass in the courses that start at O's course
    // line, the second in those between, half a brick along.
    if (!patternRefused_ && dlg.goOn != 0) {
        const DPT j0{O.x + f * fr.uc + e * fr.nc, O.y + f * fr.us + e * fr.ns};
        LINE J = SegmentOf(j0, DPT{j0.x + course * fr.nc, j0.y + course * fr.ns});
        const LINE J0 = J;
        const bool downwards = fr.ns < 0;
        const auto beyondBox = [this, downwards](const LINE& l) {
            return downwards ? (l.y1 < minY_ && l.y2 < minY_) : (l.y1 > maxY_ && l.y2 > maxY_);
        };
        double B = 0;
        M = -(x + e);
        int pass = 0;
        previous = J;
        for (;;) {
            if (beyondBox(previous)) {
                if (!(D > B)) {
                    if (pass == 1) break;
                    pass = 1;
                    B = 0;
                    J = J0;
                }
                Move(&J, f + d, fr.uc, fr.us);
                if (B == 0 && pass == 0) Move(&J, -f / 2.0, fr.uc, fr.us);
                if (B == 0 && pass == 1) Move(&J, x / 2.0, fr.nc, fr.ns);
                B += f + d;
                M = -(x + e);
            }
            M += x + e;
            LINE segment = J;
            Move(&segment, M, fr.nc, fr.ns);
            previous = segment;
            if (!CutTile(&segment)) break;
        }
    }
    if (patternRefused_) patternLines_ = first;
    return 1;
}

int CSxfPortBase::Sym2Pattern(HATCH* r) {
    const double s = HeadDouble(r, 66);
    const double G1 = HeadDouble(r, 82), G2 = HeadDouble(r, 90);
    const double theta = TileAngle(HeadDouble(r, 98));
    const double h = s * std::cos(kQuarterPi), v = s * std::sin(kQuarterPi);
    const double D = Diagonal(minX_, maxY_, maxX_, minY_);
    const Frame fr = FrameOf(theta, minX_, maxY_, minY_);
    const double along = 4.0 * h + G2, across = G1 + 4.0 * v;
    // The lattice must step forward both ways, its rows must leave the box
    // to the right and move down past it; a lattice that would lay too
    // many segments is refused too.
    if (!AllFinite({s, G1, G2, theta, D}) || !(s > 0) || !(along > 0) || !(across > 0) || !(fr.uc > 0) ||
        !(fr.ns < 0)) {
        RefusePattern();
        return 1;
    }
    const double rows = (D + std::fabs(G1) + 4.0 * v) / (across * -fr.ns) + 2.0;
    const double perRow = (D + 4.0 * h + 0.05) / (along * fr.uc) + 2.0;
    if (7.0 * rows * perRow > kMaxPatternLines) {
        RefusePattern();
        return 1;
    }
    const int32_t first = patternLines_;
    tileSegments_ = 0;

    const DPT P0{fr.corner.x + G1 * fr.nc - (4.0 * h + 0.05) * fr.uc,
                 fr.corner.y + G1 * fr.ns - (4.0 * h + 0.05) * fr.us};
    const auto at = [&P0](double dx, double dy) { return DPT{P0.x + dx, P0.y + dy}; };
    const LINE motif[7] = {
        SegmentOf(P0, DPT{P0.x + s * std::cos(theta + kQuarterPi), P0.y + s * std::sin(theta + kQuarterPi)}),
        SegmentOf(at(2 * h, 0), at(0, 2 * v)),
        SegmentOf(at(0, 2 * v), at(2 * h, 4 * v)),
        SegmentOf(at(h, 3 * v), at(4 * h, 0)),
        SegmentOf(at(3 * h, v), at(4 * h, 2 * v)),
        SegmentOf(at(2 * h, 4 * v), at(3 * h, 3 * v)),
        SegmentOf(at(3 * h, 3 * v), at(4 * h, 3 * v + h)),
    };
    for (const LINE& m : motif) {
        LINE segment = m;
        SymPattern(&segment, theta, G2, G1, 4.0 * h, 4.0 * v);
        if (patternRefused_ || dlg.goOn == 0) break;
    }
    if (patternRefused_) patternLines_ = first;
    return 1;
}

int CSxfPortBase::SymPattern(LINE* segment, double theta, double a, double b, double c, double d) {
    const Frame fr = FrameOf(theta, minX_, maxY_, minY_);
    if (!(c + a > 0) || !(b + d > 0) || !(fr.uc > 0) || !(fr.ns < 0)) return RefusePattern(), 1;
    LINE T = *segment;
    LINE current = *segment;
    LINE previous = *segment;
    const auto right = [this](const LINE& l) { return l.x1 > maxX_ && l.x2 > maxX_; };
    const auto below = [this](const LINE& l) { return l.y1 < minY_ && l.y2 < minY_; };
    for (;;) {
        if (right(previous) && below(previous)) return 1;
        if (right(previous)) {
            Move(&T, b + d, fr.nc, fr.ns);
            current = T;
        }
        Move(&current, c + a, fr.uc, fr.us);
        previous = current;
        if (!CutTile(&current)) return 1;
    }
}
