// The construction of one offset copy of a frame: the side taken at the
// figure nearest to the click and carried along the chain through the
// corners, each corner found where the moved pieces cross, else where
// their unbounded figures cross off the pieces.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "framelines/framelines.h"
#include "geomkit/geometry.h"
#include "shape/frame_offset_command.h"
#include "math/pi.h"

namespace {

constexpr double kQuarterTurn = korvo_math::kPi / 2;
constexpr double kTurn = 2 * korvo_math::kPi;
constexpr double kSameEnd = 0.001;
constexpr double kLeast = 1e-9;  // a radius or length at or below it is no figure

double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }
DPT P1(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT P2(const LINE& l) { return DPT{l.x2, l.y2}; }
DPT Centre(const CIRL& c) { return DPT{c.x, c.y}; }
DPT ArcPoint(const CIRL& c, double angle) {
    return DPT{c.x + c.radius * std::cos(angle), c.y + c.radius * std::sin(angle)};
}
DPT StartPoint(const OffsetPiece& p) { return p.kind == 1 ? P1(p.line) : ArcPoint(p.arc, p.arc.start); }
DPT EndPoint(const OffsetPiece& p) { return p.kind == 1 ? P2(p.line) : ArcPoint(p.arc, p.arc.end); }
double AngleOf(const CIRL& c, const DPT& p) {
    double a = std::atan2(p.y - c.y, p.x - c.x);
    if (a < 0) a += kTurn;
    return a;
}
bool Finite(const DPT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
double NearerEnd(const OffsetPiece& p, const DPT& q) {
    return std::min(Distance(StartPoint(p), q), Distance(EndPoint(p), q));
}

// A piece that is a figure at all: finite, a line longer than nothing, an
// arc of a radius above 0.
bool Usable(const OffsetPiece& p) {
    if (p.kind == 1) {
        const LINE& l = p.line;
        return Finite(P1(l)) && Finite(P2(l)) && Distance(P1(l), P2(l)) > kLeast;
    }
    if (p.kind == 2) {
        const CIRL& c = p.arc;
        return Finite(Centre(c)) && std::isfinite(+c.radius) && c.radius > kLeast && std::isfinite(+c.start) &&
               std::isfinite(+c.end);
    }
    return false;
}

// The two offsets of a figure at distance d: a line moved by +d and -d
// across its direction, an arc with the radius R + d and R - d.
void Candidates(const OffsetPiece& y, double d, OffsetPiece* plus, OffsetPiece* minus) {
    *plus = y;
    *minus = y;
    if (y.kind == 1) {
        const LINE& l = y.line;
        // A vertical line moves across, horizontally.
        const double theta = l.x1 == l.x2 ? (l.y1 > l.y2 ? 2 * kQuarterTurn : 0.0)
                                          : std::atan((l.y1 - l.y2) / (l.x1 - l.x2)) + kQuarterTurn;
        const double dx = d * std::cos(theta);
        const double dy = d * std::sin(theta);
        for (auto [piece, sign] : {std::pair<OffsetPiece*, double>{plus, 1.0}, {minus, -1.0}}) {
            piece->line.x1 = l.x1 + sign * dx;
            piece->line.y1 = l.y1 + sign * dy;
            piece->line.x2 = l.x2 + sign * dx;
            piece->line.y2 = l.y2 + sign * dy;
        }
    } else {
        plus->arc.radius = y.arc.radius + d;
        minus->arc.radius = y.arc.radius - d;
    }
}

// ---- Unbounded crossings ----

bool LinesCross(const LINE& a, const LINE& b, DPT* p) {
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1;
    const double bx = b.x2 - b.x1, by = b.y2 - b.y1;
    const double den = ax * by - ay * bx;
    if (std::fabs(den) <= 1e-12 * (std::hypot(ax, ay) * std::hypot(bx, by)) || den == 0) return false;
    const double t = ((b.x1 - a.x1) * by - (b.y1 - a.y1) * bx) / den;
    *p = DPT{a.x1 + t * ax, a.y1 + t * ay};
    return Finite(*p);
}

int LineCircleCross(const LINE& l, const DPT& c, double r, DPT out[2]) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0 || !(r > 0)) return 0;
    const double t = ((c.x - l.x1) * dx + (c.y - l.y1) * dy) / len2;
    const DPT foot{l.x1 + t * dx, l.y1 + t * dy};
    const double h2 = r * r - ((c.x - foot.x) * (c.x - foot.x) + (c.y - foot.y) * (c.y - foot.y));
    if (h2 < 0) return 0;
    const double h = std::sqrt(h2 / len2);
    out[0] = DPT{foot.x - h * dx, foot.y - h * dy};
    out[1] = DPT{foot.x + h * dx, foot.y + h * dy};
    return 2;
}

int CirclesCross(const DPT& c1, double r1, const DPT& c2, double r2, DPT out[2]) {
    const double d = Distance(c1, c2);
    if (d == 0 || !(r1 > 0) || !(r2 > 0) || d > r1 + r2 || d < std::fabs(r1 - r2)) return 0;
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const DPT m{c1.x + a * (c2.x - c1.x) / d, c1.y + a * (c2.y - c1.y) / d};
    out[0] = DPT{m.x + h * (c2.y - c1.y) / d, m.y - h * (c2.x - c1.x) / d};
    out[1] = DPT{m.x - h * (c2.y - c1.y) / d, m.y + h * (c2.x - c1.x) / d};
    return 2;
}

// ---- The junction ----

// The end of x that joins y: the end not cut to the corner before; for a
// piece not cut yet, its first end when that lies strictly nearer to y's
// ends, else its second. 1 the first end, 2 the second.
int JointSide(const OffsetPiece& x, const OffsetPiece& y) {
    if (x.joined == 1) return 2;
    if (x.joined == 2) return 1;
    const double ds = std::min(Distance(StartPoint(y), StartPoint(x)), Distance(EndPoint(y), StartPoint(x)));
    const double de = std::min(Distance(StartPoint(y), EndPoint(x)), Distance(EndPoint(y), EndPoint(x)));
    return ds < de ? 1 : 2;
}
DPT JointEnd(const OffsetPiece& x, const OffsetPiece& y) {
    return JointSide(x, y) == 1 ? StartPoint(x) : EndPoint(x);
}

// Whether the moved piece x and the candidate meet (a crossing on both, or
// ends within the frame's reach); of several crossings the one nearest to
// x's joint end into *j.
bool Meets(const OffsetPiece& x, const OffsetPiece& candidate, const DPT& joint, DPT* j) {
    if (!Usable(candidate)) return false;
    CFrameLine frame;
    LINE xl = x.line, cl = candidate.line;
    CIRL xc = x.arc, cc = candidate.arc;
    DPT out[6]{};
    int n = 0;
    if (x.kind == 1 && candidate.kind == 1) n = frame.PtCrsLineLine(&xl, &cl, out);
    if (x.kind == 1 && candidate.kind == 2) n = frame.PtCrsLineCircle(&xl, &cc, out);
    if (x.kind == 2 && candidate.kind == 1) n = frame.PtCrsLineCircle(&cl, &xc, out);
    if (x.kind == 2 && candidate.kind == 2) n = frame.PtCrsCircleCircle(&xc, &cc, out);
    bool found = false;
    for (int i = 0; i < std::min(n, 6); ++i) {
        if (!Finite(out[i])) continue;
        if (!found || Distance(out[i], joint) < Distance(*j, joint)) *j = out[i];
        found = true;
    }
    return found;
}

// Whether p, on the carrying line of the line x, lies past x's joint end
// with y (seen from its other end).
bool BeyondJoint(const OffsetPiece& x, const OffsetPiece& y, const DPT& p) {
    const DPT joint = JointEnd(x, y);
    const DPT other = JointSide(x, y) == 1 ? EndPoint(x) : StartPoint(x);
    const double dx = joint.x - other.x, dy = joint.y - other.y;
    const double length2 = dx * dx + dy * dy;
    if (!(length2 > 0)) return false;
    return ((p.x - other.x) * dx + (p.y - other.y) * dy) / length2 > 1;
}

// Of the two crossings, the one that lies off the piece x and strictly
// nearer to x's joint end than the other.
bool NearerOffCrossing(const DPT (&p)[2], int n, const std::function<bool(const DPT&)>& on_x, const DPT& joint,
                       DPT* j) {
    if (n != 2) return false;
    for (int i = 0; i < 2; ++i) {
        if (!Finite(p[i]) || on_x(p[i])) continue;
        // Nearer by more than rounding: two crossings equally far from the
        // joint (a symmetric figure) choose neither.
        if (Distance(p[i], joint) < Distance(p[1 - i], joint) - kSameEnd) {
            *j = p[i];
            return true;
        }
    }
    return false;
}

// Where neither offset meets x: the crossings of the unbounded figures off
// the pieces decide. The offset taken is 1 (plus) or -1 (minus), 0 when
// none qualifies.
int Fallback(const OffsetPiece& x, const OffsetPiece& y, const OffsetPiece& plus, const OffsetPiece& minus,
             DPT* j) {
    if (x.kind == 1 && plus.kind == 1) {
        DPT pp{}, pm{};
        if (!LinesCross(x.line, plus.line, &pp) || !LinesCross(x.line, minus.line, &pm)) return 0;
        const bool on_p = PtOnLine(&pp, &x.line) != 0;
        const bool on_m = PtOnLine(&pm, &x.line) != 0;
        if (!on_p && on_m) return *j = pp, 1;
        if (!on_m && on_p) return *j = pm, -1;
        if (on_p && on_m) return 0;
        // Both off X: the corner lies beyond X's joint end, never beyond its
        // other end (which an offset longer than X reaches as well).
        const bool beyond_p = BeyondJoint(x, y, pp), beyond_m = BeyondJoint(x, y, pm);
        if (beyond_p != beyond_m) return beyond_p ? (*j = pp, 1) : (*j = pm, -1);
        if (NearerEnd(plus, pp) < NearerEnd(minus, pm)) return *j = pp, 1;
        return *j = pm, -1;
    }
    const DPT joint = JointEnd(x, y);
    LINE xl = x.line;
    CIRL xc = x.arc;
    const auto on_x = [&](const DPT& q) { return x.kind == 1 ? PtOnLine(&q, &xl) != 0 : PtOnCircle(&q, &xc) != 0; };
    int taken = 0;
    const OffsetPiece* candidates[2] = {&plus, &minus};
    for (int k = 0; k < 2; ++k) {
        const OffsetPiece& c = *candidates[k];
        if (!Usable(c)) continue;
        DPT p[2]{};
        int n = 0;
        if (x.kind == 1) {
            n = LineCircleCross(x.line, Centre(c.arc), c.arc.radius, p);
        } else if (c.kind == 1) {
            n = LineCircleCross(c.line, Centre(x.arc), x.arc.radius, p);
        } else {
            n = CirclesCross(Centre(c.arc), c.arc.radius, Centre(x.arc), x.arc.radius, p);
        }
        DPT found{};
        if (NearerOffCrossing(p, n, on_x, joint, &found)) {
            taken = k == 0 ? 1 : -1;  // the minus side replaces the plus side
            *j = found;
        }
    }
    return taken;
}

// The end `side` of the piece (1 its first end or start angle, 2 its
// second) moved to j.
void MoveEnd(OffsetPiece* p, int side, const DPT& j) {
    if (p->kind == 1) {
        if (side == 1) {
            p->line.x1 = j.x;
            p->line.y1 = j.y;
        } else {
            p->line.x2 = j.x;
            p->line.y2 = j.y;
        }
    } else if (side == 1) {
        p->arc.start = AngleOf(p->arc, j);
    } else {
        p->arc.end = AngleOf(p->arc, j);
    }
}

// The side of the piece nearer to j: its second unless the first is
// strictly nearer.
int NearerSide(const OffsetPiece& p, const DPT& j) {
    return Distance(StartPoint(p), j) < Distance(EndPoint(p), j) ? 1 : 2;
}

// The offset of y whose end lies nearest to an end of x.
const OffsetPiece& NearestCandidate(const OffsetPiece& x, const OffsetPiece& plus, const OffsetPiece& minus) {
    if (!Usable(plus)) return minus;
    if (!Usable(minus)) return plus;
    const auto gap = [&](const OffsetPiece& c) {
        return std::min(NearerEnd(c, StartPoint(x)), NearerEnd(c, EndPoint(x)));
    };
    return gap(minus) < gap(plus) ? minus : plus;
}

// The straight line from a to b that closes a corner without a meeting
// point; none when the ends touch.
bool Connector(const H_FIG& header, const DPT& a, const DPT& b, OffsetPiece* line) {
    if (!(Distance(a, b) > kSameEnd) || !Finite(a) || !Finite(b)) return false;
    *line = OffsetPiece{};
    line->kind = 1;
    line->line.header = header;
    line->line.x1 = a.x;
    line->line.y1 = a.y;
    line->line.x2 = b.x;
    line->line.y2 = b.y;
    return true;
}

// The distance from q to the figure when q lies across it (the foot on a
// line's segment, or within a circle's spans); false otherwise.
bool ReferenceDistance(const OffsetPiece& f, const DPT& q, double* distance) {
    if (f.kind == 1) {
        LINE perpendicular{};
        GetVerticalLine(&q, &f.line, &perpendicular);
        const DPT foot = P2(perpendicular);
        if (!Finite(foot) || PtOnLine(&foot, &f.line) == 0) return false;
        *distance = Distance(q, foot);
        return true;
    }
    const CIRL& c = f.arc;
    const bool across = (q.x >= c.x - c.radius && q.x <= c.x + c.radius) ||
                        (q.y >= c.y - c.radius && q.y <= c.y + c.radius);
    if (!across) return false;
    *distance = std::fabs(Distance(q, Centre(c)) - c.radius);
    return true;
}

double PerpendicularDistance(const LINE& l, const DPT& q) {
    LINE perpendicular{};
    GetVerticalLine(&q, &l, &perpendicular);
    return Distance(q, P2(perpendicular));
}

bool FullCircle(const CIRL& c) {
    const double span = c.end - c.start;
    return c.start == c.end || std::fabs(std::fabs(span) - kTurn) <= kSameEnd;
}

}  // namespace

bool CFrameOffsetCommand::Join(bool join, double d, OffsetPiece* x, const OffsetPiece& y, OffsetPiece* y_moved,
                               DPT* corner) {
    OffsetPiece plus, minus;
    Candidates(y, d, &plus, &minus);
    plus.joined = minus.joined = 0;
    const int x_side = JointSide(*x, y);
    const DPT joint = x_side == 1 ? StartPoint(*x) : EndPoint(*x);
    DPT jp{}, jm{}, j{};
    const bool meets_plus = Meets(*x, plus, joint, &jp);
    const bool meets_minus = Meets(*x, minus, joint, &jm);
    int taken = 0;
    if (meets_minus) {
        taken = -1;
        j = jm;
    } else if (meets_plus) {
        taken = 1;
        j = jp;
    } else {
        taken = Fallback(*x, y, plus, minus, &j);
    }
    if (taken == 0) {
        // No meeting point: no corner is made up from the candidates; the
        // offset whose end lies nearest goes on from that end.
        *y_moved = NearestCandidate(*x, plus, minus);
        y_moved->joined = NearerSide(*y_moved, joint);
        return false;
    }
    *y_moved = taken == 1 ? plus : minus;
    if (join) {
        MoveEnd(x, x_side, j);
        const int y_side = NearerSide(*y_moved, j);
        MoveEnd(y_moved, y_side, j);
        y_moved->joined = y_side;
    }
    *corner = j;
    return true;
}

OffsetPiece CFrameOffsetCommand::OffsetFirstFigure(const std::vector<OffsetPiece>& frame, const DPT& q, double d) {
    if (frame.empty()) return OffsetPiece{};
    // The reference figure: the nearest of those q lies across, else the
    // first line, else the first circle.
    int reference = -1;
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < frame.size(); ++k) {
        double distance = 0;
        if (ReferenceDistance(frame[k], q, &distance) && distance < nearest) {
            nearest = distance;
            reference = static_cast<int>(k);
        }
    }
    if (reference < 0) {
        for (size_t k = 0; k < frame.size() && reference < 0; ++k) {
            if (frame[k].kind == 1) reference = static_cast<int>(k);
        }
        if (reference < 0) reference = 0;
    }
    OffsetPiece plus, minus;
    Candidates(frame[reference], d, &plus, &minus);
    OffsetPiece x;
    if (frame[reference].kind == 1) {
        x = PerpendicularDistance(minus.line, q) < PerpendicularDistance(plus.line, q) ? minus : plus;
    } else {
        const double r = Distance(q, Centre(frame[reference].arc));
        x = std::fabs(plus.arc.radius - r) < std::fabs(minus.arc.radius - r) ? plus : minus;
    }
    // The side carried back to the first figure through the corners.
    for (int k = reference - 1; k >= 0; --k) {
        OffsetPiece moved;
        DPT corner{};
        Join(false, d, &x, frame[k], &moved, &corner);
        x = moved;
    }
    return x;
}

std::vector<OffsetPiece> CFrameOffsetCommand::OffsetChain(const std::vector<OffsetPiece>& frame, bool closed,
                                                          const DPT& q, double d) {
    std::vector<OffsetPiece> out;
    const int n = static_cast<int>(frame.size());
    if (n == 0 || !std::isfinite(d) || !Finite(q)) return out;
    const auto put = [&](const OffsetPiece& p) {
        if (Usable(p)) out.push_back(p);
    };
    if (closed && n == 1) {
        // A loop of one full circle: the circle on q's side.
        if (frame[0].kind == 2 && FullCircle(frame[0].arc)) put(OffsetFirstFigure(frame, q, d));
        return out;
    }
    OffsetPiece x = OffsetFirstFigure(frame, q, d);
    x.joined = 0;
    DPT first_corner{};
    bool has_first_corner = false;
    for (int k = 0;; ++k) {
        if ((!closed && k == n - 1) || (closed && k == n)) break;
        const OffsetPiece& y = frame[(k + 1) % n];
        const int x_side = JointSide(x, y);
        OffsetPiece moved;
        DPT corner{};
        const bool met = Join(true, d, &x, y, &moved, &corner);
        OffsetPiece bridge;
        const bool bridged =
            !met && Connector(x.kind == 1 ? x.line.header : x.arc.header, x_side == 1 ? StartPoint(x) : EndPoint(x),
                              moved.joined == 1 ? StartPoint(moved) : EndPoint(moved), &bridge);
        if (closed && k == 0) {
            // The first figure comes round again at the end of the loop.
            has_first_corner = met;
            first_corner = corner;
        } else {
            put(x);
        }
        if (bridged) put(bridge);
        x = moved;
    }
    if (closed && has_first_corner) {
        // The first figure again: its free end to the first corner.
        const int side = x.joined == 1 ? 2 : x.joined == 2 ? 1 : NearerSide(x, first_corner);
        MoveEnd(&x, side, first_corner);
    }
    put(x);
    return out;
}
