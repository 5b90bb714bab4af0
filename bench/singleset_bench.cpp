// Throughput of the single-figure store: appending, walking and reading
// back by index 1,000,000 lines and 100,000 texts, once with every record in
// the shared-memory area and once with a capacity of 10,000 so that the
// kind spills to its file. "records/s" stands next to the bytes per second
// of a plain read of a file of the same size (BM_PlainFileRead). The store
// works in a private home folder and under a private section tag.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "shared_stores.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ids.h"
#include "singleset/singleset.h"

namespace {

constexpr int32_t kSpillCapacity = 10000;
const int32_t kLines = bench::DrawingSize(1000000);
const int32_t kTexts = bench::DrawingSize(100000);

// A home folder and section names of this run alone, removed at exit.
void UsePrivateHome() { bench::UsePrivateHome("korvo-bench"); }

class BenchStore : public CSingleList {
public:
    using CSingleList::EofLine;
    using CSingleList::EofWord;
    using CSingleList::GetLine;
    using CSingleList::GetWord;
    using CSingleList::NextLine;
    using CSingleList::NextWord;
    using CSingleList::SaveLine;
    using CSingleList::SaveWord;
    using CSingleList::TopSingleList;
};

template <typename R>
struct KindOps;

template <>
struct KindOps<LINE> {
    static constexpr int kind = kSingleLines;
    static LINE* Buffer() { return CSingleList::data.lines; }
    static void Save(BenchStore& s, int32_t n, LINE* r) { s.SaveLine(n, r); }
    static int Eof(BenchStore& s) { return s.EofLine(); }
    static int Next(BenchStore& s) { return s.NextLine(); }
    static int Get(BenchStore& s, int32_t i, LINE* r) { return s.GetLine(i, r); }
    static LINE Make(int32_t i) {
        LINE line{};
        line.x1 = i;
        line.y1 = i % 1000;
        line.x2 = i + 10.0;
        line.y2 = line.y1 + 5.0;
        return line;
    }
    static double Coordinate(const LINE& line) { return line.x2; }
};

template <>
struct KindOps<S_WORD> {
    static constexpr int kind = kSingleTexts;
    static S_WORD* Buffer() { return CSingleList::data.words; }
    static void Save(BenchStore& s, int32_t n, S_WORD* r) { s.SaveWord(n, r); }
    static int Eof(BenchStore& s) { return s.EofWord(); }
    static int Next(BenchStore& s) { return s.NextWord(); }
    static int Get(BenchStore& s, int32_t i, S_WORD* r) { return s.GetWord(i, r); }
    static S_WORD Make(int32_t i) {
        S_WORD word{};
        word.c4 = {double(i), 0};
        word.c3 = {i + 30.0, 0};
        word.c2 = {i + 30.0, 5};
        word.c1 = {double(i), 5};
        std::snprintf(word.text, sizeof word.text, "text %d", static_cast<int>(i));
        return word;
    }
    static double Coordinate(const S_WORD& word) { return word.c2.x; }
};

// Maps a fresh store whose capacity for kind R is n (no spilling) or 10,000;
// the caller holds bench::SharedStores.
template <typename R>
bool MapStore(BenchStore& store, int32_t n, bool spill) {
    const int32_t rounded = (n + kPageRecords - 1) / kPageRecords * kPageRecords;
    const int32_t cap = spill ? kSpillCapacity : rounded;
    int32_t caps[kSingleKinds] = {100, 100, 100, 100, 100};
    caps[KindOps<R>::kind] = cap;
    return store.AllocateMemory("SingleList.1", caps[0], caps[1], caps[2], caps[3], caps[4]) == 1;
}

// Appends the records to the empty kind the way the drawing commands do:
// ids from the id source, at most 100 records per call, then the Eof call.
template <typename R>
void AppendAll(BenchStore& store, const std::vector<R>& records) {
    const int kind = KindOps<R>::kind;
    POS& pos = CSingleList::data.pos;
    pos.count[kind] = 0;
    pos.page[kind] = 0;
    pos.window[kind] = 0;
    const auto m = static_cast<int32_t>(records.size());
    const int32_t first = ReserveIds(static_cast<int32_t>(GetTickCount()), m);
    R block[kPageRecords];
    for (int32_t from = 0; from < m; from += kPageRecords) {
        const int32_t n = std::min(kPageRecords, m - from);
        std::memcpy(block, records.data() + from, n * sizeof(R));
        for (int32_t k = 0; k < n; ++k) block[k].header.id = first + from + k;
        KindOps<R>::Save(store, n, block);
        ++pos.page[kind];
    }
    pos.count[kind] = m;
    KindOps<R>::Eof(store);
}

template <typename R>
std::vector<R> MakeRecords(int32_t n) {
    std::vector<R> records;
    records.reserve(n);
    for (int32_t i = 0; i < n; ++i) records.push_back(KindOps<R>::Make(i));
    return records;
}

void ReportRecords(benchmark::State& state, int64_t perIteration, size_t recordSize) {
    state.counters["records/s"] =
        benchmark::Counter(double(perIteration), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(state.iterations() * perIteration * int64_t(recordSize));
}

// Args: number of records, 1 to spill.
template <typename R>
void BM_StoreAppend(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    bench::SharedStores stores;
    BenchStore store;
    if (!MapStore<R>(store, n, state.range(1) != 0)) return state.SkipWithError("no section");
    const std::vector<R> records = MakeRecords<R>(n);
    for (auto _ : state) AppendAll(store, records);
    if (CSingleList::PagingFailed()) state.SkipWithError("spill failure");
    ReportRecords(state, n, sizeof(R));
    state.SetComplexityN(n);
}

template <typename R>
void BM_StoreWalk(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    bench::SharedStores stores;
    BenchStore store;
    if (!MapStore<R>(store, n, state.range(1) != 0)) return state.SkipWithError("no section");
    AppendAll(store, MakeRecords<R>(n));
    for (auto _ : state) {
        store.TopSingleList();
        double sum = 0;
        int32_t slot = 0;
        for (int32_t j = 0; j < n; ++j) {
            if (slot == kPageRecords) slot = KindOps<R>::Next(store);
            sum += KindOps<R>::Coordinate(KindOps<R>::Buffer()[slot]);
            ++slot;
        }
        benchmark::DoNotOptimize(sum);
    }
    if (CSingleList::PagingFailed()) state.SkipWithError("spill failure");
    ReportRecords(state, n, sizeof(R));
}

// Reads every record by index. Beyond the capacity each read opens the
// spill file once, so the spilling runs read every 100th record only.
template <typename R>
void BM_StoreReadBack(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    const bool spill = state.range(1) != 0;
    bench::SharedStores stores;
    BenchStore store;
    if (!MapStore<R>(store, n, spill)) return state.SkipWithError("no section");
    AppendAll(store, MakeRecords<R>(n));
    store.TopSingleList();
    const int32_t stride = spill ? kPageRecords : 1;
    for (auto _ : state) {
        double sum = 0;
        R record;
        for (int32_t i = 0; i < n; i += stride) {
            KindOps<R>::Get(store, i, &record);
            sum += KindOps<R>::Coordinate(record);
        }
        benchmark::DoNotOptimize(sum);
    }
    if (CSingleList::PagingFailed()) state.SkipWithError("spill failure");
    ReportRecords(state, (n + stride - 1) / stride, sizeof(R));
}

// A plain read of a file of `bytes` bytes in 64 KiB blocks: the yardstick.
void BM_PlainFileRead(benchmark::State& state) {
    UsePrivateHome();
    const auto bytes = static_cast<size_t>(state.range(0));
    const std::string path = HomeDir() + "TEMP/plain.bin";
    std::vector<char> block(64 * 1024, 'x');
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        for (size_t done = 0; done < bytes; done += block.size()) {
            file.Write(block.data(), static_cast<UINT>(std::min(block.size(), bytes - done)));
        }
    }
    for (auto _ : state) {
        CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
        size_t total = 0;
        while (const UINT got = file.Read(block.data(), static_cast<UINT>(block.size())))
            total += got;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    DeleteFile(path.c_str());
}

BENCHMARK_TEMPLATE(BM_StoreAppend, LINE)
    ->ArgNames({"lines", "spill"})
    ->Args({kLines, 0})
    ->Args({kLines, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StoreAppend, S_WORD)
    ->ArgNames({"texts", "spill"})
    ->Args({kTexts, 0})
    ->Args({kTexts, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StoreWalk, LINE)
    ->ArgNames({"lines", "spill"})
    ->Args({kLines, 0})
    ->Args({kLines, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StoreWalk, S_WORD)
    ->ArgNames({"texts", "spill"})
    ->Args({kTexts, 0})
    ->Args({kTexts, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StoreReadBack, LINE)
    ->ArgNames({"lines", "spill"})
    ->Args({kLines, 0})
    ->Args({kLines, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StoreReadBack, S_WORD)
    ->ArgNames({"texts", "spill"})
    ->Args({kTexts, 0})
    ->Args({kTexts, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFileRead)
    ->ArgName("bytes")
    ->Arg(int64_t{kLines} * int64_t{sizeof(LINE)})
    ->Arg(int64_t{kTexts} * int64_t{sizeof(S_WORD)})
    ->Unit(benchmark::kMillisecond);

// Appending n lines costs O(n), spilling included.
BENCHMARK_TEMPLATE(BM_StoreAppend, LINE)
    ->Name("BM_StoreAppendScaling<LINE>")
    ->ArgNames({"lines", "spill"})
    ->RangeMultiplier(4)
    ->Ranges({{1 << 14, 1 << 20}, {1, 1}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
