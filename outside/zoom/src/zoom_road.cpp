// Scaling a road: every position it holds or reaches through its arrays.
// The pitch, the centre-line length and the tick and label sizes of its
// head describe how the road was built and are left as they are.
#include "records/civil.h"
#include "scale_rules.h"
#include "zoom/zoom.h"

namespace {

bool HasArray(int32_t count, const void* array) { return count <= 0 || array != nullptr; }

// Every array the counts name is there, so the road can be scaled whole.
bool HoldsItsArrays(const ROAD& road) {
    if (!HasArray(road.head.station_count, road.stations) || !HasArray(road.polyline_count, road.polylines) ||
        !HasArray(road.arc_count, road.arcs)) {
        return false;
    }
    for (int32_t i = 0; i < road.polyline_count; ++i) {
        if (!HasArray(road.polylines[i].count, road.polylines[i].points)) return false;
    }
    return true;
}

}  // namespace

int CZoom::_zmroad(const DPT* centre, ROAD* road) const { return _zmroad(fx_, fy_, centre, road); }

int CZoom::_zmroad(double fx, double fy, const DPT* centre, ROAD* road) const {
    if (centre == nullptr || road == nullptr || !HoldsItsArrays(*road)) return 0;
    const zoom_rules::Factors f{fx, fy};
    road->head.start = zoom_rules::ScalePoint(road->head.start, *centre, f);
    road->head.end = zoom_rules::ScalePoint(road->head.end, *centre, f);
    for (int32_t i = 0; i < road->head.station_count; ++i) {
        ROAD_STATION& station = road->stations[i];
        station.point = zoom_rules::ScalePoint(station.point, *centre, f);
        station.tick_start = zoom_rules::ScalePoint(station.tick_start, *centre, f);
        station.tick_end = zoom_rules::ScalePoint(station.tick_end, *centre, f);
        _zmword(fx, fy, centre, &station.label);
    }
    for (int32_t i = 0; i < road->polyline_count; ++i) _zmpoly(fx, fy, centre, &road->polylines[i]);
    for (int32_t i = 0; i < road->arc_count; ++i) _zmcirl(fx, fy, centre, &road->arcs[i]);
    return 1;
}
