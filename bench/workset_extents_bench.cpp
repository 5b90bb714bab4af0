// The extent of block 1 with 10,000 and 100,000 figures, half lines, half
// arcs: every figure read page by page (past the buffer's default 4,000 of
// a kind in memory, through the spill files) and each arc's extremes
// found. The yardstick in the same run is the same box over plain arrays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench_support.h"
#include "workset/workset.h"

namespace {

class ExtentWork : public CWorkList {
public:
    using CWorkList::ClearBuffer;
    using CWorkList::EofCircle;
    using CWorkList::EofLine;
    using CWorkList::SaveCircle;
    using CWorkList::SaveLine;
};

LINE LineNo(long n) { return bench::Line(n % 1000, n / 1000, n % 1000 + 3, n / 1000 + 3); }

CIRL ArcNo(long n) {
    CIRL c{};
    c.x = static_cast<double>(n % 1000);
    c.y = static_cast<double>(n / 1000);
    c.radius = 2;
    c.start = 0.1 * static_cast<double>(n % 60);
    c.end = c.start + 2;
    return c;
}

// Block 1 of one kind filled from empty with `count` records of `make`.
template <typename R, typename Make, typename Save, typename Eof>
void Fill(ExtentWork& w, int kind, R* page, long count, Make make, Save save, Eof eof) {
    WRK_LST& d = CWorkList::data;
    d.pos.count[kind] = d.pos.page[kind] = d.pos.window[kind] = 0;
    int i = 0;
    for (long n = 0; n < count; ++n) {
        if (i == kWorkHalfPage) {
            if (save(w) != 0) std::abort();
            d.pos.count[kind] += kWorkHalfPage;
            d.pos.page[kind] += 1;
            i = 0;
        }
        page[i] = make(n);
        page[i + kWorkHalfPage] = R{};
        ++i;
    }
    if (save(w) != 0) std::abort();
    d.pos.count[kind] += i;
    if (eof(w) == CWorkList::kPagingFailed) std::abort();
}

ExtentWork& Buffer(long figures) {
    static ExtentWork* work = [] {
        bench::UsePrivateHome("korvo-workset-extents-bench");
        auto* w = new ExtentWork;
        if (w->AllocateMemory("WorkList.extents.bench") != 1) std::abort();
        return w;
    }();
    static long held = -1;
    if (held != figures) {
        work->ClearBuffer();
        Fill(*work, 1, CWorkList::data.line, figures / 2, LineNo, [](ExtentWork& w) { return w.SaveLine(); },
             [](ExtentWork& w) { return w.EofLine(); });
        Fill(*work, 2, CWorkList::data.cirl, figures - figures / 2, ArcNo,
             [](ExtentWork& w) { return w.SaveCircle(); }, [](ExtentWork& w) { return w.EofCircle(); });
        held = figures;
    }
    return *work;
}

void BM_ExtentOfBlockOne(benchmark::State& state) {
    const long figures = state.range(0);
    ExtentWork& work = Buffer(figures);
    DPT lo, hi;
    for (auto _ : state) {
        if (work.GetOutsideRect1(&lo, &hi) != 1) state.SkipWithError("empty buffer");
        benchmark::DoNotOptimize(lo);
        benchmark::DoNotOptimize(hi);
    }
    state.SetItemsProcessed(state.iterations() * figures);
}
BENCHMARK(BM_ExtentOfBlockOne)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The yardstick: line ends and the four circle extremes over plain arrays.
void BM_ExtentOfPlainArrays(benchmark::State& state) {
    const long figures = state.range(0);
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    for (long n = 0; n < figures / 2; ++n) lines.push_back(LineNo(n));
    for (long n = 0; n < figures - figures / 2; ++n) arcs.push_back(ArcNo(n));
    for (auto _ : state) {
        double lx = INFINITY, ly = INFINITY, hx = -INFINITY, hy = -INFINITY;
        auto take = [&](double x, double y) {
            lx = std::fmin(lx, x), ly = std::fmin(ly, y), hx = std::fmax(hx, x), hy = std::fmax(hy, y);
        };
        for (const LINE& l : lines) take(l.x1, l.y1), take(l.x2, l.y2);
        for (const CIRL& c : arcs) {
            take(c.x + c.radius * std::cos(c.start), c.y + c.radius * std::sin(c.start));
            take(c.x + c.radius * std::cos(c.end), c.y + c.radius * std::sin(c.end));
        }
        benchmark::DoNotOptimize(lx + ly + hx + hy);
    }
    state.SetItemsProcessed(state.iterations() * figures);
}
BENCHMARK(BM_ExtentOfPlainArrays)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
