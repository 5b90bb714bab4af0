// Snapping a click on a drawing of 100,000 displayed lines (a mouse move has
// 16 ms), every snap switch on, at a point where a few lines end and cross,
// near the last lines of the list, so that every walk runs to its end.
// The yardstick in the same run is a plain walk over the same display list,
// reading each line's coordinates: the floor of any walk a click makes. The
// display list keeps its default 10,000 records per kind in memory, so both
// page through the spill file. The run works in a private home folder and
// under a private section tag.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_support.h"
#include "shared_stores.h"
#include "viewset_bench_support.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int32_t kLines = 100000;

class BenchWork : public CWorkList {
public:
    using CDisplayList::NextLine;
    using CDisplayList::TopDisplayList;
    int ShowLines(int n, LINE* r) { return CDisplayList::SaveLine(n, r); }
    int EndLines() { return CDisplayList::EofLine(); }
};

// 100,000 short diagonals on a 1000 x 100 lattice of a 1000 x 1000 window,
// every odd one crossing the one before, filled into the display list as
// its rebuild would, and every snap switch on; false when the display list
// could not be had.
bool LoadDrawing(BenchWork& w) {
    bench::UseOneGroupWindow(1000, 1000, 0);
    if (w.CDisplayList::AllocateMemory("DisplayList.bench", 10000, 10000, 10000, 10000, 10000, 10000, 10000,
                                       10000) != 1) {
        return false;
    }
    DSP_LST& d = CDisplayList::data;
    d.count[kDspLines] = d.window[kDspLines] = d.page[kDspLines] = 0;
    LINE batch[kDspWindow];
    for (int32_t i = 0; i < kLines; i += kDspWindow) {
        for (int k = 0; k < kDspWindow; ++k) {
            const int32_t n = i + k;
            LINE& l = batch[k];
            const double x = n % 1000, y = 450 + n / 1000;
            // Odd lines run the other way and cross the line before.
            l = n % 2 == 0 ? bench::Line(x, y, x + 3, y + 3) : bench::Line(x, y + 3, x + 3, y);
            l.header.id = n;
            l.length = std::hypot(3.0, 3.0);
        }
        w.ShowLines(kDspWindow, batch);
        ++d.window[kDspLines];
    }
    d.count[kDspLines] = kLines;
    w.EndLines();
    CDisplayList::R_CROSS = 5;
    CZemInfo::b_snap = B_SNAP{1, 1, 1, 1, 1};
    return CDisplayList::DisplayFailed() == 0;
}

void BM_SnapOnHundredThousandLines(benchmark::State& state) {
    bench::SharedStores stores;
    BenchWork work;
    if (!LoadDrawing(work)) return state.SkipWithError("no display list");
    DPT out{};
    int group = -1;
    for (auto _ : state) {
        group = work.Snap(POINT{995, 550}, &out);
        benchmark::DoNotOptimize(out);
    }
    if (group != 0) state.SkipWithError("nothing snapped");
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_SnapOnHundredThousandLines)->Unit(benchmark::kMillisecond);

// The yardstick: one walk over the same lines, each line's box tested
// against the cursor's window.
void BM_WalkHundredThousandDisplayedLines(benchmark::State& state) {
    bench::SharedStores stores;
    BenchWork work;
    if (!LoadDrawing(work)) return state.SkipWithError("no display list");
    for (auto _ : state) {
        work.TopDisplayList();
        int near = 0;
        int j = 0;
        for (int32_t i = 0; i < CDisplayList::data.count[kDspLines]; ++i) {
            if (j == kDspWindow) j = work.NextLine();
            const LINE& l = CDisplayList::data.line[j++];
            const double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
            near += std::fmin(x1, x2) <= 1000 && std::fmax(x1, x2) >= 990 &&
                    std::fmin(y1, y2) <= 555 && std::fmax(y1, y2) >= 545;
        }
        benchmark::DoNotOptimize(near);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_WalkHundredThousandDisplayedLines)->Unit(benchmark::kMillisecond);

}  // namespace
