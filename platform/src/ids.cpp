#include "platform/ids.h"

#include <mutex>

namespace {

struct IdSource {
    std::mutex mutex;
    bool started = false;
    int32_t last = 0;
};

IdSource& Source() {
    static IdSource source;
    return source;
}

// The first of `count` ids to hand out for the proposal. A block never runs
// past the largest id: one that would starts again at the smallest.
int32_t FirstFree(const IdSource& source, int32_t proposed, int32_t count) {
    int64_t first = proposed;
    if (source.started && proposed <= source.last) {
        first = int64_t{source.last} + 1;
    }
    if (first + count - 1 > INT32_MAX) {
        first = INT32_MIN;
    }
    return static_cast<int32_t>(first);
}

}  // namespace

int32_t NextId(int32_t proposed) { return ReserveIds(proposed, 1); }

int32_t ReserveIds(int32_t proposedFirst, int32_t count) {
    IdSource& source = Source();
    std::lock_guard<std::mutex> lock(source.mutex);
    const int32_t first = FirstFree(source, proposedFirst, count < 1 ? 1 : count);
    if (count >= 1) {
        source.last = static_cast<int32_t>(int64_t{first} + count - 1);
        source.started = true;
    }
    return first;
}

void ResetIdsForTesting() {
    IdSource& source = Source();
    std::lock_guard<std::mutex> lock(source.mutex);
    source.started = false;
    source.last = 0;
}
