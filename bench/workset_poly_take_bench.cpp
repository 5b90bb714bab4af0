// Taking everything in a rectangle over 10,000 polylines, one of them of
// 50,000 vertices, as a window around a whole survey drawing does: the
// element arrays sized for them, then every polyline copied into block 1
// with its points. Time per take, and the memory the buffer holds after a
// take (the element arrays and one private copy of every point), counted
// from a trimmed heap so that it does not depend on the cases run before.
// The yardstick in the same run is the same selection copying the
// polylines and their points into plain vectors.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "shared_stores.h"
#include "polyset/polyset.h"
#include "viewset_bench_support.h"
#include "workset/workset.h"

namespace {

constexpr int kPolylines = 10000;
constexpr int kShortVertices = 10;
constexpr int kLongVertices = 50000;

struct PolyDrawing {
    std::vector<POLY> polylines;
    std::vector<std::vector<DPT>> points;

    PolyDrawing() : polylines(kPolylines), points(kPolylines) {
        for (int i = 0; i < kPolylines; ++i) {
            const int n = i == kPolylines / 2 ? kLongVertices : kShortVertices;
            std::vector<DPT>& p = points[i];
            p.resize(n);
            const double x0 = i % 100 * 10.0;
            const double y0 = i / 100 * 10.0;
            for (int k = 0; k < n; ++k) p[k] = DPT{x0 + k % 10 * 0.5, y0 + (k / 10) % 10 * 0.5};
            POLY& r = polylines[i];
            r = POLY{};
            r.header.id = i + 1;
            r.count = n;
            r.points = p.data();
        }
    }
};

// The resident memory of the process, in kilobytes; with `trimmed` the
// heap first gives back what earlier cases freed, so that the growth from
// here counts only what is taken afterwards, whatever ran before.
long ResidentKilobytes(bool trimmed) {
    if (trimmed) malloc_trim(0);
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class PolyTakeWork : public CWorkList {
public:
    using CWorkList::GetZemData;
};

void BM_TakeTenThousandPolylinesInARectangle(benchmark::State& state) {
    static PolyDrawing drawing;
    bench::SharedStores stores;
    PolyTakeWork work;
    if (!bench::MapEditingStores(work, "polybench", 1000)) return state.SkipWithError("no stores");
    POLY* const savedData = CPolyList::data;
    const int32_t savedNo = CPolyList::No;
    CPolyList::data = drawing.polylines.data();
    CPolyList::No = kPolylines;
    DPT lo{-10, -10};
    DPT hi{2000, 2000};
    const long before = ResidentKilobytes(true);
    long after = before;
    for (auto _ : state) {
        if (work.GetZemData(0, &lo, &hi) != 1 || CWorkList::obj.num[kObjPoly] != kPolylines) {
            state.SkipWithError("not every polyline taken");
            break;
        }
        after = ResidentKilobytes(false);
        work.FreeObjMemory();
    }
    CPolyList::data = savedData;
    CPolyList::No = savedNo;
    state.counters["held_kB"] = static_cast<double>(after - before);
    state.SetItemsProcessed(state.iterations() * kPolylines);
}
BENCHMARK(BM_TakeTenThousandPolylinesInARectangle)->Unit(benchmark::kMillisecond);

void BM_TakeTenThousandPolylinesIntoVectors(benchmark::State& state) {
    static PolyDrawing drawing;
    for (auto _ : state) {
        std::vector<POLY> taken;
        std::vector<std::vector<DPT>> points;
        for (const POLY& r : drawing.polylines) {
            const DPT* first = r.points;  // the record is packed: no reference to its field
            const DPT* last = first + r.count;
            bool inside = true;
            for (const DPT* p = first; p != last && inside; ++p)
                inside = p->x >= -10 && p->x <= 2000 && p->y >= -10 && p->y <= 2000;
            if (!inside) continue;
            points.emplace_back(first, last);
            taken.push_back(r);
            taken.back().points = points.back().data();
        }
        benchmark::DoNotOptimize(taken.data());
    }
    state.SetItemsProcessed(state.iterations() * kPolylines);
}
BENCHMARK(BM_TakeTenThousandPolylinesIntoVectors)->Unit(benchmark::kMillisecond);

}  // namespace
