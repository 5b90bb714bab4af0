/*
 * Holds the polylines in static members, so all CPolyList objects work on one list. Counting,
 * making, deleting and freeing each build a PolyStore over those members for the one call. The box
 * queries go through the vertices of one polyline, or combine the boxes of all of them.
 */
#include "polyset/polyset.h"

#include "poly_store.h"

POLY* CPolyList::data = nullptr;
int32_t CPolyList::No = 0;
POLY* CPolyList::block = nullptr;
long CPolyList::capacity = 0;

CPolyList::CPolyList() = default;

CPolyList::~CPolyList() = default;

long CPolyList::Count() { return PolyStore(data, No, block, capacity).Count(); }

int CPolyList::MakePolyline(POLY* polyline) {
    return PolyStore(data, No, block, capacity).Make(polyline);
}

int CPolyList::Delete(long i) { return PolyStore(data, No, block, capacity).Delete(i); }

int CPolyList::FreeMemory() { return PolyStore(data, No, block, capacity).Free(); }

int CPolyList::GetOutsideRect(const POLY* polyline, DPT* lo, DPT* hi) const {
    if (polyline == nullptr || lo == nullptr || hi == nullptr) return 0;
    if (polyline->count <= 0 || polyline->points == nullptr) return 0;
    // Starting from vertex 0 and not from zero keeps the origin out of the box.
    DPT low = polyline->points[0];
    DPT high = low;
    for (int32_t k = 1; k < polyline->count; ++k) listcommon::WidenToPoint(polyline->points[k], &low, &high);
    *lo = low;
    *hi = high;
    return 1;
}

int CPolyList::GetOutsideRect(DPT* lo, DPT* hi) const {
    if (lo == nullptr || hi == nullptr) return 0;
    // A polyline without vertices yields 0 here and so offers no box.
    auto boxOf = [this](long i, DPT* a, DPT* b) { return GetOutsideRect(&data[i], a, b) == 1; };
    return listcommon::BoxAroundAll(Count(), boxOf, lo, hi) ? 1 : 0;
}
