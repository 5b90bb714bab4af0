// The region the closed loops bound: its extent, the inside test, the
// crossings of a line and of a circle with it, and the clipping of a circle.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "frame_support.h"
#include "framelines/framelines.h"
#include "math/pi.h"

using namespace framelines_internal;

namespace {

constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kThreeHalfPi = 3 * korvo_math::kPi / 2;

DPT End1(const LINE& l) { return DPT{l.x1, l.y1}; }

LINE Segment(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// The counts of the closed loops, cut to the tables.
int ClosedLines() { return std::clamp(+CFrameLine::Pt.lines, 0, CFrameLine::kMaxFigures); }
int ClosedCircles() { return std::clamp(+CFrameLine::Pt.circles, 0, CFrameLine::kMaxFigures); }

bool HeldAlready(const std::vector<DPT>& held, const DPT& p) {
    return std::any_of(held.begin(), held.end(), [&](const DPT& h) { return SamePoint(&h, &p) != 0; });
}

// Whether the direction `angle` from an arc's centre falls on the arc,
// which runs counter-clockwise from start to end.
bool OnArcSpan(const CIRL& c, double angle) {
    const double s = c.start - std::floor(c.start / kTwoPi) * kTwoPi;
    double e = c.end - std::floor(c.end / kTwoPi) * kTwoPi;
    if (e <= s) e += kTwoPi;
    const double a = angle - std::floor((angle - s) / kTwoPi) * kTwoPi;
    return a <= e + 1e-12;
}

// The points where a test line passes through a circle or arc of the frame.
// A line that only touches the circle gives none: touching takes the line
// neither into the region nor out of it. Nor does an arc's end that merely
// lies near the line count, as a general crossing test with its tolerance
// would have it; either would flip the count.
int PassesThrough(const LINE& test, const CIRL& c, DPT out[2]) {
    const double dx = test.x2 - test.x1, dy = test.y2 - test.y1;
    const double length = std::hypot(dx, dy);
    const double r = c.radius;
    if (!(length > 0) || !(r > 0)) return 0;
    const double ux = dx / length, uy = dy / length;
    const double foot = (c.x - test.x1) * ux + (c.y - test.y1) * uy;
    const double off = std::hypot(c.x - (test.x1 + foot * ux), c.y - (test.y1 + foot * uy));
    if (off >= r * (1 - 1e-12)) return 0;
    const double half = std::sqrt(r * r - off * off);
    int n = 0;
    for (const double t : {foot - half, foot + half}) {
        if (t < 0 || t > length) continue;
        const DPT x{test.x1 + t * ux, test.y1 + t * uy};
        if (IsFull(c) || OnArcSpan(c, std::atan2(x.y - c.y, x.x - c.x))) out[n++] = x;
    }
    return n;
}

// Along the test line through p in one direction (x when across): 0 when the
// crossings with the closed loops leave p outside, 1 when they do not.
bool SpanHolds(LINE* test, const DPT& p, bool across) {
    std::vector<DPT> held;
    const auto add = [&](const DPT& x) {
        if (!HeldAlready(held, x)) held.push_back(x);
    };
    for (int i = 0; i < ClosedLines(); ++i) {
        DPT x[6]{};
        if (::PtCrsLineLine(&CFrameLine::b_line[i], test, x) != 0) add(x[0]);
    }
    for (int i = 0; i < ClosedCircles(); ++i) {
        DPT x[2]{};
        const int n = PassesThrough(*test, CFrameLine::b_cirl[i], x);
        for (int k = 0; k < n; ++k) add(x[k]);
    }
    if (held.size() < 2) return false;
    const auto along = [across](const DPT& d) { return across ? d.x : d.y; };
    std::stable_sort(held.begin(), held.end(),
                     [&](const DPT& a, const DPT& b) { return along(a) < along(b); });
    const double at = along(p);
    if (at < along(held.front()) || at > along(held.back())) return false;
    int counted = 0;
    for (size_t k = 0; k + 1 < held.size(); ++k) {
        LINE span = Segment(held[k].x, held[k].y, held[k + 1].x, held[k + 1].y);
        if (counted == 0) {
            // A span that runs along a frame edge before any span was
            // counted is passed over.
            bool on_edge = false;
            for (int i = 0; i < ClosedLines() && !on_edge; ++i) {
                on_edge = SameLine(&span, &CFrameLine::b_line[i]) != 0;
            }
            if (on_edge) continue;
        }
        ++counted;
        const double lo = std::min(along(held[k]), along(held[k + 1]));
        const double hi = std::max(along(held[k]), along(held[k + 1]));
        if (counted % 2 == 0 && at >= lo && at <= hi) return false;
    }
    return true;
}

// The angles of an arc for its extent: in (-π, π], the end past the start.
void ExtentAngles(const CIRL& c, double* s, double* e) {
    *s = c.start - std::floor(c.start / kTwoPi) * kTwoPi;
    *e = c.end - std::floor(c.end / kTwoPi) * kTwoPi;
    if (std::fabs(c.start * 180 / kPi - c.end * 180 / kPi) <= 0.001) *s = *e = 0;
    if (*s > kPi) *s -= kTwoPi;
    if (*e > kPi) *e -= kTwoPi;
    if (*s >= *e) *e += kTwoPi;
}

}  // namespace

int CFrameLine::GetFrameExtent() {
    const int lines = std::clamp(Pt.lines + No.lines, 0, +kMaxFigures);
    const int circles = std::clamp(Pt.circles + No.circles, 0, +kMaxFigures);
    if (lines > 0) {
        ext1 = ext2 = End1(b_line[0]);
    } else if (circles > 0) {
        ext1 = ext2 = ArcStart(b_cirl[0]);
    }
    const auto fold = [this](const DPT& p) {
        const double x = p.x, y = p.y;
        if (x < ext1.x) ext1.x = x;
        if (y > ext1.y) ext1.y = y;
        if (x > ext2.x) ext2.x = x;
        if (y < ext2.y) ext2.y = y;
    };
    for (int i = 0; i < lines; ++i) {
        fold(DPT{b_line[i].x1, b_line[i].y1});
        fold(DPT{b_line[i].x2, b_line[i].y2});
    }
    for (int i = 0; i < circles; ++i) {
        const CIRL& c = b_cirl[i];
        double s = 0, e = 0;
        ExtentAngles(c, &s, &e);
        double previous = s;
        for (int d = 0; d <= 4; ++d) {
            const double theta = s + d * std::fabs(e - s) / 4;
            DPT sample{c.x + c.radius * std::cos(theta), c.y + c.radius * std::sin(theta)};
            // A sweep past an axis direction reaches the circle's extreme.
            const auto passes = [&](double axis) { return previous < axis && axis <= theta; };
            if (passes(0)) sample.x = c.x + c.radius;
            if (passes(kHalfPi)) sample.y = c.y + c.radius;
            if (passes(kPi)) sample.x = c.x - c.radius;
            if (passes(kThreeHalfPi)) sample.y = c.y - c.radius;
            fold(sample);
            previous = theta;
        }
    }
    return 1;
}

int CFrameLine::InsideRegion(DPT* p) {
    if (p == nullptr) return 0;
    for (int i = 0; i < ClosedLines(); ++i) {
        if (PtOnLine(p, &b_line[i]) != 0) return 1;
    }
    for (int i = 0; i < ClosedCircles(); ++i) {
        if (PtOnCircle(p, &b_cirl[i]) != 0) return 1;
    }
    GetFrameExtent();
    const double reach = 2 * Distance(ext1, ext2);
    LINE across = Segment(p->x - reach, p->y, p->x + reach, p->y);
    if (!SpanHolds(&across, *p, true)) return 0;
    LINE down = Segment(p->x, p->y - reach, p->x, p->y + reach);
    return SpanHolds(&down, *p, false) ? 1 : 0;
}

int CFrameLine::InsideRegion(DPT* p, POLY* poly) {
    if (p == nullptr || poly == nullptr || poly->points == nullptr || poly->count < 3) return 0;
    const int count = poly->count;
    const DPT* v = poly->points;
    const bool closed = SamePoint(&v[count - 1], &v[0]) != 0;
    const int sides = closed ? count - 1 : count;
    if (sides > kMaxFigures) return 0;  // more sides than the frame holds
    Clear();
    for (int i = 0; i + 1 < count; ++i) {
        b_line[i] = Segment(v[i].x, v[i].y, v[i + 1].x, v[i + 1].y);
    }
    if (!closed) b_line[count - 1] = Segment(v[count - 1].x, v[count - 1].y, v[0].x, v[0].y);
    Pt.lines = sides;
    return InsideRegion(p);
}

int CFrameLine::EffectiveArea(DPT* a, DPT* b) {
    if (a == nullptr || b == nullptr) return 0;
    DPT middle{(a->x + b->x) / 2, (a->y + b->y) / 2};
    return InsideRegion(&middle);
}

int CFrameLine::GetCrsPoint(LINE* l, DPT* out, int n) {
    if (l == nullptr) return 0;
    l->length = Distance(DPT{l->x1, l->y1}, DPT{l->x2, l->y2});
    if (n <= 0 || out == nullptr) return 0;
    std::vector<DPT> held;
    const size_t room = static_cast<size_t>(n) - 1;
    for (int i = 0; i < ClosedLines(); ++i) {
        DPT x[6]{};
        if (::PtCrsLineLine(&b_line[i], l, x) != 0 && held.size() < room) held.push_back(x[0]);
    }
    for (int i = 0; i < ClosedCircles(); ++i) {
        DPT x[6]{};
        const int count = ::PtCrsLineCircle(l, &b_cirl[i], x);
        if (count == 0 || held.size() >= room) continue;
        if (PtOnCircle(&x[0], &b_cirl[i]) != 0) held.push_back(x[0]);
        if (count != 1 && PtOnCircle(&x[1], &b_cirl[i]) != 0) held.push_back(x[1]);
    }
    // A corner only touched is found on both its sides: no crossing.
    if (held.size() == 2 && Distance(held[0], held[1]) <= 0.001) held.clear();

    // Nearest to the first end first (the later one on equal distance),
    // none farther than the line is long, each place written once.
    const DPT first{l->x1, l->y1};
    std::vector<std::pair<double, size_t>> order;
    for (size_t k = 0; k < held.size(); ++k) {
        const double d = Distance(first, held[k]);
        if (d <= l->length) order.emplace_back(d, k);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    int written = 0;
    int same_distance_from = 0;  // the written points at the current distance start here
    for (size_t k = 0; k < order.size() && written < n; ++k) {
        if (k > 0 && order[k].first != order[k - 1].first) same_distance_from = written;
        const DPT& p = held[order[k].second];
        const bool already = std::any_of(out + same_distance_from, out + written,
                                         [&](const DPT& w) { return w.x == p.x && w.y == p.y; });
        if (!already) out[written++] = p;
    }
    return written;
}

int CFrameLine::GetCrsPoint(CIRL* c, DPT* out, int n) {
    if (c == nullptr || n <= 0 || out == nullptr) return 0;
    std::vector<DPT> held;
    const size_t room = static_cast<size_t>(n) - 1;
    const auto add_on = [&](const DPT* x, int count, auto&& on_figure) {
        if (count == 0 || held.size() >= room) return;
        if (on_figure(&x[0]) && !HeldAlready(held, x[0])) held.push_back(x[0]);
        if (count != 1 && on_figure(&x[1]) && !HeldAlready(held, x[1])) held.push_back(x[1]);
    };
    for (int i = 0; i < ClosedLines(); ++i) {
        DPT x[6]{};
        const int count = ::PtCrsLineCircle(&b_line[i], c, x);
        add_on(x, count, [&](const DPT* d) { return PtOnLine(d, &b_line[i]) != 0; });
    }
    for (int i = 0; i < ClosedCircles(); ++i) {
        DPT x[6]{};
        const int count = ::PtCrsCircleCircle(&b_cirl[i], c, x);
        add_on(x, count, [&](const DPT* d) { return PtOnCircle(d, &b_cirl[i]) != 0; });
    }
    std::vector<double> angle(held.size());
    for (size_t k = 0; k < held.size(); ++k) {
        const double a = AngleAbout(*c, held[k]);
        angle[k] = a < 0 ? a + kTwoPi : a;
    }
    // By ascending angle, the later one first on equal angles.
    std::vector<size_t> order(held.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return angle[a] != angle[b] ? angle[a] < angle[b] : a > b;
    });
    int written = 0;
    for (size_t k : order) {
        if (written == n) break;
        out[written++] = held[k];
    }
    return written;
}

int CFrameLine::EffectiveFigure(CIRL* arcs) {
    if (arcs == nullptr) return 0;
    constexpr int kRoom = 10;
    GetFrameExtent();
    const double left = ext1.x, top = ext1.y, right = ext2.x, bottom = ext2.y;
    CIRL circle = arcs[0];
    DPT x[kRoom];
    const int k = GetCrsPoint(&circle, x, kRoom);
    DPT y[kRoom];

    if (k > 0) {
        int result = 0;
        for (int i = 0; i < k; ++i) {
            CIRL piece = circle;
            piece.start = AngleAbout(circle, x[i]);
            piece.end = AngleAbout(circle, x[(i + 1) % k]);
            // The piece's middle: where the ray through its chord's midpoint
            // meets it.
            const double r = circle.radius;
            const DPT chord{circle.x + r * (std::cos(piece.start) + std::cos(piece.end)) / 2,
                            circle.y + r * (std::sin(piece.start) + std::sin(piece.end)) / 2};
            const double phi = std::atan2(chord.y - circle.y, chord.x - circle.x);
            const DPT outer{circle.x + 2 * r * std::cos(phi), circle.y + 2 * r * std::sin(phi)};
            const DPT centre{circle.x, circle.y};
            const DPT inner = PtRotate(kPi, &centre, &outer);
            LINE ray = Segment(inner.x, inner.y, outer.x, outer.y);
            DPT m[6]{};
            if (::PtCrsLineCircle(&ray, &piece, m) == 0) continue;
            const DPT mid = m[0];
            // Inside when both the span down and the span across through the
            // middle put it between an even and an odd crossing.
            const auto even_span = [&](LINE test, bool across) {
                const int count = GetCrsPoint(&test, y, kRoom);
                const double at = across ? mid.x : mid.y;
                for (int j = 0; j + 1 < count; ++j) {
                    const double a = across ? y[j].x : y[j].y;
                    const double b = across ? y[j + 1].x : y[j + 1].y;
                    if (at >= std::min(a, b) && at <= std::max(a, b)) return j % 2 == 0;
                }
                return false;
            };
            if (even_span(Segment(mid.x, top, mid.x, bottom), false) &&
                even_span(Segment(left, mid.y, right, mid.y), true)) {
                arcs[result++] = piece;
            }
        }
        return result;
    }

    // The circle meets nothing: inside when it lies within both spans
    // through its centre and the centre is inside.
    const double cx = circle.x, cy = circle.y, r = circle.radius;
    int votes = 0;
    const auto within = [](double v, const DPT* d, int count, bool x_axis) {
        double lo = x_axis ? d[0].x : d[0].y, hi = lo;
        for (int j = 1; j < count; ++j) {
            const double v_j = x_axis ? d[j].x : d[j].y;
            lo = std::min(lo, v_j);
            hi = std::max(hi, v_j);
        }
        return v >= lo && v <= hi;
    };
    LINE down = Segment(cx, top, cx, bottom);
    int count = GetCrsPoint(&down, y, kRoom);
    if (count >= 2 && within(cx, y, count, true) && within(cy - r, y, count, false) &&
        within(cy + r, y, count, false)) {
        ++votes;
    }
    LINE across = Segment(left, cy, right, cy);
    count = GetCrsPoint(&across, y, kRoom);
    if (count >= 2 && within(cy, y, count, false) && within(cx - r, y, count, true) &&
        within(cx + r, y, count, true)) {
        ++votes;
    }
    if (votes != 2) return 0;
    for (int j = 0; j + 1 < count; ++j) {
        const double a = y[j].x, b = y[j + 1].x;
        if (cx >= std::min(a, b) && cx <= std::max(a, b)) {
            return j % 2 == 0 ? 1 : 0;
        }
    }
    return 0;
}

int CFrameLine::SearchPosition(POINT pt) {
    if (f_closed == 0) return -1;
    CZemInfo zem;
    const DPT p = ToBase(zem, pt, b_line[0].header.group);
    GetFrameExtent();
    std::vector<DPT> found(kMaxFigures);
    const auto holds = [&](LINE test, bool across) {
        const int count = GetCrsPoint(&test, found.data(), kMaxFigures);
        if (count == 0) return false;
        const auto [lo, hi] = std::minmax_element(
            found.begin(), found.begin() + count,
            [&](const DPT& a, const DPT& b) { return across ? a.x < b.x : a.y < b.y; });
        const double at = across ? p.x : p.y;
        return across ? (at >= lo->x && at <= hi->x) : (at >= lo->y && at <= hi->y);
    };
    const bool down = holds(Segment(p.x, ext1.y, p.x, ext2.y), false);
    const bool across = holds(Segment(ext1.x, p.y, ext2.x, p.y), true);
    return down && across ? 1 : 0;
}
