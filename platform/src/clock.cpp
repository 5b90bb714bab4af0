/*
 * Supplies a millisecond tick count and a sleep, both of which can be overridden for the whole
 * process. GetTickCount returns the fixed value while one is set and reads the monotonic clock
 * otherwise. Sleep runs the hook first and then waits for as long as CappedWait allows.
 */
#include "platform/clock.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <utility>

namespace {

// The fixed value is kept in 64 bits: bit 32 says "fixed", the low 32
// bits are the value, so one atomic word holds both.
constexpr uint64_t kFixedFlag = uint64_t{1} << 32;
std::atomic<uint64_t> fixedTicks{0};

DWORD ClockTicks() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t milliseconds = static_cast<uint64_t>(now.tv_sec) * 1000u +
                                  static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    // The cast keeps the low 32 bits, so the count wraps to 0 after 4294967296 ms, about 49.7
    // days.
    return static_cast<DWORD>(milliseconds);
}

std::function<void()>& SleepHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void SetSleepHook(std::function<void()> hook) { SleepHook() = std::move(hook); }

namespace {
// The cap of SetSleepLimitForTesting, kFixedFlag set while one holds.
std::atomic<uint64_t> sleepLimit{0};
}  // namespace

void SetSleepLimitForTesting(std::optional<DWORD> milliseconds) {
    // The flag tells a limit of 0 from no limit: 0 is stored as 1 << 32 and cuts each wait to 0.
    sleepLimit.store(milliseconds ? (kFixedFlag | *milliseconds) : 0, std::memory_order_relaxed);
}

DWORD CappedWait(DWORD milliseconds) {
    const uint64_t limit = sleepLimit.load(std::memory_order_relaxed);
    return (limit & kFixedFlag) != 0 ? std::min(milliseconds, static_cast<DWORD>(limit)) : milliseconds;
}

DWORD GetTickCount() {
    const uint64_t fixed = fixedTicks.load(std::memory_order_relaxed);
    if ((fixed & kFixedFlag) != 0) {
        return static_cast<DWORD>(fixed);
    }
    return ClockTicks();
}

void SetTickCountForTesting(std::optional<DWORD> ticks) {
    fixedTicks.store(ticks ? (kFixedFlag | *ticks) : 0, std::memory_order_relaxed);
}

void Sleep(DWORD milliseconds) {
    if (SleepHook()) {
        SleepHook()();
    }
    milliseconds = CappedWait(milliseconds);
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    timespec remaining{};
    remaining.tv_sec = static_cast<time_t>(milliseconds / 1000);
    remaining.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // nanosleep writes the time left back into remaining, so a wait broken by a signal goes on
    // instead of starting over.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}
