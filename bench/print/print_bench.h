// What the print manager's benchmarks share: their clock and the ratio of a
// case to its yardstick.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

namespace print_bench {

using Clock = std::chrono::steady_clock;
inline double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The mean times of the case and of its yardstick over the iterations, in
// ms, and their ratio.
inline void CountRatio(benchmark::State& state, const std::string& what, double whole_ms, double yard_ms) {
    const double n = static_cast<double>(state.iterations());
    state.counters[what + "_ms"] = whole_ms / n;
    state.counters["yardstick_ms"] = yard_ms / n;
    state.counters[what + "_per_yardstick"] = whole_ms / std::max(1e-9, yard_ms);
}

inline long long FileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

}  // namespace print_bench
