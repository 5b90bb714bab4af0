// Point snapping: the characteristic points of the displayed figures, the
// crossings under the cursor, points on figures, the grid, the navigation
// marks and the buffer's extent.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "pick_internal.h"

using namespace workset_pick;

namespace workset_pick {

bool Editable(int group, int layer) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || t->layer == nullptr) return false;
    const int groups = std::min<int>(t->head.groups, CZemInfo::TableCapacity(0));
    const int layers = std::min<int>(t->head.layers, CZemInfo::TableCapacity(1));
    if (group < 0 || group >= groups || layer < 0 || layer >= layers) return false;
    return (t->group[group].flags & kGroupStateMask) == kStateEditable &&
           t->layer[layer].state == kStateEditable;
}

double GroupAngle(int group) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || group < 0 ||
        group >= std::min<int>(t->head.groups, CZemInfo::TableCapacity(0))) {
        return 0.0;
    }
    return t->group[group].angle;
}

namespace {

// A point of `group` through the point conversion in either direction.
bool Convert(CZemInfo& zem, int group, const DPT& from, DPT* out, bool to_window) {
    PTDT source{};
    source.header.group = static_cast<int16_t>(group);
    source.x = from.x;
    source.y = from.y;
    PTDT converted = source;
    const int done = to_window ? zem.BasToDspPoint(&source, &converted)
                               : zem.DspToBasPoint(&source, &converted);
    if (done != 1) return false;
    *out = DPT{converted.x, converted.y};
    return true;
}

}  // namespace

bool ToWindow(CZemInfo& zem, int group, const DPT& base, DPT* out) {
    return Convert(zem, group, base, out, true);
}

bool ToBase(CZemInfo& zem, int group, const DPT& window, DPT* out) {
    return Convert(zem, group, window, out, false);
}

int Nearest(const Candidate* c, int n, double x, double y) {
    if (n <= 0) return -1;
    int best = 0;
    double best_distance = std::hypot(c[0].pt.x - x, c[0].pt.y - y);
    for (int k = 1; k < n; ++k) {
        const double d = std::hypot(c[k].pt.x - x, c[k].pt.y - y);
        if (d <= best_distance) {
            best = k;
            best_distance = d;
        }
    }
    return best;
}

}  // namespace workset_pick

namespace {

constexpr int kSnapCandidates = 200;  // collection stops once this many are held
constexpr int kSnapRoom = kSnapCandidates + 8;  // a figure's points are added together
constexpr int kMaxHits = 100;
constexpr int kMaxCrossings = 100;
// IsLine's pick box reaches 5 pixels from the cursor.
constexpr double kLinePickReach = 5.0;

// The candidates of one snap, with the window test of their collection.
class Candidates {
public:
    Candidates(double x, double y, double r) : x_(x), y_(y), r_(r) {}
    bool Full() const { return n_ >= kSnapCandidates; }
    void Offer(const DPT& q, int group) {
        if (InSnapWindow(q, x_, y_, r_)) Add(q, group);
    }
    void Add(const DPT& q, int group) {
        if (n_ < kSnapRoom) c_[n_++] = Candidate{q, group};
    }
    int size() const { return n_; }
    const Candidate* Best() const {
        const int k = Nearest(c_, n_, x_, y_);
        return k < 0 ? nullptr : &c_[k];
    }

private:
    double x_, y_, r_;
    Candidate c_[kSnapRoom];
    int n_ = 0;
};

// A crossing figure in base coordinates.
struct CrossFigure {
    int kind = 0;  // 1 line, 2 circle, 3 ellipse
    LINE line{};
    CIRL circle{};
    DAEN ellipse{};
};

// Crossings of two figures: a line before a circle or ellipse, a circle
// before an ellipse, and of one kind the first hit first.
int Crossings(CZemInfo& zem, const CrossFigure& a, const CrossFigure& b, DPT* out) {
    const CrossFigure& f = a.kind <= b.kind ? a : b;
    const CrossFigure& s = a.kind <= b.kind ? b : a;
    switch (f.kind * 4 + s.kind) {
        case 1 * 4 + 1:
            return zem.GetCrosspt(&f.line, &s.line, out);
        case 1 * 4 + 2:
            return zem.GetCrosspt(&f.line, &s.circle, out);
        case 1 * 4 + 3:
            return zem.GetCrosspt(&f.line, &s.ellipse, out);
        case 2 * 4 + 2:
            return zem.GetCrosspt(&f.circle, &s.circle, out);
        case 2 * 4 + 3:
            return zem.GetCrosspt(&f.circle, &s.ellipse, out);
        case 3 * 4 + 3:
            return zem.GetCrosspt(&f.ellipse, &s.ellipse, out);
        default:
            return 0;
    }
}

// How near a circle or ellipse must come for CZemInfo::IsCircle and
// IsEllipse to hit it: their pick box, the cursor +- aperture / 2 turned
// into the figure's base form, has its corners within
// h * sqrt(1 / rx^2 + 1 / ry^2) of the cursor there, the base figure's box
// reaches radius / rx from its centre, and base lengths grow by rx or ry
// in the window; with k = RateSpread() both fit in sqrt(2) * k * (h +
// radius) along either axis.
struct CurveReach {
    double reach, radius_scale;
};
CurveReach CurvePickReach(const CZemInfo& zem, double spread) {
    const double h = std::abs(zem.aperture) / 2.0;
    return CurveReach{std::sqrt(2.0) * spread * h, std::sqrt(2.0) * spread};
}

// The grid node next to a coordinate: a remainder not below the integer
// half of the pitch goes to the next node.
double GridNode(double v, int pitch) {
    const double k = std::floor(v / pitch);
    const double rest = v - k * pitch;
    return k * pitch + (rest >= pitch / 2 ? pitch : 0);
}

}  // namespace

int CWorkList::GetCrossPoint(POINT pt, SR_INF* info) {
    if (info == nullptr) return 0;
    std::memset(info, 0, sizeof(SR_INF));
    CZemInfo zem;
    CDisplayList::TopDisplayList();
    const double x = pt.x, y = pt.y;
    int hits = 0;
    auto hit = [&](int kind, long index, int group) {
        info->kind[hits] = kind;
        info->index[hits] = static_cast<int32_t>(index);
        info->group[hits] = static_cast<int16_t>(group);
        ++hits;
    };
    const double reach = zem.aperture + 1.0;
    Pick::WalkNear<LINE>(x, y, reach, [&](const LINE& l, long i) {
        if (hits >= kMaxHits) return true;
        DPT end{};
        if (NearBox(l, x, y, reach) && zem.IsLine(pt, &l, &end) != 0) hit(1, i, l.header.group);
        return false;
    });
    const CurveReach curves = CurvePickReach(zem, display_boxes::RateSpread());
    Pick::WalkNear<CIRL>(x, y, curves.reach, curves.radius_scale, [&](const CIRL& c, long i) {
        if (hits >= kMaxHits) return true;
        if (zem.IsCircle(pt, &c) == 1) hit(2, i, c.header.group);
        return false;
    });
    Pick::WalkNear<DAEN>(x, y, curves.reach, curves.radius_scale, [&](const DAEN& d, long i) {
        if (hits >= kMaxHits) return true;
        if (zem.IsEllipse(pt, &d) == 1) hit(3, i, d.header.group);
        return false;
    });
    if (hits == 0) return 0;

    // Both figures of a pair go to base coordinates through the first
    // hit's group, so that figures of different groups cross where the
    // window shows them crossing.
    const int group = info->group[0];
    auto fetch = [&](int h, CrossFigure* f) {
        f->kind = info->kind[h];
        const long index = info->index[h];
        switch (f->kind) {
            case 1: {
                LINE shown{};
                if (CDisplayList::GetLine(index, &shown) != 1) return false;
                shown.header.group = static_cast<int16_t>(group);
                return ToBase(zem, shown, &f->line) == 1;
            }
            case 2: {
                CIRL shown{};
                if (CDisplayList::GetCircle(index, &shown) != 1) return false;
                shown.header.group = static_cast<int16_t>(group);
                return ToBase(zem, shown, &f->circle) == 1;
            }
            default: {
                DAEN shown{};
                if (CDisplayList::GetEllipse(index, &shown) != 1) return false;
                shown.header.group = static_cast<int16_t>(group);
                return ToBase(zem, shown, &f->ellipse) == 1;
            }
        }
    };
    CrossFigure first;
    int count = 0;
    if (fetch(0, &first)) {
        for (int h = 1; h < hits && count < kMaxCrossings; ++h) {
            CrossFigure other;
            if (!fetch(h, &other)) continue;
            DPT scratch[8] = {};
            const int n = std::clamp(Crossings(zem, first, other, scratch), 0, 8);
            for (int k = 0; k < n; ++k) {
                DPT shown;
                if (!ToWindow(zem, group, scratch[k], &shown)) continue;
                bool held = false;
                for (int q = 0; q < count && !held; ++q) {
                    const DPT p = info->pt[q];
                    held = SamePoint(&p, &shown) == 1;
                }
                if (held) continue;
                info->pt[count] = shown;
                info->group[count] = static_cast<int16_t>(group);
                ++count;
            }
        }
    }
    info->count = count;
    return count > 0 ? 1 : 0;
}

int CWorkList::IsGridPoint(POINT pt, DPT* out) {
    const _TABLE* t = CZemInfo::_tbl;
    if (out == nullptr || t == nullptr || t->head.drawing.grid_shown == 0) return 0;
    const int px = t->head.drawing.grid_x;
    const int py = t->head.drawing.grid_y;
    if (px <= 0 || py <= 0) return 0;
    CZemInfo zem;
    const int group = CPenSpec::hfig.group;
    const double x = pt.x, y = pt.y;
    DPT base;
    if (!ToBase(zem, group, DPT{x, y}, &base)) return 0;
    DPT shown;
    if (!ToWindow(zem, group, DPT{GridNode(base.x, px), GridNode(base.y, py)}, &shown)) return 0;
    if (!InSnapWindow(shown, x, y, CDisplayList::R_CROSS)) return 0;
    *out = shown;
    return 1;
}

int CWorkList::Snap(POINT pt, DPT* out) {
    if (out == nullptr) return -1;
    const B_SNAP sw = CZemInfo::b_snap;
    const int pen_group = CPenSpec::hfig.group;
    if (!sw.crossing && !sw.midpoint && !sw.centre && !sw.end && !sw.on_figure) {
        return IsGridPoint(pt, out) == 1 ? pen_group : -1;
    }
    CZemInfo zem;
    const double x = pt.x, y = pt.y;
    const double r = CDisplayList::R_CROSS;
    Candidates found(x, y, r);
    CDisplayList::TopDisplayList();

    if (sw.centre) {
        Pick::WalkNear<PTDT>(x, y, r, [&](const PTDT& p, long) {
            if (found.Full()) return true;
            if (Editable(p)) found.Offer(DPT{p.x, p.y}, p.header.group);
            return false;
        });
    }
    if (sw.end || sw.midpoint) {
        Pick::WalkNear<LINE>(x, y, r, [&](const LINE& l, long) {
            if (found.Full()) return true;
            // Only a line with a point in the window can add one.
            if (!NearBox(l, x, y, r) || !Editable(l)) return false;
            if (sw.end) {
                found.Offer(Start(l), l.header.group);
                found.Offer(End(l), l.header.group);
            }
            if (sw.midpoint) found.Offer(Mid(l), l.header.group);
            return false;
        });
    }
    // Arcs: the ends and midpoint come from the base record and go back to
    // the window in the figure's group; full figures offer quadrant points.
    auto curve = [&](const auto& shown, double a, double b, auto base_points) {
        const int g = shown.header.group;
        if (sw.centre) found.Offer(DPT{shown.x, shown.y}, g);
        if (!sw.end && !sw.midpoint) return;
        DPT s, e, m;
        if (!base_points(&s, &e, &m) || !ToWindow(zem, g, s, &s) || !ToWindow(zem, g, e, &e) ||
            !ToWindow(zem, g, m, &m)) {
            return;
        }
        if (std::hypot(s.x - e.x, s.y - e.y) > 0.001) {
            if (sw.end) {
                found.Offer(s, g);
                found.Offer(e, g);
            }
            if (sw.midpoint) found.Offer(m, g);
        } else if (sw.end) {
            found.Offer(DPT{shown.x + a, shown.y}, g);
            found.Offer(DPT{shown.x, shown.y + b}, g);
            found.Offer(DPT{shown.x - a, shown.y}, g);
            found.Offer(DPT{shown.x, shown.y - b}, g);
        }
    };
    // A curve offers its centre and points at most RateSpread() radii from
    // it along either axis.
    const double spread = display_boxes::RateSpread();
    if (sw.centre || sw.end || sw.midpoint) {
        Pick::WalkNear<CIRL>(x, y, r, spread, [&](const CIRL& c, long) {
            if (found.Full()) return true;
            if (!Editable(c)) return false;
            curve(c, c.radius, c.radius, [&](DPT* s, DPT* e, DPT* m) {
                CIRL base = c;
                if (ToBase(zem, c, &base) != 1) return false;
                GetCircleSpt(&base, s);
                GetCircleEpt(&base, e);
                GetCircleMpt(&base, m);
                return true;
            });
            return false;
        });
        Pick::WalkNear<DAEN>(x, y, r, spread, [&](const DAEN& d, long) {
            if (found.Full()) return true;
            if (!Editable(d)) return false;
            curve(d, d.axis_x / 2, d.axis_y / 2, [&](DPT* s, DPT* e, DPT* m) {
                DAEN base = d;
                if (ToBase(zem, d, &base) != 1) return false;
                GetEllipseSpt(&base, s);
                GetEllipseEpt(&base, e);
                GetEllipseMpt(&base, m);
                return true;
            });
            return false;
        });
    }
    const int marks = std::clamp<int>(CDisplayList::virfig.count, 0, kVirtualMarks);
    for (int k = 0; k < marks && !found.Full(); ++k) {
        const int g = CDisplayList::virfig.group[k];
        DPT shown;
        if (ToWindow(zem, g, CDisplayList::virfig.pt[k], &shown)) found.Offer(shown, g);
    }
    if (sw.crossing) {
        SR_INF crossings;
        if (GetCrossPoint(pt, &crossings) == 1) {
            for (int k = 0; k < crossings.count && !found.Full(); ++k) {
                found.Offer(crossings.pt[k], crossings.group[k]);
            }
        }
    }

    if (found.size() == 0 && sw.on_figure) {
        CDisplayList::TopDisplayList();
        const DPT cursor{x, y};
        Pick::WalkNear<LINE>(x, y, kLinePickReach, [&](const LINE& l, long) {
            if (!Editable(l) || IsLine(pt.x, pt.y, &l) != 1) return false;
            const int g = l.header.group;
            DPT at;
            LINE base = l;
            if (!ToBase(zem, g, cursor, &at) || ToBase(zem, l, &base) != 1) return false;
            LINE perpendicular = base;
            GetVerticalLine(&at, &base, &perpendicular);
            DPT foot;
            if (!ToWindow(zem, g, DPT{perpendicular.x2, perpendicular.y2}, &foot)) return false;
            found.Add(foot, g);
            return true;
        });
        if (found.size() == 0) {
            const CurveReach curves = CurvePickReach(zem, spread);
            Pick::WalkNear<CIRL>(x, y, curves.reach, curves.radius_scale, [&](const CIRL& c, long) {
                if (!Editable(c) || zem.IsCircle(pt, &c) != 1) return false;
                const int g = c.header.group;
                DPT at;
                CIRL base = c;
                if (!ToBase(zem, g, cursor, &at) || ToBase(zem, c, &base) != 1) return false;
                // The point of the circle on the ray from its centre through
                // the cursor; a cursor on the centre takes the ray at 0.
                const double dx = at.x - base.x, dy = at.y - base.y;
                const double len = std::hypot(dx, dy);
                const DPT on = len > 0 ? DPT{base.x + base.radius * dx / len,
                                             base.y + base.radius * dy / len}
                                       : DPT{base.x + base.radius, base.y};
                DPT shown;
                if (!ToWindow(zem, g, on, &shown)) return false;
                found.Add(shown, g);
                return true;
            });
        }
    }

    int result = -1;
    if (const Candidate* best = found.Best()) {
        *out = best->pt;
        result = best->group;
    }
    if (result == -1 && IsGridPoint(pt, out) == 1) result = pen_group;
    if (result == -1) {
        *out = DPT{x, y};
        const int marks_n = std::clamp<int>(CDisplayList::sgn_navi.count, 0, kNavigationMarks);
        for (int k = 0; k < marks_n; ++k) {
            const DPT n = CDisplayList::sgn_navi.pt[k];
            if (std::fabs(n.x - x) <= r) {
                out->x = n.x;
                result = pen_group;
            }
            if (std::fabs(n.y - y) <= r) {
                out->y = n.y;
                result = pen_group;
            }
        }
    }
    if (result == -1) {
        // The selection's box and group are read through the work buffer's
        // pages, where a module keeps records between its events beyond the
        // counts (a rubber band, a figure under the cursor): the guide's
        // search must leave them as it found them.
        const auto kept = std::make_unique<WRK_LST>(data);
        DPT lo, hi;
        if (GetOutsideRect1(&lo, &hi) == 1) {
            const int g = GetSelectedGroup();
            const double xs[3] = {lo.x, (lo.x + hi.x) / 2, hi.x};
            const double ys[3] = {lo.y, (lo.y + hi.y) / 2, hi.y};
            for (int k = 0; k < 9 && result == -1; ++k) {
                DPT shown;
                if (ToWindow(zem, g, DPT{xs[k % 3], ys[k / 3]}, &shown) &&
                    InSnapWindow(shown, x, y, r)) {
                    *out = shown;
                    result = g;
                }
            }
        }
        data = *kept;
    }
    return result;
}
