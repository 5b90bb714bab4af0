// A whole 5.0 drawing opened and saved through CZemFile: 1,000,000 lines,
// 100,000 texts, 10,000 walls and 2,000 placed blocks, in a store sized as
// a fresh installation sizes it (DATA\sngmem.dat), so the lines and texts
// spill past its windows. The yardsticks in the same run read and write the
// same number of bytes as a plain file, once as a bare write and once as
// the save does it (beside the target, flushed to the disk and renamed).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ZemFile/ZemFile.h"
#include "bench_support.h"
#include "big_drawing.h"
#include "shared_stores.h"
#include "platform/file.h"
#include "platform/home.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

using big_drawing::Drawing;
using big_drawing::DrawingPath;
using big_drawing::kLines;
using big_drawing::kPlacedBlocks;
using big_drawing::kWalls;

std::string SavedPath() { return HomeDir() + "TEMP/saved.zem"; }
std::string PlainPath() { return HomeDir() + "TEMP/plain.dat"; }

int64_t DrawingBytes() {
    FileStatus status;
    return GetFileStatus(DrawingPath().c_str(), &status) ? static_cast<int64_t>(status.size) : 0;
}

void ReportBytes(benchmark::State& state) { state.SetBytesProcessed(int64_t(state.iterations()) * DrawingBytes()); }

void BM_ZemFileOpen50(benchmark::State& state) {
    bench::SharedStores stores;
    Drawing drawing;
    if (!big_drawing::MakeDrawingFile() || drawing.AllocateMemory(big_drawing::kStoreName) != 1)
        return state.SkipWithError("no drawing");
    for (auto _ : state) {
        if (drawing.ReadFile(DrawingPath().c_str(), CZemInfo::_tbl) != 1) return state.SkipWithError("read refused");
    }
    if (CSingleList::data.pos.count[kSingleLines] != kLines || CWallList::No != kWalls ||
        CObjectList::No != kPlacedBlocks)
        state.SkipWithError("the drawing read back differs");
    ReportBytes(state);
}

void BM_ZemFileSave50(benchmark::State& state) {
    bench::SharedStores stores;
    Drawing drawing;
    if (!big_drawing::OpenDrawing(drawing)) return state.SkipWithError("no drawing");
    CZemInfo::b_mode.backup = 0;
    for (auto _ : state) {
        if (drawing.WriteFile(SavedPath().c_str(), kTag50, CZemInfo::_tbl) != 1)
            return state.SkipWithError("save refused");
    }
    ReportBytes(state);
}

// The yardsticks: the drawing's bytes read in 1 MiB blocks, and written in
// 1 MiB blocks, bare or as a save does it.
void BM_PlainRead(benchmark::State& state) {
    bench::SharedStores stores;
    if (!big_drawing::MakeDrawingFile()) return state.SkipWithError("no drawing");
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        CFile file(DrawingPath().c_str(), CFile::modeRead | CFile::shareDenyWrite);
        size_t total = 0;
        while (const UINT got = file.Read(block.data(), static_cast<UINT>(block.size()))) total += got;
        benchmark::DoNotOptimize(total);
    }
    ReportBytes(state);
}

void BM_PlainWrite(benchmark::State& state) {
    bench::SharedStores stores;
    if (!big_drawing::MakeDrawingFile()) return state.SkipWithError("no drawing");
    const bool likeASave = state.range(0) != 0;
    std::vector<char> block(1 << 20, 'x');
    const int64_t bytes = DrawingBytes();
    for (auto _ : state) {
        CAtomicFile save;
        CFile bare;
        if (likeASave ? !save.Open(PlainPath().c_str())
                      : !bare.Open(PlainPath().c_str(), CFile::modeCreate | CFile::modeWrite))
            return state.SkipWithError("no file");
        CFile& file = likeASave ? save.File() : bare;
        for (int64_t done = 0; done < bytes; done += static_cast<int64_t>(block.size()))
            file.Write(block.data(), static_cast<UINT>(std::min<int64_t>(bytes - done, block.size())));
        if (likeASave ? !save.Commit() : (bare.Close(), false)) return state.SkipWithError("not committed");
    }
    ReportBytes(state);
}

BENCHMARK(BM_ZemFileOpen50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZemFileSave50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->ArgName("like_a_save")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
