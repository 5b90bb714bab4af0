// Outlines as polygons, the two frame questions, and the renewal that cuts
// openings, fittings and pillars out of walls, pillars and bodies.
#include "BundleObj/BundleObj.h"

#include <algorithm>
#include <cmath>

#include "BundleObj/wall_junctions.h"
#include "arcset/arcset.h"
#include "bodyset/bodyset.h"
#include "draw/draw.h"
#include "listcommon/drawing_window.h"
#include "listcommon/figures.h"
#include "zeminfo/zeminfo.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "wallset/wallset.h"
#include "math/pi.h"

namespace {

constexpr int kArcChords = 32;
constexpr double kOnEdge = 1e-6;
constexpr double kTwoPi = 2 * korvo_math::kPiExact;

double Cross(const DPT& o, const DPT& a, const DPT& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull of the given points (monotone chain), counter-clockwise.
CBundleObject::Outline Hull(std::vector<DPT> pts) {
    std::sort(pts.begin(), pts.end(),
              [](const DPT& a, const DPT& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    CBundleObject::Outline h(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    h.resize(k - 1);
    return h;
}

CBundleObject::Outline HullOf(const LINE* lines, int n) {
    std::vector<DPT> pts;
    for (int i = 0; i < n; ++i) {
        pts.push_back(DPT{lines[i].x1, lines[i].y1});
        pts.push_back(DPT{lines[i].x2, lines[i].y2});
    }
    return Hull(pts);
}

// The arc from its start to its end (or back), chords' ends appended.
void AppendArc(const CIRL& c, bool backwards, CBundleObject::Outline* out) {
    double s = c.start, e = c.end;
    if (e <= s + 1e-9) e += kTwoPi;
    for (int k = 0; k <= kArcChords; ++k) {
        const double f = static_cast<double>(backwards ? kArcChords - k : k) / kArcChords;
        const double a = s + (e - s) * f;
        out->push_back(DPT{c.x + c.radius * std::cos(a), c.y + c.radius * std::sin(a)});
    }
}

bool Enabled(const LINE& l) {
    return std::hypot(l.x2 - l.x1, l.y2 - l.y1) > 0.001;
}

double SegmentDistance(const DPT& p, const DPT& a, const DPT& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool SegmentsMeet(const DPT& a, const DPT& b, const DPT& c, const DPT& d) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return SegmentDistance(a, c, d) < kOnEdge || SegmentDistance(b, c, d) < kOnEdge ||
           SegmentDistance(c, a, b) < kOnEdge || SegmentDistance(d, a, b) < kOnEdge;
}

// The runs of the segment a-b between the points where it crosses the
// outlines' edges whose middles `keep` takes, joined where they meet; a
// segment of no length is one run.
template <typename Keep>
std::vector<std::pair<DPT, DPT>> Runs(const DPT& a, const DPT& b, const std::vector<CBundleObject::Outline>& outlines,
                                      Keep keep) {
    const DPT ab{b.x - a.x, b.y - a.y};
    const double len2 = ab.x * ab.x + ab.y * ab.y;
    if (len2 <= 0) return {{a, b}};
    std::vector<double> ts{0.0, 1.0};
    for (const CBundleObject::Outline& c : outlines) {
        for (size_t i = 0; i < c.size(); ++i) {
            const DPT& p = c[i];
            const DPT& q = c[(i + 1) % c.size()];
            const DPT pq{q.x - p.x, q.y - p.y};
            const DPT ap{p.x - a.x, p.y - a.y};
            const double denom = ab.x * pq.y - ab.y * pq.x;
            if (std::fabs(denom) > 1e-12 * std::sqrt(len2 * (pq.x * pq.x + pq.y * pq.y))) {
                const double t = (ap.x * pq.y - ap.y * pq.x) / denom;
                const double u = (ap.x * ab.y - ap.y * ab.x) / denom;
                if (t > 0 && t < 1 && u >= -1e-9 && u <= 1 + 1e-9) ts.push_back(t);
            } else {  // parallel: a shared stretch ends where the edge ends
                for (const DPT& e : {p, q}) {
                    const double t = ((e.x - a.x) * ab.x + (e.y - a.y) * ab.y) / len2;
                    if (t > 0 && t < 1) ts.push_back(t);
                }
            }
        }
    }
    std::sort(ts.begin(), ts.end());
    std::vector<std::pair<DPT, DPT>> out;
    bool open = false;
    for (size_t k = 0; k + 1 < ts.size(); ++k) {
        const double t0 = ts[k], t1 = ts[k + 1];
        if (t1 - t0 < 1e-12) continue;
        const DPT mid{a.x + ab.x * (t0 + t1) / 2, a.y + ab.y * (t0 + t1) / 2};
        const DPT p0{a.x + ab.x * t0, a.y + ab.y * t0};
        const DPT p1{a.x + ab.x * t1, a.y + ab.y * t1};
        if (!keep(mid)) {
            open = false;
        } else if (open) {
            out.back().second = p1;
        } else {
            out.push_back({p0, p1});
            open = true;
        }
    }
    return out;
}

struct Box {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    explicit Box(const CBundleObject::Outline& o) {
        for (const DPT& p : o) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    bool Meets(const Box& b) const {
        return x0 <= b.x1 + kOnEdge && b.x0 <= x1 + kOnEdge && y0 <= b.y1 + kOnEdge && b.y0 <= y1 + kOnEdge;
    }
};

// The polygon of an annular sector between two face arcs, each over its
// own angles: the inner arc's chords kept inside it and the outer ones
// moved out until they clear it. A wall's face arcs lie on an opening's,
// and chords drawn through the arc would leave the outer face uncut.
CBundleObject::Outline SectorCutter(const CIRL& a, const CIRL& b) {
    const CIRL& inner = a.radius <= b.radius ? a : b;
    const CIRL& outer = a.radius <= b.radius ? b : a;
    CBundleObject::Outline p;
    const auto along = [&p](const CIRL& c, bool outwards) {
        double s = c.start, e = c.end;
        if (e <= s + 1e-9) e += kTwoPi;
        const double step = (e - s) / kArcChords;
        const double r = outwards ? c.radius / std::cos(step / 2) * (1 + 1e-7) : c.radius * (1 - 1e-7);
        for (int k = 0; k <= kArcChords; ++k) {
            const double t = s + step * (outwards ? k : kArcChords - k);
            p.push_back(DPT{c.x + r * std::cos(t), c.y + r * std::sin(t)});
        }
    };
    along(outer, true);
    along(inner, false);
    return p;
}

DPT CentreOf(const B_ARCOBJ& p) {
    DPT c{0, 0};
    for (const DPT& q : p.corners) c.x += q.x / 4, c.y += q.y / 4;
    return c;
}

// Side 0 of wall w's frame, the body outline.
CBundleObject::Outline BodyOf(long w) {
    const WALL& wall = CWallList::data[w];
    if (wall.circle_count == 0) {
        const FRAME1 f{{wall.frame[0].straight, wall.frame[1].straight}};
        return CBundleObject::OutlineOf(f);
    }
    const FRAME2 f{{wall.frame[0].arc, wall.frame[1].arc}};
    return CBundleObject::OutlineOf(f);
}

bool InSomeWall(const DPT& p) {
    for (long w = 0; w < CWallList::No; ++w)
        if (CBundleObject::Inside(p, BodyOf(w))) return true;
    return false;
}

// Draws figures on the drawing window as they are shown: converted to the
// display, a colour equal to the background shown in the accent colour.
// Without a window surface nothing is drawn.
class FigurePainter {
public:
    FigurePainter() : draw_(window_.Draw()) {}
    void Lines(const LINE* lines, int count) {
        if (draw_ == nullptr) return;
        for (int i = 0; i < std::clamp(count, 0, kElementFigures); ++i) {
            LINE shown{};
            if (!zem_.BasToDspLine(&lines[i], &shown)) continue;
            if (static_cast<COLORREF>(shown.header.colour) == CDraw::BkColor)
                shown.header.colour = static_cast<int32_t>(CDraw::AgColor);
            draw_->Line(&shown);
        }
    }
    void Circles(const CIRL* circles, int count) {
        if (draw_ == nullptr) return;
        for (int i = 0; i < std::clamp(count, 0, kElementFigures); ++i) {
            CIRL shown{};
            if (!zem_.BasToDspCircle(&circles[i], &shown)) continue;
            if (static_cast<COLORREF>(shown.header.colour) == CDraw::BkColor)
                shown.header.colour = static_cast<int32_t>(CDraw::AgColor);
            draw_->Circle(&shown);
        }
    }

private:
    listcommon::DrawingWindow window_;
    CZemInfo zem_;
    CDraw* draw_;
};

// The element's figures erased from the window before a renewal changes
// them, and drawn again as they stand after it; figures that cannot reach
// the window paint nothing either way and are left alone.
template <typename Record>
bool CanShow(const Record& r) {
    return listcommon::CanShowOnWindow(r.lines, r.line_count, r.circles, r.circle_count, kElementFigures);
}
template <typename Record>
void EraseFigures(const Record& r) {
    if (!CanShow(r)) return;
    listcommon::FigureEraser eraser;
    eraser.Lines(r.lines, r.line_count, kElementFigures);
    eraser.Circles(r.circles, r.circle_count, kElementFigures);
}
template <typename Record>
void DrawFigures(const Record& r) {
    if (!CanShow(r)) return;
    FigurePainter painter;
    painter.Lines(r.lines, r.line_count);
    painter.Circles(r.circles, r.circle_count);
}

// A fitting's outline stretched along its jambs, across the whole of wall
// w that holds it: a frame shallower than the wall still opens the wall
// from face to face, finishes included.
CBundleObject::Outline AcrossWall(const B_ARCOBJ& p, long w) {
    const B_WALL& wp = CWallList::data[w].param;
    const double reach = std::fabs(wp.thickness) + std::fabs(wp.finish1) + std::fabs(wp.finish2);
    const DPT along{p.corners[3].x - p.corners[0].x, p.corners[3].y - p.corners[0].y};
    const double depth = std::hypot(along.x, along.y);
    std::vector<DPT> corners(p.corners, p.corners + 4);
    if (!(depth > 1e-9) || !std::isfinite(reach)) return Hull(corners);
    const DPT u{along.x / depth * reach, along.y / depth * reach};
    // corners 0 and 1 lie on one side of the frame, 2 and 3 on the other.
    corners[0] = DPT{corners[0].x - u.x, corners[0].y - u.y};
    corners[1] = DPT{corners[1].x - u.x, corners[1].y - u.y};
    corners[2] = DPT{corners[2].x + u.x, corners[2].y + u.y};
    corners[3] = DPT{corners[3].x + u.x, corners[3].y + u.y};
    return Hull(corners);
}

// The openings, fittings and pillars of the drawing as polygons; pillar
// `skip` left out. A fitting cuts the wall `wall` that holds it across its
// whole depth. `owners`, when given, gets for each polygon the index of the
// opening it stands for, -1 for the others.
std::vector<CBundleObject::Outline> Cutters(long skip, long wall = -1, std::vector<long>* owners = nullptr) {
    std::vector<CBundleObject::Outline> out;
    std::vector<long> opening_of;
    for (long i = 0; i < COpenwallList::No; ++i) {
        const OPEN& o = COpenwallList::data[i];
        for (int s = 0; s < 2; ++s) {
            if (o.circle_count == 0) {
                if (!Enabled(o.frame[s].straight.lines[0])) continue;
                out.push_back(HullOf(o.frame[s].straight.lines, 4));
            } else {
                if (!(o.frame[s].arc.faces[0].radius > 0.001)) continue;
                const ARC_SIDE side = o.frame[s].arc;
                out.push_back(SectorCutter(side.faces[0], side.faces[1]));
            }
            opening_of.push_back(i);
        }
    }
    std::vector<CBundleObject::Outline> bodies;
    if (CArcObjList::No > 0)
        for (long w = 0; w < CWallList::No; ++w) bodies.push_back(BodyOf(w));
    for (long i = 0; i < CArcObjList::No; ++i) {
        const B_ARCOBJ p = CArcObjList::data[i].param;
        const DPT centre = CentreOf(p);
        if (wall >= 0 && wall < static_cast<long>(bodies.size()) && CBundleObject::Inside(centre, bodies[wall])) {
            out.push_back(AcrossWall(p, wall));
        } else if (std::any_of(bodies.begin(), bodies.end(), [&](const CBundleObject::Outline& body) {
                       return CBundleObject::Inside(centre, body);
                   })) {
            out.push_back(Hull(std::vector<DPT>(p.corners, p.corners + 4)));
        }
    }
    for (long i = 0; i < CPillarList::No; ++i) {
        if (i == skip) continue;
        const PILLAR& p = CPillarList::data[i];
        out.push_back(p.circle_count != 0 ? CBundleObject::OutlineOf(p.outline[0].circle)
                                          : HullOf(p.outline[0].lines, 4));
    }
    opening_of.resize(out.size(), -1);
    size_t kept = 0;
    for (size_t k = 0; k < out.size(); ++k) {
        if (out[k].size() < 3) continue;
        if (kept != k) out[kept] = std::move(out[k]);
        opening_of[kept++] = opening_of[k];
    }
    out.resize(kept);
    opening_of.resize(kept);
    if (owners != nullptr) *owners = std::move(opening_of);
    return out;
}

// Replaces the figures that `cut` changes by their pieces through the
// list's own figure replacement, which numbers the pieces from the old id.
// `cut` answers false for a figure it leaves whole. Nothing changes when
// the pieces, with `reserve` slots kept free, would not fit the record's
// slots: false then.
template <typename Fig, typename List, typename CutFn>
bool CutFigures(List& list, long i, const Fig* figs, int count, long reserve, CutFn cut) {
    struct Change {
        int32_t id;
        std::vector<Fig> pieces;
    };
    std::vector<Change> changes;
    long total = count;
    for (int k = 0; k < count; ++k) {
        const Fig f = figs[k];
        std::vector<Fig> pieces;
        if (!cut(f, &pieces)) continue;
        total += static_cast<long>(pieces.size()) - 1;
        changes.push_back(Change{f.header.id, std::move(pieces)});
    }
    if (total + reserve > kElementFigures) return false;
    // Fewest pieces first: the count then only grows towards the total, so
    // no single replacement is refused for a passing overflow.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.pieces.size() < b.pieces.size(); });
    for (Change& c : changes) {
        Fig none{};
        list.Modify(i, c.id, c.pieces.empty() ? &none : c.pieces.data(), static_cast<int>(c.pieces.size()));
    }
    return true;
}

template <typename List>
bool CutLines(List& list, long i, const LINE* lines, int count, const std::vector<CBundleObject::Outline>& cutters,
              long reserve = 0) {
    if (cutters.empty()) return true;
    return CutFigures(list, i, lines, count, reserve, [&](const LINE& l, std::vector<LINE>* out) {
        const auto pieces = CBundleObject::CutOut(DPT{l.x1, l.y1}, DPT{l.x2, l.y2}, cutters);
        if (pieces.size() == 1 && std::hypot(pieces[0].first.x - l.x1, pieces[0].first.y - l.y1) < 1e-9 &&
            std::hypot(pieces[0].second.x - l.x2, pieces[0].second.y - l.y2) < 1e-9) {
            return false;
        }
        for (const auto& piece : pieces) {
            LINE n = l;
            n.x1 = piece.first.x, n.y1 = piece.first.y, n.x2 = piece.second.x, n.y2 = piece.second.y;
            n.length = std::hypot(n.x2 - n.x1, n.y2 - n.y1);
            n.angle = std::atan2(n.y2 - n.y1, n.x2 - n.x1);
            out->push_back(n);
        }
        return true;
    });
}

template <typename List>
bool CutArcs(List& list, long i, const CIRL* circles, int count, const std::vector<CBundleObject::Outline>& cutters) {
    if (cutters.empty()) return true;
    return CutFigures(list, i, circles, count, 0, [&](const CIRL& c, std::vector<CIRL>* out) {
        const auto pieces = CBundleObject::CutOut(c, cutters);
        if (pieces.size() == 1 && pieces[0].first == c.start && pieces[0].second == c.end) return false;
        for (const auto& piece : pieces) {
            CIRL n = c;
            n.start = piece.first, n.end = piece.second;
            out->push_back(n);
        }
        return true;
    });
}

bool SameEnds(const LINE& a, const LINE& b) {
    return std::hypot(a.x1 - b.x1, a.y1 - b.y1) < kOnEdge && std::hypot(a.x2 - b.x2, a.y2 - b.y2) < kOnEdge;
}
LINE Reversed(LINE l) {
    const double x1 = l.x1, y1 = l.y1;
    l.x1 = l.x2, l.y1 = l.y2, l.x2 = x1, l.y2 = y1;
    return l;
}

// Side s of the wall's frame as a polygon: 0 the body, 1 the finish.
CBundleObject::Outline WallSide(const WALL& wall, int s) {
    if (wall.circle_count == 0) return HullOf(wall.frame[s].straight.lines, 4);
    const ARC_SIDE side = wall.frame[s].arc;
    return SectorCutter(side.faces[0], side.faces[1]);
}

// The pen of the wall's start cap on side s.
H_FIG CapPen(const WALL& wall, int s) {
    return wall.circle_count == 0 ? wall.frame[s].straight.lines[2].header : wall.frame[s].arc.caps[0].header;
}

// Where openings cut wall w, the ends they leave are closed across the
// wall as the wall's own ends are: by each cap of each side of an opening,
// over the part of it that lies in the same side of the wall (the body's
// caps in the body, the finish's in the finish) and that no other opening,
// fitting or pillar covers. So the body's and the finish's faces each end
// on a jamb of their own, where the opening's two cuts end. The jambs carry
// the pen of the wall's caps of their side. `owners` tells for each cutter
// the opening it stands for (-1 none).
std::vector<LINE> Jambs(long w, const std::vector<CBundleObject::Outline>& cutters, const std::vector<long>& owners) {
    const WALL& wall = CWallList::data[w];
    std::vector<LINE> out;
    if (COpenwallList::No <= 0) return out;
    for (int s = 0; s < 2; ++s) {
        const CBundleObject::Outline side = WallSide(wall, s);
        if (side.size() < 3) continue;
        const Box reach(side);
        std::vector<CBundleObject::Outline> edges = cutters;
        edges.push_back(side);
        const H_FIG pen = CapPen(wall, s);
        for (long k = 0; k < COpenwallList::No; ++k) {
            const OPEN& o = COpenwallList::data[k];
            LINE caps[2];
            if (o.circle_count == 0) {
                if (!Enabled(o.frame[s].straight.lines[0])) continue;
                caps[0] = o.frame[s].straight.lines[2], caps[1] = o.frame[s].straight.lines[3];
            } else {
                if (!(o.frame[s].arc.faces[0].radius > 0.001)) continue;
                caps[0] = o.frame[s].arc.caps[0], caps[1] = o.frame[s].arc.caps[1];
            }
            const auto kept = [&](const DPT& mid) {
                if (!CBundleObject::Inside(mid, side)) return false;
                for (size_t c = 0; c < cutters.size(); ++c)
                    if (owners[c] != k && CBundleObject::Inside(mid, cutters[c])) return false;
                return true;
            };
            for (const LINE& cap : caps) {
                const DPT a{cap.x1, cap.y1}, b{cap.x2, cap.y2};
                if (!Box(CBundleObject::Outline{a, b}).Meets(reach)) continue;
                for (const auto& piece : Runs(a, b, edges, kept)) {
                    LINE l{};
                    l.header = pen;
                    l.x1 = piece.first.x, l.y1 = piece.first.y, l.x2 = piece.second.x, l.y2 = piece.second.y;
                    l.length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
                    l.angle = std::atan2(l.y2 - l.y1, l.x2 - l.x1);
                    // A wall without finishes has its two sides on one
                    // another: their jambs are drawn once.
                    const bool drawn = std::any_of(out.begin(), out.end(), [&](const LINE& m) {
                        return SameEnds(l, m) || SameEnds(l, Reversed(m));
                    });
                    if (l.length > kOnEdge && !drawn) out.push_back(l);
                }
            }
        }
    }
    return out;
}

// Lines added to wall w behind its last line, through the list's figure
// replacement (of that last line by itself and the new ones), so that they
// are numbered as cut pieces are. False, nothing added, when the wall holds
// no line to number them from or they would not fit its slots.
bool AddLines(CWallList& walls, long w, const std::vector<LINE>& added) {
    if (added.empty()) return true;
    const int count = std::clamp(static_cast<int>(CWallList::data[w].line_count), 0, kElementFigures);
    if (count == 0 || count + static_cast<long>(added.size()) > kElementFigures) return false;
    std::vector<LINE> given{CWallList::data[w].lines[count - 1]};
    given.insert(given.end(), added.begin(), added.end());
    const int32_t id = given[0].header.id;
    return walls.Modify(w, id, given.data(), static_cast<int>(given.size())) == 1;
}

}  // namespace

CBundleObject::Outline CBundleObject::OutlineOf(const FRAME1& frame) {
    return HullOf(frame.sides[0].lines, 4);
}

CBundleObject::Outline CBundleObject::OutlineOf(const FRAME2& frame) {
    Outline p;
    AppendArc(frame.sides[0].faces[0], false, &p);
    AppendArc(frame.sides[0].faces[1], true, &p);
    return p;
}

CBundleObject::Outline CBundleObject::OutlineOf(const CIRL& circle) {
    CIRL whole = circle;
    whole.start = 0, whole.end = kTwoPi;
    Outline p;
    AppendArc(whole, false, &p);
    p.pop_back();
    return p;
}

CBundleObject::Outline CBundleObject::OutlineOf(const FRM_KTI& outline) {
    Outline p;
    for (int i = 0; i < outline.line_count && outline.lines != nullptr; ++i) {
        p.push_back(DPT{outline.lines[i].x1, outline.lines[i].y1});
        p.push_back(DPT{outline.lines[i].x2, outline.lines[i].y2});
    }
    for (int i = 0; i < outline.circle_count && outline.circles != nullptr; ++i)
        AppendArc(outline.circles[i], false, &p);
    return p;
}

bool CBundleObject::Inside(const DPT& p, const Outline& poly) {
    const size_t n = poly.size();
    if (n < 3) return false;
    bool in = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const DPT& a = poly[i];
        const DPT& b = poly[j];
        if (SegmentDistance(p, a, b) < kOnEdge) return true;
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool CBundleObject::Crossed(const Outline& a, const Outline& b) {
    if (a.empty() || b.empty() || !Box(a).Meets(Box(b))) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const DPT& a0 = a[i];
        const DPT& a1 = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j)
            if (SegmentsMeet(a0, a1, b[j], b[(j + 1) % b.size()])) return true;
    }
    return Inside(a[0], b) || Inside(b[0], a);
}

std::vector<std::pair<DPT, DPT>> CBundleObject::CutOut(const DPT& a, const DPT& b,
                                                       const std::vector<Outline>& cutters) {
    return Runs(a, b, cutters, [&](const DPT& mid) {
        return std::none_of(cutters.begin(), cutters.end(), [&](const Outline& c) { return Inside(mid, c); });
    });
}

std::vector<std::pair<double, double>> CBundleObject::CutOut(const CIRL& arc, const std::vector<Outline>& cutters) {
    // Copies: the record is packed, and a pair would bind its fields.
    const double s = arc.start, e = arc.end;
    double span = e - s;
    if (span <= 1e-9) span += kTwoPi;
    if (arc.radius <= 0) return {{s, e}};
    // Where the arc meets the cutters' edges, as angles past the start.
    std::vector<double> us{0.0, span};
    const auto past_start = [&](double angle) {
        double u = std::fmod(angle - s, kTwoPi);
        if (u < 0) u += kTwoPi;
        return u;
    };
    for (const Outline& c : cutters) {
        for (size_t i = 0; i < c.size(); ++i) {
            const DPT& p = c[i];
            const DPT& q = c[(i + 1) % c.size()];
            const double dx = q.x - p.x, dy = q.y - p.y;
            const double fx = p.x - arc.x, fy = p.y - arc.y;
            const double qa = dx * dx + dy * dy;
            if (qa <= 0) continue;
            const double qb = 2 * (fx * dx + fy * dy);
            const double qc = fx * fx + fy * fy - arc.radius * arc.radius;
            const double disc = qb * qb - 4 * qa * qc;
            if (disc < 0) continue;
            const double root = std::sqrt(disc);
            for (const double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)}) {
                if (t < -1e-9 || t > 1 + 1e-9) continue;
                const double u = past_start(std::atan2(fy + t * dy, fx + t * dx));
                if (u > 0 && u < span) us.push_back(u);
            }
        }
    }
    std::sort(us.begin(), us.end());
    std::vector<std::pair<double, double>> kept;  // as angles past the start
    bool open = false;
    for (size_t k = 0; k + 1 < us.size(); ++k) {
        const double u0 = us[k], u1 = us[k + 1];
        if (u1 - u0 < 1e-12) continue;
        const double m = s + (u0 + u1) / 2;
        const DPT mid{arc.x + arc.radius * std::cos(m), arc.y + arc.radius * std::sin(m)};
        const bool cut = std::any_of(cutters.begin(), cutters.end(), [&](const Outline& c) { return Inside(mid, c); });
        if (cut) {
            open = false;
        } else if (open) {
            kept.back().second = u1;
        } else {
            kept.push_back({u0, u1});
            open = true;
        }
    }
    // A whole circle cut somewhere keeps one piece across its start.
    if (span >= kTwoPi - 1e-9 && kept.size() > 1 && kept.front().first == 0.0 && kept.back().second == span) {
        kept.front().first = kept.back().first - span;
        kept.pop_back();
    }
    std::vector<std::pair<double, double>> out;
    const auto angle = [&](double u) {
        if (u == 0.0) return arc.start;
        if (u == span) return arc.end;
        double a = std::fmod(s + u, kTwoPi);
        if (a < 0) a += kTwoPi;
        return a;
    };
    for (const auto& k : kept) out.push_back({angle(k.first), angle(k.second)});
    return out;
}

int CBundleObject::PtInsideFrame(const DPT* point, const FRAME1* frame) {
    return point != nullptr && frame != nullptr && Inside(*point, OutlineOf(*frame)) ? 1 : 0;
}
int CBundleObject::PtInsideFrame(const DPT* point, const FRAME2* frame) {
    return point != nullptr && frame != nullptr && Inside(*point, OutlineOf(*frame)) ? 1 : 0;
}

int CBundleObject::PtInsideFrame(const DPT* point, const CIRL* circle) {
    if (point == nullptr || circle == nullptr) return 0;
    return std::hypot(point->x - circle->x, point->y - circle->y) <= circle->radius + kOnEdge ? 1 : 0;
}
int CBundleObject::PtInsideFrame(const DPT* point, const FRM_KTI* outline) {
    return point != nullptr && outline != nullptr && Inside(*point, OutlineOf(*outline)) ? 1 : 0;
}

#define KORVO_CROSSED(A, B)                                             \
    int CBundleObject::CrossedFrame(const A* a, const B* b) {           \
        return a && b && Crossed(OutlineOf(*a), OutlineOf(*b)) ? 1 : 0; \
    }
KORVO_CROSSED(FRAME1, FRAME1)
KORVO_CROSSED(FRAME1, FRAME2)
KORVO_CROSSED(FRAME1, CIRL)
KORVO_CROSSED(FRAME1, FRM_KTI)
KORVO_CROSSED(FRAME2, FRAME1)
KORVO_CROSSED(FRAME2, FRAME2)
KORVO_CROSSED(FRAME2, CIRL)
KORVO_CROSSED(FRAME2, FRM_KTI)
KORVO_CROSSED(CIRL, FRAME1)
KORVO_CROSSED(CIRL, FRAME2)
KORVO_CROSSED(CIRL, CIRL)
KORVO_CROSSED(CIRL, FRM_KTI)
#undef KORVO_CROSSED

int CBundleObject::RenewWall(long i) {
    if (i < 0 || i >= CWallList::No) return 0;
    CWallList walls;
    const WALL& w = CWallList::data[i];
    EraseFigures(w);
    if (w.circle_count == 0) {
        FRAME1 f{{w.frame[0].straight, w.frame[1].straight}};
        walls.Modify(i, &f);
    } else {
        FRAME2 f{{w.frame[0].arc, w.frame[1].arc}};
        walls.Modify(i, &f);
    }
    std::vector<long> owners;
    const std::vector<Outline> cutters = Cutters(-1, i, &owners);
    // The jambs need room beside the faces' pieces: without it the faces
    // stay whole, as they do when their pieces alone would not fit.
    const std::vector<LINE> jambs = Jambs(i, cutters, owners);
    const WALL& now = CWallList::data[i];
    const bool lines_fit = CutLines(walls, i, now.lines, std::clamp(static_cast<int>(now.line_count), 0, kElementFigures),
                                    cutters, static_cast<long>(jambs.size()));
    const bool arcs_fit =
        now.circle_count <= 0 ||
        CutArcs(walls, i, now.circles, std::clamp(static_cast<int>(now.circle_count), 0, kElementFigures), cutters);
    const bool jambs_fit = lines_fit && AddLines(walls, i, jambs);
    DrawFigures(CWallList::data[i]);
    return jambs_fit && arcs_fit ? 1 : 0;
}

int CBundleObject::UniteWall(long i) {
    return UniteWallJunctions(i, nullptr);
}

int CBundleObject::RenewPillar(long i) {
    if (i < 0 || i >= CPillarList::No) return 0;
    CPillarList pillars;
    const std::vector<Outline> cutters = Cutters(i);
    const PILLAR& p = CPillarList::data[i];
    EraseFigures(p);
    const bool lines_fit =
        CutLines(pillars, i, p.lines, std::clamp(static_cast<int>(p.line_count), 0, kElementFigures), cutters);
    const bool arcs_fit =
        p.circle_count <= 0 ||
        CutArcs(pillars, i, p.circles, std::clamp(static_cast<int>(p.circle_count), 0, kElementFigures), cutters);
    DrawFigures(CPillarList::data[i]);
    return lines_fit && arcs_fit ? 1 : 0;
}

int CBundleObject::RenewKutai(long i) {
    if (i < 0 || i >= CKutaiList::No) return 0;
    CKutaiList bodies;
    const KUTAI& k = CKutaiList::data[i];
    EraseFigures(k);
    const bool fit =
        CutLines(bodies, i, k.lines, std::clamp(static_cast<int>(k.line_count), 0, kElementFigures), Cutters(-1));
    DrawFigures(CKutaiList::data[i]);
    return fit ? 1 : 0;
}

int CBundleObject::PackByWall(long i) {
    return RenewWall(i);
}

int CBundleObject::RenewWallsAround(const DPT& reference, const Outline& outline) {
    int result = 1;
    for (long w = 0; w < CWallList::No; ++w) {
        const Outline body = BodyOf(w);
        if (Inside(reference, body) || Crossed(body, outline)) result &= RenewWall(w);
    }
    return result;
}

int CBundleObject::PackByOpenwall(long i) {
    if (i < 0 || i >= COpenwallList::No) return 0;
    const OPEN& o = COpenwallList::data[i];
    Outline outline;
    DPT reference{0, 0};
    if (o.circle_count == 0) {
        const STRAIGHT_SIDE side = o.frame[0].straight;
        outline = HullOf(side.lines, 4);
        for (const LINE& l : side.lines) reference.x += (l.x1 + l.x2) / 8, reference.y += (l.y1 + l.y2) / 8;
    } else {
        const ARC_SIDE side = o.frame[0].arc;
        outline = SectorCutter(side.faces[0], side.faces[1]);
        double s = side.faces[0].start, e = side.faces[0].end;
        if (e <= s + 1e-9) e += kTwoPi;
        const double r = (side.faces[0].radius + side.faces[1].radius) / 2;
        reference = DPT{side.faces[0].x + r * std::cos((s + e) / 2), side.faces[0].y + r * std::sin((s + e) / 2)};
    }
    if (outline.size() < 3) return 1;
    return RenewWallsAround(reference, outline);
}

int CBundleObject::PackByArcobj(long i) {
    if (i < 0 || i >= CArcObjList::No) return 0;
    const B_ARCOBJ p = CArcObjList::data[i].param;
    const DPT centre = CentreOf(p);
    if (!InSomeWall(centre)) return 1;  // standing in no wall, it cuts nothing
    return RenewWallsAround(centre, Hull(std::vector<DPT>(p.corners, p.corners + 4)));
}

int CBundleObject::RenewCrossed(const Outline& outline) {
    if (outline.size() < 3) return 1;
    int result = 1;
    for (long w = 0; w < CWallList::No; ++w)
        if (Crossed(BodyOf(w), outline)) result &= RenewWall(w);
    for (long k = 0; k < CKutaiList::No; ++k) {
        const FRM_KTI structure = CKutaiList::data[k].frames[0];
        if (Crossed(OutlineOf(structure), outline)) result &= RenewKutai(k);
    }
    return result;
}

int CBundleObject::PackByPillar(long i) {
    if (i < 0 || i >= CPillarList::No) return 0;
    const PILLAR& p = CPillarList::data[i];
    const PILLAR_SIDE side = p.outline[0];
    return RenewCrossed(p.circle_count != 0 ? OutlineOf(side.circle) : HullOf(side.lines, 4));
}

int CBundleObject::PackByKutai(long i) {
    if (i < 0 || i >= CKutaiList::No) return 0;
    const FRM_KTI structure = CKutaiList::data[i].frames[0];
    return RenewCrossed(OutlineOf(structure));
}
