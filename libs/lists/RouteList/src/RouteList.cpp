// The road store: appending, deleting, the rectangle test and extents.
#include "RouteList/RouteList.h"

#include <algorithm>

#include "draw/draw.h"
#include "geomkit/recttests.h"
#include "listcommon/attached_lists.h"
#include "listcommon/figures.h"
#include "listcommon/owned_store.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "platform/ids.h"
#include "road_arrays.h"
#include "zeminfo/zeminfo.h"

ROAD* CRouteList::data = nullptr;
int32_t CRouteList::No = 0;
ROAD* CRouteList::block = nullptr;
long CRouteList::no_block = 0;

namespace {

// Every colour the Road painter reads, so that the whole road is drawn in
// `colour`: the header's (the ticks), each polyline's, each arc's and each
// label's.
void PaintAllIn(ROAD* road, int32_t colour) {
    road->head.header.colour = colour;
    for (int32_t i = 0; i < road->polyline_count; ++i) road->polylines[i].header.colour = colour;
    for (int32_t i = 0; i < road->arc_count; ++i) road->arcs[i].header.colour = colour;
    for (int32_t i = 0; i < road->head.station_count; ++i) road->stations[i].label.header.colour = colour;
}

// Draws the road once more in the background colour on the drawing window;
// nothing without a window surface (tests, converters).
void EraseOnScreen(const ROAD& road) {
    const HWND window = CZemInfo::_tbl ? CZemInfo::_tbl->head.drawing.window : 0;
    if (GetWindowSurface(window) == nullptr || !route::HoldsArrays(road)) return;
    CZemInfo zem;
    route::OwnedRoad shown;
    shown.road = road;
    if (!route::CopyArrays(road, &shown.road)) return;
    if (!zem.BasToDspRoad(&road, &shown.road)) return;
    PaintAllIn(&shown.road, static_cast<int32_t>(CDraw::BkColor));
    CClientDC dc(window);
    CDraw draw(&dc);
    draw.Road(&shown.road);
}

// Each segment of each polyline, then each arc, against the rectangle grown
// by 0.001 on every side.
bool CentreLineTouches(const ROAD& road, const DPT* c1, const DPT* c2) {
    if (!route::HoldsArrays(road)) return false;
    const DPT lo{std::min(c1->x, c2->x) - 0.001, std::min(c1->y, c2->y) - 0.001};
    const DPT hi{std::max(c1->x, c2->x) + 0.001, std::max(c1->y, c2->y) + 0.001};
    for (int32_t i = 0; i < road.polyline_count; ++i) {
        const POLY& poly = road.polylines[i];
        for (int32_t j = 0; j + 1 < poly.count; ++j) {
            LINE segment{};
            segment.x1 = poly.points[j].x;
            segment.y1 = poly.points[j].y;
            segment.x2 = poly.points[j + 1].x;
            segment.y2 = poly.points[j + 1].y;
            if (IsRectLine(&lo, &hi, &segment)) return true;
        }
    }
    for (int32_t i = 0; i < road.arc_count; ++i) {
        if (IsRectCircle(&lo, &hi, &road.arcs[i])) return true;
    }
    return false;
}

// Widens lo..hi by every polyline vertex and the reach of every arc.
void WidenByCentreLine(const ROAD& road, DPT* lo, DPT* hi) {
    for (int32_t i = 0; i < road.polyline_count; ++i) {
        const POLY& poly = road.polylines[i];
        for (int32_t j = 0; j < poly.count; ++j) listcommon::WidenToPoint(poly.points[j], lo, hi);
    }
    for (int32_t i = 0; i < road.arc_count; ++i) listcommon::WidenByArc(road.arcs[i], lo, hi);
}

}  // namespace

long CRouteList::Count() { return listcommon::RecordsToWalk(data, No, block, no_block); }

bool CRouteList::OwnsData() { return listcommon::OwnsRecords(data, block); }

int CRouteList::FreeMemory() {
    listcommon::ReleaseOwnedStore(data, No, block, no_block, route::ReleaseArrays);
    return 1;
}

int CRouteList::MakeRoad(ROAD* r) {
    if (r == nullptr || !OwnsData() || !route::HoldsArrays(*r)) return 0;
    route::OwnedRoad stored;
    stored.road = *r;
    if (!route::CopyArrays(*r, &stored.road)) return 0;
    const long used = Count();
    if (!listcommon::GrowOwnedStore(data, No, block, no_block)) return 0;
    const int32_t proposed = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), static_cast<int32_t>(used + 1));
    r->head.header.id = NextId(proposed);
    r->head.header.flag = kKindCode;
    stored.road.head.header = r->head.header;
    data[used] = stored.Release();
    No = static_cast<int32_t>(used + 1);
    return 1;
}

int CRouteList::Delete(long i) {
    const long used = Count();
    if (!OwnsData() || !listcommon::IsIndexIn(i, used)) return 0;
    EraseOnScreen(data[i]);
    route::ReleaseArrays(&data[i]);
    listcommon::RemoveOwnedRecord(data, i, used, No);
    return 1;
}

int CRouteList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (!listcommon::IsIndexIn(i, Count()) || c1 == nullptr || c2 == nullptr) return 0;
    return CentreLineTouches(data[i], c1, c2) ? 1 : 0;
}

int CRouteList::Selected(const DPT* c1, const DPT* c2, const ROAD* r) {
    if (r == nullptr || c1 == nullptr || c2 == nullptr) return 0;
    return CentreLineTouches(*r, c1, c2) ? 1 : 0;
}

int CRouteList::GetOutsideRect(const ROAD* r, DPT* min, DPT* max) {
    if (r == nullptr || min == nullptr || max == nullptr || !route::HoldsArrays(*r)) return 0;
    DPT lo = r->head.start;
    DPT hi = r->head.start;
    WidenByCentreLine(*r, &lo, &hi);
    *min = lo;
    *max = hi;
    return 1;
}

int CRouteList::GetOutsideRect(long i, DPT* min, DPT* max) {
    if (!listcommon::IsIndexIn(i, Count())) return 0;
    return GetOutsideRect(&data[i], min, max);
}

int CRouteList::GetOutsideRect(DPT* min, DPT* max) {
    const long used = Count();
    if (used == 0 || min == nullptr || max == nullptr) return 0;
    for (long i = 0; i < used; ++i) {
        if (!route::HoldsArrays(data[i])) return 0;
    }
    // Only the first road's start point counts; the others count by their
    // centre lines alone.
    DPT lo = data[0].head.start;
    DPT hi = data[0].head.start;
    for (long i = 0; i < used; ++i) WidenByCentreLine(data[i], &lo, &hi);
    *min = lo;
    *max = hi;
    return 1;
}

bool CRouteList::Install(ROAD* records, long count) {
    if (!listcommon::RenewOwnedStore(data, block, no_block, count, [this] { FreeMemory(); })) return false;
    // Road k of the read gets the tick count plus the road count it makes,
    // as appending the roads one by one would give.
    const int32_t first = ReserveIds(listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), 1),
                                     static_cast<int32_t>(count));
    for (long i = 0; i < count; ++i) {
        data[i] = records[i];
        data[i].head.header.id = listcommon::WrapAdd(first, static_cast<int32_t>(i));
        data[i].head.header.flag = kKindCode;
    }
    No = static_cast<int32_t>(count);
    return true;
}
