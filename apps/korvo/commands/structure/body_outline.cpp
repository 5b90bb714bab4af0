#include "structure/body_outline.h"

#include <cmath>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "geomkit/geometry.h"
#include "math/pi.h"

namespace body_outline {

namespace {

constexpr double kQuarterTurn = korvo_math::kPi / 2;
// Below this sine two edge directions count as one line.
constexpr double kParallelSine = 1e-9;
// Two points closer than this are one (the closing tolerance).
constexpr double kSamePointTolerance = 0.08;

DPT Start(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT End(const LINE& l) { return DPT{l.x2, l.y2}; }

bool Finite(const DPT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool Same(const DPT& a, const DPT& b) { return SamePoint(&a, &b) != 0; }

// Edge `edge` moved by `finish` to its left, or to its right when the left
// puts its midpoint outside the outline (the right is taken untested).
LINE Inset(const LINE& edge, double finish, const FRM_KTI& outline) {
    const DPT s = Start(edge), e = End(edge);
    const double theta = std::atan2(e.y - s.y, e.x - s.x);
    const double nx = std::cos(theta + kQuarterTurn) * finish;
    const double ny = std::sin(theta + kQuarterTurn) * finish;
    LINE out{};
    out.x1 = s.x + nx;
    out.y1 = s.y + ny;
    out.x2 = e.x + nx;
    out.y2 = e.y + ny;
    const DPT mid{(out.x1 + out.x2) / 2, (out.y1 + out.y2) / 2};
    CBundleObject bundle;
    if (bundle.PtInsideFrame(&mid, &outline) == 0) {
        out.x1 = s.x - nx;
        out.y1 = s.y - ny;
        out.x2 = e.x - nx;
        out.y2 = e.y - ny;
    }
    return out;
}

// Where the unbounded lines a and b cross. Lines of one direction meet only
// when they are one line (two edges on a straight run), at a's end, which is
// b's start. The crossing is solved exactly rather than through the
// tolerant segment crossing: at a shallow corner the end of one inset
// segment lies within the tolerance of the other and would be taken for
// the corner.
bool Crossing(const LINE& a, const LINE& b, DPT* out) {
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1, bx = b.x2 - b.x1, by = b.y2 - b.y1;
    const double cross = ax * by - ay * bx;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (std::fabs(cross) <= kParallelSine * la * lb) {
        const DPT a_end = End(a), b_start = Start(b);
        // b's start off a's line: parallel lines that never meet.
        const double off = std::fabs(ax * (b_start.y - a.y1) - ay * (b_start.x - a.x1)) / la;
        if (!(off <= kSamePointTolerance)) return false;
        *out = DPT{(a_end.x + b_start.x) / 2, (a_end.y + b_start.y) / 2};
        return Finite(*out);
    }
    const double t = ((b.x1 - a.x1) * by - (b.y1 - a.y1) * bx) / cross;
    *out = DPT{a.x1 + t * ax, a.y1 + t * ay};
    return Finite(*out);
}

}  // namespace

Vertex CheckVertex(int32_t in_progress, const DPT& first, const DPT& start, const DPT& vertex) {
    if (Same(vertex, start)) return Vertex::kOnPrevious;
    if (Same(vertex, first)) {
        return in_progress < 0 || in_progress >= kMaxEdges ? Vertex::kTooManyEdges : Vertex::kCloses;
    }
    // The segment fixed here still needs a closing edge after it.
    if (in_progress < 0 || in_progress >= kMaxEdges - 1) return Vertex::kTooManyEdges;
    return Vertex::kTaken;
}

Fault BodyCorners(const LINE* edges, int32_t m, double finish, DPT* corners) {
    if (m < 3) return Fault::kTooFewEdges;
    if (m > kMaxEdges) return Fault::kTooManyEdges;
    if (!std::isfinite(finish)) return Fault::kNoCorner;
    LINE finish_lines[kMaxEdges];
    for (int32_t i = 0; i < m; ++i) {
        finish_lines[i] = edges[i];
        if (!Finite(Start(edges[i])) || !Finite(End(edges[i]))) return Fault::kNoCorner;
        if (Same(Start(edges[i]), End(edges[i]))) return Fault::kZeroEdge;
    }
    for (int32_t i = 0; i < m; ++i) {
        const LINE& a = edges[i];
        const LINE& b = edges[(i + 1) % m];
        const double ax = a.x2 - a.x1, ay = a.y2 - a.y1, bx = b.x2 - b.x1, by = b.y2 - b.y1;
        const double sine = (ax * by - ay * bx) / (std::hypot(ax, ay) * std::hypot(bx, by));
        if (std::fabs(sine) <= kParallelSine && ax * bx + ay * by < 0) return Fault::kTurnsBack;
    }
    const FRM_KTI outline{m, 0, finish_lines, nullptr};
    LINE inset[kMaxEdges];
    for (int32_t i = 0; i < m; ++i) inset[i] = Inset(edges[i], finish, outline);
    for (int32_t i = 0; i < m; ++i) {
        const int32_t j = (i + 1) % m;
        if (!Crossing(inset[i], inset[j], &corners[j])) return Fault::kNoCorner;
    }
    return Fault::kNone;
}

Fault CheckClose(const LINE* edges, int32_t m, double finish) {
    DPT corners[kMaxEdges];
    return BodyCorners(edges, m, finish, corners);
}

Fault MakeBodyRecord(const KUTAI_HEAD& head, const H_FIG& body_pen, const LINE* edges, int32_t m,
                     BodyRecord* out) {
    std::memset(static_cast<void*>(out), 0, sizeof(BodyRecord));
    const double finish = head.finish;
    DPT corners[kMaxEdges];
    const Fault fault = BodyCorners(edges, m, finish, corners);
    if (fault != Fault::kNone) return fault;

    H_FIG pen = body_pen;
    pen.line_width = 1;
    KUTAI& r = out->record;
    r.head = head;
    for (int32_t i = 0; i < m; ++i) {
        LINE body{};
        body.header = pen;
        body.x1 = corners[i].x;
        body.y1 = corners[i].y;
        body.x2 = corners[(i + 1) % m].x;
        body.y2 = corners[(i + 1) % m].y;
        out->body_lines[i] = body;
        out->finish_lines[i] = edges[i];
        r.lines[i] = body;
        r.lines[m + i] = edges[i];
    }
    r.frames[0] = FRM_KTI{m, 0, out->body_lines, nullptr};
    r.frames[1] = FRM_KTI{m, 0, out->finish_lines, nullptr};
    r.line_count = 2 * m;
    r.circle_count = 0;
    return Fault::kNone;
}

}  // namespace body_outline
