#include "hatch/hatch_generators.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "framelines/framelines.h"
#include "hatch/hatch_clipper.h"
#include "geomkit/geometry.h"

namespace hatch {
namespace {

constexpr int kSweepRoom = 1000;  // crossings kept per swept line: 999
constexpr int kCircleRoom = 10;   // arc pieces per clipped circle
constexpr double kOnEdge = 0.001;

struct V2 {
    double x, y;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(double k, V2 a) { return {k * a.x, k * a.y}; }
V2 Dir(double angle) { return {std::cos(angle), std::sin(angle)}; }
double Dist(V2 a, V2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
V2 FromDpt(const DPT& p) { return {p.x, p.y}; }

LINE MakeLine(const H_FIG& header, V2 a, V2 b) {
    LINE l{};
    l.header = header;
    l.x1 = a.x;
    l.y1 = a.y;
    l.x2 = b.x;
    l.y2 = b.y;
    l.length = Dist(a, b);
    l.angle = std::atan2(b.y - a.y, b.x - a.x);
    return l;
}

CIRL MakeArc(const H_FIG& header, V2 c, double r, double start, double end) {
    CIRL a{};
    a.header = header;
    a.x = c.x;
    a.y = c.y;
    a.radius = r;
    a.start = start;
    a.end = end;
    return a;
}

// The extent of the frame as the sweeps use it.
struct Extent {
    double left, top, right, bottom;
    double diag;
};

Extent ExtentOf(const CFrameLine& frame) {
    Extent e{frame.ext1.x, frame.ext1.y, frame.ext2.x, frame.ext2.y, 0};
    e.diag = std::hypot(e.right - e.left, e.top - e.bottom);
    return e;
}

// The sweep frame of an area kind: the start corner, the unit vector along
// the pattern angle and the sweep direction across it.
struct Sweep {
    V2 corner, u, v;
};

V2 StartCorner(const Extent& e, double angle) {
    const double s = std::sin(angle), c = std::cos(angle);
    if ((s >= 0 && c >= 0) || (s < 0 && c < 0)) return {e.left, e.top};
    return {e.left, e.bottom};
}

Sweep SweepFor(const Extent& e, double angle) {
    Sweep s;
    s.corner = StartCorner(e, angle);
    s.u = Dir(angle);
    s.v = Dir(std::sin(angle) >= 0 ? angle - kHalfPi : angle + kHalfPi);
    return s;
}

// The crossing list of one swept line, kept for the whole run so that a
// sweep of many lines does not allocate one per line.
std::vector<DPT>& SweepScratch() {
    thread_local std::vector<DPT> crs(kSweepRoom);
    return crs;
}

// The pieces of the line a-b whose midpoints lie inside the frame.
void ClipByMidpoints(CFrameLine& frame, V2 a, V2 b, const H_FIG& header, std::vector<LINE>* out) {
    LINE swept = MakeLine(header, a, b);
    std::vector<DPT>& crs = SweepScratch();
    const int n = frame.GetCrsPoint(&swept, crs.data(), kSweepRoom);
    for (int i = 0; i + 1 < n; ++i) {
        DPT p = crs[i], q = crs[i + 1];
        if (frame.EffectiveArea(&p, &q)) out->push_back(MakeLine(header, FromDpt(p), FromDpt(q)));
    }
}

// The pieces of the swept line a-b inside the frame: its crossings paired
// from a, which lies outside; a line the clipper cannot decide on its own
// (a vertex on it, a circle it touches, ...) goes through the midpoint test.
void ClipSwept(CFrameLine& frame, SweepClipper& clipper, V2 a, V2 b, const H_FIG& header, std::vector<LINE>* out) {
    const int n = clipper.Cross(DPT{a.x, a.y}, DPT{b.x, b.y});
    if (n < 0) return ClipByMidpoints(frame, a, b, header, out);
    for (int i = 0; i + 1 < n; i += 2) out->push_back(MakeLine(header, FromDpt(clipper.At(i)), FromDpt(clipper.At(i + 1))));
}

// Parallel lines at `pitch` across the extent from `start`, each the line of
// length 2 * diag centred on its sweep point; `header_of(k)` gives the
// header of the k-th line.
template <typename HeaderOf>
void SweepLines(CFrameLine& frame, const Extent& e, V2 start, double pitch, double angle, HeaderOf header_of,
                std::vector<LINE>* out) {
    if (!(pitch > 0)) return;
    const Sweep s = SweepFor(e, angle);
    SweepClipper clipper(s.u.x, s.u.y);
    for (int k = 0; k * pitch < 2 * e.diag; ++k) {
        const V2 mid = start + (k * pitch) * s.v;
        ClipSwept(frame, clipper, mid - e.diag * s.u, mid + e.diag * s.u, header_of(k), out);
    }
}

void SinglePattern(CFrameLine& frame, const Extent& e, const H_FIG& fig, double pitch, double angle,
                   std::vector<LINE>* out) {
    SweepLines(frame, e, StartCorner(e, angle), pitch, angle, [&](int) { return fig; }, out);
}

void NLinePattern(CFrameLine& frame, const Extent& e, const PatternParams& p, const H_FIG& fig,
                  std::vector<LINE>* out) {
    // Both steps are walked on their own (a group of one walks only len3,
    // longer groups both), so each must move the sweep on.
    if (!(p.len3 > 0) || !(p.len4 > 0)) return;
    const Sweep s = SweepFor(e, p.angle1);
    SweepClipper clipper(s.u.x, s.u.y);
    double offset = 0;
    int in_group = 0;
    bool first_step = true;
    for (;;) {
        // Groups of fewer than two lines never close: after the first gap
        // every step is the in-group pitch.
        const bool group_start = first_step || (p.count >= 2 && in_group == 0);
        offset += group_start ? p.len3 : p.len4;
        first_step = false;
        if (offset >= 2 * e.diag) break;
        const V2 mid = s.corner + offset * s.v;
        ClipSwept(frame, clipper, mid - e.diag * s.u, mid + e.diag * s.u, fig, out);
        if (p.count >= 2) in_group = (in_group == p.count - 1) ? 0 : in_group + 1;
    }
}

void FourLinePattern(CFrameLine& frame, const Extent& e, const H_FIG& fig, FourLineParams* four,
                     std::vector<LINE>* out) {
    const int sets = std::min<int>(four->n_set, 4);
    for (int i = 0; i < sets; ++i) {
        LineSet& set = four->sets[i];
        H_FIG header = fig;
        header.colour = set.colour;
        header.line_kind = set.lkind;
        header.line_width = set.lwidth;
        V2 start = StartCorner(e, set.angle);
        double pitch = set.pitch, angle = set.angle;
        if (i % 2 == 1) {
            // The second of a pair repeats the first's lines, moved by the
            // difference of their pitches.
            const LineSet& prev = four->sets[i - 1];
            start = start + (static_cast<double>(prev.pitch) - set.pitch) * Dir(set.angle + kHalfPi);
            pitch = prev.pitch;
            angle = prev.angle;
        }
        set.base_x = static_cast<float>(start.x);
        set.base_y = static_cast<float>(start.y);
        SweepLines(frame, e, start, pitch, angle, [&](int) { return header; }, out);
    }
}

void CirclePattern(CFrameLine& frame, const Extent& e, const PatternParams& p, const H_FIG& fig,
                   std::vector<CIRL>* out) {
    const double R = p.len1, c = p.len3, r = p.len4;
    const double row_step = std::sqrt(3.0) * R + r, col_step = 2 * R + c;
    if (!(R > 0) || !(row_step > 0) || !(col_step > 0)) return;
    const Sweep s = SweepFor(e, p.angle1);
    const V2 moved = s.corner + V2{c + R + 0.001, r + R + 0.001};
    const V2 p0 = moved - e.diag * s.u;
    const double L = 2 * e.diag;
    for (int k = 0; row_step * k < L; ++k) {
        V2 centre = p0 + (k * row_step) * s.v;
        if (k % 2 == 1) centre = centre + (c / 2 + R) * s.u;
        while (Dist(p0, centre) < L) {
            centre = centre + col_step * s.u;
            CIRL pieces[kCircleRoom]{};
            pieces[0] = MakeArc(fig, centre, R, 0, 0);
            const int n = frame.EffectiveFigure(pieces);
            for (int i = 0; i < n && i < kCircleRoom; ++i) {
                pieces[i].header = fig;
                out->push_back(pieces[i]);
            }
        }
    }
}

bool InBox(V2 q, double x0, double x1, double y0, double y1) {
    return q.x >= x0 && q.x <= x1 && q.y >= y0 && q.y <= y1;
}

void PointPattern(CFrameLine& frame, const Extent& e, const PatternParams& p, const H_FIG& fig,
                  std::vector<PTDT>* out) {
    const double s = p.len1, c = p.len3, r = p.len4;
    if (!(r > 0) || !(c > 0)) return;
    const Sweep sw = SweepFor(e, p.angle1);
    H_FIG header = fig;
    header.line_kind = static_cast<uint8_t>(p.style & 0xFF);
    std::vector<DPT> crs(kSweepRoom);
    SweepClipper clipper(sw.u.x, sw.u.y);
    std::vector<std::pair<DPT, DPT>> inside;  // the row's pieces inside, kept for the run
    for (int k = 0; k * r < 2 * e.diag; ++k) {
        const V2 mid = sw.corner + (k * r) * sw.v;
        const V2 a = mid - e.diag * sw.u, b = mid + e.diag * sw.u;
        inside.clear();
        const int m = clipper.Cross(DPT{a.x, a.y}, DPT{b.x, b.y});
        if (m >= 0) {
            for (int i = 0; i + 1 < m; i += 2) inside.emplace_back(clipper.At(i), clipper.At(i + 1));
        } else {
            LINE row = MakeLine(header, a, b);
            const int n = frame.GetCrsPoint(&row, crs.data(), kSweepRoom);
            for (int i = 0; i + 1 < n; ++i) {
                DPT ci = crs[i], cj = crs[i + 1];
                if (frame.EffectiveArea(&ci, &cj)) inside.emplace_back(ci, cj);
            }
        }
        if (inside.empty()) continue;
        const double rx0 = std::min(a.x, b.x), rx1 = std::max(a.x, b.x);
        const double ry0 = std::min(a.y, b.y), ry1 = std::max(a.y, b.y);
        for (const auto& piece : inside) {
            const DPT ci = piece.first, cj = piece.second;
            const double sc = s * std::cos(p.angle1), ss = s * std::sin(p.angle1);
            const double px0 = std::min(ci.x, cj.x) + sc, px1 = std::max(ci.x, cj.x) - sc;
            const double py0 = std::min(ci.y, cj.y) + ss, py1 = std::max(ci.y, cj.y) - ss;
            V2 at = a;
            if (k % 2 == 1) at = at + (c / 2) * sw.u;
            while (InBox(at, rx0, rx1, ry0, ry1)) {
                at = at + c * sw.u;
                if (!InBox(at, px0, px1, py0, py1)) continue;
                CIRL margin = MakeArc(header, at, s, 0, 0);
                DPT touch[2]{};
                if (frame.GetCrsPoint(&margin, touch, 2) != 0) continue;
                PTDT pt{};
                pt.header = header;
                pt.x = at.x;
                pt.y = at.y;
                pt.size = s;
                out->push_back(pt);
            }
        }
    }
}

// ---- Bricks ----

constexpr int kDashRoom = 50;  // crossings kept per dash
constexpr double kSamePoint = 0.08;

double DistToSegment(V2 q, const LINE& l) {
    const V2 a{l.x1, l.y1}, b{l.x2, l.y2};
    const V2 d = b - a;
    const double len2 = d.x * d.x + d.y * d.y;
    double t = len2 > 0 ? ((q.x - a.x) * d.x + (q.y - a.y) * d.y) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return Dist(q, a + t * d);
}

// Whether the piece runs along one of the frame's lines, within the
// distance at which the frame takes a point as on it: such a piece would
// only draw over the boundary, and may lie just outside it.
bool RunsAlongFrame(V2 a, V2 b) {
    const int lines = std::clamp(CFrameLine::Pt.lines, 0, +CFrameLine::kMaxFigures);
    for (int i = 0; i < lines; ++i) {
        const LINE& l = CFrameLine::b_line[i];
        if (DistToSegment(a, l) <= kSamePoint && DistToSegment(b, l) <= kSamePoint) return true;
    }
    return false;
}

// The pieces of the dash a-b inside the frame: its inside ends and its
// crossings, taken in pairs from the first end.
void ClipDash(CFrameLine& frame, V2 a, V2 b, const H_FIG& header, std::vector<LINE>* out) {
    DPT da{a.x, a.y}, db{b.x, b.y};
    bool in_a = frame.InsideRegion(&da) != 0, in_b = frame.InsideRegion(&db) != 0;
    LINE dash = MakeLine(header, a, b);
    DPT crs[kDashRoom]{};
    const int n = frame.GetCrsPoint(&dash, crs, kDashRoom);
    if (n == 0 && !in_a && !in_b) return;
    // An end that is itself a crossing would be counted twice.
    for (int i = 0; i < n && (in_a || in_b); ++i) {
        const V2 c = FromDpt(crs[i]);
        if (in_a && Dist(c, a) <= kSamePoint) in_a = false;
        if (in_b && Dist(c, b) <= kSamePoint) in_b = false;
    }
    std::vector<V2> list;
    if (n == 0) {
        if (in_a && in_b) list = {a, b};
    } else {
        if (in_a) list.push_back(a);
        for (int i = 0; i < n; ++i) list.push_back(FromDpt(crs[i]));
        if (in_b) list.push_back(b);
    }
    for (size_t i = 0; i + 1 < list.size(); i += 2) {
        if (Dist(list[i], list[i + 1]) > 0 && !RunsAlongFrame(list[i], list[i + 1])) out->push_back(MakeLine(header, list[i], list[i + 1]));
    }
}

// Every brick as its own rectangle: f long along the angle with joints d
// along a course, g high with joints e between courses; the first course's
// start is set by a (along) and b (across).
void Bricks(CFrameLine& frame, const Extent& ext, const H_FIG& fig, double a, double b, double angle, double d,
            double e, double f, double g, std::vector<LINE>* out) {
    // Rows end by their x extent and columns by their y extent, so a
    // vertical angle, or steps that do not move on, would never end.
    if (!(f + d > 0) || !(g + e > 0) || !(std::cos(angle) > 1e-9)) return;
    const Sweep sw = SweepFor(ext, angle);
    const V2 u = sw.u, v = sw.v;
    const V2 S = sw.corner + b * v + (a - f - d - 0.05) * u;
    const auto right_of = [&](V2 p, V2 q) { return p.x > ext.right && q.x > ext.right; };
    const auto left_of = [&](V2 p, V2 q) { return p.x < ext.left && q.x < ext.left; };
    const bool down = std::sin(std::atan2(v.y, v.x)) < 0;
    const auto beyond = [&](V2 p, V2 q) { return down ? (p.y < ext.bottom && q.y < ext.bottom) : (p.y > ext.top && q.y > ext.top); };

    // Edges along the angle: forward from each row's start, then backward.
    for (int pass = 0; pass < 2; ++pass) {
        V2 row = S;
        double moved = 0;
        for (int row_end = 0; moved < ext.diag; ++row_end) {
            for (int k = pass == 0 ? 1 : 0;; ++k) {
                const double along = (pass == 0 ? k : -k) * (f + d);
                const V2 p = row + along * u, q = p + f * u;
                if (pass == 0 ? right_of(p, q) : left_of(p, q)) break;
                ClipDash(frame, p, q, fig, out);
            }
            const double step = row_end % 2 == 0 ? g : e;
            row = row + step * v;
            moved += step;
        }
    }
    // Ends across: columns forward along the angle, then backward.
    for (int pass = 0; pass < 2; ++pass) {
        V2 col = pass == 0 ? S : S - d * u;
        double moved = 0;
        for (int col_end = 0;; ++col_end) {
            for (int j = 0;; ++j) {
                const V2 p = col + (j * (g + e)) * v, q = p + g * v;
                if (beyond(p, q)) break;
                ClipDash(frame, p, q, fig, out);
            }
            if (moved >= ext.diag) break;
            const double step = col_end % 2 == 0 ? f : d;
            col = col + (pass == 0 ? step : -step) * u;
            moved += std::fabs(step);
        }
    }
}

void BrickPattern(CFrameLine& frame, const Extent& ext, const PatternParams& p, const H_FIG& fig, bool staggered,
                  std::vector<LINE>* out) {
    const bool vertical = std::fabs(std::sin(p.angle1)) >= 1 - 1e-12;
    const double l1 = p.len1, l2 = p.len2, l3 = p.len3, l4 = p.len4;
    if (!staggered) {
        if (!vertical) Bricks(frame, ext, fig, l3, l4, p.angle1, l3, l4, l1, l2, out);
        else Bricks(frame, ext, fig, l4, l3, 0, l4, l3, l2, l1, out);
        return;
    }
    const double course = 2 * l4 + l2;
    if (!vertical) {
        Bricks(frame, ext, fig, l3, l4, p.angle1, l3, course, l1, l2, out);
        Bricks(frame, ext, fig, -l1 / 2, course, p.angle1, l3, course, l1, l2, out);
    } else {
        Bricks(frame, ext, fig, l4, l3, 0, course, l3, l2, l1, out);
        Bricks(frame, ext, fig, course, -l1 / 2, 0, course, l3, l2, l1, out);
    }
}

// ---- Step pattern ----

// Strokes f long along the angle in rows, and strokes g/2 long across them
// in columns, the columns of the second pass half a stroke lower.
void StepPattern(CFrameLine& frame, const Extent& ext, const PatternParams& p, const H_FIG& fig,
                 std::vector<LINE>* out) {
    const double angle = std::fabs(std::sin(p.angle1)) >= 1 - 1e-12 ? 0 : p.angle1;
    const double d = p.len4, e = p.len3, f = 2 * p.len2, g = 2 * p.len1;
    if (!(f + d > 0) || !(g + e > 0) || !(std::cos(angle) > 1e-9)) return;
    const Sweep sw = SweepFor(ext, angle);
    const V2 u = sw.u, v = sw.v;
    const V2 S = sw.corner + e * v - (f + 0.05) * u;
    const bool down = std::sin(std::atan2(v.y, v.x)) < 0;
    const auto beyond = [&](V2 a, V2 b) {
        return down ? (a.y < ext.bottom && b.y < ext.bottom) : (a.y > ext.top && b.y > ext.top);
    };

    V2 row = S;
    double moved = 0;
    for (int r = 0; moved < ext.diag; ++r) {
        for (int k = r == 0 ? 1 : 0;; ++k) {
            const V2 a = row + (k * (f + d)) * u, b = a + f * u;
            if (a.x > ext.right && b.x > ext.right) break;
            ClipDash(frame, a, b, fig, out);
        }
        const double step = r % 2 == 0 ? g / 2 + e : g / 2;
        row = row + step * v;
        moved += step;
    }

    const V2 first = S + e * v + f * u;
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass starts one column on and half a stroke lower, so
        // that its first column does not draw over the first pass's.
        V2 col = pass == 0 ? first : first + (f + d) * u + (g / 2) * v;
        double sum = 0;
        for (int c = 0; sum < ext.diag; ++c) {
            for (int j = 0;; ++j) {
                const V2 a = col + (j * (g + e)) * v, b = a + (g / 2) * v;
                if (beyond(a, b)) break;
                ClipDash(frame, a, b, fig, out);
            }
            const double step = (pass == 0 && c == 0) ? f / 2 + d : f + d;
            col = col + step * u;
            sum += f + d;
        }
    }
}

// ---- Overlapped ajiro ----

// One stroke of the ajiro tile repeated over the extent: along the angle at
// (along + width) and across it at (across + height), each copy clipped.
void TileStroke(CFrameLine& frame, const Extent& ext, const Sweep& sw, V2 a, V2 b, double along, double across,
                double width, double height, const H_FIG& fig, std::vector<LINE>* out) {
    const double step_u = along + width, step_v = across + height;
    if (!(step_u > 0) || !(step_v > 0)) return;
    // The tiling ends once a row lies wholly beyond the extent across the
    // rows: below it when the rows move down, above it when they move up.
    const bool down = sw.v.y < 0;
    const auto beyond = [&](V2 p, V2 q) {
        return down ? (p.y < ext.bottom && q.y < ext.bottom) : (p.y > ext.top && q.y > ext.top);
    };
    V2 row_a = a, row_b = b;
    for (;;) {
        V2 ca = row_a, cb = row_b;
        for (;;) {
            ca = ca + step_u * sw.u;
            cb = cb + step_u * sw.u;
            if (ca.x > ext.right && cb.x > ext.right) break;
            ClipDash(frame, ca, cb, fig, out);
        }
        if (beyond(ca, cb)) return;
        row_a = row_a + step_v * sw.v;
        row_b = row_b + step_v * sw.v;
    }
}

void AjiroPattern(CFrameLine& frame, const Extent& ext, const PatternParams& p, const H_FIG& fig,
                  std::vector<LINE>* out) {
    const double angle = std::fabs(std::sin(p.angle1)) >= 1 - 1e-12 ? 0 : p.angle1;
    const double S = p.len1;
    const double q = S * std::cos(kQuarterPi);
    const double f = 4 * S * std::cos(kQuarterPi), g = 4 * S * std::sin(kQuarterPi);
    if (!(S > 0) || !(std::cos(angle) > 1e-9)) return;
    const Sweep sw = SweepFor(ext, angle);
    const V2 P0 = sw.corner + p.len3 * sw.v - (4 * q + 0.05) * sw.u;
    const auto at = [&](double x, double y) { return P0 + V2{q * x, q * y}; };
    const V2 strokes[7][2] = {
        {P0, P0 + S * Dir(angle + kQuarterPi)},
        {at(2, 0), at(0, 2)},
        {at(0, 2), at(2, 4)},
        {at(1, 3), at(4, 0)},
        {at(3, 1), at(4, 2)},
        {at(2, 4), at(3, 3)},
        {at(3, 3), at(4, 4)},
    };
    for (const auto& st : strokes) TileStroke(frame, ext, sw, st[0], st[1], p.len4, p.len3, f, g, fig, out);
}

// ---- Strip kinds ----

// One edge of a strip: where positions along it start and the direction
// they run in.
struct Edge {
    V2 first, second;  // the record's own ends
    V2 start;          // position 0
    V2 dir;            // unit vector of increasing positions
    V2 At(double pos) const { return start + pos * dir; }
};

bool IsVertical(const LINE& l) { return std::fabs(l.x1 - l.x2) <= kOnEdge; }

// A vertical edge runs from its second end unless `from_first`; any other
// from its end with the smaller x.
Edge EdgeOf(const LINE& l, bool from_first_if_vertical) {
    Edge e;
    e.first = {l.x1, l.y1};
    e.second = {l.x2, l.y2};
    V2 from, to;
    if (IsVertical(l)) {
        from = from_first_if_vertical ? e.first : e.second;
        to = from_first_if_vertical ? e.second : e.first;
    } else if (l.x1 <= l.x2) {
        from = e.first;
        to = e.second;
    } else {
        from = e.second;
        to = e.first;
    }
    const double len = Dist(from, to);
    e.start = from;
    e.dir = len > 0 ? (1.0 / len) * (to - from) : V2{0, 0};
    return e;
}

struct Strip {
    Edge a, b;
    double alpha;  // direction of edge A, within [-pi/2, pi/2]
    double len;    // length of edge A
    double width;  // distance between the first points of A and B
    V2 n_down, n_up;
};

Strip StripOf(const CFrameLine&, bool from_first_if_vertical) {
    const LINE& la = CFrameLine::b_line[0];
    const LINE& lb = CFrameLine::b_line[1];
    Strip s;
    s.a = EdgeOf(la, from_first_if_vertical);
    s.b = EdgeOf(lb, from_first_if_vertical);
    s.alpha = IsVertical(la) ? std::atan2(s.a.dir.y, 0.0) : std::atan(s.a.dir.y / s.a.dir.x);
    s.len = Dist(s.a.first, s.a.second);
    s.width = Dist(s.a.first, s.b.first);
    s.n_down = Dir(s.alpha - kHalfPi);
    s.n_up = -1.0 * s.n_down;
    return s;
}

// Which edge is upper: the one whose first point lies higher; for a
// vertical strip the one with the smaller x (250, 270) or, for the
// insulation kinds, the left edge when A points downward and else the right.
void UpperLower(const Strip& s, bool insulation, const Edge** upper, const Edge** lower) {
    const LINE& la = CFrameLine::b_line[0];
    const LINE& lb = CFrameLine::b_line[1];
    bool a_upper;
    if (!IsVertical(la)) {
        a_upper = !(la.y1 <= lb.y1);
    } else if (!insulation) {
        a_upper = la.x1 < lb.x1;
    } else {
        const bool a_left = la.x1 < lb.x1;
        a_upper = (la.y1 > la.y2) ? a_left : !a_left;
    }
    *upper = a_upper ? &s.a : &s.b;
    *lower = a_upper ? &s.b : &s.a;
}

H_FIG StripHeader(const H_FIG& fig) {
    H_FIG h{};
    h.group = fig.group;
    h.colour = fig.colour;
    h.line_width = fig.line_width;
    return h;
}

// 1 when the point lies on the edge's segment, within kOnEdge.
bool OnEdge(V2 q, const Edge& e) {
    const V2 d = e.second - e.first;
    const double len2 = d.x * d.x + d.y * d.y;
    if (len2 <= 0) return Dist(q, e.first) <= kOnEdge;
    const double t = ((q.x - e.first.x) * d.x + (q.y - e.first.y) * d.y) / len2;
    const double len = std::sqrt(len2);
    if (t * len < -kOnEdge || (t - 1) * len > kOnEdge) return false;
    return Dist(q, e.first + t * d) <= kOnEdge;
}

// Where the line through q along dir meets the infinite line of the edge;
// false when they are parallel.
bool MeetEdgeLine(V2 q, V2 dir, const Edge& e, V2* at) {
    const V2 d = e.second - e.first;
    const double den = dir.x * d.y - dir.y * d.x;
    if (std::fabs(den) < 1e-12) return false;
    const double t = ((e.first.x - q.x) * d.y - (e.first.y - q.y) * d.x) / den;
    *at = q + t * dir;
    return true;
}

// The zigzag of 270, with the hatch strokes of 250 when `tiban`.
void Zigzag(const CFrameLine& frame, const PatternParams& p, const H_FIG& fig, bool tiban,
            std::vector<LINE>* out) {
    if (p.count <= 0) return;
    const Strip s = StripOf(frame, false);
    const Edge *upper, *lower;
    UpperLower(s, false, &upper, &lower);
    const H_FIG h = StripHeader(fig);
    const double piece = s.len / p.count;
    bool have_stroke2 = false;
    V2 prev2_dir{0, 0};
    for (int k = 0; piece > 0 && k * piece + kOnEdge < s.len; ++k) {
        // A piece whose lower point falls off the lower edge, or whose
        // stroke 2 would leave the upper edge, ends there.
        const V2 low = lower->At(k * piece + piece / 2);
        if (!OnEdge(low, *lower)) continue;
        const V2 top1 = upper->At(k * piece);
        out->push_back(MakeLine(h, top1, low));
        if (tiban && have_stroke2) {
            for (double f : {1.0 / 3, 2.0 / 3}) {
                const V2 from = top1 + f * (low - top1);
                V2 to;
                if (MeetEdgeLine(from, prev2_dir, *lower, &to)) out->push_back(MakeLine(h, from, to));
            }
        }
        const V2 top2 = upper->At((k + 1) * piece);
        if (!OnEdge(top2, *upper)) continue;
        out->push_back(MakeLine(h, top2, low));
        have_stroke2 = true;
        prev2_dir = low - top2;
        if (tiban) {
            for (double f : {1.0 / 3, 2.0 / 3}) {
                const V2 from = top2 + f * (low - top2);
                V2 to;
                if (MeetEdgeLine(from, low - top1, *upper, &to)) out->push_back(MakeLine(h, from, to));
            }
        }
    }
}

void HalfCircles(const CFrameLine& frame, const H_FIG& fig, std::vector<CIRL>* out) {
    const Strip s = StripOf(frame, true);
    const double W = s.width;
    if (!(W > 0)) return;
    const LINE& la = CFrameLine::b_line[0];
    const LINE& lb = CFrameLine::b_line[1];
    const double a = s.alpha;
    double start = 0, end = kPi;
    const double c = std::cos(a), sn = std::sin(a);
    if (std::fabs(c) >= 1 - 1e-12) {
        if (lb.y1 > la.y1) start = 0, end = kPi;
        else if (lb.y1 < la.y1) start = kPi, end = 0;
    } else if (std::fabs(sn) >= 1 - 1e-12) {
        if (lb.x1 > la.x1) start = -kHalfPi, end = kHalfPi;
        else if (lb.x1 < la.x1) start = kHalfPi, end = -kHalfPi;
    } else if ((a > 0 && lb.x1 < la.x1) || (a < 0 && lb.x1 > la.x1)) {
        start = a, end = kPi + a;
    } else if ((a > 0 && lb.x1 > la.x1) || (a < 0 && lb.x1 < la.x1)) {
        start = kPi + a, end = a;
    }
    for (int k = 0; 2 * k * W < s.len; ++k) out->push_back(MakeArc(fig, s.a.At(W + 2 * k * W), W, start, end));
}

// The insulation band of 220 (circular arcs) and 230 (half ellipses).
Outcome Insulation(const CFrameLine& frame, const PatternParams& p, const H_FIG& fig, bool ellipses,
                   Figures* out) {
    const Strip s = StripOf(frame, false);
    if (!(s.width > 0)) return Outcome::kNoStrip;
    const Edge *upper, *lower;
    UpperLower(s, true, &upper, &lower);
    const H_FIG h = StripHeader(fig);
    double step, offset;  // piece length, and the arcs' distance from their edge
    if (ellipses) {
        if (p.count <= 0) return Outcome::kMade;
        step = s.len / p.count;
        offset = s.width * 0.5714285714285714 / 2;
    } else {
        const double r = s.len / std::ceil(s.len / s.width) / 4;
        step = 2 * r;
        offset = r;
    }
    if (!(step > 0)) return Outcome::kMade;
    const double a = ellipses ? 0 : s.alpha;  // circle angles are in base axes
    // One arc and its two ends.
    auto arc = [&](V2 centre, double from, double to, V2* sp, V2* ep) {
        DPT d0{}, d1{};
        if (ellipses) {
            DAEN e{};
            e.header = h;
            e.x = centre.x;
            e.y = centre.y;
            e.start = from;
            e.end = to;
            e.axis_x = step;
            e.axis_y = 2 * offset;
            e.tilt = s.alpha;
            GetEllipseSpt(&e, &d0);
            GetEllipseEpt(&e, &d1);
            out->ellipses.push_back(e);
        } else {
            CIRL c = MakeArc(h, centre, offset, from, to);
            GetCircleSpt(&c, &d0);
            GetCircleEpt(&c, &d1);
            out->circles.push_back(c);
        }
        *sp = FromDpt(d0);
        *ep = FromDpt(d1);
    };
    // 230 walks whole pieces while the piece starts before the end; 220
    // keeps 0.001 clear of it.
    const double clear = ellipses ? 0 : kOnEdge;
    V2 prev_e2{0, 0};
    int i = 0;
    double l = 0;
    for (; (l = i * step) + clear < s.len; ++i) {
        V2 s1, e1, s2, e2;
        arc(upper->At(l) + offset * s.n_down, a, (i == 0 ? kHalfPi : kPi) + a, &s1, &e1);
        if (i > 0) out->lines.push_back(MakeLine(h, e1, prev_e2));
        arc(lower->At(l + step / 2) + offset * s.n_up, kPi + a, a, &s2, &e2);
        out->lines.push_back(MakeLine(h, s1, s2));
        prev_e2 = e2;
    }
    V2 sc, ec;
    arc(upper->At(l) + offset * s.n_down, kHalfPi + a, kPi + a, &sc, &ec);
    if (i > 0) out->lines.push_back(MakeLine(h, ec, prev_e2));
    return Outcome::kMade;
}

// The pieces of a stroke from `from` along `dir` of length `len` that lie
// between its start and its first crossing, its second and third, ...
void StrokeInside(CFrameLine& frame, V2 from, V2 dir, double len, const H_FIG& fig, std::vector<LINE>* out) {
    LINE stroke = MakeLine(fig, from, from + len * dir);
    std::vector<DPT> crs(kSweepRoom);
    const int n = frame.GetCrsPoint(&stroke, crs.data(), kSweepRoom);
    V2 start = from;
    for (int i = 0; i < n; i += 2) {
        out->push_back(MakeLine(fig, start, FromDpt(crs[i])));
        if (i + 1 >= n) break;
        start = FromDpt(crs[i + 1]);
    }
}

bool OnSegment(V2 q, V2 a, V2 b) {
    Edge e;
    e.first = a;
    e.second = b;
    return OnEdge(q, e);
}

Outcome Rubble(CFrameLine& frame, const Extent& e, const PatternParams& p, const H_FIG& fig,
               std::vector<LINE>* out) {
    if (std::sin(p.angle1) < 0) return Outcome::kUnsupported;
    const double s = p.len3, h = p.len4;
    if (!(s > 0)) return Outcome::kMade;
    const V2 u1 = Dir(p.angle1);
    const V2 v = Dir(p.angle1 - kHalfPi);
    const V2 P{e.left + s / 2, e.bottom};
    std::vector<DPT> crs(kSweepRoom);
    for (int k = 0; k * s < e.diag; ++k) {
        const V2 mid = P + (k * s) * v;
        LINE swept = MakeLine(fig, mid - (e.diag / 2) * u1, mid + (e.diag / 2) * u1);
        if (frame.GetCrsPoint(&swept, crs.data(), kSweepRoom) != 2) continue;
        const V2 c0 = FromDpt(crs[0]), c1 = FromDpt(crs[1]);
        out->push_back(MakeLine(fig, c0, c1));
        for (V2 end : {c0, c1}) {
            const V2 pa = end + h * u1, pb = end - h * u1;
            if (OnSegment(pa, c0, c1))
                StrokeInside(frame, pa, Dir(p.angle1 + p.angle2 - kPi), e.diag, fig, out);
            else if (OnSegment(pb, c0, c1))
                StrokeInside(frame, pb, Dir(p.angle1 + p.angle2), e.diag, fig, out);
        }
    }
    return Outcome::kMade;
}

double Steps(double span, double step) { return step > 0 ? std::ceil(span / step) + 1 : 0; }

}  // namespace

void ClipLineInside(CFrameLine& frame, const DPT& a, const DPT& b, const H_FIG& header, std::vector<LINE>* out) {
    ClipDash(frame, FromDpt(a), FromDpt(b), header, out);
}

double EstimateFigures(int kind, const CFrameLine& frame, const PatternParams& p, const FourLineParams* four) {
    const Extent e = ExtentOf(frame);
    const double sweep = 2 * e.diag;
    const LINE& la = CFrameLine::b_line[0];
    const double strip_len = std::hypot(la.x2 - la.x1, la.y2 - la.y1);
    // The dash patterns walk their rows until x leaves the extent and their
    // columns until y does, so a steep angle lengthens both walks.
    const bool upright = std::fabs(std::sin(p.angle1)) >= 1 - 1e-12;
    const double slant = upright ? 1 : std::cos(p.angle1);
    const double walk = slant > 1e-9 ? sweep / slant : 0;
    switch (kind) {
        case 100:
        case 240:
            return Steps(sweep, p.len3);
        case 110:
            return Steps(sweep, p.len3) + Steps(sweep, p.len4);
        case 120:
            return p.len3 > 0 && p.len4 > 0 ? Steps(sweep, std::min(p.len3, p.len4)) : 0;
        case 271: {
            double n = 0;
            if (four == nullptr) return 0;
            for (int i = 0; i < std::min<int>(four->n_set, 4); ++i)
                n += Steps(sweep, four->sets[i - i % 2].pitch);
            return n;
        }
        case 200:
            if (!(p.len1 > 0)) return 0;
            return Steps(sweep, std::sqrt(3.0) * p.len1 + p.len4) * Steps(sweep, 2 * p.len1 + p.len3);
        case 210:
            return Steps(sweep, p.len4) * Steps(sweep, p.len3);
        case 180: {
            const double w = std::hypot(la.x1 - CFrameLine::b_line[1].x1, la.y1 - CFrameLine::b_line[1].y1);
            return w > 0 ? Steps(strip_len, 2 * w) : 0;
        }
        case 220: {
            const double w = std::hypot(la.x1 - CFrameLine::b_line[1].x1, la.y1 - CFrameLine::b_line[1].y1);
            return w > 0 ? 3 * Steps(strip_len, w) * 4 : 0;
        }
        case 230:
        case 250:
        case 270:
            return p.count > 0 ? 6.0 * p.count : 0;
        case 260:
            return 5 * Steps(e.diag, p.len3);
        case 140: {
            const double t = 4 * p.len1 * std::cos(kQuarterPi);
            return p.len1 > 0 ? 7 * Steps(walk, p.len4 + t) * Steps(walk, p.len3 + t) : 0;
        }
        case 130:
            return 3 * Steps(walk, 2 * p.len2 + p.len4) * Steps(walk, 2 * p.len1 + p.len3);
        case 160:
        case 170: {
            // Rows and columns are as many as fit in diag at the average
            // course and column steps, each walked across the extent; two
            // passes of each, per call.
            const bool stag = kind == 170;
            const double row_step = (p.len2 + (stag ? 2 * p.len4 + p.len2 : p.len4)) / 2;
            const double col_step = (p.len1 + p.len3) / 2;
            const double per_call = Steps(sweep, row_step) * Steps(walk, p.len1 + p.len3) +
                                    Steps(sweep, col_step) * Steps(walk, p.len2 + p.len4) * (stag ? 2 : 1);
            return (stag ? 2 : 1) * 2 * per_call;
        }
        default:
            return 0;
    }
}

Outcome Generate(int kind, CFrameLine& frame, const PatternParams& p, const H_FIG& fig, FourLineParams* four,
                 Figures* out) {
    switch (kind) {
        case 100: case 110: case 120: case 130: case 140: case 160: case 170: case 180: case 200: case 210: case 220:
        case 230: case 240: case 250: case 260: case 270: case 271:
            break;
        default:
            return Outcome::kUnknownKind;
    }
    if (kind == 271 && four == nullptr) return Outcome::kUnknownKind;
    if (EstimateFigures(kind, frame, p, four) > kMaxEstimatedFigures) return Outcome::kTooMany;
    const Extent e = ExtentOf(frame);
    Figures made;
    Outcome result = Outcome::kMade;
    switch (kind) {
        case 100:
            SinglePattern(frame, e, fig, p.len3, p.angle1, &made.lines);
            break;
        case 110:
            SinglePattern(frame, e, fig, p.len3, p.angle1, &made.lines);
            SinglePattern(frame, e, fig, p.len4, p.angle2, &made.lines);
            break;
        case 240: {
            H_FIG second = fig;
            second.line_kind = static_cast<uint8_t>(p.style & 0xFF);
            H_FIG first = fig;
            first.line_kind = 0;
            SweepLines(frame, e, StartCorner(e, p.angle1), p.len3, p.angle1,
                       [&](int k) { return k % 2 == 0 ? first : second; }, &made.lines);
            break;
        }
        case 120:
            NLinePattern(frame, e, p, fig, &made.lines);
            break;
        case 271:
            FourLinePattern(frame, e, fig, four, &made.lines);
            break;
        case 200:
            CirclePattern(frame, e, p, fig, &made.circles);
            break;
        case 210:
            PointPattern(frame, e, p, fig, &made.points);
            break;
        case 140:
            AjiroPattern(frame, e, p, fig, &made.lines);
            break;
        case 130:
            StepPattern(frame, e, p, fig, &made.lines);
            break;
        case 160:
        case 170:
            BrickPattern(frame, e, p, fig, kind == 170, &made.lines);
            break;
        case 270:
            Zigzag(frame, p, fig, false, &made.lines);
            break;
        case 250:
            Zigzag(frame, p, fig, true, &made.lines);
            break;
        case 180:
            HalfCircles(frame, fig, &made.circles);
            break;
        case 220:
            result = Insulation(frame, p, fig, false, &made);
            break;
        case 230:
            result = Insulation(frame, p, fig, true, &made);
            break;
        case 260:
            result = Rubble(frame, e, p, fig, &made.lines);
            break;
    }
    if (result != Outcome::kMade) return result;
    auto append = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
    append(out->points, made.points);
    append(out->lines, made.lines);
    append(out->circles, made.circles);
    append(out->ellipses, made.ellipses);
    return result;
}

}  // namespace hatch
