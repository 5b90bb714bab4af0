// Selecting everything and moving it, as the move command does with 50,000
// lines of the store: taken into block 1 by a rectangle around them all,
// the sources removed from the store, block 1 copied onto block 2, block 2
// moved page by page and committed as new lines. The store, the buffer and
// the display list keep their default capacities in memory, so the lines
// pass through the spill files. The yardstick in the same run is the same
// selection, removal by id, move and append over one plain array. The run
// works in a private home folder and under private section names.
#include <benchmark/benchmark.h>

#include <unordered_set>
#include <vector>

#include "bench_support.h"
#include "shared_stores.h"
#include "viewset_bench_support.h"
#include "workset/workset.h"

namespace {

constexpr long kLines = 50000;

class SelectMoveWork : public CWorkList {
public:
    using CWorkList::Copy1blkTo2blk;
    using CWorkList::EofLine;
    using CWorkList::ReadWriteLine;
    using CWorkList::RemoveDataFromList;
    using CWorkList::RewindCursors;
    using CWorkList::SaveDataToList;
    using CWorkList::TopWorkList;

    // The store emptied and filled with the lines, 100 at a time.
    void LoadStore() {
        POS& p = CSingleList::data.pos;
        for (int k = 0; k < kSingleKinds; ++k) p.count[k] = p.page[k] = p.window[k] = 0;
        LINE batch[100];
        for (long i = 0; i < kLines; i += 100) {
            for (int k = 0; k < 100; ++k) batch[k] = Diagonal(i + k);
            CSingleList::SaveLine(100, batch);
            ++p.page[kSingleLines];
        }
        p.count[kSingleLines] = kLines;
        CSingleList::EofLine();
    }

    static LINE Diagonal(long n) {
        LINE l = bench::Line(n % 1000, n / 1000, n % 1000 + 3, n / 1000 + 3);
        l.header.id = static_cast<int32_t>(n + 1);
        return l;
    }
};

// Block 2 moved by (10, 5), page by page, as an editing command moves it.
bool MoveBlockTwo(SelectMoveWork& w) {
    WRK_LST& d = CWorkList::data;
    w.TopWorkList();
    w.RewindCursors();
    for (long n = 0; n < d.pos.count[kSingleLines]; n += kWorkHalfPage) {
        for (int i = 0; i < kWorkHalfPage; ++i) {
            LINE& l = d.line[kWorkHalfPage + i];
            l.x1 += 10;
            l.y1 += 5;
            l.x2 += 10;
            l.y2 += 5;
        }
        if (w.ReadWriteLine() != 0) return false;
    }
    return w.EofLine() != CWorkList::kPagingFailed;
}

void BM_SelectAllAndMoveFiftyThousandLines(benchmark::State& state) {
    bench::SharedStores stores;
    SelectMoveWork work;
    if (!bench::MapEditingStores(work, "takebench", 10000)) return state.SkipWithError("no stores");
    work.LoadStore();
    DPT lo{-1e9, -1e9};
    DPT hi{1e9, 1e9};
    for (auto _ : state) {
        if (work.GetZemData(0, &lo, &hi) != 1 || CWorkList::data.pos.count[kSingleLines] != kLines) {
            state.SkipWithError("not everything taken");
            break;
        }
        work.RemoveDataFromList();
        if (work.Copy1blkTo2blk() != 1 || !MoveBlockTwo(work)) {
            state.SkipWithError("paging failed");
            break;
        }
        if (work.SaveDataToList() != 1) {
            state.SkipWithError("nothing committed");
            break;
        }
    }
    if (CSingleList::data.pos.count[kSingleLines] != kLines) state.SkipWithError("lines lost or doubled");
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_SelectAllAndMoveFiftyThousandLines)->Unit(benchmark::kMillisecond);

// The yardstick: the same on one plain array; the sources found again by
// id for their removal, the moved copies appended under new ids.
void BM_SelectAllAndMoveFiftyThousandLinesInAnArray(benchmark::State& state) {
    std::vector<LINE> store(kLines);
    for (long n = 0; n < kLines; ++n) store[n] = SelectMoveWork::Diagonal(n);
    int32_t next = kLines + 1;
    for (auto _ : state) {
        std::vector<LINE> taken;
        for (const LINE& l : store)
            if (l.x1 >= -1e9 && l.x2 <= 1e9 && l.y1 >= -1e9 && l.y2 <= 1e9) taken.push_back(l);
        std::unordered_set<int32_t> ids;
        for (const LINE& l : taken) ids.insert(int32_t{l.header.id});
        std::vector<LINE> kept;
        for (const LINE& l : store)
            if (ids.count(int32_t{l.header.id}) == 0) kept.push_back(l);
        for (LINE& l : taken) {
            l.x1 += 10;
            l.y1 += 5;
            l.x2 += 10;
            l.y2 += 5;
            l.header.id = next++;
            kept.push_back(l);
        }
        store.swap(kept);
        benchmark::DoNotOptimize(store.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_SelectAllAndMoveFiftyThousandLinesInAnArray)->Unit(benchmark::kMillisecond);

}  // namespace
