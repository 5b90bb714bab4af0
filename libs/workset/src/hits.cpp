// Hits at a window point: the displayed figure under the cursor, and the
// characteristic points and the extent of what block 1 holds.
#include <cmath>

#include "pick_internal.h"
#include "math/pi.h"

using namespace workset_pick;

namespace {

// Once this many points lie in the snap window, later ones are dropped, so the nearest is sought
// among the first 100 collected.
constexpr int kObjectCandidates = 100;
using korvo_math::kPi;
constexpr double kTwoPi = 2 * korvo_math::kPi;

// Folds an angle into one turn from 0 up to 2 pi. For -pi/2 the floor gives -1, so 2 pi is added
// and 3 pi/2 results; 2 pi itself becomes 0.
double OneTurn(double a) { return a - std::floor(a / 2 / kPi) * kTwoPi; }

// The window points of a hit, at most `kObjectCandidates`.
class Points {
public:
    Points(double x, double y, double r) : x_(x), y_(y), r_(r) {}
    void Offer(const DPT& q) {
        // Points outside the snap window are refused before they take a slot. The group is stored
        // as 0 because the candidates are already window points and the callers convert the winner
        // with their own group.
        if (n_ < kObjectCandidates && InSnapWindow(q, x_, y_, r_)) c_[n_++] = Candidate{q, 0};
    }
    const DPT* Best() const {
        const int k = Nearest(c_, n_, x_, y_);
        // The pointer leads into this object's own array, so it must not outlive the Points it
        // came from.
        return k < 0 ? nullptr : &c_[k].pt;
    }

private:
    double x_, y_, r_;
    Candidate c_[kObjectCandidates];
    int n_ = 0;
};

// The nine points of an axis-parallel box about (cx, cy): top row first.
void OfferBox(CZemInfo& zem, Points& points, int g, double cx, double cy, double hx, double hy) {
    // With cx 10 and hx 5 each row offers x = 5, 10 and 15. The order counts, because Nearest
    // prefers the later of two equally near points.
    for (int row = 1; row >= -1; --row) {
        for (int col = -1; col <= 1; ++col) {
            DPT shown;
            if (ToWindow(zem, g, DPT{cx + col * hx, cy + row * hy}, &shown)) points.Offer(shown);
        }
    }
}

}  // namespace

// The kinds are tried in a fixed order, points, lines, circles, ellipses, and a later kind is
// walked only while `code` is still 0. A point therefore wins over a line running through it.
int CWorkList::GetFigNo(POINT pt, int* index) {
    if (index == nullptr) return 0;
    CZemInfo zem;
    // WalkDisplay starts from whatever window is loaded, so the lists must be rewound before the
    // first walk.
    CDisplayList::TopDisplayList();
    // One pixel beyond the aperture keeps the cheap box test from rejecting a line that IsLine
    // would still accept: an aperture of 5 gives a reach of 6.
    const double reach = zem.aperture + 1.0;
    int code = 0;
    long found = 0;
    Pick::WalkDisplay<PTDT>(*this, [&](const PTDT& p, long i) {
        if (!Editable(p) || zem.IsPoint(pt, &p) != 1) return false;
        code = 4;
        found = i;
        return true;
    });
    if (code == 0) {
        Pick::WalkDisplay<LINE>(*this, [&](const LINE& l, long i) {
            if (!NearBox(l, pt.x, pt.y, reach) || !Editable(l)) return false;
            DPT end{};
            const int hit = zem.IsLine(pt, &l, &end);
            if (hit != 1 && hit != 4) return false;
            code = hit;
            found = i;
            return true;
        });
    }
    if (code == 0) {
        Pick::WalkDisplay<CIRL>(*this, [&](const CIRL& c, long i) {
            if (!Editable(c) || zem.IsCircle(pt, &c) != 1) return false;
            code = 2;
            found = i;
            return true;
        });
    }
    if (code == 0) {
        Pick::WalkDisplay<DAEN>(*this, [&](const DAEN& d, long i) {
            if (!Editable(d) || zem.IsEllipse(pt, &d) != 1) return false;
            code = 3;
            found = i;
            return true;
        });
    }
    // `*index` counts within the kind that was hit and is left untouched when the result is 0.
    if (code != 0) *index = static_cast<int>(found);
    return code;
}

int CWorkList::IsSelectedObject(POINT pt, DPT* out) {
    if (out == nullptr || ExistData() == 0) return 0;
    CZemInfo zem;
    const int g = GetSelectedGroup();
    const double x = pt.x, y = pt.y;
    Points points(x, y, CDisplayList::R_CROSS);
    auto offer_base = [&](int group, const DPT& base) {
        DPT shown;
        if (ToWindow(zem, group, base, &shown)) points.Offer(shown);
    };
    Pick::WalkBlockOne<PTDT>(*this, [&](const PTDT& p) { offer_base(p.header.group, DPT{p.x, p.y}); });
    Pick::WalkBlockOne<LINE>(*this, [&](const LINE& l) {
        LINE shown = l;
        // A line that cannot be converted is left out; the return ends only this record's turn,
        // not the walk.
        if (zem.BasToDspLine(&l, &shown) != 1) return;
        points.Offer(Start(shown));
        points.Offer(End(shown));
        points.Offer(Mid(shown));
    });
    // Circles and ellipses offer their points in the buffer's group.
    Pick::WalkBlockOne<CIRL>(*this, [&](const CIRL& c) {
        const double a = OneTurn(c.start), b = OneTurn(c.end);
        // Ends that fold to the same angle mean a closed curve. A circle from 0 to 2 pi gives 0
        // and 0 and offers its box points, while an arc from 0 to pi/2 offers its centre and two
        // ends.
        if (std::fabs(a - b) > 0.001) {
            offer_base(g, DPT{c.x, c.y});
            offer_base(g, DPT{c.x + c.radius * std::cos(a), c.y + c.radius * std::sin(a)});
            offer_base(g, DPT{c.x + c.radius * std::cos(b), c.y + c.radius * std::sin(b)});
        } else {
            OfferBox(zem, points, g, c.x, c.y, c.radius, c.radius);
        }
    });
    Pick::WalkBlockOne<DAEN>(*this, [&](const DAEN& d) {
        const double a = OneTurn(d.start), b = OneTurn(d.end);
        if (std::fabs(a - b) > 0.001) {
            offer_base(g, DPT{d.x, d.y});
            // The axes are full lengths, as the halving for OfferBox below shows. With axes of 40
            // and 20 the ellipse reaches at most 20 from its centre, so a ray 40 long is sure to
            // leave it.
            const double reach = std::fmax(d.axis_x, d.axis_y);
            for (double angle : {a, b}) {
                LINE ray{};
                ray.header = d.header;
                ray.x1 = d.x;
                ray.y1 = d.y;
                ray.x2 = d.x + reach * std::cos(angle);
                ray.y2 = d.y + reach * std::sin(angle);
                ray.length = reach;
                ray.angle = angle;
                DPT crossing[4] = {};
                // The arc's end is taken where the ray crosses the ellipse; without a crossing
                // that end is not offered.
                if (zem.GetCrosspt(&ray, &d, crossing) > 0) offer_base(g, crossing[0]);
            }
        } else {
            OfferBox(zem, points, g, d.x, d.y, d.axis_x / 2, d.axis_y / 2);
        }
    });
    Pick::WalkBlockOne<S_WORD>(*this, [&](const S_WORD& w) {
        S_WORD shown = w;
        if (zem.BasToDspWord(&w, &shown) != 1) return;
        for (const DPT& corner : {shown.c1, shown.c2, shown.c3, shown.c4}) points.Offer(corner);
    });
    if (const DPT* best = points.Best()) {
        DPT base;
        // Candidates are window points, while the caller gets base coordinates of the buffer's
        // group. A failure here returns 0 without trying the rectangle.
        if (!ToBase(zem, g, *best, &base)) return 0;
        *out = base;
        return 1;
    }
    // Reached only when no figure had a point near the cursor; the extent's points are then the
    // fallback.
    return IsSelectedRect(pt, out);
}

int CWorkList::IsSelectedRect(POINT pt, DPT* out) {
    if (out == nullptr || CZemInfo::ms.state == 1 || ExistData() == 0) return 0;
    CZemInfo zem;
    const int g = GetSelectedGroup();
    DPT lo, hi;
    if (GetOutsideRect1(&lo, &hi) != 1) return 0;
    LINE sides[6] = {};
    PointToRectLine(&lo, &hi, sides);
    Points points(pt.x, pt.y, CDisplayList::R_CROSS);
    for (LINE& side : sides) {
        // The conversion depends on the record's group, so each side must carry the buffer's group
        // before it is converted.
        side.header.group = static_cast<int16_t>(g);
        LINE shown = side;
        if (zem.BasToDspLine(&side, &shown) != 1) continue;
        points.Offer(Start(shown));
        points.Offer(End(shown));
        points.Offer(Mid(shown));
    }
    const DPT* best = points.Best();
    DPT base;
    // `out` is written only on success, so the caller's point survives a 0.
    if (best == nullptr || !ToBase(zem, g, *best, &base)) return 0;
    *out = base;
    return 1;
}
