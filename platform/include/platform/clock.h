// The millisecond tick count and sleeping.
#pragma once

#include <functional>
#include <optional>

#include "platform/types.h"

// Milliseconds since an arbitrary start (the system's start), from a clock
// that never goes back; the value wraps around as a 32-bit number, about
// every 49.7 days. Figure ids are formed from it.
DWORD GetTickCount();

// Fixes the value GetTickCount returns (for tests); nullopt gives back the
// clock.
void SetTickCountForTesting(std::optional<DWORD> ticks);

// Fixes the tick count for the lifetime of the object and gives back the
// clock afterwards.
class ScopedTickCount {
public:
    explicit ScopedTickCount(DWORD ticks) { SetTickCountForTesting(ticks); }
    ~ScopedTickCount() { SetTickCountForTesting(std::nullopt); }
    ScopedTickCount(const ScopedTickCount&) = delete;
    ScopedTickCount& operator=(const ScopedTickCount&) = delete;
};

// Suspends the calling thread for at least `milliseconds`; 0 only lets other
// threads run.
void Sleep(DWORD milliseconds);

// Runs before Sleep blocks (the window layer shows what was drawn); an
// empty function removes it.
void SetSleepHook(std::function<void()> hook);

// Caps every Sleep at `milliseconds` (for tests that go through long waits,
// such as the start's splash picture); nullopt gives back the full waits.
void SetSleepLimitForTesting(std::optional<DWORD> milliseconds);
// How long a wait of `milliseconds` lasts that the program keeps without
// Sleep (a timer): as long, or the cap of SetSleepLimitForTesting when
// that is shorter.
DWORD CappedWait(DWORD milliseconds);
