#include "listcommon/store.h"

#include <sys/mman.h>

#include <cmath>
#include <limits>

#include "geomkit/texts.h"
#include "platform/clock.h"
#include "platform/ids.h"

namespace listcommon {

long NextCapacity(long capacity, size_t recordBytes) {
    long step = kStoreBlock;
    if (capacity > step) step = (capacity + kStoreBlock - 1) / kStoreBlock * kStoreBlock;
    if (capacity > std::numeric_limits<long>::max() - step) return 0;
    const long next = capacity + step;
    if (static_cast<unsigned long>(next) > std::numeric_limits<size_t>::max() / recordBytes) return 0;
    return next;
}

namespace {

constexpr size_t kHugePageBytes = size_t{2} << 20;

// A large block (a whole section's walls, say) is filled page by page as a
// reader brings it in; huge pages make that one fault per 2 MiB instead of
// one per 4 KiB. Only a hint: the block is the same without it.
void PreferHugePages(void* block, size_t bytes) {
    if (bytes >= kHugePageBytes) madvise(block, bytes, MADV_HUGEPAGE);
}

}  // namespace

bool MoveToNewBlock(void** data, long used, long capacity, size_t size) {
    const size_t bytes = static_cast<size_t>(capacity) * size;
    void* block = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (block == nullptr) return false;
    PreferHugePages(block, bytes);
    if (used > 0 && *data != nullptr) std::memcpy(block, *data, static_cast<size_t>(used) * size);
    if (*data != nullptr) VirtualFree(*data, 0, MEM_RELEASE);
    *data = block;
    return true;
}

void IdSeedSum::AddLine(const LINE& line) { sum_ = WrapAdd(sum_, cutup(line.x1 + line.y1)); }

void IdSeedSum::AddCircle(const CIRL& circle) { sum_ = WrapAdd(sum_, cutup(circle.x + circle.y)); }

int32_t SeedOfFirstSlots(const LINE& line, const CIRL& circle) {
    return WrapAdd(SeedOfFirstLine(line), cutup(circle.x + circle.y));
}

int32_t SeedOfFirstLine(const LINE& line) { return cutup(line.x1 + line.y1); }

int32_t IdSeedSum::ProposedBase() const { return WrapAdd(static_cast<int32_t>(GetTickCount()), sum_); }

int32_t TakeIds(int32_t base, int32_t count) { return ReserveIds(base, count < 1 ? 1 : count); }

void MeasureLine(LINE* line) {
    const double dx = line->x2 - line->x1;
    const double dy = line->y2 - line->y1;
    line->length = std::sqrt(dx * dx + dy * dy);
    line->angle = std::atan2(dy, dx);
}

}  // namespace listcommon
