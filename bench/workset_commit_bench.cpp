// Committing 100,000 lines from block 2 into the single-figure store
// (numbered, paged into the store, the display list rebuilt from it), and
// rotating 5,000 walls in place (each found by its figures' ids, deleted,
// appended again and renewed, the walls around the old and new places
// tested). The yardsticks in the same run: the same lines numbered and
// copied into one plain array, and the same walls turned in one plain
// array. The buffer and the store keep their default capacities in memory,
// so the lines pass through the spill files. The run works in a private
// home folder and under private section names.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "shared_stores.h"
#include "viewset_bench_support.h"
#include "wallset/wallset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr long kLines = 100000;
constexpr long kWalls = 5000;

class CommitBenchWork : public CWorkList {
public:
    using CWorkList::AllocateObjMemory;
    using CWorkList::EofLine;
    using CWorkList::RenewSelectedData;
    using CWorkList::SaveDataToList;
    using CWorkList::SaveLine;
};

LINE Diagonal(long n) {
    LINE l = bench::Line(n % 1000, n / 1000, n % 1000 + 3, n / 1000 + 3);
    l.header.id = static_cast<int32_t>(n);
    return l;
}

void EmptyStore() {
    POS& p = CSingleList::data.pos;
    for (int k = 0; k < kSingleKinds; ++k) p.count[k] = p.page[k] = p.window[k] = 0;
}

void BM_CommitHundredThousandLines(benchmark::State& state) {
    bench::SharedStores stores;
    CommitBenchWork work;
    if (!bench::MapEditingStores(work, "commitbench", 10000)) return state.SkipWithError("no stores");
    // 100,000 lines in both blocks.
    bench::FillWorkLines(work, kLines, Diagonal, Diagonal);
    for (auto _ : state) {
        state.PauseTiming();
        EmptyStore();
        state.ResumeTiming();
        if (work.SaveDataToList() != 1) state.SkipWithError("nothing committed");
    }
    if (CSingleList::data.pos.count[1] != kLines) state.SkipWithError("lines missing");
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CommitHundredThousandLines)->Unit(benchmark::kMillisecond);

// The yardstick: the same lines numbered and appended to one plain array.
void BM_NumberAndCopyHundredThousandLinesToAnArray(benchmark::State& state) {
    std::vector<LINE> two(kLines);
    for (long n = 0; n < kLines; ++n) two[n] = Diagonal(n);
    std::vector<LINE> store;
    for (auto _ : state) {
        store.clear();
        store.reserve(kLines);
        for (long n = 0; n < kLines; ++n) {
            two[n].header.id = static_cast<int32_t>(1000 + n);
            two[n].header.flag = 0;
            store.push_back(two[n]);
        }
        benchmark::DoNotOptimize(store.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_NumberAndCopyHundredThousandLinesToAnArray)->Unit(benchmark::kMillisecond);

// 5,000 straight walls 100 long, 10 thick, 300 apart on a lattice.
void MakeWalls() {
    CWallList walls;
    walls.FreeMemory();
    for (long k = 0; k < kWalls; ++k) {
        const double x = (k % 100) * 300.0, y = (k / 100) * 300.0;
        FRAME1 f{};
        for (auto& side : f.sides) {
            side.lines[0] = bench::Line(x, y - 5, x + 100, y - 5);
            side.lines[1] = bench::Line(x, y + 5, x + 100, y + 5);
            side.lines[2] = bench::Line(x, y - 5, x, y + 5);
            side.lines[3] = bench::Line(x + 100, y - 5, x + 100, y + 5);
        }
        B_WALL param{};
        if (walls.MakeWall(&param, &f) != 1) std::abort();
    }
}

// A wall turned by 90 degrees about the middle of its reference line.
void TurnWall(CZemInfo& zem, WALL* w) {
    const LINE& face = w->frame[0].straight.lines[0];
    const DPT centre{(face.x1 + face.x2) / 2, face.y1 + 5};
    for (auto& side : w->frame)
        for (LINE& l : side.straight.lines) zem.Rotate(korvo_math::kPiExact / 2, &centre, &l);
    for (int i = 0; i < w->line_count; ++i) zem.Rotate(korvo_math::kPiExact / 2, &centre, &w->lines[i]);
}

// Block 1 the drawing's walls, block 2 each turned in place.
void TakeWalls(CommitBenchWork& work) {
    OBJ_NO want{};
    want.no[kObjWall] = kWalls;
    if (work.AllocateObjMemory(&want) != 1) std::abort();
    auto* one = static_cast<WALL*>(CWorkList::obj.blk1[kObjWall]);
    auto* two = static_cast<WALL*>(CWorkList::obj.blk2[kObjWall]);
    CZemInfo zem;
    for (long k = 0; k < kWalls; ++k) {
        std::memcpy(&one[k], &CWallList::data[k], sizeof(WALL));
        std::memcpy(&two[k], &CWallList::data[k], sizeof(WALL));
        TurnWall(zem, &two[k]);
    }
    CWorkList::obj.num[kObjWall] = kWalls;
}

void BM_RotateFiveThousandWallsInPlace(benchmark::State& state) {
    bench::SharedStores stores;
    CommitBenchWork work;
    if (!bench::MapEditingStores(work, "commitbench", 10000)) return state.SkipWithError("no stores");
    for (auto _ : state) {
        state.PauseTiming();
        MakeWalls();
        TakeWalls(work);
        state.ResumeTiming();
        if (work.RenewSelectedData() != 1) state.SkipWithError("nothing renewed");
    }
    if (CWallList::No != kWalls || CWorkList::LastCommitReport().unmatched[kObjWall] != 0) {
        state.SkipWithError("walls lost or unmatched");
    }
    state.SetItemsProcessed(state.iterations() * kWalls);
}
BENCHMARK(BM_RotateFiveThousandWallsInPlace)->Unit(benchmark::kMillisecond);

// The yardstick: the same walls turned in one plain array.
void BM_TurnFiveThousandWallsInAnArray(benchmark::State& state) {
    std::vector<WALL> walls;
    {
        bench::SharedStores stores;
        MakeWalls();
        walls.assign(CWallList::data, CWallList::data + kWalls);
    }
    CZemInfo zem;
    for (auto _ : state) {
        for (WALL& w : walls) TurnWall(zem, &w);
        benchmark::DoNotOptimize(walls.data());
    }
    state.SetItemsProcessed(state.iterations() * kWalls);
}
BENCHMARK(BM_TurnFiveThousandWallsInAnArray)->Unit(benchmark::kMillisecond);

}  // namespace
