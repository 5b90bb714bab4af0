// Seek: which snap point lies under the cursor, and of what kind.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "viewset/viewset.h"
#include "viewset/window_boxes.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

// The snap hands back a point it computed from the same figures, so the
// kinds are matched with a tolerance far below a pixel.
constexpr double kSame = 1e-6;

bool Same(const DPT& a, const DPT& b) { return std::fabs(a.x - b.x) <= kSame && std::fabs(a.y - b.y) <= kSame; }

// A point of a figure of `group` from base to window coordinates.
bool ToWindow(CZemInfo& zem, int group, const DPT& base, DPT* out) {
    PTDT from{};
    from.header.group = static_cast<int16_t>(group);
    from.x = base.x;
    from.y = base.y;
    PTDT to = from;
    if (zem.BasToDspPoint(&from, &to) != 1) return false;
    *out = DPT{to.x, to.y};
    return true;
}

// The kinds of the snapped point p, the best (lowest) one kept.
class Kinds {
public:
    explicit Kinds(const DPT& p) : p_(p) {}
    void Offer(const DPT& q, NaviKind kind) {
        if (Same(p_, q) && (best_ == kNaviNone || kind < best_)) best_ = kind;
    }
    NaviKind Best() const { return best_; }

private:
    DPT p_;
    NaviKind best_ = kNaviNone;
};

// The ends and midpoint of an arc in window coordinates, as the snap makes
// them: from the base record, back in the figure's group; a whole figure
// gives its four quadrant points as ends instead.
template <typename R, typename BaseOf, typename Points>
void OfferCurve(CZemInfo& zem, const R& shown, double a, double b, const B_SNAP& sw, Kinds* kinds,
                BaseOf base_of, Points points) {
    const int g = shown.header.group;
    if (sw.centre) kinds->Offer(DPT{shown.x, shown.y}, kNaviCentre);
    if (!sw.end && !sw.midpoint) return;
    R base = shown;
    if (base_of(&base) != 1) return;
    DPT s{}, e{}, m{};
    points(base, &s, &e, &m);
    if (!ToWindow(zem, g, s, &s) || !ToWindow(zem, g, e, &e) || !ToWindow(zem, g, m, &m)) return;
    if (std::hypot(s.x - e.x, s.y - e.y) > 0.001) {
        if (sw.end) {
            kinds->Offer(s, kNaviEnd);
            kinds->Offer(e, kNaviEnd);
        }
        if (sw.midpoint) kinds->Offer(m, kNaviMiddle);
    } else if (sw.end) {
        kinds->Offer(DPT{shown.x + a, shown.y}, kNaviEnd);
        kinds->Offer(DPT{shown.x, shown.y + b}, kNaviEnd);
        kinds->Offer(DPT{shown.x - a, shown.y}, kNaviEnd);
        kinds->Offer(DPT{shown.x, shown.y - b}, kNaviEnd);
    }
}

// The work buffer's snap and crossing search, opened for the guide.
class SeekWork : public CWorkList {
public:
    NaviKind Classify(POINT cursor, const DPT& p) {
        const B_SNAP sw = CZemInfo::b_snap;
        CZemInfo zem;
        Kinds kinds(p);
        // Only the windows whose figures can come near p are read: a curve's
        // points lie up to RateSpread() radii from its centre.
        const double spread = display_boxes::RateSpread();
        if (sw.centre) {
            WalkNear(kDspPoints, CDisplayList::data.ptdt, p,
                     [&](const PTDT& pt) { kinds.Offer(DPT{pt.x, pt.y}, kNaviPoint); });
        }
        if (sw.end || sw.midpoint) {
            WalkNear(kDspLines, CDisplayList::data.line, p, [&](const LINE& l) {
                if (sw.end) {
                    kinds.Offer(DPT{l.x1, l.y1}, kNaviEnd);
                    kinds.Offer(DPT{l.x2, l.y2}, kNaviEnd);
                }
                if (sw.midpoint) kinds.Offer(DPT{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2}, kNaviMiddle);
            });
        }
        if (sw.centre || sw.end || sw.midpoint) {
            WalkNear(kDspCircles, CDisplayList::data.cirl, p, spread, [&](const CIRL& c) {
                OfferCurve(zem, c, c.radius, c.radius, sw, &kinds,
                           [&](CIRL* base) { const CIRL in = *base; return zem.DspToBasCircle(&in, base); },
                           [](const CIRL& b, DPT* s, DPT* e, DPT* m) {
                               GetCircleSpt(&b, s);
                               GetCircleEpt(&b, e);
                               GetCircleMpt(&b, m);
                           });
            });
            WalkNear(kDspEllipses, CDisplayList::data.daen, p, spread, [&](const DAEN& d) {
                OfferCurve(zem, d, d.axis_x / 2, d.axis_y / 2, sw, &kinds,
                           [&](DAEN* base) { const DAEN in = *base; return zem.DspToBasEllipse(&in, base); },
                           [](const DAEN& b, DPT* s, DPT* e, DPT* m) {
                               GetEllipseSpt(&b, s);
                               GetEllipseEpt(&b, e);
                               GetEllipseMpt(&b, m);
                           });
            });
        }
        // Division marks snap whatever the switches.
        const int marks = std::min<int>(std::max<int>(CDisplayList::virfig.count, 0), kVirtualMarks);
        for (int k = 0; k < marks; ++k) {
            DPT shown{};
            if (ToWindow(zem, CDisplayList::virfig.group[k], CDisplayList::virfig.pt[k], &shown)) {
                kinds.Offer(shown, kNaviPoint);
            }
        }
        if (sw.crossing) {
            SR_INF crossings{};
            if (GetCrossPoint(cursor, &crossings) == 1) {
                const int n = std::min<int>(std::max<int>(crossings.count, 0), kCrossSlots);
                for (int k = 0; k < n; ++k) kinds.Offer(crossings.pt[k], kNaviCrossing);
            }
        }
        return kinds.Best();
    }

private:
    // The displayed records of a kind that may come within kSame of p
    // (curves: within kSame + radius * spread).
    template <typename R, typename F>
    void WalkNear(int kind, const R* window, const DPT& p, F f) {
        WalkNear(kind, window, p, 0.0, f);
    }
    template <typename R, typename F>
    void WalkNear(int kind, const R* window, const DPT& p, double spread, F f) {
        display_boxes::WalkNear(kind, window, p.x, p.y, kSame, spread, [&](const R& r, long) {
            f(r);
            return false;
        });
    }
};

// A point joins the ring of alignment points once; the oldest leaves a full
// ring.
void AddToRing(const DPT& p) {
    SGN_NAVI& ring = CDisplayList::sgn_navi;
    const int n = std::min<int>(std::max<int>(ring.count, 0), kNavigationMarks);
    for (int k = 0; k < n; ++k) {
        if (Same(ring.pt[k], p)) return;
    }
    if (n == kNavigationMarks) {
        std::memmove(&ring.pt[0], &ring.pt[1], sizeof(DPT) * (kNavigationMarks - 1));
        ring.pt[kNavigationMarks - 1] = p;
        ring.count = kNavigationMarks;
    } else {
        ring.pt[n] = p;
        ring.count = n + 1;
    }
}

}  // namespace

const char* CNavigate::KindText(int kind) {
    switch (kind) {
        case kNaviEnd: return "端点";
        case kNaviMiddle: return "中点";
        case kNaviCentre: return "中心点";
        case kNaviPoint: return "点";
        case kNaviCrossing: return "交点";
        default: return "";
    }
}

int CNavigate::Seek(MSG_NAVI* navi) {
    if (navi == nullptr) return 0;
    const POINT cursor{navi->x, navi->y};
    SeekWork work;
    DPT snapped{};
    NaviKind kind = kNaviNone;
    if (work.Snap(cursor, &snapped) >= 0) kind = work.Classify(cursor, snapped);

    MSG_NAVI& keep = buf_navi;
    std::memset(navi->text, 0, sizeof navi->text);
    if (kind != kNaviNone) std::strncpy(navi->text, KindText(kind), sizeof navi->text - 1);
    if (navi != &keep) {
        keep.x = navi->x;
        keep.y = navi->y;
        std::memcpy(keep.text, navi->text, sizeof keep.text);
    }
    keep.kind = kind;
    keep.found = kind != kNaviNone ? 1 : 0;
    keep.fresh = keep.found;
    keep.point = kind != kNaviNone ? snapped : DPT{};
    if (kind == kNaviNone) return 0;
    AddToRing(snapped);
    return 1;
}
