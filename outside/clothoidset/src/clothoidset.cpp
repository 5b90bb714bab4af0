#include "clothoidset/clothoidset.h"

#include <algorithm>
#include <cstring>

#include "PenSpec/PenSpec.h"
#include "clothoid_store.h"

CLOSOID* CClosoidList::data = nullptr;
int32_t CClosoidList::No = 0;
CLOSOID* CClosoidList::block = nullptr;
long CClosoidList::capacity = 0;

CClosoidList::CClosoidList() = default;

CClosoidList::~CClosoidList() = default;

namespace {

bool IsZero(const H_FIG& header) {
    static const H_FIG kZero{};
    return std::memcmp(&header, &kZero, sizeof header) == 0;
}

}  // namespace

long CClosoidList::Count() { return ClothoidStore(data, No, block, capacity).Count(); }

int CClosoidList::MakeClosoid(CLOSOID* clothoid) {
    if (clothoid == nullptr) return 0;
    CLOSOID copy = *clothoid;
    if (IsZero(copy.head.header)) copy.head.header = CPenSpec::hfig;
    return ClothoidStore(data, No, block, capacity).Make(copy, clothoid);
}

int CClosoidList::Delete(long i) { return ClothoidStore(data, No, block, capacity).Delete(i); }

int CClosoidList::FreeMemory() { return ClothoidStore(data, No, block, capacity).Free(); }

int CClosoidList::GetOutsideRect(const CLOSOID* clothoid, DPT* lo, DPT* hi) const {
    if (clothoid == nullptr || lo == nullptr || hi == nullptr) return 0;
    DPT low = clothoid->head.reference;
    DPT high = low;
    const DPT* points = clothoid->points;
    const int32_t count = clothoid->head.point_count;
    const int32_t n = points == nullptr ? 0 : std::clamp(count, 0, kMaxPoints);
    for (int32_t k = 0; k < n; ++k) listcommon::WidenToPoint(points[k], &low, &high);
    *lo = low;
    *hi = high;
    return 1;
}

int CClosoidList::GetOutsideRect(DPT* lo, DPT* hi) const {
    if (lo == nullptr || hi == nullptr) return 0;
    auto boxOf = [this](long i, DPT* a, DPT* b) { return GetOutsideRect(&data[i], a, b) == 1; };
    return listcommon::BoxAroundAll(Count(), boxOf, lo, hi) ? 1 : 0;
}
