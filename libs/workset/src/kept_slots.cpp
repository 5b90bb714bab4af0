// Block 2's slot arrays kept from one command to the next. An array copy
// grows block 2 to hundreds of megabytes; mapping that afresh each time
// costs a page fault per page written and unmapping it costs as much again.
// A large released block-2 array is instead zeroed where it was touched and
// kept for the next growth, up to kKeptArrays of them and kKeptBytes in
// all, the oldest going back to the system first. Only the touched pages hold memory; all of it goes back
// when a growth cannot otherwise be had.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/memory.h"
#include "work_internal.h"

namespace workset_internal {

namespace {

struct Kept {
    char* array = nullptr;
    size_t bytes = 0;
};

std::vector<Kept>& Reserve() {
    static std::vector<Kept> kept;
    return kept;
}

size_t PageBytes() {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

size_t KeptTotal() {
    size_t total = 0;
    for (const Kept& k : Reserve()) total += k.bytes;
    return total;
}

// Zeroes the pages of `array` that were ever written: those the system
// holds in memory or in swap. An untouched page reads as zero already and
// stays unmapped. Without the page map every page is zeroed.
void ZeroTouched(char* array, size_t bytes) {
    const size_t page = PageBytes();
    const size_t pages = (bytes + page - 1) / page;
    const int map = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (map < 0) {
        std::memset(array, 0, pages * page);
        return;
    }
    constexpr size_t kChunk = 4096;
    uint64_t entries[kChunk];
    const uint64_t first = reinterpret_cast<uintptr_t>(array) / page;
    constexpr uint64_t kPresentOrSwapped = uint64_t{3} << 62;
    for (size_t done = 0; done < pages;) {
        const size_t n = std::min(kChunk, pages - done);
        const ssize_t got = pread(map, entries, n * sizeof(uint64_t), static_cast<off_t>((first + done) * sizeof(uint64_t)));
        if (got != static_cast<ssize_t>(n * sizeof(uint64_t))) {
            std::memset(array + done * page, 0, (pages - done) * page);
            break;
        }
        for (size_t i = 0; i < n; ++i)
            if ((entries[i] & kPresentOrSwapped) != 0) std::memset(array + (done + i) * page, 0, page);
        done += n;
    }
    close(map);
}

void Free(char* array) { VirtualFree(array, 0, MEM_RELEASE); }

}  // namespace

void* GrowthSlots(long slots, size_t size) {
    if (void* kept = TakeKeptSlots(slots, size)) return kept;
    if (void* fresh = AllocateSlots(slots, size)) return fresh;
    if (Reserve().empty()) return nullptr;
    GiveBackKeptSlots();
    return AllocateSlots(slots, size);
}

void* TakeKeptSlots(long slots, size_t size) {
    if (slots <= 0 || size == 0 || static_cast<unsigned long>(slots) > SIZE_MAX / size) return nullptr;
    const size_t need = static_cast<size_t>(slots) * size;
    std::vector<Kept>& kept = Reserve();
    // The smallest that holds the slots.
    size_t best = kept.size();
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i].bytes >= need && (best == kept.size() || kept[i].bytes < kept[best].bytes)) best = i;
    if (best == kept.size()) return nullptr;
    char* array = kept[best].array;
    kept.erase(kept.begin() + static_cast<long>(best));
    return array;
}

void KeepOrFreeSlots(void* array, size_t bytes) {
    if (array == nullptr) return;
    char* a = static_cast<char*>(array);
    // A small array costs little to map afresh; kept, it would only hold
    // pages.
    if (bytes < kKeptAtLeast || bytes > kKeptBytes) {
        Free(a);
        return;
    }
    std::vector<Kept>& kept = Reserve();
    // The oldest make room for the newest.
    while (!kept.empty() && (kept.size() >= kKeptArrays || KeptTotal() + bytes > kKeptBytes)) {
        Free(kept.front().array);
        kept.erase(kept.begin());
    }
    ZeroTouched(a, bytes);
    kept.push_back(Kept{a, bytes});
}

void GiveBackKeptSlots() {
    for (const Kept& k : Reserve()) Free(k.array);
    Reserve().clear();
}

size_t KeptSlotBytes() { return KeptTotal(); }

}  // namespace workset_internal
