// The display list of a drawing of 1,000,000 single lines, all in the
// window: its rebuild from the single-figure store, and picking the nearest
// line at a point (a mouse move has 16 ms). Both stores use their default
// capacities, so both page through their spill files. The run works in a
// private home folder and under a private section tag.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_support.h"
#include "viewset_bench_support.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int32_t kLines = 1000000;

class BenchDisplay : public bench::LineLoadingDisplay {
public:
    using CDisplayList::TopDisplayList;
};

// A 1000 x 1000 window over the paper, and the drawing's lines loaded into
// the single-figure store.
BenchDisplay& Drawing() {
    static BenchDisplay* display = [] {
        bench::UsePrivateHome("korvo-viewset-bench");
        auto* d = new BenchDisplay;
        bench::UseOneGroupWindow(1000, 1000, 0);
        d->CSingleList::AllocateMemory("SingleList.bench", 10000, 30000, 30000, 10000, 10000);
        d->AllocateMemory("DisplayList.bench", 10000, 10000, 10000, 10000, 10000, 10000, 10000,
                          10000);
        // Short lines on a 1000 x 1000 lattice of the window, the drawing's
        // origin at the window's centre.
        bench::LoadSingleLines(d, kLines, [](int32_t n, LINE* line) {
            line->x1 = n % 1000 - 500.0;
            line->y1 = n / 1000 - 500.0;
            line->x2 = line->x1 + 2.5;
            line->y2 = line->y1 + 0.5;
            line->length = std::hypot(2.5, 0.5);
        });
        return d;
    }();
    return *display;
}

void BM_RebuildMillionLines(benchmark::State& state) {
    BenchDisplay& display = Drawing();
    for (auto _ : state) {
        display.GetDataFromList();
        benchmark::DoNotOptimize(CDisplayList::data.count[kDspLines]);
    }
    if (CDisplayList::data.count[kDspLines] != kLines) state.SkipWithError("lines missing");
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RebuildMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PickNearestLineOfMillion(benchmark::State& state) {
    BenchDisplay& display = Drawing();
    if (CDisplayList::data.count[kDspLines] != kLines) display.GetDataFromList();
    LINE picked{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(display.GetNearLine(POINT{700, 300}, &picked));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PickNearestLineOfMillion)->Unit(benchmark::kMillisecond);

}  // namespace
