// The display list of a drawing of 1,000,000 single lines, all in the
// window: its rebuild from the single-figure store on 1, 2, 4 and 8 threads
// of the pool (1: the serial form), and picking the nearest
// line at a point (a mouse move has 16 ms). Both stores use their default
// capacities, so both page through their spill files. The run works in a
// private home folder and under a private section tag.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_support.h"
#include "platform/thread_pool.h"
#include "shared_stores.h"
#include "viewset_bench_support.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

const int32_t kLines = bench::DrawingSize(1000000);

class BenchDisplay : public bench::LineLoadingDisplay {
public:
    using CDisplayList::TopDisplayList;
};

// A 1000 x 1000 window over the paper, and the drawing's lines loaded into
// the single-figure store; false when a store could not be had.
bool LoadDrawing(BenchDisplay& d) {
    bench::UseOneGroupWindow(1000, 1000, 0);
    if (d.CSingleList::AllocateMemory("SingleList.bench", 10000, 30000, 30000, 10000, 10000) != 1 ||
        d.AllocateMemory("DisplayList.bench", 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000) != 1) {
        return false;
    }
    // Short lines on a 1000 x 1000 lattice of the window, the drawing's
    // origin at the window's centre.
    bench::LoadSingleLines(&d, kLines, [](int32_t n, LINE* line) {
        line->x1 = n % 1000 - 500.0;
        line->y1 = n / 1000 - 500.0;
        line->x2 = line->x1 + 2.5;
        line->y2 = line->y1 + 0.5;
        line->length = std::hypot(2.5, 0.5);
    });
    return CSingleList::PagingFailed() == 0;
}

void BM_RebuildMillionLines(benchmark::State& state) {
    bench::SharedStores stores;
    BenchDisplay display;
    if (!LoadDrawing(display)) return state.SkipWithError("no store");
    korvo_threads::SetThreadCount(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        display.GetDataFromList();
        benchmark::DoNotOptimize(CDisplayList::data.count[kDspLines]);
    }
    korvo_threads::SetThreadCount(0);
    if (CDisplayList::data.count[kDspLines] != kLines) state.SkipWithError("lines missing");
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RebuildMillionLines)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench::Iterations(3));

void BM_PickNearestLineOfMillion(benchmark::State& state) {
    bench::SharedStores stores;
    BenchDisplay display;
    if (!LoadDrawing(display)) return state.SkipWithError("no store");
    display.GetDataFromList();
    if (CDisplayList::data.count[kDspLines] != kLines) return state.SkipWithError("lines missing");
    LINE picked{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(display.GetNearLine(POINT{700, 300}, &picked));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PickNearestLineOfMillion)->Unit(benchmark::kMillisecond);

}  // namespace
