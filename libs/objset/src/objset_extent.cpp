// The extents of blocks. Points, lines, texts and polylines enter exactly,
// full circles and untilted full ellipses too; arcs and other ellipses
// through five samples, tilted ellipses through their chords, circles of
// dimensions and hatch outlines through their start, middle and end points,
// splines through the polyline they are sampled into. When circles or
// ellipses are the first kind a block holds, the centre of the first one is
// the seed and so enters as well.
#include <cmath>
#include <memory>

#include "block_records.h"
#include "block_store.h"
#include "geomkit/geometry.h"
#include "listcommon/attached_lists.h"
#include "objset/objset.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr double kFullTurn = 2 * korvo_math::kPi;
constexpr double kHalfTurn = korvo_math::kPi;
constexpr double kQuarterTurn = korvo_math::kPi / 2;
constexpr double kThreeQuarters = 3 * korvo_math::kPi / 2;
constexpr double kFullCircleDegrees = 0.001;
constexpr double kFullEllipseRadians = 0.001;
constexpr int kSamples = 5;
constexpr double kChordStepDegrees = 5.0;
constexpr int kChordLines = 500;

class Extent {
public:
    Extent(DPT* min, DPT* max) : min_(min), max_(max) {}

    void Seed(const DPT& p) {
        *min_ = p;
        *max_ = p;
    }
    void Widen(const DPT& p) { listcommon::WidenToPoint(p, min_, max_); }
    void Widen(double x, double y) { Widen(DPT{x, y}); }
    void Corners(const DPT& c1, const DPT& c2, const DPT& c3, const DPT& c4) {
        Widen(c1);
        Widen(c2);
        Widen(c3);
        Widen(c4);
    }
    void Points(const DPT* points, int32_t n) {
        if (points == nullptr) return;
        for (int32_t k = 0; k < n; ++k) Widen(points[k]);
    }
    void Line(const LINE& l) {
        Widen(l.x1, l.y1);
        Widen(l.x2, l.y2);
    }
    // Start, end and middle of an arc.
    void ArcEnds(const CIRL& c) {
        DPT p{};
        GetCircleSpt(&c, &p);
        Widen(p);
        GetCircleEpt(&c, &p);
        Widen(p);
        GetCircleMpt(&c, &p);
        Widen(p);
    }
    void Circle(const CIRL& c);
    void Ellipse(const DAEN& e);
    void Spline(const SPLN& s);

private:
    DPT* min_;
    DPT* max_;
    std::unique_ptr<CZemInfo> zem_;
};

// s and e of the sampling: both angles brought into one turn, a full figure
// from 0 to a full turn.
void SampleSpan(double a1, double a2, bool full, double* s, double* e) {
    *s = a1 - std::floor(a1 / kFullTurn) * kFullTurn;
    *e = a2 - std::floor(a2 / kFullTurn) * kFullTurn;
    if (full) *s = *e = 0;
    if (*s > kHalfTurn) *s -= kFullTurn;
    if (*e > kHalfTurn) *e -= kFullTurn;
    if (*s >= *e) *e += kFullTurn;
}

// The samples' angles with the rules that put an extreme in place of a
// coordinate where a step passes 0, a quarter, a half or three quarters of
// a turn: `sample(theta)` gives the point, `extreme(rule, &p)` replaces the
// coordinate of rule 0..3.
template <typename Sample, typename Extreme>
void Sampled(double s, double e, Extent* extent, Sample sample, Extreme extreme) {
    const double w = std::fabs(e - s) / 4;
    double previous = s;
    for (int k = 0; k < kSamples; ++k) {
        const double theta = s + k * w;
        DPT p{};
        if (!sample(theta, &p)) continue;
        const double limits[4] = {0, kQuarterTurn, kHalfTurn, kThreeQuarters};
        for (int rule = 0; rule < 4; ++rule) {
            if (previous < limits[rule] && limits[rule] <= theta) extreme(rule, &p);
        }
        extent->Widen(p);
        previous = theta;
    }
}

void Extent::Circle(const CIRL& c) {
    const bool full = std::fabs(c.start * 180 / kHalfTurn - c.end * 180 / kHalfTurn) <= kFullCircleDegrees;
    double s = 0;
    double e = 0;
    SampleSpan(c.start, c.end, full, &s, &e);
    const double x = c.x;
    const double y = c.y;
    const double r = c.radius;
    Sampled(
        s, e, this,
        [&](double theta, DPT* p) {
            *p = {x + r * std::cos(theta), y + r * std::sin(theta)};
            return true;
        },
        [&](int rule, DPT* p) {
            if (rule == 0) p->x = x + r;
            if (rule == 1) p->y = y + r;
            if (rule == 2) p->x = x - r;
            if (rule == 3) p->y = y - r;
        });
}

void Extent::Ellipse(const DAEN& e) {
    if (std::cos(e.tilt) != 1.0) {
        LINE chords[kChordLines + 2];
        const int32_t n = ExchangeEllipseToLine(kChordStepDegrees, &e, chords);
        for (int32_t k = 0; k < n && k < kChordLines; ++k) Line(chords[k]);
        return;
    }
    const bool full = std::fabs(e.start - e.end) <= kFullEllipseRadians;
    double s = 0;
    double end = 0;
    SampleSpan(e.start, e.end, full, &s, &end);
    const double x = e.x;
    const double y = e.y;
    const double a = e.axis_x;
    const double b = e.axis_y;
    const double reach = std::max(a, b);
    Sampled(
        s, end, this,
        [&](double theta, DPT* p) {
            LINE ray{};
            ray.x1 = x;
            ray.y1 = y;
            ray.x2 = x + reach * std::cos(theta);
            ray.y2 = y + reach * std::sin(theta);
            DPT crossings[2] = {};
            // A ray that meets nothing (an axis of 0) gives no sample.
            if (PtCrsLineEllipse(&ray, &e, crossings) == 0) return false;
            *p = crossings[0];
            return true;
        },
        [&](int rule, DPT* p) {
            if (rule == 0) p->x = x + a / 2;
            if (rule == 1) p->y = y + b / 2;
            if (rule == 2) p->x = x - a / 2;
            if (rule == 3) p->y = y - b / 2;
        });
}

void Extent::Spline(const SPLN& s) {
    if (s.type != 0 && s.type != 1) return;
    if (!zem_) zem_ = std::make_unique<CZemInfo>();
    POLY poly{};
    if (!zem_->Exchange(&s, &poly)) return;
    Points(poly.points, poly.count);
    delete[] poly.points;
}

// The seed: one point of the first record of the first kind that holds
// records. A record whose array holds no point (a spline without control
// points, a leader without points, a hatching without outline) seeds
// nothing, and the search still ends there.
bool SeedOf(const OBJECT& o, DPT* seed) {
    const OBJ_COUNT& n = o.counts;
    if (n.point_count > 0) return *seed = {o.points[0].x, o.points[0].y}, true;
    if (n.line_count > 0) return *seed = {o.lines[0].x1, o.lines[0].y1}, true;
    if (n.circle_count > 0) return *seed = {o.circles[0].x, o.circles[0].y}, true;
    if (n.ellipse_count > 0) return *seed = {o.ellipses[0].x, o.ellipses[0].y}, true;
    if (n.text_count > 0) return *seed = o.texts[0].c1, true;
    auto first = [&](int32_t count, const DPT* points) {
        if (count <= 0 || points == nullptr) return false;
        *seed = points[0];
        return true;
    };
    if (n.spline_count > 0) return first(o.splines[0].count, o.splines[0].points);
    if (n.polyline_count > 0) return first(o.polylines[0].count, o.polylines[0].points);
    if (n.label_count > 0) return first(o.labels[0].leader_count, o.labels[0].leader_points);
    if (n.balloon_count > 0) return first(o.balloons[0].leader_count, o.balloons[0].leader_points);
    if (n.measure_count > 0) return *seed = o.measures[0].texts[0].c1, true;
    if (n.hatch_count > 0) {
        const HATCH& h = o.hatchings[0];
        if (h.boundary_line_count > 0 && h.boundary_lines != nullptr) {
            return *seed = {h.boundary_lines[0].x1, h.boundary_lines[0].y1}, true;
        }
        if (h.boundary_circle_count > 0 && h.boundary_circles != nullptr) {
            return *seed = {h.boundary_circles[0].x, h.boundary_circles[0].y}, true;
        }
    }
    return false;
}

void Widen(const OBJECT& o, Extent* x) {
    const OBJ_COUNT& n = o.counts;
    for (int32_t k = 0; k < n.point_count; ++k) x->Widen(o.points[k].x, o.points[k].y);
    for (int32_t k = 0; k < n.line_count; ++k) x->Line(o.lines[k]);
    for (int32_t k = 0; k < n.circle_count; ++k) x->Circle(o.circles[k]);
    for (int32_t k = 0; k < n.ellipse_count; ++k) x->Ellipse(o.ellipses[k]);
    for (int32_t k = 0; k < n.text_count; ++k) {
        const S_WORD& t = o.texts[k];
        x->Corners(t.c1, t.c2, t.c3, t.c4);
    }
    for (int32_t k = 0; k < n.spline_count; ++k) x->Spline(o.splines[k]);
    for (int32_t k = 0; k < n.polyline_count; ++k) x->Points(o.polylines[k].points, o.polylines[k].count);
    for (int32_t k = 0; k < n.label_count; ++k) {
        const LABEL& l = o.labels[k];
        x->Corners(l.text.c1, l.text.c2, l.text.c3, l.text.c4);
        x->Points(l.leader_points, l.leader_count);
    }
    for (int32_t k = 0; k < n.balloon_count; ++k) {
        const BALLOON& b = o.balloons[k];
        const double r = b.circle.radius;
        x->Widen(b.circle.x - r, b.circle.y - r);
        x->Widen(b.circle.x + r, b.circle.y + r);
        x->Points(b.leader_points, b.leader_count);
    }
    for (int32_t k = 0; k < n.measure_count; ++k) {
        const MEASURE& m = o.measures[k];
        for (int32_t i = 0; i < objset::Usable(m.point_count, kMeasurePoints); ++i) {
            x->Widen(m.points[i].x, m.points[i].y);
        }
        for (int32_t i = 0; i < objset::Usable(m.line_count, kMeasureLines); ++i) x->Line(m.lines[i]);
        for (int32_t i = 0; i < objset::Usable(m.circle_count, kMeasureCircles); ++i) x->ArcEnds(m.circles[i]);
        for (int32_t i = 0; i < objset::Usable(m.text_count, kMeasureTexts); ++i) {
            const TEXT& t = m.texts[i];
            x->Corners(t.c1, t.c2, t.c3, t.c4);
        }
    }
    for (int32_t k = 0; k < n.hatch_count; ++k) {
        const HATCH& h = o.hatchings[k];
        for (int32_t i = 0; i < h.boundary_line_count; ++i) x->Line(h.boundary_lines[i]);
        for (int32_t i = 0; i < h.boundary_circle_count; ++i) x->ArcEnds(h.boundary_circles[i]);
    }
}

}  // namespace

int CObjectList::GetOutsideRect(const OBJECT* o, DPT* min, DPT* max) {
    if (o == nullptr || min == nullptr || max == nullptr || !objset::IsSound(*o)) return 1;
    Extent extent(min, max);
    DPT seed{};
    if (SeedOf(*o, &seed)) extent.Seed(seed);
    Widen(*o, &extent);
    return 1;
}

int CObjectList::GetOutsideRect(long i, DPT* min, DPT* max) {
    if (!listcommon::IsIndexIn(i, objset::PlacedCount()) || min == nullptr || max == nullptr) return 0;
    return GetOutsideRect(&data[i], min, max);
}

int CObjectList::GetOutsideRect(DPT* min, DPT* max) {
    const long n = objset::PlacedCount();
    if (n <= 0 || min == nullptr || max == nullptr) return 0;
    Extent extent(min, max);
    DPT seed{};
    if (objset::IsSound(data[0]) && SeedOf(data[0], &seed)) extent.Seed(seed);
    for (long i = 0; i < n; ++i) {
        if (objset::IsSound(data[i])) Widen(data[i], &extent);
    }
    return 1;
}

int CObjectList::GetCenter(OBJECT* o) {
    if (o == nullptr) return 0;
    DPT min = o->head.point;
    DPT max = o->head.point;
    GetOutsideRect(o, &min, &max);
    o->head.point = {(min.x + max.x) / 2, (min.y + max.y) / 2};
    return 1;
}
