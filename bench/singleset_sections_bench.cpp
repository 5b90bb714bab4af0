// Throughput of the 5.0 single-figure section: writing and reading a
// drawing of 1,000,000 lines and 100,000 texts (about 115 MB), with
// "records/s" next to the bytes per second of a plain read of the same
// file (BM_SectionPlainRead). The store holds every record in memory; the
// run works in a private home folder.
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
#include "platform/file.h"
#include "platform/home.h"
#include "singleset/singleset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

// PrepareDrawing stores whole pages of kPageRecords, so both counts have to be multiples of the
// page size; otherwise the last page would carry ids beyond the count.
const int32_t kLines = bench::DrawingSize(1000000);
const int32_t kTexts = bench::DrawingSize(100000);
const int64_t kRecords = int64_t{kLines} + kTexts;

void UsePrivateHome() { bench::UsePrivateHome("korvo-sections"); }

// Adds no state of its own: the using-declarations only make these members callable from the free
// functions below, while buffers and positions stay in the static CSingleList::data.
class SectionStore : public CSingleList {
public:
    using CSingleList::EofLine;
    using CSingleList::EofWord;
    using CSingleList::ReadZemformat;
    using CSingleList::SaveLine;
    using CSingleList::SaveWord;
    using CSingleList::WriteZemformat;
};

// Built from HomeDir on each call, so it names the private folder only after PrepareDrawing has
// run.
std::string DrawingPath() { return HomeDir() + "TEMP/sections.zem"; }

// A store of every line and text in memory, an empty layer-set file and
// the 5.0 tag; false when the store cannot be had. The caller holds
// bench::SharedStores.
bool PrepareDrawing(SectionStore& store) {
    UsePrivateHome();
    CZemInfo zem;
    // Clearing the whole array first leaves zeros, not remains of an earlier tag, after the copied
    // one.
    std::memset(CZemInfo::version, 0, sizeof CZemInfo::version);
    std::strcpy(CZemInfo::version, kTag50);
    std::string layerSets;
    if (!HomePath(kLayerSetFile, &layerSets)) return false;
    {
        // The file holds one zeroed head and nothing else. The inner block ends the CFile's life
        // before the store is allocated.
        LAYSET_HEAD none{};
        CFile file(layerSets.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(&none, sizeof none);
    }
    // Lines and texts get their full counts as capacity, the other three kinds a token 100, so
    // that no record has to spill and the figures show the section code alone.
    if (store.AllocateMemory("SectionBench.1", 100, kLines, 100, 100, kTexts) != 1) return false;

    POS& pos = CSingleList::data.pos;
    // Each pass fills the one shared page buffer and saves it; with 100 records a page, i = 200
    // gives the ids 200 to 299.
    for (int32_t i = 0; i < kLines; i += kPageRecords) {
        for (int k = 0; k < kPageRecords; ++k) {
            LINE& line = CSingleList::data.lines[k];
            // The buffer is reused for every page, so a slot is reset before its fields are set.
            line = LINE{};
            line.header.id = i + k;
            line.x1 = i + k;
            line.x2 = line.x1 + 10;
            line.y2 = 5;
            // Matches the end points: 10 across and 5 up give the square root of 125, about 11.18.
            line.length = 11.18;
        }
        store.SaveLine(kPageRecords, CSingleList::data.lines);
        ++pos.page[kSingleLines];
    }
    // The count is set once, after the last page and before the Eof call, the order in which the
    // texts follow too.
    pos.count[kSingleLines] = kLines;
    store.EofLine();
    for (int32_t i = 0; i < kTexts; i += kPageRecords) {
        for (int k = 0; k < kPageRecords; ++k) {
            S_WORD& word = CSingleList::data.words[k];
            word = S_WORD{};
            word.header.id = i + k;
            word.c2 = {i + 30.0, 5};
            std::snprintf(word.text, sizeof word.text, "text %d", static_cast<int>(i + k));
        }
        store.SaveWord(kPageRecords, CSingleList::data.words);
        ++pos.page[kSingleTexts];
    }
    pos.count[kSingleTexts] = kTexts;
    store.EofWord();
    // The saves are not checked one by one; this single test answers for both kinds.
    return CSingleList::PagingFailed() == 0;
}

// modeCreate empties an existing file, so repeated writes leave one drawing and not a growing
// file.
bool WriteDrawing(SectionStore& store) {
    CFile file(DrawingPath().c_str(), CFile::modeCreate | CFile::modeReadWrite);
    return store.WriteZemformat(&file) == 1;
}

// The byte rate uses the size on disk, so the drawing must still exist here; without it only
// records/s is reported. For 1,100,000 records, 10 iterations in 2 s give 5,500,000 records/s.
void ReportRecords(benchmark::State& state) {
    state.counters["records/s"] =
        benchmark::Counter(double(kRecords), benchmark::Counter::kIsIterationInvariantRate);
    FileStatus status;
    if (GetFileStatus(DrawingPath().c_str(), &status))
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(status.size));
}

void BM_SectionWrite50(benchmark::State& state) {
    bench::SharedStores stores;
    SectionStore store;
    if (!PrepareDrawing(store)) return state.SkipWithError("no store");
    for (auto _ : state) {
        if (!WriteDrawing(store)) return state.SkipWithError("write refused");
    }
    ReportRecords(state);
}

void BM_SectionRead50(benchmark::State& state) {
    bench::SharedStores stores;
    SectionStore store;
    if (!PrepareDrawing(store) || !WriteDrawing(store)) return state.SkipWithError("no drawing");
    // The section's offset is looked up once, outside the timing; 0 means that none was found.
    const ULONGLONG section = store.SeekToTop(DrawingPath().c_str());
    if (section == 0) return state.SkipWithError("no header");
    for (auto _ : state) {
        // Opened and positioned anew in each iteration, because reading moves the file position;
        // both steps are part of the measured time.
        CFile file(DrawingPath().c_str(), CFile::modeRead | CFile::shareDenyWrite);
        file.Seek(static_cast<LONGLONG>(section), CFile::begin);
        if (store.ReadZemformat(&file) != 1) return state.SkipWithError("read refused");
    }
    ReportRecords(state);
}

// The yardstick: the same file read in 64 KiB blocks.
void BM_SectionPlainRead(benchmark::State& state) {
    bench::SharedStores stores;
    SectionStore store;
    if (!PrepareDrawing(store) || !WriteDrawing(store)) return state.SkipWithError("no drawing");
    // Only the file is needed from here on, so the store's memory is given back before the timing.
    store.FreeMemory();
    std::vector<char> block(64 * 1024);
    for (auto _ : state) {
        CFile file(DrawingPath().c_str(), CFile::modeRead | CFile::shareDenyWrite);
        size_t total = 0;
        // A read of 0 bytes is the end of the file and stops the loop.
        while (const UINT got = file.Read(block.data(), static_cast<UINT>(block.size())))
            total += got;
        benchmark::DoNotOptimize(total);
    }
    ReportRecords(state);
}

BENCHMARK(BM_SectionWrite50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionRead50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionPlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
