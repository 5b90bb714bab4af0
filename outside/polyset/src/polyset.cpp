#include "polyset/polyset.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/ids.h"

POLY* CPolyList::data = nullptr;
int32_t CPolyList::No = 0;
POLY* CPolyList::block = nullptr;
long CPolyList::capacity = 0;

CPolyList::CPolyList() = default;

CPolyList::~CPolyList() = default;

namespace {

bool IsSound(const POLY& polyline) {
    return polyline.count >= 0 && (polyline.count == 0 || polyline.points != nullptr);
}

void Widen(const DPT& p, DPT* lo, DPT* hi) {
    // Packed coordinates are copied out before they are compared.
    const double x = p.x;
    const double y = p.y;
    if (x < lo->x) lo->x = x;
    if (y < lo->y) lo->y = y;
    if (x > hi->x) hi->x = x;
    if (y > hi->y) hi->y = y;
}

}  // namespace

long CPolyList::Count() {
    if (data == nullptr) return 0;
    if (data == block) return std::clamp<long>(No, 0, capacity);
    return std::max<long>(No, 0);
}

bool CPolyList::OwnsData() { return data == nullptr || data == block; }

bool CPolyList::Reserve(long wanted) {
    if (!OwnsData()) return false;
    const long used = Count();
    if (!listcommon::ReserveStore(block, used, capacity, wanted)) return false;
    data = block;
    return true;
}

int CPolyList::MakePolyline(const POLY* polyline) {
    if (polyline == nullptr || !IsSound(*polyline)) return 0;
    const long used = Count();
    if (!Reserve(used + 1)) return 0;
    DPT* points = nullptr;
    if (polyline->count > 0) {
        points = new (std::nothrow) DPT[static_cast<size_t>(polyline->count)];
        if (points == nullptr) return 0;
        std::memcpy(points, polyline->points, sizeof(DPT) * static_cast<size_t>(polyline->count));
    }
    POLY& stored = data[used];
    stored.header = polyline->header;
    stored.count = polyline->count;
    stored.points = points;
    const int32_t proposed = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), static_cast<int32_t>(used));
    stored.header.id = NextId(proposed);
    No = static_cast<int32_t>(used + 1);
    return 1;
}

int CPolyList::Delete(long i) {
    if (!OwnsData()) return 0;
    const long used = Count();
    if (!listcommon::IsIndexIn(i, used)) return 0;
    delete[] data[i].points;
    listcommon::MoveLastInto(data, i, used);
    std::memset(&data[used - 1], 0, sizeof(POLY));
    No = static_cast<int32_t>(used - 1);
    return 1;
}

int CPolyList::FreeMemory() {
    if (data != nullptr && data == block) {
        const long used = Count();
        for (long i = 0; i < used; ++i) delete[] data[i].points;
    }
    listcommon::ReleaseStore(block, capacity);
    data = nullptr;
    No = 0;
    return 1;
}

int CPolyList::GetOutsideRect(const POLY* polyline, DPT* lo, DPT* hi) const {
    if (polyline == nullptr || lo == nullptr || hi == nullptr) return 0;
    if (polyline->count <= 0 || polyline->points == nullptr) return 0;
    DPT low = polyline->points[0];
    DPT high = low;
    for (int32_t k = 1; k < polyline->count; ++k) Widen(polyline->points[k], &low, &high);
    *lo = low;
    *hi = high;
    return 1;
}

int CPolyList::GetOutsideRect(DPT* lo, DPT* hi) const {
    if (lo == nullptr || hi == nullptr) return 0;
    const long count = Count();
    bool found = false;
    DPT low{};
    DPT high{};
    for (long i = 0; i < count; ++i) {
        DPT a{};
        DPT b{};
        if (!GetOutsideRect(&data[i], &a, &b)) continue;
        if (!found) {
            low = a;
            high = b;
            found = true;
        }
        Widen(a, &low, &high);
        Widen(b, &low, &high);
    }
    if (!found) return 0;
    *lo = low;
    *hi = high;
    return 1;
}
