// The display list of a drawing of 1,000,000 single lines, all in the
// window: its rebuild from the single-figure store, and picking the nearest
// line at a point (a mouse move has 16 ms). Both stores use their default
// capacities, so both page through their spill files. The run works in a
// private home folder and under a private section tag.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "bench_support.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int32_t kLines = 1000000;

class BenchDisplay : public CDisplayList {
public:
    using CDisplayList::TopDisplayList;
    int SaveSingleLine(int n, LINE* r) { return CSingleList::SaveLine(n, r); }
    int EofSingleLine() { return CSingleList::EofLine(); }
};

// One group and one layer at rate 1, a 1000 x 1000 window over the paper,
// and the drawing's lines loaded into the single-figure store.
BenchDisplay& Drawing() {
    static BenchDisplay* display = [] {
        bench::UsePrivateHome("korvo-viewset-bench");
        auto* d = new BenchDisplay;
        CZemInfo zem;
        _TABLE* t = CZemInfo::_tbl;
        t->head.groups = 1;
        t->head.layers = 1;
        zem.AllocLocalMemory1();
        zem.AllocLocalMemory2();
        t->group[0].flags = kStateEditable;
        t->group[0].origin_x = t->group[0].origin_y = t->group[0].angle = 0;
        t->group[0].scale_x = t->group[0].scale_y = 1;
        CZemInfo::xRate[0] = CZemInfo::yRate[0] = 1;
        t->layer[0].state = kStateEditable;
        t->head.drawing.paper_width = 1000;
        t->head.drawing.paper_height = 1000;
        CZemInfo::WndRect = RECT{0, 0, 1000, 1000};
        d->CSingleList::AllocateMemory("SingleList.bench", 10000, 30000, 30000, 10000, 10000);
        d->AllocateMemory("DisplayList.bench", 10000, 10000, 10000, 10000, 10000, 10000, 10000,
                          10000);

        // Short lines on a 1000 x 1000 lattice of the window, the drawing's
        // origin at the window's centre.
        SNG_LST& s = CSingleList::data;
        s.pos.count[kSingleLines] = s.pos.page[kSingleLines] = s.pos.window[kSingleLines] = 0;
        LINE batch[100];
        for (int32_t i = 0; i < kLines; i += 100) {
            for (int k = 0; k < 100; ++k) {
                const int32_t n = i + k;
                LINE& line = batch[k];
                std::memset(&line, 0, sizeof line);
                line.header.id = n;
                line.x1 = n % 1000 - 500.0;
                line.y1 = n / 1000 - 500.0;
                line.x2 = line.x1 + 2.5;
                line.y2 = line.y1 + 0.5;
                line.length = std::hypot(2.5, 0.5);
            }
            d->SaveSingleLine(100, batch);
            ++s.pos.page[kSingleLines];
        }
        s.pos.count[kSingleLines] = kLines;
        d->EofSingleLine();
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
