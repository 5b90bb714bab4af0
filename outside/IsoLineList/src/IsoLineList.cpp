#include "IsoLineList/IsoLineList.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "contour_arcs.h"
#include "contour_name.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/ids.h"
#include "platform/sjis.h"

CONTOUR* CIsoLineList::data = nullptr;
int32_t CIsoLineList::No = 0;
CONTOUR* CIsoLineList::block = nullptr;
long CIsoLineList::capacity = 0;

CIsoLineList::CIsoLineList() = default;

CIsoLineList::~CIsoLineList() = default;

namespace {

bool IsSound(const CONTOUR& contour) {
    return contour.head.vertex_count >= 0 && (contour.head.vertex_count == 0 || contour.vertices != nullptr);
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

void isoline::EndContourName(CONTOUR_HEAD* head) {
    const std::string name(head->name, strnlen(head->name, sizeof head->name));
    CopyTextField(head->name, sizeof head->name, name.c_str());
}

long CIsoLineList::Count() {
    if (data == nullptr) return 0;
    if (data == block) return std::clamp<long>(No, 0, capacity);
    return std::max<long>(No, 0);
}

bool CIsoLineList::OwnsData() { return data == nullptr || data == block; }

bool CIsoLineList::Reserve(long wanted) {
    if (!OwnsData()) return false;
    const long used = Count();
    if (!listcommon::ReserveStore(block, used, capacity, wanted)) return false;
    data = block;
    return true;
}

int CIsoLineList::MakeContour(const CONTOUR* contour) {
    if (contour == nullptr || !IsSound(*contour)) return 0;
    const long used = Count();
    if (!Reserve(used + 1)) return 0;
    const int32_t n = contour->head.vertex_count;
    CONTOUR_VERTEX* vertices = nullptr;
    if (n > 0) {
        vertices = new (std::nothrow) CONTOUR_VERTEX[static_cast<size_t>(n)];
        if (vertices == nullptr) return 0;
        std::memcpy(vertices, contour->vertices, sizeof(CONTOUR_VERTEX) * static_cast<size_t>(n));
    }
    CONTOUR& stored = data[used];
    stored.head = contour->head;
    isoline::EndContourName(&stored.head);
    stored.vertices = vertices;
    const int32_t proposed = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), static_cast<int32_t>(used));
    stored.head.header.id = NextId(proposed);
    No = static_cast<int32_t>(used + 1);
    return 1;
}

int CIsoLineList::Delete(long i) {
    if (!OwnsData()) return 0;
    const long used = Count();
    if (!listcommon::IsIndexIn(i, used)) return 0;
    delete[] data[i].vertices;
    listcommon::MoveLastInto(data, i, used);
    std::memset(&data[used - 1], 0, sizeof(CONTOUR));
    No = static_cast<int32_t>(used - 1);
    return 1;
}

int CIsoLineList::FreeMemory() {
    if (data != nullptr && data == block) {
        const long used = Count();
        for (long i = 0; i < used; ++i) delete[] data[i].vertices;
    }
    listcommon::ReleaseStore(block, capacity);
    data = nullptr;
    No = 0;
    return 1;
}

int CIsoLineList::GetOutsideRect(const CONTOUR* contour, DPT* lo, DPT* hi) const {
    if (contour == nullptr || lo == nullptr || hi == nullptr) return 0;
    const int32_t n = contour->head.vertex_count;
    const CONTOUR_VERTEX* vertices = contour->vertices;
    if (n <= 0 || vertices == nullptr) return 0;
    DPT low = vertices[0].point;
    DPT high = low;
    for (int32_t k = 1; k < n; ++k) Widen(vertices[k].point, &low, &high);
    isoline::WidenByArcs(vertices, n, &low, &high);
    *lo = low;
    *hi = high;
    return 1;
}

int CIsoLineList::GetOutsideRect(DPT* lo, DPT* hi) const {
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
