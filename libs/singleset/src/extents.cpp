// The bounding box of the single figures: a practical extent taken over the
// stored coordinates as they are, without any coordinate group applied.
//
// A figure with a coordinate or size beyond 2^32 is left out whole. A circle
// or arc gives five samples along its sweep, with the circle's extreme put
// in where the sweep passes one of the four axis directions 0, π/2, π and
// 3π/2; an untilted ellipse does the same with samples found on rays from
// its centre; a tilted ellipse gives the vertices of its 5-degree polyline;
// a text its four corners.
#include <cmath>

#include "geomkit/geometry.h"
#include "store_internal.h"
#include "math/pi.h"

using namespace singleset_internal;

namespace {

// The decimal angle constants the geometry of the whole system uses.
using korvo_math::kPi;
constexpr double kTwoPi = 2 * korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kThreeHalfPi = 3 * korvo_math::kPi / 2;

constexpr double kBound = 4294967296.0;
constexpr double kFullSweepDegrees = 0.001;
constexpr double kFullSweepRadians = 0.001;
constexpr int kSamples = 5;
constexpr double kPolylineStepDegrees = 5.0;
constexpr int kPolylineRoom = 100;

bool Within(double value) { return -kBound <= value && value <= kBound; }

bool Within(const DPT& point) { return Within(point.x) && Within(point.y); }

bool AllWithin(const DPT* points, int n) {
    for (int i = 0; i < n; ++i) {
        if (!Within(points[i])) return false;
    }
    return true;
}

class Box {
public:
    void Add(const DPT& point) {
        if (!any_) {
            min_ = max_ = point;
            any_ = true;
            return;
        }
        min_.x = std::fmin(min_.x, point.x);
        min_.y = std::fmin(min_.y, point.y);
        max_.x = std::fmax(max_.x, point.x);
        max_.y = std::fmax(max_.y, point.y);
    }
    void Add(const DPT* points, int n) {
        for (int i = 0; i < n; ++i) Add(points[i]);
    }
    // Writes the corners only when some point entered the box.
    void WriteTo(DPT* min, DPT* max) const {
        if (!any_) return;
        *min = min_;
        *max = max_;
    }

private:
    bool any_ = false;
    DPT min_{};
    DPT max_{};
};

double ReduceAngle(double angle) { return angle - std::floor(angle / kTwoPi) * kTwoPi; }

// The counter-clockwise sweep from start to end, at most one turn, with its
// start in (-π, π]; a full figure sweeps 0 to 2π.
struct Sweep {
    double start;
    double end;
};

Sweep SweepOf(double start, double end, bool full) {
    double s = ReduceAngle(start);
    double e = ReduceAngle(end);
    if (full) s = e = 0.0;
    if (s > kPi) s -= kTwoPi;
    if (e > kPi) e -= kTwoPi;
    if (e <= s) e += kTwoPi;
    return {s, e};
}

// The extremes of a figure in the four axis directions.
struct Extremes {
    double right;
    double top;
    double left;
    double bottom;
};

// Samples at 0, 1/4, 1/2, 3/4 and the whole of the sweep: `on_figure` gives
// the figure's point in a direction, and where the sweep passes 0, π/2, π or
// 3π/2 since the previous sample, the figure's extreme in that direction
// replaces the matching coordinate.
template <typename PointInDirection>
void SampleSweep(const Sweep& sweep, const Extremes& extremes, PointInDirection on_figure,
                 DPT* samples) {
    const double step = (sweep.end - sweep.start) / 4.0;
    double previous = sweep.start;
    for (int k = 0; k < kSamples; ++k) {
        const double a = sweep.start + k * step;
        DPT sample = on_figure(a);
        if (previous < 0.0 && 0.0 <= a) sample.x = extremes.right;
        if (previous < kHalfPi && kHalfPi <= a) sample.y = extremes.top;
        if (previous < kPi && kPi <= a) sample.x = extremes.left;
        if (previous < kThreeHalfPi && kThreeHalfPi <= a) sample.y = extremes.bottom;
        previous = a;
        samples[k] = sample;
    }
}

void AddPoint(const PTDT& point, Box* box) {
    const DPT p{point.x, point.y};
    if (Within(p)) box->Add(p);
}

void AddLine(const LINE& line, Box* box) {
    const DPT ends[2] = {{line.x1, line.y1}, {line.x2, line.y2}};
    if (AllWithin(ends, 2)) box->Add(ends, 2);
}

void AddCircle(const CIRL& circle, Box* box) {
    const double r = circle.radius;
    if (!(0.0 < r && r < kBound)) return;
    const bool full =
        std::fabs(circle.start * 180.0 / kPi - circle.end * 180.0 / kPi) <= kFullSweepDegrees;
    const Extremes extremes{circle.x + r, circle.y + r, circle.x - r, circle.y - r};
    DPT samples[kSamples];
    SampleSweep(
        SweepOf(circle.start, circle.end, full), extremes,
        [&](double a) {
            return DPT{circle.x + r * std::cos(a), circle.y + r * std::sin(a)};
        },
        samples);
    if (AllWithin(samples, kSamples)) box->Add(samples, kSamples);
}

// Where the ray from the centre in direction `a` meets the whole ellipse.
DPT EllipsePointToward(const DAEN& ellipse, double a) {
    const double half_x = ellipse.axis_x / 2.0;
    const double half_y = ellipse.axis_y / 2.0;
    const double local = a - ellipse.tilt;
    const double u = std::cos(local) / half_x;
    const double v = std::sin(local) / half_y;
    const double distance = 1.0 / std::sqrt(u * u + v * v);
    return {ellipse.x + distance * std::cos(a), ellipse.y + distance * std::sin(a)};
}

// The first crossing of the ray from the centre in direction `a` with the
// ellipse or arc. A ray that misses an arc (the direction is taken in the
// drawing, without the tilt) gets the point where it meets the whole
// ellipse, so no sample is ever left unset.
DPT EllipseSample(const DAEN& ellipse, double a) {
    const double reach = std::fmax(ellipse.axis_x, ellipse.axis_y);
    LINE ray{};
    ray.x1 = ellipse.x;
    ray.y1 = ellipse.y;
    ray.x2 = ellipse.x + reach * std::cos(a);
    ray.y2 = ellipse.y + reach * std::sin(a);
    DPT crossings[2];
    if (PtCrsLineEllipse(&ray, &ellipse, crossings) > 0) return crossings[0];
    return EllipsePointToward(ellipse, a);
}

void AddEllipse(const DAEN& ellipse, Box* box) {
    const double w = ellipse.axis_x;
    const double h = ellipse.axis_y;
    if (!(0.0 < w && w < kBound && 0.0 < h && h < kBound)) return;
    const bool full = std::fabs(ellipse.start - ellipse.end) <= kFullSweepRadians;
    const Extremes extremes{ellipse.x + w / 2.0, ellipse.y + h / 2.0, ellipse.x - w / 2.0,
                            ellipse.y - h / 2.0};
    DPT samples[kSamples];
    SampleSweep(
        SweepOf(ellipse.start, ellipse.end, full), extremes,
        [&](double a) { return EllipseSample(ellipse, a); }, samples);
    if (!AllWithin(samples, kSamples)) return;
    if (std::cos(ellipse.tilt) == 1.0) {
        box->Add(samples, kSamples);
        return;
    }
    LINE segments[kPolylineRoom];
    const int32_t n = ExchangeEllipseToLine(kPolylineStepDegrees, &ellipse, segments);
    for (int32_t i = 0; i < n && i < kPolylineRoom; ++i) {
        box->Add(DPT{segments[i].x1, segments[i].y1});
        box->Add(DPT{segments[i].x2, segments[i].y2});
    }
}

void AddWord(const S_WORD& word, Box* box) {
    const DPT corners[4] = {word.c1, word.c2, word.c3, word.c4};
    if (AllWithin(corners, 4)) box->Add(corners, 4);
}

void AddRecord(int kind, const char* record, Box* box) {
    switch (kind) {
        case kSinglePoints:
            AddPoint(*reinterpret_cast<const PTDT*>(record), box);
            break;
        case kSingleLines:
            AddLine(*reinterpret_cast<const LINE*>(record), box);
            break;
        case kSingleCircles:
            AddCircle(*reinterpret_cast<const CIRL*>(record), box);
            break;
        case kSingleEllipses:
            AddEllipse(*reinterpret_cast<const DAEN*>(record), box);
            break;
        default:
            AddWord(*reinterpret_cast<const S_WORD*>(record), box);
            break;
    }
}

// Walks one kind from its first page, already loaded by the rewind. A page
// that cannot come in ends the kind's walk: its buffer would hold stale
// records (the failure flag tells the caller).
void AddKind(int kind, Box* box) {
    const int32_t count = Count(kind);
    const size_t size = RecordSize(kind);
    int32_t slot = 0;
    for (int32_t j = 0; j < count; ++j) {
        if (slot == kPageRecords) {
            if (!PageIn(kind)) return;
            slot = 0;
        }
        AddRecord(kind, PageBuffer(kind) + slot * size, box);
        ++slot;
    }
}

}  // namespace

int CSingleList::GetOutsideRect(DPT* min, DPT* max) {
    if (min == nullptr || max == nullptr) return 0;
    int64_t total = 0;
    for (int kind = 0; kind < kSingleKinds; ++kind) total += Count(kind);
    if (total < 1) return 0;

    bool loaded[kSingleKinds];
    RewindStore(loaded);
    Box box;
    for (int kind = 0; kind < kSingleKinds; ++kind) {
        // A first page that did not come in is not walked either.
        if (loaded[kind]) AddKind(kind, &box);
    }
    box.WriteTo(min, max);
    return 1;
}
