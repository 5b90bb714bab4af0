// Copying and moving 50,000 lines through the work buffer: block 1 copied
// onto block 2 page by page (the buffer keeps its default 4,000 lines in
// memory, so the pages pass through the spill file), and block 2 moved as
// an editing command moves it, a page at a time, written back with
// ReadWriteLine. The yardstick in the same run is the same copy and move
// over 50,000 lines in one plain array: the floor for any store. The run
// works in a private home folder and under a private section tag.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_support.h"
#include "shared_stores.h"
#include "workset/workset.h"

namespace {

constexpr long kLines = 50000;

class CopyWork : public CWorkList {
public:
    using CWorkList::Copy1blkTo2blk;
    using CWorkList::EofLine;
    using CWorkList::ReadWriteLine;
    using CWorkList::RewindCursors;
    using CWorkList::SaveLine;
    using CWorkList::TopWorkList;
};

LINE Diagonal(long n) {
    LINE l = bench::Line(n % 1000, n / 1000, n % 1000 + 3, n / 1000 + 3);
    l.header.id = static_cast<int32_t>(n);
    return l;
}

// The buffer with 50,000 lines in block 1, block 2 empty.
void LoadBuffer(CopyWork& w) {
    if (w.AllocateMemory("WorkList.bench") != 1) std::abort();
    bench::FillWorkLines(w, kLines, Diagonal, [](long) { return LINE{}; });
}

void BM_CopyFiftyThousandLinesToBlockTwo(benchmark::State& state) {
    bench::SharedStores stores;
    CopyWork work;
    LoadBuffer(work);
    for (auto _ : state) {
        if (work.Copy1blkTo2blk() != 1) state.SkipWithError("paging failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CopyFiftyThousandLinesToBlockTwo)->Unit(benchmark::kMillisecond);

// Block 2, a copy of block 1, moved by (10, 5), page by page.
void BM_MoveFiftyThousandLinesOfBlockTwo(benchmark::State& state) {
    bench::SharedStores stores;
    CopyWork work;
    LoadBuffer(work);
    if (work.Copy1blkTo2blk() != 1) return state.SkipWithError("paging failed");
    WRK_LST& d = CWorkList::data;
    for (auto _ : state) {
        work.TopWorkList();
        work.RewindCursors();
        for (long n = 0; n < kLines; n += kWorkHalfPage) {
            for (int i = 0; i < kWorkHalfPage; ++i) {
                LINE& l = d.line[kWorkHalfPage + i];
                l.x1 += 10;
                l.y1 += 5;
                l.x2 += 10;
                l.y2 += 5;
            }
            if (work.ReadWriteLine() != 0) state.SkipWithError("paging failed");
        }
        if (work.EofLine() == CWorkList::kPagingFailed) state.SkipWithError("paging failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_MoveFiftyThousandLinesOfBlockTwo)->Unit(benchmark::kMillisecond);

// The yardstick: the same copy (ids kept) and move over one plain array.
void BM_CopyAndMoveFiftyThousandLinesInAnArray(benchmark::State& state) {
    std::vector<LINE> one(kLines);
    std::vector<LINE> two(kLines);
    for (long n = 0; n < kLines; ++n) one[n] = Diagonal(n);
    for (auto _ : state) {
        for (long n = 0; n < kLines; ++n) {
            std::memcpy(reinterpret_cast<char*>(&two[n]) + 4, reinterpret_cast<const char*>(&one[n]) + 4,
                        sizeof(LINE) - 4);
        }
        for (LINE& l : two) {
            l.x1 += 10;
            l.y1 += 5;
            l.x2 += 10;
            l.y2 += 5;
        }
        benchmark::DoNotOptimize(two.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CopyAndMoveFiftyThousandLinesInAnArray)->Unit(benchmark::kMillisecond);

}  // namespace
