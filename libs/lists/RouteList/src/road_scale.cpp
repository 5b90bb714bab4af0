// The scale marks of a road: the length of its centre line and a station
// every pitch along it, each with a tick across the line and a label of its
// distance from the start in metres.
//
// The walk goes from the start point piece by piece: at each step the first
// polyline that begins where the walk stands, then the first arc not yet
// walked that begins or ends there. The distance since the last station is
// carried across the joints. A step that finds no piece ends the walk: the
// chain is broken and the road is refused rather than walked forever.
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "RouteList/RouteList.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "listcommon/staging.h"
#include "road_arrays.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

// The angles of the station walk, as the road command's drawings measure
// them.
using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;

struct GroupScales {
    double sx;
    double sy;
};

// The x and y scale of the road's group; false when the table does not
// hold the group or a scale cannot be divided by.
bool ScalesOf(int group, GroupScales* scales) {
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->group == nullptr || group < 0 || group >= table->head.groups) return false;
    const double sx = table->group[group].scale_x;
    const double sy = table->group[group].scale_y;
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= 0 || sy <= 0) return false;
    *scales = {sx, sy};
    return true;
}

double Distance(const DPT& a, const DPT& b) { return std::sqrt((b.y - a.y) * (b.y - a.y) + (b.x - a.x) * (b.x - a.x)); }

// The length of the centre line: every polyline segment and every arc.
double CentreLength(const ROAD& road) {
    double length = 0;
    for (int32_t i = 0; i < road.polyline_count; ++i) {
        const POLY& poly = road.polylines[i];
        for (int32_t j = 0; j + 1 < poly.count; ++j) length += Distance(poly.points[j], poly.points[j + 1]);
    }
    for (int32_t i = 0; i < road.arc_count; ++i) length += GetCircumference(&road.arcs[i]);
    return length;
}

// What MakeRoadScale needs of the road before it measures anything.
bool CanBeScaled(const ROAD& road, GroupScales* scales) {
    return std::isfinite(road.head.pitch) && road.head.pitch > 0 && road.arc_count <= CRouteList::kMaxArcs &&
           route::HoldsArrays(road) && ScalesOf(road.head.header.group, scales);
}

// The stations of one walk, in an array of fixed capacity.
class StationWalk {
public:
    StationWalk(const ROAD& road, GroupScales scales, int32_t capacity)
        : road_(road), scales_(scales), capacity_(capacity), pitch_(road.head.pitch), current_(road.head.start),
          walkedArcs_(static_cast<size_t>(road.arc_count), false) {}

    bool Allocate() {
        stations_.reset(new (std::nothrow) ROAD_STATION[static_cast<size_t>(capacity_)]());
        return stations_ != nullptr;
    }

    // Walks every piece; false when the chain breaks off or the stations
    // would pass the capacity.
    bool WalkAll() {
        const int64_t pieces = int64_t{road_.polyline_count} + road_.arc_count;
        int64_t walked = 0;
        while (walked < pieces) {
            bool moved = false;
            const POLY* poly = PolylineFrom(current_);
            if (poly != nullptr) {
                if (!WalkPolyline(*poly)) return false;
                current_ = poly->points[poly->count - 1];
                ++walked;
                moved = true;
            }
            const Outcome arc = WalkNextArc();
            if (arc == Outcome::kFull) return false;
            if (arc == Outcome::kWalked) {
                ++walked;
                moved = true;
            }
            if (!moved) return false;
        }
        return true;
    }

    int32_t Count() const { return count_; }
    ROAD_STATION* Release() { return stations_.release(); }

private:
    enum class Outcome { kNone, kWalked, kFull };

    // The first polyline whose first vertex is where the walk stands.
    const POLY* PolylineFrom(const DPT& at) const {
        for (int32_t i = 0; i < road_.polyline_count; ++i) {
            const POLY& poly = road_.polylines[i];
            if (poly.count > 0 && SamePoint(&poly.points[0], &at)) return &poly;
        }
        return nullptr;
    }

    bool WalkPolyline(const POLY& poly) {
        for (int32_t j = 0; j < poly.count; ++j) {
            const DPT& vertex = poly.points[j];
            const double d = Distance(current_, vertex);
            carried_ += d;
            if (carried_ < pitch_) {
                current_ = vertex;
                continue;
            }
            const double h = std::atan2(vertex.y - current_.y, vertex.x - current_.x);
            const double g = pitch_ - (carried_ - d);
            current_ = {current_.x + g * std::cos(h), current_.y + g * std::sin(h)};
            if (!Build(current_, h - kHalfPi)) return false;
            carried_ -= pitch_;
            const double more = std::floor(carried_ / pitch_);
            for (double e = 0; e < more; ++e) {
                current_ = {current_.x + pitch_ * std::cos(h), current_.y + pitch_ * std::sin(h)};
                if (!Build(current_, h - kHalfPi)) return false;
            }
            carried_ -= more * pitch_;
            // What is left of the way to the vertex is walked again from
            // the last station.
            const bool rest = carried_ > 0;
            carried_ = 0;
            if (rest) --j;
        }
        return true;
    }

    // The first arc not walked yet that begins or ends where the walk
    // stands, walked from that end.
    Outcome WalkNextArc() {
        for (int32_t i = 0; i < road_.arc_count; ++i) {
            if (walkedArcs_[static_cast<size_t>(i)]) continue;
            const CIRL& arc = road_.arcs[i];
            DPT start{};
            DPT end{};
            GetCircleSpt(&arc, &start);
            GetCircleEpt(&arc, &end);
            bool built = true;
            if (SamePoint(&current_, &start)) {
                built = WalkArc(arc, true);
                current_ = end;
            } else if (SamePoint(&current_, &end)) {
                built = WalkArc(arc, false);
                current_ = start;
            } else {
                continue;
            }
            walkedArcs_[static_cast<size_t>(i)] = true;
            return built ? Outcome::kWalked : Outcome::kFull;
        }
        return Outcome::kNone;
    }

    // Forwards runs counter-clockwise from the start angle with labels
    // turned outwards; backwards clockwise from the end angle with labels
    // turned towards the centre.
    bool WalkArc(const CIRL& arc, bool forwards) {
        const double c = GetCircumference(&arc);
        carried_ += c;
        if (carried_ < pitch_) return true;
        const double g = pitch_ - (carried_ - c);
        const double step = pitch_ / arc.radius;
        double theta = forwards ? arc.start + g / arc.radius : arc.end - g / arc.radius;
        const double more = std::floor((c - g) / pitch_);
        for (double e = 0; e <= more; ++e) {
            if (e > 0) theta += forwards ? step : -step;
            const DPT at{arc.x + arc.radius * std::cos(theta), arc.y + arc.radius * std::sin(theta)};
            const double turn =
                forwards ? std::atan2(at.y - arc.y, at.x - arc.x) : std::atan2(arc.y - at.y, arc.x - at.x);
            if (!Build(at, turn)) return false;
        }
        carried_ = (c - g) - more * pitch_;
        return true;
    }

    // Station n at `at`: its label, turned by `turn` about the station, and
    // the tick across the line through the label's direction.
    bool Build(const DPT& at, double turn) {
        if (count_ >= capacity_) return false;
        ROAD_STATION& station = stations_[count_];
        station.point = at;
        TEXT& label = station.label;
        label = TEXT{};
        char number[50] = {};
        set_sform(1, number, (count_ + 1) * pitch_ / 1000);
        listcommon::CopyFieldText(label.text, sizeof label.text, number, sizeof number);
        const H_FIG& header = road_.head.header;
        label.header.group = header.group;
        label.header.layer = header.layer;
        label.header.colour = header.colour;
        label.header.font = static_cast<int16_t>(road_.head.font & 0xFFFF);
        label.width = road_.head.char_width / scales_.sx;
        label.height = road_.head.char_height / scales_.sy;
        const double halfTick = road_.head.tick_length / 2;
        const double characters = str_length(reinterpret_cast<const unsigned char*>(label.text));
        label.c1 = {at.x + (halfTick + 1) / scales_.sx, at.y + label.height / 2};
        label.c2 = {label.c1.x + characters * label.width, label.c1.y};
        label.c3 = {label.c2.x, label.c2.y - label.height};
        label.c4 = {label.c1.x, label.c3.y};
        CZemInfo zem;
        zem.Rotate(turn, &at, &label);
        const double a = label.angle;
        station.tick_start = {at.x + halfTick / scales_.sx * std::cos(a), at.y + halfTick / scales_.sy * std::sin(a)};
        station.tick_end = {at.x + halfTick / scales_.sx * std::cos(a + kPi),
                            at.y + halfTick / scales_.sy * std::sin(a + kPi)};
        ++count_;
        return true;
    }

    const ROAD& road_;
    const GroupScales scales_;
    const int32_t capacity_;
    const double pitch_;
    DPT current_;
    double carried_ = 0;
    int32_t count_ = 0;
    std::vector<bool> walkedArcs_;
    std::unique_ptr<ROAD_STATION[]> stations_;
};

}  // namespace

int CRouteList::MakeRoadScale(ROAD* r) {
    GroupScales scales{};
    if (r == nullptr || !CanBeScaled(*r, &scales)) return 0;
    const double length = CentreLength(*r);
    const double room = std::floor(length / r->head.pitch) + 10;
    if (!std::isfinite(room) || room > kMaxStations) return 0;
    StationWalk walk(*r, scales, static_cast<int32_t>(room));
    if (!walk.Allocate() || !walk.WalkAll()) return 0;
    r->centre_length = length;
    r->head.station_count = walk.Count();
    r->stations = walk.Release();
    return 1;
}
