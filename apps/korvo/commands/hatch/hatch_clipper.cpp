#include "hatch/hatch_clipper.h"

#include <algorithm>
#include <cmath>

#include "framelines/framelines.h"
#include "geomkit/geometry.h"
#include "math/pi.h"

namespace hatch {
namespace {

constexpr double kTwoPi = 2 * korvo_math::kPi;
// Crossings the frame keeps per line; a line with more is left to it.
constexpr size_t kRoom = 999;
constexpr int kMaxBuckets = 4096;

// A circle that spans a whole turn, as the frame takes it.
bool IsFullTurn(const CIRL& c) {
    const double span = std::fabs(c.end - c.start);
    return span >= kTwoPi - 0.001 && span <= kTwoPi + 0.001;
}

// Whether the direction `angle` from the centre falls on the arc, which
// runs counter-clockwise from start to end, as the frame decides it.
bool OnArcSpan(double start, double end, double angle) {
    const double s = start - std::floor(start / kTwoPi) * kTwoPi;
    double e = end - std::floor(end / kTwoPi) * kTwoPi;
    if (e <= s) e += kTwoPi;
    const double a = angle - std::floor((angle - s) / kTwoPi) * kTwoPi;
    return a <= e + 1e-12;
}

}  // namespace

SweepClipper::SweepClipper(double ux, double uy) : ux_(ux), uy_(uy), nx_(-uy), ny_(ux) {
    const int lines = std::clamp(+CFrameLine::Pt.lines, 0, +CFrameLine::kMaxFigures);
    const int circles = std::clamp(+CFrameLine::Pt.circles, 0, +CFrameLine::kMaxFigures);
    const auto across = [this](const DPT& p) { return nx_ * p.x + ny_ * p.y; };
    edges_.reserve(static_cast<size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        const LINE& l = CFrameLine::b_line[i];
        Edge e;
        e.p1 = DPT{l.x1, l.y1};
        e.p2 = DPT{l.x2, l.y2};
        e.s1 = across(e.p1);
        e.s2 = across(e.p2);
        edges_.push_back(e);
    }
    arcs_.reserve(static_cast<size_t>(circles));
    for (int i = 0; i < circles; ++i) {
        const CIRL c = CFrameLine::b_cirl[i];
        if (!(c.radius > 0)) continue;  // the frame finds no crossing with it either
        Arc a;
        a.centre = DPT{c.x, c.y};
        a.radius = c.radius;
        a.s = across(a.centre);
        a.full = IsFullTurn(c);
        a.start = c.start;
        a.end = c.end;
        DPT sp{}, ep{};
        GetCircleSpt(&c, &sp);
        GetCircleEpt(&c, &ep);
        a.s_start = across(sp);
        a.s_end = across(ep);
        arcs_.push_back(a);
    }

    // Each figure's span across the sweep, a little wider so that a swept
    // line near its end still meets it and is seen to be degenerate.
    const size_t figures = edges_.size() + arcs_.size();
    hits_.reserve(edges_.size() + 2 * arcs_.size() + 1);
    if (figures == 0) return;
    std::vector<double> lo(figures), hi(figures);
    for (size_t k = 0; k < edges_.size(); ++k) {
        lo[k] = std::min(edges_[k].s1, edges_[k].s2) - kCloseCrossings;
        hi[k] = std::max(edges_[k].s1, edges_[k].s2) + kCloseCrossings;
    }
    for (size_t k = 0; k < arcs_.size(); ++k) {
        lo[edges_.size() + k] = arcs_[k].s - arcs_[k].radius - kCloseCrossings;
        hi[edges_.size() + k] = arcs_[k].s + arcs_[k].radius + kCloseCrossings;
    }
    s0_ = *std::min_element(lo.begin(), lo.end());
    const double s1 = *std::max_element(hi.begin(), hi.end());
    if (!std::isfinite(s0_) || !std::isfinite(s1)) return;  // no sweep meets a figure it cannot place
    buckets_ = static_cast<int>(std::min<size_t>(2 * figures, kMaxBuckets));
    width_ = (s1 - s0_) / buckets_;
    if (!(width_ > 0)) {
        buckets_ = 1;
        width_ = std::max(s1 - s0_, 1.0);
    }
    const auto bucket = [this](double s) {
        return static_cast<int>(std::clamp(std::floor((s - s0_) / width_), 0.0, buckets_ - 1.0));
    };
    first_.assign(static_cast<size_t>(buckets_) + 1, 0);
    for (size_t k = 0; k < figures; ++k)
        for (int b = bucket(lo[k]); b <= bucket(hi[k]); ++b) ++first_[static_cast<size_t>(b) + 1];
    for (int b = 0; b < buckets_; ++b) first_[static_cast<size_t>(b) + 1] += first_[static_cast<size_t>(b)];
    members_.resize(static_cast<size_t>(first_.back()));
    std::vector<int32_t> fill(first_.begin(), first_.end() - 1);
    for (size_t k = 0; k < figures; ++k)
        for (int b = bucket(lo[k]); b <= bucket(hi[k]); ++b)
            members_[static_cast<size_t>(fill[static_cast<size_t>(b)]++)] = static_cast<int32_t>(k);
}

// Adds the crossing of the edge with the swept line at offset c; false when
// an end of the edge lies on the swept line.
bool SweepClipper::AddEdge(const Edge& e, double c, const DPT& a) {
    const double d1 = e.s1 - c, d2 = e.s2 - c;
    if (std::fabs(d1) < kDegenerate || std::fabs(d2) < kDegenerate) return false;
    if ((d1 > 0) == (d2 > 0)) return true;
    const double f = d1 / (d1 - d2);
    const DPT at{e.p1.x + f * (e.p2.x - e.p1.x), e.p1.y + f * (e.p2.y - e.p1.y)};
    hits_.push_back(Hit{ux_ * (at.x - a.x) + uy_ * (at.y - a.y), at});
    return true;
}

// Adds the points where the swept line at offset c passes through the
// circle or arc; false when it touches the circle or passes an arc's end.
bool SweepClipper::AddArc(const Arc& arc, double c, const DPT& a) {
    const double d = arc.s - c;
    const double r = arc.radius;
    if (std::fabs(std::fabs(d) - r) < kDegenerate) return false;
    if (std::fabs(d) > r) return true;
    if (std::fabs(arc.s_start - c) < kDegenerate || std::fabs(arc.s_end - c) < kDegenerate) return false;
    const double half = std::sqrt(r * r - d * d);
    const DPT foot{arc.centre.x - d * nx_, arc.centre.y - d * ny_};
    for (const double h : {-half, half}) {
        const DPT at{foot.x + h * ux_, foot.y + h * uy_};
        if (!arc.full && !OnArcSpan(arc.start, arc.end, std::atan2(at.y - arc.centre.y, at.x - arc.centre.x)))
            continue;
        hits_.push_back(Hit{ux_ * (at.x - a.x) + uy_ * (at.y - a.y), at});
    }
    return true;
}

int SweepClipper::Cross(const DPT& a, const DPT& b) {
    hits_.clear();
    if (buckets_ == 0) return 0;
    const double c = nx_ * a.x + ny_ * a.y;
    const double slot = std::floor((c - s0_) / width_);
    if (!(slot >= 0) || slot >= buckets_) return 0;
    const size_t bucket = static_cast<size_t>(slot);
    for (int32_t i = first_[bucket]; i < first_[bucket + 1]; ++i) {
        const size_t k = static_cast<size_t>(members_[static_cast<size_t>(i)]);
        const bool ok = k < edges_.size() ? AddEdge(edges_[k], c, a) : AddArc(arcs_[k - edges_.size()], c, a);
        if (!ok) return -1;
    }
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Crossings beyond the segment are not its own; one at or near an end
    // is left to the frame.
    size_t kept = 0;
    for (const Hit& h : hits_) {
        if (h.t < -kCloseCrossings || h.t > length + kCloseCrossings) continue;
        if (h.t < kCloseCrossings || h.t > length - kCloseCrossings) return -1;
        hits_[kept++] = h;
    }
    hits_.resize(kept);
    if (kept > kRoom || kept % 2 != 0) return -1;
    std::sort(hits_.begin(), hits_.end(), [](const Hit& x, const Hit& y) { return x.t < y.t; });
    for (size_t i = 0; i + 1 < kept; ++i)
        if (hits_[i + 1].t - hits_[i].t < kCloseCrossings) return -1;
    return static_cast<int>(kept);
}

}  // namespace hatch
