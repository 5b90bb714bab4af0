#include "clothoidset/clothoidset.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "PenSpec/PenSpec.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/ids.h"

CLOSOID* CClosoidList::data = nullptr;
int32_t CClosoidList::No = 0;
CLOSOID* CClosoidList::block = nullptr;
long CClosoidList::capacity = 0;

CClosoidList::CClosoidList() = default;

CClosoidList::~CClosoidList() = default;

namespace {

bool IsSound(const CLOSOID& clothoid) {
    const int32_t n = clothoid.head.point_count;
    return n >= 0 && n <= CClosoidList::kMaxPoints && (n == 0 || clothoid.points != nullptr);
}

bool IsZero(const H_FIG& header) {
    static const H_FIG kZero{};
    return std::memcmp(&header, &kZero, sizeof header) == 0;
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

long CClosoidList::Count() {
    if (data == nullptr) return 0;
    if (data == block) return std::clamp<long>(No, 0, capacity);
    return std::max<long>(No, 0);
}

bool CClosoidList::OwnsData() { return data == nullptr || data == block; }

bool CClosoidList::Reserve(long wanted) {
    if (!OwnsData()) return false;
    const long used = Count();
    if (!listcommon::ReserveStore(block, used, capacity, wanted)) return false;
    data = block;
    return true;
}

int CClosoidList::MakeClosoid(const CLOSOID* clothoid) {
    if (clothoid == nullptr || !IsSound(*clothoid)) return 0;
    const long used = Count();
    if (!Reserve(used + 1)) return 0;
    const int32_t n = clothoid->head.point_count;
    DPT* points = nullptr;
    if (n > 0) {
        points = new (std::nothrow) DPT[static_cast<size_t>(n)];
        if (points == nullptr) return 0;
        std::memcpy(points, clothoid->points, sizeof(DPT) * static_cast<size_t>(n));
    }
    CLOSOID& stored = data[used];
    stored.head = clothoid->head;
    if (IsZero(stored.head.header)) stored.head.header = CPenSpec::hfig;
    stored.points = points;
    const int32_t proposed = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), static_cast<int32_t>(used));
    stored.head.header.id = NextId(proposed);
    No = static_cast<int32_t>(used + 1);
    return 1;
}

int CClosoidList::Delete(long i) {
    if (!OwnsData()) return 0;
    const long used = Count();
    if (!listcommon::IsIndexIn(i, used)) return 0;
    delete[] data[i].points;
    listcommon::MoveLastInto(data, i, used);
    std::memset(&data[used - 1], 0, sizeof(CLOSOID));
    No = static_cast<int32_t>(used - 1);
    return 1;
}

int CClosoidList::FreeMemory() {
    if (data != nullptr && data == block) {
        const long used = Count();
        for (long i = 0; i < used; ++i) delete[] data[i].points;
    }
    listcommon::ReleaseStore(block, capacity);
    data = nullptr;
    No = 0;
    return 1;
}

int CClosoidList::GetOutsideRect(const CLOSOID* clothoid, DPT* lo, DPT* hi) const {
    if (clothoid == nullptr || lo == nullptr || hi == nullptr) return 0;
    DPT low = clothoid->head.reference;
    DPT high = low;
    const DPT* points = clothoid->points;
    const int32_t count = clothoid->head.point_count;
    const int32_t n = points == nullptr ? 0 : std::clamp(count, 0, kMaxPoints);
    for (int32_t k = 0; k < n; ++k) Widen(points[k], &low, &high);
    *lo = low;
    *hi = high;
    return 1;
}

int CClosoidList::GetOutsideRect(DPT* lo, DPT* hi) const {
    if (lo == nullptr || hi == nullptr) return 0;
    const long count = Count();
    if (count == 0) return 0;
    DPT low{};
    DPT high{};
    GetOutsideRect(&data[0], &low, &high);
    for (long i = 1; i < count; ++i) {
        DPT a{};
        DPT b{};
        GetOutsideRect(&data[i], &a, &b);
        Widen(a, &low, &high);
        Widen(b, &low, &high);
    }
    *lo = low;
    *hi = high;
    return 1;
}
